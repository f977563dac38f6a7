// The document viewer over a real window and a loopback server: a stored
// file fetched with the session's token and shown for what its content is
// (picture, PDF in the viewer service's window or inline, anything else
// refused in words), crafted files refused without harm, a failed or late
// fetch with Retry, paths the token must not follow, and the file it holds
// saved through the save dialog.
#include "app_harness.h"
#include "core/app_services.h"
#include "platform/pdf_viewer.h"
#include "scripted_file_selector.h"
#include "scripted_server.h"
#include "services/auth_service.h"
#include "test_env.h"
#include "test_main.h"
#include "ui/document_files.h"
#include "ui/files/document_viewer.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

namespace {

// Records what it is asked to show instead of opening windows.
class RecordingPdfViewer : public PdfViewer
{
public:
    struct Window
    {
        QString path, title;
        QByteArray bytes;
    };
    QList<Window> windows;
    QList<QByteArray> embedded;
    QString refusal; // set: every document is refused with it

    QString show(const QString &path, const QString &title) override
    {
        if (!refusal.isEmpty())
            return refusal;
        QFile file(path);
        windows.append({path, title, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()});
        return {};
    }
    QWidget *embed(const QByteArray &pdf, QWidget *parent, QString *why) override
    {
        if (!refusal.isEmpty()) {
            *why = refusal;
            return nullptr;
        }
        embedded.append(pdf);
        auto *pages = new QWidget(parent);
        pages->setObjectName(QStringLiteral("recordedPages"));
        return pages;
    }
    void closeWindow(const QString &path) { emit closed(path); }
};

QByteArray encoded(const QImage &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

QByteArray picture(QSize size, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x30, 0x70, 0xB0));
    QPainter(&image).fillRect(QRect(QPoint(), size / 2), Qt::white);
    return encoded(image, format);
}

QByteArray pdf()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(QPointF(200, 400), QStringLiteral("Identity document"));
    painter.end();
    return buffer.data();
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// One PNG chunk: its length, type and data, and their checksum.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    char length[4], crc[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    qToBigEndian<quint32>(crc32(type + data), crc);
    return QByteArray(length, 4) + type + data + QByteArray(crc, 4);
}

// A well-formed PNG that declares a canvas of 100,000 x 100,000 pixels,
// with a few bytes of garbage for its pixels.
QByteArray hugeDeclaredPng()
{
    char numbers[8];
    qToBigEndian<quint32>(100000, numbers);
    qToBigEndian<quint32>(100000, numbers + 4);
    const QByteArray header = QByteArray(numbers, 8) + QByteArray("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", QByteArray(64, '\x5a'))
           + pngChunk("IEND", {});
}

QByteArray garbageAfterPngSignature()
{
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    for (int i = 0; i < 512; ++i)
        bytes.append(char((i * 37 + 11) & 0xFF));
    return bytes;
}

} // namespace

class TestDocumentViewer : public QObject
{
    Q_OBJECT

    // One signed-in world with a window to show the viewer over.
    struct World
    {
        TestEnv env;
        ScriptedServer server;
        RecordingPdfViewer pdfs;
        QWidget window;
        explicit World(bool signedIn = true)
        {
            env.setServiceHost(server.baseUrl());
            if (signedIn)
                env.signIn(7, QStringLiteral("owner@example.com"), QStringLiteral("hotel"), QStringLiteral("tok"));
            AppServices::setPdfViewer(&pdfs);
            window.resize(1000, 700);
            window.show();
        }
        ~World()
        {
            AppServices::setPdfViewer(nullptr);
            DocumentFiles::removeTemporaryCopies();
        }
        void serve(const QString &path, const QByteArray &bytes)
        {
            server.on("GET", path, ScriptedServer::Reply{200, bytes, "application/octet-stream", {}, false});
        }
        QPointer<DocumentViewer> open(DocumentViewer::Options options)
        {
            return DocumentViewer::open(&window, std::move(options));
        }
        // Waits until the viewer shows the file or a message (or is gone).
        static bool settled(const QPointer<DocumentViewer> &viewer)
        {
            return waitUntil([&] { return !viewer || viewer->shown() != DocumentViewer::Shown::Loading; });
        }
    };

    static DocumentViewer::Options stored(const QString &path, const QString &name)
    {
        DocumentViewer::Options o;
        o.title = QStringLiteral("ID proof");
        o.path = path;
        o.name = name;
        o.pdf = DocumentViewer::PdfPlace::Inline;
        return o;
    }

private slots:
    // What shows is what the content is; the name only words a refusal.
    void showsWhatTheContentIs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<DocumentViewer::Shown>("shown");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        using S = DocumentViewer::Shown;
        QTest::newRow("a PNG named as a PDF") << picture({300, 200}) << "scan.pdf" << S::Picture << "" << "";
        QTest::newRow("a JPEG without an extension") << picture({300, 200}, "JPG") << "photo" << S::Picture << "" << "";
        QTest::newRow("a PDF named as a picture") << pdf() << "front.png" << S::Pdf << "" << "";
        QTest::newRow("a workbook named as a PDF") << QByteArray("PK\x03\x04 sheets") << "bill.pdf" << S::Unreadable
                                                    << "Failed to load PDF" << "the file is not a readable PDF";
        QTest::newRow("plain text") << QByteArray("hello") << "notes.txt" << S::Unsupported << "Unsupported file type" << "";
        QTest::newRow("nothing at all") << QByteArray() << "a.png" << S::Unsupported << "The file is empty" << "";
        QTest::newRow("a PNG signature over garbage") << garbageAfterPngSignature() << "a.png" << S::Unreadable
                                                       << "Failed to display image" << "the picture's size cannot be read";
        QTest::newRow("a PNG declaring 10 gigapixels") << hugeDeclaredPng() << "a.png" << S::Unreadable << "Failed to display image"
                                                        << "the picture is too large (100000 × 100000 pixels)";
    }
    void showsWhatTheContentIs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(DocumentViewer::Shown, shown);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        World w;
        w.serve(QStringLiteral("/institute/guest_document/ab12"), bytes);
        const QPointer<DocumentViewer> viewer = w.open(stored(QStringLiteral("/institute/guest_document/ab12"), name));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Loading);
        QVERIFY(World::settled(viewer));
        QCOMPARE(viewer->shown(), shown);
        QCOMPARE(viewer->message(), message);
        if (!message.isEmpty())
            VERIFY_TEXT_SEEN(viewer, message);
        QCOMPARE(viewer->detail(), detail);
        QCOMPARE(w.server.requests().size(), 1);
        QCOMPARE(w.server.requests().first().header("authorization"), QByteArray("Bearer tok"));
        if (shown == DocumentViewer::Shown::Picture)
            QVERIFY(!viewer->pictureView()->image().isNull());
        // An inline PDF goes to the viewer service, the bytes as they came.
        QCOMPARE(w.pdfs.embedded, shown == DocumentViewer::Shown::Pdf ? QList<QByteArray>{bytes} : QList<QByteArray>{});
        QVERIFY(w.pdfs.windows.isEmpty());
    }

    // A large picture is decoded at about the size the viewer shows it.
    void pictureDecodedAtTheSizeShown()
    {
        World w;
        const QSize full(4000, 3000);
        DocumentViewer::Options o;
        o.bytes = picture(full, "JPG");
        o.name = QStringLiteral("camera.jpg");
        o.widthFraction = 0.5;
        o.heightFraction = 0.5;
        const QPointer<DocumentViewer> viewer = w.open(o);
        QVERIFY(World::settled(viewer));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Picture);
        const QSize decoded = viewer->pictureView()->image().size();
        const QSize panel = viewer->panel()->size() * viewer->devicePixelRatioF();
        QVERIFY2(decoded.width() <= 2 * panel.width() && decoded.height() <= 2 * panel.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(decoded.width()).arg(decoded.height())));
        QVERIFY(decoded.width() >= panel.width());
        QCOMPARE(qRound(decoded.width() * 3.0 / decoded.height()), 4); // its shape kept
        QVERIFY(w.server.requests().isEmpty()); // a file at hand is not fetched
    }

    // By default a PDF opens in the viewer service's window from a temporary
    // copy that goes when that window closes; the overlay steps aside.
    void pdfOpensInTheViewerWindow()
    {
        World w;
        const QByteArray document = pdf();
        w.serve(QStringLiteral("/files/bill"), document);
        DocumentViewer::Options o = stored(QStringLiteral("/files/bill"), QStringLiteral("Bill 42"));
        o.pdf = DocumentViewer::PdfPlace::Window;
        QPointer<DocumentViewer> viewer = w.open(o);
        QVERIFY(waitUntil([&] { return !viewer; }));
        QCOMPARE(w.pdfs.windows.size(), 1);
        QCOMPARE(w.pdfs.windows.first().bytes, document);
        QCOMPARE(w.pdfs.windows.first().title, QStringLiteral("ID proof"));
        QCOMPARE(QFileInfo(w.pdfs.windows.first().path).fileName(), QStringLiteral("Bill_42.pdf"));
        QCOMPARE(DocumentFiles::temporaryCopies(), QStringList{w.pdfs.windows.first().path});
        w.pdfs.closeWindow(w.pdfs.windows.first().path);
        QVERIFY(!QFile::exists(w.pdfs.windows.first().path));
        QVERIFY(DocumentFiles::temporaryCopies().isEmpty());

        // A document the service refuses stays in the overlay, with why, and leaves no copy.
        w.pdfs.refusal = QStringLiteral("the PDF is protected by a password");
        viewer = w.open(o);
        QVERIFY(World::settled(viewer));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Unreadable);
        QCOMPARE(viewer->message(), QStringLiteral("Failed to load PDF"));
        VERIFY_TEXT_SEEN(viewer, viewer->message());
        QCOMPARE(viewer->detail(), w.pdfs.refusal);
        QVERIFY(DocumentFiles::temporaryCopies().isEmpty());
    }

    // A failed fetch says why and offers Retry; a retry that succeeds shows the file.
    void failedFetchSaysWhyAndRetries()
    {
        World w;
        int asked = 0;
        const QByteArray photo = picture({200, 100});
        w.server.on("GET", "/files/photo", [&](const ScriptedServer::Request &) {
            return ++asked == 1 ? ScriptedServer::json(404, R"({"error":"gone"})")
                                : ScriptedServer::Reply{200, photo, "image/png", {}, false};
        });
        const QPointer<DocumentViewer> viewer = w.open(stored(QStringLiteral("/files/photo"), QStringLiteral("photo.png")));
        QVERIFY(World::settled(viewer));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Failed);
        QCOMPARE(viewer->message(), QStringLiteral("Unable to load file"));
        VERIFY_TEXT_SEEN(viewer, viewer->message());
        QCOMPARE(viewer->detail(), QStringLiteral("HTTP Error: 404"));
        auto *retry = viewer->findChild<QPushButton *>(QStringLiteral("documentViewerMessageButton"));
        QVERIFY(retry && retry->isVisibleTo(viewer));
        QCOMPARE(retry->text(), QStringLiteral("Retry"));
        QTest::mouseClick(retry, Qt::LeftButton);
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Loading);
        QVERIFY(World::settled(viewer));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Picture);
        QCOMPARE(viewer->pictureView()->image().size(), QSize(200, 100));
        QCOMPARE(asked, 2);
    }

    // A server that never answers: the fetch ends at its time limit (virtual
    // time); one that ends after its viewer closed touches nothing.
    void fetchEndsAtItsTimeLimit()
    {
        World w;
        ScriptedServer::Reply never;
        never.silent = true;
        w.server.on("GET", "/files/slow", never);
        DocumentViewer::Options o = stored(QStringLiteral("/files/slow"), QStringLiteral("slow.png"));
        o.timeoutMs = 20000;
        o.fetchTexts.timeout = QStringLiteral("The file did not come in time.");
        QPointer<DocumentViewer> viewer = w.open(o);
        TestTime::advance(19000);
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Loading);
        QVERIFY(World::settled(viewer));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Failed);
        QCOMPARE(viewer->detail(), o.fetchTexts.timeout);

        viewer->finish();
        QPointer<DocumentViewer> closed = w.open(o);
        closed->finish();
        QVERIFY(waitUntil([&] { return !closed; }));
        TestTime::advance(21000);
        QVERIFY(!w.window.findChild<DocumentViewer *>());
    }

    // The token goes only below the service host: other paths are refused
    // before anything is sent.
    void tokenGoesNowhereElse_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("relative, climbing") << "../secret.png";
        QTest::newRow("climbing inside") << "/institute/guest_document/../../etc/passwd";
        QTest::newRow("climbing, encoded") << "/institute/%2e%2e/config";
        QTest::newRow("another host") << "//evil.test/steal.png";
        QTest::newRow("a full address") << "https://evil.test/a.png";
        QTest::newRow("backslashes") << "/institute\\..\\x.png";
        QTest::newRow("nothing") << "";
    }
    void tokenGoesNowhereElse()
    {
        QFETCH(QString, path);
        World w;
        const QPointer<DocumentViewer> viewer = w.open(stored(path, QStringLiteral("x.png")));
        QVERIFY(World::settled(viewer));
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Failed);
        QCOMPARE(viewer->detail(), QStringLiteral("The file's address is not one of the service's."));
        QVERIFY(w.server.requests().isEmpty());
    }

    // Without a session nothing is sent; a refused token ends the session.
    // Either way the viewer closes, and the file is not shown.
    void lostSessionClosesTheViewer_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("no token") << false;
        QTest::newRow("token refused") << true;
    }
    void lostSessionClosesTheViewer()
    {
        QFETCH(bool, signedIn);
        World w(signedIn);
        w.server.on("GET", "/files/photo", ScriptedServer::json(401, R"({"error":"expired"})"));
        const QPointer<DocumentViewer> viewer = w.open(stored(QStringLiteral("/files/photo"), QStringLiteral("photo.png")));
        QVERIFY(waitUntil([&] { return !viewer; }));
        QCOMPARE(w.server.requests().size(), signedIn ? 1 : 0);
        QVERIFY(!await(AuthService::isLoggedIn()));
    }

    // "Download" saves the bytes the viewer holds (no second fetch) under a
    // name with the extension its content calls for, says so in the viewer,
    // and is off while the save dialog is open; a cancelled dialog writes nothing.
    void savesTheFileItHolds()
    {
        World w;
        const QByteArray photo = picture({120, 80});
        w.serve(QStringLiteral("/files/front"), photo);
        DocumentViewer::Options o = stored(QStringLiteral("/files/front"), QStringLiteral("Aadhaar front"));
        o.texts.download = QStringLiteral("Download Document");
        o.texts.saveTitle = QStringLiteral("Save ID proof");
        const QPointer<DocumentViewer> viewer = w.open(o);
        QVERIFY(!viewer->downloadButton()->isEnabled()); // nothing to save yet
        QVERIFY(World::settled(viewer));
        QVERIFY(viewer->downloadButton()->isEnabled());

        ScriptedFileSelector files;
        QTest::mouseClick(viewer->downloadButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return files.open() == 1; }));
        QVERIFY(!viewer->downloadButton()->isEnabled());
        QCOMPARE(files.asked.first().request.suggestedName, QStringLiteral("Aadhaar_front.png"));
        QCOMPARE(files.asked.first().request.title, QStringLiteral("Save ID proof"));
        const QString target = w.env.dir.filePath(QStringLiteral("front"));
        files.answer(target);
        QVERIFY(waitUntil([&] { return viewer->downloadButton()->isEnabled(); }));
        QFile saved(target + QStringLiteral(".png"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), photo);
        QCOMPARE(viewer->notice(), QStringLiteral("Saved to ") + QDir::toNativeSeparators(saved.fileName()));
        QVERIFY(viewer->findChild<QLabel *>(QStringLiteral("documentViewerNotice"))->isVisibleTo(viewer));
        VERIFY_SEEN(viewer->findChild<QLabel *>(QStringLiteral("documentViewerNotice")));
        QCOMPARE(w.server.requests().size(), 1);

        files.answers = {std::nullopt};
        QTest::mouseClick(viewer->downloadButton(), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return viewer->notice() == QStringLiteral("Download cancelled"); }));
        VERIFY_TEXT_SEEN(viewer, viewer->notice());
        QCOMPARE(QDir(w.env.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("front.png")});
    }
};

TESSA_TEST_MAIN(TestDocumentViewer)
#include "test_document_viewer.moc"
