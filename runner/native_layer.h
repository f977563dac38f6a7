#pragma once
// The few operating-system calls that only Windows needs, kept free of Qt so
// they build with a plain Windows compiler. native_layer_win.cpp holds the
// Windows side, native_layer_linux.cpp the Linux one (mostly nothing to do).

#include <string>
#include <vector>

// A GUI program has no console of its own: attach to the parent's (started
// from a command prompt), else open one when a debugger is attached, else run
// without. Linux: the terminal is already ours.
void AttachConsoleForDiagnostics();

// Opens a new console and points stdout and stderr at it.
void OpenDebugConsole();

// Large blocks (pictures of windows, cards and shadows) go back to the system
// as soon as they are freed, so a page's passing pictures do not stay in the
// heap as holes. Linux: a fixed threshold for mapping blocks apart (glibc
// would raise it after the first large block freed). Windows: its heap
// already gives large blocks back.
void ReleaseLargeBlocksWhenFreed();

// Every thread allocates from the one heap the main thread uses. glibc gives
// each thread that allocates a heap of its own (the network's, the pool's,
// the system bus's, the display connection's), and each kept its free room
// and its start resident: a few hundred KiB that the client's light work off
// the main thread does not need. Called before any thread starts; a limit
// the user set (MALLOC_ARENA_MAX, glibc.malloc.arena_max) is kept. Windows:
// its heap is one already.
void ShareOneHeapAmongThreads();

// Regular expressions are matched by PCRE's interpreter, not compiled to
// machine code: the program's expressions check short fields, while the
// compiler's code and the memory it writes code into (both writable and
// executable) stayed with the program all day. Called before any thread
// starts (it sets the variable Qt reads); a value the user set is kept.
void KeepExpressionsInterpreted();

// Single-threaded COM apartment on the UI thread (shell dialogs and the
// key store need it). Linux: nothing.
void InitializeComApartment();
void UninitializeComApartment();

// The command line without the program name, one UTF-8 string per argument.
// Windows reads the UTF-16 command line again and ignores argv, which is in
// the ANSI code page there; elsewhere argv after the program name is taken as
// it is.
std::vector<std::string> CommandLineArgumentsUtf8(int argc, char **argv);

// Light or dark title bar after the user's app mode. `window` is the native
// handle (HWND). Linux: the window manager draws the title bar.
void ApplySystemTheme(void *window);

// Whether a native message (a MSG on Windows) says the user's colours changed,
// so that the title bar should follow. Always false on Linux.
bool IsThemeChangeMessage(const void *message);

#ifdef _WIN32
// UTF-16 to UTF-8. Null, empty or invalid UTF-16 (an unpaired surrogate)
// gives an empty string: invalid text is refused, never patched.
std::string WideToUtf8(const wchar_t *utf16);

// Splits a command line with the system's quoting rules and converts every
// argument after the program name; an argument that does not convert keeps
// its place as an empty string. A command line that does not split gives none.
std::vector<std::string> SplitCommandLineUtf8(const wchar_t *commandLine);
#endif
