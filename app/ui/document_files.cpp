/*
 * Saves, shares and shows documents held as bytes, and opens links. Saving tries its target paths
 * in turn and falls back on sharing; sharing and viewing both work from a temporary copy on disk.
 * One process-wide set lists those copies, and a copy is deleted only while its path is still in
 * it, so a timer, a closing viewer window and program exit may all ask for the same removal. That
 * set, the run folder and the copy counter are function statics without a lock, so keep the calls
 * on one thread.
 */
#include "document_files.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "pdf_viewer.h"
#include "platform/file_selector.h"
#include "platform/url_launcher.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace DocumentFiles {

namespace {
QSet<QString> &tracked()
{
    static QSet<QString> files;
    return files;
}

// Without an application object it returns before the flag is set, so the next copy tries to hook
// again.
void removeAtExit()
{
    static bool hooked = false;
    if (hooked || !QCoreApplication::instance())
        return;
    hooked = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { removeTemporaryCopies(); });
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // QSaveFile replaces the target only in commit, so a failed open or a short write leaves an
    // existing file at this path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// Removes one tracked copy with the folder it had to itself.
void removeCopy(const QString &path)
{
    // A path that is not in the set was removed already or never made here, so the disk is left
    // alone.
    if (!tracked().remove(path))
        return;
    QFile::remove(path);
    // rmdir takes only an empty folder, so it must follow the file's removal.
    QDir().rmdir(QFileInfo(path).absolutePath());
}

// This run's folder of temporary copies: made on first use, open to this
// user only (copies may be identity documents), gone when the program ends.
QString runFolder(QString *error)
{
    static std::unique_ptr<QTemporaryDir> folder;
    // A folder that could not be made is tried again on the next call.
    if (!folder || !folder->isValid()) {
        const QString pattern = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                    .filePath(QStringLiteral("tessarivolund-XXXXXX"));
        folder = std::make_unique<QTemporaryDir>(pattern);
    }
    if (!folder->isValid()) {
        if (error)
            *error = folder->errorString();
        return {};
    }
    return folder->path();
}

// With "pdf", "bill" becomes "bill.pdf", "bill.PDF" stays, and "bill.txt" becomes "bill.txt.pdf".
QString withExtension(QString path, const QString &extension)
{
    if (!extension.isEmpty() && !path.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
        path += QLatin1Char('.') + extension;
    return path;
}
} // namespace

// With the default `keep`, "Bill #12.pdf" becomes "Bill__12_pdf": the dot goes too, so pass it in
// `keep` or add the extension afterwards.
QString safeName(const QString &text, const QString &keep)
{
    QString out = text;
    for (QChar &c : out) {
        const bool plain = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                           || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || keep.contains(c);
        if (!plain)
            c = QLatin1Char('_');
    }
    return out;
}

QString temporaryCopy(const QByteArray &bytes, const QString &fileName, QString *error)
{
    static int made = 0;
    const QString run = runFolder(error);
    // Copies go to <run>/1, <run>/2 and so on; the counter never steps back, so a removed copy's
    // number is not used again.
    const QString folder = run.isEmpty() ? QString() : QDir(run).filePath(QString::number(++made));
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        // When the run folder failed, runFolder has already set the reason, which must not be
        // overwritten.
        if (error && !run.isEmpty())
            *error = QStringLiteral("no temporary folder");
        return {};
    }
    // Only the name: a copy stays inside its folder.
    const QString name = QFileInfo(fileName).fileName();
    const QString path = QDir(folder).filePath(name.isEmpty() ? QStringLiteral("file") : name);
    if (!writeFile(path, bytes, error)) {
        // The path is not tracked yet, so nothing else would remove this folder before the run
        // folder goes.
        QDir().rmdir(folder);
        return {};
    }
    removeAtExit();
    tracked().insert(path);
    return path;
}

void removeLater(const QString &path, qint64 ms)
{
    Timing::singleShot(ms, QCoreApplication::instance(), [path] { removeCopy(path); });
}

void removeTemporaryCopies()
{
    // A snapshot, because removeCopy takes paths out of the set while this loop runs.
    const QStringList all = tracked().values();
    for (const QString &path : all)
        removeCopy(path);
}

QStringList temporaryCopies() { return tracked().values(); }

// The request is taken by value because the coroutine suspends at the dialog and the caller's
// object may be gone when it resumes.
QCoro::Task<Saved> save(QWidget *parent, SaveRequest request)
{
    Saved out;
    const QString downloads = ShareService::downloadsFolder();
    // The dialog opens in Downloads, made if it is not there yet.
    if (!downloads.isEmpty())
        QDir().mkpath(downloads);
    FileRequest ask;
    ask.title = request.title;
    if (!request.extension.isEmpty())
        ask.filters = {QStringLiteral("*.%1").arg(request.extension)};
    ask.folder = downloads;
    ask.suggestedName = request.fileName;
    ask.objectName = QStringLiteral("saveDocument");
    QPointer<QWidget> owner = parent;
    const std::optional<QString> chosen = co_await AppServices::fileSelector().saveFile(parent, ask);
    // The QPointer turns null when the page is destroyed; a null parent from the start is allowed
    // and does not count as gone. Nothing is written here, even if a file was chosen.
    if (parent && !owner) {
        out.how = Saved::How::Cancelled; // the page went away while the dialog was open
        co_return out;
    }
    if (!chosen) {
        out.how = Saved::How::Cancelled;
        out.message = QStringLiteral("Download cancelled");
        co_return out;
    }
    // The chosen file, else (the dialog or its file failed) straight into Downloads.
    QStringList targets;
    if (chosen)
        targets << withExtension(*chosen, request.extension);
    // The second target, tried only when the chosen file could not be written.
    if (!downloads.isEmpty() && QDir().mkpath(downloads))
        targets << ShareService::freePath(downloads, request.fileName);
    QString error;
    for (const QString &path : std::as_const(targets)) {
        // Each failure overwrites `error`, so the last one is what the user may see below.
        if (writeFile(path, request.bytes, &error)) {
            AppServices::shareService().remember(path);
            AppServices::shareService().reveal(path);
            out.how = Saved::How::Saved;
            out.path = path;
            out.message = QStringLiteral("Saved to ") + QDir::toNativeSeparators(path);
            co_return out;
        }
    }
    const ShareService::Outcome shared =
        share(request.bytes, request.fileName, {{}, request.mimeType, request.subject, request.text});
    if (shared) {
        out.how = Saved::How::Shared;
        out.path = shared.savedPaths.value(0);
        out.message = shared.savedPaths.isEmpty() ? QStringLiteral("Pick \"Save to files\" in the share menu to keep a copy.")
                                                  : QStringLiteral("Saved to ") + QDir::toNativeSeparators(out.path);
        co_return out;
    }
    // `how` still has its default, Failed.
    out.message = shared.error.isEmpty() ? error : shared.error;
    co_return out;
}

ShareService::Outcome share(const QByteArray &bytes, const QString &fileName, const ShareService::Item &item,
                            qint64 removeAfterMs)
{
    QString error;
    const QString path = temporaryCopy(bytes, fileName, &error);
    if (path.isEmpty()) {
        ShareService::Outcome out;
        out.error = error;
        return out;
    }
    ShareService::Item withFile = item;
    // Any files the caller put in the item are replaced by this one copy.
    withFile.files = {path};
    const ShareService::Outcome out = AppServices::shareService().share(withFile);
    // The removal is scheduled even when sharing failed; 0 still means a timer, only a negative
    // time leaves the copy until exit.
    if (removeAfterMs >= 0)
        removeLater(path, removeAfterMs);
    return out;
}

QString view(const QByteArray &pdf, const QString &fileName, const QString &title)
{
    QString error;
    const QString path = temporaryCopy(pdf, fileName, &error);
    if (path.isEmpty())
        return error;
    // The connection sits in a shared pointer because the lambda must disconnect itself, and the
    // handle exists only once connect has returned. It is made before show, so a close reported
    // during show is not missed.
    PdfViewer &viewer = AppServices::pdfViewer();
    // The copy goes when its window closes (or at exit).
    auto removeWhenClosed = std::make_shared<QMetaObject::Connection>();
    *removeWhenClosed = QObject::connect(&viewer, &PdfViewer::closed, &viewer, [path, removeWhenClosed](const QString &closed) {
        // The signal carries the path of the closed document; other documents leave this copy
        // alone.
        if (closed != path)
            return;
        QObject::disconnect(*removeWhenClosed);
        removeCopy(path);
    });
    const QString refused = viewer.show(path, title);
    // No window opened, so no close will come: both the connection and the copy go now.
    if (!refused.isEmpty()) {
        QObject::disconnect(*removeWhenClosed);
        removeCopy(path);
    }
    return refused;
}

QCoro::Task<Notice> keep(QWidget *parent, SaveRequest document, QString failurePrefix)
{
    const Saved saved = co_await save(parent, std::move(document));
    Notice out;
    // A document that ended up shared is neither failed nor cancelled.
    out.failed = saved.how == Saved::How::Failed;
    out.cancelled = saved.how == Saved::How::Cancelled;
    out.message = out.failed ? failurePrefix + saved.message : saved.message;
    co_return out;
}

Notice pass(const SaveRequest &document, const QString &unavailable, const QString &failurePrefix)
{
    const ShareService::Outcome shared =
        share(document.bytes, document.fileName, {{}, document.mimeType, document.subject, document.text});
    if (!shared)
        return {true, false, failurePrefix + shared.error};
    // Success without `shared` means the service kept a copy instead, which the last return tells.
    if (shared.shared)
        return {};
    return {false, false, unavailable + keptMessage(shared)};
}

QString keptMessage(const ShareService::Outcome &outcome)
{
    const QString path = QDir::toNativeSeparators(outcome.savedPaths.value(0));
    if (outcome.revealed)
        return QStringLiteral("Saved to %1 and shown in the file manager.").arg(path);
    return QStringLiteral("Saved to %1; no file manager could be opened to show it.").arg(path);
}

void openLink(QObject *context, const QUrl &link, std::function<void(bool opened)> then, qint64 waitMs)
{
    openLinkExplained(
        context, link,
        [then = std::move(then)](bool opened, const QString &) {
            if (then)
                then(opened);
        },
        waitMs);
}

void openLinkExplained(QObject *context, const QUrl &link, std::function<void(bool opened, const QString &why)> then, qint64 waitMs)
{
    // The opener and the timer hold copies of `tell` that share this flag, so the first answer
    // wins: a refusal after 1 s is passed on, and the timer at 3 s then does nothing.
    auto said = std::make_shared<bool>(false);
    QPointer<QObject> asker(context);
    const auto tell = [asker, then, said](bool opened, const QString &why) {
        // A null context counts as gone, so `then` is not called for it.
        if (*said || !asker)
            return;
        *said = true;
        if (then)
            then(opened, why);
    };
    AppServices::urlLauncher().openExplained(link, context, tell);
    // An opener still at work has handed the link to its handler.
    Timing::singleShot(waitMs, context, [tell] { tell(true, QString()); });
}

} // namespace DocumentFiles
