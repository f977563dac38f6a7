#include "account_screens.h"
#include "ui/placeholder_page.h"

QWidget *AccountScreens::createRegisterPage()
{
    return new PlaceholderPage(QStringLiteral("RegisterPage"));
}
