#pragma once
// What the benchmarks that walk the real program share: the event loop run
// until something holds, the demo stand-in started in a process of its own,
// and the login a person does through the widgets.
#include "background_work.h"
#include "core/app_services.h"
#include "native_layer.h"
#include "platform/draw_now.h"

#include <QGuiApplication>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <functional>

namespace BenchWalk {

constexpr int kGiveUpMs = 90000;

// Runs the event loop until `done` holds (looked at every 20 ms) or the time is up.
inline bool runUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms)
            return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

template<typename W = QWidget>
W *visible(QWidget *root, const QString &name)
{
    for (W *w : root->findChildren<W *>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

// Draws the window whole again, as the program draws it (`drawWholeWindowNow`),
// or into a picture where that drew nothing (a window no one looks at):
// what a still page let go of (Qt's font cache) and draws again is counted.
inline void drawnAgain(QWidget &window)
{
    struct Paints : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
    } paints;
    qApp->installEventFilter(&paints);
    drawWholeWindowNow(window);
    qApp->removeEventFilter(&paints);
    if (paints.count == 0)
        window.grab();
}

struct StandIn
{
    QProcess process;
    QUrl url;
    QString password;
};

// Starts the demo stand-in on the folder's database; its password is said
// on its first start only (`firstStart` false: it is not waited for).
inline bool startStandIn(StandIn &standIn, const QTemporaryDir &dir, const QString &captcha, bool firstStart = true)
{
    standIn.process.setProcessChannelMode(QProcess::SeparateChannels);
    standIn.process.start(QStringLiteral(TESSA_BACKEND),
                          {QStringLiteral("--demo"), QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"),
                           dir.filePath(QStringLiteral("demo.sqlite")), QStringLiteral("--outbox"), dir.filePath(QStringLiteral("outbox")),
                           QStringLiteral("--uploads"), dir.filePath(QStringLiteral("uploads")),
                           QStringLiteral("--test-captcha-answer"), captcha});
    QByteArray said;
    static const QRegularExpression port(QStringLiteral("listening on [0-9.]+:(\\d+)"));
    static const QRegularExpression password(QStringLiteral("demo password[^:]*: (\\S+)"));
    const bool ready = runUntil(
        [&] {
            said += standIn.process.readAllStandardOutput() + standIn.process.readAllStandardError();
            const QString text = QString::fromUtf8(said);
            const auto p = port.match(text), w = password.match(text);
            if (!p.hasMatch() || (firstStart && !w.hasMatch()))
                return standIn.process.state() == QProcess::NotRunning;
            standIn.url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(p.captured(1)));
            if (firstStart)
                standIn.password = w.captured(1);
            return true;
        },
        60000);
    if (!ready || standIn.url.isEmpty() || (firstStart && standIn.password.isEmpty())) {
        std::fprintf(stderr, "the stand-in did not start:\n%s\n", said.constData());
        return false;
    }
    return true;
}

// The first page's Login, the form filled in and sent; the failure, or null.
// `pressed` is called as Login is pressed.
inline const char *logIn(QWidget &window, const QString &email, const QString &password, const QString &captcha,
                         const std::function<void()> &pressed = {})
{
    QAbstractButton *login = nullptr;
    if (!runUntil([&] { return (login = visible<QAbstractButton>(&window, QStringLiteral("headerLogin"))); }, kGiveUpMs))
        return "the first page has no Login";
    login->click();
    // By name and property: the walk may not link the client.
    QWidget *box = nullptr;
    if (!runUntil([&] { return (box = visible(&window, QStringLiteral("captchaBox"))) && box->property("hasPicture").toBool(); },
                  kGiveUpMs))
        return "the login form or its captcha did not come";
    visible<QLineEdit>(&window, QStringLiteral("email"))->setText(email);
    visible<QLineEdit>(&window, QStringLiteral("password"))->setText(password);
    visible<QLineEdit>(&window, QStringLiteral("captchaAnswer"))->setText(captcha);
    visible<QCheckBox>(&window, QStringLiteral("ageConfirm"))->setChecked(true);
    if (pressed)
        pressed();
    visible<QAbstractButton>(&window, QStringLiteral("loginButton"))->click();
    return nullptr;
}

// The walking program's settings, as the program's own start makes them.
inline void asTheProgram(const QUrl &backEnd)
{
    QCoreApplication::setOrganizationName(QStringLiteral("com.tessarivolund"));
    QCoreApplication::setApplicationName(QStringLiteral("tessarivolund"));
    QGuiApplication::setQuitOnLastWindowClosed(false);
    AppServices::setServiceHost(backEnd);
}

// The benchmark's own side: offscreen unless told otherwise (QT_QPA_PLATFORM=xcb
// under a display measures the programs as a person runs them there).
inline void offscreenUnlessTold()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The walking process: started as the program's main starts, then `walk`.
template<typename Walk>
int asTheProgramDoes(int &argc, char **argv, Walk walk)
{
    ReleaseLargeBlocksWhenFreed(); // as the program's main does
    ShareOneHeapAmongThreads();
    KeepExpressionsInterpreted();
    QApplication app(argc, argv);
    BackgroundWork::keepQtPoolToOneThread();
    return walk();
}

} // namespace BenchWalk
