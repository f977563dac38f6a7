// Stands in for the application module. The environment steers it and it
// appends what it sees, one JSON object a line, to a report file, so that the
// tests can check what the program handed it and in which order things ran.
//   TESSA_FAKE_APP_MODE   stay (default) | close: closes the window once shown
//                         | fail: builds a view, then refuses | noview: no view
//   TESSA_FAKE_APP_REPORT file the lines go to
// Built once with the entry and once without (FAKE_APP_WITHOUT_ENTRY).
#include "app_host.h"
#include "host_window.h"
#include "plugin_registry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Opens and closes the file on each call, so a line is on disk as soon as this returns and a test
// can read it while the module is still running. Without a path, or if the file cannot be opened,
// the line is dropped silently.
void report(QJsonObject line)
{
    QFile file(qEnvironmentVariable("TESSA_FAKE_APP_REPORT"));
    if (file.fileName().isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n');
}

QJsonArray rectJson(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

class FakeView : public QWidget
{
public:
    explicit FakeView(QObject *service)
        : m_service(service)
    {
        auto *layout = new QVBoxLayout(this);
        m_label = new QLabel(QStringLiteral("fake application"), this);
        layout->addWidget(m_label);
        setFocusPolicy(Qt::StrongFocus);
    }
    // The QPointer turns null once the service is deleted, so serviceAlive records whether the
    // view went before the services. loopLevel is 0 outside an event loop and at least 1 inside
    // one.
    ~FakeView() override
    {
        report({{"event", "view-destroyed"},
                {"loopLevel", QThread::currentThread()->loopLevel()},
                {"serviceAlive", !m_service.isNull()}});
    }
    int paints = 0;
    bool laidOutAtFirstPaint = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Only the first paint samples the label's size; later ones just raise the count. A view
        // painted before its layout ran would leave laidOutAtFirstPaint false.
        if (paints++ == 0)
            laidOutAtFirstPaint = m_label->width() > 0 && m_label->height() > 0;
    }

private:
    QPointer<QObject> m_service;
    QLabel *m_label = nullptr;
};

class WindowWatcher : public QObject
{
public:
    WindowWatcher(HostWindow *window, bool closeWhenShown)
        : QObject(window)
        , m_window(window)
        , m_closeWhenShown(closeWhenShown)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter runs before the window handles the event itself, so the report holds the state
        // at the moment of showing. Returning false lets the window go on with it.
        if (watched != m_window || event->type() != QEvent::Show)
            return false;
        // Null when there is no central widget or it is not a FakeView; paints is then -1, which
        // differs from 0 for a view not yet painted.
        const auto *view = dynamic_cast<FakeView *>(m_window->centralWidget());
        report({{"event", "shown"},
                {"paints", view ? view->paints : -1},
                {"laidOut", view && view->laidOutAtFirstPaint},
                {"normalState", m_window->windowState() == Qt::WindowNoState},
                {"geometry", rectJson(m_window->geometry())},
                {"viewGeometry", view ? rectJson(view->geometry()) : QJsonArray()}});
        // Queued, so that the window closes after the show has finished and not in the middle of
        // its Show event.
        if (m_closeWhenShown)
            QMetaObject::invokeMethod(m_window, &QWidget::close, Qt::QueuedConnection);
        return false;
    }

private:
    HostWindow *m_window;
    bool m_closeWhenShown;
};

} // namespace

#ifndef FAKE_APP_WITHOUT_ENTRY
extern "C" Q_DECL_EXPORT bool tessarivolund_app_start(AppHost *host)
#else
extern "C" Q_DECL_EXPORT bool tessarivolund_app_start_renamed(AppHost *host)
#endif
{
    const QString mode = qEnvironmentVariable("TESSA_FAKE_APP_MODE", QStringLiteral("stay"));
    // Filled in the order of keys(), so entry n here belongs to entry n of "plugins".
    QJsonArray classes;
    for (const QString &key : host->plugins->keys())
        classes.append(QString::fromLatin1(host->plugins->plugin(key)->metaObject()->className()));
    report({{"event", "entry"},
            {"mode", mode},
            {"visible", host->window->isVisible()},
            {"title", host->window->windowTitle()},
            {"geometry", rectJson(host->window->geometry())},
            {"arguments", QJsonArray::fromStringList(host->arguments)},
            {"plugins", QJsonArray::fromStringList(host->plugins->keys())},
            {"pluginClasses", classes},
            {"organization", QCoreApplication::organizationName()},
            {"application", QCoreApplication::applicationName()},
            {"version", QCoreApplication::applicationVersion()}});

    // The window owns the watcher as its parent. A mode not named here behaves like "stay".
    new WindowWatcher(host->window, mode == QLatin1String("close"));
    if (mode == QLatin1String("noview"))
        return true;
    // The view is set before the refusal, so "fail" leaves the caller a half-started module with a
    // view to take down.
    host->window->setCentralWidget(new FakeView(host->plugins->plugin(QStringLiteral("secure_storage"))));
    return mode != QLatin1String("fail");
}
