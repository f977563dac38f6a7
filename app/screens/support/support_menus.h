#pragma once
#include "ui/shell/shell_menu.h"

// The menus of the support pages.
namespace SupportMenus {
// The menu of each kind's support page: "Dashboard" makes a new dashboard
// the only page (the library's takes the page's place), "Customer Support"
// marks the page and only closes the drawer.
QList<MenuEntry> supportMenu(BusinessKind kind);
// The menu of the gym's ticket list: the support page's entries, none
// marked, "Dashboard" in the list's place, "Customer Support" opening the
// support page.
QList<MenuEntry> gymTicketsMenu();
// The entries that open a page, the update and the logout leave the drawer
// open beneath what they show.
void keepDrawerUnder(QList<MenuEntry> &menu);
} // namespace SupportMenus
