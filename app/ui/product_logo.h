#pragma once
#include <QImage>
#include <QWidget>

#include <future>

class QPainter;

// The product mark: a circular badge inside a white ring with a soft shadow.
class ProductLogo : public QWidget
{
    Q_OBJECT
public:
    explicit ProductLogo(int ringDiameter = 200, int logoDiameter = 180, QWidget *parent = nullptr);
    ~ProductLogo() override;
    QSize sizeHint() const override;
    // The plain colour the logo stands on, where it is one (the splash page):
    // the logo is then drawn into a picture with that ground, its shadow,
    // ring and disc at once off the screen's thread, its letter when first
    // painted; the paint on screen copies it and lets it go. The program
    // renders its first frame once before showing it, so the splash's logo
    // would otherwise be drawn twice.
    void setGround(const QColor &ground);
    // The mark alone (white ring, coloured disc, letter), centred on a point.
    static void paintMark(QPainter &p, QPointF centre, qreal ringDiameter, qreal logoDiameter, const QFont &font);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void paintLogo(QPainter &p);
    void startDiscs();
    void takeDiscs(qreal ratio);

    int m_ring;
    int m_logo;
    QColor m_ground;
    // Drawn off the screen's thread once the ground is known: shadow, ring
    // and disc on the ground, without the letter.
    std::future<QImage> m_discs;
    QImage m_picture;
    QString m_pictureFont;
};
