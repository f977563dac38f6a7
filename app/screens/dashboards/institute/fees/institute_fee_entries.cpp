// The institute fees' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// Screens are named here by plain strings that have to match the names in the screen catalogue
// letter for letter; the compiler can't notice a misspelt one.
TESSA_SCREENS(registerInstituteFeeEntries)
{
    // "createFees" is the key by which the addTo calls below find this group, while "Create
    // Student Fees" is just its label. The label can change alone; the key can't.
    ShellMenu::add(BusinessKind::Institute, 20, ShellMenu::group(ShellIcons::RecentActors, "Create Student Fees", "createFees"));
    // Places go up in tens within the group, so a new entry can be put between two others, at 5
    // for instance, without renumbering.
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("createFees"), 0, ShellMenu::entry(ShellIcons::PersonSearch, "Create Fees by Prefill Student Details", "StudentFeesByDetails"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("createFees"), 10, ShellMenu::entry(ShellIcons::NoteAdd, "Create Fees", "StudentFeesCreate"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("createFees"), 20, ShellMenu::entry(ShellIcons::SwapHoriz, "Change Fees Template", "ChangeFeesTemplateScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("createFees"), 30, ShellMenu::entry(ShellIcons::ReceiptLong, "Receipt Data", "ReceiptListScreen"));
    ShellMenu::add(BusinessKind::Institute, 30, ShellMenu::group(ShellIcons::SendAndArchive, "Send Fees Reminder", "feesReminder"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("feesReminder"), 0, ShellMenu::entry(ShellIcons::List, "Fees Reminders List", "FeesReminderListScreen"));
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("feesReminder"), 10, ShellMenu::entry(ShellIcons::BellRinging, "Reminders Details", "ViewRemindersScreen"));
    // The receipt list is in the drawer twice, as "Receipt Data" under "createFees" and here under
    // "financial". With the search row below, three places name ReceiptListScreen.
    ShellMenu::addTo(BusinessKind::Institute, QStringLiteral("financial"), 10, ShellMenu::entry(ShellIcons::ReceiptLong, "View Receipts", "ReceiptListScreen"));
    using namespace SearchCatalogueRows;
    using SearchCatalogue::textArg;
    // A form row carries an action id, not a screen. The id is tied to its screen by the
    // formAction calls further down: "create_fees" leads to StudentFeesCreate. A form row added
    // here needs such an action too.
    SearchCatalogue::add(BusinessKind::Institute, 10, formEntry("Create Student Fees With Details", "Create Fees By Using Student Details", "Institute Dashboard", folder("studentfeesbydetails.jpg"), "student_fees_details", userArgs));
    SearchCatalogue::add(BusinessKind::Institute, 20, formEntry("Fee Reminders", "Create and manage fee payment reminders", "Institute Dashboard", folder("fee-reminder.jpg"), "fee_reminders", userArgs));
    SearchCatalogue::add(BusinessKind::Institute, 40, formEntry("Create Fees", "Generate fee receipts for students", "Institute Dashboard", folder("fees-icon-design-free-vector.jpg"), "create_fees", userArgs));
    SearchCatalogue::add(BusinessKind::Institute, 50, formEntry("Change Fees Template", "Select different fee receipt designs", "Institute Dashboard", folder("Charging-Environmental-Fees.JPEG"), "change_template", templateArgs("currentTemplateId")));
    // Page rows name their screen directly, so they have no action below.
    SearchCatalogue::add(BusinessKind::Institute, 140, pageEntry("Fees Reminders", "Manage student fee reminders", "Institute Show Data", folder("see-fees-list.jpg"), "FeesReminderListScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 160, pageEntry("Receipts", "View and manage payment receipts", "Institute Show Data", folder("Benefits-of-using-fee-management-software-in-schools.jpeg"), "ReceiptListScreen"));
    SearchCatalogue::add(BusinessKind::Institute, 230, pageEntry("Reminders", "View and manage your reminders", "Institute Show Data", folder("fee_reminder_details.png"), "ViewRemindersScreen"));
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("student_fees_details", "StudentFeesByDetails"));
    // "Fee Reminders" opens the list of fee reminders rather than nothing.
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("fee_reminders", "FeesReminderListScreen"));
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("create_fees", "StudentFeesCreate"));
    // "currentTemplateId" is the argument ChangeFeesTemplateScreen reads in the catalogue, where 1
    // stands in when it is absent. The search row above uses the same key, so the three have to
    // change together.
    SearchCatalogue::addAction(BusinessKind::Institute, formAction("change_template", "ChangeFeesTemplateScreen", templateChoice("currentTemplateId")));
}
