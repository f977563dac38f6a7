#pragma once
// Where a painted card's button lies, to press it as the pointer does.
#include "ui/cards/list_cards.h"

#include <QPoint>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <functional>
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

// Where the first card's buttons stand once the window is sized so that
// `room` lies across them (the card inside its cell's margins, less its own
// 16 at each side): `room` as reached, and the buttons' tops in `keys` order.
struct ButtonRows
{
    int room = 0;
    QList<int> tops;
    bool oneRow() const { return !tops.isEmpty() && QSet<int>(tops.begin(), tops.end()).size() == 1; }
    // The first two above the other two.
    bool twoByTwo() const { return tops.size() == 4 && tops[0] == tops[1] && tops[2] == tops[3] && tops[2] > tops[0]; }
};
inline ButtonRows buttonRowsAt(ListCards::List *list, QWidget *window, int room, const QStringList &keys,
                               const std::function<void()> &settle)
{
    const QMarginsF margins = list->delegate()->look().margins;
    const auto roomNow = [&] {
        return int(list->visualRect(list->model()->index(0, 0)).width() - margins.left() - margins.right()) - 32;
    };
    for (int tries = 0; tries < 4 && roomNow() != room; ++tries) {
        window->resize(window->width() + room - roomNow(), window->height());
        settle();
    }
    ButtonRows rows;
    rows.room = roomNow();
    for (const QString &key : keys)
        if (const std::optional<QPoint> at = buttonPoint(list, 0, key))
            rows.tops << at->y();
    return rows;
}

// The rows of cases for a card whose four buttons stand in one row from 400
// across them: the room, and whether they stand in one row.
inline void buttonRowsFrom400Cases()
{
    QTest::addColumn<int>("room");
    QTest::addColumn<bool>("oneRow");
    QTest::newRow("399") << 399 << false;
    QTest::newRow("400") << 400 << true;
    QTest::newRow("430") << 430 << true;
    QTest::newRow("800") << 800 << true;
}

// What is wrong with the first card's view, download, share and delete at
// `room` (empty: one row where `oneRow`, else two rows of two).
inline QString buttonRowsWrong(ListCards::List *list, QWidget *window, int room, bool oneRow, const std::function<void()> &settle)
{
    const ButtonRows rows = buttonRowsAt(list, window, room, {"view", "download", "share", "delete"}, settle);
    if (rows.room != room)
        return QStringLiteral("room %1, not %2").arg(rows.room).arg(room);
    if (rows.tops.size() != 4)
        return QStringLiteral("%1 buttons found").arg(rows.tops.size());
    if (oneRow ? !rows.oneRow() : !rows.twoByTwo())
        return oneRow ? QStringLiteral("not in one row") : QStringLiteral("not two rows of two");
    return {};
}
