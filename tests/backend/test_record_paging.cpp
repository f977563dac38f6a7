// A record resource's list in pages: by page number (`pagination`
// {`has_more`}) or by offset (`has_more`, `total`), newest first, only the
// caller's records, bounded and refused where the numbers are not numbers;
// without a page the whole list as before.

#include "backend_test_kit.h"
#include "handlers/record_resource.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Both resources below list this one kind, so records inserted once answer on either path, and a
// difference between two answers can only come from the paging style.
const QString kPagedKind = QStringLiteral("paged_note");
const QString kByPage = QStringLiteral("/test/notes_by_page");
const QString kByOffset = QStringLiteral("/test/notes_by_offset");

// The two test resources differ only in path and paging style; the list key, the search parameter
// and the searched title are the same, so one helper can read both answers.
RecordResource pagedNotes(const QString &path, RecordResource::Paging paging)
{
    RecordResource r;
    r.kind = kPagedKind;
    r.keys = {"title"};
    r.listKey = "notes";
    r.searchParam = "search";
    r.searchKeys = {"title"};
    r.paging = paging;
    r.list = RecordRoute::post(path);
    return r;
}

Fixture pagedFixture()
{
    return Fixture([](BackendConfig &c) {
        c.extraRoutes = [](Router &router, Services &services) {
            // Runs while the backend is being set up. Both resources are added before the single
            // install() call, on a RecordRoutes object that lives only as long as this callback.
            RecordRoutes routes(router, services);
            routes.add(pagedNotes(kByPage, RecordResource::Paging::Pages));
            routes.add(pagedNotes(kByOffset, RecordResource::Paging::Offsets));
            routes.install();
        };
    });
}

// Keeps the order of the answer, so comparing with it checks sorting as well as membership. An
// answer without a notes list gives an empty result, which is why callers look at the status
// first.
QStringList titles(const Answer &a)
{
    QStringList out;
    for (const QJsonValue &v : a.json.value("notes").toArray())
        out.append(v.toObject().value("title").toString());
    return out;
}

}  // namespace

class RecordPagingTest : public QObject {
    Q_OBJECT
private slots:
    void pages_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields"); // name=value
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QJsonObject>("paging"); // the answer's keys beside the list
        const QJsonObject more{{"pagination", QJsonObject{{"has_more", true}}}};
        const QJsonObject last{{"pagination", QJsonObject{{"has_more", false}}}};
        // Stored in the order a, b, d, e, c: d and e in the same moment, c
        // with the earliest time. Newest first is e, d, b, a, c.
        QTest::newRow("first page") << kByPage << QStringList{"page=1", "limit=2"} << QStringList{"e", "d"} << more;
        // Page 2 with limit 2 skips (2 - 1) * 2 = 2 records, e and d, and takes b and a. Only c is
        // left over, so has_more is still true.
        QTest::newRow("middle page") << kByPage << QStringList{"page=2", "limit=2"} << QStringList{"b", "a"} << more;
        QTest::newRow("last page") << kByPage << QStringList{"page=3", "limit=2"} << QStringList{"c"} << last;
        QTest::newRow("page past the end") << kByPage << QStringList{"page=4", "limit=2"} << QStringList{} << last;
        // Five records on a page of five: a full page alone must not be taken as a sign that more
        // follow.
        QTest::newRow("exactly full") << kByPage << QStringList{"page=1", "limit=5"} << QStringList{"e", "d", "b", "a", "c"} << last;
        QTest::newRow("default limit") << kByPage << QStringList{"page=1"} << QStringList{"e", "d", "b", "a", "c"} << last;
        // The page is the largest signed 64-bit number, so a plain (page - 1) * limit would
        // overflow. The expected answer is an ordinary empty last page, neither an error nor a
        // wrapped-around slice.
        QTest::newRow("largest page") << kByPage << QStringList{"page=9223372036854775807", "limit=100"} << QStringList{} << last;
        // The search narrows the list before the page is cut: one title matches, so has_more is
        // false although five records are stored. The capital A also shows that matching ignores
        // case.
        QTest::newRow("page of a search") << kByPage << QStringList{"page=1", "limit=1", "search=A"} << QStringList{"a"} << last;
        // Without a page: every record, in the order stored.
        QTest::newRow("no page: whole list") << kByPage << QStringList{"limit=2"} << QStringList{"a", "b", "d", "e", "c"} << QJsonObject{};
        // The total counts the caller's whole list, not the page: 5, without the deleted record
        // and the other owner's four.
        QTest::newRow("first offset") << kByOffset << QStringList{"offset=0", "limit=2"} << QStringList{"e", "d"}
                                      << QJsonObject{{"has_more", true}, {"total", 5}};
        // An offset need not be a multiple of the limit. Here 1 + 3 = 4 is below 5, so one record
        // remains; in the next row 3 + 2 = 5 reaches the end and has_more turns false.
        QTest::newRow("inner offset") << kByOffset << QStringList{"offset=1", "limit=3"} << QStringList{"d", "b", "a"}
                                      << QJsonObject{{"has_more", true}, {"total", 5}};
        QTest::newRow("offset to the end") << kByOffset << QStringList{"offset=3", "limit=2"} << QStringList{"a", "c"}
                                           << QJsonObject{{"has_more", false}, {"total", 5}};
        QTest::newRow("offset past the end") << kByOffset << QStringList{"offset=99", "limit=2"} << QStringList{}
                                             << QJsonObject{{"has_more", false}, {"total", 5}};
        QTest::newRow("no offset: whole list") << kByOffset << QStringList{} << QStringList{"a", "b", "d", "e", "c"} << QJsonObject{};
    }
    void pages()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        // This local hides the helper of the same name, so the comparison below has to call it as
        // ::titles.
        QFETCH(QStringList, titles);
        QFETCH(QJsonObject, paging);
        Fixture f = pagedFixture();
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@pages.test");
        const Owner other = addOwner(f, "other@pages.test");
        RecordStore &records = f.backend->records();
        // Kept so that the clock can be set back after the loop, giving c an earlier time than all
        // the others.
        const qint64 start = *f.now;
        for (const char *title : {"a", "b", "d", "e"}) {
            // From start, a is made at +1000, b at +2000, d and e both at +3000. The tie between d
            // and e is settled by the later stored one coming first. The view compares the
            // characters; comparing the bare pointers would not.
            if (QByteArrayView(title) != "e") // made in the same moment as d
                f.advance(1000);
            QVERIFY(records.insert(me.id, kPagedKind, {{"title", title}}));
            QVERIFY(records.insert(other.id, kPagedKind, {{"title", "theirs"}}));
        }
        *f.now = start;
        // Stored after e but dated before a, so a list sorted by storing order instead of time
        // would put c first and fail.
        QVERIFY(records.insert(me.id, kPagedKind, {{"title", "c"}}));
        // A deleted one is not listed.
        QVERIFY(records.softDelete(me.id, *records.insert(me.id, kPagedKind, {{"title", "gone"}})));

        QList<QPair<QString, QString>> form{{"user_id", QString::number(me.id)}};
        // Splits at the first equals sign only; everything after it belongs to the value.
        for (const QString &field : fields)
            form.append({field.section('=', 0, 0), field.section('=', 1)});
        const Answer a = f.client->postForm(path, form, me.token);
        QCOMPARE(a.status, 200);
        QCOMPARE(a.json.value("success"), QJsonValue(true));
        QCOMPARE(::titles(a), titles);
        // What is left after the list and the success flag must equal the expected keys exactly,
        // so a stray total or pagination in a whole-list answer fails too.
        QJsonObject beside = a.json;
        beside.remove("notes");
        beside.remove("success");
        QCOMPARE(beside, paging);
        // Looks at the raw body because the parsed comparison above would accept 5.0 for 5.
        if (paging.contains("total"))
            QVERIFY2(rawInteger(a.body, "total"), a.body.constData());
    }

    void largeLimitIsBounded()
    {
        Fixture f = pagedFixture();
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "many@pages.test");
        // 101 is one more than the bound of 100, the smallest count that shows the cut. Only
        // counts are compared below, so titles and times do not matter.
        for (int i = 0; i < 101; ++i)
            QVERIFY(f.backend->records().insert(me.id, kPagedKind, {{"title", QString::number(i)}}));
        const Answer a = f.client->postForm(kByOffset, {{"user_id", QString::number(me.id)}, {"offset", "0"}, {"limit", "100000"}}, me.token);
        // A limit that is too large is lowered and answered, unlike a zero or negative one, which
        // badNumbers expects to be refused.
        QCOMPARE(a.status, 200);
        QCOMPARE(a.json.value("notes").toArray().size(), 100);
        QCOMPARE(a.json.value("has_more"), QJsonValue(true));
        QCOMPARE(a.json.value("total"), QJsonValue(101));
    }

    void badNumbers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        // Pages count from 1, so 0 is refused. An empty value is refused as well, while a missing
        // page means the whole list. The last value has twenty digits and does not fit in 64 bits.
        for (const QString value : {"0", "-1", "two", "", "1.5", "99999999999999999999"})
            QTest::addRow("page %s", qPrintable(value)) << kByPage << "page" << value;
        // Offsets count from 0, so 0 is valid and absent here. 1e2 is refused although it could be
        // read as 100: only plain digits count.
        for (const QString value : {"-1", "zero", "", "1e2"})
            QTest::addRow("offset %s", qPrintable(value)) << kByOffset << "offset" << value;
        for (const QString value : {"0", "-5", "ten", ""})
            QTest::addRow("limit %s", qPrintable(value)) << kByPage << "limit" << value;
    }
    void badNumbers()
    {
        QFETCH(QString, path);
        QFETCH(QString, field);
        QFETCH(QString, value);
        Fixture f = pagedFixture();
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "bad@pages.test");
        // Gives the list something to show, so that the last check can tell a refusal from an
        // answer that still carries records.
        QVERIFY(f.backend->records().insert(me.id, kPagedKind, {{"title", "kept"}}));
        QList<QPair<QString, QString>> form{{"user_id", QString::number(me.id)}};
        const QString from = path == kByPage ? "page" : "offset";
        // A limit case needs a valid page beside it, as a request without one gets the whole list:
        // the form becomes page=1, limit=0. When the page or offset itself is under test, it must
        // not be sent twice.
        if (field != from)
            form.append({from, path == kByPage ? "1" : "0"});
        form.append({field, value});
        const Answer a = f.client->postForm(path, form, me.token);
        QCOMPARE(a.status, 400);
        QCOMPARE(a.json.value("success"), QJsonValue(false));
        QVERIFY(!a.body.contains("kept"));
    }
};

TESSA_TEST_CLASS(RecordPagingTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_record_paging.moc"
