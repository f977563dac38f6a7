/*
 * Works out the grey placeholder shapes of the sales page for a given width and hands them to a
 * shimmer view. shapeAt() lays the sections from the top down with a running y, so a section
 * starts where the one before it ended and the last y becomes the height. make() passes shapeAt
 * itself to the view, so the shape depends on the width alone and no state is kept.
 */
#include "sale_records_skeleton.h"

#include "ui/tokens.h"

#include <cmath>

namespace SaleRecordsSkeleton {

namespace {
constexpr qreal kSkeletonGap = 12; // between the panels, as the page's column
constexpr qreal kSkeletonPad = 16; // inside a panel
constexpr qreal kSkeletonWideFrom = 600;

ShimmerShape::Panel panel(const QRectF &rect) { return {rect, 12, Qt::white, Tokens::border}; }
} // namespace

ShimmerShape shapeAt(qreal width)
{
    ShimmerShape shape;
    const qreal w = qMax<qreal>(0, width), pad = kSkeletonPad, gap = kSkeletonGap;
    const bool wide = w >= kSkeletonWideFrom;
    // A negative width is cut to 0, since narrow cards leave less than nothing for their words: at
    // a width of 100 a card is 44 wide and `words` is -28.
    const auto block = [&shape](qreal x, qreal y, qreal bw, qreal bh) { shape.blocks.append({QRectF(x, y, qMax<qreal>(0, bw), bh), 8}); };
    qreal y = 0;

    // The figures: an icon's square, a title and a value in each card.
    const int columns = wide ? 4 : 2;
    const qreal cardWidth = (w - (columns - 1) * gap) / columns, cardHeight = 64;
    for (int i = 0; i < 4; ++i) {
        const QRectF card((i % columns) * (cardWidth + gap), y + (i / columns) * (cardHeight + gap), cardWidth, cardHeight);
        shape.panels.append(panel(card));
        const qreal words = card.width() - 2 * pad - 28 - 12;
        block(card.left() + pad, card.top() + 18, 28, 28);
        block(card.left() + pad + 40, card.top() + 14, qMin<qreal>(80, words), 10);
        block(card.left() + pad + 40, card.top() + 32, qMin<qreal>(110, words), 18);
    }
    y += (4 / columns) * (cardHeight + gap);

    // The period's card: its title, five buttons (wrapping), two days.
    const qreal inner = qMax<qreal>(0, w - 2 * pad);
    const qreal filterTop = y;
    qreal fy = y + pad;
    block(pad, fy, qMin<qreal>(120, inner), 18);
    fy += 18 + 16;
    const qreal button = qMin<qreal>(90, inner);
    qreal x = pad;
    for (int i = 0; i < 5; ++i) {
        // A button that would pass the right edge starts a new row, but the first in a row never
        // wraps. At 360 wide, three buttons of 90 end at 302 and the fourth would end at 400,
        // beyond 344, so it wraps.
        if (x > pad && x + button > pad + inner) {
            x = pad;
            fy += 28 + 8;
        }
        block(x, fy, button, 28);
        x += button + 8;
    }
    fy += 28 + 16;
    if (wide) {
        const qreal field = (inner - gap) / 2;
        block(pad, fy, field, 36);
        block(pad + field + gap, fy, field, 36);
        fy += 36;
    } else {
        block(pad, fy, inner, 36);
        block(pad, fy + 36 + gap, inner, 36);
        fy += 2 * 36 + gap;
    }
    // The panel is added after its blocks because its height is known only once the buttons have
    // wrapped.
    shape.panels.append(panel(QRectF(0, filterTop, w, fy + pad - filterTop)));
    y = fy + pad + gap;

    // The sales: a head and five rows in one card, or five cards.
    if (wide) {
        const qreal tableTop = y;
        qreal ty = y + pad;
        block(pad, ty, inner, 20);
        ty += 20 + 12;
        for (int i = 0; i < 5; ++i, ty += 16 + 20)
            block(pad, ty, inner, 16);
        // The last row left its gap of 20 behind it, which is taken back before the padding.
        y = ty - 20 + pad;
        shape.panels.append(panel(QRectF(0, tableTop, w, y - tableTop)));
    } else {
        // Must match the steps of cy below: 32 of padding, 16, three lines of 20, 12 and 32 make
        // 152.
        const qreal cardTall = 2 * pad + 16 + 3 * (8 + 12) + 12 + 32;
        for (int i = 0; i < 5; ++i) {
            shape.panels.append(panel(QRectF(0, y, w, cardTall)));
            qreal cy = y + pad;
            const qreal amount = qMin<qreal>(80, inner / 3);
            block(pad, cy, qMin<qreal>(130, inner / 2), 16);
            block(pad + inner - amount, cy, amount, 16);
            cy += 16;
            for (const qreal part : {0.6, 0.45, 0.5}) {
                block(pad, cy + 8, inner * part, 12);
                cy += 8 + 12;
            }
            cy += 12;
            const qreal half = (inner - 8) / 2;
            block(pad, cy, half, 32);
            block(pad + half + 8, cy, half, 32);
            y += cardTall + (i < 4 ? gap : 0);
        }
    }
    shape.height = std::ceil(y);
    return shape;
}

ShimmerView *make(QWidget *parent)
{
    auto *view = new ShimmerView(ShimmerSweep::across(QColor(0xE0, 0xE0, 0xE0), QColor(0xF5, 0xF5, 0xF5), 1500), shapeAt, parent);
    view->setObjectName(QStringLiteral("salesRecordsSkeleton"));
    return view;
}

} // namespace SaleRecordsSkeleton
