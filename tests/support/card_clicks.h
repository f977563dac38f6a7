#pragma once
// Where a painted card's button lies, to press it as the pointer does.
#include "ui/cards/list_cards.h"

#include <QPoint>
#include <optional>

// The first point of the button `key` on card `row` of a fee-card list
// (viewport coordinates); none when the card has no such button.
inline std::optional<QPoint> buttonPoint(ListCards::List *list, int row, const QString &key)
{
    const QModelIndex index = list->model()->index(row, 0);
    QStyleOptionViewItem option;
    option.rect = list->visualRect(index);
    for (int y = option.rect.bottom(); y > option.rect.top(); y -= 2)
        for (int x = option.rect.left(); x < option.rect.right(); x += 4)
            if (list->delegate()->buttonAt(option, index, QPointF(x, y)) == key)
                return QPoint(x, y);
    return std::nullopt;
}
