#pragma once
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;
enum class NetworkKind;

// What a page shows and says of the connection.
struct ConnectionWatchSetup
{
    // Follows the monitor's reports for the life of the page; else the page
    // asks once when it starts and again at each check() (its "Check
    // Connection" action).
    bool follows = true;
    // A box with a no-wifi icon and these words, shown while offline (empty: none).
    QString banner;
    QColor bannerColour; // its text, icon and tint; none: the warning colour
    char16_t bannerIcon = 0; // the box's mark; 0: no-wifi
    // The box keeps its room while online, so the page under it stays put.
    bool bannerKeepsRoom = false;
    // Said at each offline report of a page that follows (empty: nothing).
    QString offlineSaid;
    QColor offlineSaidColour;
    int offlineSaidMs = 4000;
    bool offlineSaidMark = false; // a no-wifi mark before those words
    // Said when the connection returns after being lost (empty: nothing).
    QString restored;
    // An orange no-wifi mark for the title bar while offline.
    bool mark = false;
    // A title-bar button that checks again (a page that does not follow):
    // its tip, and what it says at once as the check starts (empty: nothing).
    QString checkTip;
    QString checked;
    // The button shows the connection (a wifi icon, orange no-wifi while
    // offline) instead of a refresh arrow.
    bool checkShowsState = false;
};

// Follows or checks the connection for one page: its offline box, its
// title-bar mark or check button, and the messages. The page puts the
// widgets where they belong and listens to `changed`.
class ConnectionWatch : public QObject
{
    Q_OBJECT
public:
    ConnectionWatch(QWidget *page, ConnectionWatchSetup setup);

    // Whether a connectivity report means online (its first kind decides).
    static bool onlineIn(const QList<NetworkKind> &kinds);

    const ConnectionWatchSetup &setup() const { return m_setup; }
    bool isOnline() const { return m_online; }
    QWidget *banner() const { return m_banner; }
    QLabel *mark() const { return m_mark; }
    QPushButton *checkButton() const { return m_check; }
    // Asks the monitor now (the check button does so).
    void check();
    // Offline: says so (as at an offline report) and gives true, so the
    // caller sends nothing.
    bool refuseIfOffline();

signals:
    void changed(bool online);
    // Back after being offline.
    void restored();

private:
    void apply(bool online, bool report);
    void sayOffline();

    QPointer<QWidget> m_page;
    ConnectionWatchSetup m_setup;
    bool m_online = true;
    QWidget *m_banner = nullptr;
    QLabel *m_mark = nullptr;
    QPushButton *m_check = nullptr;
};
