// The PDF viewer service: a real PDF shown in a window of its own with its
// pages and zoom controls, refusals in words for files it cannot show, and
// a document shown from a temporary copy that goes with its window.
#include "core/app_services.h"
#include "platform/pdf_viewer.h"
#include "test_env.h"
#include "test_main.h"
#include "test_pdfs.h"
#include "ui/document_files.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPdfWriter>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {
// The bytes are built fresh at each call. The second page gives paging somewhere to go, and the
// first 200 bytes of the same PDF serve as the damaged file in the refusal tests.
QByteArray twoPagePdf() { return TestPdfs::pages({QStringLiteral("Fee receipt, page one"), QStringLiteral("Page two")}); }

// Three pages leave room for two forward turns by different means, a key and then a wheel, before
// the end is met.
QByteArray threePagePdf() { return TestPdfs::pages({QStringLiteral("Page 1"), QStringLiteral("Page 2"), QStringLiteral("Page 3")}); }

// Returns the path written, or an empty string when the file cannot be opened or takes fewer bytes
// than given. Empty bytes are no failure: write() returns 0, which equals their size, and an empty
// file is left. The QFile closes as the function returns, so the caller finds the content on disk.
QString writeFile(const TestEnv &env, const QString &name, const QByteArray &bytes)
{
    const QString path = env.dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// The label is found by its object name. Without one the text is empty, so a comparison fails with
// a message instead of the test crashing on a null pointer.
QString pageText(QWidget *window)
{
    auto *label = window->findChild<QLabel *>(QStringLiteral("pageLabel"));
    return label ? label->text() : QString();
}
} // namespace

// Each test builds a viewer of its own, so its window count starts from nothing. The controls are
// reached by object name ("pdfView", "pageLabel", "nextPage" and so on), so renaming one in the
// viewer breaks these tests although the program still compiles.
class TestPdfViewer : public QObject
{
    Q_OBJECT

private slots:
    void showsTheDocumentInItsOwnWindow()
    {
        TestEnv env;
        WindowPdfViewer viewer;
        const QString path = writeFile(env, QStringLiteral("receipt.pdf"), twoPagePdf());
        QVERIFY(!path.isEmpty());

        // show() answers with an empty string when the document is shown, and with the refusal in
        // words otherwise.
        QCOMPARE(viewer.show(path, QStringLiteral("Fee receipt")), QString());
        QCOMPARE(viewer.windows().size(), 1);
        QWidget *window = viewer.windows().first();
        QVERIFY(window->isWindow());
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Fee receipt"));
        auto *view = window->findChild<QPdfView *>(QStringLiteral("pdfView"));
        // QVERIFY returns from the test when it fails, so the lines below never follow a null view
        // or document.
        QVERIFY(view && view->document());
        QCOMPARE(view->document()->pageCount(), 2);
        QCOMPARE(view->document()->status(), QPdfDocument::Status::Ready);
        QCOMPARE(pageText(window), QStringLiteral("Page 1 of 2"));

        // Paging stops at either end.
        auto *next = window->findChild<QToolButton *>(QStringLiteral("nextPage"));
        auto *previous = window->findChild<QToolButton *>(QStringLiteral("previousPage"));
        QVERIFY(next && previous);
        next->click();
        QCOMPARE(pageText(window), QStringLiteral("Page 2 of 2"));
        next->click();
        QCOMPARE(pageText(window), QStringLiteral("Page 2 of 2"));
        // From page 2 the first click reaches page 1 and the second must change nothing.
        previous->click();
        previous->click();
        QCOMPARE(pageText(window), QStringLiteral("Page 1 of 2"));

        // Zooming leaves the fitted width; "Fit width" brings it back.
        QCOMPARE(view->zoomMode(), QPdfView::ZoomMode::FitToWidth);
        window->findChild<QToolButton *>(QStringLiteral("zoomIn"))->click();
        QCOMPARE(view->zoomMode(), QPdfView::ZoomMode::Custom);
        // QPdfView applies its factor only in Custom mode, so the mode has to change along with
        // the factor for the zoom to be seen.
        QVERIFY(view->zoomFactor() > 1.0);
        window->findChild<QToolButton *>(QStringLiteral("fitWidth"))->click();
        QCOMPARE(view->zoomMode(), QPdfView::ZoomMode::FitToWidth);
        // grab() paints the window into a pixmap, so the drawing code runs once here; only a null
        // picture fails, whatever it shows.
        QVERIFY(!window->grab().isNull());

        // A second document gets a window of its own; closing one tells which.
        QCOMPARE(viewer.show(path, QString()), QString());
        QCOMPARE(viewer.windows().size(), 2);
        QCOMPARE(viewer.windows().last()->windowTitle(), QStringLiteral("receipt.pdf"));
        // The spy records only what is emitted after it is made, so it has to stand before
        // close().
        QSignalSpy closed(&viewer, &PdfViewer::closed);
        window->close();
        // No event loop is running between these lines, so a deletion put off with deleteLater()
        // would still be waiting. Delivering it by hand completes the window's end before the
        // signal and the list are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(closed.size(), 1);
        // The signal carries the path given to show(), not the window's title.
        QCOMPARE(closed.first().first().toString(), path);
        QCOMPARE(viewer.windows().size(), 1);
    }

    void refusesWhatItCannotShow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Tells the "missing" and "empty" rows apart: both hold no bytes, but only the second has
        // a file on disk, and their refusals differ.
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("missing") << QByteArray() << false << "the file cannot be found";
        // The space after \x04 matters: a hexadecimal escape takes in every hex digit that
        // follows, so an "a" straight after it would become part of the number.
        QTest::newRow("not a PDF") << QByteArray("PK\x03\x04 a workbook") << true << "the file is not a readable PDF";
        // The opening bytes are those of a real PDF, so looking at the start of the file is not
        // enough to refuse this one.
        QTest::newRow("cut short") << twoPagePdf().left(200) << true << "the file is not a readable PDF";
        QTest::newRow("empty") << QByteArray() << true << "the file is not a readable PDF";
    }
    void refusesWhatItCannotShow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        QFETCH(QString, refusal);
        TestEnv env;
        WindowPdfViewer viewer;
        const QString path = exists ? writeFile(env, QStringLiteral("bad.pdf"), bytes) : env.dir.filePath(QStringLiteral("none.pdf"));
        QCOMPARE(viewer.show(path, QStringLiteral("Bill")), refusal);
        // A refusal must leave no empty window in the viewer's list.
        QVERIFY(viewer.windows().isEmpty());
    }

    // Inside a page: the same pages and controls from the bytes themselves,
    // no window and no file; what cannot be shown is refused in words.
    void embedsThePagesInAPage()
    {
        TestEnv env;
        WindowPdfViewer viewer;
        QWidget page;
        QString refusal;
        // The QPointer turns null if the widget is deleted, so the check below sees a live widget.
        // The page is its parent and deletes it at the end of the test.
        QPointer<QWidget> pages = viewer.embed(twoPagePdf(), &page, &refusal);
        QVERIFY(pages);
        QCOMPARE(refusal, QString());
        QCOMPARE(pages->parentWidget(), &page);
        QVERIFY(viewer.windows().isEmpty());
        auto *view = pages->findChild<QPdfView *>(QStringLiteral("pdfView"));
        QVERIFY(view && view->document());
        QCOMPARE(view->document()->pageCount(), 2);
        QCOMPARE(pageText(pages), QStringLiteral("Page 1 of 2"));
        pages->findChild<QToolButton *>(QStringLiteral("nextPage"))->click();
        QCOMPARE(pageText(pages), QStringLiteral("Page 2 of 2"));

        for (const QByteArray &bad : {QByteArray("PK\x03\x04 a workbook"), twoPagePdf().left(200), QByteArray()}) {
            // Emptied at each turn, so the text of the turn before cannot pass for this one's
            // refusal.
            refusal.clear();
            QVERIFY(!viewer.embed(bad, &page, &refusal));
            QCOMPARE(refusal, QStringLiteral("the file is not a readable PDF"));
        }
        // The search goes through all descendants: the one view is that of the good document, and
        // the three refused ones left nothing half built in the page.
        QCOMPARE(page.findChildren<QPdfView *>().size(), 1);
    }

    // Asked for one page at a time, the pages show singly and fitted, and
    // turn with the arrow keys, a sideways scroll and the buttons; the page
    // line, clicked, takes the number of a page to go to.
    void onePageAtATimeTurnsSideways()
    {
        TestEnv env;
        WindowPdfViewer viewer;
        QWidget page;
        page.resize(600, 500);
        QString refusal;
        QPointer<QWidget> pages = viewer.embed(threePagePdf(), &page, &refusal);
        QVERIFY(pages);
        auto *view = pages->findChild<QPdfView *>(QStringLiteral("pdfView"));
        QCOMPARE(view->pageMode(), QPdfView::PageMode::MultiPage);
        // Set by name through QObject's properties, so the caller needs only a QWidget. The view
        // must have changed by the time the call returns, as no events are processed before the
        // checks.
        pages->setProperty("onePageAtATime", true);
        QCOMPARE(view->pageMode(), QPdfView::PageMode::SinglePage);
        QCOMPARE(view->zoomMode(), QPdfView::ZoomMode::FitInView);
        QCOMPARE(view->pageSpacing(), 0);
        // A child counts as visible only when its parents are shown, so the isVisible() checks
        // further down depend on this.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        // QPdfView is a scroll area: mouse and wheel input arrives at its viewport, so the events
        // are sent there and not to the view.
        QTest::keyClick(view->viewport(), Qt::Key_Right);
        QCOMPARE(pageText(pages), QStringLiteral("Page 2 of 3"));
        // The navigator counts pages from 0 and the label from 1, so index 1 is "Page 2 of 3".
        QCOMPARE(view->pageNavigator()->currentPage(), 1);
        // The pixel delta is empty and the angle delta is -120 across, one notch of a common
        // wheel. That one notch must turn exactly one page forward, from 2 to 3.
        QWheelEvent sideways(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(-120, 0),
                             Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view->viewport(), &sideways);
        QCOMPARE(pageText(pages), QStringLiteral("Page 3 of 3"));
        QTest::keyClick(view->viewport(), Qt::Key_Right); // no page after the last
        QCOMPARE(pageText(pages), QStringLiteral("Page 3 of 3"));
        QTest::keyClick(view->viewport(), Qt::Key_Left);
        QCOMPARE(pageText(pages), QStringLiteral("Page 2 of 3"));

        auto *label = pages->findChild<QLabel *>(QStringLiteral("pageLabel"));
        auto *number = pages->findChild<QSpinBox *>(QStringLiteral("pageNumber"));
        QVERIFY(label && number);
        QVERIFY(!number->isVisible());
        QTest::mouseClick(label, Qt::LeftButton);
        QVERIFY(number->isVisible());
        QVERIFY(!label->isVisible());
        // The box opens on the page now shown and cannot go past the last one.
        QCOMPARE(number->value(), 2);
        QCOMPARE(number->maximum(), 3);
        // Selecting first makes the typed 1 replace the 2; otherwise it would join it as "12" or
        // "21", both above the maximum of 3.
        number->selectAll();
        QTest::keyClicks(number, QStringLiteral("1"));
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(view->pageNavigator()->currentPage(), 0);
        QVERIFY(label->isVisible());
        QCOMPARE(pageText(pages), QStringLiteral("Page 1 of 3"));
    }

    // A made document shown from a temporary copy, removed with its window.
    void documentShownFromACopyThatGoesWithItsWindow()
    {
        TestEnv env;
        WindowPdfViewer viewer;
        // DocumentFiles::view() is given no viewer, so the one to use is set in AppServices
        // beforehand.
        AppServices::setPdfViewer(&viewer);
        QCOMPARE(DocumentFiles::view(twoPagePdf(), QStringLiteral("Bill_42.pdf"), QStringLiteral("Bill 42")), QString());
        QCOMPARE(viewer.windows().size(), 1);
        // The list is kept from before the window closes, because the path is still needed to ask
        // whether the file has gone.
        const QStringList copies = DocumentFiles::temporaryCopies();
        QCOMPARE(copies.size(), 1);
        QVERIFY(QFile::exists(copies.first()));
        viewer.windows().first()->close();
        // The copy's removal is tied to the window's end, so the put-off deletion must be
        // delivered before the file is looked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QFile::exists(copies.first()));
        QVERIFY(DocumentFiles::temporaryCopies().isEmpty());

        // A document the viewer refuses leaves no copy behind.
        QCOMPARE(DocumentFiles::view("not a pdf", QStringLiteral("Bill_43.pdf"), QStringLiteral("Bill 43")),
                 QStringLiteral("the file is not a readable PDF"));
        QVERIFY(DocumentFiles::temporaryCopies().isEmpty());
        // The viewer is a local of this test, so the pointer to it is taken back before it is
        // destroyed.
        AppServices::setPdfViewer(nullptr);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc file is included here, after the
// class it describes.
TESSA_TEST_MAIN(TestPdfViewer)
#include "test_pdf_viewer.moc"
