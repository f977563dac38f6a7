#include "demo/demo_finance.h"

#include "demo/demo_seeds.h"
#include "demo/demo_invoices.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "store/account_store.h"
#include "store/record_shapes.h"
#include "handlers/expense_shape.h"
#include "store/record_store.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>

namespace tessa::backend {

namespace {

struct MonthRow {
    const RecordShape *shape;
    QJsonObject data;
};

// The month's receipts, sales, invoices, expenses and the manager's salary
// for last month. `day(n)`: the nth of the month, capped at today.
QList<MonthRow> monthRowsFor(const QString &email, const RecordStore &records, const Account &owner, const QDate &today)
{
    namespace Shapes = RecordShapes;
    const auto day = [&today](int n) { return QDate(today.year(), today.month(), std::min(n, today.day())); };
    const auto receipt = [&](const char *title, double amount, int n) {
        return MonthRow{&Shapes::feeReceipt(), {{"title", QString::fromUtf8(title)},
                                               {"amount", amount},
                                               {"date", day(n).toString(Qt::ISODate)}}};
    };
    const auto sale = [&](const char *what, double total, int n) {
        return MonthRow{&Shapes::sale(), DemoRows::sale(day(n), QStringLiteral("Walk-in customer"), QString(), total,
                                                       QStringLiteral("cash"), QString::fromUtf8(what))};
    };
    const auto expense = [&](const char *type, const char *payee, double total, int n) {
        return MonthRow{&Shapes::expense(), DemoRows::expense(day(n), QString::fromUtf8(type), QString::fromUtf8(payee),
                                                             total, QStringLiteral("Online"))};
    };
    QList<MonthRow> rows;
    if (email.startsWith(QStringLiteral("gym@")))
        rows = {receipt("Monthly membership", 18000, 1), receipt("Quarterly membership", 15000, 3),
                sale("Protein shakes", 4200.5, 5), expense("electricity", "State Electricity Board", 6800, 2),
                expense("repair", "FitServe Equipment", 3500, 6)};
    else if (email.startsWith(QStringLiteral("hotel@")))
        // Bills come from the hotel's own demo bills, which the archive shows too.
        rows = {sale("Restaurant", 5600, 5), expense("other", "Sparkle Laundry", 2100, 3),
                expense("other", "Fresh Farm Groceries", 8900.75, 4)};
    else if (email.startsWith(QStringLiteral("institute@")))
        rows = {receipt("Batch A fees", 45000, 1),
                {&Shapes::invoice(), demoOneLineInvoice(records, owner, day(4).toString(Qt::ISODate), "Edu Partners",
                                                        "Workshop", 12500, "Bank Transfer")},
                expense("rent", "Shree Properties", 20000, 1), expense("other", "Print Point", 1850, 5)};
    else
        rows = {receipt("Membership fees", 9600, 1), sale("Second-hand books", 1450, 3),
                expense("new_product", "City Books", 5200, 2)};
    // The manager's salary; the cards' own demo salaries pay the others.
    for (const Record &r : records.list(owner.id, Shapes::employee().kind)) {
        if (r.data.value("position").toString() != QLatin1String("Manager"))
            continue;
        const QDate last = today.addMonths(-1);
        rows.append({&Shapes::salary(), DemoRows::salary(r.id, r.data, QDate(last.year(), last.month(), 1),
                                                        QDate(last.year(), last.month(), last.daysInMonth()), day(1))});
    }
    return rows;
}

// Whether the month already holds one of this seed's rows: the cards' own
// demo records of the month do not count, so the overview still gets its figures.
bool hasMonth(const RecordStore &records, qint64 ownerId, const QList<MonthRow> &rows)
{
    for (const MonthRow &row : rows)
        for (const Record &r : records.list(ownerId, row.shape->kind))
            if (r.data == row.data)
                return true;
    return false;
}

}  // namespace

bool seedDemoFinance(AccountStore &accounts, RecordStore &records, qint64 nowMs)
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime().date();
    for (const QString &email : DemoSeed::emails()) {
        const std::optional<Account> account = accounts.byEmail(email);
        if (!account)
            continue;
        const QList<MonthRow> rows = monthRowsFor(email, records, *account, today);
        if (hasMonth(records, account->id, rows))
            continue;
        for (const MonthRow &row : rows)
            if (!records.insert(account->id, row.shape->kind, row.data))
                return false;
    }
    return true;
}

TESSA_DEMO_SEED(seedFinanceAtStart, 10, "could not add this month's demo income and expenses")(const DemoSeedPlace &at)
{
    return seedDemoFinance(at.accounts, at.records, at.nowMs);
}

}  // namespace tessa::backend
