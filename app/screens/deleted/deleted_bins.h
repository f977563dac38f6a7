#pragma once
#include "models/business_kind.h"
#include "ui/bin_tabs/bin_setup.h"

// The deleted-records bin of each business kind, as the bin kit's setup.
namespace DeletedBins {

const BinSetup &of(BusinessKind kind);

} // namespace DeletedBins
