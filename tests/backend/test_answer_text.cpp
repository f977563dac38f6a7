// Long lists are answered as text written straight from the records' stored
// texts: each row reads as the object built from the record's values would
// (byte for byte where a row is written whole), the creation times as Qt
// writes them, records sorted whole, and a list under the calls' own names
// the same as the records renamed, a stored key that clashes included.

#include "backend_test_kit.h"
#include "handlers/receipt_resource.h"
#include "handlers/record_resource.h"
#include "http/reply.h"
#include "http/stored_row.h"
#include "store/amounts.h"
#include "store/record_data.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QDateTime>
#include <QSet>

#include <limits>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Stands for "no value" in a plain qint64 test column; no row expects this number as a real
// amount.
constexpr qint64 kNone = std::numeric_limits<qint64>::min();

// Qt's own writer is the reference for the byte comparisons. QJsonObject keeps its keys sorted, so
// the order of insertion does not show in the text.
QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

}  // namespace

// Each test computes the same result twice, by the text-based code and by a plain route through Qt
// objects or whole records, and compares them. A slot ending in _data supplies the rows for the
// slot of the same name.
class AnswerTextTest : public QObject {
    Q_OBJECT

private slots:
    void rowsReadAsObjects_data()
    {
        // `stored` is the record's data; `keys` is the order in which the row asks for values,
        // which often differs from the order they must be written in.
        QTest::addColumn<QJsonObject>("stored");
        QTest::addColumn<QStringList>("keys");
        // A mixed array and an empty object, to show that nested values are carried over complete.
        const QJsonObject nested{{"x", QJsonArray{1, "y", QJsonValue::Null}}, {"z", QJsonObject{}}};
        QTest::newRow("plain texts") << QJsonObject{{"title", "Warm-up"}, {"content", "Five minutes"}}
                                     << QStringList{"title", "content"};
        // The space after \x01 ends the hex escape; without it the "be" of "bell" would be read as
        // further hex digits. The character has no short JSON escape, unlike the newline and tab
        // before it.
        QTest::newRow("quotes, backslashes, controls")
            << QJsonObject{{"title", "He said \"hi\" \\ C:\\path"}, {"content", QString("line\nnext\ttab\x01 bell")}}
            << QStringList{"content", "title"};
        // Covers characters of two, three and four UTF-8 bytes; the last is a surrogate pair in a
        // QString.
        QTest::newRow("beyond ASCII") << QJsonObject{{"title", QString::fromUtf8("₹ 1,200 — café")},
                                                     {"content", QString::fromUtf8("\xF0\x9F\x98\x80 smile")}}
                                      << QStringList{"title", "content"};
        // Asked for in reverse, so the row has to sort its keys. The values include one past 32
        // bits and some that Qt writes with an exponent.
        QTest::newRow("numbers") << QJsonObject{{"a", 0}, {"b", -5}, {"c", 12345678901234LL}, {"d", 1.5}, {"e", 0.1},
                                                {"f", 1e300}, {"g", -2.25e-7}}
                                 << QStringList{"g", "f", "e", "d", "c", "b", "a"};
        // A stored null is a value and must be written, unlike a key the record does not have.
        QTest::newRow("kinds of value") << QJsonObject{{"yes", true}, {"no", false}, {"none", QJsonValue::Null},
                                                       {"empty", ""}, {"list", QJsonArray{}}, {"nested", nested}}
                                        << QStringList{"yes", "no", "none", "empty", "list", "nested"};
        QTest::newRow("a key the record lacks is left out")
            << QJsonObject{{"title", "Only"}} << QStringList{"title", "content", "file_type"};
        // Qt compares code units: space sorts before capitals, capitals before "_" and "_" before
        // small letters. The result is "B", "_x", "a", "a b", "ab", "id", "id_proof", with the
        // row's own "id" falling between stored keys.
        QTest::newRow("keys ordered as Qt orders them")
            << QJsonObject{{"a b", 1}, {"ab", 2}, {"a", 3}, {"B", 4}, {"_x", 5}, {"id_proof", 6}}
            << QStringList{"ab", "a b", "_x", "B", "a", "id_proof"};
    }
    void rowsReadAsObjects()
    {
        QFETCH(QJsonObject, stored);
        QFETCH(QStringList, keys);
        const RecordData data = RecordData::fromText(compact(stored));
        QList<QByteArray> utf8;
        for (const QString &key : keys)
            utf8.append(key.toUtf8());
        // The texts line up with `keys` by position; an empty text means the record lacks that
        // key, and addStored then has to write nothing.
        const QList<QByteArray> texts = data.valueTexts(utf8);
        JsonRow row;
        QJsonObject expected{{"id", 42}};
        // The id does not come from the data but is added by the caller, and still has to land in
        // its sorted place.
        row.add(u"id", qint64(42));
        for (qsizetype i = 0; i < keys.size(); ++i) {
            row.addStored(keys[i], texts[i]);
            if (stored.contains(keys[i]))
                expected.insert(keys[i], stored.value(keys[i]));
            // One value read alone, as a sort or a check reads it.
            QCOMPARE(data.value(keys[i]), stored.value(keys[i]));
        }
        QCOMPARE(row.take(), compact(expected));
        // Every member in its order, its key read from its text.
        QStringList seen;
        QVERIFY(data.forEachText([&](QByteArrayView key, QByteArrayView quoted, QByteArrayView value) {
            seen.append(QString::fromUtf8(key));
            // Wrapping one member's key and value in braces and parsing them alone proves that
            // both pieces are complete JSON, with quotes and escapes intact.
            const QJsonDocument one = QJsonDocument::fromJson("{" + quoted.toByteArray() + ":" + value.toByteArray() + "}");
            return one.object().value(QString::fromUtf8(key)) == stored.value(QString::fromUtf8(key));
        }));
        // keys() is sorted and free of duplicates, so the walk must visit each member once and in
        // that order.
        QCOMPARE(seen, stored.keys());
        // Rows written one after another into one answer read back as the rows.
        QByteArray both;
        JsonRow first, second;
        // "null" fills in for a key the record lacks, since an empty text would leave `"v":`
        // without a value and spoil the whole array.
        first.add(u"n", qint64(1)).addJson(u"v", texts.first().isEmpty() ? QByteArray("null") : texts.first());
        second.add(u"n", qint64(2)).add(u"t", QStringLiteral("two"));
        // takeInto adds to the buffer without clearing it; the comma between two rows is left to
        // the caller.
        first.takeInto(both);
        both += ',';
        second.takeInto(both);
        const QJsonArray rows = QJsonDocument::fromJson("[" + both + "]").array();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0).toObject().value("v"),
                 stored.contains(keys.first()) ? stored.value(keys.first()) : QJsonValue(QJsonValue::Null));
        QCOMPARE(rows.at(1).toObject(), (QJsonObject{{"n", 2}, {"t", "two"}}));
    }

    // Rows written by keys named once read byte for byte as the rows
    // JsonRow writes and as Qt writes the objects, a key left out where its
    // value is empty, whatever order the keys are named in.
    void rowsByNamedKeysAsQtWritesThem()
    {
        // Deliberately unsorted. RowKeys gets the names once, and each row then passes only its
        // values, matched by position.
        const QStringList keys{"member_name", "id", "a b", "ab", "_x", "B", "due_date", "retry_after"};
        const RowKeys named(keys);
        // The texts are JSON as stored, so `""` with its quotes is an empty string and gets
        // written, while a text of no bytes means no value. The last row has no values at all and
        // must give "{}".
        const QList<QList<QByteArray>> rows{
            {"\"Asha \\\"A\\\"\"", "7", "1.5", "[1,2]", "null", "true", "\"2027-01-01\"", "\"2027-01-02T00:00:00Z\""},
            {"\"\"", "8", "", "{}", "", "false", "", ""},
            {"", "", "", "", "", "", "", ""}};
        for (const QList<QByteArray> &texts : rows) {
            // These are views into `texts`, which has to outlive the write below.
            QList<QByteArrayView> values;
            JsonRow row;
            QJsonObject object;
            for (qsizetype i = 0; i < keys.size(); ++i) {
                values.append(texts[i]);
                row.addStored(keys[i], texts[i]);
                // QJsonDocument is given an array because a bare value is not a document of its
                // own; element 0 is the value again.
                if (!texts[i].isEmpty())
                    object.insert(keys[i], QJsonDocument::fromJson("[" + texts[i] + "]").array().at(0));
            }
            // The leading "x" shows that write() appends to what the buffer already holds and does
            // not replace it.
            QByteArray written = "x";
            named.write(written, values.constData());
            QCOMPARE(written, "x" + row.take());
            QCOMPARE(written.mid(1), compact(object));
        }
    }

    // Amounts and days read straight from a stored value's text read as
    // the value read whole and then as text does.
    void storedAmountsAndDaysAsTheirValues_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Besides plain amounts and days, the list has texts that only look right: an escaped
        // digit or hyphen that reads correctly only after decoding, a day that February lacks, a
        // short month, a day written as a number, and amounts too long for 64 bits. The empty text
        // is a missing value.
        for (const char *text : {"\"750.00\"", "\"0.00\"", "\"-12.5\"", "750", "750.5", "-0", "1e3", "\"1e3\"",
                                 "\" 80 \"", "\"\"", "\"-\"", "\".\"", "\"1.2.3\"", "\"12 rupees\"", "true", "null", "",
                                 "\"99999999999999999999\"", "123456789012345678901", "\"1.005\"", "\"\\u0037\"",
                                 "\"2027-01-01\"", "\"2027-01-01T10:00:00Z\"", "\"2027-02-30\"", "\"2027-1-01\"",
                                 "\"2027-01-0\"", "\"27-01-01xx\"", "\"2027\\u002d01-01\"", "20270101", "\"0000-01-01\""})
            QTest::newRow(text) << QByteArray(text);
    }
    void storedAmountsAndDaysAsTheirValues()
    {
        QFETCH(QByteArray, text);
        const QJsonValue value = RecordData::valueOf(text);
        // Going through a variant turns numbers into text as well, so 750 and "750" have to give
        // the same amount.
        QCOMPARE(ReceiptResources::paiseOfStored(text), ReceiptResources::paiseOf(value.toVariant().toString()));
        // toString() is empty for anything but a JSON string, so the bare number 20270101 has no
        // day. left(10) cuts off a time of day, and two invalid dates compare equal, which covers
        // the rows that hold no day.
        QCOMPARE(ReceiptResources::dayOfStored(text), QDate::fromString(value.toString().left(10), Qt::ISODate));
    }

    // A stored record written again with members set, replaced and left out
    // reads byte for byte as the object edited and written by Qt, whether
    // the data has its stored text or was made in memory.
    void storedRowsAsTheObjectEdited()
    {
        // Holds an "id" of its own, to show that the id set below replaces a stored one and does
        // not appear beside it.
        const QJsonObject stored{{"b", "two"},      {"a", 1},     {"items", QJsonArray{QJsonObject{{"name", "x"}}}},
                                 {"zeta", true},    {"image_name", "0123456789abcdef0123456789abcdef.png"},
                                 {"text", QString::fromUtf8("q\"\\ ₹\n")}, {"id", "stored id"}};
        for (const bool fromText : {true, false}) {
            const RecordData data = fromText ? RecordData::fromText(compact(stored)) : RecordData(stored);
            StoredRow row(data);
            // stored() gives the JSON text with its quotes, not the decoded string, and nothing
            // for a key that is not there.
            QCOMPARE(row.stored("b").value_or(QByteArrayView()), QByteArrayView("\"two\""));
            QVERIFY(!row.stored("missing"));
            // Replaces one member, adds another and removes a third; the calls come in no key
            // order, yet the text must be sorted.
            row.set(u"id", qint64(7)).set(u"created_at", QStringLiteral("2027-01-01T12:00:00Z")).remove("image_name");
            // setJson takes text that is already JSON, so "3" becomes the number 3. Setting
            // "items" to its own stored text must change nothing, and removing an unknown key has
            // no effect.
            row.setJson(u"items", *row.stored("items")).setJson(u"count", "3").remove("not stored");
            QJsonObject expected = stored;
            expected.insert("id", 7);
            expected.insert("created_at", "2027-01-01T12:00:00Z");
            expected.remove("image_name");
            expected.insert("count", 3);
            QCOMPARE(row.text(), compact(expected));
        }
        // Each element of an array's text, in order.
        QList<QByteArray> elements;
        // Commas and brackets inside strings or nested values must not split an element, and
        // blanks around elements are dropped, so this text gives exactly five.
        forEachElement(" [1, \"a,]\" ,{\"k\":[2,3]},[],null] ", [&elements](QByteArrayView e) {
            elements.append(e.toByteArray());
            return true;
        });
        QCOMPARE(elements, (QList<QByteArray>{"1", "\"a,]\"", "{\"k\":[2,3]}", "[]", "null"}));
        int calls = 0;
        // An object and an empty array must lead to no call at all, so the counter stays 0.
        forEachElement("{\"not\":\"an array\"}", [&calls](QByteArrayView) { return ++calls, true; });
        forEachElement("[]", [&calls](QByteArrayView) { return ++calls, true; });
        QCOMPARE(calls, 0);
    }

    // A list answer written a row at a time reads byte for byte as the
    // object built whole, whatever its other members' keys.
    void listAnswersAsQtWritesThem_data()
    {
        // `extra` holds the answer's other members. They are chosen to sort before and after both
        // the list's key and "success", because a list written row by row has to come out between
        // the right neighbours.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonObject>("extra");
        QTest::addColumn<int>("rows");
        QTest::newRow("alone") << "notes" << QJsonObject{} << 3;
        QTest::newRow("no rows") << "notes" << QJsonObject{} << 0;
        QTest::newRow("members after it") << "pending_fees" << QJsonObject{{"user_details", QJsonObject{{"id", 1}}}} << 2;
        // The sorted order is "range", "sales", "success", "summary": one extra member comes
        // before the list and one after "success".
        QTest::newRow("members before and after it")
            << "sales" << QJsonObject{{"range", QJsonObject{{"start", "2027-01-01"}}}, {"summary", QJsonObject{{"count", 2}}}} << 2;
        QTest::newRow("a key before success") << "data" << QJsonObject{{"total", 2.5}, {"has_more", false}} << 1;
        // Even "success" sorts before "zz" here, so nothing but the closing brace follows the
        // list.
        QTest::newRow("everything before it") << "zz" << QJsonObject{{"a", 1}, {"b", "two"}} << 2;
    }
    void listAnswersAsQtWritesThem()
    {
        QFETCH(QString, key);
        QFETCH(QJsonObject, extra);
        QFETCH(int, rows);
        ListAnswer answer(key);
        QJsonArray list;
        for (int i = 0; i < rows; ++i) {
            const QJsonObject row{{"id", i}, {"text", QStringLiteral("row %1").arg(i)}};
            // No comma is written here, unlike when rows are joined by hand: next() must return
            // the buffer ready for another row.
            JsonRow().add(u"id", qint64(i)).add(u"text", row.value("text")).takeInto(answer.next());
            list.append(row);
        }
        QCOMPARE(answer.rows(), qsizetype(rows));
        QJsonObject whole = extra;
        whole.insert(key, list);
        // Not part of `extra`; finish() has to add it by itself.
        whole.insert("success", true);
        QCOMPARE(answer.finish(extra).body, compact(whole));
    }

    // Values written from memory (sums, amounts) read as Qt writes them.
    void valuesAsQtWritesThem()
    {
        // Picked where number writers tend to differ: negative zero, both sides of 2^53, where
        // doubles stop holding every integer, 9.3e18, which no longer fits a qint64, the smallest
        // positive double, and 0.1 + 0.2, which needs 17 digits to read back the same.
        const QList<QJsonValue> values{0.0, -0.0, 1.5, 1e300, 12345678.9, 25000.0, 1e21, 0.1 + 0.2, -2.25e-7,
                                       9007199254740992.0, 9007199254740994.0, -9007199254740992.0, 1e15, 1e16,
                                       123456789012345678.0, 9.3e18, 1e-5, 100.1, 5e-324, 1234567.0, 4503599627370497.0,
                                       qint64(42), qint64(-7), true, false, QJsonValue::Null, "text \"q\"",
                                       QJsonArray{1.5, "a"}, QJsonObject{{"k", 2.0}}};
        for (const QJsonValue &value : values) {
            QByteArray mine;
            appendJsonValue(mine, value);
            // A lone value is written inside an array and the brackets are cut off: "[1.5]" has
            // five bytes, and sliced(1, 3) leaves "1.5".
            const QByteArray qt = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
            QCOMPARE(mine, qt.sliced(1, qt.size() - 2));
        }
    }

    void creationTimesAsQtWritesThem_data()
    {
        QTest::addColumn<qint64>("ms");
        // Builds the milliseconds with Qt's calendar, so the rows can be given as dates.
        const auto at = [](int y, int m, int d, int h, int min, int s, int ms) {
            return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), Qt::UTC).toMSecsSinceEpoch();
        };
        QTest::newRow("the epoch") << qint64(0);
        // The 999 milliseconds must be dropped, not rounded up, or the time would slip into the
        // next day.
        QTest::newRow("a leap day") << at(2024, 2, 29, 23, 59, 59, 999);
        QTest::newRow("a leap century") << at(2000, 2, 29, 0, 0, 0, 1);
        // 2100 is divisible by 100 but not by 400, so its 1 March directly follows 28 February;
        // 2000 in the row above does have a 29th.
        QTest::newRow("not a leap century") << at(2100, 3, 1, 12, 30, 5, 0);
        QTest::newRow("a year's last second") << at(2026, 12, 31, 23, 59, 59, 500);
        QTest::newRow("the first day of a year") << at(2027, 1, 1, 0, 0, 0, 0);
        QTest::newRow("the last four-digit year") << at(9999, 12, 31, 23, 59, 59, 999);
        // Qt has no ISO text for years past 9999 and gives an empty string, which isoUtc has to
        // match.
        QTest::newRow("past four digits") << at(10000, 1, 1, 0, 0, 0, 0);
        // This is -1000 ms. Division that truncates toward zero would put it on day 0, in 1970;
        // the day has to be rounded down.
        QTest::newRow("before the epoch") << at(1969, 12, 31, 23, 59, 59, 0);
        QTest::newRow("long before it") << at(1601, 1, 1, 0, 0, 0, 0);
    }
    void creationTimesAsQtWritesThem()
    {
        QFETCH(qint64, ms);
        QCOMPARE(RecordResources::isoUtc(ms), QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODate));
    }

    // Records sorted by their index move whole: each keeps its own id, text
    // and values; equal ones keep their order in the stable sort.
    void sortsMoveRecordsWhole()
    {
        QList<Record> records;
        // Ranks repeat, so the order of equal records can be checked; the ids run from 1 to 8 in
        // this order.
        const QList<int> ranks{3, 1, 2, 1, 3, 0, 2, 1};
        for (qsizetype i = 0; i < ranks.size(); ++i) {
            Record r;
            r.id = i + 1;
            // The rank is kept in three places, the creation time, the text and the parsed data,
            // and the id in two, so a record put together from parts of two others is noticed.
            r.createdAtMs = ranks[i];
            r.text = compact({{"rank", ranks[i]}, {"id_text", QString::number(i + 1)}});
            r.data = RecordData::fromText(r.text);
            records.append(r);
        }
        QList<Record> stable = records;
        stableSortRecords(stable, [](const Record &a, const Record &b) { return a.createdAtMs < b.createdAtMs; });
        QList<qint64> ids;
        for (const Record &r : stable) {
            ids.append(r.id);
            QCOMPARE(r.data.value("id_text").toString(), QString::number(r.id));
            QCOMPARE(r.data.value("rank").toInteger(), r.createdAtMs);
            QCOMPARE(RecordData::fromText(r.text).value("rank").toInteger(), r.createdAtMs);
        }
        // Rank 0 is id 6, rank 1 is ids 2, 4, 8, rank 2 is 3, 7 and rank 3 is 1, 5; within each
        // rank the ids keep their original order.
        QCOMPARE(ids, (QList<qint64>{6, 2, 4, 8, 3, 7, 1, 5}));
        QList<Record> newest = records;
        // Ties are settled by the higher id, so no two records compare equal and there is one
        // correct result even if the sort is not stable.
        sortRecords(newest, [](const Record &a, const Record &b) {
            return a.createdAtMs != b.createdAtMs ? a.createdAtMs > b.createdAtMs : a.id > b.id;
        });
        ids.clear();
        for (const Record &r : newest) {
            ids.append(r.id);
            QCOMPARE(r.data.value("id_text").toString(), QString::number(r.id));
        }
        QCOMPARE(ids, (QList<qint64>{5, 1, 7, 3, 8, 4, 2, 6}));
    }

    // What the demo's start asks of the store without reading the records
    // answers as the records read whole would: a mark set to true (not 1,
    // not "true"), a text that is not empty, a live record holding exactly
    // the data, each record's values as texts, the live ids.
    void storeAnswersWithoutTheRecords()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        RecordStore &records = f.backend->records();
        const qint64 me = f.addAccount("me@gym.test");
        const qint64 other = f.addAccount("other@gym.test");
        const QString kind = QStringLiteral("note");
        // Near misses: 1 and "true" are not the value true, and neither an empty string nor the
        // number 5 is a non-empty text. The values of "who" and "since" vary in kind for the check
        // of texts() further down.
        const QList<QJsonObject> rows{{{"mark", 1}, {"photo", ""}, {"who", 7}, {"since", "2026-12-01"}},
                                      {{"mark", "true"}, {"photo", 5}, {"who", "8"}, {"since", 2026}},
                                      {{"mark", false}, {"who", 9.5}, {"since", QJsonValue::Null}}};
        QList<qint64> ids;
        for (const QJsonObject &row : rows)
            ids.append(*records.insert(me, kind, row));
        QVERIFY(!records.anyTrue(me, kind, "mark", RecordStore::Which::All));
        QVERIFY(!records.anyText(me, kind, "photo", RecordStore::Which::All));
        // Another account's marks count for nobody else.
        records.insert(other, kind, {{"mark", true}, {"photo", "x.png"}});
        QVERIFY(!records.anyTrue(me, kind, "mark"));
        QVERIFY(records.anyTrue(other, kind, "mark"));
        const auto marked = records.insert(me, kind, {{"mark", true}, {"photo", "p.png"}});
        QVERIFY(records.anyTrue(me, kind, "mark") && records.anyText(me, kind, "photo"));
        // After a soft delete the default search no longer finds the record, while Which::All
        // still does.
        QVERIFY(records.softDelete(me, *marked));
        QVERIFY(!records.anyTrue(me, kind, "mark"));
        QVERIFY(records.anyTrue(me, kind, "mark", RecordStore::Which::All));
        QVERIFY(records.anyText(me, kind, "photo", RecordStore::Which::All));
        // Exactly the data: another value, another key or a deleted record holds none.
        QVERIFY(records.anyHolding(me, kind, rows[0]));
        // Differs from the first row in a single value, 8 for 7, which is enough for no match.
        QJsonObject changed = rows[0];
        changed.insert("who", 8);
        QVERIFY(!records.anyHolding(me, kind, changed));
        QVERIFY(!records.anyHolding(me, kind, {{"mark", true}, {"photo", "p.png"}}));
        QVERIFY(!records.anyHolding(other, kind, rows[0]));
        const QList<QStringList> texts = records.texts(me, kind, {"who", "since"});
        // Numbers come back as their text and null as an empty one. The deleted fourth record adds
        // no entry, and the rows stay in order of insertion.
        QCOMPARE(texts, (QList<QStringList>{{"7", "2026-12-01"}, {"8", "2026"}, {"9.5", ""}}));
        QCOMPARE(records.ids(me, kind), ids);
    }

    // A salary page is the slice of every match sorted newest first (ties
    // by the higher id), whatever the page and its size, its rows the
    // records' listed keys; the totals count every match.
    void salaryPagesAsTheWholeSortGivesThem()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@salary.test");
        const QString kind = RecordShapes::salary().kind;
        // Only what the expected order depends on; the complete records are read back from the
        // store later.
        struct Saved {
            QString createdAt;
            qint64 id;
        };
        QList<Saved> saved;
        // Kept in hundredths as an integer, so the expected total carries no floating-point error.
        qint64 net = 0;
        for (int i = 0; i < 130; ++i) {
            // Seven times of creation among 130 records: most sort by their ids.
            const QString created = QStringLiteral("2026-0%1-01T10:00:00Z").arg(1 + (i * 5) % 7);
            // employee_id is stored but not among the listed keys, so it must not show in a row,
            // while listed keys such as absent_days are not stored and must be left out.
            QJsonObject row{{"employee_id", 1 + i % 4}, {"employee_name", QStringLiteral("Staff %1").arg(i % 4)},
                            {"employee_position", "Clerk"}, {"period_start", "2026-03-01"}, {"period_end", "2026-03-31"},
                            {"created_at", created}, {"total_days", 31}, {"present_days", i % 31}};
            // The net as a number or as text, a fraction on some.
            if (i % 3 == 0)
                row.insert("net_salary", QStringLiteral("%1.50").arg(1000 + i));
            else
                row.insert("net_salary", 1000 + i);
            // i = 0 stores "1000.50" and adds 100050; i = 1 stores 1001 and adds 100100.
            net += (1000 + i) * 100 + (i % 3 == 0 ? 50 : 0);
            const auto id = f.backend->records().insert(me.id, kind, row);
            QVERIFY(id);
            saved.append({created, *id});
        }
        // Another kind and another owner's salary are not listed.
        f.backend->records().insert(me.id, QStringLiteral("note"), {{"created_at", "2027-01-01T00:00:00Z"}});
        const Owner other = addOwner(f, "other@salary.test");
        // Of the right kind but with another owner; its net would also change the total.
        f.backend->records().insert(other.id, kind, {{"created_at", "2027-01-01T00:00:00Z"}, {"net_salary", 5}});
        std::stable_sort(saved.begin(), saved.end(), [](const Saved &a, const Saved &b) {
            return a.createdAt != b.createdAt ? a.createdAt > b.createdAt : a.id > b.id;
        });
        static const QStringList listed{"employee_name", "employee_position", "employee_image_path", "salary_type",
                                        "net_salary",    "period_start",      "period_end",          "total_days",
                                        "present_days",  "absent_days",       "paid_leave_days",     "unpaid_leave_days",
                                        "overtime_hours", "created_at"};
        // One record to a page, a size that leaves a remainder, and sizes with few pages: 130
        // records make 130, 19, 7 and 2 pages.
        for (const int limit : {1, 7, 20, 100}) {
            // Rounds up: for a limit of 7, 136 / 7 is 19, the last page holding 4 records.
            const int pages = (130 + limit - 1) / limit;
            // Also asks for one page past the end, which must answer 200 with no rows and has_more
            // false.
            for (int page = 1; page <= pages + 1; ++page) {
                const Answer a = f.client->postForm("/institute/get_salary_records1",
                                                    {{"user_id", QString::number(me.id)}, {"page", QString::number(page)},
                                                     {"limit", QString::number(limit)}},
                                                    me.token);
                QCOMPARE(a.status, 200);
                const QJsonArray rows = a.json.value("records").toArray();
                const qsizetype first = qsizetype(page - 1) * limit;
                // With limit 7, page 19 starts at 126 and has 4 rows; page 20 starts at 133, and
                // the clamp turns -3 into 0.
                QCOMPARE(rows.size(), std::clamp<qsizetype>(130 - first, 0, limit));
                for (qsizetype i = 0; i < rows.size(); ++i) {
                    const qint64 id = saved.at(first + i).id;
                    const auto record = f.backend->records().get(me.id, id);
                    // Built from the store's own record, with just those listed keys it really
                    // holds.
                    QJsonObject expected{{"id", id}};
                    for (const QString &key : listed)
                        if (record->data.contains(key))
                            expected.insert(key, record->data.value(key));
                    QCOMPARE(rows.at(i).toObject(), expected);
                }
                // The totals must be the same on each page, the empty one included, since they
                // cover all matches and not the slice.
                QCOMPARE(a.json.value("totals").toObject().value("count").toInt(), 130);
                QCOMPARE(Amounts::paise(a.json.value("totals").toObject().value("total_net")), std::optional<qint64>(net));
                QCOMPARE(a.json.value("pagination").toObject().value("total_pages").toInt(), pages);
                QCOMPARE(a.json.value("pagination").toObject().value("has_more").toBool(), page < pages);
            }
        }
    }

    // Amounts as the sums read them: decimal texts and numbers in their
    // usual forms, rounded half away from zero; anything else is none.
    void amountsReadAsDecimals_data()
    {
        QTest::addColumn<QJsonValue>("value");
        // The number of decimal places kept: the result is the amount times ten to this power, so
        // "1500" with 2 places is 150000.
        QTest::addColumn<int>("places");
        QTest::addColumn<qint64>("expected"); // kNone: none
        QTest::newRow("whole") << QJsonValue("1500") << 2 << qint64(150000);
        QTest::newRow("blanks around") << QJsonValue(" 80 ") << 2 << qint64(8000);
        QTest::newRow("a fraction") << QJsonValue("1500.5") << 2 << qint64(150050);
        // The nearest double to 1.005 lies slightly below it and would round to 100; getting 101
        // requires reading the decimal digits themselves.
        QTest::newRow("a half rounded up") << QJsonValue("1.005") << 2 << qint64(101);
        // Away from zero, so the negative amount mirrors the positive one and does not round up to
        // -100.
        QTest::newRow("a half below zero") << QJsonValue("-1.005") << 2 << qint64(-101);
        QTest::newRow("just under a half") << QJsonValue("1.00499") << 2 << qint64(100);
        QTest::newRow("signs and bare points") << QJsonValue("+.5") << 2 << qint64(50);
        QTest::newRow("a point at the end") << QJsonValue("5.") << 2 << qint64(500);
        QTest::newRow("leading zeros") << QJsonValue("0007.10") << 2 << qint64(710);
        QTest::newRow("zero") << QJsonValue("000") << 2 << qint64(0);
        QTest::newRow("an exponent") << QJsonValue("1e3") << 2 << qint64(100000);
        // 12.5E-1 is 1.25, hence 125 with two places.
        QTest::newRow("a signed exponent") << QJsonValue("12.5E-1") << 2 << qint64(125);
        // A tiny amount is a valid zero, not a missing one; only an exponent of four digits, as in
        // the next row, is refused.
        QTest::newRow("three places of exponent") << QJsonValue("1e-100") << 2 << qint64(0);
        QTest::newRow("four places of exponent") << QJsonValue("1e1000") << 2 << kNone;
        QTest::newRow("an exponent without digits") << QJsonValue("1e") << 2 << kNone;
        QTest::newRow("a point alone") << QJsonValue(".") << 2 << kNone;
        QTest::newRow("a sign alone") << QJsonValue("-") << 2 << kNone;
        QTest::newRow("empty") << QJsonValue("") << 2 << kNone;
        QTest::newRow("words") << QJsonValue("12 rupees") << 2 << kNone;
        QTest::newRow("two points") << QJsonValue("1.2.3") << 2 << kNone;
        QTest::newRow("past 2^62 units") << QJsonValue("99999999999999999999") << 2 << kNone;
        QTest::newRow("thirty digits") << QJsonValue(QString(31, QLatin1Char('1'))) << 0 << kNone;
        // These are Arabic-Indic digits, which Unicode-aware checks accept as digits; only the
        // ASCII ones may count.
        QTest::newRow("other decimal digits") << QJsonValue(QString::fromUtf8("\u0661\u0662.5")) << 2 << kNone;
        QTest::newRow("a number") << QJsonValue(25000.5) << 2 << qint64(2500050);
        // 1e-7 is a tenth of the smallest unit at six places, so it rounds to 0 and still counts
        // as an amount.
        QTest::newRow("a small number") << QJsonValue(1e-7) << 6 << qint64(0);
        QTest::newRow("a large number") << QJsonValue(1e21) << 0 << kNone;
        // Scaled like a text would be: 42 times ten to the sixth.
        QTest::newRow("a whole number") << QJsonValue(qint64(42)) << 6 << qint64(42000000);
        // A boolean must not pass for 1, nor the null below for 0.
        QTest::newRow("true") << QJsonValue(true) << 2 << kNone;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << 2 << kNone;
    }
    void amountsReadAsDecimals()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, places);
        QFETCH(qint64, expected);
        // An amount that cannot be read becomes kNone, so both outcomes fit the one comparison.
        QCOMPARE(Amounts::fixed(value, places).value_or(kNone), expected);
    }

    // The hotel's staff list names each stored key the hotel's way: the same
    // as the record renamed, with its id and creation time and a photo or ID
    // proof it lacks as "", whatever the record holds (a key of the hotel's
    // names stored too, which only the whole object settles).
    void renamedListAsTheRecordsRenamed()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@hotel.test", [](NewAccount &a) { a.category = "hotel"; });
        // Holds every field under the name it is stored by, with quotes, a backslash, a line break
        // and non-ASCII characters, so that renaming keys has to leave the value texts untouched.
        const QJsonObject full{{"employee_name", QString::fromUtf8("Ravi \"R\" Kumar — ₹")},
                               {"position", "Chef"},
                               {"employee_phone", "9876543210"},
                               {"father_name", "Mohan\\Lal"},
                               {"employee_email", "ravi@hotel.test"},
                               {"salary_amount", 25000.5},
                               {"joining_date", "2026-04-01"},
                               {"employee_address", "Line one\nLine two"},
                               {"employee_image_path", "employee_images/aaaabbbbccccddddeeeeffff00001111.png"},
                               {"id_proof_path", "employee_documents/aaaabbbbccccddddeeeeffff00002222.pdf"},
                               {"salary_type", "monthly"}};
        QJsonObject noFiles = full;
        noFiles.remove("employee_image_path");
        noFiles.remove("id_proof_path");
        QJsonObject clashing = full;
        // Now both "employee_name" and "name" are stored, and both would end up as "name" in the
        // answer.
        clashing.insert("name", "stored under the hotel's name");
        // Here "phone" is stored with no "employee_phone" to compete with it, so its value has to
        // survive.
        QJsonObject clashingAlone{{"position", "Porter"}, {"phone", "kept as stored"}};
        const QList<QJsonObject> stored{full, noFiles, clashing, clashingAlone, QJsonObject{}};
        QList<qint64> ids;
        for (const QJsonObject &data : stored) {
            // A second apart, so each record has its own creation time even in text of whole
            // seconds.
            f.advance(1000);
            const auto id = f.backend->records().insert(me.id, RecordShapes::employee().kind, data);
            QVERIFY(id);
            ids.append(*id);
        }
        const Answer list = f.client->postForm("/institute/hotel_staff_change_mobile1",
                                               {{"user_id", QString::number(me.id)}, {"action", "get_staff"}}, me.token);
        QCOMPARE(list.status, 200);
        const QJsonArray staff = list.json.value("staff").toArray();
        QCOMPARE(staff.size(), stored.size());
        for (qsizetype i = 0; i < stored.size(); ++i) {
            const auto record = f.backend->records().get(me.id, ids[i]);
            QVERIFY(record);
            // Starts from the data as inserted, so a value changed by storing it would show up;
            // only the creation time is taken from the record.
            QJsonObject expected = stored[i];
            expected.insert("id", ids[i]);
            expected.insert("created_at", RecordResources::isoUtc(record->createdAtMs));
            // Added under the stored names, since renamed() below turns them into the hotel's.
            for (const char *file : {"employee_image_path", "id_proof_path"})
                if (!expected.contains(file))
                    expected.insert(file, "");
            QCOMPARE(staff.at(i).toObject(), RecordShapes::hotelStaff().renamed(expected));
        }
        // The loop relies on renamed() for its expectations, so these three checks spell out
        // results independently: a lone "phone" is kept, employee_name wins over a stored "name",
        // and a missing photo reads as an empty text.
        QCOMPARE(staff.at(3).toObject().value("phone").toString(), QStringLiteral("kept as stored"));
        QCOMPARE(staff.at(2).toObject().value("name").toString(), full.value("employee_name").toString());
        QCOMPARE(staff.at(4).toObject().value("image_path").toString(), QString());
    }
};

TESSA_TEST_CLASS(AnswerTextTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_answer_text.moc"
