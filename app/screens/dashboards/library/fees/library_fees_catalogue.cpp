// The library's fee screens in the screen catalogue. The receipt form takes
// the picker's member as the argument "memberData".
#include "library_fee_hubs.h"
#include "library_fee_lists.h"
#include "library_receipt_form.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerLibraryFeeScreens)
{
    const auto library = BusinessKind::Library;
    ScreenCatalogue::add({"LibraryFeesCreateScreen", library, {}, {}, [](const ScreenContext &c) {
                              return new ReceiptFormPage(LibraryReceiptForm::kind(), c.args.value(QStringLiteral("memberData")).toMap());
                          }});
    // "Create Member Fees": a member's card opens the receipt form with seven of the member's texts.
    ScreenCatalogue::add({"LibraryMemberFeesCreateScreen", library, {}, {},
                          [](const ScreenContext &) { return LibraryFeeLists::memberPicker().page(); }});
    ScreenCatalogue::add({"LibraryReceiptListScreen", library, {}, {},
                          [](const ScreenContext &) { return new ReceiptArchivePage(LibraryFeeLists::receiptArchive()); }});
    ScreenCatalogue::add({"LibraryFeesReminderListScreen", library, {}, {},
                          [](const ScreenContext &) { return new ReminderListPage(LibraryFeeLists::reminderList()); }});
    ScreenCatalogue::add({"LibraryViewReminderScreen", library, {}, {},
                          [](const ScreenContext &) { return new ReminderRecordsPage(LibraryFeeLists::reminderRecords()); }});
    ScreenCatalogue::add({"CreateFeesInfoScreen", library, {}, {}, [](const ScreenContext &) { return new RecordHubScreen(LibraryFeeHubs::feesHub()); }});
    ScreenCatalogue::add({"FeesReminderInfoScreen", library, {}, {},
                          [](const ScreenContext &) { return new RecordHubScreen(LibraryFeeHubs::remindersHub()); }});
}
