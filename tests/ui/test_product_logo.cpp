#include "ui/product_logo.h"
#include "ui/theme.h"
#include "ui/tokens.h"
#include "drawn_places.h"
#include "test_main.h"

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTest>

namespace {

// The mark as it was drawn before its letter was kept as an outline: the
// letter from the bold face, the shadow as a whole disc under the ring.
void referenceMark(QPainter &p, QPointF centre, qreal ring, qreal logo, const QFont &font)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, ring / 2.0, ring / 2.0);
    QLinearGradient fill(centre - QPointF(logo / 2.0, logo / 2.0), centre + QPointF(logo / 2.0, logo / 2.0));
    fill.setColorAt(0, Theme::primary);
    fill.setColorAt(1, Theme::primaryDark);
    p.setBrush(fill);
    p.drawEllipse(centre, logo / 2.0, logo / 2.0);
    QFont f = font;
    f.setPixelSize(qMax(1, int(logo / 2)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(centre.x() - logo / 2.0, centre.y() - logo / 2.0, logo, logo), Qt::AlignCenter, QStringLiteral("T"));
    p.restore();
}

void referenceLogo(QPainter &p, QSize size, int ring, int logo, const QFont &font)
{
    constexpr int shadowWidth = 16;
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size.width() / 2.0, size.height() / 2.0 + 2);
    QRadialGradient shadow(c, ring / 2.0 + shadowWidth);
    shadow.setColorAt(ring / (ring + 2.0 * shadowWidth), QColor(0, 0, 0, 40));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(c, ring / 2.0 + shadowWidth, ring / 2.0 + shadowWidth);
    referenceMark(p, QPointF(size.width() / 2.0, size.height() / 2.0), ring, logo, font);
}

QImage canvas(QSizeF size, qreal ratio)
{
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Tokens::page);
    return image;
}

int differingPixels(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    if (x.size() != y.size())
        return -1;
    int count = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            count += x.pixel(col, row) != y.pixel(col, row);
    return count;
}

} // namespace

class TestProductLogo : public QObject
{
    Q_OBJECT
private slots:
    // Large letters are filled from the kept outline where the face is the
    // one it was taken from; small ones, other faces and styles draw text.
    // Either way the mark is pixel for pixel what the text drew.
    void markLooksAsItsText_data()
    {
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<qreal>("logo");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QString>("style");
        QTest::newRow("splash") << QPointF(116, 116) << 180.0 << 1.0 << "";
        QTest::newRow("splash, twice the pixels") << QPointF(116, 116) << 180.0 << 2.0 << "";
        QTest::newRow("splash, 1.25") << QPointF(116, 116) << 180.0 << 1.25 << "";
        QTest::newRow("splash, 1.5") << QPointF(116, 116) << 180.0 << 1.5 << "";
        QTest::newRow("just above the glyph cache") << QPointF(80.5, 80) << 130.0 << 1.0 << "";
        QTest::newRow("at the glyph cache's limit") << QPointF(80, 80) << 128.0 << 1.0 << "";
        QTest::newRow("at the limit, twice the pixels") << QPointF(80, 80) << 64.0 << 2.0 << "";
        QTest::newRow("off the pixel grid") << QPointF(101.37, 99.81) << 154.8 << 1.0 << "";
        QTest::newRow("off the grid, twice the pixels") << QPointF(101.37, 99.81) << 154.8 << 2.0 << "";
        QTest::newRow("large") << QPointF(210, 210) << 400.0 << 1.0 << "";
        QTest::newRow("small (login)") << QPointF(40, 40) << 34.0 << 1.0 << "";
        QTest::newRow("small, twice the pixels") << QPointF(40, 40) << 34.0 << 2.0 << "";
        QTest::newRow("italic") << QPointF(116, 116) << 180.0 << 1.0 << "italic";
        QTest::newRow("spaced") << QPointF(116, 116) << 180.0 << 1.0 << "spaced";
        QTest::newRow("lower case") << QPointF(116, 116) << 180.0 << 1.0 << "lower";
        QTest::newRow("another face") << QPointF(116, 116) << 180.0 << 1.0 << "serif";
    }
    void markLooksAsItsText()
    {
        QFETCH(QPointF, centre);
        QFETCH(qreal, logo);
        QFETCH(qreal, ratio);
        QFETCH(QString, style);
        QFont font = QApplication::font();
        if (style == QLatin1String("italic"))
            font.setItalic(true);
        else if (style == QLatin1String("spaced"))
            font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        else if (style == QLatin1String("lower"))
            font.setCapitalization(QFont::AllLowercase);
        else if (style == QLatin1String("serif"))
            font.setFamily(QStringLiteral("DejaVu Serif"));
        const QSizeF size(centre.x() * 2 + 3, centre.y() * 2 + 3);
        QImage drawn = canvas(size, ratio);
        QImage expected = canvas(size, ratio);
        {
            QPainter p(&drawn);
            ProductLogo::paintMark(p, centre, logo * 1.1, logo, font);
        }
        {
            QPainter p(&expected);
            referenceMark(p, centre, logo * 1.1, logo, font);
        }
        QCOMPARE(differingPixels(drawn, expected), 0);
        // The letter is there: white across the middle of the stem.
        const QPoint stem = (QPointF(centre.x(), centre.y() + logo / 8) * ratio).toPoint();
        QCOMPARE(drawn.pixelColor(stem), QColor(Qt::white));
    }

    // The splash's logo, its shadow drawn only where the ring leaves it
    // visible, is what the whole shadow disc gave; with and without the
    // picture kept on its ground.
    // The picture on the ground is drawn off the screen's thread as soon as
    // the ground is known; one drawn for an earlier ground is not used.
    void splashLogoLooksAsBefore_data()
    {
        QTest::addColumn<bool>("onGround");
        QTest::addColumn<QColor>("earlierGround");
        QTest::addColumn<QString>("laterFamily");
        QTest::newRow("on its ground") << true << QColor() << QString();
        QTest::newRow("on its ground, set after another") << true << QColor(Qt::red) << QString();
        QTest::newRow("on its ground, another face after it") << true << QColor() << QStringLiteral("DejaVu Serif");
        QTest::newRow("drawn directly") << false << QColor() << QString();
    }
    void splashLogoLooksAsBefore()
    {
        QFETCH(bool, onGround);
        QFETCH(QColor, earlierGround);
        QFETCH(QString, laterFamily);
        ProductLogo logo(200, 180);
        if (earlierGround.isValid())
            logo.setGround(earlierGround);
        if (onGround)
            logo.setGround(Tokens::page);
        if (!laterFamily.isEmpty()) {
            QFont face = logo.font();
            face.setFamily(laterFamily);
            logo.setFont(face);
        }
        QImage drawn = canvas(logo.size(), 1);
        logo.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        QImage expected = canvas(logo.size(), 1);
        {
            QPainter p(&expected);
            referenceLogo(p, logo.size(), 200, 180, logo.font());
        }
        QCOMPARE(differingPixels(drawn, expected), 0);
        // The shadow is there below the ring.
        QVERIFY(drawn.pixelColor(logo.width() / 2, logo.height() - 8) != QColor(Tokens::page));
    }

    // Where the system's face is the one the outline was taken from, a
    // large letter reaches the device as a filled outline and no text is
    // drawn, so no bold face is loaded for it; a small one is text.
    void largeLetterIsAnOutline_data()
    {
        QTest::addColumn<qreal>("logo");
        QTest::addColumn<int>("texts");
        QTest::newRow("splash") << 180.0 << 0;
        QTest::newRow("login") << 34.0 << 1;
    }
    void largeLetterIsAnOutline()
    {
        QFETCH(qreal, logo);
        QFETCH(int, texts);
        if (QFontInfo(QApplication::font()).family() != QLatin1String("DejaVu Sans"))
            QSKIP("the program's face on this system is not the one the outline was taken from");
        DrawnPlacesDevice device(232);
        {
            QPainter p(&device);
            ProductLogo::paintMark(p, QPointF(116, 116), logo * 1.1, logo, QApplication::font());
        }
        QCOMPARE(device.engine.texts.size(), texts);
        QCOMPARE(device.engine.shapes.size(), 2 + (texts == 0 ? 1 : 0)); // ring, disc and the outline
    }
};

TESSA_TEST_MAIN(TestProductLogo)
#include "test_product_logo.moc"
