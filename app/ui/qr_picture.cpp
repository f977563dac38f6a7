/*
 * Checks and saves QR pictures, and shows one in a white frame that paints the code itself while
 * child widgets show the other looks. Each show call ends in setLook(), which keeps the look, the
 * held image and the visible children in step. The painter then draws the image just for the code
 * look, when spinner, mark and line are hidden and leave the face clear.
 */
#include "qr_picture.h"
#include "picture_reading.h"

#include "core/clock.h"
#include "ui/icons.h"
#include "ui/spinner.h"
#include "ui/theme.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace QrPicture {

std::optional<QByteArray> decode(const QString &payload)
{
    QString text = payload.trimmed();
    // A data URL keeps its content after the first comma: "data:image/png;base64,AAAA" becomes
    // "AAAA".
    if (text.startsWith(QLatin1String("data:")) && text.contains(QLatin1Char(',')))
        text = text.mid(text.indexOf(QLatin1Char(',')) + 1).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    // The abort option refuses a text with foreign characters, line breaks inside it included,
    // where the default would skip them.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || (*decoded).isEmpty())
        return std::nullopt;
    QByteArray bytes = *decoded;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    PictureReading::useFormatOfContent(reader);
    // A code is a few hundred pixels: a huge canvas is no code.
    const QSize size = reader.size();
    // The size is tested before read(), so an oversized picture is refused without decoding its
    // pixels; 4096 a side still passes. The full read then catches damaged content.
    if (!size.isValid() || size.width() > 4096 || size.height() > 4096 || reader.read().isNull())
        return std::nullopt;
    return bytes;
}

// The bytes and stem are taken by value so that they live in the coroutine while the dialog is
// open.
QCoro::Task<DocumentFiles::Saved> save(QWidget *parent, QByteArray png, QString stem)
{
    DocumentFiles::SaveRequest request;
    request.bytes = std::move(png);
    // No separator is added: the stem "qr_" at 1700000000000 gives "qr_1700000000000.png".
    request.fileName = stem + QString::number(Clock::nowMs()) + QStringLiteral(".png");
    request.title = QStringLiteral("Save QR Code");
    request.extension = QStringLiteral("png");
    request.mimeType = QStringLiteral("image/png");
    co_return co_await DocumentFiles::save(parent, std::move(request));
}

} // namespace QrPicture

QrFrame::QrFrame(int side, QWidget *parent)
    : QWidget(parent)
    , m_side(side)
{
    setObjectName(QStringLiteral("qrFrame"));
    // The extra 24 is a margin of 12 on each side, so a side of 200 makes a frame of 224.
    setFixedSize(side + 24, side + 24);
    // Its ring, mark and line on a face of its own size: the frame itself
    // has no layout, so its own height for a width (square) holds.
    m_face = new QWidget(this);
    m_face->setGeometry(rect());
    auto *v = new QVBoxLayout(m_face);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(10);
    v->addStretch(1);
    m_spinner = new Spinner(36, m_face);
    v->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_mark = new QLabel(m_face);
    m_mark->setAlignment(Qt::AlignCenter);
    v->addWidget(m_mark, 0, Qt::AlignHCenter);
    m_text = new QLabel(m_face);
    m_text->setObjectName(QStringLiteral("qrFrameText"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    Theme::setText(m_text, Tokens::Type::bodySmall, Tokens::mutedText);
    v->addWidget(m_text);
    v->addStretch(1);
    // Comes last because it uses the spinner, mark and text made above.
    setLook(Look::Empty, QString());
}

void QrFrame::setRingColor(const QColor &color)
{
    m_spinner->setColors(color, Tokens::alpha(color, 50));
}

void QrFrame::setShrinks(int smallest)
{
    m_shrinks = true;
    // Replaces the fixed size with a range: side 200 and smallest 120 allow 144 to 224.
    setMinimumSize(smallest + 24, smallest + 24);
    setMaximumSize(m_side + 24, m_side + 24);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void QrFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout does this, so the face has to follow each new size by hand.
    m_face->setGeometry(rect());
}

void QrFrame::showBusy(const QString &text)
{
    setLook(Look::Busy, text);
}

void QrFrame::showEmpty(const QString &text)
{
    setLook(Look::Empty, text);
}

void QrFrame::showFailed(const QString &text)
{
    setLook(Look::Failed, text);
}

void QrFrame::showCode(const QByteArray &png)
{
    // Stored before setLook(), which keeps the image for the code look and drops it for the
    // others.
    m_image = PictureReading::fromBytes(png);
    if (m_image.isNull()) {
        setLook(Look::Failed, QStringLiteral("Could not display QR"));
        return;
    }
    setLook(Look::Code, QString());
}

QString QrFrame::text() const
{
    return m_look == Look::Code ? QString() : m_text->text();
}

void QrFrame::setLook(Look look, const QString &text)
{
    m_look = look;
    if (look != Look::Code)
        m_image = QImage();
    // Visibility is set for all three children on each call, so nothing of the former look stays
    // behind.
    m_spinner->setVisible(look == Look::Busy);
    m_mark->setVisible(look == Look::Empty || look == Look::Failed);
    if (look == Look::Empty)
        m_mark->setPixmap(Icons::pixmap(MaterialIcon(0xef6b), Tokens::outline, 72, devicePixelRatioF())); // qr_code_2
    else if (look == Look::Failed)
        m_mark->setPixmap(Icons::pixmap(Icons::brokenImage, Tokens::error, 56, devicePixelRatioF()));
    m_text->setVisible(look != Look::Code);
    m_text->setText(text);
    update();
}

void QrFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // The half pixel inset puts the one pixel outline on whole pixels, inside the widget.
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
    p.fillPath(frame, Qt::white);
    p.setPen(QPen(Tokens::border, 1));
    p.drawPath(frame);
    if (m_look != Look::Code)
        return;
    // The code fitted whole, its modules kept sharp.
    const qreal side = qMin(width(), height()) - 24;
    const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(side, side), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    // Smoothing is used just when the picture shrinks below half its width, where plain sampling
    // could lose modules. In a space of 200, a picture 300 wide is drawn unsmoothed (200 is not
    // below 150), one of 500 smoothed (200 is below 250).
    p.setRenderHint(QPainter::SmoothPixmapTransform, fitted.width() < m_image.width() / 2.0);
    p.drawImage(target, m_image);
}

#include "moc_qr_picture.cpp"
