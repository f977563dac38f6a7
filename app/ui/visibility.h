#pragma once
#include <QList>
#include <QRect>
#include <QRegion>

class QWidget;

// What of a widget a person can see: it is shown, inside its window and
// every parent that clips it (a scroll area's viewport above all), and not
// under a widget stacked above it (a later sibling of it or of any of its
// parents: a panel, an overlay, a message bar) nor behind an open modal
// window. Message bars use it to keep clear of buttons; tests use it to
// check that a message is seen, not only that its text was set.
namespace Visibility {

struct Sight
{
    enum class Problem { None, Hidden, Clipped, Covered, BehindModal };
    Problem problem = Problem::None;
    // The hidden widget, the parent that cuts it off, the widget over it, or
    // the modal window: the first one met, from the widget outwards.
    const QWidget *by = nullptr;
    QRect rect;   // the whole widget, in its window's coordinates
    QRegion seen; // the part that shows, in its window's coordinates
    bool whole() const { return problem == Problem::None; }
};

// `ignore`: widgets that do not count as cover (the caller's own).
Sight of(const QWidget *widget, const QList<const QWidget *> &ignore = {});

// Whether `parent` is the viewport of a scroll area.
bool isViewport(const QWidget *parent);

} // namespace Visibility
