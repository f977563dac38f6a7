#pragma once
#include "connectivity.h"
#include "shell_menu.h"

#include <QColor>
#include <QList>
#include <QString>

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

    OnlineRule onlineRule = OnlineRule::AnyButNone;
    OfflineNotice offlineNotice = OfflineNotice::EveryOfflineReport;
    QString offlineText;
    QColor offlineColor;
    int offlineMs = 4000;
    bool announcesRestore = false; // "Internet connection restored!" and a refresh

    bool searchNeedsOnline = false;
    bool appUpdateNeedsUserId = false;
    // The confirmed logout is `logoutUser` on some kinds and `confirmAndLogout`
    // on the others, where `logoutUser` is the silent one.
    bool logoutUserIsSilent = false;
    bool silentLogoutWithoutUser = false;
    // 403 on the unread count ends the session too (401 always does).
    bool forbiddenEndsSession = false;
    QString sessionExpiredText;

    QColor gradientTop;
    QColor gradientBottom;
    QColor dark;   // app-bar icons, dialog titles
    QColor accent; // progress

    static const ShellProfile &of(BusinessKind kind);
    bool isOnline(const QList<NetworkKind> &kinds) const;
};
