#pragma once
#include "tutorial_catalogue.h"

#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;

// The catalogue of one business kind.
class TutorialModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { VideoIdRole = Qt::UserRole + 1, ThumbnailRole };
    explicit TutorialModel(BusinessKind kind, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_videos.size()); }
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<TutorialVideo> m_videos;
};

// Titles that contain the text as typed (not trimmed), case aside.
class TutorialFilter : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void setText(const QString &text);
    QStringList titles() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_text;
};

// The video tutorials of one business kind: a short loading page, then the
// header, the title search and the card grid; the contact panel over it on
// entry. A video opens on the video service in the system's browser.
class TutorialScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TutorialScreen(BusinessKind kind, QWidget *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    bool isPanelShown() const;
    void hidePanel();
    TutorialFilter *filter() const { return m_filter; }
    QLineEdit *searchField() const { return m_search; }
    QListView *grid() const { return m_grid; }
    QWidget *panel() const { return m_panel; }
    QWidget *headerIcons() const { return m_headerIcons; }
    int columns() const;
    void playVideo(const QString &videoId);
    static void launch(const QString &address);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildLoading();
    QWidget *buildPage();
    QWidget *buildPanel();
    void layoutGrid();

    BusinessKind m_kind;
    TutorialCatalogue::Variant m_variant;
    bool m_isLoading = true;
    bool m_started = false;
    TutorialModel *m_model;
    TutorialFilter *m_filter;
    QStackedWidget *m_stack = nullptr;
    QStackedWidget *m_listStack = nullptr;
    QLineEdit *m_search = nullptr;
    QListView *m_grid = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_headerIcons = nullptr;
    QLabel *m_title = nullptr;
};
