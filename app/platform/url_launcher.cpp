/*
 * Hands links to the system and reports whether they were taken. openWatched() drops the reason
 * and goes through the virtual openExplained(), so overriding that one changes both. The base
 * version answers at once from open(); the desktop version runs xdg-open as a child process where
 * it is found, answers later from its exit status, and otherwise falls back to the base.
 */
#include "url_launcher.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

bool UrlLauncher::open(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

void UrlLauncher::openWatched(const QUrl &url, QObject *context, std::function<void(bool taken)> answer)
{
    // The wrapper is itself never an empty function, so an empty `answer` has to be caught inside
    // it.
    openExplained(url, context, [answer = std::move(answer)](bool taken, const QString &) {
        if (answer)
            answer(taken);
    });
}

void UrlLauncher::openExplained(const QUrl &url, QObject *context, std::function<void(bool taken, const QString &why)> answer)
{
    // The answer comes before this returns, so `context` is tested as a plain pointer.
    const bool taken = open(url);
    if (context && answer)
        answer(taken, QString());
}

QString UrlLauncher::noHandler()
{
    return QStringLiteral("no application is set to open this kind of link");
}

QString DesktopUrlLauncher::openerFailure(int exitCode)
{
    switch (exitCode) {
    case 0: return {};
    case 1: return QStringLiteral("the link was not understood");
    case 2: return QStringLiteral("the link could not be found");
    case 3: return noHandler();
    case 4: return QStringLiteral("the application that opens such links failed");
    default: return QStringLiteral("the link opener ended with status %1").arg(exitCode);
    }
}

void DesktopUrlLauncher::openExplained(const QUrl &url, QObject *context, std::function<void(bool taken, const QString &why)> answer)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // An invalid link skips the process and goes to the base version, where open() refuses it.
    if (url.isValid() && !opener.isEmpty()) {
        // The opener may outlive the page that asked: owned by the launcher,
        // gone once it ends.
        auto *process = new QProcess(this);
        process->setProgram(opener);
        process->setArguments({url.toString(QUrl::FullyEncoded)});
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        // Turns null when the asker is destroyed, so a late exit calls nothing; the process itself
        // runs on.
        QPointer<QObject> asker(context);
        // Shared, because `tell` is copied into both connections and a captured plain bool would
        // be separate in each.
        auto said = std::make_shared<bool>(false);
        const auto tell = [asker, answer, said](bool taken, const QString &why) {
            if (*said)
                return;
            *said = true;
            if (asker && answer)
                answer(taken, why);
        };
        connect(process, &QProcess::finished, this, [process, tell](int code, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit)
                tell(false, QStringLiteral("the link opener stopped unexpectedly"));
            else
                tell(code == 0, openerFailure(code));
            process->deleteLater();
        });
        connect(process, &QProcess::errorOccurred, this, [process, tell](QProcess::ProcessError error) {
            // Other errors, such as a crash, are followed by finished(), which answers and cleans
            // up. A failed start is not, so it is dealt with here.
            if (error != QProcess::FailedToStart)
                return;
            tell(false, process->errorString());
            process->deleteLater();
        });
        process->start();
        return;
    }
#endif
    UrlLauncher::openExplained(url, context, std::move(answer));
}

#include "moc_url_launcher.cpp"
