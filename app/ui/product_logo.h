#pragma once
#include <QPixmap>
#include <QWidget>

class QPainter;

// The product mark: a circular badge inside a white ring with a soft shadow.
class ProductLogo : public QWidget
{
    Q_OBJECT
public:
    explicit ProductLogo(int ringDiameter = 200, int logoDiameter = 180, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    // The plain colour the logo stands on, where it is one (the splash page):
    // a render of the page off screen then draws the logo into a picture with
    // that ground, which the paint on screen that follows copies and lets go.
    // The program renders its first frame once before showing it, so the
    // splash's logo would otherwise be drawn twice.
    void setGround(const QColor &ground);
    // The mark alone (white ring, coloured disc, letter), centred on a point.
    static void paintMark(QPainter &p, QPointF centre, qreal ringDiameter, qreal logoDiameter, const QFont &font);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void paintLogo(QPainter &p);

    int m_ring;
    int m_logo;
    QColor m_ground;
    QPixmap m_picture;
    QString m_pictureFont;
};
