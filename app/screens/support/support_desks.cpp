/*
 * Builds one desk of constant data per business kind, and the calls, texts and shell settings that
 * the support centre and the ticket list share. Each desk starts in desk() with the values every
 * kind gives, then its own function overrides the header's defaults. Desk::of() makes the desks
 * once and hands out references. Each server call comes in three pieces, the shape, the failure
 * texts and the input, one set for sending a ticket and one for loading the list.
 */
#include "support_desks.h"

#include "ui/navigator.h"
#include "ui/snack_bar.h"

namespace Support {

namespace {

// Sets what differs in every kind; a field not set here keeps its default from the header until
// the kind's own function changes it.
Desk desk(BusinessKind business, const char *entry, const char *deleted, qint64 timeout, const Tokens::Accent &accent,
          QColor primary, QColor tint)
{
    // The values go in by position, in the order the fields are declared, and the empty braces
    // leave menuKey blank. Several neighbours are strings, so swapping two of them in the struct
    // would still compile and mix up their values.
    Desk d{business, BusinessKinds::category(business), QString::fromLatin1(entry), {}, QString::fromLatin1(deleted), timeout, accent};
    d.tickets.primary = primary;
    d.tickets.accent = tint;
    return d;
}

// The hotel's and the institute's messages: their own green and red, shown
// for the usual time.
void hotelMessages(Desk &d)
{
    d.successColor = {0x28, 0xA7, 0x45};
    d.errorColor = {0xDC, 0x35, 0x45};
    d.successMs = 4000;
}

// The hotel's and the institute's start: the loading view 500 ms more
// while the bell's count is already asked for; smaller card words.
void readyAfterHalfASecond(Desk &d)
{
    d.centre.holdMs = 500;
    d.centre.badgeFirst = true;
    d.centre.loadingName = QStringLiteral("Customer Support Center");
    d.centre.cardTitlePx = 16;
    d.centre.cardLinePx = 12;
}

Desk gymDesk()
{
    Desk d = desk(BusinessKind::Gym, "Raise a Ticket", "GymUserDeletedDataScreen", 10000, Tokens::Records::blue,
                  {0x1A, 0x2A, 0x3A}, {0x4A, 0x6F, 0xA5});
    // The gym's list does not wait for `has_attachment` before it shows an attachment.
    d.tickets.attachmentNeedsFlag = false;
    return d;
}

Desk hotelDesk()
{
    Desk d = desk(BusinessKind::Hotel, "Customer Support", "UserDeletedDataScreen", 15000,
                  Tokens::HotelGuests::accent, {0x6A, 0x11, 0xCB}, {0x25, 0x75, 0xFC});
    // A hotel ticket loses "Follow Up" once it is solved; the other kinds keep the default and
    // still offer it there.
    d.tickets.followUpWhenSolved = false;
    d.tickets.reloadsAfterSupport = true;
    d.tickets.loadingPage = true;
    d.tickets.loadingHoldMs = 500;
    d.tickets.createFloats = true;
    d.tickets.barTips = false;
    d.tickets.menuLeftOut = {QStringLiteral("ReferScreen")};
    d.tickets.banner = Desk::Tickets::Banner::None;
    hotelMessages(d);
    readyAfterHalfASecond(d);
    d.centre.ring = {0xFF, 0x4D, 0x4D};
    // Set here and on the library's desk, whose support page is a top-level drawer entry; the gym
    // and the institute have it inside a group and leave the key empty.
    d.menuKey = QStringLiteral("CustomerSupportScreen");
    return d;
}

Desk instituteDesk()
{
    Desk d = desk(BusinessKind::Institute, "Raise a Ticket", "InstituteUserDeletedDataScreen", 10000,
                  Tokens::Records::blue, {0x02, 0x2F, 0x40}, {0x38, 0xAE, 0xCC});
    d.deletedPictureOnSecondHost = true;
    // Without previews the model decodes no picture for this kind, and each attachment is drawn as
    // a row to tap.
    d.tickets.attachmentPreview = false;
    d.tickets.createButton = true;
    // Reads the primary colour, so it has to come after desk() has filled it in.
    d.tickets.chip = d.tickets.primary;
    d.tickets.chosenChipChecked = true;
    d.tickets.glass = true;
    d.tickets.pullToRefresh = true;
    d.tickets.placeholderCards = 5;
    d.tickets.offlineMark = {0xB4, 0x53, 0x09};
    d.tickets.emptyMark = Tokens::alpha(d.tickets.primary, 128); // the dark ink, faded
    // The list's drawer has no inventory, and opens on its own group.
    d.tickets.menuLeftOut = {QStringLiteral("instituteInventory")};
    // The key is that of the group the institute's drawer entries are registered under; the two
    // must stay the same.
    d.tickets.openGroups = {QStringLiteral("support")};
    d.tickets.chiplessLogout = true;
    hotelMessages(d);
    readyAfterHalfASecond(d);
    d.centre.ring = {0x05, 0xC7, 0x93};
    d.centre.ground = {0xF8, 0xF9, 0xFA};
    // The last value is the alpha: 153 of 255 is 60 percent.
    d.centre.cardLine = {0x2D, 0x37, 0x48, 153};
    return d;
}

Desk libraryDesk()
{
    Desk d = desk(BusinessKind::Library, "Customer Support", "LibraryUserDeletedDataScreen", 15000,
                  Tokens::Records::blue, {0x02, 0x2F, 0x40}, {0x38, 0xAE, 0xCC});
    d.menuKey = QStringLiteral("CustomerSupportScreen");
    d.tickets.open = {0xEF, 0x44, 0x44};
    d.tickets.solved = {0x10, 0xB9, 0x81};
    d.tickets.other = {0x3B, 0x82, 0xF6};
    d.tickets.reloadsAfterSupport = true;
    d.tickets.createButton = true;
    d.tickets.refreshButton = true;
    d.tickets.quietOffline = true;
    d.tickets.glass = true;
    d.tickets.cardRadius = 20;
    d.tickets.placeholderSweeps = true;
    // The shimmering placeholder stays 800 ms after the first load has ended, so even a quick
    // answer shows it that long.
    d.tickets.loadingHoldMs = 800;
    d.tickets.banner = Desk::Tickets::Banner::Amber;
    d.tickets.titleSize = 18;
    d.tickets.compactTitleSize = 16;
    d.tickets.offlineMark = {0xB4, 0x53, 0x09};
    d.tickets.emptyCard = true;
    d.tickets.emptyMark = Tokens::alpha(d.tickets.accent, 128); // the accent, faded
    d.tickets.smallSearch = true;
    d.frostedCards = true;
    // Only the error colour changes: a success keeps the header's green and its 2000 ms.
    d.errorColor = {0xEF, 0x44, 0x44};
    // The frosted loading view: the product's name, "Customer Support", the
    // glass ring, "Loading...".
    d.centre.loadingLine = QStringLiteral("Loading...");
    return d;
}

} // namespace

// Applies the shared connectivity rule first, then the desk's bar. The glass branch leaves
// appBarFill and centredTitle as the caller's profile had them, so a profile used before for a
// solid bar would keep both.
void deskShell(const Desk &desk, ShellProfile &profile)
{
    shellRules(profile);
    profile.glassAppBar = desk.tickets.glass;
    if (desk.tickets.glass) {
        profile.appBarColor = desk.tickets.primary; // title and icons on the glass bar
    } else {
        // A solid bar of the kind's colour, the title white in its middle.
        profile.appBarFill = desk.tickets.primary;
        profile.appBarColor = Qt::white;
        profile.centredTitle = true;
    }
    profile.titleSize = desk.tickets.titleSize;
    profile.compactTitleSize = desk.tickets.compactTitleSize;
    profile.offlineIconColor = desk.tickets.offlineMark;
}

const Desk &Desk::of(BusinessKind kind)
{
    // All the desks are built together on the first call and live until the program ends, which is
    // why the pages and the ticket model may hold plain references to them.
    static const Desk gym = gymDesk(), hotel = hotelDesk(), institute = instituteDesk(), library = libraryDesk();
    switch (kind) {
    case BusinessKind::Gym:
        return gym;
    case BusinessKind::Hotel:
        return hotel;
    case BusinessKind::Institute:
        return institute;
    case BusinessKind::Library:
        // The library leaves the switch for the return below, which also gives every path a value.
        // With no default branch, a compiler can warn when a new kind has no case.
        break;
    }
    return library;
}

void say(QWidget *page, const Desk &desk, bool error, const QString &text)
{
    // An answer may come after the user has left the page, so this is checked at the moment of
    // showing. Errors stay 4000 ms for every kind; a success stays for the desk's time, 2000 ms at
    // the gym and 4000 ms at the hotel.
    if (Navigator::isShown(page))
        SnackBar::show(page, text, {error ? desk.errorColor : desk.successColor, error ? 4000 : desk.successMs});
}

void shellRules(ShellProfile &profile)
{
    profile.onlineRule = ShellProfile::OnlineRule::InternetCarrying;
}

QList<QColor> glassGlows()
{
    // The alphas are about 25, 17 and 15 percent of 255, so the page's ground shows through each
    // glow.
    return {QColor(0x38, 0xAE, 0xCC, 64), QColor(0x05, 0xC7, 0x93, 43), QColor(0x3B, 0x82, 0xF6, 38)};
}

CallShape submitShape()
{
    return CallShape::post(QStringLiteral("/institute/submit_ticket_app1"), 30000, CallShape::Body::Multipart);
}

FailureTexts submitTexts()
{
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.timeout = QStringLiteral("Connection timeout. Please try again.");
    t.statusPrefix = QStringLiteral("Server error: ");
    t.refusedFallback = QStringLiteral("Failed to submit ticket");
    t.messageKeys = {QStringLiteral("error")};
    t.networkPrefix = QStringLiteral("Error submitting ticket: ");
    t.unreadablePrefix = QStringLiteral("Error submitting ticket: ");
    return t;
}

CallInput submitInput(const Desk &desk, const QString &userId, const QString &type, const QString &description,
                      const QList<MultipartPart> &attachment)
{
    CallInput input;
    // The type " Billing " goes out as "Billing", while blanks around the description are kept.
    // The sub-type is sent as an empty field, not left out.
    input.add(QStringLiteral("user_id"), userId)
        .add(QStringLiteral("ticketType"), type.trimmed())
        .add(QStringLiteral("subType"), QString())
        .add(QStringLiteral("description"), description)
        .add(QStringLiteral("company_type"), desk.companyType);
    // An empty list adds no file, so a ticket without an attachment takes this same path.
    for (const MultipartPart &part : attachment)
        input.addFile(part);
    return input;
}

CallShape ticketsShape(const Desk &desk)
{
    // A list of tickets carries their attachments inline.
    return CallShape::post(QStringLiteral("/institute/get_active_tickets1"), desk.listTimeoutMs)
        .withAnswerCap(64LL * 1024 * 1024);
}

FailureTexts ticketsTexts()
{
    // Unlike the texts for sending a ticket, these set a wording for the rate limit and a prefix
    // for a refusal.
    FailureTexts t;
    t.sessionExpired = QStringLiteral("Session expired. Please login again.");
    t.rateLimited = QStringLiteral("Rate limit exceeded. Please wait and try again.");
    t.rateLimitedFromAnswer = false;
    t.statusPrefix = QStringLiteral("HTTP Error: ");
    t.refusedPrefix = QStringLiteral("Failed to load tickets: ");
    t.refusedFallback = QStringLiteral("Unknown error");
    t.messageKeys = {QStringLiteral("error")};
    t.networkPrefix = QStringLiteral("Error loading tickets: ");
    t.unreadablePrefix = QStringLiteral("Error loading tickets: ");
    return t;
}

CallInput ticketsInput(const QString &userId, const QString &status, const QString &time, const QString &from,
                       const QString &to)
{
    CallInput input;
    input.add(QStringLiteral("user_id"), userId).add(QStringLiteral("status"), status).add(QStringLiteral("time"), time);
    // The days go along only for a custom period with both of them given. For "week" they are
    // ignored, and "custom" with one day missing sends just the user, the status and the period.
    if (time == QLatin1String("custom") && !from.isEmpty() && !to.isEmpty())
        input.add(QStringLiteral("start_date"), from).add(QStringLiteral("end_date"), to);
    return input;
}

} // namespace Support
