// The store's indexes serve the reads that would otherwise go through every
// record of a kind: over a file store of many records, the planner takes the
// index for each of them, and what is read through it is what a reading of
// every record finds.

#include "backend_test_kit.h"
#include "handlers/expense_shape.h"
#include "store/database.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// The planner's account of a statement with its values, one line a step.
QString planOf(Database &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db.handle());
    q.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(int(i), values[i]);
    if (!q.exec())
        return QStringLiteral("(not planned: %1)").arg(q.lastError().text());
    QStringList steps;
    while (q.next())
        steps.append(q.value(3).toString());
    return steps.join(QLatin1Char('\n'));
}

// Ids of the live records of the kind whose date under `key` lies in the
// month, read from every record.
QList<qint64> inMonthReadWhole(const RecordStore &records, qint64 owner, const QString &kind, const QString &key,
                               const QString &month)
{
    QList<qint64> ids;
    for (const Record &r : records.list(owner, kind))
        if (r.data.value(key).toString().startsWith(month))
            ids.append(r.id);
    return ids;
}

QList<qint64> recordIds(const QList<Record> &records)
{
    QList<qint64> ids;
    for (const Record &r : records)
        ids.append(r.id);
    return ids;
}

}  // namespace

class StoreIndexesTest : public QObject {
    Q_OBJECT

private slots:
    // Every kind read a month at a time (the profit and loss pages, the
    // dashboards' month cards), by the key its shape dates it by.
    void monthsReadThroughTheirIndex_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("key");
        for (const RecordShape *shape : {&RecordShapes::feeReceipt(), &RecordShapes::hotelBill(), &RecordShapes::invoice(),
                                         &RecordShapes::sale(), &RecordShapes::expense(), &RecordShapes::salary()})
            QTest::newRow(qPrintable(shape->kind)) << shape->kind << shape->dateKey;
        QTest::newRow("book returns") << RecordKinds::bookIssue << QStringLiteral("return_date");
    }
    void monthsReadThroughTheirIndex()
    {
        QFETCH(QString, kind);
        QFETCH(QString, key);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Fixture f([&dir](BackendConfig &c) { c.databasePath = dir.filePath(QStringLiteral("store.sqlite")); });
        QVERIFY2(f.started(), qPrintable(f.startError()));
        RecordStore &records = f.backend->records();
        const qint64 me = f.addAccount(QStringLiteral("me@gym.test"));
        const qint64 other = f.addAccount(QStringLiteral("other@gym.test"));
        {
            // Three months of records, a time of day on some dates, records
            // without the date or with a number there; another owner's and
            // another kind's with the same dates.
            Database::Batch batch(f.backend->database());
            for (int i = 0; i < 3000; ++i) {
                const QString day = QStringLiteral("2026-%1-%2").arg(10 + i % 3).arg(1 + i % 28, 2, 10, QLatin1Char('0'));
                QJsonObject data{{key, i % 5 == 0 ? day + QStringLiteral("T09:30:00Z") : day}, {"n", i}};
                if (i % 97 == 0)
                    data.remove(key);
                if (i % 89 == 0)
                    data.insert(key, 202611);
                QVERIFY(records.insert(me, kind, data));
                QVERIFY(records.insert(i % 2 ? other : me, i % 2 ? kind : QStringLiteral("note"), data));
            }
        }
        // Deleted records are not read.
        const QList<qint64> before = inMonthReadWhole(records, me, kind, key, QStringLiteral("2026-11-"));
        QVERIFY(records.softDelete(me, before.at(3)));

        const QString plan = planOf(f.backend->database(), RecordStore::monthQuery(kind, key), {me, "2026-11-"});
        QVERIFY2(plan.contains(QStringLiteral("USING INDEX records_month_") + kind), qPrintable(plan));
        QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan)); // in the order of their ids

        for (const QString &month : {QStringLiteral("2026-10-"), QStringLiteral("2026-11-"), QStringLiteral("2026-12-")}) {
            const QList<qint64> whole = inMonthReadWhole(records, me, kind, key, month);
            QVERIFY(whole.size() > 500);
            QCOMPARE(recordIds(records.listInMonth(me, kind, key, 2026, month.mid(5, 2).toInt())), whole);
        }
        QVERIFY(!recordIds(records.listInMonth(me, kind, key, 2026, 11)).contains(before.at(3)));
        QVERIFY(records.listInMonth(me, kind, key, 2026, 9).isEmpty());
        // A record edited into another month is read in that one.
        const qint64 moved = before.at(5);
        QVERIFY(records.update(me, moved, {{key, "2026-09-15"}}));
        QCOMPARE(recordIds(records.listInMonth(me, kind, key, 2026, 9)), QList<qint64>{moved});
    }

    // A kind or key that cannot be written into a statement as it is is
    // bound, and its records are still read by month.
    void unusualNamesStillReadByMonth()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        RecordStore &records = f.backend->records();
        const qint64 me = f.addAccount(QStringLiteral("me@gym.test"));
        const QString kind = QStringLiteral("it's a kind");
        const QString key = QStringLiteral("paid on");
        const auto in = *records.insert(me, kind, {{key, "2026-11-02"}});
        records.insert(me, kind, {{key, "2026-12-02"}});
        records.insert(me, QStringLiteral("note"), {{key, "2026-11-02"}});
        QVERIFY(!RecordStore::monthQuery(kind, key).contains(kind));
        QCOMPARE(recordIds(records.listInMonth(me, kind, key, 2026, 11)), QList<qint64>{in});
    }
};

TESSA_TEST_CLASS(StoreIndexesTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_store_indexes.moc"
