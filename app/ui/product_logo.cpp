#include "product_logo.h"

#include "theme.h"
#include "tokens.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QThreadPool>
#include <QWindow>

#include <cmath>
#include <iterator>
#include <memory>

namespace {
constexpr int kShadow = 16;

// The letter in the face this system gives the mark (DejaVu Sans Bold), in
// its units (2048 to the em): outline, ascent, descent and advance.
constexpr int kLetterUnitsPerEm = 2048;
constexpr int kLetterOutline[][2] = {{10, 1493}, {1386, 1493}, {1386, 1202}, {891, 1202}, {891, 0}, {506, 0}, {506, 1202}, {10, 1202}};
constexpr int kLetterAscent = 1901;
constexpr int kLetterDescent = 483;
constexpr int kLetterAdvance = 1397;

// Qt draws text whose glyphs would be larger than 64 device pixels as the
// outline of the glyph, filled. For the mark's letter that outline is kept
// here, so that the splash does not load the bold face (a font engine, its
// file and its rendering settings) for one letter: the same fill at the same
// place, with Qt's own roundings, gives the same pixels. Anything else (another
// face, a small letter, a turned painter) draws the text.
bool drawsKeptLetter(const QPainter &p, const QFont &font, int pixelSize)
{
    const QTransform device = p.deviceTransform();
    if (device.type() > QTransform::TxScale || qreal(pixelSize) * pixelSize * std::abs(device.determinant()) <= 64.0 * 64.0)
        return false;
    if (font.italic() || font.underline() || font.overline() || font.strikeOut() || font.letterSpacing() != 0
        || font.wordSpacing() != 0 || font.capitalization() != QFont::MixedCase
        || (font.stretch() != QFont::AnyStretch && font.stretch() != QFont::Unstretched))
        return false;
    const QString family = QFontInfo(font).family();
    return family == QLatin1String("DejaVu Sans") && QFontDatabase::styles(family).contains(QLatin1String("Bold"));
}

// 26.6 fixed point as Qt and FreeType round it.
qreal towardZero64(qreal v) { return std::trunc(v * 64) / 64; }
qreal nearest64(qreal v) { return std::round(v * 64) / 64; }
qint64 mulFix(qint64 a, qint64 b)
{
    const bool negative = (a < 0) != (b < 0);
    const qint64 c = (std::abs(a) * std::abs(b) + 0x8000) >> 16;
    return negative ? -c : c;
}

// What QPainter::drawText(box, Qt::AlignCenter, "T") fills for that face.
void drawKeptLetter(QPainter &p, const QRectF &box, int pixelSize)
{
    const qreal perUnit = qreal(pixelSize) / kLetterUnitsPerEm;
    const qreal ascent = nearest64(kLetterAscent * perUnit);
    const qreal descent = nearest64(kLetterDescent * perUnit);
    const qreal advance = std::floor(kLetterAdvance * perUnit * 64) / 64;
    const QPointF baseline(towardZero64(box.x() + (box.width() - advance) / 2),
                           towardZero64(box.y() + (box.height() - (ascent + descent)) / 2) + ascent);
    const qint64 scale = qint64(pixelSize) * 64 * 1024 / kLetterUnitsPerEm;
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    const auto point = [scale](const int (&unit)[2]) {
        return QPointF(mulFix(unit[0] * 64, scale) / 64.0, -(mulFix(unit[1] * 64, scale) / 64.0));
    };
    outline.moveTo(point(kLetterOutline[0]));
    for (size_t i = 1; i < std::size(kLetterOutline); ++i)
        outline.lineTo(point(kLetterOutline[i]));
    outline.closeSubpath();
    p.save();
    p.translate(baseline);
    p.fillPath(outline, p.pen().brush());
    p.restore();
}
} // namespace

namespace {
// The ring and the disc of the mark: no font, so this may be drawn off the
// screen's thread.
void paintMarkDiscs(QPainter &p, QPointF centre, qreal ringDiameter, qreal logoDiameter)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, ringDiameter / 2.0, ringDiameter / 2.0);
    // The mark itself, cropped to a circle.
    QLinearGradient fill(centre - QPointF(logoDiameter / 2.0, logoDiameter / 2.0), centre + QPointF(logoDiameter / 2.0, logoDiameter / 2.0));
    fill.setColorAt(0, Theme::primary);
    fill.setColorAt(1, Theme::primaryDark);
    p.setBrush(fill);
    p.drawEllipse(centre, logoDiameter / 2.0, logoDiameter / 2.0);
    p.restore();
}

void paintMarkLetter(QPainter &p, QPointF centre, qreal logoDiameter, const QFont &font)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const int pixelSize = qMax(1, int(logoDiameter / 2));
    const QRectF box(centre.x() - logoDiameter / 2.0, centre.y() - logoDiameter / 2.0, logoDiameter, logoDiameter);
    p.setPen(Qt::white);
    if (drawsKeptLetter(p, font, pixelSize)) {
        drawKeptLetter(p, box, pixelSize);
    } else {
        QFont f = font;
        f.setPixelSize(pixelSize);
        f.setBold(true);
        p.setFont(f);
        p.drawText(box, Qt::AlignCenter, QStringLiteral("T"));
    }
    p.restore();
}

// The logo of a widget of that size but its letter: its shadow, ring and disc.
void paintLogoDiscs(QPainter &p, QSize size, int ring, int logo)
{
    // The band's edges need no smoothing: its outer edge is where the
    // shadow has faded to nothing and the ring covers its inner one. Its
    // gradient filled through smoothed edges was most of the logo's drawing
    // (0.5 ms of 1 at 200 px; the pixels come out the same).
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPointF c(size.width() / 2.0, size.height() / 2.0 + 2);
    // Soft grey shadow under the white ring.
    QRadialGradient shadow(c, ring / 2.0 + kShadow);
    shadow.setColorAt(ring / (ring + 2.0 * kShadow), QColor(0, 0, 0, 40));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    // Only the band the white ring leaves visible: the ring covers the rest
    // whole (it stands 2 px higher, and its soft edge needs a pixel).
    QPainterPath band;
    band.addEllipse(c, ring / 2.0 + kShadow, ring / 2.0 + kShadow);
    band.addEllipse(c, ring / 2.0 - 4, ring / 2.0 - 4);
    p.drawPath(band);
    paintMarkDiscs(p, QPointF(size.width() / 2.0, size.height() / 2.0), ring, logo);
}
} // namespace

ProductLogo::ProductLogo(int ringDiameter, int logoDiameter, QWidget *parent)
    : QWidget(parent)
    , m_ring(ringDiameter)
    , m_logo(logoDiameter)
{
    setFixedSize(sizeHint());
}

ProductLogo::~ProductLogo()
{
    // No picture is drawn after its logo is gone (nor after the application,
    // which deletes its widgets first).
    if (m_discs.valid())
        m_discs.wait();
}

QSize ProductLogo::sizeHint() const { return {m_ring + 2 * kShadow, m_ring + 2 * kShadow}; }

void ProductLogo::setGround(const QColor &ground)
{
    m_ground = ground;
    m_picture = QImage();
    if (m_discs.valid())
        m_discs.wait();
    m_discs = {};
    if (ground.isValid())
        startDiscs();
    update();
}

void ProductLogo::startDiscs()
{
    // The discs' gradient fills are a good part of the first frame's
    // painting: drawn as one task, they are made while the screen's thread
    // goes on building the page. The task runs on Qt's own pool (kept to one
    // thread): the raster engine splits a large fill onto that pool unless
    // it is painted there, so the start makes one helper thread, not two.
    // The letter needs a font, so it is added on the screen's thread when
    // the picture is taken.
    auto promise = std::make_shared<std::promise<QImage>>();
    m_discs = promise->get_future();
    const qreal ratio = devicePixelRatioF();
    QThreadPool::globalInstance()->start([promise, ratio, logical = size(), ground = m_ground, ring = m_ring, logo = m_logo] {
        QImage picture(logical * ratio, ground.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        if (!picture.isNull()) {
            picture.setDevicePixelRatio(ratio);
            picture.fill(ground);
            QPainter p(&picture);
            paintLogoDiscs(p, logical, ring, logo);
        }
        promise->set_value(std::move(picture));
    });
}

void ProductLogo::takeDiscs(qreal ratio)
{
    if (!m_discs.valid())
        return;
    QImage picture = m_discs.get();
    // Made for another size or screen: drawn anew.
    if (picture.isNull() || picture.deviceIndependentSize() != QSizeF(size()) || picture.devicePixelRatio() != ratio)
        return;
    QPainter into(&picture);
    paintMarkLetter(into, QPointF(width() / 2.0, height() / 2.0), m_logo, font());
    into.end();
    m_picture = std::move(picture);
    m_pictureFont = font().key();
}

void ProductLogo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // On screen, or into a picture of the page (the program renders its
    // first frame so before it shows the window).
    const QWindow *handle = window()->windowHandle();
    const bool onScreen = handle && handle->isExposed();
    const qreal ratio = devicePixelRatioF();
    if (m_ground.isValid() && m_picture.isNull())
        takeDiscs(ratio);
    const bool fresh = !m_picture.isNull() && m_picture.deviceIndependentSize() == QSizeF(size())
        && m_picture.devicePixelRatio() == ratio && m_pictureFont == font().key();
    if (!m_ground.isValid() || (onScreen && !fresh)) {
        m_picture = QImage();
        paintLogo(p);
        return;
    }
    if (!fresh) {
        m_picture = QImage(size() * ratio, m_ground.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(m_ground);
        QPainter into(&m_picture);
        paintLogo(into);
        m_pictureFont = font().key();
    }
    p.drawImage(0, 0, m_picture);
    // Copied to the screen, it has done its work: the logo is seldom painted
    // again (an exposure, a resize), and then drawn as it is.
    if (onScreen)
        m_picture = QImage();
}

void ProductLogo::paintLogo(QPainter &p)
{
    paintLogoDiscs(p, size(), m_ring, m_logo);
    paintMarkLetter(p, QPointF(width() / 2.0, height() / 2.0), m_logo, font());
}

void ProductLogo::paintMark(QPainter &p, QPointF centre, qreal ringDiameter, qreal logoDiameter, const QFont &font)
{
    paintMarkDiscs(p, centre, ringDiameter, logoDiameter);
    paintMarkLetter(p, centre, logoDiameter, font);
}

#include "moc_product_logo.cpp"
