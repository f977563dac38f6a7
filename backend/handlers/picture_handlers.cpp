// The catalogue pictures the screens show beside their entries. The
// stand-in has no picture library: each name gets a simple drawn picture,
// made on first use, in the format its extension names.

#include "handlers/services.h"
#include "http/router.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRegularExpression>

#include <optional>

namespace tessa::backend {

namespace {

// Letters, digits, "_", "-", "." and inner blanks, then a picture
// extension: never a path.
const QRegularExpression &pictureFileName()
{
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9_. -]{0,99}\\.(png|jpg|jpeg|gif|webp)$"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// What a picture shows, from words in its name: cards name their pictures
// after what they open.
enum class Pictogram { Chart, People, Document, Calendar, Book, Room, Edit, Add, Stock, Sale };

Pictogram pictogramOf(const QString &name)
{
    const QString n = name.toLower();
    const auto has = [&n](std::initializer_list<const char *> words) {
        for (const char *w : words)
            if (n.contains(QLatin1String(w)))
                return true;
        return false;
    };
    // Before the kinds' own words: "hotel-inventory" is a store's stock, not a room.
    if (has({"inventor", "inevntory", "stock", "product"}))
        return Pictogram::Stock;
    if (has({"sale"}))
        return Pictogram::Sale;
    if (has({"attend", "calendar", "schedule", "reminder", "advance"}))
        return Pictogram::Calendar;
    if (has({"book", "library", "lend", "issue", "return"}))
        return Pictogram::Book;
    if (has({"room", "hotel", "guest", "check"}))
        return Pictogram::Room;
    if (has({"fee", "receipt", "bill", "invoice", "expense", "salary", "template", "record", "note"}))
        return Pictogram::Document;
    if (has({"member", "student", "staff", "employee", "user", "visitor", "std", "pre", "boy", "girl", "man", "profile",
             "refer"}))
        return Pictogram::People;
    // Cards that add or change a record ("new-icon...", "editpage").
    if (has({"edit", "update"}))
        return Pictogram::Edit;
    if (has({"new", "add", "create"}))
        return Pictogram::Add;
    return Pictogram::Chart;
}

void drawPictogram(QPainter &p, Pictogram kind, const QColor &ink)
{
    // On a white tile in the middle square: cards often show the picture
    // cropped to a square.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawRoundedRect(QRectF(170, 90, 140, 140), 24, 24);
    p.setBrush(ink);
    switch (kind) {
    case Pictogram::Chart:
        p.drawRoundedRect(QRectF(196, 170, 22, 36), 4, 4);
        p.drawRoundedRect(QRectF(229, 146, 22, 60), 4, 4);
        p.drawRoundedRect(QRectF(262, 124, 22, 82), 4, 4);
        break;
    case Pictogram::People:
        p.drawEllipse(QPointF(240, 136), 22, 22);
        p.drawChord(QRectF(196, 166, 88, 76), 0, 180 * 16);
        break;
    case Pictogram::Document:
        p.drawRoundedRect(QRectF(206, 110, 68, 100), 8, 8);
        p.setBrush(QColor(255, 255, 255, 215));
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(218, 128 + i * 18, i == 3 ? 26 : 44, 6));
        break;
    case Pictogram::Calendar:
        p.drawRoundedRect(QRectF(200, 118, 80, 84), 10, 10);
        p.setBrush(QColor(255, 255, 255, 215));
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawRect(QRectF(212 + col * 21, 146 + row * 17, 12, 10));
        break;
    case Pictogram::Book:
        p.drawRoundedRect(QRectF(200, 114, 36, 92), 4, 4);
        p.drawRoundedRect(QRectF(244, 114, 36, 92), 4, 4);
        break;
    case Pictogram::Edit: {
        // A pencil across the tile.
        p.save();
        p.translate(240, 160);
        p.rotate(-45);
        p.drawRoundedRect(QRectF(-44, -11, 70, 22), 4, 4);
        QPolygonF tip;
        tip << QPointF(30, -11) << QPointF(52, 0) << QPointF(30, 11);
        p.drawPolygon(tip);
        p.restore();
        p.drawRect(QRectF(196, 212, 88, 6));
        break;
    }
    case Pictogram::Add:
        p.drawRoundedRect(QRectF(229, 116, 22, 88), 6, 6);
        p.drawRoundedRect(QRectF(196, 149, 88, 22), 6, 6);
        break;
    case Pictogram::Stock:
        // Two parcels stacked, a third beside them, each with its tape.
        p.drawRoundedRect(QRectF(194, 168, 46, 40), 5, 5);
        p.drawRoundedRect(QRectF(244, 168, 46, 40), 5, 5);
        p.drawRoundedRect(QRectF(219, 122, 46, 42), 5, 5);
        p.setBrush(QColor(255, 255, 255, 215));
        for (const QRectF &tape : {QRectF(213, 168, 8, 14), QRectF(263, 168, 8, 14), QRectF(238, 122, 8, 14)})
            p.drawRect(tape);
        break;
    case Pictogram::Sale: {
        // A price tag on a slant, with its hole.
        p.save();
        p.translate(240, 160);
        p.rotate(-35);
        QPolygonF tag;
        tag << QPointF(-46, -24) << QPointF(22, -24) << QPointF(48, 0) << QPointF(22, 24) << QPointF(-46, 24);
        p.drawPolygon(tag);
        p.setBrush(QColor(255, 255, 255, 215));
        p.drawEllipse(QPointF(24, 0), 7, 7);
        p.drawRect(QRectF(-34, -4, 40, 8));
        p.restore();
        break;
    }
    case Pictogram::Room:
        p.drawRect(QRectF(198, 170, 84, 24));
        p.drawRoundedRect(QRectF(198, 136, 30, 30), 6, 6);
        p.drawRect(QRectF(198, 194, 10, 14));
        p.drawRect(QRectF(272, 194, 10, 14));
        break;
    }
}

// The product pages' wide banners, shown across a whole section (up to
// six times as wide as high): drawn wide, so the pictogram stays whole in
// the middle of any such crop, and of a phone's narrower one.
bool isBanner(const QString &name)
{
    static const QStringList banners{"gym-management-image2.png", "hotel-management-receiption.png",
                                     "isntitute-management-image-for-page.png", "library-problem-image.png"};
    return banners.contains(name.toLower());
}

// The receipt designs' previews the template pickers show: a gym's,
// hotel's or library's receipt (files named as the pickers ask for them,
// "gymtemplete3.png" among them), a portrait page in the design's colours.
std::optional<QImage> receiptPreview(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^(gymtemplete|hoteltemplate|template)([1-6])\\.png$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const QString family = match.captured(1).toLower();
    const int design = match.captured(2).toInt();
    static const QColor inks[] = {QColor(0x1E, 0x3A, 0x8A), QColor(0x0F, 0x76, 0x6E), QColor(0xB4, 0x53, 0x09),
                                  QColor(0x7C, 0x3A, 0xED), QColor(0xBE, 0x12, 0x3C), QColor(0x33, 0x41, 0x55)};
    const QColor ink = inks[design - 1];
    QImage image(480, 640, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Odd designs head the page with a band, even ones with a rule and a framed page.
    if (design % 2) {
        p.setBrush(ink);
        p.drawRect(QRectF(0, 0, 480, 120));
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 6));
        p.drawRect(QRectF(12, 12, 456, 616));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRect(QRectF(40, 112, 400, 6));
    }
    const QColor onHead = design % 2 ? QColor(Qt::white) : ink;
    QFont f = p.font();
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.setPen(onHead);
    const QString title = family == QLatin1String("hoteltemplate") ? QStringLiteral("HOTEL BILL")
                          : family == QLatin1String("gymtemplete") ? QStringLiteral("GYM RECEIPT")
                                                                   : QStringLiteral("FEE RECEIPT");
    p.drawText(QRectF(0, 30, 480, 40), Qt::AlignCenter, title);
    f.setPixelSize(18);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(0, 70, 480, 30), Qt::AlignCenter, QStringLiteral("Design %1").arg(design));
    // The details' lines, a table of the amounts and the total.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCB, 0xD5, 0xE1));
    for (int i = 0; i < 4; ++i) {
        p.drawRoundedRect(QRectF(48, 160 + i * 36, 110, 14), 4, 4);
        p.drawRoundedRect(QRectF(200, 160 + i * 36, 180 - (i % 2) * 50, 14), 4, 4);
    }
    QColor tableHead = ink;
    tableHead.setAlpha(design > 3 ? 255 : 60);
    p.setBrush(tableHead);
    p.drawRect(QRectF(40, 320, 400, 36));
    p.setBrush(QColor(0xE2, 0xE8, 0xF0));
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(40, 364 + i * 40, 400, 1.5));
    p.setBrush(QColor(0xCB, 0xD5, 0xE1));
    for (int i = 0; i < 3; ++i) {
        p.drawRoundedRect(QRectF(56, 376 + i * 40, 160, 12), 4, 4);
        p.drawRoundedRect(QRectF(340, 376 + i * 40, 80, 12), 4, 4);
    }
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(260, 500, 180, 44), 8, 8);
    p.setPen(Qt::white);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(260, 500, 180, 44), Qt::AlignCenter, QStringLiteral("TOTAL"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xCB, 0xD5, 0xE1));
    p.drawRoundedRect(QRectF(48, 580, 140, 10), 4, 4);
    p.end();
    return image;
}

QByteArray draw(const QString &name, const QByteArray &format)
{
    if (const std::optional<QImage> preview = receiptPreview(name)) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        return QImageWriter(&buffer, format).write(*preview) ? bytes : QByteArray();
    }
    // Colours from the name, so each picture keeps its look.
    const QByteArray digest = QCryptographicHash::hash(name.toLower().toUtf8(), QCryptographicHash::Sha1);
    const int hue = (quint8(digest[0]) * 256 + quint8(digest[1])) % 360;
    const QColor from = QColor::fromHsv(hue, 170, 215);
    const QColor to = QColor::fromHsv((hue + 40) % 360, 200, 160);

    const bool banner = isBanner(name);
    QImage image(banner ? QSize(1200, 300) : QSize(480, 320), QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    p.fillRect(image.rect(), gradient);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 36));
    p.drawEllipse(QPointF(image.width() - 60, 40), 130, 130);
    p.drawEllipse(QPointF(50, image.height() - 20), 90, 90);
    // The pictogram's square in the middle of the picture.
    p.translate(image.width() / 2 - 240, image.height() / 2 - 160);
    drawPictogram(p, pictogramOf(name), from.darker(130));
    p.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(image))
        return {};
    return bytes;
}

Reply servePicture(const QString &name)
{
    if (!pictureFileName().match(name).hasMatch())
        return Reply::failure(404, QStringLiteral("Not found"));

    const QString extension = QFileInfo(name).suffix().toLower();
    QByteArray format = extension == QLatin1String("jpg") ? QByteArray("jpeg") : extension.toLatin1();
    // Qt writes no GIF; such a name gets a PNG, labelled as one.
    if (!QImageWriter::supportedImageFormats().contains(format))
        format = "png";

    // Names come from anyone: only so many pictures are kept.
    static QHash<QString, QByteArray> cache;
    QByteArray bytes = cache.value(name);
    if (bytes.isEmpty()) {
        bytes = draw(name, format);
        if (bytes.isEmpty())
            return Reply::failure(500, QStringLiteral("Picture not available"));
        if (cache.size() < 200)
            cache.insert(name, bytes);
    }
    Reply reply;
    reply.contentType = "image/" + format;
    reply.body = bytes;
    reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("public, max-age=86400")));
    return reply;
}

// A video's thumbnail as the video service lays it out:
// "vi/<video id>/maxresdefault.jpg". A drawn frame with a play mark, its
// colours from the id.
Reply serveThumbnail(const QString &rest)
{
    static const QRegularExpression pattern(QStringLiteral("^vi/([A-Za-z0-9_-]{1,32})/maxresdefault\\.jpg$"));
    const QRegularExpressionMatch match = pattern.match(rest);
    if (!match.hasMatch())
        return Reply::failure(404, QStringLiteral("Not found"));
    const QString id = match.captured(1);

    static QHash<QString, QByteArray> cache;
    QByteArray bytes = cache.value(id);
    if (bytes.isEmpty()) {
        const QByteArray digest = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha1);
        const int hue = (quint8(digest[0]) * 256 + quint8(digest[1])) % 360;
        QImage image(640, 360, QImage::Format_RGB32);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, image.width(), image.height());
        gradient.setColorAt(0, QColor::fromHsv(hue, 150, 120));
        gradient.setColorAt(1, QColor::fromHsv((hue + 50) % 360, 190, 60));
        p.fillRect(image.rect(), gradient);
        p.setPen(Qt::NoPen);
        // A desk of a screen with bars, as a how-to video shows.
        p.setBrush(QColor(255, 255, 255, 40));
        p.drawRoundedRect(QRectF(60, 50, 520, 260), 18, 18);
        p.setBrush(QColor(255, 255, 255, 70));
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(100, 90 + i * 44, 200 + ((quint8(digest[2 + i]) % 5) * 40), 22), 8, 8);
        p.setBrush(QColor(0xE5, 0x39, 0x35));
        p.drawRoundedRect(QRectF(470, 230, 90, 56), 14, 14);
        QPolygonF play;
        play << QPointF(505, 244) << QPointF(505, 272) << QPointF(529, 258);
        p.setBrush(Qt::white);
        p.drawPolygon(play);
        p.end();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!QImageWriter(&buffer, "jpeg").write(image))
            return Reply::failure(500, QStringLiteral("Picture not available"));
        if (cache.size() < 200)
            cache.insert(id, bytes);
    }
    Reply reply;
    reply.contentType = "image/jpeg";
    reply.body = bytes;
    reply.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("public, max-age=86400")));
    return reply;
}

}  // namespace

TESSA_ROUTES(registerPictureRoutes)(Router &router, Services &)
{
    const auto serve = [](const ApiRequest &, const QString &name) { return servePicture(name); };
    router.addPublicFolder(HttpMethod::Get, QStringLiteral("/institute/folder_images/"), serve);
    router.addPublicFolder(HttpMethod::Get, QStringLiteral("/institute/image/"), serve);
    router.addPublicFolder(HttpMethod::Get, QStringLiteral("/gym/image/"), serve);
    router.addPublicTree(HttpMethod::Get, QStringLiteral("/institute/video_thumbnails/"),
                         [](const ApiRequest &, const QString &rest) { return serveThumbnail(rest); });
}

}  // namespace tessa::backend
