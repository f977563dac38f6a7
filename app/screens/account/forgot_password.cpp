#include "account_screens.h"
#include "ui/placeholder_page.h"

QWidget *AccountScreens::createForgotPasswordPage()
{
    return new PlaceholderPage(QStringLiteral("ForgotPasswordPage"));
}
