// Entry of the application module, started by the program with its host.
#include "core/app_services.h"
#include "my_app.h"
#include "platform/app_host.h"
#include "ui/theme.h"

#include <QApplication>
#include <QMainWindow>

extern "C" Q_DECL_EXPORT bool tessarivolund_app_start(AppHost *host)
{
    if (!host || !host->window || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    // The command line is handed over but nothing in the module reads it.
    AppServices::installFrom(host->plugins);
    Theme::apply(*qApp);
    host->window->setCentralWidget(new MyApp);
    return true;
}
