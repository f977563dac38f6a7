#pragma once
#include "models/business_kind.h"
#include "ui/bin_tabs/bin_setup.h"

#include <QList>
#include <QStringList>

// The tabs of each business's deleted-records bin. Each feature adds the
// tabs of its record kinds from a registration function of its own
// (TESSA_CLIENT_BIN_TABS); `order` places a tab among the kind's others (the bin
// shows them by it, the numbers running in tens as the stand-in's do).
// The functions run when a bin is asked for, not with the screens': a tab
// is a good many texts and rules, and a session opens one kind's bin if any.
namespace DeletedBins {

// From a registration function, as it runs.
void addTab(BusinessKind kind, int order, BinTab tab);
bool addRegistration(void (*registration)());
QList<void (*)()> registrationFunctions();
// The kind's tabs, in their order.
QList<BinTab> tabsOf(BusinessKind kind);
// What is wrong with the tabs added: two in one place, two of one key in a
// kind's bin; empty when none.
QStringList registrationFaults();

} // namespace DeletedBins

// Defines a feature's bin-tab registration function; kept with the
// library's other run-once code, as the screens' are.
//   TESSA_CLIENT_BIN_TABS(registerMemberBinTabs) { DeletedBins::addTab(...); }
#define TESSA_CLIENT_BIN_TABS(function)                                                                                       \
    [[gnu::cold]] static void function();                                                                              \
    [[maybe_unused]] static const bool function##Added = DeletedBins::addRegistration(&function);                      \
    static void function()
