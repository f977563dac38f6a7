// Windows side of the native layer. No Qt here, so that it also builds with a
// bare Windows compiler (see check-windows-layer.sh).
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include "native_layer.h"

#include <windows.h>
#include <dwmapi.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <io.h>
#include <iostream>

namespace {
// Older SDK headers do not name this attribute yet.
constexpr DWORD kUseImmersiveDarkMode = 20;

constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
} // namespace

void AttachConsoleForDiagnostics()
{
    // Started from a prompt: share its console and leave the streams alone.
    if (::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (::IsDebuggerPresent())
        OpenDebugConsole();
}

void OpenDebugConsole()
{
    if (!::AllocConsole())
        return;
    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio(true);
    // Qt looks for a console at its first log line, which comes after this,
    // so its messages reach the new console without further work.
}

void ReleaseLargeBlocksWhenFreed() {}

void ShareOneHeapAmongThreads() {}

void KeepExpressionsInterpreted()
{
    if (!std::getenv("QT_ENABLE_REGEXP_JIT"))
        _putenv_s("QT_ENABLE_REGEXP_JIT", "0");
}

void InitializeComApartment()
{
    // The result does not matter: a thread already in an apartment keeps it.
    (void)::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void UninitializeComApartment()
{
    ::CoUninitialize();
}

std::string WideToUtf8(const wchar_t *utf16)
{
    if (!utf16)
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, -1, nullptr, 0, nullptr, nullptr);
    // The size counts the terminating NUL; 0 means the text is not valid UTF-16.
    const int length = size - 1;
    if (length <= 0)
        return {};
    std::string utf8(static_cast<size_t>(length), '\0');
    const int written = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16, static_cast<int>(std::wcslen(utf16)),
                                              utf8.data(), length, nullptr, nullptr);
    if (written == 0)
        return {};
    return utf8;
}

std::vector<std::string> SplitCommandLineUtf8(const wchar_t *commandLine)
{
    int count = 0;
    wchar_t **parts = ::CommandLineToArgvW(commandLine, &count);
    if (!parts)
        return {};
    std::vector<std::string> arguments;
    // Entry 0 is the program; every other keeps its place, even when empty.
    for (int i = 1; i < count; ++i)
        arguments.push_back(WideToUtf8(parts[i]));
    ::LocalFree(parts);
    return arguments;
}

std::vector<std::string> CommandLineArgumentsUtf8(int, char **)
{
    return SplitCommandLineUtf8(::GetCommandLineW());
}

void ApplySystemTheme(void *window)
{
    DWORD lightApps = 1;
    DWORD size = sizeof(lightApps);
    if (::RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue, RRF_RT_REG_DWORD, nullptr, &lightApps, &size)
        != ERROR_SUCCESS)
        return; // no preference stored: keep the system's default title bar
    const BOOL dark = lightApps == 0 ? TRUE : FALSE;
    ::DwmSetWindowAttribute(static_cast<HWND>(window), kUseImmersiveDarkMode, &dark, sizeof(dark));
}

bool IsThemeChangeMessage(const void *message)
{
    return message && static_cast<const MSG *>(message)->message == WM_DWMCOLORIZATIONCOLORCHANGED;
}
