/*
 * Waits for a window's first exposure with an event filter, then runs a task once from the event
 * loop. The filter sits on the widget and, as soon as there is one, on its native window handle,
 * which is what receives expose events. The start-up report is one such task, set up only when the
 * environment names a file. Each watch is a child of its window, so a window destroyed unseen
 * takes it along.
 */
#include "first_frame_report.h"

#include <QEvent>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

#ifdef Q_OS_LINUX
#include <QFile>
#include <ctime>
#include <link.h>
#include <unistd.h>
#endif

namespace {

// Follows the window until its first exposure, then runs its task once the
// paint that exposure caused is done.
class FirstFrameWatch : public QObject
{
public:
    FirstFrameWatch(QWidget &window, std::function<void()> then)
        : QObject(&window)
        , m_then(std::move(then))
        , m_window(&window)
    {
        window.installEventFilter(this);
        watchHandle();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Showing a widget creates its native handle, so a window built without one gets its
        // second filter here, before the first exposure.
        if (watched == m_window && event->type() == QEvent::Show)
            watchHandle();
        else if (watched == m_handle && event->type() == QEvent::Expose && m_handle->isExposed() && m_window->isVisible())
            stampSoon();
        // The event must go on to the window: its handler is what paints the frame.
        return false;
    }

private:
    void watchHandle()
    {
        QWindow *handle = m_window->windowHandle();
        if (!handle || handle == m_handle)
            return;
        if (m_handle)
            m_handle->removeEventFilter(this);
        m_handle = handle;
        handle->installEventFilter(this);
    }

    void stampSoon()
    {
        // Both filters go before the task is queued, so a second exposure cannot queue it again.
        m_window->removeEventFilter(this);
        m_handle->removeEventFilter(this);
        // With `this` as context, the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, this, [this] {
            m_then();
            deleteLater();
        });
    }

    std::function<void()> m_then;
    QWidget *m_window;
    QPointer<QWindow> m_handle;
};

// What the process holds at this moment, for the report: its processor time
// and resident memory so far, and every library it has mapped.
QByteArray processNow()
{
    QByteArray out;
#ifdef Q_OS_LINUX
    timespec cpu{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu) == 0)
        out += "processor " + QByteArray::number(qint64(cpu.tv_sec) * 1000000000 + cpu.tv_nsec) + '\n';
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (statm.open(QIODevice::ReadOnly)) {
        // The second field counts resident pages: 2560 pages of 4096 bytes are reported as 10240.
        const qint64 pages = statm.readAll().split(' ').value(1).toLongLong();
        out += "resident " + QByteArray::number(pages * sysconf(_SC_PAGESIZE) / 1024) + '\n';
    }
    dl_iterate_phdr(
        [](dl_phdr_info *info, size_t, void *data) {
            // The main program is listed with an empty name and is left out.
            if (info->dlpi_name && info->dlpi_name[0])
                *static_cast<QByteArray *>(data) += "library " + QByteArray(info->dlpi_name) + '\n';
            return 0;
        },
        &out);
#endif
    return out;
}

} // namespace

void WhenFirstFramePainted(QWidget &window, std::function<void()> then)
{
    new FirstFrameWatch(window, std::move(then));
}

void ReportFirstFrameWhenAsked(QWidget &window)
{
    const QString path = qEnvironmentVariable(kFirstFrameFileVariable);
    if (path.isEmpty())
        return;
    WhenFirstFramePainted(window, [path] {
        // Taken before processNow, so that gathering the figures does not delay the stamp.
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        const QByteArray held = processNow();
        // Written whole or not at all: the reader watches for the file.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray::number(qint64(std::chrono::nanoseconds(now).count())) + '\n' + held);
            file.commit();
        }
    });
}
