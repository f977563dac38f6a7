#pragma once
// Helpers shared by the registration screen tests.
#include "app_harness.h"
#include "scripted_server.h"
#include "screens/account/otp_code_dialog.h"
#include "test_env.h"
#include "ui/navigator.h"
#include "ui/placeholder_page.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QChildEvent>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

// Every snack bar the window shows, with its colour, even those that have
// already gone again (at the tests' time scale each lasts milliseconds).
class SnackSpy : public QObject
{
public:
    struct Bar
    {
        QString text;
        QColor color;
    };
    explicit SnackSpy(QWidget *window)
    {
        window->installEventFilter(this);
    }
    QList<Bar> bars;

    QStringList texts() const
    {
        QStringList out;
        for (const auto &b : bars)
            out << b.text;
        return out;
    }
    bool has(const QString &text) const { return texts().contains(text); }
    // Whether the message was shown in the given colour; waits while
    // messages before it still have their turn.
    bool shown(const QString &text, const QColor &color) const
    {
        waitUntil([&] { return has(text); });
        for (const auto &b : bars)
            if (b.text == text && qAbs(b.color.red() - color.red()) < 8 && qAbs(b.color.green() - color.green()) < 8
                && qAbs(b.color.blue() - color.blue()) < 8)
                return true;
        return false;
    }
    bool waitFor(const QString &text) const { return waitUntil([&] { return has(text); }); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ChildPolished) {
            auto *label = qobject_cast<QLabel *>(static_cast<QChildEvent *>(event)->child());
            if (label && label->objectName() == QLatin1String("snackBar")) {
                const QImage image = label->grab().toImage();
                bars.append({label->text(), image.isNull() ? QColor() : image.pixelColor(6, image.height() / 2)});
            }
        }
        return false;
    }
};

inline const QColor kGreen{0x38, 0x8E, 0x3C};
inline const QColor kRed{0xD3, 0x2F, 0x2F};

inline ScriptedServer::Reply jsonReply(int status, const QJsonObject &body)
{
    return ScriptedServer::json(status, QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// Whether the page is the login screen (the real one, or the stand-in page
// that names it while it is not in the build).
inline bool isLoginScreen(const QWidget *w)
{
    if (!w)
        return false;
    if (auto *p = qobject_cast<const PlaceholderPage *>(w))
        return p->screenName() == QLatin1String("LoginScreen");
    return QByteArray(w->metaObject()->className()) == "LoginScreen" || w->objectName() == QLatin1String("LoginScreen");
}

template<typename T = QWidget>
T *child(QWidget *root, const QString &name)
{
    return root->findChild<T *>(name);
}

// Visible on screen: the widget and all its ancestors up to `root`.
inline bool shownIn(QWidget *w, QWidget *root)
{
    return w && w->isVisibleTo(root);
}

inline void applyTheme()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        Theme::apply(*app);
}

// The resend button's labels as the countdown changes them, repeats left out.
class ResendLabels : public QObject
{
public:
    QStringList labels;
    ResendLabels(OtpCooldown *cooldown, QAbstractButton *button)
    {
        connect(cooldown, &OtpCooldown::changed, this, [this, button] {
            if (labels.isEmpty() || labels.last() != button->text())
                labels << button->text();
        });
    }
};

inline QString bearerOf(const ScriptedServer::Request &r) { return QString::fromLatin1(r.header("authorization")); }
