/*
 * Draws an offer's picture as a rounded tile and opens a zoomable viewer on a click or on Return,
 * Enter or Space. The tile decodes the bytes once for painting and also keeps them, because the
 * viewer function takes bytes and decodes them itself.
 */
#include "special_offer_image.h"
#include "ui/picture_reading.h"

#include "ui/glass/glass_style.h"
#include "ui/image_viewer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

SpecialOfferImage::SpecialOfferImage(const QByteArray &bytes, int height, QWidget *parent)
    : QWidget(parent)
    , m_bytes(bytes)
    , m_image(PictureReading::fromBytes(bytes))
{
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Offer image. Tap to enlarge"));
    setObjectName(QStringLiteral("offerImage"));
}

void SpecialOfferImage::paintTile(QPainter &p, const QRectF &rect, const QImage &image)
{
    // The painter may belong to a caller that goes on drawing, so the clip, pen and hints are
    // undone by restore().
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect.adjusted(1, 1, -1, -1);
    p.setPen(QPen(Tokens::Prompts::mint, 1.2));
    p.setBrush(Tokens::alpha(Tokens::white, 191));
    p.drawRoundedRect(box, 16, 16);
    QPainterPath clip;
    // Clips just inside the border, so the picture's square corners cannot cover the rounded edge.
    clip.addRoundedRect(box.adjusted(1, 1, -1, -1), 15, 15);
    p.setClipPath(clip);
    if (image.isNull()) {
        Icons::brokenImage.paint(p, box, Glass::ink, 32);
    } else {
        QSizeF s = image.size();
        // Fits the whole picture without cropping: in a tile of 300 by 150 the box is 298 by 148,
        // so a square picture becomes 148 by 148 with 75 free on either side.
        s.scale(box.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), s);
        target.moveCenter(box.center());
        p.drawImage(target, image);
    }
    p.restore();
}

void SpecialOfferImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintTile(p, QRectF(rect()), m_image);
}

void SpecialOfferImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        showSpecialOfferImageViewer(this, m_bytes);
}

void SpecialOfferImage::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        showSpecialOfferImageViewer(this, m_bytes);
    else
        QWidget::keyPressEvent(event);
}

ImageViewer *showSpecialOfferImageViewer(QWidget *context, const QByteArray &bytes)
{
    ImageViewer::Options options;
    options.title = QStringLiteral("Offer");
    const QImage image = PictureReading::fromBytes(bytes);
    // Undecodable bytes leave options.image at its default instead of passing a null picture.
    if (!image.isNull())
        options.image = image;
    options.minZoom = 1.0;
    options.maxZoom = 5.0;
    options.widthFraction = 0.96;
    options.heightFraction = 0.96;
    auto *viewer = ImageViewer::open(context, options);
    viewer->setObjectName(QStringLiteral("offerImageViewer"));
    return viewer;
}

#include "moc_special_offer_image.cpp"
