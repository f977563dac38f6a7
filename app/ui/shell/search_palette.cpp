/*
 * Shows the search palette, narrows its entries as the user types and opens the chosen one. Cards
 * are built once; after that, filtering only works with indices into the full entry list: one list
 * holds the matches, a second holds them in display order, and the highlight is a position in that
 * second list. Choosing an entry closes the palette first and opens the screen after a short
 * delay, so that path relies on copies and a guarded navigator pointer instead of the palette
 * itself. Form entries take one more step, through the action list, and a design saved on the
 * opened screen is reported back.
 */
#include "search_palette.h"

#include "choosing_next.h"
#include "core/clock.h"
#include "providers/user_data_provider.h"
#include "search_palette_icons.h"
#include "search_palette_widgets.h"
#include "shell_context.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"
#include "ui/search_field.h"
#include "ui/theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolButton>

namespace {
constexpr int kColumn = 920; // widest the field and the cards grow
constexpr int kOpenDelayMs = 100;
const QColor &kPageBackground = Tokens::Palette::pageBackground;

QString hintOf(BusinessKind kind)
{
    // There is no default case, so the compiler can warn when a kind is added to the enum but not
    // handled here. A value outside the enum falls through to the call after the switch.
    switch (kind) {
    case BusinessKind::Gym: return QStringLiteral("Search members, fees, reports…");
    case BusinessKind::Hotel: return QStringLiteral("Search anything...");
    case BusinessKind::Institute: return QStringLiteral("Search students, fees, reports…");
    case BusinessKind::Library: return QStringLiteral("Search library tools & records...");
    }
    BusinessKinds::outOfRange(kind);
}

// A widget kept in a centred column no wider than kColumn.
QWidget *centred(QWidget *inner, QWidget *parent, const QMargins &margins = {})
{
    auto *outer = new QWidget(parent);
    auto *row = new QHBoxLayout(outer);
    row->setContentsMargins(margins);
    // The stretches of 1, 100 and 1 give the inner widget nearly all the width until it reaches
    // its maximum; the side stretches then share the rest. With 1320 pixels inside the margins,
    // the inner widget gets 920 and each side 200.
    row->addStretch(1);
    // Both callers create the inner widget without a parent, so this is where it gains an owner.
    inner->setParent(outer);
    inner->setMaximumWidth(kColumn);
    row->addWidget(inner, 100);
    row->addStretch(1);
    return outer;
}

// What a screen opened from the palette is given.
ScreenContext contextOf(BusinessKind kind, const SearchPaletteParams &params, const QVariantMap &args)
{
    ScreenContext context;
    context.kind = kind;
    context.user.userId = params.userId.value_or(QString());
    context.user.email = params.userEmail.value_or(QString());
    context.user.name = params.userName.value_or(QString());
    // With no design known, the screen is given design 1.
    context.user.selectedTemplate = params.templateId.value_or(1);
    context.args = args;
    return context;
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle after the first suspension. The account is refreshed before `told` runs,
// so a listener that reads it finds the new data. Nobody waits for the task, so `told` may run
// after the picker has closed and must still be callable then.
QCoro::Task<> refreshThenTell(std::function<void(int)> told, int templateId)
{
    co_await UserDataProvider::instance().refreshUserData();
    if (told)
        told(templateId);
}

// A design the opened picker saves: new receipts take theirs from the
// account record, so it is asked of the back end again; then the opener,
// when it listens, is told.
void reportTemplate(QWidget *page, std::function<void(int)> told)
{
    // The page is known only as a QWidget, so the signal is looked up by its text signature. A
    // screen takes part simply by declaring templateSaved(int); any other screen is left alone.
    if (!page || page->metaObject()->indexOfSignal("templateSaved(int)") < 0)
        return;
    // The refresh runs on each save even when `told` is empty, since new receipts depend on the
    // account record whether or not the opener listens.
    auto *relay = new SearchTemplateRelay([told = std::move(told)](int templateId) { refreshThenTell(told, templateId); }, page);
    QObject::connect(page, SIGNAL(templateSaved(int)), relay, SLOT(take(int)));
}

QWidget *openOn(Navigator *nav, const QString &screen, const ScreenContext &context)
{
    // The navigator can be destroyed during the delay before a screen opens, which leaves the
    // callers' guarded pointer null.
    if (!nav || screen.isEmpty())
        return nullptr;
    QWidget *page = nav->host([&] { return ScreenCatalogue::build(screen, context); });
    nav->push(page);
    return page;
}
} // namespace

// The build order matters. buildHeader sets m_field and m_clear, the cards are created under
// m_results, and the first filterSearchResults call needs all of these as well as m_list, m_body,
// m_empty and m_count.
SearchPaletteScreen::SearchPaletteScreen(BusinessKind kind, SearchPaletteParams params, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("searchPalette"));
    ChoosingNext::whileShown(this);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(buildHeader());

    m_body = new QStackedLayout;
    page->addLayout(m_body, 1);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("resultsList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::setStyleRole(m_scroll, QStringLiteral("paletteResults"));
    auto *column = new QWidget;
    m_list = new QVBoxLayout(column);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(10);
    m_results = centred(column, nullptr, QMargins(20, 18, 20, 24));
    m_results->setAutoFillBackground(false);
    m_scroll->setWidget(m_results);
    m_body->addWidget(m_scroll);
    m_empty = buildEmptyState();
    m_body->addWidget(m_empty);

    m_count = new QLabel(column);
    m_count->setObjectName(QStringLiteral("resultCount"));
    Theme::setText(m_count, {13, QFont::DemiBold}, Tokens::Palette::count);
    m_count->setContentsMargins(4, 0, 4, 0);
    m_count->hide();

    initializeSearchItems();
    // Card i belongs to entry i, and the rest of the class uses one index for both lists. Entries
    // must not be added, removed or reordered after this loop.
    for (int i = 0; i < m_allResults.size(); ++i)
        m_cards.append(buildSearchResultCard(i));
    // Only the institute groups its results. Each category among the entries, the menu's included,
    // gets one label here, and showResults relies on that when it looks labels up without checking
    // for null.
    if (m_kind == BusinessKind::Institute)
        for (const GlobalSearchEntry &e : std::as_const(m_allResults))
            if (!m_groupLabels.contains(e.category)) {
                auto *label = new SearchCategoryLabel(e.category, PaletteLook::of(m_kind), column);
                label->hide();
                m_groupLabels.insert(e.category, label);
            }

    connect(m_field, &QLineEdit::textChanged, this, &SearchPaletteScreen::filterSearchResults);
    // The untouched field has sent no textChanged yet, so the first list has to be filled by a
    // direct call.
    filterSearchResults();
    setFocusProxy(m_field);
}

QWidget *SearchPaletteScreen::buildHeader()
{
    const PaletteLook look = PaletteLook::of(m_kind);
    const bool institute = m_kind == BusinessKind::Institute;
    auto *header = new SearchPaletteHeader(look, institute, this);

    auto *back = new QToolButton(header);
    back->setObjectName(QStringLiteral("backButton"));
    back->setToolTip(tr("Back"));
    back->setAccessibleName(tr("Back"));
    back->setIcon(PaletteIcons::icon(PaletteIcons::ArrowBack, Qt::white, 24));
    back->setIconSize(QSize(24, 24));
    back->setFixedSize(42, 42);
    back->setCursor(Qt::PointingHandCursor);
    // Clicking the button leaves the focus in the search field, so typing and the arrow keys go on
    // working there.
    back->setFocusPolicy(Qt::NoFocus);
    Theme::setStyleRole(back, QStringLiteral("paletteBack"));
    connect(back, &QToolButton::clicked, this, &SearchPaletteScreen::navigateBackToDashboard);

    SearchField::Look fieldLook;
    fieldLook.role = QStringLiteral("paletteSearch");
    fieldLook.iconColor = Tokens::Palette::fieldIcon;
    fieldLook.iconSize = 22;
    fieldLook.clearColor = Tokens::Palette::fieldIcon;
    fieldLook.minimumHeight = 48;
    auto *field = new SearchField(fieldLook, {.placeholder = hintOf(m_kind)}, header);
    Theme::setBrand(field, m_kind);
    m_field = field;
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setAccessibleName(tr("Search"));
    m_clear = field->clearAction();
    m_clear->setObjectName(QStringLiteral("clearSearch"));
    // The field has the focus while the user types and sees key presses first, so the palette has
    // to step in ahead of it to use the arrows, Enter and Escape.
    m_field->installEventFilter(this);

    auto *inner = new QWidget;
    auto *col = new QVBoxLayout(inner);
    col->setContentsMargins(0, 0, 0, 0);
    // The institute puts the back button and a title above the field; the other kinds put the
    // button and the field in one row.
    if (institute) {
        auto *row = new QHBoxLayout;
        row->setSpacing(14);
        row->addWidget(back);
        auto *title = new QLabel(QStringLiteral("Global Search"), inner);
        title->setObjectName(QStringLiteral("paletteTitle"));
        Theme::setText(title, Tokens::Type::display, Qt::white);
        row->addWidget(title, 1);
        col->setSpacing(16);
        col->addLayout(row);
        col->addWidget(m_field);
    } else {
        auto *row = new QHBoxLayout;
        row->setSpacing(14);
        row->addWidget(back);
        row->addWidget(m_field, 1);
        col->addLayout(row);
    }
    auto *outer = new QVBoxLayout(header);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(centred(inner, header, institute ? QMargins(20, 22, 20, 28) : QMargins(16, 14, 20, 14)));
    return header;
}

void SearchPaletteScreen::initializeSearchItems()
{
    // The catalogue's entries must come first, because allResults() cuts the list at
    // m_catalogueSize. With 30 catalogue entries and 12 from the menu, indices 0 to 29 are the
    // catalogue, 30 to 41 the menu, and allResults() returns the first 30.
    m_allResults = SearchCatalogue::entries(m_kind, m_params);
    m_catalogueSize = m_allResults.size();
    m_allResults += SearchCatalogue::menuEntries(m_kind, m_allResults);
}

SearchResultCard *SearchPaletteScreen::buildSearchResultCard(int index)
{
    auto *card = new SearchResultCard(m_kind, m_allResults.at(index), m_results);
    // Hidden until showResults gives it a place in the layout; otherwise it would appear with its
    // parent, outside the list.
    card->hide();
    // A non-zero glyph is drawn in the vertical's colours at the screen's pixel ratio; zero means
    // the entry has an image to load instead.
    if (const char16_t glyph = m_allResults.at(index).glyph) {
        const PaletteLook look = PaletteLook::of(m_kind);
        card->picture()->showPicture(SearchCatalogue::glyphPicture(glyph, look.accentDark, look.accent, card->picture()->width(),
                                                            devicePixelRatioF()));
    } else {
        card->picture()->load(m_allResults.at(index).imageUrl);
    }
    // The lambda keeps the index and looks the entry up on activation, which works because the
    // list stays fixed once the cards exist.
    connect(card, &SearchResultCard::activated, this, [this, index] { navigateToPage(m_allResults.at(index)); });
    return card;
}

QWidget *SearchPaletteScreen::buildEmptyState()
{
    // Built once and swapped in by showResults when nothing matches. The wording does not mention
    // the query, so it never needs updating.
    const PaletteLook look = PaletteLook::of(m_kind);
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("emptyState"));
    auto *col = new QVBoxLayout(box);
    col->setAlignment(Qt::AlignCenter);
    col->setSpacing(10);
    auto *circle = new QLabel(box);
    circle->setFixedSize(104, 104);
    circle->setAlignment(Qt::AlignCenter);
    circle->setPixmap(PaletteIcons::pixmap(PaletteIcons::SearchOff, look.accent, 52, devicePixelRatioF()));
    QColor soft = look.soft();
    Theme::setStyleRole(circle, QStringLiteral("softCircle"));
    Theme::setRoleColors(circle, soft);
    auto *title = new QLabel(QStringLiteral("No results found"), box);
    title->setObjectName(QStringLiteral("emptyTitle"));
    title->setAlignment(Qt::AlignCenter);
    Theme::setText(title, {19, QFont::Bold}, Tokens::text);
    title->setContentsMargins(0, 8, 0, 0);
    auto *hint = new QLabel(m_kind == BusinessKind::Institute ? QStringLiteral("Try a different keyword or check the spelling")
                                                               : QStringLiteral("Try searching with different keywords"),
                            box);
    hint->setObjectName(QStringLiteral("emptyHint"));
    hint->setAlignment(Qt::AlignCenter);
    Theme::setText(hint, Tokens::Type::bodySmall, Tokens::mutedText);
    col->addWidget(circle, 0, Qt::AlignHCenter);
    col->addWidget(title);
    col->addWidget(hint);
    return box;
}

void SearchPaletteScreen::filterSearchResults()
{
    // Each change searches the full list again instead of narrowing the previous matches, so
    // deleting a character brings entries back.
    m_filtered = SearchCatalogue::matching(m_allResults, m_field->text(), m_kind == BusinessKind::Institute);
    m_clear->setVisible(!m_field->text().isEmpty());
    showResults();
}

QList<GlobalSearchEntry> SearchPaletteScreen::filteredResults() const
{
    // Returns the matches in catalogue order, which for the institute can differ from the order on
    // screen, since its cards are grouped by category.
    QList<GlobalSearchEntry> out;
    for (int i : m_filtered)
        out.append(m_allResults.at(i));
    return out;
}

namespace {
// The line counting the results above them; the gym and the hotel have none.
QString paletteResultCount(BusinessKind kind, int n)
{
    // For the institute, 1 gives "1 result found" and 3 gives "3 results found"; the library
    // leaves out "found". An empty string tells showResults to leave the line out.
    switch (kind) {
    case BusinessKind::Institute:
        return QString::number(n) + QStringLiteral(" result") + (n == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" found");
    case BusinessKind::Library: return QString::number(n) + (n == 1 ? QStringLiteral(" result") : QStringLiteral(" results"));
    case BusinessKind::Gym:
    case BusinessKind::Hotel: return {};
    }
    BusinessKinds::outOfRange(kind);
}
} // namespace

void SearchPaletteScreen::showResults()
{
    // This has to come before m_shown is rebuilt: the highlight is a position in the old order,
    // and afterwards it would point at another card or at none.
    setHighlight(-1);
    while (QLayoutItem *item = m_list->takeAt(0))
        delete item; // the widgets stay, only their places go
    // A widget taken out of the layout stays visible at its old position, so everything is hidden
    // first and only the matches are shown again.
    for (auto *card : std::as_const(m_cards))
        card->hide();
    for (auto *label : std::as_const(m_groupLabels))
        label->hide();

    const int n = int(m_filtered.size());
    if (const QString count = paletteResultCount(m_kind, n); !count.isEmpty()) {
        m_count->setText(count);
        m_list->addWidget(m_count);
        m_count->show();
    }

    m_shown.clear();
    if (m_kind == BusinessKind::Institute) {
        // Groups in the order their category first occurs among the results.
        QStringList groups;
        for (int i : std::as_const(m_filtered))
            if (!groups.contains(m_allResults.at(i).category))
                groups.append(m_allResults.at(i).category);
        // Cards are gathered under their group, and m_shown records that order so the arrow keys
        // follow what the user sees. If matches 0, 1, 2 and 3 have categories A, B, A and C, the
        // groups are A, B, C and m_shown becomes 0, 2, 1, 3.
        for (const QString &group : std::as_const(groups)) {
            SearchCategoryLabel *label = m_groupLabels.value(group);
            m_list->addWidget(label);
            label->show();
            for (int i : std::as_const(m_filtered))
                if (m_allResults.at(i).category == group) {
                    m_shown.append(i);
                    m_list->addWidget(m_cards.at(i));
                    m_cards.at(i)->show();
                }
        }
    } else {
        m_shown = m_filtered;
        for (int i : std::as_const(m_shown)) {
            m_list->addWidget(m_cards.at(i));
            m_cards.at(i)->show();
        }
    }
    // Takes up the spare height so that a few cards stay at the top instead of spreading out. The
    // clearing loop above removes it again on the next pass.
    m_list->addStretch(1);
    m_body->setCurrentWidget(m_filtered.isEmpty() ? m_empty : m_scroll);
    // A new query starts at its first result, not at the scroll position left by the last one.
    m_scroll->verticalScrollBar()->setValue(0);
}

// `position` counts within m_shown, not m_allResults. Passing -1, or anything past the end, just
// clears the highlight; the old card is reset before the new position is stored.
void SearchPaletteScreen::setHighlight(int position)
{
    if (m_highlight >= 0 && m_highlight < m_shown.size())
        m_cards.at(m_shown.at(m_highlight))->setHighlighted(false);
    m_highlight = position;
    if (position < 0 || position >= m_shown.size())
        return;
    SearchResultCard *card = m_cards.at(m_shown.at(position));
    card->setHighlighted(true);
    m_scroll->ensureWidgetVisible(card, 0, 24);
}

void SearchPaletteScreen::moveHighlight(int step)
{
    if (m_shown.isEmpty())
        return;
    // With nothing highlighted, any step down picks the first card and any step up the last,
    // whatever the step's size. After that the position is clamped, with no wrapping. With 8
    // cards, Page Down goes from none to 0, then 5, then 7, and stays there.
    const int next = m_highlight < 0 ? (step > 0 ? 0 : int(m_shown.size()) - 1)
                                     : qBound(0, m_highlight + step, int(m_shown.size()) - 1);
    setHighlight(next);
}

bool SearchPaletteScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the key from the line edit. Keys not listed here, such as letters, go
    // through to it and edit the query.
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Down: moveHighlight(1); return true;
        case Qt::Key_Up: moveHighlight(-1); return true;
        case Qt::Key_PageDown: moveHighlight(5); return true;
        case Qt::Key_PageUp: moveHighlight(-5); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter opens only a card chosen with the arrows.
            if (m_highlight >= 0 && m_highlight < m_shown.size())
                navigateToPage(m_allResults.at(m_shown.at(m_highlight)));
            // Enter is consumed even when no card is highlighted, so it does nothing then.
            return true;
        case Qt::Key_Escape:
            navigateBackToDashboard();
            return true;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchPaletteScreen::keyPressEvent(QKeyEvent *event)
{
    // Reached when the focus is elsewhere in the palette, or when the field leaves a key
    // unhandled; the event filter does not deal with Key_Back.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        navigateBackToDashboard();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SearchPaletteScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), kPageBackground);
}

void SearchPaletteScreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        navigateBackToDashboard();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SearchPaletteScreen::navigateBackToDashboard()
{
    Navigator *nav = Navigator::of(this);
    // Without a navigator the palette is a plain window of its own and is simply closed.
    if (!nav) {
        close();
        return;
    }
    // A second back press or click can arrive when the palette is no longer the current page;
    // going on would pop a page that isn't the palette.
    if (!Navigator::isCurrent(this))
        return;
    // Popping the only page would leave the navigator with nothing to show, so it is reset to the
    // dashboard instead.
    if (nav->depth() > 1)
        nav->pop();
    else
        nav->resetToNamed(BusinessKinds::dashboardRoute(m_kind));
}

void SearchPaletteScreen::navigateToPage(const GlobalSearchEntry &entry)
{
    // Everything the open needs is copied: the palette is gone by then.
    QPointer<Navigator> nav = Navigator::of(this);
    // Checked here as well as in navigateBackToDashboard, because that call would return quietly
    // and the screen would still be opened. A second activation therefore doesn't open the screen
    // twice.
    if (!nav || !Navigator::isCurrent(this))
        return;
    const BusinessKind kind = m_kind;
    const SearchPaletteParams params = m_params;
    // `entry` refers to an element of m_allResults, which goes away with the palette, so the copy
    // must be made before the palette closes.
    const GlobalSearchEntry chosen = entry;
    navigateBackToDashboard();
    // A form entry without an action id falls back to its page. An entry with neither only closes
    // the palette.
    if (chosen.isForm && !chosen.action.isEmpty()) {
        handleFormAction(nav, kind, params, chosen.action, chosen.args);
    } else if (!chosen.page.isEmpty()) {
        Timing::singleShot(kOpenDelayMs, nav, [nav, kind, params, chosen] {
            openOn(nav, chosen.page, contextOf(kind, params, chosen.pageArgs));
        });
    }
}

void SearchPaletteScreen::handleFormAction(Navigator *navigator, BusinessKind kind, const SearchPaletteParams &params,
                                           const QString &action, const QVariantMap &args)
{
    // The method is static and everything is captured by value, since the palette may be deleted
    // before the timer fires. The guarded pointer turns null if the navigator goes too.
    QPointer<Navigator> nav = navigator;
    if (!nav)
        return;
    Timing::singleShot(kOpenDelayMs, nav, [nav, kind, params, action, args] {
        const QList<SearchFormAction> actions = SearchCatalogue::formActions(kind);
        const auto it = std::find_if(actions.begin(), actions.end(),
                                     [&](const SearchFormAction &a) { return a.action == action; });
        // Only the hotel can hand an unknown action to its opener, and only when a callback was
        // given. For the other kinds, nothing more happens once the palette has closed.
        if (it == actions.end()) {
            if (kind == BusinessKind::Hotel && params.onUnhandledAction)
                params.onUnhandledAction(action, args);
            return;
        }
        // `arguments` must hold a function, because calling an empty std::function throws.
        // formAction supplies one returning an empty map when none is given.
        QWidget *page = openOn(nav, it->screen, contextOf(kind, params, it->arguments(args)));
        // Called for each form screen: an action that doesn't report designs passes an empty
        // callback, so a save still refreshes the account but the opener isn't told.
        reportTemplate(page, it->reportsTemplate ? params.onTemplateChanged : std::function<void(int)>());
    });
}

namespace SearchPalette {

SearchPaletteScreen *create(BusinessKind kind, SearchPaletteParams params)
{
    // The palettes are created without a parent, so the caller has to take ownership; open() does
    // so by pushing the palette on a navigator.
    switch (kind) {
    case BusinessKind::Gym: return new GymGlobalSearchScreen(std::move(params));
    case BusinessKind::Hotel: return new GlobalSearchScreen(std::move(params));
    case BusinessKind::Institute: return new InstituteGlobalSearchScreen(std::move(params));
    case BusinessKind::Library: return new LibraryGlobalSearchScreen(std::move(params));
    }
    BusinessKinds::outOfRange(kind);
}

SearchPaletteScreen *open(QWidget *from, BusinessKind kind, SearchPaletteParams params)
{
    // `from` may be the navigator itself or a widget inside one. The search is finished before the
    // palette is created, so a failure leaves no palette without an owner.
    Navigator *nav = qobject_cast<Navigator *>(from);
    if (!nav)
        nav = Navigator::of(from);
    if (!nav)
        return nullptr;
    SearchPaletteScreen *palette = create(kind, std::move(params));
    nav->push(palette);
    return palette;
}

} // namespace SearchPalette

void ShellParts::openSearchPalette(QWidget *from, BusinessKind kind, const SignedInUser &user,
                                   std::function<void(int)> templateSaved)
{
    // onUnhandledAction stays unset, so a hotel action with no matching entry does nothing when
    // the palette was opened this way. If `from` has no navigator, no palette appears and
    // `templateSaved` is never called.
    SearchPaletteParams params;
    params.userId = user.userId;
    params.userEmail = user.email;
    params.userName = user.name;
    params.templateId = user.selectedTemplate;
    params.onTemplateChanged = std::move(templateSaved);
    SearchPalette::open(from, kind, std::move(params));
}

#include "moc_search_palette.cpp"
