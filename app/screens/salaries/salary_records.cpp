#include "salary_records.h"

#include "ui/pull_to_refresh.h"

#include "salary_calls.h"
#include "salary_screens.h"
#include "salary_words.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "ui/fees/fee_popup.h"
#include "ui/forms/form_page.h"
#include "ui/lists/list_details.h"
#include "ui/lists/list_view.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_period.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>
#include <QListView>
#include <QTableView>
#include <QPointer>
#include <QToolButton>

namespace {

namespace W = SalaryWords;

QString recText(const QJsonObject &o, const char *key)
{
    return JsonRead::text(o, QLatin1String(key));
}

qint64 wholeOf(const QJsonObject &o, const char *key)
{
    return qint64(W::number(o.value(QLatin1String(key))));
}

QString recType(const QJsonObject &o)
{
    const QString t = recText(o, "salary_type").trimmed().toLower();
    return t.isEmpty() ? QStringLiteral("monthly") : t;
}

// "01 Mar – 31 Mar 2026  ·  31 days"
QString periodLine(const QJsonObject &r)
{
    return W::periodText(r) + QStringLiteral("  ·  ") + W::dayCount(wholeOf(r, "total_days"));
}

FeeCards::Card salaryCard(const QJsonObject &r)
{
    FeeCards::Card card;
    card.title = recText(r, "employee_name");
    card.avatarInitial = W::initials(card.title);
    card.avatarPicture = W::avatarUrl(recText(r, "employee_image_path"));
    card.amount = W::money(r.value(QStringLiteral("net_salary")));
    card.amountColor = QColor(0x047857);
    QString type = recType(r);
    type[0] = type[0].toUpper();
    const QString position = recText(r, "employee_position");
    card.lines << (position.isEmpty() ? QStringLiteral("Employee") : position) + QStringLiteral("  ·  ") + type
                      + QStringLiteral(" pay")
               << periodLine(r);
    QStringList counts{QStringLiteral("Present %1").arg(wholeOf(r, "present_days")),
                       QStringLiteral("Absent %1").arg(wholeOf(r, "absent_days"))};
    const qint64 leave = wholeOf(r, "paid_leave_days") + wholeOf(r, "unpaid_leave_days");
    if (leave > 0)
        counts << QStringLiteral("Leave %1").arg(leave);
    if (W::number(r.value(QStringLiteral("overtime_hours"))) > 0)
        counts << QStringLiteral("OT ") + W::shortNumber(r.value(QStringLiteral("overtime_hours"))) + QStringLiteral("h");
    card.lines << counts.join(QStringLiteral(" · "));
    const QDateTime saved = W::parseDate(r.value(QStringLiteral("created_at")));
    if (saved.isValid())
        card.note = QStringLiteral("Saved on ") + W::fullDate(saved.date());
    card.buttons << FeeCards::Button{QStringLiteral("details"), QStringLiteral("View Details"), MaterialIcon(0xe88e),
                                     QColor(0x022F40)}
                 << FeeCards::Button{QStringLiteral("delete"), QStringLiteral("Delete"), MaterialIcon(0xe872),
                                     QColor(0xB91C1C)};
    return card;
}

// The rows of a saved record's details, as 18 lines of label and value.
QList<QPair<QString, QString>> detailRows(const QJsonObject &r)
{
    const QString type = recType(r);
    const QString rate = type == QLatin1String("daily")    ? QStringLiteral("Daily wage")
                         : type == QLatin1String("hourly") ? QStringLiteral("Hourly rate")
                                                           : QStringLiteral("Monthly salary");
    QList<QPair<QString, QString>> rows{
        {QStringLiteral("Employee"), recText(r, "employee_name")},
        {QStringLiteral("Position"), recText(r, "employee_position")},
        {QStringLiteral("Period"), periodLine(r)},
        {rate, W::money(r.value(QStringLiteral("salary_amount"))) + QStringLiteral(" / ") + W::unitOf(type)}};
    if (type == QLatin1String("hourly"))
        rows << qMakePair(QStringLiteral("Payable hours"), W::shortNumber(r.value(QStringLiteral("payable_hours"))) + QStringLiteral(" hrs"));
    else
        rows << qMakePair(QStringLiteral("Payable days"), W::shortNumber(r.value(QStringLiteral("payable_days"))) + QStringLiteral(" of ")
                                                              + W::whole(r.value(QStringLiteral("total_days"))));
    const QList<QPair<const char *, const char *>> counts{
        {"Present", "present_days"},   {"Half Day", "half_days"},       {"Absent", "absent_days"},
        {"Paid Leave", "paid_leave_days"}, {"Unpaid Leave", "unpaid_leave_days"}, {"Holiday", "holiday_days"},
        {"Weekly Off", "weekly_off_days"}, {"Not Marked", "not_marked_days"}, {"Late Marks", "late_count"}};
    QStringList summary;
    for (const auto &[label, key] : counts)
        summary << QString::fromLatin1(label) + QLatin1Char(' ') + W::whole(r.value(QLatin1String(key)));
    rows << qMakePair(QStringLiteral("Attendance"), summary.join(QStringLiteral(" · ")))
         << qMakePair(QStringLiteral("Worked Hrs"), W::shortNumber(r.value(QStringLiteral("worked_hours"))))
         << qMakePair(QStringLiteral("Basic pay"), W::money(r.value(QStringLiteral("basic_pay"))));
    const double overtime = W::number(r.value(QStringLiteral("overtime_hours")));
    rows << qMakePair(QStringLiteral("Overtime pay"),
                      W::money(r.value(QStringLiteral("overtime_pay")))
                          + (overtime > 0 ? QStringLiteral(" (") + W::shortNumber(overtime) + QStringLiteral(" hrs × ")
                                                + W::money(r.value(QStringLiteral("overtime_rate"))) + QStringLiteral(")")
                                          : QStringLiteral(" (No overtime in this period)")))
         << qMakePair(QStringLiteral("Bonus (+)"), W::money(r.value(QStringLiteral("bonus"))))
         << qMakePair(QStringLiteral("Deductions (−)"), W::money(r.value(QStringLiteral("deductions"))))
         << qMakePair(QStringLiteral("Net salary"), W::money(r.value(QStringLiteral("net_salary"))));
    if (!recText(r, "notes").trimmed().isEmpty())
        rows << qMakePair(QStringLiteral("Notes"), recText(r, "notes"));
    const QDateTime saved = W::parseDate(r.value(QStringLiteral("created_at")));
    if (saved.isValid())
        rows << qMakePair(QStringLiteral("Saved on"), W::fullDate(saved.date()));
    const QJsonArray days = r.value(QStringLiteral("attendance")).toArray();
    QStringList dayLines;
    for (const QJsonValue &v : days) {
        const QJsonObject d = v.toObject();
        const QDate date = QDate::fromString(recText(d, "date"), Qt::ISODate);
        dayLines << (date.isValid() ? W::shortDate(date) : QStringLiteral("--")) + QStringLiteral(": ")
                        + W::statusStyle(recText(d, "status")).label;
    }
    rows << qMakePair(QStringLiteral("Daily attendance"),
                      days.isEmpty() ? QStringLiteral("No day-by-day data was stored for this record.")
                                     : QString::number(days.size()) + QStringLiteral(" days\n") + dayLines.join(QLatin1Char('\n')));
    return rows;
}

ListPageSetup salarySetup(const ScreenContext &context)
{
    ListPageSetup s;
    s.screenName = QStringLiteral("ViewSalaryScreen");
    s.title = QStringLiteral("View Salary");
    s.icon = MaterialIcon(0xe8b0);
    s.business = context.kind;
    s.failures = SalaryCalls::texts();
    s.call.shape = SalaryCalls::records;
    s.call.input = [](const ListQuery &q) {
        CallInput in{{"user_id", q.userId}};
        for (const auto &field : q.pagingFields(ListPaging::pages(20)))
            in.add(field.first, field.second);
        if (q.period.year > 0)
            in.add(QStringLiteral("year"), QString::number(q.period.year));
        if (q.period.span == Period::Span::Month && q.period.month > 0)
            in.add(QStringLiteral("month"), QString::number(q.period.month));
        if (!q.search.trimmed().isEmpty())
            in.add(QStringLiteral("search"), q.search.trimmed());
        return in;
    };
    s.call.answerKey = QStringLiteral("records");
    s.call.paging = ListPaging::pages(20);
    PeriodFilterSetup period;
    period.allYears = QStringLiteral("All years");
    period.allMonths = QStringLiteral("All months");
    period.resetClears = true;
    period.apply.clear(); // each change applies at once
    period.card = false;
    s.period = period;
    s.search = ListSearchSetup{ListSearchSetup::Where::BackEnd, QStringLiteral("Search by employee name or ID"), 450};
    s.card = salaryCard;
    s.onAction = [](ListPage *page, const QString &key, const QJsonObject &record) {
        if (auto *salaries = qobject_cast<ViewSalaryScreen *>(page))
            salaries->onCardAction(key, record);
    };
    s.states.empty = QStringLiteral("No salary records yet");
    s.states.emptyHint = QStringLiteral("Salaries you save from HR & Payroll → Create Salary will appear here.");
    s.states.noMatch = QStringLiteral("No matching records");
    s.states.noMatchHint = QStringLiteral("Try changing the year, month or search text.");
    s.states.emptyIcon = 0xe8b0; // receipt
    s.states.clearSearch.clear();   // the filters and the search field's own clear undo it

    ListPageSetup::Removal removal;
    removal.shape = SalaryCalls::remove;
    removal.input = [](const ListQuery &q, const QJsonObject &r) {
        return CallInput{{"user_id", q.userId}, {"record_id", JsonRead::textForm(r.value(QStringLiteral("id"))).value_or(QString())}};
    };
    removal.wordsFor = [](const QJsonObject &r) {
        SoftDeleteWords w;
        const QString until = W::fullDate(QDateTime::fromMSecsSinceEpoch(Clock::nowMs()).addSecs(2592000).date());
        w.confirmTitle = QStringLiteral("Delete salary record?");
        w.confirmLines = {QStringLiteral("The salary record for ") + recText(r, "employee_name") + QStringLiteral(" (")
                              + W::periodText(r) + QStringLiteral(") will be removed."),
                          QStringLiteral("You can restore it from Deleted Data → Salaries for the next 30 days (until ")
                              + until + QStringLiteral("). After that it is permanently deleted.")};
        w.deleting = QStringLiteral("Deleting...");
        w.doneTitle = QStringLiteral("Salary record deleted");
        w.note.lines = {{QStringLiteral("You can restore it from Deleted Data → Salaries within 30 days."), {}}};
        return w;
    };
    s.removal = removal;
    return s;
}

// Five placeholder cards shaped like record cards: the avatar, the name and
// position, the amount, the period bar and three labels.
ShimmerShape salaryRecordsShape(qreal width)
{
    ShimmerShape shape;
    const qreal w = std::max<qreal>(240, width - 16);
    for (int i = 0; i < 5; ++i) {
        const QRectF card(8, 8 + i * (150 + 12), w, 150);
        shape.panels.append({card, 16, Qt::white, QColor(0xE5, 0xEA, 0xF0)});
        const qreal x = card.left() + 16, y = card.top() + 16;
        shape.blocks << ShimmerShape::Block{QRectF(x, y, 48, 48), 24}
                     << ShimmerShape::Block{QRectF(x + 60, y + 4, std::min<qreal>(180, w - 200), 14), 6}
                     << ShimmerShape::Block{QRectF(x + 60, y + 26, 110, 12), 6}
                     << ShimmerShape::Block{QRectF(card.right() - 106, y + 4, 90, 16), 6}
                     << ShimmerShape::Block{QRectF(x, y + 62, card.width() - 32, 28), 8};
        for (int k = 0; k < 3; ++k)
            shape.blocks << ShimmerShape::Block{QRectF(x + k * 80, y + 102, 70, 20), 10};
    }
    shape.height = 8 + 5 * (150 + 12);
    return shape;
}

} // namespace

ViewSalaryScreen::ViewSalaryScreen(const ScreenContext &context, QWidget *parent) : ListPage(salarySetup(context), parent)
{
    m_totals = new QLabel;
    m_totals->setObjectName(QStringLiteral("totals"));
    Theme::setText(m_totals, Tokens::Type::bodyLarge, QColor(0x022F40));
    addAboveList(m_totals);
    auto *refresh = new QToolButton;
    refresh->setObjectName(QStringLiteral("refresh"));
    refresh->setText(QStringLiteral("Refresh"));
    refresh->setToolTip(QStringLiteral("Refresh"));
    frame()->header()->addTrailing(refresh);
    addLoadBusy(refresh);
    connect(refresh, &QToolButton::clicked, this, [this] { load(); });
    // Every year and month at first.
    if (periodFilter())
        periodFilter()->resetPeriod();
    connect(this, &ListPage::loaded, this, [this](bool reset) {
        if (!reset)
            return;
        const QJsonObject totals = answer().value(QStringLiteral("totals")).toObject();
        m_totals->setText(QStringLiteral("Records: %1    ·    Total net payout: %2")
                              .arg(W::whole(totals.value(QStringLiteral("count"))),
                                   W::money(totals.value(QStringLiteral("total_net")))));
    });
    // The figures and pages follow a deletion at once.
    connect(this, &ListPage::deleted, this, [this] { load(); });
    // While the records load: their cards' shape, swept by the salary band.
    auto *skeleton = new ShimmerView(salarySweep(), &salaryRecordsShape);
    skeleton->setObjectName(QStringLiteral("salaryRecordsSkeleton"));
    auto *placeholder = new QWidget;
    auto *placeholderColumn = new QVBoxLayout(placeholder);
    placeholderColumn->setContentsMargins(0, 0, 0, 0);
    placeholderColumn->addWidget(skeleton);
    placeholderColumn->addStretch(1);
    view()->setPlaceholder(placeholder);
    // Pulling the records down loads them again; the empty and error views take no pull.
    m_pull = new PullToRefresh(states(), QColor(0x022F40));
    const QList<QAbstractItemView *> lists{view()->cards(), view()->table()};
    for (QAbstractItemView *list : lists)
        if (list)
            m_pull->attach(list->viewport(), list);
    connect(m_pull, &PullToRefresh::refreshRequested, this, &ViewSalaryScreen::pullRefresh);
}

QCoro::Task<> ViewSalaryScreen::pullRefresh()
{
    QPointer<ViewSalaryScreen> self(this);
    co_await reloadInPlace();
    if (self)
        m_pull->setRefreshing(false);
}

void ViewSalaryScreen::onCardAction(const QString &key, const QJsonObject &record)
{
    if (key == QLatin1String("details"))
        openRecord(record);
}

QCoro::Task<> ViewSalaryScreen::openRecord(QJsonObject record)
{
    CallOptions options;
    options.slot = QStringLiteral("details");
    const CallInput input{{"user_id", query().userId},
                          {"record_id", JsonRead::textForm(record.value(QStringLiteral("id"))).value_or(QString())}};
    const auto outcome = co_await calls().run(SalaryCalls::details, input, options);
    if (outcome.dropped || !outcome)
        co_return;
    const QJsonValue full = outcome.value->value(QStringLiteral("record"));
    if (!full.isObject()) {
        say(true, QStringLiteral("Salary record not found."));
        co_return;
    }
    QJsonObject shown = full.toObject();
    if (recText(shown, "employee_name").isEmpty())
        shown.insert(QStringLiteral("employee_name"), recText(record, "employee_name"));
    shown.insert(QStringLiteral("id"), record.value(QStringLiteral("id")));
    ListDetailsSetup details{QStringLiteral("Salary Details"), QStringLiteral("salaryDetails"), detailRows, {}};
    QPointer<ViewSalaryScreen> self(this);
    details.actions = {{QStringLiteral("Delete record"), QStringLiteral("deleteRecord"), [self, record](const QJsonObject &) {
                            if (self)
                                self->confirmDelete(record);
                        }}};
    ListDetails::open(this, details, shown);
}
