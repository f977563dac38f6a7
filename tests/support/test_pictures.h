#pragma once
#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Pictures in the shapes files come in, for the readers' tests.
namespace TestPictures {

enum class Depth {
    OneBit,    // two colours in one bit a pixel, as PNG tools save a two-colour picture
    Palette,   // eight-bit palette
    FullColour // 32 bits
};

// `left` on the left half, `right` on the right half.
inline QImage halves(QSize size, QColor left, QColor right, Depth depth)
{
    QImage image(size, depth == Depth::FullColour ? QImage::Format_RGB32
                       : depth == Depth::Palette  ? QImage::Format_Indexed8
                                                  : QImage::Format_Mono);
    if (depth == Depth::FullColour) {
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, (x < size.width() / 2 ? left : right).rgb());
        return image;
    }
    image.setColorTable({left.rgb(), right.rgb()});
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < size.width() / 2 ? 0 : 1);
    return image;
}

// The picture as a file of that format holds it ("png", "jpeg" ...).
inline QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

inline QByteArray png(const QImage &image)
{
    return encoded(image, "png");
}

// ---- whole pictures of each kind the back end takes, and broken ones ----

// A GIF of one pixel, as writers save it (Qt writes none).
inline QByteArray gif()
{
    static const unsigned char bytes[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00,
                                          0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00,
                                          0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02,
                                          0x44, 0x01, 0x00, 0x3B};
    return QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

inline quint32 crc32Of(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A picture `bytes` long (0: as encoded), padded inside its format where it
// says nothing (a comment): `kind` is "jpg", "jpeg", "png", "gif", "webp"
// or "pdf" (a PDF's first line and a comment).
// Empty for a kind it does not make or a size below the picture's own.
inline QByteArray picture(const QString &kind, qint64 bytes = 0)
{
    const QImage image = halves({16, 12}, Qt::darkCyan, Qt::yellow, Depth::FullColour);
    const QString k = kind.toLower();
    QByteArray out = k == "gif" ? gif() : k == "png" ? encoded(image, "png") : k == "webp" ? encoded(image, "webp")
                   : (k == "jpg" || k == "jpeg") ? encoded(image, "jpeg") : k == "pdf" ? QByteArray("%PDF-1.4\n%%EOF\n")
                                                                                     : QByteArray();
    if (out.isEmpty() || bytes <= 0)
        return out;
    qint64 missing = bytes - out.size();
    if (missing < 0)
        return {};
    if (k == "pdf") {
        out.insert(9, QByteArray(missing, '%'));
    } else if (k == "png") {
        if (missing < 12 + 8)
            return {};
        // A comment chunk before IEND: length, type, text, CRC.
        QByteArray chunk = QByteArray("tEXt") + "Comment" + '\0' + QByteArray(missing - 12 - 8, 'x');
        QByteArray whole;
        const quint32 length = quint32(chunk.size() - 4);
        for (int shift : {24, 16, 8, 0})
            whole.append(char((length >> shift) & 0xFF));
        whole.append(chunk);
        const quint32 crc = crc32Of(chunk);
        for (int shift : {24, 16, 8, 0})
            whole.append(char((crc >> shift) & 0xFF));
        out.insert(out.size() - 12, whole);
    } else if (k == "jpg" || k == "jpeg") {
        // Comment segments after the start marker, 65535 bytes at most each.
        QByteArray comments;
        while (missing > 0) {
            if (missing < 4)
                return {};
            qint64 take = qMin<qint64>(missing, 65537);
            if (missing - take > 0 && missing - take < 4)
                take -= 4;
            const int length = int(take - 2);
            comments.append("\xFF\xFE", 2);
            comments.append(char(length >> 8)).append(char(length & 0xFF));
            comments.append(QByteArray(length - 2, 'x'));
            missing -= take;
        }
        out.insert(2, comments);
    } else if (k == "gif") {
        // One comment extension after the colour table: 0x21 0xFE, blocks, 0.
        qint64 data = 0;
        while (3 + data + (data + 254) / 255 < missing)
            ++data;
        if (3 + data + (data + 254) / 255 != missing)
            return {};
        QByteArray comment("\x21\xFE", 2);
        for (qint64 left = data; left > 0; left -= 255) {
            const int n = int(qMin<qint64>(left, 255));
            comment.append(char(n)).append(QByteArray(n, 'x'));
        }
        comment.append('\0');
        out.insert(19, comment);
    } else {
        return {};
    }
    return out;
}

// A picture of the kind the name's extension names ("logo.PNG"), `bytes` long.
inline QByteArray named(const QString &fileName, qint64 bytes = 0)
{
    return picture(fileName.section('.', -1), bytes);
}

// What a file of that name and size holds in a test: a picture of the kind
// its name names where it names one (padded to the size), else that many
// bytes that are no picture.
inline QByteArray fileBytes(const QString &name, qint64 size)
{
    const QByteArray p = named(name, size);
    return p.isEmpty() ? QByteArray(size, 'x') : p;
}

// A JPEG cut short: what a failed copy leaves (it still decodes, grey below).
inline QByteArray cutJpeg()
{
    const QByteArray whole = encoded(halves({64, 64}, Qt::red, Qt::blue, Depth::FullColour), "jpeg");
    return whole.left(whole.size() * 2 / 3);
}

// Within a few steps of the colour, as smooth scaling leaves it.
inline bool near(QRgb seen, QColor wanted, int steps = 8)
{
    return qAbs(qRed(seen) - wanted.red()) <= steps && qAbs(qGreen(seen) - wanted.green()) <= steps
        && qAbs(qBlue(seen) - wanted.blue()) <= steps;
}

// What the window shows now (its backing store, painted piece by piece as
// things changed), against a whole new render of it: how many pixels differ,
// or -1 when there is no picture to compare.
inline int pixelsUnlikeANewRender(QWidget &window)
{
    QCoreApplication::processEvents();
    const QImage onScreen = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage rendered = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (onScreen.size() != rendered.size() || onScreen.isNull())
        return -1;
    int differing = 0;
    for (int y = 0; y < onScreen.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(onScreen.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(rendered.constScanLine(y));
        for (int x = 0; x < onScreen.width(); ++x)
            differing += a[x] != b[x];
    }
    return differing;
}

} // namespace TestPictures
