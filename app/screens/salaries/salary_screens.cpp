/*
 * Takes the user from choosing an employee to a stored salary. CreateSalaryScreen loads the
 * employees, filters them as the search changes and, on a tap, waits for SalaryPeriodSheet::ask;
 * the period that comes back is pushed with the employee into SalaryCalculationScreen. That screen
 * has the server calculate, fills itself from the answer, works out the net on the spot from bonus
 * and deductions, and on saving sends those inputs, not the net. Both screens hold a stack with 0
 * for loading, 1 for a message and 2 for the content, and read that index back as state. Sheets,
 * dialogs and calls are awaited, so the code after a wait first checks that its screen or sheet
 * still stands, or that the answer was not dropped.
 */
#include "salary_screens.h"

#include "salary_calls.h"
#include "salary_views.h"
#include "salary_words.h"

#include "core/clock.h"
#include "core/formats.h"
#include "core/json_read.h"
#include "documents/money_text.h"
#include "ui/card_delegate.h"
#include "ui/forms/form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/glass/glass_dialog.h"
#include "ui/icons.h"
#include "ui/image_store.h"
#include "ui/motion.h"
#include "ui/navigator.h"
#include "ui/popup/popup.h"
#include "ui/pull_to_refresh.h"
#include "ui/shimmer.h"
#include "ui/snack_bar.h"
#include "ui/site/site_kit.h"
#include "ui/spinner.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QTextCharFormat>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace W = SalaryWords;

namespace SalaryV = SalaryViews;
const QColor kNavy = SalaryV::navy;
const QColor kSalaryGreen = SalaryV::green;
const QColor kSalaryRed = SalaryV::red;
const QColor kSalaryAmber = SalaryV::amber;
const QColor kGrey = SalaryV::grey;
const QColor kInk = SalaryV::ink;
const QColor kChipEdge(0xD5DDE3);

// The label is made without a parent; the layout it is added to gives it one. Wrapping is on for
// all of them, so a long name grows downwards instead of widening the page.
QLabel *salLabel(const QString &text, Tokens::TextStyle style, const QColor &color = kInk)
{
    auto *l = new QLabel(text);
    Theme::setText(l, style, color);
    l->setWordWrap(true);
    return l;
}

void salToast(QWidget *context, const QString &text, bool error)
{
    SalaryV::toast(context, text, error);
}

// The local calendar day by the app's Clock. The presets, the calendar's last day and its grey
// days all start from this, so they agree on what today is.
QDate salToday()
{
    return QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).date();
}

// The employees' rows made at first, and at each step as the list scrolls.
constexpr qsizetype kRowsAhead = 60;

QString salText(const QJsonObject &o, const char *key)
{
    return JsonRead::text(o, QLatin1String(key));
}

// The employees' "no employees" line and the end of the salary-not-set
// message, by business.
struct PickerWords
{
    QString noEmployees;
    // Starts with the full stop that ends the sentence before it, because select() appends it
    // straight after the employee's name.
    QString notSetEnd;
};

// Institute alone gets the teacher wording; every other kind of business falls through to the
// employee wording.
PickerWords pickerWords(BusinessKind kind)
{
    if (kind == BusinessKind::Institute)
        return {QStringLiteral("Add an employee from Teacher Management → Create Teacher Entry, then come back to "
                               "create their salary."),
                QStringLiteral(". Set it from Teacher Management → View Teachers first.")};
    return {QStringLiteral("Add an employee from Employee Management → Create Employee Entry, then come back to "
                           "create their salary."),
            QStringLiteral(". Set it from Employee Management → View Employees first.")};
}

// Shared by the calendar's line and the sheet's range box, so a range reads the same in both.
QString rangeText(const SalaryPeriod &p)
{
    return W::fullDate(p.from) + QStringLiteral("  →  ") + W::fullDate(p.to);
}


// Seven placeholder rows shaped like employee rows: a circle beside three bars.
ShimmerShape employeeRowsShape(qreal width)
{
    ShimmerShape shape;
    // Below 200 the shape stops shrinking, which keeps the bars' remaining width positive.
    const qreal w = std::max<qreal>(200, width);
    for (int i = 0; i < 7; ++i) {
        const QRectF card(0, i * (76 + 12), w, 76);
        shape.panels.append({card, 14, Qt::white, QColor(0xE5, 0xEA, 0xF0)});
        shape.blocks.append({QRectF(card.left() + 12, card.top() + 12, 52, 52), 26});
        // What is left for the bars after the circle and the margins. At a width of 360, x is 78
        // and rest is 266, so the bars are 180, 120 and 90 wide; at 200 rest is 106 and the first
        // two are cut to 106.
        const qreal x = card.left() + 12 + 52 + 14, rest = card.width() - (x - card.left()) - 16;
        shape.blocks.append({QRectF(x, card.top() + 14, std::min<qreal>(rest, 180), 14), 6});
        shape.blocks.append({QRectF(x, card.top() + 34, std::min<qreal>(rest, 120), 10), 5});
        shape.blocks.append({QRectF(x, card.top() + 50, std::min<qreal>(rest, 90), 14), 7});
    }
    // Seven cards of 76, each with its gap of 12, make 616; the gap under the last card is counted
    // too.
    shape.height = 7 * (76 + 12);
    return shape;
}

// The employee rows of the picker: the avatar, the name, position and
// code, the salary pill and a chevron.
class EmployeeRowDelegate : public SalaryV::CardRows
{
public:
    // moreRows() stores the employee's object under this same role, so the two have to change
    // together.
    explicit EmployeeRowDelegate(QListWidget *list) : CardRows(list, 88, Qt::UserRole) {}

protected:
    void paintInside(QPainter *painter, const QRectF &area, const QJsonObject &e, const QStyleOptionViewItem &option) const override
    {
        const QRectF avatar(area.left() + 12, area.center().y() - 26, 52, 52);
        SalaryV::paintAvatar(painter, avatar, salText(e, "employee_name"), salText(e, "employee_image_path"));
        // The lines of text end 40 before the card's edge, which leaves room for the chevron: it
        // starts 34 before the edge and is 22 wide.
        const qreal x = avatar.right() + 14, right = area.right() - 40;
        QFont name = CardDelegate::sized(option.font, 15, QFont::Bold);
        CardDelegate::paintLine(painter, QRectF(x, area.top() + 10, right - x, 20), salText(e, "employee_name"), name, kInk);
        // An empty position or code is left out, so the separator dot stands only between two real
        // values.
        QStringList second;
        for (const char *key : {"position", "employee_id"})
            if (!salText(e, key).isEmpty())
                second << salText(e, key);
        // The running height of the next line. With a second line the pill sits 51 below the
        // card's top; without one it moves up to 31, so no hole is left in the card.
        qreal y = area.top() + 31;
        if (!second.isEmpty()) {
            CardDelegate::paintLine(painter, QRectF(x, y, right - x, 18), second.join(QStringLiteral("  ·  ")),
                                    CardDelegate::sized(option.font, 12), kGrey);
            y += 20;
        }
        // Zero or less counts as not set. select() refuses a row by the same test, so a row with
        // the amber pill is one that cannot be opened.
        const bool set = W::number(e.value(QStringLiteral("salary_amount"))) > 0;
        const QString pill = set ? W::moneyWhole(e.value(QStringLiteral("salary_amount"))) + QStringLiteral(" / ") + W::unitOf(W::typeOf(e))
                                 : QStringLiteral("Salary not set");
        SalaryV::paintPill(painter, QPointF(x, y), pill, set ? kSalaryGreen : kSalaryAmber, CardDelegate::sized(option.font, 11, QFont::Bold),
                     set ? MaterialIcon(0xe227) : MaterialIcon(0xe002)); // attach_money, warning
        // Drawn at the device's pixel ratio, so the icon stays sharp on a dense screen.
        const QPixmap chevron = Icons::pixmap(MaterialIcon(0xe5cc), kGrey, 22, painter->device()->devicePixelRatioF());
        painter->drawPixmap(QPointF(area.right() - 34, area.center().y() - 11), chevron);
    }
};

// The system's kind of date-range picker: one month's calendar where the
// first day chosen starts the range and the second ends it, the days between
// marked, "Done" to confirm. Gives the range, or nothing when cancelled.
QCoro::Task<std::optional<SalaryPeriod>> pickSalaryRange(QWidget *context, std::optional<SalaryPeriod> initial)
{
    const QDate today = salToday();
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(salLabel(QStringLiteral("Select salary period"), Tokens::Type::caption, kGrey));
    auto *chosenText = salLabel({}, Tokens::Type::bodyLarge);
    chosenText->setObjectName(QStringLiteral("rangeChosen"));
    col->addWidget(chosenText);
    auto *calendar = new QCalendarWidget;
    calendar->setObjectName(QStringLiteral("rangeCalendar"));
    // Holds the choice between the first day of 2020 and today, so a custom range cannot reach
    // into the future.
    calendar->setDateRange(QDate(2020, 1, 1), today);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The salary screens' colours: navy heads the month, dark ink the days.
    Theme::setStyleRole(calendar, QStringLiteral("tintedCalendar"));
    Theme::setRoleColors(calendar, kNavy, {}, {}, kInk);
    // Days that cannot be picked (after today, before 2020) in grey.
    QTextCharFormat unavailable;
    unavailable.setForeground(QColor(0xBD, 0xBD, 0xBD));
    // A month's page shows six weeks of seven days, 42 cells, so no page within the limits can
    // show a day further than 42 beyond either end.
    for (int i = 1; i <= 42; ++i) {
        calendar->setDateTextFormat(today.addDays(i), unavailable);
        calendar->setDateTextFormat(QDate(2020, 1, 1).addDays(-i), unavailable);
    }
    col->addWidget(calendar);
    auto *done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("rangeDone"));
    SalaryV::makeNavy(done);
    col->addWidget(done);

    struct Picking
    {
        // Both invalid: nothing chosen. Only from valid: waiting for the last day. Both valid: a
        // complete range, which is what "Done" needs.
        QDate from, to;
    };
    // Shared, because each handler below holds its own copy of the pointer; a plain local would be
    // copied into each of them and the clicks would not add up.
    auto state = std::make_shared<Picking>();
    if (initial) {
        state->from = initial->from;
        state->to = initial->to;
        // Selecting the last day also turns the calendar to its month, so the range in use is in
        // view at once.
        calendar->setSelectedDate(initial->to);
    }
    auto marks = std::make_shared<QList<QDate>>();
    // Brings the marks, the line of text and "Done" in step with the state; it has to run after
    // each change of the state.
    auto show = [=] {
        // Takes the marks off just the days painted last time. Clearing every format of the
        // calendar instead would also lose the grey of the days that cannot be picked.
        for (const QDate &d : *marks)
            calendar->setDateTextFormat(d, QTextCharFormat());
        marks->clear();
        if (state->from.isValid()) {
            // With only a first day chosen the range ends where it starts, so that one day is
            // drawn as an edge.
            const QDate end = state->to.isValid() ? state->to : state->from;
            QTextCharFormat inside;
            inside.setBackground(QColor(2, 47, 64, 40));
            QTextCharFormat edge;
            edge.setBackground(kNavy);
            edge.setForeground(Qt::white);
            // Both ends are included: from the 3rd to the 6th, the 3rd and 6th get the solid edge
            // and the 4th and 5th the tint. Each day is noted in marks for the next call to undo.
            for (QDate d = state->from; d <= end; d = d.addDays(1)) {
                calendar->setDateTextFormat(d, d == state->from || d == end ? edge : inside);
                marks->append(d);
            }
        }
        chosenText->setText(!state->from.isValid()  ? QStringLiteral("Choose the first day")
                            : !state->to.isValid() ? W::fullDate(state->from) + QStringLiteral("  →  choose the last day")
                                                   : rangeText({state->from, state->to}));
        done->setEnabled(state->from.isValid() && state->to.isValid());
    };
    QObject::connect(calendar, &QCalendarWidget::clicked, content, [=](QDate day) {
        // The first day, then the last; a day before the first starts again.
        if (!state->from.isValid() || state->to.isValid() || day < state->from) {
            // A click after a complete range lands here too. With the 10th to the 15th chosen,
            // clicking the 12th starts over at the 12th; clicking the 12th once more gives a range
            // of that single day, since only an earlier day restarts.
            state->from = day;
            state->to = QDate();
        } else {
            state->to = day;
        }
        show();
    });
    QObject::connect(done, &QPushButton::clicked, content, [=] {
        // The two days travel as a list, first day first; the end of this function unpacks them in
        // that order.
        if (state->from.isValid() && state->to.isValid())
            closeGlassDialog(done, QVariantList{state->from, state->to});
    });
    // Run once before a click, so the line has its words and "Done" is off when there is no
    // complete range to start with.
    show();
    const auto value = co_await showGlassDialog<QVariantList>(context, QStringLiteral("Salary period"), content);
    // No value means the dialog was closed without "Done"; the caller then keeps what it had.
    if (!value || value->size() != 2)
        co_return std::nullopt;
    co_return SalaryPeriod{value->at(0).toDate(), value->at(1).toDate()};
}

} // namespace

// ---- the period sheet ----

namespace {

// The chip of the range in use marked (-1: none).
void markPreset(QButtonGroup *group, int preset)
{
    if (preset >= 0) {
        group->button(preset)->setChecked(true);
        return;
    }
    // Qt does not let the checked button of an exclusive group be unchecked, so the rule is lifted
    // while every chip is cleared and put back afterwards.
    group->setExclusive(false);
    for (QAbstractButton *chip : group->buttons())
        chip->setChecked(false);
    group->setExclusive(true);
}

// A custom range from the calendar. Picked: the chip "Custom range" and the
// range. Cancelled: the chip of the range in use stays marked, nothing else
// changes. Everything it needs is copied in: the sheet may close meanwhile.
QCoro::Task<> pickCustomRange(QWidget *context, QPointer<QWidget> sheet, QPointer<QButtonGroup> group,
                              std::shared_ptr<std::optional<SalaryPeriod>> chosen, std::shared_ptr<int> preset,
                              std::function<void(QDate, QDate)> setRange)
{
    // Copied before the wait, as the shared range may be changed by others while the calendar is
    // open.
    const std::optional<SalaryPeriod> start = *chosen;
    const std::optional<SalaryPeriod> picked = co_await pickSalaryRange(context, start);
    // setRange holds plain pointers to the sheet's widgets, so it may be called only while the
    // sheet and its group still exist.
    if (!sheet || !group)
        co_return;
    if (picked) {
        *preset = 4;
        // Checking a chip from code does not emit idClicked, so this does not open the calendar a
        // second time.
        group->button(4)->setChecked(true);
        setRange(picked->from, picked->to);
        co_return;
    }
    markPreset(group, *preset);
}

} // namespace


// Gives a period only through "Calculate Salary", which is enabled only when the first day is not
// after the last and the length is within kMaxDays; callers rely on that and do not check again.
// Dismissing the sheet in another way gives nothing.
QCoro::Task<std::optional<SalaryPeriod>> SalaryPeriodSheet::ask(QWidget *context, QJsonObject employee,
                                                                std::optional<SalaryPeriod> initial)
{
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    // The employee: the avatar beside the name and the line under it.
    auto *who = new QHBoxLayout;
    who->setSpacing(12);
    auto *avatar = new SalaryV::Avatar(46);
    avatar->setObjectName(QStringLiteral("periodAvatar"));
    avatar->setPerson(salText(employee, "employee_name"), salText(employee, "employee_image_path"));
    who->addWidget(avatar);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(salLabel(salText(employee, "employee_name"), Tokens::Type::bodyLarge));
    names->addWidget(salLabel(QStringLiteral("Select the salary period"), Tokens::Type::caption, kGrey));
    who->addLayout(names, 1);
    col->addLayout(who);

    struct Preset
    {
        const char *key;
        const char *label;
    };
    // A preset's place in this list becomes its chip's id. The switch below, markPreset() and
    // pickCustomRange() work by these numbers, with 4 as the custom range, so a change of order
    // has to be made in all of them.
    const QList<Preset> presets{{"this_month", "This month"}, {"last_month", "Last month"}, {"last_7", "Last 7 days"},
                                {"last_30", "Last 30 days"}, {"custom", "Custom range"}};
    // The chips wrap onto further lines as the sheet narrows, each as wide as its words.
    auto *chipBox = new QWidget;
    chipBox->setObjectName(QStringLiteral("periodChips"));
    auto *chips = new SiteKit::FlowLayout(chipBox, 8, 8);
    auto *group = new QButtonGroup(content);
    for (int i = 0; i < presets.size(); ++i) {
        auto *chip = new QPushButton(QString::fromLatin1(presets[i].label));
        chip->setCheckable(true);
        chip->setObjectName(QString::fromLatin1(presets[i].key));
        chip->setCursor(Qt::PointingHandCursor);
        // Selected: filled navy with a white label; the others white with a dark one.
        Theme::setStyleRole(chip, QStringLiteral("choiceChip"));
        Theme::setRoleColors(chip, kNavy, {}, kChipEdge, kInk);
        group->addButton(chip, i);
        chips->addWidget(chip);
    }
    col->addWidget(chipBox);

    // Read once for the sheet, so every preset counts from the same day even if midnight passes
    // while it is open.
    const QDate today = salToday();
    // The range box: tapping it picks a custom range on the calendar.
    auto *range = new QPushButton; // its words on the label inside
    range->setObjectName(QStringLiteral("periodRange"));
    range->setCursor(Qt::PointingHandCursor);
    range->setMinimumHeight(56);
    // An outlined box: its border turns red with its icon for a period too long.
    Theme::setStyleRole(range, QStringLiteral("choiceChip"));
    Theme::setRoleColors(range, kNavy, {}, kChipEdge, kInk);
    // The calendar at its start, the range (or the hint) beside it, the
    // edit-calendar mark at its end.
    auto *rangeRow = new QHBoxLayout(range);
    rangeRow->setContentsMargins(12, 0, 12, 0);
    rangeRow->setSpacing(10);
    auto *rangeMark = new QLabel;
    rangeMark->setObjectName(QStringLiteral("periodRangeMark"));
    // The mouse passes through the labels lying on the button, so a press anywhere in the box is a
    // press on the button.
    rangeMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    rangeRow->addWidget(rangeMark);
    auto *rangeLine = salLabel({}, Tokens::Type::body, kInk);
    rangeLine->setObjectName(QStringLiteral("periodRangeText"));
    rangeLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    rangeLine->setWordWrap(true);
    rangeRow->addWidget(rangeLine, 1);
    auto *editMark = new QLabel;
    editMark->setObjectName(QStringLiteral("periodEditMark"));
    editMark->setPixmap(Icons::pixmap(MaterialIcon(0xe742), kGrey, 20, range->devicePixelRatioF())); // edit_calendar
    editMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    rangeRow->addWidget(editMark);
    col->addWidget(range);
    // The number in this sentence is fixed text, while the check in show() uses kMaxDays; the two
    // must be kept in step.
    auto *tooLong = salLabel(QStringLiteral("The period cannot be longer than 93 days."), Tokens::Type::caption, kSalaryRed);
    tooLong->setObjectName(QStringLiteral("periodTooLong"));
    col->addWidget(tooLong);

    auto *calculate = new QPushButton(QStringLiteral("Calculate Salary"));
    calculate->setObjectName(QStringLiteral("calculateSalary"));
    SalaryV::makeNavy(calculate, MaterialIcon(0xea5f)); // calculate

    // Shared rather than local: the handlers change it, and the coroutine behind the custom range
    // may still hold it after the sheet has closed.
    auto chosen = std::make_shared<std::optional<SalaryPeriod>>(initial);
    // The one place that turns the chosen range into what the sheet shows: the words, the red
    // border and icon, the warning and whether the button can be pressed. Every change of range
    // comes through here.
    auto show = [=] {
        const bool has = chosen->has_value();
        const QString words = has ? rangeText(**chosen) + QStringLiteral("\n") + W::dayCount(W::daysIn((*chosen)->from, (*chosen)->to))
                                  : QStringLiteral("Tap to choose a date range");
        // The label shows the words; the button names them for a reader.
        range->setAccessibleName(words);
        rangeLine->setText(words);
        // The range is looked at only when there is one; reading an empty optional here would be
        // undefined.
        const bool longer = has && W::daysIn((*chosen)->from, (*chosen)->to) > kMaxDays;
        rangeMark->setPixmap(Icons::pixmap(MaterialIcon(0xe916), longer ? kSalaryRed : kNavy, 20, range->devicePixelRatioF())); // date_range
        range->setProperty("tooLong", longer);
        Theme::setRoleColors(range, kNavy, {}, longer ? kSalaryRed : kChipEdge, kInk);
        tooLong->setVisible(longer);
        // A range that is too long stays on show with its warning, but it cannot be sent on.
        calculate->setEnabled(has && !longer && (*chosen)->from <= (*chosen)->to);
    };
    auto setRange = [=](QDate a, QDate b) {
        *chosen = SalaryPeriod{a, b};
        show();
    };
    // The chip of the range in use (-1: none yet).
    auto preset = std::make_shared<int>(initial ? 4 : -1);
    // The returned task is not awaited: the coroutine goes on by itself, which is why it gets
    // copies and guarded pointers instead of references to this function's locals.
    auto pickCustom = [=] { pickCustomRange(context, content, group, chosen, preset, setRange); };
    QObject::connect(group, &QButtonGroup::idClicked, content, [=](int id) {
        const QDate first(today.year(), today.month(), 1);
        // A tap on "Custom range" does not replace the stored id yet, so cancelling the calendar
        // can put the mark back on the chip that was in use.
        if (id != 4)
            *preset = id;
        // Ranges include both ends. If today is the 15th, "This month" runs from the 1st to the
        // 15th and "Last 7 days" from the 9th to the 15th, hence 6 days back and not 7; the 30
        // days go back 29. "Last month" ends the day before this month's first, which is right for
        // a month of any length.
        switch (id) {
        case 0: setRange(first, today); break;
        case 1: setRange(first.addMonths(-1), first.addDays(-1)); break;
        case 2: setRange(today.addDays(-6), today); break;
        case 3: setRange(today.addDays(-29), today); break;
        // By now the click has already checked the custom chip, so the mark is moved back before
        // the calendar opens.
        default:
            // "Custom range" shows chosen only once a range is picked.
            markPreset(group, *preset);
            pickCustom();
            break;
        }
    });
    QObject::connect(range, &QPushButton::clicked, content, pickCustom);
    // Either way show() runs once, through setRange() or directly, so the words and the button are
    // right before the sheet appears.
    if (initial) {
        group->button(4)->setChecked(true);
        setRange(initial->from, initial->to);
    } else {
        show();
    }
    col->addWidget(calculate);

    // A sheet rising from the window's foot with its drag handle, as tall
    // as what it holds; dismissed (a tap beside it, Escape, dragged down) it
    // gives nothing. The result's carrier lives apart from the sheet, so
    // the caller is told however the sheet goes.
    auto *sheet = new Popup(context, QString());
    sheet->setObjectName(QStringLiteral("salaryPeriodSheet"));
    sheet->setSheet(0);
    sheet->body()->addWidget(content);
    auto *result = new GlassDialogResult;
    auto picked = std::make_shared<QVariant>();
    // Whichever way the sheet goes, its destruction ends the wait below. Unless the button was
    // pressed, picked still holds an empty value.
    QObject::connect(sheet, &QObject::destroyed, result, [result, picked] { emit result->finished(*picked); });
    QObject::connect(calculate, &QPushButton::clicked, content, [=] {
        if (!*chosen)
            return;
        *picked = QVariantList{(*chosen)->from, (*chosen)->to};
        // The days are stored before the sheet is told to finish, because the handler of its
        // destruction reads them.
        sheet->finish();
    });
    sheet->present();
    const QVariant value = co_await qCoro(result, &GlassDialogResult::finished);
    // The carrier has no parent, so it is released here, and later rather than at once since this
    // code may be running from inside its own signal.
    result->deleteLater();
    // An empty value turns into an empty list, so a dismissed sheet leaves through the size check.
    const QVariantList days = value.toList();
    if (days.size() != 2)
        co_return std::nullopt;
    co_return SalaryPeriod{days.at(0).toDate(), days.at(1).toDate()};
}

// ---- the employee picker ----

CreateSalaryScreen::CreateSalaryScreen(const ScreenContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_calls(this, SalaryCalls::texts())
{
    setObjectName(QStringLiteral("CreateSalaryScreen"));
    m_frame = FormPageFrame::fill(this, QStringLiteral("Create Salary"), MaterialIcon(0xea3f));
    m_frame->setAccent(SalaryV::accent());
    connect(m_frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    m_refresh = SalaryV::refreshButton();
    m_frame->header()->addTrailing(m_refresh);
    connect(m_refresh, &QToolButton::clicked, this, [this] { load(); });

    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(16, 12, 16, 12);
    col->addWidget(salLabel(QStringLiteral("Select an employee to calculate salary from their attendance."),
                            Tokens::Type::body, kGrey));
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setPlaceholderText(QStringLiteral("Search by name, position or ID"));
    m_search->setClearButtonEnabled(true);
    SalaryV::leadWithSearchIcon(m_search);
    col->addWidget(m_search);
    // Typing filters the employees already loaded; no call goes to the server.
    connect(m_search, &QLineEdit::textChanged, this, [this] { showList(); });

    // The order of adding gives the page numbers used all over this class: 0 the skeleton, 1 the
    // message, 2 the list.
    m_stack = new QStackedWidget;
    auto *skeleton = new ShimmerView(SalaryV::sweep(), &employeeRowsShape);
    skeleton->setObjectName(QStringLiteral("employeesSkeleton"));
    auto *loading = new QWidget;
    auto *loadingCol = new QVBoxLayout(loading);
    loadingCol->setContentsMargins(0, 8, 0, 0);
    loadingCol->addWidget(skeleton);
    loadingCol->addStretch(1);
    m_stack->addWidget(loading);
    m_state = new SalaryV::StateMessage;
    connect(m_state, &SalaryV::StateMessage::retryRequested, this, [this] { load(); });
    m_stack->addWidget(m_state);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("employees"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    // Lets the view measure one row and use that height for the rest, which holds as long as the
    // delegate draws all rows equally high.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setItemDelegate(new EmployeeRowDelegate(m_list));
    // More rows as the list nears the end of those made.
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // More rows are made once the view is within its own height of the end. With a maximum of
        // 4000 and a viewport of 600, that is from 3400 on.
        if (m_made < m_shown.size() && value >= m_list->verticalScrollBar()->maximum() - m_list->viewport()->height())
            moreRows();
    });
    // Covers the case where nobody scrolls: in a tall window the rows made may not fill the view,
    // and then the bar's value does not change. Queued, so rows are added after the view has laid
    // itself out and not in the middle of it.
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int most) {
        if (m_made < m_shown.size() && m_list->verticalScrollBar()->value() >= most - m_list->viewport()->height())
            moreRows();
    }, Qt::QueuedConnection);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // Rows are made in the order of m_shown from its start, so a row's number is also its
        // place there.
        const int row = m_list->row(item);
        if (row >= 0 && row < m_shown.size())
            select(m_shown.at(row));
    });
    m_stack->addWidget(m_list);
    // Pulling the list down loads it again, leaving it on show meanwhile.
    m_pull = new PullToRefresh(m_stack, kNavy);
    m_pull->attach(m_list->viewport(), m_list);
    connect(m_pull, &PullToRefresh::refreshRequested, this, [this] { load(true); });
    col->addWidget(m_stack, 1);
    m_frame->setBody(body);

    // Loading waits until the page is shown. m_started makes it happen once, and showList() reads
    // it to tell "not loaded yet" from "no employees".
    connect(m_frame, &FormPageFrame::firstShown, this, [this] {
        if (!m_started) {
            m_started = true;
            load();
        }
    });
}

// A silent load, from pulling the list down, keeps the current page on show and does not hold the
// refresh button. A failure replaces the page with the error message in both cases.
QCoro::Task<> CreateSalaryScreen::load(bool silent)
{
    if (!silent)
        m_stack->setCurrentIndex(0);
    CallOptions options;
    options.slot = QStringLiteral("employees"); // a newer load drops an older answer
    if (!silent)
        options.busy = {m_refresh};
    options.showErrors = false;
    CallInput input{{"user_id", m_context.user.userId}};
    const auto outcome = co_await m_calls.run(SalaryCalls::employees, input, options);
    if (outcome.dropped)
        co_return;
    // Done before the outcome is looked at, so a failed refresh also ends the pull's spinner.
    m_pull->setRefreshing(false);
    if (!outcome) {
        if (outcome.failure.kind == Failure::Kind::SessionLost)
            co_return;
        showState(QStringLiteral("Could not load employees"), outcome.failure.message, true, 0xe2c1, kSalaryRed); // cloud_off
        co_return;
    }
    // showList() will not leave an error page that offers a retry, so the stack is first moved off
    // it; without this a successful silent load could stay hidden behind an old error.
    m_stack->setCurrentIndex(0);
    // An answer without the list counts as an empty one and ends in "No employees yet".
    m_employees = outcome.list(QStringLiteral("employees")).value_or(RecordList());
    showList();
}

// Matches without regard to case, on any part of the text. An empty search gives all the
// employees.
RecordList CreateSalaryScreen::filtered() const
{
    const QString q = m_search->text().trimmed().toLower();
    if (q.isEmpty())
        return m_employees;
    RecordList out;
    const auto text = [this](qsizetype i, const char *key) {
        return JsonRead::textForm(m_employees.field(i, QLatin1String(key))).value_or(QString());
    };
    for (qsizetype i = 0; i < m_employees.size(); ++i) {
        // The three fields are joined by spaces into one text, so a search may run across them: a
        // name "Asha" with the position "Teacher" is found by "asha teacher". A missing field adds
        // nothing but its space.
        const QString hay = text(i, "employee_name") + QLatin1Char(' ') + text(i, "position") + QLatin1Char(' ') + text(i, "employee_id");
        if (hay.toLower().contains(q))
            out.appendText(m_employees.text(i));
    }
    return out;
}

QString CreateSalaryScreen::view() const
{
    switch (m_stack->currentIndex()) {
    case 0: return QStringLiteral("loading");
    case 1: return QStringLiteral("state");
    default: return QStringLiteral("list");
    }
}

// Empty unless the message page is in front, so the words of an earlier message are not taken for
// the current state. stateMessage() follows the same rule.
QString CreateSalaryScreen::stateTitle() const
{
    return m_stack->currentIndex() == 1 ? m_state->title() : QString();
}

QString CreateSalaryScreen::stateMessage() const
{
    return m_stack->currentIndex() == 1 ? m_state->message() : QString();
}

void CreateSalaryScreen::showState(const QString &title, const QString &message, bool retry, char16_t icon,
                                   const QColor &colour)
{
    m_state->show(icon, colour, title, message, retry);
    m_stack->setCurrentIndex(1);
}

// Runs on each change of the search and after each load, and picks between the empty message, "No
// matches" and the rows. The three checks at its start keep a keystroke from covering up a load or
// an error.
void CreateSalaryScreen::showList()
{
    if (m_stack->currentIndex() == 0 && m_employees.isEmpty() && !m_started)
        return;
    // Typing while a load is running must not bring up the old rows; the load calls this again
    // when its answer is in.
    if (m_stack->currentIndex() == 0 && m_calls.isBusy(QStringLiteral("employees")))
        return;
    // The messages for no employees and no matches come without a retry button, so the next
    // keystroke can replace them. isHidden() asks about the button's own setting, whether or not
    // its page is in front.
    if (m_stack->currentIndex() == 1 && !m_state->retryButton()->isHidden())
        return; // the error stays until a load succeeds
    if (m_employees.isEmpty()) {
        showState(QStringLiteral("No employees yet"), pickerWords(m_context.kind).noEmployees, false, 0xe7ef, QColor(0x1D4ED8));
        return;
    }
    m_shown = filtered();
    if (m_shown.isEmpty()) {
        showState(QStringLiteral("No matches"), QStringLiteral("No employee matches \"%1\".").arg(m_search->text()), false,
                  0xea76, kGrey); // search_off
        return;
    }
    m_list->clear();
    // Has to go back to zero along with the list, because it is both the count of rows made and
    // the index of the next record to take from m_shown.
    m_made = 0;
    moreRows();
    m_stack->setCurrentIndex(2);
    // The cast holds because the constructor gives the list this delegate; another delegate there
    // would need a change here.
    static_cast<EmployeeRowDelegate *>(m_list->itemDelegate())->enter();
}

// Adds up to kRowsAhead rows after those already made. With 150 matches the list grows to 60, then
// 120, then 150, and a further call adds nothing.
void CreateSalaryScreen::moreRows()
{
    for (const qsizetype upTo = qMin(m_shown.size(), m_made + kRowsAhead); m_made < upTo; ++m_made) {
        const QJsonObject e = m_shown.at(m_made);
        QStringList second;
        for (const char *key : {"position", "employee_id"})
            if (!salText(e, key).isEmpty())
                second << salText(e, key);
        const bool set = W::number(e.value(QStringLiteral("salary_amount"))) > 0;
        // The item's text says what the delegate paints from the object, line by line, so a change
        // to one belongs in the other.
        QString text = salText(e, "employee_name");
        if (!second.isEmpty())
            text += QStringLiteral("\n") + second.join(QStringLiteral("  ·  "));
        text += QStringLiteral("\n")
                + (set ? W::moneyWhole(e.value(QStringLiteral("salary_amount"))) + QStringLiteral(" / ") + W::unitOf(W::typeOf(e))
                       : QStringLiteral("Salary not set"));
        auto *item = new QListWidgetItem(text, m_list);
        item->setData(Qt::UserRole, e);
        item->setForeground(set ? kInk : kSalaryAmber);
    }
}

// The employee comes by value, because the coroutine goes on after the click handler's record is
// gone.
QCoro::Task<> CreateSalaryScreen::select(QJsonObject employee)
{
    if (W::number(employee.value(QStringLiteral("salary_amount"))) <= 0) {
        salToast(this, QStringLiteral("Salary is not set for ") + salText(employee, "employee_name")
                           + pickerWords(m_context.kind).notSetEnd,
                 true);
        co_return;
    }
    QPointer<CreateSalaryScreen> self(this);
    const std::optional<SalaryPeriod> period = co_await SalaryPeriodSheet::ask(this, employee, std::nullopt);
    // The screen may have been destroyed while the sheet was open, so self is tested before
    // anything that touches this.
    if (!self || !period || !Navigator::isMounted(this))
        co_return;
    if (auto *nav = Navigator::of(this))
        nav->push(new SalaryCalculationScreen(m_context, employee, *period));
}

// ---- the calculation ----

namespace {

QLineEdit *moneyInput(const QString &name, const QColor &color)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setPlaceholderText(QStringLiteral("0"));
    e->setAlignment(Qt::AlignRight);
    Theme::setText(e, Tokens::Type::bodyLarge, color);
    // "₹ " inside the field, before the amount.
    auto *prefix = new QLabel(QStringLiteral("₹ "), e);
    prefix->setObjectName(name + QStringLiteral("Prefix"));
    prefix->setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::setText(prefix, Tokens::Type::bodyLarge, color);
    prefix->adjustSize();
    // Keeps the typed digits clear of the prefix, which is a separate label lying over the field
    // and not part of its text.
    e->setTextMargins(prefix->width() + 4, 0, 0, 0);
    struct KeepPrefix : QObject
    {
        QLabel *label;
        // Owned by the field it watches, so it needs no clean-up and does not outlive the label,
        // which is a child of that field as well.
        KeepPrefix(QLineEdit *edit, QLabel *label) : QObject(edit), label(label) { edit->installEventFilter(this); }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Resize) {
                auto *edit = static_cast<QWidget *>(watched);
                // Centres the prefix again at each resize; a plain child label is not placed by a
                // layout here. Returning false afterwards lets the field handle the event itself.
                label->move(10, (edit->height() - label->height()) / 2);
            }
            return false;
        }
    };
    new KeepPrefix(e, prefix);
    // Keeps only what a money amount may hold: eight digits, two decimals.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &text) {
        // textEdited comes only from the user's own edits, so the setText() below does not call
        // this again, though textChanged still fires and the net is worked out from the kept text.
        const QString kept = W::keptMoneyInput(text);
        if (kept != text) {
            // setText() sends the cursor to the end. It is put back where it was, or at the end of
            // the kept text if that is now shorter.
            const int cursor = std::min<int>(e->cursorPosition(), kept.size());
            e->setText(kept);
            e->setCursorPosition(cursor);
        }
    });
    return e;
}

} // namespace

SalaryCalculationScreen::SalaryCalculationScreen(const ScreenContext &context, QJsonObject employee, SalaryPeriod period,
                                                 QWidget *parent)
    : QWidget(parent), m_context(context), m_employee(std::move(employee)), m_period(period),
      m_calls(this, SalaryCalls::texts())
{
    setObjectName(QStringLiteral("SalaryCalculationScreen"));
    m_frame = FormPageFrame::fill(this, QStringLiteral("Salary Calculation"), MaterialIcon(0xea5f));
    m_frame->setAccent(SalaryV::accent());
    connect(m_frame, &FormPageFrame::backRequested, this, [this] {
        if (auto *nav = Navigator::of(this))
            nav->pop();
    });
    m_change = new QToolButton;
    m_change->setObjectName(QStringLiteral("changeRange"));
    // A calendar-edit icon, named by its tooltip.
    m_change->setIcon(Icons::icon(MaterialIcon(0xe742), Qt::white, 24)); // edit_calendar
    m_change->setIconSize(QSize(24, 24));
    m_change->setToolTip(QStringLiteral("Change date range"));
    m_change->setAccessibleName(QStringLiteral("Change date range"));
    m_frame->header()->addTrailing(m_change);
    connect(m_change, &QToolButton::clicked, this, [this] { changePeriod(); });

    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    // While it calculates: the shape of the page, swept; it does not scroll.
    const SalaryV::PageStack views = SalaryV::pageStack(QStringLiteral("calculationSkeleton"), 190, true);
    m_stack = views.stack;
    m_state = views.state;
    connect(m_state, &SalaryV::StateMessage::retryRequested, this, [this] { calculate(); });
    // Becomes page 2, after the skeleton and the message that pageStack() has put in; calculate()
    // switches by these numbers.
    m_stack->addWidget(buildContent());
    col->addWidget(m_stack, 1);

    m_saveBar = new QWidget;
    auto *bar = new QHBoxLayout(m_saveBar);
    bar->setContentsMargins(16, 8, 16, 8);
    auto *barText = new QVBoxLayout;
    barText->addWidget(salLabel(QStringLiteral("Net salary"), Tokens::Type::caption, kGrey));
    m_barNet = salLabel({}, Tokens::Type::titleSmall, kSalaryGreen);
    m_barNet->setObjectName(QStringLiteral("barNet"));
    barText->addWidget(m_barNet);
    bar->addLayout(barText, 1);
    m_saveButton = new QPushButton(QStringLiteral("Save Salary"));
    m_saveButton->setObjectName(QStringLiteral("saveSalary"));
    SalaryV::makeNavy(m_saveButton);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    bar->addWidget(m_saveButton);
    // While it saves, a small white ring before "Saving...".
    m_saveRing = new ButtonRing(m_saveButton, 16, Qt::white, ButtonRing::Place::Icon);
    m_saveRing->setObjectName(QStringLiteral("savingRing"));
    m_unanswered = new UnansweredSend(UnansweredSend::wordsFor(QStringLiteral("salary"), QStringLiteral("the salary records")), this);
    m_unanswered->note()->setContentsMargins(16, 0, 16, 0);
    col->addWidget(m_unanswered->note());
    col->addWidget(m_saveBar);
    m_frame->setBody(body);

    // A change in what the calls hold busy goes through setEditable(), so the buttons are switched
    // by one set of rules.
    m_calls.setBusyHandler([this] { setEditable(); });
    connect(m_frame, &FormPageFrame::firstShown, this, [this] { calculate(); });
    // There is nothing to save before the first answer; calculate() shows the bar once it has
    // figures.
    m_saveBar->hide();
}

QWidget *SalaryCalculationScreen::buildContent()
{
    ScrollingColumn page = ScrollingColumn::make(760);
    // The employee, the period (pressed: another one) and the net salary.
    m_hero = new SalaryV::Hero;
    connect(m_hero->periodChip(), &QPushButton::clicked, this, [this] { changePeriod(); });
    m_hero->periodChip()->setCursor(Qt::PointingHandCursor);
    page.layout->addWidget(new EntranceBox(m_hero, EntranceBox::Look::fadeIn(0)));

    auto *warnings = new QWidget;
    m_warnings = new QVBoxLayout(warnings);
    m_warnings->setContentsMargins(0, 0, 0, 0);
    page.layout->addWidget(warnings);

    SectionCard *stats = SalaryV::card(MaterialIcon(0xe6b1), QStringLiteral("Attendance summary")); // checklist
    m_tiles = new SalaryV::Tiles;
    stats->body()->addWidget(m_tiles);
    page.layout->addWidget(new EntranceBox(stats, EntranceBox::Look::fadeIn(1)));

    SectionCard *breakdown = SalaryV::card(MaterialIcon(0xe850), QStringLiteral("Salary breakdown")); // account_balance_wallet
    m_breakdown = new QGridLayout;
    m_breakdown->setVerticalSpacing(10);
    breakdown->body()->addLayout(m_breakdown);
    // The inputs have a grid of their own because fill() empties m_breakdown each time. Inside
    // that grid the fields would be lost with every new period; here they stay, along with the
    // amounts typed.
    auto *inputs = new QGridLayout;
    inputs->setColumnStretch(0, 1);
    m_bonus = moneyInput(QStringLiteral("bonus"), kSalaryGreen);
    m_deductions = moneyInput(QStringLiteral("deductions"), kSalaryRed);
    inputs->addWidget(salLabel(QStringLiteral("Bonus (+)"), Tokens::Type::label), 0, 0);
    inputs->addWidget(m_bonus, 0, 1);
    inputs->addWidget(salLabel(QStringLiteral("Deductions (−)"), Tokens::Type::label), 1, 0);
    inputs->addWidget(m_deductions, 1, 1);
    breakdown->body()->addLayout(inputs);
    m_tooHigh = salLabel(QStringLiteral("Deductions cannot be more than gross pay plus bonus."), Tokens::Type::caption, kSalaryRed);
    m_tooHigh->setObjectName(QStringLiteral("tooHigh"));
    m_tooHigh->hide();
    breakdown->body()->addWidget(m_tooHigh);
    auto *netRows = new QGridLayout;
    // The number given back is used as the row for the net, right below the rows just added.
    const int after = SalaryV::addRows(netRows, 0, {SalaryV::Row{}});
    netRows->addWidget(salLabel(QStringLiteral("Net salary"), {17, QFont::ExtraBold}), after, 0);
    m_net = salLabel({}, {17, QFont::ExtraBold}, kSalaryGreen);
    m_net->setObjectName(QStringLiteral("net"));
    m_net->setAlignment(Qt::AlignRight);
    netRows->addWidget(m_net, after, 1);
    breakdown->body()->addLayout(netRows);
    page.layout->addWidget(new EntranceBox(breakdown, EntranceBox::Look::fadeIn(2)));
    // Connected once both fields exist, as updateNet() reads the two of them. It also writes to
    // m_barNet, which the constructor makes only after this function returns, so neither field may
    // be given text in here.
    for (QLineEdit *e : {m_bonus, m_deductions})
        connect(e, &QLineEdit::textChanged, this, [this] { updateNet(); });

    SectionCard *notes = SalaryV::card(MaterialIcon(0xf1fc), QStringLiteral("Notes")); // sticky_note_2
    m_notes = new QPlainTextEdit;
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setPlaceholderText(QStringLiteral("Add a note (optional)"));
    m_notes->setFixedHeight(m_notes->fontMetrics().lineSpacing() * 3 + 16);
    auto *counter = salLabel(QStringLiteral("0/500"), Tokens::Type::small, kGrey);
    counter->setObjectName(QStringLiteral("notesCounter"));
    counter->setAlignment(Qt::AlignRight);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this, counter] {
        const QString text = m_notes->toPlainText();
        if (text.size() > 500) {
            // Without the block, setPlainText() would call this handler again from inside itself.
            // The cursor then goes to the end, since setting the text moves it to the start.
            const QSignalBlocker block(m_notes);
            m_notes->setPlainText(text.left(500));
            m_notes->moveCursor(QTextCursor::End);
        }
        // The text variable still holds the uncut text, hence the limit here: 620 characters
        // pasted leave 500 in the field and "500/500" below it.
        counter->setText(QStringLiteral("%1/500").arg(std::min<qsizetype>(text.size(), 500)));
    });
    notes->body()->addWidget(m_notes);
    notes->body()->addWidget(counter);
    page.layout->addWidget(new EntranceBox(notes, EntranceBox::Look::fadeIn(3)));

    m_days = new SalaryV::DailyAttendance;
    page.layout->addWidget(new EntranceBox(m_days, EntranceBox::Look::fadeIn(4)));
    page.layout->addStretch();
    return page.scroll;
}

// Money is added up in whole paise, so sums and comparisons are exact where fractions of a rupee
// in floating point might not be.
qint64 SalaryCalculationScreen::grossPaise() const
{
    return W::paise(m_data.value(QStringLiteral("earnings")).toObject().value(QStringLiteral("gross_pay")));
}

// A gross of ₹20,000, a bonus of ₹500 and deductions of ₹200 give 2000000 + 50000 − 20000 =
// 2030000 paise, ₹20,300. The result can be below zero, which updateNet() shows and save()
// refuses.
qint64 SalaryCalculationScreen::netPaise() const
{
    return grossPaise() + W::inputPaise(m_bonus->text()) - W::inputPaise(m_deductions->text());
}

// Deductions equal to the pay are allowed and leave a net of zero.
bool SalaryCalculationScreen::deductionsTooHigh() const
{
    return W::inputPaise(m_deductions->text()) > grossPaise() + W::inputPaise(m_bonus->text());
}

// Writes the same amount to the header, the breakdown and the save bar, so the three cannot
// differ. Called on each change of the inputs and at the end of fill().
void SalaryCalculationScreen::updateNet()
{
    const QString net = W::money(netPaise());
    m_hero->setNet(net);
    m_net->setText(net);
    m_barNet->setText(net);
    // Deductions above the pay leave nothing to pay: never drawn as a gain.
    const QColor ink = netPaise() < 0 ? kSalaryRed : kSalaryGreen;
    Theme::setText(m_net, {17, QFont::ExtraBold}, ink);
    Theme::setText(m_barNet, Tokens::Type::titleSmall, ink);
    m_tooHigh->setVisible(deductionsTooHigh());
}

// Derives the state of every control from m_saving, m_saved, m_hasData, the page in front and what
// the calls hold. Code that changes one of these calls this afterwards instead of switching
// controls itself.
void SalaryCalculationScreen::setEditable()
{
    const bool open = !m_saving && !m_saved;
    for (QWidget *w : std::initializer_list<QWidget *>{m_bonus, m_deductions, m_notes})
        w->setEnabled(open);
    // Stays open after a save, unlike the amounts and the notes: another period starts a new
    // calculation, which can be saved in turn.
    m_hero->periodChip()->setEnabled(!m_saving);
    // Page 0 means a calculation is under way. Asking holds() keeps this from switching on a
    // button that a running call has switched off.
    m_change->setEnabled(!m_saving && m_stack->currentIndex() != 0 && !m_calls.holds(m_change));
    m_saveButton->setEnabled(open && m_hasData && !m_calls.holds(m_saveButton));
    m_saveButton->setText(m_saving ? QStringLiteral("Saving...") : m_saved ? QStringLiteral("Saved") : QStringLiteral("Save Salary"));
    // Saved: the button stays off, drawn green with a check.
    const bool done = m_saved && !m_saving;
    // The style is set again only when it has to change, as this function runs often.
    if ((m_saveButton->property("uiRole").toString() == QLatin1String("successFilled")) != done) {
        if (done)
            Theme::setStyleRole(m_saveButton, QStringLiteral("successFilled"));
        else
            SalaryV::makeNavy(m_saveButton);
    }
    // The ring uses the icon's place on the button, so it is stopped while the icon is set and
    // started again after that if a save is running.
    m_saveRing->setRunning(false);
    m_saveButton->setIcon(Icons::icon(MaterialIcon(done ? 0xe86c : 0xe161), Qt::white, 18)); // check_circle, save
    m_saveRing->setRunning(m_saving);
}

// Used for the first showing, for a retry and after a change of period. It clears m_saved, so the
// new result can be saved.
QCoro::Task<> SalaryCalculationScreen::calculate()
{
    m_stack->setCurrentIndex(0);
    m_saveBar->hide();
    m_saved = false;
    // After the switch to page 0, because the state of the change button depends on that page.
    setEditable();
    CallOptions options;
    options.slot = QStringLiteral("calculate"); // only the latest period's answer counts
    options.busy = {m_change};
    options.showErrors = false;
    CallInput input{{"user_id", m_context.user.userId},
                    {"employee_id", JsonRead::textForm(m_employee.value(QStringLiteral("id"))).value_or(QString())},
                    {"start_date", W::apiDate(m_period.from)},
                    {"end_date", W::apiDate(m_period.to)}};
    const auto outcome = co_await m_calls.run(SalaryCalls::calculate, input, options);
    if (outcome.dropped)
        co_return;
    if (!outcome) {
        if (outcome.failure.kind == Failure::Kind::SessionLost)
            co_return;
        // The figures of an earlier period may still be in m_data; with this off, save() and the
        // save button do not use them.
        m_hasData = false;
        m_state->show(0xe000, kSalaryRed, QStringLiteral("Could not calculate salary"), outcome.failure.message, true); // error
        m_stack->setCurrentIndex(1);
        setEditable();
        co_return;
    }
    m_data = *outcome.value;
    m_hasData = true;
    fill();
    m_stack->setCurrentIndex(2);
    m_saveBar->show();
    // Called again at the end since the page and m_hasData have changed; before this the save
    // button would still be off.
    setEditable();
}

void SalaryCalculationScreen::fill()
{
    const QJsonObject who = m_data.value(QStringLiteral("employee")).toObject();
    const QJsonObject pay = m_data.value(QStringLiteral("earnings")).toObject();
    const QJsonObject sum = m_data.value(QStringLiteral("summary")).toObject();
    m_hero->setPerson(employeeName(), salText(who, "employee_image_path"), salText(who, "position"));
    m_hero->setPeriod(W::shortDate(m_period.from) + QStringLiteral(" – ") + W::fullDate(m_period.to) + QStringLiteral("  ·  ")
                      + W::dayCount(W::daysIn(m_period.from, m_period.to)));

    // Deleting a layout item does not delete the widget it holds, so both go, and the warnings of
    // the last period do not stay above the new ones.
    while (QLayoutItem *item = m_warnings->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QJsonValue &w : m_data.value(QStringLiteral("warnings")).toArray()) {
        auto *warning = salLabel(QStringLiteral("⚠  ") + JsonRead::textForm(w).value_or(QString()), Tokens::Type::body, kSalaryAmber);
        warning->setObjectName(QStringLiteral("salaryWarning"));
        Theme::setStyleRole(warning, QStringLiteral("softPill"));
        Theme::setRoleColors(warning, QColor(kSalaryAmber.red(), kSalaryAmber.green(), kSalaryAmber.blue(), 26), {}, {}, kSalaryAmber);
        m_warnings->addWidget(warning);
    }

    m_tiles->fill(sum);

    SalaryV::clearGrid(m_breakdown);
    const QString type = W::typeOf(pay);
    // A type other than daily or hourly is labelled as monthly.
    const QString rateLabel = type == QLatin1String("daily")    ? QStringLiteral("Daily wage")
                              : type == QLatin1String("hourly") ? QStringLiteral("Hourly rate")
                                                                : QStringLiteral("Monthly salary");
    // The day rate is a note for monthly salaries, and only if the answer has one; a daily wage is
    // its own rate.
    const bool perDay = type == QLatin1String("monthly") && pay.contains(QStringLiteral("per_day_rate"));
    QList<SalaryV::Row> rows{{rateLabel, W::money(pay.value(QStringLiteral("salary_amount"))),
                        perDay ? QStringLiteral("Per day ≈ ") + W::money(pay.value(QStringLiteral("per_day_rate"))) : QString()}};
    // Hourly pay counts hours, the rest count days in the form "26 of 30", the payable days out of
    // the period's total.
    if (type == QLatin1String("hourly"))
        rows.append({QStringLiteral("Payable hours"), W::shortNumber(sum.value(QStringLiteral("payable_hours"))) + QStringLiteral(" hrs")});
    else
        rows.append({QStringLiteral("Payable days"), W::shortNumber(sum.value(QStringLiteral("payable_days"))) + QStringLiteral(" of ")
                                                         + W::whole(sum.value(QStringLiteral("total_days")))});
    const double overtime = W::number(sum.value(QStringLiteral("overtime_hours")));
    rows << SalaryV::Row{} << SalaryV::Row{QStringLiteral("Basic pay"), W::money(pay.value(QStringLiteral("basic_pay"))), {}, true}
         << SalaryV::Row{QStringLiteral("Overtime pay"), W::money(pay.value(QStringLiteral("overtime_pay"))),
                   overtime > 0 ? Formats::shortNumber(overtime) + QStringLiteral(" hrs × ") + W::money(pay.value(QStringLiteral("overtime_rate")))
                                : QStringLiteral("No overtime in this period")}
         << SalaryV::Row{};
    SalaryV::addRows(m_breakdown, 0, rows);

    m_days->fill(m_data.value(QStringLiteral("attendance")).toArray());
    // Last, as the net starts from the new gross. A bonus or deduction typed earlier is still in
    // its field and counts at once.
    updateNet();
}

// The name in the server's answer comes first; before an answer, or if it has none, the name from
// the row that was tapped is used.
QString SalaryCalculationScreen::employeeName() const
{
    const QString name = salText(m_data.value(QStringLiteral("employee")).toObject(), "employee_name");
    return name.isEmpty() ? salText(m_employee, "employee_name") : name;
}

// Hands back the open dialog for save() to wait on: "Save" answers true and "Cancel" false.
GlassDialog *SalaryCalculationScreen::openConfirmation()
{
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->addWidget(salLabel(employeeName(), Tokens::Type::bodyLarge));
    col->addWidget(salLabel(W::fullDate(m_period.from) + QStringLiteral(" → ") + W::fullDate(m_period.to), Tokens::Type::body, kGrey));
    col->addWidget(salLabel(W::money(netPaise()), Tokens::Type::display, kSalaryGreen));
    col->addWidget(salLabel(QStringLiteral("The amount is recalculated on the server when saved."), Tokens::Type::caption, kGrey));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    auto *ok = new QPushButton(QStringLiteral("Save"));
    ok->setObjectName(QStringLiteral("confirmSave"));
    ok->setProperty("kind", "primary");
    connect(cancel, &QPushButton::clicked, cancel, [cancel] { closeGlassDialog(cancel, false); });
    connect(ok, &QPushButton::clicked, ok, [ok] { closeGlassDialog(ok, true); });
    return openGlassDialog(this, QStringLiteral("Save salary?"), content, {cancel, ok});
}

// Checks the amounts, asks for a yes, then sends. A failure leaves the screen open for another
// try; a success locks the amounts and the notes until the next calculation.
QCoro::Task<> SalaryCalculationScreen::save()
{
    if (!m_hasData || m_saving || m_saved)
        co_return;
    setFocus();
    if (deductionsTooHigh()) {
        salToast(this, QStringLiteral("Deductions cannot be more than gross pay plus bonus."), true);
        co_return;
    }
    QPointer<SalaryCalculationScreen> self(this);
    // A salary whose last saving got no answer may be stored already: asked in place of the confirmation.
    const bool unanswered = m_unanswered->isUnanswered();
    bool go = false;
    if (unanswered) {
        go = co_await m_unanswered->mayGo(this);
    } else {
        GlassDialog *dialog = openConfirmation();
        const auto answer = co_await awaitGlassDialog<bool>(dialog);
        go = answer && *answer;
    }
    // Everything is tested again after the wait: the screen may be gone or no longer in front, or
    // a second press may have started or finished a save meanwhile.
    if (!self || !go || !Navigator::isShown(this) || m_saving || m_saved)
        co_return;
    // Set before the call, so the fields are locked and what is on the screen stays what was sent.
    m_saving = true;
    setEditable();
    CallOptions options;
    options.slot = QStringLiteral("save");
    options.busy = {m_saveButton, m_change};
    // The inputs go out without the net. The amounts pass through paise, so "250" is read as 25000
    // and written with two decimals, and an empty field is sent as an amount as well.
    CallInput input{{"user_id", m_context.user.userId},
                    {"employee_id", JsonRead::textForm(m_employee.value(QStringLiteral("id"))).value_or(QString())},
                    {"start_date", W::apiDate(m_period.from)},
                    {"end_date", W::apiDate(m_period.to)},
                    {"bonus", MoneyText::twoDecimals(W::inputPaise(m_bonus->text()))},
                    {"deductions", MoneyText::twoDecimals(W::inputPaise(m_deductions->text()))},
                    {"notes", m_notes->toPlainText().trimmed()}};
    const auto outcome = co_await m_calls.run(SalaryCalls::save, input, options);
    if (outcome.dropped)
        co_return;
    m_saving = false;
    // Passes on how the call ended, which decides whether the next save() asks its question about
    // an unanswered one in place of the confirmation.
    m_unanswered->sent(outcome.failure);
    if (outcome) {
        m_saved = true;
        salToast(this, QStringLiteral("Salary saved successfully"), false);
    }
    // Runs after a failure too; that is what unlocks the fields and the button for another try.
    setEditable();
}

// Does nothing during a save or a calculation. The sheet opens on the current period, marked as a
// custom range, and dismissing it changes nothing.
QCoro::Task<> SalaryCalculationScreen::changePeriod()
{
    if (m_saving || m_calls.isBusy(QStringLiteral("calculate")))
        co_return;
    QPointer<SalaryCalculationScreen> self(this);
    const auto period = co_await SalaryPeriodSheet::ask(this, m_employee, m_period);
    if (!self || !period || !Navigator::isMounted(this))
        co_return;
    // Stored before calculate(), which reads it. Should that fail, the new period stays, so a
    // retry asks for the same one.
    m_period = *period;
    m_unanswered->setUnanswered(false); // another period's salary
    calculate();
}

#include "moc_salary_screens.cpp"
