// Where the drawer and search palette entries of screens/sales/sale_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(sale,
    {
        {BusinessKind::Gym, "", "Sales Create/View", "/createsalesinfo", "/inventoryinfo"},
        {BusinessKind::Hotel, "", "Sales", "SalesInfoScreen", "StaffListInfoScreen"},
        {BusinessKind::Library, "", "Sales", "sales", "LibMattenInfoScreen"},
        {BusinessKind::Library, "sales", "Create Sales", "LibraryCreateSalesScreen", ""},
        {BusinessKind::Library, "sales", "View Sales", "LibraryViewSalesScreen", "LibraryCreateSalesScreen"},
    },
    {
        {BusinessKind::Gym, "Create Product Sales", "create_product_sales", "Product Inventory"},
        {BusinessKind::Gym, "Sales Details", "SalesDetailsScreen", "Inventory View"},
        {BusinessKind::Hotel, "Sales", "SalesPage", "Generate Bill"},
        {BusinessKind::Hotel, "Sales Records", "SalesRecordsScreen", "Inventory"},
    })
