#include "account_screens.h"
#include "ui/placeholder_page.h"

QWidget *AccountScreens::createLoginScreen()
{
    return new PlaceholderPage(QStringLiteral("LoginScreen"));
}
