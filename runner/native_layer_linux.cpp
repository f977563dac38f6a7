// Linux side of the native layer: the terminal, the window manager and the
// locale already give what the Windows side has to ask for.
#include "native_layer.h"

void AttachConsoleForDiagnostics() {}

void OpenDebugConsole() {}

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
