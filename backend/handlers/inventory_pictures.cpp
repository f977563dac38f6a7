/*
 * Turns the `image_path` of an item's record into a path under the uploads folder and its file
 * into base64 text for an answer. `of` takes the path from storedPath, reads at most `maxBytes`
 * and names the type by content; a step that fails gives an empty Inline, so a caller cannot tell
 * a missing file from one that is too large.
 */
#include "handlers/inventory_pictures.h"

#include "handlers/services.h"
#include "handlers/uploaded_files.h"

#include <QFile>

namespace tessa::backend::InventoryPictures {

const QStringList &storedTypes()
{
    static const QStringList types{QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif"),
                                   QStringLiteral("webp"), QStringLiteral("pdf")};
    return types;
}

QString storedPath(const Services &s, const QString &imagePath)
{
    static const QString prefix = QStringLiteral("inventory_images/");
    if (!imagePath.startsWith(prefix) || !UploadedFiles::isStoredName(imagePath.mid(prefix.size()), storedTypes()))
        return {};
    return s.uploadsDir + QLatin1Char('/') + imagePath;
}

Inline of(const Services &s, const RecordData &data, qint64 maxBytes)
{
    const QString imagePath = data.value(QStringLiteral("image_path")).toString();
    const QString path = storedPath(s, imagePath);
    QFile f(path);
    // The size is known before anything is read.
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly) || f.size() > maxBytes)
        return {};
    // One byte over the limit is asked for, so a file that grew after the size check is still
    // noticed: with a limit of 1000, reading 1001 bytes means too large.
    const QByteArray bytes = f.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        return {};
    const auto format = UploadedFiles::sniff(bytes);
    const QByteArray type = format ? format->contentType : bytes.startsWith("%PDF-") ? QByteArray("application/pdf") : QByteArray();
    if (type.isEmpty())
        return {};
    return {QString::fromLatin1(bytes.toBase64()), QString::fromLatin1(type),
            imagePath.section(QLatin1Char('/'), -1), bytes.size()};
}

}  // namespace tessa::backend::InventoryPictures
