#include "my_app.h"

#include "providers/user_data_provider.h"
#include "routes.h"
#include "screens/splash_screen.h"
#include "services/auth_service.h"
#include "ui/navigator.h"

#include <QVBoxLayout>

namespace {
QPointer<UserDataProvider> g_provider;
}

MyApp::MyApp(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Tessarivolund"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(this);
    m_navigator->setRoutes(Routes::table());
    layout->addWidget(m_navigator);
    m_navigator->push(new SplashScreen);

    // A lost session leaves nothing of itself on the stack.
    connect(&SessionEvents::instance(), &SessionEvents::sessionLost, this, [this] {
        const bool onlyLogin = m_navigator->depth() == 1 && Navigator::routeNameOf(m_navigator->top()) == QLatin1String("/login");
        if (!onlyLogin)
            m_navigator->resetToNamed(QStringLiteral("/login"));
    });
}

MyApp::~MyApp()
{
    delete g_provider.data();
}

UserDataProvider &MyApp::userDataProvider()
{
    if (!g_provider)
        g_provider = new UserDataProvider;
    return *g_provider;
}

#include "moc_my_app.cpp"
