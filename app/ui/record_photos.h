#pragma once
#include "ui/image_store.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

// The pictures records name (a member's photo, a book's cover, a stored
// document's thumbnail), through the image store.
namespace RecordPhotos {
// The picture when the image store has it; otherwise it is asked for, and
// this is null until it comes (`ImageStore::changed` tells).
QImage readyPicture(const ImageStore::Source &source);
// Where a record's photo comes from: a path on the service host is fetched
// with the session's token; a full http(s) address on the service host too,
// any other http(s) address without it (the token never goes elsewhere);
// a picture InlinePicture made is its own; anything else is no picture.
std::optional<ImageStore::Source> sourceOf(const QString &pathOrAddress, int width = ImageStore::kListWidth);
// A record's photo (as `sourceOf` says); null without one or until it comes.
QImage photoOf(const QString &path);
// A record's photo from its addresses, each tried only once the one before
// has failed: the picture once one came; else the address on its way, or
// that every address failed.
struct Photo
{
    QImage image;
    std::optional<ImageStore::Source> waiting;
    bool failed = false;
};
Photo photoOf(const QStringList &paths);
// Fetches again each of these photos that failed (the file may be back);
// the ones that came stay as they are.
void retryFailed(const QStringList &paths);
} // namespace RecordPhotos
