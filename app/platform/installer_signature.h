#pragma once
// The operating system's check of a downloaded installer's code signature.
// Free of Qt, so that it also builds with a bare Windows compiler
// (runner/check-windows-layer.sh compiles it with its check program).

#include <string>

enum class SignatureVerdict {
    Trusted,     // a valid signature by the expected signer
    FileMissing, // no such file
    NotTrusted,  // unsigned, tampered with, expired, revoked or not trusted
    WrongSigner, // a valid signature by someone else
};

struct SignatureCheck
{
    SignatureVerdict verdict = SignatureVerdict::NotTrusted;
    std::wstring signer; // the signing certificate's subject name, when read
};

#ifdef _WIN32
// Checks the Authenticode signature of the file at `path` with WinVerifyTrust
// (the whole chain, revocation included, no dialogs) and compares the name of
// the certificate that signed it with `expectedSigner`, exactly.
SignatureCheck VerifyInstallerSignature(const std::wstring &path, const std::wstring &expectedSigner);
#endif
