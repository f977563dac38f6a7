#pragma once
#include "search_catalogue.h"
#include "shell_menu.h"

#include <QStringList>

// What the features registered, checked as the screens' library loads, before
// its first page: a kind's drawer or search entry that names a screen the kind
// has no page of would reach, when chosen, a table that serves only other
// kinds (or nothing at all).
namespace EntryChecks {
// The faults of one kind's drawer, palette entries and palette forms.
QStringList reachFaults(BusinessKind kind, const QList<MenuEntry> &menu, const QList<GlobalSearchEntry> &palette,
                        const QList<SearchFormAction> &forms);
// The same for what the features registered for the kind.
QStringList faults(BusinessKind kind);
// Every kind's, the drawer's, palette's and bins' places and keys, and the
// screens page security guards.
QStringList allFaults();
// Ends the program naming them, if there are any.
void stopOnFaults();
} // namespace EntryChecks
