#pragma once
#include "ui/card_delegate.h"
#include "services/special_offer_service.h"
#include "ui/call_runner.h"
#include "ui/glass/glass_style.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidget>
#include <optional>

class QLabel;
class PullToRefresh;
class QListView;
class QPushButton;
class QStackedWidget;

// The offers of the list: a count line first, then one row per offer.
class SpecialOfferModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { OfferIndexRole = Qt::UserRole + 1, IsCountLineRole };
    using QAbstractListModel::QAbstractListModel;
    void setOffers(QList<SpecialOffer> offers);
    const QList<SpecialOffer> &offers() const { return m_offers; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    static QString countLine(qsizetype count);

private:
    QList<SpecialOffer> m_offers;
};

// Paints the offer cards, plays each card's entrance once, and turns clicks
// on a card's "Copy" or picture into signals.
class SpecialOfferDelegate : public CardDelegate
{
    Q_OBJECT
public:
    explicit SpecialOfferDelegate(QListView *view);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override;

    // Entrance: 400 ms + 80 ms for each earlier card, up to six.
    static int entranceMs(int position) { return 400 + 80 * qMin(position, 6); }
    // The entrance value of a card (0 to 1); starts it on first use.
    qreal entrance(int position) const;

    struct Layout
    {
        QRectF card, header, badge, validity, title, description, image, chip, copyButton;
    };
    Layout layoutFor(const QRect &rowRect, const SpecialOffer &offer, int position) const;

signals:
    void copyRequested(const QString &code);
    void imageRequested(const QByteArray &bytes);

private:
    QListView *m_view;
    mutable QHash<int, QElapsedTimer> m_started;
    QTimer m_frames;
};

// The account's current special offers, with refresh, copyable codes and
// the poster viewer. Takes no arguments and gives nothing back.
class SpecialOfferScreen : public QWidget
{
    Q_OBJECT
public:
    explicit SpecialOfferScreen(QWidget *parent = nullptr);

    // Loads the list; a silent load keeps the current view meanwhile.
    QCoro::Task<> loadOffers(bool silent = false);
    QCoro::Task<> copyCode(QString code);

    bool isLoading() const { return m_loading; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    const QList<SpecialOffer> &offers() const { return m_model.offers(); }
    QListView *listView() const { return m_list; }
    SpecialOfferDelegate *delegate() const { return m_delegate; }
    PullToRefresh *pull() const { return m_pull; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    void render();
    void handleLoadError(const QString &message);
    void showSnack(const QString &message, bool isError);
    QWidget *messageState(MaterialIcon icon, const QString &title, const QString &message, const QString &actionLabel);

    SpecialOfferModel m_model;
    bool m_started = false;
    bool m_loading = true;
    bool m_refreshing = false;
    std::optional<QString> m_errorMessage;

    QStackedWidget *m_body = nullptr;
    QWidget *m_loadingView = nullptr;
    QWidget *m_errorView = nullptr;
    QLabel *m_errorText = nullptr;
    QWidget *m_emptyView = nullptr;
    QListView *m_list = nullptr;
    SpecialOfferDelegate *m_delegate = nullptr;
    QPushButton *m_refresh = nullptr;
    PullToRefresh *m_pull = nullptr;
    CallRunner m_calls{this, SpecialOfferService::texts()};
};
