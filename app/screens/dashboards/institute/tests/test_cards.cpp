/*
 * Paints test records as cards and lays them out in a grid that follows the window's width. A
 * resize picks the column count, the cell size and the delegate's look. From these the delegate
 * works out a card's texts in one layout, used for painting and for tooltips, and its buttons in
 * one function, used for painting, clicks and buttonCentre, so what is drawn and what reacts stay
 * in step. A click changes nothing here: it leaves as the action signal with the button's key and
 * the record.
 */
#include "test_cards.h"

#include "test_rows.h"
#include "core/json_read.h"
#include "ui/lists/list_model.h"
#include "ui/tokens.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <cmath>

namespace TestCardParts {

const QColor kCardRed(0xFF, 0x47, 0x57);
const QColor kCardBlue(0x25, 0x63, 0xEB);
const QColor kBadgeFill(0xE8, 0xF0, 0xFE);
// Read by both buttonRect and layOut: the rows end above the buttons because both use the same
// padding and button height.
constexpr qreal kPad = 14;
constexpr qreal kButtonHeight = 36;

// Where textForm yields nothing the result is an empty string, so callers need only test
// isEmpty().
QString cardText(const QJsonObject &r, const char *key)
{
    return JsonRead::textForm(r.value(QLatin1String(key))).value_or(QString());
}

// Reads the cut off the text itself: the last line ends with an ellipsis. An empty list counts as
// uncut.
bool wasCut(const QStringList &lines)
{
    return !lines.isEmpty() && lines.last().endsWith(QChar(0x2026));
}

struct CardFonts
{
    QFont title, label, value, badge, button;
};

// Sizes are 15, 12, 12, 11 and 13 on a small card and one more each on a larger one. Layout and
// painting must take their fonts from here with the same base, or text would be drawn in other
// metrics than it was measured in.
CardFonts fontsFor(const QFont &base, bool small)
{
    const int step = small ? 0 : 1;
    return {CardDelegate::sized(base, 15 + step, QFont::Bold), CardDelegate::sized(base, 12 + step, QFont::Medium),
            CardDelegate::sized(base, 12 + step), CardDelegate::sized(base, 11 + step, QFont::DemiBold),
            CardDelegate::sized(base, 13 + step, QFont::DemiBold)};
}

} // namespace TestCardParts

using namespace TestCardParts;

// Sets only the fixed part of the look. The margins and the cell size depend on the window and are
// filled in by ExamCardGrid::relayout.
TestCardDelegate::TestCardDelegate(QObject *parent) : CardDelegate([] {
    Look look;
    look.radius = 14;
    look.border = QColor(0xE3, 0xE8, 0xEF);
    look.hoverTint = QColor(37, 99, 235, 8);
    return look;
}(), parent)
{
}

// The first four rows are present even when their value is empty; only the last is conditional.
// helpEvent finds a row by its position among the pieces, so layOut must add them in this same
// order.
QList<QPair<QString, QString>> TestCardDelegate::rowsOf(const QJsonObject &record)
{
    QList<QPair<QString, QString>> rows{{QStringLiteral("Class/Course:"), cardText(record, "class_course")},
                                        {QStringLiteral("Prepared By:"), cardText(record, "prepared_by")},
                                        {QStringLiteral("Batch Time:"), cardText(record, "batch_time")},
                                        {QStringLiteral("Total Marks:"), cardText(record, "total_marks")}};
    if (const QString checked = cardText(record, "checked_by"); !checked.isEmpty())
        rows.append({QStringLiteral("Checked By:"), checked});
    return rows;
}

// Splits the card's foot into two equal halves with 8 between them. On a card 300 wide each is
// (300 - 28 - 8) / 2 = 132: View spans 14 to 146 and Delete 154 to 286. An unknown key gives an
// empty rectangle, which no click can hit.
QRectF TestCardDelegate::buttonRect(const QRectF &cell, const QString &key) const
{
    const QRectF card = cardRect(cell);
    const qreal half = (card.width() - 2 * kPad - 8) / 2;
    const qreal top = card.bottom() - kPad - kButtonHeight;
    if (key == QLatin1String("view"))
        return QRectF(card.left() + kPad, top, half, kButtonHeight);
    if (key == QLatin1String("delete"))
        return QRectF(card.left() + kPad + half + 8, top, half, kButtonHeight);
    return {};
}

// The texts of a card where they are drawn: the title, the badge, then each
// row's label and value. Lines that overflow are cut to two with an ellipsis.
QList<TestCardDelegate::Piece> TestCardDelegate::layOut(const QRectF &card, const QJsonObject &record, const QFont &base) const
{
    const CardFonts f = fontsFor(base, m_small);
    QList<Piece> out;
    const QString date = TestRules::dateText(cardText(record, "created_at"));
    const QFontMetricsF badgeMetrics(f.badge);
    // The text plus 24 of room, but at most half the card, so the title keeps space. A date 70.3
    // wide gives 71 + 24 = 95; on a card 300 wide the title then gets 300 - 28 - 103 = 169.
    const qreal badgeWidth = date.isEmpty() ? 0 : qMin(std::ceil(badgeMetrics.horizontalAdvance(date)) + 24, card.width() / 2);
    const QRectF badge(card.right() - kPad - badgeWidth, card.top() + kPad, badgeWidth, badgeMetrics.height() + 8);
    const QString subject = cardText(record, "subject");
    const QString title = subject.isEmpty() ? QStringLiteral("No Subject") : subject;
    const qreal titleWidth = card.width() - 2 * kPad - (badgeWidth > 0 ? badgeWidth + 8 : 0);
    const QStringList titleLines = elidedLines(title, f.title, int(titleWidth), 2);
    const qreal titleLine = QFontMetricsF(f.title).height();
    out.append({QRectF(card.left() + kPad, card.top() + kPad, titleWidth, titleLine * titleLines.size()),
                titleLines.join(QLatin1Char('\n')), wasCut(titleLines)});
    // Added even without a date, at zero width, so that index 1 is the badge and the rows start at
    // index 2. The half pixel keeps rounding from passing for a cut.
    out.append({badge, date, std::ceil(badgeMetrics.horizontalAdvance(date)) + 24 > badgeWidth + 0.5});
    qreal y = card.top() + kPad + qMax(titleLine * titleLines.size(), badge.height()) + 12;
    // The label column: 80 wide (100 from 450 up), wider where a label needs it.
    const QList<QPair<QString, QString>> rows = rowsOf(record);
    qreal labelWidth = m_small ? 80 : 100;
    for (const auto &row : rows)
        labelWidth = qMax(labelWidth, std::ceil(QFontMetricsF(f.label).horizontalAdvance(row.first)) + 8);
    const qreal valueLeft = card.left() + kPad + labelWidth;
    const qreal valueWidth = card.right() - kPad - valueLeft;
    const qreal line = QFontMetricsF(f.value).height();
    // Rows must end 58 above the card's bottom edge: padding 14, button 36 and a gap of 8. The
    // loop stops at the first row whose first line would pass this, and the rows after it are left
    // out too.
    const qreal bottom = card.bottom() - kPad - kButtonHeight - 8;
    for (const auto &[label, value] : rows) {
        if (y + line > bottom)
            break;
        const QStringList lines = elidedLines(value, f.value, int(valueWidth), 2);
        // An empty value still takes one line, since its label is drawn beside it.
        const qreal height = line * qMax<qsizetype>(1, lines.size());
        out.append({QRectF(card.left() + kPad, y, labelWidth - 6, line), label, false});
        out.append({QRectF(valueLeft, y, valueWidth, height), lines.join(QLatin1Char('\n')), wasCut(lines)});
        y += height + 8;
    }
    return out;
}

// Draws from the pieces of layOut by position: title, badge, then label and value pairs. The save
// and restore pair keeps the clip, pens and fonts from leaking into the next cell.
void TestCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRect(option.rect);
    const QPainterPath shape = paintCard(painter, card, option);
    painter->setClipPath(shape);
    const CardFonts f = fontsFor(option.font, m_small);
    const QJsonObject record = index.data(ListModel::RecordRole).toJsonObject();
    const QList<Piece> pieces = layOut(card, record, option.font);
    // The title.
    painter->setFont(f.title);
    painter->setPen(Tokens::text);
    painter->drawText(pieces[0].rect, Qt::AlignLeft | Qt::AlignTop, pieces[0].text);
    // The date badge.
    if (!pieces[1].text.isEmpty()) {
        Chip chip;
        chip.fill = kBadgeFill;
        chip.textColor = kCardBlue;
        chip.font = f.badge;
        chip.textLeft = 9;
        chip.textRight = 9;
        chip.radius = pieces[1].rect.height() / 2;
        paintChip(painter, pieces[1].rect, pieces[1].text, chip);
    }
    // Steps by pairs, label at i and value at i + 1, so the value is drawn in its own font and may
    // hold two lines.
    for (qsizetype i = 2; i + 1 < pieces.size(); i += 2) {
        paintLine(painter, pieces[i].rect, pieces[i].text, f.label, Tokens::mutedText, Qt::AlignLeft | Qt::AlignTop);
        painter->setFont(f.value);
        painter->setPen(Tokens::text);
        painter->drawText(pieces[i + 1].rect, Qt::AlignLeft | Qt::AlignTop, pieces[i + 1].text);
    }
    // View (outlined blue) and Delete (red).
    const auto button = [&](const QString &key, const QString &text, MaterialIcon icon, const QColor &accent, bool filled) {
        const QRectF r = buttonRect(option.rect, key);
        painter->setPen(filled ? Qt::NoPen : QPen(accent, 1.2));
        painter->setBrush(filled ? accent : QColor(accent.red(), accent.green(), accent.blue(), 20));
        painter->drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        const QColor ink = filled ? QColor(Qt::white) : accent;
        // Icon and word are centred as one block: 22 for the icon and its gap, 2 spare. A word 30
        // wide in a button of 132 makes a block of 54 starting at 39, with the word at 61.
        const qreal w = qMin(QFontMetricsF(f.button).horizontalAdvance(text) + 24, r.width() - 8);
        const QRectF content(r.center().x() - w / 2, r.top(), w, r.height());
        icon.paint(*painter, QRectF(content.left(), r.center().y() - 8, 16, 16), ink, 16);
        paintLine(painter, content.adjusted(22, 0, 0, 0), text, f.button, ink);
    };
    button(QStringLiteral("view"), QStringLiteral("View"), MaterialIcon(0xe8f4), kCardBlue, false);
    // The same test as in editorEvent, so Delete is clickable exactly when it is drawn.
    if (TestRules::idOf(record))
        button(QStringLiteral("delete"), QStringLiteral("Delete"), MaterialIcon(0xe872), kCardRed, true);
    painter->restore();
}

// Acts on the release of the left button and tests its position against the rectangles that paint
// used. True marks the event as handled; anywhere else on the card it returns false.
bool TestCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QJsonObject record = index.data(ListModel::RecordRole).toJsonObject();
    for (const QString &key : {QStringLiteral("view"), QStringLiteral("delete")}) {
        // No usable id: nothing to delete, and no button drawn for it.
        if (key == QLatin1String("delete") && !TestRules::idOf(record))
            continue;
        if (buttonRect(option.rect, key).contains(mouse->position())) {
            emit action(key, record);
            return true;
        }
    }
    return false;
}

// Lays the card out again with the same inputs as paint, then looks for a cut piece under the
// pointer. With none there, it hides any tooltip still showing from another piece.
bool TestCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return CardDelegate::helpEvent(event, view, option, index);
    const QJsonObject record = index.data(ListModel::RecordRole).toJsonObject();
    const QList<Piece> pieces = layOut(cardRect(option.rect), record, option.font);
    // The whole text of a cut piece under the pointer.
    const QList<QPair<QString, QString>> rows = rowsOf(record);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (!pieces[i].cut || !pieces[i].rect.contains(event->pos()))
            continue;
        // Pieces from index 2 on come in pairs, so (i - 2) / 2 is the row: piece 5, a value, gives
        // row 1, "Prepared By:". A cut badge keeps its own text, which layOut stored whole.
        QString whole = pieces[i].text;
        if (i == 0)
            whole = cardText(record, "subject");
        else if (i >= 2)
            whole = rows.value((i - 2) / 2).first + QLatin1Char(' ') + rows.value((i - 2) / 2).second;
        QToolTip::showText(event->globalPos(), whole, view);
        return true;
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

ExamCardGrid::ExamCardGrid(QWidget *parent) : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    // Icon mode would otherwise let the user drag cards about.
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    // The gaps come from the card margins set in relayout; spacing here would add to them.
    setSpacing(0);
    setMouseTracking(true);
    // Always there, so the columns are worked out on the width they get (a
    // flow that wraps keeps room for a bar that may come).
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(24);
    viewport()->setAttribute(Qt::WA_Hover);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // Parented to the grid, because a view does not take ownership of its delegate.
    m_delegate = new TestCardDelegate(this);
    setItemDelegate(m_delegate);
}

// The limits belong to the wider side: 449 gives one column, 450 two, 767 two and 768 three.
int ExamCardGrid::columnsFor(int windowWidth)
{
    return windowWidth < 450 ? 1 : windowWidth < 768 ? 2 : 3;
}

// Width over height, so relayout divides the card's width by it to get the height.
double ExamCardGrid::ratioFor(int windowWidth)
{
    return windowWidth < 450 ? 1.2 : 0.9;
}

int ExamCardGrid::gapFor(int windowWidth)
{
    return windowWidth < 450 ? 8 : 12;
}

// Needs a model to be set. It reports where Delete would lie even for a record without a usable
// id, where no such button is drawn.
QPoint ExamCardGrid::buttonCentre(int row, const QString &key) const
{
    return m_delegate->buttonRect(visualRect(model()->index(row, 0)), key).center().toPoint();
}

void ExamCardGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    relayout();
}

// Breakpoints go by the top-level window's width, while the cells share out the viewport's. The
// delegate's size flag and look are updated before the early return, so they are current even when
// the grid size stays the same.
void ExamCardGrid::relayout()
{
    const int windowWidth = window()->width();
    m_columns = columnsFor(windowWidth);
    const int gap = gapFor(windowWidth);
    m_delegate->setSmall(windowWidth < 450);
    // Each cell holds a card and half a gap on every side.
    const int cell = qMax(120, (viewport()->width() - 1) / m_columns);
    const int cardWidth = cell - gap;
    // The gap is taken off before the ratio applies and added back after, so the ratio holds for
    // the card and not the cell. With a window of 1200 and a viewport of 1201: three cells of 400,
    // cards 388 wide and 431 high, cells 443 high.
    const QSize size(cell, int(cardWidth / ratioFor(windowWidth)) + gap);
    CardDelegate::Look look = m_delegate->look();
    look.margins = QMarginsF(gap / 2.0, gap / 2.0, gap / 2.0, gap / 2.0);
    look.cell = size;
    m_delegate->setLook(look);
    // Spares a full layout when the cell size has not changed.
    if (size == gridSize())
        return;
    setGridSize(size);
    doItemsLayout();
}

#include "moc_test_cards.cpp"
