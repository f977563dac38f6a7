#include "my_app.h"

#include "screens/splash_screen.h"
#include "ui/client_parts.h"
#include "ui/navigator.h"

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

    // A lost session leaves nothing of itself on the stack: the client's
    // part, which may load after this first page.
    ClientParts::whenLoaded(this, [this] { ClientParts::loaded()->attachRoot(*this); });
}

MyApp::~MyApp()
{
    if (const ClientParts::Parts *client = ClientParts::loaded())
        client->releaseRoot();
}

#include "moc_my_app.cpp"
