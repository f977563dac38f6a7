// The institute's fee screens in the screen catalogue. The receipt form
// takes the picker's student as the argument "prefill"; the template picker
// "userId" and "currentTemplateId" and reports a saved design through the
// context's templateSaved.
#include "fee_receipt_screen.h"
#include "fee_lists.h"
#include "fee_student_picker.h"
#include "screens/dashboards/common/template_picker_screen.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerInstituteFeeScreens)
{
    const auto institute = BusinessKind::Institute;
    ScreenCatalogue::add({"StudentFeesCreate", institute, "/student_fees_create", {}, [](const ScreenContext &c) {
                              return new StudentFeesCreate(c.args.value(QStringLiteral("prefill")).toMap());
                          }});
    ScreenCatalogue::add({"StudentFeesByDetails", institute, {}, {}, [](const ScreenContext &) { return new StudentFeesByDetails; }});
    ScreenCatalogue::add({"ChangeFeesTemplateScreen", institute, {}, {}, [](const ScreenContext &c) {
                              auto *page = new ChangeFeesTemplateScreen(c.args.value(QStringLiteral("userId")).toString(),
                                                                        c.args.value(QStringLiteral("currentTemplateId"), 1).toInt());
                              if (c.templateSaved)
                                  QObject::connect(page, &ChangeFeesTemplateScreen::templateSaved, page, c.templateSaved);
                              return page;
                          }});
    ScreenCatalogue::add({"ReceiptListScreen", institute, {}, {}, [](const ScreenContext &) { return new ReceiptArchivePage(InstituteFeeLists::receiptArchive()); }});
    ScreenCatalogue::add({"FeesReminderListScreen", institute, "/fees_reminder_list", {},
                          [](const ScreenContext &) { return new ReminderListPage(InstituteFeeLists::reminderList()); }});
    ScreenCatalogue::add({"ViewRemindersScreen", institute, {}, {}, [](const ScreenContext &) { return new ReminderRecordsPage(InstituteFeeLists::reminderRecords()); }});
}
