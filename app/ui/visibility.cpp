/*
 * Finds the part of a widget that shows by starting from its full rectangle and climbing parent by
 * parent to its window, cutting a region to each parent and subtracting what is stacked above.
 * Rectangles are first mapped to the window's coordinates, so areas from different levels can be
 * intersected directly. Modal windows are looked at last, and only when nothing inside the window
 * cuts or covers the widget.
 */
#include "visibility.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QWidget>

namespace Visibility {

namespace {

QRect inWindow(const QWidget *widget, const QWidget *window)
{
    return QRect(widget == window ? QPoint() : widget->mapTo(window, QPoint()), widget->size());
}

// The outermost widget of the chain that is hidden (the one to show).
const QWidget *hiddenOne(const QWidget *widget)
{
    const QWidget *hidden = widget;
    // isHidden() is not set on a widget that is merely inside a hidden parent, hence the climb.
    // When none is hidden, as for a zero-sized widget, the widget itself is returned.
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->isHidden())
            hidden = w;
    return hidden;
}

// An open modal window that `window` is not part of.
const QWidget *modalOver(const QWidget *window)
{
    for (const QWidget *top : QApplication::topLevelWidgets()) {
        if (top == window || !top->isVisible() || !top->isModal())
            continue;
        bool inside = false; // the widget's own window sits in the modal one
        // parentWidget() leads on past window borders here, so a dialog opened from the modal
        // window does not count as behind it.
        for (const QWidget *w = window; w && !inside; w = w->parentWidget())
            inside = w == top;
        if (!inside)
            return top;
    }
    return nullptr;
}

} // namespace

bool isViewport(const QWidget *parent)
{
    const auto *area = parent ? qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

Sight of(const QWidget *widget, const QList<const QWidget *> &ignore)
{
    Sight sight;
    if (!widget)
        return {Sight::Problem::Hidden};
    const QWidget *window = widget->window();
    sight.rect = inWindow(widget, window);
    if (!widget->isVisible() || widget->width() <= 0 || widget->height() <= 0) {
        sight.problem = Sight::Problem::Hidden;
        sight.by = hiddenOne(widget);
        return sight;
    }
    sight.seen = sight.rect;
    const QWidget *clipper = nullptr;
    const QWidget *cover = nullptr;
    // A widget at (10,180) sized 100x30, in a 200x200 parent at the window's origin, keeps 100x20.
    // A sibling above it at (60,190) sized 100x50 then takes 50x10 of that, and 1500 pixels
    // remain.
    for (const QWidget *child = widget; !child->isWindow(); child = child->parentWidget()) {
        const QWidget *parent = child->parentWidget();
        const QRect area = inWindow(parent, window);
        const QRegion inside = sight.seen & area;
        if (!clipper && inside != sight.seen)
            clipper = parent;
        sight.seen = inside;
        // Siblings later in the list are stacked above.
        const QObjectList &siblings = parent->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(child)) + 1; i < siblings.size(); ++i) {
            const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
            if (!above || above->isWindow() || above->isHidden() || ignore.contains(above))
                continue;
            const QRect over = inWindow(above, window) & area;
            if (!sight.seen.intersects(over))
                continue;
            if (!cover)
                cover = above;
            sight.seen -= over;
        }
    }
    // A clip is reported ahead of a cover even when the cover was met first; `seen` has lost both
    // areas by then.
    if (clipper) {
        sight.problem = Sight::Problem::Clipped;
        sight.by = clipper;
    } else if (cover) {
        sight.problem = Sight::Problem::Covered;
        sight.by = cover;
    } else if (const QWidget *modal = modalOver(window)) {
        sight.problem = Sight::Problem::BehindModal;
        sight.by = modal;
    }
    return sight;
}

} // namespace Visibility
