#pragma once
#include "notification_feed.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QToolButton;
class NotificationListView;
namespace SiteKit {
class Reveal;
}

// The notification page every business kind's bell opens: the app bar with
// the unread pill and the bulk menu, the unread banner, the card list, and
// the loading and empty states. It loads once when first shown.
class NotificationScreen : public QWidget
{
    Q_OBJECT
public:
    explicit NotificationScreen(QWidget *parent = nullptr);

    NotificationFeed *feed() const { return m_feed; }
    NotificationListView *list() const { return m_list; }
    QToolButton *menuButton() const { return m_menuButton; }
    // Which body shows: "loading", "empty" or "list".
    QString bodyState() const;
    QString bannerText() const;
    // The entrance of the body (0 to 1), and how far the state shown now
    // (loading badge, empty group) has grown; 1 for the list.
    qreal entranceProgress() const { return m_entranceProgress; }
    qreal stateScale() const;

    // The confirmation of a deletion; true only when confirmed.
    static QCoro::Task<bool> confirm(QWidget *context, NotificationFeed::Confirm kind);

protected:
    static QCoro::Task<bool> confirmAndSettle(QPointer<NotificationScreen> self, NotificationFeed::Confirm kind);
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    QWidget *buildAppBar();
    QWidget *buildLoading();
    QWidget *buildEmpty();
    QWidget *buildFailed();
    QWidget *buildList();
    void playEntrance();
    void playStateScale(int page);

    NotificationFeed *m_feed;
    QStackedWidget *m_body = nullptr;
    QWidget *m_background = nullptr;
    SiteKit::Reveal *m_emptyGroup = nullptr;
    QWidget *m_loadingBadge = nullptr;
    qreal m_entranceProgress = 0.0;
    qreal m_emptyScale = 1.0;
    NotificationListView *m_list = nullptr;
    QWidget *m_banner = nullptr;
    QLabel *m_bannerText = nullptr;
    QLabel *m_pill = nullptr;
    QLabel *m_failedHint = nullptr;
    QToolButton *m_menuButton = nullptr;
    bool m_started = false;
};
