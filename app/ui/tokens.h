#pragma once
#include "models/business_kind.h"

#include <QColor>
#include <QList>
#include <algorithm>
#include <cmath>
#include <QFont>

// The program's named colours, type scale, spacing and radii.
//
// How a screen picks its look:
// - A colour: by meaning from the semantic colours below (Tokens::primary,
//   text, muted, error, success, warning, page, card, border…); a business
//   kind's colours from Tokens::shellBrand / paletteBrand (kind); a colour
//   that belongs to one part of the program from that part's group
//   (Tokens::Glass, Tokens::Shell, Tokens::Viewer, …). Add a colour to its
//   group here instead of writing it in a screen; only colours computed
//   from data or from these (alpha, lighter, a mix) are made on the spot.
// - A text role: a TextStyle from Tokens::Type (Type::title, Type::body…)
//   with Theme::setText(label, style, colour), which sets the font and the
//   palette: no style sheet.
// - A style with states (hover, focus, pressed, a border): a role set with
//   Theme::setStyleRole(widget, "role") (and Theme::setBrand for the kind's
//   colours); the rule for each role lives once in the application style
//   sheet that Theme builds from these tokens (theme.cpp). Screens do not
//   call setStyleSheet.
// - Sizes: Tokens::Space and Tokens::Radius.
namespace Tokens {

// ---- semantic colours
inline const QColor primary{0x19, 0x76, 0xD2};         // blue 700
inline const QColor primaryHover{0x15, 0x65, 0xC0};    // blue 800
inline const QColor primaryDark{0x0D, 0x47, 0xA1};     // blue 900
inline const QColor primaryLight{0xBB, 0xDE, 0xFB};    // blue 100
inline const QColor primaryDisabled{0x90, 0xCA, 0xF9}; // blue 200
inline const QColor primarySoft{0xE3, 0xF2, 0xFD};     // blue 50
inline const QColor page{0xFF, 0xFF, 0xFF};
inline const QColor card{0xFF, 0xFF, 0xFF};
inline const QColor pageTint{0xF5, 0xF7, 0xFA};        // alternate rows, quiet buttons
inline const QColor text{0x21, 0x21, 0x21};
inline const QColor textStrong{0x42, 0x42, 0x42};
inline const QColor mutedText{0x75, 0x75, 0x75};
inline const QColor hint{0x9E, 0x9E, 0x9E};
inline const QColor border{0xE0, 0xE0, 0xE0};
inline const QColor divider{0xE3, 0xE8, 0xEF};
inline const QColor hover{0xF1, 0xF1, 0xF1};
inline const QColor error{0xD3, 0x2F, 0x2F};
inline const QColor errorDark{0xC6, 0x28, 0x28};
inline const QColor errorSoft{0xFF, 0xEB, 0xEE};
inline const QColor errorEdge{0xEF, 0x9A, 0x9A};
inline const QColor errorHover{0xFD, 0xEC, 0xEA};
inline const QColor alert{0xE5, 0x39, 0x35};           // badges, bins
inline const QColor success{0x38, 0x8E, 0x3C};
inline const QColor warning{0xF5, 0x7C, 0x00};
inline const QColor scrim{0, 0, 0, 138};
inline const QColor outline{0xBD, 0xBD, 0xBD};         // grey 400: outlines, quiet icons
inline const QColor white{0xFF, 0xFF, 0xFF};
inline const QColor black{0, 0, 0};

// A token at an opacity, 0-255 (a shadow, a wash over a picture).
inline QColor alpha(QColor color, int value)
{
    color.setAlpha(value);
    return color;
}

// Contrast of two colours as the WCAG defines it (1 to 21).
inline qreal contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const qreal la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// `color` moved as little as it must toward white (on dark grounds) or
// black (on light ones) to reach `ratio` against every one of `grounds`:
// text keeps its hue and becomes readable (white or black where even they
// fall short).
inline QColor readableOn(const QColor &color, const QList<QColor> &grounds, qreal ratio = 4.5)
{
    if (grounds.isEmpty())
        return color;
    qreal darkest = 1.0;
    for (const QColor &g : grounds)
        darkest = std::min(darkest, qreal(g.lightnessF()));
    const QColor target = darkest < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
    for (int step = 0; step <= 50; ++step) {
        const qreal t = step / 50.0;
        const QColor c = QColor::fromRgbF(color.redF() + (target.redF() - color.redF()) * t,
                                          color.greenF() + (target.greenF() - color.greenF()) * t,
                                          color.blueF() + (target.blueF() - color.blueF()) * t, color.alphaF());
        bool enough = true;
        for (const QColor &g : grounds)
            enough = enough && contrast(c, g) >= ratio;
        if (enough)
            return c;
    }
    return target;
}

// ---- a business kind's colours
struct Brand
{
    QColor dark;   // app-bar icons, titles, the drawer's top
    QColor accent; // progress, hover, the drawer's bottom
};
// The dashboard shells and hubs.
Brand shellBrand(BusinessKind kind);
// The search palette.
Brand paletteBrand(BusinessKind kind);

// ---- the dashboards: glows, washes, cards, figures
namespace Dashboard {
inline const QColor glowBlue{0x3B, 0x82, 0xF6};
inline const QColor gymSteel{0x4A, 0x6F, 0xA5};
inline const QColor gymOrange{0xFF, 0x6B, 0x35};
inline const QColor gymInk{0x1A, 0x2A, 0x3A};
inline const QColor hotelBlue{0x25, 0x75, 0xFC};
inline const QColor hotelCoral{0xFF, 0x4D, 0x4D};
inline const QColor hotelPurple{0x6A, 0x11, 0xCB};
inline const QColor teal{0x38, 0xAE, 0xCC};
inline const QColor mint{0x05, 0xC7, 0x93};
inline const QColor violet{0x7C, 0x4D, 0xFF};
inline const QColor muted{0x47, 0x5A, 0x68};
inline const QColor valueText{0x2D, 0x37, 0x48};
inline const QColor amber{0xB4, 0x53, 0x09};
inline const QColor sun{0xF5, 0x9E, 0x0B};
inline const QColor placeholder{0xE2, 0xE8, 0xF0};
inline const QColor washMid{0xF1, 0xF7, 0xFB};
inline const QColor washEnd{0xE4, 0xF0, 0xF7};
inline const QColor cardFillEnd{0xF4, 0xF9, 0xFC};
inline const QColor actionHover{0xEE, 0xF4, 0xF8};
inline const QColor rowDivider{0xED, 0xF2, 0xF7};
inline const QColor positive{0x04, 0x78, 0x57};
inline const QColor negative{0xB9, 0x1C, 0x1C};
inline const QColor incomeLight{0x6E, 0xE7, 0xB7};
inline const QColor incomeDark{0x05, 0x96, 0x69};
inline const QColor expenseLight{0xFC, 0xA5, 0xA5};
inline const QColor expenseDark{0xDC, 0x26, 0x26};
inline const QColor profitLight{0x7D, 0xD3, 0xFC};
inline const QColor profitDark{0x03, 0x69, 0xA1};
inline const QColor lossLight{0xFD, 0xBA, 0x74};
inline const QColor lossDark{0xC2, 0x41, 0x0C};
inline const QColor staleWash{0xFF, 0xF7, 0xE6};  // the refresh prompt
inline const QColor stateTitle{0x0F, 0x17, 0x2A};
inline const QColor stateText{0x47, 0x55, 0x69};
inline const QColor qrWell{0xF8, 0xFA, 0xFC};
inline const QColor pillDisabled{0xCB, 0xD5, 0xE1};
inline const QColor snackSuccess{0x4C, 0xAF, 0x50};
inline const QColor snackError{0xEF, 0x44, 0x44};
inline const QColor stateBorder{0xE2, 0xE8, 0xF0};
} // namespace Dashboard

// ---- the public site: home page, product and policy pages
namespace Public {
inline const QColor pink{0xF7, 0x25, 0x85};
inline const QColor magenta{0xB5, 0x17, 0x9E};
inline const QColor purple{0x72, 0x09, 0xB7};
inline const QColor violet{0x48, 0x0C, 0xA8};
inline const QColor indigo{0x3A, 0x0C, 0xA3};
inline const QColor blue{0x43, 0x61, 0xEE};
inline const QColor sky{0x48, 0x95, 0xEF};
inline const QColor cyan{0x4C, 0xC9, 0xF0};
inline const QColor red{0xE7, 0x4C, 0x3C};     // challenges' bullets
inline const QColor coral{0xFF, 0x6B, 0x6B};
inline const QColor gold{0xFF, 0xD7, 0x00};    // stars
inline const QColor night{0x1A, 0x16, 0x40};   // dialogs, the policy pages' menus, fields' floated labels
inline const QColor midnight{0x16, 0x14, 0x3A}; // menus and dialogs
inline const QColor drawer{0x12, 0x10, 0x33};
inline const QColor drawerShade{0x0B, 0x09, 0x1F, 235};
inline const QColor gymDialog{0x24, 0x1E, 0x5C};
inline const QColor lightText{0x1C, 0x1B, 0x1F}; // text of the light popups and dialogs
inline const QColor lightBody{0x49, 0x45, 0x4F};
inline const QColor payGreen{0x4C, 0xAF, 0x50};
inline const QColor payGreenDark{0x08, 0x7F, 0x5B};
inline const QColor policyPurple{0x9C, 0x27, 0xB0};
inline const QColor policyPurpleDark{0x4A, 0x14, 0x8C};
inline const QColor loginBlue{0x21, 0x96, 0xF3};
inline const QColor registerPink{0xE9, 0x1E, 0x63};
inline const QColor registerPinkDark{0x88, 0x0E, 0x4F};
} // namespace Public

// ---- the dashboards' metric cards: each card's two colours
namespace MetricCards {
inline const QColor amber{0xF5, 0x9E, 0x0B};
inline const QColor redDark{0xDC, 0x26, 0x26};
inline const QColor emeraldDark{0x05, 0x96, 0x69};
inline const QColor skyDark{0x03, 0x69, 0xA1};
inline const QColor red{0xEF, 0x44, 0x44};
inline const QColor redLight{0xF8, 0x71, 0x71};
inline const QColor orange{0xF9, 0x73, 0x16};
inline const QColor orangeDark{0xEA, 0x58, 0x0C};
inline const QColor amberLight{0xFB, 0xBF, 0x24};
inline const QColor yellow{0xFA, 0xCC, 0x15};
inline const QColor yellowDark{0xCA, 0x8A, 0x04};
inline const QColor lime{0x84, 0xCC, 0x16};
inline const QColor green{0x22, 0xC5, 0x5E};
inline const QColor greenDark{0x16, 0xA3, 0x4A};
inline const QColor greenDeep{0x15, 0x80, 0x3D};
inline const QColor emeraldLight{0x34, 0xD3, 0x99};
inline const QColor emerald{0x10, 0xB9, 0x81};
inline const QColor emeraldDeep{0x04, 0x78, 0x57};
inline const QColor tealBright{0x14, 0xB8, 0xA6};
inline const QColor cyan{0x08, 0x91, 0xB2};
inline const QColor skyLight{0x38, 0xBD, 0xF8};
inline const QColor sky{0x0E, 0xA5, 0xE9};
inline const QColor blue{0x25, 0x63, 0xEB};
inline const QColor royalBlue{0x25, 0x41, 0xB2};
inline const QColor indigo{0x63, 0x66, 0xF1};
inline const QColor indigoDark{0x4F, 0x46, 0xE5};
inline const QColor indigoDeep{0x43, 0x38, 0xCA};
inline const QColor violet{0x8B, 0x5C, 0xF6};
inline const QColor violetDark{0x7C, 0x3A, 0xED};
inline const QColor purple{0xA8, 0x55, 0xF7};
inline const QColor purpleDark{0x93, 0x33, 0xEA};
inline const QColor fuchsia{0xD9, 0x46, 0xEF};
inline const QColor pinkLight{0xF4, 0x72, 0xB6};
inline const QColor pink{0xEC, 0x48, 0x99};
inline const QColor pinkDeep{0xBE, 0x18, 0x5D};
inline const QColor rose{0xF4, 0x3F, 0x5E};
inline const QColor slateLight{0x94, 0xA3, 0xB8};
inline const QColor slate{0x47, 0x55, 0x69};
inline const QColor materialPink{0xE9, 0x1E, 0x63};
inline const QColor materialPinkLight{0xF4, 0x8F, 0xB1};
inline const QColor materialPurple{0x9C, 0x27, 0xB0};
inline const QColor materialPurpleLight{0xCE, 0x93, 0xD8};
inline const QColor deepPurpleLight{0xB3, 0x88, 0xFF};
inline const QColor deepPurple{0x62, 0x00, 0xEA};
inline const QColor lavender{0xA7, 0x77, 0xE3};
inline const QColor materialIndigo{0x3F, 0x51, 0xB5};
inline const QColor materialIndigoLight{0x79, 0x86, 0xCB};
inline const QColor materialCyan{0x00, 0x97, 0xA7};
inline const QColor materialCyanLight{0x4D, 0xD0, 0xE1};
inline const QColor materialGreen{0x4C, 0xAF, 0x50};
} // namespace MetricCards

// ---- the glass pages' washes
namespace Wash {
inline const QColor sky{0xF1, 0xFA, 0xFD};
inline const QColor lilac{0xF6, 0xF2, 0xFF};
} // namespace Wash

// ---- the dashboard shell: text and icons on the brand gradient of the drawer
namespace Shell {
inline const QColor onBrand = QColor::fromRgbF(1, 1, 1, 0.85);
inline const QColor onBrandQuiet = QColor::fromRgbF(1, 1, 1, 0.72);
inline const QColor onBrandHint{255, 255, 255, 170};
inline const QColor onBrandIcon{255, 255, 255, 210};
inline const QColor onBrandMuted{255, 255, 255, 200};
} // namespace Shell

// ---- the glass kit
namespace Glass {
inline const QColor ink{0x02, 0x2F, 0x40};          // headings, bar text and icons, card shadow
inline const QColor slate{0x2D, 0x37, 0x48};        // secondary text, hints, field labels
inline const QColor accent{0x38, 0xAE, 0xCC};       // title and prefix icons, focused border
inline const QColor error{0xEF, 0x44, 0x44};        // error borders of fields
inline const QColor clearFilters{0xFF, 0x4D, 0x6D}; // the clear-filters icon
inline const QColor success{0x10, 0xB9, 0x81};
inline const QColor grey{0x64, 0x74, 0x8B};
} // namespace Glass

// ---- bottom sheets and their dialogs
namespace Sheet {
inline const QColor rowHover{0xEE, 0xF4, 0xFC};
inline const QColor bodyText{0x61, 0x61, 0x61};
} // namespace Sheet

// ---- the image viewer
namespace Viewer {
inline const QColor panel{0x10, 0x14, 0x18};
inline const QColor errorIcon{0xEF, 0x9A, 0x9A};
} // namespace Viewer

// ---- the search palette
namespace Palette {
inline const QColor tile{0xEE, 0xF1, 0xF6};
inline const QColor pressed{0xF7, 0xF9, 0xFC};
inline const QColor tileIcon{0x9E, 0xA7, 0xB3};
inline const QColor ringTrack{0xD5, 0xDB, 0xE5};
inline const QColor ring{0x8A, 0x96, 0xA8};
inline const QColor fieldIcon{0x75, 0x80, 0x90};
inline const QColor count{0x5F, 0x6B, 0x7A};
inline const QColor pageBackground{0xF4, 0xF6, 0xFB};
inline const QColor cardBorder{0xE4, 0xE8, 0xEF};
} // namespace Palette

// ---- type scale: pixel size and weight of each text role
struct TextStyle
{
    qreal px;
    QFont::Weight weight = QFont::Normal;
    // When set, the size in points instead (it follows the screen's logical DPI).
    qreal pt = 0;
};
namespace Type {
inline constexpr TextStyle display{22, QFont::Bold};     // page titles
inline constexpr TextStyle title{20, QFont::Bold};       // app-bar and dialog titles
inline constexpr TextStyle titleSmall{18, QFont::Bold};  // names in headers
inline constexpr TextStyle subtitle{18, QFont::DemiBold}; // bar titles
inline constexpr TextStyle bodyLarge{16, QFont::DemiBold};
inline constexpr TextStyle body{15};
inline constexpr TextStyle bodySmall{14};
inline constexpr TextStyle label{14, QFont::Medium};
inline constexpr TextStyle caption{13};
inline constexpr TextStyle small{12};
inline constexpr TextStyle badge{10, QFont::Bold};
// Text at the program's own size (a size of 0 keeps the widget's).
inline constexpr TextStyle plain{0};
inline constexpr TextStyle plainStrong{0, QFont::DemiBold};
inline constexpr TextStyle plainBold{0, QFont::Bold};
} // namespace Type

// ---- spacing and corner radii, in logical pixels
namespace Space {
inline constexpr int xs = 4;
inline constexpr int s = 8;
inline constexpr int m = 12;
inline constexpr int l = 16;
inline constexpr int xl = 20;
inline constexpr int xxl = 24;
} // namespace Space
namespace Radius {
inline constexpr int small = 8;
inline constexpr int medium = 12;
inline constexpr int card = 14;
inline constexpr int large = 16;
inline constexpr int glass = 24;
} // namespace Radius

// ---- the notification feed
namespace Notifications {
inline const QColor primary{0x6A, 0x11, 0xCB};    // the bar, badges, unread cards
inline const QColor secondary{0x25, 0x75, 0xFC};  // the bar's and badges' second colour
inline const QColor accent{0xFF, 0x4D, 0x4D};     // unread marks and the count pill
inline const QColor done{0x43, 0xA0, 0x47};       // a finished action's message
inline const QColor markRead{0x1E, 0x88, 0xE5};
inline const QColor deleteRead{0xFB, 0x8C, 0x00};
inline const QColor cancelText{0x61, 0x61, 0x61};
inline constexpr TextStyle pill{12, QFont::Bold};
inline constexpr TextStyle banner{14, QFont::DemiBold};
} // namespace Notifications

// ---- the video tutorials
namespace Tutorials {
inline const QColor blueStart{0x1E, 0x88, 0xE5}; // the header's and loading page's first colour
inline const QColor loadingEnd{0x3F, 0x51, 0xB5};
inline const QColor page{0xF5, 0xF5, 0xF5};
inline const QColor instagram{0xE9, 0x1E, 0x63};
inline const QColor more{0x4F, 0xC3, 0xF7};
inline constexpr TextStyle loading{0, QFont::Bold, 18};
inline constexpr TextStyle title{0, QFont::DemiBold, 20};
inline constexpr TextStyle panelTitle{0, QFont::Bold, 24};
inline constexpr TextStyle panelText{0, QFont::Normal, 16};
} // namespace Tutorials

// ---- referrals
namespace Referrals {
inline const QColor teal{0x38, 0xAE, 0xCC};
inline const QColor mint{0x05, 0xC7, 0x93};
inline const QColor violet{0x7C, 0x4D, 0xFF};
inline const QColor bodyText{0x47, 0x55, 0x69};
inline const QColor amber{0xF5, 0x9E, 0x0B};
inline const QColor amberLight{0xFB, 0xBF, 0x24};
inline const QColor errorLight{0xF8, 0x71, 0x71};
inline constexpr TextStyle label{12, QFont::Medium};
inline constexpr TextStyle name{16, QFont::Bold};
} // namespace Referrals

// ---- prompts: updates, consent, special offers
namespace Prompts {
inline const QColor panelEnd{0xF1, 0xF7, 0xFB};     // the panels' gradient end
inline const QColor disabledFill{0xD5, 0xDB, 0xE1}; // disabled buttons, unticked rows' border
inline const QColor disabledText{0xF8, 0xFA, 0xFC};
inline const QColor quietText{0xA0, 0xAE, 0xC0};    // disabled text buttons, empty ticks
inline const QColor rowFill{0xF7, 0xF9, 0xFB};
inline const QColor teal{0x38, 0xAE, 0xCC};
inline const QColor mint{0x05, 0xC7, 0x93};
inline const QColor danger{0xDC, 0x26, 0x26};
inline const QColor consentText{0x1A, 0x20, 0x2C};
inline const QColor consentMuted{0x4A, 0x55, 0x68};
// the update screen
inline const QColor updatePurple{0x6C, 0x3B, 0xD1};
inline const QColor updatePage{0xF5, 0xF3, 0xFF};
inline const QColor updateTrack{0xE9, 0xE3, 0xFB};
inline const QColor updateGreen{0x16, 0xA3, 0x4A};
inline const QColor upToDateFill{0xDC, 0xFC, 0xE7};
inline const QColor upToDateBorder{0x86, 0xEF, 0xAC};
inline const QColor divider{0xE2, 0xE8, 0xF0};
inline const QColor updateFrom{0xFB, 0x92, 0x3C};
inline const QColor updateTo{0xEF, 0x44, 0x44};
inline const QColor currentFrom{0x22, 0xC5, 0x5E};
inline const QColor currentTo{0x14, 0xB8, 0xA6};
// special offers
inline const QColor offerDeep{0x0B, 0x6E, 0x7A};   // the header band's and code chip's second colour
inline const QColor copyGrey{0x47, 0x5A, 0x68};
inline const QColor offerText{0x33, 0x41, 0x55};
inline const QColor offerRed{0xB9, 0x1C, 0x1C};
inline const QColor offerWash{0xEA, 0xF4, 0xFB};
inline const QColor offerBarEnd{0xEE, 0xF6, 0xFB};
inline const QColor offerSun{0xF5, 0x9E, 0x0B};
} // namespace Prompts

// ---- the dashboards' text beyond the type scale
namespace Dashboard {
inline constexpr TextStyle promptTitle{14, QFont::Bold};
inline constexpr TextStyle stateTitleText{18, QFont::ExtraBold};
} // namespace Dashboard

// ---- fee receipts and reminders: urgency, e-mail lock, paid and open
namespace Fees {
inline const QColor urgent{0xF7, 0x25, 0x85};  // overdue and due within two days
inline const QColor warning{0xF7, 0x7F, 0x00}; // due within five days; an e-mail lock
inline const QColor normal{0x48, 0x95, 0xEF};  // a reminder date ahead; information
inline const QColor paid{0x38, 0x8E, 0x3C};
inline const QColor done{0x4B, 0xB5, 0x43};
inline const QColor open{0xF4, 0x43, 0x36};
} // namespace Fees

// ---- the fee lists' pages (receipt archive, reminder list, reminder records)
// The receipt design picker: the chosen tile's rim and its check badge.
namespace TemplatePicker {
inline const QColor chosen{0x02, 0x2F, 0x40};
inline const QColor rim{0xE0, 0xE0, 0xE0};
inline const QColor badge{0x2E, 0x7D, 0x32};
inline const QColor strip{255, 255, 255, 235};
} // namespace TemplatePicker

namespace FeeLists {
inline const QColor placeholder{0xD5, 0xDB, 0xE3};         // a loading card's blocks, drawn pulsing
inline const QColor avatarFill{0x43, 0x61, 0xEE, 0x26};    // behind a member's initial
inline const QColor buttonFill = QColor::fromRgbF(1, 1, 1, 0.7); // a card's outlined button
inline const QColor view{0x1A, 0x2A, 0x3A};
inline const QColor download{0x4A, 0x6F, 0xA5};
inline const QColor share{0xFF, 0x6B, 0x35};
inline const QColor remove{0xE7, 0x4C, 0x3C};
inline const QColor edit{0xFF, 0x98, 0x00};
inline const QColor whatsApp{0x25, 0xD3, 0x66};
// The frosted panels: white from `glassTop` to `glassBottom`, a white rim, a soft shadow.
inline const QColor glassTop = QColor::fromRgbF(1, 1, 1, 0.8);
inline const QColor glassBottom = QColor::fromRgbF(1, 1, 1, 0.6);
inline const QColor glassRim = QColor::fromRgbF(1, 1, 1, 0.85);
inline const QColor glassShadow{0x1A, 0x2A, 0x3A, 20};
// The glows behind the frosted receipt archive: accent, secondary and sky.
inline const QList<QColor> glows{QColor(0xFF, 0x6B, 0x35, 66), QColor(0x4A, 0x6F, 0xA5, 61), QColor(0x7D, 0xD3, 0xFC, 77)};
} // namespace FeeLists

// The expense lists: titles and filled buttons, the bill button, "Add New
// Expense", and the delete button.
namespace ExpenseLists {
inline const QColor primary{0x02, 0x2F, 0x40};
inline const QColor accent{0x38, 0xAE, 0xCC};
inline const QColor green{0x05, 0xC7, 0x93};
inline const QColor danger{0xDC, 0x35, 0x45};
} // namespace ExpenseLists

// ---- the form and record kits (app/ui/forms, app/ui/records): the pages
// every record kind is made of.
//
// A record kind's accent: its page header band, headings, titles, focus and
// accented buttons. A kind passes its own in its pages' setups; the kit
// paints and writes with it and sets it on the page (Theme::setAccent), so
// the accent rules of the kit's roles follow it.
struct Accent
{
    QColor deep;      // titles and headings
    QColor strong;    // the header band's start, outlined buttons, icons, chips' text
    QColor main;      // focus, progress, the preview's marks
    QColor bright;    // the header band's end, the photo box's mark
    QColor edge;      // a hovered hub card's and a chosen photo's edge
    QColor pale;      // a hovered record card's edge, the photo box's dashes, disabled outlines
    QColor light;     // a photo's ring, the preview header's lines
    QColor soft;      // icon badges, hovers, chips, the preview's header, progress tracks
    QColor wash;      // the empty photo box
    QColor hoverFill; // a hovered hub card
    QColor second;    // the welcome panel's gradient end
    bool operator==(const Accent &) const = default;
};

// ---- the form kit: page, header band, section cards, fields, photo box
namespace Forms {
inline const QColor page{0xF3, 0xF6, 0xFA};
inline const QColor cardBorder{0xE6, 0xEB, 0xF0};  // section and record cards, their dividers
inline const QColor fieldBorder{0xCF, 0xD8, 0xDC};
inline const QColor readOnlyFill{0xF7, 0xF9, 0xFB}; // picked values, picker buttons
inline const QColor ink{0x26, 0x32, 0x38};         // field text, values, headings
inline const QColor label{0x37, 0x47, 0x4F};       // field labels, text in boxes
inline const QColor icon{0x54, 0x6E, 0x7A};        // field icons, quiet buttons, a page's message
inline const QColor hint{0x78, 0x90, 0x9C};        // hints, subtitles, row labels
inline const QColor secondary{0x60, 0x7D, 0x8B};   // second lines under a title
inline const QColor quietIcon{0x90, 0xA4, 0xAE};   // the big icon of an empty or failed view
inline const QColor skeleton{0xB0, 0xBE, 0xC5};    // placeholder blocks, pulsing
inline const QColor onHeaderQuiet = QColor::fromRgbF(1, 1, 1, 0.85); // the band's subtitle
inline const QColor onHeaderHover = QColor::fromRgbF(1, 1, 1, 0.18); // the band's hovered back button
inline constexpr TextStyle fieldLabel{13, QFont::DemiBold};
inline constexpr TextStyle sectionTitle{17, QFont::Bold};
inline constexpr TextStyle message{17};
} // namespace Forms

// ---- the record kit: cards, details, hubs, the spreadsheet import
namespace Records {
// A waiting registration card: its head chip and its completion box title.
inline constexpr TextStyle registrationChip{11, QFont::DemiBold};
inline constexpr TextStyle registrationBoxTitle{15, QFont::Bold};
// The default accent (gym members).
inline const Accent blue{primaryDark,         primaryHover,        primary,
                         {0x1E, 0x88, 0xE5},  {0x64, 0xB5, 0xF6},  primaryDisabled,
                         primaryLight,        primarySoft,         {0xF1, 0xF8, 0xFE},
                         {0xFA, 0xFC, 0xFF},  {0x26, 0xA6, 0x9A}};
inline const QColor cardShadow{0, 0, 0, 14};
inline const QColor shade{0xF5, 0xF7, 0xFA};        // text boxes, the import page
inline const QColor pictureFill{0xEC, 0xEF, 0xF1};  // a hub picture not there yet; table lines
inline const QColor hubCardBorder{0xE3, 0xE8, 0xEE};
inline const QColor noteFill{0xFF, 0xF8, 0xE1};     // the note after a delete
inline const QColor noteBorder{0xFF, 0xE0, 0x82};
inline const QColor noteText{0x6D, 0x4C, 0x00};
inline const QColor quietText{0x61, 0x61, 0x61};    // the import's empty and saving lines
inline const QColor failureText{0xB7, 0x1C, 0x1C};  // failed rows
inline const QColor failureItem{0xFF, 0xCD, 0xD2};
inline const QColor failureNote{0x5D, 0x40, 0x37};
inline const QColor leftOut{0xE6, 0x51, 0x00};      // rows the sheet left out
inline const QColor saved{0x2E, 0x7D, 0x32};        // saved rows, a chosen photo
inline const QColor modalScrim{0, 0, 0, 110};        // behind a form shown over its page
// The import report's tiles: a soft fill of the tile's colour.
inline constexpr int tileFillAlpha = 28;
inline constexpr TextStyle tileCount{26, QFont::Bold};
inline constexpr TextStyle tileLabel{13, QFont::DemiBold};
inline constexpr TextStyle detailValue{15, QFont::Medium};
inline constexpr TextStyle headline{14, QFont::DemiBold}; // a record's first line under its title
inline constexpr TextStyle welcomeName{24, QFont::Bold};
inline constexpr TextStyle heading{19, QFont::Bold};
inline constexpr TextStyle importEmpty{16};
inline constexpr TextStyle importHeader{16, QFont::Bold};
inline constexpr TextStyle importCount{15, QFont::Bold};
} // namespace Records

// ---- gym members' own pages (self-registered members, the import page)
namespace GymMembers {
inline const QColor completeFill{0xE8, 0xF5, 0xE9}; // a complete registration, a chosen photo
inline const QColor completeBorder{0xA5, 0xD6, 0xA7};
inline const QColor openBorder{0xE0, 0xE6, 0xEC};  // a registration still missing details
inline const QColor importBar = primary;
inline constexpr TextStyle barTitle{19, QFont::DemiBold};
} // namespace GymMembers

// ---- the hotel's guest screens (check-in, check-out, bookings, records)
namespace HotelGuests {
inline const Accent accent{{0x4A, 0x0D, 0x8F}, {0x6A, 0x11, 0xCB}, {0x6A, 0x11, 0xCB}, {0x25, 0x75, 0xFC},
                           {0x9C, 0x6A, 0xDE}, {0xC9, 0xB3, 0xEC}, {0xDC, 0xCB, 0xF3}, {0xF1, 0xE9, 0xFB},
                           {0xF8, 0xF4, 0xFD}, {0xFB, 0xF9, 0xFE}, {0x25, 0x75, 0xFC}};
inline const QColor primary{0x6A, 0x11, 0xCB};
inline const QColor secondary{0x25, 0x75, 0xFC};
inline const QColor coral{0xFF, 0x4D, 0x4D};   // delete buttons, the bookings' clear-filters
inline const QColor success{0x28, 0xA7, 0x45}; // checked in, chosen rooms, success notices
inline const QColor danger{0xDC, 0x35, 0x45};  // checked out, check-out, error notices
inline const QColor info{0x17, 0xA2, 0xB8};    // a finished stay's check-out box
inline const QColor bill{0x2E, 0xCC, 0x71};    // Create Bill
inline const QColor pending{0xF5, 0x7C, 0x00}; // a pending or unknown booking status
inline const QColor chosenFill{0xE8, 0xF5, 0xE9};
inline const QColor successFill{0xE9, 0xF7, 0xEC};
inline const QColor dangerFill{0xFB, 0xEA, 0xEC};
inline const QColor quietFill{0xF5, 0xF7, 0xFA};
inline constexpr TextStyle cardTitle{16, QFont::DemiBold};
inline constexpr TextStyle figure{22, QFont::Bold};
} // namespace HotelGuests
// ---- hotel rooms and bills: room statuses, the room cards, the bill archive
namespace HotelRooms {
inline const QColor uncleaned{0x79, 0x55, 0x48};
inline const QColor available{0x28, 0xA7, 0x45};
inline const QColor booked{0xDC, 0x35, 0x45};
inline const QColor maintenance{0xFF, 0xC1, 0x07};
inline const QColor otherStatus{0x17, 0xA2, 0xB8};
inline const QColor headerStart{0x6A, 0x1B, 0x9A}; // a room card's band, violet to blue
inline const QColor headerEnd{0x1E, 0x88, 0xE5};
inline const QColor edit{0xFF, 0xA0, 0x00};
inline const QColor remove{0xE5, 0x39, 0x35};
inline const QColor priceFill{0xED, 0xE7, 0xF6};
inline const QColor whatsApp{0x25, 0xD3, 0x66};
inline const QColor bannerSuccess{0x27, 0xAE, 0x60};
inline const QColor bannerError{0xE7, 0x4C, 0x3C};
inline const QColor scrim{0, 0, 0, 138}; // behind the edit panel
inline const QColor placeholder{0xE0, 0xE0, 0xE0};
inline const Accent accent{{0x4A, 0x14, 0x8C}, {0x6A, 0x1B, 0x9A}, {0x7B, 0x1F, 0xA2},
                           {0x8E, 0x24, 0xAA}, {0xAB, 0x47, 0xBC}, {0xCE, 0x93, 0xD8},
                           {0xE1, 0xBE, 0xE7}, {0xF3, 0xE5, 0xF5}, {0xFA, 0xF5, 0xFB},
                           {0xFC, 0xF8, 0xFD}, {0x1E, 0x88, 0xE5}};
inline constexpr TextStyle cardTitle{17, QFont::Bold};
inline constexpr TextStyle badge{12, QFont::DemiBold};
} // namespace HotelRooms

// ---- the account screens: sign-in, registration, password reset, the blocked page
namespace Account {
inline const QColor hint{0x78, 0x90, 0x9C}; // quiet field icons
// the sign-in page's brand panel
inline const QColor brandStart{0x1E, 0x88, 0xE5};
inline const QColor onBrand = QColor::fromRgbF(1, 1, 1, 0.88);
inline constexpr TextStyle brandTitle{26, QFont::Bold};
// the blocked page
inline const QColor rose{0xFF, 0x4D, 0x6D};
inline const QColor violet{0x7C, 0x4D, 0xFF};
inline const QColor sky{0x00, 0xB0, 0xFF};
inline const QColor failureRed{0xE0, 0x33, 0x4F};
inline const QColor ember{0xFF, 0x8A, 0x5B}; // the blocked badge's and retry button's second colour
inline const QColor teal{0x38, 0xAE, 0xCC};
inline const QColor mint{0x05, 0xC7, 0x93};
inline const QColor activeGreen{0x1E, 0x9E, 0x5A};
// the sign-in page
inline const QColor pageStart{0x42, 0xA5, 0xF5}; // the page gradient's first colour
inline const QColor fieldIcon{0x60, 0x7D, 0x8B};
inline const QColor caption{0x45, 0x5A, 0x64};
inline const QColor invalidBorder{0xE5, 0x73, 0x73};
inline const QColor disabledFill{0xF5, 0xF5, 0xF5};
inline const QColor promptText{0x61, 0x61, 0x61};
inline const QColor buttonDisabled{0xDC, 0xE7, 0xF3};
inline const QColor buttonDisabledText{0x6F, 0x8A, 0xA8};
inline const QColor scrollHandle{0xB0, 0xBE, 0xC5};
inline const QColor scrollHandleHover{0x90, 0xA4, 0xAE};
inline const QColor warningSoft{0xFF, 0xF3, 0xE0};
inline const QColor warningEdge{0xFF, 0xB7, 0x4D};
// choosing the business type
inline const QColor pictureEnd{0xD0, 0xE4, 0xF8};    // a missing picture's wash
inline const QColor pictureMark{0xA9, 0xC9, 0xEC};
inline const QColor pictureFailed{0x64, 0x9B, 0xD8};
inline const QColor stripStart{0x15, 0x65, 0xC0};
inline const QColor stripEnd{0x1E, 0x88, 0xE5};
inline const QColor typeCardBorder{0xE3, 0xE9, 0xF3};
inline const QColor typeName{0x26, 0x32, 0x38};
inline const QColor featureText{0x37, 0x47, 0x4F};
inline constexpr TextStyle recommendedName{17, QFont::Bold};
inline const QColor fieldBorder{0xCF, 0xD8, 0xDC};
// the password reset flow
namespace Auth {
inline const QColor navy{0x0B, 0x12, 0x35};
inline const QColor navyMid{0x1E, 0x1B, 0x4B};
inline const QColor navyEnd{0x31, 0x2E, 0x81};
inline const QColor glowBlue{0x3B, 0x82, 0xF6};
inline const QColor indigo{0x4F, 0x46, 0xE5};
inline const QColor indigoLight{0x63, 0x66, 0xF1};
inline const QColor indigoDeep{0x43, 0x38, 0xCA};
inline const QColor amber{0xF5, 0x9E, 0x0B};
inline const QColor errorRed{0xE2, 0x45, 0x2E};
inline const QColor successGreen{0x1F, 0x9D, 0x64};
inline const QColor title{0x0F, 0x17, 0x2A};
inline const QColor grey{0x64, 0x74, 0x8B};
inline const QColor fieldFill{0xF1, 0xF4, 0xFB};
inline const QColor fieldBorder{0xE1, 0xE7, 0xF0};
inline const QColor fieldHover{0xE4, 0xE9, 0xF5};
inline const QColor labelText{0x1E, 0x29, 0x3B};
inline const QColor quiet{0x94, 0xA3, 0xB8};      // disabled links and boxes
inline const QColor boxDisabled{0xDC, 0xE2, 0xEC};
inline const QColor boxDisabledBorder{0xD3, 0xDA, 0xE6};
inline const QColor buttonDisabled{0xB3, 0xBC, 0xCB};
inline const QColor fieldIcon{0x8A, 0x96, 0xA8};
inline const QColor shadow{0x02, 0x06, 0x17};
} // namespace Auth
// the registration flow's backdrop and widgets
namespace Register {
inline const QColor page{0xF3, 0xF6, 0xFB};
inline const QColor fieldFill{0xF6, 0xF8, 0xFC};
inline const QColor fieldBorder{0xD5, 0xDD, 0xEA};
inline const QColor fieldText{0x21, 0x21, 0x21};
inline const QColor accent{0x19, 0x76, 0xD2};     // focus, links, the done step's line
inline const QColor errorFill{0xFF, 0xF8, 0xF8};
inline const QColor deepBlue{0x0D, 0x47, 0xA1};   // titles and code digits
inline const QColor label{0x37, 0x47, 0x4F};
inline const QColor subtitle{0x60, 0x7D, 0x8B};
inline const QColor section{0x26, 0x32, 0x38};     // also a done step's label
inline const QColor cardBorder{0xE3, 0xE9, 0xF3};
inline const QColor quietLabel{0x78, 0x90, 0x9C};  // also an open step's number
inline const QColor onHeader = QColor::fromRgbF(1, 1, 1, 0.16);
inline const QColor onHeaderBorder = QColor::fromRgbF(1, 1, 1, 0.30);
inline const QColor onHeaderHover = QColor::fromRgbF(1, 1, 1, 0.28);
inline const QColor onBlueOutline = QColor::fromRgbF(1, 1, 1, 0.7);
inline const QColor softButton{0xEE, 0xF3, 0xFB};
inline const QColor softButtonHover{0xDC, 0xE7, 0xF7};
inline const QColor disabledText{0x90, 0xA4, 0xAE}; // also an open step's label
inline const QColor linkDisabled{0x9E, 0x9E, 0x9E};
inline const QColor onBlueText{0x15, 0x65, 0xC0};
inline const QColor stepStart{0x42, 0xA5, 0xF5};
inline const QColor stepEnd{0x15, 0x65, 0xC0};
inline const QColor stepOpen{0xE0, 0xE6, 0xEE};
inline const QColor lineOpen{0xCF, 0xD8, 0xDC};
} // namespace Register
} // namespace Account

// ---- invoices (app/screens/invoices): status colours, the gradients of
// their buttons and chips, and the figures of the list's summary.
namespace Invoices {
inline const QColor indigo{0x63, 0x66, 0xF1};
inline const QColor indigoDeep{0x4F, 0x46, 0xE5};
inline const QColor cyan{0x06, 0xB6, 0xD4};
inline const QColor violet{0x8B, 0x5C, 0xF6};
inline const QColor pink{0xEC, 0x48, 0x99};
inline const QColor sky{0x0E, 0xA5, 0xE9};
inline const QColor rose{0xF4, 0x3F, 0x5E};
inline const QColor orange{0xFB, 0x92, 0x3C};
inline const QColor bin{0xE1, 0x1D, 0x48};
inline const QColor ink{0x1E, 0x1B, 0x4B};
inline const QColor paid{0x10, 0xB9, 0x81};
inline const QColor partial{0xD9, 0x77, 0x06};
inline const QColor unpaid{0xEF, 0x44, 0x44};
inline const QColor collected{0x05, 0x96, 0x69};
inline const QColor notice{0xFE, 0xF3, 0xC7};
inline const QColor noticeText{0x92, 0x40, 0x0E};
inline const QColor panel{0xF5, 0xF3, 0xFF};
inline const QColor blobLavender{0xC7, 0xD2, 0xFE};
inline const QColor blobPink{0xFB, 0xCF, 0xE8};
inline const QColor blobCyan{0xA5, 0xF3, 0xFC};
// The document's inks (black text elsewhere).
inline const QColor docInk{0x1A, 0x2A, 0x3A};
inline const QColor docPaid{0x05, 0x96, 0x69};
inline const QColor docPartial{0xD9, 0x77, 0x06};
inline const QColor docUnpaid{0xDC, 0x26, 0x26};
} // namespace Invoices

// ---- library books: the catalogue's card buttons and copies on the shelf
namespace LibraryBooks {
inline const QColor edit{0xFB, 0x8C, 0x00};
inline const QColor remove{0xE5, 0x39, 0x35};
inline const QColor noneLeft{0xD3, 0x2F, 0x2F}; // no copy on the shelf
inline const QColor few{0xEF, 0x6C, 0x00};      // one to three
inline const QColor plenty{0x2E, 0x7D, 0x32};   // more than three
} // namespace LibraryBooks

// ---- the QR code screens and the institute's public page
namespace QrCodes {
inline const QColor gymOrange{0xFF, 0x98, 0x00};
inline const QColor gymRed{0xF4, 0x43, 0x36};
inline const QColor gymNavy{0x1A, 0x23, 0x7E};
inline const QColor libraryBlue{0x43, 0x61, 0xEE};
inline const QColor librarySky{0x48, 0x95, 0xEF};
inline const QColor libraryLavender{0xB3, 0x88, 0xFF};
inline const QColor hotelPrimary{0x6A, 0x11, 0xCB};
inline const QColor hotelSecondary{0x25, 0x75, 0xFC};
inline const QColor hotelAccent{0xFF, 0x4D, 0x4D};
inline const QColor active{0x2E, 0x7D, 0x32};    // "QR Code Active"
inline const QColor snackSuccess{0x4C, 0xAF, 0x50};
inline const QColor snackError{0xF4, 0x43, 0x36};
inline const QColor bannerSuccess{0x4B, 0xB5, 0x43};
// The institute's page and its editor.
inline const QColor green{0x05, 0xC7, 0x93};
inline const QColor teal{0x0A, 0xA6, 0xC9};
inline const QColor cardTeal{0x38, 0xAE, 0xCC};
inline const QColor ink{0x0F, 0x2A, 0x37};
inline const QColor muted{0x64, 0x80, 0x8F};
inline const QColor hairline{0xDC, 0xEA, 0xF0};
inline const QColor errorRed{0xE5, 0x48, 0x4D};
inline const QColor violet{0x8B, 0x5C, 0xF6};
inline const QColor pink{0xEC, 0x48, 0x99};
inline const QColor blue{0x3B, 0x9E, 0xFF};
inline const QColor amber{0xF5, 0x9E, 0x0B};
inline const QColor orange{0xFF, 0xA9, 0x28};
inline const QColor danger{0xDC, 0x26, 0x26};
inline const QColor saved{0x05, 0x96, 0x69};
// The editor's forms: green to teal.
inline const Accent accent{{0x0F, 0x2A, 0x37}, {0x04, 0x8A, 0x6B}, {0x05, 0xC7, 0x93}, {0x0A, 0xA6, 0xC9},
                           {0x5E, 0xD9, 0xB8}, {0xA7, 0xEB, 0xD8}, {0xC9, 0xF3, 0xE7}, {0xE3, 0xF9, 0xF3},
                           {0xF2, 0xFC, 0xF9}, {0xF7, 0xFD, 0xFB}, {0x0A, 0xA6, 0xC9}};
} // namespace QrCodes

} // namespace Tokens
