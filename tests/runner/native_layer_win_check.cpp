// Checks of the Windows native layer, built by runner/check-windows-layer.sh
// with a Windows cross compiler and run where a Windows environment exists.
// Not part of the CTest suite: CI builds for Linux only.
#include "native_layer.h"

#include "win_check.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
using WinCheck::check;

using Args = std::vector<std::string>;

struct SplitCase
{
    const char *what;
    const wchar_t *commandLine;
    Args expected;
};

struct ConvertCase
{
    const char *what;
    const wchar_t *utf16;
    std::string expected;
};
} // namespace

int main()
{
    const wchar_t unpaired[] = {L'a', 0xD800, L'b', 0};
    const wchar_t pair[] = {0xD83D, 0xDE00, 0};
    const ConvertCase conversions[] = {
        {"null gives empty", nullptr, ""},
        {"empty gives empty", L"", ""},
        {"ASCII", L"abc", "abc"},
        {"Latin letters", L"\u00fcn\u00ef", "\xC3\xBCn\xC3\xAF"},
        {"Devanagari", L"\u0920\u0940\u0915", "\xE0\xA4\xA0\xE0\xA5\x80\xE0\xA4\x95"},
        {"a surrogate pair", pair, "\xF0\x9F\x98\x80"},
        {"an unpaired surrogate is refused", unpaired, ""},
    };
    for (const ConvertCase &c : conversions)
        check(WideToUtf8(c.utf16) == c.expected, c.what);

    const wchar_t withUnpaired[] = {L'p', L' ', L'a', L' ', 0xDC00, L' ', L'c', 0};
    const SplitCase splits[] = {
        {"program only", L"prog.exe", {}},
        {"quoted blank, then another", L"prog.exe \"a b\" c", {"a b", "c"}},
        {"empty argument keeps its place", L"\"C:\\Program Files\\prog.exe\" \"\" x", {"", "x"}},
        {"unpaired surrogate becomes empty in place", withUnpaired, {"a", "", "c"}},
        {"non-ASCII", L"prog \u00fc", {"\xC3\xBC"}},
    };
    for (const SplitCase &c : splits)
        check(SplitCommandLineUtf8(c.commandLine) == c.expected, c.what);

    // This process's own command line, as the check script starts it.
    const Args own = CommandLineArgumentsUtf8(0, nullptr);
    check(own == Args{"first arg", "\xC3\xBC"}, "own command line");

    MSG message{};
    message.message = WM_DWMCOLORIZATIONCOLORCHANGED;
    check(IsThemeChangeMessage(&message), "colour change message");
    message.message = WM_PAINT;
    check(!IsThemeChangeMessage(&message), "other message");
    check(!IsThemeChangeMessage(nullptr), "no message");

    return WinCheck::summary();
}
