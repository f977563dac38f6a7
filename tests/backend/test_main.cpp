// Runs every test class of the stand-in back end in one program.

#include "test_classes.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>

// Each class runs in a block of its own, so its test object is destroyed before the next one is
// built.
int main(int argc, char *argv[])
{
    // Captchas are drawn with QPainter.
    QGuiApplication app(argc, argv);
    // Sends QStandardPaths' writable locations to test directories, so it has to come before the
    // first test object exists.
    QStandardPaths::setTestModeEnabled(true);

    int failures = 0;
    {
        SignInTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        BusinessCallsTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        RegistrationTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        PasswordResetTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        StoresTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        ShellCallsTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        FinanceOverviewTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        PromptsCallsTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        NotificationCallsTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        MemberCallsTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    {
        ProgramTest test;
        failures += QTest::qExec(&test, argc, argv);
    }
    // The sum is reduced to 0 or 1 because many systems keep only eight bits of an exit status:
    // 256 failures returned as they are would read as success.
    return failures == 0 ? 0 : 1;
}
