#include "tour.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <QTest>
#include <QtEndian>

#include <array>
#include <cstring>

namespace {

quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (const char ch : bytes)
        c = table[(c ^ quint8(ch)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void appendChunk(QByteArray &out, const char *type, const QByteArray &data)
{
    char word[4];
    qToBigEndian<quint32>(quint32(data.size()), word);
    out.append(word, 4);
    const QByteArray typed = QByteArray(type, 4) + data;
    out += typed;
    qToBigEndian<quint32>(crc32(typed), word);
    out.append(word, 4);
}

} // namespace

QByteArray tourPng(const QImage &image)
{
    const bool alpha = image.hasAlphaChannel();
    const QImage rgb = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int rowBytes = rgb.width() * (alpha ? 4 : 3);
    QByteArray rows(qsizetype(rgb.height()) * (rowBytes + 1), Qt::Uninitialized);
    char *out = rows.data();
    for (int y = 0; y < rgb.height(); ++y) {
        *out++ = 0; // no filter: screens are flat colour, and deflate finds the runs alone
        std::memcpy(out, rgb.constScanLine(y), size_t(rowBytes));
        out += rowBytes;
    }
    QByteArray header(13, 0);
    qToBigEndian<quint32>(quint32(rgb.width()), header.data());
    qToBigEndian<quint32>(quint32(rgb.height()), header.data() + 4);
    header[8] = 8;                 // bits per channel
    header[9] = alpha ? 6 : 2;     // RGBA or RGB
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", qCompress(rows, 2).mid(4)); // a zlib stream after qCompress's length
    appendChunk(png, "IEND", {});
    return png;
}

void tourSnapshot(QWidget &widget, const QString &name)
{
    const QString build = qEnvironmentVariable("TESSA_BUILD_DIR", QDir::currentPath());
    const QString dir = build + QStringLiteral("/screen-tour");
    QDir().mkpath(dir);
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    QVERIFY2(!image.isNull(), qPrintable(name));
    int differing = 0;
    const QRgb corner = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            differing += image.pixel(x, y) != corner;
    QVERIFY2(differing > 50, qPrintable(name + QStringLiteral(" looks blank")));
    const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path + QStringLiteral(": ") + file.errorString()));
    const QByteArray png = tourPng(image);
    QVERIFY2(file.write(png) == png.size() && file.flush(), qPrintable(path + QStringLiteral(": ") + file.errorString()));
}
