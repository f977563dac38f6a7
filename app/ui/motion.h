#pragma once
#include <QEasingCurve>
#include <QPointF>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QWidget>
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

// Scales what `p` paints next by `scale` about the centre of `box`.
void scaleAbout(QPainter &p, const QRectF &box, qreal scale);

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

// A block that comes into place each time it is shown: drawn `rise` pixels
// lower and moving up along an ease-out cubic over its duration, fading in
// too where the look says so. The block stays live and usable throughout: a
// moving one is moved, a fading one is covered by an overlay that paints the
// page's ground and the block's picture at each frame's opacity (no graphics
// effect on the widget). It takes the size its child asks for.
class EntranceBox : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        int durationMs = 450;
        qreal rise = 28;
        bool fades = false;
        // The profit and loss pages' blocks: 450 + 120 x index ms, 28 px up.
        static Look reveal(int index);
        // The salary pages' rows and sections: 280 + 45 x min(index, 8) ms,
        // 14 px up, fading in.
        static Look fadeIn(int index);
    };
    EntranceBox(QWidget *child, Look look, QWidget *parent = nullptr);
    ~EntranceBox() override;

    QWidget *child() const { return m_child; }
    const Look &look() const { return m_look; }
    // 0 as it starts, 1 at rest.
    qreal progress() const { return m_t; }
    bool isMoving() const { return m_moving; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void settle();
    QPointer<QWidget> m_child;
    QPointer<QObject> m_fade; // the fade's animation, which goes with our children
    Look m_look;
    qreal m_t = 1;
    bool m_moving = false;
};
