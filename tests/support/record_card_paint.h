#pragma once
// A record card as its grid paints it, onto a device that notes where.
#include "drawn_places.h"
#include "ui/records/record_cards.h"

#include <QPainter>
#include <QStyleOptionViewItem>

// What the grid paints card `row` with.
inline QStyleOptionViewItem cardOption(RecordCardGrid *grid, int row = 0)
{
    QStyleOptionViewItem option;
    option.initFrom(grid->viewport());
    option.font = grid->font();
    option.rect = grid->visualRect(grid->model()->index(row, 0));
    return option;
}

// A card painted where its words' places are recorded.
inline void paintCard(DrawnPlacesDevice &device, RecordCardDelegate *cards, const QStyleOptionViewItem &option,
                      const QModelIndex &index)
{
    QPainter painter(&device);
    cards->paint(&painter, option, index);
}
