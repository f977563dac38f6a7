/*
 * Passes files on by copying them into a local folder and asking the desktop to show the first
 * copy, or puts a text on the clipboard when there are no files. share() drives it:
 * downloadsFolder() gives the destination, copyPathFor() picks the target, the bytes are written
 * only when the target does not hold them yet, and reveal() runs once at the end. m_copies, filled
 * by share() and remember(), lets a later share of the same file name reuse its earlier path; it
 * lasts as long as the object.
 */
#include "share_service.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#ifdef QT_DBUS_LIB
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#endif

namespace {

// Whether the file at `path` holds exactly `bytes` (sizes first: a large
// file of another size is never read).
bool holds(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A missing file has size 0, so with empty `bytes` it passes the size test and the failed open
    // gives the false.
    if (file.size() != bytes.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == bytes;
}

#ifdef QT_DBUS_LIB
// The desktop's file manager, asked over the session bus to open the folder
// with the file selected; false where no file manager offers that (no
// desktop session, or none that answers to the common interface).
bool selectInFileManager(const QString &path)
{
    const QString platform = QGuiApplication::platformName();
    // The prefix test also takes platform names such as "wayland-egl". On other platforms,
    // "offscreen" for one, the bus is not touched at all.
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    const QDBusReply<bool> running = bus.interface()->isServiceRegistered(service);
    // A file manager that is not running still counts when the bus can start it on demand, so the
    // activatable names are asked before giving up.
    if (!running.isValid() || !running.value()) {
        const QDBusReply<QStringList> startable = bus.interface()->activatableServiceNames();
        if (!startable.isValid() || !startable.value().contains(service))
            return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"), service,
                                                       QStringLiteral("ShowItems"));
    // The arguments must fit the method's signature, a list of URIs and a startup id, the latter
    // left empty. The result of send() below says only that the message was queued, not that a
    // window opened.
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // Not awaited: a file manager that has to start first may take a while.
    return bus.send(call);
}
#endif

} // namespace

QString ShareService::downloadsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Still empty when the platform names neither folder, and the folder may not exist yet:
    // share() checks the first and creates the second.
    return folder;
}

QString ShareService::freePath(const QString &folder, const QString &fileName)
{
    const QFileInfo info(fileName);
    QString path = QDir(folder).filePath(fileName);
    // With "report.pdf" and "report (2).pdf" both present, n = 2 is taken and n = 3 gives "report
    // (3).pdf". The suffix is what follows the last dot, so "a.tar.gz" becomes "a.tar (2).gz"; a
    // name without one gets no trailing dot.
    for (int n = 2; QFileInfo::exists(path); ++n) {
        const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
        path = QDir(folder).filePath(QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(suffix));
    }
    return path;
}

QString ShareService::copyPathFor(const QString &folder, const QString &file, const QByteArray &bytes) const
{
    const QString name = QFileInfo(file).fileName();
    const QString before = m_copies.value(name);
    // A remembered path counts only while the file still exists directly in this folder. Its bytes
    // are not compared: a changed document gets its old path back, and share() then overwrites
    // that copy.
    if (!before.isEmpty() && QFileInfo(before).isFile() && QFileInfo(before).absolutePath() == QFileInfo(folder).absoluteFilePath())
        return before;
    const QString plain = QDir(folder).filePath(name);
    // A file of the same name with other bytes was not recorded as a copy, so it is left alone and
    // a numbered name is used.
    return holds(plain, bytes) ? plain : freePath(folder, name);
}

ShareService::Outcome ShareService::share(const Item &item)
{
    Outcome out;
    if (item.files.isEmpty()) {
        // The clipboard needs a QGuiApplication. Under a plain QCoreApplication the cast gives
        // null, and the text ends in an error instead of a call that is not allowed there.
        QClipboard *clipboard = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
        if (item.text.isEmpty() || !clipboard) {
            out.error = item.text.isEmpty() ? QStringLiteral("nothing to share") : QStringLiteral("no clipboard to copy to");
            return out;
        }
        clipboard->setText(item.text);
        out.textCopied = true;
        return out;
    }
    const QString folder = downloadsFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        out.error = QStringLiteral("no Downloads folder to save into");
        return out;
    }
    for (const QString &file : item.files) {
        const QString name = QFileInfo(file).fileName();
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly)) {
            out.error = QStringLiteral("could not read %1").arg(name);
            return out;
        }
        // Read whole before a target is chosen, because copyPathFor() compares the bytes with what
        // is already in the folder.
        const QByteArray bytes = source.readAll();
        const QString target = copyPathFor(folder, file, bytes);
        // Equal bytes need no write. This also covers a source that is its own target, such as a
        // remembered document already in the folder.
        if (!holds(target, bytes)) {
            // QSaveFile writes to a temporary file and replaces the target at commit(), so a
            // failure part way leaves the earlier copy as it was.
            QSaveFile copy(target);
            if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.commit()) {
                out.error = QStringLiteral("could not save %1").arg(name);
                return out;
            }
        }
        m_copies.insert(name, target);
        out.savedPaths << target;
    }
    if (!out.savedPaths.isEmpty())
        out.revealed = reveal(out.savedPaths.first());
    return out;
}

bool ShareService::reveal(const QString &path)
{
    // The attempts go from most to least exact: a file manager with the file selected, then just
    // the containing folder through openUrl(). Each runs only when the one before it did not
    // succeed.
    const QFileInfo info(path);
#ifdef Q_OS_WIN
    // One argument, no shell: the name cannot be read as a command.
    if (QProcess::startDetached(QStringLiteral("explorer.exe"),
                                {QStringLiteral("/select,") + QDir::toNativeSeparators(info.absoluteFilePath())}))
        return true;
#endif
#ifdef QT_DBUS_LIB
    if (selectInFileManager(info.absoluteFilePath()))
        return true;
#endif
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Outside a desktop session the opener has no file manager to hand the
    // folder to and fails unseen: nothing is claimed.
    if (qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP"))
        return false;
#endif
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}

void ShareService::remember(const QString &path)
{
    const QFileInfo info(path);
    // Only files directly in the folder are recorded; one in a subfolder has another
    // absolutePath() and is ignored, matching the test in copyPathFor().
    if (info.isFile() && info.absolutePath() == QFileInfo(downloadsFolder()).absoluteFilePath())
        m_copies.insert(info.fileName(), info.absoluteFilePath());
}

QString ShareService::Outcome::savedMessage() const
{
    // value(0) gives an empty string for an empty list, where first() would be out of range.
    QString words = QStringLiteral("Saved to ") + savedPaths.value(0);
    if (textCopied)
        words += QStringLiteral("; the message was copied to the clipboard");
    return words;
}

#include "moc_share_service.cpp"
