/*
 * Fills the eleven months before the current one with two sales, one expense and, where the
 * account has a manager, one salary each. The amounts start from a small table per business and
 * are scaled by a factor that changes from month to month. The manager is looked up among the
 * account's stored employees, so those have to be there before this runs. All rows carry a marker,
 * which is checked before an account is filled.
 */
#include "demo/demo_profit_loss.h"

#include "demo/demo_seeds.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"
#include "store/account_store.h"
#include "store/record_shapes.h"
#include "handlers/expense_shape.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QDateTime>
#include <QJsonObject>

#include <cmath>

namespace tessa::backend {

namespace {

const QString kYearMarker = QStringLiteral("demo_year");

// The base amounts of one month, before the monthly factor is applied.
struct YearRows {
    const char *saleWhat;
    double sale;
    const char *expenseType, *payee;
    double expense;
};

YearRows yearRowsOf(Business kind)
{
    switch (kind) {
    case Business::Gym:
        return {"Protein shakes", 3800, "electricity", "State Electricity Board", 6200};
    case Business::Hotel:
        return {"Restaurant", 18500, "other", "Fresh Farm Groceries", 9400};
    case Business::Institute:
        return {"Study material", 2600, "rent", "Shree Properties", 20000};
    case Business::Library:
        // The library's figures are the return after the switch.
        break;
    }
    return {"Second-hand books", 1350, "electricity", "KSEB", 2150};
}

}  // namespace

bool seedDemoProfitLoss(AccountStore &accounts, RecordStore &records, qint64 nowMs)
{
    namespace Shapes = RecordShapes;
    // Months are counted from the local day, not the UTC one.
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime().date();
    for (const Business kind : BusinessCategories::all) {
        const QString category = BusinessCategories::of(kind);
        const std::optional<Account> account = DemoSeed::account(accounts, category);
        // Only the expenses are checked for the marker; they stand for the sales and salaries
        // added along with them.
        if (!account || DemoSeed::seeded(records, account->id, Shapes::expense().kind, kYearMarker))
            continue;
        const YearRows rows = yearRowsOf(kind);
        // The last employee listed as Manager is taken. With none, the months get no salary row.
        std::optional<Record> manager;
        for (const Record &r : records.list(account->id, Shapes::employee().kind))
            if (r.data.value("position").toString() == QLatin1String("Manager"))
                manager = r;
        for (int back = 1; back <= 11; ++back) {
            // Only the year and month of this date are used, so a day cut short by addMonths does
            // no harm.
            const QDate month = today.addMonths(-back);
            const auto day = [&month](int n) { return QDate(month.year(), month.month(), std::min(n, month.daysInMonth())); };
            // Each month a little different, so two months never read alike.
            const double swing = 1.0 + 0.07 * ((back * 5) % 9) - 0.25;
            // The factor runs from 0.75 to 1.31. One month back 5 % 9 is 5, which gives 1 + 0.35 -
            // 0.25 = 1.10: the gym's 3800 becomes 4180, its second sale 2508 and its bill of 6200
            // becomes 6820.
            QList<QPair<QString, QJsonObject>> add{
                {Shapes::sale().kind, DemoRows::sale(day(6), QStringLiteral("Walk-in customer"), QString(),
                                                     std::round(rows.sale * swing), QStringLiteral("cash"),
                                                     QString::fromUtf8(rows.saleWhat))},
                {Shapes::sale().kind, DemoRows::sale(day(19), QStringLiteral("Meera Iyer"), QStringLiteral("9833012345"),
                                                     std::round(rows.sale * 0.6 * swing), QStringLiteral("upi"),
                                                     QString::fromUtf8(rows.saleWhat))},
                {Shapes::expense().kind, DemoRows::expense(day(3), QString::fromLatin1(rows.expenseType),
                                                           QString::fromUtf8(rows.payee), std::round(rows.expense * swing),
                                                           QStringLiteral("Online"))},
            };
            if (manager) {
                // A salary covers the month before the one it is saved in: the row added for June
                // pays for 1 to 31 May and is saved on 1 June.
                const QDate last = month.addMonths(-1);
                add.append({Shapes::salary().kind,
                            DemoRows::salary(manager->id, manager->data, QDate(last.year(), last.month(), 1),
                                             QDate(last.year(), last.month(), last.daysInMonth()), day(1))});
            }
            // Here kind is the record's kind and hides the business of the outer loop.
            for (auto &[kind, data] : add) {
                data.insert(kYearMarker, true);
                if (!records.insert(account->id, kind, data))
                    return false;
            }
        }
    }
    return true;
}

TESSA_DEMO_SEED(seedProfitLossAtStart, 20, "could not add the demo year of income and expenses")(const DemoSeedPlace &at)
{
    return seedDemoProfitLoss(at.accounts, at.records, at.nowMs);
}

}  // namespace tessa::backend
