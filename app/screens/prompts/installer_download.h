#pragma once
#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>

class InstallerLauncher;

// Downloads a new installer into a file piece by piece, checks it and starts
// it. The file appears under its name only once it is complete and matches
// its checksum; a failed or stalled transfer leaves nothing behind.
namespace InstallerDownload {

struct Policy
{
    // Only HTTPS addresses are fetched. Tests (and a local stand-in back end)
    // may allow plain HTTP to this machine's loopback address; nothing else.
    bool allowLoopbackHttp = false;
    qint64 idleLimitMs = 30000;            // no byte for this long ends the transfer
    qint64 totalLimitMs = 30LL * 60 * 1000; // the whole transfer
    qint64 maxBytes = 1024LL * 1024 * 1024; // a larger installer is not fetched
    int maxRedirects = 5;
    QString folderOverride; // tests: where the file goes instead of Downloads
};
Policy &policy();
// A program built against a back end on this machine (plain HTTP to the
// loopback address: the local stand-in) may fetch its installer from this
// machine too; any other build fetches only over HTTPS.
void followServiceHost(const QUrl &serviceHost);

// Empty when the address may be fetched, else why not.
QString refusal(const QUrl &url);
// Downloads, else the application's support folder.
QString targetFolder();
// "app_update_<version>.exe" with unusual characters replaced by "_".
QString fileNameFor(const QString &version);
// Where the installer of that version goes (empty: no folder to put it in).
QString installerPath(const QString &version);

using Progress = std::function<void(qint64 received, qint64 total)>;

// The transfer alone: empty on success, else the reason. `expectedSha256`
// (hex, any case) is checked before the file takes its name, when given.
QCoro::Task<QString> download(QUrl url, QString path, QString expectedSha256, Progress progress);

// Empty when an installer announced with `expectedSha256` may be fetched,
// else why not: a checksum must be a SHA-256 digest (64 hex digits), and
// without one only a launcher that checks the signer (Windows) may start it.
QString checksumRefusal(const QString &expectedSha256, const InstallerLauncher &launcher);

// The whole sequence: address and checksum checks, download, checksum,
// signature, start.
// Empty on success, else the text after "Update failed: ".
QCoro::Task<QString> downloadAndStart(QString url, QString version, QString expectedSha256, Progress progress);

} // namespace InstallerDownload
