/*
 * Builds two attendance pages on one shared base, a roll call that marks people for a day and a
 * review of a day or a month. The base lays out the header strip, the search row and a body that
 * shows either a skeleton or the card list. loadAll() fetches the people first, since their ids go
 * into the request for marks, and then hands over to the derived page's loadMarks(). Derived pages
 * fill the shared model and finish through showCards() or showFailure(), which also undo what
 * showSkeleton() hid or disabled. Loads are coroutines: after a wait they check that the page
 * still exists, and answers for a day, month or mode no longer chosen are thrown away.
 */
#include "attendance_card_pages.h"

#include "attendance_replace.h"

#include "core/clock.h"
#include "core/formats.h"
#include "core/json_read.h"
#include "ui/forms/form_page.h"
#include "ui/lists/list_states.h"
#include "ui/navigator.h"
#include "ui/record_session.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// Makes a full accent out of one colour. The factors are percentages: lighter(130) multiplies the
// brightness by 1.3 and darker(130) divides it by 1.3. Where the brightness would pass its
// maximum, Qt takes away saturation instead, so the high factors drift towards white. The shades
// go in by position, so their order here has to follow that of Tokens::Accent.
Tokens::Accent attAccentOf(const QColor &c)
{
    return {c.darker(130), c, c, c, c.lighter(130), c.lighter(160), c.lighter(170), c.lighter(185), c.lighter(195),
            c.lighter(198), c.darker(115)};
}

// Only builds and styles the button; the caller still has to place it on the band.
QToolButton *attBandButton(MaterialIcon icon, const QString &tip, const QString &name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(icon.toIcon(Qt::white, 22));
    b->setIconSize(QSize(22, 22));
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    Theme::setStyleRole(b, QStringLiteral("headerBack"));
    return b;
}

// The C locale keeps the month names English whatever the system language is: 5 March 2026 gives
// "Mar 05, 2026".
QString attDayText(const QDate &d)
{
    return QLocale::c().toString(d, QStringLiteral("MMM dd, yyyy"));
}

// The people of an answer (records without a usable id left out).
QList<AttendancePerson> attPeopleOf(const AttendancePeopleCall &call, const RecordList &rows)
{
    QList<AttendancePerson> out;
    out.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto id = JsonRead::numberOrDigits(rows.field(i, call.idKey));
        // Ids below 1 count as unusable, like ids that are neither a number nor digits.
        if (!id || *id < 1)
            continue;
        // The person keeps the whole list and its own row i, which is not its place in the result:
        // if row 0 was skipped, the first person still points at row 1. That is how further fields
        // of the record can be read later. The id is turned back into text from the number, so
        // both spellings of an id give the same key.
        out.append({QString::number(*id), JsonRead::textForm(rows.field(i, call.nameKey)).value_or(QString()).trimmed(), rows, i});
    }
    return out;
}

// The first mark of each person in the answer's order.
QHash<QString, AttendanceMark> attFirstMarks(const QList<AttendanceEntry> &entries)
{
    QHash<QString, AttendanceMark> marks;
    // QHash::insert() overwrites an existing key, so without the check the last mark of a person
    // would win instead of the first.
    for (const AttendanceEntry &e : entries)
        if (!marks.contains(e.personId))
            marks.insert(e.personId, e.mark);
    return marks;
}

} // namespace

// ---- what the pages share ----

AttendanceCardsPage::AttendanceCardsPage(AttendanceCardsSetup setup, AttendanceCardModel::Mode mode, QWidget *parent)
    : QWidget(parent), m_setup(std::move(setup)), m_calls(this, m_setup.calls.people.texts)
{
    setObjectName(m_setup.calls.screenName);
    m_frame = FormPageFrame::fill(this, m_setup.calls.title, m_setup.titleIcon);
    m_frame->setAccent(attAccentOf(m_setup.accent));
    connect(m_frame, &FormPageFrame::backRequested, this,
            [this] { RecordSession::leave(this, m_setup.back, m_setup.calls.kind); });
    // Loading waits for the first showing. loadAll() reaches loadMarks() and stripText() of the
    // derived page, which cannot be called while the base is still being constructed.
    connect(m_frame, &FormPageFrame::firstShown, this, [this] { loadAll(); });

    PageHeader *header = m_frame->header();
    // Each page puts it on the band after its own buttons.
    m_refresh = attBandButton(Icons::refresh, QStringLiteral("Refresh"), QStringLiteral("refreshButton"), header);

    // "Date: Mar 05, 2026" on the left, "Total: 3 members" on the right.
    auto *strip = new QWidget(header);
    strip->setObjectName(QStringLiteral("attendanceStrip"));
    auto *s = new QHBoxLayout(strip);
    s->setContentsMargins(4, 0, 4, 0);
    m_stripLeft = new QLabel(strip);
    m_stripLeft->setObjectName(QStringLiteral("stripDate"));
    m_stripRight = new QLabel(strip);
    m_stripRight->setObjectName(QStringLiteral("stripTotal"));
    for (QLabel *l : {m_stripLeft, m_stripRight})
        Theme::setText(l, Tokens::Type::bodySmall, Qt::white);
    s->addWidget(m_stripLeft, 1);
    s->addWidget(m_stripRight);
    // Two grey bars in place of the words, where the use draws them so.
    const qreal stripHeight = m_stripLeft->sizeHint().height();
    // The bars shrink with the band. At a width of 400 the left one is 130 wide and the right one
    // 110, starting at 290; at 300 they are 120 and 90, the right one starting at 210.
    m_stripBars = bandPlaceholder(QStringLiteral("stripPlaceholder"), stripHeight, [stripHeight](qreal w) {
        const qreal h = qMin<qreal>(12, stripHeight);
        const qreal top = (stripHeight - h) / 2;
        return QList<ShimmerShape::Block>{{QRectF(0, top, qMin<qreal>(130, w * 0.4), h), h / 2},
                                          {QRectF(w - qMin<qreal>(110, w * 0.3), top, qMin<qreal>(110, w * 0.3), h), h / 2}};
    }, strip);
    s->addWidget(m_stripBars, 1);
    m_stripBars->hide();
    header->addRow(strip);

    auto *searchRow = new QWidget(header);
    searchRow->setObjectName(QStringLiteral("searchRow"));
    searchRow->setAttribute(Qt::WA_StyledBackground);
    Theme::setStyleRole(searchRow, QStringLiteral("searchRow"));
    auto *r = new QHBoxLayout(searchRow);
    r->setContentsMargins(12, 2, 4, 2);
    m_search = new QLineEdit(searchRow);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(m_setup.searchHint);
    m_search->setToolTip(m_setup.searchHint); // the whole hint where the field is narrower
    Theme::setStyleRole(m_search, QStringLiteral("searchRowField"));
    m_clear = new QToolButton(searchRow);
    m_clear->setObjectName(QStringLiteral("clearSearchButton"));
    m_clear->setIcon(Icons::close.toIcon(Tokens::Forms::icon, 18));
    m_clear->setToolTip(QStringLiteral("Clear search"));
    m_go = new QToolButton(searchRow);
    m_go->setObjectName(QStringLiteral("searchButton"));
    m_go->setIcon(Icons::search.toIcon(m_setup.accent, 20));
    m_go->setToolTip(QStringLiteral("Search"));
    for (QToolButton *b : {m_clear, m_go}) {
        b->setCursor(Qt::PointingHandCursor);
        Theme::setStyleRole(b, QStringLiteral("searchRowButton"));
    }
    m_clear->hide();
    r->addWidget(m_search, 1);
    r->addWidget(m_clear);
    r->addWidget(m_go);
    header->addRow(searchRow);
    // Everything listed here is inactive while the skeleton shows. The derived pages append their
    // own buttons.
    m_controls = {m_refresh, m_search, m_clear, m_go};
    const qreal searchHeight = searchRow->sizeHint().height();
    m_searchBar = bandPlaceholder(QStringLiteral("searchPlaceholder"), searchHeight,
                                  [searchHeight](qreal w) { return QList<ShimmerShape::Block>{{QRectF(0, 0, w, searchHeight), 12}}; },
                                  header);
    header->addRow(m_searchBar);
    // The row and its placeholder are both in the header; which of them is seen during a load
    // depends on the setup.
    addStandIn({searchRow}, m_searchBar, m_setup.skeleton.search);

    m_model = new AttendanceCardModel(this);
    m_model->setMode(mode);
    m_grid = new AttendanceCardGrid(m_setup, m_model);
    m_grid->setObjectName(QStringLiteral("attendanceCards"));
    ListTexts texts;
    texts.empty = m_setup.empty;
    texts.noMatch = m_setup.noMatch;
    texts.emptyIcon = 0xe7fb; // people
    m_states = new ListStates(m_grid, texts);
    m_skeleton = new ShimmerView(AttendanceCards::sweep(), [this](qreal width) {
        // The number of columns follows the width of the window, while the cards are laid out in
        // the width the skeleton itself has.
        const int columns = AttendanceCards::stepFor(AttendanceCards::skeletonSteps(m_setup, m_model->mode()),
                                                     window() ? window()->width() : int(width))
                                .columns;
        // A setup with skeletonRows fills whole rows: 2 rows at 3 columns draw 6 cards, and a
        // column count of 0 is taken as 1. With skeletonRows at 0 the fixed skeletonCards is used.
        const int cards = m_setup.skeletonRows > 0 ? qMax(1, columns) * m_setup.skeletonRows : m_setup.skeletonCards;
        return AttendanceCards::skeleton(m_setup, *m_grid->delegate(), m_model->mode(), width,
                                         window() ? window()->width() : int(width), cards);
    });
    m_skeleton->setObjectName(QStringLiteral("attendanceSkeleton"));
    m_body = new QStackedWidget;
    // The first widget added to a QStackedWidget becomes the current one, so isLoading() is
    // already true before the first load starts. The derived constructors set up their strip and
    // buttons in that state.
    m_body->addWidget(m_skeleton);
    m_body->addWidget(m_states);
    m_frame->setBody(m_body);

    // The search counts once submitted (Enter or the search button).
    auto submit = [this] {
        // m_applied holds the submitted words, apart from what stands in the field. A reload uses
        // m_applied, so words typed but not submitted have no effect on it.
        m_applied = m_search->text().trimmed();
        searchApplied();
    };
    connect(m_search, &QLineEdit::returnPressed, this, submit);
    connect(m_go, &QToolButton::clicked, this, submit);
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &t) { m_clear->setVisible(!t.isEmpty()); });
    auto clear = [this] {
        // Clearing the field also hides the clear button through textChanged. The submitted words
        // are a separate value and have to be emptied as well, before searchApplied() reads them.
        m_search->clear();
        m_applied.clear();
        searchApplied();
    };
    connect(m_clear, &QToolButton::clicked, this, clear);
    connect(m_states, &ListStates::clearRequested, this, clear);
    connect(m_states, &ListStates::retryRequested, this, [this] {
        // Runs whatever the last showFailure() left, so the same button repeats either the people
        // load or just the marks.
        if (m_retry)
            m_retry();
    });
}

// The local date, so "today" changes at local midnight. It is worked out anew on each call, and a
// page left open overnight moves its latest allowed day along.
QDate AttendanceCardsPage::today()
{
    return Clock::now().toLocalTime().date();
}

bool AttendanceCardsPage::isLoading() const
{
    return m_body->currentWidget() == m_skeleton;
}

QDialog *AttendanceCardsPage::datePicker() const
{
    return m_picker;
}

// The part the requests share: the signed-in user and the ids of the people held in m_people.
// Without a current session the user fields keep their defaults. The callers add the day, range or
// search themselves.
AttendanceQuery AttendanceCardsPage::baseQuery() const
{
    AttendanceQuery q;
    if (const auto me = RecordSession::current()) {
        q.userId = me->userId;
        q.email = me->email;
    }
    for (const AttendancePerson &p : m_people)
        q.ids.append(p.id);
    return q;
}

void AttendanceCardsPage::setControlsEnabled(bool on)
{
    for (QWidget *w : m_controls)
        w->setEnabled(on);
}

ShimmerView *AttendanceCardsPage::bandPlaceholder(const QString &name, qreal height,
                                                  std::function<QList<ShimmerShape::Block>(qreal)> blocks, QWidget *parent)
{
    auto *view = new ShimmerView(AttendanceCards::sweep(), [height, blocks](qreal width) {
        ShimmerShape shape;
        shape.blocks = blocks(width);
        shape.height = height;
        return shape;
    }, parent);
    view->setObjectName(name);
    view->setFixedHeight(qCeil(height));
    view->hide();
    return view;
}

// Pairs real widgets with their placeholder for the time of a load. Inactive leaves the real
// widgets visible but disabled, Placeholder swaps them for the grey view, and any other value
// hides both. The placeholder may be null.
void AttendanceCardsPage::addStandIn(QList<QWidget *> real, ShimmerView *placeholder, AttendanceSkeletonSetup::Shown shown)
{
    m_standIns.append({std::move(real), placeholder, shown});
}

void AttendanceCardsPage::addBarPlaceholder(const QList<QWidget *> &buttons)
{
    // A grey circle where each button stands.
    const int n = int(buttons.size());
    const qreal side = 40;
    m_barMarks = bandPlaceholder(QStringLiteral("barPlaceholder"), side, [n, side](qreal) {
        // Each button gets a field 40 wide with a circle of 24 in its middle. Two buttons give
        // circles at x 8 and 48 in a view 80 wide.
        QList<ShimmerShape::Block> circles;
        for (int i = 0; i < n; ++i)
            circles.append({QRectF(i * side + 8, 8, side - 16, side - 16), (side - 16) / 2});
        return circles;
    }, m_frame->header());
    m_barMarks->setFixedWidth(qCeil(n * side));
    m_frame->header()->addTrailing(m_barMarks);
    addStandIn(buttons, m_barMarks, m_setup.skeleton.barButtons);
}

// Puts the page into its loading state; showCards() and showFailure() are the ways out of it.
void AttendanceCardsPage::showSkeleton()
{
    // Switched first because isLoading() reads the current widget, and the skeletonShown() hook at
    // the end relies on it.
    m_body->setCurrentWidget(m_skeleton);
    // The shape depends on the model's mode and on the window width, which may have changed since
    // it was last shown, so both size and picture are asked for again.
    m_skeleton->updateGeometry();
    m_skeleton->update();
    setControlsEnabled(false);
    using Shown = AttendanceSkeletonSetup::Shown;
    for (const StandIn &s : std::as_const(m_standIns)) {
        for (QWidget *w : s.real)
            w->setVisible(s.shown == Shown::Inactive);
        if (s.placeholder)
            s.placeholder->setVisible(s.shown == Shown::Placeholder);
    }
    // The strip shows either its words or the grey bars, never both.
    const bool bars = m_setup.skeleton.stripBars;
    m_stripLeft->setVisible(!bars);
    m_stripRight->setVisible(!bars);
    m_stripBars->setVisible(bars);
    skeletonShown(true);
}

void AttendanceCardsPage::showCards()
{
    // The body changes before leaveSkeleton(), so that its hook already sees isLoading() as false.
    m_body->setCurrentWidget(m_states);
    leaveSkeleton();
    setControlsEnabled(true);
    if (m_model->rowCount() == 0)
        m_states->showEmpty(m_applied);
    else
        m_states->showContent();
    m_grid->relayout();
    // Comes last because the total depends on the states widget showing content, which is decided
    // just above.
    refreshStrip();
}

// Replaces the body with an error and a retry. The retry function is stored and runs only when the
// user asks for it, possibly much later, so it should read the chosen day or month then instead of
// carrying a copy.
void AttendanceCardsPage::showFailure(const QString &message, std::function<void()> retry)
{
    m_retry = std::move(retry);
    m_body->setCurrentWidget(m_states);
    leaveSkeleton();
    setControlsEnabled(true);
    m_states->showError(message);
    refreshStrip();
}

void AttendanceCardsPage::leaveSkeleton()
{
    for (const StandIn &s : std::as_const(m_standIns)) {
        for (QWidget *w : s.real)
            w->show();
        if (s.placeholder)
            s.placeholder->hide();
    }
    m_stripLeft->show();
    m_stripRight->show();
    m_stripBars->hide();
    // The clear button shows only with words to clear.
    m_clear->setVisible(!m_search->text().isEmpty());
    skeletonShown(false);
}

void AttendanceCardsPage::refreshStrip()
{
    m_stripLeft->setText(stripText());
    const int shown = m_model->rowCount();
    // No count while nothing is known of the people.
    const bool counted = m_peopleLoaded && shown > 0 && !isLoading() && m_states->showsContent();
    // Three cases: the setup's fixed words during a load, the number of cards when people are
    // known and cards are showing, and otherwise nothing. An error or an empty list therefore
    // shows no total, not a zero.
    m_stripRight->setText(isLoading() ? m_setup.skeleton.total
                          : counted   ? Formats::counted(QStringLiteral("Total: %1 ") + m_setup.totalWord, shown)
                                      : QString());
}

// The full load, people and then marks. Any failure of the first step has already been shown by
// loadPeople(), so this only has to stop.
QCoro::Task<> AttendanceCardsPage::loadAll()
{
    QPointer<AttendanceCardsPage> self(this);
    showSkeleton();
    refreshStrip();
    bool dropped = false;
    const bool loaded = co_await loadPeople(&dropped);
    // self is tested first: once the page is gone, no member may be touched. The dropped flag
    // lives in this coroutine's frame and stays valid either way.
    if (!self || dropped || !loaded)
        co_return;
    co_await loadMarks();
}

// Fetches the marks for all ids of the query and joins the batches. There are three results: the
// entries; nothing with *dropped set, where the caller should do nothing; and nothing with
// *dropped false, where *failure says why. The call, query and slot are taken by value so that
// they outlive the waits, while the two pointers refer to the caller's frame, which waits for this
// one.
QCoro::Task<std::optional<QList<AttendanceEntry>>> AttendanceCardsPage::fetchMarks(AttendanceMarksCall call, AttendanceQuery query,
                                                                                   QString slot, Failure *failure, bool *dropped)
{
    QPointer<AttendanceCardsPage> self(this);
    *dropped = false;
    CallOptions options;
    options.slot = slot;
    options.texts = call.texts;
    // The callers show the failure themselves, as an error body or a snack bar, so the runner must
    // not show it too.
    options.showErrors = false;
    // The people's ids go in batches the back end takes, all at once.
    const auto input = [&call, query](const QStringList &batch) {
        // Each batch asks the same question with only its own ids. The complete query is still
        // what the answers are read against.
        AttendanceQuery q = query;
        q.ids = batch;
        return call.input(q);
    };
    const QList<CallOutcome<QJsonObject>> outcomes = co_await m_calls.runInBatches(call.shape, query.ids, input, options);
    // One dropped batch drops the whole result. With part of the answers missing, people would
    // appear unmarked though they may have a mark.
    if (!self || std::any_of(outcomes.cbegin(), outcomes.cend(), [](const auto &o) { return o.dropped; })) {
        *dropped = true;
        co_return std::nullopt;
    }
    QList<AttendanceEntry> entries;
    for (const CallOutcome<QJsonObject> &outcome : outcomes) {
        const auto read = outcome ? call.read(*outcome.value, query) : std::nullopt;
        if (!read) {
            *failure = outcome.failure;
            // The call went through but its answer could not be read, so the kind and the message
            // are set here. A batch that failed as a call keeps its own failure.
            if (outcome) {
                failure->kind = Failure::Kind::Unreadable;
                failure->message = ApiErrors::unreadableAfter(QString(), QStringLiteral("no attendance records"), outcome.failure.status);
            }
            co_return std::nullopt;
        }
        // Joined in the order of the outcomes, which attFirstMarks() depends on when a person
        // occurs twice.
        entries += *read;
    }
    co_return entries;
}

// Loads the people into m_people and the model. True means that marks can be asked for next. False
// with *dropped set means stop silently; false without it means the error is already on the page.
QCoro::Task<bool> AttendanceCardsPage::loadPeople(bool *dropped)
{
    QPointer<AttendanceCardsPage> self(this);
    *dropped = false;
    const auto me = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    // Without a user there is nothing to ask for. It is reported as dropped, so loadAll() stops
    // without an error body.
    if (!self || !me) {
        *dropped = true;
        co_return false;
    }
    AttendanceQuery q = baseQuery();
    // The words are applied in one place only: sent along here, or used by the model on the loaded
    // people further down.
    q.search = m_setup.searchOnServer ? m_applied : QString();
    CallInput input = m_setup.calls.people.input(q);
    CallOptions options;
    options.slot = QStringLiteral("people");
    options.showErrors = false;
    const CallShape people = CallShape(m_setup.calls.people.shape).readingLists({m_setup.calls.people.answerKey});
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(people, input, options);
    if (outcome.dropped || !self) {
        *dropped = true;
        co_return false;
    }
    if (!outcome) {
        showFailure(outcome.failure.message, [this] { loadAll(); });
        co_return false;
    }
    const auto rows = outcome.list(m_setup.calls.people.answerKey);
    // An answer without the list is an error the user can retry, not a page with nobody on it.
    if (!rows) {
        showFailure(ApiErrors::unreadableAfter(QStringLiteral("The %1 could not be loaded: ").arg(m_setup.calls.peopleWord),
                                               QStringLiteral("no list under the answer key"), outcome.failure.status),
                    [this] { loadAll(); });
        co_return false;
    }
    // m_people keeps everyone in the answer, including those a search in the model hides. Their
    // marks are loaded too, so changing such a search needs no new request.
    m_people = attPeopleOf(m_setup.calls.people, *rows);
    m_peopleLoaded = true;
    m_model->setPeople(m_people);
    if (!m_setup.searchOnServer)
        m_model->setSearch(m_applied, m_setup.searchKeys);
    co_return true;
}

// Opens the calendar and returns at once. picked runs later, on OK or when a day is activated in
// the calendar, and not at all on Cancel.
void AttendanceCardsPage::pickDate(const QDate &initial, std::function<void(QDate)> picked)
{
    // A second click while a calendar is open does nothing.
    if (m_picker)
        return;
    // Modeless and owned by the page: no nested event loop.
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("attendanceDatePicker"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Select Date"));
    auto *v = new QVBoxLayout(dialog);
    auto *calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("attendanceCalendar"));
    calendar->setDateRange(m_setup.calls.earliest, today());
    // The starting day can lie outside the range. In monthly mode it is the first of a month: with
    // 15 January as the earliest day, 1 January is moved to the 15th.
    calendar->setSelectedDate(qBound(m_setup.calls.earliest, initial, today()));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Days that cannot be picked (after today, before the earliest day) are
    // drawn grey, not as choices.
    QTextCharFormat unavailable;
    unavailable.setForeground(QColor(0xBD, 0xBD, 0xBD));
    // The calendar shows six weeks of seven days, so 42 days beyond either end cover every
    // unavailable day that can come into view.
    for (int i = 1; i <= 42; ++i) {
        calendar->setDateTextFormat(today().addDays(i), unavailable);
        calendar->setDateTextFormat(m_setup.calls.earliest.addDays(-i), unavailable);
    }
    // The page's colour marks the chosen day and heads the month.
    Theme::setStyleRole(calendar, QStringLiteral("tintedCalendar"));
    Theme::setRoleColors(calendar, m_setup.accent, {}, {}, m_setup.pickerInk);
    v->addWidget(calendar);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    v->addWidget(buttons);
    QPointer<AttendanceCardsPage> self(this);
    auto accept = [self, dialog, calendar, picked] {
        // Read before accept(), which closes the dialog; the dialog deletes itself on closing and
        // the calendar goes with it.
        const QDate day = calendar->selectedDate();
        dialog->accept();
        // The callback works on the page, so it runs only while the page exists.
        if (self && picked && day.isValid())
            picked(day);
    };
    connect(buttons, &QDialogButtonBox::accepted, dialog, accept);
    connect(calendar, &QCalendarWidget::activated, dialog, accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // Blocks input to the page's window while the calendar is open, yet show() returns at once and
    // running loads carry on.
    dialog->setWindowModality(Qt::WindowModal);
    m_picker = dialog;
    dialog->show();
}

// ---- the roll call ----

RollCallPage::RollCallPage(AttendanceCardsSetup setup, QWidget *parent)
    : AttendanceCardsPage(std::move(setup), AttendanceCardModel::Mode::RollCall, parent), m_date(today())
{
    m_calendar = attBandButton(MaterialIcon(0xe935), QStringLiteral("Change Date"), QStringLiteral("changeDateButton"),
                            m_frame->header());
    m_frame->header()->addTrailing(m_calendar);
    m_frame->header()->addTrailing(m_refresh);
    addBarPlaceholder({m_calendar, m_refresh});
    // Added to the shared list so that the date cannot be changed while the skeleton shows.
    m_controls.append(m_calendar);
    connect(m_calendar, &QToolButton::clicked, this, [this] { pickDate(m_date, [this](QDate d) { changeDate(d); }); });
    // Reloads the people as well as the marks, unlike the refresh of the review page.
    connect(m_refresh, &QToolButton::clicked, this, [this] { loadAll(); });
    connect(m_grid, &AttendanceCardGrid::markRequested, this,
            [this](const QString &id, const QString &status) { mark(id, status); });
    // Done here and not in the base constructor, because the text comes from this class's
    // stripText().
    refreshStrip();
}

QString RollCallPage::stripText() const
{
    return QStringLiteral("Date: ") + attDayText(m_date);
}

void RollCallPage::searchApplied()
{
    // The back end picks the people in this case, so new words mean another list and a full load.
    if (m_setup.searchOnServer) {
        loadAll();
        return;
    }
    m_model->setSearch(m_applied, m_setup.searchKeys);
    // Cards come up only over a day whose marks are known. During a load, or after a failed one,
    // the skeleton or the error stays and the filter takes effect with the next cards.
    if (!isLoading() && m_peopleLoaded && m_model->dayKnown())
        showCards();
}

QCoro::Task<> RollCallPage::loadMarks()
{
    if (m_people.isEmpty()) {
        // Nobody: no day to ask for.
        m_model->setDay({}, true);
        showCards();
        co_return;
    }
    co_await loadDay(true);
}

// Changes the day and loads its marks for the same people. The date is held between the earliest
// day and today.
void RollCallPage::changeDate(const QDate &date)
{
    if (!date.isValid())
        return;
    m_date = qBound(m_setup.calls.earliest, date, today());
    refreshStrip();
    // Before the people are there only the date is kept; the load that brings them reads m_date
    // afterwards. The call is not awaited, and loadDay() itself discards an answer that comes too
    // late.
    if (m_peopleLoaded && !m_people.isEmpty())
        loadDay(true);
}

// Loads the marks of m_date. With blank the present marks are cleared first, for a new day;
// without it they stay visible while the same day is read again, as after marking.
QCoro::Task<> RollCallPage::loadDay(bool blank)
{
    QPointer<RollCallPage> self(this);
    const QDate date = m_date;
    // Another day's marks never stand under this date.
    if (blank)
        m_model->setDay({}, false);
    AttendanceQuery q = baseQuery();
    q.date = date;
    Failure why;
    bool dropped = false;
    const auto entries = co_await fetchMarks(m_setup.calls.day, q, QStringLiteral("day"), &why, &dropped);
    // If the 4th was asked for and the user has since chosen the 5th, the answer for the 4th ends
    // here and the load for the 5th fills the cards.
    if (!self || dropped || m_date != date)
        co_return;
    if (!entries) {
        // The day becomes unknown even after a mere re-read, and mark() refuses to work until a
        // load succeeds.
        m_model->setDay({}, false);
        showFailure(QStringLiteral("Attendance for %1 could not be loaded.\n%2").arg(attDayText(date), why.message),
                    [this] { loadDay(true); });
        co_return;
    }
    m_model->setDay(attFirstMarks(*entries), true);
    showCards();
}

// Stores one mark: checks that marking is possible, asks before stored times are replaced, sends
// the mark, shows it at once and then reads the day again. m_marking stays set throughout, so
// clicks on other cards are ignored meanwhile. The arguments are copies because the coroutine
// outlives the signal that started it.
QCoro::Task<> RollCallPage::mark(QString personId, QString status)
{
    QPointer<RollCallPage> self(this);
    // The moment of the click, before anything waits.
    const QTime clicked = Clock::now().toLocalTime().time();
    // One mark at a time, and only over a day whose marks are known.
    if (m_marking || !m_model->dayKnown() || !m_setup.markKeys.contains(status))
        co_return;
    // The person may have left the list, or be hidden, by the time the request arrives.
    const int row = m_model->rowOf(personId);
    if (row < 0)
        co_return;
    // Copied, because the model's rows can change during the waits below. The date is held for the
    // same reason.
    const AttendancePerson person = m_model->personAt(row);
    const QDate date = m_date;
    m_marking = true;
    m_model->setMarking(true);
    // Works on the page directly, so after a wait it may be called only once self has been tested.
    auto stop = [this] {
        m_marking = false;
        m_model->setMarking(false);
    };
    // The time of this click, for a present mark of today; another day's
    // time is not known, so none goes.
    QString time;
    // "present" clicked today carries the time of the click; "absent", or "present" for yesterday,
    // goes with an empty time.
    if (status == QLatin1String("present") && date == today())
        time = AttendanceRules::wireTime(clicked);
    // Times the day holds go only once the user agreed, told which.
    const AttendanceMark held = m_model->markOf(person.id);
    // Asks only if something stored would be lost. A held check-in of 09:00 with a click at 09:05
    // asks, as does any held check-out. The same check-in without a check-out does not, nor does a
    // mark without times. A new mark without a time differs from a held check-in, so it asks too.
    const bool replaces = !AttendanceRules::storedTimes(held.checkIn, held.checkOut).isEmpty()
                          && (held.checkIn != time || !held.checkOut.isEmpty());
    if (replaces) {
        const bool agreed = co_await askToReplace(person, held, status);
        if (!self)
            co_return;
        // Agreement was given for one day; if the date has changed since, nothing is sent.
        if (!agreed || m_date != date) {
            stop();
            co_return;
        }
        // The question may have stood open for a while: clicked at 09:05 and confirmed at 09:12,
        // the mark carries 09:12. A mark that had no time still gets none.
        if (!time.isEmpty()) // the press is the answer's
            time = AttendanceRules::wireTime(Clock::now().toLocalTime().time());
    }
    const auto me = co_await RecordSession::orLoseSession(this, QStringLiteral("User session expired. Please login again."));
    if (!self)
        co_return;
    if (!me) {
        stop();
        co_return;
    }
    AttendanceQuery q = baseQuery();
    q.date = date;
    q.personId = person.id;
    q.personName = JsonRead::textForm(person.field(m_setup.calls.people.nameKey)).value_or(QString());
    q.status = status;
    q.time = time;
    q.replace = replaces;
    CallInput input = m_setup.calls.mark.input(q);
    // Sent only after the user agreed. Without it, times stored elsewhere in the meantime can lead
    // to the refusal handled below.
    if (q.replace)
        input.add(AttendanceReplace::field, QStringLiteral("1"));
    CallOptions options;
    options.slot = QStringLiteral("mark");
    // Unlike the loads, this call leaves showErrors at its default, and the failure branch below
    // adds no message of its own.
    options.texts = m_setup.calls.mark.texts;
    const CallOutcome<QJsonObject> outcome = co_await m_calls.run(m_setup.calls.mark.shape, input, options);
    if (!self || outcome.dropped)
        co_return;
    if (outcome) {
        // After a change of date the cards belong to another day, and this mark must not appear
        // among them.
        if (m_date == date) {
            // Starts from the mark now held, so that fields not set here, such as the check-out,
            // stay until the day is read again.
            AttendanceMark m = m_model->markOf(person.id);
            m.status = status;
            m.checkIn = q.time;
            m.date = date;
            m_model->setMark(person.id, m);
        }
        SnackBar::Style style;
        style.color = QColor(0x4C, 0xAF, 0x50);
        style.replacesShown = true;
        if (Navigator::isShown(this))
            SnackBar::show(this, m_setup.marked.arg(status, q.personName), style);
        // What the back end stored replaces what was set here.
        if (m_date == date)
            co_await loadDay(false);
        if (!self)
            co_return;
    } else if ((outcome.failure.kind == Failure::Kind::Refused || outcome.failure.mayHaveBeenDone()) && m_date == date) {
        // The day holds times marked elsewhere meanwhile, or this mark may
        // be stored though its answer was lost: read again, so the cards
        // show what is stored and the next press names it.
        co_await loadDay(false);
        if (!self)
            co_return;
    }
    // Follows any reading again of the day, so the next click is judged against the times just
    // loaded and not against the provisional mark.
    stop();
}

// Puts the question with the old mark, its day and its times spelled out, and returns whether the
// user chose to replace them.
QCoro::Task<bool> RollCallPage::askToReplace(AttendancePerson person, AttendanceMark held, QString status)
{
    auto labelOf = [this](const QString &key) {
        for (const AttendanceStatus &s : m_setup.calls.statuses)
            if (s.key == key)
                return s.label;
        // A status the setup does not list appears under its raw key instead of leaving a gap in
        // the sentence.
        return key;
    };
    const QString name = JsonRead::textForm(person.field(m_setup.calls.people.nameKey)).value_or(QString()).trimmed();
    const bool both = !held.checkIn.isEmpty() && !held.checkOut.isEmpty();
    // All values go into one arg() call, which fills the places in a single pass. With chained
    // calls, a name containing "%2" would be taken for a place to fill.
    const QString text = QStringLiteral("%1 is marked %2 on %3, %4. Marking %5 replaces this mark and its %6.")
                             .arg(name.isEmpty() ? QStringLiteral("This person") : name, labelOf(held.status), attDayText(m_date),
                                  AttendanceRules::storedTimes(held.checkIn, held.checkOut), labelOf(status),
                                  both ? QStringLiteral("times") : QStringLiteral("time"));
    auto *keep = new QPushButton(QStringLiteral("Keep"));
    Theme::setStyleRole(keep, QStringLiteral("dialogButton"));
    auto *replace = new QPushButton(QStringLiteral("Replace"));
    Theme::setStyleRole(replace, QStringLiteral("dangerFilled"));
    co_return co_await AttendanceReplace::ask(this, text, keep, replace);
}

// ---- the review ----

AttendanceReviewPage::AttendanceReviewPage(AttendanceCardsSetup setup, QWidget *parent)
    : AttendanceCardsPage(std::move(setup), AttendanceCardModel::Mode::Daily, parent), m_date(today()),
      m_month(AttendanceRules::monthStart(today()))
{
    auto *row = new QWidget(m_frame->header());
    row->setObjectName(QStringLiteral("modeRow"));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(8);
    m_daily = new QPushButton(QStringLiteral("Daily"), row);
    m_daily->setObjectName(QStringLiteral("dailyButton"));
    m_monthly = new QPushButton(QStringLiteral("Monthly"), row);
    m_monthly->setObjectName(QStringLiteral("monthlyButton"));
    m_pick = new QPushButton(row);
    m_pick->setObjectName(QStringLiteral("pickButton"));
    for (QPushButton *b : {m_daily, m_monthly, m_pick}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumHeight(36);
        Theme::setStyleRole(b, QStringLiteral("attendanceMode"));
        h->addWidget(b, 1);
    }
    m_frame->header()->addRow(row);
    m_controls.append({m_daily, m_monthly, m_pick});
    // Three grey bars in place of the buttons, where the use draws them so.
    const qreal rowHeight = qMax(36, row->sizeHint().height());
    m_modeBars = bandPlaceholder(QStringLiteral("modePlaceholder"), rowHeight, [rowHeight](qreal w) {
        QList<ShimmerShape::Block> bars;
        // Three equal bars with gaps of 8, like the buttons: at a width of 340 each is 108 wide,
        // and they start at 0, 116 and 232.
        const qreal each = (w - 16) / 3;
        for (int i = 0; i < 3; ++i)
            bars.append({QRectF(i * (each + 8), 0, each, rowHeight), 10});
        return bars;
    }, m_frame->header());
    m_frame->header()->addRow(m_modeBars);
    addStandIn({row}, m_modeBars, m_setup.skeleton.modes);
    connect(m_daily, &QPushButton::clicked, this, [this] { setMonthly(false); });
    connect(m_monthly, &QPushButton::clicked, this, [this] { setMonthly(true); });
    connect(m_pick, &QPushButton::clicked, this, [this] {
        // Which of the two dates applies is decided at the click. m_month is always the first of a
        // month, so the calendar opens there in monthly mode.
        pickDate(isMonthly() ? m_month : m_date, [this](QDate d) { pickDay(d); });
    });
    m_frame->header()->addTrailing(m_refresh);
    addBarPlaceholder({m_refresh});
    // Keeps the loaded people and reads only the marks, leaving the cards in place while it waits.
    connect(m_refresh, &QToolButton::clicked, this, [this] { loadRange(false); });
    refreshButtons();
    refreshStrip();
}

void AttendanceReviewPage::refreshButtons()
{
    // The mode shown: white with the page's colour; the others translucent.
    // Inactive (while a load runs), each keeps its words, a little paler.
    const QColor quiet = QColor::fromRgbF(1, 1, 1, 0.2), quietHover = QColor::fromRgbF(1, 1, 1, 0.3);
    for (QPushButton *b : {m_daily, m_monthly, m_pick}) {
        // The picker matches neither case, so it always has the translucent look.
        const bool chosen = (b == m_daily && !isMonthly()) || (b == m_monthly && isMonthly());
        const QColor ink = chosen ? m_setup.accent : QColor(Qt::white);
        Theme::setRoleColors(b, chosen ? QColor(Qt::white) : quiet, chosen ? QColor(Qt::white) : quietHover,
                             Tokens::alpha(ink, chosen ? 170 : 190), ink);
    }
    // While the placeholders show, the picker may read as the use says in either mode.
    const bool fixedWords = isLoading() && !m_setup.skeleton.pickWords.isEmpty();
    // With fixed words the picker also takes the day icon, even in monthly mode, so that words and
    // icon agree during a load.
    const bool month = isMonthly() && !fixedWords;
    m_pick->setText(fixedWords ? m_setup.skeleton.pickWords : month ? QStringLiteral("Month") : QStringLiteral("Date"));
    m_pick->setIcon(MaterialIcon(month ? 0xebcc /* calendar_month */ : 0xe935 /* calendar_today */).toIcon(Qt::white, 18));
}

void AttendanceReviewPage::skeletonShown(bool)
{
    // The argument is not needed: the body has already been switched when this is called, so
    // isLoading() gives the new state.
    refreshButtons();
}

QString AttendanceReviewPage::stripText() const
{
    if (isMonthly())
        return QStringLiteral("Month: ") + QLocale::c().toString(m_month, QStringLiteral("MMM yyyy"));
    return QStringLiteral("Date: ") + attDayText(m_date);
}

void AttendanceReviewPage::searchApplied()
{
    // Applied even during a load, so the cards come up filtered when the answer arrives.
    m_model->setSearch(m_applied, m_setup.searchKeys);
    // An error stays on the page; showCards() would cover it with cards whose marks were never
    // loaded.
    if (!isLoading() && m_peopleLoaded && m_states->errorText().isEmpty())
        showCards();
    refreshStrip();
}

// Switches between day and month. The chosen day and the chosen month are kept separately, so
// switching back returns to the earlier choice.
void AttendanceReviewPage::setMonthly(bool monthly)
{
    if (monthly == isMonthly())
        return;
    // Has to come first: the button colours, the strip and the load below all go by the mode.
    m_model->setMode(monthly ? AttendanceCardModel::Mode::Monthly : AttendanceCardModel::Mode::Daily);
    // Nothing of the other mode stays under this one.
    m_model->setDay({}, false);
    m_model->setMonth(m_month, {});
    refreshButtons();
    refreshStrip();
    if (m_peopleLoaded)
        loadRange(true);
}

void AttendanceReviewPage::pickDay(const QDate &day)
{
    if (!day.isValid())
        return;
    const QDate d = qBound(m_setup.calls.earliest, day, today());
    // In monthly mode only the month is kept: 17 March becomes 1 March and m_date stays as it was.
    // Rounding comes after the limits, so the first of the earliest month may lie before the
    // earliest day.
    if (isMonthly())
        m_month = AttendanceRules::monthStart(d);
    else
        m_date = d;
    refreshStrip();
    if (m_peopleLoaded)
        loadRange(true);
}

QCoro::Task<> AttendanceReviewPage::loadMarks()
{
    co_await loadRange(true);
}

// Loads the marks of the chosen day or month. With placeholders the skeleton replaces the cards,
// for a new choice; without it they stay, for a refresh, and a failure then leaves them standing.
QCoro::Task<> AttendanceReviewPage::loadRange(bool placeholders)
{
    QPointer<AttendanceReviewPage> self(this);
    if (!m_peopleLoaded)
        co_return;
    if (m_people.isEmpty()) {
        // Nobody: nothing to ask for.
        showCards();
        co_return;
    }
    const bool monthly = isMonthly();
    // Copies of what is being asked for, compared after the wait with what is chosen by then.
    const QDate date = m_date, month = m_month;
    if (placeholders) {
        showSkeleton();
        refreshStrip();
    }
    AttendanceQuery q = baseQuery();
    q.date = monthly ? month : date;
    // A day is sent as a range that starts and ends on it; February 2026 goes from the 1st to the
    // 28th.
    q.from = monthly ? month : date;
    q.to = monthly ? AttendanceRules::monthEnd(month) : date;
    // A refresh over the cards of this very day or month.
    const bool overShown = !placeholders && m_states->errorText().isEmpty();
    Failure why;
    bool dropped = false;
    const auto entries = co_await fetchMarks(m_setup.calls.range, q, QStringLiteral("range"), &why, &dropped);
    if (!self || dropped)
        co_return;
    // A mode, day or month chosen since: its own load is on its way.
    if (isMonthly() != monthly || m_date != date || m_month != month)
        co_return;
    // A failed refresh gives a snack bar at most: kinds the setup lists as quiet, or a page that
    // is not in view, give no message.
    if (!entries && overShown) {
        // What is shown stays: it is still of the day or month chosen.
        if (!m_setup.calls.range.quiet.contains(why.kind) && Navigator::isShown(this)) {
            SnackBar::Style style;
            style.color = QColor(0xF4, 0x43, 0x36);
            SnackBar::show(this, why.message, style);
        }
        co_return;
    }
    if (!entries) {
        const QString what = monthly ? QLocale::c().toString(month, QStringLiteral("MMM yyyy")) : attDayText(date);
        // The retry shows the skeleton and loads whatever is chosen when it is pressed.
        showFailure(QStringLiteral("Attendance for %1 could not be loaded.\n%2").arg(what, why.message), [this] { loadRange(true); });
        co_return;
    }
    if (monthly) {
        // A month keeps every mark of a person, in the order of the answer, while a day takes only
        // the first one.
        QHash<QString, QList<AttendanceMark>> records;
        for (const AttendanceEntry &e : *entries)
            records[e.personId].append(e.mark);
        m_model->setMonth(month, records);
    } else {
        m_model->setDay(attFirstMarks(*entries), true);
    }
    // Ends the skeleton if one was up; after a refresh it lays the cards out again and updates the
    // total.
    showCards();
}

#include "moc_attendance_card_pages.cpp"
