#pragma once
// One test function of this test program run again in a fresh process, with
// an environment variable set that the function reads to take the child's
// part (a process that is to end, or one that measures from its start).
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QString>

struct FreshRun
{
    bool finished = false;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    QByteArray said; // standard error, then standard output
};

inline FreshRun runAgainAlone(const QString &testClass, const QString &function, const QString &variable,
                              const QString &value = QStringLiteral("1"))
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(variable, value);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {testClass, function});
    FreshRun run;
    run.finished = child.waitForFinished(60000);
    run.exitStatus = child.exitStatus();
    run.said = child.readAllStandardError() + child.readAllStandardOutput();
    return run;
}

// The line of what it said that starts with `lead`; empty if none.
inline QByteArray lineStarting(const QByteArray &said, const QByteArray &lead)
{
    const qsizetype at = said.indexOf(lead);
    if (at < 0)
        return {};
    const qsizetype end = said.indexOf('\n', at);
    return said.mid(at, end < 0 ? -1 : end - at);
}
