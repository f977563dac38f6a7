// The deleted-records bin of every business kind, under the names the
// support desks and the sidebars open it by.
#include "deleted_bins.h"
#include "screens/deleted/bin_page.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerDeletedDataScreens)
{
    for (const BusinessKind kind : BusinessKinds::all()) {
        // The tabs are the features' (added by their own registrations), so
        // the whole bin is read when the screen opens.
        const BinSetup bin = DeletedBins::withoutTabs(kind);
        ScreenCatalogue::add({bin.screenName, kind, {}, bin.title, [kind](const ScreenContext &c) {
                                  return new BinPage(DeletedBins::of(kind), c.user.userId, c.user.email);
                              }});
    }
}
