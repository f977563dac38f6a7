/*
 * Keeps the program's own thread pool, made on first use, and narrows Qt's.
 */
#include "background_work.h"

#include <QThreadPool>

Q_GLOBAL_STATIC(QThreadPool, ownPool)

QThreadPool *BackgroundWork::pool()
{
    return ownPool();
}

void BackgroundWork::keepQtPoolToOneThread()
{
    QThreadPool::globalInstance()->setMaxThreadCount(1);
}
