#include "engine_window.h"

#include "first_frame_report.h"
#include "plugins.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTimer>

namespace {

// A device that takes every paint and keeps none: rendering a view onto it
// runs all of the view's painting (its fonts loaded, the pictures it keeps
// drawn) without the cost of a window-sized picture nobody looks at.
class DiscardingEngine : public QPaintEngine
{
public:
    DiscardingEngine()
        : QPaintEngine(AllFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    Type type() const override { return User; }
};

class DiscardingDevice : public QPaintDevice
{
public:
    explicit DiscardingDevice(const QWidget &like)
        : m_like(like)
    {
    }
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        // The view's own measures, so that it lays out and picks its fonts
        // as it will on screen.
        switch (metric) {
        case PdmWidth: return m_like.width();
        case PdmHeight: return m_like.height();
        case PdmWidthMM: return m_like.widthMM();
        case PdmHeightMM: return m_like.heightMM();
        case PdmNumColors: return m_like.colorCount();
        case PdmDepth: return m_like.depth();
        case PdmDpiX: return m_like.logicalDpiX();
        case PdmDpiY: return m_like.logicalDpiY();
        case PdmPhysicalDpiX: return m_like.physicalDpiX();
        case PdmPhysicalDpiY: return m_like.physicalDpiY();
        case PdmDevicePixelRatio: return m_like.devicePixelRatio();
        case PdmDevicePixelRatioScaled: return int(m_like.devicePixelRatioF() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget &m_like;
    mutable DiscardingEngine m_engine;
};

} // namespace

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
    // so the window never appears with a half-built first frame. What it
    // paints is thrown away: the frame on screen is painted once shown.
    DiscardingDevice discard(*this);
    render(&discard);
    ShowNormal();
    emit firstFrameShown();
}

#include "moc_engine_window.cpp"
