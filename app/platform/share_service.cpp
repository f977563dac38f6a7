#include "share_service.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

QString ShareService::downloadsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

QString ShareService::freePath(const QString &folder, const QString &fileName)
{
    const QFileInfo info(fileName);
    QString path = QDir(folder).filePath(fileName);
    for (int n = 2; QFileInfo::exists(path); ++n) {
        const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
        path = QDir(folder).filePath(QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(suffix));
    }
    return path;
}

ShareService::Outcome ShareService::share(const Item &item)
{
    Outcome out;
    const QString folder = downloadsFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        out.error = QStringLiteral("no Downloads folder to save into");
        return out;
    }
    for (const QString &file : item.files) {
        const QString target = freePath(folder, QFileInfo(file).fileName());
        if (!QFile::copy(file, target)) {
            out.error = QStringLiteral("could not save %1").arg(QFileInfo(file).fileName());
            return out;
        }
        out.savedPaths << target;
    }
    if (!out.savedPaths.isEmpty())
        reveal(out.savedPaths.first());
    return out;
}

bool ShareService::reveal(const QString &path)
{
    const QFileInfo info(path);
#ifdef Q_OS_WIN
    // One argument, no shell: the name cannot be read as a command.
    if (QProcess::startDetached(QStringLiteral("explorer.exe"),
                                {QStringLiteral("/select,") + QDir::toNativeSeparators(info.absoluteFilePath())}))
        return true;
#endif
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}

#include "moc_share_service.cpp"
