/*
 * Builds and drives a page of reminder records: a search, filter chips, an optional filter and
 * sort sheet, statistic tiles, a list of cards and an edit dialog, shaped by the setup handed to
 * the constructor. A load fetches the records and has a worker thread boil them down to a digest
 * of bit masks, search text, places and totals; the search, the chips and the order are then
 * answered from that digest by record index. Records, digest and places belong to one load and are
 * replaced together, and m_reads tells a late worker result from a current one. State changes go
 * through showRecords, which makes cards in steps as the user scrolls. A saved edit starts a fresh
 * load instead of patching the list.
 */
#include "ui/fees/reminder_records.h"
#include "ui/glass/glass_background.h"
#include "ui/fees/fee_load.h"
#include "ui/fees/reminder_list.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "net/api_errors.h"
#include "platform/background_work.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/icons.h"
#include "ui/eliding_label.h"
#include "ui/floating_scroll_bar.h"
#include "ui/lists/list_states.h"
#include "ui/lists/list_view.h"
#include "ui/navigator.h"
#include "ui/page_banner.h"
#include "ui/product_logo.h"
#include "ui/pull_to_refresh.h"
#include "ui/record_session.h"
#include "ui/search_field.h"
#include "ui/side_scroll_row.h"
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QCoro/QCoroFuture>
#include <QHBoxLayout>
#include <QPainter>
#include <QGridLayout>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>

#include <numeric>

namespace {
// Below this width a statistic tile holds its mark above its words.
constexpr int kTileMarkAbove = 190;

// Runs its work each time the widget it watches changes size.
struct OnResize : QObject
{
    // May stay empty: the filter then lets the resize pass and does nothing.
    std::function<void()> work;
    using QObject::QObject;
    // A filter sees the event before the watched widget's own resizeEvent. The widget's size is
    // already the new one by then, so the work may read width().
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && work)
            work();
        // False hands the event on, so the widget still handles its own resize; true would swallow
        // it.
        return false;
    }
};
} // namespace

// Makes every part once; later calls show, hide, move or refill what is made here. Parts the setup
// does not ask for are not created, and the other methods test pointers such as m_sheetButton,
// m_stats, m_tiles, m_saved and m_fit to learn which shape the page has. m_calls is built from
// m_setup, so m_setup has to be declared before it in the class: members are initialised in order
// of declaration.
ReminderRecordsPage::ReminderRecordsPage(ReminderRecordsSetup setup, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_calls(this, m_setup.page.texts)
{
    setObjectName(m_setup.page.objectName);
    if (m_setup.snackWideWidth > 0)
        setProperty("snackWideWidth", m_setup.snackWideWidth);
    // The first chip, the first sheet filter and the first order are the defaults. hasAnyFilter
    // compares with them and clearAll returns to them, so the order of these lists in the setup
    // carries meaning.
    if (!m_setup.filters.chips.isEmpty())
        m_filter = m_setup.filters.chips.first().name;
    if (!m_setup.filters.sheet.isEmpty())
        m_sheetFilter = m_setup.filters.sheet.first().name;
    if (!m_setup.filters.orders.isEmpty())
        m_order = m_setup.filters.orders.first().name;
    auto *frame = FormPageFrame::fill(this, m_setup.page.title, m_setup.page.icon);
    if (m_setup.titleCentred)
        frame->header()->setTitleCentred();
    // The setup's own way back wins; otherwise the Navigator found for this page pops it, and with
    // neither the press does nothing.
    connect(frame, &FormPageFrame::backRequested, this, [this] {
        if (m_setup.back)
            m_setup.back(this);
        else if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    // The request waits until the frame reports its first showing, so building the page starts no
    // load.
    connect(frame, &FormPageFrame::firstShown, this, [this] { loadReminders(); });
    if (m_setup.page.accent)
        frame->setAccent(*m_setup.page.accent);
    auto *body = new QWidget;
    // What stays put over the body: the page that scrolls, or the body itself.
    QWidget *host = body;
    if (m_setup.pageScrolls) {
        m_pageScroll = new QScrollArea;
        m_pageScroll->setObjectName(QStringLiteral("pageScroll"));
        // Lets the scroll area stretch the body to its viewport; otherwise the body would keep a
        // size of its own and leave part of a wide window empty.
        m_pageScroll->setWidgetResizable(true);
        m_pageScroll->setFrameShape(QFrame::NoFrame);
        m_pageScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pageScroll->setWidget(body);
        floatScrollBarOver(m_pageScroll, QStringLiteral("pageScrollBar"));
        host = m_pageScroll;
    }
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 16, 16, 16);
    auto *top = new QHBoxLayout;
    // The search in the white rounded box the record directories use.
    auto *searchBox = new QWidget;
    searchBox->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(searchBox, QStringLiteral("searchRow"));
    searchBox->setMaximumWidth(520);
    auto *searchLine = new QHBoxLayout(searchBox);
    searchLine->setContentsMargins(12, 2, 8, 2);
    SearchField::Look look;
    look.role = QStringLiteral("searchRowField");
    look.iconColor = Tokens::mutedText;
    look.clearColor = Tokens::mutedText;
    look.minimumHeight = 36;
    m_search = new SearchField(look, {.placeholder = m_setup.search.hint}, searchBox);
    m_search->setObjectName(QStringLiteral("search"));
    searchLine->addWidget(m_search);
    connect(m_search, &QLineEdit::textChanged, this, &ReminderRecordsPage::setSearch);
    {
        // The hint whole where the chips leave the field narrow: its type a
        // little smaller there (down to 12 px), never cut.
        auto *resized = new OnResize(m_search);
        resized->work = [this] { fitSearchHint(); };
        m_search->installEventFilter(resized);
    }
    top->addWidget(searchBox, 1);
    // Kept so that placeChips can move the chip strip between this row and m_toolbar.
    m_top = top;
    m_body = layout;
    // The chips in a row of their own that scrolls sideways when the window is too narrow for them.
    m_chipStrip = new SideScrollRow;
    m_chipStrip->setObjectName(QStringLiteral("chipStrip"));
    m_chipStrip->setVisible(!m_setup.filters.chips.isEmpty());
    top->addWidget(m_chipStrip);
    // m_chips keeps the order of the setup's list: button i, filter i and bit i of a record's
    // entry in Digest::chips belong together, and showRecords counts by that.
    for (const ReminderRecordsSetup::Filter &f : std::as_const(m_setup.filters.chips)) {
        auto *chip = new QPushButton;
        chip->setObjectName(f.name);
        chip->setCheckable(true);
        // The chosen chip shows filled.
        Theme::setStyleRole(chip, QStringLiteral("dayChip"));
        chip->setMinimumHeight(34);
        const QString name = f.name;
        // A checkable button flips itself when clicked. setFilter ends in showRecords, which sets
        // each chip's checked state from m_filter again, so a click on the chosen chip leaves it
        // chosen.
        connect(chip, &QPushButton::clicked, this, [this, name] { setFilter(name); });
        m_chipStrip->addWidget(chip);
        m_chips << chip;
    }
    // Made when there is something to filter or to sort by. Its presence also makes showRecords
    // count the chips over the searched records instead of all, and without the header look it
    // brings the results line.
    if (!m_setup.filters.sheet.isEmpty() || !m_setup.filters.orders.isEmpty()) {
        // The doubled ampersand is drawn as one; a single one would mark a shortcut letter.
        m_sheetButton = new QPushButton(QStringLiteral("Filter && Sort"));
        m_sheetButton->setObjectName(QStringLiteral("filterSheet"));
        Theme::setStyleRole(m_sheetButton, QStringLiteral("outlineButton"));
        m_sheetButton->setMinimumHeight(34);
        m_sheetButton->setIcon(Icons::icon(MaterialIcon(0xe429) /* tune */, Tokens::primary, 18));
        connect(m_sheetButton, &QPushButton::clicked, this, &ReminderRecordsPage::openSheet);
        top->addWidget(m_sheetButton);
    }
    const bool headerLook = m_setup.cards.headerLook;
    // Every placeholder of the page sweeps on this one clock.
    m_shimmer = new ShimmerClock(placeholderSweep().cycleMs, this);
    if (headerLook) {
        // A white mark on the title bar, dimmed while a load runs.
        auto *mark = new QToolButton;
        mark->setToolTip(QStringLiteral("Refresh"));
        // Off, the mark is drawn faint: a plain white icon greyed by the style still reads white.
        QIcon refresh;
        // One pixmap for each pixel ratio keeps the mark sharp on plain and on doubled screens.
        // Alpha 102 of 255 leaves the disabled one at 40 percent.
        for (const qreal dpr : {1.0, 2.0}) {
            refresh.addPixmap(Icons::pixmap(Icons::refresh, Qt::white, 22, dpr), QIcon::Normal);
            refresh.addPixmap(Icons::pixmap(Icons::refresh, QColor(255, 255, 255, 102), 22, dpr), QIcon::Disabled);
        }
        mark->setIcon(refresh);
        mark->setIconSize(QSize(22, 22));
        mark->setCursor(Qt::PointingHandCursor);
        m_refresh = mark;
        top->addStretch();
        frame->header()->addTrailing(mark);
        frame->header()->addTrailing(new ProductLogo(35, 31));
        // Set with the header look alone; placeChips restyles the title bar only where this is
        // set.
        m_header = frame->header();
    } else {
        auto *button = new QPushButton(QStringLiteral("Refresh"));
        button->setToolTip(QStringLiteral("Refresh (F5, or pull the list down)"));
        Theme::setStyleRole(button, QStringLiteral("outlineButton"));
        button->setMinimumHeight(40);
        button->setIcon(Icons::icon(Icons::refresh, Tokens::textStrong, 18));
        // Room around the icon and the word; the role draws no padding of its own.
        button->setMinimumWidth(button->sizeHint().width() + 28);
        m_refresh = button;
        top->addStretch();
        top->addWidget(button);
    }
    m_refresh->setObjectName(QStringLiteral("refresh"));
    // The header look asks for placeholders on a refresh, the other look does not; loadReminders
    // keeps the wish in m_placeholders.
    connect(m_refresh, &QAbstractButton::clicked, this, [this, headerLook] { loadReminders(headerLook); });
    // The search's row, and the chips' under it on a narrow window.
    m_toolbar = new QVBoxLayout;
    m_toolbar->addLayout(top);
    layout->addLayout(m_toolbar);
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    // Works while the focus is in this page or a child of it. As a window-wide shortcut it would
    // clash with the F5 of another such page in the same window, and Qt then activates neither.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this, headerLook] { loadReminders(headerLook); });
    if (headerLook) {
        // The count under the title; one placeholder bar for the toolbar while loading.
        frame->header()->setSubtitle(QStringLiteral("Loading reminders…"));
        // The label belongs to the title bar here, so it is not added to the page's layout. The
        // subtitle is set before its label is asked for.
        m_count = frame->header()->subtitleLabel();
        // The shape is worked out when the view asks for it, not now: tileInset needs m_list,
        // which the constructor makes further down.
        m_toolbarShimmer = new ShimmerView(placeholderSweep(), [this](qreal width) {
            // As wide as the search and the chips it stands for.
            const int inset = tileInset();
            ShimmerShape shape;
            shape.blocks.append({QRectF(inset, 0, width - 2 * inset, 50), 14, {}});
            shape.height = 50;
            return shape;
        });
        m_toolbarShimmer->setObjectName(QStringLiteral("toolbarSkeleton"));
        m_toolbarShimmer->setClock(m_shimmer);
        layout->insertWidget(0, m_toolbarShimmer);
    } else {
        m_count = new QLabel;
    }
    m_count->setObjectName(QStringLiteral("count"));
    if (!headerLook)
        Theme::setText(m_count, Tokens::Type::bodySmall, Tokens::mutedText);
    // With the header look the count stands in the title bar, so nothing is added here and
    // m_shownStats and m_clear are not made; the code that uses them checks for that.
    if (headerLook) {
    } else if (m_sheetButton || m_setup.cards.shownStats) {
        // The results line: what is shown, its total and a way back to everything.
        auto *results = new QHBoxLayout;
        results->addWidget(m_count);
        m_shownStats = new QLabel;
        m_shownStats->setObjectName(QStringLiteral("shownStats"));
        Theme::setText(m_shownStats, Tokens::Type::label, Tokens::text);
        results->addWidget(m_shownStats);
        results->addStretch();
        m_clear = new QPushButton(QStringLiteral("Clear"));
        m_clear->setObjectName(QStringLiteral("clearFilters"));
        Theme::setStyleRole(m_clear, QStringLiteral("outlineButton"));
        m_clear->setIcon(Icons::icon(MaterialIcon(0xe14c), Tokens::error, 16));
        connect(m_clear, &QPushButton::clicked, this, &ReminderRecordsPage::clearAll);
        results->addWidget(m_clear);
        layout->addLayout(results);
    } else {
        layout->addWidget(m_count);
    }
    if (m_setup.cards.stats) {
        m_stats = new QLabel;
        m_stats->setObjectName(QStringLiteral("stats"));
        Theme::setText(m_stats, Tokens::Type::label, Tokens::text);
        layout->addWidget(m_stats);
    }
    if (m_setup.cards.tiles) {
        // Each tile a white card: a tinted mark, the value (bold, shrunk to fit) and its label.
        m_tiles = new QWidget;
        m_tiles->setObjectName(QStringLiteral("statTiles"));
        m_tileGrid = new QGridLayout(m_tiles);
        auto *resized = new OnResize(m_tiles);
        resized->work = [this] { placeTiles(); };
        m_tiles->installEventFilter(resized);
        m_tileGrid->setContentsMargins(0, 0, 0, 0);
        m_tileGrid->setSpacing(12);
        // An empty record list is enough to learn each tile's label, icon and colour; the values
        // come later from the digest. showRecords pairs values and tiles by index, so the function
        // has to give the same tiles in the same order with and without records.
        for (const ReminderRecordsSetup::Cards::Tile &t : m_setup.cards.tiles({})) {
            auto *tile = new QFrame(m_tiles);
            tile->setObjectName(QStringLiteral("statTile"));
            Theme::setStyleRole(tile, QStringLiteral("sectionCard"));
            auto *row = new QHBoxLayout(tile);
            row->setContentsMargins(14, 12, 14, 12);
            row->setSpacing(12);
            auto *mark = new QLabel(tile);
            mark->setFixedSize(42, 42);
            mark->setAlignment(Qt::AlignCenter);
            QColor wash = t.color;
            wash.setAlphaF(0.12);
            // Drawn in units of 42 but held in real pixels: at a pixel ratio of 2 the pixmap is 84
            // pixels across and stays sharp.
            QPixmap square(QSize(42, 42) * devicePixelRatioF());
            square.setDevicePixelRatio(devicePixelRatioF());
            square.fill(Qt::transparent);
            {
                // The block ends the painter before the pixmap is handed to the label; a pixmap
                // should not be copied while it is still being painted on.
                QPainter p(&square);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(wash);
                p.drawRoundedRect(QRectF(0, 0, 42, 42), 12, 12);
                // An empty source rectangle stands for the whole icon. (42 - 22) / 2 = 10 puts it
                // in the middle of the square.
                p.drawPixmap(QRectF(10, 10, 22, 22), Icons::pixmap(t.icon, t.color, 22, devicePixelRatioF()), QRectF());
            }
            mark->setPixmap(square);
            row->addWidget(mark);
            auto *words = new QVBoxLayout;
            words->setSpacing(2);
            // The value whole, its type made smaller where the tile is narrow.
            auto *value = new FittedLabel(11, tile);
            value->setObjectName(QStringLiteral("tileValue"));
            Theme::setText(value, Tokens::TextStyle{20, QFont::Bold}, Tokens::text);
            auto *label = new ElidingLabel(t.label, tile);
            label->setObjectName(QStringLiteral("tileLabel"));
            Theme::setText(label, Tokens::Type::caption, Tokens::mutedText);
            words->addWidget(value);
            words->addWidget(label);
            row->addLayout(words, 1);
            m_tileRows.append(row);
            // Held as plain labels, value first. showRecords casts the value back to FittedLabel
            // and tileTexts casts both to ElidingLabel, so those casts rely on the kinds of label
            // put in here.
            m_tileWords.append(qMakePair<QLabel *, QLabel *>(value, label));
        }
        // With the header look the tiles come first, above the search.
        if (headerLook)
            layout->insertWidget(0, m_tiles);
        else
            layout->addWidget(m_tiles);
        // While the records load: four placeholder tiles, swept as the cards are.
        const int count = int(m_tileWords.size());
        m_tileShimmer = new ShimmerView(placeholderSweep(), [this, count](qreal width) {
            ShimmerShape shape;
            // Until placeTiles has settled on a number of columns, the placeholders are taken to
            // lie in one row.
            const int columns = m_tileColumns > 0 ? m_tileColumns : count;
            const int inset = tileInset();
            // What is left after the insets and the gaps, shared evenly: 800 wide with no inset
            // and 4 columns gives (800 - 36) / 4 = 191.
            const qreal w = (width - 2 * inset - 12 * (columns - 1)) / columns;
            for (int i = 0; i < count; ++i) {
                // A row takes 78: a tile of 66 and the gap of 12 below it.
                const QRectF cell(inset + (i % columns) * (w + 12), (i / columns) * 78, w, 66);
                shape.panels.append({cell, 18, Qt::white, QColor(0xE9, 0xEC, 0xEF)});
                shape.blocks.append({QRectF(cell.left() + 14, cell.top() + 12, 42, 42), 12, {}});
                // The words start at 68, after a margin of 14, the mark of 42 and a gap of 12, as
                // in the real tile. 82 is that plus the margin of 14 on the right, so a bar in a
                // narrow tile shrinks rather than run over its edge.
                shape.blocks.append({QRectF(cell.left() + 68, cell.top() + 14, qMin<qreal>(80, w - 82), 16), 6, {}});
                shape.blocks.append({QRectF(cell.left() + 68, cell.top() + 38, qMin<qreal>(110, w - 82), 12), 6, {}});
            }
            // Rows rounded up, less the gap under the last one: 4 tiles in 2 columns make 2 rows
            // and 2 * 78 - 12 = 144.
            shape.height = ((count + columns - 1) / columns) * 78 - 12;
            return shape;
        });
        m_tileShimmer->setObjectName(QStringLiteral("tileSkeleton"));
        m_tileShimmer->setClock(m_shimmer);
        // The insertions at 0 and 1 push down what stands there already, so the header look reads
        // from the top: tiles, their placeholders, the toolbar's placeholder, the toolbar.
        if (headerLook)
            layout->insertWidget(1, m_tileShimmer);
        else
            layout->addWidget(m_tileShimmer);
    }
    m_list = new ListCards::List;
    m_list->setObjectName(m_setup.cards.listName);
    // More cards as the list (or the page) nears the end of those made.
    QScrollBar *scrolled = m_pageScroll ? m_pageScroll->verticalScrollBar() : m_list->verticalScrollBar();
    QWidget *seen = m_pageScroll ? m_pageScroll->viewport() : m_list->viewport();
    // Asks for more once less than a viewport's height is left below. With a maximum of 3000 and a
    // viewport of 600 that is from 2400 on. Where the cards made do not fill the view the maximum
    // is 0 and the test holds as well; m_made reaching the size of m_shown ends it.
    const auto nearEnd = [this, scrolled, seen] {
        if (m_made < m_shown.size() && scrolled->value() >= scrolled->maximum() - seen->height())
            moreCards();
    };
    connect(scrolled, &QScrollBar::valueChanged, this, nearEnd);
    // Queued, because the range changes in the middle of a layout pass and adding rows right there
    // would enter the list's layout again.
    connect(scrolled, &QScrollBar::rangeChanged, this, nearEnd, Qt::QueuedConnection);
    if (m_pageScroll) {
        // One scroll bar: the cards scroll with the page.
        m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Gathers requests: new rows, resizes and range changes each start the timer again, and
        // fitList runs once when the event loop is next free.
        m_fit = new QTimer(this);
        m_fit->setSingleShot(true);
        m_fit->setInterval(0);
        connect(m_fit, &QTimer::timeout, this, &ReminderRecordsPage::fitList);
        // The overload without arguments is picked, so the two numbers rangeChanged carries are
        // dropped and the interval stays 0.
        connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, m_fit, qOverload<>(&QTimer::start));
        auto *resized = new OnResize(m_list);
        resized->work = [this] { m_fit->start(); };
        m_list->installEventFilter(resized);
    }
    m_list->setColumns(m_setup.cards.columns);
    if (m_setup.page.accent)
        m_list->delegate()->chosenRim = m_setup.page.accent->main;
    if (m_setup.cards.hoverLift > 0)
        m_list->setHoverLift(m_setup.cards.hoverLift);
    if (m_setup.cards.sweep) {
        m_list->delegate()->setSweep(m_setup.cards.sweep);
        m_list->setShimmerClock(m_shimmer);
    }
    m_list->setPlaceholderBoxes(m_setup.cards.placeholderBoxes);
    // With an edit button, that button or a double click opens the dialog and a single click does
    // not; without one, a click on the card is enough.
    if (m_setup.cards.editButton) {
        connect(m_list, &ListCards::List::buttonClicked, this, [this](const QJsonObject &r, const QString &) { openEditModal(r); });
        connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex &i) { openEditModal(ListCards::recordAt(i)); });
    } else {
        // Activation covers the keyboard. Where the platform's style activates on a single click,
        // both signals come for one press; openEditModal finishes the dialog already open before
        // it makes the next.
        connect(m_list, &QListView::activated, this, [this](const QModelIndex &i) { openEditModal(ListCards::recordAt(i)); });
        connect(m_list, &QListView::clicked, this, [this](const QModelIndex &i) { openEditModal(ListCards::recordAt(i)); });
    }
    ListTexts texts;
    // The first line is the title of the empty view, the rest its hint. "None yet\nAdd one" breaks
    // at 8, giving "None yet" and "Add one". Without a break the index is -1, for which left()
    // returns the whole text, and the hint stays empty.
    const qsizetype lineEnd = m_setup.cards.noneText.indexOf(QLatin1Char('\n'));
    texts.empty = m_setup.cards.noneText.left(lineEnd);
    texts.emptyHint = lineEnd < 0 ? QString() : m_setup.cards.noneText.mid(lineEnd + 1);
    // Passing a literal %1 as the query leaves the place for the typed text open. The query itself
    // reaches m_states later, through showEmpty.
    texts.noMatch = m_setup.search.noMatchText(QStringLiteral("%1"));
    texts.clearSearch = m_setup.search.clearSearch;
    texts.emptyIcon = m_setup.cards.emptyIcon;
    texts.noMatchIcon = m_setup.cards.noMatchIcon;
    texts.clearWhenFiltered = m_setup.search.clearPutsAllBack;
    // Runs after the texts above are filled in and before ListStates takes them, so what it
    // changes wins.
    if (m_setup.cards.statesLook)
        m_setup.cards.statesLook(texts);
    // Takes the list and stands in the layout in its place; showRecords then says whether the
    // cards, an empty note or an error is to be seen.
    m_states = new ListStates(m_list, texts);
    m_states->setObjectName(QStringLiteral("reminderStates"));
    connect(m_states, &ListStates::retryRequested, this, [this] { loadReminders(); });
    // Either everything goes back to its default or the typed text alone goes, leaving chip, sheet
    // filter and order as chosen.
    connect(m_states, &ListStates::clearRequested, this, [this] {
        if (m_setup.search.clearPutsAllBack)
            clearAll();
        else
            setSearch(QString());
    });
    if (m_setup.cards.widest > 0) {
        // As wide as the page up to that; the room beyond shared at both sides.
        m_states->setMaximumWidth(m_setup.cards.widest);
        auto *middle = new QHBoxLayout;
        middle->setContentsMargins(0, 0, 0, 0);
        middle->addStretch(0);
        middle->addWidget(m_states, 1);
        middle->addStretch(0);
        layout->addLayout(middle, 1);
    } else {
        layout->addWidget(m_states, 1);
    }
    if (m_setup.edit.updatedOnTop) {
        // Over the page's top, green and rounded, taking no room of the page's.
        PageBanner::Look look;
        look.success = m_setup.edit.updatedColor;
        look.mark = true;
        look.successMs = 3000;
        look.lines = 1;
        look.radius = 22;
        // A child of host outside any layout, so its place has to be set by hand: placeSaved does
        // so at each showing and again on a resize while it is visible.
        m_saved = new PageBanner(look, host);
        m_saved->setObjectName(QStringLiteral("savedPill"));
        m_saved->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Pulling the list (or the empty note) down loads it again; where the
    // page scrolls, a pull anywhere on it while it is at its top.
    m_pull = new PullToRefresh(host, m_setup.page.accent ? m_setup.page.accent->strong : QColor(Tokens::primary));
    if (m_pageScroll) {
        m_pull->attach(m_pageScroll->viewport(), m_pageScroll);
        // A press goes to the innermost widget under the pointer, so the surfaces inside the page
        // are attached one by one beside the scroll area's own viewport.
        for (QWidget *surface : {body, static_cast<QWidget *>(m_states), m_list->viewport()})
            m_pull->attachInside(surface, m_pageScroll);
    } else {
        m_pull->attach(m_list->viewport(), m_list);
        m_pull->attach(m_states);
    }
    connect(m_pull, &PullToRefresh::refreshRequested, this, [this] { loadReminders(); });
    if (m_setup.ground.isValid()) {
        // The page's own ground under the title bar, behind the tiles, the toolbar and the cards.
        body->setObjectName(QStringLiteral("reminderBody"));
        // Chosen by object name, so the colour stays on the body, the scroll area and its
        // viewport; a bare background rule would spread to the child widgets too.
        // qt_scrollarea_viewport is the name Qt gives that viewport.
        host->setStyleSheet(QStringLiteral("#reminderBody, #pageScroll, #pageScroll > #qt_scrollarea_viewport { background: %1; }")
                                .arg(m_setup.ground.name()));
    }
    QWidget *shown = m_pageScroll ? static_cast<QWidget *>(m_pageScroll) : body;
    if (!m_setup.glows.isEmpty()) {
        // The spots through the list: its viewport unpainted, the cards frosted.
        m_list->setFrosted(true);
        m_list->setFrameShape(QFrame::NoFrame);
        // Both the viewport's own fill and the background from the style have to go, as either
        // would cover the spots behind the list.
        m_list->viewport()->setAutoFillBackground(false);
        m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
        // The ground takes in the page and becomes what the frame shows in its stead.
        auto *ground = new GlassBackground(shown, m_setup.glows);
        ground->setWash({Qt::white, Qt::white});
        ground->setObjectName(QStringLiteral("reminderGlows"));
        shown = ground;
    }
    frame->setBody(shown);
    // Comes last because it touches the list, the states, the pull and the chips, which must all
    // exist by now. It puts the page into its state from before a load.
    showRecords();
}

// Tests one record directly by the rule searchedAt applies to the digest: query trimmed, case
// ignored, a plain substring of one key's text. " FEE " finds "Late fee". A blank query keeps the
// record even without keys. A change of the rule has to be made in both places, and in digestOf,
// or the two will disagree.
bool ReminderRecordsPage::matches(const QJsonObject &r, const QString &query, const QStringList &keys)
{
    const QString q = query.trimmed().toLower();
    if (q.isEmpty())
        return true;
    for (const QString &key : keys)
        if (r.contains(key) && JsonRead::text(r, key).toLower().contains(q))
            return true;
    return false;
}

namespace {
// The cards made at first, and at each step as the list scrolls.
constexpr qsizetype kReminderCardsAhead = 40;
} // namespace

// Reads out of the records what the page asks for again and again, so that typing in the search
// needs no look at the JSON. It runs on a worker thread: its input comes through the arguments,
// and the setup's functions called from here (keeps, shownPart, tiles, stats, before, rank) must
// not touch widgets or the page.
ReminderRecordsPage::Digest ReminderRecordsPage::digestOf(const ReminderRecordsSetup &setup, const RecordList &records)
{
    Digest d;
    const qsizetype n = records.size();
    d.chips.reserve(n);
    d.sheet.reserve(n);
    d.searchAt.reserve(n + 1);
    // Sets bit f when filter f keeps the record; a filter without a function keeps every record.
    // With filters "all" (no function), "due" (true) and "paid" (false) the result is binary 011,
    // that is 3. The mask has room for 32 filters, the same limit bitOf uses.
    const auto kept = [](const QList<ReminderRecordsSetup::Filter> &filters, const QJsonObject &r) {
        quint32 bits = 0;
        for (qsizetype f = 0; f < qMin<qsizetype>(filters.size(), 32); ++f)
            if (!filters[f].keeps || filters[f].keeps(r))
                bits |= 1u << f;
        return bits;
    };
    // The list's own order (the first) is worked out here too: a sort over
    // each record's parse, kept only while it runs.
    const bool ordered = !setup.filters.orders.isEmpty() && (setup.filters.orders.first().before || setup.filters.orders.first().rank);
    QList<QJsonObject> all;
    if (ordered)
        all.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QJsonObject r = records.at(i);
        if (ordered)
            all << r;
        // One entry for each record, in record order, so a record's index serves for chips, sheet,
        // searchAt and, where it is filled, shownPart.
        d.chips << kept(setup.filters.chips, r);
        d.sheet << kept(setup.filters.sheet, r);
        d.searchAt << d.searchText.size();
        // A unit separator between the keys: no query typed holds one.
        for (const QString &key : setup.search.keys)
            if (r.contains(key))
                d.searchText += JsonRead::text(r, key).toLower().toUtf8() + '\x1f';
        // Without this function the list stays empty and showRecords leaves the sum at 0.
        if (setup.cards.shownPart)
            d.shownPart << setup.cards.shownPart(r);
    }
    // Closes the last slice, which is why searchAt holds one entry more than there are records.
    // Two records with the texts "ab" and "c" give 0, 3, 5, each text being followed by its
    // separator byte.
    d.searchAt << d.searchText.size();
    if (ordered)
        d.firstOrder = placesIn(setup.filters.orders.first(), all);
    if (setup.cards.tiles)
        d.tiles = setup.cards.tiles(records);
    if (setup.cards.stats)
        d.stats = setup.cards.stats(records);
    return d;
}

namespace {
// The filter of that name's bit (-1: none of them, every record kept).
int bitOf(const QList<ReminderRecordsSetup::Filter> &filters, const QString &name)
{
    for (qsizetype f = 0; f < qMin<qsizetype>(filters.size(), 32); ++f)
        if (filters[f].name == name)
            return int(f);
    return -1;
}
} // namespace

// Gives the indexes, in record order, of the records that pass the sheet's filter and the search,
// leaving the chip out. filteredAt goes on from here, and showRecords counts the chips from it.
QList<qsizetype> ReminderRecordsPage::searchedAt() const
{
    const int sheet = bitOf(m_setup.filters.sheet, m_sheetFilter);
    // Brought into the form digestOf gave the texts, lower case and UTF-8. A query left with its
    // capitals would find nothing.
    const QByteArray query = m_query.trimmed().toLower().toUtf8();
    const QByteArrayView texts(m_digest.searchText);
    QList<qsizetype> out;
    // Counted from the digest, not from m_reminders, since the digest's lists are the ones indexed
    // below.
    const qsizetype n = m_digest.chips.size();
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        if (sheet >= 0 && !(m_digest.sheet[i] & (1u << sheet)))
            continue;
        // Looks through this record's slice alone, so a hit cannot reach across into the next
        // record. Comparing bytes is enough: in UTF-8 a whole character cannot match from the
        // middle of another.
        if (!query.isEmpty() && !texts.sliced(m_digest.searchAt[i], m_digest.searchAt[i + 1] - m_digest.searchAt[i]).contains(query))
            continue;
        out << i;
    }
    return out;
}

namespace {

// Each of `n` records' place once they are sorted, stably, by `less` of their indexes.
template<typename Less>
QList<qsizetype> placesBy(qsizetype n, Less less)
{
    QList<qsizetype> sorted(n);
    std::iota(sorted.begin(), sorted.end(), 0);
    std::stable_sort(sorted.begin(), sorted.end(), less);
    // Turns the sorted list round: sorted[k] says which record comes k-th, places[i] says where
    // record i comes. Keys 30, 10, 20 give sorted 1, 2, 0 and places 2, 0, 1. Any part of the
    // records can then be put in order by comparing two numbers.
    QList<qsizetype> places(n);
    for (qsizetype k = 0; k < n; ++k)
        places[sorted[k]] = k;
    return places;
}

// Calls rank once for each record, where a sort comparing records directly would call it many
// times over. order.rank must be set; the lowest rank comes first.
QList<qint64> ranksOf(const ReminderRecordsSetup::Order &order, qsizetype n, const std::function<QJsonObject(qsizetype)> &at)
{
    QList<qint64> ranks;
    ranks.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        ranks << order.rank(at(i));
    return ranks;
}

} // namespace

// A rank wins where an order has both. Callers make sure that at least one of rank and before is
// set.
QList<qsizetype> ReminderRecordsPage::placesIn(const ReminderRecordsSetup::Order &order, const QList<QJsonObject> &all)
{
    if (order.rank) {
        const QList<qint64> ranks = ranksOf(order, all.size(), [&all](qsizetype i) { return all[i]; });
        return placesBy(all.size(), [&](qsizetype a, qsizetype b) { return ranks[a] < ranks[b]; });
    }
    return placesBy(all.size(), [&](qsizetype a, qsizetype b) { return order.before(all[a], all[b]); });
}

// For placeInOrder, which has the record list alone; digestOf already holds the parsed objects and
// calls the other overload.
QList<qsizetype> ReminderRecordsPage::placesIn(const ReminderRecordsSetup::Order &order, const RecordList &records)
{
    // A rank reads each record once, one at a time; a comparison needs them all at hand.
    if (!order.rank)
        return placesIn(order, records.toList());
    const QList<qint64> ranks = ranksOf(order, records.size(), [&records](qsizetype i) { return records.at(i); });
    return placesBy(records.size(), [&](qsizetype a, qsizetype b) { return ranks[a] < ranks[b]; });
}

// Starts the work for the chosen order if its places are not there yet. m_ordered holds finished
// orders and m_placing those under way, so repeated calls from showRecords, say at each letter
// typed, do not start a second job. An order with neither before nor rank needs no places: the
// records stay as loaded.
void ReminderRecordsPage::placeChosenOrder()
{
    for (const ReminderRecordsSetup::Order &o : m_setup.filters.orders)
        if (o.name == m_order && (o.before || o.rank) && !m_ordered.contains(o.name) && !m_placing.contains(o.name)) {
            m_placing.insert(o.name);
            // The returned task is not kept: a QCoro task starts at once and runs on after its
            // handle is gone.
            placeInOrder(o);
        }
}

// Sorts all records on a worker thread and shows them again when done. The order comes by value,
// so that the coroutine has a copy of its own to use after the co_await.
QCoro::Task<> ReminderRecordsPage::placeInOrder(ReminderRecordsSetup::Order order)
{
    // The number of the load whose records are sorted here; places are indexes and mean nothing
    // for another load's records.
    const int readNumber = m_reads;
    const RecordList records = m_reminders;
    // Tested before any member is read again after the wait, as the page may be gone by then.
    const auto watch = m_calls.watch();
    QFuture<QList<qsizetype>> placing =
        QtConcurrent::run(BackgroundWork::pool(), [order, records] { return placesIn(order, records); });
    QList<qsizetype> places = co_await placing;
    // A later load's records have places of their own.
    if (!watch || readNumber != m_reads)
        co_return;
    m_placing.remove(order.name);
    m_ordered.insert(order.name, std::move(places));
    // If another order has been chosen meanwhile, the places are just kept, ready for the next
    // time this one is picked.
    if (order.name == m_order)
        showRecords();
}

// The indexes of the records to show, in the order to show them: those of searchedAt, less what
// the chosen chip drops, then sorted by place. With no places at hand they stay in record order.
QList<qsizetype> ReminderRecordsPage::filteredAt() const
{
    const int chip = bitOf(m_setup.filters.chips, m_filter);
    QList<qsizetype> out = searchedAt();
    // A chip name that matches no filter gives -1 and drops nothing.
    if (chip >= 0)
        out.removeIf([&](qsizetype i) { return !(m_digest.chips[i] & (1u << chip)); });
    for (const ReminderRecordsSetup::Order &o : m_setup.filters.orders) {
        if (o.name != m_order || (!o.before && !o.rank))
            continue;
        // Each record's place in the order, worked out once a load: a stable
        // sort of them all keeps, of those shown, the order sorting those
        // would. Until the chosen order's are, the order last shown stays.
        auto rank = m_ordered.constFind(o.name);
        if (rank == m_ordered.cend())
            rank = m_ordered.constFind(m_shownOrder);
        // No two records share a place, so a plain sort has one possible result. With places 2, 0,
        // 1 and records 0 and 2 shown, the outcome is 2, 0.
        if (rank != m_ordered.cend())
            std::sort(out.begin(), out.end(), [&](qsizetype a, qsizetype b) { return (*rank)[a] < (*rank)[b]; });
    }
    return out;
}

// The same selection as filteredAt, but with each record fetched by its index.
QList<QJsonObject> ReminderRecordsPage::filtered() const
{
    QList<QJsonObject> out;
    for (qsizetype i : filteredAt())
        out << m_reminders.at(i);
    return out;
}

// Takes both choices at once, so the list is rebuilt once for the two. An empty or unknown filter
// name keeps every record.
void ReminderRecordsPage::setSheet(const QString &filter, const QString &order)
{
    m_sheetFilter = filter;
    m_order = order;
    showRecords();
}

// A changed order counts as much as a filter, because clearAll puts it back too. A search of
// blanks counts as none.
bool ReminderRecordsPage::hasAnyFilter() const
{
    return !m_query.trimmed().isEmpty() || (!m_setup.filters.chips.isEmpty() && m_filter != m_setup.filters.chips.first().name)
           || (!m_setup.filters.sheet.isEmpty() && m_sheetFilter != m_setup.filters.sheet.first().name)
           || (!m_setup.filters.orders.isEmpty() && m_order != m_setup.filters.orders.first().name);
}

// Sets the three choices directly and leaves the redraw to setSearch, which ends in showRecords
// even when the search was empty already.
void ReminderRecordsPage::clearAll()
{
    m_filter = m_setup.filters.chips.isEmpty() ? QString() : m_setup.filters.chips.first().name;
    m_sheetFilter = m_setup.filters.sheet.isEmpty() ? QString() : m_setup.filters.sheet.first().name;
    m_order = m_setup.filters.orders.isEmpty() ? QString() : m_setup.filters.orders.first().name;
    setSearch(QString());
}

QString ReminderRecordsPage::shownStatsText() const { return m_shownStats ? m_shownStats->text() : QString(); }

// Builds the sheet from the setup. The two choices live in shared strings, because the choice
// buttons, Reset and Apply hold them in handlers that outlast this function. Closing the sheet
// without Apply leaves m_sheetFilter and m_order as they were.
void ReminderRecordsPage::openSheet()
{
    auto *popup = new Popup(this, QStringLiteral("Filter & Sort"));
    popup->setObjectName(QStringLiteral("filterSortSheet"));
    // The sheet works on copies: only "Apply" changes the list.
    auto filter = std::make_shared<QString>(m_sheetFilter);
    auto order = std::make_shared<QString>(m_order);
    // Adds a title and a row of buttons of which one is chosen, writes a click into *chosen, and
    // returns the buttons so that Reset can set them.
    const auto group = [popup](const QString &title, const QList<QPair<QString, QString>> &choices, std::shared_ptr<QString> chosen) {
        popup->addText(title, true);
        auto *row = new QHBoxLayout;
        QList<QPushButton *> buttons;
        for (const auto &[name, label] : choices) {
            auto *b = new QPushButton(label);
            // Reset finds the buttons to check by this name, so both places must build it alike,
            // and a filter and an order must not share a name.
            b->setObjectName(QStringLiteral("sheet_") + name);
            b->setCheckable(true);
            b->setChecked(name == *chosen);
            Theme::setStyleRole(b, QStringLiteral("dayChip"));
            row->addWidget(b);
            buttons << b;
        }
        for (int i = 0; i < buttons.size(); ++i) {
            const QString name = choices[i].first;
            // Sets every button of the row, the clicked one included: a second click on the chosen
            // button would otherwise leave none checked.
            QObject::connect(buttons[i], &QPushButton::clicked, popup, [buttons, i, name, chosen] {
                *chosen = name;
                for (int j = 0; j < buttons.size(); ++j)
                    buttons[j]->setChecked(j == i);
            });
        }
        popup->body()->addLayout(row);
        return buttons;
    };
    QList<QPair<QString, QString>> filterChoices, orderChoices;
    for (const ReminderRecordsSetup::Filter &f : std::as_const(m_setup.filters.sheet))
        filterChoices.append({f.name, f.label});
    for (const ReminderRecordsSetup::Order &o : std::as_const(m_setup.filters.orders))
        orderChoices.append({o.name, o.label});
    QList<QPushButton *> all;
    if (!filterChoices.isEmpty())
        all += group(m_setup.filters.sheetTitle, filterChoices, filter);
    if (!orderChoices.isEmpty())
        all += group(QStringLiteral("Sort by"), orderChoices, order);
    // Puts the two copies and the checked buttons back to the first choices; the list itself waits
    // for Apply.
    QPushButton *reset = popup->addButton(QStringLiteral("Reset"), [filter, order, all, filterChoices, orderChoices] {
        *filter = filterChoices.isEmpty() ? QString() : filterChoices.first().first;
        *order = orderChoices.isEmpty() ? QString() : orderChoices.first().first;
        for (QPushButton *b : all)
            b->setChecked(b->objectName() == QStringLiteral("sheet_") + *filter || b->objectName() == QStringLiteral("sheet_") + *order);
    }, false, false);
    reset->setObjectName(QStringLiteral("sheetReset"));
    popup->addButton(QStringLiteral("Apply"), [this, filter, order] { setSheet(*filter, *order); }, true)->setObjectName(QStringLiteral("sheetApply"));
    popup->present();
}

// Called by the field as the user types and by code. When code changes the text, setText emits
// textChanged and enters this method again; that inner call finds the field equal to the query and
// goes no deeper. m_query keeps the text untrimmed, so a blank typed at the end is not taken from
// the field.
void ReminderRecordsPage::setSearch(const QString &query)
{
    m_query = query;
    if (m_search->text() != query)
        m_search->setText(query);
    showRecords();
}

void ReminderRecordsPage::setFilter(const QString &filter)
{
    m_filter = filter;
    showRecords();
}

// The order of the tests decides: loading first, then a failure with nothing loaded, then the
// shown part of the total, and last the plain total. After a failed reload with records still at
// hand the count goes on speaking of those.
QString ReminderRecordsPage::countText() const
{
    const qsizetype n = m_reminders.size();
    if (showsPlaceholders())
        return QStringLiteral("Loading reminders…");
    // A failed load counts nothing: the failure is said where the count would be.
    if (!m_error.isEmpty() && n == 0)
        return m_error;
    // With a results line the shown number is given even when nothing is filtered: "Showing 12 of
    // 12 reminders".
    if ((!m_query.trimmed().isEmpty() && !m_setup.search.countsAll) || m_shownStats)
        return QStringLiteral("Showing %1 of %2 reminders").arg(filteredAt().size()).arg(n);
    // Gives "1 reminder", but "0 reminders" and "2 reminders".
    return QStringLiteral("%1 reminder%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
}

QString ReminderRecordsPage::statsText() const { return m_stats ? m_stats->text() : QString(); }

void ReminderRecordsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Also runs placeTiles, so tiles and chips follow the window together.
    placeChips();
    // Once the body has its new width.
    if (m_saved && m_saved->isVisible())
        QMetaObject::invokeMethod(this, &ReminderRecordsPage::placeSaved, Qt::QueuedConnection);
}

// Gives the texts as they were set, even where the labels paint them cut or smaller.
QList<QPair<QString, QString>> ReminderRecordsPage::tileTexts() const
{
    QList<QPair<QString, QString>> out;
    for (const auto &[value, label] : m_tileWords)
        out.append({static_cast<ElidingLabel *>(value)->fullText(), static_cast<ElidingLabel *>(label)->fullText()});
    return out;
}

// Picks the largest type, from the field's normal size down to 12 px, at which the whole hint
// fits.
void ReminderRecordsPage::fitSearchHint()
{
    const QString hint = m_search->placeholderText();
    if (hint.isEmpty())
        return;
    // The line's room as the field paints it: less its margins, its marks and two pixels each side.
    int room = m_search->contentsRect().width() - m_search->textMargins().left() - m_search->textMargins().right() - 4;
    // The field's marks are tool buttons directly inside it; a hidden one takes no room.
    for (const QWidget *side : m_search->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (side->isVisible() && qobject_cast<const QToolButton *>(side))
            room -= side->width();
    QFont font = m_search->font();
    const int own = Tokens::Type::body.px;
    int px = own;
    // Ends at 12 whether or not the hint fits there, which makes 12 the floor. With a room of 150
    // the first size whose text is at most 144 wide is taken.
    for (; px > 12; --px) {
        font.setPixelSize(px);
        if (QFontMetrics(font).horizontalAdvance(hint) <= room - 6)
            break;
    }
    const QString sheet = px == own ? QString() : QStringLiteral("font-size: %1px;").arg(px);
    // Set on a change alone. A new style sheet can resize the field, which would call this method
    // again through OnResize; the comparison ends that round.
    if (m_search->styleSheet() != sheet)
        m_search->setStyleSheet(sheet);
}

// The cards' own sweep where the setup has one, so that the placeholders of tiles, toolbar and
// cards look alike.
ShimmerSweep ReminderRecordsPage::placeholderSweep() const
{
    return m_setup.cards.sweep.value_or(ShimmerSweep::across(QColor(0xE6, 0xE9, 0xF2), QColor(0xF6, 0xF7, 0xFB), 1400));
}

// The left margin of a card in its cell, in whole pixels. It is 0 while the list does not exist,
// since the constructor makes the tiles first.
int ReminderRecordsPage::tileInset() const
{
    return m_list ? qRound(m_list->delegate()->look().margins.left()) : 0;
}

// Lays the tiles out for the present width. It is called from the resize of m_tiles and from
// placeChips, so it runs often and changes something only where the result differs.
void ReminderRecordsPage::placeTiles()
{
    if (!m_tileGrid)
        return;
    const int windowWidth = window() ? window()->width() : width();
    // All tiles in one row from a window width of 700 on, two to a row below that.
    const int columns = windowWidth >= 700 ? int(m_tileWords.size()) : 2;
    // The tiles as far in from the sides as the cards are in their cells.
    const int inset = tileInset();
    // Compared first because this may run from a resize of the very widget the grid lays out, and
    // setting margins asks for another layout.
    if (m_tileGrid->contentsMargins().left() != inset)
        m_tileGrid->setContentsMargins(inset, 0, inset, 0);
    // A narrow tile holds its mark above the words, so its label shows whole.
    const int tileWidth = (m_tiles->width() - m_tileGrid->spacing() * (columns - 1)) / qMax(1, columns);
    const QBoxLayout::Direction direction = tileWidth < kTileMarkAbove ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    for (QBoxLayout *row : std::as_const(m_tileRows))
        if (row->direction() != direction)
            row->setDirection(direction);
    // Leaves only after the margins and directions above, which can change while the number of
    // columns stays the same.
    if (columns == m_tileColumns)
        return;
    m_tileColumns = columns;
    // Every tile as wide as the others, whatever its words.
    for (int c = 0; c < qMax(columns, m_tileGrid->columnCount()); ++c)
        m_tileGrid->setColumnStretch(c, c < columns ? 1 : 0);
    QList<QWidget *> tiles;
    // Both labels were made with their tile as parent, so the value leads back to the tile.
    for (const auto &[value, label] : m_tileWords)
        tiles.append(value->parentWidget());
    for (QWidget *t : tiles)
        m_tileGrid->removeWidget(t);
    // Fills row by row: with two columns, tile 3 goes to row 1, column 1.
    for (int i = 0; i < tiles.size(); ++i)
        m_tileGrid->addWidget(tiles[i], i / columns, i % columns);
    // The placeholder's height depends on m_tileColumns, so the layout has to ask for it again.
    m_tileShimmer->updateGeometry();
}

// Fits the page to the window's width: the chips' row, the side margins, word wrap and the title
// bar. It runs at each resize and from each showRecords, so repeating it must change nothing.
void ReminderRecordsPage::placeChips()
{
    placeTiles();
    const int windowWidth = window() ? window()->width() : width();
    const bool under = windowWidth < m_setup.filters.chipsUnderBelow;
    // -1 while the chips stand in the search's row; the layout itself thus tells where they are,
    // with no flag to keep in step.
    const int at = m_toolbar->indexOf(m_chipStrip);
    // True in two cases: the chips should be under the search and are not, or they are and should
    // not be.
    const bool moves = under == (at < 0);
    if (under && at < 0) {
        m_top->removeWidget(m_chipStrip);
        m_toolbar->addWidget(m_chipStrip);
    } else if (!under && at >= 0) {
        m_toolbar->removeWidget(m_chipStrip);
        // Position 1 is right after the search box.
        m_top->insertWidget(1, m_chipStrip);
    }
    // With the header look the search and the chips start where the cards do.
    if (const int inset = m_setup.cards.headerLook ? tileInset() : 0; m_toolbar->contentsMargins().left() != inset)
        m_toolbar->setContentsMargins(inset, 0, inset, 0);
    // Once laid out in their other row, the whole page painted anew: a
    // window resized on X11 kept old pixels where the chips came to stand.
    if (moves)
        QTimer::singleShot(0, this, [this] { update(); });
    m_chipStrip->setSqueezable(under);
    // In a narrow window the lines wrap rather than hold it wide.
    const bool narrow = windowWidth < 700;
    const ReminderRecordsSetup::Sides &sides = m_setup.sides;
    // The larger of the set margin and the one that centres the content. A page 1400 wide with
    // contentWidest 1000 gets 200 at each side; when the page is narrower than contentWidest the
    // second value falls to 0 or below and the set margin wins.
    const int side = qMax(narrow ? sides.narrow : sides.wide, sides.contentWidest > 0 ? (width() - sides.contentWidest) / 2 : 0);
    const QMargins margins = m_body->contentsMargins();
    if (margins.left() != side || margins.right() != side)
        m_body->setContentsMargins(side, margins.top(), side, margins.bottom());
    // The last two lines are null where the setup does not use them.
    for (QLabel *line : {m_count, m_shownStats, m_stats})
        if (line)
            line->setWordWrap(narrow);
    // m_headerWide remembers the look last given, as 0 or 1, so the title bar is restyled when the
    // window crosses 700 and not at every resize.
    if (m_header && m_headerWide != int(!narrow)) {
        // A wide window's title bar has more room around a larger title.
        m_headerWide = int(!narrow);
        if (QLayout *bar = m_header->layout())
            bar->setContentsMargins(narrow ? QMargins(12, 8, 16, 8) : QMargins(20, 14, 24, 14));
        Theme::setText(m_header->titleLabel(), narrow ? Tokens::Type::title : Tokens::TextStyle{24, QFont::Bold}, Qt::white);
    }
}

// Brings every part of the page in line with the present state; loads, search, chips, sheet and
// finished sorts all end here. The first half serves both cases, then either placeholders are
// shown and the method returns, or the cards are made anew. m_digest must belong to m_reminders
// when this runs.
void ReminderRecordsPage::showRecords()
{
    // Placeholders and cards alike change the height the list needs in a page that scrolls.
    if (m_fit)
        m_fit->start();
    m_refresh->setEnabled(!m_loading);
    const bool placeholders = showsPlaceholders();
    // The clock runs only while the placeholders show.
    if (placeholders)
        m_shimmer->start();
    else
        m_shimmer->stop();
    // A pull's own ring says a pull is loading; the placeholders say the
    // rest (the first load's too: never both at once).
    m_pull->setRefreshing(m_loading && !placeholders);
    if (m_toolbarShimmer) {
        m_toolbarShimmer->setVisible(placeholders);
        // parentWidget() is the white box around the field; hiding the field alone would leave the
        // box standing empty.
        m_search->parentWidget()->setVisible(!placeholders);
        m_chipStrip->setVisible(!placeholders && !m_setup.filters.chips.isEmpty());
    } else if (m_setup.cards.placeholdersAlone) {
        // Casts bring the widgets to one type for the loop, and those the setup leaves out are
        // null. The chip strip exists even without chips, hence the extra test that keeps it
        // hidden then.
        for (QWidget *w : {m_search->parentWidget(), static_cast<QWidget *>(m_chipStrip), static_cast<QWidget *>(m_sheetButton),
                           static_cast<QWidget *>(m_refresh), static_cast<QWidget *>(m_count), static_cast<QWidget *>(m_shownStats)})
            if (w)
                w->setVisible(!placeholders && (w != m_chipStrip || !m_setup.filters.chips.isEmpty()));
        m_list->setColumns(placeholders ? ListCards::Columns{} : m_setup.cards.columns);
        m_list->setVerticalScrollBarPolicy(placeholders ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    } else {
        // With no records there is nothing to search, so the box stays away.
        m_search->parentWidget()->setVisible(!m_reminders.isEmpty());
    }
    m_count->setText(countText());
    if (m_stats)
        m_stats->setText(m_digest.stats);
    if (m_tiles) {
        // Always over every record, whatever the search and the chips leave.
        const QList<ReminderRecordsSetup::Cards::Tile> &tiles = m_digest.tiles;
        // Before a first digest the list is empty, and the tiles keep what they show.
        for (int i = 0; i < qMin(tiles.size(), m_tileWords.size()); ++i)
            static_cast<FittedLabel *>(m_tileWords[i].first)->setFullText(tiles[i].value);
        m_tiles->setVisible(!placeholders);
        m_tileShimmer->setVisible(placeholders);
    }
    // With a sheet, each chip counts what choosing it would show.
    QList<qsizetype> counted;
    if (m_sheetButton)
        counted = searchedAt();
    for (int i = 0; i < m_chips.size(); ++i) {
        const ReminderRecordsSetup::Filter &f = m_setup.filters.chips[i];
        // Chips from the 33rd on have no bit in the digest, and shifting a 32-bit number by 32 or
        // more is undefined in C++.
        const quint32 bit = i < 32 ? 1u << i : 0;
        qsizetype n = 0;
        // With a sheet the chips count what the search and the sheet's filter leave; otherwise
        // they count all records, whatever is typed.
        if (m_sheetButton)
            n = std::count_if(counted.cbegin(), counted.cend(), [&](qsizetype r) { return m_digest.chips[r] & bit; });
        else
            n = std::count_if(m_digest.chips.cbegin(), m_digest.chips.cend(), [&](quint32 bits) { return bits & bit; });
        m_chips[i]->setText(QStringLiteral("%1 (%2)").arg(f.label).arg(n));
        m_chips[i]->setChecked(f.name == m_filter);
    }
    placeChips();
    if (placeholders) {
        // A row or two of placeholders, as the cards will lie.
        const int columns = m_list->columns();
        // Two rows where the cards lie in columns, so 3 columns give 6; a single column, or the
        // look with placeholders alone, gets 3.
        m_list->showPlaceholders(columns > 1 && !m_setup.cards.placeholdersAlone ? 2 * columns : 3, 5, m_setup.cards.editButton);
        if (m_clear)
            m_clear->setVisible(!m_setup.cards.placeholdersAlone && hasAnyFilter());
        m_states->showContent();
        return;
    }
    m_list->cards()->clear();
    // Before filteredAt, so that a missing order is already being worked out. The list appears at
    // once in the former order, and placeInOrder calls this method again when the places are
    // ready.
    placeChosenOrder();
    const QList<qsizetype> shown = filteredAt();
    // Moves on once the chosen order has its places; until then it names the order filteredAt
    // falls back to.
    if (m_ordered.contains(m_order))
        m_shownOrder = m_order;
    if (m_shownStats) {
        qint64 sum = 0;
        // Adds up the shown records' parts from the digest: parts of 500 and 250 hand 750 to
        // shownStats.
        if (m_setup.cards.shownPart)
            for (qsizetype i : shown)
                sum += m_digest.shownPart.value(i);
        m_shownStats->setText(shown.isEmpty() || !m_setup.cards.shownStats ? QString() : m_setup.cards.shownStats(sum));
    }
    if (m_clear)
        m_clear->setVisible(hasAnyFilter());
    if (m_sheetButton) {
        // Counts the sheet's choices that differ from their defaults, 0 to 2; the chip and the
        // search are seen elsewhere and do not count.
        const int active = int(!m_setup.filters.sheet.isEmpty() && m_sheetFilter != m_setup.filters.sheet.first().name)
                           + int(!m_setup.filters.orders.isEmpty() && m_order != m_setup.filters.orders.first().name);
        m_sheetButton->setText(active > 0 ? QStringLiteral("Filter && Sort (%1)").arg(active) : QStringLiteral("Filter && Sort"));
    }
    // The cards a screenful or so ahead of the scrolling: thousands of reminders.
    m_shown = shown;
    m_made = 0;
    // Pictures are asked for by position in m_shown, and those positions have just changed.
    m_pictures.restart();
    moreCards();
    // An error wins over cards already made. Next come cards, or an empty list whose load still
    // runs; then the two empty views, one for no records at all and one for none that match.
    if (!m_error.isEmpty())
        m_states->showError(m_error);
    else if (!shown.isEmpty() || m_loading)
        m_states->showContent();
    else if (m_reminders.isEmpty())
        m_states->showEmpty();
    else
        m_states->showEmpty(m_query.trimmed(), true);
}

// Makes the next step of cards, starting at m_made. With 95 records shown, the calls end at 40, 80
// and 95; a further one adds no card.
void ReminderRecordsPage::moreCards()
{
    // Read once, so that the cards of one step agree on the day even when midnight passes.
    const QDate today = Clock::now().date();
    auto *model = m_list->cards();
    for (const qsizetype upTo = qMin(m_shown.size(), m_made + kReminderCardsAhead); m_made < upTo; ++m_made) {
        const QJsonObject r = m_reminders.at(m_shown[m_made]);
        ListCards::Card card = m_setup.cards.card(r, today);
        if (m_setup.cards.pictures)
            if (const QString path = m_pictures.paths.value(m_setup.cards.pictures->key(r)); !path.isEmpty())
                card.avatarPicture = QUrl(path);
        if (m_setup.cards.editButton)
            card.buttons = {{QStringLiteral("edit"), m_setup.cards.editLabel, MaterialIcon(0xe3c9),
                             m_setup.cards.editColor.isValid() ? m_setup.cards.editColor : Tokens::CardActions::edit}};
        // Filled buttons asked for by the card itself stay; the setup can add them but not take
        // them away.
        card.filledButtons = card.filledButtons || m_setup.cards.editFilled;
        model->appendRow(ListCards::item(r, card));
    }
    if (m_fit)
        m_fit->start();
    askPictures();
}

// Gives the list the full height of its rows, so that the page scrolls and the list does not.
// Called through m_fit, once the rows are in.
void ReminderRecordsPage::fitList()
{
    const int height = ListView::rowsHeightOf(m_list);
    // Also ends the round in which a new height changes the scroll range, which in turn starts
    // m_fit again.
    if (m_list->minimumHeight() == height)
        return;
    m_list->setMinimumHeight(height);
    // Behind the empty view the change reaches no layout by itself, and the
    // page would keep the room of the cards that were.
    if (m_list->isHidden())
        if (QWidget *holder = m_list->parentWidget(); holder && holder->layout())
            holder->layout()->invalidate();
}

// Goes through session, request, digest and display. Each co_await gives control back to the event
// loop, so what comes out of it is checked before it is used. The old records and their digest
// stay in place until the new ones are both ready, so a failed load loses nothing already loaded.
QCoro::Task<> ReminderRecordsPage::loadReminders(bool placeholders)
{
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, m_setup.page.sessionLost);
    // m_loading is not set yet, so leaving here has nothing to undo.
    if (!who)
        co_return;
    m_userId = who->userId;
    m_loading = true;
    m_placeholders = placeholders;
    m_error.clear();
    ++m_loads;
    showRecords();
    CallOptions options;
    options.slot = QStringLiteral("load");
    options.busy = {m_refresh};
    // The failure is told in the page, through m_error, rather than by the call.
    options.showErrors = false;
    CallInput input;
    if (!m_setup.calls.loadAction.isEmpty())
        input.add(QStringLiteral("action"), m_setup.calls.loadAction);
    input.add(QStringLiteral("user_id"), m_userId);
    // The records are read as the answer comes.
    const CallShape load = CallShape(m_setup.calls.load).readingLists({QStringLiteral("reminders")});
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(load, input, options);
    if (outcome.dropped)
        co_return;
    // Counted for failures as well as for good answers, so that a digest or a sort still at work
    // for an earlier answer finds itself out of date.
    const int readNumber = ++m_reads;
    if (!outcome) {
        // Told whether the page is empty, since a failure with records still on view is another
        // case than one with nothing to show.
        m_error = FeeLoad::failed(this, outcome.failure, m_reminders.isEmpty());
        m_loading = false;
        m_placeholders = false;
        showRecords();
        co_return;
    }
    // What the search, the chips and the counts need of every record, read
    // off the screen's thread (the placeholders stay meanwhile); a later
    // load's answer wins. The thread gets only the setup's reading parts.
    const RecordList records = outcome.list(QStringLiteral("reminders")).value_or(RecordList());
    // Holds just the fields digestOf reads. If digestOf comes to need another one, it has to be
    // copied here too, or the worker will find it empty.
    ReminderRecordsSetup parts;
    parts.filters.chips = m_setup.filters.chips;
    parts.filters.sheet = m_setup.filters.sheet;
    parts.filters.orders = m_setup.filters.orders;
    parts.search.keys = m_setup.search.keys;
    parts.cards.shownPart = m_setup.cards.shownPart;
    parts.cards.tiles = m_setup.cards.tiles;
    parts.cards.stats = m_setup.cards.stats;
    const auto watch = m_calls.watch();
    QFuture<Digest> digesting = QtConcurrent::run(BackgroundWork::pool(), [parts = std::move(parts), records] { return digestOf(parts, records); });
    Digest digest = co_await digesting;
    // When overtaken, nothing is touched: the later answer clears m_loading itself, and storing
    // this digest now would pair it with another load's records.
    if (!watch || readNumber != m_reads)
        co_return;
    // Records and digest change together, with no wait in between, so no redraw can meet one
    // without the other.
    m_reminders = records;
    m_digest = std::move(digest);
    // Places are indexes into the former records; kept, they would sort wrongly or reach past the
    // end.
    m_ordered.clear();
    // Lets an order be asked for again for the new records. A sort still running for the old ones
    // sees that m_reads has moved and drops its result.
    m_placing.clear();
    // The first order's places came with the digest; they are moved out of it, so that m_ordered
    // alone holds places.
    if (!m_setup.filters.orders.isEmpty() && (m_setup.filters.orders.first().before || m_setup.filters.orders.first().rank))
        m_ordered.insert(m_setup.filters.orders.first().name, std::exchange(m_digest.firstOrder, {}));
    m_loading = false;
    m_placeholders = false;
    showRecords();
}

QCoro::Task<> ReminderRecordsPage::askPictures()
{
    // While a load runs, the cards on view are about to be replaced, so no pictures are asked for
    // them.
    if (!m_setup.cards.pictures || m_loading)
        co_return;
    // The number of cards and the records are passed as functions, not as values, since m_made can
    // grow while the requests run. from and to are positions in m_shown, with to left out.
    QCoro::Task<> asking = m_pictures.ask(
        m_calls, *m_setup.cards.pictures, m_userId, [this] { return m_made; },
        [this](qsizetype from, qsizetype to) {
            QList<QJsonObject> made;
            for (qsizetype k = from; k < to; ++k)
                made << m_reminders.at(m_shown[k]);
            return made;
        },
        [this] { showPictures(); });
    co_await std::move(asking);
}

// Puts newly arrived pictures on the cards already made. Needs m_setup.cards.pictures, which
// askPictures has checked before it passes this on.
void ReminderRecordsPage::showPictures()
{
    auto *model = m_list->cards();
    for (int row = 0; row < qMin<qsizetype>(m_made, model->rowCount()); ++row) {
        const QString path = m_pictures.paths.value(m_setup.cards.pictures->key(m_reminders.at(m_shown[row])));
        // Sets the path where it differs from the one held, because each setData makes the view
        // paint that row again.
        if (QStandardItem *item = model->item(row); item && !path.isEmpty() && item->data(ListCards::AvatarUrlRole).toUrl() != QUrl(path))
            item->setData(QUrl(path), ListCards::AvatarUrlRole);
    }
}

// Opens the edit dialog for one record, finishing a former one first. m_editing, m_edit, m_form
// and m_update are replaced here together and describe the open dialog to updateReminder.
void ReminderRecordsPage::openEditModal(const QJsonObject &record)
{
    if (m_edit)
        m_edit->finish();
    // Kept as it was when the dialog opened: updateReminder checks and sends against this copy,
    // even if the list is loaded again meanwhile.
    m_editing = record;
    auto *popup = new Popup(this, m_setup.edit.title);
    popup->setObjectName(QStringLiteral("editReminder"));
    m_edit = popup;
    if (m_setup.edit.overPageOnly)
        if (auto *frame = findChild<FormPageFrame *>(QString(), Qt::FindDirectChildrenOnly); frame && frame->body())
            popup->setCovered(frame->body());
    // The page's own blue where it has one, on the title's mark and the buttons.
    Tokens::Accent accent = Tokens::Records::blue;
    accent.main = Tokens::primary;
    if (m_setup.page.accent)
        accent = *m_setup.page.accent;
    if (!m_setup.edit.titleIcon.isNull())
        popup->setTitleIcon(m_setup.edit.titleIcon, accent.main);
    const QList<std::pair<QString, bool>> info = m_setup.edit.info(record);
    if (m_setup.edit.avatarPicture) {
        // Whose reminder it is, in a light box beside their avatar.
        auto *box = new QFrame;
        box->setObjectName(QStringLiteral("editSummary"));
        Theme::setStyleRole(box, QStringLiteral("noticeBox"));
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        auto *avatar = new QLabel(box);
        avatar->setObjectName(QStringLiteral("editAvatar"));
        const int side = m_setup.edit.avatarSize;
        const QSize extent = ReminderLists::avatarExtent(side, m_setup.edit.avatarLook);
        avatar->setFixedSize(extent);
        QString picture = m_setup.edit.avatarPicture(record);
        // The record's own picture goes first, then the one fetched for its card; with neither the
        // path stays empty.
        if (picture.isEmpty() && m_setup.cards.pictures)
            picture = m_pictures.paths.value(m_setup.cards.pictures->key(record));
        avatar->setProperty("picture", picture);
        // The initial comes from the first info line, so that line has to be the one naming whom
        // the reminder is for.
        avatar->setPixmap(ReminderLists::avatarIcon(ListCards::initialOf(info.isEmpty() ? QString() : info.first().first), picture, side,
                                                    m_setup.edit.avatarLook)
                              .pixmap(extent));
        row->addWidget(avatar, 0, Qt::AlignVCenter);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(2);
        for (const auto &[line, strong] : info) {
            auto *label = new QLabel(line, box);
            label->setWordWrap(true);
            Theme::setText(label, strong ? Tokens::TextStyle{14, QFont::Bold} : Tokens::Type::caption, strong ? Tokens::text : Tokens::mutedText);
            lines->addWidget(label);
        }
        row->addLayout(lines, 1);
        popup->body()->addWidget(box);
    } else {
        for (const auto &[line, strong] : info)
            popup->addText(line, strong);
    }
    // Without pairs the dialog counts as wide at any width, so its Cancel button is not lost in a
    // narrow window.
    const bool wide = !m_setup.edit.pairs || (window() ? window()->width() : width()) >= 700;
    if (m_setup.edit.closeMark)
        popup->addCloseButton();
    // The 1 << 20 in the breakpoints below is 1,048,576 pixels, a width no window reaches, so a
    // step set there does not come into play.
    auto *form = new FormGrid;
    // In pairs on a wide window, one under another on a narrow one.
    if (m_setup.edit.pairs)
        form->setBreakpoints(wide ? 0 : 1 << 20, 1 << 20);
    for (const RecordField &def : m_setup.edit.fields) {
        // A field whose key has tiles is shown as a choice of tiles; every other field gets the
        // input made from its definition.
        if (const auto tiles = m_setup.edit.tiles.constFind(def.key); tiles != m_setup.edit.tiles.cend()) {
            auto *choice = new ChoiceTiles(def.key, def.label, *tiles, m_setup.edit.tilesOtherwise);
            choice->setSpan(99);
            form->add(choice);
        } else {
            FormField *field = FormFields::make(def);
            // Each field's message under it takes room kept for it.
            if (m_setup.edit.problems)
                field->reserveErrorRoom();
            form->add(field);
        }
    }
    // Filled in once all the fields are in the form, because a value finds its field by key.
    const QMap<QString, QString> values = m_setup.edit.values(record);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        form->setValue(it.key(), it.value());
    popup->body()->addWidget(form);
    m_form = form;
    if (wide && m_setup.edit.cancel) {
        QPushButton *cancel = popup->addButton(QStringLiteral("Cancel"), {});
        cancel->setObjectName(QStringLiteral("cancelEdit"));
        if (m_setup.edit.pairs) {
            Theme::setStyleRole(cancel, QStringLiteral("promptOutlined"));
            Theme::setRoleColors(cancel, {}, accent.soft, {}, accent.main);
            cancel->setMinimumHeight(38);
        }
    }
    // The press itself does not close the dialog: updateReminder finishes it after a good answer,
    // and after a problem it stays open with what was typed.
    m_update = popup->addButton(QStringLiteral("Update Reminder"), [this] { updateReminder(); }, true, false);
    m_update->setObjectName(QStringLiteral("updateReminder"));
    m_update->setIcon(Icons::icon(MaterialIcon(0xe161), Qt::white, 18));
    if (m_setup.page.accent) {
        m_update->setProperty("kind", QVariant());
        Theme::setStyleRole(m_update, QStringLiteral("promptFilled"));
        Theme::setRoleColors(m_update, accent.main, accent.bright);
        m_update->setMinimumHeight(38);
    }
    if (!m_setup.edit.cancel)
        popup->setButtonsAcross();
    if (m_setup.edit.pairs) {
        popup->setButtonsAcross();
        // Cancel a third of the row, Update the other two (the row is a layout inside the panel's).
        if (QWidget *panel = m_update->parentWidget())
            for (QBoxLayout *buttons : panel->findChildren<QBoxLayout *>())
                if (buttons->indexOf(m_update) >= 0)
                    for (int i = 0; i < buttons->count(); ++i)
                        if (QWidget *w = buttons->itemAt(i)->widget())
                            buttons->setStretch(i, w == m_update ? 2 : 1);
        if (wide) {
            // 560 wide where the window leaves 24 at each side, else the room there is.
            popup->setLimits(560, 0.9);
            popup->setSideRoom(24);
            popup->setWidth(560);
        } else
            popup->setSheet(0);
    }
    popup->present();
}

// Checks the form, sends the edit and, once it is accepted, closes the dialog and loads the list
// again. If a check or the call fails it returns early, leaving the dialog open for another try.
QCoro::Task<> ReminderRecordsPage::updateReminder()
{
    // A guarded pointer to this very dialog: it turns null if the dialog is deleted during the
    // call, while m_edit may by then name another one.
    QPointer<Popup> modal = m_edit;
    // The busy test keeps a second press from sending the same edit twice.
    if (!modal || !m_form || m_calls.isBusy(QStringLiteral("update")))
        co_return;
    if (m_setup.edit.problems) {
        // Each problem under its own field; nothing goes while any stands.
        const QMap<QString, QString> problems = m_setup.edit.problems(m_editing, m_form);
        bool any = false;
        for (FormField *f : m_form->fields()) {
            // A field without a problem gets an empty text, which takes away the message of an
            // earlier press.
            f->setError(problems.value(f->key()));
            any = any || !problems.value(f->key()).isEmpty();
        }
        if (any)
            co_return;
    } else if (const QString problem = m_setup.edit.problem(m_editing, m_form); !problem.isEmpty()) {
        RecordSession::showError(this, problem);
        co_return;
    }
    // The values checked now are the ones sent, whatever happens to the dialog meanwhile.
    const CallInput input = m_setup.edit.input(m_userId, m_editing, m_form);
    // A copy, so the wording for updates does not reach the page's other calls. The order counts:
    // updateTexts comes after the refusal prefix and can replace it, and the setup's timeout text
    // goes in last and stands.
    FailureTexts texts = m_setup.page.texts;
    texts.refusedPrefix = QStringLiteral("Failed to update reminder: ");
    m_setup.calls.updateTexts(texts);
    texts.sayErrorsAs(QStringLiteral("Error updating reminder: "));
    if (!m_setup.edit.timedOut.isEmpty())
        texts.timeout = m_setup.edit.timedOut;
    CallOptions options;
    options.slot = QStringLiteral("update");
    options.texts = texts;
    options.busy = {m_update};
    // Where the dialog has a Cancel button, it is held busy along with Update while the call runs.
    if (auto *cancel = modal->findChild<QPushButton *>(QStringLiteral("cancelEdit")))
        options.busy.append(cancel);
    // Ring and button belong to the dialog and may go with it before the answer comes, so both are
    // guarded. The idle caption is read before the busy one replaces it, to be put back later.
    QPointer<ButtonRing> ring;
    QPointer<QPushButton> update = m_update;
    const QString idle = m_update->text();
    const QString &busy = m_setup.edit.busyText;
    if (m_setup.edit.pairs || !busy.isEmpty()) {
        // A ring left from an earlier press that failed is used again, so rings do not pile up on
        // the button.
        ring = m_update->findChild<ButtonRing *>();
        if (!ring)
            ring = busy.isEmpty() ? new ButtonRing(m_update, 18, Qt::white, ButtonRing::Place::Alone)
                                  : new ButtonRing(m_update, 16, Qt::white, ButtonRing::Place::Icon);
        if (!busy.isEmpty())
            m_update->setText(busy);
        ring->setRunning(true);
    }
    // An edit changes records whatever its call's words say ("get_…" with "update": 1).
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(CallShape(m_setup.calls.update).changing(), input, options);
    if (ring)
        ring->setRunning(false);
    if (update && !busy.isEmpty())
        update->setText(idle);
    if (outcome.dropped || !outcome)
        co_return;
    // The pill is shown while this page is the one on view; a page with a pill that is covered
    // says nothing, and a page without one uses the snack bar.
    if (m_saved && Navigator::isShown(this)) {
        m_saved->showSuccess(m_setup.edit.updated);
        // After showSuccess, because the pill's width follows from the text it has just been
        // given.
        placeSaved();
        m_saved->raise();
    } else if (!m_saved) {
        SnackBar::show(this, m_setup.edit.updated, {m_setup.edit.updatedColor, 3000});
    }
    // Only the dialog this save belongs to closes.
    if (modal)
        modal->finish();
    // The new list comes from the server, so the edited record appears with its filters, counts
    // and place worked out afresh.
    loadReminders();
}

QString ReminderRecordsPage::savedText() const { return m_saved ? m_saved->shownText() : QString(); }
QWidget *ReminderRecordsPage::savedPill() const { return m_saved; }

// Centres the pill near the top of its parent, at the width its text asks for within limits.
void ReminderRecordsPage::placeSaved()
{
    if (!m_saved || !m_saved->parentWidget())
        return;
    // Leaves 16 at each side.
    const int room = m_saved->parentWidget()->width() - 32;
    // The lower bound shrinks with the room, since qBound needs its minimum not to exceed its
    // maximum. In a parent 1000 wide a hint of 260 stays 260 and starts at 370; in one 200 wide
    // the room is 168, so the pill is 168 wide and starts at 16.
    const int w = qBound(qMin(200, room), m_saved->sizeHint().width(), room);
    m_saved->setGeometry((m_saved->parentWidget()->width() - w) / 2, 12, w, m_saved->sizeHint().height());
}

#include "moc_reminder_records.cpp"
