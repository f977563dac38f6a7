// Where the drawer and search palette entries of screens/dashboards/hotel/bills/hotel_bill_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(hotel_bill,
    {
        {BusinessKind::Hotel, "", "Create Bill", "CreateBillScreen", "GuestInfoScreen"},
    },
    {
        {BusinessKind::Hotel, "Change Fees Template", "change_template", "Create Inventory"},
        {BusinessKind::Hotel, "Generate Bill", "HotelFeesCreateScreen", "Advance Booking Result And Create Full Entry"},
        {BusinessKind::Hotel, "Bills & Receipts", "HotelBillReceiptListScreen", "Profit/Loss"},
    })
