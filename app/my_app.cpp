#include "my_app.h"

#include "providers/user_data_provider.h"
#include "screens/splash_screen.h"
#include "services/auth_service.h"
#include "ui/navigator.h"
#include "ui/session_end.h"

#include <QVBoxLayout>

MyApp::MyApp(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Tessarivolund"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new Navigator(this);
    layout->addWidget(m_navigator);
    m_navigator->push(new SplashScreen);

    // A lost session leaves nothing of itself on the stack.
    connect(&SessionEvents::instance(), &SessionEvents::sessionLost, this, [this] { SessionEnd::showLoginOnly(m_navigator); });
}

MyApp::~MyApp()
{
    UserDataProvider::releaseInstance();
}

#include "moc_my_app.cpp"
