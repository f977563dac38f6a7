// The expense screens: one entry page and one list page, under each
// business kind's names for them, from the kind's tables.
#include "expense_entry_screen.h"
#include "expense_list.h"
#include "ui/forms/page_security.h"
#include "ui/screen_catalogue.h"

// Both factories ignore the loop's kind and take what they need from the context they are given
// when the page is built.
TESSA_SCREENS(registerExpenseScreens)
{
    for (const BusinessKind kind : BusinessKinds::all()) {
        const Expenses::Desk &desk = Expenses::Desk::of(kind);
        QString route;
        switch (kind) {
        case BusinessKind::Gym: route = QStringLiteral("/gym_expensee"); break;
        case BusinessKind::Institute: route = QStringLiteral("/expensee"); break;
        // These two kinds keep an empty route, so their entry page is registered by screen name
        // alone.
        case BusinessKind::Hotel:
        case BusinessKind::Library: break;
        }
        ScreenCatalogue::add({desk.screenName, kind, route, QStringLiteral("Expense Management"),
                              [](const ScreenContext &c) { return new ExpenseEntryScreen(c); }});
        ScreenCatalogue::add({ExpenseLists::Look::of(kind).screenName, kind, {}, QStringLiteral("View Expenses"),
                              [](const ScreenContext &c) { return new ExpenseListPage(c); }});
        // The guard must use the same name and kind as the list's registration above. The entry
        // page gets no guard here.
        PageSecurity::guard(ExpenseLists::Look::of(kind).screenName, kind, PageSecurity::Page::Expenses);
    }
}
