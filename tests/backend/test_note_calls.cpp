// The note calls of every kind of business over real HTTP: a note saved with
// its file as a protected file under the kind's own path and keys, the list
// in the kind's shape, the soft delete with its restore date, another
// account's note and file refused, and the demo accounts' notes.

#include "backend_test_kit.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Encodes a small picture in memory. It serves as a valid note file and, with padding added, as
// the oversized one in refusals_data.
QByteArray notePng()
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x99, 0xCC));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Compared byte for byte when it is fetched again, since a PDF has to be served exactly as it was
// sent, whereas a picture is encoded anew.
const QByteArray kNotePdf = QByteArrayLiteral("%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\ntrailer << /Root 1 0 R >>\n%%EOF\n");

using Fields = QList<QPair<QString, QString>>;

// How one kind saves, lists and deletes its notes.
struct NoteKind
{
    // titleName is used twice: as the form key when saving and as the key looked up in the list
    // entries.
    QString save, titleName, filePart;
    QString list;          // its path
    QString deletePath;
    // Says how the account's fields travel when listing: as a form, as a JSON body, or in the
    // query of a GET.
    enum class Body { Form, Json, Query } listBody = Body::Form;
    // Fields added to the ids where one path does several jobs. The hotel, for instance, lists
    // with action get_notes and deletes on the same path with action delete_note.
    Fields listExtra, deleteExtra;
    // removeNote looks at deleteByVerb first, so for the library, which sets both, deleteWithJson
    // decides nothing.
    bool deleteWithJson = false, deleteByVerb = false;
    // When set, file_path in the list is a whole http address; otherwise it is a path below
    // /institute/.
    bool fullAddress = false;
    QString folder; // where its files are fetched from
};

// Fills NoteKind by position, so the values must keep the order of its members. The three flags
// stand side by side and would be swapped without any compile error. A name other than the first
// three gives the hotel's description.
NoteKind noteKindNamed(const QString &name)
{
    if (name == "institute")
        return {"/institute/save_note1", "topic", "note_file", "/institute/get_notes1", "/institute/delete_note1",
                NoteKind::Body::Query, {}, {}, false, false, false, "/institute/uploads/notes/"};
    if (name == "gym")
        return {"/institute/gym/save_note1", "title", "file", "/institute/gym/get_gym_notes1", "/institute/gym/get_gym_notes1",
                NoteKind::Body::Json, {}, {{"delete_note", "1"}}, true, false, true, "/institute/uploads/notes/"};
    if (name == "library")
        return {"/institute/save_note_api1", "title", "note_file", "/institute/get_library_notes_mobile1",
                "/institute/delete_library_note1", NoteKind::Body::Form, {}, {}, true, true, false, "/institute/librarynotesmobile/"};
    return {"/institute/submit_notes_mobile1", "title", "file", "/institute/hotel_notes_mobile1", "/institute/hotel_notes_mobile1",
            NoteKind::Body::Json, {{"action", "get_notes"}}, {{"action", "delete_note"}}, true, false, false, "/institute/uploads/notes/"};
}

// Sends the title under the kind's own key. An empty file leaves the file part out altogether,
// which the tests use for notes of text or title alone.
Answer saveNote(Fixture &f, const Owner &o, const NoteKind &k, const QString &title, const QString &content, const QString &fileName,
            const QByteArray &file)
{
    Fields fields{{"user_id", QString::number(o.id)}, {"user_email", o.email}, {k.titleName, title}, {"content", content}};
    if (file.isEmpty())
        return f.client->postMultipart(k.save, fields, {}, {}, {}, {}, o.token);
    return f.client->postMultipart(k.save, fields, k.filePart, fileName, "application/octet-stream", file, o.token);
}

// Turns every value into a JSON string, the ids included. If a name occurs twice, the later value
// replaces the earlier one.
QJsonObject noteFieldsJson(const Fields &fields)
{
    QJsonObject o;
    for (const auto &[name, value] : fields)
        o.insert(name, value);
    return o;
}

// Adds the kind's extra fields to the account's id and email, then sends them in the way the kind
// expects. Form only leaves the switch; the last line sends it.
Answer listNotes(Fixture &f, const Owner &o, const NoteKind &k)
{
    Fields fields{{"user_id", QString::number(o.id)}, {"user_email", o.email}};
    fields += k.listExtra;
    switch (k.listBody) {
    case NoteKind::Body::Query: return f.client->get(k.list, fields, o.token);
    case NoteKind::Body::Json: return f.client->postJson(k.list, noteFieldsJson(fields), o.token);
    case NoteKind::Body::Form: break;
    }
    return f.client->postForm(k.list, fields, o.token);
}

// Deletes in one of three ways, tried in this order: the DELETE verb, a POST with JSON, and a
// plain form. Only the form carries the email as well.
Answer removeNote(Fixture &f, const Owner &o, const NoteKind &k, qint64 id)
{
    Fields fields{{"note_id", QString::number(id)}, {"user_id", QString::number(o.id)}};
    fields += k.deleteExtra;
    if (k.deleteByVerb) {
        // The library's: DELETE with the ids as JSON numbers.
        QNetworkRequest r(QUrl(f.backend->baseUrl().toString() + k.deletePath));
        r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        r.setRawHeader("Authorization", "Bearer " + o.token.toLatin1());
        // The ids become doubles, so they are written as numbers and not as the strings that
        // noteFieldsJson would give.
        const QJsonObject body{{"note_id", double(id)}, {"user_id", double(o.id)}};
        return f.client->send(r, "DELETE", QJsonDocument(body).toJson(QJsonDocument::Compact));
    }
    if (k.deleteWithJson)
        return f.client->postJson(k.deletePath, noteFieldsJson(fields), o.token);
    fields.append({"user_email", o.email});
    return f.client->postForm(k.deletePath, fields, o.token);
}

// The path a note's stored file is fetched from.
QString noteFetchPath(Fixture &f, const NoteKind &k, const QString &filePath)
{
    // Takes the path out of the full address, dropping scheme, host and port, so that all kinds
    // can be fetched with the same client call.
    if (k.fullAddress)
        return QUrl(filePath).path();
    Q_UNUSED(f);
    return "/institute/" + filePath;
}

} // namespace

// noteKindNamed holds what differs between the kinds, and saveNote, listNotes and removeNote act
// on it, so one test body can run for all of them. Each test has its own Fixture, and time passes
// through f.advance rather than by waiting.
class NoteCallsTest : public QObject {
    Q_OBJECT
private slots:
    void everyKindSavesListsAndDeletes_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *k : {"institute", "gym", "library", "hotel"})
            QTest::newRow(k) << QString::fromLatin1(k);
    }
    // Saves a picture and a PDF, then checks the list, both files, the delete and what stays in
    // the store. The blanks around the first title and text must be gone in the list.
    void everyKindSavesListsAndDeletes()
    {
        QFETCH(QString, kind);
        const NoteKind k = noteKindNamed(kind);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@" + kind + ".test");
        const QByteArray picture = notePng();
        QCOMPARE(saveNote(f, me, k, "  Batch plan  ", " Week one ", "plan.png", picture).json.value("success"), QJsonValue(true));
        // Sets the two notes a second apart, so that "newest first" has one clear order.
        f.advance(1000);
        QCOMPARE(saveNote(f, me, k, "Rules", "", "rules.pdf", kNotePdf).json.value("success"), QJsonValue(true));

        const Answer listed = listNotes(f, me, k);
        QCOMPARE(listed.status, 200);
        const QJsonArray notes = listed.json.value("notes").toArray();
        QCOMPARE(notes.size(), 2);
        const QJsonObject newest = notes[0].toObject(), older = notes[1].toObject();
        QCOMPARE(newest.value(k.titleName).toString(), QString("Rules"));
        QCOMPARE(older.value(k.titleName).toString(), QString("Batch plan"));
        QCOMPARE(older.value("content").toString(), QString("Week one"));
        QVERIFY(isWholeNumber(older.value("id")));
        QVERIFY(QDateTime::fromString(older.value("created_at").toString(), Qt::ISODate).isValid());
        const QString stored = older.value("file_path").toString();
        QVERIFY2(k.fullAddress ? stored.startsWith("http://") : !stored.contains("://"), qPrintable(stored));
        const QString path = noteFetchPath(f, k, stored);
        // Shows that the file lies under the kind's own path and kept the ending of a PNG.
        QVERIFY2(path.startsWith(k.folder) && path.endsWith(".png"), qPrintable(path));

        // The file only with the owner's token, as sent (a picture written again).
        const Answer file = f.client->get(path, me.token);
        QCOMPARE(file.status, 200);
        QVERIFY(!QImage::fromData(file.body).isNull());
        QCOMPARE(f.client->get(path).status, 401);
        const Answer pdf = f.client->get(noteFetchPath(f, k, newest.value("file_path").toString()), me.token);
        QCOMPARE(pdf.body, kNotePdf);

        const Answer deleted = removeNote(f, me, k, newest.value("id").toInteger());
        QCOMPARE(deleted.status, 200);
        QCOMPARE(deleted.json.value("success"), QJsonValue(true));
        const QDateTime until = QDateTime::fromString(deleted.json.value("permanent_delete_date").toString(), "yyyy-MM-dd HH:mm:ss");
        // The permanent delete date is 30 days after the fixture's present time. Only the dates
        // are compared, not the time of day.
        QCOMPARE(until.date(), QDateTime::fromMSecsSinceEpoch(*f.now).addDays(30).date());
        QCOMPARE(listNotes(f, me, k).json.value("notes").toArray().size(), 1);
        // Kept for the bin's restore.
        QCOMPARE(f.backend->records().list(me.id, RecordShapes::note().kind, RecordStore::Which::All).size(), 2);
        // An empty text from mismatch means the record fits the note shape. The deleted note is
        // included, since it may be restored.
        for (const Record &r : f.backend->records().list(me.id, RecordShapes::note().kind, RecordStore::Which::All))
            QCOMPARE(RecordShapes::note().mismatch(r.data), QString());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("status");
        // The title is two blanks, so this row also requires that blanks count as no title.
        QTest::newRow("no title") << "gym" << "  " << "text" << QByteArray() << 400;
        QTest::newRow("neither text nor file") << "library" << "Title" << " " << QByteArray() << 400;
        QTest::newRow("the institute's note needs its file") << "institute" << "Topic" << "" << QByteArray() << 400;
        QTest::newRow("a file that is no picture or PDF") << "hotel" << "Title" << "" << QByteArray("MZ-not-a-picture") << 400;
        // Begins like a real PDF, so the size must be what refuses it, with 413 and not 400. The
        // nine bytes of the first line plus 50 * 1024 * 1024 blanks come to 52,428,809 bytes, nine
        // over the limit.
        QTest::newRow("the hotel's PDF over 50 MB") << "hotel" << "Title" << ""
                                                    << QByteArray("%PDF-1.4\n") + QByteArray(50 * 1024 * 1024, ' ') << 413;
        // The complete PNG stands in front of the blanks, so the content is still recognised as a
        // picture, for which the limit is lower than for the PDF above.
        QTest::newRow("the library's picture over 10 MB") << "library" << "Title" << ""
                                                          << notePng() + QByteArray(10 * 1024 * 1024, ' ') << 413;
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QByteArray, file);
        QFETCH(int, status);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@notes.test");
        // The file name is the same in each row and says nothing about the type, so the answer
        // depends on the content.
        const Answer a = saveNote(f, me, noteKindNamed(kind), title, content, "file.bin", file);
        QCOMPARE(a.status, status);
        QVERIFY(a.json.value("success") != QJsonValue(true));
        // A refused note must leave no record behind.
        QVERIFY(f.backend->records().list(me.id, RecordShapes::note().kind).isEmpty());
    }

    // The hotel keeps a note of its title alone: no text, no file.
    void hotelTakesATitleAlone()
    {
        const NoteKind k = noteKindNamed("hotel");
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@hotel.test");
        // The text is two blanks and there is no file. The library refuses the same input with 400
        // in refusals_data.
        const Answer saved = saveNote(f, me, k, " Lobby rota ", "  ", {}, {});
        QCOMPARE(saved.status, 200);
        QCOMPARE(saved.json.value("success"), QJsonValue(true));
        const QJsonArray notes = listNotes(f, me, k).json.value("notes").toArray();
        QCOMPARE(notes.size(), 1);
        const QJsonObject note = notes[0].toObject();
        QCOMPARE(note.value("title").toString(), QString("Lobby rota"));
        QCOMPARE(note.value("content").toString(), QString());
        QCOMPARE(note.value("file_path").toString(), QString());
    }

    // Saves counted an account a minute (the library 20, the institute 40),
    // each answer telling how many are left; the next refused with when
    // they start again, another account untouched, and the budget back
    // once the minute has passed.
    void savesCountedAMinute_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("perMinute");
        QTest::newRow("library") << "library" << 20;
        QTest::newRow("institute") << "institute" << 40;
    }
    void savesCountedAMinute()
    {
        QFETCH(QString, kind);
        QFETCH(int, perMinute);
        const NoteKind k = noteKindNamed(kind);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@" + kind + ".test");
        const Owner other = addOwner(f, "other@" + kind + ".test");
        const QByteArray picture = notePng();
        const auto save = [&](const Owner &who, const QString &title) { return saveNote(f, who, k, title, "text", "n.png", picture); };
        // Dividing by one more than the limit keeps all saves inside 60 s. For the library this is
        // 60000 / 21 = 2857 ms, so 20 steps take 57,140 ms.
        const int step = 60 * 1000 / (perMinute + 1); // all within the minute
        for (int i = 1; i <= perMinute; ++i) {
            const Answer a = save(me, QStringLiteral("Note %1").arg(i));
            QCOMPARE(a.status, 200);
            // Counts down to zero: the library's first save leaves 19, its twentieth 0.
            QCOMPARE(a.json.value("rate_limit").toObject().value("remaining"), QJsonValue(perMinute - i));
            f.advance(step);
        }
        const Answer refused = save(me, "One more");
        QCOMPARE(refused.status, 429);
        QVERIFY(refused.json.value("success") != QJsonValue(true));
        // The first save leaves the window 60 s after it.
        const qint64 left = 60 * 1000 - qint64(step) * perMinute;
        // For the library 60,000 - 57,140 leaves 2,860 ms, which gives 3 s; for the institute the
        // step is 1463 ms, 1,480 ms are left, and the wait is 2 s. Rounding down would name a
        // moment at which the save is still refused.
        const int wait = int((left + 999) / 1000); // whole seconds, rounded up
        QCOMPARE(refused.json.value("retry_after"), QJsonValue(wait));
        const QDateTime reset = QDateTime::fromString(refused.json.value("rate_limit").toObject().value("reset_time").toString(), Qt::ISODateWithMs);
        QVERIFY(reset.isValid());
        QCOMPARE(reset.toMSecsSinceEpoch(), *f.now + wait * 1000);
        // The refused save must not have been stored.
        QCOMPARE(f.backend->records().list(me.id, RecordShapes::note().kind).size(), perMinute);
        // The other account starts with its own full budget, so its first save leaves one less
        // than the limit.
        QCOMPARE(save(other, "Theirs").json.value("rate_limit").toObject().value("remaining"), QJsonValue(perMinute - 1));
        f.advance(wait * 1000);
        const Answer again = save(me, "Next minute");
        QCOMPARE(again.status, 200);
        // Only the very first save has left the window by now, the second being still less than 60
        // s old. The new save takes the single free place, so 0 remain; a counter reset as a whole
        // would show nearly the full budget.
        QCOMPARE(again.json.value("rate_limit").toObject().value("remaining"), QJsonValue(0));
        // Another kind's saves are not counted so.
        QVERIFY(!saveNote(f, me, noteKindNamed("gym"), "Gym", "text", {}, {}).json.contains("rate_limit"));
    }

    // Another account's note: not listed, its file not served, its delete refused.
    void anotherAccountsNoteRefused_data() { everyKindSavesListsAndDeletes_data(); }
    // The other account uses its own valid token throughout, so each refusal comes from who owns
    // the note. The file and the delete give 404, and the owner's note must still be in the store
    // afterwards.
    void anotherAccountsNoteRefused()
    {
        QFETCH(QString, kind);
        const NoteKind k = noteKindNamed(kind);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner owner = addOwner(f, "owner@notes.test");
        const Owner other = addOwner(f, "other@notes.test");
        QCOMPARE(saveNote(f, owner, k, "Mine", "", "mine.png", notePng()).status, 200);
        const QJsonObject mine = listNotes(f, owner, k).json.value("notes").toArray().first().toObject();
        QVERIFY(listNotes(f, other, k).json.value("notes").toArray().isEmpty());
        QCOMPARE(f.client->get(noteFetchPath(f, k, mine.value("file_path").toString()), other.token).status, 404);
        QCOMPARE(removeNote(f, other, k, mine.value("id").toInteger()).status, 404);
        QCOMPARE(f.backend->records().list(owner.id, RecordShapes::note().kind).size(), 1);
    }

    // Each demo account must have at least one picture and one PDF among its notes, and each note
    // must fit the note shape.
    void demoAccountsHaveNotesWithFiles()
    {
        Fixture f([](BackendConfig &c) { c.demo = true; });
        QVERIFY2(f.started(), qPrintable(f.startError()));
        for (const char *kind : {"gym", "hotel", "institute", "library"}) {
            const auto account = f.backend->accountByEmail(QString::fromLatin1(kind) + "@demo.tessarivolund.test");
            QVERIFY(account);
            QSet<QString> types;
            for (const Record &r : f.backend->records().list(account->id, RecordShapes::note().kind)) {
                QCOMPARE(RecordShapes::note().mismatch(r.data), QString());
                types.insert(r.data.value("file_type").toString());
            }
            // The kind is given as the message, because all four run in one loop and a failure
            // would not otherwise say which account it was.
            QVERIFY2(types.contains("image") && types.contains("pdf"), kind);
        }
    }
};

TESSA_TEST_CLASS(NoteCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_note_calls.moc"
