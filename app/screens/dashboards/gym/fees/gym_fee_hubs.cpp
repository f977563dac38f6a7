#include "gym_fee_hubs.h"

namespace GymFeeHubs {

RecordHubSetup feesHub()
{
    RecordHubSetup s;
    s.kind = BusinessKind::Gym;
    s.screenName = QStringLiteral("GymCreateFeesInfoScreen");
    s.title = QStringLiteral("Fees Management");
    s.ownMenuKey = QStringLiteral("/gymcreatefeesinfo");
    s.ownEntryStays = true;
    s.loadingIcon = 0xef6e; // receipt
    s.greeting = QStringLiteral("Fees Management"); // over the user's name
    s.welcome = QStringLiteral("Manage member fees, create receipts, and customize templates");
    s.heading = QStringLiteral("Fees Management Tools");
    s.cards = {
        {"Member Fees", "Create and manage member fees by member details", "/institute/folder_images/gymfeesbymember.jpg",
         "/createfees_member", {}},
        {"Create Fees", "Generate fee receipts for gym members", "/institute/folder_images/fees-icon-design-free-vector.jpg",
         {}, "GymFeesCreateScreen"},
        {"Change Fees Template", "Select different fee receipt designs", "/institute/folder_images/Charging-Environmental-Fees.JPEG",
         {}, "TemplateSelectionScreen"},
    };
    s.cardPill = QStringLiteral("Access");
    s.columnsAbove = {{1200, 3}, {800, 2}};
    s.ratio = 0.85;
    // Offline: an orange no-wifi mark after the title, the message led by its mark.
    s.shellChanges = [](ShellProfile &p) { p.useOrangeOfflineMarks(); };
    return s;
}

RecordHubSetup remindersHub()
{
    RecordHubSetup s;
    s.kind = BusinessKind::Gym;
    s.screenName = QStringLiteral("GymFeesReminderInfoScreen");
    s.title = QStringLiteral("Fees & Reminder Information");
    s.ownMenuKey = QStringLiteral("/gymfeesreminderinfo");
    s.ownEntryStays = true;
    s.welcome = QStringLiteral("Manage fees and reminders for your gym members");
    s.heading = QStringLiteral("Fees & Reminder Options");
    s.cards = {
        {"Fees List", "Track Member Fees Reminder And List", "/institute/folder_images/see-fees-list.jpg", {},
         "GymFeeReminderListScreen"},
        {"Member Fees Reminder Details", "View fees reminder details for all members", "/institute/folder_images/gymfees-reminder.jpg",
         {}, "GymViewReminderScreen"},
    };
    s.cards[0].description = QStringLiteral("View complete fees records and manage member fee details");
    s.cards[1].description = QStringLiteral("Check and manage fee reminders, due dates, and payment status");
    s.cardPill = QStringLiteral("View Details");
    s.columnsAbove = {{1200, 3}, {800, 2}};
    s.ratio = 0.85;
    s.keepsRatio = true;
    s.cardGap = 16;
    // Each card: its picture across the top, then a line each for the title
    // and the subtitle and two for the description, cut with an ellipsis.
    const QColor primary(0x1A, 0x2A, 0x3A), secondary(0x4A, 0x6F, 0xA5), accent(0xFF, 0x6B, 0x35);
    const QColor ground(0xF5, 0xF7, 0xFA);
    s.widePictureHeight = 140;
    s.titleLines = 1;
    s.lineLines = 1;
    s.descriptionLines = 2;
    s.cardWords.title = primary;
    s.cardWords.mark = primary;
    s.cardWords.line = accent;
    s.cardWords.description = Tokens::alpha(QColor(0x21, 0x25, 0x29), 179); // 70 %
    s.brokenMarkSide = 64;
    for (RecordHubCard &card : s.cards)
        card.fallbackIcon = 0xe8b0; // receipt
    // The hub's own palette: a light grey ground, the welcome shaded from
    // navy to steel blue, the loading view in navy with an orange ring.
    s.ground = ground;
    s.welcomeFrom = primary;
    s.welcomeTo = secondary;
    s.loading.ground = ground;
    s.loading.tile = primary;
    s.loading.productInk = primary;
    s.loading.ring = accent;
    // Its bar filled navy with white words and marks, its lower corners
    // rounded, the title in the bar's middle; the floating search navy; its
    // messages in its own green and red.
    s.shellChanges = [primary](ShellProfile &p) {
        p.useOrangeOfflineMarks();
        p.appBarFill = primary;
        p.appBarColor = Qt::white;
        p.centredTitle = true;
        p.titleOnBarMiddle = true;
        p.fabColor = primary;
        p.successColor = QColor(0x28, 0xA7, 0x45);
        p.errorColor = QColor(0xDC, 0x35, 0x45);
    };
    return s;
}

} // namespace GymFeeHubs
