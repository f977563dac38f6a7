#pragma once
#include <QColor>
#include <QElapsedTimer>
#include <QGradientStops>
#include <QLinearGradient>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>
#include "ui/icons.h"
#include <functional>
#include <optional>

// The pulse every placeholder shares: opacity 0.35 + 0.35 v, v running 0 to
// 1 in 1100 ms and back, without easing.
namespace Shimmer {
qreal opacityAt(qint64 elapsedMs);
// Milliseconds on one steady clock shared by every placeholder, so all pulse together.
qint64 elapsedMs();
// Holds that clock at a given time, or lets it run again (for checks of what a pulse paints).
void freezeAt(std::optional<qint64> ms);
inline const QColor pageBlock{0xB8, 0xCA, 0xD6};
inline const QColor cardBlock{0xE0, 0xE0, 0xE0};
} // namespace Shimmer

// A band of light swept across placeholder blocks. At a phase t (0 to 1 of
// a cycle) a block is filled with a horizontal gradient whose ends stand at
// `startAt + startPerCycle * t` and `endAt + endPerCycle * t`, in the
// block's own units (-1 its left edge, 1 its right); beyond the ends the end
// colours go on. The pages differ only in these numbers and colours.
struct ShimmerSweep
{
    QGradientStops stops;
    qreal startAt = -1, startPerCycle = 0;
    qreal endAt = 1, endPerCycle = 0;
    int cycleMs = 1500;

    QLinearGradient fill(const QRectF &block, qreal t) const;
    // Three stops: `edge`, `light` in the middle, `edge`; the light between
    // `from` and `to` (0 and 1: the whole span).
    static QGradientStops band(const QColor &edge, const QColor &light, qreal from = 0, qreal to = 1);
    // `edge`, `light` and `edge` at 0.1, 0.5 and 0.9, the band's ends at
    // 3t - 1 and 3t + 1: it comes in at the left and leaves at the right
    // once every `cycleMs`.
    static ShimmerSweep across(const QColor &edge, const QColor &light, int cycleMs);
    // These stops, the band's ends at `startAt + perCycle * t` and
    // `endAt + perCycle * t`.
    static ShimmerSweep moving(QGradientStops stops, qreal startAt, qreal endAt, qreal perCycle, int cycleMs);

    // Set: no band passes; every block is the first stop's colour at an
    // opacity going from `low` to `high` and back, easing in and out, each
    // way half of `cycleMs`.
    struct Pulse
    {
        qreal low = 0.3, high = 0.8;
        bool once = false; // from low to high, linearly, once over `cycleMs`; then it stays
    };
    std::optional<Pulse> pulse;
    qreal pulseOpacity(qreal t) const;
    // The band slanted: its start `tilt` above the block's middle and its end
    // as far below (-1 the block's top, 1 its bottom).
    qreal tilt = 0;
    static ShimmerSweep pulsing(const QColor &grey, int eachWayMs, qreal low, qreal high);
};

// What a placeholder page draws at a width: translucent panels, and on them
// the blocks the sweep passes over.
struct ShimmerShape
{
    struct Panel
    {
        QRectF rect;
        qreal radius = 16;
        QColor fill{255, 255, 255, 170};
        QColor edge{255, 255, 255, 230};
        QColor shadow; // a copy `shadowDy` lower, under it; none when invalid
        qreal shadowDy = 4;
        // When valid, the fill runs diagonally from `fill` to it. Last, so a
        // panel written as {rect, radius, fill, edge, shadow, dy} means what it says.
        QColor fillEnd;
    };
    struct Block
    {
        QRectF rect;
        qreal radius = 6;
        QGradientStops stops; // its own colours (a block on a dark band); none: the sweep's
    };
    // A glyph over the blocks (a picture's place), centred in `rect`.
    struct Mark
    {
        QRectF rect;
        MaterialIcon icon;
        QColor color;
    };
    QList<Panel> panels;
    QList<Block> blocks;
    QList<Mark> marks;
    qreal height = 0;
};

// One clock for every placeholder of a page, so they all sweep in step: it
// runs from 0 to 1 over `periodMs` and again, from start() until stop(),
// one ticker telling every view to paint again.
class ShimmerClock : public QObject
{
    Q_OBJECT
public:
    explicit ShimmerClock(int periodMs, QObject *parent = nullptr);
    // From 0; a clock already running goes on as it is.
    void start();
    // No tick comes after it.
    void stop();
    bool isRunning() const { return m_ticker.isActive(); }
    // 0 to 1 over the period; 0.5 (the band in the middle) while stopped.
    qreal value() const;

signals:
    void ticked();

private:
    int m_periodMs;
    qint64 m_startedMs = 0;
    QTimer m_ticker;
};

// One painted placeholder: its shape at the width it is given, every block
// swept together from one timer that runs only while it is shown. It takes
// no input.
class ShimmerView : public QWidget
{
    Q_OBJECT
public:
    using Layout = std::function<ShimmerShape(qreal width)>;
    ShimmerView(ShimmerSweep sweep, Layout layout, QWidget *parent = nullptr);

    const ShimmerSweep &sweep() const { return m_sweep; }
    ShimmerShape shape() const { return m_layout(width()); }
    qreal phase() const;
    bool isSweeping() const { return m_shared ? m_shared->isRunning() : m_timer.isActive(); }
    // Blocks that stand still (no band passes over them).
    void setStill(bool still);
    // Painted at this clock's value on each of its ticks, in place of its own timer.
    void setClock(ShimmerClock *clock);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;

private:
    ShimmerSweep m_sweep;
    Layout m_layout;
    QTimer m_timer;
    QElapsedTimer m_clock;
    QPointer<ShimmerClock> m_shared;
    bool m_still = false;
};
