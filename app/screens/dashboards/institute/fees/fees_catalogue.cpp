// The institute's fee screens in the screen catalogue. The receipt form
// takes the picker's student as the argument "prefill"; the template picker
// "userId" and "currentTemplateId"; it tells its opener of a saved design
// through its templateSaved(int) signal.
#include "fee_calls.h"
#include "fee_lists.h"
#include "fee_receipt_form.h"
#include "ui/fees/receipt_form_picker.h"
#include "ui/fees/template_picker.h"
#include "ui/screen_catalogue.h"

TESSA_SCREENS(registerInstituteFeeScreens)
{
    const auto institute = BusinessKind::Institute;
    ScreenCatalogue::add({"StudentFeesCreate", institute, "/student_fees_create", {}, [](const ScreenContext &c) {
                              return new ReceiptFormPage(FeeReceiptForm::kind(), c.args.value(QStringLiteral("prefill")).toMap());
                          }});
    // "Create Student Fees": a student's card opens the fee receipt form filled in
    // with ten texts, "" for what the record lacks.
    ScreenCatalogue::add({"StudentFeesByDetails", institute, {}, {}, [](const ScreenContext &) {
                              ReceiptFormPicker students{
                                  &FeeCalls::feeStudents(), BusinessKind::Institute, "StudentFeesByDetails", "Create Student Fees",
                                  0xe80c /* school */, 0xe80c, "Search student by name, roll number or father name...",
                                  "No student data found", "No student data found for \"%1\"", "StudentFeesCreate", "prefill",
                                  {{"student_name", "name"}, {"roll_number", "roll_number"}, {"email", "email"}, {"contact", "phone"},
                                   {"parent_name", "father_name"}, {"course_name", "course_name"}, {"batch_time", "batch_time"},
                                   {"teacher_name", "teacher_name"}, {"fee_amount", "fee_amount"}, {"course_fee_duration", "course_fee_duration"}}};
                              students.openButton = QStringLiteral("Create Fees");
                              students.pillKey = QStringLiteral("course_name");
                              return students.page();
                          }});
    ScreenCatalogue::add({"ChangeFeesTemplateScreen", institute, {}, {}, [](const ScreenContext &c) {
                              return new ChangeFeesTemplateScreen(c.args.value(QStringLiteral("userId")).toString(),
                                                                  c.args.value(QStringLiteral("currentTemplateId"), 1).toInt());
                          }});
    ScreenCatalogue::add({"ReceiptListScreen", institute, {}, {}, [](const ScreenContext &) { return new ReceiptArchivePage(InstituteFeeLists::receiptArchive()); }});
    ScreenCatalogue::add({"FeesReminderListScreen", institute, "/fees_reminder_list", {},
                          [](const ScreenContext &) { return new ReminderListPage(InstituteFeeLists::reminderList()); }});
    ScreenCatalogue::add({"ViewRemindersScreen", institute, {}, {}, [](const ScreenContext &) { return new ReminderRecordsPage(InstituteFeeLists::reminderRecords()); }});
}
