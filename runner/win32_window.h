#pragma once
#include "host_window.h"

// The program's top-level window. It is created hidden at an origin and size
// in logical units (Qt maps them to the monitor's pixels and follows DPI
// changes), shows one widget as its content, gives its title bar the user's
// light or dark app mode and, when asked, ends the event loop once it has
// been closed.
class Win32Window : public HostWindow
{
    Q_OBJECT
public:
    explicit Win32Window(QWidget *parent = nullptr);
    ~Win32Window() override;

    // Makes the native window, still hidden, then runs OnWindowCreated and
    // returns its answer. A window this object already had is given up first.
    bool Open(const QString &title, const QPoint &origin, const QSize &size);
    // Gives the window up: OnWindowDestroyed, then hidden.
    void Close();
    bool IsOpen() const { return m_open; }

    QRect ClientRect() const { return rect(); }
    // The widget shown as the whole client area; it gets the keyboard focus
    // unless one of its own widgets already has it.
    void AttachContent(QWidget *content);
    void SetExitOnClose(bool exitOnClose) { m_exitOnClose = exitOnClose; }
    bool ExitOnClose() const { return m_exitOnClose; }
    // Shows the window in its normal state; returns whether it was visible.
    bool ShowNormal();

protected:
    // Runs at the end of a successful Open; false makes Open fail.
    virtual bool OnWindowCreated() { return true; }
    // Runs when the window goes away: closed by the user, Close, or reopened.
    virtual void OnWindowDestroyed() {}

    void closeEvent(QCloseEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void FinishClose();

    bool m_exitOnClose = false;
    bool m_open = false;
};
