#pragma once

#include <QJsonObject>
#include <QString>

namespace tessa::backend {

struct Services;

// An institute's public page (profile, courses, achievements), kept as one
// `institute_info` record, and its pictures, each an `institute_image`
// record naming a stored file (served only to the owner).
namespace InstituteInfo {

// The page as stored, every key present (an institute that saved nothing
// has an empty profile and no items).
QJsonObject page(const Services &s, qint64 ownerId);
// The page as a visitor sees it (after the business's name), as HTML.
QString publicPageHtml(const Services &s, qint64 ownerId, const QString &business);

}  // namespace InstituteInfo

}  // namespace tessa::backend
