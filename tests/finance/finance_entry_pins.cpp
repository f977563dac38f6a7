// Where the drawer and search palette entries of screens/finance/finance_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(finance,
    {
        {BusinessKind::Gym, "", "Financial Data", "/gymfinancialdata", "/gymfeesreminderinfo"},
        {BusinessKind::Hotel, "", "Financial Data", "FinancialDataScreen", "AdvanceInfoScreen"},
        {BusinessKind::Institute, "", "Financial Management", "financial", "queryForm"},
        {BusinessKind::Institute, "financial", "Profit/Loss Analysis", "ProfitLossScreen", ""},
        {BusinessKind::Library, "", "Financial Data", "FinancialDataScreen", "BookInfoScreen"},
    },
    {
        {BusinessKind::Gym, "Profit/Loss Analysis", "GymProfitLossScreen", "Member Fees List"},
        {BusinessKind::Hotel, "Profit/Loss", "HotelProfitLossScreen", "Guest Data"},
        {BusinessKind::Institute, "Profit/Loss", "ProfitLossScreen", "Fees Reminders"},
        {BusinessKind::Library, "Profit Loss", "LibraryProfitLossScreen", "Fees List"},
    })
