// The inventory screens of every kind of business in the screen catalogue,
// under the names the menus, hubs, cards and palettes use. The edit (but
// the library's) and the delete are panels over the list, not screens of
// their own.
#include "inventory_pages.h"
#include "inventory_screens.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerInventoryScreens)
{
    for (const BusinessKind business : BusinessKinds::all()) {
        const InventoryPages::Names names = InventoryPages::namesOf(business);
        ScreenCatalogue::add({names.entry, business, {}, {},
                              [business](const ScreenContext &) { return new InventoryEntryScreen(business); }});
        ScreenCatalogue::add({names.list, business, {}, {}, [business](const ScreenContext &) {
                                  return new RecordDirectoryPage(InventoryPages::list(business));
                              }});
        if (!names.hub.isEmpty())
            ScreenCatalogue::add({names.hub, business,
                                  business == BusinessKind::Gym ? QStringLiteral("/inventoryinfo") : QString(), {},
                                  [business](const ScreenContext &) {
                                      return new RecordHubScreen(InventoryPages::hub(business));
                                  }});
    }
    ScreenCatalogue::add({QStringLiteral("EditLibraryInventoryScreen"), BusinessKind::Library, {}, {},
                          [](const ScreenContext &context) {
                              return new RecordFormPage(InventoryPages::libraryEdit(context.args.value("id").toLongLong()));
                          }});
}
