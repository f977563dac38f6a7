#include "win32_window.h"

#include "native_layer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QWindow>

Win32Window::Win32Window(QWidget *parent)
    : HostWindow(parent)
{
}

Win32Window::~Win32Window()
{
    Close();
}

bool Win32Window::Open(const QString &title, const QPoint &origin, const QSize &size)
{
    Close();
    setWindowTitle(title);
    // The origin places the frame, like a native window's, so the title bar
    // stays on screen; the size is that of the client area.
    move(origin);
    resize(size);
    create();
    if (!windowHandle() || !windowHandle()->handle())
        return false;
    m_open = true;
    ApplySystemTheme(reinterpret_cast<void *>(winId()));
    return OnWindowCreated();
}

void Win32Window::Close()
{
    OnWindowDestroyed();
    if (m_open) {
        m_open = false;
        hide();
    }
}

void Win32Window::AttachContent(QWidget *content)
{
    if (!content)
        return;
    if (centralWidget() != content)
        setCentralWidget(content);
    QWidget *focus = focusWidget();
    if (focus != content && !content->isAncestorOf(focus))
        content->setFocus(Qt::OtherFocusReason);
}

bool Win32Window::ShowNormal()
{
    const bool wasVisible = isVisible();
    showNormal();
    return wasVisible;
}

void Win32Window::closeEvent(QCloseEvent *event)
{
    // Someone watching the window (the content's own filter) may refuse it.
    if (!event->isAccepted())
        return;
    m_open = false;
    // The rest waits for the event loop: the close may come from a widget of
    // the content, which must not be destroyed under its own handler.
    QMetaObject::invokeMethod(this, &Win32Window::FinishClose, Qt::QueuedConnection);
}

void Win32Window::FinishClose()
{
    if (m_open)
        return; // opened again meanwhile; Open already gave the old one up
    OnWindowDestroyed();
    if (m_exitOnClose)
        QCoreApplication::exit(0);
}

bool Win32Window::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    // The user switched between light and dark apps: follow without a restart.
    if (eventType == "windows_generic_MSG" && IsThemeChangeMessage(message))
        ApplySystemTheme(reinterpret_cast<void *>(winId()));
    return HostWindow::nativeEvent(eventType, message, result);
}

#include "moc_win32_window.cpp"
