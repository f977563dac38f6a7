#pragma once
#include "support_desks.h"
#include "ui/shimmer.h"

#include <QLinearGradient>
#include <QList>
#include <QRectF>
#include <QWidget>

// The placeholder of the ticket page while its first load runs: the filter
// panel and the desk's number of cards drawn as blocks on translucent
// panels, every block swept by a band of light once per cycle where the
// desk says so. One painted widget; it does not scroll.
class TicketSkeleton : public ShimmerView
{
    Q_OBJECT
public:
    explicit TicketSkeleton(const Support::Desk &desk, QWidget *parent = nullptr);

    static constexpr int kCycleMs = 1500;
    struct Block
    {
        QRectF rect;
        qreal radius = 8;
    };
    struct Layout
    {
        QList<QRectF> panels; // the filter panel, then one per card
        QList<Block> blocks;
    };
    // What stands where at a width.
    static Layout layoutFor(qreal width, int cards = 4);
    // The fill of a block at phase `t` (0 to 1 of a cycle): grey, light in
    // the middle and grey again; the light stands at the block's centre at
    // 0 and leaves it to the left by the cycle's end.
    static QLinearGradient sweep(const QRectF &block, qreal t);
};
