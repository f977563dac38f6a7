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

// The page stack as the tests reach it: the first page a test pushes takes
// the place of the splash.
struct MemberPages
{
    AppHarness *app;
    void push(QWidget *page) { app->push(page); }
    void resetTo(QWidget *page) { app->resetTo(page); }
    bool pop() { return app->nav().pop(); }
    QWidget *top() const { return app->top(); }
    QList<QWidget *> pages() const { return app->nav().pages(); }
    int depth() const { return app->depth(); }
};

// The program's window of a test's AppHarness, as the member tests see it.
struct MembersWindow
{
    explicit MembersWindow(AppHarness &harness)
        : window(*harness.window())
        , stack{&harness}
    {
    }
    QWidget &window;
    MemberPages stack;
    MemberPages *nav = &stack;

    QString snack() { return stack.app->snack(); } // with why it is unseen, when it is
    QString unseenSnack(const QString &text) { return stack.app->unseenSnack(text); }
    QStringList snacks()
    {
        QStringList all{stack.app->snack()};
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
