#pragma once
#include "shell_context.h"
#include "ui/call_runner.h"
#include "ui/screen_catalogue.h"
#include "shell_profile.h"
#include "ui/icons.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QLabel;
class QBoxLayout;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class QScrollArea;
class QHBoxLayout;
class NavRow;

// The frame every dashboard and section hub stands in: an app bar (menu
// button, title, offline icon, search, bell with the unread badge), a drawer
// with the kind's menu and its search, the offline banner over the body, a
// floating search button, and the logout.
class DashboardShell : public QWidget
{
    Q_OBJECT
public:
    DashboardShell(BusinessKind kind, SignedInUser user, QWidget *parent = nullptr);
    DashboardShell(ShellProfile profile, SignedInUser user, QWidget *parent = nullptr);
    ~DashboardShell() override;

    const ShellProfile &profile() const { return m_profile; }
    const SignedInUser &user() const { return m_user; }
    // The page learns the user after the shell was made (its own loading).
    void setUser(const SignedInUser &user);
    void setTitle(const QString &title);

    // The page's own content, under the offline banner. The shell owns it.
    void setBody(QWidget *body);
    QWidget *body() const { return m_body; }
    // The offline banner moved from above the body into the page's own
    // column, so nothing in the column moves as the connection comes and
    // goes: at `index`, built now and keeping its room while online; or,
    // `overTop`, floating over the top of the column's page (no empty band
    // while online; it covers the page's head while it shows), its box
    // under `topRoom` of the page's ground (-1: the column's top margin).
    void placeOfflineBanner(QBoxLayout *column, int index);
    // With `bareGround`, the glass page's ground alone shows in the room
    // above the box and where it reaches down to a card's foot.
    void placeOfflineBannerOverTop(QBoxLayout *column, int topRoom = -1, bool bareGround = false);
    // Extra app-bar buttons between search and bell (special offers).
    void addAppBarAction(QWidget *action);
    // An action at the bar's end, after the bell.
    void addAppBarTrailing(QWidget *action);
    // A page that covers the whole window (a loading page): no bar and no
    // floating button over it while it shows.
    void setChromeShown(bool shown);
    // While a placeholder of the page stands under the bar: the bar's
    // buttons (search, actions, bell, those at its end) and the floating
    // button hidden, `standIn` at the bar's end in their place; off: what
    // was shown shows again and `standIn` goes.
    void showBarPlaceholder(bool on, QWidget *standIn);
    // How far into the right end of `part` (a part of the body) the column
    // of the floating button reaches: the room it keeps free there so the
    // button, wherever the page is scrolled, lies over none of its controls.
    // `width`: the part's width to come (its left end stays).
    int floatingButtonReach(const QWidget *part, int width) const;
    // The floating button runs this, with its icon, name and tip, in place
    // of the global search.
    void setFloatingAction(MaterialIcon icon, const QString &name, const QString &tip, std::function<void()> action);
    // A page without the drawer: `leading` (a back control) stands where
    // the menu button was, and the menu button goes.
    void replaceMenuButton(QWidget *leading);

    // Drawer and menu.
    void openDrawer();
    void closeDrawer();
    bool isDrawerOpen() const;
    QString sidebarQuery() const { return m_query; }
    bool isGroupExpanded(const QString &groupId) const { return m_openGroups.contains(groupId); }
    void toggleGroup(const QString &groupId);
    // Runs a menu entry as a tap on it would.
    void activate(const MenuEntry &entry);

    // Connectivity.
    bool isConnected() const { return m_connected; }

    // Unread count and the two app-bar entries.
    int badgeCount() const { return m_badgeCount; }
    static QString badgeText(int count);
    // A bell's red count badge: round at 18 high, wider for "9+", its top
    // right corner at `topRight` of its parent; hidden at 0.
    static void styleCountBadge(QLabel *badge);
    static void showCountBadge(QLabel *badge, int count, QPoint topRight);
    QCoro::Task<> loadUnreadCount();
    // The count asked now and shown by showUnreadCount, once the page may
    // show it (a dashboard asks with the account record).
    QCoro::Task<std::optional<int>> askUnreadCount();
    QCoro::Task<> showUnreadCount(QCoro::Task<std::optional<int>> asked);
    // The unread count as the bell shows it, fetched through a screen's
    // runner (pages with a bell of their own); none when it could not be had.
    static QCoro::Task<std::optional<int>> fetchUnreadCount(CallRunner &runner, bool ofHub = false);
    void navigateToNotification();
    void openGlobalSearch();
    // The user's name, e-mail, logo and receipt design from the cached record.
    void reloadUserFromStore();

    // Logout: the confirmed one asks first; the silent one (hotel, library at
    // start-up without a user) does not, and gives its failure to the caller;
    // a `reason` is what the login screen that follows says.
    void logoutUser();
    void confirmAndLogout();
    QCoro::Task<QString> silentLogout(QString reason = {});
    // The page found no signed-in user at start-up.
    QCoro::Task<> handleMissingUser();

    void showErrorMessage(const QString &text);
    void showNoInternetMessage();

signals:
    void connectionChanged(bool online);
    // Every report of the connection, changed or not (Wi-Fi to Ethernet).
    void connectionReported(bool online);
    // Online again after being offline (kinds that announce it), after the
    // frame that shows it: the page refreshes what it shows.
    void connectionRestored();
    // A screen opened to edit the account closed: the page reloads the record.
    void accountReloadRequested();
    void logoChanged(const QString &path);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Runs `then` once `page` has left the navigation stack.
    void whenClosed(QWidget *page, std::function<void()> then);
    // A menu entry opened `page` on top of this one (a section hub hears
    // what the page reports).
    virtual void pageOpened(QWidget *) {}

private:
    void buildAppBar(QVBoxLayout *outer);
    void makeLogo();
    void buildDrawer();
    void buildOfflineBanner();
    void rebuildMenu(const QString &animatedGroup = {});
    QWidget *makeRow(const MenuRow &row, QWidget *parent, const QString &animatedGroup);
    void placeOverlays();
    void refreshHeader();
    void refreshBadge();
    void refreshOfflineMarks();
    void refreshTitle();
    void startConnectivityWatch();
    void applyConnectivity(const QList<NetworkKind> &kinds);
    QWidget *openScreen(const QString &screenName, bool reloadOnReturn);
    bool stillShown() const;
    ScreenContext args() const { return {m_profile.kind, m_user, {}}; }
    QCoro::Task<> runConfirmedLogout();
    void askLogout();

    ShellProfile m_profile;
    SignedInUser m_user;
    QString m_query;
    QSet<QString> m_openGroups;
    bool m_connected = true;
    bool m_watching = false;
    int m_badgeCount = 0;
    bool m_loggingOut = false;

    QWidget *m_appBar = nullptr;
    QToolButton *m_menuButton = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_offlineIcon = nullptr;
    QHBoxLayout *m_actions = nullptr;
    QToolButton *m_searchButton = nullptr;
    QToolButton *m_bellButton = nullptr;
    QLabel *m_badge = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_contentLayout = nullptr;
    QWidget *m_banner = nullptr;
    bool m_bannerOverPage = false; // floats over a page: its fill made opaque
    QWidget *m_body = nullptr;
    QToolButton *m_fab = nullptr;
    QList<QPointer<QWidget>> m_hiddenForPlaceholder;

    QWidget *m_drawer = nullptr; // scrim and panel
    QWidget *m_panel = nullptr;
    QWidget *m_logoSlot = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_email = nullptr;
    QLineEdit *m_search = nullptr;
    QScrollArea *m_menuArea = nullptr;
    QWidget *m_menu = nullptr;

    QPointer<QWidget> m_dialog;
    QPointer<QObject> m_backWays; // the desktop's ways back, while pushed over a page

protected:
    // The shell's own calls (the unread count), in the kind's words.
    CallRunner m_calls;
};
