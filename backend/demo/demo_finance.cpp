#include "demo/demo_finance.h"

#include "demo/demo_seed.h"
#include "store/account_store.h"
#include "store/finance_kinds.h"
#include "store/record_store.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>

namespace tessa::backend {

namespace {

struct Entry {
    const QString *kind;
    const char *title;
    double amount;
    int day;  // of the month, capped at today
};

QList<Entry> entriesFor(const QString &email)
{
    using namespace FinanceKinds;
    if (email.startsWith(QStringLiteral("gym@")))
        return {{&feeReceipt, "Monthly membership", 18000, 1}, {&feeReceipt, "Quarterly membership", 15000, 3},
                {&sale, "Protein shakes", 4200.5, 5},          {&expense, "Electricity bill", 6800, 2},
                {&expense, "Equipment service", 3500, 6},      {&salaryPayment, "Trainer salary", 14000, 1}};
    if (email.startsWith(QStringLiteral("hotel@")))
        // Bills come from the hotel's own demo bills, which the archive shows too.
        return {{&sale, "Restaurant", 5600, 5},                  {&expense, "Laundry", 2100, 3},
                {&expense, "Groceries", 8900.75, 4},             {&salaryPayment, "Front desk salary", 12000, 1}};
    if (email.startsWith(QStringLiteral("institute@")))
        return {{&feeReceipt, "Batch A fees", 45000, 1},      {&invoice, "Workshop invoice", 12500, 4},
                {&expense, "Rent", 20000, 1},                 {&expense, "Printing", 1850, 5},
                {&salaryPayment, "Teacher salaries", 38000, 2}};
    return {{&feeReceipt, "Membership fees", 9600, 1}, {&sale, "Second-hand books", 1450, 3},
            {&expense, "New books", 5200, 2},          {&salaryPayment, "Librarian salary", 9000, 1}};
}

// Whether the month already holds this seed's entries: the cards' own demo
// records of the month do not count, so the overview still gets its figures.
bool hasMonth(RecordStore &records, qint64 ownerId, const QString &prefix, const QList<Entry> &entries)
{
    for (const Entry &e : entries) {
        for (const Record &r : records.list(ownerId, *e.kind))
            if (r.data.value(QStringLiteral("date")).toString().startsWith(prefix)
                && r.data.value(QStringLiteral("title")).toString() == QString::fromUtf8(e.title))
                return true;
    }
    return false;
}

}  // namespace

bool seedDemoFinance(AccountStore &accounts, RecordStore &records, qint64 nowMs)
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime().date();
    const QString prefix = today.toString(QStringLiteral("yyyy-MM"));
    for (const QString &email : DemoSeed::emails()) {
        const std::optional<Account> account = accounts.byEmail(email);
        const QList<Entry> entries = entriesFor(email);
        if (!account || hasMonth(records, account->id, prefix, entries))
            continue;
        for (const Entry &e : entries) {
            const QDate date(today.year(), today.month(), std::min(e.day, today.day()));
            const QJsonObject data{{"title", QString::fromUtf8(e.title)},
                                   {"amount", e.amount},
                                   {"date", date.toString(QStringLiteral("yyyy-MM-dd"))}};
            if (!records.insert(account->id, *e.kind, data))
                return false;
        }
    }
    return true;
}

}  // namespace tessa::backend
