// The support centre and the ticket list under every business kind.
#include "active_tickets_screen.h"
#include "customer_support_screen.h"
#include "ui/screen_catalogue.h"

// Adds the support centre and the ticket list to the screen catalogue, once for each business
// kind, with a factory that makes the page from its context.
TESSA_SCREENS(registerSupportScreens)
{
    for (const BusinessKind kind : BusinessKinds::all()) {
        // The gym's menu opens this page by route, so the string must match the one in the gym's
        // support entry; the other kinds register an empty route.
        const QString route = kind == BusinessKind::Gym ? QStringLiteral("/customer_support") : QString();
        ScreenCatalogue::add({QStringLiteral("CustomerSupportScreen"), kind, route, Support::Desk::of(kind).menuEntry,
                              [](const ScreenContext &c) { return new CustomerSupportScreen(c); }});
        ScreenCatalogue::add({QStringLiteral("ActiveTicketsScreen"), kind, QString(), QStringLiteral("Active Tickets"),
                              [](const ScreenContext &c) { return new ActiveTicketsScreen(c); }});
    }
}
