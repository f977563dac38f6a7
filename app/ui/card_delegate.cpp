#include "card_delegate.h"
#include "eliding_label.h"
#include "kept_pictures.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QThread>
#include <cmath>

namespace {

// One colour, or a gradient from `from` to `to` when `end` is valid.
void fill(QPainter *p, const QPainterPath &path, const QColor &start, const QColor &end, QPointF from, QPointF to)
{
    // A valid `end` alone decides for the gradient; with neither colour valid nothing is painted.
    if (end.isValid()) {
        QLinearGradient g(from, to);
        g.setColorAt(0, start);
        g.setColorAt(1, end);
        p->fillPath(path, g);
    } else if (start.isValid()) {
        p->fillPath(path, start);
    }
}

// All 64 bits count, so colours that differ only in opacity get different keys; "-" cannot be
// mistaken for a hex number.
QString colourKey(const QColor &c) { return c.isValid() ? QString::number(c.rgba64(), 16) : QStringLiteral("-"); }
// A length in a key, to a 64th of a pixel (the raster's own precision).
int lengthKey(qreal length) { return qRound(length * 64); }

// The kept drawings of paintCached: a few screens of cards. Not Qt's pixmap
// cache, which takes nothing while a screen other than the first is shown;
// they go as it is emptied, back at the first page.
KeptPictures<QString, QPixmap> &keptDrawings()
{
    static KeptPictures<QString, QPixmap> cache(8 * 1024 * 1024);
    return cache;
}

// The card as painted, shadow and all.
QPainterPath paintCardNow(QPainter *p, const QRectF &card, const CardDelegate::Look &look, QStyle::State state)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (look.shadowColor.alpha() > 0) {
        // Layers from the widest inward: a spread of 3 paints at 3, 2 and 1 pixels out, and a
        // translucent colour grows denser towards the card as they overlap. A spread of 0 paints
        // one layer, the card's own outline moved by shadowDy.
        for (int i = look.spread; i >= (look.spread > 0 ? 1 : 0); --i) {
            QPainterPath s;
            // The radius grows with the layer, which keeps the corners concentric.
            s.addRoundedRect(card.adjusted(-i, -i + look.shadowDy, i, i + look.shadowDy), look.radius + i, look.radius + i);
            p->fillPath(s, look.shadowColor);
        }
    }
    QPainterPath shape;
    shape.addRoundedRect(card, look.radius, look.radius);
    fill(p, shape, look.fill, look.fillEnd, card.topLeft(), card.bottomRight());
    if (look.tint.isValid())
        p->fillPath(shape, look.tint);
    // Pressed wins over hovered, but a pressed card without a pressed tint still takes the hover
    // tint. paintCard picks its `stateTint` for the key by the same order; change both together,
    // or a kept card shows the wrong state.
    if ((state & QStyle::State_Sunken) && look.pressedTint.isValid())
        p->fillPath(shape, look.pressedTint);
    else if ((state & QStyle::State_MouseOver) && look.hoverTint.isValid())
        p->fillPath(shape, look.hoverTint);
    // Last, so that no tint covers it. The stroke is centred on the outline, half of it outside
    // the card.
    if (look.border.isValid()) {
        p->setPen(QPen(look.border, look.borderWidth));
        p->setBrush(Qt::NoBrush);
        p->drawPath(shape);
    }
    p->restore();
    return shape;
}

// Paints the first that applies: the image, the loading fill, the initials, the icon. paintPicture
// chooses its key in this same order.
void paintPictureNow(QPainter *p, const QRectF &area, const QImage &image, const CardDelegate::Picture &style, bool loading)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (style.shape != CardDelegate::Picture::Shape::Clip) {
        QPainterPath clip;
        if (style.shape == CardDelegate::Picture::Shape::Circle)
            clip.addEllipse(area);
        else
            clip.addRoundedRect(area, style.radius, style.radius);
        // Intersected, so a clip the painter already has still holds.
        p->setClipPath(clip, Qt::IntersectClip);
    }
    if (!image.isNull()) {
        // Cover: scaled to fill, the middle kept.
        const QSizeF fill = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        // The part of the image to show, in the image's own pixels. A 200x100 image in a 50x50
        // area scales to 100x50; the source is then x 50, y 0, 100 wide and 100 high, its middle
        // square.
        const QRectF source((fill.width() - area.width()) / 2 * image.width() / fill.width(),
                            (fill.height() - area.height()) / 2 * image.height() / fill.height(),
                            area.width() * image.width() / fill.width(), area.height() * image.height() / fill.height());
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->drawImage(area, image, source);
    } else if (loading) {
        p->fillRect(area, style.loadingFill);
    } else {
        if (style.fallbackFillTo.isValid()) {
            QLinearGradient shade(area.topLeft(), area.bottomRight());
            shade.setColorAt(0, style.fallbackFill);
            shade.setColorAt(1, style.fallbackFillTo);
            p->fillRect(area, shade);
        } else {
            p->fillRect(area, style.fallbackFill);
        }
        if (!style.initials.isEmpty()) {
            QFont f = p->font();
            // At least 1, as QFont refuses a pixel size of 0. An area 50 high with a share of 0.4
            // gives 20.
            f.setPixelSize(qMax(1, int(area.height() * style.initialsShare)));
            f.setBold(true);
            p->setFont(f);
            p->setPen(style.initialsColor);
            p->drawText(area, Qt::AlignCenter, style.initials);
        } else if (!style.fallbackIcon.isNull()) {
            // Without a size of its own the icon takes half the shorter side: 20 in an area of
            // 60x40.
            const qreal size = style.fallbackIconSize > 0 ? style.fallbackIconSize : qMin(area.width(), area.height()) / 2;
            style.fallbackIcon.paint(*p, QRectF(area.center().x() - size / 2, area.center().y() - size / 2, size, size),
                                     style.fallbackIconColor, size);
        }
    }
    p->restore();
}

} // namespace

CardDelegate::CardDelegate(Look look, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_look(std::move(look))
{
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // A fixed cell width comes before all else; a width of 0 leaves it to the view or to the
    // option.
    if (m_look.cell.width() > 0)
        return m_look.cell;
    if (m_look.followsView) {
        // The view is the delegate's parent. With any other parent, or a viewport narrower than
        // that, the width is minWidth.
        const auto *view = qobject_cast<const QAbstractItemView *>(parent());
        return {qMax(m_look.minWidth, view ? view->viewport()->width() : 0), m_look.cell.height()};
    }
    return {option.rect.width() > 0 ? option.rect.width() : 400, m_look.cell.height()};
}

// The shadow and the border reach outside this rectangle, into the margins.
QRectF CardDelegate::cardRect(const QRectF &cell) const { return cell.marginsRemoved(m_look.margins); }

QPainterPath CardDelegate::paintCard(QPainter *painter, const QRectF &card, const QStyleOptionViewItem &option) const
{
    return paintCard(painter, card, m_look, option.state);
}

QPainterPath CardDelegate::paintCard(QPainter *p, const QRectF &card, const Look &look, QStyle::State state)
{
    // The tint the state lays over the card is the only part of the state it shows.
    QColor stateTint;
    // Reduced to a colour, states that look alike share a drawing: a hovered card without a hover
    // tint uses the resting one.
    if ((state & QStyle::State_Sunken) && look.pressedTint.isValid())
        stateTint = look.pressedTint;
    else if ((state & QStyle::State_MouseOver) && look.hoverTint.isValid())
        stateTint = look.hoverTint;
    // How far paint may fall outside the card, with 2 pixels to spare for soft edges: a spread of
    // 6, a shadow 2 down and a border of 1 make 11. Anything beyond it would be cut off by the
    // pixmap.
    const qreal reach = qMax(0, look.spread) + qAbs(look.shadowDy) + look.borderWidth + 2;
    // Holds each part of the look that paintCardNow reads; a new one that changes the drawing
    // belongs here too. The card's size is missing because paintCached adds it.
    const QString key = QStringLiteral("card|%1|%2|%3|%4|%5|%6|%7|%8|%9|%10")
                            .arg(lengthKey(look.radius))
                            .arg(look.spread)
                            .arg(lengthKey(look.shadowDy))
                            .arg(lengthKey(look.borderWidth))
                            .arg(colourKey(look.shadowColor), colourKey(look.fill), colourKey(look.fillEnd),
                                 colourKey(look.tint), colourKey(look.border), colourKey(stateTint));
    const QRectF bounds = card.adjusted(-reach, -reach, reach, reach);
    paintCached(p, bounds, key, [&](QPainter *q) { paintCardNow(q, card, look, state); });
    // Built anew, since a copied card runs no drawing code that could give its outline back.
    QPainterPath shape;
    shape.addRoundedRect(card, look.radius, look.radius);
    return shape;
}

void CardDelegate::paintPicture(QPainter *p, const QRectF &area, const QImage &image, const Picture &style, bool loading)
{
    // The painter's own clip is what a Clip picture is cut to: painted as it comes.
    if (style.shape == Picture::Shape::Clip) {
        paintPictureNow(p, area, image, style, loading);
        return;
    }
    // Names the branch that will be painted, so pictures still loading share one drawing whatever
    // their initials. The image's cacheKey changes with its contents. Initials carry the painter's
    // font, which they are drawn in, and the icon carries whether the icon font is there, so a
    // drawing made without it is not reused once it is.
    QString what;
    if (!image.isNull())
        what = QStringLiteral("image %1").arg(image.cacheKey());
    else if (loading)
        what = QStringLiteral("loading %1").arg(colourKey(style.loadingFill));
    else if (!style.initials.isEmpty())
        what = QStringLiteral("initials %1|%2|%3|%4|%5|%6")
                   .arg(colourKey(style.fallbackFill), style.initials, colourKey(style.initialsColor), p->font().key(),
                        colourKey(style.fallbackFillTo))
                   .arg(lengthKey(style.initialsShare));
    else
        what = QStringLiteral("icon %1|%2|%3|%4|%5")
                   .arg(colourKey(style.fallbackFill))
                   .arg(uint(style.fallbackIcon.code()))
                   .arg(colourKey(style.fallbackIconColor))
                   .arg(lengthKey(style.fallbackIconSize))
                   .arg(MaterialIcon::fontAvailable());
    const QString key = QStringLiteral("picture|%1|%2|%3").arg(int(style.shape)).arg(lengthKey(style.radius)).arg(what);
    // One pixel more on each side for the smoothed edge.
    paintCached(p, area.adjusted(-1, -1, 1, 1), key, [&](QPainter *q) { paintPictureNow(q, area, image, style, loading); });
}

ImageStore::State CardDelegate::paintStoredPicture(QPainter *p, const QRectF &area, const ImageStore::Source &source,
                                                   const Picture &style)
{
    ImageStore &store = ImageStore::instance();
    // The image is taken from the store only when Ready; Loading paints the loading fill, and any
    // other state the fallback.
    const ImageStore::State state = store.request(source);
    paintPicture(p, area, state == ImageStore::State::Ready ? store.image(source) : QImage(), style,
                 state == ImageStore::State::Loading);
    return state;
}

QMarginsF CardDelegate::Rim::room() const
{
    if (!shadow.isValid())
        return {};
    const qreal spread = blur / 2;
    // Left, top, right, bottom. A width of 2, blur 8 and drop 3 give 6, 3, 6 and 9. The drop takes
    // from the shadow's reach at the top, but never from the ring's own width.
    return {width + spread, width + qMax<qreal>(0, spread - drop), width + spread, width + drop + spread};
}

void CardDelegate::paintRim(QPainter *p, const QRectF &circle, const Rim &rim)
{
    // Without a shadow colour there is no white ring either, matching the empty margins of room().
    if (!rim.shadow.isValid())
        return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    const QRectF ring = circle.adjusted(-rim.width, -rim.width, rim.width, rim.width);
    // The ring's shadow: its disc moved down, fading out over the blur.
    const qreal r = ring.width() / 2, outer = r + rim.blur / 2;
    const QPointF centre = ring.center() + QPointF(0, rim.drop);
    QRadialGradient shadow(centre, outer);
    QColor clear = rim.shadow;
    clear.setAlpha(0);
    shadow.setColorAt(0, rim.shadow);
    // Held at 0 for a blur wider than the ring, as a gradient's stops must lie between 0 and 1.
    shadow.setColorAt(qMax<qreal>(0, (r - rim.blur / 2) / outer), rim.shadow);
    shadow.setColorAt(1, clear);
    p->setBrush(shadow);
    p->drawEllipse(centre, outer, outer);
    p->setBrush(Qt::white);
    // A whole disc, not an outline: what belongs inside the circle has to be painted after the
    // rim.
    p->drawEllipse(ring);
    p->restore();
}

QString CardDelegate::initialsOf(const QString &name)
{
    QString initials;
    // "north sea club" gives "NS". Skipping empty parts means each word has a first letter; an
    // empty name gives no initials, and paintPicture then falls back to the icon.
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 2))
        initials += word.at(0).toUpper();
    return initials;
}

QStringList CardDelegate::elidedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    return ElidedLines::of(text, font, width, maxLines);
}

void CardDelegate::paintLine(QPainter *p, const QRectF &rect, const QString &text, const QFont &font, const QColor &color,
                             Qt::Alignment align)
{
    // The font and pen stay set on the painter afterwards; a caller that needs its own back saves
    // them first.
    p->setFont(font);
    p->setPen(color);
    p->drawText(rect, align, QFontMetrics(font).elidedText(text, Qt::ElideRight, int(rect.width())));
}

void CardDelegate::paintChip(QPainter *p, const QRectF &rect, const QString &text, const Chip &chip)
{
    QPainterPath path;
    path.addRoundedRect(rect, chip.radius, chip.radius);
    // The gradient runs from left to right, not corner to corner as on a card.
    fill(p, path, chip.fill, chip.fillEnd, rect.topLeft(), rect.topRight());
    if (chip.border.isValid()) {
        p->save();
        p->setPen(QPen(chip.border, 1));
        p->setBrush(Qt::NoBrush);
        p->drawPath(path);
        p->restore();
    }
    if (!chip.icon.isNull()) {
        // The box is 4 larger than the icon and centred on iconCentre: size 16 at centre 14 spans
        // 4 to 24 from the chip's left.
        const qreal box = chip.iconSize + 4;
        chip.icon.paint(*p, QRectF(rect.left() + chip.iconCentre - box / 2, rect.center().y() - box / 2, box, box),
                        chip.iconColor, chip.iconSize);
    }
    // Lines ("\n" between them) share the chip's height.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QRectF words = rect.adjusted(chip.textLeft, 0, -chip.textRight, 0);
    // Two lines in a chip 40 high get 20 each. Splitting gives at least one line even for empty
    // text, so this never divides by 0.
    const qreal lineHeight = words.height() / lines.size();
    for (int i = 0; i < lines.size(); ++i)
        paintLine(p, QRectF(words.left(), words.top() + i * lineHeight, words.width(), lineHeight), lines[i], chip.font, chip.textColor);
}

QFont CardDelegate::sized(QFont base, int pixelSize, QFont::Weight weight)
{
    base.setPixelSize(pixelSize);
    base.setWeight(weight);
    return base;
}

void CardDelegate::paintCached(QPainter *p, const QRectF &bounds, const QString &key,
                               const std::function<void(QPainter *)> &draw)
{
    const QTransform transform = p->transform();
    const qreal ratio = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    // Pictures larger than this are drawn directly (a few cards' worth each).
    constexpr qreal kLargest = 1024.0 * 1024.0;
    // Kept pictures are pixmaps of the screen's thread; a printer, a PDF
    // or another thread gets the drawing itself.
    const bool screen = p->paintEngine() && p->paintEngine()->type() == QPaintEngine::Raster && qApp
        && QThread::currentThread() == qApp->thread();
    // A copy matches a direct drawing only where the painter does no more than move it and lay it
    // on top at full strength. The size limit counts device pixels: 600x500 at a ratio of 2 is
    // 1,200,000, over the limit of 1,048,576.
    if (!screen || transform.type() > QTransform::TxTranslate || p->opacity() < 1.0
        || p->compositionMode() != QPainter::CompositionMode_SourceOver || bounds.isEmpty()
        || bounds.width() * bounds.height() * ratio * ratio > kLargest) {
        draw(p);
        return;
    }
    // The picture is made for where the bounds fall between the device's
    // pixels, so the copy lands on exactly the pixels a direct drawing would.
    const QPointF device = transform.map(bounds.topLeft()) * ratio;
    // Rounded down, also for places left of or above the device's origin, so `within` stays from 0
    // up to 1: 15.75 gives 15 and 0.75, -0.25 gives -1 and 0.75.
    const QPointF corner(std::floor(device.x()), std::floor(device.y()));
    const QPointF within = device - corner;
    // The same card at another fraction of a pixel, another size or another ratio is a drawing of
    // its own.
    const QString full = key
        + QStringLiteral("|%1x%2|%3,%4|%5")
              .arg(lengthKey(bounds.width()))
              .arg(lengthKey(bounds.height()))
              .arg(lengthKey(within.x()))
              .arg(lengthKey(within.y()))
              .arg(lengthKey(ratio));
    QPixmap picture;
    if (const QPixmap *kept = keptDrawings().find(full)) {
        picture = *kept;
    } else {
        // In device pixels, with room for the shift: 100.5 wide at ratio 1 and 0.75 within needs
        // 102.
        picture = QPixmap(int(std::ceil(bounds.width() * ratio + within.x())), int(std::ceil(bounds.height() * ratio + within.y())));
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter q(&picture);
        // A new painter starts with defaults; `draw` has to find the settings it would find on
        // `p`. The clip is not taken over, as `p` applies it when the picture is copied.
        q.setRenderHints(p->renderHints());
        q.setFont(p->font());
        q.setPen(p->pen());
        q.setBrush(p->brush());
        // `draw` keeps using the caller's coordinates; this moves the bounds' corner to its
        // fraction of a pixel inside the picture.
        q.translate(within / ratio - bounds.topLeft());
        draw(&q);
        // Painting has to end before the pixmap is handed on and kept.
        q.end();
        picture = withoutPaintEngine(picture);
        keptDrawings().keep(full, picture);
    }
    // The painter adds its own translation again, so it is taken off here: moved by 10 at ratio
    // 1.5, a device corner of 15 becomes 10, then 0.
    p->drawPixmap(corner / ratio - QPointF(transform.dx(), transform.dy()), picture);
}

void CardDelegate::letGoOfKeptDrawings()
{
    keptDrawings().clear();
}

#include "moc_card_delegate.cpp"
