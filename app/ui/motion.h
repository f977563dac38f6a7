#pragma once
#include <QEasingCurve>
#include <QPointF>
#include <QRect>
#include <functional>

class QObject;
class QPainter;
class QVariantAnimation;
class QWidget;

// Short motions of the UI (entrances, scale-ins, look changes): a value from
// 0 to 1 over a duration on the program's time (Timing::scaled), so tests on
// virtual time never wait for one.
namespace Motion {

// The curves the designs name.
QEasingCurve easeIn();
QEasingCurve easeOutCubic();

// Calls `step` with the eased progress at every frame (0 first, 1 last),
// then `done`. The animation belongs to `owner` and goes with it.
QVariantAnimation *play(QObject *owner, int durationMs, const QEasingCurve &curve, std::function<void(qreal)> step,
                        std::function<void()> done = {});

// One moment of a motion drawn over a live widget: the widget's picture at
// this opacity, scaled about its centre, moved by `offset` pixels.
struct Frame
{
    qreal opacity = 1.0;
    qreal scale = 1.0;
    QPointF offset;
};
// Paints what lies behind the widget, for the part `area` (in the widget's
// own coordinates).
using Backdrop = std::function<void(QPainter &painter, const QRect &area)>;

// Plays a motion over a widget that stays live and usable underneath (no
// graphics effect on it): an overlay that lets the mouse through paints the
// backdrop and the widget's current picture as `frameAt(t)` says, t going
// from 0 to 1 linearly, and goes when the motion ends. `step` hears t too.
QVariantAnimation *overLive(QWidget *target, int durationMs, std::function<Frame(qreal)> frameAt, Backdrop backdrop,
                            std::function<void(qreal)> step = {});

} // namespace Motion
