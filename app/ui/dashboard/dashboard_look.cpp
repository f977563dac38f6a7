/*
 * Draws the look shared by the dashboards: a pale wash with three tinted glows, the glass card on
 * top and the app bar. A DashboardLook chosen by business kind supplies the colours, and
 * paintBackground is the one routine behind the screen paint, the ground paint and the picture
 * that gets blurred for the cards. Glow pictures sit in one store shared by all pages and are cut
 * to the part that can show. followSize raises a version number whenever size or pixel ratio
 * changes, and it runs before the page is painted or blurred.
 */
#include "dashboard_look.h"

#include <QFontMetricsF>
#include <cmath>
#include "ui/tokens.h"

#include <QPaintEvent>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QToolButton>

// The braces fill the struct in declaration order: three glows, primary, accent. All are QColor,
// so two swapped entries would still compile. The muted and value text colours are left to their
// defaults in the struct.
DashboardLook DashboardLook::of(BusinessKind kind)
{
    const QColor &blue = Tokens::Dashboard::glowBlue;
    switch (kind) {
    case BusinessKind::Gym:
        return {Tokens::Dashboard::gymSteel, Tokens::Dashboard::gymOrange, blue, Tokens::Dashboard::gymInk, Tokens::Dashboard::gymOrange};
    case BusinessKind::Hotel:
        return {Tokens::Dashboard::hotelBlue, Tokens::Dashboard::hotelCoral, blue, Tokens::Dashboard::hotelPurple, Tokens::Dashboard::hotelBlue};
    case BusinessKind::Institute:
    case BusinessKind::Library:
        // Both kinds share the teal look returned below the switch, which also serves a value
        // outside the four cases.
        break;
    }
    return {Tokens::Dashboard::teal, Tokens::Dashboard::mint, blue, Tokens::Glass::ink, Tokens::Dashboard::teal};
}

namespace DashboardGlass {

void paintGlow(QPainter &painter, const QRectF &square, const QColor &color)
{
    QRadialGradient glow(square.center(), square.width() / 2);
    glow.setColorAt(0, color);
    // The rim is the same colour with alpha 0, so the hue stays and just the opacity falls off.
    // The caller's colour may itself be translucent, as the page's glows are.
    QColor rim = color;
    rim.setAlpha(0);
    glow.setColorAt(1, rim);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(square);
    painter.restore();
}

void paintWash(QPainter &painter, const QSizeF &size)
{
    QLinearGradient wash(QPointF(0, 0), QPointF(0, size.height()));
    wash.setColorAt(0.0, QColor(Qt::white));
    wash.setColorAt(0.5, Tokens::Dashboard::washMid);
    wash.setColorAt(1.0, Tokens::Dashboard::washEnd);
    painter.fillRect(QRectF(QPointF(0, 0), size), wash);
}

void paintPanel(QPainter &painter, const QRectF &rect, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Glass::withAlpha(Qt::white, 0.95), 1));
    painter.setBrush(Glass::withAlpha(Qt::white, 0.55));
    // The half pixel inset puts the 1 px border exactly on the outermost pixel row. On the plain
    // rect the line would straddle the edge and half of it would fall outside.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

} // namespace DashboardGlass

GlowBlob::GlowBlob(const QColor &color, qreal diameter, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    // Taps and scrolls reach what lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    // Rounded up so that a fractional diameter is not cut: 120.5 gives a 121 pixel square, and the
    // glow is painted to fill that square.
    setFixedSize(qCeil(diameter), qCeil(diameter));
}

void GlowBlob::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    DashboardGlass::paintGlow(p, QRectF(rect()), m_color);
}

DashboardBackground::DashboardBackground(const DashboardLook &look, QWidget *content, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
{
    // Qt does not clear the widget before a paint, so paintEvent has to fill what shows by itself;
    // the wash does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContent(content);
}

void DashboardBackground::setContent(QWidget *content)
{
    // Setting the same widget again must stop here, or the content being kept would be scheduled
    // for deletion below.
    if (m_content == content)
        return;
    // The background owns its content. The old one goes through deleteLater so that a handler
    // running inside it can still return. If it was destroyed elsewhere, the QPointer is already
    // null and this is skipped. A null content leaves the bare background.
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (content) {
        content->setParent(this);
        content->setGeometry(rect());
        content->show();
    }
}

namespace {

// Drawn anew the same: once nothing has drawn one for a moment, they go.
KeptPictures<QString, QImage> &glowPictures()
{
    static KeptPictures<QString, QImage> glows(2 * 1024 * 1024, DashboardGlass::kPictureKeptMs);
    return glows;
}

// A glow as a picture, kept per colour, size and pixel ratio while pages
// paint again and again (fades, entrances, scrolling): drawing it is a copy,
// where painting the gradient again costs several times more. Each
// glow's square reaches past an edge of the page by a fixed amount (`hidden`,
// margins of the square): that part never shows, so it is not kept. (Only at
// whole pixel ratios, where the part kept lands on the same device pixels.)
void drawGlow(QPainter &painter, const QRectF &square, const QMarginsF &hidden, const QColor &color)
{
    // The kept rectangle is counted in device pixels, while the square and its hidden margins are
    // in the painter's units. For the first glow at ratio 1, a 280 square hidden 60 left and 80
    // above keeps the 220x200 part at (60, 80), which lands at (0, 0) on the page.
    KeptPictures<QString, QImage> &glows = glowPictures();
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const int side = int(std::ceil(square.width() * dpr));
    QRect kept(0, 0, side, side);
    if (dpr == std::floor(dpr)) {
        const QRectF shown = QRectF(0, 0, square.width(), square.width()).marginsRemoved(hidden);
        // QRect built from two points includes both corners, hence the -1: a right edge of 280
        // becomes pixel 279. Intersecting keeps the rounding within the picture.
        kept = QRect(QPoint(int(std::floor(shown.left() * dpr)), int(std::floor(shown.top() * dpr))),
                     QPoint(int(std::ceil(shown.right() * dpr)) - 1, int(std::ceil(shown.bottom() * dpr)) - 1))
                   .intersected(kept);
    }
    if (kept.isEmpty())
        return;
    // The key holds whatever changes the pixels. The cut is part of it because glows of the same
    // colour and size may hide different edges.
    const QString key = QStringLiteral("%1 %2 d%3 %4,%5 %6x%7")
                            .arg(color.rgba(), 0, 16)
                            .arg(square.width())
                            .arg(dpr)
                            .arg(kept.x())
                            .arg(kept.y())
                            .arg(kept.width())
                            .arg(kept.height());
    // The kept offset is divided by the ratio to return to the painter's units: at ratio 2 the
    // offset (120, 160) is again (60, 80).
    painter.drawImage(square.topLeft() + QPointF(kept.topLeft()) / dpr, Glass::cachedPicture(glows, key, [&] {
                          // The full square is painted first and cut afterwards, since the
                          // gradient has to stay centred on the whole glow and not on the part
                          // kept.
                          QImage glow(side, side, QImage::Format_ARGB32_Premultiplied);
                          glow.setDevicePixelRatio(dpr);
                          glow.fill(Qt::transparent);
                          QPainter p(&glow);
                          DashboardGlass::paintGlow(p, QRectF(0, 0, square.width(), square.width()), color);
                          p.end();
                          if (kept == glow.rect())
                              return glow;
                          QImage part = glow.copy(kept);
                          part.setDevicePixelRatio(dpr);
                          return part;
                      }));
}

} // namespace

void DashboardBackground::paintBackground(QPainter &painter, const QSizeF &size, const DashboardLook &look)
{
    DashboardGlass::paintWash(painter, size);
    const qreal w = size.width(), h = size.height();
    // The margins repeat how far each square reaches past the page: 60 and 80 at the top left, 100
    // at the right, 120 at the bottom. Move a square and its margins must follow, or a visible
    // strip of the glow is cut away. The second glow follows the right edge and the third the
    // bottom edge as the page grows.
    drawGlow(painter, QRectF(-60, -80, 280, 280), QMarginsF(60, 80, 0, 0), Glass::withAlpha(look.glowA, 0.25));
    drawGlow(painter, QRectF(w + 100 - 320, 260, 320, 320), QMarginsF(0, 0, 100, 0), Glass::withAlpha(look.glowB, 0.17));
    drawGlow(painter, QRectF(80, h + 120 - 300, 300, 300), QMarginsF(0, 0, 0, 120), Glass::withAlpha(look.glowC, 0.15));
}

// The version rises just when size or pixel ratio differs from the last call, so a plain repaint
// leaves it alone. The check in paintEvent matters when the ratio changes without a resize, for
// example on another screen.
void DashboardBackground::followSize()
{
    const qreal dpr = devicePixelRatioF();
    if (m_size != size() || m_dpr != dpr) {
        m_size = size();
        m_dpr = dpr;
        ++m_version;
    }
}

QImage DashboardBackground::blurredBackdrop(qreal sigma)
{
    followSize();
    // The key names just the three glow colours, because paintBackground uses nothing else of the
    // look. Looks that differ only in primary or accent can share one blur.
    const QString what = QStringLiteral("dashboard %1 %2 %3")
                             .arg(m_look.glowA.rgba(), 0, 16)
                             .arg(m_look.glowB.rgba(), 0, 16)
                             .arg(m_look.glowC.rgba(), 0, 16);
    return Glass::sharedBlur(what, size(), m_dpr, sigma, [this] {
        // Painted for the blur only, then let go.
        QImage picture((QSizeF(size()) * m_dpr).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, painting works in logical units: an 800x600 page at ratio 1.5 fills
        // a 1200x900 picture.
        picture.setDevicePixelRatio(m_dpr);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        paintBackground(p, QSizeF(size()), m_look);
        p.end();
        return picture;
    });
}

void DashboardBackground::paintEvent(QPaintEvent *event)
{
    followSize();
    // Where a glass card covers the page with its own backdrop, nothing of
    // the page shows: the rest is painted, a rectangle at a time.
    const QRegion shows = event->region() - Glass::coveredOn(this);
    if (shows.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Each pass paints the background at full page size and lets the clip cut it. Painting it at
    // the size of the rectangle would shift the wash and glows from one rectangle to the next.
    for (const QRect &r : shows) {
        p.setClipRect(r);
        paintBackground(p, QSizeF(size()), m_look);
    }
    // The clip is still the last rectangle of the loop; it is widened to everything that shows so
    // the shadows are not cut to that one.
    p.setClipRegion(shows);
    Glass::paintShadowsOn(this, p, shows);
}

bool DashboardBackground::paintGround(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter, QSizeF(size()), m_look);
    painter.restore();
    return true;
}

qsizetype DashboardBackground::keptGlowBytes() { return glowPictures().bytes(); }

void DashboardBackground::resizeEvent(QResizeEvent *)
{
    // There is no layout here, so the content is stretched by hand with each resize.
    followSize();
    if (m_content)
        m_content->setGeometry(rect());
}

DashboardGlassCard::DashboardGlassCard(const DashboardLook &look, QWidget *content, int padding, QWidget *parent)
    : GlassCard(Params{content, QMargins(padding, padding, padding, padding), 24, 18, true,
                       {Glass::withAlpha(Qt::white, 0.82), Glass::withAlpha(Qt::white, 0.50)}},
                parent)
    , m_shadowColor(look.primary)
{
}

std::optional<Glass::Shadow> DashboardGlassCard::shadow() const
{
    return Glass::Shadow{Glass::withAlpha(m_shadowColor, 0.08), QPointF(0, 12), 30, 24, false};
}

void DashboardGlassCard::setPadding(int padding)
{
    layout()->setContentsMargins(padding, padding, padding, padding);
}

DashboardAppBar::DashboardAppBar(const DashboardLook &look, QWidget *title, const QList<QWidget *> &actions,
                                 bool showMenu, QWidget *parent)
    : QWidget(parent)
    , m_look(look)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(64);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 16, 8);
    row->setSpacing(8);
    if (showMenu) {
        auto *menu = new QToolButton(this);
        menu->setObjectName(QStringLiteral("dashboardMenuButton"));
        menu->setIcon(DashIcons::menu.toIcon(look.primary, 24));
        menu->setIconSize(QSize(24, 24));
        menu->setAutoRaise(true);
        menu->setCursor(Qt::PointingHandCursor);
        menu->setToolTip(QStringLiteral("Menu"));
        connect(menu, &QToolButton::clicked, this, &DashboardAppBar::menuRequested);
        row->addWidget(menu);
        m_menuButton = menu;
    }
    // A null title is allowed. The stretch after it still pushes the actions to the far end.
    if (title)
        row->addWidget(title, 0, Qt::AlignVCenter);
    row->addStretch(1);
    for (QWidget *action : actions)
        row->addWidget(action, 0, Qt::AlignVCenter);
}

void DashboardAppBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRectF r(rect());
    // The soft shadow below lies on the page; here the bar's own fill and edge.
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, Tokens::Dashboard::cardFillEnd);
    p.fillRect(r, fill);
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(0, r.bottom() - i, r.width(), 1), Glass::withAlpha(m_look.primary, 0.05 * (4 - i) / 4.0));
    p.fillRect(QRectF(0, r.bottom(), r.width(), 1), Glass::withAlpha(m_look.primary, 0.07));
}

#include "moc_dashboard_look.cpp"

// Shrinks in proportion to the overflow: a 16 pixel font whose text is 200 wide gets floor(16 *
// 150 / 200) = 12 for a width of 150. A text 400 wide would ask for 6, is held at minPixels, and
// the ellipsis does the rest.
FittedText fitText(QFont font, const QString &text, qreal width, int minPixels)
{
    const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
    // The second test keeps an empty text, whose advance is 0, from reaching the division when the
    // width is negative.
    if (natural > width && natural > 0) {
        // Sizes may be set in points (fractions kept) or in pixels.
        const bool inPixels = font.pixelSize() > 0;
        // pixelSize() is -1 for a font set in points, so points are converted at 96 per inch (12
        // points count as 16 pixels) and converted back when the size is set.
        const qreal pixels = inPixels ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
        const qreal shrunk = std::max<qreal>(minPixels, std::floor(pixels * width / natural));
        if (inPixels)
            font.setPixelSize(int(shrunk));
        else
            font.setPointSizeF(shrunk * 72.0 / 96.0);
    }
    // Measured again with the final font; a text that fits comes back unchanged.
    return {font, QFontMetricsF(font).elidedText(text, Qt::ElideRight, width)};
}
