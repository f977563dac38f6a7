// The institute's test records, schedules and visitors over real HTTP:
// each call with its keys, the rules the stand-in keeps (rows, scores,
// slot times), question papers served only through their own test (live,
// or deleted as the bin opens it) to their owner, every id checked against
// the caller's own records, and the demo institute's seed.

#include "backend_test_kit.h"
#include "demo/demo_institute_records.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

using Fields = QList<QPair<QString, QString>>;

// Short on purpose: the tests compare the served body with these bytes one for one, so a paper
// that was changed on its way in or out would fail. submitTest sends it as
// application/octet-stream, while the paper call has to answer with application/pdf.
const QByteArray kPaperPdf = QByteArrayLiteral("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");

// Packs a list into one form field: {"40", "12.5"} is sent as ["40","12.5"]. The scores stay
// strings, so a value such as "ten" or "-1" reaches the server as it was typed. An empty list is
// sent as [].
QString jsonText(const QStringList &values)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(values)).toJson(QJsonDocument::Compact));
}

// The four JSON lists are parallel: position 0 of names, fathers, roll numbers and scores is the
// first student. The scores are passed on as given, so a caller can make lists of unequal length,
// as the row "rows that differ" does with two names and one score.
Fields testFields(const Owner &o, const QStringList &names, const QStringList &scores, const QString &total = "50")
{
    QStringList blanks;
    // One blank per name keeps the father and roll lists as long as the names, so just the scores
    // can fall out of step.
    for (int i = 0; i < names.size(); ++i)
        blanks << "";
    return {{"user_id", QString::number(o.id)}, {"user_email", o.email}, {"subject", "Maths"},
            {"class_course", "Class 10"}, {"total_marks", total}, {"description", ""},
            {"prepared_by", "Ritu"}, {"checked_by", "Arun"}, {"batch_time", "07:00"},
            {"student_names_json", jsonText(names)}, {"father_names_json", jsonText(blanks)},
            {"roll_numbers_json", jsonText(blanks)}, {"scores_json", jsonText(scores)}};
}

// Makes no check of its own, because some callers expect 200 and others 400. With an empty paper
// the file field's name is passed empty, and the test is sent without a question paper.
Answer submitTest(Fixture &f, const Owner &o, const Fields &fields, const QByteArray &paper = {})
{
    return f.client->postMultipart("/institute/submit_testrecord_api1", fields, paper.isEmpty() ? QString() : "question_paper",
                                   "paper.pdf", "application/octet-stream", paper, o.token);
}

// The extra fields replace the default filter, they do not add to it: {{"filter_type", "month"}}
// sends month alone, plus the user's id. An answer without a "tests" array gives an empty one, so
// a count of 0 does not tell a refusal from an empty list. A case that needs the status calls the
// client itself.
QJsonArray listTests(Fixture &f, const Owner &o, const Fields &extra = {{"filter_type", "all"}})
{
    Fields fields = extra;
    fields.append({"user_id", QString::number(o.id)});
    return f.client->get("/institute/test_result_api1", fields, o.token).json.value("tests").toArray();
}

} // namespace

// Each test method builds its own Fixture, so accounts, records and the moved clock do not carry
// over and the methods can run alone or in another order. A method whose name ends in _data
// supplies the rows for the one of the same name.
class InstituteRecordCalls : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once, before the first test method and so before the first Fixture is
    // built.
    void initTestCase() { prepareProcess(); }

    // Follows one record through its whole life. The order matters: the id and the stored paper
    // path are read from the list while the test is still live, because the list no longer shows
    // it once it is deleted.
    void testRecordSavedListedOpenedAndDeleted()
    {
        Fixture f;
        QVERIFY(f.started());
        const Owner me = addOwner(f, "me@institute.test");
        // The blanks around Asha and the half mark of Ravi are there to be read back below: the
        // name has to return trimmed and 12.5 has to keep its fraction.
        const Answer saved = submitTest(f, me, testFields(me, {" Asha ", "Ravi"}, {"40", "12.5"}), kPaperPdf);
        QCOMPARE(saved.status, 200);
        QCOMPARE(saved.json.value("success"), QJsonValue(true));

        const QJsonArray tests = listTests(f, me);
        QCOMPARE(tests.size(), 1);
        const QJsonObject test = tests.first().toObject();
        // Tests for the presence of a key, not for its value, so the empty description passes. The
        // second argument of QVERIFY2 puts the absent key's name in the failure text.
        for (const char *key : {"id", "subject", "created_at", "class_course", "prepared_by", "batch_time", "total_marks",
                                "checked_by", "description", "question_paper_path"})
            QVERIFY2(test.contains(key), key);
        // toInteger gives 0 when the value is not a whole JSON number, so an id sent as text would
        // end up as 0 and the details call below would not find the test.
        const qint64 id = test.value("id").toInteger();

        // The same path as the list; naming an id instead of a filter makes it answer with one
        // test and its students.
        const Answer details = f.client->get("/institute/test_result_api1",
                                             Fields{{"id", QString::number(id)}, {"user_id", QString::number(me.id)}}, me.token);
        QCOMPARE(details.json.value("test").toObject().value("subject").toString(), QString("Maths"));
        const QJsonArray students = details.json.value("students").toArray();
        QCOMPARE(students.size(), 2);
        // The students come back in the order of the sent lists, so index 0 is Asha and index 1 is
        // Ravi.
        QCOMPARE(students[0].toObject().value("student_name").toString(), QString("Asha"));
        QCOMPARE(students[1].toObject().value("score").toDouble(), 12.5);

        // The address names the test and not the file, so the server has to find the paper through
        // the test record and can check whose it is.
        const QString paperPath = "/institute/test_result_api1/question_paper?test_id=" + QString::number(id);
        const Answer paper = f.client->get(paperPath, me.token);
        QCOMPARE(paper.status, 200);
        QCOMPARE(paper.body, kPaperPdf);
        QVERIFY(paper.contentType.contains("application/pdf"));
        // Without a token the answer is 401, before it matters whose paper it is. A signed-in
        // stranger gets 404 instead, as the checks further down show.
        QCOMPARE(f.client->get(paperPath).status, 401);

        // Deleting goes through the list's path too, this time as a POST whose action says what to
        // do.
        const Answer removed = f.client->postJson("/institute/test_result_api1",
                                                  {{"action", "delete"}, {"test_id", QString::number(id)}, {"user_id", QString::number(me.id)}},
                                                  me.token);
        QCOMPARE(removed.json.value("success"), QJsonValue(true));
        QVERIFY(!removed.json.value("message").toString().isEmpty());
        QCOMPARE(listTests(f, me).size(), 0);
        // Soft: kept for the bin.
        QCOMPARE(f.backend->records().list(me.id, RecordKinds::testRecord, RecordStore::Which::Deleted).size(), 1);

        // The bin opens the deleted test's paper by its stored path, to its owner alone.
        const QString stored = test.value("question_paper_path").toString();
        // The stored path is relative, so "/institute/" is put in front of it to make an address.
        // Checking the prefix first stops an empty path from turning into a request for
        // "/institute/" itself.
        QVERIFY2(stored.startsWith("question_papers/"), qPrintable(stored));
        const QString binPath = "/institute/" + stored;
        const Answer fromBin = f.client->get(binPath, me.token);
        QCOMPARE(fromBin.status, 200);
        QCOMPARE(fromBin.body, kPaperPdf);
        QCOMPARE(f.client->get(binPath).status, 401);
        const Owner other = addOwner(f, "other@institute.test");
        // The token is valid but the paper belongs to someone else. The status is the same 404
        // that a file nobody has gets below, so it does not tell the stranger that the paper
        // exists.
        QCOMPARE(f.client->get(binPath, other.token).status, 404);
        // A name of 32 letters "a" that no record in this fixture carries: the owner's valid token
        // does not help when no test leads to the file.
        const QString unnamed = "/institute/question_papers/" + QString(32, QLatin1Char('a')) + ".pdf";
        QCOMPARE(f.client->get(unnamed, me.token).status, 404);
    }

    // Each row breaks one rule and keeps the rest valid, so a refusal can be traced to that rule.
    // In "above the total" 51 is one over 50; in "total of 1001" the score of 10 fits well under
    // the total, which leaves the total itself as the reason.
    void testRowsAreCheckedAsKept_data()
    {
        // The column names and types have to match the QFETCH calls in the test method, otherwise
        // Qt Test stops the run with an error.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("scores");
        QTest::addColumn<QString>("total");
        // The second student has a score but just blanks for a name. The whole test has to be
        // refused; dropping that row quietly and saving Asha alone would lose a score.
        QTest::newRow("score without a name") << QStringList{"Asha", "  "} << QStringList{"10", "20"} << "50";
        QTest::newRow("above the total") << QStringList{"Asha"} << QStringList{"51"} << "50";
        QTest::newRow("negative") << QStringList{"Asha"} << QStringList{"-1"} << "50";
        QTest::newRow("no number") << QStringList{"Asha"} << QStringList{"ten"} << "50";
        // Both lists are sent as [], so this is a test without students, which is refused and not
        // saved as an empty record.
        QTest::newRow("no rows") << QStringList{} << QStringList{} << "50";
        QTest::newRow("rows that differ") << QStringList{"Asha", "Ravi"} << QStringList{"10"} << "50";
        QTest::newRow("total of 1001") << QStringList{"Asha"} << QStringList{"10"} << "1001";
    }
    void testRowsAreCheckedAsKept()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, scores);
        QFETCH(QString, total);
        Fixture f;
        const Owner me = addOwner(f, "rows@institute.test");
        Fields fields = testFields(me, names, scores, total);
        if (names.size() != scores.size()) {
            for (auto &[k, v] : fields)
                if (k == "scores_json")
                    v = jsonText(scores);
        }
        const Answer refused = submitTest(f, me, fields);
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.json.value("success"), QJsonValue(false));
        // Looks in the store itself and not through the list call, so a record written before the
        // refusal would be seen here.
        QCOMPARE(f.backend->records().list(me.id, RecordKinds::testRecord).size(), 0);
    }

    // Works on the fixture's clock, which the test moves itself. One record lies before the jump
    // and one after it, and each filter is judged by how many of the two it returns.
    void periodsOfTheList()
    {
        Fixture f;
        Owner me = addOwner(f, "period@institute.test");
        QCOMPARE(submitTest(f, me, testFields(me, {"Asha"}, {"10"})).status, 200);
        // 40 days is longer than any month, so the first record falls outside "month" whether that
        // means the calendar month or the last 30 days. The product is 3,456,000,000 ms, more than
        // a 32-bit int can hold, hence the LL.
        f.advance(40LL * 24 * 3600 * 1000);
        // A new token is issued after the jump, so the calls below do not depend on how long one
        // from 40 days earlier stays valid. This is why the owner is not const here.
        me.token = f.backend->issueToken(me.id, 3600);
        QCOMPARE(submitTest(f, me, testFields(me, {"Ravi"}, {"20"})).status, 200);
        QCOMPARE(listTests(f, me).size(), 2);
        QCOMPARE(listTests(f, me, {{"filter_type", "month"}}).size(), 1);
        // Taken from the fixture's clock and not from the computer's, since the second record was
        // saved at that moment. With the same day as start and end one record is found, so both
        // ends of a custom range count.
        const QString today = QDateTime::fromMSecsSinceEpoch(*f.now).date().toString(Qt::ISODate);
        QCOMPARE(listTests(f, me, {{"filter_type", "custom"}, {"from_date", today}, {"to_date", today}}).size(), 1);
        // The whole text is sent as the value of filter_type. It has to be refused with 400 and
        // not be read as a plain "all", which would list both records.
        const Answer odd = f.client->get("/institute/test_result_api1",
                                         Fields{{"filter_type", "all&user_id=1"}, {"user_id", QString::number(me.id)}}, me.token);
        QCOMPARE(odd.status, 400);
    }

    void schedulesByDaySortedAndChecked()
    {
        Fixture f;
        const Owner me = addOwner(f, "plan@institute.test");
        // Sent with the later slot first, so that the answer has to sort by start time for Maths
        // to be at index 0.
        const QJsonArray entries{QJsonObject{{"start_time", "14:00"}, {"end_time", "15:00"}, {"title", "Art"}},
                                 QJsonObject{{"start_time", "09:00"}, {"end_time", "10:00"}, {"title", "Maths"}, {"room", "R1"}}};
        const Answer created = f.client->postJson("/institute/create_schedule1",
                                                  {{"action", "create"}, {"schedule_date", "2026-01-05"}, {"entries", entries}}, me.token);
        QCOMPARE(created.json.value("success"), QJsonValue(true));
        const QJsonArray day = f.client->postJson("/institute/view_schedule1", {{"date", "2026-01-05"}}, me.token)
                                   .json.value("schedules").toArray();
        QCOMPARE(day.size(), 2);
        QCOMPARE(day[0].toObject().value("title").toString(), QString("Maths"));
        // No teacher_name or notes were sent for this slot; the keys have to be there all the
        // same, so a reader can rely on the full set.
        for (const char *key : {"id", "schedule_date", "start_time", "end_time", "title", "teacher_name", "room", "notes"})
            QVERIFY2(day[0].toObject().contains(key), key);
        const qint64 id = day[0].toObject().value("id").toInteger();
        // An update names one slot by id and carries its fields at the top level, while a create
        // carries a list in "entries". The slot moves from the 5th to the 6th, and the next check
        // looks for it under the new day.
        const Answer updated = f.client->postJson("/institute/create_schedule1",
                                                  {{"action", "update"}, {"id", id}, {"schedule_date", "2026-01-06"},
                                                   {"start_time", "08:00"}, {"end_time", "09:00"}, {"title", "Maths"}},
                                                  me.token);
        QCOMPARE(updated.json.value("success"), QJsonValue(true));
        QCOMPARE(f.client->postJson("/institute/view_schedule1", {{"date", "2026-01-06"}}, me.token).json.value("schedules").toArray().size(), 1);
        // A slot that ends before it starts, or crosses midnight, is refused whole.
        const Answer backwards = f.client->postJson(
            "/institute/create_schedule1",
            {{"action", "create"}, {"schedule_date", "2026-01-07"},
             {"entries", QJsonArray{QJsonObject{{"start_time", "10:00"}, {"end_time", "11:00"}, {"title", "A"}},
                                    QJsonObject{{"start_time", "23:00"}, {"end_time", "00:30"}, {"title", "B"}}}}},
            me.token);
        QCOMPARE(backwards.status, 400);
        // Slot A, 10:00 to 11:00, would be valid alone. That the day stays empty shows the batch
        // was not written up to the slot that failed.
        QCOMPARE(f.client->postJson("/institute/view_schedule1", {{"date", "2026-01-07"}}, me.token).json.value("schedules").toArray().size(), 0);
        QCOMPARE(f.client->postJson("/institute/create_schedule1", {{"action", "delete"}, {"id", id}}, me.token).json.value("success"),
                 QJsonValue(true));
        // The second delete of the same id gets 404: a slot that is already deleted counts as not
        // found, and the call does not report success twice.
        QCOMPARE(f.client->postJson("/institute/create_schedule1", {{"action", "delete"}, {"id", id}}, me.token).status, 404);
    }

    void visitorsSavedFilteredFollowedUpAndDeleted()
    {
        Fixture f;
        const Owner me = addOwner(f, "visit@institute.test");
        const QString today = QDateTime::fromMSecsSinceEpoch(*f.now).date().toString(Qt::ISODate);
        // Reused for three calls. insert() overwrites a key, so each later enquiry differs from
        // the one before just in the keys set in between. The phone has a plus sign, a blank and a
        // hyphen, which have to be accepted.
        QJsonObject enquiry{{"user_id", QString::number(me.id)}, {"visit_date", today}, {"student_name", "Asha"},
                            {"phone", "+91 98765-43210"}, {"inquiry_status", "New"}, {"follow_up_date", ""}};
        QCOMPARE(f.client->postJson("/institute/submit_visitor1", enquiry, me.token).json.value("success"), QJsonValue(true));
        enquiry.insert("visit_date", "2020-01-01");
        enquiry.insert("student_name", "Old");
        QCOMPARE(f.client->postJson("/institute/submit_visitor1", enquiry, me.token).json.value("success"), QJsonValue(true));
        // Five digits are too few for a phone. The count of 2 under "all" below also shows that
        // this third enquiry was not stored.
        enquiry.insert("phone", "12345");
        QCOMPARE(f.client->postJson("/institute/submit_visitor1", enquiry, me.token).status, 400);

        // Sends both dates with every filter, empty where the filter has no use for them. It
        // returns just the visitors, so a refused call would look like an empty list.
        const auto list = [&](const QString &filter, const QString &from = {}, const QString &to = {}) {
            return f.client->postJson("/institute/get_visitor_records1",
                                      {{"user_id", QString::number(me.id)}, {"filter", filter}, {"startDate", from}, {"endDate", to}},
                                      me.token).json.value("visitors").toArray();
        };
        QCOMPARE(list("all").size(), 2);
        // Both enquiries were saved today, but one has a visit date in 2020. A count of 1 shows
        // that the filter goes by the visit date and not by the time of saving.
        QCOMPARE(list("today").size(), 1);
        // The range starts one day before the old visit of 2020-01-01 and ends one day after it,
        // so that visit is found and today's is not.
        QCOMPARE(list("custom", "2019-12-31", "2020-01-02").size(), 1);
        const QJsonObject asha = list("today").first().toObject();
        QCOMPARE(asha.value("student_name").toString(), QString("Asha"));
        const qint64 id = asha.value("id").toInteger();

        // A follow-up in 2000 lies before the visit itself. The next call has the same status and
        // a date of today and is accepted, so an early date is refused while the day of the visit
        // is allowed.
        const Answer early = f.client->postJson("/institute/update_visitor_followup1",
                                                {{"user_id", QString::number(me.id)}, {"visitor_id", id}, {"inquiry_status", "Interested"},
                                                 {"follow_up_date", "2000-01-01"}, {"remarks", ""}},
                                                me.token);
        QCOMPARE(early.status, 400);
        const Answer followed = f.client->postJson("/institute/update_visitor_followup1",
                                                   {{"user_id", QString::number(me.id)}, {"visitor_id", id},
                                                    {"inquiry_status", "Interested"}, {"follow_up_date", today}, {"remarks", " call back "}},
                                                   me.token);
        QCOMPARE(followed.json.value("success"), QJsonValue(true));
        // Read again through the list, so the check covers what was kept and not just what the
        // update answered. The remark has to have lost the blanks around it.
        const QJsonObject after = list("today").first().toObject();
        QCOMPARE(after.value("inquiry_status").toString(), QString("Interested"));
        QCOMPARE(after.value("remarks").toString(), QString("call back"));
        QCOMPARE(f.client->postJson("/institute/delete_visitor_record1", {{"delete_id", id}}, me.token).json.value("success"),
                 QJsonValue(true));
        QCOMPARE(list("all").size(), 1);
        // 0 is not an id at all and gives 400, unlike a well-formed id the caller does not own,
        // which gives 404 in the test on other accounts.
        QCOMPARE(f.client->postJson("/institute/delete_visitor_record1", {{"delete_id", 0}}, me.token).status, 400);
    }

    // What each call stores has its kind's shape: a test with its rows, the
    // slots of a day, an enquiry with every key; a date a visitor's shape
    // does not allow is refused by its key; a record kept with fewer keys
    // gets them all when followed up.
    void storedRecordsHaveTheirShapes()
    {
        Fixture f;
        const Owner me = addOwner(f, "shapes@institute.test");
        QCOMPARE(submitTest(f, me, testFields(me, {"Asha"}, {"40"})).status, 200);
        const QJsonArray entries{QJsonObject{{"start_time", "09:00"}, {"end_time", "10:00"}, {"title", "Maths"}}};
        QCOMPARE(f.client->postJson("/institute/create_schedule1",
                                    {{"action", "create"}, {"schedule_date", "2026-01-05"}, {"entries", entries}}, me.token)
                     .status,
                 200);
        // Just a name and a phone are sent. The record still has to match the full visitor shape
        // below, so the call itself has to fill in the remaining keys.
        QCOMPARE(f.client->postJson("/institute/submit_visitor1", {{"student_name", "Asha"}, {"phone", "9876543210"}}, me.token)
                     .status,
                 200);
        // One record of each kind was saved above, so first() is that record. mismatch() returns
        // an empty text when the data fits and the reason when it does not, which is then printed
        // with the kind's name.
        for (const RecordShape *shape : {&RecordShapes::testRecord(), &RecordShapes::schedule(), &RecordShapes::visitor()}) {
            const QList<Record> stored = f.backend->records().list(me.id, shape->kind);
            QCOMPARE(stored.size(), 1);
            QVERIFY2(shape->mismatch(stored.first().data).isEmpty(), qPrintable(shape->kind + ": " + shape->mismatch(stored.first().data)));
        }
        // 2026-02-30 has the right pattern but is no day of the calendar, so a check of the
        // pattern alone would let it through.
        const Answer badDay = f.client->postJson("/institute/submit_visitor1",
                                                 {{"student_name", "Ravi"}, {"phone", "9876543210"}, {"follow_up_date", "2026-02-30"}},
                                                 me.token);
        QCOMPARE(badDay.status, 400);
        QCOMPARE(badDay.json.value("error").toString(), QString("Invalid date in follow_up_date"));

        // Put straight into the store, past the checks of the HTTP call, because submit_visitor1
        // would fill in the keys this record is meant to lack, or refuse it for having no phone.
        const qint64 thin = *f.backend->records().insert(me.id, RecordKinds::visitor,
                                                         {{"student_name", "Kept thin"}, {"visit_date", "2026-01-02"}});
        // An empty follow_up_date is allowed and means no date. The call sends no remarks either,
        // so the full shape checked below cannot come from the request alone.
        QCOMPARE(f.client->postJson("/institute/update_visitor_followup1",
                                    {{"visitor_id", thin}, {"inquiry_status", "Interested"}, {"follow_up_date", ""}}, me.token)
                     .status,
                 200);
        const QJsonObject after = f.backend->records().get(me.id, thin)->data;
        QVERIFY2(RecordShapes::visitor().mismatch(after).isEmpty(), qPrintable(RecordShapes::visitor().mismatch(after)));
        // The absent keys have to be added around what was there, without overwriting the kept
        // name.
        QCOMPARE(after.value("student_name").toString(), QString("Kept thin"));
    }

    // Every id of another account: refused, nothing read or changed.
    void anotherAccountsRecordsAndFilesAreRefused()
    {
        // The owner gets one record of each kind, then the other account tries every kind of call
        // on their ids. The closing checks look at the owner's records again, since a status of
        // 404 alone would not show that nothing changed.
        Fixture f;
        const Owner owner = addOwner(f, "owner@institute.test");
        const Owner other = addOwner(f, "other@institute.test");
        QCOMPARE(submitTest(f, owner, testFields(owner, {"Asha"}, {"10"}), kPaperPdf).status, 200);
        const qint64 test = listTests(f, owner).first().toObject().value("id").toInteger();
        f.client->postJson("/institute/create_schedule1",
                           {{"action", "create"}, {"schedule_date", "2026-01-05"},
                            {"entries", QJsonArray{QJsonObject{{"start_time", "09:00"}, {"end_time", "10:00"}, {"title", "Maths"}}}}},
                           owner.token);
        const qint64 slot = f.client->postJson("/institute/view_schedule1", {{"date", "2026-01-05"}}, owner.token)
                                .json.value("schedules").toArray().first().toObject().value("id").toInteger();
        f.client->postJson("/institute/submit_visitor1",
                           {{"user_id", QString::number(owner.id)}, {"student_name", "Asha"}, {"phone", "9876543210"}}, owner.token);
        const qint64 visitor = f.backend->records().list(owner.id, RecordKinds::visitor).first().id;

        // The other account names itself correctly in these calls, so its token and user_id agree.
        // What is left to refuse the call is the owner of the record, and the answer is 404. A
        // user_id that does not match the token gives 403 further down.
        const QString otherId = QString::number(other.id);
        QCOMPARE(f.client->get("/institute/test_result_api1", Fields{{"id", QString::number(test)}, {"user_id", otherId}}, other.token).status,
                 404);
        QCOMPARE(f.client->get("/institute/test_result_api1/question_paper?test_id=" + QString::number(test), other.token).status, 404);
        QCOMPARE(f.client->postJson("/institute/test_result_api1",
                                    {{"action", "delete"}, {"test_id", QString::number(test)}, {"user_id", otherId}}, other.token).status,
                 404);
        // Naming the owner's account with the other's token is refused too.
        QCOMPARE(f.client->get("/institute/test_result_api1", Fields{{"filter_type", "all"}, {"user_id", QString::number(owner.id)}},
                               other.token).status,
                 403);
        // The times and the title would make a valid update, so the refusal cannot come from the
        // slot's own rules. The title "Mine" would show in the owner's day if the change had gone
        // through.
        QCOMPARE(f.client->postJson("/institute/create_schedule1",
                                    {{"action", "update"}, {"id", slot}, {"schedule_date", "2026-01-05"}, {"start_time", "11:00"},
                                     {"end_time", "12:00"}, {"title", "Mine"}},
                                    other.token).status,
                 404);
        QCOMPARE(f.client->postJson("/institute/create_schedule1", {{"action", "delete"}, {"id", slot}}, other.token).status, 404);
        QCOMPARE(f.client->postJson("/institute/update_visitor_followup1",
                                    {{"user_id", otherId}, {"visitor_id", visitor}, {"inquiry_status", "New"}, {"follow_up_date", ""},
                                     {"remarks", "x"}},
                                    other.token).status,
                 404);
        QCOMPARE(f.client->postJson("/institute/delete_visitor_record1", {{"delete_id", visitor}}, other.token).status, 404);
        // This call names a day and not an id, so it is answered normally, with the caller's own
        // slots, of which there are none.
        QCOMPARE(f.client->postJson("/institute/view_schedule1", {{"date", "2026-01-05"}}, other.token).json.value("schedules").toArray().size(), 0);

        // The owner's records are as they were.
        QCOMPARE(listTests(f, owner).size(), 1);
        QCOMPARE(f.client->postJson("/institute/view_schedule1", {{"date", "2026-01-05"}}, owner.token)
                     .json.value("schedules").toArray().first().toObject().value("title").toString(),
                 QString("Maths"));
        QCOMPARE(f.backend->records().list(owner.id, RecordKinds::visitor).size(), 1);
        // The refused follow-up carried the remark "x". An empty text shows that it was not
        // written, whether the key is empty or absent.
        QCOMPARE(f.backend->records().list(owner.id, RecordKinds::visitor).first().data.value("remarks").toString(), QString());
    }

    void demoInstituteIsSeededOnce()
    {
        Fixture f;
        // The seeder is handed the account store, so the demo account has to exist before it runs.
        // The calls below read the records with this account's token.
        const Owner demo = addOwner(f, "institute@demo.tessarivolund.test", [](NewAccount &a) { a.category = "institute"; });
        // Run twice on purpose. Both runs have to report success, and the second must not add
        // anything: the counts stay at 3 tests and 4 visitors and do not become 6 and 8.
        QVERIFY(seedDemoInstituteRecords(f.backend->accounts(), f.backend->records(), f.backend->uploadsDir(), *f.now));
        QVERIFY(seedDemoInstituteRecords(f.backend->accounts(), f.backend->records(), f.backend->uploadsDir(), *f.now));
        const QJsonArray tests = listTests(f, demo);
        QCOMPARE(tests.size(), 3);
        int papers = 0;
        for (const QJsonValue &t : tests) {
            const QJsonObject o = t.toObject();
            // A test may come without a paper; two of the three have one, and the count after the
            // loop keeps this skip from hiding a paper that was not seeded.
            if (o.value("question_paper_path").toString().isEmpty())
                continue;
            ++papers;
            const Answer paper = f.client->get("/institute/test_result_api1/question_paper?test_id="
                                                   + QString::number(o.value("id").toInteger()),
                                               demo.token);
            QCOMPARE(paper.status, 200);
            // Judged by the first bytes of the file. In "\x89PNG" the escape ends before the P,
            // which is not a hexadecimal digit, so the literal is one byte 0x89 followed by three
            // letters.
            QVERIFY(paper.body.startsWith("%PDF") || paper.body.startsWith("\x89PNG"));
        }
        QCOMPARE(papers, 2);
        const QDate today = QDateTime::fromMSecsSinceEpoch(*f.now).date();
        // Seven days, from two days ago to four days ahead, counted from the same clock value that
        // the seeder was given. Each has to have at least one slot.
        for (int offset = -2; offset <= 4; ++offset)
            QVERIFY(!f.client->postJson("/institute/view_schedule1", {{"date", today.addDays(offset).toString(Qt::ISODate)}}, demo.token)
                         .json.value("schedules").toArray().isEmpty());
        QCOMPARE(f.client->postJson("/institute/get_visitor_records1",
                                    {{"user_id", QString::number(demo.id)}, {"filter", "all"}, {"startDate", ""}, {"endDate", ""}},
                                    demo.token).json.value("visitors").toArray().size(),
                 4);
    }
};

// The class has Q_OBJECT and stands in a .cpp file, so Qt's generated code for it is included at
// the end, after the class is complete.
TESSA_TEST_MAIN(InstituteRecordCalls)

#include "test_institute_record_calls.moc"
