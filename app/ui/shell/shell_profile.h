#pragma once
#include "connectivity.h"
#include "shell_menu.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

// What the shells do differently with the company logo.
struct LogoVariant
{
    QString uploadTitle = QStringLiteral("Upload Company Logo");
    QString progressTitle = QStringLiteral("Uploading Image");
    QString progressText = QStringLiteral("Please wait while we upload your image...");
    // The progress dialog while a removal runs.
    QString removalTitle = QStringLiteral("Removing Image");
    QString removalText = QStringLiteral("Please wait while we remove your image...");
    QString removedText = QStringLiteral("Company logo removed successfully");
    // Valid: the progress dialog's ring is white on a circle filled from
    // `progressDiscFrom` (top left) to `progressDiscTo`; else the ring alone.
    QColor progressDiscFrom, progressDiscTo;
    // That circle grows in over this; the removal's question over
    // `removalGrowMs`, its badge over `removalBadgeGrowMs` (0: at once).
    int progressDiscGrowMs = 0;
    int removalGrowMs = 0;
    int removalBadgeGrowMs = 0;
    // The removal asks with a plain alert ("Remove Image") in place of the card.
    bool plainRemovalQuestion = false;
    // Nothing is removed while offline (`offlineText` shows instead).
    bool removalNeedsOnline = false;
    // A logo that cannot be had shows a person mark, without words.
    bool brokenShowsPerson = false;
    bool typedFilePart = true;     // image/<ext>; else no type of its own
    bool typeAsWritten = false;    // <ext> as the file's name writes it, else lower-cased
    bool showsPathOnError = true;  // "Path: ..." under the viewer's failure text
    int successDurationMs = 4000;
    // The logo's messages in these colours; invalid: the common ones.
    QColor successColor, errorColor;
    // The full-size viewer's title bar in this colour; invalid: the viewers' own.
    QColor viewerBar;
    // A change that went through shows its dialog ("Upload Successful!",
    // "Image Removed!"), which closes itself after `successDialogMs`, in
    // place of the green snack bar.
    bool successDialog = false;
    int successDialogMs = 2000;
    // That dialog's upload badge and Continue in this gradient (first to
    // last); empty: the primary one.
    QList<QColor> successGradient;
    bool reloadsOnlyOnline = false;
    // The account record is fetched again after a change; else only the
    // cached record takes the new path.
    bool reloadsAccount = true;
    // The file's size and type are checked before the progress dialog shows.
    bool checksBeforeProgress = false;
    // Set: nothing is sent while offline, and this is what shows instead,
    // on `offlineColor` (invalid: the error colour).
    QString offlineText;
    QColor offlineColor;
    bool offlineMark = false; // that bar with the wifi-off mark before its words
    // A removal that ran out of time; empty: "Error removing image: " and why.
    QString removalTimeoutText;
    // An upload that ran out of time; empty: "Error uploading image: " and why.
    QString uploadTimeoutText;
    // An upload answered with another status than 200 or 401 says only
    // "Server error: " and the status, whatever its body holds.
    bool uploadErrorByStatusOnly = false;
    // Said when the back end refuses the session; empty: what the refusal says.
    QString sessionExpiredText;
    // Before a checked file's own words when it cannot be checked at all (a
    // file gone before it was read); empty: the upload's "Error uploading image: ".
    QString checkFailedPrefix;

    static LogoVariant of(BusinessKind kind);
    // A wrong file refused before anything shows, nothing sent offline
    // (`offline` said instead), the file without a type of its own, a refused
    // upload told by its status alone, a lost session ended, a removal out of
    // time said so, and the new path kept in the cached record.
    void useCheckedUploads(const QString &offline);
    // The library's section hubs: "Upload Library Logo", a wrong file refused
    // before anything shows, nothing sent offline, the file without a type of
    // its own, a refused upload told by its status alone, the new path kept in
    // the cached record, the upload's dialog while a removal runs too.
    void useLibraryHubRules();
};

// Everything in which the shells of the four kinds differ. A dashboard takes
// its kind's profile; a section hub starts from it and changes its menu and
// title.
struct ShellProfile
{
    // When a report of network kinds counts as online: any first kind but
    // none, or only the kinds that carry the internet (not Bluetooth).
    enum class OnlineRule { AnyButNone, InternetCarrying };
    // When the offline snack bar shows: at every offline report, or only on
    // going from online to offline.
    enum class OfflineNotice { EveryOfflineReport, OnGoingOffline };

    BusinessKind kind = BusinessKind::Gym;
    QString title;
    QList<MenuEntry> menu;
    GroupStyle groupStyle = GroupStyle::Animated;
    LogoutSeparator logoutSeparator = LogoutSeparator::FixedElements;
    QSet<QString> openGroups; // the menu's groups shown open when the page opens

    OnlineRule onlineRule = OnlineRule::AnyButNone;
    OfflineNotice offlineNotice = OfflineNotice::EveryOfflineReport;
    QString offlineText;
    QColor offlineColor;
    int offlineMs = 4000;
    bool offlineMark = false; // a white no-wifi mark before those words
    // The banner over the body while offline: its words (none when empty)
    // and, where valid, its ink, on a tint of the ink in place of the red box.
    QString offlineBanner = QStringLiteral("No internet connection. Some features may be unavailable.");
    QColor offlineBannerInk;
    // That banner a full-width strip along the foot of the body, over what
    // lies there, in place of a box at its top.
    bool offlineBannerAtFoot = false;
    bool announcesRestore = false; // "Internet connection restored!" and a refresh
    int restoredMs = 2000;         // how long that message stands
    bool refreshesOnRestore = false; // the refresh without the announcement
    // The shell's and its logo's messages in these colours (not the
    // no-internet one); invalid: the common ones.
    QColor successColor, errorColor;

    bool searchNeedsOnline = false;
    // While offline the bell opens nothing (the offline message instead),
    // and the unread count is not asked for.
    bool bellNeedsOnline = false;
    bool unreadCountNeedsOnline = false;
    bool appUpdateNeedsUserId = false;
    // The confirmed logout is `logoutUser` on some kinds and `confirmAndLogout`
    // on the others, where `logoutUser` is the silent one.
    bool logoutUserIsSilent = false;
    bool silentLogoutWithoutUser = false;
    QString missingUserText = QStringLiteral("User session expired");
    // Logging out drops the dashboard's cached cards too.
    bool logoutClearsCardCache = true;
    // The palette tells the shell of a newly saved receipt design.
    bool paletteReportsTemplate = false;
    // 403 on the unread count ends the session too (401 always does).
    bool forbiddenEndsSession = false;
    // A section hub's unread count: a refused token and a time-out each have
    // their own console line, and a 403 to it changes nothing.
    bool hubUnreadCount = false;
    QString sessionExpiredText;

    QColor gradientTop;
    QColor gradientBottom;
    QColor dark;   // app-bar icons, dialog titles
    QColor accent; // progress
    // The app bar's title and icons; invalid: `dark`. A dashboard gives its
    // own primary colour.
    QColor appBarColor;
    // The title's pixel size, and below 600 px of window width.
    int titleSize = 20;
    int compactTitleSize = 20;
    QFont::Weight titleWeight = QFont::Bold;
    // The title keeps its size on one line where the bar is too narrow for
    // it, cut with an ellipsis (the whole title its tooltip); else it
    // shrinks, then breaks in two, before it is cut.
    bool titleCutNotShrunk = false;
    // The glass app bar: no fill of its own over a white-to-pale-blue
    // gradient, a hairline of the bar's colour at its foot.
    bool glassAppBar = false;
    // The app bar filled with this colour, its lower corners rounded (the
    // title and icons then take `appBarColor`, white); invalid: the white bar.
    QColor appBarFill;
    // The title in the middle of the bar, not after the menu button.
    bool centredTitle = false;
    // A back arrow before the menu button that closes the page (a page
    // pushed above another, which the menu alone would not lead back to).
    bool backBeforeMenu = false;
    // The drawer's gradient fully opaque (else the page shows faintly through).
    bool opaqueDrawer = false;
    // The drawer a plain opaque diagonal gradient with square corners.
    bool plainDrawer = false;
    // The drawer's head (logo, greeting, name, address) this high.
    int drawerHeaderHeight = 220;
    // A centred title in the middle of the whole bar (as far as it fits),
    // not of the room between the bar's two ends.
    bool titleOnBarMiddle = false;
    // A menu entry's own colour (the red of "Log Out") drawn as it is, not
    // made readable on the drawer's colours.
    bool entryColorsAsGiven = false;
    // Such a colour made readable by its shade alone, on no light chip of
    // its own (a chip reads as the entry chosen).
    bool entryColorsChipless = false;
    // The selected entry lightly highlighted with a white mark and bold
    // words, in place of a white card with dark ones.
    bool lightSelection = false;
    // The floating search button's own colour; invalid: the kind's. With
    // `fabGradientTo` valid too, a diagonal gradient from one to the other.
    QColor fabColor;
    QColor fabGradientTo;
    // That button 40 across rather than 56 (with `fabColor` its fill).
    bool fabSmall = false;
    // The bar's search and bell name themselves in tips.
    bool barTips = true;
    // A small white tile with this mark (in `appBarFill`, else `dark`)
    // before the title; 0: none.
    char16_t titleTile = 0;
    // The title bar's no-wifi mark; invalid: the dark error colour.
    QColor offlineIconColor;
    // Valid: a Wi-Fi mark in this colour stands there while connected.
    QColor onlineIconColor;
    // Valid: the offline banner is a band of this colour across the page
    // with a white mark and words, in place of the box.
    QColor offlineBannerFill;
    QColor barColor() const { return appBarColor.isValid() ? appBarColor : dark; }
    LogoVariant logo;

    static const ShellProfile &of(BusinessKind kind);
    // A section hub of the kind, titled `title`, whose own menu entry has
    // the key `ownKey`: the dashboard's shell with the hubs' differences.
    static ShellProfile sectionHub(BusinessKind kind, const QString &title, const QString &ownKey);
    // The library's teal glass hubs: a deep teal with a sky blue, a green
    // accent, amber offline marks and a dark red "Log Out".
    void useLibraryTeal();
    // The library hubs' own offline words: the banner says what the
    // message says, in dark amber on light amber, the title's no-wifi mark
    // dark amber, the orange message led by a no-wifi mark.
    void useLibraryOfflineLook();
    // Offline: an orange no-wifi mark after the title, the no-internet
    // message led by its white mark.
    void useOrangeOfflineMarks();
    bool isOnline(const QList<NetworkKind> &kinds) const;
};
