#include "engine_project.h"

#include <QCoreApplication>
#include <QDir>

EngineProject::EngineProject(QString dataFolder)
    : dataFolder(std::move(dataFolder))
{
}

QString EngineProject::dataPath() const
{
    // Beside the executable, never the working folder: the program may be
    // started from anywhere.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(dataFolder));
}

QString EngineProject::modulePath() const
{
    return QDir(dataPath()).filePath(QString::fromLatin1(kAppModuleFileName));
}
