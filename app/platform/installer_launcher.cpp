/*
 * Decides whether a downloaded installer may run and launches it, answering with a reason in
 * words, where an empty string means success. start() does not call verify(), so a caller has to
 * ask first and go on only when the answer is empty. Both are virtual and reached through
 * instance(), so a replacement launcher can change either.
 */
#include "installer_launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#ifdef Q_OS_WIN
#include "installer_signature.h"

#include <QProcess>
#endif

#include "installer_settings.h"

namespace {
// Borrowed, never deleted here: a replacement has to be unset with nullptr before it is destroyed,
// or instance() would return a dangling reference.
InstallerLauncher *g_override = nullptr;
} // namespace

QString InstallerLauncher::expectedSigner() { return QStringLiteral(TESSA_INSTALLER_SIGNER); }

QString InstallerLauncher::verify(const QString &path) const
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("the installer file is missing");
#ifdef Q_OS_WIN
    const std::wstring native = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
    const SignatureCheck check = VerifyInstallerSignature(native, expectedSigner().toStdWString());
    switch (check.verdict) {
    case SignatureVerdict::Trusted:
        return {};
    case SignatureVerdict::FileMissing:
        return QStringLiteral("the installer file is missing");
    case SignatureVerdict::NotTrusted:
        return QStringLiteral("the installer has no valid signature");
    case SignatureVerdict::WrongSigner:
        return QStringLiteral("the installer is not signed by %1").arg(expectedSigner());
    }
    // A verdict outside the listed ones ends here, so it refuses the file.
    return QStringLiteral("the installer has no valid signature");
#else
    // No system signature check here; the checksum from the update answer is
    // the check, and the download refuses an answer without one.
    return {};
#endif
}

bool InstallerLauncher::checksSigner() const
{
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

QString InstallerLauncher::start(const QString &path)
{
#ifdef Q_OS_WIN
    if (!QProcess::startDetached(path, {}))
        return QStringLiteral("the installer could not be started");
    return {};
#else
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return QStringLiteral("the system could not open the installer");
    return {};
#endif
}

InstallerLauncher &InstallerLauncher::instance()
{
    static InstallerLauncher fallback;
    return g_override ? *g_override : fallback;
}

void InstallerLauncher::setInstance(InstallerLauncher *launcher) { g_override = launcher; }
