// One shape per kind of record: the type checks of its keys, demo records
// written with their shapes, and the dashboard cards agreeing with the month
// overview, which read the same shapes.

#include "backend_test_kit.h"
#include "store/record_shapes.h"
#include "handlers/expense_shape.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// A dotted path into an answer ("totals.total_amount").
QJsonValue valueAt(const QJsonObject &answer, const QString &path)
{
    // "list[].key": the sum of `key` over the rows of `list`.
    if (const qsizetype rows = path.indexOf(QStringLiteral("[].")); rows > 0) {
        // For invoices[].total_amount the marker is found at 8, so left(8) is invoices and mid(11)
        // is total_amount. Both halves go through this function again, so either may be a dotted
        // path. A missing list sums to 0.
        double sum = 0;
        for (const QJsonValue &row : valueAt(answer, path.left(rows)).toArray())
            sum += valueAt(row.toObject(), path.mid(rows + 3)).toDouble();
        return sum;
    }
    QJsonValue v = answer;
    for (const QString &part : path.split('.'))
        v = v.toObject().value(part);
    return v;
}

// The demo made for noon of the real day (as the demo seed dates its
// records), on a clock that stands still.
Fixture demoFixture()
{
    return Fixture([](BackendConfig &c) {
        c.demo = true;
        // Worked out once for each fixture and captured by value, so every reading of the clock
        // gives the same moment. Using the real day keeps the demo in the month that the overview
        // is later asked for.
        const qint64 noon = QDateTime(QDate::currentDate(), QTime(12, 0)).toMSecsSinceEpoch();
        c.nowMs = [noon] { return noon; };
    });
}

}  // namespace

// QTest::addColumn and QFETCH carry values through Qt's meta type system, which has to know the
// enum. The macro must stand outside any namespace and before the first use of the type as a
// column.
Q_DECLARE_METATYPE(KeyType)

class RecordShapesTest : public QObject {
    Q_OBJECT
private slots:
    // The rows mark the border of each type, mostly in pairs of a value that just fits and a near
    // miss.
    void keyTypes_data()
    {
        QTest::addColumn<KeyType>("type");
        QTest::addColumn<QJsonValue>("value"); // undefined: the key is missing
        QTest::addColumn<bool>("fits");
        QTest::newRow("text") << KeyType::Text << QJsonValue("Sneha") << true;
        QTest::newRow("empty text") << KeyType::Text << QJsonValue("") << true;
        QTest::newRow("number for text") << KeyType::Text << QJsonValue(5) << false;
        // Undefined stands for a key that is not in the record at all; keyTypes() leaves it out of
        // the data. Compare the row above it, where empty text is present and fits.
        QTest::newRow("missing text") << KeyType::Text << QJsonValue(QJsonValue::Undefined) << false;
        QTest::newRow("whole") << KeyType::Whole << QJsonValue(26) << true;
        QTest::newRow("fraction for whole") << KeyType::Whole << QJsonValue(2.5) << false;
        // Whole takes JSON numbers only, while Number and Amount below also take a number written
        // as text.
        QTest::newRow("text for whole") << KeyType::Whole << QJsonValue("26") << false;
        QTest::newRow("number") << KeyType::Number << QJsonValue(4.5) << true;
        // Spaces around the number are tolerated, but a comma is not, neither as a decimal sign
        // (4,5) nor for grouping (12,500).
        QTest::newRow("number as text") << KeyType::Number << QJsonValue(" 4.5 ") << true;
        QTest::newRow("comma for number") << KeyType::Number << QJsonValue("4,5") << false;
        QTest::newRow("bool for number") << KeyType::Number << QJsonValue(true) << false;
        QTest::newRow("amount") << KeyType::Amount << QJsonValue(4200.5) << true;
        QTest::newRow("amount as text") << KeyType::Amount << QJsonValue("1234.50") << true;
        QTest::newRow("grouped amount") << KeyType::Amount << QJsonValue("12,500") << false;
        QTest::newRow("blank amount") << KeyType::Amount << QJsonValue("") << false;
        QTest::newRow("null amount") << KeyType::Amount << QJsonValue(QJsonValue::Null) << false;
        QTest::newRow("date") << KeyType::Date << QJsonValue("2026-03-05") << true;
        // Has the right form but is no day of the calendar, so checking the pattern alone would
        // not be enough.
        QTest::newRow("no such day") << KeyType::Date << QJsonValue("2026-02-30") << false;
        QTest::newRow("day first") << KeyType::Date << QJsonValue("05-03-2026") << false;
        // Date and Time do not stand in for each other: a full timestamp is refused as a date
        // here, and a bare date is refused as a time two rows on.
        QTest::newRow("time for date") << KeyType::Date << QJsonValue("2026-03-05T10:00:00Z") << false;
        QTest::newRow("time") << KeyType::Time << QJsonValue("2026-03-05T10:00:00Z") << true;
        QTest::newRow("date for time") << KeyType::Time << QJsonValue("2026-03-05") << false;
        QTest::newRow("words for time") << KeyType::Time << QJsonValue("yesterday") << false;
        QTest::newRow("list") << KeyType::List << QJsonValue(QJsonArray{QJsonObject{{"score", 4}}}) << true;
        QTest::newRow("empty list") << KeyType::List << QJsonValue(QJsonArray()) << true;
        // Text that looks like a JSON array is still text; it is not parsed.
        QTest::newRow("text for list") << KeyType::List << QJsonValue("[]") << false;
    }
    void keyTypes()
    {
        QFETCH(KeyType, type);
        QFETCH(QJsonValue, value);
        QFETCH(bool, fits);
        // A small shape with two keys, the tested one second. The name in the data always fits, so
        // a mismatch can only be about the second key.
        const RecordShape shape{"k", {{"name", KeyType::Text}, {"key", type}}, {}, {}, {}};
        QJsonObject data{{"name", "x"}};
        if (!value.isUndefined())
            data.insert("key", value);
        // mismatch() answers with the name of the key that does not fit, or with empty text when
        // all fit, so this also checks that the right key is blamed.
        QCOMPARE(shape.mismatch(data), fits ? QString() : QString("key"));
    }

    // Every demo record of a shaped kind has its shape's keys, in their types.
    void demoRecordsHaveTheirShapes()
    {
        Fixture f = demoFixture();
        QVERIFY2(f.started(), qPrintable(f.startError()));
        for (const QString category : {"gym", "hotel", "institute", "library"}) {
            // The category is the first part of the demo account's address, so a new category in
            // the list above needs a demo account named the same way.
            const auto account = f.backend->accountByEmail(category + "@demo.tessarivolund.test");
            QVERIFY(account);
            // Goes through every registered shape for every account. A kind the account has no
            // records of passes here without any check, which is why the loop below demands
            // records for four kinds.
            for (const RecordShape *shape : RecordShapes::all()) {
                const QList<Record> records = f.backend->records().list(account->id, shape->kind);
                for (const Record &r : records)
                    QVERIFY2(shape->mismatch(r.data).isEmpty(),
                             qPrintable(category + " " + shape->kind + " " + QString::number(r.id) + ": "
                                        + shape->mismatch(r.data)));
            }
            // Without this, a demo that wrote no records would pass the test above with nothing
            // examined. These four kinds must exist in each category.
            for (const RecordShape *shape : {&RecordShapes::employee(), &RecordShapes::salary(),
                                             &RecordShapes::expense(), &RecordShapes::sale()})
                QVERIFY2(!f.backend->records().list(account->id, shape->kind).isEmpty(), qPrintable(category + " " + shape->kind));
        }
    }

    // Each row pairs a dashboard card with a month overview of the same category and gives the
    // path to the figure in each answer. The calls name and nest that figure differently, so both
    // paths go through valueAt().
    void cardsAgreeWithTheOverview_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QStringList>("fields"); // name=value beside user_id and user_email
        QTest::addColumn<QString>("cardKey");
        QTest::addColumn<QString>("overview");
        QTest::addColumn<QString>("overviewKey");
        QTest::newRow("gym sales") << "gym" << "/institute/sales_mobile_api1" << QStringList{"action=get_monthly_sales_total"}
                                   << "total_monthly_sales" << "/institute/gym_profitloss_api1" << "data.total_sales";
        // The same figure sits in nested objects under different names: total_amount inside totals
        // on the card, sales inside totals in the overview.
        QTest::newRow("hotel sales") << "hotel" << "/institute/get_sales_records_mobile1" << QStringList{"filter=this_month"}
                                     << "totals.total_amount" << "/institute/hotel_profit_loss_mobile1" << "totals.sales";
        QTest::newRow("library salaries") << "library" << "/institute/library_dashboard_salary_card1" << QStringList{}
                                          << "total_salary" << "/institute/library_profit_loss_api1" << "total_salaries";
        QTest::newRow("institute receipts") << "institute" << "/institute/dashboard_card_value" << QStringList{"card=receipts"}
                                            << "total_amount" << "/institute/get_profitloss_summary" << "total_receipts";
        // The card shows what the month billed: the invoices the profit and
        // loss page lists, whose unpaid part is no income.
        QTest::newRow("institute invoices") << "institute" << "/institute/dashboard_card_value" << QStringList{"card=invoices"}
                                            << "total_amount" << "/institute/get_profitloss_data1" << "invoices[].total_amount";
    }
    void cardsAgreeWithTheOverview()
    {
        QFETCH(QString, category);
        QFETCH(QString, card);
        QFETCH(QStringList, fields);
        QFETCH(QString, cardKey);
        QFETCH(QString, overview);
        QFETCH(QString, overviewKey);
        Fixture f = demoFixture();
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const auto account = f.backend->accountByEmail(category + "@demo.tessarivolund.test");
        QVERIFY(account);
        const QString token = f.backend->issueToken(account->id, 3600);
        // The card is asked with id and email plus the row's own fields; the overview below gets
        // the id and the month instead.
        QList<QPair<QString, QString>> form{{"user_id", QString::number(account->id)}, {"user_email", account->email}};
        for (const QString &field : fields)
            form.append({field.section('=', 0, 0), field.section('=', 1)});
        const Answer cardAnswer = f.client->postForm(card, form, token);
        QCOMPARE(cardAnswer.status, 200);
        // Must be the same month as the demo's standing clock, which is noon of this day. Asking
        // for another month would compare the card with different records.
        const QDate today = QDate::currentDate();
        const Answer month = f.client->postForm(overview, {{"user_id", QString::number(account->id)},
                                                           {"month", QString::number(today.month())},
                                                           {"year", QString::number(today.year())}},
                                                token);
        QCOMPARE(month.status, 200);
        const double shown = valueAt(cardAnswer.json, cardKey).toDouble();
        // valueAt() gives 0 for a path that leads nowhere, so two wrong paths would agree with
        // each other. Demanding a positive amount rules that out, and a failure prints the card's
        // answer.
        QVERIFY2(shown > 0, cardAnswer.body.constData());
        // QCOMPARE on doubles allows a tiny relative difference, so a sum added up row by row here
        // need not match the card's total to the last bit.
        QCOMPARE(valueAt(month.json, overviewKey).toDouble(), shown);
    }

    // The hotel's staff calls name the employee's keys their own way.
    void hotelStaffUnderTheirNames()
    {
        Fixture f = demoFixture();
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const auto hotel = f.backend->accountByEmail("hotel@demo.tessarivolund.test");
        QVERIFY(hotel);
        const Answer a = f.client->postForm("/institute/hotel_staff_change_mobile1",
                                            {{"user_id", QString::number(hotel->id)}, {"user_email", hotel->email},
                                             {"action", "get_staff"}},
                                            f.backend->issueToken(hotel->id, 3600));
        QCOMPARE(a.status, 200);
        const QJsonArray staff = a.json.value("staff").toArray();
        // The count comes from the store itself, so a staff row dropped or doubled on the way to
        // the answer is noticed without fixing the size of the demo.
        QCOMPARE(staff.size(), f.backend->records().list(hotel->id, RecordShapes::employee().kind).size());
        // Found by name, as the order of the list is not part of the check. If nobody matches, the
        // object stays empty and the next comparison fails.
        QJsonObject sneha;
        for (const QJsonValue &v : staff)
            if (v.toObject().value("name") == QJsonValue("Sneha Patil"))
                sneha = v.toObject();
        QCOMPARE(sneha.value("position").toString(), QString("Front desk"));
        QCOMPARE(sneha.value("salary").toDouble(), 24000.0);
        QCOMPARE(sneha.value("fathers_name").toString(), QString("Ganesh Patil"));
        // Ten characters is the length of a plain date such as 2026-03-05; a full timestamp would
        // be longer and a missing date has length 0.
        QVERIFY(sneha.value("join_date").toString().size() == 10);
        // The id has to be a JSON number; the same digits sent as text would fail.
        QVERIFY(sneha.value("id").isDouble());
        // The name is given under name alone; the answer must not carry it under employee_name as
        // well.
        QVERIFY(!sneha.contains("employee_name"));
    }
};

TESSA_TEST_CLASS(RecordShapesTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_record_shapes.moc"
