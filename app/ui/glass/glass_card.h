#pragma once
#include "glass_style.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>

// A frosted card: a translucent white gradient in a rounded shape with a thin
// white border and a soft ink shadow, blurring what lies behind it.
class GlassCard : public QWidget, public Glass::Surface, public Glass::ShadowCaster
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

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Params m_params;
    QPointer<QWidget> m_child;
    bool m_paintedBlur = false;
};
