/*
 * Opens ImageViewer over a plain window and drives its ZoomPanView with synthetic wheel, mouse and
 * key events, then puts picture files through ImagePicker::applyLimits and reads back what comes
 * out. Pictures are generated in code and saved into temporary folders. The network tests point at
 * a ScriptedServer and wait with waitUntil for the outcome. ImageStore and the QImageReader
 * allocation limit are shared by the whole process, so the tests that touch them clear or restore
 * them.
 */
#include "logo_fixture.h"
#include "test_env.h"
#include "test_pictures.h"

#include "ui/image_picker.h"
#include "ui/image_viewer.h"
#include "test_main.h"

#include <QImageReader>
#include <QImageWriter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

// sendEvent delivers before it returns, so the zoom can be read right after the call and the event
// may live on the stack. A delta of 120 is one notch of an ordinary mouse wheel; the pixel delta
// stays null, so the angle alone carries the movement.
void wheel(QWidget *w, QPoint at, int delta)
{
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

QImage picture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // Noise-free but detailed enough that JPEG quality matters.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (x ^ y) % 256));
    return image;
}

} // namespace

class TestImageViewer : public QObject
{
    Q_OBJECT
private slots:
    void zoomStaysWithinBounds_data()
    {
        QTest::addColumn<double>("minZoom");
        QTest::addColumn<double>("maxZoom");
        QTest::newRow("logo 0.5-4") << 0.5 << 4.0;
        QTest::newRow("photo 0.8-5") << 0.8 << 5.0;
    }
    void zoomStaysWithinBounds()
    {
        QFETCH(double, minZoom);
        QFETCH(double, maxZoom);
        QWidget window;
        window.resize(1000, 700);
        window.show();
        ImageViewer::Options options;
        options.title = "Photo";
        options.image = picture({400, 200});
        options.minZoom = minZoom;
        options.maxZoom = maxZoom;
        options.widthFraction = 0.5;
        options.heightFraction = 0.5;
        // The panel takes its fractions from the window: 0.5 x 1000 by 0.5 x 700 gives the 500 x
        // 350 checked next. With the picture handed over in options.image there is nothing to
        // fetch, so the viewer is not loading straight after open().
        auto *viewer = ImageViewer::open(&window, options);
        QCOMPARE(viewer->panel()->size(), QSize(500, 350));
        ZoomPanView *view = viewer->view();
        QVERIFY(!viewer->isLoading());
        // Fitted whole: the wide picture spans the view's width.
        QCOMPARE(qRound(view->imageRect().width()), view->width());
        // More notches than either row's range needs, so the last ones push against the limit. The
        // way down gets twice as many because it starts from the maximum and has to cross the
        // whole range.
        for (int i = 0; i < 30; ++i)
            wheel(view, view->rect().center(), 120);
        QCOMPARE(view->zoom(), maxZoom);
        for (int i = 0; i < 60; ++i)
            wheel(view, view->rect().center(), -120);
        QCOMPARE(view->zoom(), minZoom);
        // Smaller than the view: it stays centred, a drag cannot move it.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(50, 50));
        QTest::mouseMove(view, QPoint(150, 120));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(150, 120));
        QCOMPARE(view->imageRect().center(), QRectF(view->rect()).center());
    }

    void zoomKeepsAnchorAndPanIsBounded()
    {
        QWidget window;
        window.resize(1000, 700);
        window.show();
        ImageViewer::Options options;
        options.image = picture({400, 400});
        auto *viewer = ImageViewer::open(&window, options);
        ZoomPanView *view = viewer->view();
        // The anchor sits off centre, so a zoom that grew the picture about the view's middle
        // would fail the checks below.
        const QPointF anchor(view->width() / 2.0 + 40, view->height() / 2.0 + 30);
        const QRectF before = view->imageRect();
        // Where the anchor falls in the picture, as a fraction of its width and height. With a
        // left edge at 100, a width of 300 and an anchor at 250 it is 0.5; at three times the
        // width, 900, the left edge has to land on -200 to keep it 0.5.
        const QPointF share((anchor.x() - before.left()) / before.width(), (anchor.y() - before.top()) / before.height());
        view->setZoom(3.0, anchor); // larger than the view both ways, so nothing is clamped
        const QRectF after = view->imageRect();
        QCOMPARE(qRound((anchor.x() - after.left()) / after.width() * 1000), qRound(share.x() * 1000));
        QCOMPARE(qRound((anchor.y() - after.top()) / after.height() * 1000), qRound(share.y() * 1000));
        // A long drag stops where the picture's edge meets the view's edge.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(view, QPoint(900, 600));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(900, 600));
        // Dragging right and down uncovers the picture's top-left corner, so left and top are the
        // edges that stop at 0.
        QCOMPARE(qRound(view->imageRect().left()), 0);
        QCOMPARE(qRound(view->imageRect().top()), 0);
        // Double click returns to the fitted picture.
        QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(view->zoom(), 1.0);
        QCOMPARE(view->imageRect().center(), QRectF(view->rect()).center());
        // Escape and a click beside it close it.
        QTest::keyClick(viewer, Qt::Key_Escape);
        // The viewer may leave the window's children only after the event loop has run, hence the
        // wait; viewer and view must not be used past this point.
        QVERIFY(waitUntil([&] { return !window.findChild<ImageViewer *>(); }));
    }

    void fetchesProtectedFilesWithTheSessionToken()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "owner@example.com", "gym", "t");
        // The store is one instance for the whole process; a picture left in it could be answered
        // without a request.
        ImageStore::instance().clear();
        const QByteArray png = logoPng({800, 500});
        server.on("GET", "/files/photo.png", ScriptedServer::Reply{200, png, "image/png", {}, false});
        QWidget window;
        window.resize(1000, 700);
        window.show();
        ImageViewer::Options options;
        // The address has no host: it is resolved against the service host set above, which is how
        // it reaches the scripted server.
        options.url = QUrl("/files/photo.png");
        options.access = ImageStore::Access::Session;
        options.minZoom = 0.8;
        options.maxZoom = 5.0;
        auto *viewer = ImageViewer::open(&window, options);
        QVERIFY(viewer->isLoading());
        QVERIFY(waitUntil([&] { return !viewer->isLoading(); }));
        QVERIFY(!viewer->hasFailed());
        QCOMPARE(viewer->view()->image().size(), QSize(800, 500));
        // value(0) yields an empty request when none arrived, so a missing fetch shows up as a
        // failed comparison, not as an index out of range.
        QCOMPARE(server.requestsTo("/files/photo.png").value(0).header("authorization"), QByteArray("Bearer t"));
        // Pictures fetched with a token are not handed to a plain request for the same address.
        const QUrl plain(server.baseUrl().toString() + "files/photo.png");
        QCOMPARE(ImageStore::instance().state(plain), ImageStore::State::None);
        ImageStore::instance().clear();
    }

    void fetchTimeLimit()
    {
        TestEnv env;
        ScriptedServer server;
        ScriptedServer::Reply never;
        // The server takes the request and never answers, so the failure has to come from the
        // client's own time limit.
        never.silent = true;
        server.on("GET", "/slow.png", never);
        RemoteImage fetch(QUrl(server.baseUrl().toString() + "slow.png"));
        QString error;
        connect(&fetch, &RemoteImage::failed, [&](const QString &e) { error = e; });
        fetch.start();
        QVERIFY(waitUntil([&] { return !error.isEmpty(); }));
    }

    // maxWidth 0 means no bound, and copied tells whether a new file is expected. PNG is lossless,
    // so quality 80 gives no reason to rewrite it; the two PNG rows differ by their width bound
    // alone.
    void pickerLimits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<int>("width");
        QTest::newRow("jpeg at 80 gets smaller") << "photo.jpg" << QByteArray("JPEG") << 80 << 0 << true << 600;
        QTest::newRow("jpeg at 100 untouched") << "photo.jpg" << QByteArray("JPEG") << 100 << 0 << false << 600;
        QTest::newRow("png keeps its quality") << "logo.png" << QByteArray("PNG") << 80 << 0 << false << 600;
        QTest::newRow("png wider than allowed") << "logo.png" << QByteArray("PNG") << 80 << 300 << true << 300;
    }
    void pickerLimits()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(int, quality);
        QFETCH(int, maxWidth);
        QFETCH(bool, copied);
        QFETCH(int, width);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY(picture({600, 400}).save(path, format, 100));
        const QByteArray original = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        ImagePicker::Options options;
        options.imageQuality = quality;
        options.maxWidth = maxWidth;
        // Kept outside the block because the path is checked again after picked is gone.
        QString copyPath;
        {
            // picked holds the temporary copy: when the block ends the copy is deleted, so a
            // caller has to keep the result alive until the file has been read or sent.
            const auto picked = ImagePicker::applyLimits(path, options);
            QVERIFY(picked.ok());
            copyPath = picked->path;
            QCOMPARE(copyPath != path, copied);
            QCOMPARE(QFileInfo(copyPath).fileName(), name); // the name goes to the server
            QCOMPARE(QImageReader(copyPath).size().width(), width);
            if (copied && maxWidth == 0)
                QVERIFY(QFileInfo(copyPath).size() < original.size());
        }
        // The user's own file is never changed; a copy goes with its holder.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), original);
        // Without a copy, copyPath is the original itself, which has to remain, so its absence is
        // checked for copies alone.
        if (copied)
            QVERIFY(!QFileInfo::exists(copyPath));
    }

    // A two-colour logo saved one bit a pixel, made narrower before it is
    // sent, goes in its own colours, not dithered to black and white.
    void aTwoColourPictureMadeNarrowerKeepsItsColours()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("logo.png"));
        const QColor orange(0xFF, 0xA5, 0x00), teal(0x00, 0x80, 0x80);
        QVERIFY(TestPictures::halves({600, 400}, orange, teal, TestPictures::Depth::OneBit).save(path, "PNG"));
        ImagePicker::Options options;
        // 600 x 400 held to 150 wide is a quarter, hence the 150 x 100 below.
        options.maxWidth = 150;
        const auto picked = ImagePicker::applyLimits(path, options);
        QVERIFY(picked.ok());
        QVERIFY(picked->path != path);
        const QImage sent(picked->path);
        QCOMPARE(sent.size(), QSize(150, 100));
        // 37 and 112 are the middles of the two 75-pixel halves, well away from the seam where
        // scaling blends the colours; near() allows for small shifts.
        QVERIFY(TestPictures::near(sent.pixel(37, 50), orange));
        QVERIFY(TestPictures::near(sent.pixel(112, 50), teal));
    }

    // A phone's photo is larger than a picture may be when decoded whole (the
    // reader's allocation limit, made small here): a bounded pick decodes it
    // scaled, turned as the camera says; a pick that would only lower the
    // quality passes it on unchanged rather than refusing it.
    void largePhotosArePicked_data()
    {
        QTest::addColumn<int>("maxSide");
        QTest::addColumn<bool>("turned");
        QTest::addColumn<QSize>("expected"); // 0x0: the original file
        // 500 / 2400 brings 1800 down to 375; turned, the photo counts as 1800 x 2400 and comes
        // out as 375 x 500.
        QTest::newRow("bounded") << 500 << false << QSize(500, 375);
        QTest::newRow("bounded, turned by its camera") << 500 << true << QSize(375, 500);
        QTest::newRow("quality only") << 0 << false << QSize();
    }
    void largePhotosArePicked()
    {
        QFETCH(int, maxSide);
        QFETCH(bool, turned);
        QFETCH(QSize, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("camera.jpg"));
        QImageWriter writer(path, "jpeg");
        // This records the turn as orientation data in the JPEG; the stored pixels stay 2400 x
        // 1800.
        if (turned)
            writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(writer.write(picture({2400, 1800})));
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(8); // MB: 2400 x 1800 x 4 bytes is about 16
        // The limit holds for the whole process and QVERIFY returns from the function on failure,
        // so the guard puts the old value back on every way out.
        const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
        QVERIFY(QImageReader(path).read().isNull()); // whole, it is refused

        ImagePicker::Options options;
        options.imageQuality = 80;
        options.maxWidth = options.maxHeight = maxSide;
        const auto picked = ImagePicker::applyLimits(path, options);
        // The message is built even on success, so error() is asked for only when there is one.
        QVERIFY2(picked.ok(), qPrintable(picked.ok() ? QString() : picked.error()));
        if (expected.isEmpty()) {
            QCOMPARE(picked->path, path);
            return;
        }
        QVERIFY(picked->path != path);
        QImageReader copy(picked->path);
        // With the transform applied, a copy with turned pixels and one carrying orientation data
        // measure alike.
        copy.setAutoTransform(true);
        QCOMPARE(copy.read().size(), expected);
    }
};

TESSA_TEST_MAIN(TestImageViewer)
#include "test_image_viewer.moc"
