// tessarivolund-backend: the stand-in back end as a program.

#include "backend.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cstdio>

using tessa::backend::Backend;
using tessa::backend::BackendConfig;

namespace {

void printLine(FILE *stream, const QString &line)
{
    // The break is joined to the line before output, so text and line end go out in one call.
    std::fputs(qPrintable(line + QLatin1Char('\n')), stream);
    // Output to a pipe or file is usually buffered; the flush lets a process waiting for the
    // "listening on" line see it at once.
    std::fflush(stream);
}

}  // namespace

// Turns the command line into a BackendConfig, starts the Backend and runs the event loop. Option
// values are checked before the Backend is built, so a bad one ends the program with code 2 before
// anything is started.
int main(int argc, char *argv[])
{
    // Captchas are drawn with QPainter, which needs a GUI application; a
    // server has no screen, so the offscreen platform unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this object is built, so QT_QPA_PLATFORM has to be set
    // before this line. A variable that is set but empty counts as not set.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessarivolund-backend"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tessarivolund"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in back end of Tessarivolund."));
    parser.addHelpOption();
    // An option with a value name, here "address", expects a value after it; those without one,
    // such as --demo, are plain switches read with isSet(). The last argument is the default that
    // value() returns when the option is absent.
    const QCommandLineOption listen({QStringLiteral("listen")}, QStringLiteral("Address to listen on."),
                                    QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    // The default is text like any typed value and passes through the same port check below.
    const QCommandLineOption port({QStringLiteral("port")},
                                  QStringLiteral("Port to listen on; 0 picks a free one."), QStringLiteral("port"),
                                  QStringLiteral("8765"));
    const QCommandLineOption database({QStringLiteral("database")},
                                      QStringLiteral("SQLite file (\":memory:\" for none)."),
                                      QStringLiteral("file"));
    const QCommandLineOption outbox({QStringLiteral("outbox")}, QStringLiteral("Folder that receives mail as .eml files."),
                                    QStringLiteral("folder"));
    const QCommandLineOption uploads({QStringLiteral("uploads")}, QStringLiteral("Folder for uploaded files."),
                                     QStringLiteral("folder"));
    const QCommandLineOption demo({QStringLiteral("demo")}, QStringLiteral("Create one demo account per business kind."));
    const QCommandLineOption captchaAnswer({QStringLiteral("test-captcha-answer")},
                                           QStringLiteral("TESTS ONLY: every captcha's answer is this text "
                                                          "(6 letters or digits)."),
                                           QStringLiteral("text"));
    const QCommandLineOption tokenLifetime({QStringLiteral("token-lifetime")},
                                           QStringLiteral("Lifetime of a sign-in token in seconds."),
                                           QStringLiteral("seconds"));
    const QCommandLineOption latestVersion({QStringLiteral("latest-version")},
                                           QStringLiteral("Version the update check offers."),
                                           QStringLiteral("version"));
    const QCommandLineOption updateUrl({QStringLiteral("update-url")},
                                       QStringLiteral("Installer address the update check gives."),
                                       QStringLiteral("url"));
    const QCommandLineOption releaseNotes({QStringLiteral("release-notes")},
                                          QStringLiteral("Notes of the offered version."), QStringLiteral("text"));
    const QCommandLineOption forceUpdate({QStringLiteral("force-update")},
                                         QStringLiteral("The offered version is required."));
    const QCommandLineOption updateSha256({QStringLiteral("update-sha256")},
                                          QStringLiteral("SHA-256 (hex) of the installer at --update-url."),
                                          QStringLiteral("hex"));
    const QCommandLineOption supportEmail({QStringLiteral("support-email")},
                                          QStringLiteral("Address the blocked-account screen offers for help."),
                                          QStringLiteral("address"));
    // An option must be registered before process() runs, or the parser treats it as unknown and
    // stops the program.
    parser.addOptions({listen, port, database, outbox, uploads, demo, captchaAnswer, tokenLifetime, latestVersion,
                       updateUrl, releaseNotes, forceUpdate, supportEmail});
    parser.addOption(updateSha256);
    // Handles --help and unknown options by itself and exits the process in those cases, so the
    // code below runs only with options the parser knows.
    parser.process(app);

    BackendConfig config;
    // Returns the exit code so that a check can report and leave main() in one statement.
    const auto fail = [](const QString &message) {
        printLine(stderr, QStringLiteral("tessarivolund-backend: ") + message);
        return 2;
    };

    config.listenAddress = QHostAddress(parser.value(listen));
    if (config.listenAddress.isNull())
        return fail(QStringLiteral("not an address: %1").arg(parser.value(listen)));
    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    // The range is checked before the cast, because quint16(65536) would wrap to 0 and quietly ask
    // for a free port. Text such as "80a" or "-1" fails the conversion and leaves ok false.
    if (!ok || portNumber > 65535)
        return fail(QStringLiteral("not a port: %1").arg(parser.value(port)));
    config.port = quint16(portNumber);
    // These three options have no default, so each path is an empty string when its option is left
    // out.
    config.databasePath = parser.value(database);
    config.outboxDir = parser.value(outbox);
    config.uploadsDir = parser.value(uploads);
    config.demo = parser.isSet(demo);
    if (parser.isSet(captchaAnswer)) {
        // The login screen accepts exactly six letters or digits.
        static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9]{6}$"));
        if (!shape.match(parser.value(captchaAnswer)).hasMatch())
            return fail(QStringLiteral("--test-captcha-answer takes 6 letters or digits"));
        // Stored in capitals whatever case was typed: "ab12cd" becomes "AB12CD".
        config.testCaptchaAnswer = parser.value(captchaAnswer).toUpper();
        printLine(stderr, QStringLiteral("tessarivolund-backend: test captcha answer in use; not for real users"));
    }
    // Without the option, the lifetime that BackendConfig starts with stays in force.
    if (parser.isSet(tokenLifetime)) {
        config.tokenLifetimeSeconds = parser.value(tokenLifetime).toLongLong(&ok);
        // Zero and negative numbers convert without error, so they need a test of their own beside
        // ok.
        if (!ok || config.tokenLifetimeSeconds <= 0)
            return fail(QStringLiteral("--token-lifetime takes a positive number of seconds"));
    }
    config.latestVersion = parser.value(latestVersion);
    config.updateUrl = parser.value(updateUrl);
    config.releaseNotes = parser.value(releaseNotes);
    config.forceUpdate = parser.isSet(forceUpdate);
    // Hex digits mean the same in either case; keeping one form makes the value independent of how
    // it was typed.
    config.updateSha256 = parser.value(updateSha256).trimmed().toLower();
    // Has no option of its own: --demo switches on both.
    config.demoOffers = config.demo;
    config.supportEmail = parser.value(supportEmail).trimmed();

    // Declared after app, so it is destroyed before the application object when main() returns.
    Backend backend(config);
    QString error;
    // With --port 0 the real number is not in config, which is why the line printed after a
    // successful start asks backend.port() for it.
    if (!backend.start(&error))
        return fail(error);
    // Last line of the start-up: once it is out, the server answers.
    printLine(stdout, QStringLiteral("listening on %1:%2").arg(config.listenAddress.toString()).arg(backend.port()));
    // Blocks until the application quits; the loop's exit code becomes the program's.
    return app.exec();
}
