#pragma once
#include "ui/glass/glass_style.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// The public pages seen before sign-in: what each page is, where its links
// lead and how they open. One table, read by every page.
namespace PublicSite {

enum class Page { Home, About, Gym, Hotel, Institute, Library, Terms, Privacy, Payment };
enum class Target { Home, About, Terms, Privacy, Payment, Institute, Gym, Hotel, Library, Login, Register };
enum class Action { Push, Replace, PopToFirst, Pop, CloseMenu, Nothing, None /* no such operation */ };
enum class HeaderDesign { IconLinks, TextLinks, Policy, BrandBar };

QString className(Page page);
QString targetName(Target target);

// How the page's link to the target opens it.
Action actionFor(Page from, Target to);

struct PageStyle
{
    QList<QColor> gradient; // the page's pair
    QColor accent;
    HeaderDesign header;
    bool slideRoutes; // the site's slide, else a plain switch
    int bgPeriodMs;
    bool softParticles;
    MaterialIcon icon;
};
PageStyle styleOf(Page page);

// Narrow header form at this width (none for the brand bars).
bool headerNarrow(Page page, int width);
bool hasMobileMenu(Page page);

// Width the next page is laid out for (the window's), until it is resized.
void setLayoutWidth(int width);
int layoutWidth();

// Builds a page, fresh, without arguments.
QWidget *create(Page page);
QWidget *create(Target target); // login and registration: the account screens

// Runs the page's link to the target from a widget on that page.
void navigate(QWidget *from, Page fromPage, Target to);

// Back from a policy page: one step when there is a page below, else nothing.
void goBack(QWidget *from);

// The site's slide: the new top page comes in from the right (400 ms,
// ease-out cubic); going back slides it out (300 ms).
void slideIn(QWidget *navigator, const QPixmap &below, QWidget *page);

// Support contact: a mailto: link holding what the visitor typed.
QUrl contactMailto(const QString &to, const QString &name, const QString &email, const QString &subject,
                   const QString &message);

namespace SiteIcons {
inline constexpr MaterialIcon home{0xe88a};
inline constexpr MaterialIcon info{0xe88e};
inline constexpr MaterialIcon infoOutline{0xe88f};
inline constexpr MaterialIcon gavel{0xe90e};
inline constexpr MaterialIcon feedback{0xe87f};
inline constexpr MaterialIcon creditCard{0xe870};
inline constexpr MaterialIcon shield{0xe9e0};
inline constexpr MaterialIcon privacyTip{0xf0dc};
inline constexpr MaterialIcon grid{0xe9b0};
inline constexpr MaterialIcon fitness{0xeb43};
inline constexpr MaterialIcon hotel{0xe53a};
inline constexpr MaterialIcon school{0xe80c};
inline constexpr MaterialIcon books{0xe02f};
inline constexpr MaterialIcon person{0xe7fd};
inline constexpr MaterialIcon personAdd{0xe7fe};
inline constexpr MaterialIcon login{0xea77};
inline constexpr MaterialIcon business{0xeb3f};
inline constexpr MaterialIcon arrowBack{0xe5c4};
inline constexpr MaterialIcon arrowForward{0xe5c8};
inline constexpr MaterialIcon arrowRight{0xe5cc};
inline constexpr MaterialIcon expandMore{0xe5cf};
inline constexpr MaterialIcon expandLess{0xe5ce};
inline constexpr MaterialIcon menu{0xe5d2};
inline constexpr MaterialIcon check{0xe5ca};
inline constexpr MaterialIcon checkCircle{0xe86c};
inline constexpr MaterialIcon star{0xe838};
inline constexpr MaterialIcon people{0xe7fb};
inline constexpr MaterialIcon security{0xe32a};
inline constexpr MaterialIcon supportAgent{0xf0e2};
inline constexpr MaterialIcon contactCard{0xe0ba};
inline constexpr MaterialIcon send{0xe163};
inline constexpr MaterialIcon location{0xe0c8};
inline constexpr MaterialIcon email{0xe0be};
inline constexpr MaterialIcon clock{0xe192};
inline constexpr MaterialIcon rocket{0xeb9b};
inline constexpr MaterialIcon warning{0xe002};
inline constexpr MaterialIcon stars{0xe8d0};
inline constexpr MaterialIcon brokenImage{0xe3ad};
inline constexpr MaterialIcon error{0xe000};
inline constexpr MaterialIcon public_{0xe80b};
inline constexpr MaterialIcon chat{0xe0b7};
inline constexpr MaterialIcon chatBubble{0xe0ca};
inline constexpr MaterialIcon camera{0xe3af};
inline constexpr MaterialIcon notifications{0xe7f4};
inline constexpr MaterialIcon storage{0xe1db};
inline constexpr MaterialIcon play{0xe037};
inline constexpr MaterialIcon description{0xe873};
inline constexpr MaterialIcon lock{0xe897};
} // namespace SiteIcons

} // namespace PublicSite
