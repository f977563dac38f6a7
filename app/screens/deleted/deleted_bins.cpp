// Each business's bin: its path, its colours and the tab it opens on. The
// tabs themselves come from the features that keep the records
// (DeletedBins::addTab, in each feature's *_bin_tabs.cpp).
#include "deleted_bins.h"

#include "ui/bin_tabs/bin_tabs.h"

#include <array>
#include <optional>

namespace DeletedBins {

BinSetup withoutTabs(BusinessKind kind)
{
    BinSetup s;
    s.kind = kind;
    switch (kind) {
    case BusinessKind::Gym:
        s.screenName = QStringLiteral("GymUserDeletedDataScreen");
        s.path = QStringLiteral("/institute/gym_user_deleted_data");
        s.firstTab = QStringLiteral("receipts");
        s.rootPrefixes = {QStringLiteral("receipts/")};
        break;
    case BusinessKind::Hotel:
        s.screenName = QStringLiteral("UserDeletedDataScreen");
        s.path = QStringLiteral("/institute/user_deleted_data");
        s.firstTab = QStringLiteral("guests");
        s.bandStart = QColor(0x6A, 0x11, 0xCB);
        s.bandEnd = QColor(0x25, 0x75, 0xFC);
        s.afterRestore = BinSetup::AfterRestore::Reload;
        break;
    case BusinessKind::Institute:
        s.screenName = QStringLiteral("InstituteUserDeletedDataScreen");
        s.path = QStringLiteral("/institute/institute_user_deleted_data");
        s.firstTab = QStringLiteral("receipts");
        s.bandStart = QColor(0x02, 0x2F, 0x40);
        s.bandEnd = QColor(0x38, 0xAE, 0xCC);
        s.ink = QColor(0x2D, 0x37, 0x48);
        break;
    case BusinessKind::Library:
        s.screenName = QStringLiteral("LibraryUserDeletedDataScreen");
        s.path = QStringLiteral("/institute/library_user_deleted_data");
        s.firstTab = QStringLiteral("members");
        s.tabWidth = 104;
        s.narrowTabWidth = 92;
        break;
    }
    return s;
}

namespace {

BinSetup deletedBinOf(BusinessKind kind)
{
    BinSetup s = withoutTabs(kind);
    s.tabs = tabsOf(kind);
    return s;
}

} // namespace

const BinSetup &of(BusinessKind kind)
{
    // One bin per kind, in all()'s order, made the first time it is asked for.
    static std::array<std::optional<BinSetup>, BusinessKinds::all().size()> bins;
    for (std::size_t i = 0; i < bins.size(); ++i)
        if (BusinessKinds::all()[i] == kind) {
            if (!bins[i])
                bins[i] = deletedBinOf(kind);
            return *bins[i];
        }
    BusinessKinds::outOfRange(kind);
}

} // namespace DeletedBins
