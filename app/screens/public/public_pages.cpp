/*
 * Builds one public page as an animated backdrop carrying a header and a scrolled body, and runs
 * its entrances, menus and dialogs. The page's style and layout records, read once in the
 * constructor, choose the branches, so one class serves several designs. The constructor assembles
 * the parts, the first show starts the animations, and a resize re-runs width adapters and may
 * swap the header's form. Header and mobile menu change form by setting a flag and building the
 * piece anew from it. Link callbacks test a guarded pointer to the page first, because following a
 * link may end the page's life.
 */
#include "public_pages.h"
#include "public_parts.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "public_content.h"
#include "ui/eliding_label.h"
#include "ui/glass/glass_builders.h"
#include "ui/image_viewer.h"
#include "ui/navigator.h"
#include "ui/site/site_kit.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "url_launcher.h"
#include "screens/public/public_look.h"

#include <QLineEdit>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QPlainTextEdit>

#include <QDebug>
#include <memory>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimerEvent>
#include <QVBoxLayout>

using namespace PublicSite;
using namespace SiteKit;

using namespace PublicParts;

namespace {

// Spacers in the policy header's row; its own spacing of 2 comes on top.
constexpr int kPolicyBackGap = 10;
// Login and Register end up 8 apart, this 6 and the row's 2; in the wide bar Back and the brand
// stand 12 apart in the same way.
constexpr int kPolicyButtonGap = 6;

// One number per side of every breakpoint the public pages use.
int breakpointKey(int w) { return int(w < 350) | int(w < 600) << 1 | int(w <= 600) << 2 | int(w < 1024) << 3; }

} // namespace

// ---- PublicPage ----

PublicPage::PublicPage(Page page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_style(styleOf(page))
    , m_layout(layoutOf(page))
{
    setObjectName(className(page));
    BackdropStyle bs;
    // Both gradient entries are read without a check, here and for the footer's social buttons, so
    // a style needs at least two colours.
    bs.primary = m_style.gradient[0];
    bs.secondary = m_style.gradient[1];
    bs.primaryOpacity = m_layout.backdropPrimary;
    bs.secondaryOpacity = m_layout.backdropSecondary;
    bs.periodMs = m_style.bgPeriodMs;
    bs.softParticles = m_style.softParticles;
    // Has to exist before the header is measured or built: it is the parent of the column, the
    // header slot and the scroll area, and some header designs read its style for the name's
    // colours.
    m_backdrop = new AnimatedBackdrop(bs, this);
    // The dots drift behind and around the panels, never over their text,
    // and keep clear of the words standing on the page.
    m_backdrop->setDotsKeepOut([self = QPointer<PublicPage>(this)] { return self ? self->dotShapes(false) : QPainterPath(); });
    // Both callbacks use the same collector: false asks for the outlines of the panels, true for
    // boxes around the words outside them. Once the page is gone they answer with an empty path.
    m_backdrop->setDotsKeepClear([self = QPointer<PublicPage>(this)] { return self ? self->dotShapes(true) : QPainterPath(); });
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_backdrop);
    m_column = new QVBoxLayout(m_backdrop);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    m_headerSlot = new QWidget(m_backdrop);
    m_headerLayout = new QVBoxLayout(m_headerSlot);
    m_headerLayout->setContentsMargins(0, 0, 0, 0);
    // The wide header must not hold the window wide: it switches to its
    // narrow form instead.
    m_headerSlot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_headerSlot->setMinimumWidth(0);
    // The page has no size of its own yet, so layoutWidth() stands in. The call may build a wide
    // header just to measure it and drop it again; the header that stays is built by
    // rebuildHeader() further down, from this flag.
    m_headerNarrow = narrowHeaderAt(layoutWidth());

    m_scroll = clearScrollArea(m_backdrop);

    // Given to the scroll area while empty: a filled one is measured at
    // once, every paragraph laid out, even for a page that never shows.
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    m_scroll->setWidget(content);
    auto *cl = new QVBoxLayout(content);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);

    // The header stays on top on the panel and policy pages and scrolls away
    // with the content on the others.
    if (m_layout.headerScrolls)
        cl->addWidget(m_headerSlot);
    else
        m_column->addWidget(m_headerSlot);
    m_column->addWidget(m_scroll, 1);

    cl->addWidget(buildBody());
    cl->addStretch(1);
    // Puts the header's reveal at the front of m_reveals, whatever the list holds by then. start()
    // relies on finding it there.
    rebuildHeader();
    // Remembers the sides of the breakpoints for which the adapters have already run. A width of
    // 599 gives 14, exactly 600 gives 12, 601 gives 8 and 1024 gives 0, so 600 counts as a side of
    // its own.
    m_adaptKey = breakpointKey(currentWidth());

    // Loading cover: one second on the product pages, half on the policies.
    if (m_layout.loadingMs > 0) {
        m_loading = true;
        // A child of the page, not of the backdrop, so that it lies over header and body alike.
        // resizeEvent() gives it its size and the timer in start() removes it.
        auto *cover = new QWidget(this);
        cover->setObjectName(QStringLiteral("loadingCover"));
        cover->setAutoFillBackground(true);
        QPalette pal = cover->palette();
        QColor c = pageColor;
        // Panel pages leave a tenth of the cover see-through, which lets the waiting body below
        // show faintly.
        if (isPanelLayout())
            c.setAlphaF(0.9);
        pal.setColor(QPalette::Window, c);
        cover->setPalette(pal);
        auto *cv = new QVBoxLayout(cover);
        auto *spin = new GlassSpinner(46, 3.5, m_style.gradient[0], cover);
        cv->addWidget(spin, 0, Qt::AlignCenter);
        m_cover = cover;
    }
    // The panel layout's body while loading, faint under its cover.
    if (isPanelLayout()) {
        // Lives in the backdrop and therefore under the cover. The backdrop fills the page without
        // margins, so the page's rect() can serve as its geometry in resizeEvent().
        auto *waiting = new QWidget(m_backdrop);
        waiting->setObjectName(QStringLiteral("loadingBody"));
        auto *wv = new QVBoxLayout(waiting);
        wv->addStretch(1);
        wv->addWidget(new GlassSpinner(40, 3, m_style.accent, waiting), 0, Qt::AlignHCenter);
        if (!m_layout.loadingNote.isEmpty()) {
            wv->addSpacing(16);
            auto *note = text(m_layout.loadingNote, 16, 0.7);
            note->setAlignment(Qt::AlignHCenter);
            wv->addWidget(note);
        }
        wv->addStretch(1);
        m_loadingBody = waiting;
    }
}

// Starts the entrances on the first show only. Coming back to the page finds it as it was left,
// and a page that is built but never shown runs no timers from here.
void PublicPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    start();
}

// Runs the entrances by frame. A stacked page fades as a whole and is done; the others slide the
// header in, fade the hero at once, and hold the remaining parts back until the loading time is
// over.
void PublicPage::start()
{
    QPointer<PublicPage> self(this);
    const bool policy = m_layout.frame == BodyFrame::Policy;
    const int loadingMs = m_layout.loadingMs;
    // Header slide-in from above, overshooting a little.
    if (m_layout.frame != BodyFrame::Stack && !m_reveals.isEmpty()) {
        Reveal *header = m_reveals.first();
        if (header->objectName() == QLatin1String("headerReveal"))
            headerSlideIn(header);
    }
    if (m_layout.frame == BodyFrame::Stack) {
        // One fade for the whole content; a header built anew meanwhile
        // (a resize across a width) joins it where it stands.
        animate(this, 800, [self](qreal t) {
            if (!self)
                return;
            // Kept for rebuildHeader(), which gives a new header the fade reached so far. The loop
            // below walks the page's own list at every tick rather than a copy, so a header
            // swapped in midway is carried on and the deleted one is no longer touched.
            self->m_fade = t;
            for (Reveal *r : std::as_const(self->m_reveals))
                r->setProgress(t, 1);
        });
        // A stacked page never reaches the timer that removes the loading cover, so its layout has
        // to have a loading time of 0.
        return;
    }
    if (m_hero) {
        QPointer<Reveal> hero = m_hero;
        // Does not wait for the loading time: the hero may already be in place when the cover
        // goes.
        animate(hero, 800, [hero](qreal t) {
            if (hero)
                hero->setProgress(t, 1);
        });
    }
    if (policy)
        startTyping();
    // Also used with a loading time of 0, so the parts enter through the same path whether or not
    // there was a cover.
    Timing::singleShot(loadingMs, this, [self, policy] {
        if (!self)
            return;
        self->m_loading = false;
        if (self->m_cover)
            self->m_cover->deleteLater();
        if (self->m_loadingBody)
            self->m_loadingBody->deleteLater();
        // Sections enter one after another.
        QList<Reveal *> parts;
        // The header is left out because it has its own entrance and because a resize may replace
        // it, which would leave a dead pointer in this copy of the list.
        for (Reveal *r : self->m_reveals)
            if (r->objectName() != QLatin1String("headerReveal"))
                parts.append(r);
        if (policy) {
            for (int i = 0; i < parts.size(); ++i) {
                Reveal *r = parts[i];
                // The first part starts after 90 ms, the second after 180, the third after 270.
                // Its fade is complete at 70 % of the 550 ms, while the movement eases on to the
                // end.
                Timing::singleShot(90 * (i + 1), r, [r] {
                    animate(r, 550, [r](qreal t) { r->setProgress(interval(t, 0, 0.7), easeOutCubic(t)); });
                });
            }
        } else if (self->isPanelLayout()) {
            for (int i = 0; i < parts.size(); ++i) {
                Reveal *r = parts[i];
                // Only the parts at places 1 to 3 are staggered, starting after 300, 600 and 900
                // ms. The others are set to their final state at once. The places count without
                // the header, so adding a part further up shifts which ones are animated.
                const bool section = i >= 1 && i <= 3;
                if (!section) {
                    r->setProgress(1, 1);
                    continue;
                }
                Timing::singleShot(300 * i, r, [r] {
                    animate(r, 600, [r](qreal t) { r->setProgress(interval(t, 0, 0.6), easeOutCubic(t)); });
                });
            }
        } else {
            // The page ring grows from half size in the first 40 %, overshooting.
            QPointer<IconRing> ring = self->findChild<IconRing *>(QStringLiteral("pageRing"));
            if (ring)
                ring->setScale(0.5);
            animate(self, 1200, [parts, ring](qreal t) {
                // At t = 0.2 the eased value is taken at 0.5, the middle of the ring's own run.
                // From 0.4 on the scale is fixed at 1, so no remainder of the overshoot is left.
                if (ring)
                    ring->setScale(t >= 0.4 ? 1.0 : 0.5 + 0.5 * easeOutBack(t / 0.4));
                for (int i = 0; i < parts.size(); ++i) {
                    // Each part begins 0.12 of the run, or 144 ms, after the one before. Part 3
                    // runs from 0.36 to 0.81; from part 5 on all start at 0.6 and end at 1.0, so
                    // that a long page still finishes within the 1200 ms.
                    const qreal begin = qMin(0.12 * i, 0.6);
                    const qreal v = easeOutCubic(interval(t, begin, qMin(begin + 0.45, 1.0)));
                    parts[i]->setProgress(v, v);
                }
            });
        }
    });
}

// Begins with nothing typed while the label keeps the text it has; the first letter replaces it
// one step later.
void PublicPage::startTyping()
{
    m_typed.clear();
    typeStep();
}

// Adds one letter per timer shot and schedules itself again, pausing on the whole title before the
// next round. The chain has no stop of its own: it ends when the guarded page pointer reads null.
void PublicPage::typeStep()
{
    const QString title = PublicContent::policy(m_page).title;
    QPointer<PublicPage> self(this);
    const int pause = m_layout.typePauseMs;
    Timing::singleShot(m_layout.typeStepMs, this, [self, title, pause] {
        if (!self)
            return;
        if (self->m_typed.size() < title.size()) {
            // Taken from the title by length rather than appended: with "Terms" and "Te" typed,
            // the next step takes 3 letters and shows "Ter".
            self->m_typed = title.left(self->m_typed.size() + 1);
            // The hero title has to be a GradientLabel, as the cast is not checked at run time.
            // Without a label the count still goes on and nothing is drawn.
            if (auto *l = static_cast<GradientLabel *>(self->m_heroTitle.data()))
                l->setText(self->m_typed);
            self->typeStep();
            return;
        }
        // Pause on the whole title, then start over.
        Timing::singleShot(pause, self, [self, title] {
            if (!self)
                return;
            // The counter and the label part ways here: the counter is back at zero while the
            // label shows the whole title, until the next step cuts it to its first letter.
            self->m_typed.clear();
            if (auto *l = static_cast<GradientLabel *>(self->m_heroTitle.data()))
                l->setText(title); // never an empty heading
            self->typeStep();
        });
    });
}

void PublicPage::navigate(Target target)
{
    // Asked before the navigation, since the page and its m_page may be gone afterwards. The menu
    // is closed only if the page is still there and the target led to something; a link without
    // effect leaves it open.
    const Action action = actionFor(m_page, target);
    QPointer<PublicPage> self(this);
    PublicSite::navigate(this, m_page, target);
    if (self && action != Action::None && action != Action::Nothing)
        self->setMenuOpen(false);
}

void PublicPage::setMenuOpen(bool open)
{
    // Without this check a repeated call would tear down and rebuild the menu for nothing. The
    // expanded groups are not reset here, so a menu opened again shows them as they were.
    if (m_menuOpen == open)
        return;
    m_menuOpen = open;
    rebuildOverlays();
}

void PublicPage::setServicesExpanded(bool on)
{
    // The menu is built from the flags, so unfolding a group means building the whole menu again.
    // The new list starts scrolled to its top.
    m_servicesExpanded = on;
    rebuildOverlays();
}

void PublicPage::setLoginExpanded(bool on)
{
    m_loginExpanded = on;
    rebuildOverlays();
}

void PublicPage::closeMenuByScrim()
{
    // Unlike setMenuOpen(false), a click beside the menu also folds its groups. All three flags
    // are set first, so one rebuild is enough.
    m_servicesExpanded = false;
    m_loginExpanded = false;
    m_menuOpen = false;
    rebuildOverlays();
}

void PublicPage::rebuildOverlays()
{
    // Deleted later, not at once: the call often comes from a click on the scrim or on a menu
    // button, and that sender must live until its signal has returned.
    if (m_scrim)
        m_scrim->deleteLater();
    if (m_menu)
        m_menu->deleteLater();
    m_scrim = nullptr;
    m_menu = nullptr;
    // On a page whose menu belongs to the narrow header, m_menuOpen may stay true while nothing is
    // shown. Widening the window hides the menu, and narrowing it again brings it back.
    const bool show = m_menuOpen && (!m_layout.menuOnlyNarrow || m_headerNarrow);
    if (!show)
        return;
    QPointer<PublicPage> self(this);
    auto *scrim = new Clickable([self] {
        if (self)
            self->closeMenuByScrim();
    }, Tokens::alpha(Tokens::black, m_layout.menuScrimAlpha), this);
    scrim->setObjectName(QStringLiteral("menuScrim"));
    scrim->setGeometry(rect());
    scrim->show();
    m_scrim = scrim;
    m_menu = buildMobileMenu();
    // The panel keeps the width it was built with and takes only its height from the page;
    // resizeEvent() does the same.
    m_menu->setGeometry(0, 0, m_menu->width(), height());
    m_menu->show();
    m_menu->raise();
    if (m_cover) // the product pages' cover lies above the menu
        m_cover->raise();
}

void PublicPage::updateCentering()
{
    if (!m_centerLayout)
        return;
    const int w = width() - 8; // the viewport lags a resize by one event
    // Below columnLimitFrom the column is not limited and gets no side margins. With a limit of
    // 1200, a page 1400 wide gives (1392 - 1200) / 2 = 96 on each side; a page exactly 1200 wide
    // would give a negative margin, which is held at 0.
    const int limit = width() >= m_layout.columnLimitFrom ? m_layout.columnLimit : 0;
    const int side = limit > 0 ? qMax(0, (w - limit) / 2) : 0;
    m_centerLayout->setContentsMargins(side, 0, side, 0);
}

// Until a widget has been given a size, width() is only the toolkit's default, so the expected
// layout width is used instead.
int PublicPage::currentWidth() const { return testAttribute(Qt::WA_Resized) ? width() : layoutWidth(); }

// Runs a width-dependent setting at once and again whenever the page crosses a breakpoint. The
// owner has to be the widget whose parts the function touches: when it is deleted, the entry is
// dropped instead of being called on dead pointers.
void PublicPage::adapt(QObject *owner, std::function<void(int width)> apply)
{
    apply(currentWidth());
    m_adapters.append({owner, std::move(apply)});
}

void PublicPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int key = breakpointKey(width());
    // The adapters run only when a breakpoint is crossed, not at every pixel. They may therefore
    // depend only on the comparisons made in breakpointKey(); one that tests another width would
    // miss its moment.
    if (key != m_adaptKey) {
        m_adaptKey = key;
        // Headers that were replaced, or built only to be measured, leave entries behind, so these
        // go before the others are called. An adapter must not register another one, since that
        // would change the list being walked.
        m_adapters.removeIf([](const Adapter &a) { return !a.owner; });
        for (const Adapter &a : std::as_const(m_adapters))
            a.apply(width());
    }
    updateCentering();
    // After the adapters, so the old header is adapted once more and then replaced; the new one
    // reads the current width as it is built.
    const bool narrow = narrowHeaderAt(width());
    if (narrow != m_headerNarrow) {
        m_headerNarrow = narrow;
        rebuildHeader();
        // Where the menu exists only with the narrow header, the change of form decides whether it
        // is shown, so the overlays are built again.
        if (m_layout.menuOnlyNarrow)
            rebuildOverlays();
    }
    if (m_scrim)
        m_scrim->setGeometry(rect());
    if (m_menu)
        m_menu->setGeometry(0, 0, m_menu->width(), height());
    // The order of the raises is the order of the layers: the waiting body, above the page the
    // cover, and the dialog on top of everything. None of the three stands in a layout, so each
    // needs its geometry set here.
    if (m_loadingBody) {
        m_loadingBody->setGeometry(rect());
        m_loadingBody->raise();
    }
    if (m_cover) {
        m_cover->setGeometry(rect());
        m_cover->raise();
    }
    if (m_dialog) {
        m_dialog->setGeometry(rect());
        m_dialog->raise();
    }
}

// Collects the shapes the backdrop's dots avoid, in the backdrop's coordinates. Only visible
// widgets carrying the asked mark count, and those in the scrolled content only where they meet
// the viewport.
QPainterPath PublicPage::dotShapes(bool words) const
{
    QPainterPath shapes;
    shapes.setFillRule(Qt::WindingFill); // panels that touch are no holes in each other
    // The callbacks are given to the backdrop before the scroll area is made, so a call may come
    // too early and gets an empty path.
    if (!m_scroll)
        return shapes;
    const QWidget *viewport = m_scroll->viewport();
    const QRect seen(viewport->mapTo(m_backdrop, QPoint(0, 0)), viewport->size());
    const QWidget *content = m_scroll->widget();
    // Starts at the parent, so a panel does not count as lying inside itself. This drops words on
    // a panel as well as nested cards, as the outer panel's outline already covers them.
    const auto insidePanel = [content](const QWidget *w) {
        for (const QWidget *up = w->parentWidget(); up && up != content; up = up->parentWidget())
            if (up->property("sitePanel").toBool())
                return true;
        return false;
    };
    // Includes widgets of forms that are not on show, such as the footer's other arrangement; the
    // visibility test below drops them together with anything under a hidden parent.
    QList<QWidget *> candidates = content->findChildren<QWidget *>();
    // A header that stays on top stands outside the scrolled content.
    if (m_headerSlot && !content->isAncestorOf(m_headerSlot))
        candidates += m_headerSlot->findChildren<QWidget *>();
    const char *const mark = words ? "siteWords" : "sitePanel";
    for (const QWidget *w : std::as_const(candidates)) {
        // A card inside a panel is kept out with its panel.
        if (!w->property(mark).toBool() || !w->isVisibleTo(this) || insidePanel(w))
            continue;
        const QPoint at = w->mapTo(m_backdrop, QPoint(0, 0));
        // A fixed header lies outside the content and is exempt: it never meets the viewport's
        // area but is always in view.
        if (content->isAncestorOf(w) && !QRect(at, w->size()).intersects(seen))
            continue;
        // Words get a box 4 larger on every side, so a label of 100 by 20 blocks 108 by 28. Panels
        // use their own outline instead, which is why "sitePanel" may be set on Panel objects
        // only: the cast does not check.
        if (words)
            shapes.addRect(QRectF(QRect(at, w->size()).adjusted(-4, -4, 4, 4)));
        else
            shapes.addPath(static_cast<const Panel *>(w)->outline().translated(at));
    }
    return shapes;
}

// The narrow form also stands in where the wide one would cut its words
// (its links, name and buttons want more than the window has).
bool PublicPage::narrowHeaderAt(int width)
{
    // The page's own breakpoint is asked first; measuring is needed only for widths it still calls
    // wide.
    if (headerNarrow(m_page, width))
        return true;
    if (m_style.header == HeaderDesign::BrandBar) // one form at every width
        return false;
    // A negative value means not measured yet. The wide header is built once per page and its need
    // is kept, so later resizes only compare two numbers.
    if (m_wideHeaderNeed < 0) {
        const bool was = m_headerNarrow;
        m_headerNarrow = false;
        // buildHeader() takes its form from m_headerNarrow, so the flag is turned off for this one
        // call and put back at once. The trial header has no parent and goes when the pointer
        // leaves its block.
        std::unique_ptr<QWidget> wide(buildHeader());
        m_headerNarrow = was;
        // Style sheet fonts and padding take effect when a widget is polished. Without this the
        // never shown header would be measured with other sizes than it has on the page.
        wide->ensurePolished();
        for (QWidget *w : wide->findChildren<QWidget *>())
            w->ensurePolished();
        m_wideHeaderNeed = wide->layout() ? wide->layout()->minimumSize().width() : 0;
    }
    // A width equal to the need still gets the wide form: with a need of 980, the header is wide
    // at 980 and narrow at 979.
    return width < m_wideHeaderNeed;
}

void PublicPage::rebuildHeader()
{
    // Deleted later because events for the old header may still be under way. The new one is built
    // and placed in the same call, so m_header always points to the current one.
    if (m_header)
        m_header->deleteLater();
    QWidget *header = buildHeader();
    // The brand and the buttons are words on the page: the dots keep off them.
    for (QWidget *w : header->findChildren<QWidget *>())
        if (w->objectName() == QLatin1String("brand") || qobject_cast<QAbstractButton *>(w))
            w->setProperty("siteWords", true);
    // The about page's header fades in with its content; the others slide in.
    const bool stacked = m_layout.frame == BodyFrame::Stack;
    auto *reveal = new Reveal(header, stacked ? 0.0 : -1.0, m_headerSlot);
    // On a page that has finished fading m_fade is 1, so a header swapped in by a resize shows at
    // once instead of staying invisible.
    if (stacked)
        reveal->setProgress(m_fade, 1);
    // The first call puts the header in front of the body's reveals, later ones replace that first
    // entry. The name is what start() uses to tell it from the others.
    if (m_reveals.isEmpty() || m_reveals.first()->objectName() != QLatin1String("headerReveal")) {
        reveal->setObjectName(QStringLiteral("headerReveal"));
        m_reveals.prepend(reveal);
    } else {
        m_reveals.first()->deleteLater();
        reveal->setObjectName(QStringLiteral("headerReveal"));
        // The list holds plain pointers, so the old one has to be overwritten in the same step in
        // which it is marked for deletion.
        m_reveals.first() = reveal;
    }
    m_header = reveal;
    m_headerLayout->addWidget(reveal);
}

// ---- header ----

namespace {

// Watches a brand bar's width: its buttons go wordless while their words
// would leave the name less than its whole width.
class BrandRoom : public QObject
{
public:
    // Owned by the bar it watches, so it goes with the header and nobody has to keep a pointer to
    // it.
    BrandRoom(QWidget *bar, ElidingLabel *name, QList<GlassLinkButton *> buttons)
        : QObject(bar), m_bar(bar), m_name(name), m_buttons(std::move(buttons))
    {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Both the room and the size of the words can change the answer, so a new font counts as
        // well as a new width. The event is only observed and goes on to the bar.
        if (watched == m_bar && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        QBoxLayout *row = qobject_cast<QBoxLayout *>(m_bar->layout());
        if (!row || !m_name->parentWidget())
            return;
        // All but the name at its buttons' worded widths, then the name whole.
        const QMargins outer = row->contentsMargins();
        const QLayout *brand = m_name->parentWidget()->layout();
        // One gap per button, since the row holds the brand and then the buttons. With margins of
        // 16, a spacing of 8 and two buttons this starts at 32 + 16 = 48.
        int taken = outer.left() + outer.right() + row->spacing() * int(m_buttons.size());
        for (int i = 0; brand && i < brand->count(); ++i)
            if (QWidget *w = brand->itemAt(i)->widget(); w && w != m_name)
                taken += w->sizeHint().width() + brand->spacing();
        // The worded width is taken even while the buttons are wordless. Measuring them as they
        // stand would make room by dropping the words, then bring the words back, and so flip at
        // every resize.
        for (GlassLinkButton *b : m_buttons)
            taken += b->wordedSize().width();
        // Measured from the full text, not from the shortened one on show. If everything else
        // takes 314 and the name 150, the sum is 314 + 152 = 466: a bar of 466 keeps the words and
        // one of 465 drops them.
        const int nameWhole = QFontMetrics(m_name->font()).horizontalAdvance(m_name->fullText()) + 2;
        const bool wordless = m_bar->width() < taken + nameWhole;
        for (GlassLinkButton *b : m_buttons)
            b->setWordless(wordless);
    }
    QWidget *m_bar;
    QPointer<ElidingLabel> m_name;
    QList<GlassLinkButton *> m_buttons;
};

struct HeaderLink
{
    QString label;
    MaterialIcon icon;
    std::optional<Target> target; // none: "Services" menu or feedback
    bool services = false;
    bool feedback = false;
};

// Turns the site's links into what a wide header needs: the wording that suits its design, an icon
// only for the icon design, and a target only for links that lead to a page.
QList<HeaderLink> wideLinks(Page page)
{
    const HeaderDesign d = styleOf(page).header;
    QList<HeaderLink> list;
    for (const auto &l : PublicContent::siteLinks()) {
        using PublicContent::LinkKind;
        const QString label = d == HeaderDesign::IconLinks ? l.shortLabel : d == HeaderDesign::Policy ? l.policyLabel : l.label;
        list.append({label, d == HeaderDesign::IconLinks ? l.icon : MaterialIcon{},
                     l.kind == LinkKind::Page ? std::optional<Target>(l.target) : std::nullopt, l.kind == LinkKind::Services,
                     l.kind == LinkKind::Feedback});
    }
    return list;
}

// A header popup: dark on `dark` with a light outline, or (no colour: gym
// and hotel) the toolkit's plain light popup with dark text.
QMenu *headerMenu(QWidget *parent, const QColor &dark = {})
{
    auto *menu = new QMenu(parent);
    // A new menu is made at each click and deletes itself when it closes, so none pile up under
    // the header's button.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Theme::setStyleRole(menu, dark.isValid() ? QStringLiteral("siteMenuDark") : QStringLiteral("siteMenuLight"));
    if (dark.isValid())
        Theme::setRoleColors(menu, dark);
    return menu;
}

} // namespace

// Builds the header in the form that m_headerNarrow asks for and returns it without a parent;
// rebuildHeader() wraps and places it, narrowHeaderAt() only measures it. Brand bars, policy bars
// and the narrow forms return early, so what stands further down applies to the wide forms that
// remain.
QWidget *PublicPage::buildHeader()
{
    const PublicContent::SiteTexts &words = PublicContent::siteTexts();
    QPointer<PublicPage> self(this);
    // Makes a click handler for a target. It goes through the member navigate(), which also closes
    // an open menu.
    const auto go = [self](Target t) {
        return [self, t] {
            if (self)
                self->navigate(t);
        };
    };
    const HeaderDesign design = m_style.header;
    const bool narrow = m_headerNarrow;

    auto *bar = m_layout.plainHeader ? new QWidget : new HeaderBar;
    bar->setObjectName(QStringLiteral("siteHeader"));
    auto *row = new QHBoxLayout(bar);
    const int side = narrow || m_layout.plainHeader ? 16 : 32;
    row->setContentsMargins(side, 10, side, 10);
    row->setSpacing(8);
    // The bar owns the entry, so it ends with this header. The steps are 56 below 600, 64 from 600
    // and 72 from 1024.
    if (!m_layout.plainHeader)
        adapt(bar, [bar](int w) { bar->setMinimumHeight(w >= 1024 ? 72 : w >= 600 ? 64 : 56); });

    const QColor accent = m_style.accent;
    // A group that is not tappable gets an empty function and the plain cursor, so it does not
    // look like a link.
    const auto brandGroup = [&](int tileSize, int nameSize, bool tappable) {
        auto *group = new Clickable(tappable ? std::function<void()>(go(Target::Home)) : std::function<void()>{});
        group->setObjectName(QStringLiteral("brand"));
        if (!tappable)
            group->setCursor(Qt::ArrowCursor);
        auto *g = new QHBoxLayout(group);
        g->setContentsMargins(0, 0, 0, 0);
        g->setSpacing(10);
        auto *tile = new LogoTile(tileSize, m_style.gradient, design == HeaderDesign::IconLinks ? m_style.icon : SiteIcons::business);
        tile->setObjectName(QStringLiteral("brandTile"));
        tile->setShowsProductLogo(design == HeaderDesign::BrandBar);
        g->addWidget(tile);
        auto *name = text(words.brand, nameSize, 1.0, 800);
        name->setWordWrap(false);
        // Holds the name at its whole width, so the layout cannot cut it. This also enters the
        // width measured for the wide form.
        name->setMinimumWidth(name->sizeHint().width());
        g->addWidget(name);
        return group;
    };
    // Fills and opens the services popup below the clicked link. Panel pages take the light popup
    // with blue icons, the others a dark one with the page's accent.
    const auto servicesMenu = [self, this](QWidget *anchor) {
        const bool policy = m_style.header == HeaderDesign::Policy;
        const bool standard = isPanelLayout();
        QMenu *menu = headerMenu(anchor, standard ? QColor() : policy ? Tokens::Public::night : Tokens::Public::midnight);
        for (const PublicContent::ServiceLink &e : PublicContent::serviceLinks()) {
            QAction *a = menu->addAction(e.icon.toIcon(standard ? Tokens::Public::blue : m_style.accent, 20), policy ? e.policyLabel : e.label);
            // Names the target on the action itself, so an entry can be told apart without relying
            // on its wording.
            a->setData(targetName(e.target));
            QObject::connect(a, &QAction::triggered, this, [self, t = e.target] {
                if (self)
                    self->navigate(t);
            });
        }
        menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
    };

    if (design == HeaderDesign::BrandBar) {
        QWidget *brand = brandGroup(36, 18, m_layout.plainHeader);
        row->addWidget(brand, 1);
        // The name fills the middle: smaller on a phone, and cut with an
        // ellipsis (whole in its tooltip) before either button is squeezed.
        if (auto *plain = brand->findChild<QLabel *>(); plain) {
            auto *name = new ElidingLabel(QString(), brand);
            Theme::setText(name, {18.0, QFont::Weight(800)}, Tokens::white);
            name->setFullText(words.brand);
            brand->layout()->replaceWidget(plain, name);
            delete plain;
            // The font follows the breakpoint at 600, with 15 below it and 18 from there on. The
            // label is the owner, so the entry does not outlive this header.
            adapt(name, [name](int w) {
                QFont f = name->font();
                f.setPixelSize(w < 600 ? 15 : 18);
                name->setFont(f);
            });
        }
        auto *login = new GlassLinkButton(words.login, SiteIcons::login, true, accent);
        login->setObjectName(QStringLiteral("headerLogin"));
        connect(login, &QAbstractButton::clicked, this, go(Target::Login));
        auto *reg = new GlassLinkButton(words.registration, SiteIcons::personAdd, false, accent);
        reg->setObjectName(QStringLiteral("headerRegister"));
        connect(reg, &QAbstractButton::clicked, this, go(Target::Register));
        row->addWidget(login);
        row->addWidget(reg);
        // Where the row cannot hold the name whole beside the buttons' words,
        // the buttons keep their marks and the name stays whole.
        if (auto *name = brand->findChild<ElidingLabel *>())
            new BrandRoom(bar, name, {login, reg});
        return bar;
    }

    // Beside a centred name the wide links stand in a box of their own (half the width).
    QWidget *linksBox = nullptr;
    // At most one of linksRow and linksFlow is set: the row for a wide centred name, the flow for
    // a wide policy bar. With neither, the links go straight into the bar's own row.
    QHBoxLayout *linksRow = nullptr;
    QLayout *linksFlow = nullptr;
    if (design == HeaderDesign::Policy) {
        // A policy page with a menu opens it from the header; the others go back.
        if (!hasMobileMenu(m_page)) {
            // Shown at every width, since a page without a mobile menu has no menu button to take
            // its place.
            auto *back = new GlassLinkButton(words.back, SiteIcons::arrowBack, false, accent);
            back->setObjectName(QStringLiteral("backButton"));
            connect(back, &QAbstractButton::clicked, this, [self] {
                if (!self)
                    return;
                PublicSite::goBack(self);
            });
            row->addWidget(back);
            row->addSpacing(kPolicyBackGap);
        } else if (narrow) {
            auto *menuButton = linkButton(QString(), SiteIcons::menu, Tokens::white, 1.0, false, bar);
            menuButton->setIcon(SiteIcons::menu.toIcon(Tokens::white, 24));
            menuButton->setObjectName(QStringLiteral("menuButton"));
            connect(menuButton, &QPushButton::clicked, this, [self] {
                if (self)
                    self->setMenuOpen(true);
            });
            row->addWidget(menuButton);
        }
        row->addWidget(brandGroup(34, 18, true));
        // The narrow policy bar ends with the brand: links, Login and Register belong to the wide
        // form.
        if (narrow) {
            row->addStretch(1);
            return bar;
        }
        row->addSpacing(28);
        // The links centred in the width left, on a second line where one
        // does not hold them: Login and Register stay in the bar at every wide width.
        linksBox = new QWidget(bar);
        linksBox->setObjectName(QStringLiteral("headerLinks"));
        QSizePolicy grows(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Lets the row ask the box how tall it is at a given width. Without it, links that wrap
        // would not get the height of their second line.
        grows.setHeightForWidth(true);
        linksBox->setSizePolicy(grows);
        auto *flow = new SiteKit::FlowLayout(linksBox, 2, 0);
        flow->setContentsMargins(0, 0, 0, 0);
        flow->setCentered(true);
        linksFlow = flow;
        row->addWidget(linksBox, 1, Qt::AlignVCenter);
    } else {
        // Product pages.
        if (narrow) {
            auto *menuButton = linkButton(QString(), {}, Tokens::white, 1.0, false, bar);
            menuButton->setIcon(SiteIcons::menu.toIcon(Tokens::white, 24));
            menuButton->setIconSize(QSize(24, 24));
            menuButton->setObjectName(QStringLiteral("menuButton"));
            connect(menuButton, &QPushButton::clicked, this, [self] {
                if (self)
                    self->setMenuOpen(true);
            });
            row->addWidget(menuButton);
        }
        // Matters for the text designs only when wide, where it splits the bar into halves, and
        // when narrow, where it adds a stretch before the name to match the one after it.
        const bool centred = m_layout.brandCentred;
        // Narrow: menu, name and login spread over the width (a centred
        // name in the width left); a wide centred name stands in the half of
        // the width beside the login control.
        if (narrow && (design == HeaderDesign::IconLinks || centred))
            row->addStretch(1);
        if (design == HeaderDesign::IconLinks) {
            if (narrow) {
                auto *brand = new Clickable(go(Target::Home));
                auto *bl = new QHBoxLayout(brand);
                bl->setContentsMargins(0, 0, 0, 0);
                auto *name = text(words.brand, 18, 1.0, 700);
                name->setWordWrap(false);
                bl->addWidget(name);
                row->addWidget(brand);
            } else {
                row->addWidget(brandGroup(34, 22, true));
            }
        } else {
            auto *brand = new Clickable(go(Target::Home));
            brand->setObjectName(QStringLiteral("brand"));
            auto *bl = new QHBoxLayout(brand);
            bl->setContentsMargins(0, 0, 0, 0);
            auto *name = new GradientLabel(words.brand, m_style.gradient, narrow ? 19 : m_layout.brandPx, 800, Qt::AlignLeft | Qt::AlignVCenter);
            name->setMinimumWidth(name->sizeHint().width());
            name->setGrounds(barGrounds(m_backdrop->style()));
            bl->addWidget(name);
            // The name's half and the links' half have the same stretch, so they share the width
            // that the login pill leaves.
            if (centred && !narrow) {
                auto *half = new QWidget(bar);
                half->setObjectName(QStringLiteral("brandHalf"));
                auto *hl = new QHBoxLayout(half);
                hl->setContentsMargins(0, 0, 0, 0);
                hl->addWidget(brand, 0, Qt::AlignCenter);
                row->addWidget(half, 1);
                linksBox = new QWidget(bar);
                linksRow = new QHBoxLayout(linksBox);
                linksRow->setContentsMargins(0, 0, 0, 0);
                linksRow->setSpacing(2);
                // The leading half of a pair: the stretch added after the links closes it, and the
                // two keep the links in the middle of their box.
                linksRow->addStretch(1);
                row->addWidget(linksBox, 1);
            } else {
                row->addWidget(brand);
            }
        }
        // When narrow this pushes the login button to the right edge. When wide it stands before
        // the links and, with the stretch after them, centres them between name and pill.
        if (!linksBox)
            row->addStretch(1);
        // The narrow bar has only a login mark that goes straight to the login page; the menu with
        // registration belongs to the wide pill.
        if (narrow) {
            auto *login = linkButton(QString(), {}, Tokens::white, 1.0, false, bar);
            const QColor c = design == HeaderDesign::TextLinks ? accent : Tokens::white;
            login->setIcon(SiteIcons::login.toIcon(c, 24));
            login->setIconSize(QSize(24, 24));
            login->setObjectName(QStringLiteral("headerLogin"));
            connect(login, &QPushButton::clicked, this, go(Target::Login));
            row->addWidget(login);
            return bar;
        }
    }

    // Wide links.
    row->setSpacing(2);
    // From here on the loop need not know which arrangement was chosen. The spacing of 2 set just
    // before applies to the whole row, including what was added earlier, while the narrow bars
    // have returned with their 8.
    QLayout *links = linksFlow ? linksFlow : linksRow ? static_cast<QLayout *>(linksRow) : row;
    for (const HeaderLink &link : wideLinks(m_page)) {
        auto *b = linkButton(link.label, link.icon, accent, design == HeaderDesign::IconLinks ? 1.0 : 0.8, false, bar);
        b->setObjectName(QStringLiteral("headerLink"));
        placeLink(b, QStringLiteral("header"));
        if (link.services) {
            // The small arrow is part of the text, so it counts in the link's width and in the
            // measuring of the wide header.
            b->setText(link.label + QStringLiteral("  \u25BE"));
            connect(b, &QPushButton::clicked, this, [servicesMenu, b] { servicesMenu(b); });
        } else if (link.feedback) {
            connect(b, &QPushButton::clicked, this, [self] {
                if (self)
                    self->showFeedbackDialog();
            });
        } else {
            // The target can be read without a check because wideLinks() leaves it out only for
            // the two kinds handled in the branches above.
            connect(b, &QPushButton::clicked, this, go(*link.target));
        }
        links->addWidget(b);
    }
    // Only a box layout takes a stretch; the policies' flow centres its lines itself and is passed
    // over by the cast.
    if (auto *line = qobject_cast<QBoxLayout *>(links))
        line->addStretch(1);

    if (design == HeaderDesign::Policy) {
        auto *login = new GlassLinkButton(words.login, SiteIcons::login, true, accent);
        login->setObjectName(QStringLiteral("headerLogin"));
        connect(login, &QAbstractButton::clicked, this, go(Target::Login));
        auto *reg = new GlassLinkButton(words.registration, SiteIcons::personAdd, false, accent);
        reg->setObjectName(QStringLiteral("headerRegister"));
        connect(reg, &QAbstractButton::clicked, this, go(Target::Register));
        row->addWidget(login);
        row->addSpacing(kPolicyButtonGap);
        row->addWidget(reg);
        return bar;
    }
    // The login pill opens a menu with login and registration.
    auto *pill = new GradientButton(words.login, SiteIcons::login, m_style.gradient, true, bar);
    pill->setObjectName(QStringLiteral("headerLogin"));
    // The menu is made at the click and belongs to the pill, so a header swapped out while it is
    // open takes the menu with it.
    connect(pill, &QAbstractButton::clicked, this, [self, pill, this] {
        if (!self)
            return;
        const bool standard = isPanelLayout();
        QMenu *menu = headerMenu(pill, standard ? QColor() : Tokens::Public::midnight);
        const QColor iconColor = standard ? Tokens::Public::blue : m_style.accent;
        QAction *login = menu->addAction(SiteIcons::person.toIcon(iconColor, 20), PublicContent::siteTexts().login);
        QAction *reg = menu->addAction(SiteIcons::personAdd.toIcon(iconColor, 20), PublicContent::siteTexts().registration);
        connect(login, &QAction::triggered, this, [self] {
            if (self)
                self->navigate(Target::Login);
        });
        connect(reg, &QAction::triggered, this, [self] {
            if (self)
                self->navigate(Target::Register);
        });
        menu->popup(pill->mapToGlobal(QPoint(0, pill->height())));
    });
    row->addWidget(pill);
    return bar;
}

// ---- mobile menu ----

QWidget *PublicPage::buildMobileMenu()
{
    // Builds the whole menu from the current flags: brand, site links with the services unfolded
    // or not, then the login group. Nothing in it is updated later; a change of flag brings a new
    // panel through rebuildOverlays().
    const PublicContent::SiteTexts &words = PublicContent::siteTexts();
    QPointer<PublicPage> self(this);
    // A policy page's menu keeps to light white and the policies' wording.
    const bool product = m_style.header != HeaderDesign::Policy;
    const bool iconLinks = m_style.header == HeaderDesign::IconLinks;
    auto *panel = new MenuPanel(iconLinks ? 300 : 280, product, iconLinks, this);
    panel->setObjectName(QStringLiteral("mobileMenu"));
    auto *outer = new QVBoxLayout(panel);
    // The icon design's panel keeps room at its right edge for the shadow, so the list does not
    // run into it; the other panels leave only 1.
    outer->setContentsMargins(0, 0, iconLinks ? MenuPanel::kShadow + 1 : 1, 0);
    auto *scroll = clearScrollArea(panel, 6);
    scroll->setObjectName(QStringLiteral("menuScroll"));
    outer->addWidget(scroll);
    auto *list = new QWidget;
    auto *v = new QVBoxLayout(list);
    v->setContentsMargins(12, product ? 60 : 16, 12, 16);
    v->setSpacing(2);
    scroll->setWidget(list);

    // Each entry runs its operation, then closes the menu.
    const auto entry = [&](const QString &label, MaterialIcon icon, std::function<void()> action, bool indent) {
        // Indented entries: cyan on gym and hotel, light white elsewhere;
        // the payment page's own entries are light white too.
        const QColor iconColor = indent ? (iconLinks ? Tokens::Public::cyan : Glass::withAlpha(Tokens::white, 0.7))
                                        : (product ? m_style.accent : Glass::withAlpha(Tokens::white, 0.7));
        // Indented entries are also fainter, 0.8 against 1.0, which sets them apart from the
        // groups they belong to.
        auto *b = linkButton(label, icon, iconColor, indent ? 0.8 : 1.0, false, list);
        b->setObjectName(QStringLiteral("menuEntry"));
        placeLink(b, indent ? QStringLiteral("menuIndent") : QStringLiteral("menu"));
        // The page is tested twice, because the action may itself have ended it. The action is
        // held by value, as the menu that made it may be replaced.
        connect(b, &QPushButton::clicked, this, [self, action] {
            if (!self)
                return;
            action();
            if (self)
                self->setMenuOpen(false);
        });
        v->addWidget(b);
    };
    // Goes past the member navigate(), which would close the menu as well: here entry() closes it
    // after the action, whatever the target did.
    const auto go = [self](Target t) {
        return std::function<void()>([self, t] {
            if (self)
                PublicSite::navigate(self, self->m_page, t);
        });
    };

    // Painted with the page's pair on the institute and library, plain elsewhere.
    QWidget *brand = nullptr;
    if (product && !iconLinks) {
        auto *name = new GradientLabel(words.brand, m_style.gradient, 22, 800);
        name->setGrounds(barGrounds(m_backdrop->style()));
        brand = name;
    } else {
        brand = text(words.brand, 20, 1.0, 800);
    }
    brand->setObjectName(QStringLiteral("menuBrand"));
    auto *brandBox = new Clickable(go(Target::Home));
    auto *bb = new QHBoxLayout(brandBox);
    bb->setContentsMargins(10, 0, 0, 12);
    bb->setSpacing(10);
    if (iconLinks)
        bb->addWidget(new LogoTile(30, m_style.gradient, m_style.icon));
    bb->addWidget(brand, 1);
    v->addWidget(brandBox);

    // A group's button only flips its flag, which rebuilds the menu. Its entries are therefore not
    // children of the button but are added after it when the flag is set.
    const auto group = [&](const QString &title, MaterialIcon icon, bool expanded, std::function<void()> toggle) {
        auto *b = linkButton(title, icon, m_style.accent, 1.0, false, list);
        b->setObjectName(QStringLiteral("menuGroup"));
        placeLink(b, QStringLiteral("group"));
        connect(b, &QPushButton::clicked, this, toggle);
        // The expand arrow: the accent while open, light white while closed.
        auto *arrow = new GlassIconLabel(expanded ? SiteIcons::expandLess : SiteIcons::expandMore,
                                         expanded && product ? m_style.accent : Glass::withAlpha(Tokens::white, 0.7), 20, b);
        arrow->setObjectName(QStringLiteral("groupArrow"));
        // The arrow lies on top of the button. Without this a click on it would not reach the
        // button below.
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *bl = new QHBoxLayout(b);
        bl->setContentsMargins(0, 0, 8, 0);
        bl->addStretch(1);
        bl->addWidget(arrow);
        v->addWidget(b);
    };
    for (const auto &l : PublicContent::siteLinks()) {
        using PublicContent::LinkKind;
        const QString label = product ? l.label : l.policyLabel;
        const MaterialIcon icon = iconLinks ? l.icon : l.plainIcon;
        if (l.kind == LinkKind::Services) {
            group(label, icon, m_servicesExpanded, [self] {
                if (self)
                    self->setServicesExpanded(!self->m_servicesExpanded);
            });
            if (m_servicesExpanded)
                for (const PublicContent::ServiceLink &e : PublicContent::serviceLinks())
                    entry(product ? e.label : e.policyLabel, e.icon, go(e.target), true);
        } else if (l.kind == LinkKind::Feedback) {
            // The dialog opens first and the menu closes after it. Closing raises nothing, so the
            // dialog stays in front.
            entry(label, icon, [self] {
                if (self)
                    self->showFeedbackDialog();
            }, false);
        } else {
            entry(label, icon, go(l.target), false);
        }
    }
    v->addSpacing(20);
    group(iconLinks ? words.account : words.login, SiteIcons::login, m_loginExpanded, [self] {
        if (self)
            self->setLoginExpanded(!self->m_loginExpanded);
    });
    if (m_loginExpanded) {
        entry(words.login, SiteIcons::person, go(Target::Login), true);
        entry(words.registration, SiteIcons::personAdd, go(Target::Register), true);
    }
    v->addStretch(1);
    return panel;
}

// ---- footer ----

QWidget *PublicPage::buildFooter()
{
    // Builds the footer from the layout's footer record: the contents are prepared as small
    // builders, put together into four sections, and then arranged either as a cell grid with a
    // stacked alternative or as columns that wrap.
    const PublicContent::SiteTexts &words = PublicContent::siteTexts();
    QPointer<PublicPage> self(this);
    const FooterLayout &look = m_layout.footer;
    const QList<QColor> gradient = m_style.gradient;
    const QColor accent = look.cyanAccent ? Tokens::Public::cyan : m_style.accent;

    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("siteFooter"));
    // The fill colour is not fully opaque (235 of 255), so a little of the backdrop shows through.
    // This is also why the headings' colours are worked out against the shade together with the
    // backdrop.
    footer->setAutoFillBackground(true);
    QPalette pal = footer->palette();
    pal.setColor(QPalette::Window, Tokens::Public::drawerShade);
    footer->setPalette(pal);
    auto *outer = new QVBoxLayout(footer);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (look.cellGrid) {
        auto *outline = new QWidget(footer);
        outline->setFixedHeight(1);
        Theme::setStyleRole(outline, QStringLiteral("siteOutline"));
        outer->addWidget(outline);
    }
    auto *v = new QVBoxLayout;
    outer->addLayout(v);
    if (look.cellGrid) {
        // The margins live in a layout inside the footer, so the footer is the owner: both go
        // together.
        adapt(footer, [v](int w) {
            const int m = isMobile(w) ? 16 : 32;
            v->setContentsMargins(m, m, m, m);
        });
    } else {
        v->setContentsMargins(look.margin, look.margin, look.margin, look.margin);
    }

    // One section: heading, then content; centred in a cell grid's narrow form.
    const auto section = [&](const QString &title, bool centred) {
        auto *col = new QWidget;
        col->setObjectName(QStringLiteral("footerSection"));
        auto *cv = new QVBoxLayout(col);
        cv->setContentsMargins(0, 0, 0, 0);
        cv->setSpacing(0);
        const Qt::Alignment align = centred ? Qt::AlignHCenter : Qt::AlignLeft;
        if (look.plainHeadings) {
            auto *h = text(title, look.headingPx, 1.0, look.headingWeight);
            recolour(h, Tokens::Public::cyan);
            cv->addWidget(h);
        } else {
            auto *heading = new GradientLabel(title, gradient, look.headingPx, look.headingWeight, align);
            heading->setObjectName(QStringLiteral("footerHeading"));
            // The page's gradient lightened where the dark footer needs it.
            heading->setGrounds(shadedGrounds(Tokens::Public::drawerShade, backdropGrounds(m_backdrop->style(), {})));
            cv->addWidget(heading);
        }
        cv->addSpacing(look.headingGap);
        // Gives back the widget to place and the layout to fill. The widget has no parent yet and
        // gets one from the arrangement that takes it.
        return std::pair{col, cv};
    };
    struct Link
    {
        QString label;
        std::function<void()> action;
    };
    // Centred links share lines in a flow that wraps; otherwise each has a line of its own, kept
    // at the left so that only its words can be clicked, not the column's whole width.
    const auto links = [&](QVBoxLayout *cv, const QList<Link> &list, bool centred) {
        FlowLayout *row = nullptr;
        if (centred) {
            auto *holder = new QWidget;
            row = new FlowLayout(holder, 16, 8);
            row->setCentered(true);
            cv->addWidget(holder);
        }
        for (const Link &l : list) {
            auto *b = linkButton(l.label, {}, Tokens::white, look.linkAlpha, look.underlineLinks, nullptr);
            b->setObjectName(QStringLiteral("footerLink"));
            placeLink(b, QStringLiteral("footer"));
            connect(b, &QPushButton::clicked, this, [action = l.action] {
                // Calling an empty function would throw, and the "Services" entry of the quick
                // links is given one.
                if (action)
                    action();
            });
            if (row) {
                row->addWidget(b);
            } else {
                cv->addWidget(b, 0, Qt::AlignLeft);
                cv->addSpacing(8);
            }
        }
    };
    const auto go = [self](Target t) {
        return std::function<void()>([self, t] {
            if (self)
                self->navigate(t);
        });
    };
    // The site's links but one of the two last policies (and, where the
    // footer has no services menu, without "Services", which leads nowhere).
    QList<Link> quickLinks;
    for (const auto &l : PublicContent::siteLinks()) {
        using PublicContent::LinkKind;
        if ((l.kind == LinkKind::Services && !look.servicesLink) || (l.target == Target::Payment && look.privacyLink)
            || (l.target == Target::Privacy && !look.privacyLink))
            continue;
        const QString label = look.policyWording ? l.policyLabel : l.label;
        // Feedback opens the dialog and a page link navigates. What remains is the services link,
        // which gets an empty action and so only stands as a word.
        if (l.kind == LinkKind::Feedback)
            quickLinks.append({label, [self] {
                                   if (self)
                                       self->showFeedbackDialog();
                               }});
        else
            quickLinks.append({label, l.kind == LinkKind::Page ? go(l.target) : std::function<void()>{}});
    }
    // The footer has its own order, so the outer loop walks that and the inner one looks up the
    // words. A target without an entry in the services list adds no link.
    QList<Link> serviceLinks;
    for (Target t : PublicContent::footerServices())
        for (const PublicContent::ServiceLink &e : PublicContent::serviceLinks())
            if (e.target == t)
                serviceLinks.append({e.policyLabel, go(t)});

    const auto notes = [&](QVBoxLayout *cv, const FooterLayout::Notes &n, bool centred) {
        // Returns before adding the gap, so a footer without notes shows no hole in their place.
        if (n.lines.isEmpty())
            return;
        cv->addSpacing(12);
        auto *label = text(n.label, 12, 1.0, 600);
        label->setObjectName(QStringLiteral("footerNoteLabel"));
        recolour(label, look.notesAccent.isValid() ? look.notesAccent : accent);
        if (centred)
            label->setAlignment(Qt::AlignHCenter);
        cv->addWidget(label);
        cv->addSpacing(4);
        for (const QString &line : n.lines) {
            auto *l = text(line, 12, 0.6);
            l->setObjectName(QStringLiteral("footerNote"));
            if (centred)
                l->setAlignment(Qt::AlignHCenter);
            cv->addWidget(l);
        }
    };
    const auto aboutContent = [&](QVBoxLayout *cv, bool centred) {
        auto *tagline = text(PublicContent::tagline, 14, 0.7);
        if (centred)
            tagline->setAlignment(Qt::AlignHCenter);
        cv->addWidget(tagline);
        notes(cv, look.aboutNotes, centred);
        if (!look.socials)
            return;
        cv->addSpacing(centred ? 16 : 14);
        auto *icons = new QHBoxLayout;
        icons->setSpacing(12);
        if (centred)
            icons->addStretch(1);
        // Social links: settings of the build ("#": no chat link yet).
        const AppServices::SocialLinks social = AppServices::socialLinks();
        const QList<QPair<MaterialIcon, QString>> socials = {{SiteIcons::public_, social.network},
                                                             {look.socialLook == SocialLook::WashedPair ? SiteIcons::chatBubble : SiteIcons::chat, social.chat},
                                                             {SiteIcons::camera, social.photos},
                                                             {SiteIcons::play, social.video}};
        const int size = look.smallSocials ? 38 : 40;
        const int iconPx = look.smallSocials ? 18 : 20;
        // Gives three looks: one even cyan wash, a faint wash of the page's pair, or the full
        // gradient. The last has no outline colour, and its being invalid turns the "outlined"
        // rule off further down.
        const bool cyan = look.socialLook == SocialLook::CyanWash, washed = look.socialLook == SocialLook::WashedPair;
        const QColor from = cyan ? faded(Tokens::Public::cyan, 0.15) : washed ? faded(gradient[0], 0.35) : gradient[0];
        const QColor to = cyan ? from : washed ? faded(gradient[1], 0.35) : gradient[1];
        const QColor outline = cyan ? faded(Tokens::Public::cyan, 0.3) : washed ? faded(Tokens::white, 0.2) : QColor();
        for (const auto &[icon, url] : socials) {
            auto *b = new QPushButton;
            b->setObjectName(QStringLiteral("socialIcon"));
            b->setProperty("url", url);
            b->setFixedSize(size, size);
            b->setCursor(Qt::PointingHandCursor);
            b->setIcon(icon.toIcon(Tokens::white, iconPx));
            b->setIconSize(QSize(iconPx, iconPx));
            // The style rules select on these properties, and the side has to be one they know (38
            // or 40) for the button to be round. They are set before the role is given, as a
            // selector's match is not renewed by a later change of property alone.
            b->setProperty("side", size);
            b->setProperty("outlined", outline.isValid());
            Theme::setStyleRole(b, QStringLiteral("socialIcon"));
            Theme::setRoleColors(b, from, to, outline);
            connect(b, &QPushButton::clicked, this, [self, url, say = m_layout.snackOnFailedLink] {
                if (!self)
                    return;
                const QUrl u(url);
                // A bare "#" has no scheme, so it never reaches the launcher and counts as failed.
                // The tests stop at the first that fails, and the message appears only on pages
                // whose layout asks for it.
                const bool ok = u.isValid() && !u.scheme().isEmpty() && AppServices::urlLauncher().open(u);
                if (!ok && say)
                    SnackBar::show(self, PublicContent::siteTexts().couldNotLaunch + url, {SnackBar::errorColor});
            });
            icons->addWidget(b);
        }
        // Closes the pair with the leading stretch of the centred form; alone it keeps the icons
        // at the left.
        icons->addStretch(1);
        cv->addLayout(icons);
    };
    const auto contactContent = [&](QVBoxLayout *cv, bool centred) {
        // The list may hold fewer than two addresses: value() then gives an empty text where an
        // index would be out of range.
        const QStringList emails = AppServices::makerEmails();
        const QList<QPair<MaterialIcon, QString>> entries = {
            {SiteIcons::location, AppServices::makerAddress()}, {SiteIcons::email, emails.value(0)}, {SiteIcons::email, emails.value(1)}};
        for (const auto &[icon, value] : entries) {
            auto *r = new QHBoxLayout;
            r->setSpacing(8);
            if (centred)
                r->addStretch(1);
            auto *i = new GlassIconLabel(icon, accent, 18);
            i->setFixedSize(20, 20);
            r->addWidget(i, 0, centred ? Qt::AlignVCenter : Qt::AlignTop);
            auto *l = text(value, 14, 0.7);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            if (centred) {
                // As wide as its one line where there is room, wrapped where not.
                l->setAlignment(Qt::AlignHCenter);
                l->ensurePolished();
                // The font is only certain after polishing, hence the call before. A text 180 wide
                // gets a limit of 184, so the label does not grow past its one line.
                l->setMaximumWidth(l->fontMetrics().horizontalAdvance(value) + 4);
                l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            }
            // The stretch of 100 against 1 on each side gives the label nearly all the room up to
            // its limit. What is left beyond that goes to the two sides and centres the row.
            r->addWidget(l, centred ? 100 : 1);
            if (centred)
                r->addStretch(1);
            cv->addLayout(r);
            cv->addSpacing(centred ? 12 : 10);
        }
        notes(cv, look.contactNotes, centred);
    };
    // The four sections, in order, in one form.
    const auto sections = [&](bool centred) {
        // Makes new widgets at each call. A widget can stand in one place only, so a footer with
        // two arrangements needs two sets.
        QList<QWidget *> cols;
        for (int i = 0; i < 4; ++i) {
            auto [col, cv] = section(words.footerTitles.value(i), centred);
            if (i == 0)
                aboutContent(cv, centred);
            else if (i == 1)
                links(cv, quickLinks, centred);
            else if (i == 2)
                links(cv, serviceLinks, centred);
            else
                contactContent(cv, centred);
            // Takes up the spare height, so that in a row of unequal sections each keeps its
            // contents at the top.
            if (!centred)
                cv->addStretch(1);
            cols.append(col);
        }
        return cols;
    };

    if (look.cellGrid) {
        auto *stacked = new QWidget;
        stacked->setObjectName(QStringLiteral("footerStacked"));
        auto *sv = new QVBoxLayout(stacked);
        sv->setContentsMargins(0, 0, 0, 0);
        sv->setSpacing(CellGrid::gap);
        for (QWidget *col : sections(true))
            sv->addWidget(col);
        // The grid receives both forms, the left-aligned sections and the centred stack. Both are
        // built once with the page, so a resize needs no new widgets.
        auto *grid = new CellGrid(sections(false), stacked, footer);
        grid->setObjectName(QStringLiteral("footerGrid"));
        v->addWidget(grid);
    } else {
        auto *columns = new QWidget(footer);
        auto *flow = new FlowLayout(columns, look.columnGap, look.columnGap);
        for (QWidget *col : sections(false)) {
            // Within these bounds the flow decides how many columns fit on a line: two at their
            // least width need 400 and the gap.
            col->setMinimumWidth(200);
            col->setMaximumWidth(300);
            flow->addWidget(col);
        }
        v->addWidget(columns);
    }

    v->addSpacing(look.ruleGap);
    auto *rule = new QWidget(footer);
    rule->setFixedHeight(1);
    Theme::setStyleRole(rule, QStringLiteral("siteRule"));
    v->addWidget(rule);
    v->addSpacing(16);
    auto *rights = text(words.rights, look.rightsPx, 0.5);
    rights->setAlignment(Qt::AlignCenter);
    v->addWidget(rights);
    return footer;
}

// ---- dialogs ----

void PublicPage::openDialog(QWidget *panel)
{
    // One dialog at a time: a second one replaces the first together with whatever was typed in
    // it.
    closeDialog();
    QPointer<PublicPage> self(this);
    auto *scrim = new Clickable([self] {
        if (self)
            self->closeDialog();
    }, Tokens::alpha(Tokens::black, 140), this);
    scrim->setObjectName(QStringLiteral("dialogScrim"));
    auto *l = new QVBoxLayout(scrim);
    l->setContentsMargins(16, 16, 16, 16);
    // The scrim takes the panel over, so deleting the scrim deletes the dialog and its fields.
    panel->setParent(scrim);
    panel->setMaximumWidth(460);
    l->addWidget(panel, 0, Qt::AlignCenter);
    // The back action (Escape) closes it as a click outside does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), scrim, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [self] {
        if (self)
            self->closeDialog();
    });
    // The Escape shortcut works only while the focus is on the scrim or inside it, so the scrim
    // must accept focus and is given it as soon as it is shown.
    scrim->setFocusPolicy(Qt::StrongFocus);
    scrim->setGeometry(rect());
    scrim->show();
    scrim->raise();
    scrim->setFocus();
    m_dialog = scrim;
}

void PublicPage::closeDialog()
{
    // Later, not at once, since the call usually comes from a button inside the dialog. The
    // pointer is cleared right away, so a dialog opened in the same turn is not mixed up with the
    // old one.
    if (m_dialog)
        m_dialog->deleteLater();
    m_dialog = nullptr;
}

void PublicPage::showFeedbackDialog()
{
    // Builds the same message in one of two shapes, the site's panel or an alert in the page's
    // colours, and hands it to openDialog(), which owns it from then on.
    const PublicContent::SiteTexts &words = PublicContent::siteTexts();
    QPointer<PublicPage> self(this);
    const QString title = words.feedbackTitle;
    const QString message = words.feedbackMessage;
    // Gives each kind of button the same name and the same way to close, and returns it so that it
    // can be created and placed in one statement.
    const auto closeButton = [self](QAbstractButton *ok) {
        ok->setObjectName(QStringLiteral("dialogOk"));
        connect(ok, &QAbstractButton::clicked, self, [self] {
            if (self)
                self->closeDialog();
        });
        return ok;
    };
    QWidget *dialog = nullptr;
    if (m_layout.feedback == FeedbackLook::SitePanel) {
        // The site's own panel: icon ring, centred texts, gradient "OK".
        auto *panel = new Panel(0, 0.15, 24);
        panel->m_bg = Tokens::Public::night;
        auto *v = new QVBoxLayout(panel);
        v->setContentsMargins(24, 24, 24, 24);
        v->setSpacing(0);
        v->addWidget(new IconRing(SiteIcons::feedback, {Tokens::Public::pink, Tokens::Public::magenta}, 64), 0, Qt::AlignHCenter);
        // The ring's widget keeps 20 of shadow below: that is the gap.
        auto *t = text(title, 20, 1.0, 800);
        t->setAlignment(Qt::AlignCenter);
        v->addWidget(t);
        v->addSpacing(8);
        auto *body = text(message, 14, 0.7);
        body->setAlignment(Qt::AlignCenter);
        v->addWidget(body);
        v->addSpacing(22);
        v->addWidget(closeButton(new GradientButton(words.ok, SiteIcons::check, {Tokens::Public::pink, Tokens::Public::magenta}, true)),
                     0, Qt::AlignHCenter);
        dialog = panel;
    } else {
        // An alert: title, text, the action at the right; its colours by page.
        const bool light = m_layout.feedback == FeedbackLook::LightAlert;
        const bool tinted = m_layout.feedback == FeedbackLook::TintedAlert;
        // The light and the tinted alert share their shape and differ in colour; the third, dark
        // kind has the outline and the rounder corners of the site's panels.
        auto *panel = new Panel(0, light || tinted ? 0 : 0.15, light || tinted ? 16 : 20);
        panel->m_bg = light ? Tokens::white : tinted ? Tokens::Public::gymDialog : Tokens::Public::midnight;
        auto *v = new QVBoxLayout(panel);
        v->setContentsMargins(24, 24, 24, 16);
        v->setSpacing(0);
        auto *t = text(title, 22, 1.0, 600);
        auto *body = text(message, 14, 0.7);
        // The texts are made in white for dark grounds, so on the white alert both have to be
        // recoloured to be readable.
        if (light) {
            recolour(t, Tokens::Public::lightText);
            recolour(body, Tokens::Public::lightBody);
        }
        v->addWidget(t);
        v->addSpacing(16);
        v->addWidget(body);
        v->addSpacing(24);
        QAbstractButton *ok;
        if (tinted || light) {
            auto *b = new QPushButton(words.ok);
            b->setCursor(Qt::PointingHandCursor);
            b->setFlat(true);
            const QColor okColor = tinted ? Tokens::Public::cyan : Theme::primary;
            Theme::setStyleRole(b, QStringLiteral("siteDialogOk"));
            // The words take the full colour and the hover ground a 12 % wash of it; the rule for
            // this role reads both from the palette, so the two alerts share one rule.
            Theme::setRoleColors(b, {}, faded(okColor, 0.12), {}, okColor);
            ok = b;
        } else {
            ok = new GradientButton(words.ok, SiteIcons::check, m_style.gradient, true);
        }
        v->addWidget(closeButton(ok), 0, Qt::AlignRight);
        dialog = panel;
    }
    dialog->setObjectName(QStringLiteral("feedbackDialog"));
    openDialog(dialog);
}

void PublicPage::showContactForm()
{
    // Builds the form and its contact details anew each time, so it always opens with empty
    // fields. Nothing is sent from here: the button composes a mail address link and leaves the
    // rest to the mail program.
    const PublicContent::SiteTexts &words = PublicContent::siteTexts();
    QPointer<PublicPage> self(this);
    auto *panel = new Panel(0, 0.15, 24);
    panel->m_bg = Tokens::Public::night;
    panel->setObjectName(QStringLiteral("contactDialog"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(24, 20, 24, 20);
    v->setSpacing(6);
    v->addWidget(new IconRing(SiteIcons::contactCard, m_style.gradient, 56), 0, Qt::AlignHCenter);
    auto *title = text(words.contactTitle, 20, 1.0, 800);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    const QStringList emails = AppServices::makerEmails();
    // Missing addresses become empty texts through value(), so the order of the rows and their
    // icons does not change.
    const QList<QPair<MaterialIcon, QString>> info = {{SiteIcons::location, AppServices::makerAddress()},
                                                      {SiteIcons::email, emails.value(0)},
                                                      {SiteIcons::email, emails.value(1)},
                                                      {SiteIcons::clock, words.contactHours}};
    for (const auto &[icon, value] : info) {
        auto *r = new QHBoxLayout;
        auto *i = new GlassIconLabel(icon, m_style.accent, 16);
        i->setFixedSize(18, 18);
        r->addWidget(i);
        r->addWidget(text(value, 13, 0.7), 1);
        v->addLayout(r);
    }
    v->addSpacing(8);
    v->addWidget(text(words.messageTitle, 16, 1.0, 700));
    // Floating labels: inside an empty field, on its top edge otherwise.
    const auto label = [](QWidget *field, const QString &text) {
        GlassInputDecoration d;
        d.label = text;
        d.labelColor = Glass::withAlpha(Tokens::white, 0.6);
        d.focusedLabelColor = Tokens::Public::pink;
        // The floated label sits across the field's edge, so its ground is the dialog's own colour
        // and hides the line behind the words. It has to follow the panel's colour if that
        // changes.
        d.floatedBackground = Tokens::Public::night;
        GlassInternal::attachDecoration(field, QMargins(8, 8, 8, 8), d, false);
    };
    const auto line = [&](const QString &text, const QString &name) {
        auto *e = new QLineEdit(panel);
        e->setObjectName(name);
        Theme::setStyleRole(e, QStringLiteral("siteField"));
        v->addSpacing(4); // 10 apart with the layout's own 6
        v->addWidget(e);
        // Attached once the field has its role and its place in the form, in the same order as for
        // the message field below.
        label(e, text);
        return e;
    };
    QLineEdit *name = line(words.nameField, QStringLiteral("contactName"));
    QLineEdit *email = line(words.emailField, QStringLiteral("contactEmail"));
    QLineEdit *subject = line(words.subjectField, QStringLiteral("contactSubject"));
    auto *message = new QPlainTextEdit(panel);
    message->setObjectName(QStringLiteral("contactMessage"));
    Theme::setStyleRole(message, QStringLiteral("siteField"));
    message->setFixedHeight(84);
    v->addSpacing(4);
    v->addWidget(message);
    label(message, words.messageField);
    auto *note = text(words.mailNote.arg(AppServices::supportEmail()), 12, 0.55);
    v->addWidget(note);
    v->addSpacing(6);
    auto *send = new GradientButton(words.send, SiteIcons::send, m_style.gradient, false);
    send->setObjectName(QStringLiteral("sendMessage"));
    // The fields are held as plain pointers, which is enough here: they belong to the same panel
    // as the button and go together with it.
    connect(send, &QAbstractButton::clicked, this, [self, name, email, subject, message] {
        if (!self)
            return;
        const QString to = AppServices::supportEmail();
        // Reads all four fields into the link before anything is closed, so the later removal of
        // the dialog cannot touch the text.
        const QUrl url = contactMailto(to, name->text(), email->text(), subject->text(), message->toPlainText());
        if (AppServices::urlLauncher().open(url)) {
            // Closed only when the launcher reports success. The message is shown on the page, not
            // in the dialog, which is already on its way out.
            self->closeDialog();
            SnackBar::show(self, PublicContent::siteTexts().mailOpened.arg(to),
                           {SnackBar::successColor, 4000});
        } else {
            // The dialog stays open, so nothing typed is lost.
            SnackBar::show(self, PublicContent::siteTexts().mailMissing.arg(to), {SnackBar::errorColor, 4000});
        }
    });
    v->addWidget(send);
    openDialog(panel);
}

#include "moc_public_pages.cpp"
