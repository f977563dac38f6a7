#pragma once

#include "store/record_data.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

// An inventory item's stored file (a picture, or the institute's PDF) under
// `inventory_images/`, and the same file carried in an answer as base64
// text, as the gym's and the institute's screens read it.
namespace tessa::backend {

struct Services;

namespace InventoryPictures {

// What an item's stored file may be.
const QStringList &storedTypes();
// The file an item's `image_path` names on disk; empty for a name the server
// did not make.
QString storedPath(const Services &s, const QString &imagePath);

struct Inline {
    QString base64, mime, name;
    qint64 size = 0;
};
// The item's file as base64 text with its type by content and its name;
// empty without one, or when it is larger than `maxBytes`.
Inline of(const Services &s, const RecordData &data, qint64 maxBytes);

}  // namespace InventoryPictures

}  // namespace tessa::backend
