#pragma once
#include "models/record_kind.h"
#include "ui/call_runner.h"
#include "ui/cards/list_cards.h"
#include "ui/fees/fee_page.h"
#include "ui/fees/fee_pictures.h"
#include "ui/popup/popup.h"
#include "ui/forms/form_fields.h"
#include "ui/shimmer.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QHBoxLayout;
class SideScrollRow;
class QVBoxLayout;
#include <functional>


class ListStates;
struct ListTexts;
class QLabel;
class QLineEdit;
class QPushButton;
class PullToRefresh;

// What one business kind's fee reminder records are made of, part by part:
// the calls, the search, the filters, the cards and the edit dialog's
// fields, checks and request.
struct ReminderRecordsSetup
{
    // A status filter: its chip's name and label, and the records it keeps.
    struct Filter
    {
        QString name;  // "all", "pending", …
        QString label; // "All": the chip reads "All (3)"
        std::function<bool(const QJsonObject &)> keeps;
    };

    // An order of the list: its name, its label and whether one record goes before another.
    struct Order
    {
        QString name;
        QString label;
        std::function<bool(const QJsonObject &, const QJsonObject &)> before;
        // A number ordering the records as `before` does, lowest first, worked
        // out once a record (none: `before` alone, each time two are compared).
        std::function<qint64(const QJsonObject &)> rank = {};
    };

    FeePageIdentity page;
    // The title in the middle of its bar.
    bool titleCentred = false;
    // Where the back arrow goes (unset: the page below).
    std::function<void(QWidget *page)> back;
    // The ground under the title bar (invalid: the page's own).
    QColor ground;
    // Or white with three large soft spots of these colours (top left,
    // right, bottom left) showing through frosted cards (none: neither).
    QList<QColor> glows;
    // The page's message bars this wide on a wide window (0: the bars' own width).
    int snackWideWidth = 0;
    // The whole area under the title bar scrolls as one (the tiles, the
    // search and chips, the cards), and a pull anywhere on it at its top
    // loads again; else only the cards scroll.
    bool pageScrolls = false;
    // The page's sides: `wide` on a window 700 wide or more, else `narrow`;
    // the content at most `contentWidest` wide (0: the page's), the room
    // beyond shared at both sides.
    struct Sides
    {
        int wide = 16;
        int narrow = 16;
        int contentWidest = 0;
    };
    Sides sides;

    // The list call, and the update the edit dialog sends.
    struct Calls
    {
        CallShape load;
        QString loadAction; // the load's `action` ("": the load sends none)
        CallShape update;
        std::function<void(FailureTexts &)> updateTexts;
    };
    Calls calls;

    // The search on the device and what it says when nothing matches.
    struct Search
    {
        QString hint;
        QStringList keys; // a record matches when one of them holds the query
        std::function<QString(const QString &query)> noMatchText;
        // The no-match view's button that empties the search ("" for none).
        QString clearSearch;
        // That button also where only the filters hide every record, and it
        // puts back the filters and the order with the search.
        bool clearPutsAllBack = false;
        // The count line counts every record whatever the search leaves.
        bool countsAll = false;
    };
    Search search;

    // The status chips over the list, and a "Filter & Sort" sheet: filters
    // of its own (the first keeps every record) and the orders (the first is
    // the list's own); applied by its "Apply", put back by "Reset". With the
    // sheet the chips count what the search and the sheet leave, the count
    // line always says "Showing n of m", and "Clear" puts every filter, the
    // search and the order back.
    struct Filters
    {
        QList<Filter> chips;
        QString sheetTitle; // "Balance"
        QList<Filter> sheet;
        QList<Order> orders;
        // Below this window width the chips go under the search, in a row
        // that scrolls sideways (0: always beside it).
        int chipsUnderBelow = 0;
    };
    Filters filters;

    struct Cards
    {
        QString listName;
        // The cards in columns by the width (none: one under another).
        ListCards::Columns columns;
        std::function<ListCards::Card(const QJsonObject &, QDate today)> card;
        bool editButton = false; // every card has its own "Edit"; without it a click on the card edits
        QString editLabel = QStringLiteral("Edit");
        QColor editColor; // the Edit button's (invalid: the kit's edit colour)
        bool editFilled = false; // the Edit button filled with its colour, its word white
        // The placeholders shaped as cards of boxes (ListCards::List::setPlaceholderBoxes; empty: lines).
        QList<QSize> placeholderBoxes;
        // While they show, three of them in one column that does not scroll,
        // in place of the search, the filters and the count line too.
        bool placeholdersAlone = false;
        // Member pictures asked of the back end after each load; a card's
        // picture then comes from there.
        std::optional<FeePictureBatch> pictures;
        // The line of totals over the list ("" for none).
        std::function<QString(const RecordList &)> stats;
        // Statistic tiles over the list, in place of that line: each a
        // tinted mark, its value and its label; four abreast from a window
        // 700 wide, else two rows of two; swept placeholders while loading.
        struct Tile
        {
            MaterialIcon icon;
            QString label;
            QString value;
            QColor color;
        };
        std::function<QList<Tile>(const RecordList &)> tiles;
        // A card under the pointer rises this far (0: the cards stay put).
        qreal hoverLift = 0;
        // The placeholders swept by this band of light (unset: pulsing).
        std::optional<ShimmerSweep> sweep;
        // A line about the records shown ("Total ₹…"): each record's part of
        // it, and the words for their sum (none: no line).
        std::function<qint64(const QJsonObject &)> shownPart;
        std::function<QString(qint64 sum)> shownStats;
        // The count under the page's title and Refresh a mark at the title
        // bar's end before the product's logo; the tiles above the search.
        // Refresh (and F5) then show the placeholders again while they load
        // (a pull keeps the cards), the search and chips one placeholder bar.
        bool headerLook = false;
        // The cards, the empty view and the placeholders at most this wide,
        // in the middle (0: the page's width).
        int widest = 0;
        // The empty view: its first line, then a smaller one under it.
        QString noneText;
        char16_t emptyIcon = 0xe7f6; // notifications_off
        char16_t noMatchIcon = 0;    // a search that matches nothing (0: the empty view's)
        // The empty and error views' look beyond their words and icons.
        std::function<void(ListTexts &)> statesLook;
    };
    Cards cards;

    // The edit dialog: its title and lines about the record, its fields and
    // what they start with, what keeps the values from being sent ("" for
    // nothing), the update's input and the snack bar after a save.
    struct Edit
    {
        QString title;
        MaterialIcon titleIcon; // before the title, in the primary colour (null: none)
        std::function<QList<std::pair<QString, bool>>(const QJsonObject &)> info;
        // Set: the info lines in a light box beside the record's avatar (this
        // picture, else the first line's initial).
        // (An empty picture with the cards' member pictures: the one they were given.)
        std::function<QString(const QJsonObject &)> avatarPicture;
        int avatarSize = 40;
        ListCards::AvatarLook avatarLook; // plain: the pale disc
        QList<RecordField> fields;
        std::function<QMap<QString, QString>(const QJsonObject &)> values; // by key
        std::function<QString(const QJsonObject &record, const FormGrid *form)> problem;
        // Set: each field's problem ("" for none) under that field, in place of `problem` in a message.
        std::function<QMap<QString, QString>(const QJsonObject &record, const FormGrid *form)> problems;
        // Fields chosen on tiles rather than a drop-down, by key; the tile shown
        // chosen for a stored value none of them holds.
        QHash<QString, QList<ChoiceTiles::Tile>> tiles;
        int tilesOtherwise = 0;
        // The fields two abreast from a window 700 wide, Cancel outlined
        // beside the wider Update; narrower, one under another on a sheet
        // from the window's foot, Update alone. Update shows a white ring
        // alone while it saves.
        bool pairs = false;
        // Update's words while it saves, a small white ring before them
        // (empty: its words stay, and only `pairs` shows a ring).
        QString busyText;
        bool closeMark = false; // a round close mark at the title's end
        // The dialog over this page alone, the app bar above it left usable.
        bool overPageOnly = false;
        bool cancel = true;     // a Cancel beside Update (false: Update alone across the dialog)
        std::function<CallInput(const QString &userId, const QJsonObject &record, const FormGrid *form)> input;
        QString updated;
        QColor updatedColor;
        // The words after a save in a pill near the page's top, in that
        // colour with a tick, for 3 s (false: a snack bar at the foot).
        bool updatedOnTop = false;
        // What an update that got no answer in time says (empty: the page's
        // error words for it).
        QString timedOut;
    };
    Edit edit;
};

// The fee reminder records with a search (and status filters) on the
// device, their count, a refresh by button, F5 or a pull down of the list, and an edit dialog whose values are checked before they are
// sent and which, once saved, closes only itself.
class ReminderRecordsPage : public QWidget
{
    Q_OBJECT
public:
    explicit ReminderRecordsPage(ReminderRecordsSetup setup, QWidget *parent = nullptr);

    // With `placeholders`, the cards give way to placeholders until the answer comes.
    QCoro::Task<> loadReminders(bool placeholders = false);
    void openEditModal(const QJsonObject &record);
    QCoro::Task<> updateReminder();

    // The pill after a save while it shows, else "".
    QString savedText() const;
    QWidget *savedPill() const;

    // A record whose present search keys hold the query (case ignored); every record for a blank query.
    static bool matches(const QJsonObject &record, const QString &query, const QStringList &keys);

    const ReminderRecordsSetup &setup() const { return m_setup; }
    const RecordList &reminders() const { return m_reminders; }
    QList<QJsonObject> filtered() const;
    void setSearch(const QString &query);
    void setFilter(const QString &filter);
    // The sheet's filter and order, as "Apply" sets them.
    void setSheet(const QString &filter, const QString &order);
    void clearAll();
    void openSheet();
    QString sheetFilter() const { return m_sheetFilter; }
    QString order() const { return m_order; }
    bool hasAnyFilter() const;
    QString shownStatsText() const;
    QString countText() const;
    QString statsText() const;
    bool isLoading() const { return m_loading; }
    int loads() const { return m_loads; }
    ListCards::List *list() const { return m_list; }
    class ShimmerClock *shimmerClock() const { return m_shimmer; }
    PullToRefresh *pull() const { return m_pull; }
    // What scrolls under the title bar where the whole page does (else none).
    class QScrollArea *pageScroll() const { return m_pageScroll; }
    // The list, its empty or no-match view, or the error view of a failed load.
    ListStates *states() const { return m_states; }
    Popup *editModal() const { return m_edit; }
    FormGrid *editForm() const { return m_form; }
    QPushButton *updateButton() const { return m_update; }
    QWidget *tiles() const { return m_tiles; }
    // Each tile's value and label as shown.
    QList<QPair<QString, QString>> tileTexts() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showRecords();
    // The chips beside the search or under it, by the window's width.
    void placeChips();
    void fitSearchHint();
    // The records the search and the sheet's filter leave (before the chips),
    // and what the chip leaves of them in the order chosen: places in m_reminders.
    QList<qsizetype> searchedAt() const;
    QList<qsizetype> filteredAt() const;
    ReminderRecordsSetup m_setup;
    CallRunner m_calls;
    QString m_userId;
    // The records as read, compact; what each load works out of every one
    // of them off the screen's thread, so a search, a chip or a count looks
    // at no record's text again.
    RecordList m_reminders;
    struct Digest
    {
        QList<quint32> chips; // a bit for each chip whose filter keeps the record
        QList<quint32> sheet; // the same for the sheet's filters
        QByteArray searchText; // each record's search keys' texts, lower-cased, after one another
        QList<qsizetype> searchAt; // where each record's texts start (one more at the end)
        QList<qint64> shownPart;
        QList<ReminderRecordsSetup::Cards::Tile> tiles;
        QString stats;
        QList<qsizetype> firstOrder; // each record's place in the list's own order
    };
    Digest m_digest;
    static Digest digestOf(const ReminderRecordsSetup &setup, const RecordList &records);
    // Each record's place in the order.
    static QList<qsizetype> placesIn(const ReminderRecordsSetup::Order &order, const QList<QJsonObject> &all);
    static QList<qsizetype> placesIn(const ReminderRecordsSetup::Order &order, const RecordList &records);
    // The records in each order chosen since the load.
    QHash<QString, QList<qsizetype>> m_ordered;
    // An order chosen whose places this load has not worked out yet: worked
    // out off the screen's thread while the cards stay in the order last
    // shown, and shown once they come (the page answers meanwhile).
    void placeChosenOrder();
    QCoro::Task<> placeInOrder(ReminderRecordsSetup::Order order);
    QSet<QString> m_placing;
    QString m_shownOrder; // the order the cards were last shown in
    int m_reads = 0; // answers given to be read, the last one shown
    QCoro::Task<> askPictures();
    void showPictures();
    FeePictureAsking m_pictures;
    QString m_query;
    QString m_filter;
    QString m_sheetFilter;
    QString m_order;
    QPushButton *m_sheetButton = nullptr;
    QPushButton *m_clear = nullptr;
    QLabel *m_shownStats = nullptr;
    bool m_loading = true;
    bool m_placeholders = false; // this load shows placeholders whatever is loaded
    int m_loads = 0;
    class ShimmerView *m_toolbarShimmer = nullptr;
    // Placeholders in place of the tiles, the toolbar (with the header look) and the cards.
    bool showsPlaceholders() const { return m_loading && (m_reminders.isEmpty() || m_placeholders); }
    QLineEdit *m_search = nullptr;
    QLabel *m_count = nullptr;
    QLabel *m_stats = nullptr;
    class QAbstractButton *m_refresh = nullptr;
    // The title bar, with the header look: its room and title follow the window's width.
    class PageHeader *m_header = nullptr;
    int m_headerWide = -1;
    PullToRefresh *m_pull = nullptr;
    QList<QPushButton *> m_chips;
    SideScrollRow *m_chipStrip = nullptr;
    QHBoxLayout *m_top = nullptr;
    QVBoxLayout *m_body = nullptr;
    QVBoxLayout *m_toolbar = nullptr;
    ListCards::List *m_list = nullptr;
    // The records the cards show, and how many of them are made so far.
    QList<qsizetype> m_shown;
    qsizetype m_made = 0;
    void moreCards();
    ListStates *m_states = nullptr;
    // The statistic tiles (their values and labels), and their placeholder row.
    QWidget *m_tiles = nullptr;
    QList<QPair<QLabel *, QLabel *>> m_tileWords;
    QList<class QBoxLayout *> m_tileRows;
    class QGridLayout *m_tileGrid = nullptr;
    class ShimmerView *m_tileShimmer = nullptr;
    int m_tileColumns = 0;
    void placeTiles();
    int tileInset() const;
    // The sweep of every placeholder of the page, and the clock they share.
    ShimmerSweep placeholderSweep() const;
    class ShimmerClock *m_shimmer = nullptr;
    QString m_error; // why the last load failed with nothing to show
    QPointer<Popup> m_edit;
    QJsonObject m_editing;
    QPointer<FormGrid> m_form;
    QPointer<QPushButton> m_update;
    class PageBanner *m_saved = nullptr; // the pill after a save (updatedOnTop)
    class QScrollArea *m_pageScroll = nullptr;
    // The list as tall as its cards, where the page scrolls (once they are laid out).
    class QTimer *m_fit = nullptr;
    void fitList();
    void placeSaved();
};
