#pragma once
#include "models/business_kind.h"
#include "ui/bin_tabs/bin_setup.h"

#include <QList>
#include <QStringList>

// The tabs of each business's deleted-records bin. Each feature adds the
// tabs of its record kinds from its registration function (TESSA_SCREENS),
// beside its screens; `order` places a tab among the kind's others (the bin
// shows them by it, the numbers running in tens as the stand-in's do).
namespace DeletedBins {

void addTab(BusinessKind kind, int order, BinTab tab);
// The kind's tabs, in their order.
QList<BinTab> tabsOf(BusinessKind kind);
// What is wrong with the tabs added: two in one place, two of one key in a
// kind's bin; empty when none.
QStringList registrationFaults();

} // namespace DeletedBins
