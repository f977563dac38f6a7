#pragma once
#include "models/business_kind.h"
#include "net/api_errors.h"
#include "net/call.h"
#include "ui/shell/shell_profile.h"
#include "ui/tokens.h"

#include <QColor>
#include <QSet>
#include <QWidget>
#include <QString>

// What the support centre and the ticket list of each business kind differ
// in, as data: one page serves every kind.
namespace Support {

struct Desk
{
    BusinessKind business = BusinessKind::Gym;
    // The kind the ticket is filed under (every kind its own, the library too).
    QString companyType;
    QString menuEntry;      // the drawer's entry of the support page
    // The key of that entry in the hubs' menu; empty where it is a group's
    // sub-entry (the hubs' menu marks top-level entries only).
    QString menuKey;
    QString deletedScreen;  // the kind's deleted-records screen
    qint64 listTimeoutMs = 10000;
    Tokens::Accent accent = Tokens::Records::blue;
    // The support centre's cards as frosted glass, each in its own colour.
    bool frostedCards = false;
    // The "Deleted Data" card's picture comes from the second web host.
    bool deletedPictureOnSecondHost = false;
    // The support centre's start and cards: its loading view held this long
    // once the user's data is read (the bell's count asked for during it or
    // after), the view's words and ring on its ground, and the cards' words
    // (their titles and marks in the kind's colour, `tickets.primary`).
    struct Centre
    {
        int holdMs = 300;
        bool badgeFirst = false;
        QString loadingName = QStringLiteral("Customer Support");
        QString loadingLine = QStringLiteral("Loading your data...");
        QColor ring{0xFF, 0x6B, 0x35};
        QColor ground{0xF5, 0xF7, 0xFA};
        int cardTitlePx = 18;
        QColor cardLine{0x21, 0x25, 0x29, 153};
        int cardLinePx = 14;
    };
    Centre centre;
    // The support centre's messages: their colours, and how long a success shows.
    QColor successColor{0x4C, 0xAF, 0x50}, errorColor{0xF4, 0x43, 0x36};
    int successMs = 2000;

    // The ticket list of the kind.
    struct Tickets
    {
        QColor primary;  // titles, Apply, the buttons
        QColor accent;   // chosen chips, the reply's bar, Follow Up
        QColor chip;     // chosen chips where not the accent
        // The badge of "open", "solved", "closed" and any other status.
        QColor open{0xF4, 0x43, 0x36}, solved{0x4C, 0xAF, 0x50}, closed{0x9E, 0x9E, 0x9E}, other{0x21, 0x96, 0xF3};
        // A ticket shows its attachment only where `has_attachment` says so.
        bool attachmentNeedsFlag = true;
        // A picture shows as a preview on the card; else a row to tap.
        bool attachmentPreview = true;
        // "Follow Up" on a solved ticket too (never on a closed one).
        bool followUpWhenSolved = true;
        // The list loads again when the support centre opened from it closes.
        bool reloadsAfterSupport = false;
        // A page of its own while the first load runs (words and a ring),
        // else a placeholder of the page: the filter panel and this many
        // cards as blocks.
        bool loadingPage = false;
        int placeholderCards = 4;
        // That page (or the shimmering one) stays this long after the first
        // load ended.
        int loadingHoldMs = 0;
        // App-bar buttons after the bell: loading everything again, and a
        // new ticket; or the new ticket as the floating button, in the
        // global search's place.
        bool createButton = false;
        bool refreshButton = false;
        bool createFloats = false;
        // Entries of the kind's menu the list's drawer leaves out (by key),
        // and its groups open as the list opens.
        QStringList menuLeftOut;
        QSet<QString> openGroups;
        // "Log Out" red by its shade alone, on no white chip that reads as chosen.
        bool chiplessLogout = false;
        // Nothing is said when a load cannot go out for want of a connection.
        bool quietOffline = false;
        // The frosted look: the page on the glass background with its three
        // glows, the filter panel and the cards as glass panels.
        bool glass = false;
        // A chosen filter chip shows a white check before its label.
        bool chosenChipChecked = false;
        qreal cardRadius = 16;
        // The banner over the list while offline: the shell's, none, or the
        // amber notice of its own.
        enum class Banner { Shell, None, Amber };
        Banner banner = Banner::Shell;
        // Pulling the list down loads it again (never the empty view).
        bool pullToRefresh = false;
        // A band of light sweeps the placeholder's blocks.
        bool placeholderSweeps = false;
        // The title bar: the title's size (below 600 px of window: the
        // compact one) and the colour of its no-wifi mark.
        int titleSize = 20, compactTitleSize = 18;
        QColor offlineMark{0xFF, 0x98, 0x00};
        // The empty view's icon, words and button on a glass card; its
        // inbox mark in this colour (invalid: the quiet light grey).
        bool emptyCard = false;
        QColor emptyMark;
        // The bar's search and bell with their tips.
        bool barTips = true;
        // The floating search in its small size.
        bool smallSearch = false;
    };
    Tickets tickets;

    static const Desk &of(BusinessKind kind);
};

// What the support centre and the ticket list take from the kind's shell:
// one connectivity rule for every kind, where a Bluetooth link alone
// carries no internet.
void shellRules(ShellProfile &profile);
// The rule and the desk's title bar: glass where the desk's pages are, the
// title's sizes, the no-wifi mark's colour.
void deskShell(const Desk &desk, ShellProfile &profile);

// A message of the support centre in the desk's colours (nothing once the
// page is no longer shown).
void say(QWidget *page, const Desk &desk, bool error, const QString &text);

// The glows of the frosted ticket pages: teal, green and blue.
QList<QColor> glassGlows();

// The attachment a ticket takes: one picture or PDF of at most 5 MB.
inline constexpr qint64 kAttachmentBytes = 5 * 1024 * 1024;

// The ticket call: multipart, 30 s, the attachment as the part `attachment`.
CallShape submitShape();
FailureTexts submitTexts();
// The fields in the order the call sends them; the type goes trimmed, the
// description as typed.
CallInput submitInput(const Desk &desk, const QString &userId, const QString &type, const QString &description,
                      const QList<MultipartPart> &attachment);

// The ticket list by status ("all", "open", "solved") and period ("week",
// "month", "all", "custom" with both days as yyyy-MM-dd).
CallShape ticketsShape(const Desk &desk);
FailureTexts ticketsTexts();
CallInput ticketsInput(const QString &userId, const QString &status, const QString &time, const QString &from,
                       const QString &to);

} // namespace Support
