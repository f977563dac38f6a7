#include "card_delegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTextLayout>

namespace {

// One colour, or a gradient from `from` to `to` when `end` is valid.
void fill(QPainter *p, const QPainterPath &path, const QColor &start, const QColor &end, QPointF from, QPointF to)
{
    if (end.isValid()) {
        QLinearGradient g(from, to);
        g.setColorAt(0, start);
        g.setColorAt(1, end);
        p->fillPath(path, g);
    } else if (start.isValid()) {
        p->fillPath(path, start);
    }
}

} // namespace

CardDelegate::CardDelegate(Look look, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_look(std::move(look))
{
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    if (m_look.cell.width() > 0)
        return m_look.cell;
    if (m_look.followsView) {
        const auto *view = qobject_cast<const QAbstractItemView *>(parent());
        return {qMax(m_look.minWidth, view ? view->viewport()->width() : 0), m_look.cell.height()};
    }
    return {option.rect.width() > 0 ? option.rect.width() : 400, m_look.cell.height()};
}

QRectF CardDelegate::cardRect(const QRectF &cell) const { return cell.marginsRemoved(m_look.margins); }

QPainterPath CardDelegate::paintCard(QPainter *painter, const QRectF &card, const QStyleOptionViewItem &option) const
{
    return paintCard(painter, card, m_look, option.state);
}

QPainterPath CardDelegate::paintCard(QPainter *p, const QRectF &card, const Look &look, QStyle::State state)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (look.shadowColor.alpha() > 0) {
        for (int i = look.spread; i >= (look.spread > 0 ? 1 : 0); --i) {
            QPainterPath s;
            s.addRoundedRect(card.adjusted(-i, -i + look.shadowDy, i, i + look.shadowDy), look.radius + i, look.radius + i);
            p->fillPath(s, look.shadowColor);
        }
    }
    QPainterPath shape;
    shape.addRoundedRect(card, look.radius, look.radius);
    fill(p, shape, look.fill, look.fillEnd, card.topLeft(), card.bottomRight());
    if (look.tint.isValid())
        p->fillPath(shape, look.tint);
    if ((state & QStyle::State_Sunken) && look.pressedTint.isValid())
        p->fillPath(shape, look.pressedTint);
    else if ((state & QStyle::State_MouseOver) && look.hoverTint.isValid())
        p->fillPath(shape, look.hoverTint);
    if (look.border.isValid()) {
        p->setPen(QPen(look.border, look.borderWidth));
        p->setBrush(Qt::NoBrush);
        p->drawPath(shape);
    }
    p->restore();
    return shape;
}

void CardDelegate::paintPicture(QPainter *p, const QRectF &area, const QImage &image, const Picture &style, bool loading)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (style.shape != Picture::Shape::Clip) {
        QPainterPath clip;
        if (style.shape == Picture::Shape::Circle)
            clip.addEllipse(area);
        else
            clip.addRoundedRect(area, style.radius, style.radius);
        p->setClipPath(clip, Qt::IntersectClip);
    }
    if (!image.isNull()) {
        // Cover: scaled to fill, the middle kept.
        const QSizeF fill = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF source((fill.width() - area.width()) / 2 * image.width() / fill.width(),
                            (fill.height() - area.height()) / 2 * image.height() / fill.height(),
                            area.width() * image.width() / fill.width(), area.height() * image.height() / fill.height());
        p->setRenderHint(QPainter::SmoothPixmapTransform);
        p->drawImage(area, image, source);
    } else if (loading) {
        p->fillRect(area, style.loadingFill);
    } else {
        p->fillRect(area, style.fallbackFill);
        if (!style.initials.isEmpty()) {
            QFont f = p->font();
            f.setPixelSize(qMax(1, int(area.height() * 0.36)));
            f.setBold(true);
            p->setFont(f);
            p->setPen(style.initialsColor);
            p->drawText(area, Qt::AlignCenter, style.initials);
        } else if (!style.fallbackIcon.isNull()) {
            const qreal size = style.fallbackIconSize > 0 ? style.fallbackIconSize : qMin(area.width(), area.height()) / 2;
            style.fallbackIcon.paint(*p, QRectF(area.center().x() - size / 2, area.center().y() - size / 2, size, size),
                                     style.fallbackIconColor, size);
        }
    }
    p->restore();
}

ImageStore::State CardDelegate::paintStoredPicture(QPainter *p, const QRectF &area, const ImageStore::Source &source,
                                                   const Picture &style)
{
    ImageStore &store = ImageStore::instance();
    const ImageStore::State state = store.request(source);
    paintPicture(p, area, state == ImageStore::State::Ready ? store.image(source) : QImage(), style,
                 state == ImageStore::State::Loading);
    return state;
}

QString CardDelegate::initialsOf(const QString &name)
{
    QString initials;
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 2))
        initials += word.at(0).toUpper();
    return initials;
}

QStringList CardDelegate::elidedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    QStringList lines;
    if (maxLines < 1)
        return lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart()).simplified();
            lines.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
            break;
        }
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

void CardDelegate::paintLine(QPainter *p, const QRectF &rect, const QString &text, const QFont &font, const QColor &color,
                             Qt::Alignment align)
{
    p->setFont(font);
    p->setPen(color);
    p->drawText(rect, align, QFontMetrics(font).elidedText(text, Qt::ElideRight, int(rect.width())));
}

void CardDelegate::paintChip(QPainter *p, const QRectF &rect, const QString &text, const Chip &chip)
{
    QPainterPath path;
    path.addRoundedRect(rect, chip.radius, chip.radius);
    fill(p, path, chip.fill, chip.fillEnd, rect.topLeft(), rect.topRight());
    if (chip.border.isValid()) {
        p->save();
        p->setPen(QPen(chip.border, 1));
        p->setBrush(Qt::NoBrush);
        p->drawPath(path);
        p->restore();
    }
    if (!chip.icon.isNull()) {
        const qreal box = chip.iconSize + 4;
        chip.icon.paint(*p, QRectF(rect.left() + chip.iconCentre - box / 2, rect.center().y() - box / 2, box, box),
                        chip.iconColor, chip.iconSize);
    }
    paintLine(p, rect.adjusted(chip.textLeft, 0, -chip.textRight, 0), text, chip.font, chip.textColor);
}

QFont CardDelegate::sized(QFont base, int pixelSize, QFont::Weight weight)
{
    base.setPixelSize(pixelSize);
    base.setWeight(weight);
    return base;
}

#include "moc_card_delegate.cpp"
