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
        const QList<Record> saved = records.list(owner->id, RecordShapes::salary().kind, RecordStore::Which::All);
        QSet<QString> held;
        for (const Record &r : saved)
            held.insert(r.data.value(QStringLiteral("employee_id")).toVariant().toString() + QLatin1Char('|')
                        + r.data.value(QStringLiteral("period_start")).toString());
        const QList<Record> staff = records.list(owner->id, RecordShapes::employee().kind);
        for (int back : {3, 2}) {
            const QDate from = QDate(today.year(), today.month(), 1).addMonths(-back);
            const QDate to(from.year(), from.month(), from.daysInMonth());
            int index = 0;
            for (const Record &e : staff) {
                const QDate savedOn = to.addDays(1 + index++ % 5);
                if (held.contains(QString::number(e.id) + QLatin1Char('|') + from.toString(Qt::ISODate)))
                    continue;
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
