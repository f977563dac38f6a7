#pragma once
#include "ui/over_page_top.h"
#include "glass_style.h"

#include <QMargins>
#include <QImage>
#include <QPointer>
#include <QWidget>

namespace Timing {
class Timer;
}

// A frosted card: a translucent white gradient in a rounded shape with a thin
// white border and a soft ink shadow, blurring what lies behind it.
class GlassCard : public QWidget, public Glass::Surface, public Glass::ShadowCaster, public BareLook
{
    Q_OBJECT
public:
    struct Params
    {
        QWidget *child = nullptr;
        QMargins padding{16, 16, 16, 16};
        qreal radius = 24;
        qreal blur = 16;        // backdrop blur strength; 0 or less: none
        bool fullWidth = false; // take the whole available width
        QList<QColor> colors{}; // gradient, top-left to bottom-right; empty: white 80% to 45%
        QColor border{};        // unset: white at 90%
        qreal borderWidth = 1.2;
        // An opaque ground under the fill (a card floating over other
        // content, unblurred); unset: what lies behind shows through.
        QColor ground{};
    };
    explicit GlassCard(const Params &params, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    void setChild(QWidget *child);
    const Params &params() const { return m_params; }
    QList<QColor> effectiveColors() const;
    // Whether the last paint blurred a backdrop (for checks of the look).
    bool paintedBackdropBlur() const { return m_paintedBlur; }

    std::optional<Glass::Shadow> shadow() const override;
    QRectF shadowShape() const override { return QRectF(rect()); }
    // With a backdrop of its own, all of it but the rounded corners.
    QRegion opaqueCover() const override;

    // Whether the card holds the picture of its own look (for checks of memory).
    bool holdsPicture() const { return !m_look.isNull(); }

    // Its look alone, none of what lies on it.
    void paintBare(QPainter &p) const override;

    // The nearest card a widget lies on, if any.
    static GlassCard *holding(const QWidget *widget);
    // The card's look under `area` (in the card) as it was last painted,
    // where the card holds its picture and the look is opaque all over the
    // area; a null image otherwise. A still child may paint its own picture
    // on it and copy that, pixel for pixel what painting it there would give.
    QImage lookUnder(const QRect &area) const;
    // Changes each time the picture of the look is made again.
    qint64 lookStamp() const { return m_lookStamp; }

protected:
    void paintEvent(QPaintEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    void paintLook(QPainter &p, QWidget *surface, Glass::BackdropSource *source, const QRegion &region, bool shadows = true);
    Params m_params;
    QPointer<QWidget> m_child;
    bool m_paintedBlur = false;
    // The card's own look (backdrop, fill and border) while it is painted
    // often (entrances, charts growing on it): what it was made for, and a
    // timer that lets it go once the card has been still for a moment.
    QImage m_look;
    QPoint m_lookAt;      // where on its surface the card lay
    qint64 m_lookVersion = -1;
    qint64 m_lookStamp = 0;
    Timing::Timer *m_lookTimer = nullptr;
};
