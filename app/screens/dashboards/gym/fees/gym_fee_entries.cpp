// The gym fees' entries in the drawer and the search palette, by kind; the
// numbers place them among the kind's other entries.
#include "ui/screen_catalogue.h"
#include "ui/shell/search_catalogue_rows.h"
#include "ui/shell/shell_glyphs.h"
#include "ui/shell/shell_menu.h"

// Adds the gym's fee screens to two separate lists, the drawer's menu and the search catalogue.
// Each has its own order numbers, so 30 in one says nothing about 30 in the other.
TESSA_SCREENS(registerGymFeeEntries)
{
    // The route is the same text as ownMenuKey in the hub's setup, /gymcreatefeesinfo; change both
    // together.
    ShellMenu::add(BusinessKind::Gym, 30, ShellMenu::routed(ShellIcons::ReceiptLong, "Create Member Fees", "/gymcreatefeesinfo"));
    ShellMenu::add(BusinessKind::Gym, 40, ShellMenu::routed(ShellIcons::Send, "Member Fees Reminder", "/gymfeesreminderinfo"));
    using namespace SearchCatalogueRows;
    using SearchCatalogue::textArg;
    // A form entry carries an action id, here member_fees, and the formAction below with the same
    // id names the screen to open. An id changed in one place must change in the other.
    SearchCatalogue::add(BusinessKind::Gym, 30, formEntry("Member Fees", "Create member fees by member details", "Gym Dashboard", folder("gymfeesbymember.jpg"), "member_fees", userArgs));
    SearchCatalogue::add(BusinessKind::Gym, 40, formEntry("Create Fees", "Generate fee receipts for Gym Member", "Gym Dashboard", folder("fees-icon-design-free-vector.jpg"), "create_fees", userArgs));
    SearchCatalogue::add(BusinessKind::Gym, 50, formEntry("Change Fees Template", "Select different fee receipt designs", "Gym Dashboard", folder("Charging-Environmental-Fees.JPEG"), "change_template", templateArgs("currentTemplateId")));
    // A page entry names its screen directly and so has no addAction below; the name must equal
    // the one in the screen's page setup, here that of reminderList.
    SearchCatalogue::add(BusinessKind::Gym, 150, pageEntry("Member Fees List", "Track Member Fees Reminder And List", "Gym Show Data", folder("see-fees-list.jpg"), "GymFeeReminderListScreen"));
    SearchCatalogue::add(BusinessKind::Gym, 170, pageEntry("Fees Record", "View Share And Delete Fees Receipt", "Gym Show Data", folder("Benefits-of-using-fee-management-software-in-schools.jpeg"), "GymReceiptListScreen"));
    SearchCatalogue::add(BusinessKind::Gym, 180, pageEntry("Member Fees Reminder", "View fees reminder details", "Gym Show Data", folder("gymfees-reminder.jpg"), "GymViewReminderScreen"));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("member_fees", "CreateFeesMemberScreen"));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("create_fees", "GymFeesCreateScreen"));
    SearchCatalogue::addAction(BusinessKind::Gym, formAction("change_template", "TemplateSelectionScreen", templateChoice("currentTemplateId"), true));
}
