#pragma once
#include <optional>
#include <QPointer>
#include "models/business_kind.h"
#include "models/record_kind.h"
#include "record_cards.h"
#include "ui/record_session.h"
#include "core/clock.h"
#include "ui/call_runner.h"
#include "ui/lists/list_query.h"
#include "ui/lists/list_states.h"
#include "ui/tokens.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class FormPageFrame;
class ListSearch;
class ListView;
class PageBanner;
class PullToRefresh;
class DeleteConfirmation;
class RecordCardGrid;
class RecordDirectoryPage;
class RecordListModel;
class ShimmerView;
class QVBoxLayout;

// What a directory of records is: the kind and the page, then part by part
// its calls in this page's words, search, cards, what a card does, whether
// it follows the connection, and a choice the back end narrows by.
struct RecordDirectorySetup
{
    const RecordKind *kind = nullptr;
    BusinessKind business = BusinessKind::Gym;
    QString screenName;
    QString title;
    char16_t icon = 0;
    Tokens::Accent accent = Tokens::Records::blue;
    RecordLeave back = RecordLeave::pop();
    // The words of its empty and error views.
    ListTexts states;
    // A heading over the cards (and their states), under the bar; empty: none.
    QString heading;
    // The title in the middle of the bar; and a white strip under it with
    // the product's logo and name in this ink (invalid: none).
    bool centredTitle = false;
    // The bar in this one colour with its bottom corners rounded by
    // `barCorner` (invalid: the accent's run, square).
    QColor barFill;
    qreal barCorner = 0;
    QColor productStrip;
    // The band holds the product's mark and name and a "Back" with its
    // arrow at the end; the title is a centred dark line under the band,
    // the search row (the header's kind) under it at most 600 wide and
    // centred, then the page's own widgets (`aboveCards`).
    bool logoBand = false;
    // The page white with three faint colour spots behind its content (the
    // band keeps its colours); cards that ask so frost over them.
    bool onSoftSpots = false;
    // The strip's own title beside the logo and a muted line under it
    // (empty: the product's name alone).
    QString stripTitle, stripLine;
    // While the placeholder cards stand, a block stands for the strip's logo
    // and bars for its words.
    bool stripPlaceholders = false;
    // The page's failures in a red banner between the header (and its
    // strip) and the list, each for this long, hidden while the placeholder
    // stands (0: in message bars).
    qint64 messageBannerMs = 0;
    // That banner floats over the list's top while it shows, taking no room
    // (nothing under it moves, and no empty band stands while none shows).
    bool messageBannerFloats = false;
    // A failure the error view tells is not said again in a message bar
    // (one that keeps the cards on show still is).
    bool errorViewAlone = false;
    QColor messageBannerColor; // its fill (invalid: the kit's red)
    // Its words and a mark (a tick, an error sign) in its colour on a faint
    // tint of it, rimmed in it, this green for a success (invalid: solid, white words).
    QColor messageBannerTintedSuccess;

    struct Calls
    {
        RecordCall list; // the kind's list call, with this page's texts
        // The list asked a page at a time, when the kind's list call takes pages.
        ListPaging paging;
        // The kind's soft delete from a card (`confirmDelete`), in the kind's
        // `details` words; unset: none.
        RecordCall remove;
        // Whether the confirmation stays open after a failed delete, to try
        // again (else it closes and the card stays).
        bool retryDeleteInPlace = true;
        // The confirmation closes as Delete is pressed, and the page's
        // placeholder stands until the answer; after a delete the list loads
        // again behind the note (else once the note is closed).
        bool deleteUnderPlaceholder = false;
        // The confirmation closes as Delete is pressed, the cards staying
        // usable while the call runs (else it waits with its button busy).
        bool deleteClosesFirst = false;
        // A delete that got no answer (it may have gone through), or that
        // found the record gone already (404), loads the list again too; a
        // 404 closes a confirmation kept open to try again.
        bool reloadAfterUnsureDelete = true;
        // After a delete the record leaves what is loaded and the count
        // takes one off; fewer than a page left while more exist, the next
        // page is asked from the reduced offset (else: the list loads again).
        bool dropAfterDelete = false;
    };
    Calls calls;

    struct Search
    {
        // Whether the page offers the kind's search at all.
        bool shown = true;
        QString hint;
        // A search on the back end asked again this long after typing stops
        // (0: only by Search or Enter).
        qint64 pauseMs = 0;
        // The search row on a white band of its own under the header (at
        // most 720 wide and centred), the field with a search mark at its
        // end and a filled search button beside it, no clear button; else
        // on the header's band.
        bool onBand = false;
        // A bar over the cards while a search is applied: `resultsFor` on the
        // left (%1: the search), `resultsFound` on the right (%1: the cards
        // shown). Empty: no bar.
        QString resultsFor;
        QString resultsFound;
        // A search keeps the cards on show until its answer comes, a small
        // spinner in the search button's place meanwhile.
        bool keepsCards = false;
        // The search on a white card of its own at the top of the page,
        // under a heading, titled `cardTitle`: the field (a search mark, a
        // clear cross while it holds text), `reset` (empties the search and
        // loads again) and a badge of the records the list holds (the
        // answer's total, else those loaded; `countOne` for one, else
        // `countMany`, %1: the count); one row from 600 wide, else the field
        // over the button and badge. Empty: the search on the band.
        QString heading;
        QString cardTitle;
        QString reset = QStringLiteral("Reset");
        QString countOne, countMany;
        // While a search is applied, a line on the header's band under the
        // search row: `resultsFor` and a chip with these words that clears
        // the search ("" for none).
        QString clearChip;
        // On the header's band: while a list loads (every load, a search's
        // too), a grey bar with a search mark stands in the row's place.
        bool barWhileLoading = false;
        // On the header's band: a search mark at the field's start and no
        // Search button (a search on the device narrows as it is typed).
        bool markNoButton = false;
        // On the header's band: Search as a search mark beside the field.
        bool markButton = false;
        // The grey bar of `barWhileLoading` as the band draws it: white and
        // see-through, a white line across it and a round one at its end.
        bool barOnBand = false;
        // That bar blank as an empty field, one short grey bar in it.
        bool barBlank = false;
        // A failed load keeps the cards of the last answer on show, whatever
        // was searched since (the failure told in a message bar).
        bool failureKeepsCards = false;
    };
    Search search;
    // The page scrolls as one: the search card, what the list shows (the
    // cards as tall as their rows) and, on a paged list, `loadMore` under
    // the cards while more exist (a small spinner while the next page
    // comes); scrolled to within 300 px of its end, the next page is asked
    // as well. Its content at most `columnCap` wide and centred (0: any).
    // With `pull`, pulled down from its top it loads again from the start.
    struct WholePage
    {
        bool on = false;
        QString loadMore;
        int columnCap = 0;
        bool pull = false;
    };
    WholePage wholePage;
    // Refresh (the list loaded again) and Logout (asked first, then signed
    // out to the login screen) at the bar's end.
    bool barRefresh = false;
    bool barLogout = false;
    // Logout only once the first load has ended (none on the placeholder page).
    bool logoutOnceLoaded = false;
    // A chip at the header's end greeting the signed-in user (%1: the
    // account's name, else the user's), from 600 wide ("" for none).
    QString greeting;
    // While the first list loads, grey bars stand for the header's title,
    // greeting and search words, its marks faded and its search closed
    // (the back arrow still leaves).
    bool headerPlaceholders = false;
    // Those bars at every load, a search's too, not only the first.
    bool headerPlaceholdersAlways = false;
    // Meanwhile a round block of the bars' colour stands for the back arrow,
    // which still leaves (else the arrow is only faded).
    bool headerBackAsDisc = false;
    // The title's bar this size, where the title's words are (empty: as
    // long as the words, 18 high).
    QSize headerTitleBar;
    // While the first list loads, a grey bar stands for the page's heading,
    // and the filter's card for a placeholder: a bar for its label and a
    // block for each of its controls.
    bool headingPlaceholders = false;
    // The header title's pixel size for a window width (unset: the kit's).
    std::function<int(int windowWidth)> titleSizeAt;
    // A box across the page above the cards: these words, and under them the
    // signed-in user's e-mail address in grey ("" for none); two swept bars
    // in their place while the list loads.
    QString signedInAs;
    // A place for the page's own widgets between the header and the cards
    // (placeAboveCards), without that box.
    bool aboveCards = false;

    // What the cards show and how they are laid out.
    struct Cards
    {
        // The photos: round above the title, or a cover across the top.
        RecordCardLayout::Picture picture = RecordCardLayout::Picture::Round;
        // A cover's height and what a card without one says.
        int coverHeight = 200;
        QString noCover = QStringLiteral("No Cover");
        // Each card's badge (see RecordCardLayout::badge); unset: none.
        std::function<RecordCardLayout::Badge(const QJsonObject &record)> badge;
        bool badgeUnderTitle = false;
        // The lines (label, key) and their texts where this page shows
        // other lines than the kind's summary; empty: the kind's.
        QList<QPair<QString, QString>> lines;
        std::function<QString(const QString &key, const QJsonObject &record)> lineText;
        // The colour of a line's value (see RecordCardLayout::lineColor).
        std::function<QColor(const QString &key, const QJsonObject &record)> lineColor;
        // The photo addresses where this page reads them otherwise than the
        // kind (unset: the kind's).
        std::function<QStringList(const QJsonObject &record)> photoPaths;
        // The title of a card whose record has none (empty: the kind's).
        QString missingTitle;
        // The grid's columns for a window width; unset: the kit's.
        std::function<int(int windowWidth)> columns;
        // The cards' width-to-height ratio for a window width (unset: the
        // kit's), and whether it holds at any height (else the kit caps a
        // card's height).
        std::function<double(int windowWidth)> ratio;
        bool keepRatio = false;
        // The page's own changes to the cards' layout (a band, line marks ...).
        std::function<void(RecordCardLayout &)> layout;
        // The placeholder cards while the list loads (unset: the kit's): on
        // each, under a band `cover` high across its top (0: none), rows of
        // bars, one centred or two at its sides, or each from its own `left`
        // (a bar as wide as it is high with half that radius is a circle;
        // width 0: across the card from its left, up to 1: that share of it; with a
        // `mark`, that mark in the bar's place), in `color`, `cards` of them pulsing from `low` opacity to
        // full and back every `pulseMs`. A card is as tall as its bars need.
        // Three or more bars of a row without their own left share it, the
        // first at its left, the last at its right, the gaps alike.
        struct Skeleton
        {
            struct Bar
            {
                qreal width = 0;
                qreal height = 12;
                qreal radius = 8;
                qreal left = -1; // from the card's inner left; < 0: as above
                char16_t mark = 0;
                qreal top = 0; // below its row's top (a bar beside a taller block)
            };
            QList<QList<Bar>> rows;
            qreal cover = 0;
            qreal gap = 12;
            int cards = 6;
            QColor color{0xE0, 0xE0, 0xE0};
            qreal low = 0.4;
            int pulseMs = 1200;
            // Rows of cards, the grid's columns in each (0: `cards` cards).
            int cardRows = 0;
            // A light band sweeping across every bar once per `pulseMs`
            // (the colour at 55 %, 15 % in the band), rather than a pulse.
            bool sweep = false;
            // The last rows this many stand at the card's foot, as its buttons do.
            int footRows = 0;
            // The page's changes to this shape for a window width (a lower band, other rows).
            std::function<void(Skeleton &shape, int windowWidth)> byWidth;
        };
        std::optional<Skeleton> skeleton;
        // The rows of placeholder cards by the window's height (unset: as
        // `skeleton` says, or the kit's two).
        std::function<int(int windowHeight)> skeletonRows;
    };
    Cards cards;

    // What a card does.
    struct Actions
    {
        // The screen a card opens (given the record's id as "id"), and whether
        // the list loads again whenever it closes (a picker for editing); it
        // does anyway once a change went out from it.
        QString opens;
        // What the screen is given for a record (none: the record's id as "id").
        std::function<QVariantMap(const QJsonObject &record)> argsOf;
        bool reloadOnReturn = false;
        // What a card does in place of opening `opens` (a dialog over the page).
        std::function<void(RecordDirectoryPage *page, const QJsonObject &record)> onOpen;
        // A click on a card outside its buttons opens it (off: only the buttons act).
        bool cardOpens = true;
        // Buttons on each card's foot, and what a press on one does (by name).
        QList<RecordCardAction> buttons;
        std::function<void(RecordDirectoryPage *page, const QString &action, const QJsonObject &record)> onButton;
        // A round "+" button floating at the page's lower right, and what
        // it does (unset: none).
        std::function<void(RecordDirectoryPage *page)> onAdd;
        QString addTip;
        // While the placeholders stand that button is drawn at half strength and does nothing.
        bool addWaitsForList = false;
    };
    Actions actions;

    // Followed connection: while offline `offline` is said at each report, a
    // banner and a mark in the title bar show, and no call goes out; back
    // online `restored` is said and the list loads again in place. Empty: the
    // connection is not followed.
    struct Connection
    {
        QString offline;
        QString restored;
    };
    Connection connection;

    // A choice the back end narrows the list by (a category): its heading,
    // the entry for all (nothing sent), the name it is sent under, and the
    // answer's list its choices come from (objects, their `choiceKey`, shown
    // upper-cased). "Reset" empties it; `addNew` (a screen's name, may be
    // empty) opens that screen and the list loads again when it closes.
    struct ChoiceFilter
    {
        QString heading, all, field, answerList, choiceKey;
        QString reset = QStringLiteral("Reset");
        QString addNew, addNewOpens;
    };
    std::optional<ChoiceFilter> choiceFilter;
};

enum class NetworkKind;
namespace RecordDirectories {
// Whether a connectivity report means online (its first kind decides).
bool online(const QList<NetworkKind> &kinds);
} // namespace RecordDirectories

// Records as a grid of cards (one view, no widget per record) on the list
// kit's pieces: a search as the kind says, on the back end (Search or Enter
// asks it again) or on the device (the loaded cards narrowed as one types);
// a placeholder grid while loading, an empty view (with "Clear Search" after
// a search), an error view with a retry; pages asked as the list scrolls
// when the call takes them; answers for a search no longer current dropped;
// the confirmed soft delete. The same page serves a directory and a picker:
// only its setup differs.
class RecordDirectoryPage : public QWidget
{
    Q_OBJECT
public:
    explicit RecordDirectoryPage(RecordDirectorySetup setup, QWidget *parent = nullptr);

    const RecordDirectorySetup &setup() const { return m_setup; }
    QCoro::Task<> loadRecords();
    // Loads the list again where it is: no placeholder, the search and the
    // scroll position kept.
    QCoro::Task<> reloadInPlace();
    // The next page, when the list is paged and more exist.
    QCoro::Task<> loadMore();
    // The soft delete of one record: asks first, then tells and reloads in place.
    void confirmDelete(const QJsonObject &record);
    QCoro::Task<bool> deleteRecord(QJsonObject record);
    bool isOnline() const { return m_online; }
    // While offline (and the page follows the connection): says so and
    // gives true, so a caller sends nothing.
    bool sayIfOffline();
    QWidget *offlineBanner() const { return m_banner; }
    // The failures' banner (none unless set up).
    PageBanner *messageBanner() const { return m_messageBanner; }
    // The bar over the cards while a search is applied (none unless set up).
    QWidget *resultsBar() const { return m_results; }
    // The search card's count badge and Reset (none unless set up).
    QLabel *countBadge() const { return m_count; }
    // The whole page's scroll, "Load more" and its spinner (none unless set up).
    QScrollArea *pageScroll() const { return m_pageScroll; }
    QPushButton *loadMoreButton() const { return m_more; }
    QWidget *loadMoreSpinner() const { return m_moreSpinner; }
    PullToRefresh *pull() const { return m_pull; }
    QPushButton *resetButton() const { return m_reset; }
    // Asks whether to log out; signs out to the login screen on "Logout".
    QCoro::Task<> askLogout();
    // The header's line with the "Clear" chip, and the greeting chip (none unless set up).
    QWidget *searchLine() const { return m_searchLine; }
    QLabel *greetingChip() const { return m_greeting; }
    void handleSearch();
    void clearSearch();
    bool isLoading() const { return m_loading; }
    // Whether any list request is still on its way (a stale one included).
    bool isRequesting() const { return m_loader->isRequesting(); }
    QString appliedSearch() const;
    RecordCardGrid *grid() const { return m_grid; }
    RecordListModel *model() const { return m_model; }
    // The choice filter (none unless set up), and its value now ("" : all).
    QComboBox *choiceBox() const { return m_choice; }
    QString chosen() const { return m_chosen; }
    void choose(const QString &value);
    QLineEdit *searchField() const { return m_field; }
    // A widget between the box of `signedInAs` and the cards (an edit form
    // in the page); false where the page has no such box.
    bool placeAboveCards(QWidget *widget);
    // A label of the page's own that a bar stands for while the first list
    // loads (with `headingPlaceholders`).
    void coverWhileLoading(QWidget *widget);
    // The list's place: the cards, the empty view or the error view.
    ListStates *states() const { return m_states; }
    // The empty view's text, when it is shown.
    QString emptyText() const;
    // The error view's text, when it is shown.
    QString errorText() const;
    QPushButton *retryButton() const;
    // Opens the screen a card opens, for this record.
    void openRecord(const QJsonObject &record);
    FormPageFrame *frame() const { return m_frame; }
    QToolButton *addButton() const { return m_add; }
    // The add button floats over `overlay` (shown over the page) wherever
    // it covers none of the buttons of the overlay's `panel`; where it
    // would, the panel's own controls stay on top.
    void floatAddOver(QWidget *overlay, QWidget *panel);
    // A panel over the page sends a change (`out`) or its answer came: over
    // a list with nothing in it, the page's placeholder stands in the whole
    // page's place meanwhile, the panel hidden, and the panel comes back
    // with the answer.
    void placeholderWhileSending(QWidget *overlay, bool out);
    // A further test the cards must pass on the device; `active` says a
    // filter is set (an empty list then reads as no match).
    void setRecordFilter(std::function<bool(const QJsonObject &)> accepts, bool active);
    // Cards shown now, and records loaded.
    int shownCount() const;
    int loadedCount() const;

signals:
    // The list or what it shows changed.
    void shownChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshView();
    void refreshResults();
    QCoro::Task<> load(bool inPlace);
    void onLoaded(const ListChunk &chunk, bool reset);
    void onFailed(const Failure &failure, bool reset);
    // Whether a failed load now keeps the cards on show (else the error view).
    bool failureKeepsCards() const;
    void applyConnection(bool online);
    // Offline: says so and gives false (nothing is sent).
    bool checkOnline();
    RecordDirectorySetup m_setup;
    CallRunner m_calls;
    FormPageFrame *m_frame = nullptr;
    QToolButton *m_add = nullptr;
    QList<QPair<QPointer<QWidget>, QPointer<QWidget>>> m_addFloatsOver;
    void stackAdd();
    bool m_filtering = false;
    QString m_error;
    // The search and choice the cards on show were loaded for.
    QStringList selection() const;
    std::optional<QStringList> m_shownSelection;
    bool m_loading = true;
    bool m_inPlace = false;
    bool m_deleting = false; // a delete under the placeholder
    QPointer<QWidget> m_sendingOver; // a panel hidden under the placeholder while it sends
    QPointer<DeleteConfirmation> m_confirmation; // the delete asked now
    QLineEdit *m_field = nullptr;
    ListSearch *m_search = nullptr;
    RecordCardGrid *m_grid = nullptr;
    RecordListModel *m_model = nullptr;
    ListView *m_view = nullptr;
    ListStates *m_states = nullptr;
    ListLoader *m_loader = nullptr;
    QWidget *m_banner = nullptr;
    QWidget *m_messages = nullptr;
    QWidget *m_signedInLines = nullptr;
    ShimmerView *m_signedInShimmer = nullptr;
    QVBoxLayout *m_aboveCards = nullptr;
    PageBanner *m_messageBanner = nullptr;
    QWidget *m_offlineMark = nullptr;
    QWidget *m_results = nullptr;
    QWidget *buildSearchCard(QWidget *searchRow);
    QWidget *buildWholePage(QWidget *states);
    void refreshMore();
    QScrollArea *m_pageScroll = nullptr;
    QPushButton *m_more = nullptr;
    QWidget *m_moreSpinner = nullptr;
    PullToRefresh *m_pull = nullptr;
    void refreshCount();
    // A record deleted: out of what is loaded (Calls::dropAfterDelete).
    void dropDeleted(qint64 id);
    QLabel *m_count = nullptr;
    QPushButton *m_reset = nullptr;
    QWidget *m_searchCard = nullptr;
    std::optional<qint64> m_total;
    QWidget *m_searchLine = nullptr;
    QWidget *m_searchRow = nullptr;
    QWidget *m_searchBar = nullptr; // the row's stand-in while loading
    bool m_fieldHadFocus = false;
    QLabel *m_searchSaid = nullptr;
    QLabel *m_greeting = nullptr;
    QPointer<QWidget> m_headerBars;
    void addHeaderBars();
    void addStripBars();
    QPointer<QWidget> m_headingBars;
    QPointer<QWidget> m_stripBars;
    QPointer<QWidget> m_strip;
    QCoro::Task<> searchInPlace();
    void refreshSearchBusy();
    int m_searching = 0;
    QWidget *m_go = nullptr;
    QWidget *m_goSpinner = nullptr;
    QLabel *m_resultsFor = nullptr;
    QLabel *m_resultsFound = nullptr;
    bool m_online = true;
    QComboBox *m_choice = nullptr;
    QWidget *m_choiceCard = nullptr; // the choice's card under the heading
    QWidget *m_logout = nullptr;      // the bar's Logout, where it has one
    QString m_chosen;
    // The choice filter's `addNewOpens` screen; the list loads again when it closes.
    void openAddNew();
    void buildChoiceFilter(FormPageFrame *frame);
    void fillChoices(const QJsonObject &answer);
};
