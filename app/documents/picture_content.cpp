#include "picture_content.h"

#include <QFile>
#include <QImageReader>

namespace PictureContent {

namespace {

// How much of a file's start and end is read to find its structure: a
// phone's JPEG puts its scan after metadata of a few hundred kilobytes at
// most, and what may follow the end marker (a maker's trailer) is smaller.
constexpr qint64 kHeadBytes = 2 * 1024 * 1024;
constexpr qint64 kTailBytes = 1024 * 1024;

QByteArray readAt(QIODevice &device, qint64 from, qint64 bytes)
{
    if (!device.seek(from))
        return {};
    return device.read(bytes);
}

// Where the (first) scan of a JPEG starts, past the segments before it;
// -1 when the markers do not lead there within the head.
qint64 jpegScanStart(const QByteArray &head)
{
    qint64 at = 2; // after the start marker
    while (at + 1 < head.size()) {
        if (quint8(head.at(at)) != 0xFF)
            return -1;
        while (at < head.size() && quint8(head.at(at)) == 0xFF)
            ++at; // fill bytes
        if (at >= head.size())
            return -1;
        const quint8 marker = quint8(head.at(at));
        ++at;
        if (marker == 0xDA)
            return at;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length
        if (marker == 0xD9 || at + 1 >= head.size())
            return -1; // the end before any scan
        const qint64 length = (qint64(quint8(head.at(at))) << 8) | quint8(head.at(at + 1));
        if (length < 2)
            return -1;
        at += length;
    }
    return -1;
}

bool jpegWhole(QIODevice &device, const QByteArray &head)
{
    const qint64 scan = jpegScanStart(head);
    if (scan < 0)
        return false;
    // The end marker after the scan (its data never holds 0xFF 0xD9: each
    // 0xFF there is followed by 0x00 or a restart marker).
    const qint64 size = device.size();
    const qint64 from = qMax(scan, size - kTailBytes);
    const QByteArray tail = readAt(device, from, size - from);
    return tail.lastIndexOf("\xFF\xD9") >= 0;
}

bool pngWhole(QIODevice &device)
{
    // Chunk by chunk to the end chunk, each within the file.
    const qint64 size = device.size();
    for (qint64 at = 8; at + 12 <= size;) {
        const QByteArray head = readAt(device, at, 8);
        if (head.size() < 8)
            return false;
        const qint64 length = (qint64(quint8(head.at(0))) << 24) | (qint64(quint8(head.at(1))) << 16)
                              | (qint64(quint8(head.at(2))) << 8) | quint8(head.at(3));
        if (head.mid(4, 4) == "IEND")
            return at + 12 + length <= size;
        at += 12 + length;
    }
    return false;
}

bool gifWhole(QIODevice &device)
{
    // The trailer is its last byte (zeros a writer padded with aside).
    const qint64 size = device.size();
    const QByteArray tail = readAt(device, qMax<qint64>(6, size - 4096), 4096);
    qsizetype last = tail.size() - 1;
    while (last >= 0 && tail.at(last) == '\0')
        --last;
    return last >= 0 && tail.at(last) == ';';
}

bool webpWhole(QIODevice &device, const QByteArray &head)
{
    if (head.size() < 12)
        return false;
    const qint64 riff = qint64(quint8(head.at(4))) | (qint64(quint8(head.at(5))) << 8) | (qint64(quint8(head.at(6))) << 16)
                        | (qint64(quint8(head.at(7))) << 24);
    return riff >= 4 && device.size() >= riff + 8;
}

} // namespace

Kind kindOf(const QByteArray &head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return Kind::Jpeg;
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return Kind::Png;
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return Kind::Gif;
    if (head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return Kind::Webp;
    if (head.startsWith("%PDF-"))
        return Kind::Pdf;
    return Kind::None;
}

QString extensionOf(Kind kind)
{
    switch (kind) {
    case Kind::Jpeg: return QStringLiteral("jpg");
    case Kind::Png: return QStringLiteral("png");
    case Kind::Gif: return QStringLiteral("gif");
    case Kind::Webp: return QStringLiteral("webp");
    case Kind::Pdf: return QStringLiteral("pdf");
    case Kind::None: break;
    }
    return {};
}

QByteArray mimeTypeOf(Kind kind)
{
    switch (kind) {
    case Kind::Jpeg: return "image/jpeg";
    case Kind::Png: return "image/png";
    case Kind::Gif: return "image/gif";
    case Kind::Webp: return "image/webp";
    case Kind::Pdf: return "application/pdf";
    case Kind::None: break;
    }
    return {};
}

QByteArray readerFormatOf(Kind kind)
{
    switch (kind) {
    case Kind::Jpeg: return "jpeg";
    case Kind::Png: return "png";
    case Kind::Gif: return "gif";
    case Kind::Webp: return "webp";
    case Kind::Pdf:
    case Kind::None: break;
    }
    return {};
}

bool isTaken(Kind kind, const QStringList &extensions)
{
    const QString own = extensionOf(kind);
    if (own.isEmpty())
        return false;
    for (const QString &e : extensions) {
        const QString taken = e.trimmed().toLower();
        if (taken == own || (kind == Kind::Jpeg && taken == QLatin1String("jpeg")))
            return true;
    }
    return false;
}

const QStringList &pictureExtensions()
{
    static const QStringList four{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
                                  QStringLiteral("webp")};
    return four;
}

Verdict inspect(QIODevice &device)
{
    Verdict v;
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly))
        return v;
    const QByteArray head = readAt(device, 0, kHeadBytes);
    v.kind = kindOf(head.left(12));
    switch (v.kind) {
    case Kind::None: return v;
    case Kind::Pdf: v.whole = true; break;
    case Kind::Jpeg: v.whole = jpegWhole(device, head); break;
    case Kind::Png: v.whole = pngWhole(device); break;
    case Kind::Gif: v.whole = gifWhole(device); break;
    case Kind::Webp: v.whole = webpWhole(device, head); break;
    }
    if (!v.whole)
        return v;
    if (v.kind == Kind::Pdf) {
        v.readable = true;
        return v;
    }
    // Its header read by the one decoder its bytes name.
    if (!device.seek(0))
        return v;
    QImageReader reader(&device, readerFormatOf(v.kind));
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    v.readable = reader.canRead() && size.isValid() && !size.isEmpty();
    return v;
}

Verdict inspect(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return inspect(file);
}

QString refusal(const Verdict &verdict, const QStringList &extensions, const QString &wrongType, const QString &unreadable)
{
    if (!isTaken(verdict.kind, extensions))
        return wrongType;
    return verdict.readable ? QString() : unreadable;
}

} // namespace PictureContent
