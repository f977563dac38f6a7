#include "account_screens.h"
#include "ui/placeholder_page.h"

QWidget *AccountScreens::createBlockedScreen(const QString &, const QString &)
{
    return new PlaceholderPage(QStringLiteral("BlockedScreen"));
}
