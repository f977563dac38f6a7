// The floor the start-up and memory benchmarks compare the program with: a
// bare Qt window of the program's size and place showing one line of text
// (so its fonts are loaded, as in any window that shows text), its first
// frame stamped by the same code as the program's. Runs until it is ended.
#include "first_frame_report.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("bare"));
    window.setWindowTitle(QStringLiteral("bare"));
    window.move(10, 10);
    window.resize(1280, 720);
    ReportFirstFrameWhenAsked(window);
    window.show();
    return app.exec();
}
