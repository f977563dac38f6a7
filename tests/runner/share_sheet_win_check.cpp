// Checks of the Windows share sheet, built by runner/check-windows-layer.sh
// with a Windows cross compiler and run where a Windows environment exists.
// Not part of the CTest suite: CI builds for Linux only.
#include "share_sheet.h"

#include "win_check.h"

#include <windows.h>
#include <objbase.h>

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
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const std::wstring self = ownPath();
    check(!self.empty(), "own path");

    // Nothing to share, or a file that is not there: the sheet is not asked.
    check(ShowShareSheet({}) == ShareSheetResult::NoFiles, "no files");
    check(ShowShareSheet({self + L".missing"}) == ShareSheetResult::NoFiles, "missing file");
    check(ShowShareSheet({self, self + L".missing"}) == ShareSheetResult::NoFiles, "one of two missing");

    // An existing file: the sheet opens where the shell has the command,
    // else the caller is told it is unavailable (never a crash, never "opened"
    // for a shell without it).
    const ShareSheetResult existing = ShowShareSheet({self});
    check(existing == ShareSheetResult::Opened || existing == ShareSheetResult::Unavailable, "existing file");
    std::printf("share sheet for an existing file: %s\n", existing == ShareSheetResult::Opened ? "opened" : "unavailable");

    ::CoUninitialize();
    return WinCheck::summary();
}
