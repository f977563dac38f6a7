#pragma once

#include <QByteArray>
#include <QString>

// What the stand-in keeps on disk (its database, the outbox, uploads) is
// readable by the user it runs as only: 0700 folders, 0600 files.
namespace tessa::backend::PrivateFiles {

// Makes the folder and its missing parents, each 0700 from the start; an
// existing folder itself is narrowed to 0700.
bool makeFolder(const QString &folder);
// Replaces the file whole, 0600 from its first byte.
bool write(const QString &path, const QByteArray &data);
// Narrows an existing file to 0600; true when it does not exist.
bool restrict(const QString &path);

}  // namespace tessa::backend::PrivateFiles
