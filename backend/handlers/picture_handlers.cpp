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
#include <QRegularExpression>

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

QString captionOf(const QString &name)
{
    QString caption = QFileInfo(name).completeBaseName();
    caption.replace(QRegularExpression(QStringLiteral("[_-]+")), QStringLiteral(" "));
    return caption.simplified();
}

QByteArray draw(const QString &name, const QByteArray &format)
{
    // Colours from the name, so each picture keeps its look.
    const QByteArray digest = QCryptographicHash::hash(name.toLower().toUtf8(), QCryptographicHash::Sha1);
    const int hue = (quint8(digest[0]) * 256 + quint8(digest[1])) % 360;
    const QColor from = QColor::fromHsv(hue, 170, 215);
    const QColor to = QColor::fromHsv((hue + 40) % 360, 200, 160);

    QImage image(480, 320, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    p.fillRect(image.rect(), gradient);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 36));
    p.drawEllipse(QPointF(420, 40), 130, 130);
    p.drawEllipse(QPointF(50, 300), 90, 90);
    // Mark and caption stay in the middle square: cards often show the
    // picture cropped to a square.
    p.setBrush(QColor(255, 255, 255, 210));
    p.drawRoundedRect(QRectF(180, 50, 120, 90), 14, 14);
    p.setBrush(from.darker(120));
    p.drawRoundedRect(QRectF(198, 100, 20, 28), 4, 4);
    p.drawRoundedRect(QRectF(228, 82, 20, 46), 4, 4);
    p.drawRoundedRect(QRectF(258, 68, 20, 60), 4, 4);

    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(30);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(90, 160, 300, 140), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               captionOf(name));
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

void registerPictureRoutes(Router &router, Services &)
{
    const auto serve = [](const ApiRequest &, const QString &name) { return servePicture(name); };
    router.addPublicFolder(HttpMethod::Get, QStringLiteral("/institute/folder_images/"), serve);
    router.addPublicFolder(HttpMethod::Get, QStringLiteral("/institute/image/"), serve);
    router.addPublicTree(HttpMethod::Get, QStringLiteral("/institute/video_thumbnails/"),
                         [](const ApiRequest &, const QString &rest) { return serveThumbnail(rest); });
}

}  // namespace tessa::backend
