// Where the drawer and search palette entries of screens/inventory/inventory_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(inventory,
    {
        {BusinessKind::Gym, "", "Inventory Details", "/inventoryinfo", "/gym_expensee"},
        {BusinessKind::Institute, "", "Institute Inventory", "instituteInventory", "completedStudents"},
        {BusinessKind::Institute, "instituteInventory", "Create Inventory", "InstituteInventoryScreen", ""},
        {BusinessKind::Institute, "instituteInventory", "View Inventory", "ViewInstituteInventoryScreen", "InstituteInventoryScreen"},
        {BusinessKind::Library, "", "Library Inventory", "InventoryInfoScreen", "EmployeeInfoScreen"},
    },
    {
        {BusinessKind::Gym, "Product Inventory", "product_inventory", "Change Fees Template"},
        {BusinessKind::Gym, "Inventory View", "ViewInventoryScreen", "Expenses"},
        {BusinessKind::Hotel, "Create Inventory", "create_inventory", "Create Staff List"},
        {BusinessKind::Hotel, "Inventory", "InventoryViewScreen", "Room Data"},
        {BusinessKind::Institute, "Create Inventory", "InstituteInventoryScreen", "Dashboard Overview"},
        {BusinessKind::Institute, "View Inventory", "ViewInstituteInventoryScreen", "Create Inventory"},
        {BusinessKind::Library, "Library Inventory", "LibraryInventoryScreen", "Save Notes"},
        {BusinessKind::Library, "Library Inventory Data", "LibraryInventoryShowScreen", "Notes"},
    })
