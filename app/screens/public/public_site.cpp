/*
 * Decides how a link on one public page opens another, builds the page and carries out the move on
 * the navigator. navigate() asks actionFor() for the kind of move, then pushes, replaces or pops;
 * goBack() takes a single step back. When a slide is wanted, the old view is grabbed before the
 * navigator changes, and a SlideOverlay plays over the new state afterwards. How a page was opened
 * is kept as a property on that page, so closing it can match. The layout width is one shared
 * value, set just before a page is built.
 */
#include "public_site.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "models/business_kind.h"
#include "public_pages.h"
#include "home_page.h"
#include "ui/screen_catalogue.h"
#include "ui/navigator.h"
#include "ui/site/site_kit.h"
#include "screens/public/public_look.h"

#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QUrl>

namespace PublicSite {

QString className(Page page)
{
    // There is no default case, so a compiler that checks enum switches can point out a page left
    // out here. A value outside the enum falls through to the empty string.
    switch (page) {
    case Page::Home: return QStringLiteral("HomePage");
    case Page::About: return QStringLiteral("AboutPage");
    case Page::Gym: return QStringLiteral("GymManagementPage");
    case Page::Hotel: return QStringLiteral("HotelManagementPage");
    case Page::Institute: return QStringLiteral("InstituteManagementPage");
    case Page::Library: return QStringLiteral("LibraryManagementPage");
    case Page::Terms: return QStringLiteral("TermsAndConditionsPage");
    case Page::Privacy: return QStringLiteral("PrivacyPolicyPage");
    case Page::Payment: return QStringLiteral("PaymentPolicyPage");
    }
    return {};
}

QString targetName(Target target)
{
    switch (target) {
    case Target::Home: return QStringLiteral("home");
    case Target::About: return QStringLiteral("about");
    case Target::Terms: return QStringLiteral("terms");
    case Target::Privacy: return QStringLiteral("privacy");
    case Target::Payment: return QStringLiteral("payment");
    case Target::Institute: return BusinessKinds::category(BusinessKind::Institute);
    case Target::Gym: return BusinessKinds::category(BusinessKind::Gym);
    case Target::Hotel: return BusinessKinds::category(BusinessKind::Hotel);
    case Target::Library: return BusinessKinds::category(BusinessKind::Library);
    case Target::Login: return QStringLiteral("login");
    case Target::Register: return QStringLiteral("register");
    }
    return {};
}

namespace {
// The page a target opens, when it is one of the public pages.
std::optional<Page> pageOf(Target t)
{
    switch (t) {
    case Target::About: return Page::About;
    case Target::Terms: return Page::Terms;
    case Target::Privacy: return Page::Privacy;
    case Target::Payment: return Page::Payment;
    case Target::Institute: return Page::Institute;
    case Target::Gym: return Page::Gym;
    case Target::Hotel: return Page::Hotel;
    case Target::Library: return Page::Library;
    // Home lands here together with Login and Register, although it is a page. Both callers deal
    // with those three targets before they ask.
    default: return std::nullopt;
    }
}
} // namespace

// The first match wins, so the order matters. About's links to Privacy and to itself must be
// settled before the tests further down, which would turn them into Push and CloseMenu.
Action actionFor(Page from, Target to)
{
    if (to == Target::Login || to == Target::Register)
        return Action::Replace;
    if (from == Page::Home)
        return to == Target::Home ? Action::None : Action::Push;
    // With Home, Terms and Gym stacked, the home link on Gym drops both upper pages. Institute in
    // the same place would step back once and show Terms.
    if (to == Target::Home)
        return (from == Page::Institute || from == Page::Library) ? Action::Pop : Action::PopToFirst;
    if (from == Page::About && to == Target::Privacy)
        return Action::None;
    if (from == Page::About && to == Target::About)
        return Action::Pop;
    const auto target = pageOf(to);
    if (target && *target == from) {
        // The page's own link: product pages and the payment page only close
        // their menu; terms and privacy do nothing.
        if (from == Page::Terms || from == Page::Privacy)
            return Action::Nothing;
        // The pages that get here are the same five for which hasMobileMenu() is true, so the two
        // have to change together.
        return Action::CloseMenu;
    }
    return Action::Push;
}

PageStyle styleOf(Page page)
{
    // The policy pages and About share this pair, with its first colour as their accent. The
    // values below are given by position, so they must follow the field order of PageStyle.
    const QList<QColor> pink{Tokens::Public::pink, Tokens::Public::magenta};
    switch (page) {
    case Page::Gym:
        return {{Tokens::Public::blue, Tokens::Public::purple}, Tokens::Public::cyan, HeaderDesign::IconLinks, true, 10000, false, SiteIcons::fitness};
    case Page::Hotel:
        return {{Tokens::Public::cyan, Tokens::Public::blue}, Tokens::Public::cyan, HeaderDesign::IconLinks, true, 10000, false, SiteIcons::hotel};
    case Page::Institute:
        return {{Tokens::Public::sky, Tokens::Public::indigo}, Tokens::Public::cyan, HeaderDesign::TextLinks, false, 8000, true, SiteIcons::school};
    case Page::Library:
        return {{Tokens::Public::purple, Tokens::Public::magenta}, Tokens::Public::magenta, HeaderDesign::TextLinks, false, 8000, true, SiteIcons::books};
    case Page::Terms:
        return {pink, pink[0], HeaderDesign::Policy, true, 10000, false, SiteIcons::gavel};
    case Page::Privacy:
        return {pink, pink[0], HeaderDesign::Policy, true, 10000, false, SiteIcons::privacyTip};
    case Page::Payment:
        return {pink, pink[0], HeaderDesign::Policy, true, 10000, false, SiteIcons::creditCard};
    case Page::About:
        return {pink, pink[0], HeaderDesign::BrandBar, true, 8000, false, SiteIcons::business};
    case Page::Home:
        return {{Tokens::Public::cyan, Tokens::Public::blue}, Tokens::Public::cyan, HeaderDesign::BrandBar, true, 8000, false, SiteIcons::business};
    }
    return {};
}

bool headerNarrow(Page page, int width)
{
    // The two limits differ at the edge: product pages turn narrow at 1349 and are wide at 1350,
    // while policy pages are still narrow at 900 and wide from 901.
    switch (styleOf(page).header) {
    case HeaderDesign::IconLinks:
    case HeaderDesign::TextLinks: return width < 1350;
    case HeaderDesign::Policy: return width <= 900;
    case HeaderDesign::BrandBar: return false;
    }
    return false;
}

bool hasMobileMenu(Page page)
{
    return page == Page::Gym || page == Page::Hotel || page == Page::Institute || page == Page::Library || page == Page::Payment;
}

namespace {
// Holds until the first navigate() call puts the navigator's width here. It is one value for the
// whole program, so it has to be set right before a page is built.
int g_layoutWidth = 1280;
}
void setLayoutWidth(int width) { g_layoutWidth = width; }
int layoutWidth() { return g_layoutWidth; }

QWidget *create(Page page)
{
    switch (page) {
    case Page::Home: return new HomePage;
    case Page::About: return new AboutPage;
    case Page::Gym: return new GymManagementPage;
    case Page::Hotel: return new HotelManagementPage;
    case Page::Institute: return new InstituteManagementPage;
    case Page::Library: return new LibraryManagementPage;
    case Page::Terms: return new TermsAndConditionsPage;
    case Page::Privacy: return new PrivacyPolicyPage;
    case Page::Payment: return new PaymentPolicyPage;
    }
    return nullptr;
}

QWidget *create(Target target)
{
    if (target == Target::Login)
        return ScreenCatalogue::build(QStringLiteral("LoginScreen"), ScreenContext{});
    if (target == Target::Register)
        return ScreenCatalogue::build(QStringLiteral("RegisterPage"), ScreenContext{});
    if (target == Target::Home)
        return create(Page::Home);
    // The optional always holds a page here: the three targets without one have returned above. A
    // new target needs a case in pageOf() or its own branch here.
    return create(*pageOf(target));
}

namespace {

// Paints the page below and the page moving over it until the slide ends:
// a page coming in is drawn as it stands at each frame (its own entrance
// runs meanwhile), one going out as it was when it left.
class SlideOverlay : public QWidget
{
public:
    SlideOverlay(QWidget *parent, QPixmap below, QPixmap moving, bool in, QWidget *live = nullptr)
        : QWidget(parent)
        , m_below(std::move(below))
        , m_moving(std::move(moving))
        , m_live(live)
        , m_in(in)
    {
        setObjectName(in ? QStringLiteral("slideIn") : QStringLiteral("slideOut"));
        // Clicks pass through to the real page below, which is already in place in the navigator
        // while the picture still moves.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(parent->rect());
        raise();
        show();
        // The overlay is a child of the navigator and can be deleted with it, so the end callback
        // checks that it still exists.
        QPointer<SlideOverlay> self(this);
        SiteKit::animate(this, in ? 400 : 300, [this](qreal t) {
            m_t = t;
            update();
        }, [self] {
            if (self)
                self->deleteLater();
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, m_below);
        // In: from one width to the right to its place; out: the same
        // curve run backwards.
        const qreal offset = m_in ? 1 - SiteKit::easeOutCubic(m_t) : 1 - SiteKit::easeOutCubic(1 - m_t);
        // The pointer clears itself if the page is deleted during the slide. Painting then goes on
        // with the moving pixmap, which is empty for an entrance, so just the page below shows.
        if (m_live) {
            m_live->render(&p, QPoint(qRound(offset * width()), 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
            return;
        }
        p.drawPixmap(QPointF(offset * width(), 0), m_moving);
    }

private:
    QPixmap m_below, m_moving;
    QPointer<QWidget> m_live;
    bool m_in;
    qreal m_t = 0;
};

void laidOut(QWidget *page, const QSize &size)
{
    // A page that has not been shown yet may still wait for its layout pass. Activating the layout
    // places the children now, so the first picture is not taken of an unarranged page.
    page->resize(size);
    if (page->layout())
        page->layout()->activate();
}

QPixmap snapshot(QWidget *page, const QSize &size)
{
    laidOut(page, size);
    return page->grab();
}

void slideOut(Navigator *nav, const QPixmap &leaving)
{
    // Must run after the pop, since the page now on top is the one to appear beneath the leaving
    // picture.
    QWidget *now = nav->top();
    if (!now)
        return;
    new SlideOverlay(nav, snapshot(now, nav->size()), leaving, false);
}

} // namespace

void slideIn(QWidget *navigator, const QPixmap &below, QWidget *page)
{
    if (!navigator || !navigator->isVisible())
        return;
    // The page must already be the navigator's top by now; the overlay draws it live, so it needs
    // its final size before the first frame.
    laidOut(page, navigator->size());
    new SlideOverlay(navigator, below, QPixmap(), true, page);
}

namespace {
// A page closes the way it was opened: with the slide only if its opener
// used the slide route.
const char *const kSlideRoute = "slideRoute";
bool closesWithSlide(QWidget *page, bool fallback)
{
    // The property is missing on a page that navigate() did not open, such as the first one, and
    // the caller's fallback decides then.
    const QVariant opened = page ? page->property(kSlideRoute) : QVariant();
    return opened.isValid() ? opened.toBool() : fallback;
}
} // namespace

void goBack(QWidget *from)
{
    Navigator *nav = Navigator::of(from);
    if (!nav || nav->depth() < 2)
        return;
    // Route and picture are both read before pop(), because afterwards the top is another page. A
    // null picture then means a plain switch.
    const bool slide = closesWithSlide(nav->top(), true);
    const QPixmap leaving = slide && nav->isVisible() ? nav->grab() : QPixmap();
    nav->pop();
    if (!leaving.isNull())
        slideOut(nav, leaving);
}

void navigate(QWidget *from, Page fromPage, Target to)
{
    Navigator *nav = Navigator::of(from);
    if (!nav)
        return;
    const Action action = actionFor(fromPage, to);
    const bool slide = styleOf(fromPage).slideRoutes && nav->isVisible();
    switch (action) {
    case Action::Push:
    case Action::Replace: {
        const QPixmap below = slide ? nav->grab() : QPixmap();
        // Comes before host(), whose factory builds the page, so that the page can read the
        // window's width while it is laid out.
        setLayoutWidth(nav->width());
        QWidget *page = nav->host([to] { return create(to); });
        // Stores the opener's style, not whether a slide really ran: a page opened while the
        // navigator was hidden still slides when closed in view.
        page->setProperty(kSlideRoute, styleOf(fromPage).slideRoutes);
        if (action == Action::Push)
            nav->push(page);
        else
            nav->replace(page);
        if (slide)
            slideIn(nav, below, page);
        return;
    }
    case Action::Pop:
    case Action::PopToFirst: {
        if (nav->depth() < 2)
            return;
        const bool slideOff = closesWithSlide(nav->top(), slide) && nav->isVisible();
        // One picture of the top page is enough for PopToFirst as well: however many pages go, a
        // single slide leads to the first one.
        const QPixmap leaving = slideOff ? nav->grab() : QPixmap();
        if (action == Action::Pop)
            nav->pop();
        else
            while (nav->depth() > 1)
                nav->pop();
        if (slideOff)
            slideOut(nav, leaving);
        return;
    }
    case Action::CloseMenu:
    case Action::Nothing:
    case Action::None: return;
    }
}

QUrl contactMailto(const QString &to, const QString &name, const QString &email, const QString &subject, const QString &message)
{
    // Every typed character is percent-encoded, so "&", "=", "#" or "?" in a
    // field cannot start another header of the link.
    const auto enc = [](const QString &s) { return QUrl::toPercentEncoding(s); };
    // The three-argument arg() fills all places in one pass, so a "%2" typed into the name stays
    // as text and is not replaced by the email.
    QString body = QStringLiteral("Name: %1\r\nEmail: %2\r\n\r\n%3").arg(name.trimmed(), email.trimmed(), message);
    // The "@" is put back just in the address, where it is part of the syntax. A subject "A & B"
    // becomes "A%20%26%20B", and the line breaks of the body become "%0D%0A".
    QByteArray link = "mailto:" + enc(to.trimmed()).replace("%40", "@") + "?subject=" + enc(subject.trimmed()) + "&body=" + enc(body);
    return QUrl::fromEncoded(link, QUrl::StrictMode);
}

} // namespace PublicSite
