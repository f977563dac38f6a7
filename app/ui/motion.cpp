/*
 * Animates a widget either by moving it or by laying over it an overlay that draws a fresh picture
 * of it, faded, shifted or scaled. Both ways run on play, which feeds a step callback progress
 * from 0 to 1; overLive adds the overlay. EntranceBox wraps a child, picks one of the two as it is
 * shown, and then settles the child in its place.
 */
#include "motion.h"

#include "core/clock.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace Motion {

namespace {

// Covers the live widget while it moves; its picture is taken again at every
// frame, so spinners and changes inside it show.
class LiveOverlay : public QWidget
{
public:
    // The overlay is the target's sibling, not its child, so a picture grabbed of the target never
    // holds the overlay, and the target's geometry fits it unchanged.
    LiveOverlay(QWidget *target, Backdrop backdrop)
        : QWidget(target->parentWidget())
        , m_target(target)
        , m_backdrop(std::move(backdrop))
    {
        setObjectName(QStringLiteral("motionOverlay"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        target->installEventFilter(this);
        follow();
        show();
        raise();
    }
    void setFrame(const Frame &frame)
    {
        m_frame = frame;
        update();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_target && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            follow();
        else if (watched == m_target && event->type() == QEvent::Hide)
            hide();
        else if (watched == m_target && event->type() == QEvent::Show)
            show();
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        if (!m_target)
            return;
        QPainter p(this);
        // Painted even at opacity 0: an opaque backdrop hides the real widget underneath, which
        // would otherwise show behind its moving picture.
        if (m_backdrop)
            m_backdrop(p, rect());
        if (m_frame.opacity <= 0 || m_frame.scale <= 0)
            return;
        const QPixmap picture = m_target->grab();
        p.setOpacity(m_frame.opacity);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(m_frame.offset);
        // The offset comes before the scale, so it stays in unscaled pixels. The middle stays
        // fixed: at 0.5 a 200 wide picture runs from 50 to 150.
        if (m_frame.scale != 1.0) {
            p.translate(width() / 2.0, height() / 2.0);
            p.scale(m_frame.scale, m_frame.scale);
            p.translate(-width() / 2.0, -height() / 2.0);
        }
        p.drawPixmap(0, 0, picture);
    }

private:
    void follow()
    {
        if (m_target)
            setGeometry(m_target->geometry());
    }
    QPointer<QWidget> m_target;
    Backdrop m_backdrop;
    Frame m_frame{0.0, 0.0, {}};
};

} // namespace

QEasingCurve easeIn()
{
    // The common "ease-in" cubic: slow start, full speed at the end.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0.0), QPointF(1.0, 1.0), QPointF(1.0, 1.0));
    return curve;
}

QEasingCurve easeOutCubic() { return QEasingCurve(QEasingCurve::OutCubic); }

void scaleAbout(QPainter &p, const QRectF &box, qreal scale)
{
    const QPointF centre = box.center();
    p.translate(centre);
    p.scale(scale, scale);
    p.translate(-centre);
}

// Calls `step(0.0)` before it returns, so what the step touches must be ready by then. If `owner`
// dies first, the animation goes with it and `done` is not called.
QVariantAnimation *play(QObject *owner, int durationMs, const QEasingCurve &curve, std::function<void(qreal)> step,
                        std::function<void()> done)
{
    auto *animation = new QVariantAnimation(owner);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(curve);
    // At least 1 ms: a duration scaled to 0 would finish inside start(), before the caller holds
    // the animation.
    animation->setDuration(qMax(1, Timing::scaled(durationMs)));
    step(0.0);
    QObject::connect(animation, &QVariantAnimation::valueChanged, animation,
                     [step](const QVariant &value) { step(value.toReal()); });
    QObject::connect(animation, &QVariantAnimation::finished, animation, [animation, step, done] {
        step(1.0);
        if (done)
            done();
        animation->deleteLater();
    });
    animation->start();
    return animation;
}

// Returns null when the target has no parent to hold the overlay. Progress is linear, so `frameAt`
// does its own easing.
QVariantAnimation *overLive(QWidget *target, int durationMs, std::function<Frame(qreal)> frameAt, Backdrop backdrop,
                            std::function<void(qreal)> step)
{
    if (!target || !target->parentWidget())
        return nullptr;
    auto *overlay = new LiveOverlay(target, std::move(backdrop));
    const QPointer<LiveOverlay> alive(overlay);
    return play(
        overlay, durationMs, QEasingCurve::Linear,
        [overlay, frameAt, step](qreal t) {
            overlay->setFrame(frameAt(t));
            if (step)
                step(t);
        },
        [alive] {
            if (alive)
                alive->deleteLater();
        });
}

} // namespace Motion

EntranceBox::Look EntranceBox::Look::reveal(int index)
{
    return {450 + 120 * qMax(0, index), 28, false};
}

EntranceBox::Look EntranceBox::Look::fadeIn(int index)
{
    // The index counts up to 8 only: index 3 takes 415 ms, index 8 and above 640 ms.
    return {280 + 45 * qBound(0, index, 8), 14, true};
}

EntranceBox::EntranceBox(QWidget *child, Look look, QWidget *parent) : QWidget(parent), m_child(child), m_look(look)
{
    setObjectName(QStringLiteral("entrance"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    setSizePolicy(child->sizePolicy());
}

EntranceBox::~EntranceBox()
{
    // Our children go after this destructor: the fade's end must not settle a box that is no more.
    if (m_fade)
        disconnect(m_fade, nullptr, this, nullptr);
}

// A show during the motion changes nothing; one after it has settled plays the entrance again.
void EntranceBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_moving || !m_child)
        return;
    m_moving = true;
    m_t = 0;
    const QPointer<EntranceBox> self(this);
    if (m_look.fades) {
        const QEasingCurve curve = Motion::easeOutCubic();
        const qreal rise = m_look.rise;
        const QColor ground = palette().color(QPalette::Window);
        QVariantAnimation *motion = Motion::overLive(
            m_child, m_look.durationMs,
            [curve, rise](qreal t) {
                // At t 0.5 this is 1 - 0.125 = 0.875: the picture has that opacity and, with a
                // rise of 14, sits 1.75 px low.
                const qreal eased = curve.valueForProgress(t);
                return Motion::Frame{eased, 1.0, QPointF(0, (1 - eased) * rise)};
            },
            [ground](QPainter &painter, const QRect &area) { painter.fillRect(area, ground); },
            [this](qreal t) { m_t = t; });
        if (!motion) {
            settle();
            return;
        }
        m_fade = motion;
        // Waits for the animation's destruction rather than its finish, so the box also settles
        // when the overlay is deleted early.
        connect(motion, &QObject::destroyed, this, [self] {
            if (self)
                self->settle();
        });
        return;
    }
    // Here the real child moves off its layout position, and m_t holds eased progress, where the
    // fade stores it linear.
    Motion::play(
        this, m_look.durationMs, Motion::easeOutCubic(),
        [this](qreal t) {
            m_t = t;
            if (m_child)
                m_child->move(0, qRound((1 - t) * m_look.rise));
        },
        [self] {
            if (self)
                self->settle();
        });
}

// The layout has no margins, so (0, 0) is the child's resting place.
void EntranceBox::settle()
{
    m_moving = false;
    m_t = 1;
    if (m_child)
        m_child->move(0, 0);
}

#include "moc_motion.cpp"
