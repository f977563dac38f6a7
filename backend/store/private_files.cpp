#include "store/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tessa::backend::PrivateFiles {

namespace {
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
}  // namespace

bool makeFolder(const QString &folder)
{
    // The missing folders from the top down, each made 0700 from the start:
    // none is readable by others, not even a parent made on the way.
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList missing;
    for (QString at = path; !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    for (const QString &dir : std::as_const(missing))
        if (!QDir().mkdir(dir, kOwnerOnly) && !QFileInfo(dir).isDir())
            return false;
    return QFile::setPermissions(path, kOwnerOnly);
}

bool write(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Before the first byte: the file is never readable by others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.write(data) == data.size() && file.commit();
}

bool restrict(const QString &path)
{
    return !QFile::exists(path) || QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace tessa::backend::PrivateFiles
