#pragma once
#include <QWidget>

class QPainter;

// The product mark: a circular badge inside a white ring with a soft shadow.
class ProductLogo : public QWidget
{
    Q_OBJECT
public:
    explicit ProductLogo(int ringDiameter = 200, int logoDiameter = 180, QWidget *parent = nullptr);
    QSize sizeHint() const override;
    // The mark alone (white ring, coloured disc, letter), centred on a point.
    static void paintMark(QPainter &p, QPointF centre, qreal ringDiameter, qreal logoDiameter, const QFont &font);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_ring;
    int m_logo;
};

// A white strip with the product's logo (a rounded tile, 40 wide) and its
// name in `ink`, with a line under them when given: the head of the
// hotel's room list and check-out desk.
class ProductStrip : public QWidget
{
    Q_OBJECT
public:
    explicit ProductStrip(const QColor &ink, const QString &subtitle = {}, QWidget *parent = nullptr);
};
