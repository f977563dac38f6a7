#include "first_frame_report.h"

#include "engine_window.h"

#include <QSaveFile>

#include <chrono>

void ReportFirstFrameWhenAsked(EngineWindow &window)
{
    const QString path = qEnvironmentVariable(kFirstFrameFileVariable);
    if (path.isEmpty())
        return;
    QObject::connect(
        &window, &EngineWindow::firstFrameShown, &window,
        [path] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            // Written whole or not at all: the reader watches for the file.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return;
            file.write(QByteArray::number(qint64(std::chrono::nanoseconds(now).count())) + '\n');
            file.commit();
        },
        Qt::SingleShotConnection);
}
