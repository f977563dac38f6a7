#include "handlers/uploaded_files.h"

#include "security/secrets.h"
#include "handlers/services.h"
#include "store/database.h"
#include "store/private_files.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace tessa::backend::UploadedFiles {

std::optional<ImageFormat> sniff(const QByteArray &data)
{
    if (data.startsWith("\xFF\xD8\xFF"))
        return ImageFormat{"jpg", "jpeg", "image/jpeg"};
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return ImageFormat{"png", "png", "image/png"};
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return ImageFormat{"gif", "gif", "image/gif"};
    if (data.size() >= 12 && data.startsWith("RIFF") && data.mid(8, 4) == "WEBP")
        return ImageFormat{"webp", "webp", "image/webp"};
    return std::nullopt;
}

namespace {

// Whether the picture's bytes run to the end their format marks: a JPEG
// cut short still decodes (its lower half grey), so it must end with its
// end-of-image marker after the scan, a PNG hold its end chunk, a GIF end
// with its trailer and a WebP hold all its container says.
bool whole(const QByteArray &data, const ImageFormat &format)
{
    const QByteArray reader(format.reader);
    if (reader == "jpeg") {
        // After the last scan (a thumbnail's marks come before the picture's).
        const qsizetype scan = data.lastIndexOf("\xFF\xDA");
        return scan > 0 && data.indexOf("\xFF\xD9", scan) > scan;
    }
    if (reader == "png") {
        for (qsizetype at = 8; at + 12 <= data.size();) {
            const quint32 length = (quint32(quint8(data[at])) << 24) | (quint32(quint8(data[at + 1])) << 16)
                                   | (quint32(quint8(data[at + 2])) << 8) | quint32(quint8(data[at + 3]));
            if (data.mid(at + 4, 4) == "IEND")
                return at + 12 + qsizetype(length) <= data.size();
            at += 12 + qsizetype(length);
        }
        return false;
    }
    if (reader == "gif") {
        qsizetype end = data.size() - 1;
        while (end > 0 && data[end] == '\0')
            --end;
        return end > 0 && data[end] == ';';
    }
    if (reader == "webp") {
        const quint32 riff = quint32(quint8(data[4])) | (quint32(quint8(data[5])) << 8) | (quint32(quint8(data[6])) << 16)
                             | (quint32(quint8(data[7])) << 24);
        return qsizetype(riff) + 8 <= data.size();
    }
    return false;
}

}  // namespace

QImage decoded(const QByteArray &data, const ImageFormat &format)
{
    if (!whole(data, format))
        return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format.reader);
    // A huge canvas in a small file must not eat the server's memory, and
    // the reader decodes nothing larger than its allocation limit; a phone's
    // photo (48 million pixels and more) is kept, at a size within both,
    // where its format decodes scaled (JPEG).
    const int limitMiB = QImageReader::allocationLimit();
    const qint64 maxPixels = std::min<qint64>(24'000'000, limitMiB > 0 ? qint64(limitMiB) * 1024 * 1024 / 4 : 24'000'000);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > maxPixels) {
        if (qstrcmp(format.reader, "jpeg") != 0 || pixels > 50 * maxPixels)
            return {};
        // Halved until it fits: the decoder then reads it at that size
        // directly, never holding the whole picture on the way.
        int halvings = 0;
        while ((pixels >> (2 * halvings)) > maxPixels)
            ++halvings;
        const int d = 1 << halvings;
        reader.setScaledSize(QSize((size.width() + d - 1) / d, (size.height() + d - 1) / d));
    }
    return reader.read();
}

std::optional<AcceptedImage> acceptedImage(const QByteArray &data, const QStringList &extensions)
{
    const std::optional<ImageFormat> format = sniff(data);
    if (!format || !extensions.contains(QLatin1String(format->extension)))
        return std::nullopt;
    const QImage image = decoded(data, *format);
    if (image.isNull())
        return std::nullopt;
    AcceptedImage accepted{*format, {}};
    if (!QImageWriter::supportedImageFormats().contains(format->reader)) {
        // No writer for it here (GIF): kept as sent, having decoded whole.
        accepted.bytes = data;
        return accepted;
    }
    QBuffer out(&accepted.bytes);
    out.open(QIODevice::WriteOnly);
    QImageWriter writer(&out, accepted.format.reader);
    // Quality is a loss setting for JPEG and WebP; for PNG it would mean
    // "barely compress" and store megabytes for a flat white receipt.
    if (qstrcmp(accepted.format.reader, "jpeg") == 0 || qstrcmp(accepted.format.reader, "webp") == 0)
        writer.setQuality(90);
    if (!writer.write(image) || accepted.bytes.isEmpty())
        return std::nullopt;
    return accepted;
}

std::optional<AcceptedImage> acceptedDocument(const QByteArray &data, const QStringList &extensions)
{
    if (extensions.contains(QLatin1String("pdf")) && data.startsWith("%PDF-"))
        return AcceptedImage{ImageFormat{"pdf", nullptr, "application/pdf"}, data};
    return acceptedImage(data, extensions);
}

QString storeSeeded(const QString &folder, const QByteArray &data, const QString &extension)
{
    if (!PrivateFiles::makeFolder(folder))
        return {};
    const QString name = QString::fromLatin1(secrets::randomBytes(16).toHex()) + QLatin1Char('.') + extension;
    if (!PrivateFiles::write(folder + QLatin1Char('/') + name, data))
        return {};
    return name;
}

QString store(const Services &s, const QString &folder, const QByteArray &data, const QString &extension)
{
    Database &db = s.db;
    if (!PrivateFiles::makeFolder(folder))
        return {};
    const QString name = QString::fromLatin1(secrets::randomBytes(16).toHex()) + QLatin1Char('.') + extension;
    const QString path = folder + QLatin1Char('/') + name;
    // Noted first: a stop while the file is written, or before its record
    // is, leaves the note for the next start.
    QSqlQuery &note = db.statement(QStringLiteral("INSERT INTO pending_uploads (path, name, created_at) VALUES (?, ?, ?)"));
    note.bindValue(0, path);
    note.bindValue(1, name);
    note.bindValue(2, s.clock());
    if (!note.exec())
        return {};
    if (!PrivateFiles::write(path, data)) {
        QFile::remove(path);
        QSqlQuery &drop = db.statement(QStringLiteral("DELETE FROM pending_uploads WHERE path = ?"));
        drop.bindValue(0, path);
        drop.exec();
        return {};
    }
    return name;
}

int settle(Database &db)
{
    struct Noted {
        QString path, name;
        qint64 at = 0;
    };
    QList<Noted> noted;
    {
        QSqlQuery &all = db.statement(QStringLiteral("SELECT path, name, created_at FROM pending_uploads"));
        if (!all.exec())
            return 0;
        while (all.next())
            noted.append({all.value(0).toString(), all.value(1).toString(), all.value(2).toLongLong()});
    }
    int removed = 0;
    for (const auto &[path, name, at] : noted) {
        // A record of any kind (in a bin too) written since the file was,
        // or an account's logo, that names it.
        QSqlQuery &named = db.statement(QStringLiteral(
            "SELECT 1 WHERE EXISTS (SELECT 1 FROM records WHERE updated_at >= ? AND instr(data, ?) > 0)"
            " OR EXISTS (SELECT 1 FROM accounts WHERE instr(company_image_path, ?) > 0)"));
        named.bindValue(0, at);
        named.bindValue(1, name);
        named.bindValue(2, name);
        if (!named.exec())
            continue; // unknown: kept, and asked again
        const bool kept = named.next();
        named.finish();
        if (!kept && QFile::exists(path) && !QFile::remove(path))
            continue;
        removed += kept ? 0 : 1;
        QSqlQuery &drop = db.statement(QStringLiteral("DELETE FROM pending_uploads WHERE path = ?"));
        drop.bindValue(0, path);
        drop.exec();
    }
    return removed;
}

Reply serve(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Reply::failure(404, QStringLiteral("Not found"));
    Reply reply;
    reply.body = file.readAll();
    const auto format = sniff(reply.body);
    reply.contentType = format                          ? format->contentType
                        : reply.body.startsWith("%PDF-") ? QByteArray("application/pdf")
                                                          : QByteArray("application/octet-stream");
    reply.headers.append(qMakePair(QByteArray("X-Content-Type-Options"), QByteArray("nosniff")));
    return reply;
}

bool isStoredName(const QString &name, const QStringList &extensions)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}\\.([a-z]+)$"));
    const QRegularExpressionMatch match = pattern.match(name);
    return match.hasMatch() && extensions.contains(match.captured(1));
}

}  // namespace tessa::backend::UploadedFiles
