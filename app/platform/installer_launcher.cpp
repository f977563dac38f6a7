#include "installer_launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#ifdef Q_OS_WIN
#include <QProcess>
#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>
#endif

#ifndef TESSA_INSTALLER_SIGNER
#define TESSA_INSTALLER_SIGNER "Tessarivolund Software Private Limited"
#endif

namespace {
InstallerLauncher *g_override = nullptr;

#ifdef Q_OS_WIN
// The subject name of the certificate that signed the file, or empty.
QString signerOf(const std::wstring &path)
{
    HCERTSTORE store = nullptr;
    HCRYPTMSG message = nullptr;
    if (!CryptQueryObject(CERT_QUERY_OBJECT_FILE, path.c_str(), CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED,
                          CERT_QUERY_FORMAT_FLAG_BINARY, 0, nullptr, nullptr, nullptr, &store, &message, nullptr))
        return {};
    QString name;
    DWORD size = 0;
    if (CryptMsgGetParam(message, CMSG_SIGNER_INFO_PARAM, 0, nullptr, &size)) {
        QByteArray buffer(int(size), '\0');
        auto *info = reinterpret_cast<CMSG_SIGNER_INFO *>(buffer.data());
        if (CryptMsgGetParam(message, CMSG_SIGNER_INFO_PARAM, 0, info, &size)) {
            CERT_INFO certInfo{};
            certInfo.Issuer = info->Issuer;
            certInfo.SerialNumber = info->SerialNumber;
            if (PCCERT_CONTEXT cert = CertFindCertificateInStore(store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                                                 CERT_FIND_SUBJECT_CERT, &certInfo, nullptr)) {
                wchar_t subject[512] = {};
                CertGetNameStringW(cert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, subject, 512);
                name = QString::fromWCharArray(subject);
                CertFreeCertificateContext(cert);
            }
        }
    }
    CryptMsgClose(message);
    CertCloseStore(store, 0);
    return name;
}
#endif
} // namespace

QString InstallerLauncher::expectedSigner() { return QStringLiteral(TESSA_INSTALLER_SIGNER); }

QString InstallerLauncher::verify(const QString &path) const
{
    if (!QFileInfo(path).isFile())
        return QStringLiteral("the installer file is missing");
#ifdef Q_OS_WIN
    const std::wstring native = QFileInfo(path).absoluteFilePath().replace(QLatin1Char('/'), QLatin1Char('\\')).toStdWString();
    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof(file);
    file.pcwszFilePath = native.c_str();
    WINTRUST_DATA data{};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG status = WinVerifyTrust(nullptr, &action, &data);
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    WinVerifyTrust(nullptr, &action, &data);
    if (status != ERROR_SUCCESS)
        return QStringLiteral("the installer has no valid signature");
    if (signerOf(native) != expectedSigner())
        return QStringLiteral("the installer is not signed by %1").arg(expectedSigner());
    return {};
#else
    // No system signature check here; the checksum from the update answer is
    // the check.
    return {};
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
