#pragma once

#include "http/reply.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

// Pictures users upload, whatever they are for (a company logo, a member
// photo): checked by their content, never by their name, and stored under
// names the server makes.
namespace tessa::backend {
class Database;
struct Services;
}

namespace tessa::backend::UploadedFiles {

struct ImageFormat {
    const char *extension;
    const char *reader;
    QByteArray contentType;
};

// The format the bytes themselves announce; the file name and the part's
// content type are the caller's word only.
std::optional<ImageFormat> sniff(const QByteArray &data);
// The picture, when it really decodes and is not a huge canvas in a small file.
QImage decoded(const QByteArray &data, const ImageFormat &format);
// A picture as it is kept: decoded and written again by the server, so that
// nothing but its pixels survives (no trailing script, no metadata), in
// the format it came in; a format the server cannot write (GIF) is kept as
// sent once it has decoded whole.
struct AcceptedImage {
    ImageFormat format;
    QByteArray bytes;
};
// A picture of one of the accepted extensions ("jpg", "png", "gif", "webp")
// that decodes, written again; none otherwise.
std::optional<AcceptedImage> acceptedImage(const QByteArray &data, const QStringList &extensions);
// A picture as above or, where "pdf" is one of the extensions, a PDF (it
// must start as one), kept as sent.
std::optional<AcceptedImage> acceptedDocument(const QByteArray &data, const QStringList &extensions);

// Writes an uploaded file under a new name (32 random hexadecimal digits and
// the extension) in `folder`, readable by the server's user only (a 0700
// folder, 0600 files); the name, or empty when it could not be stored. The
// file is noted in the store before it is written and stays only where a
// record names it once its request is answered (`settle`): a save that
// failed, or a stand-in stopped between the file and its record, leaves no
// file that nothing names.
QString store(const Services &s, const QString &folder, const QByteArray &data, const QString &extension);
// The same for the demo's seed, written with its records before any
// request is answered (not noted).
QString storeSeeded(const QString &folder, const QByteArray &data, const QString &extension);
// The noted uploads: kept (the note dropped) where a record or an account
// names them, removed where none does. After each request, and at start
// for what a stop left; the files removed.
int settle(Database &db);
// A stored file read back as an answer: its type by its content (a picture's
// or a PDF's), never sniffed again by the receiver; 404 when it cannot be read.
Reply serve(const QString &path);
// Whether a name is one the server made, with one of these extensions.
bool isStoredName(const QString &name, const QStringList &extensions);

}  // namespace tessa::backend::UploadedFiles
