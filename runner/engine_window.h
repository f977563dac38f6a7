#pragma once
#include "app_host.h"
#include "engine_project.h"
#include "plugin_registry.h"
#include "win32_window.h"

#include <QLibrary>
#include <QObject>

// The main window. Once its native window exists it loads the application
// module, hands it the platform services and the arguments, takes the view the
// module built as its content and shows itself when that view has been
// rendered once. Closing it destroys the view while the event loop still runs.
//
// The module sees every event of the window before the window does by
// installing an event filter on AppHost::window.
class EngineWindow : public Win32Window
{
    Q_OBJECT
public:
    explicit EngineWindow(EngineProject project, QWidget *parent = nullptr);
    ~EngineWindow() override;

    const EngineProject &project() const { return m_project; }
    const PluginRegistry &plugins() const { return m_plugins; }

signals:
    // The window has just been shown with the module's first rendered frame.
    void firstFrameShown();

protected:
    bool OnWindowCreated() override;
    void OnWindowDestroyed() override;

private:
    bool StartModule();
    void StopModule();
    void ShowFirstFrame();

    EngineProject m_project;
    // Declared before the registry and the host: the services outlive both.
    QObject m_services;
    PluginRegistry m_plugins;
    AppHost m_host;
    QLibrary m_module;
};
