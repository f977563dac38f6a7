/*
 * Tells what bytes are from their leading signature and builds decoding and saving on that answer.
 * One table of records ties a kind to a reader format, an extension and a MIME type; sniff() picks
 * a record by content, while claimedBy() and saveName() reach the same format words through a
 * name's suffix, so that name and content can be compared. decodePicture() takes such a Type and
 * checks the declared size before it asks for the pixels. saveRequest() sniffs once and fills
 * name, extension and MIME type from that one result.
 */
#include "file_content.h"
#include "ui/picture_reading.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace FileContent {

namespace {

struct Signature
{
    Kind kind;
    const char *format;
    const char *extension;
    const char *mimeType;
};

const Signature kPng{Kind::Picture, "png", "png", "image/png"};
const Signature kJpeg{Kind::Picture, "jpeg", "jpg", "image/jpeg"};
const Signature kGif{Kind::Picture, "gif", "gif", "image/gif"};
const Signature kWebp{Kind::Picture, "webp", "webp", "image/webp"};
const Signature kBmp{Kind::Picture, "bmp", "bmp", "image/bmp"};
const Signature kPdf{Kind::Pdf, "pdf", "pdf", "application/pdf"};
const Signature kMp4{Kind::Video, "mp4", "mp4", "video/mp4"};
const Signature kMov{Kind::Video, "mov", "mov", "video/quicktime"};
const Signature kWebm{Kind::Video, "webm", "webm", "video/webm"};
const Signature kMkv{Kind::Video, "mkv", "mkv", "video/x-matroska"};
const Signature kAvi{Kind::Video, "avi", "avi", "video/x-msvideo"};
const Signature kFlv{Kind::Video, "flv", "flv", "video/x-flv"};
const Signature kWmv{Kind::Video, "wmv", "wmv", "video/x-ms-wmv"};

Type typeOf(const Signature &s)
{
    return {s.kind, QByteArray(s.format), QString::fromLatin1(s.extension), QString::fromLatin1(s.mimeType)};
}

// The format an extension names, in the readers' words.
QByteArray formatOfSuffix(const QString &suffix)
{
    const QString s = suffix.toLower();
    if (s == QLatin1String("jpg") || s == QLatin1String("jpeg"))
        return "jpeg";
    // kJpeg is not in this list: its format "jpeg" and its extension "jpg" differ, and both
    // spellings were matched above.
    for (const Signature *known : {&kPng, &kGif, &kWebp, &kBmp, &kPdf, &kMp4, &kMov, &kWebm, &kMkv, &kAvi, &kFlv, &kWmv})
        if (s == QLatin1String(known->extension))
            return known->format;
    if (s == QLatin1String("m4v"))
        return kMp4.format;
    return {};
}

// A BMP's header: "BM", then a DIB header of one of the sizes that exist.
bool isBmp(const QByteArray &b)
{
    // 26 bytes are the 14 before the DIB header plus the smallest header of 12, so the reads at 14
    // to 17 stay inside.
    if (b.size() < 26 || !b.startsWith("BM"))
        return false;
    // Little-endian: bytes 28 00 00 00 give 40. Without the quint8 casts a char above 7F could
    // sign-extend and spoil the other bits. Text that merely starts with "BM" fails here: four
    // spaces at this place give 0x20202020.
    const quint32 dib = quint8(b[14]) | quint8(b[15]) << 8 | quint8(b[16]) << 16 | quint32(quint8(b[17])) << 24;
    return dib == 12 || dib == 40 || dib == 52 || dib == 56 || dib == 108 || dib == 124;
}

// The container a video's first bytes name; none: no video.
const Signature *videoOf(const QByteArray &b)
{
    // ISO media (MP4, QuickTime): a box size, then "ftyp"; old QuickTime
    // files start with their movie or data box.
    const QByteArray box = b.mid(4, 4);
    if (box == "ftyp")
        return b.mid(8, 4) == "qt  " ? &kMov : &kMp4;
    if (b.size() >= 16 && (box == "moov" || box == "mdat" || box == "wide" || box == "free"))
        return &kMov;
    if (b.startsWith("\x1A\x45\xDF\xA3")) // EBML: Matroska, or its WebM profile
        return b.left(64).contains("webm") ? &kWebm : &kMkv;
    if (b.startsWith("RIFF") && b.mid(8, 4) == "AVI ")
        return &kAvi;
    if (b.startsWith("FLV\x01"))
        return &kFlv;
    // Given as hex because the signature holds zero bytes, at which a plain string literal would
    // end.
    if (b.startsWith(QByteArray::fromHex("3026B2758E66CF11A6D900AA0062CE6C")))
        return &kWmv;
    return nullptr;
}

} // namespace

Type sniff(const QByteArray &bytes)
{
    // Pictures are tested first since their signatures sit at byte 0, while the PDF test searches
    // a whole kilobyte: a PNG with "%PDF-" in its early text stays a PNG.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return typeOf(kPng);
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return typeOf(kJpeg);
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return typeOf(kGif);
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return typeOf(kWebp);
    if (isBmp(bytes))
        return typeOf(kBmp);
    // Readers accept a PDF whose header comes within its first kilobyte.
    if (bytes.left(1024).contains("%PDF-"))
        return typeOf(kPdf);
    if (const Signature *video = videoOf(bytes))
        return typeOf(*video);
    return {Kind::Other, {}, {}, QStringLiteral("application/octet-stream")};
}

Kind claimedBy(const QString &fileName)
{
    const QByteArray format = formatOfSuffix(QFileInfo(fileName).suffix());
    if (format.isEmpty())
        return Kind::Other;
    for (const Signature *video : {&kMp4, &kMov, &kWebm, &kMkv, &kAvi, &kFlv, &kWmv})
        if (format == video->format)
            return Kind::Video;
    // formatOfSuffix() gives only the table's formats, so with videos and "pdf" gone a picture is
    // what is left; a new kind of format there needs its own case here.
    return format == "pdf" ? Kind::Pdf : Kind::Picture;
}

QImage decodePicture(const QByteArray &bytes, const Type &type, QSize box, QString *problem)
{
    const auto fail = [problem](const QString &why) {
        if (problem)
            *problem = why;
        return QImage();
    };
    if (type.kind != Kind::Picture)
        return fail(QStringLiteral("the file is not a picture"));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, type.format);
    PictureReading::useFormatOfContent(reader);
    reader.setAutoTransform(true);
    const QSize declared = reader.size();
    if (!declared.isValid() || declared.isEmpty())
        return fail(QStringLiteral("the picture's size cannot be read"));
    // Widened before multiplying, as two large int sides could overflow. 12000 × 10000 is exactly
    // the limit and passes.
    if (qint64(declared.width()) * declared.height() > kMaxPixels)
        return fail(QStringLiteral("the picture is too large (%1 × %2 pixels)").arg(declared.width()).arg(declared.height()));
    QSize scaled;
    // 4000 × 3000 in a box of 800 × 800 becomes 800 × 600; 10000 × 2 in 100 × 100 would come to
    // 100 × 0, so each side is held at 1 or more.
    if (!box.isEmpty() && (declared.width() > box.width() || declared.height() > box.height()))
        scaled = declared.scaled(box, Qt::KeepAspectRatio).expandedTo({1, 1});
    QImage image = PictureReading::read(reader, scaled);
    if (image.isNull())
        return fail(reader.errorString());
    return image;
}

QString saveName(const QString &name, const Type &type, const QString &fallbackStem)
{
    QString safe = DocumentFiles::safeName(name.trimmed(), QStringLiteral("_-."));
    if (safe.isEmpty() || safe.startsWith(QLatin1Char('.')))
        return type.extension.isEmpty() ? fallbackStem : fallbackStem + QLatin1Char('.') + type.extension;
    // JPEG bytes named "photo.JPEG" keep the name, "photo.png" becomes "photo.png.jpg"; content
    // without an extension of its own leaves the name alone.
    if (!type.extension.isEmpty() && formatOfSuffix(QFileInfo(safe).suffix()) != type.format)
        safe += QLatin1Char('.') + type.extension;
    return safe;
}

DocumentFiles::SaveRequest saveRequest(const QByteArray &bytes, const QString &name, const QString &title,
                                       const QString &fallbackStem)
{
    const Type type = sniff(bytes);
    DocumentFiles::SaveRequest request;
    request.bytes = bytes;
    request.fileName = saveName(name, type, fallbackStem);
    request.title = title;
    request.extension = type.extension;
    request.mimeType = type.mimeType;
    return request;
}

} // namespace FileContent
