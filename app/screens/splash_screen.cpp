/*
 * Shows the logo and a spinner while it asks for the platform's permissions one after another,
 * then replaces itself with the first real page. The first show starts the chain, and the hint
 * button can start a further decision once the permissions are through. Two decisions may
 * therefore overlap, and `m_navigated` lets only one of them navigate. The coroutines check a
 * QPointer after their waits before touching members, because the page may be destroyed while they
 * are suspended.
 */
#include "splash_screen.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "preferences.h"
#include "ui/client_parts.h"
#include "ui/navigator.h"
#include "ui/product_logo.h"
#include "ui/spinner.h"
#include "ui/start_look.h"
#include "ui/tokens.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Tokens::page);
    setPalette(pal);

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto *logo = new ProductLogo(200, 180, this);
    logo->setGround(Tokens::page);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(24);
    layout->addWidget(new Spinner(36, this), 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    m_status = new QLabel(tr("Checking permissions..."), this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setProperty("role", "muted");
    // Its colour before the application sheet arrives (after the first frame).
    QPalette muted = m_status->palette();
    muted.setColor(QPalette::WindowText, Tokens::mutedText);
    m_status->setPalette(muted);
    layout->addWidget(m_status, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // Shown from the first frame on, before the application sheet comes.
    m_hint = new StartLook::TextButton(tr("Tap anywhere to continue") + QStringLiteral("\n\u2193"), this);
    m_hint->setObjectName(QStringLiteral("continueHint"));
    m_hint->setCursor(Qt::PointingHandCursor);
    // Hidden until the permissions are through, so that no tap can start a decision while they are
    // still being asked for.
    m_hint->setVisible(false);
    connect(m_hint, &QPushButton::clicked, this, [this] { runDecision(); });
    layout->addWidget(m_hint, 0, Qt::AlignHCenter);
    layout->addSpacing(32);
}

QList<Permission> SplashScreen::permissionsToRequest()
{
#if defined(Q_OS_ANDROID)
    return {Permission::Storage, Permission::ManageExternalStorage, Permission::Camera};
#elif defined(Q_OS_IOS)
    return {Permission::Photos, Permission::Camera, Permission::Storage};
#else
    return {Permission::Storage, Permission::Camera};
#endif
}

void SplashScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    // Set before the call, because the coroutine runs at once up to its first suspension; a later
    // show of the page must not start it again.
    m_started = true;
    start();
}

void SplashScreen::setCheckingPermissions(bool checking)
{
    m_checkingPermissions = checking;
    m_status->setText(checking ? tr("Checking permissions...") : tr("Loading..."));
    m_hint->setVisible(!checking);
    // This runs as the page is shown, after its first layout: laid out now,
    // so that the first paint of the window (an exposure may come before
    // the posted layout request) never shows the column half placed.
    if (QLayout *column = layout())
        column->activate();
}

QCoro::Task<> SplashScreen::start()
{
    QPointer<SplashScreen> self(this);
    co_await requestPermissions();
    if (!self)
        co_return;
    setCheckingPermissions(false);
    // With another page on top no decision starts from here; the hint stays visible and can start
    // one later.
    if (Navigator::isCurrent(this))
        co_await runDecision();
}

QCoro::Task<> SplashScreen::requestPermissions()
{
    QPointer<SplashScreen> self(this);
    auto &permissions = AppServices::permissions();
    for (const Permission permission : permissionsToRequest()) {
        const PermissionStatus status = co_await permissions.status(permission);
        if (!self)
            co_return;
        if (status == PermissionStatus::Granted)
            continue;
        // The answer is not read: a refusal holds nothing back and the next permission follows
        // after the pause. With one of three already granted, the pauses add up to 600 ms.
        co_await permissions.request(permission);
        if (!self)
            co_return;
        co_await Timing::sleep(300);
        if (!self)
            co_return;
    }
}

// Answers true at most once per stored flag, since that answer also writes false. If the write
// fails it answers false, so the user goes on to the session check.
bool SplashScreen::isFirstRun()
{
    auto &prefs = AppServices::preferences();
    if (prefs.getBool(QStringLiteral("isFirstTime")) == false)
        return false;
    if (!prefs.setBool(QStringLiteral("isFirstTime"), false)) {
        qWarning().noquote() << "Error checking first time: preferences could not be written";
        return false;
    }
    return true;
}

QCoro::Task<> SplashScreen::runDecision()
{
    QPointer<SplashScreen> self(this);
    co_await Timing::sleep(1500);
    if (!self || !Navigator::isCurrent(this) || m_navigated)
        co_return;
    // Asked only after the checks above, because asking uses up the first run. Nothing is awaited
    // between the answer and the navigation, so an overlapping decision cannot slip in and choose
    // another route.
    if (isFirstRun()) {
        go(QStringLiteral("/home"));
        co_return;
    }
    // The session check is the base's: it comes with the rest of the client.
    const ClientParts::Parts *client = ClientParts::load();
    // The page stays as it is, and a tap on the hint tries again.
    if (!client)
        co_return;
    const std::optional<QString> dashboard = co_await client->validSessionDashboard();
    if (!self || !Navigator::isCurrent(this) || m_navigated)
        co_return;
    // No dashboard and an empty route both lead to the login.
    go(!dashboard || dashboard->isEmpty() ? QStringLiteral("/login") : *dashboard);
}

void SplashScreen::go(const QString &route)
{
    // Only the first decision to finish navigates.
    if (m_navigated || !Navigator::isCurrent(this))
        return;
    // Set before navigating, so that a decision still waiting finds it and stops.
    m_navigated = true;
    Navigator::of(this)->replaceNamed(route);
}

#include "moc_splash_screen.cpp"
