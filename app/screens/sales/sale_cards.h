#pragma once
#include "ui/card_delegate.h"

#include <QColor>
#include <QJsonObject>
#include <QListView>
#include <QTimer>
#include <functional>

// What a sale's card says and its colours: the bill's number and day, the
// customer and the payment, each item with its quantity, price and total
// as the back end gave them, the discount and tax, the note, the grand
// total, and its row of buttons (delete, download and share the bill).
struct SaleCardWords
{
    QString discount = QStringLiteral("Discount: - %1");
    QString tax = QStringLiteral("Tax (%1%): %2");
    QString note = QStringLiteral("Note: %1");
    QString grandTotal = QStringLiteral("Grand total");
    QString remove = QStringLiteral("Delete");
    QString download = QStringLiteral("Download");
    QString share = QStringLiteral("Share");
    QColor ink{0x02, 0x2F, 0x40};      // the number's pill, "Download"
    QColor shareInk{0x05, 0xC7, 0x93}; // "Share"
    QColor removeInk{0xE5, 0x39, 0x35};
    QColor totalInk{0x05, 0x96, 0x69}; // the grand total
    int maxWidth = 760;                // a card is at most this wide, centred
};

// The painted card of one sale (no widget per sale). Its buttons are parts
// keyed "delete", "download" and "share"; while something runs for a sale
// (`running` names it), its three buttons are off and the running one
// turns a ring in place of its icon.
class SaleCardDelegate : public CardDelegate
{
    Q_OBJECT
public:
    explicit SaleCardDelegate(SaleCardWords words, QObject *parent = nullptr);

    // What runs for a sale now ("" for nothing): "delete", "download", "share".
    void setRunning(std::function<QString(const QJsonObject &sale)> running) { m_running = std::move(running); }
    QString runningFor(const QJsonObject &sale) const { return m_running ? m_running(sale) : QString(); }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The card in its cell (at most `maxWidth` wide, centred) and the
    // rectangle of one of its buttons there.
    QRectF cardIn(const QRectF &cell) const;
    QRectF buttonRect(const QRectF &card, const QJsonObject &sale, const QString &part, const QFont &font) const;
    // The lines the card reads, top to bottom, for checks and sizes.
    QStringList textsOf(const QJsonObject &sale) const;

    static QStringList parts();

private:
    struct Layout;
    static QRectF buttonIn(const QRectF &card, qreal top, int which);
    Layout layoutOf(const QJsonObject &sale, const QRectF &card, const QFont &font) const;
    SaleCardWords m_words;
    std::function<QString(const QJsonObject &)> m_running;
};

// The sales as a column of those cards; a press on a button of a card
// whose sale has nothing running says `partActivated`.
class SaleCardList : public QListView
{
    Q_OBJECT
public:
    explicit SaleCardList(SaleCardWords words, QWidget *parent = nullptr);
    SaleCardDelegate *cards() const { return m_delegate; }
    // The centre of a card's button in viewport coordinates (none when the
    // card has no such part).
    QPoint partCentre(const QModelIndex &index, const QString &part) const;
    // Repaints while something runs, so the ring turns.
    void setTurning(bool on);

signals:
    void partActivated(const QString &part, const QJsonObject &sale);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    SaleCardDelegate *m_delegate = nullptr;
    QTimer m_turn;
};
