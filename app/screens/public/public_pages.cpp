#include "public_pages.h"

#include "core/app_services.h"
#include "core/clock.h"
#include "public_content.h"
#include "ui/glass/glass_builders.h"
#include "ui/image_viewer.h"
#include "ui/navigator.h"
#include "ui/site_kit.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"
#include "url_launcher.h"
#include "screens/public/public_look.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <QDebug>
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

namespace {

// Spacers in the policy header's row; its own spacing of 2 comes on top.
constexpr int kPolicyBackGap = 10;
constexpr int kPolicyButtonGap = 6;

// A colour at an opacity given as a fraction.
QColor faded(const QColor &c, qreal a)
{
    return Tokens::alpha(c, qRound(a * 255));
}

QLabel *pageText(const QString &s, int px, qreal whiteAlpha = 0.7, int weight = 400, QWidget *parent = nullptr)
{
    auto *l = new Glass::WrapLabel(s, parent);
    l->setTextFormat(Qt::PlainText);
    Theme::setText(l, {qreal(px), QFont::Weight(weight)}, faded(Tokens::white, whiteAlpha));
    return l;
}

// A colour as rich text writes it, with its opacity.
QString richColour(const QColor &c)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

// A text's own colour instead of its light white.
void recolour(QLabel *label, const QColor &color)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    label->setPalette(p);
}

// Changes a text's size.
void setPx(QLabel *label, int px)
{
    QFont f = label->font();
    if (f.pixelSize() == px)
        return;
    f.setPixelSize(px);
    label->setFont(f);
}

// One number per side of every breakpoint the public pages use.
int breakpointKey(int w) { return int(w < 350) | int(w < 600) << 1 | int(w <= 600) << 2 | int(w < 1024) << 3; }

// A translucent rounded panel.
// How much white the product pages' section panels and feature cards lay
// over the backdrop.
constexpr qreal kSectionFill = 0.06;
constexpr qreal kFeatureCardFill = 0.05;

// The site header's bar and menu: the backdrop itself or a light glass over it.
QList<QColor> barGrounds(const BackdropStyle &style)
{
    return backdropGrounds(style, {}) + backdropGrounds(style, {0.12});
}

class Panel : public QWidget
{
public:
    Panel(qreal fill, qreal outline, qreal radius, QColor glow = {}, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_fill(fill)
        , m_outlineAlpha(outline)
        , m_radius(radius)
        , m_glow(glow)
    {
    }
    QColor m_bg;      // set: opaque background instead of white fill
    QColor m_outline; // set: outline in this colour instead of white

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        m_cache.paint(this, painter, [this](QPainter &p) { paintPanel(p); });
    }

private:
    void paintPanel(QPainter &p)
    {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (m_glow.isValid()) {
            for (int i = 1; i <= 3; ++i) {
                p.setPen(QPen(Glass::withAlpha(m_glow, 0.06), 2));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(r.adjusted(-i + 1, -i + 2, i - 1, i), m_radius + i, m_radius + i);
            }
        }
        p.setPen(m_outline.isValid() ? QPen(m_outline, 1) : m_outlineAlpha > 0 ? QPen(Glass::withAlpha(Tokens::white, m_outlineAlpha), 1) : Qt::NoPen);
        p.setBrush(m_bg.isValid() ? m_bg : Glass::withAlpha(Tokens::white, m_fill));
        p.drawRoundedRect(r, m_radius, m_radius);
    }
    qreal m_fill, m_outlineAlpha, m_radius;
    QColor m_glow;
    PaintCache m_cache;
};

// A button drawn as text only, for header and footer links.
QPushButton *linkButton(const QString &label, MaterialIcon icon, const QColor &iconColor, qreal alpha, bool underline,
                        QWidget *parent)
{
    // "&" is text here, not a shortcut marker.
    auto *b = new QPushButton(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")), parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    if (!icon.isNull())
        b->setIcon(icon.toIcon(iconColor, 16));
    b->setProperty("underline", underline);
    b->setProperty("linkAlpha", alpha);
    Theme::setStyleRole(b, QStringLiteral("siteLink"));
    Theme::setRoleColors(b, {}, {}, {}, faded(Tokens::white, alpha));
    return b;
}

// A link's padding and size for where it stands: "header", "menu",
// "menuIndent", "group" or "footer".
void placeLink(QPushButton *b, const QString &place)
{
    b->setProperty("place", place);
    Theme::setRoleColors(b, {}, {}, {}, faded(Tokens::white, b->property("linkAlpha").toReal()));
}

// A widget that reports clicks, for brand groups and scrims.
class Clickable : public QWidget
{
public:
    explicit Clickable(std::function<void()> onClick, QColor fill = {}, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_onClick(std::move(onClick))
        , m_fill(fill)
    {
        setCursor(m_fill.isValid() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        const QPoint at = e->position().toPoint();
        // A scrim reacts only to its own bare area: a click on the dialog or
        // panel it holds is not a click outside.
        if (m_fill.isValid() && childAt(at))
            return;
        if (rect().contains(at) && m_onClick)
            m_onClick();
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!m_fill.isValid())
            return;
        QPainter p(this);
        p.fillRect(rect(), m_fill);
    }

private:
    std::function<void()> m_onClick;
    QColor m_fill;
};

// A bar with a faint fill and a line along its bottom edge.
class HeaderBar : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Glass::withAlpha(Tokens::white, 0.05));
        p.fillRect(QRect(0, height() - 1, width(), 1), Glass::withAlpha(Tokens::white, 0.12));
    }
};

// Lays out cards in equal columns whose cells keep a shape (width / height).
class CardGrid : public QWidget
{
public:
    explicit CardGrid(std::function<int(int)> columnsFor, std::function<qreal(int)> shapeFor, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_columns(std::move(columnsFor))
        , m_shape(std::move(shapeFor))
    {
        QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
        sp.setHeightForWidth(true);
        setSizePolicy(sp);
    }
    void add(QWidget *w)
    {
        w->setParent(this);
        m_items.append(w);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        const int cols = m_columns(w);
        const int rows = (int(m_items.size()) + cols - 1) / cols;
        const int cellW = (w - (cols - 1) * 16) / cols;
        const int cellH = int(cellW / m_shape(w));
        return rows * cellH + qMax(0, rows - 1) * 16;
    }
    QSize sizeHint() const override { return {600, heightForWidth(600)}; }
    int columns() const { return m_columns(width()); }
    // Called with the grid's own width before its cells are placed.
    void setOnWidth(std::function<void(int)> onWidth) { m_onWidth = std::move(onWidth); }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        const int w = width();
        if (m_onWidth)
            m_onWidth(w);
        const int cols = m_columns(w);
        const int cellW = (w - (cols - 1) * 16) / cols;
        const int cellH = int(cellW / m_shape(w));
        for (int i = 0; i < m_items.size(); ++i)
            m_items[i]->setGeometry((i % cols) * (cellW + 16), (i / cols) * (cellH + 16), cellW, cellH);
        updateGeometry();
    }

private:
    std::function<int(int)> m_columns;
    std::function<qreal(int)> m_shape;
    std::function<void(int)> m_onWidth;
    QList<QWidget *> m_items;
};

// Rows top to bottom that take the room they are given, not what they need:
// rows past the bottom edge are left out (never shown cut in half).
class ClippedColumn : public QWidget
{
public:
    ClippedColumn()
    {
        setObjectName(QStringLiteral("clippedColumn"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    }
    void add(QWidget *row)
    {
        row->setParent(this);
        m_rows.append(row);
    }
    QSize sizeHint() const override
    {
        int h = 0;
        for (QWidget *r : m_rows)
            h += rowHeight(r, 200);
        return {200, h};
    }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::LayoutRequest)
            place();
        return QWidget::event(e);
    }

private:
    static int rowHeight(QWidget *r, int width) { return r->hasHeightForWidth() ? r->heightForWidth(width) : r->sizeHint().height(); }
    void place()
    {
        int y = 0;
        for (QWidget *r : m_rows) {
            const int h = rowHeight(r, width());
            r->setGeometry(0, y, width(), h);
            r->setVisible(y + h <= height());
            y += h;
        }
    }
    QList<QWidget *> m_rows;
};

} // namespace

// ---- SitePicture ----

SitePicture::SitePicture(const QString &file, int height, qreal radius, QColor border, Fallback fallback, QWidget *parent)
    : QWidget(parent)
    , m_url(PublicContent::pictureUrl(file))
    , m_radius(radius)
    , m_border(border)
    , m_fallback(fallback)
{
    setObjectName(QStringLiteral("sitePicture"));
    setFixedHeight(height);
    setMinimumWidth(60);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *fetch = new RemoteImage(m_url, this);
    connect(fetch, &RemoteImage::progress, this, [this](qint64 got, qint64 total) {
        m_fraction = total > 0 ? std::optional<qreal>(qreal(got) / total) : std::nullopt;
    });
    connect(fetch, &RemoteImage::loaded, this, [this, fetch](const QImage &image) {
        m_image = image;
        m_state = State::Loaded;
        killTimer(m_timer);
        m_timer = 0;
        fetch->deleteLater();
        update();
    });
    connect(fetch, &RemoteImage::failed, this, [this, fetch](const QString &) {
        m_state = State::Failed;
        killTimer(m_timer);
        m_timer = 0;
        fetch->deleteLater();
        update();
    });
    if (m_fallback != Fallback::Empty)
        m_timer = startTimer(50);
    fetch->start();
}

void SitePicture::timerEvent(QTimerEvent *e)
{
    if (e->timerId() == m_timer) {
        m_spin = (m_spin + 1) % 36;
        if (isVisible())
            update();
    }
}

void SitePicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath clip;
    clip.addRoundedRect(r, m_radius, m_radius);
    p.save();
    p.setClipPath(clip);
    if (m_state == State::Loaded) {
        // Cover: scale to fill, crop the overflow around the centre.
        const QSizeF scaled = QSizeF(m_image.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(r.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), m_image);
    } else if (m_fallback != Fallback::Empty) {
        const bool dark = m_fallback == Fallback::DarkBroken;
        p.fillRect(r, dark ? Tokens::textStrong : Glass::withAlpha(Tokens::white, m_fallback == Fallback::ErrorPanel ? 0.10 : 0.06));
        if (m_state == State::Failed) {
            const MaterialIcon icon = m_fallback == Fallback::ErrorPanel ? SiteIcons::error : SiteIcons::brokenImage;
            const qreal s = m_fallback == Fallback::ErrorPanel ? 50 : 40;
            icon.paint(p, r, dark ? Tokens::hint : Glass::withAlpha(Tokens::white, m_fallback == Fallback::ErrorPanel ? 0.54 : 0.4), s);
        } else {
            const QRectF ring(r.center() - QPointF(14, 14), QSizeF(28, 28));
            QColor arc = m_border.isValid() ? m_border : Tokens::Public::cyan;
            arc.setAlpha(255);
            p.setPen(QPen(arc, 3, Qt::SolidLine, Qt::RoundCap));
            if (m_fraction)
                p.drawArc(ring, 90 * 16, -int(*m_fraction * 360 * 16));
            else
                p.drawArc(ring, -m_spin * 10 * 16, 100 * 16);
        }
    }
    p.restore();
    if (m_border.isValid()) {
        // An opaque border colour is drawn at half strength, a translucent one as given.
        p.setPen(QPen(m_border.alpha() < 255 ? m_border : Glass::withAlpha(m_border, 0.5), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, m_radius, m_radius);
    }
}

// ---- PublicPage ----

PublicPage::PublicPage(Page page, QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_style(styleOf(page))
{
    setObjectName(className(page));
    BackdropStyle bs;
    bs.primary = m_style.gradient[0];
    bs.secondary = m_style.gradient[1];
    const bool reveal = page == Page::Institute || page == Page::Library;
    bs.primaryOpacity = reveal ? 0.32 : 0.35;
    bs.secondaryOpacity = reveal ? 0.18 : 0.2;
    bs.periodMs = m_style.bgPeriodMs;
    bs.softParticles = m_style.softParticles;
    m_backdrop = new AnimatedBackdrop(bs, this);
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
    m_headerNarrow = headerNarrow(page, layoutWidth());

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
    const bool headerScrolls = page == Page::Institute || page == Page::Library || page == Page::About;
    if (headerScrolls)
        cl->addWidget(m_headerSlot);
    else
        m_column->addWidget(m_headerSlot);
    m_column->addWidget(m_scroll, 1);

    QWidget *body = nullptr;
    switch (page) {
    case Page::About: body = buildAboutBody(); break;
    case Page::Terms:
    case Page::Privacy:
    case Page::Payment: body = buildPolicyBody(); break;
    default: body = buildProductBody(); break;
    }
    cl->addWidget(body);
    cl->addStretch(1);
    rebuildHeader();
    m_adaptKey = breakpointKey(currentWidth());

    // Loading cover: one second on the product pages, half on the policies.
    if (page != Page::About) {
        m_loading = true;
        auto *cover = new QWidget(this);
        cover->setObjectName(QStringLiteral("loadingCover"));
        cover->setAutoFillBackground(true);
        QPalette pal = cover->palette();
        QColor c = pageColor;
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
        auto *waiting = new QWidget(m_backdrop);
        waiting->setObjectName(QStringLiteral("loadingBody"));
        auto *wv = new QVBoxLayout(waiting);
        wv->addStretch(1);
        wv->addWidget(new GlassSpinner(40, 3, m_style.accent, waiting), 0, Qt::AlignHCenter);
        if (page == Page::Hotel) {
            wv->addSpacing(16);
            auto *note = pageText(QStringLiteral("Loading Hotel Management..."), 16, 0.7);
            note->setAlignment(Qt::AlignHCenter);
            wv->addWidget(note);
        }
        wv->addStretch(1);
        m_loadingBody = waiting;
    }
}

void PublicPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    start();
}

void PublicPage::start()
{
    QPointer<PublicPage> self(this);
    const bool policy = m_page == Page::Terms || m_page == Page::Privacy || m_page == Page::Payment;
    // Header slide-in from above, overshooting a little.
    if (m_page != Page::About && !m_reveals.isEmpty()) {
        Reveal *header = m_reveals.first();
        if (header->objectName() == QLatin1String("headerReveal"))
            headerSlideIn(header);
    }
    if (m_page == Page::About) {
        for (Reveal *r : m_reveals)
            animate(r, 800, [r](qreal t) { r->setProgress(t, 1); });
        return;
    }
    if (m_hero) {
        QPointer<Reveal> hero = m_hero;
        animate(hero, 800, [hero](qreal t) {
            if (hero)
                hero->setProgress(t, 1);
        });
    }
    if (policy)
        startTyping();
    Timing::singleShot(policy ? 500 : 1000, this, [self, policy] {
        if (!self)
            return;
        self->m_loading = false;
        if (self->m_cover)
            self->m_cover->deleteLater();
        if (self->m_loadingBody)
            self->m_loadingBody->deleteLater();
        // Sections enter one after another.
        QList<Reveal *> parts;
        for (Reveal *r : self->m_reveals)
            if (r->objectName() != QLatin1String("headerReveal"))
                parts.append(r);
        if (policy) {
            for (int i = 0; i < parts.size(); ++i) {
                Reveal *r = parts[i];
                Timing::singleShot(90 * (i + 1), r, [r] {
                    animate(r, 550, [r](qreal t) { r->setProgress(interval(t, 0, 0.7), easeOutCubic(t)); });
                });
            }
        } else if (self->isPanelLayout()) {
            for (int i = 0; i < parts.size(); ++i) {
                Reveal *r = parts[i];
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
                if (ring)
                    ring->setScale(t >= 0.4 ? 1.0 : 0.5 + 0.5 * easeOutBack(t / 0.4));
                for (int i = 0; i < parts.size(); ++i) {
                    const qreal begin = qMin(0.12 * i, 0.6);
                    const qreal v = easeOutCubic(interval(t, begin, qMin(begin + 0.45, 1.0)));
                    parts[i]->setProgress(v, v);
                }
            });
        }
    });
}

void PublicPage::startTyping()
{
    m_typed.clear();
    typeStep();
}

void PublicPage::typeStep()
{
    const QString title = PublicContent::policy(m_page).title;
    const bool terms = m_page == Page::Terms;
    QPointer<PublicPage> self(this);
    const int step = terms ? 100 : 500;
    Timing::singleShot(step, this, [self, title, terms] {
        if (!self)
            return;
        if (self->m_typed.size() < title.size()) {
            self->m_typed = title.left(self->m_typed.size() + 1);
            if (auto *l = static_cast<GradientLabel *>(self->m_heroTitle.data()))
                l->setText(self->m_typed);
            self->typeStep();
            return;
        }
        // Pause on the whole title, then start over.
        Timing::singleShot(terms ? 5000 : 3000, self, [self, title] {
            if (!self)
                return;
            self->m_typed.clear();
            if (auto *l = static_cast<GradientLabel *>(self->m_heroTitle.data()))
                l->setText(title); // never an empty heading
            self->typeStep();
        });
    });
}

void PublicPage::navigate(Target target)
{
    const Action action = actionFor(m_page, target);
    QPointer<PublicPage> self(this);
    PublicSite::navigate(this, m_page, target);
    if (self && action != Action::None && action != Action::Nothing)
        self->setMenuOpen(false);
}

void PublicPage::setMenuOpen(bool open)
{
    if (m_menuOpen == open)
        return;
    m_menuOpen = open;
    rebuildOverlays();
}

void PublicPage::setServicesExpanded(bool on)
{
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
    m_servicesExpanded = false;
    m_loginExpanded = false;
    m_menuOpen = false;
    rebuildOverlays();
}

void PublicPage::rebuildOverlays()
{
    if (m_scrim)
        m_scrim->deleteLater();
    if (m_menu)
        m_menu->deleteLater();
    m_scrim = nullptr;
    m_menu = nullptr;
    // The institute page shows its menu only while its header is narrow.
    const bool show = m_menuOpen && (m_page != Page::Institute || m_headerNarrow);
    if (!show)
        return;
    const bool deep = m_page == Page::Institute || m_page == Page::Library;
    QPointer<PublicPage> self(this);
    auto *scrim = new Clickable([self] {
        if (self)
            self->closeMenuByScrim();
    }, Tokens::alpha(Tokens::black, deep ? 153 : 128), this);
    scrim->setObjectName(QStringLiteral("menuScrim"));
    scrim->setGeometry(rect());
    scrim->show();
    m_scrim = scrim;
    m_menu = buildMobileMenu();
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
    // Policy pages: at most 860 wide from 1024 up; institute: at most 1200.
    const int w = width() - 8; // the viewport lags a resize by one event
    const bool policy = m_page == Page::Terms || m_page == Page::Privacy || m_page == Page::Payment;
    const int limit = m_page == Page::Institute ? 1200 : (policy && width() >= 1024 ? 860 : 0);
    const int side = limit > 0 ? qMax(0, (w - limit) / 2) : 0;
    m_centerLayout->setContentsMargins(side, 0, side, 0);
}

int PublicPage::currentWidth() const { return testAttribute(Qt::WA_Resized) ? width() : layoutWidth(); }

void PublicPage::adapt(QObject *owner, std::function<void(int width)> apply)
{
    apply(currentWidth());
    m_adapters.append({owner, std::move(apply)});
}

void PublicPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int key = breakpointKey(width());
    if (key != m_adaptKey) {
        m_adaptKey = key;
        m_adapters.removeIf([](const Adapter &a) { return !a.owner; });
        for (const Adapter &a : std::as_const(m_adapters))
            a.apply(width());
    }
    updateCentering();
    const bool narrow = headerNarrow(m_page, width());
    if (narrow != m_headerNarrow) {
        m_headerNarrow = narrow;
        rebuildHeader();
        if (m_page == Page::Institute)
            rebuildOverlays();
    }
    if (m_scrim)
        m_scrim->setGeometry(rect());
    if (m_menu)
        m_menu->setGeometry(0, 0, m_menu->width(), height());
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

void PublicPage::rebuildHeader()
{
    if (m_header)
        m_header->deleteLater();
    QWidget *header = buildHeader();
    // The about page's header fades in with its content; the others slide in.
    auto *reveal = new Reveal(header, m_page == Page::About ? 0.0 : -1.0, m_headerSlot);
    if (m_reveals.isEmpty() || m_reveals.first()->objectName() != QLatin1String("headerReveal")) {
        reveal->setObjectName(QStringLiteral("headerReveal"));
        m_reveals.prepend(reveal);
    } else {
        m_reveals.first()->deleteLater();
        reveal->setObjectName(QStringLiteral("headerReveal"));
        m_reveals.first() = reveal;
    }
    m_header = reveal;
    m_headerLayout->addWidget(reveal);
}

// ---- header ----

namespace {

struct HeaderLink
{
    QString label;
    MaterialIcon icon;
    std::optional<Target> target; // none: "Services" menu or feedback
    bool services = false;
    bool feedback = false;
};

QList<HeaderLink> wideLinks(Page page)
{
    const HeaderDesign d = styleOf(page).header;
    if (d == HeaderDesign::IconLinks)
        return {{QStringLiteral("Home"), SiteIcons::home, Target::Home},
                {QStringLiteral("About"), SiteIcons::info, Target::About},
                {QStringLiteral("Services"), SiteIcons::grid, std::nullopt, true},
                {QStringLiteral("Terms"), SiteIcons::gavel, Target::Terms},
                {QStringLiteral("Feedback"), SiteIcons::feedback, std::nullopt, false, true},
                {QStringLiteral("Payment"), SiteIcons::creditCard, Target::Payment},
                {QStringLiteral("Privacy"), SiteIcons::shield, Target::Privacy}};
    const bool policy = d == HeaderDesign::Policy;
    return {{QStringLiteral("Home"), {}, Target::Home},
            {QStringLiteral("About & Contact"), {}, Target::About},
            {QStringLiteral("Services"), {}, std::nullopt, true},
            {policy ? QStringLiteral("Terms & Conditions") : QStringLiteral("Term & Conditions"), {}, Target::Terms},
            {QStringLiteral("Feedback"), {}, std::nullopt, false, true},
            {QStringLiteral("Payment Policy"), {}, Target::Payment},
            {policy ? QStringLiteral("Privacy Policy") : QStringLiteral("Private Policy"), {}, Target::Privacy}};
}

struct ServiceEntry
{
    Target target;
    QString productLabel;
    QString policyLabel;
    MaterialIcon icon;
};
const QList<ServiceEntry> &serviceEntries()
{
    static const QList<ServiceEntry> list = {
        {Target::Institute, QStringLiteral("Institute Management"), QStringLiteral("Institute Management"), SiteIcons::school},
        {Target::Gym, QStringLiteral("GYM Management"), QStringLiteral("Gym Management"), SiteIcons::fitness},
        {Target::Hotel, QStringLiteral("Hotel Management"), QStringLiteral("Hotel Management"), SiteIcons::hotel},
        {Target::Library, QStringLiteral("Library Management"), QStringLiteral("Library Management"), SiteIcons::books},
    };
    return list;
}

// A header popup: dark on `dark` with a light outline, or (no colour: gym
// and hotel) the toolkit's plain light popup with dark text.
QMenu *headerMenu(QWidget *parent, const QColor &dark = {})
{
    auto *menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Theme::setStyleRole(menu, dark.isValid() ? QStringLiteral("siteMenuDark") : QStringLiteral("siteMenuLight"));
    if (dark.isValid())
        Theme::setRoleColors(menu, dark);
    return menu;
}

} // namespace

QWidget *PublicPage::buildHeader()
{
    QPointer<PublicPage> self(this);
    const auto go = [self](Target t) {
        return [self, t] {
            if (self)
                self->navigate(t);
        };
    };
    const HeaderDesign design = m_style.header;
    const bool narrow = m_headerNarrow;

    auto *bar = design == HeaderDesign::BrandBar && m_page == Page::About ? new QWidget : new HeaderBar;
    bar->setObjectName(QStringLiteral("siteHeader"));
    auto *row = new QHBoxLayout(bar);
    const int side = narrow || m_page == Page::About ? 16 : 32;
    row->setContentsMargins(side, 10, side, 10);
    row->setSpacing(8);
    if (m_page != Page::About)
        adapt(bar, [bar](int w) { bar->setMinimumHeight(w >= 1024 ? 72 : w >= 600 ? 64 : 56); });

    const QColor accent = m_style.accent;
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
        auto *name = pageText(QStringLiteral("tessarivolund"), nameSize, 1.0, 800);
        name->setWordWrap(false);
        name->setMinimumWidth(name->sizeHint().width());
        g->addWidget(name);
        return group;
    };
    const auto servicesMenu = [self, this](QWidget *anchor) {
        const bool policy = m_style.header == HeaderDesign::Policy;
        const bool standard = isPanelLayout();
        QMenu *menu = headerMenu(anchor, standard ? QColor() : policy ? Tokens::Public::night : Tokens::Public::midnight);
        for (const ServiceEntry &e : serviceEntries()) {
            QAction *a = menu->addAction(e.icon.toIcon(standard ? Tokens::Public::blue : m_style.accent, 20), policy ? e.policyLabel : e.productLabel);
            a->setData(targetName(e.target));
            QObject::connect(a, &QAction::triggered, this, [self, t = e.target] {
                if (self)
                    self->navigate(t);
            });
        }
        menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
    };

    if (design == HeaderDesign::BrandBar) {
        QWidget *brand = brandGroup(36, 18, m_page == Page::About);
        row->addWidget(brand);
        // Smaller on a phone, so the name stays whole beside both buttons.
        if (auto *name = brand->findChild<QLabel *>(); name)
            adapt(name, [name](int w) {
                setPx(name, w < 600 ? 15 : 18);
                name->setMinimumWidth(name->sizeHint().width());
            });
        row->addStretch(1);
        auto *login = new GlassLinkButton(QStringLiteral("Login"), SiteIcons::login, true, accent);
        login->setObjectName(QStringLiteral("headerLogin"));
        connect(login, &QAbstractButton::clicked, this, go(Target::Login));
        auto *reg = new GlassLinkButton(QStringLiteral("Register"), SiteIcons::personAdd, false, accent);
        reg->setObjectName(QStringLiteral("headerRegister"));
        connect(reg, &QAbstractButton::clicked, this, go(Target::Register));
        row->addWidget(login);
        row->addWidget(reg);
        return bar;
    }

    // The library's wide links stand in a box of their own (half the width).
    QWidget *linksBox = nullptr;
    QHBoxLayout *linksRow = nullptr;
    if (design == HeaderDesign::Policy) {
        if (m_page != Page::Payment) {
            auto *back = new GlassLinkButton(QStringLiteral("Back"), SiteIcons::arrowBack, false, accent);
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
        if (narrow) {
            row->addStretch(1);
            return bar;
        }
        row->addSpacing(28);
        row->addStretch(1);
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
        const bool library = m_page == Page::Library;
        // Narrow: menu, name and login spread over the width (the library's
        // name centred in the width left); the wide library name is centred
        // in the half of the width beside the login control.
        if (narrow && (design == HeaderDesign::IconLinks || library))
            row->addStretch(1);
        if (design == HeaderDesign::IconLinks) {
            if (narrow) {
                auto *brand = new Clickable(go(Target::Home));
                auto *bl = new QHBoxLayout(brand);
                bl->setContentsMargins(0, 0, 0, 0);
                auto *name = pageText(QStringLiteral("tessarivolund"), 18, 1.0, 700);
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
            auto *name = new GradientLabel(QStringLiteral("tessarivolund"), m_style.gradient, narrow ? 19 : (m_page == Page::Institute ? 26 : 22), 800, Qt::AlignLeft | Qt::AlignVCenter);
            name->setMinimumWidth(name->sizeHint().width());
            name->setGrounds(barGrounds(m_backdrop->style()));
            bl->addWidget(name);
            if (library && !narrow) {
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
                linksRow->addStretch(1);
                row->addWidget(linksBox, 1);
            } else {
                row->addWidget(brand);
            }
        }
        if (!linksBox)
            row->addStretch(1);
        if (narrow) {
            auto *login = linkButton(QString(), {}, Tokens::white, 1.0, false, bar);
            const QColor c = m_page == Page::Institute ? Tokens::Public::cyan : m_page == Page::Library ? Tokens::Public::magenta : Tokens::white;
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
    QBoxLayout *links = linksRow ? linksRow : row;
    for (const HeaderLink &link : wideLinks(m_page)) {
        auto *b = linkButton(link.label, link.icon, accent, design == HeaderDesign::IconLinks ? 1.0 : 0.8, false, bar);
        b->setObjectName(QStringLiteral("headerLink"));
        placeLink(b, QStringLiteral("header"));
        if (link.services) {
            b->setText(link.label + QStringLiteral("  \u25BE"));
            connect(b, &QPushButton::clicked, this, [servicesMenu, b] { servicesMenu(b); });
        } else if (link.feedback) {
            connect(b, &QPushButton::clicked, this, [self] {
                if (self)
                    self->showFeedbackDialog();
            });
        } else {
            connect(b, &QPushButton::clicked, this, go(*link.target));
        }
        links->addWidget(b);
    }
    links->addStretch(1);

    if (design == HeaderDesign::Policy) {
        auto *login = new GlassLinkButton(QStringLiteral("Login"), SiteIcons::login, true, accent);
        login->setObjectName(QStringLiteral("headerLogin"));
        connect(login, &QAbstractButton::clicked, this, go(Target::Login));
        auto *reg = new GlassLinkButton(QStringLiteral("Register"), SiteIcons::personAdd, false, accent);
        reg->setObjectName(QStringLiteral("headerRegister"));
        connect(reg, &QAbstractButton::clicked, this, go(Target::Register));
        row->addWidget(login);
        row->addSpacing(kPolicyButtonGap);
        row->addWidget(reg);
        return bar;
    }
    // The login pill opens a menu with login and registration.
    auto *pill = new GradientButton(QStringLiteral("Login"), SiteIcons::login, m_style.gradient, true, bar);
    pill->setObjectName(QStringLiteral("headerLogin"));
    connect(pill, &QAbstractButton::clicked, this, [self, pill, this] {
        if (!self)
            return;
        const bool standard = isPanelLayout();
        QMenu *menu = headerMenu(pill, standard ? QColor() : Tokens::Public::midnight);
        const QColor iconColor = standard ? Tokens::Public::blue : m_style.accent;
        QAction *login = menu->addAction(SiteIcons::person.toIcon(iconColor, 20), QStringLiteral("Login"));
        QAction *reg = menu->addAction(SiteIcons::personAdd.toIcon(iconColor, 20), QStringLiteral("Register"));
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

namespace {

// The mobile menu's panel: very dark, a thin light line on its right edge
// and, where asked, a soft shadow beyond it; its entries scroll.
class MenuPanel : public QWidget
{
public:
    static constexpr int kShadow = 14;
    MenuPanel(int width, bool line, bool shadow, QWidget *parent)
        : QWidget(parent)
        , m_width(width)
        , m_line(line)
        , m_shadow(shadow)
    {
        setFixedWidth(width + (shadow ? kShadow : 0));
    }
    int panelWidth() const { return m_width; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, m_width, height()), Tokens::Public::drawer);
        if (m_line)
            p.fillRect(QRect(m_width - 1, 0, 1, height()), Glass::withAlpha(Tokens::white, 0.12));
        if (m_shadow) {
            QLinearGradient g(m_width, 0, m_width + kShadow, 0);
            g.setColorAt(0, Tokens::alpha(Tokens::black, 90));
            g.setColorAt(1, Tokens::alpha(Tokens::black, 0));
            p.fillRect(QRect(m_width, 0, kShadow, height()), g);
        }
    }

private:
    int m_width;
    bool m_line, m_shadow;
};

} // namespace

QWidget *PublicPage::buildMobileMenu()
{
    QPointer<PublicPage> self(this);
    const bool product = m_page != Page::Payment;
    const bool iconLinks = m_style.header == HeaderDesign::IconLinks;
    auto *panel = new MenuPanel(iconLinks ? 300 : 280, product, iconLinks, this);
    panel->setObjectName(QStringLiteral("mobileMenu"));
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, iconLinks ? MenuPanel::kShadow + 1 : 1, 0);
    auto *scroll = clearScrollArea(panel, 6);
    scroll->setObjectName(QStringLiteral("menuScroll"));
    outer->addWidget(scroll);
    auto *list = new QWidget;
    auto *v = new QVBoxLayout(list);
    v->setContentsMargins(12, m_page == Page::Payment ? 16 : 60, 12, 16);
    v->setSpacing(2);
    scroll->setWidget(list);

    // Each entry runs its operation, then closes the menu.
    const auto entry = [&](const QString &label, MaterialIcon icon, std::function<void()> action, bool indent) {
        // Indented entries: cyan on gym and hotel, light white elsewhere;
        // the payment page's own entries are light white too.
        const QColor iconColor = indent ? (iconLinks ? Tokens::Public::cyan : Glass::withAlpha(Tokens::white, 0.7))
                                        : (product ? m_style.accent : Glass::withAlpha(Tokens::white, 0.7));
        auto *b = linkButton(label, icon, iconColor, indent ? 0.8 : 1.0, false, list);
        b->setObjectName(QStringLiteral("menuEntry"));
        placeLink(b, indent ? QStringLiteral("menuIndent") : QStringLiteral("menu"));
        connect(b, &QPushButton::clicked, this, [self, action] {
            if (!self)
                return;
            action();
            if (self)
                self->setMenuOpen(false);
        });
        v->addWidget(b);
    };
    const auto go = [self](Target t) {
        return std::function<void()>([self, t] {
            if (self)
                PublicSite::navigate(self, self->m_page, t);
        });
    };

    // Painted with the page's pair on the institute and library, plain elsewhere.
    QWidget *brand = nullptr;
    if (product && !iconLinks) {
        auto *name = new GradientLabel(QStringLiteral("tessarivolund"), m_style.gradient, 22, 800);
        name->setGrounds(barGrounds(m_backdrop->style()));
        brand = name;
    } else {
        brand = pageText(QStringLiteral("tessarivolund"), 20, 1.0, 800);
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

    entry(QStringLiteral("Home"), SiteIcons::home, go(Target::Home), false);
    entry(QStringLiteral("About & Contact"), SiteIcons::info, go(Target::About), false);
    const auto group = [&](const QString &title, MaterialIcon icon, bool expanded, std::function<void()> toggle) {
        auto *b = linkButton(title, icon, m_style.accent, 1.0, false, list);
        b->setObjectName(QStringLiteral("menuGroup"));
        placeLink(b, QStringLiteral("group"));
        connect(b, &QPushButton::clicked, this, toggle);
        // The expand arrow: the accent while open, light white while closed.
        auto *arrow = new GlassIconLabel(expanded ? SiteIcons::expandLess : SiteIcons::expandMore,
                                         expanded && product ? m_style.accent : Glass::withAlpha(Tokens::white, 0.7), 20, b);
        arrow->setObjectName(QStringLiteral("groupArrow"));
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *bl = new QHBoxLayout(b);
        bl->setContentsMargins(0, 0, 8, 0);
        bl->addStretch(1);
        bl->addWidget(arrow);
        v->addWidget(b);
    };
    group(QStringLiteral("Services"), iconLinks ? SiteIcons::grid : SiteIcons::arrowRight, m_servicesExpanded, [self] {
        if (self)
            self->setServicesExpanded(!self->m_servicesExpanded);
    });
    if (m_servicesExpanded)
        for (const ServiceEntry &e : serviceEntries())
            entry(product ? e.productLabel : e.policyLabel, e.icon, go(e.target), true);
    entry(product ? QStringLiteral("Term & Conditions") : QStringLiteral("Terms & Conditions"), iconLinks ? SiteIcons::gavel : SiteIcons::description,
          go(Target::Terms), false);
    entry(QStringLiteral("Feedback"), SiteIcons::feedback, [self] {
        if (self)
            self->showFeedbackDialog();
    }, false);
    entry(QStringLiteral("Payment Policy"), SiteIcons::creditCard, go(Target::Payment), false);
    entry(product ? QStringLiteral("Private Policy") : QStringLiteral("Privacy Policy"), iconLinks ? SiteIcons::shield : SiteIcons::lock,
          go(Target::Privacy), false);
    v->addSpacing(20);
    group(iconLinks ? QStringLiteral("Account") : QStringLiteral("Login"), SiteIcons::login, m_loginExpanded, [self] {
        if (self)
            self->setLoginExpanded(!self->m_loginExpanded);
    });
    if (m_loginExpanded) {
        entry(QStringLiteral("Login"), SiteIcons::person, go(Target::Login), true);
        entry(QStringLiteral("Register"), SiteIcons::personAdd, go(Target::Register), true);
    }
    v->addStretch(1);
    return panel;
}

// ---- footer ----

QWidget *PublicPage::buildFooter()
{
    QPointer<PublicPage> self(this);
    const bool institute = m_page == Page::Institute;
    const bool productFamily = m_page == Page::Gym || m_page == Page::Hotel || m_page == Page::Library;
    const bool gymHotel = m_page == Page::Gym || m_page == Page::Hotel;
    const bool policyFamily = m_page == Page::About || m_page == Page::Terms || m_page == Page::Privacy || m_page == Page::Payment;
    const QList<QColor> gradient = m_style.gradient;
    const QColor accent = gymHotel ? Tokens::Public::cyan : m_style.accent;

    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("siteFooter"));
    footer->setAutoFillBackground(true);
    QPalette pal = footer->palette();
    pal.setColor(QPalette::Window, Tokens::Public::drawerShade);
    footer->setPalette(pal);
    auto *outer = new QVBoxLayout(footer);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (institute) {
        auto *outline = new QWidget(footer);
        outline->setFixedHeight(1);
        Theme::setStyleRole(outline, QStringLiteral("siteOutline"));
        outer->addWidget(outline);
    }
    auto *v = new QVBoxLayout;
    outer->addLayout(v);
    if (institute) {
        adapt(footer, [v](int w) {
            const int m = isMobile(w) ? 16 : 32;
            v->setContentsMargins(m, m, m, m);
        });
    } else {
        const int margin = m_page == Page::Library ? 16 : 32;
        v->setContentsMargins(margin, margin, margin, margin);
    }

    // One section: heading, then content; centred in the institute's narrow form.
    const auto section = [&](const QString &title, bool centred) {
        auto *col = new QWidget;
        col->setObjectName(QStringLiteral("footerSection"));
        auto *cv = new QVBoxLayout(col);
        cv->setContentsMargins(0, 0, 0, 0);
        cv->setSpacing(0);
        const Qt::Alignment align = centred ? Qt::AlignHCenter : Qt::AlignLeft;
        if (gymHotel) {
            auto *h = pageText(title, 18, 1.0, 600);
            recolour(h, Tokens::Public::cyan);
            cv->addWidget(h);
        } else {
            cv->addWidget(new GradientLabel(title, gradient, policyFamily ? 17 : 18, policyFamily ? 800 : institute ? 700 : 600, align));
        }
        cv->addSpacing(institute ? 16 : productFamily ? 12 : 14);
        return std::pair{col, cv};
    };
    struct Link
    {
        QString label;
        std::function<void()> action;
    };
    const auto links = [&](QVBoxLayout *cv, const QList<Link> &list, bool centred) {
        FlowLayout *row = nullptr;
        if (centred) {
            auto *holder = new QWidget;
            row = new FlowLayout(holder, 16, 8);
            row->setCentered(true);
            cv->addWidget(holder);
        }
        for (const Link &l : list) {
            auto *b = linkButton(l.label, {}, Tokens::white, institute ? 0.75 : 0.7, productFamily, nullptr);
            b->setObjectName(QStringLiteral("footerLink"));
            placeLink(b, QStringLiteral("footer"));
            connect(b, &QPushButton::clicked, this, [action = l.action] {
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
    const QList<Link> quickLinks = [&] {
        QList<Link> list{{QStringLiteral("Home"), go(Target::Home)}, {QStringLiteral("About & Contact"), go(Target::About)}};
        if (!gymHotel)
            list.append({QStringLiteral("Services"), {}});
        list.append({policyFamily ? QStringLiteral("Terms & Conditions") : QStringLiteral("Term & Conditions"), go(Target::Terms)});
        list.append({QStringLiteral("Feedback"), [self] {
                         if (self)
                             self->showFeedbackDialog();
                     }});
        if (m_page == Page::Payment)
            list.append({QStringLiteral("Privacy Policy"), go(Target::Privacy)});
        else
            list.append({QStringLiteral("Payment Policy"), go(Target::Payment)});
        return list;
    }();
    const QList<Link> serviceLinks{{QStringLiteral("Institute Management"), go(Target::Institute)},
                                   {QStringLiteral("Hotel Management"), go(Target::Hotel)},
                                   {QStringLiteral("Gym Management"), go(Target::Gym)},
                                   {QStringLiteral("Library Management"), go(Target::Library)}};

    const auto aboutContent = [&](QVBoxLayout *cv, bool centred) {
        auto *tagline = pageText(PublicContent::tagline, 14, 0.7);
        if (centred)
            tagline->setAlignment(Qt::AlignHCenter);
        cv->addWidget(tagline);
        if (m_page == Page::Library)
            return;
        cv->addSpacing(centred ? 16 : 14);
        auto *icons = new QHBoxLayout;
        icons->setSpacing(12);
        if (centred)
            icons->addStretch(1);
        // Social links: settings of the build ("#": no chat link yet).
        const AppServices::SocialLinks social = AppServices::socialLinks();
        const QList<QPair<MaterialIcon, QString>> socials = {{SiteIcons::public_, social.network},
                                                             {institute ? SiteIcons::chatBubble : SiteIcons::chat, social.chat},
                                                             {SiteIcons::camera, social.photos},
                                                             {SiteIcons::play, social.video}};
        const int size = policyFamily ? 38 : 40;
        // Gym and hotel: a cyan wash; the institute: the page's pair, washed,
        // with a light outline; the others: the page's pair, no outline.
        const QColor from = gymHotel ? faded(Tokens::Public::cyan, 0.15) : institute ? faded(gradient[0], 0.35) : gradient[0];
        const QColor to = gymHotel ? from : institute ? faded(gradient[1], 0.35) : gradient[1];
        const QColor outline = gymHotel ? faded(Tokens::Public::cyan, 0.3) : institute ? faded(Tokens::white, 0.2) : QColor();
        for (const auto &[icon, url] : socials) {
            auto *b = new QPushButton;
            b->setObjectName(QStringLiteral("socialIcon"));
            b->setProperty("url", url);
            b->setFixedSize(size, size);
            b->setCursor(Qt::PointingHandCursor);
            b->setIcon(icon.toIcon(Tokens::white, policyFamily ? 18 : 20));
            b->setIconSize(QSize(policyFamily ? 18 : 20, policyFamily ? 18 : 20));
            b->setProperty("side", size);
            b->setProperty("outlined", outline.isValid());
            Theme::setStyleRole(b, QStringLiteral("socialIcon"));
            Theme::setRoleColors(b, from, to, outline);
            connect(b, &QPushButton::clicked, this, [self, url] {
                if (!self)
                    return;
                const QUrl u(url);
                const bool ok = u.isValid() && !u.scheme().isEmpty() && AppServices::urlLauncher().open(u);
                if (!ok && self->m_page == Page::About)
                    SnackBar::show(self, QStringLiteral("Could not launch ") + url, {SnackBar::errorColor});
            });
            icons->addWidget(b);
        }
        icons->addStretch(1);
        cv->addLayout(icons);
    };
    const auto contactContent = [&](QVBoxLayout *cv, bool centred) {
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
            auto *l = pageText(value, 14, 0.7);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            if (centred) {
                // As wide as its one line where there is room, wrapped where not.
                l->setAlignment(Qt::AlignHCenter);
                l->ensurePolished();
                l->setMaximumWidth(l->fontMetrics().horizontalAdvance(value) + 4);
                l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            }
            r->addWidget(l, centred ? 100 : 1);
            if (centred)
                r->addStretch(1);
            cv->addLayout(r);
            cv->addSpacing(centred ? 12 : 10);
        }
    };
    // The four sections, in order, in one form.
    const auto sections = [&](bool centred) {
        QList<QWidget *> cols;
        for (int i = 0; i < 4; ++i) {
            static const char *const titles[] = {"About Us", "Quick Links", "Our Services", "Contact Us"};
            auto [col, cv] = section(QString::fromLatin1(titles[i]), centred);
            if (i == 0)
                aboutContent(cv, centred);
            else if (i == 1)
                links(cv, quickLinks, centred);
            else if (i == 2)
                links(cv, serviceLinks, centred);
            else
                contactContent(cv, centred);
            if (!centred)
                cv->addStretch(1);
            cols.append(col);
        }
        return cols;
    };

    if (institute) {
        auto *stacked = new QWidget;
        stacked->setObjectName(QStringLiteral("footerStacked"));
        auto *sv = new QVBoxLayout(stacked);
        sv->setContentsMargins(0, 0, 0, 0);
        sv->setSpacing(CellGrid::gap);
        for (QWidget *col : sections(true))
            sv->addWidget(col);
        auto *grid = new CellGrid(sections(false), stacked, footer);
        grid->setObjectName(QStringLiteral("footerGrid"));
        v->addWidget(grid);
    } else {
        auto *columns = new QWidget(footer);
        const int gap = m_page == Page::Library ? 16 : gymHotel ? 24 : 32;
        auto *flow = new FlowLayout(columns, gap, gap);
        for (QWidget *col : sections(false)) {
            col->setMinimumWidth(200);
            col->setMaximumWidth(300);
            flow->addWidget(col);
        }
        v->addWidget(columns);
    }

    v->addSpacing(productFamily ? 24 : 32);
    auto *rule = new QWidget(footer);
    rule->setFixedHeight(1);
    Theme::setStyleRole(rule, QStringLiteral("siteRule"));
    v->addWidget(rule);
    v->addSpacing(16);
    auto *rights = pageText(QStringLiteral("\u00A9 2025 Tessarivolund. All rights reserved."), policyFamily ? 13 : 14, 0.5);
    rights->setAlignment(Qt::AlignCenter);
    v->addWidget(rights);
    return footer;
}

// ---- dialogs ----

void PublicPage::openDialog(QWidget *panel)
{
    closeDialog();
    QPointer<PublicPage> self(this);
    auto *scrim = new Clickable([self] {
        if (self)
            self->closeDialog();
    }, Tokens::alpha(Tokens::black, 140), this);
    scrim->setObjectName(QStringLiteral("dialogScrim"));
    auto *l = new QVBoxLayout(scrim);
    l->setContentsMargins(16, 16, 16, 16);
    panel->setParent(scrim);
    panel->setMaximumWidth(460);
    l->addWidget(panel, 0, Qt::AlignCenter);
    // The back action (Escape) closes it as a click outside does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), scrim, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [self] {
        if (self)
            self->closeDialog();
    });
    scrim->setFocusPolicy(Qt::StrongFocus);
    scrim->setGeometry(rect());
    scrim->show();
    scrim->raise();
    scrim->setFocus();
    m_dialog = scrim;
}

void PublicPage::closeDialog()
{
    if (m_dialog)
        m_dialog->deleteLater();
    m_dialog = nullptr;
}

void PublicPage::showFeedbackDialog()
{
    QPointer<PublicPage> self(this);
    const QString title = QStringLiteral("Feedback");
    const QString message = QStringLiteral("Feedback functionality would be implemented here.");
    const auto closeButton = [self](QAbstractButton *ok) {
        ok->setObjectName(QStringLiteral("dialogOk"));
        connect(ok, &QAbstractButton::clicked, self, [self] {
            if (self)
                self->closeDialog();
        });
        return ok;
    };
    QWidget *dialog = nullptr;
    if (m_style.header == HeaderDesign::Policy || m_style.header == HeaderDesign::BrandBar) {
        // The site's own panel: icon ring, centred texts, gradient "OK".
        auto *panel = new Panel(0, 0.15, 24);
        panel->m_bg = Tokens::Public::night;
        auto *v = new QVBoxLayout(panel);
        v->setContentsMargins(24, 24, 24, 24);
        v->setSpacing(0);
        v->addWidget(new IconRing(SiteIcons::feedback, {Tokens::Public::pink, Tokens::Public::magenta}, 64), 0, Qt::AlignHCenter);
        // The ring's widget keeps 20 of shadow below: that is the gap.
        auto *t = pageText(title, 20, 1.0, 800);
        t->setAlignment(Qt::AlignCenter);
        v->addWidget(t);
        v->addSpacing(8);
        auto *body = pageText(message, 14, 0.7);
        body->setAlignment(Qt::AlignCenter);
        v->addWidget(body);
        v->addSpacing(22);
        v->addWidget(closeButton(new GradientButton(QStringLiteral("OK"), SiteIcons::check, {Tokens::Public::pink, Tokens::Public::magenta}, true)),
                     0, Qt::AlignHCenter);
        dialog = panel;
    } else {
        // An alert: title, text, the action at the right; its colours by page.
        const bool hotel = m_page == Page::Hotel;
        const bool gym = m_page == Page::Gym;
        auto *panel = new Panel(0, hotel || gym ? 0 : 0.15, hotel || gym ? 16 : 20);
        panel->m_bg = hotel ? Tokens::white : gym ? Tokens::Public::gymDialog : Tokens::Public::midnight;
        auto *v = new QVBoxLayout(panel);
        v->setContentsMargins(24, 24, 24, 16);
        v->setSpacing(0);
        auto *t = pageText(title, 22, 1.0, 600);
        auto *body = pageText(message, 14, 0.7);
        if (hotel) {
            recolour(t, Tokens::Public::lightText);
            recolour(body, Tokens::Public::lightBody);
        }
        v->addWidget(t);
        v->addSpacing(16);
        v->addWidget(body);
        v->addSpacing(24);
        QAbstractButton *ok;
        if (gym || hotel) {
            auto *b = new QPushButton(QStringLiteral("OK"));
            b->setCursor(Qt::PointingHandCursor);
            b->setFlat(true);
            const QColor okColor = gym ? Tokens::Public::cyan : Theme::primary;
            Theme::setStyleRole(b, QStringLiteral("siteDialogOk"));
            Theme::setRoleColors(b, {}, faded(okColor, 0.12), {}, okColor);
            ok = b;
        } else {
            ok = new GradientButton(QStringLiteral("OK"), SiteIcons::check, m_style.gradient, true);
        }
        v->addWidget(closeButton(ok), 0, Qt::AlignRight);
        dialog = panel;
    }
    dialog->setObjectName(QStringLiteral("feedbackDialog"));
    openDialog(dialog);
}

void PublicPage::showContactForm()
{
    QPointer<PublicPage> self(this);
    auto *panel = new Panel(0, 0.15, 24);
    panel->m_bg = Tokens::Public::night;
    panel->setObjectName(QStringLiteral("contactDialog"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(24, 20, 24, 20);
    v->setSpacing(6);
    v->addWidget(new IconRing(SiteIcons::contactCard, m_style.gradient, 56), 0, Qt::AlignHCenter);
    auto *title = pageText(QStringLiteral("Contact Us"), 20, 1.0, 800);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    const QStringList emails = AppServices::makerEmails();
    const QList<QPair<MaterialIcon, QString>> info = {{SiteIcons::location, AppServices::makerAddress()},
                                                      {SiteIcons::email, emails.value(0)},
                                                      {SiteIcons::email, emails.value(1)},
                                                      {SiteIcons::clock, QStringLiteral("7 working days 24 hours")}};
    for (const auto &[icon, value] : info) {
        auto *r = new QHBoxLayout;
        auto *i = new GlassIconLabel(icon, m_style.accent, 16);
        i->setFixedSize(18, 18);
        r->addWidget(i);
        r->addWidget(pageText(value, 13, 0.7), 1);
        v->addLayout(r);
    }
    v->addSpacing(8);
    v->addWidget(pageText(QStringLiteral("Send Us a Message"), 16, 1.0, 700));
    // Floating labels: inside an empty field, on its top edge otherwise.
    const auto label = [](QWidget *field, const QString &text) {
        GlassInputDecoration d;
        d.label = text;
        d.labelColor = Glass::withAlpha(Tokens::white, 0.6);
        d.focusedLabelColor = Tokens::Public::pink;
        d.floatedBackground = Tokens::Public::night;
        GlassInternal::attachDecoration(field, QMargins(8, 8, 8, 8), d, false);
    };
    const auto line = [&](const QString &text, const QString &name) {
        auto *e = new QLineEdit(panel);
        e->setObjectName(name);
        Theme::setStyleRole(e, QStringLiteral("siteField"));
        v->addSpacing(4); // 10 apart with the layout's own 6
        v->addWidget(e);
        label(e, text);
        return e;
    };
    QLineEdit *name = line(QStringLiteral("Your Name"), QStringLiteral("contactName"));
    QLineEdit *email = line(QStringLiteral("Your Email"), QStringLiteral("contactEmail"));
    QLineEdit *subject = line(QStringLiteral("Subject"), QStringLiteral("contactSubject"));
    auto *message = new QPlainTextEdit(panel);
    message->setObjectName(QStringLiteral("contactMessage"));
    Theme::setStyleRole(message, QStringLiteral("siteField"));
    message->setFixedHeight(84);
    v->addSpacing(4);
    v->addWidget(message);
    label(message, QStringLiteral("Your Message"));
    auto *note = pageText(QStringLiteral("Your mail program opens with this message to %1; send it from there.").arg(AppServices::supportEmail()), 12, 0.55);
    v->addWidget(note);
    v->addSpacing(6);
    auto *send = new GradientButton(QStringLiteral("Send Message"), SiteIcons::send, m_style.gradient, false);
    send->setObjectName(QStringLiteral("sendMessage"));
    connect(send, &QAbstractButton::clicked, this, [self, name, email, subject, message] {
        if (!self)
            return;
        const QString to = AppServices::supportEmail();
        const QUrl url = contactMailto(to, name->text(), email->text(), subject->text(), message->toPlainText());
        if (AppServices::urlLauncher().open(url)) {
            self->closeDialog();
            SnackBar::show(self, QStringLiteral("Your mail program is open with your message to %1. Send it from there.").arg(to),
                           {SnackBar::successColor, 4000});
        } else {
            // The dialog stays open, so nothing typed is lost.
            SnackBar::show(self, QStringLiteral("Could not open a mail program. Please write to %1.").arg(to), {SnackBar::errorColor, 4000});
        }
    });
    v->addWidget(send);
    openDialog(panel);
}

// ---- product pages ----

namespace {

QWidget *challengeLine(const QString &line, const QColor &bullet, int px)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 3, 0, 3);
    h->setSpacing(10);
    auto *dot = pageText(QStringLiteral("\u2022"), px + 4, 1.0, 700);
    recolour(dot, bullet);
    dot->setMinimumWidth(12);
    h->addWidget(dot, 0, Qt::AlignTop);
    h->addWidget(pageText(line, px, 0.8), 1);
    return w;
}

QWidget *solutionLine(const QString &line, const QColor &accent, int px, bool bold)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 3, 0, 3);
    h->setSpacing(10);
    auto *mark = pageText(QStringLiteral("\u2713"), px + 2, 1.0, 700);
    recolour(mark, accent);
    mark->setMinimumWidth(14);
    h->addWidget(mark, 0, Qt::AlignTop);
    const qsizetype cut = line.indexOf(QStringLiteral(" - "));
    const QString heading = cut < 0 ? line : line.left(cut);
    QString html = QStringLiteral("<span style=\"color:%1; font-weight:%2;\">%3</span>")
                       .arg(accent.name(), bold ? QStringLiteral("700") : QStringLiteral("600"), heading.toHtmlEscaped());
    if (cut >= 0)
        html += QStringLiteral("<span style=\"color:%1;\"> - %2</span>")
                    .arg(richColour(faded(Tokens::white, 0.8)), line.mid(cut + 3).toHtmlEscaped());
    auto *l = new Glass::WrapLabel(html);
    l->setObjectName(QStringLiteral("solutionLine"));
    l->setTextFormat(Qt::RichText);
    l->setWordWrap(true);
    setPx(l, px);
    h->addWidget(l, 1);
    return w;
}

QWidget *pointRow(const QString &point, int px)
{
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 4);
    h->setSpacing(8);
    auto *star = pageText(QStringLiteral("\u2605"), px, 1.0, 700);
    recolour(star, Tokens::Public::gold);
    star->setFixedWidth(px + 2);
    h->addWidget(star, 0, Qt::AlignTop);
    auto *t = pageText(point, px, 0.7);
    t->setObjectName(QStringLiteral("pointText"));
    h->addWidget(t, 1);
    return w;
}

// A feature card: title, picture and starred points.
QWidget *featureCard(const PublicContent::FeatureCard &card, QList<QColor> titleColors, const QColor &border, int pictureHeight,
                     SitePicture::Fallback fallback, int titlePx, int pointPx, const QList<QColor> &titleGrounds,
                     bool clipPoints = false)
{
    auto *panel = new Panel(kFeatureCardFill, 0.10, 16, titleColors.value(0));
    panel->setObjectName(QStringLiteral("featureCard"));
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(20, 20, 20, 16);
    v->setSpacing(0);
    const QString title = card.title.isEmpty() ? QStringLiteral("Untitled Feature") : card.title;
    if (titleColors.size() == 1) {
        auto *t = pageText(title, titlePx, 1.0, 700);
        recolour(t, titleColors[0]);
        v->addWidget(t);
    } else {
        auto *t = new GradientLabel(title, titleColors, titlePx, 700);
        t->setObjectName(QStringLiteral("featureTitle"));
        t->setGrounds(titleGrounds);
        v->addWidget(t);
    }
    v->addSpacing(12);
    v->addWidget(new SitePicture(card.image.isEmpty() ? QStringLiteral("default-image.png") : card.image, pictureHeight, 10, border, fallback));
    v->addSpacing(12);
    if (clipPoints) {
        // The card keeps its cell's shape: points that do not fit are cut off.
        auto *points = new ClippedColumn;
        for (const QString &p : card.points)
            points->add(pointRow(p, pointPx));
        v->addWidget(points, 1);
        return panel;
    }
    for (const QString &p : card.points)
        v->addWidget(pointRow(p, pointPx));
    v->addStretch(1);
    return panel;
}

} // namespace

QWidget *PublicPage::buildProductBody()
{
    const auto &c = PublicContent::product(m_page);
    const bool panelLayout = isPanelLayout();
    // Sizes that follow the 600 breakpoint are set by adapt(), now and on
    // every resize across it.
    const QList<QColor> pair = m_style.gradient;

    auto *body = new QWidget;
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *columnBox = new QWidget;
    auto *col = new QVBoxLayout(columnBox);
    adapt(columnBox, [col, library = m_page == Page::Library](int w) {
        const int side = library || isMobile(w) ? 16 : 32;
        col->setContentsMargins(side, 24, side, 32);
    });
    col->setSpacing(24);
    auto *holder = new QWidget;
    m_centerLayout = new QVBoxLayout(holder);
    m_centerLayout->setContentsMargins(0, 0, 0, 0);
    m_centerLayout->addWidget(columnBox);
    outer->addWidget(holder);

    const auto addPart = [&](QWidget *part) {
        auto *r = new Reveal(part, panelLayout ? 0.08 : 0.06);
        m_reveals.append(r);
        r->setProgress(0, 0);
        return r;
    };

    // Page header.
    auto *head = new QWidget;
    auto *hv = new QVBoxLayout(head);
    hv->setSpacing(10);
    auto *ring = new IconRing(m_style.icon, pair, 100);
    ring->setObjectName(QStringLiteral("pageRing"));
    hv->addWidget(ring, 0, Qt::AlignHCenter);
    auto *title = new GradientLabel(c.title, pair, 38, 800, Qt::AlignHCenter);
    title->setObjectName(QStringLiteral("pageTitle"));
    title->setGrounds(nightGrounds(pair));
    hv->addWidget(title);
    auto *sub = pageText(c.subtitle, 17, 0.8);
    sub->setObjectName(QStringLiteral("pageSubtitle"));
    sub->setAlignment(Qt::AlignHCenter);
    hv->addWidget(sub);
    if (!panelLayout) {
        adapt(head, [ring, title, sub, institute = m_page == Page::Institute](int w) {
            const bool mobile = isMobile(w);
            ring->setDiameter(mobile ? 72 : 96);
            title->setPixelSize(institute ? (mobile ? 28 : 36) : (mobile ? 26 : 32));
            setPx(sub, institute ? (mobile ? 16 : 18) : (mobile ? 15 : 16));
        });
    }
    Reveal *headPart = addPart(head);
    if (!panelLayout)
        headPart->setLivePart(ring); // it pops in on its own while the header enters
    col->addWidget(headPart);

    // Section panel with a head, an intro and a body.
    const auto section = [&](const QString &titleText, const QString &intro, MaterialIcon icon, const QColor &accent) {
        auto *panel = new Panel(kSectionFill, 0.12, 20);
        auto *pv = new QVBoxLayout(panel);
        adapt(panel, [pv](int w) { pv->setContentsMargins(isMobile(w) ? 16 : 28, 24, isMobile(w) ? 16 : 28, 24); });
        pv->setSpacing(10);
        if (panelLayout) {
            auto *hr = new QHBoxLayout;
            // The ring's widget leaves room for its glow.
            auto *badge = new IconRing(icon, {accent, accent.darker(140)}, 36);
            hr->setSpacing(4);
            hr->addWidget(badge);
            auto *t = pageText(titleText, 24, 1.0, 700);
            recolour(t, accent);
            hr->addWidget(t, 1);
            pv->addLayout(hr);
        } else {
            auto *head = new GradientLabel(titleText, pair, 20, 800);
            head->setObjectName(QStringLiteral("sectionTitle"));
            head->setGrounds(backdropGrounds(m_backdrop->style(), {kSectionFill}));
            if (m_page == Page::Institute)
                adapt(head, [head](int w) { head->setPixelSize(isMobile(w) ? 20 : 24); });
            pv->addWidget(head);
            auto *bar = new QWidget;
            bar->setFixedSize(50, 2);
            Theme::setStyleRole(bar, QStringLiteral("gradientRule"));
            Theme::setRoleColors(bar, pair[0], {}, pair[1]);
            pv->addWidget(bar);
        }
        pv->addWidget(pageText(intro, 15, 0.75));
        pv->addSpacing(4);
        return pv;
    };

    const QColor featuresAccent = m_page == Page::Gym ? Tokens::Public::purple : Tokens::Public::blue;
    QVBoxLayout *ch = section(c.challengesTitle, c.challengesIntro, SiteIcons::warning, Tokens::Public::red);
    for (const QString &line : c.challenges)
        ch->addWidget(challengeLine(line, panelLayout ? Tokens::Public::red : Tokens::Public::coral, 15));
    ch->addSpacing(8);
    auto *challengesPicture = new SitePicture(c.challengesPicture, panelLayout ? 280 : 200, 14, {},
                                              panelLayout ? SitePicture::Fallback::DarkBroken
                                              : m_page == Page::Institute ? SitePicture::Fallback::FaintBroken
                                                                          : SitePicture::Fallback::Empty);
    if (m_page == Page::Institute)
        adapt(challengesPicture, [challengesPicture](int w) { challengesPicture->setFixedHeight(isMobile(w) ? 200 : 300); });
    ch->addWidget(challengesPicture);
    col->addWidget(addPart(ch->parentWidget()));

    const QColor solutionAccent = m_page == Page::Library ? Tokens::Public::magenta : Tokens::Public::cyan;
    QVBoxLayout *so = section(c.solutionsTitle, c.solutionsIntro, SiteIcons::checkCircle, Tokens::Public::cyan);
    for (const QString &line : c.solutions)
        so->addWidget(solutionLine(line, solutionAccent, 15, m_page == Page::Institute));
    col->addWidget(addPart(so->parentWidget()));

    QVBoxLayout *fe = section(c.featuresTitle, c.featuresIntro, SiteIcons::stars, featuresAccent);
    // The cards stand on the features section.
    const QList<QColor> cardGrounds = backdropGrounds(m_backdrop->style(), {kSectionFill, kFeatureCardFill});
    if (m_page == Page::Institute) {
        auto *grid = new CardGrid([](int aw) { return aw < 600 ? 1 : aw < 900 ? 2 : 3; },
                                  [](int aw) { return aw < 600 ? 0.9 : aw < 900 ? 0.85 : 0.8; });
        grid->setObjectName(QStringLiteral("featureGrid"));
        for (int i = 0; i < c.cards.size(); ++i) {
            const QList<QColor> cp = PublicContent::cardPair(m_page, i);
            grid->add(featureCard(c.cards[i], cp, cp[0], 150, SitePicture::Fallback::FaintBroken, 18, 14, cardGrounds, true));
        }
        // Sizes follow the width the grid has, not the window's.
        grid->setOnWidth([grid, narrowNow = std::optional<bool>()](int w) mutable {
            const bool narrow = w < 600;
            if (narrowNow == narrow)
                return;
            narrowNow = narrow;
            for (auto *picture : grid->findChildren<SitePicture *>())
                picture->setFixedHeight(narrow ? 120 : 150);
            for (auto *t : grid->findChildren<GradientLabel *>())
                t->setPixelSize(narrow ? 16 : 18);
            for (auto *point : grid->findChildren<QLabel *>(QStringLiteral("pointText")))
                setPx(point, narrow ? 12 : 14);
        });
        fe->addWidget(grid);
    } else {
        auto *cards = new QWidget;
        cards->setObjectName(QStringLiteral("featureFlow"));
        auto *flow = new FlowLayout(cards, 16, 16);
        for (int i = 0; i < c.cards.size(); ++i) {
            QWidget *card = nullptr;
            if (m_page == Page::Library) {
                const QList<QColor> cp = PublicContent::cardPair(m_page, i);
                card = featureCard(c.cards[i], cp, cp[0], 150, SitePicture::Fallback::Empty, 18, 14, cardGrounds);
                card->setMinimumWidth(200);
                // 300 wide, and the section's whole width from 600 down.
                adapt(card, [card](int w) {
                    card->setMinimumWidth(w > 600 ? 300 : 200);
                    card->setMaximumWidth(w > 600 ? 300 : QWIDGETSIZE_MAX);
                    QSizePolicy sp(w > 600 ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Preferred);
                    sp.setHeightForWidth(true);
                    card->setSizePolicy(sp);
                });
            } else {
                card = featureCard(c.cards[i], {Tokens::Public::cyan}, Glass::withAlpha(Tokens::Public::cyan, 0.3), 150, SitePicture::Fallback::Empty, 18, 14, cardGrounds);
                for (auto *point : card->findChildren<QLabel *>(QStringLiteral("pointText")))
                    setLineHeight(point, point->text(), 1.4);
                card->setMinimumWidth(200);
                adapt(card, [card](int w) {
                    card->setMaximumWidth(w > 600 ? 320 : QWIDGETSIZE_MAX);
                    QSizePolicy sp(w > 600 ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Preferred);
                    sp.setHeightForWidth(true);
                    card->setSizePolicy(sp);
                });
            }
            card->setProperty("position", i);
            flow->addWidget(card);
        }
        fe->addWidget(cards);
    }
    col->addWidget(addPart(fe->parentWidget()));
    outer->addWidget(addPart(buildFooter()));
    return body;
}

// ---- about page ----

QWidget *PublicPage::buildAboutBody()
{
    QPointer<PublicPage> self(this);
    const QList<QColor> pair = m_style.gradient;
    const QColor pink = pair[0];
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setSpacing(20);
    // Below 350 wide the page tightens its margins and titles.
    adapt(body, [v](int w) {
        const int m = w < 350 ? 8 : 16;
        v->setContentsMargins(m, m, m, m);
    });

    const auto glass = [&](int margin) {
        auto *p = new Panel(0.06, 0.14, 16, pink);
        auto *l = new QVBoxLayout(p);
        l->setContentsMargins(margin, margin, margin, margin);
        l->setSpacing(0);
        return l;
    };
    const auto glassSection = [&](const QString &title) {
        QVBoxLayout *l = glass(16);
        l->addWidget(new GradientLabel(title, pair, 20, 700));
        l->addSpacing(12);
        v->addWidget(l->parentWidget());
        return l;
    };
    const auto picture = [](const QString &file) {
        return new SitePicture(file, 200, 8, {}, SitePicture::Fallback::ErrorPanel);
    };

    QVBoxLayout *t = glass(24);
    auto *aboutTitle = new GradientLabel(QStringLiteral("About Tessarivolund"), pair, 28, 700, Qt::AlignHCenter);
    aboutTitle->setObjectName(QStringLiteral("pageTitle"));
    aboutTitle->setGrounds(nightGrounds(pair));
    t->addWidget(aboutTitle);
    t->addSpacing(8);
    auto *tag = pageText(QStringLiteral("Transforming business operations with secure, cloud-based management solutions designed for efficiency and growth."), 14, 0.9);
    tag->setAlignment(Qt::AlignHCenter);
    t->addWidget(tag);
    v->addWidget(t->parentWidget());
    adapt(aboutTitle, [t, aboutTitle, tag](int w) {
        const bool narrow = w < 350;
        const int m = narrow ? 16 : 24;
        t->setContentsMargins(m, m, m, m);
        aboutTitle->setPixelSize(narrow ? 20 : 28);
        setPx(tag, narrow ? 12 : 14);
    });

    QVBoxLayout *story = glassSection(QStringLiteral("Our Story"));
    for (const QString &p : {QStringLiteral("Tessarivolund was founded with a simple mission: to provide business owners with secure, easy-to-use management solutions that solve real-world problems."),
                             QStringLiteral("Our platform was born out of the need to help businesses in various industries streamline their operations, reduce paperwork, and gain better control over their data."),
                             QStringLiteral("Today, we serve thousands of businesses across multiple industries, helping them transition from paper-based systems to digital, cloud-based solutions.")}) {
        if (story->count() > 2)
            story->addSpacing(10);
        story->addWidget(pageText(p, 14, 0.7));
    }
    story->addSpacing(16);
    story->addWidget(picture(QStringLiteral("about-image1.png")));

    QVBoxLayout *mission = glassSection(QStringLiteral("Our Mission"));
    mission->addWidget(pageText(QStringLiteral("We're committed to empowering businesses with tools that make management simple, secure, and accessible from anywhere."), 14, 0.7));
    mission->addSpacing(16);
    for (const QString &m : PublicContent::aboutMission()) {
        auto *r = new QHBoxLayout;
        r->setContentsMargins(0, 4, 0, 4);
        r->setSpacing(8);
        auto *i = new GlassIconLabel(SiteIcons::star, pink, 16);
        i->setFixedSize(18, 18);
        r->addWidget(i, 0, Qt::AlignTop);
        r->addWidget(pageText(m, 14, 0.7), 1);
        mission->addLayout(r);
    }
    mission->addSpacing(16);
    mission->addWidget(picture(QStringLiteral("about-image2.png")));

    QVBoxLayout *why = glass(20);
    auto *whyTitle = new GradientLabel(QStringLiteral("Why Choose Us"), pair, 24, 700, Qt::AlignHCenter);
    why->addWidget(whyTitle);
    why->addSpacing(20);
    adapt(whyTitle, [why, whyTitle](int w) {
        const int m = w < 350 ? 12 : 20;
        why->setContentsMargins(m, m, m, m);
        whyTitle->setPixelSize(w < 350 ? 18 : 24);
    });
    auto *figs = new QWidget;
    auto *ff = new FlowLayout(figs, 16, 16);
    // Spread evenly over the width; one column below 300 of it.
    ff->setRowAlign(FlowLayout::RowAlign::SpreadEvenly);
    for (const auto &f : PublicContent::aboutFigures()) {
        auto *card = new Panel(0.06, 0.10, 12);
        card->setFixedWidth(200);
        auto *cv = new QVBoxLayout(card);
        cv->setContentsMargins(16, 16, 16, 16);
        cv->setSpacing(8);
        auto *icon = new GlassIconLabel(f.icon, pink, 40);
        icon->setFixedSize(44, 44);
        cv->addWidget(icon, 0, Qt::AlignHCenter);
        for (const auto &[s, px, a, wgt, color] : {std::tuple{f.number, 24, 1.0, 700, pink}, std::tuple{f.title, 16, 1.0, 700, Tokens::white},
                                                    std::tuple{f.description, 12, 0.6, 400, Tokens::white}}) {
            auto *l = pageText(s, px, a, wgt);
            if (color != Tokens::white)
                recolour(l, color);
            l->setAlignment(Qt::AlignHCenter);
            cv->addWidget(l);
        }
        ff->addWidget(card);
    }
    why->addWidget(figs);
    v->addWidget(why->parentWidget());

    const auto grid = [&](const QList<PublicContent::FeatureCard> &cards, bool industry) {
        auto *g = new CardGrid([](int aw) { return aw >= 400 ? 2 : 1; }, [](int) { return 0.8; });
        for (const auto &card : cards) {
            auto *p = new Panel(0.06, 0.08, 12);
            auto *cv = new QVBoxLayout(p);
            cv->setContentsMargins(12, 12, 12, 12);
            cv->setSpacing(0);
            auto *tl = pageText(card.title, 16, 1.0, 700);
            recolour(tl, pink);
            cv->addWidget(tl);
            cv->addSpacing(8);
            cv->addWidget(picture(card.image));
            cv->addSpacing(8);
            for (const QString &pt : card.points) {
                auto *row = new QHBoxLayout;
                row->setContentsMargins(0, 2, 0, 2);
                row->setSpacing(4);
                if (industry) {
                    auto *mark = new GlassIconLabel(SiteIcons::check, pink, 12);
                    mark->setObjectName(QStringLiteral("industryMark"));
                    mark->setFixedSize(14, 16);
                    row->addWidget(mark, 0, Qt::AlignTop);
                    row->addWidget(pageText(pt, 12, 0.7), 1);
                } else {
                    row->addWidget(pageText(QStringLiteral("\u2022 ") + pt, 12, 0.7), 1);
                }
                cv->addLayout(row);
            }
            cv->addStretch(1);
            g->add(p);
        }
        return g;
    };
    QVBoxLayout *features = glassSection(QStringLiteral("Key Platform Features"));
    features->addWidget(pageText(QStringLiteral("Our comprehensive management system includes these powerful features:"), 14, 0.7));
    features->addSpacing(16);
    features->addWidget(grid(PublicContent::aboutFeatures(), false));
    QVBoxLayout *industries = glassSection(QStringLiteral("Industries We Serve"));
    industries->addWidget(pageText(QStringLiteral("We provide specialized solutions for these industries:"), 14, 0.7));
    industries->addSpacing(16);
    industries->addWidget(grid(PublicContent::aboutIndustries(), true));

    QVBoxLayout *contact = glassSection(QStringLiteral("Contact Us"));
    contact->addWidget(pageText(QStringLiteral("Have questions or need assistance? Get in touch with our team."), 14, 0.7));
    contact->addSpacing(16);
    auto *button = new GradientButton(QStringLiteral("Contact Us"), SiteIcons::contactCard, pair, false);
    button->setObjectName(QStringLiteral("contactUs"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(button, &QAbstractButton::clicked, this, [self] {
        if (self)
            self->showContactForm();
    });
    contact->addWidget(button);

    v->addWidget(buildFooter());
    auto *r = new Reveal(body, 0);
    m_reveals.append(r);
    r->setProgress(0, 1);
    return r;
}

// ---- policy pages ----

QWidget *PublicPage::buildPolicyBody()
{
    const auto &content = PublicContent::policy(m_page);
    const QList<QColor> pair = m_style.gradient;
    auto *body = new QWidget;
    auto *outer = new QVBoxLayout(body);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *columnBox = new QWidget;
    columnBox->setObjectName(QStringLiteral("policyColumn"));
    auto *col = new QVBoxLayout(columnBox);
    col->setContentsMargins(16, 24, 16, 24);
    col->setSpacing(0);
    auto *holder = new QWidget;
    m_centerLayout = new QVBoxLayout(holder);
    m_centerLayout->setContentsMargins(0, 0, 0, 0);
    m_centerLayout->addWidget(columnBox);
    outer->addWidget(holder);

    auto *hero = new QWidget;
    auto *hv = new QVBoxLayout(hero);
    hv->setContentsMargins(0, 0, 0, 0);
    hv->setSpacing(0);
    hv->addWidget(new IconRing(m_style.icon, pair, 76), 0, Qt::AlignHCenter);
    auto *title = new GradientLabel(content.title, pair, 30, 800, Qt::AlignHCenter);
    title->setObjectName(QStringLiteral("heroTitle"));
    title->setGrounds(nightGrounds(pair));
    m_heroTitle = title;
    hv->addWidget(title);
    hv->addSpacing(8);
    auto *pill = pageText(QStringLiteral("Last Updated: January 1, 2025"), 12, 0.75);
    pill->setWordWrap(false);
    Theme::setStyleRole(pill, QStringLiteral("updatedPill"));
    hv->addWidget(pill, 0, Qt::AlignHCenter);
    // The hero fades in as the page opens; the title types on meanwhile.
    auto *heroReveal = new Reveal(hero, 0);
    heroReveal->setObjectName(QStringLiteral("heroReveal"));
    heroReveal->setLivePart(title);
    heroReveal->setProgress(0, 1);
    m_hero = heroReveal;
    col->addWidget(heroReveal);
    col->addSpacing(28);

    auto *panel = new Panel(0.05, 0.12, 26, pair[0]);
    panel->setObjectName(QStringLiteral("sectionsPanel"));
    auto *pv = new QVBoxLayout(panel);
    pv->setContentsMargins(28, 28, 28, 0);
    pv->setSpacing(0);
    const auto bulletRow = [&](QVBoxLayout *into, const QString &s, int dot, qreal px) {
        auto *row = new QWidget;
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(42, 0, 0, 6);
        h->setSpacing(10);
        auto *d = new QWidget;
        d->setFixedSize(dot, dot);
        d->setProperty("side", dot);
        Theme::setStyleRole(d, QStringLiteral("gradientDot"));
        Theme::setRoleColors(d, pair[0], {}, pair[1]);
        h->addWidget(d, 0, Qt::AlignTop);
        h->addSpacing(0);
        auto *l = pageText(s, qRound(px), 0.68);
        h->addWidget(l, 1);
        d->setContentsMargins(0, 7, 0, 0);
        into->addWidget(row);
    };
    for (int i = 0; i < content.sections.size(); ++i) {
        const auto &s = content.sections[i];
        auto *sec = new QWidget;
        sec->setObjectName(QStringLiteral("policySection"));
        auto *sv = new QVBoxLayout(sec);
        sv->setContentsMargins(0, 0, 0, 28);
        sv->setSpacing(0);
        auto *head = new QHBoxLayout;
        head->setSpacing(12);
        auto *badge = new QLabel(QString::number(i + 1));
        badge->setFixedSize(30, 30);
        badge->setAlignment(Qt::AlignCenter);
        Theme::setStyleRole(badge, QStringLiteral("stepBadge"));
        Theme::setRoleColors(badge, pair[0], {}, pair[1]);
        head->addWidget(badge, 0, Qt::AlignTop);
        head->addWidget(pageText(s.title, 18, 1.0, 700), 1);
        sv->addLayout(head);
        if (!s.content.isEmpty()) {
            sv->addSpacing(12);
            auto *p = pageText(s.content, 15, 0.72);
            setLineHeight(p, s.content, 1.7);
            p->setContentsMargins(42, 0, 0, 0);
            sv->addWidget(p);
        }
        if (!s.bullets.isEmpty()) {
            sv->addSpacing(8);
            for (int b = 0; b < s.bullets.size(); ++b)
                bulletRow(sv, s.numbered ? QStringLiteral("%1. %2").arg(b + 1).arg(s.bullets[b]) : s.bullets[b], 6, 14);
        }
        for (const auto &sub : s.subsections) {
            sv->addSpacing(8);
            auto *st = pageText(sub.title, 15, 1.0, 700);
            st->setContentsMargins(42, 0, 0, 0);
            sv->addWidget(st);
            if (!sub.content.isEmpty()) {
                sv->addSpacing(6);
                auto *sc = pageText(sub.content, 14, 0.72);
                sc->setContentsMargins(42, 0, 0, 0);
                sv->addWidget(sc);
            }
            if (!sub.bullets.isEmpty()) {
                sv->addSpacing(6);
                for (const QString &b : sub.bullets)
                    bulletRow(sv, b, m_page == Page::Privacy ? 5 : 6, m_page == Page::Privacy ? 13.5 : 14);
            }
            sv->addSpacing(18);
        }
        auto *r = new Reveal(sec, 0.08);
        m_reveals.append(r);
        r->setProgress(0, 0);
        pv->addWidget(r);
    }
    col->addWidget(panel);
    if (!content.importantNote.isEmpty()) {
        col->addSpacing(20);
        auto *note = new Panel(0.05, 0, 16);
        note->setObjectName(QStringLiteral("importantNote"));
        note->m_outline = Tokens::alpha(Tokens::Public::pink, 110);
        auto *nv = new QVBoxLayout(note);
        nv->setContentsMargins(20, 16, 20, 16);
        auto *nh = new QHBoxLayout;
        auto *ni = new GlassIconLabel(SiteIcons::info, pair[0], 20);
        ni->setFixedSize(22, 22);
        nh->addWidget(ni);
        auto *nt = pageText(QStringLiteral("Important Note"), 16, 1.0, 700);
        recolour(nt, pair[0]);
        nh->addWidget(nt, 1);
        nv->addLayout(nh);
        nv->addWidget(pageText(content.importantNote, 14, 0.72));
        col->addWidget(note);
    }
    outer->addSpacing(8);
    outer->addWidget(buildFooter());
    return body;
}

#include "moc_public_pages.cpp"
