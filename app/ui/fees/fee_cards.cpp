/*
 * Stores fee records as rows of a standard item model and paints each row as a card. `item` writes
 * a card's parts into the roles, `Delegate` measures and paints from those roles alone, and `List`
 * joins model, delegate and view. `sizeHint` and `paint` each spell out the same vertical steps,
 * so a change to one needs the same change in the other.
 */
#include "ui/fees/fee_cards.h"

#include "ui/tokens.h"

#include <QPainter>

namespace FeeCards {

// The item comes back without an owner: it is the caller's until a model takes it. Colours left
// unset are stored as invalid ones, which `paint` tests for.
QStandardItem *item(const QJsonObject &record, const Card &card)
{
    auto *it = new QStandardItem(card.title);
    it->setEditable(false);
    it->setData(record, RecordRole);
    it->setData(card.amount, AmountRole);
    it->setData(card.amountColor, AmountColorRole);
    it->setData(card.lines, LinesRole);
    it->setData(card.chip, ChipRole);
    it->setData(card.chipColor, ChipColorRole);
    it->setData(card.edge, EdgeRole);
    it->setData(card.tint, TintRole);
    it->setData(card.note, NoteRole);
    it->setData(card.noteColor, NoteColorRole);
    return it;
}

// An index that is invalid or holds no record gives an empty object.
QJsonObject recordAt(const QModelIndex &index) { return index.data(RecordRole).toJsonObject(); }

namespace {
CardDelegate::Look feeCardLook()
{
    CardDelegate::Look l;
    l.margins = QMarginsF(8, 6, 8, 6);
    l.radius = Tokens::Radius::medium;
    l.border = Tokens::border;
    l.hoverTint = QColor(0, 0, 0, 8);
    l.pressedTint = QColor(0, 0, 0, 16);
    // The height here is only a start: `Delegate::sizeHint` replaces it for each row.
    l.cell = QSize(0, 120);
    l.followsView = true;
    l.minWidth = 280;
    return l;
}
constexpr int kLine = 20;
} // namespace

Delegate::Delegate(QObject *parent) : CardDelegate(feeCardLook(), parent) {}

// Keeps the base's width and works out the height from what the row holds. With a chip, two lines
// and a note it is 12 + 28 + 30 + 40 + 24 + 12 = 146; with a title alone, 52.
QSize Delegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = CardDelegate::sizeHint(option, index);
    const int lines = int(index.data(LinesRole).toStringList().size());
    const bool note = !index.data(NoteRole).toString().isEmpty();
    const bool chip = !index.data(ChipRole).toString().isEmpty();
    // As painted: margin, title line, chip, lines, note, margin.
    s.setHeight(12 + 28 + (chip ? 30 : 0) + lines * kLine + (note ? kLine + 4 : 0) + 12);
    return s;
}

void Delegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(option.rect);
    const QPainterPath shape = paintCard(painter, card, option);
    const bool selected = option.state & QStyle::State_Selected;
    // Laid on after `paintCard` so that it covers the card's own background, and before the
    // outline, edge and words so that it does not colour them.
    const QColor tint = index.data(TintRole).value<QColor>();
    if (tint.isValid())
        painter->fillPath(shape, tint);
    if (selected) {
        painter->setPen(QPen(Tokens::primary, 2));
        painter->drawPath(shape);
    }
    const QColor edge = index.data(EdgeRole).value<QColor>();
    qreal left = card.left() + 16;
    if (edge.isValid()) {
        painter->save();
        // The clip makes the 6 px strip follow the card's rounded corners. The inner save and
        // restore end it before the words are drawn.
        painter->setClipPath(shape);
        painter->fillRect(QRectF(card.left(), card.top(), 6, card.height()), edge);
        painter->restore();
        left += 4;
    }
    // The right margin stays 16 with or without an edge. On a card 300 wide with an edge, the
    // words start 20 in and have 300 - 16 - 20 = 264.
    const QRectF inner(left, card.top() + 12, card.right() - 16 - left, card.height() - 24);
    const QFont base = option.font;
    const QFont titleFont = sized(base, 15, QFont::Bold);
    const QFont lineFont = sized(base, 13);
    const QString amount = index.data(AmountRole).toString();
    const QFont amountFont = sized(base, 15, QFont::Bold);
    // The 12 is the gap after the title: the amount is drawn against the right end of its room, so
    // the spare falls on its left. An amount 60 wide takes 72 from the title; an empty one takes
    // nothing.
    const qreal amountWidth = amount.isEmpty() ? 0 : QFontMetricsF(amountFont).horizontalAdvance(amount) + 12;
    paintLine(painter, QRectF(inner.left(), inner.top(), inner.width() - amountWidth, 24), index.data(Qt::DisplayRole).toString(),
              titleFont, Tokens::text);
    if (!amount.isEmpty()) {
        const QColor c = index.data(AmountColorRole).value<QColor>();
        paintLine(painter, QRectF(inner.right() - amountWidth, inner.top(), amountWidth, 24), amount, amountFont,
                  c.isValid() ? c : Tokens::text, Qt::AlignRight | Qt::AlignVCenter);
    }
    qreal y = inner.top() + 28;
    const QString chip = index.data(ChipRole).toString();
    if (!chip.isEmpty()) {
        const QColor c = index.data(ChipColorRole).value<QColor>();
        Chip style;
        style.fill = QColor(c.red(), c.green(), c.blue(), 26);
        style.textColor = c;
        style.font = sized(base, 12, QFont::DemiBold);
        style.textLeft = 10;
        style.textRight = 10;
        // The text with its 10 px on each side, and 2 px to spare. The chip is 24 high and the
        // next row starts 30 down, leaving a gap of 6.
        const qreal w = QFontMetricsF(style.font).horizontalAdvance(chip) + 22;
        paintChip(painter, QRectF(inner.left(), y, w, 24), chip, style);
        y += 30;
    }
    for (const QString &line : index.data(LinesRole).toStringList()) {
        paintLine(painter, QRectF(inner.left(), y, inner.width(), kLine), line, lineFont, Tokens::mutedText);
        y += kLine;
    }
    const QString note = index.data(NoteRole).toString();
    if (!note.isEmpty()) {
        const QColor c = index.data(NoteColorRole).value<QColor>();
        paintLine(painter, QRectF(inner.left(), y + 4, inner.width(), kLine), note, sized(base, 12, QFont::DemiBold),
                  c.isValid() ? c : Tokens::warning);
    }
    painter->restore();
}

List::List(QWidget *parent) : QListView(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    // The view does not take ownership of a delegate; the parent given here is what frees it.
    setItemDelegate(new Delegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Cards are as wide as the view: a horizontal bar would narrow it and
    // bring the vertical one and back, relaying out for ever.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    // Heights differ with each card's chip, lines and note, so the view must ask for every size
    // and not reuse the first.
    setUniformItemSizes(false);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
}

std::optional<QJsonObject> List::current() const
{
    const QModelIndex index = currentIndex();
    // Both are needed: a view can keep its current index after the selection is cleared, and that
    // card no longer counts as chosen.
    if (!index.isValid() || !selectionModel()->isSelected(index))
        return std::nullopt;
    return recordAt(index);
}

} // namespace FeeCards

#include "moc_fee_cards.cpp"
