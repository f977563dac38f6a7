/*
 * Builds a list page from its setup and runs its loads and deletes. The constructor assembles
 * filter, search, view, states and loader, leaving out what the setup does not ask for. A load
 * goes through start(): it reads the account, gathers the filter and search into a ListQuery and
 * hands that to the loader, whose answer comes back in onLoaded or onFailed. Those two write the
 * model, m_shown and m_error, and showState then turns that state into what is seen, so it has to
 * run after a change to any of them. A delete goes from confirmDelete through deleteRecord to
 * runDelete. The coroutines can outlive the page, so they hold a QPointer to it and test that
 * after an await before touching a member.
 */
#include "ui/lists/list_page.h"
#include "ui/over_page_top.h"
#include "ui/lists/list_failure.h"

#include "ui/popup/popup.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/lists/list_view.h"
#include "ui/glass/glass_dialog.h"
#include "ui/glass/glass_style.h"
#include "ui/navigator.h"
#include "ui/icons.h"
#include "ui/spinner.h"
#include "ui/tokens.h"
#include "ui/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QJsonDocument>
#include "ui/forms/start_screen.h"
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

// A white veil at 90 % (or the look's ground) over the whole page, a ring
// and words in its middle.
class LoadingVeil : public PageCover
{
public:
    // Each colour of the look falls back by itself, so a setup may give only the ring or only the
    // ground. The veil starts hidden; showState shows it and raises it for each busy state.
    LoadingVeil(const ListPageSetup::LoadingVeil &look, QWidget *page)
        : PageCover(look.ground.isValid() ? look.ground : QColor(255, 255, 255, 230), page)
    {
        setObjectName(QStringLiteral("loadingVeil"));
        auto *v = new QVBoxLayout(this);
        v->setSpacing(15);
        v->addStretch(1);
        auto *ring = new Spinner(50, this);
        ring->setColors(look.ring.isValid() ? look.ring : Tokens::primary, Qt::transparent, 5);
        v->addWidget(ring, 0, Qt::AlignHCenter);
        auto *words = new QLabel(look.words, this);
        words->setObjectName(QStringLiteral("loadingVeilWords"));
        Theme::setText(words, Tokens::TextStyle{16, QFont::Medium}, look.ink.isValid() ? look.ink : Tokens::primary);
        v->addWidget(words, 0, Qt::AlignHCenter);
        v->addStretch(1);
        hide();
    }
};

// The page's own ground under what floats over its head: the first of what
// lies under it that paints a background (a scrolled page's own, a styled
// page's), else none.
bool paintGroundUnder(QPainter &p, const QWidget *over)
{
    // Candidates run from the nearest to the farthest. For a scroll area its content comes first,
    // then the viewport, then the area itself, as that is the order in which they cover each
    // other. The content is added by hand because the floating widget may stand beside it, where
    // the walk up the parents would miss it. A widget met twice is merely tested twice.
    QList<const QWidget *> under;
    for (const QWidget *w = over->parentWidget(); w; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<const QScrollArea *>(w); scroll && scroll->widget())
            under << scroll->widget();
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(w))
            under << area->viewport();
        under << w;
    }
    for (const QWidget *w : std::as_const(under)) {
        // A widget counts as painting a ground if it has a style sheet background or fills itself
        // from its palette; others let what lies behind them through and are passed over.
        const bool styled = w->testAttribute(Qt::WA_StyledBackground);
        if (!styled && !w->autoFillBackground())
            continue;
        // The painter's origin is the corner of the floating widget, so the ground is shifted by
        // the distance between the two in the window. With the ground at (0, 56) and the floating
        // widget at (16, 72) the shift is (-16, -16), and a gradient or picture lines up with what
        // is around it.
        p.save();
        // Beside it as much as above it (a scrolled page's view and content).
        p.translate(QPointF(w->mapTo(w->window(), QPoint()) - over->mapTo(over->window(), QPoint())));
        if (styled) {
            QStyleOption option;
            option.initFrom(w);
            w->style()->drawPrimitive(QStyle::PE_Widget, &option, &p, w);
        } else {
            p.fillRect(w->rect(), w->palette().brush(w->backgroundRole()));
        }
        p.restore();
        return true;
    }
    return false;
}

} // namespace

// The setup is moved into m_page, so from here on only m_page may be read. m_calls takes its
// failure words from m_page, which relies on m_page being declared before it in the class.
ListPage::ListPage(ListPageSetup setup, QWidget *parent)
    : QWidget(parent), m_page(std::move(setup)), m_calls(this, m_page.failures)
{
    setObjectName(m_page.screenName);
    m_frame = FormPageFrame::fill(this, m_page.title, m_page.icon);
    // The two-colour band needs exactly two entries in brandFill; with none, one or three the
    // plain band is used.
    if (m_page.brandBand) {
        const QColor ink = m_page.brandInk.isValid() ? m_page.brandInk : Tokens::primary;
        if (m_page.brandFill.size() == 2)
            m_frame->header()->setBrandBand(ink, m_page.brandFill.first(), m_page.brandFill.last());
        else
            m_frame->header()->setBrandBand(ink);
    }
    if (m_page.emailSubtitle)
        if (const auto who = RecordSession::current())
            m_frame->header()->setSubtitle(who->email);
    connect(m_frame, &FormPageFrame::backRequested, this, [this] { RecordSession::leave(this, m_page.back, m_page.business); });
    // A page whose owner called load() before showing it has m_started set already, so its first
    // showing does not send the request a second time.
    connect(m_frame, &FormPageFrame::firstShown, this, [this] {
        if (!m_started)
            load();
    });

    auto *body = new QWidget;
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(16, 16, 16, 16);
    // m_say stays unset without this hook, and say() then falls back to RecordSession's messages.
    // The call runner's errors are led to the same place, so that load and delete failures do not
    // appear in two different spots.
    if (m_page.messages) {
        m_say = m_page.messages(m_column);
        m_calls.setErrorPresenter([this](const QString &message) { m_say(true, message); });
    }
    if (m_page.period) {
        m_period = new PeriodFilter(*m_page.period);
        m_column->addWidget(m_period);
        connect(m_period, &PeriodFilter::applied, this, [this] { start(m_page.periodLoadsInPlace); });
        connect(m_period, &PeriodFilter::refused, this, [this](const QString &why) {
            if (!why.isEmpty())
                say(true, why);
        });
    }

    m_model = new ListModel(this);
    m_model->setColumns(m_page.columns);
    if (m_page.card)
        m_model->setCard(m_page.card);

    // Two kinds of search share this field. One on the device narrows the model's records through
    // `narrowed` and sends nothing; one for the back end comes through `submitted` and starts a
    // load, its text going into the query.
    if (m_page.search.where != ListSearchSetup::Where::None) {
        m_searchField = new QLineEdit;
        m_searchField->setObjectName(QStringLiteral("search"));
        m_searchField->setClearButtonEnabled(true);
        if (m_page.search.mark)
            m_searchField->addAction(Icons::icon(Icons::search, Tokens::Forms::icon, 20), QLineEdit::LeadingPosition);
        m_search = new ListSearch(m_searchField, m_page.search, this);
        QPushButton *go = nullptr;
        if (!m_page.search.button.isEmpty()) {
            go = new QPushButton(m_page.search.button);
            go->setObjectName(QStringLiteral("searchButton"));
            go->setProperty("kind", "primary");
            m_search->setButtons(go, nullptr);
        }
        auto *row = new QHBoxLayout;
        row->addWidget(m_searchField, 1);
        if (go)
            row->addWidget(go);
        // A search the back end applies goes with the period's Apply (in its fields' look).
        if (m_period && !m_search->onDevice()) {
            auto *searchRow = new QWidget;
            row->setContentsMargins(0, 0, 0, 0);
            searchRow->setLayout(row);
            m_period->addRow(searchRow);
        } else {
            m_column->addWidget(withFieldLook(row));
        }
        // Keys are set only for a search on the device; a back-end search leaves the matching to
        // the answer it gets.
        if (m_search->onDevice() && !m_page.search.keys.isEmpty())
            m_model->setSearchKeys(m_page.search.keys);
        connect(m_search, &ListSearch::narrowed, this, [this](const QString &text) {
            m_model->setSearch(text);
            showState();
        });
        connect(m_search, &ListSearch::submitted, this, [this] { start(m_page.searchLoadsInPlace); });
    }

    m_view = new ListView(m_model, m_page.cardView ? m_page.cardView(m_model) : nullptr);
    m_view->cards()->setObjectName(m_page.listName);
    // Tens of thousands of cards lay out a screenful at a time (a list that
    // grows with its page below does so by itself); a table's rows are of
    // one height and all laid out at once.
    if (m_page.columns.isEmpty() && !m_page.tableFrom)
        m_view->setRowsAhead(true);
    if (m_page.tableFrom)
        m_view->setTableFrom(*m_page.tableFrom);
    if (m_page.tableHead.isValid())
        m_view->setHeadColors(m_page.tableHead, m_page.tableHeadInk);
    if (m_page.tableSpreads)
        m_view->setColumnsSpread(true);
    if (m_page.tablePlainRows)
        m_view->setPlainRows(true);
    // `content` is what the states view is given: the bare list, or the scroll that holds both the
    // head and the list.
    QWidget *content = m_view;
    if (m_page.headScrollsWithList) {
        // One scroll for the head and the rows; the rows as tall as they are.
        m_view->setGrowsWithRows(true);
        auto *inside = new QWidget;
        inside->setObjectName(QStringLiteral("listColumn"));
        m_listHead = new QVBoxLayout(inside);
        m_listHead->setContentsMargins(0, 0, 0, 0);
        m_listHead->addWidget(m_view, 1);
        m_listScroll = new QScrollArea;
        m_listScroll->setObjectName(QStringLiteral("listScroll"));
        m_listScroll->setWidgetResizable(true);
        m_listScroll->setFrameShape(QFrame::NoFrame);
        m_listScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_listScroll->setWidget(inside);
        Glass::makeClear(m_listScroll);
        content = m_listScroll;
    }
    m_states = new ListStates(content, m_page.states);
    if (m_page.listGap >= 0)
        m_column->setSpacing(m_page.listGap);
    m_column->addWidget(m_states, 1);
    connect(m_states, &ListStates::retryRequested, this, [this] { load(); });
    // Only the search is cleared here; the chosen period stays.
    connect(m_states, &ListStates::clearRequested, this, [this] {
        if (m_search)
            m_search->clear();
    });

    // The loader comes after the model, view and states because its signals lead to handlers that
    // use all three. It must exist before the showState() at the end, which asks it for its state
    // once a load has started.
    m_loader = new ListLoader(m_calls, m_page.call, this);
    connect(m_loader, &ListLoader::loaded, this, &ListPage::onLoaded);
    connect(m_loader, &ListLoader::failed, this, &ListPage::onFailed);
    connect(m_view, &ListView::nearEnd, this, [this] { loadMore(); });
    if (m_page.nextPagePlaceholder)
        connect(m_loader, &ListLoader::loadingMoreChanged, m_view, &ListView::showMorePlaceholder);
    connect(m_view, &ListView::opened, this, &ListPage::openDetails);
    // "delete" and "view" are handled here only if the setup has a removal or details. Without
    // them the key goes on to onAction like any other, so a page can give these two a meaning of
    // its own.
    connect(m_view, &ListView::action, this, [this](const QString &key, const QJsonObject &record) {
        if (key == QLatin1String("delete") && m_page.removal)
            confirmDelete(record);
        else if (key == QLatin1String("view") && m_page.details)
            openDetails(record);
        else if (m_page.onAction)
            m_page.onAction(this, key, record);
    });
    QWidget *page = body;
    if (m_page.columnWidth > 0)
        body->setMaximumWidth(m_page.columnWidth);
    // Two layouts lead to a centred column: a scrolling page does it by the scroll's alignment,
    // while a fixed one with a width limit needs the wrapper below. With neither, the body itself
    // is the page.
    if (m_page.pageScrollsBelow > 0) {
        // Not a fixed least height: the rows grown below it must stretch the page.
        m_states->setLeastHeight(m_page.pageScrollsBelow);
        // One scroll bar: the rows scroll with the page, not inside it.
        m_view->setGrowsWithRows(true);
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("pageScroll"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(body);
        scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // What the page is wrapped in (a backdrop) shows through.
        if (m_page.around)
            Glass::makeClear(scroll);
        page = scroll;
    } else if (m_page.columnWidth > 0) {
        page = new QWidget;
        auto *centred = new QHBoxLayout(page);
        centred->setContentsMargins(0, 0, 0, 0);
        centred->addWidget(body);
    }
    // The selector names a property that only this widget carries. A bare background rule would
    // also be taken on by the child widgets and paint over their own look. WA_StyledBackground
    // makes a plain QWidget draw the rule, and it is also what paintGroundUnder looks for.
    if (m_page.ground.isValid()) {
        page->setAttribute(Qt::WA_StyledBackground);
        page->setProperty("listGround", true);
        page->setStyleSheet(QStringLiteral("QWidget[listGround=\"true\"] { background: %1; }").arg(m_page.ground.name()));
    }
    m_frame->setBody(m_page.around ? m_page.around(page) : page);
    if (m_page.veil)
        m_veil = new LoadingVeil(*m_page.veil, this);
    if (m_page.startScreen)
        m_startScreen = new PageStartScreen(*m_page.startScreen, this);
    // Nothing has been started yet, which showState counts as busy, so the page opens on its
    // loading look and not on a flash of the empty view.
    showState();
}

QWidget *ListPage::signInNeededView() const { return m_signInNeeded && m_signInNeeded->isVisible() ? m_signInNeeded.data() : nullptr; }

// Needs m_page.signInNeeded to be set, as it is read without a test; start() checks it first. A
// second call while the view exists does nothing, so repeated retries do not stack covers.
void ListPage::showSignInNeeded()
{
    if (m_signInNeeded)
        return;
    const ListPageSetup::SignInNeeded &words = *m_page.signInNeeded;
    // Over the page's body, under its title bar.
    QWidget *under = m_frame->body() ? m_frame->body() : this;
    auto *view = new PageCover(Tokens::Palette::pageBackground, under);
    view->setObjectName(QStringLiteral("signInNeeded"));
    auto *v = new QVBoxLayout(view);
    v->setContentsMargins(24, 24, 24, 24);
    v->setSpacing(12);
    v->addStretch(1);
    auto *mark = new QLabel(view);
    mark->setPixmap(Icons::pixmap(MaterialIcon(0xe000) /* error */, Tokens::error, 72, devicePixelRatioF()));
    v->addWidget(mark, 0, Qt::AlignHCenter);
    auto *heading = new QLabel(words.heading, view);
    heading->setObjectName(QStringLiteral("signInNeededHeading"));
    Theme::setText(heading, Tokens::TextStyle{22, QFont::Bold}, Tokens::textStrong);
    v->addWidget(heading, 0, Qt::AlignHCenter);
    auto *text = new QLabel(words.text, view);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    Theme::setText(text, Tokens::Type::body, Tokens::text);
    v->addWidget(text);
    const auto button = [&](const QString &label, const char *name, bool filled) {
        auto *b = new QPushButton(label, view);
        b->setObjectName(QString::fromLatin1(name));
        b->setCursor(Qt::PointingHandCursor);
        if (filled) {
            Theme::setStyleRole(b, QStringLiteral("promptFilled"));
            const QColor ink = m_frame->accent().strong;
            Theme::setRoleColors(b, ink, ink.lighter(130));
            b->setMinimumSize(200, 44);
        } else {
            Theme::setStyleRole(b, QStringLiteral("linkButton"));
        }
        v->addWidget(b, 0, Qt::AlignHCenter);
        return b;
    };
    // Retry runs a whole start(): the account is read again, and the view goes away there once the
    // user id is usable.
    connect(button(words.retry, "retrySignIn", true), &QPushButton::clicked, this, [this] { start(false); });
    connect(button(words.leave, "leaveSignIn", false), &QPushButton::clicked, this,
            [this] { RecordSession::leave(this, m_page.back, m_page.business); });
    if (!words.relogin.isEmpty())
        connect(button(words.relogin, "reloginSignIn", false), &QPushButton::clicked, this,
                [this] { askLogout(QPointer<QWidget>(this)); });
    v->addStretch(2);
    // Held by a QPointer, which turns null when the view is deleted, so a later load without a
    // user id can build a new one.
    m_signInNeeded = view;
    view->show();
    view->raise();
}

QCoro::Task<> ListPage::load()
{
    return start(false);
}

QCoro::Task<> ListPage::reloadInPlace()
{
    return start(true);
}

// Fills m_identity for the load that follows. False means either that no one is signed in or that
// the page went away during the await, so the caller has to test its own pointer before touching
// the page.
QCoro::Task<bool> ListPage::identify()
{
    QPointer<ListPage> self(this);
    const std::optional<RecordSession::Identity> who = co_await RecordSession::orLoseSession(this, m_page.signedOut);
    if (!self || !who)
        co_return false;
    m_identity = *who;
    co_return true;
}

QCoro::Task<> ListPage::start(bool inPlace)
{
    // Set before the first await: the page may be shown while the account is still being read, and
    // firstShown would otherwise start a second load.
    m_started = true;
    QPointer<ListPage> self(this);
    const bool signedIn = co_await identify();
    if (!self || !signedIn)
        co_return;
    // toLongLong gives 0 for text that is no number, so an empty id, "0", "abc" and "-3" all stop
    // here, while "42" goes on. With noUserId empty the test is skipped altogether.
    if (!m_page.noUserId.isEmpty() && m_identity.userId.toLongLong() <= 0) {
        say(true, m_page.noUserId);
        showState();
        if (m_page.signInNeeded)
            showSignInNeeded();
        emit userIdMissing();
        co_return;
    }
    // Deleted later and not at once, because this run may have been started by the view's own
    // retry button, whose click could still be on the stack.
    if (m_signInNeeded)
        m_signInNeeded->deleteLater();
    if (m_page.loadRefusal) {
        // The refusal becomes the error view only over an empty list. With rows on show they stay,
        // and nothing is sent.
        if (const QString refused = m_page.loadRefusal(); !refused.isEmpty()) {
            if (m_model->rowCount() == 0 && !m_page.failedLoadOnlySaid)
                m_error = refused;
            showState();
            co_return;
        }
    }
    ListQuery query;
    query.userId = m_identity.userId;
    query.userEmail = m_identity.email;
    query.period = m_period ? m_period->period() : Period::all();
    // Kept from the first load that gets this far, whether or not it succeeds, and not changed
    // after; periodNarrows compares later periods with it.
    if (!m_firstPeriod)
        m_firstPeriod = query.period;
    // A search on the device is left out of the query: its text does not change what is asked for,
    // only what the model shows of it.
    if (m_search && !m_search->onDevice())
        query.search = m_search->take();
    // In place: what is shown stays until the answer replaces it.
    m_inPlace = inPlace && m_model->rowCount() > 0;
    // An in-place load does not count as loading in showState, which then goes on to the error
    // branch; an old error left here would cover the rows meant to stay.
    m_error.clear();
    QList<QWidget *> busy = m_period ? m_period->busyControls() : QList<QWidget *>();
    // Controls added by the page may have been deleted since; their pointers are null by then and
    // are skipped.
    for (QWidget *control : std::as_const(m_loadBusy))
        if (control)
            busy << control;
    // The loader is loading once this returns (the request on its way).
    QCoro::Task<> reload = m_loader->reload(query, busy);
    showState();
    emit loadStarted();
    // Nothing after this touches the page, so no pointer test is needed. Anything added below
    // needs one.
    co_await reload;
}

QCoro::Task<> ListPage::loadMore()
{
    // The view may report its end again while a page is on its way; without this test each report
    // could ask for one more. A running first load blocks it too, since its answer replaces the
    // rows.
    if (!m_loader->hasMore() || m_loader->isLoading() || m_loader->isLoadingMore())
        co_return;
    co_await m_loader->loadMore();
}

void ListPage::addAboveList(QWidget *widget)
{
    // Each widget goes directly above the list, so they stand in the order of the calls: adding A
    // and then B gives A, B, list. With a shared scroll they go inside it, else into the page's
    // fixed column.
    if (m_listHead) {
        m_listHead->insertWidget(m_listHead->indexOf(m_view), widget);
        return;
    }
    m_column->insertWidget(m_column->indexOf(m_states), widget);
}

void ListPage::floatOverListHead(QWidget *widget)
{
    floatOverPageTop(widget, m_listHead ? m_listHead : m_column, false, true, &paintGroundUnder);
}

void ListPage::setPagePlaceholder(QWidget *placeholder, bool drawsFilter, const QList<QWidget *> &standsFor)
{
    m_view->setPlaceholder(placeholder);
    QList<QPointer<QWidget>> drawn;
    if (drawsFilter && m_period)
        drawn.append(m_period);
    for (QWidget *w : standsFor)
        drawn.append(w);
    if (drawn.isEmpty())
        return;
    // What it draws shows only while it does not.
    struct Follows : QObject
    {
        // Weak pointers, as these widgets belong to others and may be deleted before the
        // placeholder.
        QList<QPointer<QWidget>> drawn;
        using QObject::QObject;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // The widgets do the opposite of the placeholder: its Show event hides them and its
            // Hide event brings them back. The event itself is passed on, as the filter returns
            // false.
            if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
                for (const QPointer<QWidget> &w : drawn)
                    if (w)
                        w->setVisible(event->type() == QEvent::Hide);
            return false;
        }
    };
    // Owned by the placeholder, so the filter ends with the widget it watches.
    auto *follows = new Follows(placeholder);
    follows->drawn = drawn;
    placeholder->installEventFilter(follows);
    // Sets the starting state, as no event has come yet. isHidden() is asked and not isVisible(),
    // which would also be false just because the page is not on screen yet.
    for (const QPointer<QWidget> &w : drawn)
        w->setVisible(placeholder->isHidden());
}

// Read when a load starts, so a control added while one runs is kept off from the next load on.
void ListPage::addLoadBusy(QWidget *control)
{
    m_loadBusy << control;
}

void ListPage::onLoaded(const ListChunk &chunk, bool reset)
{
    // Only a first page sets m_answer and m_shown; later pages belong to the same selection and
    // just add rows. m_shown is what onFailed compares with to tell whose rows are on show.
    if (reset) {
        m_answer = chunk.answer;
        m_shown = m_loader->query();
        if (m_inPlace)
            m_view->keepingPlace([&] { m_model->setRecords(chunk.records); });
        else
            m_model->setRecords(chunk.records);
    } else {
        m_model->appendRecords(chunk.records);
    }
    m_inPlace = false;
    m_error.clear();
    showState();
    emit loaded(reset);
}

void ListPage::onFailed(const Failure &failure, bool reset)
{
    if (!reset) {
        // A failed next page leaves what is shown and says why.
        say(true, ListFailure::words(failure));
        m_view->holdEnd();
        m_inPlace = false;
        showState();
        return;
    }
    const ListQuery failed = m_loader->query();
    // `same` means the rows on show came from the very selection that failed: account, period and
    // search alike, with at least one record loaded. A failed refresh can then leave them
    // standing.
    bool same = m_shown && m_model->loadedCount() > 0 && m_shown->userId == failed.userId
                && m_shown->period == failed.period && m_shown->search == failed.search;
    // Loosens that for another selection of the same account. Say January's rows are on show and a
    // load of February fails: the filter goes back to January and the rows stay. Had the search
    // changed as well, they would go, unless failedLoadKeepsFilter is set, which keeps them and
    // leaves the filter on February. Rows of another account do not pass this test.
    if (!same && m_page.failedLoadKeepsRows && m_shown && m_model->loadedCount() > 0 && m_shown->userId == failed.userId) {
        if (m_page.failedLoadKeepsFilter) {
            same = true;
        } else if (m_shown->search == failed.search && m_period) {
            // The rows stay, and the filter says again which period they are.
            m_period->setPeriod(m_shown->period);
            same = true;
        }
    }
    // Said only: the account's rows on show stand under the message, and
    // without any the empty state does.
    const bool onlySaid = m_page.failedLoadOnlySaid;
    const bool ownRows = m_shown && m_shown->userId == failed.userId;
    const ListFailure::Outcome out
        = ListFailure::decide(this, failure, same || onlySaid, [this](const QString &words) { say(true, words); });
    // With onlySaid, decide() is asked to keep the rows whatever the selection, so this takes that
    // back where they are not this account's. Rows of user 7 with a failed load for user 9 give
    // same = false and ownRows = false, so they are dropped; rows of user 9 for another period
    // stay.
    const bool kept = out.keepRows && !(onlySaid && !same && !ownRows);
    // Rows, answer and selection go together. A selection left behind without its rows would be
    // compared with the next failure.
    if (!kept) {
        m_model->setRecords({});
        m_answer = {};
        m_shown.reset();
        m_error = out.errorView;
    }
    m_inPlace = false;
    showState();
    emit loadFailed(kept);
}

// Decides what is seen from m_started, the loader, m_inPlace, m_error and the model, and can be
// called at any time after construction. Covers come first, then placeholders, the error, the rows
// and last the empty view.
void ListPage::showState()
{
    // Before the first start() the page counts as busy though nothing runs.
    const bool busy = !m_started || m_loader->isLoading();
    const bool loading = busy && !m_inPlace;
    if (m_startScreen) {
        // The first load has it; every later one too where the setup says
        // so, else the veil or the placeholders.
        if (busy) {
            m_startScreen->show();
            m_startScreen->raise();
            if (m_page.startScreenEveryLoad) {
                // What it covers stays as it was.
                m_view->showPlaceholders(false);
                return;
            }
        } else {
            // Hidden at once because deleteLater waits for the event loop. The member is emptied
            // in the same step, so later loads find no start screen and use the veil or the
            // placeholders.
            m_startScreen->hide();
            if (!m_page.startScreenEveryLoad)
                std::exchange(m_startScreen, nullptr)->deleteLater();
        }
    }
    if (m_veil) {
        // The veil is the sign of every load: what it covers stays as it was.
        m_veil->setVisible(busy && !m_startScreen);
        if (busy) {
            m_veil->raise();
            m_view->showPlaceholders(false);
            return;
        }
    }
    // An in-place load passes false here, so its rows stay without placeholders and the branches
    // below choose as if nothing were running.
    m_view->showPlaceholders(loading);
    if (loading)
        m_states->showContent();
    else if (!m_error.isEmpty())
        m_states->showError(m_error);
    else if (m_model->rowCount() > 0)
        m_states->showContent();
    else {
        if (!m_page.states.emptyHints.isEmpty())
            m_states->setEmptyHint(m_page.states.emptyHints.value(query().period.preset));
        m_states->showEmpty(m_search ? m_search->applied() : QString(), m_model->hasRecordFilter() || periodNarrows());
    }
}

// False until a first load has set m_firstPeriod. If that was January and February now comes back
// empty, this is true and the empty view speaks of no match; going back to January makes it false
// again.
bool ListPage::periodNarrows() const
{
    // Where the empty words go by period they already say which one, and
    // words that name the search have none to name.
    return m_page.otherPeriodNarrows && m_period && m_firstPeriod && m_page.states.emptyHints.isEmpty()
           && !m_page.states.noMatch.contains(QLatin1String("%1")) && query().period != *m_firstPeriod;
}

// Takes a function and not a list, since deleteRecord calls it anew for each delete and so gets
// the controls of that moment. Without a removal in the setup it is dropped.
void ListPage::setRemovalBusy(std::function<QList<QWidget *>()> busy)
{
    if (m_page.removal)
        m_page.removal->busy = std::move(busy);
}

QString ListPage::emptyText() const
{
    return m_states->emptyText();
}

QString ListPage::errorText() const
{
    return m_states->errorText();
}

void ListPage::say(bool error, const QString &text)
{
    // The page's own bar lies under a popup: while one is up the message
    // is told over it, where it is seen.
    const QList<Popup *> popups = Popup::openOn(this);
    // Popups that are open but not visible do not count, so the page's own place is still used
    // under them.
    const bool covered = std::any_of(popups.begin(), popups.end(), [](const Popup *p) { return p->isVisible(); });
    if (m_say && !covered)
        m_say(error, text);
    else if (error)
        RecordSession::showError(this, text);
    else
        RecordSession::showSuccess(this, text);
}

void ListPage::openDetails(const QJsonObject &record)
{
    if (!m_page.details)
        return;
    const ListDetailsSetup &details = *m_page.details;
    // The lambda holds the record by reference, so it is valid only as long as this call runs.
    if (details.extend)
        ListDetails::open(this, details, record, [&details, &record](Popup *popup) { details.extend(popup, record); });
    else
        ListDetails::open(this, details, record);
}

void ListPage::confirmDelete(const QJsonObject &record)
{
    // `allows` is asked here, before the dialog opens; deleteRecord does not ask it. The dialog's
    // callback tests the page again, as the user may answer after it has gone.
    if (!m_page.removal || (m_page.removal->allows && !m_page.removal->allows(record)))
        return;
    QPointer<ListPage> self(this);
    DeleteConfirmation::open(this, wordsFor(record), [self, record]() -> QCoro::Task<bool> {
        if (!self)
            co_return false;
        co_return co_await self->deleteRecord(record);
    });
}

// The record is taken by value: a coroutine keeps its parameters in its own frame, while a
// reference could dangle after the first await. `removal` points into the page and is therefore
// used only before the await.
QCoro::Task<bool> ListPage::deleteRecord(QJsonObject record)
{
    if (!m_page.removal)
        co_return false;
    const ListPageSetup::Removal &removal = *m_page.removal;
    QPointer<ListPage> self(this);
    CallOptions options;
    // Each delete its own slot: one answer never makes another's stale.
    static quint64 deletes = 0;
    options.slot = QStringLiteral("delete%1").arg(++deletes);
    options.texts = removal.failures;
    if (removal.busy)
        options.busy = removal.busy();
    // Built once from the query as it stands now and copied into `run`, so a changed filter in the
    // meantime does not alter what is sent.
    const CallInput input = removal.input ? removal.input(query(), record) : CallInput();
    const SoftDelete::Run run = [self, shape = removal.shape, input, options, record] {
        return self ? self->runDelete(shape, input, options, record) : SoftDelete::dropped();
    };
    SoftDelete::Hooks hooks;
    // Takes out the first record equal in every value, so of two identical ones the other stays.
    // If a reload has already removed it, nothing is found, yet the state is refreshed and
    // `deleted` is still emitted.
    const auto drop = [self, record] {
        if (!self)
            return;
        self->m_model->removeFirst([&record](const QJsonObject &r) { return r == record; });
        self->showState();
        emit self->deleted(record);
    };
    // The same step hangs on one hook or the other, never both, so `deleted` is not told twice for
    // one delete.
    if (removal.afterNote)
        hooks.noted = drop;
    else
        hooks.deleted = [drop](const QJsonObject &) { drop(); };
    if (removal.reloadBeforeNote)
        hooks.beforeNote = [self]() -> QCoro::Task<> {
            if (self)
                co_await self->reloadInPlace();
        };
    emit removing(record, true);
    const bool removed = co_await SoftDelete::perform(this, wordsFor(record), record, run, hooks);
    // Sent whether the delete worked or not, to pair with the one above; a page that marks the
    // record as busy relies on it to clear the mark.
    if (self)
        emit self->removing(record, false);
    co_return removed;
}

QCoro::Task<CallOutcome<QJsonObject>> ListPage::runDelete(CallShape shape, CallInput input, CallOptions options,
                                                           QJsonObject record)
{
    QPointer<ListPage> self(this);
    // The whole record as text is its name for sendOnce. QJsonObject keeps its keys sorted, so
    // {"id":5,"a":1} and {"a":1,"id":5} give the same name.
    const QString named = QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
    // Built before the await: g++ 12 mishandles temporaries inside one.
    SoftDelete::Send send = [self, shape = std::move(shape), input = std::move(input),
                             options = std::move(options)](bool showErrors) mutable {
        // Both sides have to want errors shown: options that silence them stay silent even when
        // sendOnce asks for them.
        options.showErrors = options.showErrors && showErrors;
        return self ? self->m_calls.run(shape, input, options) : SoftDelete::dropped();
    };
    std::function<void(const Failure &)> show = [self](const Failure &failure) {
        if (self)
            self->m_calls.show(failure);
    };
    CallOutcome<QJsonObject> out
        = co_await SoftDelete::sendOnce(this, named, std::move(send), std::move(show), m_page.removal && m_page.removal->notFoundIsGone);
    co_return out;
}

// Reads the removal without a test, so callers check that it is set first, as confirmDelete and
// deleteRecord do. forRecord runs on either choice of words, so those made per record may hold
// places for its values too.
SoftDeleteWords ListPage::wordsFor(const QJsonObject &record) const
{
    const ListPageSetup::Removal &removal = *m_page.removal;
    return (removal.wordsFor ? removal.wordsFor(record) : removal.words).forRecord(record);
}

#include "moc_list_page.cpp"
