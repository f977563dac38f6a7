#pragma once
#include <QHash>
#include "ui/tokens.h"
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QAbstractScrollArea;

// The round indicator of a pull: an arc that grows with the pull, then spins
// while the refresh runs.
class PullIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit PullIndicator(const QColor &color, QWidget *parent = nullptr);
    static constexpr int kSize = 40;
    void setProgress(qreal fraction); // 0..1 of the threshold
    void setSpinning(bool spinning);
    qreal progress() const { return m_progress; }
    bool isSpinning() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QColor m_color;
    qreal m_progress = 0;
    int m_angle = 0;
    QTimer m_timer;
};

// Pull-down-to-refresh for lists. A press at the top of a surface (a list
// scrolled to its top, or a view that does not scroll) dragged down past the
// threshold and let go asks for a refresh. Touch works through the mouse
// events the system makes from an unhandled touch. The indicator follows the
// pull and spins until the owner says the refresh has ended; no pull is taken
// meanwhile. Presses that do not become pulls reach the surface unchanged.
class PullToRefresh : public QObject
{
    Q_OBJECT
public:
    // The indicator floats at the top centre of `host`.
    explicit PullToRefresh(QWidget *host, const QColor &color = Tokens::Glass::ink);

    // A surface a pull starts on; with `scroll`, only while it is at its top.
    void attach(QWidget *surface, QAbstractScrollArea *scroll = nullptr);
    // A surface inside a page that scrolls (a grid as tall as its rows): a
    // pull starts on it while the page is at its top.
    void attachInside(QWidget *surface, QAbstractScrollArea *page);

    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setRefreshing(bool refreshing);
    bool isRefreshing() const { return m_refreshing; }
    bool isPulling() const { return m_pulling; }
    int threshold() const { return m_threshold; }
    void setThreshold(int pixels) { m_threshold = qMax(1, pixels); }
    qreal pullDistance() const { return m_distance; }
    PullIndicator *indicator() const { return m_indicator; }

    // Drag in pixels before a press counts as a pull rather than a click.
    static constexpr int kSlop = 8;

signals:
    void refreshRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool atTop(QObject *surface) const;
    void place();
    void endPull();

    QPointer<QWidget> m_host;
    PullIndicator *m_indicator;
    QHash<QObject *, QPointer<QAbstractScrollArea>> m_surfaces;
    QObject *m_armedOn = nullptr;
    QPoint m_start;
    qreal m_distance = 0;
    int m_threshold = 80;
    bool m_enabled = true;
    bool m_pulling = false;
    bool m_refreshing = false;
};
