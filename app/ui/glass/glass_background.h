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

    // A page's own spot: its colour, diameter and opacity at its middle, and
    // where its top left corner lies: `share` of the page's width and height,
    // then `offset` (a spot partly off an edge has a negative one, or one
    // past its diameter).
    struct Spot
    {
        QColor color;
        qreal diameter = 0;
        qreal opacity = 0.4;
        QPointF share;
        QPointF offset;
        QRectF placeIn(const QSizeF &size) const;
        bool operator==(const Spot &) const = default;
    };

    QWidget *child() const { return m_child; }
    void setChild(QWidget *child);
    QList<QColor> colors() const { return m_colors; }
    void setColors(const QList<QColor> &colors);
    // The page's diagonal gradient, top left to bottom right, its stops
    // spread evenly (none: the light wash).
    void setWash(const QList<QColor> &stops);
    QList<QColor> wash() const { return m_wash; }
    // The page's own spots in place of those its colours place (none: theirs).
    void setSpots(const QList<Spot> &spots);
    QList<Spot> spots() const { return m_spots; }

    // Paints the gradient and the spots into a rectangle of the given size:
    // `spots` when given, else the colours' own.
    static void paintBackground(QPainter &painter, const QSizeF &size, const QList<QColor> &colors,
                                const QList<QColor> &wash = {}, const QList<Spot> &spots = {});

    // Paints into `painter` (on `widget`) the part of the page's ground
    // under the widget (of the nearest page that gives one: a glass page, a
    // dashboard's), where it lies on one; false where it does not.
    static bool paintUnder(QPainter &painter, const QWidget *widget);

    QImage blurredBackdrop(qreal sigma) override;
    qint64 backdropVersion() const override { return m_version; }
    bool paintGround(QPainter &painter) const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    const QImage &picture();
    QPointer<QWidget> m_child;
    QList<QColor> m_colors;
    QList<QColor> m_wash;
    QList<Spot> m_spots;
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

namespace Glass {
// A page frosted: every white section or import card under `page` turned to frosted
// glass (white from 80 % to 45 %, a white rim), and `body` on a page of three
// soft spots (teal over the top left, green at the right, violet under the
// bottom left), which is returned in its place.
void frostSectionCards(QWidget *page);
QWidget *onSoftSpots(QWidget *body);
// A scrolling page made to show the spots through it.
void clearScroll(QWidget *body);
} // namespace Glass
