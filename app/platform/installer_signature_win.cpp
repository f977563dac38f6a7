// Windows side of the installer signature check. No Qt here (see
// installer_signature.h).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include "installer_signature.h"

#include <windows.h>
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

#include <vector>

namespace {

// The simple display name of the certificate that signed the file, or empty.
std::wstring SignerOf(const std::wstring &path)
{
    // The query fills both handles only when it succeeds, so its early return has nothing to
    // close. Past it, each failed step just skips inward and still reaches the two closing calls,
    // with the name left empty.
    HCERTSTORE store = nullptr;
    HCRYPTMSG message = nullptr;
    if (!::CryptQueryObject(CERT_QUERY_OBJECT_FILE, path.c_str(), CERT_QUERY_CONTENT_FLAG_PKCS7_SIGNED_EMBED,
                            CERT_QUERY_FORMAT_FLAG_BINARY, 0, nullptr, nullptr, nullptr, &store, &message, nullptr))
        return {};
    std::wstring name;
    DWORD size = 0;
    // Asked twice: without a buffer the call gives only the size in bytes, then it fills the
    // buffer. Issuer and serial number point into that same buffer, so it must live until the
    // certificate is found.
    if (::CryptMsgGetParam(message, CMSG_SIGNER_INFO_PARAM, 0, nullptr, &size) && size > 0) {
        std::vector<unsigned char> buffer(size);
        auto *info = reinterpret_cast<CMSG_SIGNER_INFO *>(buffer.data());
        if (::CryptMsgGetParam(message, CMSG_SIGNER_INFO_PARAM, 0, info, &size)) {
            CERT_INFO certInfo{};
            certInfo.Issuer = info->Issuer;
            certInfo.SerialNumber = info->SerialNumber;
            if (PCCERT_CONTEXT cert = ::CertFindCertificateInStore(store, X509_ASN_ENCODING | PKCS_7_ASN_ENCODING, 0,
                                                                   CERT_FIND_SUBJECT_CERT, &certInfo, nullptr)) {
                const DWORD length = ::CertGetNameStringW(cert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, nullptr, 0);
                // The length counts the closing null, so 1 means no name. A three-letter name
                // gives 4, and assigning from the pointer stops at the null, leaving 3 characters.
                if (length > 1) {
                    std::vector<wchar_t> subject(length);
                    ::CertGetNameStringW(cert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, subject.data(), length);
                    name.assign(subject.data());
                }
                ::CertFreeCertificateContext(cert);
            }
        }
    }
    ::CryptMsgClose(message);
    ::CertCloseStore(store, 0);
    return name;
}

} // namespace

// Goes from presence to trust to name and stops at the first that fails, so the signer is filled
// in only for a file whose signature was accepted.
SignatureCheck VerifyInstallerSignature(const std::wstring &path, const std::wstring &expectedSigner)
{
    SignatureCheck check;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        check.verdict = SignatureVerdict::FileMissing;
        return check;
    }

    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof(file);
    file.pcwszFilePath = path.c_str();
    WINTRUST_DATA data{};
    data.cbStruct = sizeof(data);
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file;
    // This action keeps state open behind the structure, which is why the same one is passed again
    // to close it. The result is held from the first call.
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    const LONG status = ::WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    // Releases what the check holds, whatever it found.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    ::WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    if (status != ERROR_SUCCESS) {
        check.verdict = SignatureVerdict::NotTrusted;
        return check;
    }
    check.signer = SignerOf(path);
    // An unread name is empty and would equal an empty expectation, so an empty expectation never
    // matches.
    check.verdict = !expectedSigner.empty() && check.signer == expectedSigner ? SignatureVerdict::Trusted : SignatureVerdict::WrongSigner;
    return check;
}
