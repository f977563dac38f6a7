#pragma once
#include "ui/document_files.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// What a file is, told by its first bytes (never by its name alone), and its
// picture decoded at the size it is shown. Files come from outside (a
// download, an upload of another device): every size is bounded and a
// crafted file is refused in words, never a crash.
namespace FileContent {

enum class Kind { Picture, Pdf, Video, Other };

struct Type
{
    Kind kind = Kind::Other;
    QByteArray format; // the picture reader's format ("png", "jpeg", ...) or "pdf"
    QString extension; // "png", "jpg", "pdf"; empty for other files
    QString mimeType;  // "application/octet-stream" for other files
};

// By the content: PNG, JPEG, GIF, WebP and BMP pictures, PDF documents, and
// videos in MP4 / QuickTime, Matroska / WebM, AVI, FLV or ASF containers.
Type sniff(const QByteArray &bytes);
// What a name's extension claims (its case aside); only ever a second witness.
Kind claimedBy(const QString &fileName);

// Pictures larger than this (declared width times height) are not decoded.
inline constexpr qint64 kMaxPixels = 120'000'000;

// The picture fitted into `box` (device pixels; an empty box: as large as
// it is), decoded at that size, never enlarged, turned as its camera says.
// Null, and why not in `problem`, when it cannot be read.
QImage decodePicture(const QByteArray &bytes, const Type &type, QSize box, QString *problem = nullptr);

// The name a save suggests: `name` made safe for a file system, carrying the
// extension its content calls for; "<fallbackStem>.<extension>" when nothing
// usable is left of it.
QString saveName(const QString &name, const Type &type, const QString &fallbackStem);
// Saving these bytes (DocumentFiles::save): that name, and the extension and
// type their content calls for; `title` is the dialog's.
DocumentFiles::SaveRequest saveRequest(const QByteArray &bytes, const QString &name, const QString &title,
                                       const QString &fallbackStem);

} // namespace FileContent
