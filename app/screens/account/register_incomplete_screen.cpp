#include "account_screens.h"
#include "ui/placeholder_page.h"

QWidget *AccountScreens::createRegisterIncompleteScreen(const QString &)
{
    return new PlaceholderPage(QStringLiteral("RegisterIncompleteScreen"));
}
