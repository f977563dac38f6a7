// The floor the start-up and memory benchmarks compare the program with: a
// bare Qt window of the program's size and place, nothing in it, its first
// frame stamped by the same code as the program's. Runs until it is ended.
#include "first_frame_report.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.move(10, 10);
    window.resize(1280, 720);
    ReportFirstFrameWhenAsked(window);
    window.show();
    return app.exec();
}
