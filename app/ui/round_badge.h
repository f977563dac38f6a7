#pragma once
#include "icons.h"

#include <QColor>
#include <QTimer>
#include <QWidget>
#include <optional>

// A round badge: a disc of one colour, or of a diagonal gradient from
// `from` (top left) to `to`, holding a white spinning ring or a mark. It
// can grow from nothing to its full size about its centre.
class RoundBadge : public QWidget
{
    Q_OBJECT
public:
    struct Look
    {
        int diameter = 64;
        QColor from;
        QColor to; // invalid: the disc all `from`
        // The mark in the middle; none: the spinning ring.
        std::optional<MaterialIcon> mark;
        QColor ink = Qt::white;
        int inner = 32; // the mark's size, or the ring's diameter
    };
    explicit RoundBadge(const Look &look, QWidget *parent = nullptr);
    const Look &look() const { return m_look; }
    // From nothing to full size over `durationMs` (linear).
    void growIn(int durationMs);
    // 0 to 1 (1 when it does not grow).
    qreal scale() const { return m_scale; }
    bool spins() const { return !m_look.mark.has_value(); }

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override { m_timer.stop(); }

private:
    Look m_look;
    qreal m_scale = 1.0;
    int m_angle = 0;
    QTimer m_timer;
};
