// The invoice screens, one entry each for every business kind: the kind's
// sidebar, palette and dashboard cards open them by name.
#include "create_invoice_screen.h"
#include "view_invoice_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerInvoiceScreens)
{
    ScreenCatalogue::add({"CreateInvoiceScreen", std::nullopt, {}, "Create Invoice",
                          [](const ScreenContext &c) { return new CreateInvoiceScreen(c); }});
    ScreenCatalogue::add({"ViewInvoiceScreen", std::nullopt, {}, "View Invoices",
                          [](const ScreenContext &c) { return new ViewInvoiceScreen(c); }});
}
