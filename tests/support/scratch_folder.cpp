/*
 * Picks where a test's temporary folder is made: in shared memory when memoryFolder() names a
 * place, else where QTemporaryDir puts it by default.
 */
#include "scratch_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

QString memoryFolder()
{
    if (qEnvironmentVariableIsSet("TMPDIR"))
        return {};
    const QString shm = QStringLiteral("/dev/shm");
    const QFileInfo info(shm);
    if (!info.isDir() || !info.isWritable())
        return {};
    const QStorageInfo storage(shm);
    // Room for many tests at once; a small one (a container's 64 MiB) is left alone.
    constexpr qint64 kRoom = 1024LL * 1024 * 1024;
    if (storage.fileSystemType() != "tmpfs" || storage.bytesAvailable() < kRoom)
        return {};
    return shm;
}

}  // namespace

std::unique_ptr<QTemporaryDir> newScratchFolder()
{
    // Decided once per process, so later changes in free space do not move the choice.
    static const QString folder = memoryFolder();
    if (folder.isEmpty())
        return std::make_unique<QTemporaryDir>();
    auto dir = std::make_unique<QTemporaryDir>(folder + QStringLiteral("/tessa-test-XXXXXX"));
    // Free room does not promise that the folder could be made, hence the second fallback.
    return dir->isValid() ? std::move(dir) : std::make_unique<QTemporaryDir>();
}
