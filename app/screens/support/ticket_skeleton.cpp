#include "ticket_skeleton.h"

#include "ui/glass/glass_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Grey, light in the middle, grey: the light at the block's centre at the
// start of a cycle, gone out to the left by its end.
const ShimmerSweep kSweep{ShimmerSweep::band(QColor(0xE2, 0xE8, 0xF0), QColor(0xF7, 0xFA, 0xFC)), -1, -2, 1, -2,
                          TicketSkeleton::kCycleMs};
constexpr qreal kSkeletonSide = 16;
// The still looks' blocks: one flat light grey; on the bar, white seen through.
const QColor kStillGrey(0xE0, 0xE0, 0xE0);
const QColor kMessageBox(0xF5, 0xF5, 0xF5);

QGradientStops flat(const QColor &c)
{
    return ShimmerSweep::band(c, c);
}

// The kind's own bar standing in for the page's: its height, and its blocks.
struct BarShape
{
    qreal height = 0;
    qreal radius = 0; // of its lower corners
    QColor blockColor;
    QList<TicketSkeleton::Block> blocks;
};

BarShape barFor(qreal width, TicketSkeleton::Look look)
{
    BarShape bar;
    using Block = TicketSkeleton::Block;
    if (look == TicketSkeleton::Look::Cards) {
        // The title's block in the middle, two round marks at the right.
        bar.height = 56;
        bar.radius = 12;
        bar.blockColor = QColor(255, 255, 255, 102);
        bar.blocks << Block{QRectF((width - 140) / 2, 19, 140, 18), 4, true};
        for (int i = 0; i < 2; ++i)
            bar.blocks << Block{QRectF(width - 16 - 24 - i * (24 + 12), 16, 24, 24), 12, true};
    } else if (look == TicketSkeleton::Look::Boxes) {
        // A mark and the title at the left, three buttons at the right.
        bar.height = 60;
        bar.blockColor = QColor(255, 255, 255, 77);
        bar.blocks << Block{QRectF(16, 16, 28, 28), 6, true} << Block{QRectF(16 + 28 + 16, 21, 140, 18), 6, true};
        for (int i = 0; i < 3; ++i)
            bar.blocks << Block{QRectF(width - 16 - 26 - i * (26 + 12), 17, 26, 26), 6, true};
    }
    return bar;
}

// The blocks of one row from `x`, each its width, `gap` apart.
void row(QList<TicketSkeleton::Block> &out, qreal x, qreal y, const QList<qreal> &widths, qreal height, qreal radius,
         qreal gap = 8)
{
    for (const qreal w : widths) {
        out << TicketSkeleton::Block{QRectF(x, y, w, height), radius};
        x += w + gap;
    }
}

// One placeholder card's rows, by the kind's sizes: the title and its
// badge, the date's mark and line, the message's label and block (or its
// box of two lines), the footer's line and button.
struct CardSizes
{
    qreal title = 0; // 0: across the width the badge leaves
    qreal titleHeight = 18, badge = 70, badgeHeight = 24, titleGap = 12;
    qreal dateMark = 4, date = 120, dateHeight = 12;
    qreal message = 60;
    // The message as a grey box of two lines: their height, the second's width.
    bool messageBox = false;
    qreal boxLine = 12, boxLineTwo = 200;
    qreal foot = 80, footHeight = 12, button = 80, buttonHeight = 30;
    qreal radius = 4;
};

void placeholderCard(TicketSkeleton::Layout &l, qreal left, qreal inner, qreal &y, const CardSizes &z)
{
    using Block = TicketSkeleton::Block;
    const QRectF c(left, y, inner,
                   16 + z.badgeHeight + z.titleGap + 14 + 14 + 14 + 8 + z.message + 14 + z.buttonHeight + 16);
    l.panels << c;
    const qreal cx = c.left() + 16, cw = c.width() - 32;
    qreal cy = c.top() + 16;
    const qreal title = z.title > 0 ? std::min<qreal>(z.title, cw - 90) : std::max<qreal>(40, cw - z.badge - 16);
    l.blocks << Block{QRectF(cx, cy + (z.badgeHeight - z.titleHeight) / 2, title, z.titleHeight), z.radius}
             << Block{QRectF(cx + cw - z.badge, cy, z.badge, z.badgeHeight), 12};
    cy += z.badgeHeight + z.titleGap;
    l.blocks << Block{QRectF(cx, cy, 14, 14), z.dateMark}
             << Block{QRectF(cx + 22, cy + (14 - z.dateHeight) / 2, std::min<qreal>(z.date, cw - 22), z.dateHeight), z.radius};
    cy += 14 + 14;
    l.blocks << Block{QRectF(cx, cy, 100, 14), z.radius};
    cy += 14 + 8;
    const QRectF message(cx, cy, cw, z.message);
    if (z.messageBox) {
        l.boxes << message;
        const qreal second = message.top() + 12 + z.boxLine + 8;
        l.blocks << Block{QRectF(message.left() + 12, message.top() + 12, message.width() - 24, z.boxLine), z.radius}
                 << Block{QRectF(message.left() + 12, second, std::min<qreal>(z.boxLineTwo, message.width() - 24), z.boxLine),
                          z.radius};
    } else {
        l.blocks << Block{message, z.radius + 4};
    }
    cy += z.message + 14;
    l.blocks << Block{QRectF(cx, cy + (z.buttonHeight - z.footHeight) / 2, z.foot, z.footHeight), z.radius}
             << Block{QRectF(cx + cw - z.button, cy, z.button, z.buttonHeight), 8};
    y = c.bottom() + 12;
}

// A filter panel of label blocks beside their chips (each row: the label's
// width, then the chips'), then the range's label beside its fields, the
// "to" between them where `to`, and Apply.
void besideFilter(TicketSkeleton::Layout &l, qreal left, qreal inner, qreal &y, const QList<QList<qreal>> &chipRows,
                  qreal labelGap, bool to)
{
    using Block = TicketSkeleton::Block;
    const QRectF panel(left, y, inner, 16 + 32 + 12 + 32 + 12 + 36 + 16);
    l.panels << panel;
    const qreal px = panel.left() + 16, pw = panel.width() - 32;
    qreal ry = panel.top() + 16;
    for (const QList<qreal> &chips : chipRows) {
        qreal x = px;
        // A chip the panel has no room for at a phone's width is left out.
        for (int i = 0; i < chips.size() && x + chips.at(i) <= px + pw; ++i) {
            l.blocks << Block{QRectF(x, ry + (i ? 0 : 8), chips.at(i), i ? 32 : 16), i ? 16.0 : 8.0};
            x += chips.at(i) + (i ? 8 : labelGap);
        }
        ry += 32 + 12;
    }
    l.blocks << Block{QRectF(px, ry + 10, 130, 16), 8};
    const qreal fixed = to ? 30 + 70 + 3 * 8 : 70 + 2 * 8;
    const qreal field = std::max<qreal>(40, (pw - 130 - labelGap - fixed) / 2);
    row(l.blocks, px + 130 + labelGap, ry, to ? QList<qreal>{field, 30, field, 70} : QList<qreal>{field, field, 70}, 36, 8);
    y = panel.bottom() + 12;
}

// The frosted panels of the glass look, the filter panel and the cards.
void glassLayout(TicketSkeleton::Layout &l, qreal left, qreal inner, int cards)
{
    qreal y = 12;
    besideFilter(l, left, inner, y, {{90, 90, 90, 80}, {90, 70, 80, 90}}, 20, true);
    // The cards: title and badge, date, the message label and box, footer.
    for (int i = 0; i < cards; ++i)
        placeholderCard(l, left, inner, y, {.title = 180, .titleHeight = 20, .titleGap = 10, .date = 140, .dateHeight = 14, .message = 60,
                                 .messageBox = true, .boxLine = 14, .boxLineTwo = 220, .foot = 90, .footHeight = 14, .button = 100, .buttonHeight = 34, .radius = 6});
}

// The gym's: a white panel of captions over their chips and the range,
// then cards whose message is one tall block.
void cardsLayout(TicketSkeleton::Layout &l, qreal left, qreal inner, int cards)
{
    using Block = TicketSkeleton::Block;
    qreal y = 12;
    const QRectF panel(left, y, inner, 16 + 2 * (14 + 10 + 30 + 14) + 14 + 10 + 38 + 16);
    l.panels << panel;
    const qreal px = panel.left() + 16, pw = panel.width() - 32;
    qreal ry = panel.top() + 16;
    for (const qreal caption : {qreal(100), qreal(120)}) {
        l.blocks << Block{QRectF(px, ry, caption, 14), 4};
        ry += 14 + 10;
        row(l.blocks, px, ry, {70, 70, 70}, 30, 16);
        ry += 30 + 14;
    }
    l.blocks << Block{QRectF(px, ry, 140, 14), 4};
    ry += 14 + 10;
    const qreal field = std::max<qreal>(40, (pw - 30 - 70 - 24) / 2);
    row(l.blocks, px, ry, {field, 30, field, 70}, 38, 6);
    y = panel.bottom() + 12;
    for (int i = 0; i < cards; ++i)
        placeholderCard(l, left, inner, y, {.title = 160, .dateMark = 7});
}

// The institute's: label blocks beside their chips, then white boxes whose
// message is two lines in a grey box.
void boxesLayout(TicketSkeleton::Layout &l, qreal left, qreal inner, int cards)
{
    qreal y = 12;
    besideFilter(l, left, inner, y, {{80, 80, 90, 70}, {90, 60, 70, 90}}, 16, false);
    for (int i = 0; i < cards; ++i)
        placeholderCard(l, left, inner, y, {.badgeHeight = 22, .dateMark = 8, .date = 160, .message = 56, .messageBox = true, .foot = 100,
                                 .button = 90, .buttonHeight = 32, .radius = 8});
}

// The page's panels (with a faint shadow of the desk's ink) and blocks.
ShimmerShape ticketSkeletonShape(qreal width, int cards, TicketSkeleton::Look look, const QColor &ink)
{
    const TicketSkeleton::Layout l = TicketSkeleton::layoutFor(width, cards, look);
    const bool glass = look == TicketSkeleton::Look::Glass;
    ShimmerShape shape;
    for (const QRectF &rect : l.panels) {
        ShimmerShape::Panel panel;
        panel.rect = rect;
        if (glass) {
            panel.radius = 20;
            panel.fill = QColor(255, 255, 255, 170);
            panel.edge = QColor(255, 255, 255, 230);
            panel.shadow = QColor(ink.red(), ink.green(), ink.blue(), 10);
        } else {
            // A white card lifted by a soft shadow.
            panel.radius = look == TicketSkeleton::Look::Cards ? 12 : 16;
            panel.fill = Qt::white;
            panel.edge = look == TicketSkeleton::Look::Cards ? QColor(0xEE, 0xEE, 0xEE) : QColor(0, 0, 0, 0);
            panel.shadow = QColor(0, 0, 0, look == TicketSkeleton::Look::Cards ? 18 : 10);
            panel.shadowDy = 2;
        }
        shape.panels.append(panel);
        shape.height = std::max(shape.height, rect.bottom() + 12);
    }
    for (const QRectF &box : l.boxes)
        shape.panels.append(ShimmerShape::Panel{box, 8, kMessageBox, QColor(0, 0, 0, 0)});
    for (const TicketSkeleton::Block &b : l.blocks)
        shape.blocks.append({b.rect, b.radius, glass ? QGradientStops{} : flat(kStillGrey)});
    return shape;
}

} // namespace

TicketSkeleton::Look TicketSkeleton::lookOf(const Support::Desk &desk)
{
    if (desk.tickets.placeholderSweeps)
        return Look::Glass;
    return desk.tickets.glass ? Look::Boxes : Look::Cards;
}

TicketSkeleton::TicketSkeleton(const Support::Desk &desk, QWidget *parent)
    : ShimmerView(kSweep,
                  [ink = desk.tickets.primary, cards = desk.tickets.placeholderCards, look = lookOf(desk)](qreal w) {
                      return ticketSkeletonShape(w, cards, look, ink);
                  },
                  parent)
    , m_look(lookOf(desk))
    , m_cards(desk.tickets.placeholderCards)
{
    setObjectName(QStringLiteral("ticketsSkeleton"));
    setStill(!desk.tickets.placeholderSweeps);
}

QWidget *TicketSkeleton::page(const Support::Desk &desk)
{
    auto *skeleton = new TicketSkeleton(desk);
    if (skeleton->look() == Look::Glass)
        return skeleton; // under the page's own bar; its four cards do not scroll
    // A bar of its own in the kind's ink, over the panels, which scroll.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ticketsSkeletonPage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const Look look = skeleton->look();
    const QColor ink = desk.tickets.primary;
    ShimmerSweep still;
    still.stops = flat(kStillGrey);
    auto *bar = new ShimmerView(still, [look, ink](qreal w) {
        const BarShape b = barFor(w, look);
        ShimmerShape shape;
        // The upper corners above the view: only the lower ones round.
        shape.panels.append(ShimmerShape::Panel{QRectF(0, -b.radius, w, b.height + b.radius), b.radius, ink,
                                                QColor(0, 0, 0, 0)});
        for (const Block &block : b.blocks)
            shape.blocks.append({block.rect, block.radius, flat(b.blockColor)});
        shape.height = b.height;
        return shape;
    });
    bar->setObjectName(QStringLiteral("ticketsSkeletonBar"));
    bar->setStill(true);
    bar->setFixedHeight(int(barFor(400, look).height));
    column->addWidget(bar);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("ticketsSkeletonScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll view asks the policy whether the height follows the width.
    QSizePolicy policy = skeleton->sizePolicy();
    policy.setHeightForWidth(true);
    skeleton->setSizePolicy(policy);
    scroll->setWidget(skeleton);
    Glass::makeClear(scroll);
    column->addWidget(scroll, 1);
    return page;
}

QWidget *TicketSkeleton::barStandIn()
{
    constexpr qreal side = 24, gap = 12;
    auto *blocks = new ShimmerView(kSweep, [](qreal) {
        ShimmerShape shape;
        for (int i = 0; i < 3; ++i)
            shape.blocks.append({QRectF(i * (side + gap), 0, side, side), 6, {}});
        shape.height = side;
        return shape;
    });
    blocks->setObjectName(QStringLiteral("ticketsSkeletonActions"));
    // The bar's small gap after its last button kept.
    blocks->setFixedSize(int(3 * side + 2 * gap + 8), int(side));
    blocks->hide();
    return blocks;
}

TicketSkeleton::Layout TicketSkeleton::layout() const
{
    return layoutFor(width(), m_cards, m_look);
}

QList<TicketSkeleton::Block> TicketSkeleton::barBlocks(qreal width, Look look)
{
    return barFor(width, look).blocks;
}

TicketSkeleton::Layout TicketSkeleton::layoutFor(qreal width, int cards, Look look)
{
    Layout l;
    const qreal left = kSkeletonSide, inner = std::max<qreal>(200, width - 2 * kSkeletonSide);
    switch (look) {
    case Look::Glass: glassLayout(l, left, inner, cards); break;
    case Look::Cards: cardsLayout(l, left, inner, cards); break;
    case Look::Boxes: boxesLayout(l, left, inner, cards); break;
    }
    return l;
}

QLinearGradient TicketSkeleton::sweep(const QRectF &block, qreal t)
{
    return kSweep.fill(block, t);
}

#include "moc_ticket_skeleton.cpp"
