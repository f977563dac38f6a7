#pragma once
// Registers a QtTest class with its area's test program. The program
// (test_main.cpp) runs the class named first on its command line, or every
// class of the area when none is named; CTest runs each class on its own.
// Write the macro at the start of a line: CMake reads the class names from it.

#include <QTest>

class QObject;

namespace TestMain {

enum class App { Core, Gui, Widgets };

struct Class
{
    const char *name;
    App app;
    bool qtestSetup;        // Qt::AA_Use96Dpi, as QTEST_MAIN sets
    void (*prepare)();      // after the application is made; may be null
    QObject *(*make)();
    void (*initMain)();     // the class's static initMain(), before the application
    const char *file;
};

bool add(const Class &c);

}  // namespace TestMain

#if defined(QT_WIDGETS_LIB)
#define TESSA_TEST_MAIN_APP Widgets
#elif defined(QT_GUI_LIB)
#define TESSA_TEST_MAIN_APP Gui
#else
#define TESSA_TEST_MAIN_APP Core
#endif

#define TESSA_TEST_REGISTER_(Class, app, qtestSetup, prepare)                                          \
    [[maybe_unused]] static const bool tessaTestRegistered_##Class = ::TestMain::add(                 \
        {#Class, ::TestMain::App::app, qtestSetup, prepare, []() -> QObject * { return new Class; },  \
         &QTest::Internal::callInitMain<Class>, __FILE__});

// In place of QTEST_MAIN: the application QTEST_MAIN would make.
#define TESSA_TEST_MAIN(Class) TESSA_TEST_REGISTER_(Class, TESSA_TEST_MAIN_APP, true, nullptr)
// In place of QTEST_GUILESS_MAIN: a QCoreApplication.
#define TESSA_TEST_GUILESS_MAIN(Class) TESSA_TEST_REGISTER_(Class, Core, true, nullptr)
// A plain application of the given kind (Core, Gui, Widgets), then prepare().
#define TESSA_TEST_CLASS(Class, app, prepare) TESSA_TEST_REGISTER_(Class, app, false, prepare)
