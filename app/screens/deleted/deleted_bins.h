#pragma once
#include "models/business_kind.h"
#include "ui/bin_tabs/bin_setup.h"

// The deleted-records bin of each business kind, as the bin kit's setup.
namespace DeletedBins {

// The whole bin, with the tabs the features added (read once the
// registrations have run: never from a registration function).
const BinSetup &of(BusinessKind kind);
// The bin's own part (its names, path, colours, first tab), without tabs:
// what the catalogue registers the bin's screen by.
BinSetup withoutTabs(BusinessKind kind);

} // namespace DeletedBins
