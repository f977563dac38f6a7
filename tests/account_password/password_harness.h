#pragma once
// Shared set-up of the forgotten-password page tests: a scripted back end
// answering per `action`, and a page stack with a stand-in login page below.
#include "app_harness.h"
#include "core/clock.h"
#include "scripted_server.h"
#include "screens/account/forgot_password_frame.h"
#include "test_env.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTest>

Q_DECLARE_METATYPE(ScriptedServer::Reply)

inline const QString kForgotPath = QStringLiteral("/mobile/forgot-password_mobile1");

inline ScriptedServer::Reply answer(const QByteArray &json, int status = 200)
{
    return ScriptedServer::json(status, json);
}
inline ScriptedServer::Reply silentReply()
{
    ScriptedServer::Reply r;
    r.silent = true;
    return r;
}
inline ScriptedServer::Reply rawReply(int status, const QByteArray &body, const QByteArray &type = "text/html")
{
    return ScriptedServer::Reply{status, body, type, {}, false};
}

// The forgotten-password operation, scripted per action: answers are given
// in turn, the last one repeats.
class ForgotBackend
{
public:
    explicit ForgotBackend(ScriptedServer &server)
        : server(server)
    {
        server.on("POST", kForgotPath, [this](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue(QStringLiteral("action"), QUrl::FullyDecoded);
            QList<ScriptedServer::Reply> &list = m_replies[action];
            if (list.isEmpty())
                return answer(R"({"status":"error","message":"unscripted"})");
            return list.size() > 1 ? list.takeFirst() : list.first();
        });
    }
    void script(const QString &action, QList<ScriptedServer::Reply> replies) { m_replies[action] = std::move(replies); }

    QList<ScriptedServer::Request> calls(const QString &action) const
    {
        QList<ScriptedServer::Request> out;
        for (const auto &r : server.requestsTo(kForgotPath))
            if (r.form().queryItemValue(QStringLiteral("action"), QUrl::FullyDecoded) == action)
                out.append(r);
        return out;
    }
    // The form fields of a request as "name=value", in the order sent.
    static QStringList fields(const ScriptedServer::Request &r)
    {
        QStringList out;
        for (const auto &item : r.form().queryItems(QUrl::FullyDecoded))
            out << item.first + QLatin1Char('=') + item.second;
        return out;
    }

    ScriptedServer &server;

private:
    QHash<QString, QList<ScriptedServer::Reply>> m_replies;
};

// One test's world: the program's window (AppHarness) with its scripted
// back end, whose first page stands for the login screen.
struct PasswordHarness
{
    PasswordHarness()
    {
        login = app.push(new PlaceholderPage(QStringLiteral("LoginScreen")));
        nav.activateWindow();
        QVERIFY(waitUntil([this] { return QApplication::activeWindow() == app.window(); }));
    }

    template<typename Page>
    Page *push(Page *page)
    {
        nav.push(page);
        QCoreApplication::processEvents();
        return page;
    }
    template<typename Page>
    Page *top() const
    {
        return qobject_cast<Page *>(nav.top());
    }

    AppHarness app;
    TestEnv &env = app.env;
    ForgotBackend backend{app.server()};
    Navigator &nav = app.nav();
    QPointer<QWidget> login;
};

template<typename W = QWidget>
W *child(const QWidget *page, const QString &name)
{
    W *w = page ? page->findChild<W *>(name) : nullptr;
    if (!w)
        qWarning("no child %s", qPrintable(name));
    return w;
}

// What a banner shows, or "<hidden>".
inline QString bannerText(const QWidget *page, const QString &name)
{
    auto *banner = child<AuthFrame::AuthBanner>(page, name);
    if (!banner || banner->isHidden() || !banner->message())
        return QStringLiteral("<hidden>");
    return *banner->message();
}
inline QString errorBanner(const QWidget *page) { return bannerText(page, QStringLiteral("errorBanner")); }
inline QString successBanner(const QWidget *page) { return bannerText(page, QStringLiteral("successBanner")); }

// A label's text while it is shown, else "<hidden>".
inline QString shownText(const QWidget *page, const QString &name)
{
    auto *label = child<QLabel>(page, name);
    return !label || label->isHidden() ? QStringLiteral("<hidden>") : label->text();
}

inline void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

inline QColor textColour(const QWidget *w) { return w->palette().color(QPalette::WindowText); }
