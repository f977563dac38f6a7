#include "background_work.h"
#include "engine_window.h"
#include "first_frame_report.h"
#include "native_layer.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    AttachConsoleForDiagnostics();
    ReleaseLargeBlocksWhenFreed();
    ShareOneHeapAmongThreads();
    KeepExpressionsInterpreted();
    InitializeComApartment();
    // Read before QApplication takes its own options out of argv.
    const std::vector<std::string> arguments = CommandLineArgumentsUtf8(argc, argv);

    QApplication app(argc, argv);
    BackgroundWork::keepQtPoolToOneThread();
    // These name the per-user folder where preferences and the session live:
    // renaming them moves that folder and loses both.
    QApplication::setOrganizationName(QStringLiteral("com.tessarivolund"));
    QApplication::setApplicationName(QStringLiteral("tessarivolund"));
    QApplication::setApplicationVersion(QStringLiteral(TESSA_RUNNER_VERSION));
    // The main window alone ends the program, once its content is shut down;
    // closing some other last window must not.
    QApplication::setQuitOnLastWindowClosed(false);

    EngineProject project(QStringLiteral("data"));
    for (const std::string &argument : arguments)
        project.arguments.append(QString::fromUtf8(argument.data(), qsizetype(argument.size())));

    auto window = std::make_unique<EngineWindow>(std::move(project));
    ReportFirstFrameWhenAsked(*window);
    if (!window->Open(QStringLiteral("tessarivolund"), QPoint(10, 10), QSize(1280, 720))) {
        window.reset();
        UninitializeComApartment();
        return 1;
    }
    window->SetExitOnClose(true);
    app.exec();

    UninitializeComApartment();
    window.reset();
    return 0;
}
