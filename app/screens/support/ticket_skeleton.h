#pragma once
#include "support_desks.h"
#include "ui/shimmer.h"

#include <QLinearGradient>
#include <QList>
#include <QRectF>
#include <QWidget>

// The placeholder of the ticket page while its first load runs: the filter
// panel and the desk's number of cards drawn as blocks on panels, every
// block swept by a band of light once per cycle where the desk says so.
// One painted widget (the page scrolls it where the kind's does).
class TicketSkeleton : public ShimmerView
{
    Q_OBJECT
public:
    explicit TicketSkeleton(const Support::Desk &desk, QWidget *parent = nullptr);

    static constexpr int kCycleMs = 1500;
    // How a kind draws its placeholder: the frosted panels under the page's
    // own bar (every block swept); a bar of its own in the kind's ink over a
    // white panel and plain cards (gym); a taller bar of its own over white
    // rounded boxes whose message stands in a grey box (institute).
    enum class Look { Glass, Cards, Boxes };
    static Look lookOf(const Support::Desk &desk);
    struct Block
    {
        QRectF rect;
        qreal radius = 8;
        bool onBar = false; // white, see-through, on the bar's ink
    };
    struct Layout
    {
        QList<QRectF> panels; // the filter panel, then one per card
        QList<QRectF> boxes;  // grey boxes inside the cards (the messages)
        QList<Block> blocks;
    };
    // The placeholder page of the desk: this alone on the glass look (under
    // the page's own bar), else the look's own bar over it in a scroll view.
    static QWidget *page(const Support::Desk &desk);
    Look look() const { return m_look; }
    // What stands where at a width.
    static Layout layoutFor(qreal width, int cards = 4, Look look = Look::Glass);
    Layout layout() const;
    // Three swept 24 x 24 blocks standing for the page's own bar buttons (the glass look).
    static QWidget *barStandIn();
    // The blocks on the look's own bar (none on the glass look).
    static QList<Block> barBlocks(qreal width, Look look);
    // The fill of a block at phase `t` (0 to 1 of a cycle): grey, light in
    // the middle and grey again; the light stands at the block's centre at
    // 0 and leaves it to the left by the cycle's end.
    static QLinearGradient sweep(const QRectF &block, qreal t);

private:
    Look m_look;
    int m_cards;
};
