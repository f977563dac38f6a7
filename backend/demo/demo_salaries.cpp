/*
 * Gives the employees of the institute and library demo accounts a salary for two past months. It
 * uses no marker: the salaries already stored are read as pairs of employee and period start, and
 * only absent pairs are added. A repeated start therefore adds nothing, and an employee added
 * later still gets both months.
 */
#include "demo/demo_salaries.h"

#include "demo/demo_seeds.h"
#include "demo/demo_rows.h"
#include "demo/demo_seed.h"

#include "store/account_store.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QDateTime>
#include <QSet>


#include <algorithm>

namespace tessa::backend {

bool seedDemoSalaries(AccountStore &accounts, RecordStore &records, qint64 nowMs)
{
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    for (const QString category : {BusinessCategories::institute, BusinessCategories::library}) {
        const std::optional<Account> owner = DemoSeed::account(accounts, category);
        if (!owner)
            continue;
        // Each employee's month once: other demo figures (the profit and loss
        // year) may already hold a salary for some of them.
        // Read from the store as texts: a start over 100,000 salaries reads none of the records.
        QSet<QString> held;
        // The key joins the id and the ISO start day with a bar; the lookups below must build it
        // in exactly the same way.
        for (const QStringList &saved : records.texts(owner->id, RecordShapes::salary().kind,
                                                      {QStringLiteral("employee_id"), QStringLiteral("period_start")},
                                                      RecordStore::Which::All))
            held.insert(saved[0] + QLatin1Char('|') + saved[1]);
        const QList<qint64> ids = records.ids(owner->id, RecordShapes::employee().kind);
        QList<QDate> months;
        // In June this gives March and April, oldest first; May is left out.
        for (int back : {3, 2})
            months.append(QDate(today.year(), today.month(), 1).addMonths(-back));
        // The employees' records read only when one of them lacks a month.
        const bool allHeld = std::all_of(ids.begin(), ids.end(), [&](qint64 id) {
            return std::all_of(months.begin(), months.end(), [&](const QDate &from) {
                return held.contains(QString::number(id) + QLatin1Char('|') + from.toString(Qt::ISODate));
            });
        });
        // Also true for an account without employees, as all_of holds for an empty list.
        if (allHeld)
            continue;
        const QList<Record> staff = records.list(owner->id, RecordShapes::employee().kind);
        for (const QDate &from : months) {
            const QDate to(from.year(), from.month(), from.daysInMonth());
            int index = 0;
            for (const Record &e : staff) {
                // Saved one to five days after the month's end, and the sixth employee starts
                // again at one. The index moves on before the check below, so an employee's day
                // does not depend on who already holds a salary.
                const QDate savedOn = to.addDays(1 + index++ % 5);
                if (held.contains(QString::number(e.id) + QLatin1Char('|') + from.toString(Qt::ISODate)))
                    continue;
                // The first failed insert ends the seed; salaries added before it stay and are
                // found as held by the next run.
                if (!records.insert(owner->id, RecordShapes::salary().kind,
                                    DemoRows::salary(e.id, e.data, from, to, savedOn)))
                    return false;
            }
        }
    }
    return true;
}

TESSA_DEMO_SEED(seedSalariesAtStart, 170, "could not add the demo salaries")(const DemoSeedPlace &at)
{
    return seedDemoSalaries(at.accounts, at.records, at.nowMs);
}

}  // namespace tessa::backend
