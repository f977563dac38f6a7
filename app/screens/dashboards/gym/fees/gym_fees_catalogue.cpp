// The gym's fee screens in the screen catalogue. The receipt form takes the
// picker's member as the argument "memberData"; the design picker "userId"
// and "currentTemplateId" (the signed-in account's without them); it tells
// its opener of a saved design through its templateSaved(int) signal.
#include "gym_fee_hubs.h"
#include "gym_fee_lists.h"
#include "gym_receipt_form.h"
#include "ui/fees/template_picker.h"
#include "ui/screen_catalogue.h"
#include "ui/tokens.h"

TESSA_SCREENS(registerGymFeeScreens)
{
    const auto gym = BusinessKind::Gym;
    ScreenCatalogue::add({"GymFeesCreateScreen", gym, {}, {}, [](const ScreenContext &c) {
                              return new ReceiptFormPage(GymReceiptForm::kind(), c.args.value(QStringLiteral("memberData")).toMap());
                          }});
    // "Create Member Fees": a member's card opens the receipt form filled in for them.
    ScreenCatalogue::add({"CreateFeesMemberScreen", gym, "/createfees_member", {},
                          [](const ScreenContext &) { return GymFeeLists::memberPicker().page(); }});
    ScreenCatalogue::add({"GymFeeReminderListScreen", gym, {}, {}, [](const ScreenContext &) { return new ReminderListPage(GymFeeLists::reminderList()); }});
    ScreenCatalogue::add({"GymViewReminderScreen", gym, {}, {}, [](const ScreenContext &) { return new ReminderRecordsPage(GymFeeLists::reminderRecords()); }});
    ScreenCatalogue::add({"GymCreateFeesInfoScreen", gym, "/gymcreatefeesinfo", {},
                          [](const ScreenContext &) { return new RecordHubScreen(GymFeeHubs::feesHub()); }});
    ScreenCatalogue::add({"GymFeesReminderInfoScreen", gym, "/gymfeesreminderinfo", {},
                          [](const ScreenContext &) { return new RecordHubScreen(GymFeeHubs::remindersHub()); }});
    ScreenCatalogue::add({"GymReceiptListScreen", gym, {}, {}, [](const ScreenContext &) { return new ReceiptArchivePage(GymFeeLists::receiptArchive()); }});
    ScreenCatalogue::add({"TemplateSelectionScreen", gym, {}, {}, [](const ScreenContext &c) {
                              auto *page = new ChangeFeesTemplateScreen(c.args.value(QStringLiteral("userId"), c.user.userId).toString(),
                                                                        c.args.value(QStringLiteral("currentTemplateId"), c.user.selectedTemplate).toInt(),
                                                                        QStringLiteral("GymCreateFeesInfoScreen"), BusinessKind::Gym);
                              page->setObjectName(QStringLiteral("TemplateSelectionScreen"));
                              page->setLook({.title = QStringLiteral("Select Template"),
                                             .heading = QStringLiteral("Choose a fee receipt template:"),
                                             .resendsChosen = true,
                                             .badge = Tokens::TemplatePicker::gymBadge,
                                             .columns = 2,
                                             .ratio = 0.8,
                                             .busy = ChangeFeesTemplateScreen::BusySign::Band,
                                             // The back end's own spelling of its files.
                                             .previewPrefix = QStringLiteral("gymtemplete"),
                                             .previewFailure = ChangeFeesTemplateScreen::PreviewFailure::Icon});
                              return page;
                          }});
}
