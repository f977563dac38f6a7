#pragma once
#include <QString>
#include <QStringList>

// Where the application module lives and what its entry is given: a data
// folder, relative to the executable's folder unless absolute, holding the
// module, and the command-line arguments for the module's entry.
struct EngineProject
{
    explicit EngineProject(QString dataFolder = QStringLiteral("data"));

    QString dataPath() const;
    QString modulePath() const;

    QString dataFolder;
    QStringList arguments;
};

// The module's file name inside the data folder.
#ifdef Q_OS_WIN
inline constexpr char kAppModuleFileName[] = "app.dll";
#else
inline constexpr char kAppModuleFileName[] = "app.so";
#endif
