// The parts loaded the first time they are needed: the PDF pages, the print
// dialog, video playback, the network monitor, the key store's jobs and the zip archives come
// from libraries beside the platform library, and what is not there is told
// in words instead of crashing.
#include "platform/connectivity.h"
#include "platform/late_library.h"
#include "platform/load_only_pages.h"
#include "platform/pdf_pages.h"
#include "platform/print_dialog.h"
#include "platform/secure_store.h"
#include "platform/video_playback.h"
#include "platform/zip_archive.h"
#include "test_env.h"
#include "test_main.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

#if defined(Q_OS_LINUX)
#include "loaded_libraries.h"

#include <dlfcn.h>
#endif

class TestLateLibraries : public QObject
{
    Q_OBJECT

private slots:
    void entriesAreFoundAndAbsencesTold()
    {
        QString problem;
        QVERIFY2(LateLibrary::resolve(PdfPages::kLibrary, PdfPages::kFromFile, &problem), qPrintable(problem));
        QVERIFY(LateLibrary::resolve(PdfPages::kLibrary, PdfPages::kFromBytes, &problem));
        QVERIFY(LateLibrary::resolve(PrintDialog::kLibrary, PrintDialog::kEntry, &problem));
        QVERIFY(LateLibrary::resolve(kVideoPlaybackLibrary, kVideoPlaybackEntry, &problem));
        QVERIFY(LateLibrary::resolve(NetworkMonitor::kLibrary, NetworkMonitor::kEntry, &problem));
        QVERIFY(LateLibrary::resolve(KeyStoreJob::kLibrary, KeyStoreJob::kEntry, &problem));
        QVERIFY(LateLibrary::resolve(ZipArchive::kLibrary, ZipArchive::kOpen, &problem));
        QVERIFY(LateLibrary::resolve(ZipArchive::kLibrary, ZipArchive::kWrite, &problem));

        QVERIFY(!LateLibrary::resolve(PdfPages::kLibrary, "tessarivolund_no_such_entry", &problem));
        QVERIFY(!problem.isEmpty());
        problem.clear();
        QVERIFY(!LateLibrary::resolve("no-such-part", PdfPages::kFromFile, &problem));
        QVERIFY(!problem.isEmpty());
    }

    // The dialog opens over the page without waiting; the drawing runs only
    // once it is accepted, onto the printer it chose.
    void thePrintDialogDrawsOnlyWhenAccepted()
    {
        QWidget page;
        QList<QPagedPaintDevice *> drawnOn;
        QString problem;
        QVERIFY2(PrintDialog::open(&page, [&](QPagedPaintDevice *printer) { drawnOn.append(printer); }, &problem),
                 qPrintable(problem));
        QPointer<QDialog> dialog = page.findChild<QDialog *>();
        QVERIFY(dialog);
        QVERIFY(drawnOn.isEmpty());
        dialog->done(QDialog::Accepted);
        QCOMPARE(drawnOn.size(), 1);
        QVERIFY(drawnOn.first());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);

        QVERIFY(PrintDialog::open(&page, [&](QPagedPaintDevice *printer) { drawnOn.append(printer); }));
        dialog = page.findChild<QDialog *>();
        QVERIFY(dialog);
        dialog->done(QDialog::Rejected);
        QCOMPARE(drawnOn.size(), 1);
    }

    // Through its library, the system key store answers; where none does (no
    // session bus here), the store keeps the session for this run only.
    void theKeyStoreWithoutAStoreKeepsTheSessionForTheRun()
    {
        const QByteArray bus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tessarivolund-test-bus");
        const auto restore = qScopeGuard([&bus] { qputenv("DBUS_SESSION_BUS_ADDRESS", bus); });
        KeychainSecureStore store(QStringLiteral("tessarivolund-test"));
        QCOMPARE(await(store.write(QStringLiteral("token"), QStringLiteral("t1"))), QString());
        QVERIFY(store.sessionOnly());
        const SecureRead read = await(store.read(QStringLiteral("token")));
        QVERIFY(read.ok());
        QCOMPARE(read.value, std::optional<QString>(QStringLiteral("t1")));
        QCOMPARE(await(store.remove(QStringLiteral("token"))), QString());
        QCOMPARE(await(store.read(QStringLiteral("token"))).value, std::nullopt);
    }

    // Once the client's libraries are loaded their relocation tables leave
    // the process's memory; read again, they are what the file holds. Qt's
    // libraries, from elsewhere, keep theirs.
    void relocationTablesLeaveOnceLoaded()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("reads the process's page map");
#else
        Dl_info platform{};
        QVERIFY(dladdr(reinterpret_cast<void *>(&LateLibrary::resolve), &platform) && platform.dli_fname);
        const QString folder = QFileInfo(QString::fromLocal8Bit(platform.dli_fname)).absolutePath();
        QList<LoadedLibrary> ours, qtCore;
        for (const LoadedLibrary &library : loadedLibraries()) {
            if (QFileInfo(library.path).absolutePath() == folder && QFileInfo(library.path).fileName().startsWith(u"libtessarivolund-"))
                ours << library;
            if (QFileInfo(library.path).fileName().startsWith(u"libQt6Core.so"))
                qtCore << library;
        }
        QVERIFY(ours.size() >= 3);
        QCOMPARE(qtCore.size(), 1);
        const std::optional<LoadedSection> qtTables = sectionOf(qtCore.first(), ".rela.dyn");
        QVERIFY(qtTables);
        int qtWhole = 0;
        const int qtPresent = presentPages(*qtTables, &qtWhole);
        // Read as Qt Core loaded, so resident (a read nearby may bring more back, never fewer).
        QVERIFY(qtPresent > 0);

        // However often asked (a late library loaded before has asked already).
        QVERIFY(LateLibrary::load(ZipArchive::kLibrary));
        LoadOnlyPages::release(folder);
        QCOMPARE(LoadOnlyPages::release(folder), 0);

        QList<std::pair<LoadedLibrary, LoadedSection>> tables;
        for (const LoadedLibrary &library : ours)
            for (const char *name : {".rela.dyn", ".relr.dyn"})
                if (const std::optional<LoadedSection> section = sectionOf(library, name))
                    tables.append({library, *section});
        int dropped = 0;
        for (const auto &[library, section] : tables) {
            int whole = 0;
            QCOMPARE(presentPages(section, &whole), 0);
            dropped += whole;
        }
        // Read only after: a page read brings its neighbours back with it.
        for (const auto &[library, section] : tables) {
            QFile file(library.path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.seek(qint64(section.from - library.base)));
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(section.from), qsizetype(section.size)), file.read(qint64(section.size)));
        }
        // The kit's and the screens' tables alone are hundreds of pages.
        QVERIFY2(dropped > 100, qPrintable(QString::number(dropped)));
        int qtWholeAfter = 0;
        QVERIFY(presentPages(*qtTables, &qtWholeAfter) >= qtPresent);
#endif
    }

    void aPlayerComesWithItsPicture()
    {
        QObject owner;
        QString problem;
        QPointer<VideoPlayback> player = VideoPlayback::create(&owner, &problem);
        QVERIFY2(player, qPrintable(problem));
        QCOMPARE(player->parent(), &owner);
        QWidget *picture = player->picture();
        QVERIFY(picture);
        QCOMPARE(player->picture(), picture);
        QVERIFY(!picture->parent());
        QVERIFY(!player->isPlaying());
        // As the video view lets go of them: the player first, then its picture.
        delete player.data();
        delete picture;
    }
};

TESSA_TEST_MAIN(TestLateLibraries)
#include "test_late_libraries.moc"
