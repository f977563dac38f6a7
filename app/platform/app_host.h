#pragma once
#include <QStringList>

#include <functional>

class HostWindow;
class PluginRegistry;

// What the program hands to the application module when it starts it.
struct AppHost
{
    HostWindow *window = nullptr;      // the main window, still hidden; the module fills it
    PluginRegistry *plugins = nullptr; // platform services by key
    QStringList arguments;             // command line without the program name, UTF-8
    // Set by the module if it wants it: run by the program once the first
    // frame is on screen (after its stamp and the platform's late services).
    std::function<void()> firstFramePainted;
};

// The module's one exported entry. It builds its root view as the window's
// central widget and returns true, or returns false when it cannot.
#define TESSA_APP_ENTRY_SYMBOL "tessarivolund_app_start"
using TessaAppEntry = bool (*)(AppHost *host);
