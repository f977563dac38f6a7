/*
 * Draws captcha pictures, wraps them in the JSON a scripted back end sends, and drives the login
 * screen by its widgets' object names. LoginHarness sets routes and window size first, then builds
 * the screen, attaches the ShownText filter and only then pushes the screen, so a warning that
 * comes up during the push is caught too. Widgets are looked up anew at each call. The message
 * readers give an empty text for a missing or hidden box, while the typing and clicking methods
 * use their pointers unchecked and so need a live screen.
 */
#include "login_test_kit.h"

#include "screens/account/account_screens.h"
#include "screens/account/login_widgets.h"
#include "test_env.h"
#include "ui/countdown.h"
#include "ui/placeholder_page.h"
#include "ui/spinner.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

QByteArray captchaPng(const QString &text)
{
    QImage image(180, 60, QImage::Format_ARGB32);
    image.fill(QColor(0xEC, 0xEF, 0xF1));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x90, 0xA4, 0xAE), 2));
    // Crossing lines behind the text: the first runs from (0,0) to (180,60), the last from (185,0)
    // back to (65,60).
    for (int i = 0; i < 6; ++i)
        p.drawLine(i * 37, 0, 180 - i * 23, 60);
    QFont f;
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    for (int i = 0; i < text.size(); ++i) {
        // Saving and restoring around each letter keeps its shift and tilt from adding to the next
        // one's. Letters start 26 px apart, so the sixth begins at 18 + 5 * 26 = 148 of 180, and a
        // seventh at 174 would run over the edge.
        p.save();
        p.translate(18 + i * 26, 42);
        p.rotate((i % 2 ? 1 : -1) * 10);
        p.setPen(QColor(0x37, 0x47, 0x4F));
        p.drawText(0, 0, text.mid(i, 1));
        p.restore();
    }
    // Ended by hand, since the painter would otherwise stay active on the image until the function
    // returns, past the save below.
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray captchaBody(const QString &id, const QString &text)
{
    return QJsonDocument(QJsonObject{{"success", true}, {"captchaId", id}, {"image", QString::fromLatin1(captchaPng(text).toBase64())}})
        .toJson(QJsonDocument::Compact);
}

QString screenNameOf(QWidget *page)
{
    // The order matters: a placeholder's own name wins over a route name, and the class name is
    // the last resort.
    if (!page)
        return {};
    if (auto *placeholder = qobject_cast<PlaceholderPage *>(page))
        return placeholder->screenName();
    const QString route = Navigator::routeNameOf(page);
    if (!route.isEmpty())
        return route;
    // A class without Q_OBJECT would report the name of its nearest base that has it.
    return QString::fromLatin1(page->metaObject()->className());
}

LoginHarness::LoginHarness(AppHarness &app, QSize size, bool pageBelow)
    : nav(app.nav())
{
    QHash<QString, RouteBuilder> routes;
    for (const char *name : {"/home", "/institute-dashboard", "/gym-dashboard", "/library-dashboard", "/hotel-dashboard-overview"})
        routes.insert(QString::fromLatin1(name), [] { return new QWidget; });
    routes.insert(QStringLiteral("/login"), [] { return AccountScreens::createLoginScreen(); });
    nav.setRoutes(routes);
    app.resize(size);
    if (pageBelow) {
        auto *home = new QWidget;
        Navigator::setRouteName(home, QStringLiteral("/home"));
        app.push(home);
    }
    screen = nav.host([] { return AccountScreens::createLoginScreen(); });
    // The result is used unchecked, so the screen must hold a "warningBox" as soon as it is built.
    // Qt drops the filter by itself when the harness, and warnings with it, is destroyed.
    find<NoticeBox>(QStringLiteral("warningBox"))->installEventFilter(&warnings);
    app.push(screen);
}

bool ShownText::eventFilter(QObject *watched, QEvent *event)
{
    // The text is read at the moment of showing: a change made while the box is already up is not
    // recorded. Returning false lets the event go on to the box.
    if (event->type() == QEvent::Show)
        if (auto *box = qobject_cast<NoticeBox *>(watched))
            last = box->text();
    return false;
}

QLineEdit *LoginHarness::email() const { return find<QLineEdit>(QStringLiteral("email")); }
QLineEdit *LoginHarness::password() const { return find<QLineEdit>(QStringLiteral("password")); }
QLineEdit *LoginHarness::captcha() const { return find<QLineEdit>(QStringLiteral("captchaAnswer")); }
QCheckBox *LoginHarness::age() const { return find<QCheckBox>(QStringLiteral("ageConfirm")); }
QCheckBox *LoginHarness::remember() const { return find<QCheckBox>(QStringLiteral("rememberMe")); }
QPushButton *LoginHarness::loginButton() const { return find<QPushButton>(QStringLiteral("loginButton")); }
Countdown *LoginHarness::cooldown() const { return find<Countdown>(QStringLiteral("cooldownCountdown")); }

bool LoginHarness::captchaReady() const
{
    auto *box = find<CaptchaBox>(QStringLiteral("captchaBox"));
    return box && box->hasPicture();
}

bool LoginHarness::loading() const
{
    auto *spinner = find<Spinner>(QStringLiteral("loginSpinner"));
    return spinner && spinner->isVisible();
}

QString LoginHarness::errorText() const
{
    auto *box = find<NoticeBox>(QStringLiteral("errorBox"));
    // isVisible() also needs the parents to be shown, so a box on a page that is not on display
    // reads as empty.
    return box && box->isVisible() ? box->text() : QString();
}

QString LoginHarness::warningText() const
{
    auto *box = find<NoticeBox>(QStringLiteral("warningBox"));
    return box && box->isVisible() ? box->text() : QString();
}

QString LoginHarness::fieldError(const QString &name) const
{
    auto *label = find<QLabel>(name);
    return label && label->isVisible() ? label->text() : QString();
}

void LoginHarness::fill(const QString &emailText, const QString &passwordText, const QString &captchaText, bool ageOn)
{
    email()->clear();
    QTest::keyClicks(email(), emailText);
    password()->clear();
    QTest::keyClicks(password(), passwordText);
    captcha()->clear();
    QTest::keyClicks(captcha(), captchaText);
    // A click toggles, so it is made only when the state differs. It lands 8 px from the left
    // edge, on the box itself, because the middle of a wide check box may lie beyond its clickable
    // part.
    if (age()->isChecked() != ageOn)
        QTest::mouseClick(age(), Qt::LeftButton, {}, QPoint(8, age()->height() / 2));
}

void LoginHarness::clickLogin() { QTest::mouseClick(loginButton(), Qt::LeftButton); }
