// Linux side of the native layer: the terminal, the window manager and the
// locale already give what the Windows side has to ask for.
#include "native_layer.h"

#include <cstdlib>
#include <cstring>
#include <malloc.h>

void AttachConsoleForDiagnostics() {}

void OpenDebugConsole() {}

void ReleaseLargeBlocksWhenFreed()
{
    // glibc's own starting value; setting it keeps it there.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}

void ShareOneHeapAmongThreads()
{
    const char *tunables = getenv("GLIBC_TUNABLES");
    if (getenv("MALLOC_ARENA_MAX") || (tunables && strstr(tunables, "glibc.malloc.arena_max")))
        return;
    mallopt(M_ARENA_MAX, 1);
}

void KeepExpressionsInterpreted()
{
    setenv("QT_ENABLE_REGEXP_JIT", "0", /*overwrite=*/0);
}

void InitializeComApartment() {}

void UninitializeComApartment() {}

std::vector<std::string> CommandLineArgumentsUtf8(int argc, char **argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; argv && i < argc; ++i)
        arguments.emplace_back(argv[i] ? argv[i] : "");
    return arguments;
}

void ApplySystemTheme(void *) {}

bool IsThemeChangeMessage(const void *)
{
    return false;
}
