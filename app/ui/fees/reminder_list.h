#pragma once
#include "documents/fee_reminders.h"
#include "ui/call_runner.h"
#include "ui/cards/list_cards.h"
#include "ui/fees/fee_page.h"
#include "ui/fees/fee_pictures.h"
#include "ui/popup/popup.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QWidget>
#include <QScrollArea>
#include <QPointer>
#include <functional>

class BreakingLabel;
class ButtonRing;
class ListStates;
class PageBanner;
class QBoxLayout;
class QGridLayout;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
struct UserData;
namespace Timing {
class Timer;
}

// What one business kind's pending-fee reminder list is made of, part by
// part: its calls, the business, the people it reminds and the record's
// keys, its header, cards, table, chat texts and who is picked for e-mails.
struct ReminderListSetup
{
    // What the list call gave.
    struct Loaded
    {
        QList<QJsonObject> reminders;
        int dueToday = 0;
        int pending = 0;
        QJsonObject details; // added to the business details
        // The back end's clock when it gave the list: e-mail locks are then
        // judged by the back end's time, not the machine's.
        std::optional<QDateTime> serverTime;
    };

    // A kind's own e-mail lock (none: the shared `can_send_email` and
    // `retry_after`): whether a record may be e-mailed at `now` and, when
    // not, what its card and the e-mail dialog say of the wait.
    struct Lock
    {
        std::function<bool(const QJsonObject &, const QDateTime &now)> free;
        std::function<QString(const QJsonObject &, const QDateTime &now)> waiting;
        // What the e-mail panel's pill says of the wait (none: `waiting`).
        std::function<QString(const QJsonObject &, const QDateTime &now)> pill = {};
        // The mark before a locked card's note (none: a clock).
        std::function<MaterialIcon(const QJsonObject &)> mark = {};
        // A record that can never be e-mailed (no address): locked, but not
        // waiting, so it is counted apart from the cooling (none: no such).
        std::function<bool(const QJsonObject &)> never = {};
        // The moment from which `free` holds, in ms since the epoch (the
        // lowest qint64: at any time; none: the clock alone never frees it).
        // Unset: every waiting record is asked again each second.
        std::function<std::optional<qint64>(const QJsonObject &)> freeFrom = {};
    };

    FeePageIdentity page;
    // The page's sides: `narrow` on a page under 600 wide, else `wide`.
    struct Sides
    {
        int narrow = 16;
        int wide = 16;
    };
    Sides sides;
    // The scrolling page's bar floats over its side room, taking none of its
    // width, and no wider than that room.
    bool barOverSides = false;

    // The list call and how its answer is read; the batch of e-mails, its
    // input, its words and how its answer is read.
    struct Calls
    {
        CallShape load;
        // `lists`: those `load` reads as its answer comes (CallShape::readingLists).
        std::function<Loaded(const QJsonObject &answer, const QHash<QString, RecordList> &lists, QDate today)> read;
        CallShape send;
        std::function<void(FailureTexts &)> sendTexts;
        std::function<CallInput(const QString &userId, const QJsonObject &company, const QList<QJsonObject> &picked, QDate today)> sendInput;
        // Records without an address are left out of the batch and counted.
        bool leaveOutWithoutEmail = false;
        bool namesRecipients = false; // the outcome names the addresses it went to
        // The batch's answer as counts and an outcome line (none: FeeReminders::acceptedOutcome).
        std::function<FeeReminders::BatchOutcome(const QJsonObject &answer, qsizetype sentCount)> outcome;
    };
    Calls calls;

    // The business the reminders come from: its name while none is known,
    // and its details from the cached account record (none: the signed-in
    // address alone).
    struct Business
    {
        QString fallbackName;
        std::function<QJsonObject(const std::optional<UserData> &record, const QString &email)> details;
    };
    Business business;

    // Who is reminded ("member"/"members", "student"/"students"), the
    // record's keys and what it says of its fee.
    struct People
    {
        QString one;
        QString many;
        QString nameKey;
        QString emailKey;
        QString phoneKey;
        std::function<QString(const QJsonObject &)> totalText;
        std::function<QString(const QJsonObject &)> dueText;
        std::function<FeeReminders::Urgency(const QJsonObject &, QDate today)> urgency;
        std::function<QString(const QJsonObject &, QDate today)> daysText;
        // The words under the total on an e-mail tile ("" for none), and the
        // total's ink while the tile may be picked (invalid: the usual ink).
        QString totalLabel;
        QColor readyTotalInk;
        // Totals never grouped (₹1500.00); else grouped by threes.
        bool plainMoney = false;
    };
    People people;

    // Above the list.
    struct Header
    {
        QString subtitle;
        QString heading;   // above the count line ("" for none)
        // The count line ("" for none).
        std::function<QString(qsizetype count, QDate today)> countLine;
        bool counts = false; // "Total Reminders", "Due Today", "Pending Fees"
        // "Email Ready" and "In Cooldown" (who may be e-mailed now, and the
        // rest) in place of "Pending Fees", following the locks each second.
        bool emailCounts = false;
        // The back button's words (it closes the list).
        QString backText = QStringLiteral("Back To Dashboard");
        bool logo = false;   // the business logo
        int logoSide = 72;   // its circle's width
        bool logoRing = false; // a white ring round it
        QColor logoRingInk;    // valid: a ring of this colour round it instead
        // The business's name bold in this ink (at most two lines) over its
        // lines one to a row, the phone and the e-mail after their marks
        // (invalid: all in one text).
        QColor companyInk;
        // A bar above the rest with a clock icon and the machine's time in
        // this QDateTime format, each second ("" for none).
        QString clockFormat;
        // A refresh button at the clock bar's end (and F5) that loads the list again.
        bool refresh = false;
        QString noneSnack;   // told when a load finds nothing ("" for nothing)
        // The title and subtitle on a panel in this gradient at the page's
        // top in place of the app bar; the statistics then stand above the
        // actions, and Back shares the first row of actions with the view
        // toggle (empty: the app bar, the actions above the statistics).
        // With it (or `countsPanel`) the page scrolls as one column.
        QList<QColor> panel;
        // The heading and the count line centred in white on a panel in this
        // gradient under the business (empty: in grey beside the business).
        QList<QColor> countsPanel;
        // The back button (with `backText`) first among the actions, beside
        // the view toggle; the bar keeps its arrow alone.
        bool backAction = false;
        // The page's messages in a bar across its top (an icon, two lines at
        // most, a close cross; errors hidden after 5 s, successes after 3 s)
        // in place of the floating ones.
        bool alertBanner = false;
        // A load that failed with nothing on show is also told in the red
        // floating bar, as one that failed over shown records is (the
        // body keeps its error view with Retry, never the empty view), and
        // the count line goes on counting what is shown rather than
        // standing in for the failure.
        bool failureBar = false;
        // "Send Reminders" and "WhatsApp" in a centred row of their own that
        // wraps, each as wide as its words, WhatsApp filled in its green.
        bool actionsCentred = false;
    };
    Header header;

    struct Cards
    {
        std::function<QStringList(const QJsonObject &)> lines;
        // Values under their labels after the lines (ListCards::Card::fields);
        // set, they carry the total, which then is not drawn at the title's right.
        std::function<QList<QPair<QString, QString>>(const QJsonObject &, QDate today)> fields;
        // The fields in columns on a wide card (ListCards::Card::fieldGroups).
        QList<int> fieldGroups;
        bool wideOnContent = false; // ListCards::Card::wideOnContent
        // There the name among the fields (the setup's first), no name line over them.
        bool nameInColumns = false;
        bool fieldsByNeed = false; // ListCards::Card::fieldsByNeed
        // Narrower, the fields in rows and the e-mail note as a chip after
        // so many of them (ListCards::Card::fieldRows, noteAfter).
        QList<int> fieldRows;
        QList<int> narrowOrder; // narrower, the fields shown there in this order (ListCards::Card::narrowOrder)
        int noteAfter = -1;
        // The days-left chip and the e-mail note in those columns
        // (ListCards::Card::chipColumn, noteColumn; -1: where they stand without).
        int chipColumn = -1;
        int noteColumn = -1;
        // A member's picture address (none: the initial alone); empty: no avatars.
        std::function<QString(const QJsonObject &)> picture;
        // Member pictures asked of the back end after each load (none: `picture` alone).
        std::optional<FeePictureBatch> pictures;
        // A small label over each card's name, as the fields' ("" for none).
        QString nameLabel;
        // The labels' colour, the name's included (invalid: the primary).
        QColor labelInk;
        // The avatar's side across with the wide columns, and narrow (0: the usual).
        int avatarSide = 0, avatarNarrowSide = 0;
        // How the avatars are drawn, on the cards, in the table and the
        // e-mail and messaging panels (plain: the pale disc).
        ListCards::AvatarLook avatarLook;
        // The empty view: its first line, then a smaller one under it.
        QString emptyText;
        char16_t emptyIcon = 0xe7f6; // notifications_off
        // The empty view on a white card, its icon in this colour (invalid: the quiet grey).
        bool emptyOnWhite = false;
        QColor emptyIconColor;
        // An icon before the days-left chip's words (none, or null: none).
        std::function<MaterialIcon(const QJsonObject &, QDate today)> chipIcon;
        // The days-left chip of a "normal" record in its own colour (invalid: the stripe's).
        QColor normalChip;
        // The loading cards: a circle this wide beside their bars (0: bars alone).
        int placeholderCircle = 0;
        bool placeholderMarks = false; // ListCards::List::setPlaceholderStatusMarks
        // While a load runs over no records, this many statistic cards' shapes
        // above them (side by side from 600 wide, else one under another).
        int placeholderStats = 0;
    };
    Cards cards;

    // The table view: its headings and a record's cells, the last the
    // status; the printed report ("Print Report"; none without headings).
    struct Table
    {
        QStringList headings;
        std::function<QStringList(const QJsonObject &, QDate today)> row;
        // A cell that follows the e-mail lock, put in at this column and
        // given the lists' clock (the back end's): the only cell each second redraws.
        int clockColumn = -1;
        std::function<QString(const QJsonObject &, const QDateTime &now)> clockText;
        // The status's cell (-1: the last), drawn as a chip in its colour
        // (unset: by urgency, red when overdue or due today, else green).
        int statusColumn = -1;
        bool statusChip = false; // the status on a tinted chip (else the whole cell tinted)
        std::function<QColor(const QJsonObject &, QDate today)> statusColor;
        // Another cell's ink by its column at `now` (invalid: the usual).
        std::function<QColor(const QJsonObject &, int column, const QDateTime &now)> cellInk;
        QList<int> boldColumns; // cells written bold, by column
        QColor headingTint; // the heading row's fill (invalid: the usual)
        // Columns at most this wide, by column: longer values elide, whole under the pointer.
        QHash<int, int> widest;
        QStringList reportHeadings;
        std::function<QStringList(const QJsonObject &, QDate today)> reportRow;
    };
    Table table;

    // The WhatsApp reminders, one chat at a time.
    struct Chat
    {
        QStringList headings;
        std::function<QString(const QJsonObject &, const QJsonObject &company, QDate today)> text;
        QString noPhone;
        bool snack = false; // "WhatsApp opened for …"
        // Each row's button: these words after the chat mark, off (and "No
        // phone" in the row) without a phone; empty: the mark alone.
        QString send;
        // A link the system failed to open, where it says why: these words
        // and why ("": "Could not launch WhatsApp" whatever the reason, as
        // for a link no handler is set for).
        QString openFailed;
        // The link to the phone as the record holds it (else its digits,
        // with 91 before ten of them); then any text but "N/A" is a phone.
        bool phoneAsWritten = false;
        int avatarSide = 28; // each member's photo or initial, across
    };
    Chat chat;

    // Who is picked for the e-mails.
    struct Picking
    {
        // The selection a load starts with.
        std::function<FeeReminders::Selection(const QList<QJsonObject> &, const QDateTime &now)> first;
        std::optional<Lock> lock;
        // What a record is picked by, given its place in the list (none:
        // its id, and a record without one cannot be picked).
        std::function<qint64(const QJsonObject &, qsizetype index)> key;
        // A record whose lock ends while the list is shown becomes picked,
        // unless the user has chosen for it already.
        bool whenFreed = false;
        // What a send with no one picked says (empty: the kit's words).
        QString noneText;
        // How the e-mail panel's lock notice ends: "… can't be emailed until " and this.
        QString lockedUntil = QStringLiteral("their retry time passes");
        MaterialIcon panelIcon; // before the e-mail panel's title (null: none)
        // The e-mail panel at most this wide and this share of the window's
        // height (0: the popups' own limits).
        int panelWidest = 0;
        qreal panelTallest = 0;
        // The dimming behind the e-mail and WhatsApp panels (invalid: the popups' own).
        QColor scrim;
    };
    Picking picking;
};

// What the member kinds' pending-fee lists read alike.
namespace ReminderLists {
// The business details from the cached account record: its name (the
// fallback while it has none), address, pincode, phone, logo and e-mail
// (the signed-in address while it has none).
QJsonObject businessDetails(const std::optional<UserData> &record, const QString &email, const QString &fallbackName);
// The answer's `reminders`, and how many are `due_today` and `pending_fees`,
// read as the answer comes (`load` reading `kAnswerLists`) or from the answer.
inline const QStringList kAnswerLists{QStringLiteral("reminders"), QStringLiteral("due_today"), QStringLiteral("pending_fees")};
ReminderListSetup::Loaded answerLists(const QJsonObject &answer, const QHash<QString, RecordList> &lists);
// A person's round picture `side` across (drawn twice as large), else their
// initial on the pale disc, or as `look` draws them (with room for its rim:
// `avatarExtent`); a path is fetched with the session's token.
QIcon avatarIcon(const QString &initial, const QString &picture, int side = 28, const ListCards::AvatarLook &look = {});
QSize avatarExtent(int side, const ListCards::AvatarLook &look);
} // namespace ReminderLists

// The people whose fee is pending, with their urgency and days left (by
// calendar date), the e-mail lock the back end keeps per person, redrawn
// every second; as cards (or a table); e-mail reminders in one batch
// (selection by reminder id), WhatsApp chat links one at a time, and a
// printed report where the kind has the table.
class ReminderListPage : public QWidget
{
    Q_OBJECT
public:
    explicit ReminderListPage(ReminderListSetup setup, QWidget *parent = nullptr);
    ~ReminderListPage() override;

    QCoro::Task<> loadData();
    QCoro::Task<> sendEmailReminders();
    void openEmailModal();
    void openWhatsAppModal();
    // False when there is no number to write to; whether the chat opened is
    // said once the system answers.
    bool sendWhatsAppReminder(const QJsonObject &entry);
    void setTableView(bool table);
    void printReport();
    // The report drawn on a printer (a PDF printer in tests).
    void renderReport(QPagedPaintDevice *printer) const;

    const ReminderListSetup &setup() const { return m_setup; }
    QList<QJsonObject> reminders() const { return m_reminders; }
    FeeReminders::Selection &selection() { return m_selection; }
    QJsonObject company() const { return m_company; }
    bool isLoading() const { return m_loading; }
    bool isTableView() const { return m_table; }
    // "Total Reminders", "Due Today" and "Pending Fees", as shown.
    QList<int> counts() const { return {int(m_reminders.size()), m_dueToday, m_pendingCount}; }
    // The tiles' figures as shown now (with `emailCounts`: the ready and
    // the cooling in place of the pending).
    QList<int> shownCounts() const;
    // The tiles' names, in the order of shownCounts().
    QStringList shownCountNames() const;
    // Who cannot be e-mailed now for their wait and who never can (no address).
    qsizetype coolingCount() const { return m_waiting.size() - m_never; }
    qsizetype neverCount() const { return m_never; }
    QString headerText() const;
    QString outcomeText() const { return m_outcome; }
    ListCards::List *list() const { return m_list; }
    QTableWidget *table() const { return m_tableView; }
    // The list, its empty view or the error view of a failed load.
    ListStates *states() const { return m_states; }
    QLabel *logo() const { return m_logo; }
    QLabel *clock() const { return m_clock; } // none without a clock bar
    QToolButton *refreshButton() const { return m_refresh; } // none without one
    QWidget *panel() const { return m_panel; } // none without a heading panel
    PageBanner *alertBanner() const; // none without `alertBanner`
    // The banner's words while it shows, else "".
    QString alertText() const;
    QString reportHtml() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showReminders();
    // Each second: the clock, and the cards, cells and counts of those who wait.
    void followClock();
    void showCounts();
    void showLock(qsizetype index, const QDateTime &at);
    bool isNever(const QJsonObject &e) const;
    // What a load reads off the screen's thread: the kind's reading of the
    // answer, who is picked, and when each record's e-mail wait ends.
    struct Read
    {
        ReminderListSetup::Loaded loaded;
        FeeReminders::Selection selection;
        QList<qint64> freeFrom;
    };
    static Read readAnswer(const ReminderListSetup &setup, const QJsonObject &answer, const QHash<QString, RecordList> &lists,
                           QDate today, const QDateTime &at);
    static bool addressed(const ReminderListSetup &setup, const QJsonObject &e);
    static std::optional<qint64> keyIn(const ReminderListSetup &setup, const QJsonObject &e, qsizetype index);
    // When the record may be e-mailed, in ms since the epoch (kFreeAnyTime,
    // kFreeNever where the clock never frees it, kFreeAsk: ask isFree).
    static qint64 freeFromOf(const ReminderListSetup &setup, const QJsonObject &e);
    // `atMs`: `at` in ms since the epoch (a local time's offset is worked out per call).
    bool waitsAt(qsizetype index, const QDateTime &at, qint64 atMs) const;
    // An e-mail address to send to (not blank, "N/A" or "NA").
    bool hasAddress(const QJsonObject &e) const;
    // A card's e-mail note at `at`: its words, ink and mark.
    struct LockNote
    {
        QString text;
        QColor ink;
        MaterialIcon icon;
    };
    LockNote lockNote(const QJsonObject &e, const QDateTime &at) const;
    // A message where this kind tells them: its banner, else a floating one.
    void say(bool error, const QString &text);
    // The same about a row of a panel on show (the WhatsApp panel): over the
    // panel, where the banner under it would not be seen.
    void sayOverPanels(bool error, const QString &text);
    void showOutcome(const QString &title, const QString &text, const QStringList &addresses, bool ok);
    // An outcome the kind gives as figures (its own title, each count in its ink).
    void showFigures(const FeeReminders::BatchOutcome &result);
    void showLogo();
    void showClock();
    QString text(const QJsonObject &e, const QString &key, const QString &fallback = {}) const;
    QString totalShown(const QJsonObject &e) const;
    QString avatarOf(const QJsonObject &e) const;
    QDate today() const;
    // The time the e-mail locks are judged by: the machine's, moved by the
    // back end's clock when the list gave one.
    QDateTime now() const;
    bool isFree(const QJsonObject &e, const QDateTime &at) const;
    QString waitingText(const QJsonObject &e, const QDateTime &at) const;
    QString pillText(const QJsonObject &e, const QDateTime &at) const; // the e-mail panel's
    std::optional<qint64> keyOf(const QJsonObject &e, qsizetype index) const;
    QList<QJsonObject> picked() const;
    void pickAll(bool on);
    QCoro::Task<> loadPictures();
    // The pictures come to the cards and rows made in their place.
    void showPictures();
    FeePictureAsking m_pictures;

    ReminderListSetup m_setup;
    CallRunner m_calls;
    QString m_userId;
    QList<QJsonObject> m_reminders;
    int m_dueToday = 0;
    int m_pendingCount = 0;
    QJsonObject m_company;
    FeeReminders::Selection m_selection;
    qint64 m_serverOffsetMs = 0;
    bool m_loading = false;
    bool m_table = false;
    QString m_outcome;
    // A failed send's words, kept over the failure of the reload it started.
    QString m_sendFailure;
    QLabel *m_logo = nullptr;
    QLabel *m_clock = nullptr;
    QToolButton *m_refresh = nullptr;
    QWidget *m_panel = nullptr;
    PageBanner *m_alert = nullptr;
    QString m_logoPath;
    QLabel *m_companyLabel = nullptr;
    QWidget *m_companyCard = nullptr;
    // With `companyInk`: the address, PIN, phone and e-mail rows and their words.
    QList<QPair<QWidget *, BreakingLabel *>> m_companyRows;
    QLabel *m_header = nullptr;
    QList<QLabel *> m_stats;
    QStackedWidget *m_stack = nullptr;
    ListCards::List *m_list = nullptr;
    QObject *m_columnFit = nullptr; // keeps the table's heads whole
    QTableWidget *m_tableView = nullptr;
    ListStates *m_states = nullptr;
    QString m_error; // why the last load failed with nothing to show
    QPushButton *m_toggle = nullptr;
    QColor m_toggleInk;
    QPushButton *m_send = nullptr;
    ButtonRing *m_sendRing = nullptr; // in the icon's place while a batch is sent
    void showSending(bool sending);
    QPushButton *m_whatsApp = nullptr;
    QPushButton *m_print = nullptr;
    // The action buttons, abreast, or two to a row where the page is narrow.
    QGridLayout *m_actions = nullptr;
    QList<QPushButton *> m_actionButtons;
    QWidget *m_centredActions = nullptr;
    QWidget *m_statShapes = nullptr;
    int m_actionColumns = 0;
    QBoxLayout *m_body = nullptr;
    void layActions();
    // With the heading panel the page scrolls whole: the list as tall as its rows.
    void fitRowsSoon();
    bool m_fitPosted = false;
    bool m_wholePage = false; // the page scrolls as one (with a heading or counts panel)
    Timing::Timer *m_tick = nullptr;
    // The records locked when last looked at (a lock only ends between loads),
    // and how many of them can never be e-mailed.
    QList<qsizetype> m_waiting;
    qsizetype m_never = 0;
    // Each record's freeFromOf, beside m_reminders.
    QList<qint64> m_freeFrom;
    int m_reads = 0; // answers given to be read, the last one shown
    // The cards (and table rows) made so far, in order, and what to make
    // next as the page or the list nears their end.
    qsizetype m_rowsMade = 0;
    void moreRows();
    void moreRowsIfNear();
    std::optional<QJsonObject> m_current; // the card picked before a redraw
    QPointer<QScrollArea> m_pageScroll;   // the page, where it scrolls whole
    QDate m_shownDay; // the day the list was last drawn for
};
