// The counter sales, their lists and the gym's sales hub in the screen
// catalogue, under the names the menus, hubs, cards and palettes use. The
// hotel's sales hub ("SalesInfoScreen") is one of its section hubs.
#include "counter_sale_page.h"
#include "sales_list_page.h"

#include "ui/records/navy_hub_look.h"
#include "ui/records/record_hub.h"
#include "ui/forms/page_security.h"
#include "ui/screen_catalogue.h"
#include "ui/shell/shell_menu.h"
#include "ui/shell/shell_profile.h"

namespace {

RecordHubSetup gymSalesHub()
{
    RecordHubSetup s;
    s.kind = BusinessKind::Gym;
    s.screenName = QStringLiteral("CreateSalesInfoScreen");
    s.title = QStringLiteral("Sales Details");
    s.loadingName = QStringLiteral("Sales Details");
    s.ownMenuKey = QStringLiteral("/createsalesinfo");
    s.ownEntryStays = true;
    s.welcome = QStringLiteral("Manage your product sales and view sales details");
    s.heading = QStringLiteral("Sales Management");
    s.cards = {{"Create Product Sales", "Add new product sales and update inventory", "/institute/folder_images/gymsale.jpg", {},
                "CreateProductSaleScreen", 0xe8cc},
               {"Sales Details", "View detailed sales reports and analytics", "/institute/folder_images/sale-view.jpg", {},
                "SalesDetailsScreen", 0xe8cc}}; // a cart on both when their pictures fail
    // The gym hubs' navy look, with cards of its own ratios: two columns
    // only above 800; tall cards of ratio 0.9 from 600, rows in cells of 1.2 below.
    NavyHubLook::cards(s);
    s.columnsAbove = {{800, 2}};
    s.ratioFrom = {{600, 0.9}};
    s.ratio = 1.2;
    s.keepsRatio = true;
    s.cardGap = 16;
    s.rowCardsBelow = 600;
    s.pictureSide = 120;
    s.gradientPicture = true;
    s.cardPill = QStringLiteral("Click to Open");
    s.gradientPill = true;
    s.cardWords.titleStyle = {20, QFont::Bold};
    s.cardWords.lineStyle = {14, QFont::Normal};
    // "Dashboard" takes only the hub's place: the pages that opened it stay
    // below. The navy bar with its title in the middle; its messages in its
    // own green and red.
    s.shellChanges = [](ShellProfile &p) {
        NavyHubLook::bar(p, true);
        p.lightSelection = true; // its own entry on a light highlight, bold
        p.successColor = QColor(0x28, 0xA7, 0x45);
        p.errorColor = QColor(0xDC, 0x35, 0x45);
        const QString dashboard = ShellMenu::dashboardScreen(BusinessKind::Gym);
        for (MenuEntry &e : p.menu)
            if (e.action == MenuAction::ResetTo && e.screen == dashboard)
                e.action = MenuAction::Replace;
    };
    return s;
}

} // namespace

TESSA_SCREENS(registerSaleScreens)
{
    for (const BusinessKind kind : SaleDesks::kinds()) {
        const SaleDeskNames names = SaleDesks::namesOf(kind).value();
        ScreenCatalogue::add({names.saleScreen, kind, {}, names.saleTitle,
                              [kind](const ScreenContext &c) { return new CounterSalePage(SaleDesks::of(kind), c); }});
        ScreenCatalogue::add({names.listScreen, kind, {}, names.listTitle,
                              [kind](const ScreenContext &c) { return new SalesListPage(SaleDesks::of(kind), c); }});
        PageSecurity::guard(names.listScreen, kind, PageSecurity::Page::Sales);
    }
    ScreenCatalogue::add({QStringLiteral("CreateSalesInfoScreen"), BusinessKind::Gym, QStringLiteral("/createsalesinfo"),
                          QStringLiteral("Sales Create/View"),
                          [](const ScreenContext &) { return new RecordHubScreen(gymSalesHub()); }});
}
