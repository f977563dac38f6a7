#pragma once
#include "models/signed_in_user.h"
#include "qr_calls.h"
#include "ui/call_runner.h"
#include "ui/snack_bar.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class DashboardShell;
class GlassButton;
class GlassCard;
class MessageLine;
class PageBanner;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QrFrame;

// What a business kind's QR code screen is: its calls and their words, the
// page around the code and every text it shows. The gym's and the library's
// self-registration codes and the hotel's advance-booking code are one
// screen with three of these.
struct QrScreenSetup
{
    BusinessKind kind = BusinessKind::Gym;
    QrCalls::KindCalls calls;
    FailureTexts generateTexts;
    // What a generation answered "no" says, from the answer's `error` (may be empty).
    std::function<QString(const QString &error)> refused;
    QString generated;   // after a new code
    QString found;       // after a check that found one (empty: nothing)
    QString unusable = QStringLiteral("the answer holds no QR code that can be shown");

    // The page: the kind's hub shell with its sidebar, else a glass page
    // with its own app bar (back, and search and bell, or a connection mark).
    bool hubShell = false;
    QString title;
    QList<QColor> spots;        // the glass page's three colour spots
    // The glass page's gradient (none: the light wash); a dark one takes
    // white text on fainter glass.
    QList<QColor> wash;
    bool dark = false;
    QList<QColor> accent;       // buttons and badges, two colours
    bool searchAndBell = false;
    bool connectionMark = false;
    bool centredTitle = false;  // the glass bar's title in its middle
    // The bar 64 high, its back, search and bell on 44 px glass squares.
    bool squareButtons = false;
    // The lost connection's mark just after the title (else at the bar's end).
    bool markBesideTitle = false;
    qint64 loadingHoldMs = 0;   // a loading view until the first check ended, then this long
    QString loadingTitle;
    bool banner = false;        // messages in the page (5 s each, a mark and a cross), else snack bars
    QColor successColor, errorColor;
    QString noInternet;         // said when an action needs the network
    QString wentOffline;        // said when the connection drops
    bool saysOfflineAtStart = true; // and when the page opens offline
    bool noInternetMark = false; // those words in a snack bar after a white no-wifi mark
    bool announcesRestore = false;
    // Back online, the account record is read again before the code is looked for.
    bool reloadsAccountOnRestore = false;
    // Back online, the code is looked for even while one is shown.
    bool looksAgainWithCode = false;
    // The box over the page while offline: its words (empty: none, the bar's
    // mark alone), on a glass panel of these fills (top left to bottom
    // right), border and blur, with its icon and words in their colours.
    QString offlineBanner;
    struct OfflinePanel
    {
        QList<QColor> fill;
        QColor border;
        qreal blur = 0;
        QColor icon, text;
        QColor ground; // opaque under the fill, as it floats over the page (unset: none)
    };
    OfflinePanel offlinePanel;

    // The heading: a welcome card (name and a line), else a title and a line.
    QString welcomeLine;
    QString heading, headingLine;

    // The card.
    int side = 240;
    bool chipBelowCode = false; // the status chip under the code's frame, else above it
    // What shows that a generation runs, besides the button's spinner: the
    // code's frame, nothing more, or a progress dialog that blocks the window.
    enum class Generating { Frame, Button, Dialog };
    Generating generating = Generating::Frame;
    QString chipWith, chipWithout;
    QString emptyText;
    QString lineWith, lineChecking = QStringLiteral("Checking for your QR code..."), lineWithout;
    bool lineAfterButtons = false; // that line under the buttons, else above them
    QColor ground;                 // the hub page's own ground (none: the shell's)
    QString generateText = QStringLiteral("Generate QR Code");
    QString generateNewText = QStringLiteral("Generate New QR Code");
    QColor generateNewColor;    // the generate button's fill once a code is shown (none: as before)
    QString viewText;           // "View QR Code"; empty: no view dialog
    QColor viewFill;            // View filled with this and a QR mark (none: outlined, an eye)
    QString fileStem;           // the saved picture's name, before the time
    bool cardDownload = true;   // saving from the card too, not only from the dialog
    // The generate button stays beside "View QR Code" once a code is shown
    // (opening the dialog, whose own button replaces the code); else View
    // is the card's one button then.
    bool generateBesideView = true;

    // The view dialog.
    QString dialogTitle, dialogText;
    QString dialogDownloadText = QStringLiteral("Download");
    // The dialog's way to replace the code (no question asked: the dialog is
    // the second look), across the foot in `dialogGenerateNewColor` when
    // valid, else beside Download; it waits `replaceDelayMs` for the dialog to go.
    QString dialogGenerateNewText = QStringLiteral("Generate New");
    QColor dialogGenerateNewColor;
    int replaceDelayMs = 0;

    // The dialog's header: a bar of this colour, white words (none: on the card).
    QColor dialogHeader;
    int dialogWidth = 0; // the card at most this wide (0: the kit's)

    // "How it works": a heading and its lines, numbered or with icons; or,
    // with `howInCard`, an information box in the code's card (before its
    // Download) holding the lines as one text.
    QString howTitle;
    QStringList howLines;
    QList<char16_t> howIcons; // empty: numbered
    QColor howIconColor;      // the icons' colour (none: the second accent)
    bool howInCard = false;
};

namespace QrScreens {
QrScreenSetup gym();
QrScreenSetup library();
QrScreenSetup hotel();
} // namespace QrScreens

// A business kind's QR code: whether there is one (the card shows that it
// is looking until the answer comes, and says when the look-up failed),
// generating one, asking before a new one replaces it, showing it and
// saving it as a PNG through the save dialog.
class QrCodeScreen : public QWidget
{
    Q_OBJECT
public:
    QrCodeScreen(QrScreenSetup setup, SignedInUser user, QWidget *parent = nullptr);
    ~QrCodeScreen() override;

    enum class State { Checking, CheckFailed, NoCode, Code };
    State state() const { return m_state; }
    // The colours text takes on this page: strong and quiet.
    QColor ink() const;
    QColor quietInk() const;
    bool isGenerating() const { return m_generating; }
    bool isLoading() const { return m_loading != nullptr; }
    bool isConnected() const { return m_connected; }
    const SignedInUser &user() const { return m_user; }
    // The code's picture while one is shown (PNG), else empty.
    QByteArray picture() const { return m_png; }
    const QrScreenSetup &setup() const { return m_setup; }
    DashboardShell *shell() const { return m_shell; }
    int badgeCount() const { return m_badge; }

    QCoro::Task<> check();
    // The generate button: asks first when a code may exist.
    QCoro::Task<> requestGeneration();
    QCoro::Task<> download();
    void showCodeDialog();
    void goBack();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildGlassPage(QWidget *content);
    QWidget *buildContent();
    struct Card
    {
        QWidget *outer;
        QWidget *inner;
        QVBoxLayout *body;
    };
    Card card(QWidget *parent, const QString &name);
    void refresh();
    void say(const QString &text, bool success, char16_t mark = 0,
             SnackBar::Style::Connection about = SnackBar::Style::Connection::None);
    void sayNoInternet(const QString &text);
    void reloadUser();
    QCoro::Task<> replaceFromDialog();
    bool needsNetwork();
    void setConnected(bool online);
    void reloadAfterConnection();
    QCoro::Task<> start();
    QCoro::Task<> generate();
    QCoro::Task<bool> confirmReplace();
    void closeProgress();
    QCoro::Task<> loadBadge();
    void openNotifications();
    void openSearch();

    QrScreenSetup m_setup;
    SignedInUser m_user;
    CallRunner m_calls;
    State m_state = State::Checking;
    bool m_generating = false;
    bool m_started = false;
    bool m_connected = true;
    bool m_codeSeen = false; // the back end said there is a code (shown or not)
    class ButtonRow *m_buttonRow = nullptr;
    bool m_codeRoomKept = true; // no look has answered yet: the room a code's answer needs is kept
    int m_generations = 0;   // generations started, so that a look's older answer is dropped
    QByteArray m_png;
    QString m_checkFailure;
    int m_badge = 0;

    DashboardShell *m_shell = nullptr;
    QWidget *m_loading = nullptr;
    PageBanner *m_banner = nullptr;
    GlassCard *m_offline = nullptr;
    QLabel *m_offlineMark = nullptr;
    QWidget *m_chipBox = nullptr;
    QLabel *m_chipMark = nullptr;
    QLabel *m_chip = nullptr;
    class Spinner *m_generateSpinner = nullptr;
    QPointer<QWidget> m_progress; // the blocking dialog while a generation runs
    QrFrame *m_frame = nullptr;
    QLabel *m_line = nullptr;
    MessageLine *m_words = nullptr; // what a failed look says, in a room shared with the line or the chip
    QPushButton *m_retry = nullptr;
    QPushButton *m_generate = nullptr;
    QPushButton *m_view = nullptr;
    QPushButton *m_download = nullptr;
    QLabel *m_badgeLabel = nullptr;
    QPointer<QWidget> m_dialog;
};
