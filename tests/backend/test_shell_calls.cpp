// The dashboard shell's calls: the unread count, the company logo (upload,
// serving, replacing, removal) and the catalogue pictures, over real HTTP.

#include "backend_test_kit.h"
#include "store/record_store.h"
#include "test_main.h"
#include "test_pictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Drives the shell's calls through the test client against a backend living in the test process,
// with a new Fixture for each test or data row, and checks the answers together with what the
// backend keeps: the account's companyImagePath and the files in the uploads folder. Upload cases
// build pictures in memory, send them as a multipart form and fetch the stored path back. The
// picture cases fetch the catalogue's drawings and measure their pixels. A function with a _data
// partner runs once per row, and no state carries over between rows.
const QString kUnread = QStringLiteral("/institute/get_unread_count1");
const QString kUpload = QStringLiteral("/institute/upload_company_image_mobile1");
const QString kRemove = QStringLiteral("/institute/remove_company_image1");
// 5 MiB, that is 5 * 1024 * 1024 bytes, and inclusive: the upload rows expect 200 for exactly this
// many bytes and 413 for one more.
constexpr qsizetype kLimit = 5'242'880;

// The picture is one flat colour without alpha, so format and size are what tell two results
// apart. The bytes stay empty when Qt has no writer for the format, so the webp row needs that
// image plugin to be installed.
QByteArray encoded(const char *format, QSize size = {24, 16})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x1E88E5));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A real PNG followed by filler up to `size` bytes: decoders stop at its end.
QByteArray pngOfSize(qsizetype size)
{
    QByteArray bytes = encoded("png");
    // The filler is whatever the real PNG leaves of size, so size must be at least the PNG's own
    // length. For kLimit the result is 5,242,880 bytes long and still decodes as the 24 x 16
    // picture.
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}


// The id, the email and the token all belong to the same owner, so a refusal comes from the file
// itself. File name and type are only what the sender claims; some callers make them disagree with
// the data.
Answer upload(Fixture &f, const Owner &o, const QByteArray &data, const QString &fileName = "logo.png",
              const QByteArray &type = "image/png")
{
    return f.client->postMultipart(kUpload, {{"user_id", QString::number(o.id)}, {"user_email", o.email}},
                                   QStringLiteral("company_image"), fileName, type, data, o.token);
}

// Gives bare names, without the folder. A folder that does not exist also gives an empty list, so
// the checks for no stored file hold whether or not company_images has been made yet.
QStringList storedLogos(Fixture &f)
{
    return QDir(f.uploads->path() + QStringLiteral("/company_images")).entryList(QDir::Files);
}

}  // namespace

class ShellCallsTest : public QObject {
    Q_OBJECT
private slots:
    void unreadCount_data();
    void unreadCount();
    void demoAccountsHaveUnreadNotifications();
    void guarded_data();
    void guarded();
    void uploadChecksTheContent_data();
    void uploadChecksTheContent();
    void phonePhotosAreKeptSmaller();
    void uploadWithoutFilePart();
    void untypedUploadFromAHotel();
    void replaceAndRemoveLogo();
    void removingKeepsOthersFiles();
    void fileNamesAreChecked_data();
    void fileNamesAreChecked();
    void picturesFitTheirCards_data();
    void picturesFitTheirCards();
    void cardPicturesShowWhatTheyOpen();
};

void ShellCallsTest::unreadCount_data()
{
    QTest::addColumn<int>("unread");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("deleted");

    QTest::newRow("none at all") << 0 << 0 << 0;
    QTest::newRow("only read ones") << 0 << 2 << 0;
    // The answer must be 3 here: counting the read one as well would give 4, counting the deleted
    // ones 5, and the neighbour's would add one more.
    QTest::newRow("unread, read and deleted") << 3 << 1 << 2;
}

void ShellCallsTest::unreadCount()
{
    QFETCH(int, unread);
    QFETCH(int, read);
    QFETCH(int, deleted);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("bell@gym.test"));
    const Owner other = addOwner(f, QStringLiteral("neighbour@gym.test"));
    RecordStore &records = f.backend->records();
    const QString kind = QStringLiteral("notification");
    for (int i = 0; i < unread; ++i)
        QVERIFY(records.insert(o.id, kind, {{"title", "t"}, {"is_read", false}}));
    for (int i = 0; i < read; ++i)
        QVERIFY(records.insert(o.id, kind, {{"title", "t"}, {"is_read", true}}));
    // insert gives the new record's id, which softDelete needs. These records are unread, so only
    // their deletion can keep them out of the count.
    for (int i = 0; i < deleted; ++i)
        QVERIFY(records.softDelete(o.id, *records.insert(o.id, kind, {{"is_read", false}})));
    // Another account's notifications are not counted.
    QVERIFY(records.insert(other.id, kind, {{"is_read", false}}));

    const Answer answer = f.client->postForm(kUnread, {{"user_id", QString::number(o.id)}}, o.token);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json.value("success"), QJsonValue(true));
    // toInt() gives 0 for a missing or non-numeric value, and two rows expect 0, so the bytes of
    // the body are checked as well as the parsed number.
    QVERIFY(rawInteger(answer.body, QStringLiteral("unread_count")));
    QCOMPARE(answer.json.value("unread_count").toInt(), unread);
}

void ShellCallsTest::demoAccountsHaveUnreadNotifications()
{
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const auto demo = f.backend->accountByEmail(QStringLiteral("hotel@demo.tessarivolund.test"));
    QVERIFY(demo);
    // Issued directly, without a login, so the test does not depend on a demo password.
    const QString token = f.backend->issueToken(demo->id, 3600);
    const Answer answer = f.client->postForm(kUnread, {{"user_id", QString::number(demo->id)}}, token);
    QCOMPARE(answer.status, 200);
    QVERIFY(answer.json.value("unread_count").toInt() > 0);
}

void ShellCallsTest::guarded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("withToken");
    QTest::addColumn<int>("status");

    // Each of the three calls gets two rows: 401 when no token says who is asking, 403 when a
    // valid token belongs to somebody other than the user_id sent.
    for (const QString &path : {kUnread, kUpload, kRemove}) {
        QTest::addRow("%s, no token", qPrintable(path)) << path << false << 401;
        QTest::addRow("%s, another's user_id", qPrintable(path)) << path << true << 403;
    }
}

void ShellCallsTest::guarded()
{
    QFETCH(QString, path);
    QFETCH(bool, withToken);
    QFETCH(int, status);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner self = addOwner(f, QStringLiteral("self@gym.test"));
    const Owner other = addOwner(f, QStringLiteral("other@gym.test"));
    const QString token = withToken ? self.token : QString();
    // The email is the caller's own and only the id is the other account's, so the 403 hangs on
    // user_id alone. The rows without a token send the same fields.
    const QList<QPair<QString, QString>> fields{{"user_id", QString::number(other.id)}, {"user_email", self.email}};

    // The upload carries a picture that is accepted from its rightful owner, so the refusal cannot
    // be put down to the file.
    const Answer answer = path == kUpload
        ? f.client->postMultipart(path, fields, "company_image", "logo.png", "image/png", encoded("png"), token)
        : f.client->postForm(path, fields, token);
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.json.value("success"), QJsonValue(false));
    // The status alone would not show that the refusal came before any write: neither a file nor a
    // path on the caller's account may be left.
    QVERIFY(storedLogos(f).isEmpty());
    QVERIFY(f.backend->account(self.id)->companyImagePath.isEmpty());
}

void ShellCallsTest::uploadChecksTheContent_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("status");
    // The ending expected on the stored name. It follows the format found in the data: a jpeg
    // gives jpg whether it was named .JPEG or .png. Refused rows leave it empty, and the test
    // returns before using it.
    QTest::addColumn<QString>("extension");

    QTest::newRow("png") << encoded("png") << "logo.png" << 200 << "png";
    QTest::newRow("jpeg named .JPEG") << encoded("jpeg") << "photo.JPEG" << 200 << "jpg";
    QTest::newRow("webp") << encoded("webp") << "logo.webp" << 200 << "webp";
    QTest::newRow("the content decides, not the name") << encoded("jpeg") << "logo.png" << 200 << "jpg";
    QTest::newRow("exactly the limit") << pngOfSize(kLimit) << "big.png" << 200 << "png";
    QTest::newRow("one byte over the limit") << pngOfSize(kLimit + 1) << "big.png" << 413 << "";
    QTest::newRow("text named .png") << QByteArray("not a picture at all") << "logo.png" << 400 << "";
    QTest::newRow("script named .gif") << QByteArray("<?php system($_GET['c']); ?>") << "x.gif" << 400 << "";
    // Eight bytes of PNG signature and the seven of "garbage" make the length of 15: the start is
    // right and nothing after it is.
    QTest::newRow("png signature, broken body") << QByteArray("\x89PNG\r\n\x1A\n" "garbage", 15) << "logo.png"
                                                << 400 << "";
    // Qt both writes and reads BMP, so this is a whole, readable picture refused for its format
    // and not for damage.
    QTest::newRow("bmp") << encoded("bmp") << "logo.bmp" << 400 << "";
    // A picture cut short decodes (grey where its end is missing): refused.
    QTest::newRow("jpeg cut short") << TestPictures::cutJpeg() << "logo.jpg" << 400 << "";
    // The closing IEND chunk is 12 bytes long: 4 for its length, 4 for its name and 4 for its
    // checksum. All the pixel data is still there; only the mark that the file is complete is
    // gone.
    QTest::newRow("png without its end") << encoded("png").chopped(12) << "logo.png" << 400 << "";
    // A GIF ends in a single trailer byte, so one byte less is enough for a refusal, while the
    // whole file in the next row passes.
    QTest::newRow("gif without its trailer") << TestPictures::gif().chopped(1) << "logo.gif" << 400 << "";
    QTest::newRow("a whole gif") << TestPictures::gif() << "logo.gif" << 200 << "gif";
    QTest::newRow("empty file") << QByteArray() << "logo.png" << 400 << "";
}

void ShellCallsTest::uploadChecksTheContent()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, fileName);
    QFETCH(int, status);
    QFETCH(QString, extension);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("logo@gym.test"));

    const Answer answer = upload(f, o, data, fileName);
    QCOMPARE(answer.status, status);
    QVERIFY(answer.isObject);
    QCOMPARE(answer.json.value("success"), QJsonValue(status == 200));
    const QString stored = f.backend->account(o.id)->companyImagePath;
    // A refused upload must leave nothing behind, neither a file nor a path, and must say why in a
    // text that is not empty.
    if (status != 200) {
        QVERIFY(answer.json.value("error").isString());
        QVERIFY(!answer.json.value("error").toString().isEmpty());
        QVERIFY(storedLogos(f).isEmpty());
        QVERIFY(stored.isEmpty());
        return;
    }
    const QString path = answer.json.value("image_path").toString();
    // The server makes the name itself: 32 lower-case hex digits and the ending of the format it
    // found. A jpeg sent as logo.png must match a pattern ending in jpg, so nothing of the sent
    // name survives.
    QVERIFY2(QRegularExpression(QStringLiteral("^/institute/company_images/[0-9a-f]{32}\\.%1$").arg(extension))
                 .match(path).hasMatch(),
             qPrintable(path));
    QCOMPARE(stored, path);

    // Fetched as the client does: no header at all, the path appended to the base.
    const Answer served = f.client->send(QNetworkRequest(f.backend->baseUrl().resolved(QUrl(path.mid(1)))), "GET");
    QCOMPARE(served.status, 200);
    // The picture as the server wrote it again: the same picture, nothing else of the upload.
    const QImage sent = QImage::fromData(data);
    // Sizes are compared and not pixels, because a JPEG loses a little each time it is written and
    // need not match its source exactly.
    const QImage kept = QImage::fromData(served.body);
    QCOMPARE(kept.size(), sent.size());
    // Encoding again can make a small picture somewhat longer, hence the 4096 bytes of room above
    // the upload's length.
    QVERIFY(served.body.size() < data.size() + 4096);
    QVERIFY(served.contentType.startsWith("image/"));
}

// A phone's photo has more pixels than the server decodes whole (the
// reader's allocation limit, made small here: 4 MiB, a million pixels): a
// JPEG is kept at a size within the limit, with its proportions; a canvas
// that large in another format is refused.
void ShellCallsTest::phonePhotosAreKeptSmaller()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("photo@gym.test"));
    // The limit is static in QImageReader, counted in megabytes and shared by the whole process,
    // so lowering it reaches the backend's reader too. The old value is read before the change,
    // and the guard puts it back even when a failed QCOMPARE returns early; otherwise the tests
    // that follow would decode under the small limit.
    const int limit = QImageReader::allocationLimit();
    const auto restore = qScopeGuard([limit] { QImageReader::setAllocationLimit(limit); });
    QImageReader::setAllocationLimit(4);
    // At 4 bytes a pixel, 1600 x 1200 needs 7,680,000 bytes, more than the 4,194,304 allowed. The
    // 800 x 600 expected below needs 1,920,000.
    const QSize camera(1600, 1200);
    const Answer photo = upload(f, o, encoded("jpeg", camera), QStringLiteral("IMG_20261218.jpg"));
    QCOMPARE(photo.status, 200);
    const Answer served = f.client->get(photo.json.value("image_path").toString());
    QCOMPARE(served.status, 200);
    // This decoding runs under the lowered limit as well, so a picture kept too large would come
    // back null, with an empty size.
    const QSize kept = QImage::fromData(served.body).size();
    QCOMPARE(kept, QSize(800, 600));
    QCOMPARE(qRound(kept.width() * 3.0 / 4.0), kept.height());

    // As many pixels as the photo, but in a PNG: refused instead of made smaller. The photo stored
    // before it must stay the account's logo.
    const Answer canvas = upload(f, o, encoded("png", camera), QStringLiteral("scan.png"));
    QCOMPARE(canvas.status, 400);
    QCOMPARE(f.backend->account(o.id)->companyImagePath, photo.json.value("image_path").toString());
}

void ShellCallsTest::uploadWithoutFilePart()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("logo@gym.test"));
    // The file part's name, file name, type and data are all left empty; user_id is the only
    // field. The refusal still has to be JSON with an error text, as it is for a bad picture.
    const Answer answer = f.client->postMultipart(kUpload, {{"user_id", QString::number(o.id)}}, {}, {}, {}, {},
                                                  o.token);
    QCOMPARE(answer.status, 400);
    QCOMPARE(answer.json.value("success"), QJsonValue(false));
    QVERIFY(answer.json.value("error").isString());
}

void ShellCallsTest::untypedUploadFromAHotel()
{
    // The hotel's hubs send the file as plain bytes under the picked file's
    // own name: the content is what counts.
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("logo@hotel.test"), [](NewAccount &a) { a.category = QStringLiteral("hotel"); });
    // The type names no picture format and the ending is in capitals. The stored path must still
    // end in a lower-case .png, which comes from the content.
    const Answer answer = upload(f, o, encoded("png"), QStringLiteral("IMG_0042.PNG"), "application/octet-stream");
    QCOMPARE(answer.status, 200);
    const QString path = answer.json.value("image_path").toString();
    QVERIFY(path.endsWith(QStringLiteral(".png")));
    QCOMPARE(f.backend->account(o.id)->companyImagePath, path);
    QCOMPARE(f.client->get(path).status, 200);
    // Removal works for a hotel's account as well, and the picture stops being served at once.
    QCOMPARE(f.client->postForm(kRemove, {{"user_id", QString::number(o.id)}}, o.token).status, 200);
    QCOMPARE(f.client->get(path).status, 404);
}

void ShellCallsTest::replaceAndRemoveLogo()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("logo@gym.test"));
    const auto fetch = [&](const QString &path) {
        return f.client->get(path);
    };

    const QString first = upload(f, o, encoded("png")).json.value("image_path").toString();
    QVERIFY(!first.isEmpty());
    // 40 x 30 differs from the 24 x 16 that encoded() uses by default, so the size alone tells
    // which of the two logos is served below.
    const QByteArray jpeg = encoded("jpeg", {40, 30});
    const QString second = upload(f, o, jpeg, "new.jpg", "image/jpg").json.value("image_path").toString();
    QVERIFY(!second.isEmpty());
    QVERIFY(second != first);
    // The replaced file is gone, from the folder and from the web.
    QCOMPARE(storedLogos(f), QStringList{second.section('/', -1)});
    QCOMPARE(fetch(first).status, 404);
    QCOMPARE(QImage::fromData(fetch(second).body, "JPG").size(), QSize(40, 30)); // the picture, written again

    // Sent without any field, so the account has to come from the token. The repeated removal at
    // the end relies on the same.
    const Answer record = f.client->postForm(QStringLiteral("/institute/get_user_data1"), {}, o.token);
    QCOMPARE(record.json.value("company_image_path").toString(), second);

    const Answer removed = f.client->postForm(kRemove, {{"user_id", QString::number(o.id)}, {"user_email", o.email}},
                                              o.token);
    QCOMPARE(removed.status, 200);
    QCOMPARE(removed.json.value("success"), QJsonValue(true));
    // Removal has to clear three places: the file in the folder, its path on the web and the path
    // kept on the account.
    QVERIFY(storedLogos(f).isEmpty());
    QCOMPARE(fetch(second).status, 404);
    QVERIFY(f.backend->account(o.id)->companyImagePath.isEmpty());

    // Removing again when there is nothing: still fine.
    QCOMPARE(f.client->postForm(kRemove, {}, o.token).json.value("success"), QJsonValue(true));
}

void ShellCallsTest::removingKeepsOthersFiles()
{
    // A path that is not one of the server's logo names (set by hand) never
    // makes the removal delete a file elsewhere.
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // Lies in the uploads folder beside company_images, which is exactly where the account's path
    // below leads: company_images/../keep.png is keep.png one level up.
    QFile outside(f.uploads->filePath(QStringLiteral("keep.png")));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.write(encoded("png"));
    outside.close();
    // The account is created with the odd path already in place. An upload could not produce it,
    // since the server picks the stored names itself.
    const qint64 id = f.addAccount(QStringLiteral("odd@gym.test"), [](NewAccount &a) {
        a.companyImagePath = QStringLiteral("/institute/company_images/../keep.png");
    });
    const QString token = f.backend->issueToken(id, 3600);
    // The call still answers 200: for the owner a path like this is no error, and only the
    // deletion must not happen.
    QCOMPARE(f.client->postForm(kRemove, {}, token).status, 200);
    QVERIFY(QFile::exists(outside.fileName()));
}

void ShellCallsTest::fileNamesAreChecked_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");

    // Files planted by the test: uploads/secret.txt, company_images/plain.png.
    QTest::newRow("dot segments") << QByteArray("/institute/company_images/../secret.txt") << 404;
    // %2e is a dot, %2F a slash and %5C a backslash, so this row and the next two are other
    // spellings of the step up to secret.txt. The targets are kept as raw bytes, with the escapes
    // as written.
    QTest::newRow("encoded dot segments") << QByteArray("/institute/company_images/%2e%2e/secret.txt") << 404;
    QTest::newRow("encoded slash") << QByteArray("/institute/company_images/..%2Fsecret.txt") << 404;
    QTest::newRow("encoded backslash") << QByteArray("/institute/company_images/..%5Csecret.txt") << 404;
    // This file really exists, so the 404 can only come from its name, which is not 32 hex digits.
    // The next row is the reverse: a well-formed name with no file behind it.
    QTest::newRow("not a server-made name") << QByteArray("/institute/company_images/plain.png") << 404;
    QTest::newRow("unknown logo") << QByteArray("/institute/company_images/0123456789abcdef0123456789abcdef.png")
                                  << 404;
    QTest::newRow("picture with encoded slash") << QByteArray("/institute/folder_images/..%2F..%2Fsecret.png")
                                                << 404;
    QTest::newRow("picture below the folder") << QByteArray("/institute/folder_images/a/b.png") << 404;
    QTest::newRow("picture, not a picture name") << QByteArray("/institute/image/backend.sqlite") << 404;
    QTest::newRow("picture, hidden name") << QByteArray("/institute/image/.png") << 404;
    // The rows with 200 keep the name check from growing too strict: a blank, hyphens, capitals in
    // the ending and a GIF all have to pass.
    QTest::newRow("picture") << QByteArray("/institute/folder_images/template11.png") << 200;
    QTest::newRow("picture with a blank") << QByteArray("/institute/image/boy%20image.jpg") << 200;
    QTest::newRow("picture, upper-case extension")
        << QByteArray("/institute/folder_images/Charging-Environmental-Fees.JPEG") << 200;
    QTest::newRow("picture as gif") << QByteArray("/institute/image/banner.gif") << 200;
    QTest::newRow("second host picture") << QByteArray("/gym/image/deleted-data-image.jpg") << 200;
    QTest::newRow("second host, below the folder") << QByteArray("/gym/image/a/b.jpg") << 404;
    QTest::newRow("business type picture") << QByteArray("/institute/folder_images/gymdashboard.png") << 200;
}

// The drawn pictures' light marks (a pictogram's tile, a dashboard's panel,
// and words if any) lie inside the centred crop of every card shape they
// are shown in, filled edge to edge: nothing cut at the crop's edges.
void ShellCallsTest::picturesFitTheirCards_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QList<double>>("shapes"); // card width to height
    // The sign-up's large card (about 5.4 wide to high at 1366) and its small one.
    for (const char *kind : {"gym", "hotel", "institute", "library"})
        QTest::addRow("%s type", kind) << QByteArray("/institute/folder_images/") + kind + "dashboard.png"
                                       << QList<double>{5.6, 1.8, 1.75};
    // A product page's wide section picture, on a wide screen and a phone.
    for (const char *name : {"library-problem-image.png", "gym-management-image2.png", "hotel-management-receiption.png",
                             "isntitute-management-image-for-page.png"})
        QTest::addRow("%s", name) << QByteArray("/institute/folder_images/") + name << QList<double>{6.0, 4.0, 1.9};
}

void ShellCallsTest::picturesFitTheirCards()
{
    QFETCH(QByteArray, target);
    QFETCH(QList<double>, shapes);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Answer answer = f.client->rawGet(target);
    QCOMPARE(answer.status, 200);
    const QImage image = QImage::fromData(answer.body).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    // Grows into the one rectangle around all light pixels. Light means that even the darkest
    // channel reaches 200, so white and pale tones count and strong colours do not: 1E88E5 has a
    // red of only 30. A single stray light pixel is enough to stretch the rectangle.
    QRect marks;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qMin(qRed(c), qMin(qGreen(c), qBlue(c))) >= 200)
                marks |= QRect(x, y, 1, 1);
        }
    // With no light pixel there would be nothing to measure, and the crop check would say nothing
    // about the drawing.
    QVERIFY(!marks.isEmpty());
    for (const double shape : shapes) {
        // The width of the largest centred crop in the card's shape. For a picture of 1200 x 600,
        // shape 6.0 gives min(1200, 3600) = 1200 by 200, from y 200 to 400; shape 1.8 gives
        // min(1200, 1080) = 1080 by 600, from x 60 to 1140. Wide cards cut off top and bottom,
        // narrow ones the sides.
        const double side = std::min(double(image.width()), image.height() * shape);
        const QSizeF shown(side, side / shape);
        const QRectF crop(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown);
        // The crop is drawn in by 4 pixels on each side, so marks that merely touch its edge fail
        // too. In the example with shape 6.0 they have to lie between y 204 and 396.
        QVERIFY2(crop.adjusted(4, 4, -4, -4).contains(QRectF(marks)),
                 qPrintable(QStringLiteral("%1: marks %2,%3 %4x%5 outside the crop %6,%7 %8x%9")
                                .arg(shape)
                                .arg(marks.x()).arg(marks.y()).arg(marks.width()).arg(marks.height())
                                .arg(crop.x()).arg(crop.y()).arg(crop.width()).arg(crop.height())));
    }
}

void ShellCallsTest::fileNamesAreChecked()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // Nothing has been uploaded to this backend, so the folder is made here; without it plain.png
    // could not be opened for writing.
    QVERIFY(QDir().mkpath(f.uploads->filePath(QStringLiteral("company_images"))));
    for (const QString &name : {QStringLiteral("secret.txt"), QStringLiteral("company_images/plain.png")}) {
        QFile file(f.uploads->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Both files hold a real PNG, secret.txt too, so their content gives no reason for a
        // refusal and the 404 rests on the path alone.
        file.write(encoded("png"));
    }

    const Answer answer = f.client->rawGet(target);
    QCOMPARE(answer.status, status);
    if (status == 200)
        QVERIFY(!QImage::fromData(answer.body).isNull());
}

// The demo's card pictures: the add and edit cards each draw their own sign
// in the middle, not the chart of a dashboard card.
void ShellCallsTest::cardPicturesShowWhatTheyOpen()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // Cuts out 140 x 140 pixels from 170, 90, a square centred on 240, 160, and turns every grey
    // above 200 white and the rest black, so slight differences in shade vanish before tiles are
    // compared. A picture that did not load stays null all the way through.
    const auto middle = [&f](const char *name) {
        const Answer a = f.client->rawGet(QByteArray("/institute/folder_images/") + name);
        const QImage image = QImage::fromData(a.body);
        // The white tile in the middle, as black and white: only the drawn sign differs.
        QImage tile = image.copy(QRect(170, 90, 140, 140)).convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x)
                tile.setPixel(x, y, qGray(tile.pixel(x, y)) > 200 ? 0xFFFFFF : 0);
        return tile;
    };
    const QImage chart = middle("dashboard-overview.jpg");
    const QImage added = middle("new-icon-vector-5.jpg");
    const QImage edited = middle("editpage.jpg");
    // Checked first, so that a picture that was not served or does not decode is reported as that
    // and not as a wrong sign.
    QVERIFY(!chart.isNull() && !added.isNull() && !edited.isNull());
    QVERIFY(added != chart);
    QVERIFY(edited != chart);
    QVERIFY(added != edited);
    // Every kind's stock cards show one stock sign, the sales cards another,
    // neither of them the chart nor a room's or a book's. The signs' edges
    // blend into each picture's own colour: alike is nearly every pixel.
    const auto apart = [](const QImage &a, const QImage &b) {
        // Counts the pixels in which two tiles differ. b is read at a's coordinates, so it must
        // not be smaller than a; tiles from middle() are both 140 x 140, or 19,600 pixels.
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    };
    // The reference the other stock cards are held against. Fewer than 300 differing pixels, about
    // 1.5 % of a tile, pass as the same sign; different signs must differ in more than 1000, about
    // 5 %. A result between the two fails either check.
    const QImage stock = middle("gyminventory.jpg");
    for (const char *name : {"inventory-view-list.jpg", "view-inventory.jpg", "inventory-view.jpg", "hotel-inventory.jpg",
                             "library-product-inevntory.jpg"})
        QVERIFY2(apart(middle(name), stock) < 300, name);
    const QImage sale = middle("gymsale.jpg");
    for (const char *name : {"sales-icon.jpg", "sale-view.jpg", "sales_view.jpg"})
        QVERIFY2(apart(middle(name), sale) < 300, name);
    // Both references are held against the same five tiles, and then against each other. The cards
    // compared above need no check of their own here, being within 300 pixels of their reference.
    for (const QImage &other : {chart, added, edited, middle("view-room-hotel.jpg"), middle("issue_book_image.jpg")}) {
        QVERIFY(apart(stock, other) > 1000);
        QVERIFY(apart(sale, other) > 1000);
    }
    QVERIFY(apart(stock, sale) > 1000);
}

TESSA_TEST_CLASS(ShellCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_shell_calls.moc"
