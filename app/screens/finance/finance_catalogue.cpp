// The profit and loss pages of every kind and the financial data hubs in
// the screen catalogue.
#include "financial_hubs.h"
#include "profit_loss_page.h"
#include "ui/forms/page_security.h"
#include "ui/screen_catalogue.h"

// Every kind gets a guarded profit and loss page; the hubs are added without a guard of their own.
TESSA_SCREENS(registerFinanceScreens)
{
    for (const BusinessKind kind : BusinessKinds::all()) {
        const ProfitLossSetup &setup = ProfitLossSetup::of(kind);
        ScreenCatalogue::add({setup.screenName, kind, {}, setup.title,
                              [kind](const ScreenContext &c) { return new ProfitLossPage(ProfitLossSetup::of(kind), c); }});
        PageSecurity::guard(setup.screenName, kind, PageSecurity::Page::ProfitLoss);
    }
    // The factory copies the hub, because the list from all() is gone once this loop ends and the
    // page is built later. Only the gym's hub has a route.
    for (const RecordHubSetup &hub : FinancialHubs::all())
        ScreenCatalogue::add({hub.screenName, hub.kind, hub.kind == BusinessKind::Gym ? QStringLiteral("/gymfinancialdata") : QString(),
                              hub.title, [hub](const ScreenContext &) { return FinancialHubs::make(hub); }});
}
