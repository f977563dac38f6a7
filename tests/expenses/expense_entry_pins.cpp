// Where the drawer and search palette entries of screens/expenses/expense_entries.cpp stand, by kind:
// each with its title, what it opens and the entry it follows. The shell
// and palette tests hold them against every kind's menu and catalogue.
#include "entry_pins.h"

TESSA_ENTRY_PINS(expense,
    {
        {BusinessKind::Gym, "", "Expenses", "/gym_expensee", "invoice"},
        {BusinessKind::Hotel, "", "Expenses", "HotelExpenseeScreen", "FinancialDataScreen"},
        {BusinessKind::Institute, "financial", "View Expenses", "GetExpensesScreen", "ReceiptListScreen"},
        {BusinessKind::Institute, "", "Expenses Management", "ExpenseeScreen", "invoice"},
        {BusinessKind::Library, "", "Expenses", "LibraryExpenseeScreen", "MemberInfoScreen"},
    },
    {
        {BusinessKind::Gym, "Expenses", "GetExpensesScreen", "Member Fees Reminder"},
        {BusinessKind::Gym, "Add Expense", "GymExpenseeScreen", "App Home Page"},
        {BusinessKind::Gym, "View All Expenses", "GetExpensesScreen", "Add Expense"},
        {BusinessKind::Hotel, "Expenses", "HotelExpenseViewScreen", "Bills & Receipts"},
        {BusinessKind::Hotel, "Add Expense", "HotelExpenseeScreen", "View Application Official Page"},
        {BusinessKind::Hotel, "View All Expenses", "HotelExpenseViewScreen", "Add Expense"},
        {BusinessKind::Institute, "Expenses", "GetExpensesScreen", "Receipts"},
        {BusinessKind::Institute, "Add Expense", "ExpenseeScreen", "View Application Official Page"},
        {BusinessKind::Library, "Expenses", "GetExpensesScreen", "Fees Record"},
        {BusinessKind::Library, "Add Expense", "LibraryExpenseeScreen", "Refer a Friend"},
        {BusinessKind::Library, "View All Expenses", "GetExpensesScreen", "Add Expense"},
    })
