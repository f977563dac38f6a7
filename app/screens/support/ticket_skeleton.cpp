#include "ticket_skeleton.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Grey, light in the middle, grey: the light at the block's centre at the
// start of a cycle, gone out to the left by its end.
const ShimmerSweep kSweep{ShimmerSweep::band(QColor(0xE2, 0xE8, 0xF0), QColor(0xF7, 0xFA, 0xFC)), -1, -2, 1, -2,
                          TicketSkeleton::kCycleMs};
constexpr qreal kSkeletonSide = 16;

} // namespace

namespace {

// The page's panels (with a faint shadow of the desk's ink) and blocks.
ShimmerShape ticketSkeletonShape(qreal width, int cards, const QColor &ink)
{
    const TicketSkeleton::Layout l = TicketSkeleton::layoutFor(width, cards);
    ShimmerShape shape;
    for (const QRectF &rect : l.panels) {
        ShimmerShape::Panel panel;
        panel.rect = rect;
        panel.radius = 20;
        panel.fill = QColor(255, 255, 255, 170);
        panel.edge = QColor(255, 255, 255, 230);
        panel.shadow = QColor(ink.red(), ink.green(), ink.blue(), 10);
        panel.shadowDy = 4;
        shape.panels.append(panel);
        shape.height = std::max(shape.height, rect.bottom());
    }
    for (const TicketSkeleton::Block &b : l.blocks)
        shape.blocks.append({b.rect, b.radius});
    return shape;
}

} // namespace

TicketSkeleton::TicketSkeleton(const Support::Desk &desk, QWidget *parent)
    : ShimmerView(kSweep,
                  [ink = desk.tickets.primary, cards = desk.tickets.placeholderCards](qreal w) {
                      return ticketSkeletonShape(w, cards, ink);
                  },
                  parent)
{
    setObjectName(QStringLiteral("ticketsSkeleton"));
    setStill(!desk.tickets.placeholderSweeps);
}

TicketSkeleton::Layout TicketSkeleton::layoutFor(qreal width, int cards)
{
    Layout l;
    const qreal left = kSkeletonSide, inner = std::max<qreal>(200, width - 2 * kSkeletonSide);
    qreal y = 12;
    // The filter panel: two rows of a label and three chips, then the range.
    const QRectF panel(left, y, inner, 16 + 32 + 12 + 32 + 12 + 36 + 16);
    l.panels << panel;
    const qreal px = panel.left() + 16, pw = panel.width() - 32;
    qreal ry = panel.top() + 16;
    for (const QList<qreal> &row : {QList<qreal>{90, 90, 90, 80}, QList<qreal>{90, 70, 80, 90}}) {
        qreal x = px;
        for (int i = 0; i < row.size(); ++i) {
            l.blocks << Block{QRectF(x, ry + (i ? 0 : 8), row.at(i), i ? 32 : 16), i ? 16.0 : 6.0};
            x += row.at(i) + (i ? 8 : 20);
        }
        ry += 32 + 12;
    }
    const qreal fieldWidth = std::max<qreal>(40, (pw - 130 - 20 - 30 - 70 - 24) / 2);
    qreal x = px;
    for (const qreal w : {qreal(130), fieldWidth, qreal(30), fieldWidth, qreal(70)}) {
        const bool label = x == px;
        l.blocks << Block{QRectF(x, ry + (label ? 10 : 0), w, label ? 16 : 36), 8};
        x += w + (label ? 20 : 8);
    }
    y = panel.bottom() + 12;
    // The cards: title and badge, date, the message label and box, footer.
    for (int card = 0; card < cards; ++card) {
        const QRectF c(left, y, inner, 16 + 24 + 10 + 14 + 14 + 14 + 8 + 56 + 14 + 34 + 16);
        l.panels << c;
        const qreal cx = c.left() + 16, cw = c.width() - 32;
        qreal cy = c.top() + 16;
        l.blocks << Block{QRectF(cx, cy + 2, std::min<qreal>(180, cw - 90), 20), 6};
        l.blocks << Block{QRectF(cx + cw - 70, cy, 70, 24), 12};
        cy += 24 + 10;
        l.blocks << Block{QRectF(cx, cy, 14, 14), 4} << Block{QRectF(cx + 22, cy, 140, 14), 6};
        cy += 14 + 14;
        l.blocks << Block{QRectF(cx, cy, 100, 14), 6};
        cy += 14 + 8;
        l.blocks << Block{QRectF(cx, cy, cw, 56), 10};
        cy += 56 + 14;
        l.blocks << Block{QRectF(cx, cy + 10, 90, 14), 6} << Block{QRectF(cx + cw - 100, cy, 100, 34), 8};
        y = c.bottom() + 12;
    }
    return l;
}

QLinearGradient TicketSkeleton::sweep(const QRectF &block, qreal t)
{
    return kSweep.fill(block, t);
}

#include "moc_ticket_skeleton.cpp"
