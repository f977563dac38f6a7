#include "engine_window.h"

#include "first_frame_report.h"
#include "plugins.h"

#include <QTimer>

EngineWindow::EngineWindow(EngineProject project, QWidget *parent)
    : Win32Window(parent)
    , m_project(std::move(project))
    , m_module(m_project.modulePath())
{
    // The module's libraries find their own symbols first: looking each up
    // through every library the program loaded before costs more start-up
    // time than the rest of loading them. The sanitizers refuse it.
#if !defined(__SANITIZE_ADDRESS__)
    m_module.setLoadHints(QLibrary::DeepBindHint);
#endif
}

EngineWindow::~EngineWindow()
{
    // The view may still use the services while it shuts down, so it goes
    // first; the base class would delete it only after the services.
    StopModule();
}

bool EngineWindow::OnWindowCreated()
{
    if (!Win32Window::OnWindowCreated())
        return false;
    // The module looks its services up while its entry runs, so they are
    // registered before it.
    if (m_plugins.keys().isEmpty()) {
        RegisterAllPlugins(m_plugins, &m_services);
        // One more turn of the loop, so that whatever else waited for the
        // first frame (its stamp, the application sheet) goes first.
        WhenFirstFramePainted(*this, [this] {
            QTimer::singleShot(0, &m_services, [this] {
                StartPluginsAfterFirstFrame(m_plugins);
                if (m_host.firstFramePainted)
                    m_host.firstFramePainted();
            });
        });
    }
    if (!StartModule()) {
        StopModule();
        return false;
    }
    AttachContent(centralWidget());
    // Queued, so that whatever the entry posted for its first screen is done
    // before the frame is rendered.
    QMetaObject::invokeMethod(this, &EngineWindow::ShowFirstFrame, Qt::QueuedConnection);
    return true;
}

void EngineWindow::OnWindowDestroyed()
{
    StopModule();
    Win32Window::OnWindowDestroyed();
}

bool EngineWindow::StartModule()
{
    if (!m_module.load())
        return false;
    const auto entry = reinterpret_cast<TessaAppEntry>(m_module.resolve(TESSA_APP_ENTRY_SYMBOL));
    if (!entry)
        return false;
    m_host = AppHost{this, &m_plugins, m_project.arguments, {}};
    return entry(&m_host) && centralWidget();
}

void EngineWindow::StopModule()
{
    // The module stays loaded: objects it registered with Qt (types, timers,
    // pending deletions) may outlive the view, and unloading under them would
    // crash at exit.
    delete takeCentralWidget();
}

void EngineWindow::ShowFirstFrame()
{
    if (!IsOpen() || !centralWidget())
        return; // given up before its first frame
    // Rendering once offscreen polishes, lays out and paints the whole view,
    // so the window never appears with a half-built first frame.
    (void)grab();
    ShowNormal();
    emit firstFrameShown();
}

#include "moc_engine_window.cpp"
