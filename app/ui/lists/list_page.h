#pragma once
#include "models/business_kind.h"
#include "ui/call_runner.h"
#include "ui/forms/start_screen.h"
#include "ui/icons.h"
#include "ui/lists/list_details.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_period.h"
#include "ui/lists/list_query.h"
#include "ui/lists/list_search.h"
#include "ui/lists/list_states.h"
#include "ui/lists/soft_delete.h"
#include "ui/record_session.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class FormPageFrame;
class ListPage;
class ListView;
class QLineEdit;
class QListView;
class QScrollArea;
class QVBoxLayout;

// A list page, part by part: what it is, its call, its period and search,
// its columns (a table when wide, cards when narrow), its states' words, the
// details of a record and its soft delete. Parts left unset are not shown.
struct ListPageSetup
{
    // The page: its name in the catalogue, its title bar, where its back
    // arrow goes, and what is said when no one is signed in.
    QString screenName;
    QString title;
    MaterialIcon icon;
    BusinessKind business = BusinessKind::Gym;
    RecordLeave back = RecordLeave::pop();
    QString signedOut = QStringLiteral("User session expired. Please login again.");
    bool emailSubtitle = false; // the signed-in address under the title
    // The header a white band: the product's mark and name, under them a
    // round back and the title, in the primary colour (PageHeader::setBrandBand).
    bool brandBand = false;
    QColor brandInk; // the band's ink; invalid: the primary colour
    // Set (two colours): the band runs from one to the other, its words white.
    QList<QColor> brandFill;

    // The list call and its failure words.
    ListCall call;
    FailureTexts failures;
    // Asked before a load sends anything: a text stops it (the asker has
    // said why); with nothing listed yet the error view shows that text.
    std::function<QString()> loadRefusal;
    // Said in a red message, with nothing sent, when the signed-in account
    // has no usable user id (none, or 0); empty: the load goes on.
    QString noUserId;
    // With it: that case shows, under the title bar in place of the list, a
    // view saying the page needs a signed-in user: an error mark, the
    // heading and the text, a button in the page's accent that reads the
    // signed-in account again (and loads), one that leaves the page as its
    // back arrow does and, with `relogin`, one that asks and then logs out.
    struct SignInNeeded
    {
        QString heading, text, retry, leave;
        QString relogin;
    };
    std::optional<SignInNeeded> signInNeeded;

    std::optional<PeriodFilterSetup> period;
    ListSearchSetup search{ListSearchSetup::Where::None};

    // What shows of a record: the columns (the table, and the cards made of
    // them), or cards of their own.
    QList<ListColumn> columns;
    std::optional<int> tableFrom; // see ListView::setTableFrom
    // The table's head row on this fill, its words in this ink (unset: the kit's).
    QColor tableHead;
    QColor tableHeadInk;
    // The table's columns as wide as their values, the room left parted
    // equally among them (see ListView::setColumnsSpread).
    bool tableSpreads = false;
    // The table's rows all on one ground, none shaded.
    bool tablePlainRows = false;
    std::function<ListCards::Card(const QJsonObject &)> card;
    // A card view of the page's own on the model (a grid, a painter of its
    // own; the page connects its clicks); unset: the painted fee cards.
    std::function<QListView *(ListModel *)> cardView;
    QString listName = QStringLiteral("list");
    ListTexts states;
    // One placeholder card after the records while the next page loads
    // (a card view of the page's own paints ListModel::PlaceholderRole rows).
    bool nextPagePlaceholder = false;

    // A picked record's details (none: picking does nothing).
    std::optional<ListDetailsSetup> details;

    // The soft delete of a record (a card's "delete" button asks it): its
    // words and call. `slot` keeps deletes of different records apart.
    struct Removal
    {
        SoftDeleteWords words;
        CallShape shape;
        std::function<CallInput(const ListQuery &, const QJsonObject &record)> input;
        std::optional<FailureTexts> failures;
        // Controls kept off while a delete runs.
        std::function<QList<QWidget *>()> busy;
        // The words made for each record (wording that depends on its
        // values); unset: `words`. Either gets the record's values put in.
        std::function<SoftDeleteWords(const QJsonObject &record)> wordsFor;
        // Whether a record may be deleted now (none without an id, or while
        // something else runs for it); unset: every record.
        std::function<bool(const QJsonObject &record)> allows;
        // The deleted record stays on show until its note is closed (then
        // it leaves, and the page is told).
        bool afterNote = false;
        // A "not found" (404) to the delete: the record is gone already, and
        // leaves the list as a deleted one does.
        bool notFoundIsGone = false;
        // The list is read again (in place) after a delete, before its note shows.
        bool reloadBeforeNote = false;
    };
    std::optional<Removal> removal;

    // A card's other buttons, by key.
    std::function<void(ListPage *page, const QString &key, const QJsonObject &record)> onAction;

    // Where messages go: the snack bar, unless the page puts its own place in
    // its column (given it) and says how to show a text there.
    std::function<std::function<void(bool error, const QString &)>(QVBoxLayout *)> messages;
    // The body wrapped before it goes in the frame (a backdrop).
    std::function<QWidget *(QWidget *body)> around;
    // A failed load of another period keeps the rows on show (the filter
    // going back to the period they belong to), as one of the same period does.
    bool failedLoadKeepsRows = false;
    // With it: a failed load of any other selection (a search too) keeps the
    // rows, and the filter stays on what the user chose.
    bool failedLoadKeepsFilter = false;
    // A failed or refused load is only said (in a red message): the rows on
    // show stay, and with none the empty state stands, never the error view.
    bool failedLoadOnlySaid = false;
    // A changed period loads with the rows on show kept until its answer
    // (the placeholders only over an empty list).
    bool periodLoadsInPlace = false;
    // So does a search sent (after its pause, on Enter, or emptied).
    bool searchLoadsInPlace = false;
    // A period other than the first one loaded counts as a filter: nothing in
    // it is "no matching records", not the never-any-records view.
    bool otherPeriodNarrows = false;
    // Above 0: the whole page scrolls, the list as tall as its rows (at
    // least this height, so what is above it keeps its own in a short window).
    int pageScrollsBelow = 0;
    // Above 0: the column (filter, list) at most this wide, centred.
    int columnWidth = 0;
    // The page's ground under its cards (invalid: the form kit's).
    QColor ground;
    // Space between the parts of the column: filters, list (below 0: the layout's own).
    int listGap = -1;
    // What addAboveList puts stands at the top of the list's own scroll and
    // scrolls away with the rows (the filter stays where it is).
    bool headScrollsWithList = false;
    // While a load runs, a white veil over the whole page with a ring and
    // these words under it, over what the page showed before (no placeholder
    // rows); on `ground` the page, its bar too, is the veil alone.
    struct LoadingVeil
    {
        QString words = QStringLiteral("Loading...");
        QColor ring;
        QColor ink;
        QColor ground;
    };
    std::optional<LoadingVeil> veil;
    // Until the first load has ended, the whole page (its header too) is this screen.
    using StartScreen = PageStartScreen::Look;
    std::optional<StartScreen> startScreen;
    // The start-up screen stands for every load, not the first alone.
    bool startScreenEveryLoad = false;
};

// A page of records from a call, on the list kit's pieces: the period
// filter, the search, the records as a table or cards by width with
// loading placeholders, the empty and error views, infinite scroll, the
// details overlay and the confirmed soft delete. Stale answers (an older
// period, search or page) are dropped.
class ListPage : public QWidget
{
    Q_OBJECT
public:
    explicit ListPage(ListPageSetup setup, QWidget *parent = nullptr);

    const ListPageSetup &pageSetup() const { return m_page; }
    // Loads the first page of what the filter and search say.
    QCoro::Task<> load();
    // Loads again where it is: what is shown stays until the answer.
    QCoro::Task<> reloadInPlace();
    QCoro::Task<> loadMore();
    void openDetails(const QJsonObject &record);
    void confirmDelete(const QJsonObject &record);
    QCoro::Task<bool> deleteRecord(QJsonObject record);
    QCoro::Task<CallOutcome<QJsonObject>> runDelete(CallShape shape, CallInput input, CallOptions options, QJsonObject record);
    // Says a text where the page's messages go.
    void say(bool error, const QString &text);

    bool isLoading() const { return m_loader->isLoading(); }
    bool isLoadingMore() const { return m_loader->isLoadingMore(); }
    bool hasMore() const { return m_loader->hasMore(); }
    ListModel *model() const { return m_model; }
    ListView *view() const { return m_view; }
    ListStates *states() const { return m_states; }
    // The loading veil and the start-up screen, where the setup has them.
    QWidget *veil() const { return m_veil; }
    QWidget *startScreen() const { return m_startScreen; }
    // The view of signInNeeded while it shows, else none.
    QWidget *signInNeededView() const;
    ListLoader *loader() const { return m_loader; }
    PeriodFilter *periodFilter() const { return m_period; }
    ListSearch *search() const { return m_search; }
    QLineEdit *searchField() const { return m_searchField; }
    FormPageFrame *frame() const { return m_frame; }
    QString emptyText() const;
    QString errorText() const;
    // The query the list shows (or is loading), and the answer of its first page.
    ListQuery query() const { return m_loader->query(); }
    const QJsonObject &answer() const { return m_answer; }
    // A widget of the page's own between the filters and the list (a summary).
    void addAboveList(QWidget *widget);
    // A part that comes and goes (an offline box) floating over the head of
    // the list's column, in sight when it scrolls: it moves nothing, and
    // leaves no line of what passes under it cut at its edge.
    void floatOverListHead(QWidget *widget);
    // The scroll the head and the rows share, where the setup asks for one.
    QScrollArea *listScroll() const { return m_listScroll; }
    // A control of the page's own that a load keeps off (a refresh button).
    void addLoadBusy(QWidget *control);
    // The page's own loading placeholder in place of the kit's cards; one
    // that draws the filter too stands for it, the filter hidden while it
    // shows, as are the page's own `standsFor` (a heading it draws).
    void setPagePlaceholder(QWidget *placeholder, bool drawsFilter, const QList<QWidget *> &standsFor = {});
    const RecordSession::Identity &identity() const { return m_identity; }

signals:
    // A load of the first page went out (what is shown may stay meanwhile).
    void loadStarted();
    // A page of the list came: the first (`reset`) or the next.
    void loaded(bool reset);
    // A load of the first page failed: the rows and their count stayed
    // (`kept`), or both went for the error view. Counts drawn beside the list follow.
    void loadFailed(bool kept);
    // A load stopped on a signed-in account without a usable user id (`noUserId` said).
    void userIdMissing();
    // A record was deleted (and left the list).
    void deleted(const QJsonObject &record);
    // A delete of the record runs (`running`), or has ended either way.
    void removing(const QJsonObject &record, bool running);

protected:
    // The page's column: its messages, the filter, the list; a page adds under it.
    QVBoxLayout *column() const { return m_column; }
    CallRunner &calls() { return m_calls; }
    // Controls a delete keeps off, known once the page is built.
    void setRemovalBusy(std::function<QList<QWidget *>()> busy);
    void showState();

private:
    QCoro::Task<> start(bool inPlace);
    QCoro::Task<bool> identify();
    void onLoaded(const ListChunk &chunk, bool reset);
    void onFailed(const Failure &failure, bool reset);
    SoftDeleteWords wordsFor(const QJsonObject &record) const;
    // A period other than the first one loaded narrows the list as a search does.
    bool periodNarrows() const;

    ListPageSetup m_page;
    CallRunner m_calls;
    RecordSession::Identity m_identity;
    std::function<void(bool, const QString &)> m_say;
    FormPageFrame *m_frame = nullptr;
    QVBoxLayout *m_column = nullptr;
    PeriodFilter *m_period = nullptr;
    QLineEdit *m_searchField = nullptr;
    ListSearch *m_search = nullptr;
    ListModel *m_model = nullptr;
    ListView *m_view = nullptr;
    ListStates *m_states = nullptr;
    ListLoader *m_loader = nullptr;
    QString m_error;
    QJsonObject m_answer;
    std::optional<ListQuery> m_shown; // the selection the rows on show belong to
    std::optional<Period> m_firstPeriod;
    QList<QPointer<QWidget>> m_loadBusy;
    QWidget *m_veil = nullptr;
    QScrollArea *m_listScroll = nullptr;
    QVBoxLayout *m_listHead = nullptr;
    QWidget *m_startScreen = nullptr;
    QPointer<QWidget> m_signInNeeded;
    void showSignInNeeded();
    bool m_started = false;
    bool m_inPlace = false;
};
