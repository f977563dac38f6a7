#pragma once
#include <QByteArray>
#include <QImage>
#include <QWidget>

class ImageViewer;

// An offer's poster as a tile: drawn whole from the bytes the offer holds,
// a broken-image sign when they are no picture; a click opens the viewer.
class SpecialOfferImage : public QWidget
{
    Q_OBJECT
public:
    SpecialOfferImage(const QByteArray &bytes, int height, QWidget *parent = nullptr);
    bool isBroken() const { return m_image.isNull(); }

    // Paints a tile into a rectangle (also used by the offers list's cards).
    static void paintTile(QPainter &p, const QRectF &rect, const QImage &image);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QByteArray m_bytes;
    QImage m_image;
};

// The full-screen viewer of an offer image (zoom 1x to 5x); gives the viewer.
ImageViewer *showSpecialOfferImageViewer(QWidget *context, const QByteArray &bytes);
