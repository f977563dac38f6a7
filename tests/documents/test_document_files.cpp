// What happens to a made document: saved where the user says (or into
// Downloads) and shown, handed to the share service as a temporary copy that
// does not outlive its use, and the plain share service's save-and-show.
#include "core/app_services.h"
#include "platform/share_service.h"
#include "scripted_file_selector.h"
#include "test_env.h"
#include "test_main.h"
#include "ui/document_files.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFile>

namespace {
// Records what it is asked instead of opening a file manager or a sheet.
class RecordingShare : public ShareService
{
public:
    bool sheet = false; // pretend a share sheet exists
    bool canReveal = true; // pretend a file manager opens
    QStringList revealed;
    QList<QByteArray> sharedBytes;
    Outcome share(const Item &item) override
    {
        for (const QString &file : item.files) {
            QFile f(file);
            sharedBytes << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>"));
        }
        if (!sheet)
            return ShareService::share(item);
        Outcome out;
        out.shared = true;
        return out;
    }
    bool reveal(const QString &path) override
    {
        revealed << path;
        return canReveal;
    }
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestDocumentFiles : public QObject
{
    Q_OBJECT
    RecordingShare *m_share = nullptr;

private slots:
    void init()
    {
        m_share = new RecordingShare;
        AppServices::setShareService(m_share);
    }
    void cleanup()
    {
        DocumentFiles::removeTemporaryCopies();
        AppServices::setShareService(nullptr);
        delete m_share;
    }

    void savedWhereChosenAndShown_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("extension added") << "receipt" << "receipt.pdf";
        QTest::newRow("extension kept in any case") << "receipt.PDF" << "receipt.PDF";
    }
    void savedWhereChosenAndShown()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        TestEnv env;
        ScriptedFileSelector files;
        files.answers = {env.dir.filePath(chosen)};
        DocumentFiles::SaveRequest request{"%PDF-1.4 body", "Fee_Receipt_Asha.pdf", "Save", "pdf", "application/pdf", {}, {}};
        const DocumentFiles::Saved saved = await(DocumentFiles::save(nullptr, request));
        QCOMPARE(int(saved.how), int(DocumentFiles::Saved::How::Saved));
        QCOMPARE(saved.path, env.dir.filePath(written));
        QCOMPARE(readAll(saved.path), QByteArray("%PDF-1.4 body"));
        QCOMPARE(saved.message, QStringLiteral("Saved to ") + QDir::toNativeSeparators(saved.path));
        QCOMPARE(m_share->revealed, QStringList{saved.path});
        // The dialog opens in Downloads with the suggested name.
        QCOMPARE(files.asked.size(), 1);
        QCOMPARE(QDir(files.asked.first().request.folder).filePath(files.asked.first().request.suggestedName),
                 QDir(ShareService::downloadsFolder()).filePath(request.fileName));
    }

    // The save goes through the program's file selector:
    // its dialog opens in Downloads with the suggested name, and the file
    // lands where the user said.
    void savedThroughTheFileSelector()
    {
        TestEnv env;
        const QString downloads = ShareService::downloadsFolder();
        ScriptedFileSelector files;
        files.answers = {env.dir.filePath("chosen.pdf")};
        const DocumentFiles::Saved saved =
            await(DocumentFiles::save(nullptr, {"%PDF-1.4 body", "Fee_Receipt_Asha.pdf", "Save Receipt", "pdf", "application/pdf", {}, {}}));
        QCOMPARE(files.asked.size(), 1);
        const FileRequest &asked = files.asked.first().request;
        QVERIFY(files.asked.first().save);
        QCOMPARE(asked.folder, downloads);
        QVERIFY(QDir(downloads).exists());
        QCOMPARE(asked.suggestedName, QStringLiteral("Fee_Receipt_Asha.pdf"));
        QCOMPARE(asked.title, QStringLiteral("Save Receipt"));
        QCOMPARE(int(saved.how), int(DocumentFiles::Saved::How::Saved));
        QCOMPARE(readAll(env.dir.filePath("chosen.pdf")), QByteArray("%PDF-1.4 body"));

        files.answers = {std::nullopt};
        const DocumentFiles::Saved cancelled = await(DocumentFiles::save(nullptr, {"x", "r.png", "Save", "png", "image/png", {}, {}}));
        QCOMPARE(int(cancelled.how), int(DocumentFiles::Saved::How::Cancelled));
    }

    void cancelledSavesNothing()
    {
        TestEnv env;
        ScriptedFileSelector files;
        files.answers = {std::nullopt};
        const DocumentFiles::Saved saved = await(DocumentFiles::save(nullptr, {"x", "r.png", "Save", "png", "image/png", {}, {}}));
        QCOMPARE(int(saved.how), int(DocumentFiles::Saved::How::Cancelled));
        QCOMPARE(saved.message, QStringLiteral("Download cancelled"));
        QVERIFY(m_share->revealed.isEmpty());
    }

    // A chosen place that cannot be written: the file goes into Downloads
    // under a free name instead, and is shown there.
    void unwritableChoiceFallsBackToDownloads()
    {
        TestEnv env;
        const QString downloads = ShareService::downloadsFolder();
        QVERIFY(QDir().mkpath(downloads));
        const QString taken = QDir(downloads).filePath(QStringLiteral("fees-fallback.png"));
        QVERIFY(QFile(taken).open(QIODevice::WriteOnly));
        ScriptedFileSelector files;
        files.answers = {env.dir.filePath("missing/dir/r.png")};
        const DocumentFiles::Saved saved = await(DocumentFiles::save(nullptr, {"png bytes", "fees-fallback.png", "Save", "png", "image/png", {}, {}}));
        QCOMPARE(int(saved.how), int(DocumentFiles::Saved::How::Saved));
        QCOMPARE(saved.path, QDir(downloads).filePath(QStringLiteral("fees-fallback (2).png")));
        QCOMPARE(readAll(saved.path), QByteArray("png bytes"));
        QCOMPARE(m_share->revealed, QStringList{saved.path});
        QFile::remove(saved.path);
        QFile::remove(taken);
    }

    // The share sheet gets a real file with the bytes; the copy is gone
    // after its time, and every copy left is gone when the program ends.
    void temporaryCopiesDoNotOutliveTheirUse()
    {
        TestEnv env;
        m_share->sheet = true;
        const ShareService::Outcome first = DocumentFiles::share("first", QStringLiteral("a.png"), {}, 100);
        QVERIFY(first.shared);
        QCOMPARE(m_share->sharedBytes, QList<QByteArray>{"first"});
        QCOMPARE(DocumentFiles::temporaryCopies().size(), 1);
        const QString firstPath = DocumentFiles::temporaryCopies().constFirst();
        QVERIFY(waitUntil([&] { return !QFile::exists(firstPath); }));
        QVERIFY(DocumentFiles::temporaryCopies().isEmpty());

        DocumentFiles::share("second", QStringLiteral("b.pdf"), {}, 3600000);
        const QString secondPath = DocumentFiles::temporaryCopies().value(0);
        QVERIFY(QFile::exists(secondPath));
        DocumentFiles::removeTemporaryCopies();
        QVERIFY(!QFile::exists(secondPath));
    }

    // Without a share sheet the files are saved into Downloads and shown.
    void plainShareSavesAndShows()
    {
        TestEnv env;
        const QString source = env.dir.filePath(QStringLiteral("fees-share.pdf"));
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("pdf");
        f.close();
        const ShareService::Outcome out = m_share->ShareService::share({{source}, "application/pdf", {}, {}});
        QVERIFY(!out.shared);
        QCOMPARE(out.savedPaths.size(), 1);
        QCOMPARE(QFileInfo(out.savedPaths[0]).absolutePath(), QFileInfo(ShareService::downloadsFolder()).absoluteFilePath());
        QCOMPARE(readAll(out.savedPaths[0]), QByteArray("pdf"));
        QCOMPARE(m_share->revealed, out.savedPaths);
        QFile::remove(out.savedPaths[0]);
    }

    // A text passed on without files goes to the clipboard; nothing at all
    // to pass on is refused with its reason.
    void textAloneGoesToTheClipboard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("text") << QStringLiteral("*Member:* Asha\n₹1200.00") << QString();
        QTest::newRow("nothing") << QString() << QStringLiteral("nothing to share");
    }
    void textAloneGoesToTheClipboard()
    {
        QFETCH(QString, text);
        QFETCH(QString, error);
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        const ShareService::Outcome out = m_share->ShareService::share({{}, {}, QStringLiteral("Gym Receipt"), text});
        QCOMPARE(bool(out), error.isEmpty());
        QCOMPARE(out.textCopied, error.isEmpty());
        QCOMPARE(out.error, error);
        QVERIFY(out.savedPaths.isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), error.isEmpty() ? text : QStringLiteral("before"));
        QVERIFY(m_share->revealed.isEmpty());
    }

    // Two copies of one name each have their own life, in a folder of this
    // run that no other user may read.
    void copiesOfOneNameLiveApart()
    {
        TestEnv env;
        const QString first = DocumentFiles::temporaryCopy("first", QStringLiteral("Bill_1.pdf"));
        const QString second = DocumentFiles::temporaryCopy("second", QStringLiteral("Bill_1.pdf"));
        QVERIFY(!first.isEmpty() && !second.isEmpty() && first != second);
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("Bill_1.pdf"));
        const QFileInfo run(QFileInfo(first).absolutePath() + QStringLiteral("/.."));
        QCOMPARE(run.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther), QFile::Permissions());
        DocumentFiles::removeLater(first, 100);
        QVERIFY(waitUntil([&] { return !QFile::exists(first); }));
        QCOMPARE(readAll(second), QByteArray("second"));
        // A name cannot lead a copy out of its folder.
        const QString climbing = DocumentFiles::temporaryCopy("x", QStringLiteral("../../escape.pdf"));
        QCOMPARE(QFileInfo(climbing).fileName(), QStringLiteral("escape.pdf"));
        QCOMPARE(QFileInfo(climbing).absolutePath().startsWith(run.absoluteFilePath()), true);
        DocumentFiles::removeTemporaryCopies();
        QVERIFY(!QFile::exists(second) && !QFile::exists(climbing));
        QVERIFY(!QFileInfo::exists(QFileInfo(second).absolutePath())); // its folder went with it
    }

    // Passing a document on again, with no share sheet, replaces the copy it
    // left in Downloads: one copy per document. A file of that name that
    // this run did not make is left alone, unless it holds the same bytes.
    void oneCopyPerDocument()
    {
        TestEnv env;
        const QString downloads = ShareService::downloadsFolder();
        QVERIFY(QDir().mkpath(downloads));
        const QString stem = QStringLiteral("Invoice_copy-test-%1").arg(QCoreApplication::applicationPid());
        const QString name = stem + QStringLiteral(".pdf");
        const QString plain = QDir(downloads).filePath(name);
        const QString second = QDir(downloads).filePath(stem + QStringLiteral(" (2).pdf"));
        const auto shareBytes = [&](const QByteArray &bytes) {
            return DocumentFiles::share(bytes, name, {{}, QStringLiteral("application/pdf"), {}, {}}).savedPaths.value(0);
        };
        QFile::remove(plain);
        QFile::remove(second);
        QCOMPARE(shareBytes("version 1"), plain);
        QCOMPARE(shareBytes("version 2"), plain);
        QCOMPARE(readAll(plain), QByteArray("version 2"));
        QVERIFY(!QFile::exists(second));

        {
            ShareService fresh; // another run: the copy there is not known as its own
            AppServices::setShareService(&fresh);
            QCOMPARE(shareBytes("version 3"), second);
            QCOMPARE(shareBytes("version 4"), second);
            QCOMPARE(readAll(plain), QByteArray("version 2"));
            QCOMPARE(readAll(second), QByteArray("version 4"));
        }
        {
            ShareService fresh;
            AppServices::setShareService(&fresh);
            QCOMPARE(shareBytes("version 2"), plain); // the same bytes: that copy serves
        }
        AppServices::setShareService(m_share);
        QFile::remove(second);

        // A document saved into Downloads first is that document's copy.
        QFile::remove(plain);
        {
            ShareService fresh;
            AppServices::setShareService(&fresh);
            ScriptedFileSelector files;
            files.saveInto(downloads);
            const DocumentFiles::Saved saved = await(DocumentFiles::save(nullptr, {"saved", name, "Save", "pdf", "application/pdf", {}, {}}));
            QCOMPARE(saved.path, plain);
            QCOMPARE(shareBytes("shared after"), plain);
            QCOMPARE(readAll(plain), QByteArray("shared after"));
            QVERIFY(!QFile::exists(second));
        }
        AppServices::setShareService(m_share);
        QFile::remove(plain);
    }

    // Where there is no share sheet the user is told where the copy is, and
    // whether a file manager shows it; nothing is claimed that did not happen.
    void shareFallbackSaysWhereTheCopyIs_data()
    {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<bool>("canReveal");
        QTest::addColumn<QString>("said");
        QTest::newRow("share sheet") << true << true << "";
        QTest::newRow("file manager") << false << true << "Sharing is not available here. Saved to %1 and shown in the file manager.";
        QTest::newRow("no file manager") << false << false
                                         << "Sharing is not available here. Saved to %1; no file manager could be opened to show it.";
    }
    void shareFallbackSaysWhereTheCopyIs()
    {
        QFETCH(bool, sheet);
        QFETCH(bool, canReveal);
        QFETCH(QString, said);
        TestEnv env;
        m_share->sheet = sheet;
        m_share->canReveal = canReveal;
        const QString name = QStringLiteral("Invoice_told-%1.pdf").arg(QCoreApplication::applicationPid());
        const QString kept = QDir(ShareService::downloadsFolder()).filePath(name);
        QFile::remove(kept);
        const DocumentFiles::Notice notice = DocumentFiles::pass(
            {"%PDF-1.4 invoice", name, "Save invoice", "pdf", "application/pdf", "Invoice 1", "Invoice 1 from Us"},
            QStringLiteral("Sharing is not available here. "), QStringLiteral("Could not share the invoice: "));
        QVERIFY(!notice.failed);
        QCOMPARE(notice.message, said.isEmpty() ? QString() : said.arg(QDir::toNativeSeparators(kept)));
        QCOMPARE(QFile::exists(kept), !sheet);
        QCOMPARE(m_share->revealed, sheet ? QStringList() : QStringList{kept});
        QFile::remove(kept);
        // The temporary copy handed over goes 30 s later.
        QCOMPARE(DocumentFiles::temporaryCopies().size(), 1);
        TestTime::advance(30000);
        QVERIFY(DocumentFiles::temporaryCopies().isEmpty());
    }

    void safeNames()
    {
        QCOMPARE(DocumentFiles::safeName(QStringLiteral("Fee Receipt/Asha ü.pdf"), QStringLiteral("_-.")),
                 QStringLiteral("Fee_Receipt_Asha__.pdf"));
        QCOMPARE(DocumentFiles::safeName(QStringLiteral("../x")), QStringLiteral("___x"));
    }
};

TESSA_TEST_MAIN(TestDocumentFiles)
#include "test_document_files.moc"
