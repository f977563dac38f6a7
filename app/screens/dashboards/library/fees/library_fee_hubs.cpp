/*
 * Builds the setups of two library hub pages, each a grid of cards that lead to other screens by
 * name. Each function fills a fresh RecordHubSetup and returns it by value, so the two share no
 * state and a change to one leaves the other alone. Within a function the order counts where a
 * later step works on what an earlier one put in, as with the cards and their icons.
 */
#include "library_fee_hubs.h"

#include "ui/shell/shell_profile.h"
#include "ui/snack_bar.h"

namespace LibraryFeeHubs {

RecordHubSetup feesHub()
{
    RecordHubSetup s;
    s.kind = BusinessKind::Library;
    s.screenName = QStringLiteral("CreateFeesInfoScreen");
    s.title = QStringLiteral("Create Fees");
    // Must stay equal to the key of the drawer entry registered for this hub in
    // library_fee_entries.cpp.
    s.ownMenuKey = QStringLiteral("CreateFeesInfoScreen");
    s.ownEntryStays = true;
    s.loadingIcon = 0xef6e; // receipt
    s.heading = QStringLiteral("Fees Management");
    s.headingLine = QStringLiteral("Create and manage fees for library members");
    s.welcomePanel = false;
    s.cards = {
        {"Create Fees By Member", "Generate Library Member Fees Receipt By Details", "/institute/folder_images/librarymemberfees.jpg", {},
         "LibraryMemberFeesCreateScreen"},
        {"Create Fees", "Generate fee receipts for members", "/institute/folder_images/fees-icon-design-free-vector.jpg", {},
         "LibraryFeesCreateScreen"},
        {"Change Fees Template", "Select different fee receipt designs", "/institute/folder_images/Charging-Environmental-Fees.JPEG", {},
         "LibraryTemplateSelector"},
    };
    // Three colours for three cards; remindersHub() passes two for its two.
    s.onLibraryGlass({QColor(0x3F, 0x51, 0xB5), QColor(0x00, 0x96, 0x88), QColor(0xF5, 0x7C, 0x00)}, 1.1, 1.1);
    // Three from a grid of 900.
    s.columnsAbove = {{900, 3}, {600, 2}};
    // Comes after onLibraryGlass so that no per-column ratio set up to this point is left.
    s.ratioByColumns.clear();
    s.picturesFit = true;
    s.glassScrollBar = true;
    s.tips.title = QStringLiteral("Quick Tips");
    s.tips.titleIcon = 0xe88e; // info
    // The tip lines carry their own "•" in the text, so a mark added to each would double it.
    s.tips.lineMarks = false;
    s.tips.glass = true;
    s.tips.lines = {QStringLiteral("• Create Fees By Member: Generate fees for individual members"),
                    QStringLiteral("• Create Fees: Generate bulk fees or general fee receipts"),
                    QStringLiteral("• Change Fees Template: Customize receipt designs"),
                    QStringLiteral("• All fee receipts can be downloaded and shared")};
    s.cardsNeedOnline = true;
    s.offlineTapSays = true;
    s.keepsTemplate = true;
    s.updateNotice = true;
    s.offlineBannerInColumn = true;
    // Captures nothing, so it can be kept and run after this function has returned; it changes the
    // profile it is handed in place.
    s.shellChanges = [](ShellProfile &p) {
        p.glassAppBar = true;
        p.titleSize = 18;
        p.compactTitleSize = 16;
        p.useLibraryOfflineLook();
    };
    return s;
}

// Unlike feesHub(), greets with a welcome text in place of a heading, and has no tips.
RecordHubSetup remindersHub()
{
    RecordHubSetup s;
    s.kind = BusinessKind::Library;
    s.screenName = QStringLiteral("FeesReminderInfoScreen");
    s.title = QStringLiteral("Fees & Reminder Info");
    s.ownMenuKey = QStringLiteral("FeesReminderInfoScreen");
    s.ownEntryStays = true;
    s.loadingIcon = 0xe8b0; // receipt
    s.welcome = QStringLiteral("Manage Fees and Reminders");
    s.glassWelcome = true;
    s.cards = {
        {"Fees List", "View Fees List and send reminder", "/institute/folder_images/see-fees-list.jpg", {}, "LibraryFeesReminderListScreen"},
        {"Member Fees Reminder Details", "View member fees reminder details", "/institute/folder_images/gymfees-reminder.jpg", {},
         "LibraryViewReminderScreen"},
    };
    s.onLibraryGlass({QColor(0x3F, 0x51, 0xB5), QColor(0xF5, 0x7C, 0x00)}, 1.2, 1.4);
    // Runs after the cards are assigned and takes each by reference: a copy would lose the icon,
    // and a list assigned later would replace it. A card added to the list above gets the icon
    // too.
    for (RecordHubCard &card : s.cards)
        card.fallbackIcon = 0xe8b0; // receipt
    s.glassScrollBar = true;
    s.cardsNeedOnline = true;
    s.offlineTapSays = true;
    s.shellChanges = [](ShellProfile &p) {
        p.glassAppBar = true;
        p.titleSize = 18;
        p.compactTitleSize = 16;
        p.useLibraryOfflineLook();
        // The return online told for the messages' standard time.
        p.restoredMs = SnackBar::Style().durationMs;
    };
    return s;
}

} // namespace LibraryFeeHubs
