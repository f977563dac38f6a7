#pragma once
#include "glass_style.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

// The light page background with three large soft colour spots. Glass cards
// on it blur what it paints behind them.
class GlassBackground : public QWidget, public Glass::BackdropSource
{
    Q_OBJECT
public:
    // `colors`: three, one per wide spot, read by position; or four, one
    // smaller glow (220 to 340 across) partly off each corner, clockwise
    // from the top left.
    explicit GlassBackground(QWidget *child, const QList<QColor> &colors, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    void setChild(QWidget *child);
    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor> &colors);
    // The page's diagonal gradient, top left to bottom right, its stops
    // spread evenly (none: the light wash).
    void setWash(const QList<QColor> &stops);
    QList<QColor> wash() const { return m_wash; }

    // Paints the gradient and the spots into a rectangle of the given size.
    static void paintBackground(QPainter &painter, const QSizeF &size, const QList<QColor> &colors,
                                const QList<QColor> &wash = {});

    QImage blurredBackdrop(qreal sigma) override;
    qint64 backdropVersion() const override { return m_version; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    const QImage &picture();
    QPointer<QWidget> m_child;
    QList<QColor> m_colors;
    QList<QColor> m_wash;
    QImage m_picture;
    qint64 m_version = 0;
};

// A page frame: an optional top bar above the body, both on a GlassBackground.
class GlassScaffold : public GlassBackground
{
    Q_OBJECT
public:
    // `appBar` may be null (no top bar); `colors`: the three spot colours.
    GlassScaffold(QWidget *appBar, QWidget *body, const QList<QColor> &colors, QWidget *parent = nullptr);
    QWidget *appBar() const { return m_appBar; }
    QWidget *body() const { return m_body; }

private:
    QPointer<QWidget> m_appBar;
    QPointer<QWidget> m_body;
};
