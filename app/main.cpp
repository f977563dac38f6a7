// Entry of the application module, started by the program with its host.
#include "core/app_services.h"
#include "my_app.h"
#include "platform/app_host.h"
#include "screens/prompts/installer_download.h"
#include "ui/theme.h"
#include "ui/wheel_guard.h"

#include <QApplication>
#include <QMainWindow>

extern "C" Q_DECL_EXPORT bool tessarivolund_app_start(AppHost *host)
{
    if (!host || !host->window || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return false;
    // The command line is handed over but nothing in the module reads it.
    AppServices::installFrom(host->plugins);
    Theme::applyAfterFirstFrame(*qApp, host->window);
    WheelGuard::install(*qApp);
    InstallerDownload::followServiceHost(AppServices::serviceHost());
    host->window->setCentralWidget(new MyApp);
    return true;
}
