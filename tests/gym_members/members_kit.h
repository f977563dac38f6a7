#pragma once
// The program's window (AppHarness) seen by the member tests, and helpers
// to read what the member screens sent.
#include "app_harness.h"
#include "http/api_request.h"
#include "scripted_server.h"
#include "test_env.h"
#include "ui/navigator.h"
#include "ui/snack_bar.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

// The page stack as the tests reach it: on the program's window the first
// page a test pushes takes the place of the splash.
struct MemberPages
{
    AppHarness *app = nullptr;
    Navigator *bare = nullptr;
    Navigator &nav() const { return app ? app->nav() : *bare; }
    void push(QWidget *page) { app ? void(app->push(page)) : bare->push(page); }
    void resetTo(QWidget *page) { app ? void(app->resetTo(page)) : bare->resetTo(page); }
    bool pop() { return nav().pop(); }
    QWidget *top() const { return nav().top(); }
    QList<QWidget *> pages() const { return nav().pages(); }
    int depth() const { return nav().depth(); }
};

struct MembersWindow
{
    // The program's window of a test's AppHarness.
    explicit MembersWindow(AppHarness &harness)
        : window(*harness.window())
        , stack{&harness, nullptr}
    {
    }
    // A bare page stack in a window of its own, for the areas whose kits
    // still set up their own environment (library books and members).
    explicit MembersWindow(QSize size = {1280, 800})
        : m_own(std::make_unique<QWidget>())
        , window(*m_own)
    {
        window.resize(size);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        stack.bare = new Navigator(&window);
        layout->addWidget(stack.bare);
        window.show();
        QCoreApplication::processEvents();
    }

private:
    std::unique_ptr<QWidget> m_own;

public:
    QWidget &window;
    MemberPages stack;
    MemberPages *nav = &stack;

    QString snack() { return SnackBar::current(&window); }
    QStringList snacks()
    {
        QStringList all{SnackBar::current(&window)};
        all += SnackBar::queued(&window);
        return all;
    }
};

// A signed-in gym owner on the program's window with a scripted back end.
struct MembersSession
{
    AppHarness app;
    TestEnv &env;
    ScriptedServer &server;
    explicit MembersSession(bool signedIn = true, QSize size = {1280, 800})
        : app(size)
        , env(app.env)
        , server(app.server())
    {
        if (signedIn)
            env.signIn(42, "owner@gym.test", "gym", "token-42");
    }
};

// The text fields and files of a multipart body, as the back end reads it.
struct SentForm
{
    QList<QPair<QString, QString>> fields;
    QList<tessa::backend::FormPart> files;
    QString value(const QString &name) const
    {
        for (const auto &[k, v] : fields)
            if (k == name)
                return v;
        return QStringLiteral("<absent>");
    }
    QStringList names() const
    {
        QStringList n;
        for (const auto &f : fields)
            n << f.first;
        return n;
    }
};

inline SentForm sentForm(const ScriptedServer::Request &request)
{
    SentForm out;
    const auto parts = tessa::backend::parseMultipart(request.body, request.header("content-type"));
    for (const auto &p : parts) {
        if (p.isFile)
            out.files.append(p);
        else
            out.fields.append({p.name, QString::fromUtf8(p.data)});
    }
    if (parts.isEmpty())
        for (const auto &[k, v] : request.form().queryItems(QUrl::FullyDecoded))
            out.fields.append({k, v});
    return out;
}

inline QByteArray pngBytes(QColor colour = QColor(0x43A047))
{
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QString writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(data);
    return path;
}

inline void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}
