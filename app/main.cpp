// Entry of the application module, started by the program with its host.
#include "core/app_services.h"
#include "core/heap_use.h"
#include "late_library.h"
#include "my_app.h"
#include "platform/app_host.h"
#include "platform/idle_code.h"
#include "platform/host_window.h"
#include "ui/client_parts.h"
#include "ui/start_look.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>

namespace {

// The rest of the client: the screens' library, which brings the UI kit and
// the base. Its screens register themselves and it gives its parts as it
// loads; its own symbols are looked up in it first, as the module's are.
bool loadClient(QPointer<HostWindow> window)
{
    QString problem;
#if defined(__SANITIZE_ADDRESS__)
    const QLibrary::LoadHints hints;
#else
    const QLibrary::LoadHints hints = QLibrary::DeepBindHint;
#endif
    const ClientParts::Parts *client = LateLibrary::load("features", hints, &problem) ? ClientParts::loaded() : nullptr;
    if (!client) {
        qCritical().noquote() << "The client could not be loaded:" << (problem.isEmpty() ? QStringLiteral("it gave no parts") : problem);
        QCoreApplication::exit(1);
        return false;
    }
    if (window)
        client->startInProgram(window);
    return true;
}

} // namespace

extern "C" Q_DECL_EXPORT bool tessarivolund_app_start(AppHost *host)
{
    if (!host || !host->window || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    // The command line is handed over but nothing in the module reads it.
    AppServices::installFrom(host->plugins);
    StartLook::applyPalette(*qApp);
    HeapUse::giveBackOnceDrawn(*qApp);
    // The first frame (the splash) needs nothing of the rest of the client:
    // it loads once that frame is on screen, or earlier if the splash asks.
    ClientParts::setLoader([window = QPointer<HostWindow>(host->window)] { return loadClient(window); });
    host->firstFramePainted = [] {
        // What the program's code holds at its first frame is what any Qt
        // window holds: it stays once the program is still (see client_start).
        IdleCode::keepPresent(LateLibrary::folder());
        ClientParts::load();
    };
    host->window->setCentralWidget(new MyApp);
    return true;
}
