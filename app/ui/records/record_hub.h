#pragma once
#include <optional>
#include "ui/shell/dashboard_shell.h"
#include "ui/tokens.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMargins>
#include <QString>
#include <functional>

class QGridLayout;
class QLabel;
class QVBoxLayout;

// One card of a section hub: what it says, its picture on the service host
// (public) and the screen it opens, by route or by name.
struct RecordHubCard
{
    QString title;
    QString subtitle;
    QString picture;
    QString route;  // opened through the catalogue by route...
    QString screen; // ...or by name
    // Shown in the accent colour when the picture cannot be had; 0: a plain mark.
    char16_t fallbackIcon = 0;
    // The bell's count is loaded again when the opened screen closes.
    bool reloadsBadge = false;
    // What a hub that opens its cards itself (in place of a screen) knows
    // the card by.
    QString key;
    // A longer line under the subtitle; none when empty.
    QString description;
    // The card's own colour on a frosted hub (its picture's tint, its mark,
    // its corner badge), and of a white card's mark for a picture that cannot
    // be had; invalid: the hub's accent (the white card's: `cardWords.mark`).
    QColor accent;
};

// A section hub as a table: the shell's title, the welcome panel's line,
// the heading over the cards, the cards, and how many columns they take
// from which window width.
struct RecordHubSetup
{
    BusinessKind kind = BusinessKind::Gym;
    QString screenName;
    QString title;
    QString ownMenuKey; // the key of the drawer's entry of this hub, shown selected
    // Tapping the hub's own entry only closes the drawer (no second copy of the hub).
    bool ownEntryStays = false;
    QString ownEntryNote; // said then, for a second (empty: nothing)
    // Tapping it closes the hub, back to the screen below it.
    bool ownEntryCloses = false;
    char16_t loadingIcon = 0xeb43; // fitness_center, on the loading view
    QString loadingName;           // under the product's name there; empty: the title
    QString welcome; // under the greeting and the user's name
    QString greeting = QStringLiteral("Welcome back,"); // over the user's name
    QString heading; // none when empty
    QList<RecordHubCard> cards;
    // Columns above each width (widest first); one below the last.
    QList<QPair<int, int>> columnsAbove{{1200, 4}, {900, 3}, {600, 2}};
    double ratio = 0.8; // card width to height
    int pictureSide = 100; // a white card's picture, square
    // Between a white card's picture, its words and its pill, one under the other.
    int cardSpacing = 10;
    // A white card's picture this high across the card's inner width,
    // cropped to fill it, in place of the square (0: the square).
    int widePictureHeight = 0;
    // The cards' pictures fitted whole inside their square (else cropped to fill it).
    bool picturesFit = false;
    // A white card's description at most this many lines, the last cut
    // with an ellipsis (0: as many as it takes).
    int descriptionLines = 0;
    // The same for a white card's line under its title.
    int lineLines = 0;
    // A white card's title at most this many lines, the last cut with an ellipsis.
    int titleLines = 2;
    int maxHeight = 280;
    int minHeight = 220;
    Tokens::Accent accent = Tokens::Records::blue;

    // The bounds of `columnsAbove` count from their width on (a width on a
    // bound takes its columns), not only above it.
    bool columnsFrom = false;
    // The bounds of `columnsAbove` are widths the cards' grid gets (inside
    // the page's insets, a scroll bar not counted), not the window's.
    bool columnsByGrid = false;
    // Another ratio than `ratio` at some column counts (columns, ratio).
    QList<QPair<int, double>> ratioByColumns;
    // The cards keep their ratio at every width (no `maxHeight` or
    // `minHeight`), and the grid is as high as its rows.
    bool keepsRatio = false;
    int cardGap = 12; // between the cards, both ways
    // Another gap from some grid widths on (width, gap; widest first).
    QList<QPair<int, int>> cardGapFrom;
    // Another ratio from some window widths on (width, ratio; widest
    // first), before `ratioByColumns` and `ratio`.
    QList<QPair<int, double>> ratioFrom;
    // Below this window width each card is a row: a small picture, the
    // words beside it at the left, a forward arrow at its end (0: never).
    int rowCardsBelow = 0;
    // The pill ("Click to Open") on the accent's gradient, with no arrow.
    bool gradientPill = false;
    // The picture's square on the accent's gradient, its mark white on a
    // light veil when the picture cannot be had.
    bool gradientPicture = false;

    // A line under the heading, a note on a tinted panel under the cards,
    // and a pill on every card ("Go to"); each left out when empty.
    QString headingLine;
    // The heading's own look where a hub draws it otherwise: its type and
    // ink, its line's, the body's inset and the gaps before the heading, to
    // its line and on to the cards (each unset: the kit's).
    struct HeadingLook
    {
        std::optional<Tokens::TextStyle> type;
        QColor ink;
        std::optional<Tokens::TextStyle> lineType;
        QColor lineInk;
        int inset = -1;
        int before = -1;
        int toLine = -1;
        int toGrid = -1;
        // A small mark before the heading, in its ink (0: none).
        char16_t icon = 0;
    };
    HeadingLook headingLook;
    // Below a window width of 600 the body's inset is this (unset: the
    // wide one); its bottom inset is the side's plus `bottomOverInset`
    // (unset: a fixed 96, room for the floating search button).
    int narrowInset = -1;
    int bottomOverInset = -1;
    // The body at most this wide (the dashboard's page), centred; 0: the
    // whole window.
    int maxWidth = 1400;
    QString footNote;
    QString cardPill; // "%first" in it: the card title's first word
    // A white box under the cards: its title, then its lines, each led by
    // a mark; left out without lines. An invalid colour: the accent's.
    struct Tips
    {
        QString title;
        QStringList lines;
        char16_t icon = 0xe79a; // tips_and_updates
        QColor titleInk;
        QColor iconInk;
        // A mark of its own for each line (missing ones: `icon`), each on a
        // small rounded tile of the icon's ink at 10 %.
        QList<char16_t> icons;
        bool tiledMarks = false;
        // A mark before the title (0: none); the lines without marks of
        // their own where they carry their own bullets.
        char16_t titleIcon = 0;
        bool lineMarks = true;
        // On a frosted glass surface (radius 20) in place of the white box,
        // this much further below the cards than the column's spacing.
        bool glass = false;
        int extraGap = 0;
    };
    Tips tips;
    // The app bar's dashboard button: the kind's dashboard as a new page,
    // or in the hub's place where `dashboardTakesPlace`.
    bool dashboardButton = false;
    bool dashboardTakesPlace = false;
    // While offline a card's tap opens nothing (and, where `offlineTapSays`,
    // shows the shell's no-internet message).
    bool cardsNeedOnline = false;
    bool offlineTapSays = false;
    // A card's screen takes the hub's place (the hub closes first), so Back
    // from it returns to what lay under the hub.
    bool cardsTakeHubsPlace = false;
    // A receipt design saved on a page the hub opened (its templateSaved(int)
    // signal) is the hub's from then on; the page itself says so. Without
    // it the hub only has the account record fetched again.
    bool keepsTemplate = false;
    // What the hub says when a page it opened (card or menu) tells of a
    // saved note through its noteSaved() signal; not heard when empty.
    QString noteSavedText;
    // The hub's own changes to its kind's logo rules.
    std::function<void(LogoVariant &)> logoChanges;
    // The hub's own changes to its kind's shell (a connectivity rule shared
    // with the pages it opens).
    std::function<void(ShellProfile &)> shellChanges;
    // The page on the glass background with these three glows (none: the
    // plain page).
    QList<QColor> glassGlows;
    // The cards as frosted glass panels (each in its own accent, a ring
    // while its picture comes, a corner badge), the loading view a frosted
    // panel too; for a hub on the glass background.
    bool frosted = false;
    // The welcome panel above the cards (the user's name and `welcome`).
    bool welcomePanel = true;
    // That panel shaded from the first colour to the second; either
    // invalid: from the accent's strong colour to its second.
    QColor welcomeFrom, welcomeTo;
    // The page's own ground under the column; invalid: the kit's page tint.
    QColor ground;
    // The page's scroll bar the glass kit's slim one (a faint ink thumb on
    // no track of its own), not the platform's.
    bool glassScrollBar = false;
    // The shell's offline banner in the page's column, under the update
    // notice and above the heading, its room kept while online.
    bool offlineBannerInColumn = false;
    // At the top of the page while the account record announces a newer
    // build (`app_update`): "Application Update Available!" with the
    // record's words, a close cross, and a store button with no store here. Closed, it
    // comes back the next time the record is read and still announces one.
    bool updateNotice = false;
    // The welcome as a frosted glass card with a waving-hand tile, in place
    // of the gradient panel (a hub on the glass background).
    bool glassWelcome = false;

    // The white cards' words and the mark shown for a picture that cannot
    // be had; an invalid colour: the accent's (the title, the mark) or the
    // kit's secondary ink (the line).
    struct CardWords
    {
        QColor title;
        Tokens::TextStyle titleStyle = Tokens::Forms::sectionTitle;
        QColor line;
        Tokens::TextStyle lineStyle = Tokens::Type::caption;
        QColor mark;
        // The description's ink (invalid: the kit's muted text colour).
        QColor description;
        // The gradient pill's words (unset: the kit's).
        std::optional<Tokens::TextStyle> pillStyle;
    };
    CardWords cardWords;
    // A white card's picture that cannot be had: its square in this fill
    // (invalid: the kit's light grey), its mark this big.
    QColor brokenFill;
    int brokenMarkSide = 40;
    // The frosted cards' title and description sizes and inner spacing.
    struct FrostedWords
    {
        qreal titleSize = 17;
        qreal lineSize = 13;
        QMargins padding{16, 20, 16, 18};
        // The title's and the description's lines at most, the card's
        // corners, and a faint glow of its accent (`glow` across) at its
        // upper right in place of the arrow badge (0: the badge).
        int titleLines = 2;
        int lineLines = 3;
        qreal radius = 20;
        int glow = 0;
    };
    FrostedWords frostedWords;
    // Below this window width the white cards are compact: their picture
    // `compactPictureSide` square, their words `compactWords` (0: never).
    int compactBelow = 0;
    int compactPictureSide = 80;
    CardWords compactWords;

    // The loading view over the whole hub (no app bar, no drawer): shown
    // while no one is signed in, and at every start for `holdMs` after the
    // user's data is read (0: not at all). Where `badgeFirst`, the bell's
    // count is asked for as the view comes, else once it goes.
    struct Loading
    {
        int holdMs = 0;
        bool badgeFirst = false;
        // The tile filled with this colour, its mark white; invalid: a white
        // tile with the mark in the primary colour.
        QColor tile;
        QColor title;  // the name's ink; invalid: the strong text colour
        QColor ring;   // the spinning ring; invalid: the usual spinner
        QColor ground; // the page's tint under it; invalid: the usual tint
        bool productName = true; // the product's name over the hub's
        QColor productInk; // that name's ink; invalid: the kit's dark primary
        QString line = QStringLiteral("Loading...");
        QColor lineInk; // invalid: the muted text colour
        bool ringAboveLine = true; // else the line, then the ring
    };
    Loading loading;

    // The library's glass hubs: frosted cards in their own colours (an
    // error mark where a picture cannot be had), 16 apart, two abreast where
    // the grid itself (inside the page's insets and its scroll bar) is 600
    // wide, one below; each keeps its ratio at every width.
    void onLibraryGlass(const QList<QColor> &colours, double twoAbreast, double oneAbreast);
};

// The landing page of a section: the business kind's dashboard shell around
// a welcome panel and a grid of cards that open the section's screens
// through the screen catalogue.
class QScrollArea;

class RecordHubScreen : public DashboardShell
{
    Q_OBJECT
public:
    explicit RecordHubScreen(RecordHubSetup setup, QWidget *parent = nullptr);
    const RecordHubSetup &setup() const { return m_setup; }
    static int columnsFor(const RecordHubSetup &setup, int width);
    static double ratioFor(const RecordHubSetup &setup, int columns);
    static double ratioFor(const RecordHubSetup &setup, int columns, int width);
    // The cards are rows at this width.
    static bool rowCardsAt(const RecordHubSetup &setup, int width);
    bool rowCards() const { return m_rowCards; }
    // The white cards are compact at this width (`compactBelow`).
    static bool compactCardsAt(const RecordHubSetup &setup, int width);
    bool compactCards() const { return m_compactCards; }
    int columns() const { return m_columns; }
    QList<QWidget *> cards() const { return m_cards; }
    // Opens the screen a card names: its route, else its name (nothing
    // while offline where the hub's cards need the network). A hub may
    // open its cards in a way of its own.
    virtual void open(const RecordHubCard &card);
    // A part of the page of a hub's own, under the welcome panel and above
    // the heading and the cards.
    void addAboveCards(QWidget *part);
    // The heading, the cards and the note under them shown or hidden (a
    // hub showing something in their place).
    void setCardsShown(bool shown);
    bool cardsShown() const;
    // Scrolls the page, once it is laid out again, as far as it takes for
    // `part` to show (a part shown in place of the cards, below the fold).
    void scrollToShow(QWidget *part);
    // The kind's dashboard as a new page above the hub.
    void openDashboardOverview();
    // Opens a screen by route.
    void navigateTo(const QString &route);
    // The loading view covers the whole hub (no signed-in user: until the
    // login screen replaces it).
    bool isLoading() const { return m_loading != nullptr; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void pageOpened(QWidget *page) override;

private slots:
    void takeTemplate(int templateId);
    void tellNoteSaved();

private:
    void layoutCards();
    void applyInsets();
    void showLoadingView();
    // The loading view for the hold of a start, then the hub.
    QCoro::Task<> holdLoadingView();
    // The account record fetched again, then the hub's copy of the user
    // (name, e-mail, logo, receipt design) taken from it; a design just
    // saved stays the hub's whatever the record says.
    QCoro::Task<> reloadAccount(std::optional<int> savedTemplate = std::nullopt);
    void showUser();
    // Raised while the cached account record announces an update; a notice
    // shown stays when the record says nothing more.
    void raiseUpdateNotice();
    RecordHubSetup m_setup;
    QWidget *m_updateNotice = nullptr;
    QLabel *m_updateText = nullptr;
    QWidget *m_loading = nullptr;
    QLabel *m_welcomeName = nullptr;
    QList<QWidget *> m_cards;
    QGridLayout *m_grid = nullptr;
    QWidget *m_gridHolder = nullptr;
    QScrollArea *m_scroll = nullptr;
    int m_barTurns = 0; // the scroll bar came or went since the last resize
    int m_gridWidths[2] = {-1, -1}; // the grid's width before its last change, and now
    QList<QWidget *> m_cardParts; // heading, its line, the grid, the note
    QVBoxLayout *m_column = nullptr;
    int m_ownParts = 0;
    int m_firstOwnPart = 0; // where the hub's own parts start in the column
    int m_columns = 0;
    bool m_rowCards = false;
    bool m_compactCards = false;
    void makeCards();
    bool m_started = false;
};
