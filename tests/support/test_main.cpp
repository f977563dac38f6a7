// The main of every area's test program: runs the test class named first on
// the command line (the rest goes to QTest), or every registered class when
// none is named.
//   test_<area> <Class> [QTest options and functions]

#include "test_main.h"

#include "background_work.h"

#include <QApplication>
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace TestMain {

static std::vector<Class> &registered()
{
    static std::vector<Class> classes;
    return classes;
}

bool add(const Class &c)
{
    registered().push_back(c);
    return true;
}

}  // namespace TestMain

using TestMain::App;

static std::unique_ptr<QCoreApplication> makeApp(App app, int &argc, char **argv)
{
    switch (app) {
    case App::Widgets:
        return std::make_unique<QApplication>(argc, argv);
    case App::Gui:
        return std::make_unique<QGuiApplication>(argc, argv);
    case App::Core:
        break;
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int main(int argc, char *argv[])
{
    std::vector<TestMain::Class> chosen = TestMain::registered();
    std::sort(chosen.begin(), chosen.end(), [](const auto &a, const auto &b) { return std::strcmp(a.name, b.name) < 0; });
    int first = 1;
    if (argc > 1 && argv[1][0] != '-') {
        const auto it = std::find_if(chosen.begin(), chosen.end(), [&](const auto &c) { return std::strcmp(c.name, argv[1]) == 0; });
        if (it == chosen.end()) {
            std::fprintf(stderr, "No test class %s here. Classes:\n", argv[1]);
            for (const auto &c : chosen)
                std::fprintf(stderr, "  %s\n", c.name);
            return 2;
        }
        chosen = {*it};
        first = 2;
    }

    // QTest sees the command line without the class name.
    std::vector<char *> args{argv[0]};
    args.insert(args.end(), argv + first, argv + argc);
    int testArgc = int(args.size());
    args.push_back(nullptr);

    // All classes run under the widest application any of them needs.
    App app = App::Core;
    bool qtestSetup = false;
    for (const auto &c : chosen) {
        app = std::max(app, c.app);
        qtestSetup = qtestSetup || c.qtestSetup;
        c.initMain();
    }
    // Each run has a home folder of its own: what one class saves to
    // Downloads (a schedule's day, a receipt) a class running beside it must
    // not find there, nor the user's own folder get it.
    QTemporaryDir home;
    if (home.isValid())
        qputenv("HOME", QFile::encodeName(home.path()));
    const auto application = makeApp(app, testArgc, args.data());
    // As the program does at start (and the wake-ups of a thread per
    // processor in every process of a parallel suite cost the most).
    BackgroundWork::keepQtPoolToOneThread();
    if (qtestSetup)
        application->setAttribute(Qt::AA_Use96Dpi, true);
    // A class of its own gets a per-user data folder of its own, as it had
    // when every class was its own program: CTest runs classes side by side.
    if (first == 2)
        QCoreApplication::setApplicationName(QString::fromLatin1(chosen.front().name));

    int failures = 0;
    for (const auto &c : chosen) {
        if (c.prepare)
            c.prepare();
        const std::unique_ptr<QObject> test(c.make());
        QTest::setMainSourcePath(c.file);
        failures += QTest::qExec(test.get(), testArgc, args.data());
    }
    return first == 2 ? failures : (failures == 0 ? 0 : 1);
}
