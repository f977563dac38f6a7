// An uploaded file lives only as part of the record that names it: when
// the record cannot be stored (a store that refuses to write), the call
// says it failed and no file is left behind; when the stand-in stops
// between writing the file and storing its record, the next start removes
// the file. Over real calls on loopback and real files.
#include "test_main.h"
#include "backend_test_kit.h"
#include "fresh_run.h"
#include "test_pictures.h"

#include "handlers/services.h"
#include "handlers/uploaded_files.h"
#include "http/router.h"
#include "store/database.h"

#include <QDirIterator>
#include <QSqlQuery>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Every file below the uploads folder.
QStringList uploadedFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

int pendingNotes(Database &db)
{
    QSqlQuery q(db.handle());
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM pending_uploads")) && q.next() ? q.value(0).toInt() : -1;
}

// The store refuses every write of records and accounts, as a full disk would.
void refuseWrites(Database &db)
{
    QSqlQuery q(db.handle());
    for (const char *sql : {"CREATE TRIGGER no_record_insert BEFORE INSERT ON records BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                            "CREATE TRIGGER no_record_update BEFORE UPDATE ON records BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                            "CREATE TRIGGER no_account_update BEFORE UPDATE ON accounts BEGIN SELECT RAISE(ABORT, 'disk full'); END"})
        QVERIFY2(q.exec(QString::fromLatin1(sql)), sql);
}

using Fields = QList<QPair<QString, QString>>;

// One call that brings a file with the record it is stored for.
struct UploadCall
{
    QString category;
    std::function<Answer(Fixture &, const Owner &)> send;
};

Fields ownerFields(const Owner &o)
{
    return {{"user_id", QString::number(o.id)}, {"user_email", o.email}};
}

QMap<QString, UploadCall> uploadCalls()
{
    const QByteArray jpeg = TestPictures::picture("jpg"), png = TestPictures::picture("png");
    QMap<QString, UploadCall> calls;
    calls["a gym member's photo"] = {"gym", [jpeg](Fixture &f, const Owner &o) {
        Fields fields = ownerFields(o);
        fields += {{"member_name", "Asha Rao"}, {"phone", "9820012345"}, {"city", "Pune"}};
        return f.client->postMultipart("/institute/submit_member1", fields, "member_image", "member_image.jpg",
                                       "image/jpeg", jpeg, o.token);
    }};
    calls["a note's picture"] = {"institute", [png](Fixture &f, const Owner &o) {
        Fields fields = ownerFields(o);
        fields += {{"topic", "Timetable"}, {"content", "Week 2"}};
        return f.client->postMultipart("/institute/save_note1", fields, "note_file", "timetable.png",
                                       "application/octet-stream", png, o.token);
    }};
    calls["a test's question paper"] = {"institute", [](Fixture &f, const Owner &o) {
        Fields fields = ownerFields(o);
        fields += {{"subject", "Maths"}, {"class_course", "Class 10"}, {"total_marks", "50"}, {"description", ""},
                   {"prepared_by", "Ritu"}, {"checked_by", "Arun"}, {"batch_time", "07:00"},
                   {"student_names_json", "[\"Aarav\"]"}, {"father_names_json", "[\"\"]"}, {"roll_numbers_json", "[\"\"]"},
                   {"scores_json", "[\"40\"]"}};
        return f.client->postMultipart("/institute/submit_testrecord_api1", fields, "question_paper", "paper.pdf",
                                       "application/pdf", TestPictures::picture("pdf", 2000), o.token);
    }};
    calls["a company logo"] = {"gym", [png](Fixture &f, const Owner &o) {
        return f.client->postMultipart("/institute/upload_company_image_mobile1", ownerFields(o), "company_image", "logo.png",
                                       "image/png", png, o.token);
    }};
    return calls;
}

// The child's own route: the real upload's first half, then a stop.
void uploadThenStop(Router &router, Services &services)
{
    Services *s = &services;
    router.addBusiness(HttpMethod::Post, QStringLiteral("/test/upload_then_stop"), [s](const ApiRequest &, const Account &) {
        const QString name = UploadedFiles::store(*s, s->uploadsDir + QStringLiteral("/gymmember_image"),
                                                  TestPictures::picture("png"), QStringLiteral("png"));
        fprintf(stderr, "STORED %s\n", qPrintable(name));
        fflush(stderr);
        std::_Exit(3); // the stand-in stops before any record names the file
        return Reply::failure(500, QString());
    });
}

} // namespace

class UploadCommits : public QObject
{
    Q_OBJECT
private slots:
    void fileGoesWithItsRecord_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("storeWrites");
        for (const QString &call : uploadCalls().keys()) {
            QTest::newRow(qPrintable(call + ", stored")) << call << true;
            QTest::newRow(qPrintable(call + ", the store refusing")) << call << false;
        }
    }
    void fileGoesWithItsRecord()
    {
        QFETCH(QString, call);
        QFETCH(bool, storeWrites);
        const UploadCall upload = uploadCalls().value(call);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const QString category = upload.category;
        const Owner o = addOwner(f, "owner@uploads.test", [category](NewAccount &a) { a.category = category; });
        const QStringList before = uploadedFiles(f.uploads->path());
        if (!storeWrites)
            refuseWrites(f.backend->database());
        const Answer answer = upload.send(f, o);
        const QStringList after = uploadedFiles(f.uploads->path());
        QCOMPARE(pendingNotes(f.backend->database()), 0);
        if (storeWrites) {
            QVERIFY2(answer.status == 200 && answer.json.value("success") == QJsonValue(true), answer.body.constData());
            QCOMPARE(after.size(), before.size() + 1); // kept: its record names it
            return;
        }
        // The record could not be stored: the call says so, and no file is left.
        QVERIFY2(answer.status >= 400 || answer.json.value("success") == QJsonValue(false), answer.body.constData());
        QCOMPARE(after, before);
    }

    // A stand-in that stops after writing an uploaded file and before any
    // record names it: the next start removes the file (asked in a copy of
    // this test program, which ends at that point).
    void stopBetweenFileAndRecord()
    {
        const QString folder = qEnvironmentVariable("TESSA_UPLOAD_STOP_CHILD");
        if (!folder.isEmpty()) {
            Fixture child([folder](BackendConfig &c) {
                c.databasePath = folder + QStringLiteral("/store.sqlite");
                c.uploadsDir = folder + QStringLiteral("/uploads");
                c.extraRoutes = uploadThenStop;
            });
            QVERIFY2(child.started(), qPrintable(child.startError()));
            const Owner o = addOwner(child, "owner@uploads.test", [](NewAccount &a) { a.category = "gym"; });
            child.client->postForm("/test/upload_then_stop", ownerFields(o), o.token);
            QFAIL("the stand-in went on past the stop");
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const FreshRun run = runAgainAlone(QStringLiteral("UploadCommits"), QStringLiteral("stopBetweenFileAndRecord"),
                                           QStringLiteral("TESSA_UPLOAD_STOP_CHILD"), dir.path());
        QVERIFY(run.finished);
        const QByteArray stored = lineStarting(run.said, "STORED ").mid(7).trimmed();
        QVERIFY2(!stored.isEmpty(), run.said.constData());
        const QString file = dir.filePath(QStringLiteral("uploads/gymmember_image/") + QString::fromLatin1(stored));
        QVERIFY2(QFile::exists(file), qPrintable(file)); // what the stop left
        Fixture again([&dir](BackendConfig &c) {
            c.databasePath = dir.filePath(QStringLiteral("store.sqlite"));
            c.uploadsDir = dir.filePath(QStringLiteral("uploads"));
        });
        QVERIFY2(again.started(), qPrintable(again.startError()));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(pendingNotes(again.backend->database()), 0);
        QVERIFY(again.printed->join('\n').contains("removed 1 uploaded file(s) that no record names"));
    }
};

TESSA_TEST_MAIN(UploadCommits)
#include "test_upload_commits.moc"
