/*
 * Places a popup menu under a widget in global coordinates, clamped to that widget's window.
 */
#include "menu_placement.h"

#include <QMenu>
#include <QToolButton>

namespace MenuPlacement {

void popupUnder(QMenu *menu, QWidget *anchor, int margin)
{
    const QSize size = menu->sizeHint();
    QWidget *window = anchor->window();
    // QRect's right() is the last pixel inside, hence the + 1 below: in a 400 wide window at x 0,
    // margin 8, a 150 wide menu starts at 242 at most.
    const QRect room = QRect(window->mapToGlobal(QPoint(0, 0)), window->size()).marginsRemoved({margin, margin, margin, margin});
    const QPoint at = anchor->mapToGlobal(QPoint(anchor->width() - size.width(), anchor->height()));
    // Inside the room where it fits; else from the room's left or top.
    menu->popup({qBound(room.left(), at.x(), qMax(room.left(), room.right() + 1 - size.width())),
                 qBound(room.top(), at.y(), qMax(room.top(), room.bottom() + 1 - size.height()))});
}

void openUnder(QToolButton *button, QMenu *menu)
{
    QObject::connect(button, &QToolButton::clicked, menu, [button, menu] { popupUnder(menu, button); });
}

} // namespace MenuPlacement
