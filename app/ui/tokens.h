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
//   that belongs to one part of the kit from that part's group here
//   (Tokens::Glass, Tokens::Shell, Tokens::Viewer, …), and one that belongs
//   to one feature from the group in that feature's `<feature>_look.h`
//   (Tokens::Invoices in screens/invoices/invoices_look.h, …). Add a colour
//   to its group instead of writing it in a screen; only colours computed
//   from data or from these (alpha, lighter, a mix) are made on the spot.
// - A text role: a TextStyle from Tokens::Type (Type::title, Type::body…)
//   with Theme::setText(label, style, colour), which sets the font and the
//   palette: no style sheet.
// - A style with states (hover, focus, pressed, a border): a role set with
//   Theme::setStyleRole(widget, "role") (and Theme::setBrand for the kind's
//   colours); the rule for each role lives once in the application style
//   sheet that Theme builds from these tokens: the kit's roles and those
//   several features share in theme.cpp, a feature's own in its
//   `<feature>_look.cpp` (ui/theme_looks.h). Screens do not call
//   setStyleSheet.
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
// The popups' sheets: the drag handle, the body fading from white to pale blue.
inline const QColor handle{0xB8, 0xC2, 0xD0};
inline const QColor top{255, 255, 255};
inline const QColor foot{0xEE, 0xF4, 0xFF};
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
// Each billing kind's marked tile: rim and name, then its check badge.
inline const QColor gymBadge{0xFF, 0x98, 0x00};    // orange beside the navy rim
inline const QColor hotelChosen{0x7B, 0x1F, 0xA2}; // purple
inline const QColor hotelBadge{0xE5, 0x39, 0x35};  // red
inline const QColor libraryChosen = badge;         // green, its badge too
} // namespace TemplatePicker

// ---- the card kit's list cards (app/ui/cards)
namespace Cards {
inline const QColor placeholder{0xD5, 0xDB, 0xE3};         // a loading card's blocks, drawn pulsing
inline const QColor avatarFill{0x43, 0x61, 0xEE, 0x26};    // behind a member's initial
inline const QColor buttonFill = QColor::fromRgbF(1, 1, 1, 0.7); // a card's outlined button
// The frosted panels: white from `glassTop` to `glassBottom`, a white rim, a soft shadow.
inline const QColor glassTop = QColor::fromRgbF(1, 1, 1, 0.8);
inline const QColor glassBottom = QColor::fromRgbF(1, 1, 1, 0.6);
inline const QColor glassRim = QColor::fromRgbF(1, 1, 1, 0.85);
inline const QColor glassShadow{0x1A, 0x2A, 0x3A, 20};
// The glows behind a frosted list (the receipt archive, the expenses):
// accent, secondary and sky.
inline const QList<QColor> glows{QColor(0xFF, 0x6B, 0x35, 66), QColor(0x4A, 0x6F, 0xA5, 61), QColor(0x7D, 0xD3, 0xFC, 77)};
} // namespace Cards

// A record card's action buttons, each in its own colour.
namespace CardActions {
inline const QColor view{0x1A, 0x2A, 0x3A};
inline const QColor download{0x4A, 0x6F, 0xA5};
inline const QColor share{0xFF, 0x6B, 0x35};
inline const QColor remove{0xE7, 0x4C, 0x3C};
inline const QColor edit{0xFF, 0x98, 0x00};
inline const QColor whatsApp{0x25, 0xD3, 0x66};
} // namespace CardActions

// ---- the list kit's period chips (the colours the invoices' chips had first)
namespace Periods {
inline const QColor ink{0x1E, 0x1B, 0x4B};
inline const QColor indigo{0x63, 0x66, 0xF1};
inline const QColor indigoDeep{0x4F, 0x46, 0xE5};
inline const QColor violet{0x8B, 0x5C, 0xF6};
inline const QColor navy{0x1A, 0x2A, 0x4A}; // the navy chips
} // namespace Periods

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
inline const QColor missingFill{0xFF, 0xF5, 0xF5};  // a file tile still waiting for its file
inline const QColor ink{0x26, 0x32, 0x38};         // field text, values, headings
inline const QColor label{0x37, 0x47, 0x4F};       // field labels, text in boxes
inline const QColor icon{0x54, 0x6E, 0x7A};        // field icons, quiet buttons, a page's message
inline const QColor hint{0x78, 0x90, 0x9C};        // hints, subtitles, row labels
inline const QColor secondary{0x60, 0x7D, 0x8B};   // second lines under a title
inline const QColor quietIcon{0x90, 0xA4, 0xAE};   // the big icon of an empty or failed view
inline const QColor skeleton{0xB0, 0xBE, 0xC5};    // placeholder blocks, pulsing
inline const QColor offInk{0xA8, 0xA8, 0xA8};      // words of a control that is off
inline const QColor offEdge{0xE6, 0xE6, 0xE6};     // the edge of a control that is off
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
inline const QColor failedRow{0xFF, 0xEB, 0xEE};    // a failed row's ground in the import table
// Chip tints of the import's preview values.
inline const QColor pink{0xD8, 0x1B, 0x60};
inline const QColor purple{0x8E, 0x24, 0xAA};
inline const QColor grey{0x75, 0x75, 0x75};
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

// ---- library books: the catalogue's card buttons and copies on the shelf
namespace LibraryBooks {
inline const QColor edit{0xFB, 0x8C, 0x00};
inline const QColor remove{0xE5, 0x39, 0x35};
inline const QColor noneLeft{0xD3, 0x2F, 0x2F}; // no copy on the shelf
inline const QColor few{0xEF, 0x6C, 0x00};      // one to three
inline const QColor plenty{0x2E, 0x7D, 0x32};   // more than three
// The returns' table: its head row, and the "Returned" badge.
inline const QColor tableHead{0x02, 0x2F, 0x40};
inline const QColor returned{0x27, 0xAE, 0x60};
inline const QColor returnedFill{0xE8, 0xF5, 0xE9};
// The returns' page: its header, labels and Filter; Reset; the veil's ring.
inline const QColor returnsInk{0x02, 0x2F, 0x40};
inline const QColor returnsReset{0xFF, 0x10, 0x53};
inline const QColor returnsRing{0x38, 0xAE, 0xCC};
inline const QColor returnsDark{0x2D, 0x37, 0x48};
// The returns' start-up screen: its ring, and the page's ground under it.
inline const QColor returnsStartRing{0x05, 0xC7, 0x93};
inline const QColor returnsGround{0xF8, 0xF9, 0xFA};
} // namespace LibraryBooks

} // namespace Tokens
