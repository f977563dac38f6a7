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
    const bool taken = open(url);
    if (context && answer)
        answer(taken);
}

void DesktopUrlLauncher::openWatched(const QUrl &url, QObject *context, std::function<void(bool taken)> answer)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (url.isValid() && !opener.isEmpty()) {
        // The opener may outlive the page that asked: owned by the launcher,
        // gone once it ends.
        auto *process = new QProcess(this);
        process->setProgram(opener);
        process->setArguments({url.toString(QUrl::FullyEncoded)});
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QPointer<QObject> asker(context);
        auto said = std::make_shared<bool>(false);
        const auto tell = [asker, answer, said](bool taken) {
            if (*said)
                return;
            *said = true;
            if (asker && answer)
                answer(taken);
        };
        connect(process, &QProcess::finished, this, [process, tell](int code, QProcess::ExitStatus status) {
            tell(status == QProcess::NormalExit && code == 0);
            process->deleteLater();
        });
        connect(process, &QProcess::errorOccurred, this, [process, tell](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            tell(false);
            process->deleteLater();
        });
        process->start();
        return;
    }
#endif
    UrlLauncher::openWatched(url, context, std::move(answer));
}

#include "moc_url_launcher.cpp"
