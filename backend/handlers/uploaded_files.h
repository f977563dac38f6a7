#pragma once

#include "http/reply.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Pictures users upload, whatever they are for (a company logo, a member
// photo): checked by their content, never by their name, and stored under
// names the server makes.
namespace tessa::backend::UploadedFiles {

struct ImageFormat {
    const char *extension;
    const char *reader;
    QByteArray contentType;
};

// The format the bytes themselves announce; the file name and the part's
// content type are the caller's word only.
std::optional<ImageFormat> sniff(const QByteArray &data);
// Whether the picture really decodes, and is not a huge canvas in a small file.
bool decodes(const QByteArray &data, const ImageFormat &format);
// A picture of one of the accepted extensions ("jpg", "png", "gif", "webp")
// that decodes; none otherwise.
std::optional<ImageFormat> acceptedImage(const QByteArray &data, const QStringList &extensions);

// Writes the bytes under a new name (32 random hexadecimal digits and the
// extension) in `folder`; the name, or empty when it could not be stored.
QString store(const QString &folder, const QByteArray &data, const QString &extension);
// A stored file read back as an answer: its type by its content, never
// sniffed again by the receiver; 404 when it cannot be read.
Reply serve(const QString &path);
// Whether a name is one the server made, with one of these extensions.
bool isStoredName(const QString &name, const QStringList &extensions);

}  // namespace tessa::backend::UploadedFiles
