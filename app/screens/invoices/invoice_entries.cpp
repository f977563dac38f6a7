// The invoices' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// Registers the invoice screens for three kinds of business when the screen catalogue is filled.
// Gym, Institute and Library each get an "Invoice" group in the drawer with a create and a view
// entry beneath it, and the entries lead to the same two screen names throughout. Only Institute
// also gets rows in the search catalogue here.
TESSA_SCREENS(registerInvoiceEntries)
{
    ShellMenu::add(BusinessKind::Gym, 60, ShellMenu::group(ShellIcons::ReceiptLong, "Invoice", "invoice"));
    // The key "invoice" must match the last argument of the group above, since it is what ties the
    // entry to that group. The 0 and 10 count within the group, apart from the group's own 60.
    ShellMenu::addTo(BusinessKind::Gym, QStringLiteral("invoice"), 0, ShellMenu::entry(ShellIcons::AddCircle, "Create Invoice", "CreateInvoiceScreen"));
    ShellMenu::addTo(BusinessKind::Gym, QStringLiteral("invoice"), 10, ShellMenu::entry(ShellIcons::Visibility, "View Invoice", "ViewInvoiceScreen"));
    ShellMenu::add(BusinessKind::Institute, 70, ShellMenu::group(ShellIcons::RequestQuote, "Invoice", "invoice"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("invoice"), 0, ShellMenu::entry(ShellIcons::NoteAdd, "Create Invoice", "CreateInvoiceScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("invoice"), 10, ShellMenu::entry(ShellIcons::ReceiptLong, "View Invoice", "ViewInvoiceScreen"));
    ShellMenu::add(BusinessKind::Library, 60, ShellMenu::group(ShellIcons::ReceiptLong, "Invoice", "invoice"));
    ShellMenu::addTo(BusinessKind::Library, QStringLiteral("invoice"), 0, ShellMenu::entry(ShellIcons::NoteAdd, "Create Invoice", "CreateInvoiceScreen"));
    ShellMenu::addTo(BusinessKind::Library, QStringLiteral("invoice"), 10, ShellMenu::entry(ShellIcons::PdfDocument, "View Invoice", "ViewInvoiceScreen"));
    using namespace SearchCatalogueRows;
    // The screen names repeat those of the drawer entries, so renaming a screen means changing
    // both places.
    SearchCatalogue::add(BusinessKind::Institute, 340, pageEntry("Create Invoice", "Generate a new invoice for a customer or student", "Invoices", asset("assets/feature_invoices.png"), "CreateInvoiceScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 350, pageEntry("View Invoices", "Browse, download, share and manage all invoices", "Invoices", asset("assets/feature_invoices.png"), "ViewInvoiceScreen"));
}
