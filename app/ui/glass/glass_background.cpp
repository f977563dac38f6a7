/*
 * Paints a page's ground, a diagonal colour wash with soft round spots, and lends it to the
 * widgets on top. paintBackground() does the drawing; picture() caches its result in device pixels
 * for painting and for the blurred backdrop, while paintGround() and paintUnder() draw it directly
 * into another painter. Setters that change the look drop the cache, raise m_version and ask for a
 * repaint. The remaining functions build a page frame on such a ground and clear the fills of
 * scroll areas and cards that would hide it.
 */
#include "glass_background.h"
#include "ui/theme.h"
#include "ui/tokens.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QScrollArea>
#include <QVBoxLayout>

GlassBackground::GlassBackground(QWidget *child, const QList<QColor> &colors, QWidget *parent)
    : QWidget(parent)
    , m_colors(colors)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setChild(child);
}

// Takes over the new child through the layout and disposes of the old one. deleteLater() lets the
// swap be made from within one of the old child's own handlers. Null leaves the ground empty.
void GlassBackground::setChild(QWidget *child)
{
    if (m_child == child)
        return;
    if (m_child) {
        layout()->removeWidget(m_child);
        m_child->deleteLater();
    }
    m_child = child;
    if (child)
        layout()->addWidget(child);
}

void GlassBackground::setColors(const QList<QColor> &colors)
{
    m_colors = colors;
    // An empty image no longer matches the widget's size in pixels, which makes picture() draw
    // again when next asked.
    m_picture = QImage();
    ++m_version;
    update();
}

void GlassBackground::setWash(const QList<QColor> &stops)
{
    m_wash = stops;
    m_picture = QImage();
    ++m_version;
    update();
}

void GlassBackground::setSpots(const QList<Spot> &spots)
{
    m_spots = spots;
    m_picture = QImage();
    ++m_version;
    update();
}

QRectF GlassBackground::Spot::placeIn(const QSizeF &size) const
{
    // `share` places the circle's top left corner as a part of the page, `offset` shifts it in
    // fixed units. On a page 400 wide, share 1 and offset -170 put a spot of 260 at x = 230 to
    // 490, so 90 stay beyond the right edge at any width.
    return QRectF(share.x() * size.width() + offset.x(), share.y() * size.height() + offset.y(), diameter, diameter);
}

void GlassBackground::paintBackground(QPainter &painter, const QSizeF &size, const QList<QColor> &colors,
                                      const QList<QColor> &stops, const QList<Spot> &own)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wash(QPointF(0, 0), QPointF(size.width(), size.height()));
    // The stops are spread evenly, three of them at 0, 0.5 and 1. Fewer than two would divide by
    // zero or give no gradient, so they fall back to the standard wash.
    if (stops.size() >= 2) {
        for (int i = 0; i < stops.size(); ++i)
            wash.setColorAt(qreal(i) / (stops.size() - 1), stops[i]);
    } else {
        wash.setColorAt(0.0, Qt::white);
        wash.setColorAt(0.4, Tokens::Wash::sky);
        wash.setColorAt(0.75, Tokens::Wash::lilac);
        wash.setColorAt(1.0, Qt::white);
    }
    painter.fillRect(QRectF(QPointF(0, 0), size), wash);

    // Spots sit partly outside the page, anchored to its edges.
    const auto at = [](qreal d, qreal opacity, QPointF share, QPointF offset) { return Spot{{}, d, opacity, share, offset}; };
    // Spots of the page's own carry their colours and replace the built-in ones. Otherwise exactly
    // four colours choose the layout with a spot in each corner, and any other number the one with
    // three; colours are dealt out by position. Missing colours leave their spots invalid, to be
    // skipped below, and surplus ones are unused.
    QList<Spot> spots = own;
    if (spots.isEmpty()) {
        spots = colors.size() == 4 ? QList<Spot>{at(340, 0.45, {0, 0}, {-110, -120}), at(260, 0.40, {1, 0}, {-260 + 90, -80}),
                                                 at(300, 0.38, {1, 1}, {-300 + 100, -300 + 110}),
                                                 at(220, 0.40, {0, 1}, {-70, -220 + 70})}
                                   : QList<Spot>{at(360, 0.40, {0, 0}, {-90, -120}), at(340, 0.32, {1, 0}, {150 - 340, 220}),
                                                 at(380, 0.32, {0, 1}, {-70, 140 - 380})};
        for (int i = 0; i < spots.size(); ++i)
            spots[i].color = i < colors.size() ? colors[i] : QColor();
    }
    painter.setPen(Qt::NoPen);
    for (const Spot &s : std::as_const(spots)) {
        if (!s.color.isValid())
            continue;
        const QRectF circle = s.placeIn(size);
        // The glow's radius is the circle's own, so the colour has faded out at the rim and no
        // edge shows.
        QRadialGradient glow(circle.center(), s.diameter / 2);
        glow.setColorAt(0, Glass::withAlpha(s.color, s.opacity));
        glow.setColorAt(1, Glass::withAlpha(s.color, 0));
        painter.setBrush(glow);
        painter.drawEllipse(circle);
    }
    painter.restore();
}

const QImage &GlassBackground::picture()
{
    const qreal dpr = devicePixelRatioF();
    // The cache is held in device pixels: 400 by 300 at a ratio of 1.5 makes an image of 600 by
    // 450. Comparing the ratio as well redraws it when the widget moves to a screen of another
    // scale.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (m_picture.size() != pixels || m_picture.devicePixelRatio() != dpr) {
        // At least one pixel each way, because a painter cannot open on a null image.
        m_picture = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(dpr);
        QPainter p(&m_picture);
        paintBackground(p, QSizeF(size()), m_colors, m_wash, m_spots);
        ++m_version;
    }
    return m_picture;
}

bool GlassBackground::paintGround(QPainter &painter) const
{
    // Drawn afresh rather than from the cache, which a const method could not refill.
    paintBackground(painter, QSizeF(size()), m_colors, m_wash, m_spots);
    return true;
}

bool GlassBackground::paintUnder(QPainter &painter, const QWidget *widget)
{
    // Walks up from the widget to the nearest ancestor that can paint a ground; one that declines
    // is passed over and the search goes on. False means nothing was painted, and the caller has
    // to fill its own background.
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto *page = dynamic_cast<const Glass::BackdropSource *>(w)) {
            painter.save();
            // Shifts the painter into the page's coordinates: for a widget at (20, 100) the page's
            // point (20, 100) lands on the widget's origin. The clip below is in page coordinates
            // too, so it has to come after this.
            painter.translate(-QPointF(widget->mapTo(w, QPoint())));
            // As the page paints itself: not where a card paints its own
            // backdrop, and with the soft shadows it casts.
            const QRegion under = QRegion(QRect(widget->mapTo(w, QPoint()), widget->size())) - Glass::coveredOn(w);
            painter.setClipRegion(under, Qt::IntersectClip);
            const bool painted = page->paintGround(painter);
            if (painted)
                Glass::paintShadowsOn(w, painter, under);
            painter.restore();
            if (painted)
                return true;
        }
    }
    return false;
}

QImage GlassBackground::blurredBackdrop(qreal sigma)
{
    // The key must name everything the picture depends on besides size and pixel ratio, which are
    // passed on their own; otherwise two different pages could share one blur. A new field in Spot
    // that affects the drawing belongs here as well. The "w" and "s" marks keep wash and spot
    // colours from being read as page colours.
    QString what = QStringLiteral("glass");
    for (const QColor &c : std::as_const(m_colors))
        what += QLatin1Char(' ') + QString::number(c.rgba(), 16);
    // A page of another wash blurs another picture.
    for (const QColor &c : std::as_const(m_wash))
        what += QStringLiteral(" w") + QString::number(c.rgba(), 16);
    // And one of its own spots another.
    for (const Spot &s : std::as_const(m_spots))
        what += QStringLiteral(" s%1,%2,%3,%4,%5,%6,%7")
                    .arg(QString::number(s.color.rgba(), 16))
                    .arg(s.diameter)
                    .arg(s.opacity)
                    .arg(s.share.x())
                    .arg(s.share.y())
                    .arg(s.offset.x())
                    .arg(s.offset.y());
    return Glass::sharedBlur(what, size(), devicePixelRatioF(), sigma, [this] { return picture(); });
}

void GlassBackground::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.drawImage(QPointF(0, 0), picture());
    // Shadows go on top at each paint and are not part of the cached picture, so the blurred
    // backdrop holds none.
    Glass::paintShadowsOn(this, p, event->region());
}

void GlassBackground::resizeEvent(QResizeEvent *)
{
    picture(); // a new size gives a new picture, and cards on it follow
}

GlassScaffold::GlassScaffold(QWidget *appBar, QWidget *body, const QList<QColor> &colors, QWidget *parent)
    : GlassBackground(nullptr, colors, parent)
    , m_appBar(appBar)
    , m_body(body)
{
    // The base class gets no child at first, because the frame that holds bar and body is made
    // here. It is translucent so that the ground shows through, and the body's stretch gives it
    // the height the bar leaves.
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("glassScaffoldFrame"));
    frame->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (appBar)
        column->addWidget(appBar);
    if (body)
        column->addWidget(body, 1);
    setChild(frame);
}

void Glass::frostSectionCards(QWidget *page)
{
    // Works on the descendants present at the time of the call: the page itself and widgets added
    // later keep their roles.
    for (QWidget *w : page->findChildren<QWidget *>()) {
        const QString role = w->property("uiRole").toString();
        if (role == QLatin1String("sectionCard") || role == QLatin1String("importCard"))
            Theme::setStyleRole(w, QStringLiteral("glassSection"));
        else if (role == QLatin1String("importPage"))
            Theme::setStyleRole(w, QStringLiteral("formScrollPage")); // the spots show through
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            scroll->viewport()->setAutoFillBackground(false);
    }
}

// Call this after the scroll area has its widget, since QScrollArea::setWidget() turns the
// widget's background filling on. A null body or one of another kind is left alone.
void Glass::clearScroll(QWidget *body)
{
    if (auto *scroll = qobject_cast<QScrollArea *>(body)) {
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->viewport()->setAutoFillBackground(false);
        if (QWidget *page = scroll->widget())
            page->setAutoFillBackground(false);
    }
}

QWidget *Glass::onSoftSpots(QWidget *body)
{
    clearScroll(body);
    // Three colours select the layout with three spots. The ground takes the body as its child but
    // has no parent itself, so the caller must place it.
    auto *ground = new GlassBackground(body, {Tokens::alpha(Tokens::Dashboard::teal, 77), Tokens::alpha(Tokens::Dashboard::mint, 51),
                                              Tokens::alpha(Tokens::Dashboard::violet, 41)});
    ground->setObjectName(QStringLiteral("softSpotsGround"));
    return ground;
}


#include "moc_glass_background.cpp"
