// The parts loaded the first time they are needed: the PDF pages, the print
// dialog and video playback come from libraries beside the platform library,
// and what is not there is told in words instead of crashing.
#include "platform/late_library.h"
#include "platform/pdf_pages.h"
#include "platform/print_dialog.h"
#include "platform/video_playback.h"
#include "test_main.h"

#include <QDialog>
#include <QPagedPaintDevice>
#include <QPointer>
#include <QTest>
#include <QWidget>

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
        QVERIFY(!player->isFullScreen());
        // As the video view lets go of them: the player first, then its picture.
        delete player.data();
        delete picture;
    }
};

TESSA_TEST_MAIN(TestLateLibraries)
#include "test_late_libraries.moc"
