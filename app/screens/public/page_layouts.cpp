/*
 * Builds one PageLayout per public page and hands them out by page. Three starting layouts hold
 * what groups of pages share; build() takes one of them, or the plain defaults for Home, and sets
 * on top what belongs to the page alone. The last assignment wins, so a page can take back part of
 * its starting layout. layoutOf() builds the whole table on its first call and returns references
 * into it.
 */
#include "page_layouts.h"

#include "screens/public/public_look.h"

namespace PublicSite {

namespace {

// Gym and hotel: sections in badged panels, a plain cyan footer.
PageLayout panelPage()
{
    // Leaves featuresAccent unset, which is an invalid QColor, so each page that starts from this
    // layout picks its own: Gym purple, Hotel blue.
    PageLayout l;
    l.panelSections = true;
    l.solutionAccent = Tokens::Public::cyan;
    l.footer.plainHeadings = true;
    l.footer.headingGap = 12;
    l.footer.underlineLinks = true;
    l.footer.servicesLink = false;
    l.footer.policyWording = false;
    l.footer.socialLook = SocialLook::CyanWash;
    l.footer.cyanAccent = true;
    l.footer.columnGap = 24;
    l.footer.ruleGap = 24;
    return l;
}

// Institute and library: gradient titles over a softer backdrop, the header
// scrolling away.
PageLayout revealPage()
{
    // Leaves solutionAccent unset; Institute sets cyan and Library magenta after calling this.
    PageLayout l;
    l.backdropPrimary = 0.32;
    l.backdropSecondary = 0.18;
    l.headerScrolls = true;
    l.menuScrimAlpha = 153;
    l.featuresAccent = Tokens::Public::blue;
    l.feedback = FeedbackLook::DarkAlert;
    l.footer.policyWording = false;
    return l;
}

// The terms, privacy and payment pages.
PageLayout policyPage()
{
    PageLayout l;
    l.frame = BodyFrame::Policy;
    l.loadingMs = 500;
    l.columnLimit = 860;
    // Below this window width the limit is off: at 1000 the column may use the window's width, at
    // 1024 it stops at 860.
    l.columnLimitFrom = 1024;
    l.footer.headingPx = 17;
    l.footer.headingWeight = 800;
    l.footer.smallSocials = true;
    l.footer.rightsPx = 13;
    return l;
}

PageLayout build(Page page)
{
    switch (page) {
    case Page::Home: return {};
    case Page::Gym: {
        PageLayout l = panelPage();
        l.featuresAccent = Tokens::Public::purple;
        l.feedback = FeedbackLook::TintedAlert;
        return l;
    }
    case Page::Hotel: {
        PageLayout l = panelPage();
        l.loadingNote = QStringLiteral("Loading Hotel Management...");
        l.featuresAccent = Tokens::Public::blue;
        l.feedback = FeedbackLook::LightAlert;
        return l;
    }
    case Page::Institute: {
        PageLayout l = revealPage();
        l.menuOnlyNarrow = true;
        // columnLimitFrom stays 0 here, so the limit holds at every window width.
        l.columnLimit = 1200;
        l.brandPx = 26;
        l.instituteSizes = true;
        l.cardGrid = true;
        l.boldSolutions = true;
        l.solutionAccent = Tokens::Public::cyan;
        l.footer.cellGrid = true;
        l.footer.headingWeight = 700;
        l.footer.headingGap = 16;
        l.footer.linkAlpha = 0.75;
        l.footer.socialLook = SocialLook::WashedPair;
        return l;
    }
    case Page::Library: {
        PageLayout l = revealPage();
        l.brandCentred = true;
        l.fixedSides = true;
        l.fixedCards = true;
        l.solutionAccent = Tokens::Public::magenta;
        l.footer.margin = 16;
        l.footer.headingGap = 12;
        l.footer.underlineLinks = true;
        l.footer.socials = false;
        l.footer.columnGap = 16;
        l.footer.ruleGap = 24;
        l.footer.aboutNotes = {QStringLiteral("File Location:"),
                               {QStringLiteral("• lib/pages/library_management"), QStringLiteral("• Part of Tessarivolund suite")}};
        l.footer.contactNotes = {QStringLiteral("Related Files:"),
                                 {QStringLiteral("• lib/pages/home"), QStringLiteral("• lib/pages/login_screen"),
                                  QStringLiteral("• lib/pages/register")}};
        l.footer.notesAccent = Tokens::Public::magenta;
        return l;
    }
    case Page::About: {
        // Keeps the policy pages' footer sizes, but takes back the frame, the loading cover and
        // the column limit; for the last two, 0 means none.
        PageLayout l = policyPage();
        l.frame = BodyFrame::Stack;
        l.headerScrolls = true;
        l.loadingMs = 0;
        l.columnLimit = 0;
        l.columnLimitFrom = 0;
        l.plainHeader = true;
        l.snackOnFailedLink = true;
        return l;
    }
    case Page::Terms: {
        PageLayout l = policyPage();
        l.typeStepMs = 100;
        l.typePauseMs = 5000;
        return l;
    }
    case Page::Privacy: {
        PageLayout l = policyPage();
        l.subBulletDot = 5;
        l.subBulletPx = 13.5;
        return l;
    }
    case Page::Payment: {
        PageLayout l = policyPage();
        l.footer.privacyLink = true;
        return l;
    }
    }
    return {};
}

} // namespace

// A row's position is the page's enum value. The values must therefore run from 0 without gaps and
// Payment must stay the last one, or a page would have no row and at() would be asked for a
// position beyond the list.
const PageLayout &layoutOf(Page page)
{
    static const QList<PageLayout> rows = [] {
        QList<PageLayout> list;
        for (int p = 0; p <= int(Page::Payment); ++p)
            list.append(build(Page(p)));
        return list;
    }();
    return rows.at(int(page));
}

} // namespace PublicSite
