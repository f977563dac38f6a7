// The expense screens: one entry page, under each business kind's name for
// it, from the kind's table of expense types and rules.
#include "expense_entry_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerExpenseScreens)
{
    for (const BusinessKind kind : {BusinessKind::Gym, BusinessKind::Hotel, BusinessKind::Institute, BusinessKind::Library}) {
        const Expenses::Desk &desk = Expenses::Desk::of(kind);
        const QString route = kind == BusinessKind::Gym         ? QStringLiteral("/gym_expensee")
                              : kind == BusinessKind::Institute ? QStringLiteral("/expensee")
                                                                : QString();
        ScreenCatalogue::add({desk.screenName, kind, route, QStringLiteral("Expense Management"),
                              [](const ScreenContext &c) { return new ExpenseEntryScreen(c); }});
    }
}
