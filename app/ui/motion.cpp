#include "motion.h"

#include "core/clock.h"

#include <QEvent>
#include <QPainter>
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
        if (m_backdrop)
            m_backdrop(p, rect());
        if (m_frame.opacity <= 0 || m_frame.scale <= 0)
            return;
        const QPixmap picture = m_target->grab();
        p.setOpacity(m_frame.opacity);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(m_frame.offset);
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

QVariantAnimation *play(QObject *owner, int durationMs, const QEasingCurve &curve, std::function<void(qreal)> step,
                        std::function<void()> done)
{
    auto *animation = new QVariantAnimation(owner);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(curve);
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
