// The expense screens: one entry page and one list page, under each
// business kind's names for them, from the kind's tables.
#include "expense_entry_screen.h"
#include "expense_list.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerExpenseScreens)
{
    for (const BusinessKind kind : BusinessKinds::all()) {
        const Expenses::Desk &desk = Expenses::Desk::of(kind);
        const QString route = kind == BusinessKind::Gym         ? QStringLiteral("/gym_expensee")
                              : kind == BusinessKind::Institute ? QStringLiteral("/expensee")
                                                                : QString();
        ScreenCatalogue::add({desk.screenName, kind, route, QStringLiteral("Expense Management"),
                              [](const ScreenContext &c) { return new ExpenseEntryScreen(c); }});
        ScreenCatalogue::add({ExpenseLists::Look::of(kind).screenName, kind, {}, QStringLiteral("View Expenses"),
                              [](const ScreenContext &c) { return new ExpenseListPage(c); }});
    }
}
