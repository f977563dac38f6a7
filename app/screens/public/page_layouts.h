#pragma once
#include "public_site.h"

#include <QColor>

// How the public pages differ from one another, one row per page: the one
// page builder reads these instead of asking which page it builds.
namespace PublicSite {

// How a page holds its sections: a centred column whose sections enter one
// by one, one stack that enters whole, or a column under a typed hero.
enum class BodyFrame { Column, Stack, Policy };
// The feedback message: the site's own panel, or an alert on a light, a
// tinted or a dark ground.
enum class FeedbackLook { SitePanel, LightAlert, TintedAlert, DarkAlert };
// The footer's social buttons: a cyan wash, the page's pair washed with a
// light outline, or the page's pair.
enum class SocialLook { CyanWash, WashedPair, Pair };

struct FooterLayout
{
    bool cellGrid = false;        // four cells that stack centred when narrow, under a thin outline
    int margin = 32;              // a cell grid's follows the width
    bool plainHeadings = false;   // cyan text, else the page's gradient
    int headingPx = 18;
    int headingWeight = 600;
    int headingGap = 14;
    qreal linkAlpha = 0.7;
    bool underlineLinks = false;
    bool servicesLink = true;     // "Services" among the quick links
    bool privacyLink = false;     // the last quick link the privacy policy, else the payment policy
    bool policyWording = true;    // "Terms & Conditions", else "Term & Conditions"
    bool socials = true;
    bool smallSocials = false;    // 38 with 18 icons, else 40 with 20
    SocialLook socialLook = SocialLook::Pair;
    bool cyanAccent = false;      // contact icons cyan, else the page's accent
    int columnGap = 32;
    int ruleGap = 32;             // above the rule
    int rightsPx = 14;
    // Small notes under a label in the accent: after the tagline and after
    // the contact entries (none: empty).
    struct Notes
    {
        QString label;
        QStringList lines;
    };
    Notes aboutNotes, contactNotes;
    QColor notesAccent;
};

struct PageLayout
{
    BodyFrame frame = BodyFrame::Column;
    bool panelSections = false;   // sections under a badge and coloured title, else a gradient title
    qreal backdropPrimary = 0.35, backdropSecondary = 0.2;
    bool headerScrolls = false;   // the header scrolls away with the content, else stays on top
    int loadingMs = 1000;         // under a cover while loading; 0: no cover
    QString loadingNote;          // under the faint body's spinner
    int typeStepMs = 500, typePauseMs = 3000; // the policy hero's typed title
    bool menuOnlyNarrow = false;  // the mobile menu shows only with the narrow header
    int menuScrimAlpha = 128;
    int columnLimit = 0;          // widest column; 0: the window's
    int columnLimitFrom = 0;      // window width from which the limit holds
    bool plainHeader = false;     // no bar, narrow margins, the brand leads home
    bool brandCentred = false;    // the name centred in its half, the wide links in the other
    int brandPx = 22;
    bool fixedSides = false;      // the column's sides stay 16 at every width
    bool instituteSizes = false;  // larger head, section titles and pictures that follow the width
    bool cardGrid = false;        // feature cards in a grid of fixed shape, else wrapping
    bool fixedCards = false;      // wrapping cards 300 wide in the page's pairs, else up to 320 in cyan
    bool boldSolutions = false;
    QColor solutionAccent;
    QColor featuresAccent;
    int subBulletDot = 6;         // policy subsections' bullets
    qreal subBulletPx = 14;
    FeedbackLook feedback = FeedbackLook::SitePanel;
    bool snackOnFailedLink = false; // a social link that cannot open says so
    FooterLayout footer;
};

const PageLayout &layoutOf(Page page);

} // namespace PublicSite
