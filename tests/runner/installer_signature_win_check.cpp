// Checks of the installer signature check, built by
// runner/check-windows-layer.sh with a Windows cross compiler and run where a
// Windows environment exists. Not part of the CTest suite: CI builds for
// Linux only.
#include "installer_signature.h"

#include "win_check.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {
using WinCheck::check;

std::wstring ownPath()
{
    wchar_t buffer[MAX_PATH * 4] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer, DWORD(sizeof(buffer) / sizeof(buffer[0])));
    return std::wstring(buffer, length);
}
} // namespace

int main()
{
    const std::wstring signer = L"Tessarivolund Software Private Limited";
    const std::wstring self = ownPath();
    check(!self.empty(), "own path");

    // Nothing there, or a folder, is never started.
    check(VerifyInstallerSignature(self + L".missing", signer).verdict == SignatureVerdict::FileMissing, "missing file");
    const std::wstring folder = self.substr(0, self.find_last_of(L"\\/"));
    check(VerifyInstallerSignature(folder, signer).verdict == SignatureVerdict::FileMissing, "a folder");

    // This check program carries no signature.
    const SignatureCheck own = VerifyInstallerSignature(self, signer);
    check(own.verdict == SignatureVerdict::NotTrusted, "unsigned program");
    check(own.signer.empty(), "no signer read from an unsigned program");

    // A file that is no program at all.
    const std::wstring text = self + L".txt";
    if (FILE *f = _wfopen(text.c_str(), L"wb")) {
        std::fputs("MZ not really a program", f);
        std::fclose(f);
    }
    check(VerifyInstallerSignature(text, signer).verdict == SignatureVerdict::NotTrusted, "not a program");
    ::DeleteFileW(text.c_str());

    return WinCheck::summary();
}
