// The institute's test records (with their question papers), class
// schedules (one record per slot) and visitor enquiries. Every call reaches
// only the caller's own records; a question paper is kept under a name the
// server makes and handed out only through its test, to its owner.

#include "handlers/record_resource.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "handlers/uploaded_files.h"
#include "http/reply.h"
#include "http/router.h"
#include "http/stored_row.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace tessa::backend {

namespace {
namespace ir {

namespace K = RecordKinds;

// The largest question paper taken, 10485760 bytes. submitTest checks the file against it and the
// submit route builds its body limit from it, so both move together when it changes.
constexpr qint64 kPaperMax = 10LL * 1024 * 1024;
const QString kPaperFolder = QStringLiteral("question_papers");

// Takes the body by value so the flag can be added to it. A "success" key already in the body
// would be overwritten.
Reply ok(QJsonObject body)
{
    body.insert("success", true);
    return Reply::json(body);
}

// The same text goes out under both "error" and "message", so a client reading either key finds
// it. The HTTP status is 400, 404, 413 or 500 depending on the caller, and the body carries
// success false beside it.
Reply refused(int status, const QString &message)
{
    return Reply::json({{"success", false}, {"error", message}, {"message", message}}, status);
}

// Turns a loosely typed JSON value into text, so a form may send 85 or "85" for the same field.
// Fifteen significant digits keep a phone number sent as a number whole: 9876543210 gives
// "9876543210", not an exponent. Null, a missing key, an array or an object gives an empty string,
// which the callers treat as not filled in.
QString text(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// A whole-number id as a JSON number or digits; none otherwise.
std::optional<qint64> idOf(const QJsonValue &v)
{
    // A JSON number arrives as a double, so 12 passes and 12.5 is turned down. The 9e15 bound
    // stays below 2^53, the range in which a double holds each whole number exactly, so the cast
    // cannot land on a neighbouring id.
    if (v.isDouble()) {
        const double d = v.toDouble();
        if (d >= 1 && d == std::floor(d) && d < 9e15)
            return qint64(d);
        return std::nullopt;
    }
    // At most 15 digits are matched, so toLongLong cannot overflow. "0" matches the pattern and is
    // then refused by the check for less than 1. A value that is neither number nor string reads
    // as an empty string and fails the match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,15}$"));
    const QString t = v.toString().trimmed();
    if (!digits.match(t).hasMatch() || t.toLongLong() < 1)
        return std::nullopt;
    return t.toLongLong();
}

// The JSON body is asked first. When it holds the key, its value decides alone: a bad id there
// gives none, even if a usable parameter of the same name was sent. None therefore means either
// absent or malformed, and getTests has to test for presence itself.
std::optional<qint64> idParam(const ApiRequest &request, const QString &name)
{
    if (request.json() && request.json()->contains(name))
        return idOf(request.json()->value(name));
    if (const std::optional<QString> p = request.param(name))
        return idOf(QJsonValue(*p));
    return std::nullopt;
}

// The caller's own live record of the kind; none for another account's.
std::optional<Record> own(const Services &s, const Account &caller, qint64 id, const QString &kind)
{
    // The account id is part of the lookup, and a record of another kind counts as not found.
    // Without the kind check a visitor's id sent to the test route would delete that visitor. The
    // handlers that change or open a record by its id call this first and answer 404 on none.
    std::optional<Record> r = s.records.get(caller.id, id);
    if (!r || r->kind != kind)
        return std::nullopt;
    return r;
}

// The day comes from the service clock in the server's local time zone, the same zone localStamp
// writes in. Filters and default dates take it from here, so they agree on where a day ends.
QDate today(const Services &s)
{
    return QDateTime::fromMSecsSinceEpoch(s.clock()).date();
}

// Keeps the last formatted second per thread, so no lock is needed. Two records at 1700000000100
// and 1700000000900 both divide to 1700000000 and share one formatting.
QString localStamp(qint64 ms)
{
    // A list writes one for each record, most of them the same second as the one before.
    thread_local qint64 lastSecond = -1;
    thread_local QString last;
    // Negative times bypass the cache. Integer division rounds toward zero, so -500 and 500 would
    // both give second 0 though they lie in different seconds, and -1000 would match the starting
    // value of -1 while the text is still empty.
    if (ms / 1000 != lastSecond || ms < 0) {
        last = QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        lastSecond = ms / 1000;
    }
    return last;
}

// ---- Test records ---------------------------------------------------------

// The test's text keys: what the form sends and the list answers.
QStringList testTexts()
{
    // Built from the record shape, so a text key added there is read by submitTest and answered by
    // writeTest without a change here.
    QStringList keys;
    for (const ShapeKey &key : RecordShapes::testRecord().keys)
        if (key.type == KeyType::Text)
            keys << key.name;
    return keys;
}

// A test as the list answers it: its id, its text keys as texts, when it
// was taken (its own day, at the time it was recorded); written from the
// stored text.
void writeTest(const Record &r, QByteArray &out)
{
    // Both lists are made once and share one order, which the loop below relies on: names[i],
    // keys[i] and texts[i] are the same field. The names must be set up before the UTF-8 keys,
    // which are derived from them.
    static const QStringList names = testTexts();
    static const QList<QByteArray> keys = [] {
        QList<QByteArray> utf8;
        for (const QString &name : names)
            utf8.append(name.toUtf8());
        return utf8;
    }();
    JsonRow row;
    row.add(u"id", r.id);
    const QList<QByteArray> texts = r.data.valueTexts(keys);
    // The values are raw JSON text, so a stored string is copied with its quotes and escapes and
    // needs no parsing. Anything that does not begin with a quote, such as a missing key or a
    // number, is answered as an empty string, so clients get text under each of these keys.
    for (qsizetype i = 0; i < keys.size(); ++i)
        row.addJson(names[i], texts[i].startsWith('"') ? QByteArrayView(texts[i]) : QByteArrayView("\"\""));
    const QString day = r.data.value("test_date").toString();
    const QString stamp = localStamp(r.createdAtMs);
    // The first ten characters of the stamp are its date, so mid(10) leaves the space and the
    // time. With test_date "2025-03-01" and a stamp of "2025-03-04 14:05:09" the answer is
    // "2025-03-01 14:05:09". If the test's day cannot be read, the whole stamp is used.
    row.add(u"created_at", QDate::fromString(day, Qt::ISODate).isValid() ? day + stamp.mid(10) : stamp);
    row.takeInto(out);
}

// Works in three steps: turn the filter into a date range, sort the caller's tests, then write
// those in range straight into the answer. An unknown filter is refused before any record is read.
Reply listTests(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString filter = request.param("filter_type").value_or(QStringLiteral("all"));
    if (!QStringList{"all", "week", "month", "custom"}.contains(filter))
        return refused(400, QStringLiteral("Invalid filter_type"));
    // A date left invalid means no bound on that side. Under "all" both stay invalid and nothing
    // is filtered out; under "custom" a missing or unreadable from_date or to_date leaves that
    // side open.
    QDate from, to;
    // These ranges roll back from today and include it: "week" is today and the six days before,
    // "month" is thirty days in all. listVisitors uses calendar weeks and months for the same
    // words.
    const QDate now = today(s);
    if (filter == QLatin1String("week"))
        from = now.addDays(-6), to = now;
    else if (filter == QLatin1String("month"))
        from = now.addDays(-29), to = now;
    else if (filter == QLatin1String("custom")) {
        from = QDate::fromString(request.param("from_date").value_or(QString()), Qt::ISODate);
        to = QDate::fromString(request.param("to_date").value_or(QString()), Qt::ISODate);
    }
    QList<Record> tests = s.records.list(caller.id, K::testRecord);
    // Newest test first: by its day, then by when it was recorded.
    stableSortRecordsBy(
        tests, [](const Record &r) { return std::tuple(r.data.value("test_date").toString(), r.createdAtMs, r.id); },
        [](const auto &a, const auto &b) { return a > b; });
    ListAnswer out(u"tests");
    for (const Record &r : tests) {
        // A test without a readable day is placed by the day it was recorded, so it still falls in
        // some range. The bounds are inclusive: a test on from_date or on to_date is listed.
        QDate day = QDate::fromString(r.data.value("test_date").toString(), Qt::ISODate);
        if (!day.isValid())
            day = QDateTime::fromMSecsSinceEpoch(r.createdAtMs).date();
        if ((from.isValid() && day < from) || (to.isValid() && day > to))
            continue;
        writeTest(r, out.next());
    }
    return out.finish({{"filter_type", filter}});
}

// Reuses writeTest and parses its output back into an object, so a single test has the same fields
// and form as in the list. The student rows are answered here and left out of the list.
Reply testDetails(Services &s, const Account &caller, qint64 id)
{
    const std::optional<Record> r = own(s, caller, id, K::testRecord);
    if (!r)
        return refused(404, QStringLiteral("Test record not found"));
    QByteArray test;
    writeTest(*r, test);
    return ok({{"test", QJsonDocument::fromJson(test).object()}, {"students", r->data.value("students").toArray()}});
}

Reply getTests(Services &s, const ApiRequest &request, const Account &caller)
{
    // The presence of "id" chooses between one test and the list. Checking it apart from its value
    // means a malformed id gets a 400 instead of quietly returning the full list.
    if (request.param("id")) {
        const std::optional<qint64> id = idParam(request, "id");
        if (!id)
            return refused(400, QStringLiteral("Invalid test id"));
        return testDetails(s, caller, *id);
    }
    return listTests(s, request, caller);
}

// The POST route on this path has one action, and it must be named outright; a request without it
// is refused before the id is looked at.
Reply deleteTest(Services &s, const ApiRequest &request, const Account &caller)
{
    if (request.param("action").value_or(QString()) != QLatin1String("delete"))
        return refused(400, QStringLiteral("Unknown action"));
    const std::optional<qint64> id = idParam(request, "test_id");
    if (!id)
        return refused(400, QStringLiteral("Invalid test id"));
    if (!own(s, caller, *id, K::testRecord))
        return refused(404, QStringLiteral("Test record not found"));
    // A soft delete keeps the record, which lets the bin restore it and lets storedPaper still
    // find its question paper.
    if (!s.records.softDelete(caller.id, *id))
        return refused(500, QStringLiteral("Failed to delete test record"));
    return ok({{"message", QStringLiteral("Test record deleted successfully! You can restore this data within 30 days from "
                                          "the Deleted Data section in Customer Support. After 30 days, it will be "
                                          "permanently deleted.")}});
}

// The name is joined into a path as it stands, so callers must have passed it through isStoredName
// first; questionPaper and storedPaper both do.
Reply paperFile(Services &s, const QString &name)
{
    Reply reply = UploadedFiles::serve(s.uploadsDir + QLatin1Char('/') + kPaperFolder + QLatin1Char('/') + name);
    // Set on a served file and not on an error reply. "no-store" tells browsers and proxies to
    // keep no copy, so a later opening has to come back here and pass the ownership check again.
    if (reply.status == 200)
        reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("private, no-store")));
    return reply;
}

// Opens the paper by test id. The lookup goes through own, so a test in the bin answers 404 here;
// storedPaper covers that case.
Reply questionPaper(Services &s, const ApiRequest &request, const Account &caller)
{
    const std::optional<qint64> id = idParam(request, "test_id");
    if (!id)
        return refused(400, QStringLiteral("Invalid test id"));
    const std::optional<Record> r = own(s, caller, *id, K::testRecord);
    if (!r)
        return refused(404, QStringLiteral("Test record not found"));
    const QString stored = r->data.value("question_paper_path").toString();
    // Just the last part of the stored path is kept: "question_papers/x.pdf" gives "x.pdf". The
    // folder is added again by paperFile, so a folder written in the record has no say in where
    // the file is read from.
    const QString name = stored.section(QLatin1Char('/'), -1);
    if (stored.isEmpty() || !UploadedFiles::isStoredName(name, {"jpg", "png", "pdf"}))
        return refused(404, QStringLiteral("No question paper"));
    return paperFile(s, name);
}

// A paper by its stored path, as the deleted-data bin opens it: only one of
// the caller's own tests, live or deleted, names it.
Reply storedPaper(Services &s, const Account &caller, const QString &name)
{
    // The shape of the name is checked before any record is read. This refusal and the one at the
    // end have the same status and text, so the reply does not tell a malformed name from one that
    // belongs to no test of the caller.
    if (!UploadedFiles::isStoredName(name, {"jpg", "png", "pdf"}))
        return refused(404, QStringLiteral("Not found"));
    const QString stored = kPaperFolder + QLatin1Char('/') + name;
    // Which::All brings in the deleted tests as well; with the live ones alone, the bin could not
    // show a paper before its test is restored. The scan runs over all the caller's tests for each
    // opening.
    const QList<Record> tests = s.records.list(caller.id, K::testRecord, RecordStore::Which::All);
    const bool owned = std::any_of(tests.cbegin(), tests.cend(), [&stored](const Record &r) {
        return r.data.value("question_paper_path").toString() == stored;
    });
    return owned ? paperFile(s, name) : refused(404, QStringLiteral("Not found"));
}

// Reads a form field that holds a JSON array. A missing field counts as an empty array, while
// broken JSON or an object clears the flag. The flag is never set to true here, so the caller must
// start it as true and can pass the same one through several calls.
QStringList jsonTexts(const ApiRequest &request, const QString &name, bool *ok)
{
    const QJsonDocument doc = QJsonDocument::fromJson(request.param(name).value_or(QStringLiteral("[]")).toUtf8());
    if (!doc.isArray()) {
        *ok = false;
        return {};
    }
    QStringList out;
    for (const QJsonValue &v : doc.array())
        out << text(v).trimmed();
    return out;
}

// Checks run from cheap to costly: required fields, marks, student rows, then the file. The paper
// is written to disk after the rows have been accepted, so a form refused for its rows leaves no
// file behind.
Reply submitTest(Services &s, const ApiRequest &request, const Account &caller)
{
    const RecordShape &shape = RecordShapes::testRecord();
    QJsonObject data;
    // A path sent by the client is left out, because questionPaper and storedPaper later trust
    // this key to say which file belongs to the test. It is filled in below from the name that the
    // store returns.
    for (const QString &key : testTexts())
        if (key != QLatin1String("question_paper_path"))
            data.insert(key, request.param(key).value_or(QString()).trimmed());
    for (const char *key : {"subject", "class_course", "total_marks", "prepared_by", "checked_by", "batch_time"})
        if (data.value(key).toString().isEmpty())
            return refused(400, QStringLiteral("Please fill all required fields"));
    // toInt reports failure through the flag, so "80.5", "abc" or a number too large for an int is
    // refused along with totals outside 1 to 1000. The text as sent is what the record keeps.
    bool numeric = false;
    const int total = data.value("total_marks").toString().toInt(&numeric);
    if (!numeric || total < 1 || total > 1000)
        return refused(400, QStringLiteral("Total marks must be between 1 and 1000"));
    bool readable = true;
    // The four arrays are parallel: position i in each describes the same student. One flag covers
    // the four reads, and their sizes must agree, or scores[i] and its neighbours below could run
    // past the end of a shorter list.
    const QStringList names = jsonTexts(request, "student_names_json", &readable);
    const QStringList fathers = jsonTexts(request, "father_names_json", &readable);
    const QStringList rolls = jsonTexts(request, "roll_numbers_json", &readable);
    const QStringList scores = jsonTexts(request, "scores_json", &readable);
    if (!readable || fathers.size() != names.size() || rolls.size() != names.size() || scores.size() != names.size())
        return refused(400, QStringLiteral("Student rows do not match"));
    if (names.isEmpty())
        return refused(400, QStringLiteral("At least one student is required"));
    QJsonArray students;
    for (int i = 0; i < names.size(); ++i) {
        bool isNumber = false;
        const double score = scores[i].toDouble(&isNumber);
        // The message counts students from one, as the form's user would: a problem at index 0 is
        // reported as "Student 1".
        if (names[i].isEmpty() || !isNumber || score < 0 || score > total)
            return refused(400, QStringLiteral("Student %1: invalid name or score").arg(i + 1));
        students.append(QJsonObject{{"student_name", names[i]}, {"father_name", fathers[i]},
                                    {"roll_number", rolls[i]}, {"score", score}});
    }
    data.insert("students", students);
    // The day is the server's, replacing any test_date the form sent.
    data.insert("test_date", today(s).toString(Qt::ISODate));
    QString stored;
    // The paper is optional. Without one the key is stored as an empty string, which questionPaper
    // answers with "No question paper".
    if (const FormPart *part = request.file("question_paper")) {
        if (part->data.size() > kPaperMax)
            return refused(413, QStringLiteral("File size must be less than 10MB"));
        // The type and the bytes to keep are taken from what acceptedDocument returns for the
        // content; the upload's own file name plays no part. A file of exactly 10 MB passes the
        // size check above.
        const auto format = UploadedFiles::acceptedDocument(part->data, {"jpg", "png", "pdf"});
        if (!format)
            return refused(400, QStringLiteral("Only PDF, JPG, JPEG or PNG files are allowed"));
        stored = UploadedFiles::store(s, s.uploadsDir + QLatin1Char('/') + kPaperFolder, format->bytes,
                                      QLatin1String(format->format.extension));
        if (stored.isEmpty())
            return refused(500, QStringLiteral("Failed to store the question paper"));
    }
    data.insert("question_paper_path", stored.isEmpty() ? QString() : kPaperFolder + QLatin1Char('/') + stored);
    // Run last, once the students, the day and the paper path are in, since the shape is checked
    // against the finished record. By now the user's own mistakes have had their messages, so a
    // mismatch is answered as a server failure.
    if (!shape.mismatch(data).isEmpty())
        return refused(500, QStringLiteral("Failed to save test record"));
    const std::optional<qint64> id = s.records.insert(caller.id, shape.kind, data);
    if (!id)
        return refused(500, QStringLiteral("Failed to save test record"));
    return ok({{"test_id", *id}, {"message", QStringLiteral("Test record saved successfully!")}});
}

// ---- Schedules ------------------------------------------------------------

int minutesOf(const QString &time)
{
    const QStringList parts = time.split(QLatin1Char(':'));
    return parts.value(0).toInt() * 60 + parts.value(1).toInt();
}

// A slot as sent: a day, two times of one day in order, a title.
std::optional<QJsonObject> slotOf(const QJsonObject &in, QString *problem)
{
    // Two digits are required for the hour, so "9:30" is refused and "24:00" is too.
    static const QRegularExpression hhmm(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    QJsonObject slot;
    const QString day = text(in.value("schedule_date")).trimmed();
    if (!QDate::fromString(day, Qt::ISODate).isValid()) {
        *problem = QStringLiteral("Invalid schedule date");
        return std::nullopt;
    }
    // Cutting to five characters drops seconds, so "09:30:00" is accepted and kept as "09:30".
    const QString start = text(in.value("start_time")).trimmed().left(5);
    const QString end = text(in.value("end_time")).trimmed().left(5);
    // The format is tested before minutesOf is called, so the comparison works on real times.
    // Equal times are refused, and a slot cannot run past midnight: 23:00 to 01:00 compares 1380
    // with 60. All three failures share one message.
    if (!hhmm.match(start).hasMatch() || !hhmm.match(end).hasMatch() || minutesOf(start) >= minutesOf(end)) {
        *problem = QStringLiteral("End time must be after the start time.");
        return std::nullopt;
    }
    slot.insert("schedule_date", day);
    slot.insert("start_time", start);
    slot.insert("end_time", end);
    // The slot's words: the shape's other text keys.
    for (const ShapeKey &key : RecordShapes::schedule().keys)
        if (key.type == KeyType::Text && !slot.contains(key.name))
            slot.insert(key.name, text(in.value(key.name)).trimmed());
    // Checked after the loop, which is what copies the title in. Keys the client left out are
    // already present as empty strings by then.
    if (slot.value("title").toString().isEmpty()) {
        *problem = QStringLiteral("Enter what happens in this slot.");
        return std::nullopt;
    }
    return slot;
}

// Works on a copy of the data, so the id is added to the answer and not to the record.
QJsonObject slotOut(const Record &r)
{
    QJsonObject o = r.data;
    o.insert("id", r.id);
    return o;
}

Reply viewSchedule(Services &s, const ApiRequest &request, const Account &caller)
{
    const QString day = request.param("date").value_or(QString());
    if (!QDate::fromString(day, Qt::ISODate).isValid())
        return refused(400, QStringLiteral("Invalid date"));
    QList<Record> slotRows;
    // Days are compared as text, so the date asked for must be written just as the slot stored it.
    // The validity check above keeps a malformed date from looking like an empty day.
    for (const Record &r : s.records.list(caller.id, K::schedule))
        if (r.data.value("schedule_date").toString() == day)
            slotRows.append(r);
    // Ordered by start minute. The sort is stable, so slots that start together stay in the order
    // the store listed them.
    stableSortRecords(slotRows, [](const Record &a, const Record &b) {
        return minutesOf(a.data.value("start_time").toString()) < minutesOf(b.data.value("start_time").toString());
    });
    QJsonArray out;
    for (const Record &r : slotRows)
        out.append(slotOut(r));
    return ok({{"schedules", out}});
}

// Handles create, update and delete, told apart by "action". A request whose body is not JSON is
// read as an empty object and ends at "Unknown action".
Reply changeSchedule(Services &s, const ApiRequest &request, const Account &caller)
{
    const QJsonObject body = request.json().value_or(QJsonObject());
    const QString action = text(body.value("action"));
    QString problem;
    if (action == QLatin1String("create")) {
        // Anything but an array under "entries" reads as empty and is refused by the same size
        // check.
        const QJsonArray entries = body.value("entries").toArray();
        if (entries.isEmpty() || entries.size() > 30)
            return refused(400, QStringLiteral("Send between 1 and 30 slots"));
        QList<QJsonObject> slotRows;
        for (const QJsonValue &v : entries) {
            // A slot may carry its own day; otherwise it takes the day given once for the whole
            // request. An entry that is not an object becomes an empty one and is refused by
            // slotOf unless it gains a day, and then for its missing times.
            QJsonObject in = v.toObject();
            if (!in.contains("schedule_date"))
                in.insert("schedule_date", body.value("schedule_date"));
            const std::optional<QJsonObject> slot = slotOf(in, &problem);
            if (!slot)
                return refused(400, problem);
            slotRows.append(*slot);
        }
        // Storing starts after slotOf has accepted each entry, so a bad third slot is reported
        // before the first two are written.
        for (const QJsonObject &slot : std::as_const(slotRows))
            if (!RecordShapes::schedule().mismatch(slot).isEmpty() || !s.records.insert(caller.id, K::schedule, slot))
                return refused(500, QStringLiteral("Failed to save the schedule"));
        return ok({{"message", QStringLiteral("Schedule saved")}, {"count", int(slotRows.size())}});
    }
    if (action == QLatin1String("update") || action == QLatin1String("delete")) {
        // Update and delete share the id and ownership checks, so both answer a slot of another
        // account, or a record of another kind, with the same 404.
        const std::optional<qint64> id = idOf(body.value("id"));
        if (!id)
            return refused(400, QStringLiteral("A slot id is required"));
        if (!own(s, caller, *id, K::schedule))
            return refused(404, QStringLiteral("Slot not found"));
        if (action == QLatin1String("delete")) {
            // A slot is "removed from" its day: no bin offers it back.
            if (!s.records.remove(caller.id, *id))
                return refused(500, QStringLiteral("Failed to delete the slot"));
            return ok({{"message", QStringLiteral("Slot deleted")}});
        }
        // The slot is built afresh from the body by the rules used for create. An update must
        // therefore send the day, both times and the title again, and a word it omits goes to the
        // store as empty.
        const std::optional<QJsonObject> slot = slotOf(body, &problem);
        if (!slot)
            return refused(400, problem);
        if (!s.records.update(caller.id, *id, *slot))
            return refused(500, QStringLiteral("Failed to update the slot"));
        return ok({{"message", QStringLiteral("Slot updated")}});
    }
    return refused(400, QStringLiteral("Unknown action"));
}

// ---- Visitors -------------------------------------------------------------

const QStringList kStatuses{"New", "Interested", "Follow-up Required", "Admission Confirmed", "Not Interested"};

// Lets a follow-up date be cleared: empty is accepted, and other text has to parse as a day.
bool dateOrEmpty(const QString &t)
{
    return t.isEmpty() || QDate::fromString(t, Qt::ISODate).isValid();
}

Reply submitVisitor(Services &s, const ApiRequest &request, const Account &caller)
{
    const QJsonObject body = request.json().value_or(QJsonObject());
    const RecordShape &shape = RecordShapes::visitor();
    QJsonObject data;
    // Each key of the shape is written, as empty text if it was not sent, so a new record has the
    // full set. Keys the shape does not know are dropped.
    for (const ShapeKey &key : shape.keys)
        data.insert(key.name, text(body.value(key.name)).trimmed());
    if (data.value("student_name").toString().isEmpty())
        return refused(400, QStringLiteral("Student Name is required."));
    // Digits are counted on a copy, and the phone is stored as typed. "+00 12345 67890" counts as
    // 12 digits and passes.
    const QString digits = data.value("phone").toString().remove(QRegularExpression(QStringLiteral("\\D")));
    if (digits.size() < 10 || digits.size() > 15)
        return refused(400, QStringLiteral("Enter a valid phone number (10-15 digits)."));
    // The defaults go in before the shape check, so a form without a visit date is recorded as
    // today's visit and not refused.
    if (data.value("visit_date").toString().isEmpty())
        data.insert("visit_date", today(s).toString(Qt::ISODate));
    if (data.value("inquiry_status").toString().isEmpty())
        data.insert("inquiry_status", QStringLiteral("New"));
    // Each date is a day or, where it may be, nothing.
    if (const QString key = shape.mismatch(data); !key.isEmpty())
        return refused(400, QStringLiteral("Invalid date in %1").arg(key));
    const std::optional<qint64> id = s.records.insert(caller.id, shape.kind, data);
    if (!id)
        return refused(500, QStringLiteral("Failed to save the visitor record"));
    return ok({{"message", QStringLiteral("Visitor record saved successfully!")}, {"visitor_id", *id}});
}

Reply listVisitors(Services &s, const ApiRequest &request, const Account &caller)
{
    const QJsonObject body = request.json().value_or(QJsonObject());
    // A missing or empty filter means "all", so a request with no body lists everyone.
    const QString filter = text(body.value("filter")).isEmpty() ? QStringLiteral("all") : text(body.value("filter"));
    const QDate now = today(s);
    QDate from, to;
    // Calendar ranges with both ends included. The week starts on Monday: on a Wednesday,
    // dayOfWeek is 3, so from is two days back and to is the Sunday after. The month's end is the
    // day before the next month's first, which gives 29 February in a leap year.
    if (filter == QLatin1String("today"))
        from = to = now;
    else if (filter == QLatin1String("week"))
        from = now.addDays(1 - now.dayOfWeek()), to = from.addDays(6);
    else if (filter == QLatin1String("month"))
        from = QDate(now.year(), now.month(), 1), to = from.addMonths(1).addDays(-1);
    else if (filter == QLatin1String("year"))
        from = QDate(now.year(), 1, 1), to = QDate(now.year(), 12, 31);
    else if (filter == QLatin1String("custom")) {
        from = QDate::fromString(text(body.value("startDate")), Qt::ISODate);
        to = QDate::fromString(text(body.value("endDate")), Qt::ISODate);
    } else if (filter != QLatin1String("all"))
        return refused(400, QStringLiteral("Invalid filter"));
    QList<Record> visitors = s.records.list(caller.id, K::visitor);
    // Newest visit first, and for the same day the higher id first. The dates are compared as
    // text, which gives the right order for year-month-day strings.
    stableSortRecordsBy(
        visitors, [](const Record &r) { return std::pair(r.data.value("visit_date").toString(), r.id); },
        [](const auto &a, const auto &b) { return a.first != b.first ? a.first > b.first : a.second > b.second; });
    ListAnswer out(u"visitors");
    for (const Record &r : visitors) {
        const QDate day = QDate::fromString(r.data.value("visit_date").toString(), Qt::ISODate);
        // Once a bound is set, a visitor without a readable visit date is left out; under "all"
        // such a record is still listed. listTests differs here, as it falls back on the day of
        // recording.
        if ((from.isValid() && (!day.isValid() || day < from)) || (to.isValid() && (!day.isValid() || day > to)))
            continue;
        StoredRow(r.data).set(u"id", r.id).writeTo(out.next()); // the record's data with its id
    }
    return out.finish();
}

// Changes three fields of a visitor: status, follow-up date and remarks. The rest is carried over
// from the stored record, so it is read first and its data is the base of the update.
Reply followUp(Services &s, const ApiRequest &request, const Account &caller)
{
    const QJsonObject body = request.json().value_or(QJsonObject());
    const std::optional<qint64> id = idOf(body.value("visitor_id"));
    if (!id)
        return refused(400, QStringLiteral("Invalid visitor id"));
    std::optional<Record> r = own(s, caller, *id, K::visitor);
    if (!r)
        return refused(404, QStringLiteral("Visitor record not found"));
    const QString status = text(body.value("inquiry_status")).trimmed();
    const QString date = text(body.value("follow_up_date")).trimmed();
    // The match is exact, including capitals, so "interested" is refused.
    if (!kStatuses.contains(status))
        return refused(400, QStringLiteral("Invalid inquiry status"));
    if (!dateOrEmpty(date))
        return refused(400, QStringLiteral("Invalid follow-up date"));
    const QString visit = r->data.value("visit_date").toString();
    // Year-month-day text sorts in date order, so "2025-03-09" < "2025-03-10" holds without
    // parsing. The rule is skipped when either date is empty, and a follow-up on the day of the
    // visit is allowed.
    if (!date.isEmpty() && !visit.isEmpty() && date < visit)
        return refused(400, QStringLiteral("Follow-up date cannot be before the visit date."));
    // A record kept before every key was stored gets them now.
    QJsonObject data = RecordShapes::visitor().withBlanks(r->data);
    data.insert("inquiry_status", status);
    data.insert("follow_up_date", date);
    // Longer remarks are cut to 1000 characters without an error, after the outer spaces have been
    // removed. Leaving out the remarks or the date clears the stored value.
    data.insert("remarks", text(body.value("remarks")).trimmed().left(1000));
    if (!s.records.update(caller.id, *id, data))
        return refused(500, QStringLiteral("Failed to update the follow-up"));
    return ok({{"message", QStringLiteral("Follow-up details updated")}});
}

// Unlike a schedule slot, a visitor is deleted softly and can be restored from its own bin tab,
// which is registered at the end.
Reply deleteVisitor(Services &s, const ApiRequest &request, const Account &caller)
{
    const std::optional<qint64> id = idOf(request.json().value_or(QJsonObject()).value("delete_id"));
    if (!id)
        return refused(400, QStringLiteral("Invalid visitor id"));
    if (!own(s, caller, *id, K::visitor))
        return refused(404, QStringLiteral("Visitor record not found"));
    if (!s.records.softDelete(caller.id, *id))
        return refused(500, QStringLiteral("Failed to delete the visitor record"));
    return ok({{"message", QStringLiteral("Visitor record moved to Deleted Data")}});
}

}  // namespace ir
}  // namespace

TESSA_ROUTES(registerInstituteRecordRoutes)(Router &router, Services &s)
{
    // The handlers keep this pointer and run long after this function has returned, so the
    // services must live as long as the router does.
    Services *sp = &s;
    router.addBusiness(HttpMethod::Get, QStringLiteral("/institute/test_result_api1"),
                       [sp](const ApiRequest &r, const Account &c) { return ir::getTests(*sp, r, c); });
    // Shares its path with the GET route above; the method decides between reading and deleting.
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/test_result_api1"),
                       [sp](const ApiRequest &r, const Account &c) { return ir::deleteTest(*sp, r, c); });
    router.addBusiness(HttpMethod::Get, QStringLiteral("/institute/test_result_api1/question_paper"),
                       [sp](const ApiRequest &r, const Account &c) { return ir::questionPaper(*sp, r, c); });
    // The folder is built from kPaperFolder, so "/institute/" followed by a record's
    // question_paper_path is the address of its file. The handler receives the file name and
    // checks it itself.
    router.addBusinessFolder(HttpMethod::Get, QStringLiteral("/institute/") + ir::kPaperFolder + QLatin1Char('/'),
                             [sp](const ApiRequest &, const Account &c, const QString &name) { return ir::storedPaper(*sp, c, name); });
    // Given a larger body limit than the other routes: a full-size paper plus room for the form
    // fields sent with it. With kPaperMax alone, a paper near 10 MB would leave no space for them.
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/submit_testrecord_api1"),
                       [sp](const ApiRequest &r, const Account &c) { return ir::submitTest(*sp, r, c); },
                       ir::kPaperMax + Router::kSmallBody);
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/view_schedule1"),
                       [sp](const ApiRequest &r, const Account &c) { return ir::viewSchedule(*sp, r, c); });
    // One route for creating, updating and deleting slots; changeSchedule picks by the action in
    // the body.
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/create_schedule1"),
                       [sp](const ApiRequest &r, const Account &c) { return ir::changeSchedule(*sp, r, c); });
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/submit_visitor1"),
                       [sp](const ApiRequest &r, const Account &c) { return ir::submitVisitor(*sp, r, c); });
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/get_visitor_records1"),
                       [sp](const ApiRequest &r, const Account &c) { return ir::listVisitors(*sp, r, c); });
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/update_visitor_followup1"),
                       [sp](const ApiRequest &r, const Account &c) { return ir::followUp(*sp, r, c); });
    router.addBusiness(HttpMethod::Post, QStringLiteral("/institute/delete_visitor_record1"),
                       [sp](const ApiRequest &r, const Account &c) { return ir::deleteVisitor(*sp, r, c); });
}

// Tests and visitors get a tab because their handlers use softDelete. Slots are removed outright,
// so there is nothing of theirs to restore.
TESSA_BIN_TABS(addInstituteRecordBinTabs)
{
    DeletedData::addTab(BusinessCategories::institute, 20,
                        DeletedData::tab(RecordKinds::testRecord, "list_test_records", "test_records", "restore_test_record",
                                         "test_id", {{"created_at", "test_date"}}));
    DeletedData::addTab(BusinessCategories::institute, 30,
                        DeletedData::tab(RecordKinds::visitor, "list_visitor_records", "visitor_records",
                                         "restore_visitor_record", "visitor_id"));
}

// The path, the filter and the "tests" key repeat what getTests expects and answers, so a rename
// in the handler or route has to be made here too.
TESSA_SERVED_KIND(RecordKinds::testRecord,
                  {{Business::Institute}, "/institute/test_result_api1", Query, {{"filter_type", "all"}}, "tests"});

// No arguments are needed, since listVisitors takes an empty filter as "all".
TESSA_SERVED_KIND(RecordKinds::visitor,
                  {{Business::Institute}, "/institute/get_visitor_records1", Json, {}, "visitors"});

// viewSchedule answers a single day and refuses a request without a valid date, so this entry has
// to supply one.
TESSA_SERVED_KIND(RecordKinds::schedule,
                  {{Business::Institute}, "/institute/view_schedule1", Json, {{"date", "%today"}}, "schedules"});

}  // namespace tessa::backend
