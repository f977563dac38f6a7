#include "fresh_run.h"
#include "process_maps.h"
#include "platform/idle_code.h"
#include "platform/late_library.h"
#include "models/record_kind.h"
#include "platform/zip_archive.h"
#if defined(Q_OS_LINUX)
#include "loaded_libraries.h"
#endif
#include "test_main.h"
#include "core/clock.h"
#include "core/heap_use.h"
#include "my_app.h"
#include "ui/navigator.h"
#include "scripted_server.h"
#include "services/auth_service.h"
#include "test_env.h"
#include "test_pictures.h"
#include "test_time.h"
#include "ui/card_delegate.h"
#include "ui/icons.h"
#include "ui/image_picker.h"
#include "ui/image_store.h"
#include "ui/kept_files.h"
#include "ui/picture_reading.h"
#include "ui/search_field.h"
#include "ui/start_look.h"
#include "ui/theme.h"
#include "ui/sheet_caches.h"
#include "screens/account/account_look.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QImageReader>
#include <QImageWriter>
#include <QTest>
#include <QScopeGuard>
#include <QToolButton>

namespace {

QByteArray png(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ScriptedServer::Reply picture(QSize size, QColor color = Qt::red) { return {200, png(size, color), "image/png", {}, false}; }

QUrl at(const ScriptedServer &server, const QString &path) { return QUrl(server.baseUrl().toString() + path.mid(1)); }

// A fresh store for each case, forgotten afterwards.
struct StoreScope
{
    StoreScope() { ImageStore::instance().clear(); }
    ~StoreScope()
    {
        ImageStore::instance().clear();
        ImageStore::instance().setCacheLimitKiB(ImageStore::kDefaultCacheKiB);
    }
};

bool settled(const ImageStore::Source &source)
{
    const auto state = ImageStore::instance().state(source);
    return state == ImageStore::State::Ready || state == ImageStore::State::Failed;
}

} // namespace

class TestDesignKit : public QObject
{
    Q_OBJECT

private slots:
    // ---- icons

    void iconPixmapsAreDrawnOnceAndKeptByTheirLook()
    {
        Icons::clearCache();
        const QPixmap first = Icons::pixmap(Icons::search, Qt::black, 24, 2.0);
        QCOMPARE(first.size(), QSize(48, 48));
        QCOMPARE(first.devicePixelRatio(), 2.0);
        QCOMPARE(Icons::cachedCount(), 1);
        // The same look again comes from the cache: the very same pixmap data.
        QCOMPARE(Icons::pixmap(Icons::search, Qt::black, 24, 2.0).cacheKey(), first.cacheKey());
        QCOMPARE(Icons::cachedCount(), 1);
        // Each of glyph, colour, size and ratio makes its own entry.
        Icons::pixmap(Icons::close, Qt::black, 24, 2.0);
        Icons::pixmap(Icons::search, Qt::red, 24, 2.0);
        Icons::pixmap(Icons::search, Qt::black, 20, 2.0);
        Icons::pixmap(Icons::search, Qt::black, 24, 1.0);
        QCOMPARE(Icons::cachedCount(), 5);
        // A QIcon carries both ratios.
        const QIcon icon = Icons::icon(Icons::search, Qt::black, 16);
        QCOMPARE(icon.availableSizes().size(), 2);
        // Large ones are counted by their bytes: 256 x 256 pixels each, a
        // few fit, however many are drawn; the newest stays.
        Icons::clearCache();
        const int large = 128;
        const qsizetype oneLarge = qsizetype(large * 2) * (large * 2) * 4;
        for (int i = 0; i < 40; ++i)
            Icons::pixmap(Icons::search, QColor::fromRgb(i, 0, 0), large, 2.0);
        QVERIFY(Icons::cachedCount() >= 1);
        QVERIFY2(Icons::cachedCount() * oneLarge <= Icons::kCacheBytes, qPrintable(QString::number(Icons::cachedCount())));
        const QPixmap newest = Icons::pixmap(Icons::search, QColor::fromRgb(39, 0, 0), large, 2.0);
        QCOMPARE(Icons::pixmap(Icons::search, QColor::fromRgb(39, 0, 0), large, 2.0).cacheKey(), newest.cacheKey());
        Icons::clearCache();
    }

    void iconGlyphsAreDrawnInTheirColour()
    {
        if (!Icons::available())
            QSKIP("the icon font is not installed here");
        QVERIFY(!Icons::family().isEmpty());
        const QImage image = Icons::pixmap(Icons::checkCircle, QColor(0, 0, 255), 48, 1.0).toImage();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 200) {
                    ++inked;
                    QVERIFY(c.blue() > 200 && c.red() < 40);
                }
            }
        // A filled circle covers a good part of its square.
        QVERIFY2(inked > 48 * 48 / 3, qPrintable(QString::number(inked)));
        QCOMPARE(Icons::font(18).pixelSize(), 18);
        QCOMPARE(Icons::font(18).family(), Icons::family());
    }

    // A glyph is drawn on its own, not laid out as text: the same pixels as
    // the icon's text drawn centred, at every size, ratio and fractional place
    // (a mark the font lacks is drawn as text).
    void iconGlyphsLandWhereTheirTextWould()
    {
        if (!Icons::available())
            QSKIP("the icon font is not installed here");
        for (const MaterialIcon glyph : {Icons::search, Icons::checkCircle, Icons::close, MaterialIcon(char32_t(0x10fff0))})
            for (const int size : {12, 18, 22, 24, 40})
                for (const qreal dpr : {1.0, 1.25, 1.5, 2.0})
                    for (const qreal at : {0.0, 0.3, 0.5}) {
                        const QRectF box(at, at, size + 3, size + 1);
                        QImage drawn(QSize(size + 8, size + 8) * dpr, QImage::Format_ARGB32_Premultiplied);
                        drawn.setDevicePixelRatio(dpr);
                        drawn.fill(Qt::transparent);
                        QImage asText = drawn;
                        {
                            QPainter p(&drawn);
                            glyph.paint(p, box, QColor(20, 90, 200), size);
                        }
                        {
                            QPainter p(&asText);
                            p.setRenderHint(QPainter::TextAntialiasing);
                            p.setFont(Icons::font(size));
                            p.setPen(QColor(20, 90, 200));
                            const QFontMetricsF fm(p.font());
                            p.drawText(QPointF(box.center().x() - fm.horizontalAdvance(glyph.text()) / 2,
                                               box.center().y() + (fm.ascent() - fm.descent()) / 2),
                                       glyph.text());
                        }
                        QVERIFY2(drawn == asText, qPrintable(QStringLiteral("size %1 at %2x, %3").arg(size).arg(dpr).arg(at)));
                    }
    }

    // A mark on a disc stands in its middle across at every scale, fractional
    // ones included (up and down, the font rounds its baseline to a pixel).
    void discMarksStandInTheMiddle_data()
    {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("diameter");
        for (qreal dpr : {1.0, 1.25, 1.5, 1.75, 2.0})
            for (const QPair<int, int> &look : {QPair<int, int>{56, 100}, {44, 88}, {18, 32}})
                QTest::addRow("%d on %d at %.2f", look.first, look.second, dpr) << dpr << look.first << look.second;
    }
    void discMarksStandInTheMiddle()
    {
        if (!Icons::available())
            QSKIP("the icon font is not installed here");
        QFETCH(qreal, dpr);
        QFETCH(int, size);
        QFETCH(int, diameter);
        const QColor fill(0x2E, 0x7D, 0x32);
        const QImage image = Icons::onDisc(MaterialIcon(0xe145), Qt::white, size, fill, diameter, dpr).toImage(); // add
        QCOMPARE(image.size(), QSize(diameter, diameter) * dpr);
        // The ink's middle across: each opaque pixel weighed by how far it is from the fill toward white.
        double sx = 0, ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() < 255)
                    continue;
                const double w = qMax(0, c.green() - fill.green()) / double(255 - fill.green());
                sx += w * (x + 0.5);
                ink += w;
            }
        QVERIFY(ink > 0);
        const double off = sx / ink - image.width() / 2.0;
        QVERIFY2(qAbs(off) < 0.1, qPrintable(QString::number(off)));
    }

    // ---- image store

    void publicPicturesGoWithoutTheToken()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "owner@example.com", "gym", "secret");
        StoreScope scope;
        server.on("GET", "/pictures/a.png", picture({1000, 400}));
        ImageStore &store = ImageStore::instance();
        QSignalSpy changed(&store, &ImageStore::changed);
        const ImageStore::Source source(at(server, "/pictures/a.png"), ImageStore::Access::Public, 500);
        QCOMPARE(store.request(source), ImageStore::State::Loading);
        QVERIFY(waitUntil([&] { return settled(source); }));
        QCOMPARE(store.state(source), ImageStore::State::Ready);
        // Kept at the width asked for.
        QCOMPARE(store.image(source).size(), QSize(500, 200));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toUrl(), source.url);
        const auto requests = server.requestsTo("/pictures/a.png");
        QCOMPARE(requests.size(), 1);
        QVERIFY(requests.at(0).header("authorization").isEmpty());
        // Asked again: served from memory.
        QCOMPARE(store.request(source), ImageStore::State::Ready);
        QCOMPARE(server.requestsTo("/pictures/a.png").size(), 1);
    }

    // A picture let go of is decoded again from the file its fetch brought,
    // at the width now asked, a protected one as a public one; the kept files
    // are bounded (the least used leave first, fetched again when asked) and
    // go with the session.
    void picturesAreFetchedOncePerSession()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "owner@example.com", "gym", "secret");
        StoreScope scope;
        ImageStore &store = ImageStore::instance();
        server.on("GET", "/folder_images/boy.png", picture({400, 200}, Qt::green));
        server.on("GET", "/uploads/member.png", picture({100, 100}, Qt::blue));
        const ImageStore::Source stock(at(server, "/folder_images/boy.png"), ImageStore::Access::Public, 200);
        const auto photo = ImageStore::Source::protectedFile(QStringLiteral("/uploads/member.png"));
        for (const auto &source : {stock, photo}) {
            store.request(source);
            QVERIFY(waitUntil([&] { return settled(source); }));
        }
        QCOMPARE(store.keptFileCount(), 2);
        for (int visit = 0; visit < 3; ++visit) {
            store.letGoOfUnused(Clock::nowMs() + 1, 0);
            QCOMPARE(store.cachedCount(), 0);
            // Nothing is remembered of a picture let go of but its file.
            QCOMPARE(store.knownCount(), 0);
            QCOMPARE(store.keptFileCount(), 2);
            QCOMPARE(store.state(stock), ImageStore::State::None);
            QSignalSpy changed(&store, &ImageStore::changed);
            // Wider this time: decoded at the width asked, as a fetch would be.
            const ImageStore::Source wider(stock.url, stock.access, 300);
            QCOMPARE(store.request(wider), ImageStore::State::Loading);
            QCOMPARE(store.request(photo), ImageStore::State::Loading);
            QVERIFY(waitUntil([&] { return settled(wider) && settled(photo); }));
            QCOMPARE(store.image(wider).size(), QSize(300, 150));
            QCOMPARE(store.image(wider).pixelColor(10, 10), QColor(Qt::green));
            QCOMPARE(store.image(photo).pixelColor(10, 10), QColor(Qt::blue));
            QCOMPARE(changed.size(), 2);
        }
        QCOMPARE(server.requestsTo("/folder_images/boy.png").size(), 1);
        QCOMPARE(server.requestsTo("/uploads/member.png").size(), 1);

        // Signed out, nothing of the session's pictures is kept.
        store.clear();
        QCOMPARE(store.keptFileCount(), 0);
        env.signIn(7, "owner@example.com", "gym", "secret");
        store.request(photo);
        QVERIFY(waitUntil([&] { return settled(photo); }));
        QCOMPARE(server.requestsTo("/uploads/member.png").size(), 2);
        // Files beyond the bound: the least used are fetched again.
        QByteArray large(ImageStore::kKeptFilesKiB * 1024 / 2 + 2048, 'x');
        const QByteArray big = png({40, 40}, Qt::yellow) + large;
        for (const char *path : {"/big1.png", "/big2.png"})
            server.on("GET", path, ScriptedServer::Reply{200, big, "image/png", {}, false});
        for (const char *path : {"/big1.png", "/big2.png"}) {
            const ImageStore::Source source(at(server, path));
            store.request(source);
            QVERIFY(waitUntil([&] { return settled(source); }));
            QCOMPARE(store.state(source), ImageStore::State::Ready);
        }
        store.letGoOfUnused(Clock::nowMs() + 1, 0);
        for (const char *path : {"/big2.png", "/big1.png"}) {
            const ImageStore::Source source(at(server, path));
            store.request(source);
            QVERIFY(waitUntil([&] { return settled(source); }));
            QCOMPARE(store.state(source), ImageStore::State::Ready);
        }
        QCOMPARE(server.requestsTo("/big2.png").size(), 1);
        QCOMPARE(server.requestsTo("/big1.png").size(), 2);
    }

    void keptFilesReadBackAsKept_data()
    {
        QTest::addColumn<bool>("onDisk");
        QTest::newRow("in a file of their own") << true;
        QTest::newRow("in memory, where no file can be made") << false;
    }

    // Bytes kept by key read back as kept; past the bound the least read
    // leave first; what was let go of is written over once it outweighs what
    // is kept, every kept file still read back whole; clearing leaves nothing.
    void keptFilesReadBackAsKept()
    {
        QFETCH(bool, onDisk);
        QTemporaryDir dir;
        constexpr qsizetype bound = 10 * 1024;
        KeptFiles kept(bound, onDisk ? dir.path() : dir.filePath(QStringLiteral("missing")));
        const auto read = [&kept](const QString &key) { return kept.read(key).value_or(QByteArray("(none)")); };
        QVERIFY(kept.insert(QStringLiteral("a"), QByteArray(4000, 'a')));
        QCOMPARE(kept.onDisk(), onDisk);
#if defined(Q_OS_LINUX)
        // The file has no name: nothing is left in the folder, whatever ends the process.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
#endif
        QVERIFY(kept.insert(QStringLiteral("b"), QByteArray(4000, 'b')));
        QCOMPARE(read(QStringLiteral("a")), QByteArray(4000, 'a'));
        QVERIFY(kept.insert(QStringLiteral("c"), QByteArray(4000, 'c')));
        QVERIFY(!kept.contains(QStringLiteral("b")));
        QCOMPARE(read(QStringLiteral("b")), QByteArray("(none)"));
        QCOMPARE(read(QStringLiteral("a")), QByteArray(4000, 'a'));
        QCOMPARE(read(QStringLiteral("c")), QByteArray(4000, 'c'));
        QVERIFY(!kept.insert(QStringLiteral("huge"), QByteArray(bound + 1, 'h')));
        QCOMPARE(kept.count(), 2);

        QHash<QString, QByteArray> expected{{QStringLiteral("a"), QByteArray(4000, 'a')}, {QStringLiteral("c"), QByteArray(4000, 'c')}};
        qint64 written = 0;
        for (int i = 0; i < 300; ++i) {
            const QString key = QString::number(i % 13);
            const QByteArray bytes(1000 + (i * 37) % 900, char('d' + i % 20));
            QVERIFY(kept.insert(key, bytes));
            written += bytes.size();
            expected.insert(key, bytes);
            QCOMPARE(read(key), bytes);
        }
        QVERIFY(written > 20 * bound);
        QVERIFY(kept.keptBytes() <= bound);
        QVERIFY2(kept.spanned() <= bound + 64 * 1024 + 2000, qPrintable(QString::number(kept.spanned())));
        int found = 0;
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            if (kept.contains(it.key())) {
                QCOMPARE(read(it.key()), it.value());
                ++found;
            }
        QCOMPARE(found, kept.count());
        QVERIFY(found > 0);

        kept.clear();
        QCOMPARE(kept.count(), 0);
        QCOMPARE(kept.spanned(), qint64(0));
        QCOMPARE(read(QStringLiteral("a")), QByteArray("(none)"));
        QVERIFY(kept.insert(QStringLiteral("a"), QByteArray(10, 'z')));
        QCOMPARE(read(QStringLiteral("a")), QByteArray(10, 'z'));
    }

    // A camera's photo larger than a picture may be when decoded whole (the
    // reader's limit, made small here) is decoded at the width shown, turned
    // as the camera says.
    void largePhotosAreDecodedAtTheirShownWidth()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        StoreScope scope;
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QImage photo(QSize(2400, 1800), QImage::Format_RGB32);
        photo.fill(Qt::blue);
        QVERIFY(writer.write(photo));
        server.on("GET", "/pictures/camera.jpg", ScriptedServer::Reply{200, jpeg, "image/jpeg", {}, false});
        const int limit = QImageReader::allocationLimit();
        QImageReader::setAllocationLimit(8); // MB: whole, it would take about 16
        const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
        const ImageStore::Source source(at(server, "/pictures/camera.jpg"), ImageStore::Access::Public, 300);
        ImageStore &store = ImageStore::instance();
        store.request(source);
        QVERIFY(waitUntil([&] { return settled(source); }));
        QCOMPARE(store.state(source), ImageStore::State::Ready);
        QCOMPARE(store.image(source).size(), QSize(300, 400));
    }

    // The picker never makes a copy of what is no whole picture of a kind
    // taken (a JPEG cut short would come out whole with a grey lower half):
    // it hands the file itself on, and the screen's check refuses it by its
    // bytes in the screen's own words, whatever its name says. The back end
    // takes JPEG, PNG, GIF and WebP only (a phone's HEIF is none of them).
    void pickedFilesThatAreNoPictureAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refusal"); // of a field taking JPG and PNG
        QTest::addColumn<bool>("copied");     // made smaller by a picker taking any of the four
        const QString wrong = "JPG or PNG only", damaged = "Unreadable";
        QTest::newRow("words named png") << "notimage.png" << QByteArray("just some words\n") << damaged << false;
        QTest::newRow("empty, named jpg") << "empty.jpg" << QByteArray() << damaged << false;
        QTest::newRow("a PDF named jpeg") << "scan.jpeg" << QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n")
                                          << wrong << false;
        QTest::newRow("words of a type not taken") << "notes.txt" << QByteArray("not a picture") << wrong << false;
        QTest::newRow("a GIF named png") << "logo.png" << TestPictures::gif() << wrong << false;
        QTest::newRow("a JPEG cut short") << "photo.jpg" << TestPictures::cutJpeg() << damaged << false;
        QTest::newRow("HEIF") << "photo.heic"
                              << QByteArray::fromHex("0000001c667479706865696300000000") + QByteArray("mif1heic", 8) << wrong << false;
        QTest::newRow("a picture") << "board.png" << TestPictures::png(QImage(40, 30, QImage::Format_RGB32)) << "" << true;
        QTest::newRow("a WebP named jpg") << "board.jpg" << TestPictures::picture("webp") << wrong << true;
    }
    void pickedFilesThatAreNoPictureAreRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refusal);
        QFETCH(bool, copied);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // Limits that would make a copy of any picture they apply to.
        const ImagePicker::Options typed{50, 8, 8, {"jpg", "jpeg", "png"}};
        for (const auto &[options, copy] : {std::pair{ImagePicker::Options{50, 8, 8, {}}, copied}, std::pair{typed, refusal.isEmpty()}}) {
            const Result<ImagePicker::PickedImage> picked = ImagePicker::applyLimits(path, options);
            QVERIFY(picked.ok());
            QCOMPARE(picked.value().path != path, copy); // a picture taken: its smaller copy
        }
        RecordFile field;
        field.types = {"jpg", "jpeg", "png"};
        field.wrongType = "JPG or PNG only";
        field.damaged = "Unreadable";
        QCOMPARE(field.refusalOf(path), refusal);
    }

    // A picture read smaller keeps its colours, whatever its depth: Qt
    // alone dithers a two-colour, one-bit picture to black and white.
    void picturesReadSmallerKeepTheirColours_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QSize>("asked"); // invalid: whole
        using D = TestPictures::Depth;
        QTest::newRow("two colours in one bit") << int(D::OneBit) << QSize(600, 400) << QSize(150, 100);
        QTest::newRow("one bit, far larger than shown") << int(D::OneBit) << QSize(4000, 2000) << QSize(120, 60);
        QTest::newRow("one bit, whole") << int(D::OneBit) << QSize(300, 200) << QSize();
        QTest::newRow("one bit, at its own size") << int(D::OneBit) << QSize(300, 200) << QSize(300, 200);
        QTest::newRow("eight-bit palette") << int(D::Palette) << QSize(600, 400) << QSize(150, 100);
        QTest::newRow("full colour") << int(D::FullColour) << QSize(600, 400) << QSize(150, 100);
    }
    void picturesReadSmallerKeepTheirColours()
    {
        QFETCH(int, depth);
        QFETCH(QSize, stored);
        QFETCH(QSize, asked);
        const QColor orange(0xFF, 0xA5, 0x00), teal(0x00, 0x80, 0x80);
        QByteArray bytes = TestPictures::png(TestPictures::halves(stored, orange, teal, TestPictures::Depth(depth)));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        const QImage image = PictureReading::read(reader, asked);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), asked.isValid() ? asked : stored);
        const int y = image.height() / 2;
        QVERIFY2(TestPictures::near(image.pixel(image.width() / 4, y), orange),
                 qPrintable(QColor(image.pixel(image.width() / 4, y)).name()));
        QVERIFY2(TestPictures::near(image.pixel(3 * image.width() / 4, y), teal),
                 qPrintable(QColor(image.pixel(3 * image.width() / 4, y)).name()));
    }

    // A server's picture is read by the one decoder its first bytes name,
    // and loads no other image plugin with its libraries; what they do not
    // name is still recognised as Qt would; damaged bytes give no picture.
    void picturesFromBytesAreReadByTheirContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QColor>("left"); // invalid: no picture
        QTest::addColumn<QColor>("right");
        QTest::addColumn<bool>("looked"); // at the image plugins a fresh process maps reading them
        QTest::addColumn<QStringList>("plugins");
        // The process reading one row's bytes makes none (writing would load the plugins).
        const bool child = qEnvironmentVariableIsSet("TESSA_PICTURE_CHILD");
        const QColor orange(0xFF, 0xA5, 0x00), teal(0x00, 0x80, 0x80);
        const QImage halves = TestPictures::halves(QSize(64, 32), orange, teal, TestPictures::Depth::FullColour);
        const auto encoded = [&](const char *format, int quality = -1) {
            if (child)
                return QByteArray();
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, format);
            writer.setQuality(quality);
            writer.write(halves);
            return bytes;
        };
        const QByteArray png = encoded("png");
        const QByteArray webp = encoded("webp", 100); // lossless
        // One red pixel beside a blue one, in a two-colour palette.
        const QByteArray gif = QByteArray::fromHex("4749463839610200010080000" "0ff00000000ff2c000000000200010000020244" "0a003b");
        QTest::newRow("png") << png << orange << teal << true << QStringList{};
        QTest::newRow("jpeg") << encoded("jpeg") << orange << teal << true << QStringList{"libqjpeg.so"};
        QTest::newRow("gif") << gif << QColor(Qt::red) << QColor(Qt::blue) << true << QStringList{"libqgif.so"};
        QTest::newRow("webp") << webp << orange << teal << true << QStringList{"libqwebp.so"};
        QTest::newRow("bmp, as Qt finds it") << encoded("bmp") << orange << teal << false << QStringList();
        QTest::newRow("png cut short") << png.left(png.size() / 2) << QColor() << QColor() << true << QStringList{};
        QTest::newRow("jpeg's first bytes alone") << QByteArray("\xff\xd8\xff", 3) << QColor() << QColor() << true << QStringList{"libqjpeg.so"};
        QTest::newRow("empty") << QByteArray() << QColor() << QColor() << false << QStringList();
    }
    void picturesFromBytesAreReadByTheirContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        QFETCH(bool, looked);
        QFETCH(QStringList, plugins);
        const auto mappedPlugins = [] {
            QStringList names;
            for (const QByteArray &line : processMappings())
                if (line.contains("/imageformats/"))
                    names << QString::fromLatin1(line.mid(line.lastIndexOf('/') + 1));
            names.removeDuplicates();
            names.sort();
            return names;
        };
        if (const QString from = qEnvironmentVariable("TESSA_PICTURE_CHILD"); !from.isEmpty()) {
            QFile file(from);
            file.open(QIODevice::ReadOnly);
            const QImage image = PictureReading::fromBytes(file.readAll());
            std::printf("plugins: %s\n", qPrintable(mappedPlugins().join(QLatin1Char(' '))));
            std::fflush(stdout);
            std::_Exit(image.isNull() ? 3 : 0);
        }
        const QImage image = PictureReading::fromBytes(bytes);
        QCOMPARE(image.isNull(), !left.isValid());
        if (left.isValid()) {
            const int y = image.height() / 2;
            QVERIFY2(TestPictures::near(image.pixel(0, y), left), qPrintable(QColor(image.pixel(0, y)).name()));
            QVERIFY2(TestPictures::near(image.pixel(image.width() - 1, y), right),
                     qPrintable(QColor(image.pixel(image.width() - 1, y)).name()));
        }
        if (!looked)
            return;
        // Plugins once loaded stay: a process of its own reads the bytes.
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("picture")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TESSA_PICTURE_CHILD"), file.fileName());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("TestDesignKit"), QStringLiteral("picturesFromBytesAreReadByTheirContent:") + QString::fromUtf8(QTest::currentDataTag())});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray said = child.readAllStandardOutput();
        QCOMPARE(child.exitCode(), left.isValid() ? 0 : 3);
        const int at = said.indexOf("plugins: ");
        QVERIFY2(at >= 0, said.constData());
        const QByteArray line = said.mid(at + 9, said.indexOf('\n', at) - at - 9);
        QCOMPARE(QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts), plugins);
    }

    // A field's clear button is Fusion's own picture, read without asking
    // every image plugin (a fresh process maps none showing it).
    void clearButtonNeedsNoImagePlugin()
    {
        const auto plugins = [] {
            const QList<QByteArray> lines = processMappings();
            return std::count_if(lines.begin(), lines.end(), [](const QByteArray &line) { return line.contains("/imageformats/"); });
        };
        if (qEnvironmentVariableIsSet("TESSA_CLEAR_CHILD")) {
            StartLook::applyPalette(*qApp);
            QLineEdit field;
            field.setClearButtonEnabled(true);
            field.setText(QStringLiteral("x"));
            field.show();
            const QImage shown = field.grab().toImage();
            std::printf("plugins: %lld shown: %d\n", qlonglong(plugins()), int(!shown.isNull()));
            std::fflush(stdout);
            std::_Exit(0);
        }
        StartLook::applyPalette(*qApp);
        const QStyle::StandardPixmap clear = QStyle::SP_LineEditClearButton;
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon ours = qApp->style()->standardIcon(clear), theirs = fusion->standardIcon(clear);
        QCOMPARE(ours.availableSizes(), theirs.availableSizes());
        QCOMPARE(ours.pixmap(16).toImage(), theirs.pixmap(16).toImage());
        QCOMPARE(ours.pixmap(QSize(16, 16), 2.0).toImage(), theirs.pixmap(QSize(16, 16), 2.0).toImage());
        const FreshRun run = runAgainAlone(QStringLiteral("TestDesignKit"), QStringLiteral("clearButtonNeedsNoImagePlugin"),
                                           QStringLiteral("TESSA_CLEAR_CHILD"));
        QVERIFY(run.finished);
        QCOMPARE(lineStarting(run.said, "plugins: "), QByteArray("plugins: 0 shown: 1"));
    }

    void protectedFilesGoWithTheSessionToken()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, "owner@example.com", "gym", "secret");
        StoreScope scope;
        server.on("GET", "/uploads/member.png", picture({64, 64}, Qt::green));
        ImageStore &store = ImageStore::instance();
        const auto source = ImageStore::Source::protectedFile(QStringLiteral("/uploads/member.png"));
        store.request(source);
        QVERIFY(waitUntil([&] { return settled(source); }));
        QCOMPARE(store.state(source), ImageStore::State::Ready);
        QCOMPARE(store.image(source).pixelColor(10, 10), QColor(Qt::green));
        QCOMPARE(server.requestsTo("/uploads/member.png").value(0).header("authorization"), QByteArray("Bearer secret"));
        // The same address asked for in public is another picture.
        QCOMPARE(store.state(ImageStore::Source(at(server, "/uploads/member.png"))), ImageStore::State::None);
        // Signing out forgets the account's photos.
        emit SessionEvents::instance().loggedOut();
        QCOMPARE(store.state(source), ImageStore::State::None);
    }

    void protectedFilesWithoutASessionAreNotSent()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        StoreScope scope;
        server.on("GET", "/uploads/member.png", picture({64, 64}));
        const auto source = ImageStore::Source::protectedFile(QStringLiteral("/uploads/member.png"));
        ImageStore::instance().request(source);
        // The session counts as lost: signed out, the store forgets what it held.
        QVERIFY(waitUntil([&] { return ImageStore::instance().state(source) != ImageStore::State::Loading; }));
        QVERIFY(ImageStore::instance().state(source) != ImageStore::State::Ready);
        QCOMPARE(ImageStore::instance().runningCount(), 0);
        QVERIFY(server.requests().isEmpty());
    }

    void failuresAreKeptUntilRetried_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // empty: any
        QTest::newRow("not found") << 404 << QByteArray("gone") << "HTTP 404";
        QTest::newRow("server error") << 500 << QByteArray("oops") << "HTTP 500";
        QTest::newRow("not a picture") << 200 << QByteArray("<html>hello</html>") << "";
    }
    void failuresAreKeptUntilRetried()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        TestEnv env;
        ScriptedServer server;
        StoreScope scope;
        server.on("GET", "/broken.png", ScriptedServer::Reply{status, body, "image/png", {}, false});
        ImageStore &store = ImageStore::instance();
        const ImageStore::Source source(at(server, "/broken.png"));
        store.request(source);
        QVERIFY(waitUntil([&] { return settled(source); }));
        QCOMPARE(store.state(source), ImageStore::State::Failed);
        QVERIFY(!store.failure(source).isEmpty());
        if (!failure.isEmpty())
            QCOMPARE(store.failure(source), failure);
        QVERIFY(store.image(source).isNull());
        // Painting asks again and again; a failed picture is not fetched again,
        // nor once the pictures of closed screens are let go of…
        QCOMPARE(store.request(source), ImageStore::State::Failed);
        store.letGoOfUnused(Clock::nowMs() + 1, 0);
        QCOMPARE(store.state(source), ImageStore::State::Failed);
        QCOMPARE(store.request(source), ImageStore::State::Failed);
        QCOMPARE(server.requestsTo("/broken.png").size(), 1);
        // …until someone retries it.
        server.on("GET", "/broken.png", picture({10, 10}));
        QCOMPARE(store.retry(source), ImageStore::State::Loading);
        QVERIFY(waitUntil([&] { return settled(source); }));
        QCOMPARE(store.state(source), ImageStore::State::Ready);
        QCOMPARE(server.requestsTo("/broken.png").size(), 2);
    }

    void aFetchHasAnOverallTimeLimit()
    {
        TestEnv env;
        ScriptedServer server;
        StoreScope scope;
        ScriptedServer::Reply never;
        never.silent = true;
        server.on("GET", "/never.png", never);
        ImageStore &store = ImageStore::instance();
        const ImageStore::Source source(at(server, "/never.png"));
        store.request(source);
        QVERIFY(waitUntil([&] { return settled(source); }));
        QCOMPARE(store.state(source), ImageStore::State::Failed);
        QCOMPARE(store.failure(source), QStringLiteral("The picture did not arrive in time"));
        QCOMPARE(store.runningCount(), 0);
    }

    void aFewFetchesRunAtATime()
    {
        TestEnv env;
        ScriptedServer server;
        StoreScope scope;
        ScriptedServer::Reply never;
        never.silent = true;
        QList<ImageStore::Source> sources;
        for (int i = 0; i < ImageStore::kParallel + 3; ++i) {
            const QString path = QStringLiteral("/slow%1.png").arg(i);
            server.on("GET", path, never);
            sources.append(ImageStore::Source(at(server, path)));
            ImageStore::instance().request(sources.last());
        }
        QVERIFY(waitUntil([&] { return server.requests().size() == ImageStore::kParallel; }));
        QCOMPARE(ImageStore::instance().runningCount(), ImageStore::kParallel);
        for (const auto &s : sources)
            QCOMPARE(ImageStore::instance().state(s), ImageStore::State::Loading);
        // Clearing stops them all; nothing more goes out.
        ImageStore::instance().clear();
        QCOMPARE(ImageStore::instance().runningCount(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(server.requests().size(), ImageStore::kParallel);
    }

    void theMemoryCacheIsBounded()
    {
        TestEnv env;
        ScriptedServer server;
        StoreScope scope;
        ImageStore &store = ImageStore::instance();
        // Each 200 x 200 picture takes about 156 KiB; room for two.
        store.setCacheLimitKiB(400);
        QList<ImageStore::Source> sources;
        for (int i = 0; i < 4; ++i) {
            const QString path = QStringLiteral("/p%1.png").arg(i);
            server.on("GET", path, picture({200, 200}));
            sources.append(ImageStore::Source(at(server, path)));
            store.request(sources.last());
            QVERIFY(waitUntil([&] { return settled(sources.last()); }));
        }
        QCOMPARE(store.cachedCount(), 2);
        // The oldest left first and counts as never fetched; the newest are here.
        QCOMPARE(store.state(sources[0]), ImageStore::State::None);
        QCOMPARE(store.state(sources[3]), ImageStore::State::Ready);
        // Asked again, it is decoded again from its fetched file, not fetched again.
        QCOMPARE(store.request(sources[0]), ImageStore::State::Loading);
        QVERIFY(waitUntil([&] { return settled(sources[0]); }));
        QCOMPARE(store.state(sources[0]), ImageStore::State::Ready);
        QCOMPARE(server.requestsTo("/p0.png").size(), 1);
        // Letting go of what was not asked for since a moment: a picture asked
        // for since stays even past the room to keep; the other goes, the
        // limit holds.
        TestTime::advance(100);
        const qint64 since = Clock::nowMs();
        QCOMPARE(store.request(sources[3]), ImageStore::State::Ready);
        store.letGoOfUnused(since, 0);
        QCOMPARE(store.cachedCount(), 1);
        QCOMPARE(store.state(sources[3]), ImageStore::State::Ready);
        QCOMPARE(store.state(sources[0]), ImageStore::State::None);
        QCOMPARE(store.cacheLimitKiB(), 400);
    }

    // Back at the first page with the program still, the pictures only the
    // closed screens showed leave, fetched and drawn; what the first page
    // asked for since stays.
    void closedScreensPicturesLeaveOnceTheFirstPageIsAlone()
    {
        TestEnv env;
        ScriptedServer server;
        StoreScope scope;
        ImageStore &store = ImageStore::instance();
        server.on("GET", "/own.png", picture({40, 40}));
        server.on("GET", "/theirs.png", picture({120, 120}, Qt::blue));
        const ImageStore::Source own(at(server, "/own.png")), theirs(at(server, "/theirs.png"));
        MyApp app;
        Navigator *nav = app.navigator();
        Icons::clearCache();
        nav->resetTo(new QWidget);
        store.request(own);
        QVERIFY(waitUntil([&] { return settled(own); }));
        const QPixmap ownIcon = Icons::pixmap(Icons::search, Qt::black, 24);
        nav->push(new QWidget);
        store.request(theirs);
        QVERIFY(waitUntil([&] { return settled(theirs); }));
        Icons::pixmap(Icons::close, Qt::red, 48, 2.0);
        Icons::pixmap(Icons::search, Qt::red, 24);
        QCOMPARE(store.cachedCount(), 2);
        QCOMPARE(Icons::cachedCount(), 3);
        TestTime::advance(100);
        QVERIFY(nav->pop());
        // The first page painted again.
        store.request(own);
        Icons::pixmap(Icons::search, Qt::black, 24);
        TestTime::advance(HeapUse::kStillMs + 10);
        QCOMPARE(store.state(theirs), ImageStore::State::None);
        QCOMPARE(store.state(own), ImageStore::State::Ready);
        QCOMPARE(store.cachedCount(), 1);
        // The icons drawn for the closed screen leave too; the first page's stay.
        QCOMPARE(Icons::cachedCount(), 1);
        QCOMPARE(Icons::pixmap(Icons::search, Qt::black, 24).cacheKey(), ownIcon.cacheKey());
        // Opened again, the screen's picture is decoded again from what its
        // fetch brought: not fetched again.
        QCOMPARE(store.request(theirs), ImageStore::State::Loading);
        QVERIFY(waitUntil([&] { return settled(theirs); }));
        QCOMPARE(store.state(theirs), ImageStore::State::Ready);
        QCOMPARE(store.image(theirs).pixelColor(60, 60), QColor(Qt::blue));
        QCOMPARE(server.requestsTo("/theirs.png").size(), 1);
    }

    // The code closed screens ran leaves once the first page is still again;
    // of Qt's, what was in memory at the first frame stays, and what the
    // first page runs as it is drawn; what ran between (the sign-in's) goes;
    // of the client's own libraries, none stays.
    void codeClosedScreensRanLeavesOnceTheFirstPageIsStill()
    {
#if !defined(Q_OS_LINUX)
        QSKIP("reads the process's page map");
#else
        TestEnv env;
        MyApp app;
        app.resize(400, 300);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        Navigator *nav = app.navigator();
        const std::optional<LoadedLibrary> widgets = loadedLibrary(QStringLiteral("libQt6Widgets.so"));
        QVERIFY(widgets);
        const std::optional<LoadedSection> widgetsCode = sectionOf(*widgets, ".text");
        QVERIFY(widgetsCode);
        const quintptr page = pageSize();
        // 64 KiB on from `after`: a read maps its neighbours with it.
        const auto absentPage = [&](quintptr after) {
            for (quintptr at = std::max(after ? after + 16 * page : 0, (widgetsCode->from + page - 1) / page * page);
                 at + page <= widgetsCode->from + widgetsCode->size; at += page)
                if (!pagePresent(at))
                    return at;
            return quintptr(0);
        };
        // A first page whose drawing runs a page of Qt's code of its own.
        struct DrawsFrom : QWidget
        {
            quintptr at = 0;
            void paintEvent(QPaintEvent *) override
            {
                if (at)
                    readByte(at);
            }
        };
        auto *first = new DrawsFrom;
        nav->resetTo(first);
        // The first frame: what is in memory then stays.
        const quintptr atFirstFrame = absentPage(0);
        QVERIFY(atFirstFrame);
        readByte(atFirstFrame);
        IdleCode::keepPresent(LateLibrary::folder());
        const quintptr drawn = absentPage(atFirstFrame);
        QVERIFY(drawn);
        first->at = drawn;

        nav->push(new QWidget);
        // Run before the first page first settles (as the sign-in's): Qt's and the client's own go.
        const quintptr early = absentPage(drawn);
        QVERIFY(early);
        readByte(early);
        QVERIFY(LateLibrary::load(ZipArchive::kLibrary));
        const std::optional<LoadedLibrary> zip = loadedLibrary(QStringLiteral("tessarivolund-zip"));
        QVERIFY(zip);
        const std::optional<LoadedSection> ownCode = sectionOf(*zip, ".text");
        QVERIFY(ownCode);
        const quintptr own = ownCode->from / page * page;
        readByte(own);
        QVERIFY(pagePresent(own));
        QVERIFY(nav->pop());
        TestTime::advance(HeapUse::kStillMs + 10);
        QVERIFY(pagePresent(atFirstFrame));
        QVERIFY(pagePresent(drawn));
        QVERIFY(!pagePresent(early));
        QVERIFY(!pagePresent(own));

        nav->push(new QWidget);
        // Run by the screen.
        const quintptr late = absentPage(early);
        QVERIFY(late);
        readByte(late);
        QVERIFY(pagePresent(late));
        QVERIFY(nav->pop());
        QVERIFY(pagePresent(late)); // not before the program is still
        TestTime::advance(HeapUse::kStillMs + 10);
        QVERIFY(!pagePresent(late));
        QVERIFY(pagePresent(atFirstFrame));
        QVERIFY(pagePresent(drawn));
#endif
    }

    // The faces and sizes a closed screen drew leave Qt's font cache as the
    // first page is alone again, before the closed page itself goes (so what
    // the first page draws again does not settle in the holes the page
    // leaves); the first page's text draws as before.
    void fontsOfClosedScreensLeaveAsTheFirstPageIsAlone()
    {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) // the sanitizer keeps a heap of its own
        QSKIP("reads the C library's heap");
#else
        TestEnv env;
        MyApp app;
        Navigator *nav = app.navigator();
        auto *first = new QLabel(QStringLiteral("Welcome back, 42"));
        first->resize(240, 40);
        nav->resetTo(first);
        TestTime::advance(HeapUse::kStillMs + 10);
        const QImage before = first->grab().toImage();
        const auto live = [] { return qint64(mallinfo2().uordblks); };
        const qint64 start = live();
        nav->push(new QWidget);
        {
            QImage canvas(400, 100, QImage::Format_ARGB32_Premultiplied);
            QPainter p(&canvas);
            for (int px = 20; px < 80; ++px) {
                QFont f = first->font();
                f.setPixelSize(px);
                f.setItalic(px % 2);
                p.setFont(f);
                p.drawText(QPointF(2, 90), QStringLiteral("Receipt 0123456789 ₹"));
            }
        }
        const qint64 drawn = live() - start;
        QVERIFY2(drawn > 300 * 1024, qPrintable(QString::number(drawn))); // sixty faces and sizes took room
        TestTime::advance(100);
        QPointer<QWidget> closed = nav->top();
        QVERIFY(nav->pop());
        QVERIFY(closed);
        const qint64 left = live() - start;
        QVERIFY2(left < drawn / 4, qPrintable(QStringLiteral("%1 of %2").arg(left).arg(drawn)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestTime::advance(HeapUse::kStillMs + 10);
        QVERIFY(!closed);
        QCOMPARE(first->grab().toImage(), before);
#endif
    }

    // Qt's pixmap cache keeps the text key of each picture it was given until
    // that key is asked for again, clear() or not: no key of a picture drawn
    // on a closed screen outlives it, screen after screen, while the first
    // page keeps its pictures there.
    void pictureKeysOfClosedScreensLeaveWithThem()
    {
        TestEnv env;
        MyApp app;
        Navigator *nav = app.navigator();
        nav->resetTo(new QLabel(QStringLiteral("Welcome back")));
        QPixmap picture(8, 8);
        picture.fill(Qt::red);
        for (int screen = 0; screen < 3; ++screen) {
            // Made at run time, so a copy of a key kept by the cache shares its text.
            const QString first = QStringLiteral("first-page-%1").arg(screen);
            QVERIFY(QPixmapCache::insert(first, picture));
            QPixmap found;
            QVERIFY(QPixmapCache::find(first, &found));
            nav->push(new QWidget);
            const QString closed = QStringLiteral("closed-screen-%1").arg(screen);
            QPixmapCache::insert(closed, picture);
            TestTime::advance(1000);
            QVERIFY(nav->pop());
            QVERIFY2(closed.isDetached(), qPrintable(closed)); // the cache holds no copy of it
            QVERIFY(!QPixmapCache::find(closed, &found));
            TestTime::advance(1000);
        }
    }

    // A card drawing kept for the screen's repaints goes as the program is
    // back at its first page, not a settle later with the closed screen.
    void keptDrawingsLeaveAtTheReturn()
    {
        TestEnv env;
        MyApp app;
        Navigator *nav = app.navigator();
        nav->resetTo(new QLabel(QStringLiteral("Welcome back")));
        QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
        int drawn = 0;
        const auto paint = [&] {
            QPainter p(&image);
            CardDelegate::paintCached(&p, QRectF(10, 10, 40, 30), QStringLiteral("closed-card"), [&](QPainter *q) {
                ++drawn;
                q->fillRect(QRectF(10, 10, 40, 30), Qt::blue);
            });
        };
        nav->push(new QWidget);
        paint();
        paint();
        QCOMPARE(drawn, 1); // the second paint copied the kept drawing
        QVERIFY(nav->pop());
        paint();
        QCOMPARE(drawn, 2);
    }

    // A kept icon is its pixels and its entry: the painter that drew it (a
    // rasteriser with its buffers, more than the icon itself) does not stay
    // with it. It draws as one painted afresh.
    void keptIconsHoldNoPainter()
    {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
        QSKIP("reads the C library's heap");
#else
        const MaterialIcon glyph(0xe87c);
        const QPixmap fresh = Icons::pixmap(glyph, QColor(1, 2, 250), 24, 2.0);
        QPixmap expected(QSize(48, 48));
        expected.setDevicePixelRatio(2.0);
        expected.fill(Qt::transparent);
        {
            QPainter p(&expected);
            glyph.paint(p, QRectF(0, 0, 24, 24), QColor(1, 2, 250), 24);
        }
        QCOMPARE(fresh.devicePixelRatio(), 2.0);
        QCOMPARE(fresh.toImage(), expected.toImage());

        const auto live = [] { return qint64(mallinfo2().uordblks); };
        constexpr int kIcons = 40;
        const qint64 start = live();
        for (int i = 0; i < kIcons; ++i)
            Icons::pixmap(glyph, QColor(i, 100, 200), 24, 2.0);
        const qint64 each = (live() - start) / kIcons;
        const qint64 pixels = 48 * 48 * 4;
        QVERIFY2(each < pixels + 1024, qPrintable(QStringLiteral("%1 bytes an icon of %2").arg(each).arg(pixels)));
#endif
    }

    void aHandleReportsProgressThenThePicture()
    {
        TestEnv env;
        ScriptedServer server;
        StoreScope scope;
        server.on("GET", "/big.png", picture({300, 200}));
        RemoteImage handle(at(server, "/big.png"));
        QSignalSpy loaded(&handle, &RemoteImage::loaded);
        QSignalSpy failed(&handle, &RemoteImage::failed);
        handle.start();
        QVERIFY(waitUntil([&] { return !loaded.isEmpty(); }));
        QCOMPARE(loaded.at(0).at(0).value<QImage>().size(), QSize(300, 200));
        QVERIFY(failed.isEmpty());
        // A second handle gets it from memory, on the next turn of the loop.
        RemoteImage again(at(server, "/big.png"));
        QSignalSpy loadedAgain(&again, &RemoteImage::loaded);
        again.start();
        QVERIFY(loadedAgain.isEmpty());
        QVERIFY(waitUntil([&] { return !loadedAgain.isEmpty(); }));
        QCOMPARE(server.requestsTo("/big.png").size(), 1);
    }

    // ---- card delegate

    void cardBaseLaysOutAndPaintsTheCard()
    {
        CardDelegate::Look look;
        look.margins = QMarginsF(10, 5, 20, 15);
        look.radius = 12;
        look.fill = QColor(0, 0, 255);
        look.border = QColor(255, 0, 0);
        look.borderWidth = 2;
        look.shadowColor = QColor(0, 0, 0, 60);
        look.spread = 3;
        look.shadowDy = 4;
        look.hoverTint = QColor(0, 255, 0, 128);
        CardDelegate delegate(look);
        const QRectF card = delegate.cardRect(QRectF(0, 0, 200, 100));
        QCOMPARE(card, QRectF(10, 5, 170, 80));

        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 200, 100);
            delegate.paintCard(&p, card, option);
        }
        // Inside: the fill; on the edge: the border; the corner is rounded
        // away; below the card: its shadow; beside it: untouched.
        QCOMPARE(image.pixelColor(95, 45), QColor(0, 0, 255));
        QVERIFY(image.pixelColor(95, 5).red() > 150);
        QVERIFY(image.pixelColor(11, 6).red() > 200); // not the blue fill
        const QColor below = image.pixelColor(95, 87);
        QVERIFY2(below.red() < 255 && below == QColor(below.red(), below.red(), below.red()), qPrintable(below.name()));
        QCOMPARE(image.pixelColor(195, 45), QColor(Qt::white));

        // Hover tints the card.
        QImage hovered(200, 100, QImage::Format_ARGB32_Premultiplied);
        hovered.fill(Qt::white);
        {
            QPainter p(&hovered);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 200, 100);
            option.state = QStyle::State_MouseOver;
            delegate.paintCard(&p, card, option);
        }
        QVERIFY(hovered.pixelColor(95, 45).green() > 100);
    }

    // A drawing kept as a picture lands on the pixels the drawing itself
    // would paint, wherever it falls between pixels and at either ratio;
    // a painter that scales draws it directly.
    void keptDrawingPaintsAsDrawnDirectly_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<qreal>("scale");
        QTest::addRow("on the pixels") << QPointF(10, 20) << 1.0 << 1.0;
        QTest::addRow("between pixels") << QPointF(10.5, 20.25) << 1.0 << 1.0;
        QTest::addRow("a third across") << QPointF(3.33, 7.67) << 1.0 << 1.0;
        QTest::addRow("ratio 2") << QPointF(10, 20) << 2.0 << 1.0;
        QTest::addRow("ratio 2, between pixels") << QPointF(10.25, 20.75) << 2.0 << 1.0;
        QTest::addRow("ratio 1.5") << QPointF(7.5, 9) << 1.5 << 1.0;
        QTest::addRow("scaled painter") << QPointF(10, 20) << 1.0 << 1.5;
    }
    void keptDrawingPaintsAsDrawnDirectly()
    {
        QFETCH(QPointF, at);
        QFETCH(qreal, ratio);
        QFETCH(qreal, scale);
        const QRectF card(at, QSizeF(120, 80));
        const auto draw = [&](QPainter *p) {
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            shape.addRoundedRect(card, 14, 14);
            p->fillPath(shape.translated(0, 3), QColor(0, 0, 0, 40));
            p->fillPath(shape, QColor(0x40, 0x80, 0xF0));
            p->setPen(QPen(QColor(0xF0, 0x20, 0x20), 1.5));
            p->drawEllipse(card.adjusted(20, 10, -20, -10));
            p->restore();
        };
        QImage shots[2];
        for (int kept = 0; kept < 2; ++kept) {
            QImage image(QSize(160, 130) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            QPainter p(&image);
            p.scale(scale, scale);
            // Twice: the second paint copies the picture the first one made.
            for (int round = 0; round < 2; ++round) {
                if (kept)
                    CardDelegate::paintCached(&p, card.adjusted(-2, -2, 2, 6), QStringLiteral("test|%1|%2").arg(ratio).arg(scale), draw);
                else
                    draw(&p);
            }
            p.end();
            shots[kept] = image;
        }
        int worst = 0;
        for (int y = 0; y < shots[0].height(); ++y)
            for (int x = 0; x < shots[0].width(); ++x) {
                const QColor a = shots[0].pixelColor(x, y), b = shots[1].pixelColor(x, y);
                worst = std::max({worst, qAbs(a.red() - b.red()), qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue())});
            }
        // Blending a kept picture rounds a little differently, nothing more.
        QVERIFY2(worst <= 3, qPrintable(QStringLiteral("a pixel differs by %1").arg(worst)));
    }

    // A kept card is the card of its own look and state: another fill, a
    // hover, another size, a picture or initials of their own, each paints
    // itself and never the picture another one left.
    void keptCardsFollowTheirLook()
    {
        CardDelegate::Look look;
        look.margins = QMarginsF(4, 4, 4, 4);
        look.hoverTint = QColor(0, 255, 0, 128);
        const auto centreOf = [&](const CardDelegate::Look &l, QStyle::State state, QSize cell) {
            QImage image(cell, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter p(&image);
            CardDelegate::paintCard(&p, QRectF(QPointF(), cell).marginsRemoved(l.margins), l, state);
            p.end();
            return image.pixelColor(cell.width() / 2, cell.height() / 2);
        };
        look.fill = QColor(0xFF, 0, 0);
        QCOMPARE(centreOf(look, {}, {100, 60}), QColor(0xFF, 0, 0));
        look.fill = QColor(0, 0, 0xFF);
        QCOMPARE(centreOf(look, {}, {100, 60}), QColor(0, 0, 0xFF));
        QVERIFY(centreOf(look, QStyle::State_MouseOver, {100, 60}).green() > 100);
        QCOMPARE(centreOf(look, {}, {100, 60}), QColor(0, 0, 0xFF));
        QCOMPARE(centreOf(look, {}, {140, 90}), QColor(0, 0, 0xFF));

        // Pictures: another photo, another fallback colour, other initials.
        const auto pictureAt = [](const QImage &photo, const CardDelegate::Picture &style, QPoint where) {
            QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter p(&image);
            CardDelegate::paintPicture(&p, QRectF(10, 10, 60, 60), photo, style);
            p.end();
            return image.pixelColor(where);
        };
        CardDelegate::Picture style;
        style.shape = CardDelegate::Picture::Shape::Circle;
        QImage red(20, 20, QImage::Format_RGB32), green(20, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        green.fill(Qt::green);
        QCOMPARE(pictureAt(red, style, {40, 40}), QColor(Qt::red));
        QCOMPARE(pictureAt(green, style, {40, 40}), QColor(Qt::green));
        style.fallbackFill = QColor(0xE0, 0xE0, 0x10);
        QCOMPARE(pictureAt(QImage(), style, {40, 20}), QColor(0xE0, 0xE0, 0x10));
        style.fallbackFill = QColor(0x10, 0xE0, 0xE0);
        QCOMPARE(pictureAt(QImage(), style, {40, 20}), QColor(0x10, 0xE0, 0xE0));
        const auto inkOf = [&](const QString &initials) {
            QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            CardDelegate::Picture fallback = style;
            fallback.initials = initials;
            fallback.initialsColor = Qt::black;
            QPainter p(&image);
            CardDelegate::paintPicture(&p, QRectF(10, 10, 60, 60), QImage(), fallback);
            p.end();
            return image;
        };
        QVERIFY(inkOf(QStringLiteral("AR")) != inkOf(QStringLiteral("MK")));
        QCOMPARE(inkOf(QStringLiteral("AR")), inkOf(QStringLiteral("AR")));
    }

    void cardPicturesAreCroppedToTheirShapeWithAFallback()
    {
        QImage photo(300, 100, QImage::Format_RGB32);
        photo.fill(Qt::red);
        // The middle third is green: a cover crop of a square keeps only it.
        for (int y = 0; y < 100; ++y)
            for (int x = 100; x < 200; ++x)
                photo.setPixelColor(x, y, Qt::green);
        QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        CardDelegate::Picture circle;
        circle.shape = CardDelegate::Picture::Shape::Circle;
        {
            QPainter p(&image);
            CardDelegate::paintPicture(&p, QRectF(10, 10, 100, 100), photo, circle);
        }
        QCOMPARE(image.pixelColor(60, 60), QColor(Qt::green));
        QVERIFY(image.pixelColor(20, 60).green() > 200);
        QCOMPARE(image.pixelColor(12, 12), QColor(Qt::white)); // outside the circle

        // Without a picture: the fallback with initials.
        CardDelegate::Picture fallback;
        fallback.shape = CardDelegate::Picture::Shape::Rounded;
        fallback.fallbackFill = QColor(0xE3, 0xF2, 0xFD);
        fallback.initials = CardDelegate::initialsOf(QStringLiteral("asha  rao kumar"));
        fallback.initialsColor = Qt::black;
        QCOMPARE(fallback.initials, QStringLiteral("AR"));
        QImage empty(120, 120, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::white);
        {
            QPainter p(&empty);
            CardDelegate::paintPicture(&p, QRectF(10, 10, 100, 100), QImage(), fallback);
        }
        QCOMPARE(empty.pixelColor(15, 60), QColor(0xE3, 0xF2, 0xFD));
        bool inked = false;
        for (int x = 30; x < 90 && !inked; ++x)
            inked = empty.pixelColor(x, 60).lightness() < 100;
        QVERIFY(inked);
        // While loading: the plain loading fill.
        {
            QPainter p(&empty);
            CardDelegate::paintPicture(&p, QRectF(10, 10, 100, 100), QImage(), fallback, true);
        }
        QCOMPARE(empty.pixelColor(60, 60), fallback.loadingFill);
    }

    // Every line fits the room: a long text ends cut on its last line, and a
    // word wider than the room (it cannot wrap) is cut on its own line, the
    // words after it going on.
    void cardTextIsElidedToItsLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QStringList>("starts"); // how each line shown begins
        QTest::addColumn<bool>("cut");
        QTest::newRow("short") << "short" << 2 << QStringList{"short"} << false;
        QTest::newRow("long text") << "one two three four five six seven eight nine ten eleven twelve thirteen" << 2
                                   << QStringList{"one", ""} << true;
        QTest::newRow("one wide word") << "Mathematicsandmechanics" << 2 << QStringList{"Math"} << true;
        QTest::newRow("wide word first") << "Mathematicsandmechanics exam" << 2 << QStringList{"Math", "exam"} << true;
        QTest::newRow("wide word second") << "Unit Mathematicsandmechanics" << 3 << QStringList{"Unit", "Math"} << true;
        QTest::newRow("no lines") << "short" << 0 << QStringList{} << false;
    }
    void cardTextIsElidedToItsLines()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLines);
        QFETCH(QStringList, starts);
        QFETCH(bool, cut);
        QFont font = QApplication::font();
        font.setPixelSize(14);
        const QStringList lines = CardDelegate::elidedLines(text, font, 120, maxLines);
        QCOMPARE(lines.size(), starts.size());
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(lines[i].startsWith(starts[i]), qPrintable(lines[i]));
            QVERIFY2(QFontMetrics(font).horizontalAdvance(lines[i]) <= 120, qPrintable(lines[i]));
        }
        QCOMPARE(std::any_of(lines.cbegin(), lines.cend(), [](const QString &l) { return l.endsWith(QChar(0x2026)); }), cut);
        // A word cut on its line ends with the ellipsis there.
        for (int i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].startsWith("Math"))
                QVERIFY2(lines[i].endsWith(QChar(0x2026)), qPrintable(lines[i]));
    }

    void cardSizeFollowsItsLook()
    {
        QListView view;
        view.resize(500, 300);
        CardDelegate::Look look;
        look.cell = QSize(0, 96);
        look.followsView = true;
        look.minWidth = 200;
        auto *delegate = new CardDelegate(look, &view);
        QStyleOptionViewItem option;
        QCOMPARE(delegate->sizeHint(option, {}).height(), 96);
        QCOMPARE(delegate->sizeHint(option, {}).width(), view.viewport()->width());
        look.followsView = false;
        delegate->setLook(look);
        QCOMPARE(delegate->sizeHint(option, {}), QSize(400, 96));
        option.rect = QRect(0, 0, 321, 10);
        QCOMPARE(delegate->sizeHint(option, {}), QSize(321, 96));
        delegate->setCell(QSize(300, 400));
        QCOMPARE(delegate->sizeHint(option, {}), QSize(300, 400));
    }

    // ---- search field

    void searchFieldClearsAndWaitsForThePause()
    {
        TestEnv env;
        Timing::setVirtual(true);
        const auto real = qScopeGuard([] { Timing::setVirtual(false); });
        SearchField::Look look;
        SearchField field(look, {.placeholder = QStringLiteral("Search..."), .debounceMs = 300, .submitOnEnter = true});
        field.show();
        QCOMPARE(field.placeholderText(), QStringLiteral("Search..."));
        QVERIFY(field.clearAction());
        QVERIFY(!field.clearAction()->isVisible());
        QSignalSpy queries(&field, &SearchField::queryChanged);
        QSignalSpy submitted(&field, &SearchField::submitted);
        QTest::keyClicks(&field, "fees");
        // Typing is one query, 300 ms after the last key.
        QVERIFY(field.clearAction()->isVisible());
        Timing::advance(299);
        QVERIFY(queries.isEmpty());
        Timing::advance(1);
        QCOMPARE(queries.size(), 1);
        QCOMPARE(queries.at(0).at(0).toString(), QStringLiteral("fees"));
        // Enter sends at once what is typed.
        QTest::keyClicks(&field, "x");
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(submitted.size(), 1);
        QCOMPARE(submitted.at(0).at(0).toString(), QStringLiteral("feesx"));
        QCOMPARE(field.query(), QStringLiteral("feesx"));
        // The clear action empties the field and the query at once.
        field.clearAction()->trigger();
        QCOMPARE(field.text(), QString());
        QCOMPARE(field.query(), QString());
        QCOMPARE(queries.last().at(0).toString(), QString());
        QVERIFY(!field.clearAction()->isVisible());
    }

    void searchFieldWithoutAPauseAndWithAButtonOfItsOwn()
    {
        SearchField::Look look;
        look.icon = {};
        look.clearIcon = {};
        QWidget host;
        auto *fieldPtr = new SearchField(look, {}, &host);
        SearchField &field = *fieldPtr;
        QVERIFY(!field.clearAction());
        QVERIFY(field.actions().isEmpty());
        auto *clearPtr = new QToolButton(&host);
        QToolButton &clear = *clearPtr;
        field.attachClearButton(&clear);
        host.show();
        QSignalSpy queries(&field, &SearchField::queryChanged);
        QVERIFY(!clear.isVisible());
        QTest::keyClicks(&field, "ab");
        QCOMPARE(queries.size(), 2); // at once, every change
        QVERIFY(clear.isVisible());
        clear.click();
        QCOMPARE(field.text(), QString());
        QVERIFY(!clear.isVisible());
    }

    // ---- theme

    void styleRolesComeFromTheOneSheet()
    {
        // Without the application sheet a widget carries its own role's rules, and only those.
        qApp->setStyleSheet(QString());
        QWidget bare;
        Theme::setStyleRole(&bare, QStringLiteral("dialogCard"));
        QVERIFY(bare.styleSheet().contains(QStringLiteral("uiRole=\"dialogCard\"")));
        QVERIFY(!bare.styleSheet().contains(QStringLiteral("uiRole=\"appBar\"")));

        Theme::apply(*qApp);
        QWidget w;
        Theme::setStyleRole(&w, QStringLiteral("dialogCard"));
        QCOMPARE(w.property("uiRole").toString(), QStringLiteral("dialogCard"));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("uiRole=\"dialogCard\"")));
        QVERIFY(w.styleSheet().isEmpty());
        QWidget other;
        Theme::setBrand(&other, BusinessKind::Hotel);
        QCOMPARE(other.property("brand").toString(), QStringLiteral("hotel"));
        // Each kind's brand has its rule.
        for (const char *kind : {"gym", "hotel", "institute", "library"})
            QVERIFY(Theme::styleSheet().contains(QStringLiteral("[brand=\"%1\"]").arg(kind)));

        // Colours computed at run time reach the role's rule through the palette.
        QWidget host;
        host.resize(100, 50);
        auto *pill = new QLabel(QStringLiteral("   "), &host);
        Theme::setStyleRole(pill, QStringLiteral("softPill"));
        Theme::setRoleColors(pill, QColor(255, 0, 0), {}, {}, QColor(0, 0, 255));
        pill->setGeometry(10, 10, 60, 30);
        host.show();
        QCOMPARE(host.grab().toImage().pixelColor(40, 25), QColor(255, 0, 0));
        Theme::setRoleColors(pill, QColor(0, 255, 0));
        QCOMPARE(host.grab().toImage().pixelColor(40, 25), QColor(0, 255, 0));
        qApp->setStyleSheet(QString());

        QLabel label;
        Theme::setText(&label, Tokens::Type::title, QColor(1, 2, 3));
        QCOMPARE(label.font().pixelSize(), 20);
        QCOMPARE(label.font().weight(), QFont::Bold);
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(1, 2, 3));
    }

    // Qt's sheet reader keeps the tokens of the longest sheet it read for as
    // long as its style lives: the application's sheet is read by a style
    // that goes, and the sheet still styles what it names. A fresh process,
    // every large block mapped on its own, so that the tokens' would show.
    void theApplicationSheetsReaderIsLetGo()
    {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
        QSKIP("reads the C library's heap");
#else
        if (qEnvironmentVariableIsSet("TESSA_SHEET_CHILD")) {
            mallopt(M_MMAP_THRESHOLD, 64 * 1024);
            StartLook::applyPalette(*qApp);
            QWidget host;
            host.resize(100, 50);
            auto *pill = new QLabel(QStringLiteral("   "), &host);
            Theme::setStyleRole(pill, QStringLiteral("softPill"));
            Theme::setRoleColors(pill, QColor(255, 0, 0));
            pill->setGeometry(10, 10, 60, 30);
            host.show();
            (void)host.grab();
            const qint64 before = qint64(mallinfo2().hblkhd);
            Theme::apply(*qApp);
            const QImage styled = host.grab().toImage();
            const qint64 mapped = qint64(mallinfo2().hblkhd) - before;
            std::printf("mapped: %lld red: %d\n", mapped / 1024, int(styled.pixelColor(40, 25) == QColor(255, 0, 0)));
            std::fflush(stdout);
            std::_Exit(0);
        }
        const FreshRun run = runAgainAlone(QStringLiteral("TestDesignKit"), QStringLiteral("theApplicationSheetsReaderIsLetGo"),
                                           QStringLiteral("TESSA_SHEET_CHILD"));
        QVERIFY(run.finished);
        const QByteArray said = lineStarting(run.said, "mapped: ");
        const QList<QByteArray> parts = said.split(' ');
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(3), QByteArray("1"));
        QVERIFY2(parts.at(1).toLongLong() < 320, said.constData()); // KiB: about 100 read, and 512 more kept with the tokens
#endif
    }

    // Qt's sheet style hears of the going of the parts it never styles (a
    // scroll area's viewport, a combo's or spin box's line edit): what it
    // worked out for them goes with them, page after page, and what it
    // styles still draws as styled.
    void unstyledPartsLeaveTheSheetStyleWithThem()
    {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
        QSKIP("reads the C library's heap");
#else
        Theme::apply(*qApp);
        // Qt's pixmap cache would keep the style's pieces of every page (the
        // navigator keeps it off above the first page).
        const int pictures = QPixmapCache::cacheLimit();
        QPixmapCache::setCacheLimit(0);
        const auto restore = qScopeGuard([pictures] {
            qApp->setStyleSheet(QString());
            QPixmapCache::setCacheLimit(pictures);
        });
        const auto page = [] {
            auto *p = new QWidget;
            p->resize(300, 400);
            auto *layout = new QVBoxLayout(p);
            auto *area = new QScrollArea;
            area->setWidget(new QLabel(QStringLiteral("Members")));
            layout->addWidget(area);
            layout->addWidget(new QListView);
            layout->addWidget(new QPlainTextEdit(QStringLiteral("Paid in cash")));
            auto *combo = new QComboBox;
            combo->setEditable(true);
            combo->addItems({QStringLiteral("Cash"), QStringLiteral("Card")});
            layout->addWidget(combo);
            auto *spin = new QSpinBox;
            layout->addWidget(spin);
            auto *pill = new QLabel(QStringLiteral("   "));
            Theme::setStyleRole(pill, QStringLiteral("softPill"));
            Theme::setRoleColors(pill, QColor(255, 0, 0));
            pill->setFixedSize(60, 30);
            layout->addWidget(pill);
            p->show();
            const QImage shot = p->grab().toImage();
            const bool styled = shot.pixelColor(pill->geometry().center()) == QColor(255, 0, 0);
            const bool parts = SheetCaches::leftUnstyled(area->viewport()) && SheetCaches::leftUnstyled(combo->lineEdit())
                && SheetCaches::leftUnstyled(spin->findChild<QLineEdit *>()) && !SheetCaches::leftUnstyled(area)
                && !SheetCaches::leftUnstyled(pill);
            delete p;
            QCoreApplication::processEvents(); // the window's expose events
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return styled && parts;
        };
        for (int i = 0; i < 20; ++i)
            QVERIFY(page());
        const auto live = [] {
            malloc_trim(0);
            return qint64(mallinfo2().uordblks);
        };
        const qint64 start = live();
        constexpr int kPages = 300;
        for (int i = 0; i < kPages; ++i)
            QVERIFY(page());
        const qint64 left = live() - start;
        // Left behind, the parts' entries come to about 1.7 KiB a page; freed
        // blocks the C library keeps at hand for reuse count as live.
        QVERIFY2(left < kPages * 600, qPrintable(QStringLiteral("%1 bytes a page").arg(left / kPages)));
#endif
    }

    void sheetWaitsForTheFirstFrameOnScreen()
    {
        // The program sets its sheet only after the window's first paint on
        // screen; pictures of pages made before (grab) do not count, and
        // widgets given a role meanwhile take it from the sheet when it comes.
        qApp->setStyleSheet(QString());
        const auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        QWidget window;
        window.resize(300, 200);
        auto *card = new QLabel(QStringLiteral("card"), &window);
        card->setGeometry(10, 10, 200, 100);
        Theme::applyAfterFirstFrame(*qApp, &window);
        Theme::setStyleRole(card, QStringLiteral("dialogCard"));
        QVERIFY(card->styleSheet().isEmpty());
        QCOMPARE(qApp->palette().color(QPalette::Window), Tokens::page);

        (void)window.grab();
        QCoreApplication::processEvents();
        QVERIFY(qApp->styleSheet().isEmpty());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.repaint();
        QCoreApplication::processEvents();
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("uiRole=\"dialogCard\"")));
        QVERIFY(card->styleSheet().isEmpty());
        // Once set, a new role again relies on the application sheet.
        QLabel later;
        Theme::setStyleRole(&later, QStringLiteral("dialogCard"));
        QVERIFY(later.styleSheet().isEmpty());
    }

    void subtreeRolesCarryTheirOwnRules()
    {
        // Rules that reach into everything under a role's widget are not in
        // the application sheet; the widget carries them and they still
        // reach inside it, and only there.
        Theme::apply(*qApp);
        const auto restore = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("uiRole=\"dialogCard\"")));
        QVERIFY(!qApp->styleSheet().contains(QStringLiteral("uiRole=\"registerBackdrop\"")));
        QWidget host;
        host.resize(400, 80);
        auto *backdrop = new QWidget(&host);
        backdrop->setGeometry(0, 0, 200, 80);
        Theme::setStyleRole(backdrop, QStringLiteral("registerBackdrop"));
        QVERIFY(backdrop->styleSheet().contains(QStringLiteral("QLineEdit[reg=\"field\"]")));
        QVERIFY(!backdrop->styleSheet().contains(QStringLiteral("uiRole=\"dialogCard\"")));
        auto *inside = new QLineEdit(backdrop);
        auto *outside = new QLineEdit(&host);
        for (QLineEdit *field : {inside, outside})
            field->setProperty("reg", "field");
        inside->setGeometry(10, 10, 180, 50);
        outside->setGeometry(210, 10, 180, 50);
        host.show();
        const QImage shot = host.grab().toImage();
        QCOMPARE(shot.pixelColor(100, 35), Tokens::Account::Register::fieldFill);
        QCOMPARE(shot.pixelColor(300, 35), Tokens::page);
    }
};

TESSA_TEST_MAIN(TestDesignKit)
#include "test_design_kit.moc"
