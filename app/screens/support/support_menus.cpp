#include "support_menus.h"

#include "ui/screen_catalogue.h"
#include "ui/shell/shell_glyphs.h"

using ShellMenu::indexOf;

namespace {

// The gym's hubs and support pages offer "Customer Support" as one plain entry.
MenuEntry gymSupportEntry()
{
    return ShellMenu::routed(ShellIcons::SupportAgent, "Customer Support", "/customer_support");
}

// The gym's flat menu of its support pages: no attendance, invoice or
// refer; inventory before expenses and the QR code before the details;
// "Customer Support" one entry.
QList<MenuEntry> gymSupportPagesMenu()
{
    QList<MenuEntry> menu = ShellMenu::dashboardMenu(BusinessKind::Gym);
    for (const char *gone : {"MemAttendInfoScreen", "invoice", "ReferScreen"})
        menu.removeAt(indexOf(menu, gone));
    menu.move(indexOf(menu, "/inventoryinfo"), indexOf(menu, "/gym_expensee"));
    menu.move(indexOf(menu, "/qrcode"), indexOf(menu, "/edit_gym_details"));
    menu[indexOf(menu, "/inventoryinfo")].icon = ShellIcons::InventoryBox;
    menu[indexOf(menu, "/gym_expensee")].icon = ShellIcons::ReceiptLong;
    menu[indexOf(menu, "support")] = gymSupportEntry();
    return menu;
}

} // namespace

TESSA_SCREENS(registerSupportHubChanges)
{
    ShellMenu::addHubChanges(BusinessKind::Gym, [](QList<MenuEntry> &menu, const QString &) {
        for (MenuEntry &e : menu)
            if (e.groupId == QLatin1String("support"))
                e = gymSupportEntry();
    });
}

QList<MenuEntry> SupportMenus::supportMenu(BusinessKind kind)
{
    QList<MenuEntry> menu;
    switch (kind) {
    case BusinessKind::Gym:
        menu = gymSupportPagesMenu();
        // Its update opens without asking for the user id.
        menu[indexOf(menu, "AppUpdateScreen")].action = MenuAction::Open;
        break;
    case BusinessKind::Hotel:
        menu = ShellMenu::dashboardMenu(kind);
        menu.removeAt(indexOf(menu, "ReferScreen"));
        // Its entries open over the drawer, left open beneath them (the
        // logout's question too).
        keepDrawerUnder(menu);
        break;
    case BusinessKind::Institute:
        menu = ShellMenu::dashboardMenu(kind);
        menu.removeAt(indexOf(menu, "instituteInventory"));
        break;
    case BusinessKind::Library:
        // The hubs' menu: "Dashboard" takes the page's place.
        menu = ShellMenu::hubMenu(kind, QStringLiteral("CustomerSupportScreen"));
        for (MenuEntry &e : menu)
            if (e.selected)
                e.action = MenuAction::CloseDrawer;
        return menu;
    }
    for (MenuEntry &e : menu) {
        if (e.action == MenuAction::CloseDrawer) {
            e.action = MenuAction::ResetTo;
            e.screen = ShellMenu::dashboardScreen(kind);
        }
        // The page's own entry (none on the institute's, whose support is a group).
        e.selected = !e.isGroup() && (e.key == QLatin1String("CustomerSupportScreen") || e.key == QLatin1String("/customer_support"));
        if (e.selected) {
            e.action = MenuAction::CloseDrawer;
            e.keepsDrawer = false;
        }
    }
    return menu;
}

void SupportMenus::keepDrawerUnder(QList<MenuEntry> &menu)
{
    for (MenuEntry &e : menu)
        e.keepsDrawer = e.action == MenuAction::Open || e.action == MenuAction::AppUpdate || e.action == MenuAction::Logout;
}

QList<MenuEntry> SupportMenus::gymTicketsMenu()
{
    QList<MenuEntry> menu = gymSupportPagesMenu();
    for (MenuEntry &e : menu) {
        e.selected = false;
        if (e.action == MenuAction::CloseDrawer) {
            // A new dashboard in the list's place; the pages below it stay.
            e.action = MenuAction::Replace;
            e.screen = ShellMenu::dashboardScreen(BusinessKind::Gym);
        }
    }
    return menu;
}
