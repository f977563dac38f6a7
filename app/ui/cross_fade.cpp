/*
 * Fades a still picture of the old widget out over the new one. swap() takes the picture,
 * exchanges the two widgets at once and leaves an overlay that an animation makes transparent and
 * then deletes. settled() finds such overlays by their object name and running animation, and
 * waits for each to be destroyed.
 */
#include "cross_fade.h"

#include "core/clock.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>

#include <coroutine>

namespace {

class FadeOverlay : public QWidget
{
public:
    FadeOverlay(QWidget *parent, const QPixmap &picture)
        : QWidget(parent)
        , m_picture(picture)
    {
        setObjectName(QStringLiteral("crossFade"));
        // Presses go through to the new widget, which can be used while the picture still fades.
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

// A fade's overlay under `page` still running (null: none).
QWidget *fadeOver(QWidget *page)
{
    for (QWidget *overlay : page->findChildren<QWidget *>(QStringLiteral("crossFade")))
        if (const auto *fade = overlay->findChild<QVariantAnimation *>(); fade && fade->state() == QAbstractAnimation::Running)
            return overlay;
    return nullptr;
}

// Waits for an overlay to go (once its fade ended, or with its page). It
// goes on from the event loop, never from within a page's destruction.
class Gone
{
public:
    explicit Gone(QObject *overlay) : m_overlay(overlay) {}
    bool await_ready() const { return !m_overlay; }
    void await_suspend(std::coroutine_handle<> waiting)
    {
        // The application is the context because the overlay is being destroyed as this fires; the
        // queued call resumes the coroutine after that destruction has ended.
        QObject::connect(m_overlay, &QObject::destroyed, QCoreApplication::instance(), [waiting] { waiting.resume(); },
                         Qt::QueuedConnection);
    }
    void await_resume() {}

private:
    QPointer<QObject> m_overlay;
};

} // namespace

QCoro::Task<> CrossFade::settled(QWidget *page)
{
    QPointer<QWidget> guard(page);
    // Looks again after each wait, as another fade may be running or the page may have gone in the
    // meantime.
    while (guard)
        if (QWidget *overlay = fadeOver(guard))
            co_await Gone(overlay);
        else
            co_return;
}

void CrossFade::swap(QWidget *from, QWidget *to, int durationMs)
{
    swap(from, to, QPixmap(), durationMs);
}

void CrossFade::swap(QWidget *from, QWidget *to, const QPixmap &kept, int durationMs)
{
    QWidget *parent = from->parentWidget();
    const bool onScreen = parent && from->isVisible() && !from->rect().isEmpty();
    // Has to come before the hide below, while the old widget is still visible. A null picture
    // means a swap without a fade, even if a kept one was handed over for a widget off screen.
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
    // At least 1 ms, even where scaling brings the time down to 0.
    fade->setDuration(qMax(1, Timing::scaled(durationMs)));
    QObject::connect(fade, &QVariantAnimation::valueChanged, overlay,
                     [overlay](const QVariant &value) { overlay->setOpacity(value.toReal()); });
    // Deleting the overlay also deletes the animation, its child, and lets a waiting settled() go
    // on.
    QObject::connect(fade, &QVariantAnimation::finished, overlay, &QObject::deleteLater);
    fade->start();
}

