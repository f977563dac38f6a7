// Where the drawer and search palette entries of screens/invoices/invoice_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(invoice,
    {
        {BusinessKind::Gym, "", "Invoice", "invoice", "/gymfinancialdata"},
        {BusinessKind::Gym, "invoice", "Create Invoice", "CreateInvoiceScreen", ""},
        {BusinessKind::Gym, "invoice", "View Invoice", "ViewInvoiceScreen", "CreateInvoiceScreen"},
        {BusinessKind::Institute, "", "Invoice", "invoice", "financial"},
        {BusinessKind::Institute, "invoice", "Create Invoice", "CreateInvoiceScreen", ""},
        {BusinessKind::Institute, "invoice", "View Invoice", "ViewInvoiceScreen", "CreateInvoiceScreen"},
        {BusinessKind::Library, "", "Invoice", "invoice", "FeesReminderInfoScreen"},
        {BusinessKind::Library, "invoice", "Create Invoice", "CreateInvoiceScreen", ""},
        {BusinessKind::Library, "invoice", "View Invoice", "ViewInvoiceScreen", "CreateInvoiceScreen"},
    },
    {
        {BusinessKind::Institute, "Create Invoice", "CreateInvoiceScreen", "View Inventory"},
        {BusinessKind::Institute, "View Invoices", "ViewInvoiceScreen", "Create Invoice"},
    })
