#include "shell_profile.h"
#include "ui/tokens.h"

namespace {

ShellProfile base(BusinessKind kind, const char *title)
{
    ShellProfile p;
    p.kind = kind;
    p.title = QString::fromUtf8(title);
    p.menu = ShellMenu::dashboardMenu(kind);
    p.logo = LogoVariant::of(kind);
    return p;
}

// Gym and institute: any connection but none is online; a red notice at every
// offline report; search works offline; a lost session on 401 only.
ShellProfile watchA(ShellProfile p)
{
    p.groupStyle = GroupStyle::Animated;
    p.logoutSeparator = LogoutSeparator::FixedElements;
    p.onlineRule = ShellProfile::OnlineRule::AnyButNone;
    p.offlineNotice = ShellProfile::OfflineNotice::EveryOfflineReport;
    p.offlineText = QStringLiteral("No internet connection");
    p.offlineColor = Tokens::error;
    p.announcesRestore = false;
    p.searchNeedsOnline = false;
    p.logoutUserIsSilent = false;
    p.silentLogoutWithoutUser = false;
    p.forbiddenEndsSession = false;
    p.sessionExpiredText = QStringLiteral("Session expired. Please login again.");
    return p;
}

// Hotel and library: Bluetooth counts as offline; an orange notice, a green
// one when the connection returns; search only online; 401 and 403 end the session.
ShellProfile watchB(ShellProfile p)
{
    p.logoutSeparator = LogoutSeparator::BeforeLogout;
    p.onlineRule = ShellProfile::OnlineRule::InternetCarrying;
    p.offlineText = QStringLiteral("No internet connection. Some features may not work.");
    p.offlineColor = Tokens::warning;
    p.announcesRestore = true;
    p.searchNeedsOnline = true;
    p.logoutUserIsSilent = true;
    p.silentLogoutWithoutUser = true;
    p.forbiddenEndsSession = true;
    p.paletteReportsTemplate = false;
    p.sessionExpiredText = QStringLiteral("Session expired. Please log in again.");
    return p;
}

// The drawer runs from the kind's dark colour to its accent.
void applyBrand(ShellProfile &p)
{
    const Tokens::Brand brand = Tokens::shellBrand(p.kind);
    p.gradientTop = brand.dark;
    p.gradientBottom = brand.accent;
    p.dark = brand.dark;
    p.accent = brand.accent;
}

ShellProfile gym()
{
    ShellProfile p = watchA(base(BusinessKind::Gym, "Gym Dashboard"));
    p.appUpdateNeedsUserId = true;
    applyBrand(p);
    return p;
}

ShellProfile institute()
{
    ShellProfile p = watchA(base(BusinessKind::Institute, "Institute Dashboard"));
    p.appUpdateNeedsUserId = false;
    applyBrand(p);
    return p;
}

ShellProfile hotel()
{
    ShellProfile p = watchB(base(BusinessKind::Hotel, "Hotel Dashboard"));
    p.groupStyle = GroupStyle::Inline; // the hotel menu has no groups
    p.offlineNotice = ShellProfile::OfflineNotice::OnGoingOffline;
    p.appUpdateNeedsUserId = true;
    applyBrand(p);
    return p;
}

ShellProfile library()
{
    ShellProfile p = watchB(base(BusinessKind::Library, "Library Dashboard"));
    p.groupStyle = GroupStyle::Inline;
    p.offlineNotice = ShellProfile::OfflineNotice::EveryOfflineReport;
    p.appUpdateNeedsUserId = false;
    applyBrand(p);
    return p;
}

} // namespace

const ShellProfile &ShellProfile::of(BusinessKind kind)
{
    static const ShellProfile g = gym(), h = hotel(), i = institute(), l = library();
    switch (kind) {
    case BusinessKind::Gym: return g;
    case BusinessKind::Hotel: return h;
    case BusinessKind::Institute: return i;
    case BusinessKind::Library: return l;
    }
    BusinessKinds::outOfRange(kind);
}

ShellProfile ShellProfile::sectionHub(BusinessKind kind, const QString &title, const QString &ownKey)
{
    ShellProfile p = of(kind);
    p.title = title;
    p.menu = ShellMenu::hubMenu(kind, ownKey);
    p.hubUnreadCount = true;
    switch (kind) {
    case BusinessKind::Hotel: {
        // The hotel's hubs: any first kind of connection but none is online,
        // each offline report says so in red, the return online only reloads
        // the badge, the palette works offline, and logging out keeps the
        // dashboard's cards.
        p.onlineRule = OnlineRule::AnyButNone;
        p.offlineNotice = OfflineNotice::EveryOfflineReport;
        p.offlineText = QStringLiteral("No internet connection");
        p.offlineColor = Tokens::error;
        p.offlineMs = 4000;
        p.announcesRestore = false;
        p.refreshesOnRestore = true;
        p.searchNeedsOnline = false;
        p.logoutClearsCardCache = false;
        // The badge's call ends the session on a 401 only.
        p.forbiddenEndsSession = false;
        p.logoutSeparator = LogoutSeparator::None;
        // The logo: a wrong file is refused before anything shows, nothing
        // is sent offline, and the account record is fetched again after
        // a change.
        LogoVariant logo;
        logo.uploadTitle = QStringLiteral("Upload Hotel Logo");
        logo.typedFilePart = false;
        logo.checksBeforeProgress = true;
        logo.offlineText = p.offlineText;
        logo.removalTimeoutText = QStringLiteral("Connection timeout. Please try again.");
        logo.sessionExpiredText = QStringLiteral("Session expired. Please login again.");
        p.logo = logo;
        return p;
    }
    case BusinessKind::Gym:
        // The gym's hubs: the return online is announced and refreshes the
        // badge, the palette needs the network and reports a new receipt design,
        // no signed-in user ends at the login screen, and logging out keeps the
        // dashboard's cards.
        p.announcesRestore = true;
        p.searchNeedsOnline = true;
        p.paletteReportsTemplate = true;
        p.silentLogoutWithoutUser = true;
        p.missingUserText = QStringLiteral("User session expired. Please login again.");
        p.logoutClearsCardCache = false;
        p.logo.uploadTitle = QStringLiteral("Upload Gym Logo");
        p.logo.typedFilePart = false;
        p.logo.reloadsAccount = false;
        p.logo.checksBeforeProgress = true;
        p.logo.offlineText = p.offlineText;
        p.logo.removalTimeoutText = QStringLiteral("Connection timeout. Please try again.");
        // A refused session is said in the hubs' own words, whatever the answer says.
        p.logo.sessionExpiredText = QStringLiteral("Session expired. Please login again.");
        return p;
    case BusinessKind::Institute:
    case BusinessKind::Library: return p;
    }
    BusinessKinds::outOfRange(kind);
}

bool ShellProfile::isOnline(const QList<NetworkKind> &kinds) const
{
    // Only the first kind of a report counts.
    if (kinds.isEmpty() || kinds.first() == NetworkKind::None)
        return false;
    if (onlineRule == OnlineRule::InternetCarrying)
        return kinds.first() != NetworkKind::Bluetooth;
    return true;
}

void ShellProfile::useLibraryOfflineLook()
{
    offlineIconColor = Tokens::Dashboard::amber;
    offlineBannerInk = Tokens::Dashboard::amber;
    offlineBanner = offlineText;
    offlineMark = true;
}

void ShellProfile::useOrangeOfflineMarks()
{
    offlineIconColor = QColor(0xFF, 0x98, 0x00);
    offlineMark = true;
}

void ShellProfile::useLibraryTeal()
{
    const QColor primary(0x02, 0x2F, 0x40), amber(0xB4, 0x53, 0x09);
    dark = primary;
    appBarColor = primary;
    fabColor = primary;
    accent = QColor(0x05, 0xC7, 0x93);
    gradientTop = primary;
    gradientBottom = QColor(0x38, 0xAE, 0xCC);
    offlineIconColor = amber;
    offlineBannerInk = amber;
    entryColorsAsGiven = true;
    for (MenuEntry &e : menu)
        if (e.action == MenuAction::Logout)
            e.color = QColor(0xB9, 0x1C, 0x1C);
}
