#pragma once
#include "public_site.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// The constant texts of the public pages, held as ordered records; the pages
// are built by walking them.
namespace PublicContent {

struct FeatureCard
{
    QString title;
    QString image; // file name under the public picture folder
    QStringList points;
};

struct ProductContent
{
    QString title, subtitle;
    QString challengesTitle, challengesIntro, challengesPicture;
    QString solutionsTitle, solutionsIntro;
    QString featuresTitle, featuresIntro;
    QStringList challenges;
    QStringList solutions; // "Heading - description"
    QList<FeatureCard> cards;
};
const ProductContent &product(PublicSite::Page page);
// Colour pair of a card of the institute and library pages, by position.
QList<QColor> cardPair(PublicSite::Page page, int position);

struct PolicySubsection
{
    QString title;
    QString content;
    QStringList bullets;
};
struct PolicySection
{
    QString title;
    QString content;
    QStringList bullets;
    bool numbered = false;
    QList<PolicySubsection> subsections;
};
struct PolicyContent
{
    QString title; // typed in the hero
    QList<PolicySection> sections;
    QString importantNote; // empty: none
};
const PolicyContent &policy(PublicSite::Page page);

struct OnboardingCard
{
    QString type;
    QString title;
    QString description;
    QString content;
    MaterialIcon icon;
    QList<QColor> gradient;
    QString nextButtonText;
    QString buttonText;
    MaterialIcon buttonIcon;
    PublicSite::Target target;
};
const QList<OnboardingCard> &onboardingCards();

// The onboarding's card for when a permission request failed.
struct PermissionRow
{
    MaterialIcon icon;
    QString name, reason;
};
struct PermissionTexts
{
    QString title, lead, grant;
    QList<PermissionRow> rows;
};
const PermissionTexts &permissionTexts();

struct Figure
{
    MaterialIcon icon;
    QString number, title, description;
};
const QList<Figure> &aboutFigures();
const QList<FeatureCard> &aboutFeatures();
const QList<FeatureCard> &aboutIndustries();
const QStringList &aboutMission();

// The shapes a page's sections take; the pages' one builder draws each.
enum class SectionKind {
    ProductHead,    // icon ring, title, subtitle
    Challenges,     // panel: title, intro, bulleted lines, picture
    Solutions,      // panel: title, intro, ticked "Heading - description" lines
    Features,       // panel: title, intro, feature cards
    AboutHead,      // panel: centred title and tagline
    Story,          // panel: title, paragraphs, picture
    Mission,        // panel: title, intro, starred lines, picture
    Figures,        // panel: centred title, figure cards
    CardGrid,       // panel: title, intro, two columns of cards
    Contact,        // panel: title, intro, the button that opens the form
    PolicyHero,     // icon ring, typed title, date pill
    PolicySections, // one panel of numbered sections
    ImportantNote,  // outlined note: title and text
};

// One section of a page: what its kind draws (other fields stay empty).
struct Section
{
    SectionKind kind;
    QString title;
    QString intro;     // subtitle, tagline, intro, date or note
    QStringList lines; // paragraphs or the section's list
    QString picture;
    QList<FeatureCard> cards;
    bool tickedPoints = false; // cards' points ticked, else bulleted
    QList<Figure> figures;
    QList<PolicySection> policy;
    QString button;
};

// A public page's sections, top to bottom (the onboarding has none: its
// cards are `onboardingCards()`).
const QList<Section> &sections(PublicSite::Page page);

// The site's links, in the order of its header, menu and footer.
enum class LinkKind { Page, Services, Feedback };
struct SiteLink
{
    LinkKind kind;
    PublicSite::Target target; // a page link's
    QString shortLabel;        // beside its icon in the icon headers
    QString label;             // the product pages' wording
    QString policyLabel;       // the policies' wording
    MaterialIcon icon;         // with icon links
    MaterialIcon plainIcon;    // in the other pages' menus
};
const QList<SiteLink> &siteLinks();

// The four product pages as the services menus list them.
struct ServiceLink
{
    PublicSite::Target target;
    QString label, policyLabel;
    MaterialIcon icon;
};
const QList<ServiceLink> &serviceLinks();
// The footer's order of them (in the policies' wording).
const QList<PublicSite::Target> &footerServices();

// The words of the site's header, menu, footer and dialogs.
struct SiteTexts
{
    QString brand, login, registration, back, account;
    QStringList footerTitles; // about, quick links, services, contact
    QString rights, couldNotLaunch;
    QString feedbackTitle, feedbackMessage, ok;
    QString contactTitle, contactHours, messageTitle, nameField, emailField, subjectField, messageField;
    QString mailNote, send, mailOpened, mailMissing; // %1: the support address
};
const SiteTexts &siteTexts();

// Address of a public picture on the service host.
QUrl pictureUrl(const QString &file);

inline const QString tagline = QStringLiteral(
    "Tessarivolund provides secure, cloud-based data management solutions for businesses across multiple industries, "
    "ensuring complete privacy and 24/7 accessibility.");

} // namespace PublicContent
