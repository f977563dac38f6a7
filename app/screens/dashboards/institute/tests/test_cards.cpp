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
#include <algorithm>
#include <cmath>

namespace TestCardParts {

const QColor kCardRed(0xFF, 0x47, 0x57);
const QColor kCardBlue(0x25, 0x63, 0xEB);
const QColor kBadgeFill(0xE8, 0xF0, 0xFE);
constexpr qreal kPad = 14;
constexpr qreal kButtonHeight = 36;

QString cardText(const QJsonObject &r, const char *key)
{
    return JsonRead::textForm(r.value(QLatin1String(key))).value_or(QString());
}

bool wasCut(const QStringList &lines)
{
    return std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) { return line.endsWith(QChar(0x2026)); });
}

struct CardFonts
{
    QFont title, label, value, badge, button;
};

CardFonts fontsFor(const QFont &base, bool small)
{
    const int step = small ? 0 : 1;
    return {CardDelegate::sized(base, 15 + step, QFont::Bold), CardDelegate::sized(base, 12 + step, QFont::Medium),
            CardDelegate::sized(base, 12 + step), CardDelegate::sized(base, 11 + step, QFont::DemiBold),
            CardDelegate::sized(base, 13 + step, QFont::DemiBold)};
}

} // namespace TestCardParts

using namespace TestCardParts;

TestCardDelegate::TestCardDelegate(QObject *parent) : CardDelegate([] {
    Look look;
    look.radius = 14;
    look.border = QColor(0xE3, 0xE8, 0xEF);
    look.hoverTint = QColor(37, 99, 235, 8);
    return look;
}(), parent)
{
}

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

TestCardDelegate::Face TestCardDelegate::faceOf(const QRectF &button, const QString &text, const QFont &base) const
{
    // The icon goes where the word would not fit beside it.
    const qreal words = std::ceil(QFontMetricsF(fontsFor(base, m_small).button).horizontalAdvance(text)) + 2;
    const qreal room = button.width() - 8;
    const bool withIcon = words + 22 <= room;
    const qreal w = qMin(words + (withIcon ? 22 : 0), room);
    const QRectF content(button.center().x() - w / 2, button.top(), w, button.height());
    Face face;
    if (withIcon)
        face.icon = QRectF(content.left(), button.center().y() - 8, 16, 16);
    face.words = content.adjusted(withIcon ? 22 : 0, 0, 0, 0);
    face.cut = words > face.words.width() + 0.5;
    return face;
}

// The texts of a card where they are drawn: the title, the badge, then each
// row's label and value. Lines that overflow are cut to two with an ellipsis.
QList<TestCardDelegate::Piece> TestCardDelegate::layOut(const QRectF &card, const QJsonObject &record, const QFont &base) const
{
    const CardFonts f = fontsFor(base, m_small);
    QList<Piece> out;
    const QString date = TestRules::dateText(cardText(record, "created_at"));
    const QFontMetricsF badgeMetrics(f.badge);
    const qreal inner = card.width() - 2 * kPad;
    // The badge whole, beside the title; on a line of its own under it
    // where the title beside it would be cut and across the card is not,
    // or would have less than six letters' room.
    const qreal natural = date.isEmpty() ? 0 : std::ceil(badgeMetrics.horizontalAdvance(date)) + 24;
    const qreal badgeWidth = qMin(natural, inner);
    const QString subject = cardText(record, "subject");
    const QString title = subject.isEmpty() ? QStringLiteral("No Subject") : subject;
    const qreal besideWidth = inner - badgeWidth - 8;
    const QStringList beside = elidedLines(title, f.title, int(besideWidth), 2);
    const QStringList across = elidedLines(title, f.title, int(inner), 2);
    const bool badgeUnder = badgeWidth > 0
                            && (besideWidth < QFontMetricsF(f.title).averageCharWidth() * 6 || (wasCut(beside) && !wasCut(across)));
    const qreal titleWidth = badgeUnder || badgeWidth == 0 ? inner : besideWidth;
    const QStringList titleLines = badgeUnder || badgeWidth == 0 ? across : beside;
    const qreal titleLine = QFontMetricsF(f.title).height();
    const qreal titleHeight = titleLine * titleLines.size();
    const qreal badgeHeight = badgeMetrics.height() + 8;
    const QRectF badge = badgeUnder ? QRectF(card.left() + kPad, card.top() + kPad + titleHeight + 6, badgeWidth, badgeHeight)
                                    : QRectF(card.right() - kPad - badgeWidth, card.top() + kPad, badgeWidth, badgeHeight);
    out.append({QRectF(card.left() + kPad, card.top() + kPad, titleWidth, titleHeight), titleLines.join(QLatin1Char('\n')),
                wasCut(titleLines)});
    out.append({badge, date, natural > badgeWidth + 0.5});
    qreal y = (badgeUnder ? badge.bottom() : card.top() + kPad + qMax(titleHeight, badge.height())) + 12;
    // The label column: 80 wide (100 from 450 up), wider where a label needs it.
    const QList<QPair<QString, QString>> rows = rowsOf(record);
    qreal labelWidth = m_small ? 80 : 100;
    for (const auto &row : rows)
        labelWidth = qMax(labelWidth, std::ceil(QFontMetricsF(f.label).horizontalAdvance(row.first)) + 8);
    const qreal valueLeft = card.left() + kPad + labelWidth;
    const qreal valueWidth = card.right() - kPad - valueLeft;
    const qreal line = QFontMetricsF(f.value).height();
    const qreal bottom = card.bottom() - kPad - kButtonHeight - 8;
    for (const auto &[label, value] : rows) {
        if (y + line > bottom)
            break;
        const QStringList lines = elidedLines(value, f.value, int(valueWidth), 2);
        const qreal height = line * qMax<qsizetype>(1, lines.size());
        out.append({QRectF(card.left() + kPad, y, labelWidth - 6, line), label, false});
        out.append({QRectF(valueLeft, y, valueWidth, height), lines.join(QLatin1Char('\n')), wasCut(lines)});
        y += height + 8;
    }
    return out;
}

qreal TestCardDelegate::heightNeeded(qreal cardWidth, const QJsonObject &record, const QFont &base) const
{
    // Laid out on a card that never runs short, then the buttons under it.
    qreal bottom = 0;
    for (const Piece &piece : layOut(QRectF(0, 0, cardWidth, 1e6), record, base))
        bottom = qMax(bottom, piece.rect.bottom());
    return std::ceil(bottom + 8 + kButtonHeight + kPad);
}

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
        const Face face = faceOf(r, text, option.font);
        if (!face.icon.isEmpty())
            icon.paint(*painter, face.icon, ink, 16);
        paintLine(painter, face.words, text, f.button, ink);
    };
    button(QStringLiteral("view"), QStringLiteral("View"), MaterialIcon(0xe8f4), kCardBlue, false);
    if (TestRules::idOf(record))
        button(QStringLiteral("delete"), QStringLiteral("Delete"), MaterialIcon(0xe872), kCardRed, true);
    painter->restore();
}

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
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setSpacing(0);
    setMouseTracking(true);
    // Always there, so the columns are worked out on the width they get (a
    // flow that wraps keeps room for a bar that may come).
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setSingleStep(24);
    viewport()->setAttribute(Qt::WA_Hover);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    m_delegate = new TestCardDelegate(this);
    setItemDelegate(m_delegate);
}

int ExamCardGrid::columnsFor(int windowWidth)
{
    return windowWidth < 450 ? 1 : windowWidth < 768 ? 2 : 3;
}

double ExamCardGrid::ratioFor(int windowWidth)
{
    return windowWidth < 450 ? 1.2 : 0.9;
}

int ExamCardGrid::gapFor(int windowWidth)
{
    return windowWidth < 450 ? 8 : 12;
}

void ExamCardGrid::setModel(QAbstractItemModel *model)
{
    QListView::setModel(model);
    if (!model)
        return;
    // The cards' height follows what they hold.
    connect(model, &QAbstractItemModel::modelReset, this, &ExamCardGrid::relayout);
    connect(model, &QAbstractItemModel::layoutChanged, this, &ExamCardGrid::relayout);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ExamCardGrid::relayout);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ExamCardGrid::relayout);
    connect(model, &QAbstractItemModel::dataChanged, this, &ExamCardGrid::relayout);
    relayout();
}

QPoint ExamCardGrid::buttonCentre(int row, const QString &key) const
{
    return m_delegate->buttonRect(visualRect(model()->index(row, 0)), key).center().toPoint();
}

void ExamCardGrid::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    relayout();
}

void ExamCardGrid::relayout()
{
    const int windowWidth = window()->width();
    m_columns = columnsFor(windowWidth);
    const int gap = gapFor(windowWidth);
    m_delegate->setSmall(windowWidth < 450);
    // Each cell holds a card and half a gap on every side.
    const int cell = qMax(120, (viewport()->width() - 1) / m_columns);
    const int cardWidth = cell - gap;
    // The ratio, unless a card's rows need more: none is left out.
    int cardHeight = int(cardWidth / ratioFor(windowWidth));
    if (QAbstractItemModel *m = model())
        for (int row = 0; row < m->rowCount(); ++row)
            cardHeight = qMax(cardHeight, int(m_delegate->heightNeeded(
                                              cardWidth, m->index(row, 0).data(ListModel::RecordRole).toJsonObject(), font())));
    const QSize size(cell, cardHeight + gap);
    CardDelegate::Look look = m_delegate->look();
    look.margins = QMarginsF(gap / 2.0, gap / 2.0, gap / 2.0, gap / 2.0);
    look.cell = size;
    m_delegate->setLook(look);
    if (size == gridSize())
        return;
    setGridSize(size);
    doItemsLayout();
}

#include "moc_test_cards.cpp"
