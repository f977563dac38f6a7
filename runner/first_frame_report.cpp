#include "first_frame_report.h"

#include <QEvent>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>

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
        if (watched == m_window && event->type() == QEvent::Show)
            watchHandle();
        else if (watched == m_handle && event->type() == QEvent::Expose && m_handle->isExposed() && m_window->isVisible())
            stampSoon();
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
        m_window->removeEventFilter(this);
        m_handle->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            m_then();
            deleteLater();
        });
    }

    std::function<void()> m_then;
    QWidget *m_window;
    QPointer<QWindow> m_handle;
};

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
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        // Written whole or not at all: the reader watches for the file.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(QByteArray::number(qint64(std::chrono::nanoseconds(now).count())) + '\n');
            file.commit();
        }
    });
}
