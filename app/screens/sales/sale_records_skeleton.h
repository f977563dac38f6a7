#pragma once
#include "ui/shimmer.h"

// The hotel's sales page while its first answer (or a delete) is awaited:
// light grey blocks in the shapes of what comes, a band of light sweeping
// over them: the figures' four cards (one row from 600 wide, else two by
// two), the period's card with its five buttons and two days, and the
// sales as a head and five rows (from 600 wide) or as five cards.
namespace SaleRecordsSkeleton {
ShimmerShape shapeAt(qreal width);
ShimmerView *make(QWidget *parent = nullptr);
} // namespace SaleRecordsSkeleton
