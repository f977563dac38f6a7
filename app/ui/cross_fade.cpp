#include "cross_fade.h"

#include "core/clock.h"

#include <QPainter>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

namespace {

class FadeOverlay : public QWidget
{
public:
    FadeOverlay(QWidget *parent, const QPixmap &picture)
        : QWidget(parent)
        , m_picture(picture)
    {
        setObjectName(QStringLiteral("crossFade"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(m_opacity);
        p.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    qreal m_opacity = 1.0;
};

} // namespace

void CrossFade::swap(QWidget *from, QWidget *to, int durationMs)
{
    swap(from, to, QPixmap(), durationMs);
}

void CrossFade::swap(QWidget *from, QWidget *to, const QPixmap &kept, int durationMs)
{
    QWidget *parent = from->parentWidget();
    const bool onScreen = parent && from->isVisible() && !from->rect().isEmpty();
    const QPixmap picture = !onScreen ? QPixmap() : !kept.isNull() ? kept : from->grab();
    const QRect where = from->geometry();
    from->hide();
    to->show();
    if (picture.isNull())
        return;
    auto *overlay = new FadeOverlay(parent, picture);
    overlay->setGeometry(where);
    overlay->show();
    overlay->raise();
    auto *fade = new QVariantAnimation(overlay);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    fade->setDuration(qMax(1, Timing::scaled(durationMs)));
    QObject::connect(fade, &QVariantAnimation::valueChanged, overlay,
                     [overlay](const QVariant &value) { overlay->setOpacity(value.toReal()); });
    QObject::connect(fade, &QVariantAnimation::finished, overlay, &QObject::deleteLater);
    fade->start();
}
