// The one builder of the public pages' bodies: it walks a page's sections
// (PublicContent::sections) in the page's frame, reading how the page
// differs from the others from its row of layoutOf().

#include "public_pages.h"
#include "public_parts.h"

#include "ui/glass/glass_builders.h"
#include "ui/site/site_kit.h"
#include "ui/theme.h"
#include "screens/public/public_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace PublicSite;
using namespace SiteKit;
using namespace PublicParts;

// Builds a page's body by turning its content sections, in order, into widgets through one switch
// on the section's kind. The layout row picks the frame: a padded stack, a policy column or a
// spaced column, each ending in the footer. The panel helpers return a layout to fill, and the
// finished section is that layout's parent widget. Most parts are wrapped in a Reveal and
// collected in m_reveals in page order, while the policy hero is kept apart in m_hero. m_style,
// m_layout and m_backdrop are read throughout, so they must be set before the body is built.
QWidget *PublicPage::buildBody()
{
    const QList<PublicContent::Section> &sections = PublicContent::sections(m_page);
    const BodyFrame frame = m_layout.frame;
    auto *body = new QWidget;
    auto *outer = new QVBoxLayout(body);
    if (frame == BodyFrame::Stack) {
        outer->setSpacing(20);
        // Below 350 wide the page tightens its margins and titles.
        adapt(body, [outer](int w) {
            // A width of 349 gives margins of 8, and 350 already gives 16.
            const int m = w < 350 ? 8 : 16;
            outer->setContentsMargins(m, m, m, m);
        });
        for (const auto &s : sections)
            outer->addWidget(buildSection(s));
        outer->addWidget(buildFooter());
        // The whole stack, footer included, sits in one Reveal and so enters as one piece. The
        // Reveal is what gets returned, not the body inside it.
        auto *r = new Reveal(body, 0);
        m_reveals.append(r);
        r->setProgress(0, 1);
        return r;
    }

    // The outer layout has no margins because the footer is added to it directly and takes the
    // full width; only the sections are inset, by the margins of columnBox.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *columnBox = new QWidget;
    auto *col = new QVBoxLayout(columnBox);
    if (frame == BodyFrame::Policy) {
        columnBox->setObjectName(QStringLiteral("policyColumn"));
        col->setContentsMargins(16, 24, 16, 24);
        col->setSpacing(0);
    } else {
        // Sizes that follow the 600 breakpoint are set by adapt(), now and on
        // every resize across it.
        adapt(columnBox, [col, fixed = m_layout.fixedSides](int w) {
            // With fixedSides the side margin is 16 at every width; otherwise it is 16 on mobile
            // and 32 above. The flag is copied into the lambda because the lambda runs again on
            // later resizes.
            const int side = fixed || isMobile(w) ? 16 : 32;
            col->setContentsMargins(side, 24, side, 32);
        });
        col->setSpacing(24);
    }
    // The Stack frame has returned by now, so this function leaves m_centerLayout untouched for
    // it. Code that uses the member has to allow for that.
    auto *holder = new QWidget;
    m_centerLayout = new QVBoxLayout(holder);
    m_centerLayout->setContentsMargins(0, 0, 0, 0);
    m_centerLayout->addWidget(columnBox);
    outer->addWidget(holder);

    // Wraps a part and records it at its starting progress, but does not place it: the caller must
    // still add the returned Reveal to a layout.
    const auto addPart = [&](QWidget *part) {
        auto *r = new Reveal(part, isPanelLayout() ? 0.08 : 0.06);
        m_reveals.append(r);
        r->setProgress(0, 0);
        return r;
    };
    // Policy sections are added without addPart() because the hero and the numbered sections make
    // their own Reveals; wrapping them here would nest one Reveal in another. The note and the
    // footer are added plain.
    if (frame == BodyFrame::Policy) {
        // The column's spacing is 0, so the gaps depend on the kind of section that follows: 28
        // before the numbered sections and 20 before the note.
        for (const auto &s : sections) {
            if (s.kind == PublicContent::SectionKind::PolicySections)
                col->addSpacing(28);
            else if (s.kind == PublicContent::SectionKind::ImportantNote)
                col->addSpacing(20);
            col->addWidget(buildSection(s));
        }
        outer->addSpacing(8);
        outer->addWidget(buildFooter());
        return body;
    }
    for (const auto &s : sections) {
        // The ring is looked up by the object name that the ProductHead case gives it, so both
        // strings must change together or findChild() returns null.
        Reveal *part = addPart(buildSection(s));
        // The page ring pops in on its own while the header enters.
        if (s.kind == PublicContent::SectionKind::ProductHead && !isPanelLayout())
            part->setLivePart(part->findChild<IconRing *>(QStringLiteral("pageRing")));
        col->addWidget(part);
    }
    // The footer is revealed like a section but goes into the outer layout, past the column's side
    // margins.
    outer->addWidget(addPart(buildFooter()));
    return body;
}

// Opens a section's panel with its title and intro, and returns the layout so the caller can
// append rows. The panel has no parent yet: the caller must pass on parentWidget() of this layout,
// or the panel is never placed or freed. The icon and accent show only in the panel layout; the
// other pages get a gradient title over a short rule.
QVBoxLayout *PublicPage::sectionPanel(const QString &titleText, const QString &intro, MaterialIcon icon, const QColor &accent)
{
    // Both entries are read below, so the page's gradient must hold at least two colours.
    const QList<QColor> pair = m_style.gradient;
    auto *panel = new Panel(kSectionFill, 0.12, 20);
    auto *pv = new QVBoxLayout(panel);
    adapt(panel, [pv](int w) { pv->setContentsMargins(isMobile(w) ? 16 : 28, 24, isMobile(w) ? 16 : 28, 24); });
    pv->setSpacing(10);
    if (isPanelLayout()) {
        auto *hr = new QHBoxLayout;
        // The ring's widget leaves room for its glow.
        auto *badge = new IconRing(icon, {accent, accent.darker(140)}, 36);
        hr->setSpacing(4);
        hr->addWidget(badge);
        auto *t = text(titleText, 24, 1.0, 700);
        recolour(t, accent);
        hr->addWidget(t, 1);
        pv->addLayout(hr);
    } else {
        auto *head = new GradientLabel(titleText, pair, 20, 800);
        head->setObjectName(QStringLiteral("sectionTitle"));
        // The title is told which colours lie behind it: the backdrop under the panel's white. The
        // fill must be the one the Panel above is built with, hence the shared constant.
        head->setGrounds(backdropGrounds(m_backdrop->style(), {kSectionFill}));
        // Without instituteSizes the title stays at 20 at every width; with it, it grows to 24
        // above mobile.
        if (m_layout.instituteSizes)
            adapt(head, [head](int w) { head->setPixelSize(isMobile(w) ? 20 : 24); });
        pv->addWidget(head);
        auto *bar = new QWidget;
        bar->setFixedSize(50, 2);
        Theme::setStyleRole(bar, QStringLiteral("gradientRule"));
        Theme::setRoleColors(bar, pair[0], {}, pair[1]);
        pv->addWidget(bar);
    }
    pv->addWidget(text(intro, 15, 0.75));
    pv->addSpacing(4);
    return pv;
}

// Works like sectionPanel() in handing back the layout of a panel without a parent, but adds no
// content. Its spacing is 0, so callers set each gap themselves with addSpacing().
QVBoxLayout *PublicPage::glassPanel(int margin)
{
    auto *p = new Panel(0.06, 0.14, 16, m_style.gradient[0]);
    auto *l = new QVBoxLayout(p);
    l->setContentsMargins(margin, margin, margin, margin);
    l->setSpacing(0);
    return l;
}

// Turns one section into one widget without a parent, which the caller must place. Cases that fill
// a layout from a panel helper return its parentWidget(), since the layout itself is not a widget.
QWidget *PublicPage::buildSection(const PublicContent::Section &s)
{
    using PublicContent::SectionKind;
    const QList<QColor> pair = m_style.gradient;
    const bool panelLayout = isPanelLayout();
    const QColor pink = pair[0];
    // An about section: a glass panel under a gradient title.
    const auto glassSection = [&]() {
        // Leaves exactly two items in the layout, the title and the gap under it. The Story case
        // counts on that number, so adding an item here changes its paragraph gaps.
        QVBoxLayout *l = glassPanel(16);
        l->addWidget(new GradientLabel(s.title, pair, 20, 700));
        l->addSpacing(12);
        return l;
    };
    const auto aboutPicture = [](const QString &file) {
        return new SitePicture(file, 200, 8, {}, SitePicture::Fallback::ErrorPanel);
    };

    switch (s.kind) {
    case SectionKind::ProductHead: {
        auto *head = new QWidget;
        auto *hv = new QVBoxLayout(head);
        hv->setSpacing(10);
        auto *ring = new IconRing(m_style.icon, pair, 100);
        ring->setObjectName(QStringLiteral("pageRing"));
        hv->addWidget(ring, 0, Qt::AlignHCenter);
        auto *title = new GradientLabel(s.title, pair, 38, 800, Qt::AlignHCenter);
        title->setObjectName(QStringLiteral("pageTitle"));
        title->setGrounds(nightGrounds(pair));
        title->setProperty("siteWords", true); // the dots keep off the page's heading
        hv->addWidget(title);
        auto *sub = text(s.intro, 17, 0.8);
        sub->setObjectName(QStringLiteral("pageSubtitle"));
        sub->setProperty("siteWords", true);
        sub->setAlignment(Qt::AlignHCenter);
        hv->addWidget(sub);
        // The panel layout keeps the sizes set above: ring 100, title 38, subtitle 17. On the
        // other pages adapt() replaces them at once.
        if (!panelLayout) {
            adapt(head, [ring, title, sub, larger = m_layout.instituteSizes](int w) {
                const bool mobile = isMobile(w);
                ring->setDiameter(mobile ? 72 : 96);
                // With the larger sizes the title is 28 on mobile and 36 above; without them it is
                // 26 and 32.
                title->setPixelSize(larger ? (mobile ? 28 : 36) : (mobile ? 26 : 32));
                setPx(sub, larger ? (mobile ? 16 : 18) : (mobile ? 15 : 16));
            });
        }
        return head;
    }
    case SectionKind::Challenges: {
        QVBoxLayout *ch = sectionPanel(s.title, s.intro, SiteIcons::warning, Tokens::Public::red);
        for (const QString &line : s.lines)
            ch->addWidget(challengeLine(line, panelLayout ? Tokens::Public::red : Tokens::Public::coral, 15));
        ch->addSpacing(8);
        // The panel layout is tested first, so it decides the fallback even if instituteSizes is
        // set as well.
        auto *challengesPicture = new SitePicture(s.picture, panelLayout ? 280 : 200, 14, {},
                                                  panelLayout ? SitePicture::Fallback::DarkBroken
                                                  : m_layout.instituteSizes ? SitePicture::Fallback::FaintBroken
                                                                            : SitePicture::Fallback::Empty);
        // Replaces the height given to the constructor with 200 on mobile and 300 above.
        if (m_layout.instituteSizes)
            adapt(challengesPicture, [challengesPicture](int w) { challengesPicture->setFixedHeight(isMobile(w) ? 200 : 300); });
        ch->addWidget(challengesPicture);
        return ch->parentWidget();
    }
    case SectionKind::Solutions: {
        // This cyan colours only the heading, and only in the panel layout; the lines below take
        // their colour from solutionAccent in the layout row.
        QVBoxLayout *so = sectionPanel(s.title, s.intro, SiteIcons::checkCircle, Tokens::Public::cyan);
        for (const QString &line : s.lines)
            so->addWidget(solutionLine(line, m_layout.solutionAccent, 15, m_layout.boldSolutions));
        return so->parentWidget();
    }
    case SectionKind::Features: return buildFeatures(s);
    case SectionKind::AboutHead: {
        QVBoxLayout *t = glassPanel(24);
        auto *aboutTitle = new GradientLabel(s.title, pair, 28, 700, Qt::AlignHCenter);
        aboutTitle->setObjectName(QStringLiteral("pageTitle"));
        aboutTitle->setGrounds(nightGrounds(pair));
        t->addWidget(aboutTitle);
        t->addSpacing(8);
        auto *tag = text(s.intro, 14, 0.9);
        tag->setAlignment(Qt::AlignHCenter);
        t->addWidget(tag);
        // One callback changes the panel's margins and both texts, so they switch together: at 349
        // wide the margin is 16, the title 20 and the tagline 12, and at 350 they are 24, 28 and
        // 14.
        adapt(aboutTitle, [t, aboutTitle, tag](int w) {
            const bool narrow = w < 350;
            const int m = narrow ? 16 : 24;
            t->setContentsMargins(m, m, m, m);
            aboutTitle->setPixelSize(narrow ? 20 : 28);
            setPx(tag, narrow ? 12 : 14);
        });
        return t->parentWidget();
    }
    case SectionKind::Story: {
        QVBoxLayout *story = glassSection();
        for (const QString &p : s.lines) {
            // The title and its gap already make a count of 2, so the first paragraph gets no
            // extra gap. After it the count is 3, and every later paragraph gets 10 above it.
            if (story->count() > 2)
                story->addSpacing(10);
            story->addWidget(text(p, 14, 0.7));
        }
        story->addSpacing(16);
        story->addWidget(aboutPicture(s.picture));
        return story->parentWidget();
    }
    case SectionKind::Mission: {
        QVBoxLayout *mission = glassSection();
        mission->addWidget(text(s.intro, 14, 0.7));
        mission->addSpacing(16);
        for (const QString &m : s.lines) {
            auto *r = new QHBoxLayout;
            r->setContentsMargins(0, 4, 0, 4);
            r->setSpacing(8);
            // The star has a fixed size and is aligned to the top, so it stays beside the first
            // line when the text takes several.
            auto *i = new GlassIconLabel(SiteIcons::star, pink, 16);
            i->setFixedSize(18, 18);
            r->addWidget(i, 0, Qt::AlignTop);
            r->addWidget(text(m, 14, 0.7), 1);
            mission->addLayout(r);
        }
        mission->addSpacing(16);
        mission->addWidget(aboutPicture(s.picture));
        return mission->parentWidget();
    }
    case SectionKind::Figures: {
        QVBoxLayout *why = glassPanel(20);
        auto *whyTitle = new GradientLabel(s.title, pair, 24, 700, Qt::AlignHCenter);
        why->addWidget(whyTitle);
        why->addSpacing(20);
        // The margin of 20 given to glassPanel() holds from 350 wide; below that the margin drops
        // to 12 and the title to 18.
        adapt(whyTitle, [why, whyTitle](int w) {
            const int m = w < 350 ? 12 : 20;
            why->setContentsMargins(m, m, m, m);
            whyTitle->setPixelSize(w < 350 ? 18 : 24);
        });
        auto *figs = new QWidget;
        auto *ff = new FlowLayout(figs, 16, 16);
        // Spread evenly over the width; one column below 300 of it.
        ff->setRowAlign(FlowLayout::RowAlign::SpreadEvenly);
        for (const auto &f : s.figures) {
            auto *card = new Panel(0.06, 0.10, 12);
            card->setFixedWidth(200);
            auto *cv = new QVBoxLayout(card);
            cv->setContentsMargins(16, 16, 16, 16);
            cv->setSpacing(8);
            auto *icon = new GlassIconLabel(f.icon, pink, 40);
            icon->setFixedSize(44, 44);
            cv->addWidget(icon, 0, Qt::AlignHCenter);
            // The three tuples must have identical types for the braced list to compile, so an
            // opacity has to be written 1.0 and not 1.
            for (const auto &[str, px, a, wgt, color] : {std::tuple{f.number, 24, 1.0, 700, pink}, std::tuple{f.title, 16, 1.0, 700, Tokens::white},
                                                          std::tuple{f.description, 12, 0.6, 400, Tokens::white}}) {
                auto *l = text(str, px, a, wgt);
                // text() has already made the label white at its own opacity. Recolouring it would
                // lose that, such as the description's 0.6, so only the number is recoloured.
                if (color != Tokens::white)
                    recolour(l, color);
                l->setAlignment(Qt::AlignHCenter);
                cv->addWidget(l);
            }
            ff->addWidget(card);
        }
        why->addWidget(figs);
        return why->parentWidget();
    }
    case SectionKind::CardGrid: {
        QVBoxLayout *l = glassSection();
        l->addWidget(text(s.intro, 14, 0.7));
        l->addSpacing(16);
        // CardGrid divides by the column count, so the first function must return at least 1. At
        // 516 wide there are two columns of (516 - 16) / 2 = 250, and each cell is 250 / 0.8 = 312
        // high, rounded down.
        auto *g = new CardGrid([](int aw) { return aw >= 400 ? 2 : 1; }, [](int) { return 0.8; });
        for (const auto &card : s.cards) {
            auto *p = new Panel(0.06, 0.08, 12);
            auto *cv = new QVBoxLayout(p);
            cv->setContentsMargins(12, 12, 12, 12);
            cv->setSpacing(0);
            auto *tl = text(card.title, 16, 1.0, 700);
            recolour(tl, pink);
            cv->addWidget(tl);
            cv->addSpacing(8);
            cv->addWidget(aboutPicture(card.image));
            cv->addSpacing(8);
            for (const QString &pt : card.points) {
                auto *row = new QHBoxLayout;
                row->setContentsMargins(0, 2, 0, 2);
                row->setSpacing(4);
                // A tick is a widget of its own, so wrapped text stays clear of it; the plain
                // bullet is part of the text, so later lines start beneath it.
                if (s.tickedPoints) {
                    auto *mark = new GlassIconLabel(SiteIcons::check, pink, 12);
                    mark->setObjectName(QStringLiteral("industryMark"));
                    mark->setFixedSize(14, 16);
                    row->addWidget(mark, 0, Qt::AlignTop);
                    row->addWidget(text(pt, 12, 0.7), 1);
                } else {
                    row->addWidget(text(QStringLiteral("\u2022 ") + pt, 12, 0.7), 1);
                }
                cv->addLayout(row);
            }
            // The grid derives a card's height from its width, not from its content. The stretch
            // takes up what is left over and keeps the content at the top.
            cv->addStretch(1);
            g->add(p);
        }
        l->addWidget(g);
        return l->parentWidget();
    }
    case SectionKind::Contact: {
        // The click handler outlives this call, so it holds the page through a QPointer that turns
        // null when the page is destroyed.
        QPointer<PublicPage> self(this);
        QVBoxLayout *contact = glassSection();
        contact->addWidget(text(s.intro, 14, 0.7));
        contact->addSpacing(16);
        auto *button = new GradientButton(s.button, SiteIcons::contactCard, pair, false);
        button->setObjectName(QStringLiteral("contactUs"));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QAbstractButton::clicked, this, [self] {
            if (self)
                self->showContactForm();
        });
        contact->addWidget(button);
        return contact->parentWidget();
    }
    case SectionKind::PolicyHero: {
        auto *hero = new QWidget;
        auto *hv = new QVBoxLayout(hero);
        hv->setContentsMargins(0, 0, 0, 0);
        hv->setSpacing(0);
        hv->addWidget(new IconRing(m_style.icon, pair, 76), 0, Qt::AlignHCenter);
        auto *title = new GradientLabel(s.title, pair, 30, 800, Qt::AlignHCenter);
        title->setObjectName(QStringLiteral("heroTitle"));
        title->setGrounds(nightGrounds(pair));
        m_heroTitle = title;
        hv->addWidget(title);
        hv->addSpacing(8);
        auto *pill = text(s.intro, 12, 0.75);
        // Without wrapping the pill is as wide as its text on one line, and the centred alignment
        // below keeps the layout from stretching it.
        pill->setWordWrap(false);
        Theme::setStyleRole(pill, QStringLiteral("updatedPill"));
        hv->addWidget(pill, 0, Qt::AlignHCenter);
        // The hero fades in as the page opens; the title types on meanwhile.
        auto *heroReveal = new Reveal(hero, 0);
        heroReveal->setObjectName(QStringLiteral("heroReveal"));
        heroReveal->setLivePart(title);
        heroReveal->setProgress(0, 1);
        // The hero's Reveal is not appended to m_reveals, so a walk over that list does not reach
        // it.
        m_hero = heroReveal;
        return heroReveal;
    }
    case SectionKind::PolicySections: return buildPolicySections(s.policy);
    case SectionKind::ImportantNote: {
        auto *note = new Panel(0.05, 0, 16);
        note->setObjectName(QStringLiteral("importantNote"));
        // A valid m_outline takes precedence in Panel's painting. The outline of 0 passed above
        // therefore only rules out the white line, and this pink one is still drawn.
        note->m_outline = Tokens::alpha(Tokens::Public::pink, 110);
        auto *nv = new QVBoxLayout(note);
        nv->setContentsMargins(20, 16, 20, 16);
        auto *nh = new QHBoxLayout;
        auto *ni = new GlassIconLabel(SiteIcons::info, pair[0], 20);
        ni->setFixedSize(22, 22);
        nh->addWidget(ni);
        auto *nt = text(s.title, 16, 1.0, 700);
        recolour(nt, pair[0]);
        nh->addWidget(nt, 1);
        nv->addLayout(nh);
        nv->addWidget(text(s.intro, 14, 0.72));
        return note;
    }
    }
    // A kind without a case gives an empty widget instead of null, so callers can wrap or add the
    // result without a check.
    return new QWidget;
}

// Lays the feature cards out in one of three ways: a grid of equal cells, a flow of cards with a
// fixed width, or a flow of cards that may vary in width. cardGrid is tested first, so fixedCards
// has no effect when both are set.
QWidget *PublicPage::buildFeatures(const PublicContent::Section &s)
{
    QVBoxLayout *fe = sectionPanel(s.title, s.intro, SiteIcons::stars, m_layout.featuresAccent);
    // The cards stand on the features section.
    const QList<QColor> cardGrounds = backdropGrounds(m_backdrop->style(), {kSectionFill, kFeatureCardFill});
    if (m_layout.cardGrid) {
        // At 900 wide there are three columns of (900 - 32) / 3 = 289, each 289 / 0.8 = 361 high.
        // At 599 a single column is 665 high, from 599 / 0.9.
        auto *grid = new CardGrid([](int aw) { return aw < 600 ? 1 : aw < 900 ? 2 : 3; },
                                  [](int aw) { return aw < 600 ? 0.9 : aw < 900 ? 0.85 : 0.8; });
        grid->setObjectName(QStringLiteral("featureGrid"));
        for (int i = 0; i < s.cards.size(); ++i) {
            const QList<QColor> cp = PublicContent::cardPair(m_page, i);
            // The final true asks for clipped points, which only the grid does: its cells cannot
            // grow with their content, while cards in the flows are not held to a shape.
            grid->add(featureCard(s.cards[i], cp, cp[0], 150, SitePicture::Fallback::FaintBroken, 18, 14, cardGrounds, true));
        }
        // Sizes follow the width the grid has, not the window's.
        grid->setOnWidth([grid, narrowNow = std::optional<bool>()](int w) mutable {
            const bool narrow = w < 600;
            // An empty optional equals neither true nor false, so the first call always sets the
            // sizes. After that only crossing 600 does: going from 700 to 590 changes them, and
            // 580 returns here without searching the children again.
            if (narrowNow == narrow)
                return;
            narrowNow = narrow;
            for (auto *picture : grid->findChildren<SitePicture *>())
                picture->setFixedHeight(narrow ? 120 : 150);
            for (auto *t : grid->findChildren<GradientLabel *>())
                t->setPixelSize(narrow ? 16 : 18);
            // The points are found by object name, so featureCard() has to keep naming them
            // "pointText" for their size to follow the width.
            for (auto *point : grid->findChildren<QLabel *>(QStringLiteral("pointText")))
                setPx(point, narrow ? 12 : 14);
        });
        fe->addWidget(grid);
        return fe->parentWidget();
    }
    auto *cards = new QWidget;
    cards->setObjectName(QStringLiteral("featureFlow"));
    auto *flow = new FlowLayout(cards, 16, 16);
    for (int i = 0; i < s.cards.size(); ++i) {
        QWidget *card = nullptr;
        if (m_layout.fixedCards) {
            const QList<QColor> cp = PublicContent::cardPair(m_page, i);
            card = featureCard(s.cards[i], cp, cp[0], 150, SitePicture::Fallback::Empty, 18, 14, cardGrounds);
            card->setMinimumWidth(200);
            // 300 wide, and the section's whole width from 600 down.
            adapt(card, [card](int w) {
                // Above 600 the minimum and maximum are both 300, which fixes the width. From 600
                // down the minimum is 200 and the maximum is lifted, so the card can fill the row.
                card->setMinimumWidth(w > 600 ? 300 : 200);
                card->setMaximumWidth(w > 600 ? 300 : QWIDGETSIZE_MAX);
                // A new QSizePolicy starts without the height-for-width flag. It must be set again
                // each time, or the layout stops asking the card for the height its width needs.
                QSizePolicy sp(w > 600 ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Preferred);
                sp.setHeightForWidth(true);
                card->setSizePolicy(sp);
            });
        } else {
            // The title gets a single colour here instead of a pair, so featureCard() has to
            // accept a list of one.
            card = featureCard(s.cards[i], {Tokens::Public::cyan}, Glass::withAlpha(Tokens::Public::cyan, 0.3), 150, SitePicture::Fallback::Empty, 18, 14, cardGrounds);
            for (auto *point : card->findChildren<QLabel *>(QStringLiteral("pointText")))
                setLineHeight(point, point->text(), 1.4);
            card->setMinimumWidth(200);
            // The minimum stays 200 on both sides of the breakpoint, so above 600 these cards may
            // be anywhere from 200 to 320 wide.
            adapt(card, [card](int w) {
                card->setMaximumWidth(w > 600 ? 320 : QWIDGETSIZE_MAX);
                QSizePolicy sp(w > 600 ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Preferred);
                sp.setHeightForWidth(true);
                card->setSizePolicy(sp);
            });
        }
        // Records the card's index in the content on the widget itself; cards in the grid carry no
        // such property.
        card->setProperty("position", i);
        flow->addWidget(card);
    }
    fe->addWidget(cards);
    return fe->parentWidget();
}

// Puts all numbered sections into one panel, each in its own Reveal, so they can enter one after
// another while the panel itself is not revealed.
QWidget *PublicPage::buildPolicySections(const QList<PublicContent::PolicySection> &sections)
{
    const QList<QColor> pair = m_style.gradient;
    auto *panel = new Panel(0.05, 0.12, 26, pair[0]);
    panel->setObjectName(QStringLiteral("sectionsPanel"));
    auto *pv = new QVBoxLayout(panel);
    // The bottom margin is 0 because every section brings 28 of its own below it; a margin here
    // would add to the last one.
    pv->setContentsMargins(28, 28, 28, 0);
    pv->setSpacing(0);
    const auto bulletRow = [&](QVBoxLayout *into, const QString &s, int dot, qreal px) {
        auto *row = new QWidget;
        auto *h = new QHBoxLayout(row);
        // The indent of 42 is the badge's 30 plus the heading's spacing of 12, so bullets start
        // level with the section's title. The paragraphs and subtitles below use the same 42 and
        // must change with it.
        h->setContentsMargins(42, 0, 0, 6);
        h->setSpacing(10);
        auto *d = new QWidget;
        d->setFixedSize(dot, dot);
        d->setProperty("side", dot);
        Theme::setStyleRole(d, QStringLiteral("gradientDot"));
        Theme::setRoleColors(d, pair[0], {}, pair[1]);
        h->addWidget(d, 0, Qt::AlignTop);
        h->addSpacing(0);
        // text() takes whole pixels, so a fractional size is rounded: 13.5 becomes 14.
        auto *l = text(s, qRound(px), 0.68);
        h->addWidget(l, 1);
        d->setContentsMargins(0, 7, 0, 0);
        into->addWidget(row);
    };
    for (int i = 0; i < sections.size(); ++i) {
        const auto &s = sections[i];
        auto *sec = new QWidget;
        sec->setObjectName(QStringLiteral("policySection"));
        auto *sv = new QVBoxLayout(sec);
        sv->setContentsMargins(0, 0, 0, 28);
        sv->setSpacing(0);
        auto *head = new QHBoxLayout;
        head->setSpacing(12);
        // The number comes from the section's position, so reordering the content renumbers the
        // badges.
        auto *badge = new QLabel(QString::number(i + 1));
        badge->setFixedSize(30, 30);
        badge->setAlignment(Qt::AlignCenter);
        Theme::setStyleRole(badge, QStringLiteral("stepBadge"));
        Theme::setRoleColors(badge, pair[0], {}, pair[1]);
        head->addWidget(badge, 0, Qt::AlignTop);
        head->addWidget(text(s.title, 18, 1.0, 700), 1);
        sv->addLayout(head);
        // Empty content adds neither a label nor its gap, so the bullets move up under the title.
        if (!s.content.isEmpty()) {
            sv->addSpacing(12);
            auto *p = text(s.content, 15, 0.72);
            setLineHeight(p, s.content, 1.7);
            p->setContentsMargins(42, 0, 0, 0);
            sv->addWidget(p);
        }
        if (!s.bullets.isEmpty()) {
            sv->addSpacing(8);
            // Numbered bullets keep their dot and get the number as part of the text: the first
            // one, "Pay", reads "1. Pay". The bullet's text is inserted last, so a "%1" inside it
            // is left as it is.
            for (int b = 0; b < s.bullets.size(); ++b)
                bulletRow(sv, s.numbered ? QStringLiteral("%1. %2").arg(b + 1).arg(s.bullets[b]) : s.bullets[b], 6, 14);
        }
        for (const auto &sub : s.subsections) {
            sv->addSpacing(8);
            auto *st = text(sub.title, 15, 1.0, 700);
            st->setContentsMargins(42, 0, 0, 0);
            sv->addWidget(st);
            if (!sub.content.isEmpty()) {
                sv->addSpacing(6);
                auto *sc = text(sub.content, 14, 0.72);
                sc->setContentsMargins(42, 0, 0, 0);
                sv->addWidget(sc);
            }
            if (!sub.bullets.isEmpty()) {
                sv->addSpacing(6);
                // Subsection bullets are never numbered, and their dot and text sizes come from
                // the layout row instead of the fixed 6 and 14 used above.
                for (const QString &b : sub.bullets)
                    bulletRow(sv, b, m_layout.subBulletDot, m_layout.subBulletPx);
            }
            // This gap follows the last subsection too, where it adds to the section's bottom
            // margin: 18 + 28 = 46 before the next section.
            sv->addSpacing(18);
        }
        auto *r = new Reveal(sec, 0.08);
        // Sections are appended from top to bottom, which keeps m_reveals in page order.
        m_reveals.append(r);
        r->setProgress(0, 0);
        pv->addWidget(r);
    }
    return panel;
}
