/*
 * Fetches an installer, checks it and hands it to the InstallerLauncher. downloadAndStart() leads
 * the whole way: it judges the checksum field, settles the path, lets download() stream the file
 * there, then has the launcher verify and start it. These steps report by text, where empty means
 * success and anything else is a reason worded to follow a prefix such as "Update failed: ". The
 * limits, the target folder and the leave for plain HTTP on the own machine sit in one shared
 * Policy.
 */
#include "installer_download.h"

#include "core/clock.h"
#include "installer_launcher.h"
#include "net/api_client.h"
#include "net/api_errors.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QCoro/QCoroNetworkReply>

namespace InstallerDownload {

// One object for the whole program, handed out for changing. refusal() reads it on each call, so a
// change also affects redirects of a running download, while the limits are copied when a download
// begins.
Policy &policy()
{
    static Policy p;
    return p;
}

namespace {
bool isLoopbackHttp(const QUrl &url)
{
    if (url.scheme().toLower() != QLatin1String("http"))
        return false;
    const QHostAddress host(url.host());
    return url.host() == QLatin1String("localhost") || (!host.isNull() && host.isLoopback());
}
} // namespace

// The flag is assigned, not just switched on, so moving to a host that is not plain loopback HTTP
// takes the permission away again.
void followServiceHost(const QUrl &serviceHost) { policy().allowLoopbackHttp = isLoopbackHttp(serviceHost); }

// Returns the reason an address is turned down, or an empty text. It judges the first address and
// every redirect target alike.
QString refusal(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("the update address is not valid");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return {};
    if (policy().allowLoopbackHttp && isLoopbackHttp(url))
        return {};
    return QStringLiteral("only secure (HTTPS) update addresses are accepted");
}

// The override wins, then the user's download folder, then the program's data folder. The result
// can be empty, which installerPath() passes on and downloadAndStart() reports.
QString targetFolder()
{
    if (!policy().folderOverride.isEmpty())
        return policy().folderOverride;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!downloads.isEmpty())
        return downloads;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// The version becomes part of a file name, so path separators and other special characters turn
// into underscores: "2.1/beta 3" gives "app_update_2.1_beta_3.exe". The test below 128 is needed
// because isLetterOrNumber() also accepts letters of other scripts.
QString fileNameFor(const QString &version)
{
    QString safe = version;
    for (QChar &c : safe) {
        const bool ok = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!ok)
            c = QLatin1Char('_');
    }
    return QStringLiteral("app_update_") + safe + QStringLiteral(".exe");
}

QString installerPath(const QString &version)
{
    const QString folder = targetFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(fileNameFor(version));
}

namespace {

// An installer host is not the back end: every refusal is just its status.
FailureTexts transferTexts()
{
    FailureTexts t;
    t.statusPrefix = QStringLiteral("the server answered with status ");
    t.sessionExpired = t.statusPrefix + QStringLiteral("401");
    t.forbiddenMeansSessionLoss = false;
    t.rateLimited = t.statusPrefix + QStringLiteral("429");
    t.rateLimitedFromAnswer = false;
    t.networkPrefix.clear();
    return t;
}

} // namespace

// The parameters are taken by value so that the coroutine owns them across the wait, whatever
// becomes of the caller's copies.
QCoro::Task<QString> download(QUrl url, QString path, QString expectedSha256, Progress progress)
{
    if (const QString refused = refusal(url); !refused.isEmpty())
        co_return refused;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        co_return QStringLiteral("the folder %1 cannot be created").arg(QFileInfo(path).absolutePath());
    // Written beside the target and renamed into place only when complete and
    // checked: a failed transfer leaves no partial file and keeps an earlier one.
    auto file = std::make_shared<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly))
        co_return QStringLiteral("the file %1 cannot be written: %2").arg(path, file->errorString());

    QNetworkRequest request(url);
    // The whole transfer has one limit and a cap on its size; a redirect
    // goes only where a first address could.
    Api::ReplyLimits limits{policy().totalLimitMs, policy().maxBytes, {}, policy().maxRedirects};
    // An empty text lets the redirect go on; any other stops it and becomes the reason reported.
    limits.redirects = [](const QUrl &, const QUrl &to) {
        const QString refused = refusal(to);
        return refused.isEmpty() ? refused : QStringLiteral("redirected to an address that is refused: ") + refused;
    };
    Api::prepare(request, limits);
    QPointer<QNetworkReply> reply = Api::network().get(request);
    const QPointer<Api::ReplyWatch> watch = Api::ReplyWatch::attach(reply, limits);

    // Fed piece by piece as the file is written, so the finished file need not be read again.
    auto hash = std::make_shared<QCryptographicHash>(QCryptographicHash::Sha256);
    auto failure = std::make_shared<QString>();
    Timing::Timer idle(nullptr, Timing::Timer::Kind::RequestLimit);
    idle.setSingleShot(true);
    // Keeps only the first reason. abort() ends the reply with an error of its own, which would
    // otherwise hide why it was stopped.
    auto stop = [reply, failure](const QString &why) {
        if (failure->isEmpty())
            *failure = why;
        if (reply)
            reply->abort();
    };
    QObject::connect(&idle, &Timing::Timer::timeout, reply, [stop] { stop(QStringLiteral("the download stalled and was stopped")); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, file, hash, stop, &idle] {
        // Each arrival restarts the countdown, so this timer limits silence and not the length of
        // the transfer. The total limit is the watch's task.
        idle.start();
        if (!Api::transferResult(reply).isSuccessStatus()) {
            reply->readAll(); // an error page is never written
            return;
        }
        const QByteArray piece = reply->readAll();
        if (file->write(piece) != piece.size()) {
            stop(QStringLiteral("the file cannot be written: ") + file->errorString());
            return;
        }
        // Added only after a full write, so the digest covers exactly the bytes that went into the
        // file.
        hash->addData(piece);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, progress](qint64 received, qint64 totalBytes) {
        // For a compressed body the announced length is that of the packed data and does not fit
        // the unpacked bytes. The total is then passed on as -1, for unknown.
        const QByteArray encoding = reply->rawHeader("Content-Encoding").toLower();
        if (encoding == "gzip" || encoding == "deflate" || encoding == "compress")
            totalBytes = -1;
        if (progress)
            progress(received, totalBytes > 0 ? totalBytes : -1);
    });
    // Started before the first byte, so a server that accepts the request and stays silent is
    // caught too.
    idle.start(policy().idleLimitMs);

    co_await qCoro(reply.data()).waitForFinished();
    idle.stop();
    if (!reply) {
        file->cancelWriting();
        co_return QStringLiteral("the download was interrupted");
    }
    reply->deleteLater();
    // The reasons are tried from the most specific to the most general: a stop from here, one by
    // the watch, the status, then the network error. The later ones are often mere consequences of
    // an earlier one, so each is asked only while no reason is known.
    if (failure->isEmpty() && watch) {
        switch (watch->stop()) {
        case Api::ReplyWatch::Stop::TimedOut: *failure = QStringLiteral("the download took too long and was stopped"); break;
        case Api::ReplyWatch::Stop::TooLarge: *failure = QStringLiteral("the installer is too large: ") + watch->reason(); break;
        case Api::ReplyWatch::Stop::Redirected: *failure = watch->reason(); break;
        case Api::ReplyWatch::Stop::None: break;
        }
    }
    if (failure->isEmpty()) {
        if (const Failure refused = ApiErrors::classify(Api::transferResult(reply), transferTexts()))
            *failure = refused.message;
        else if (reply->error() != QNetworkReply::NoError)
            *failure = reply->errorString(); // cut off after a good start
    }
    // toHex() gives lower case, so the expected digest is trimmed and lowered before comparing. An
    // empty one skips the comparison; whether that is acceptable was decided by checksumRefusal().
    if (failure->isEmpty() && !expectedSha256.isEmpty()
        && hash->result().toHex() != expectedSha256.trimmed().toLower().toLatin1())
        *failure = QStringLiteral("the downloaded file does not match its published checksum, so it was deleted");
    if (!failure->isEmpty()) {
        file->cancelWriting();
        file->commit(); // with writing cancelled this only removes the partial file
        co_return *failure;
    }
    if (!file->commit())
        co_return QStringLiteral("the file %1 cannot be saved: %2").arg(path, file->errorString());
    co_return QString();
}

// A missing checksum passes only where the launcher checks the signer. One that is present must be
// 64 hex digits on every system, so a malformed value is refused even where none would have been
// accepted.
QString checksumRefusal(const QString &expectedSha256, const InstallerLauncher &launcher)
{
    static const QRegularExpression digest(QStringLiteral("^[0-9A-Fa-f]{64}$"));
    const QString sum = expectedSha256.trimmed();
    if (sum.isEmpty())
        return launcher.checksSigner()
            ? QString()
            : QStringLiteral("the update gives no checksum for the installer, so it cannot be checked and was not downloaded");
    if (!digest.match(sum).hasMatch())
        return QStringLiteral("the update's checksum for the installer is not a SHA-256 digest, so it was not downloaded");
    return {};
}

QCoro::Task<QString> downloadAndStart(QString url, QString version, QString expectedSha256, Progress progress)
{
    InstallerLauncher &launcher = InstallerLauncher::instance();
    // Asked before anything is sent, so an update that could not be checked costs no transfer.
    if (const QString refused = checksumRefusal(expectedSha256, launcher); !refused.isEmpty())
        co_return refused;
    const QString path = installerPath(version);
    if (path.isEmpty())
        co_return QStringLiteral("no folder to save the installer in");
    const QUrl address(url); // named: no temporary in the co_await expression
    const QString failed = co_await download(address, path, expectedSha256, progress);
    if (!failed.isEmpty())
        co_return failed;
    // The file already lies under its final name here, so a refused one has to be removed
    // explicitly. An earlier file of the same name has been replaced by then.
    if (const QString refused = launcher.verify(path); !refused.isEmpty()) {
        QFile::remove(path);
        co_return refused + QStringLiteral(", so it was deleted");
    }
    // The launcher's text is passed on as the result. If the start fails, the checked file stays
    // in the folder.
    co_return launcher.start(path);
}

} // namespace InstallerDownload
