// Figures and words no screen expects (1e308, a 100-letter word) stay inside
// the dashboard's cards and chart.

#include "test_main.h"
#include "ui/dashboard/dashboard_look.h"
#include "ui/dashboard/metric_card.h"
#include "ui/glass/glass_style.h"

#include <QFontMetricsF>
#include <QTest>
#include <cmath>
#include <limits>

class TestAbsurdFigures : public QObject
{
    Q_OBJECT
private slots:
    void wholeNumberFormatStaysShort_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("ordinary") << 1234567.4 << "1,234,567";
        // Doubles hold whole numbers exactly up to 2^53, about 9.007e15, so 8.9e15 still prints
        // digit for digit. An empty text in the later rows asks for a short form instead.
        QTest::newRow("largest exact") << 8.9e15 << "8,900,000,000,000,000";
        QTest::newRow("1e308") << 1e308 << "";
        QTest::newRow("-1e308") << -1e308 << "";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "";
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
    }
    void wholeNumberFormatStaysShort()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        const QString shown = MetricCard::defaultFormat(value);
        if (!text.isEmpty())
            QCOMPARE(shown, text);
        else // past what a whole number holds: a short form, not hundreds of digits
            QVERIFY2(!shown.isEmpty() && shown.size() <= 12, qPrintable(shown));
    }

    void fittedTextStaysInItsWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("309 digits") << QString(309, QLatin1Char('9'));
        QTest::newRow("one 100-letter word") << QString(100, QLatin1Char('W'));
        QTest::newRow("short") << QStringLiteral("₹1.2K");
    }
    void fittedTextStaysInItsWidth()
    {
        QFETCH(QString, text);
        // Base size 34, room for 120 across, and 8 as the smallest size. The width check measures
        // the returned text in the returned font, since either may have been changed.
        const FittedText fit = fitText(Glass::font(34, QFont::ExtraBold), text, 120, 8);
        QVERIFY(QFontMetricsF(fit.font).horizontalAdvance(fit.text) <= 120);
        // pixelSize() is -1 for a font sized in points, so points are converted at 96 per inch: 6
        // pt gives 8 px.
        const qreal pixels = fit.font.pixelSize() > 0 ? fit.font.pixelSize() : fit.font.pointSizeF() * 96.0 / 72.0;
        // The 0.01 absorbs rounding in that conversion.
        QVERIFY(pixels >= 8 - 0.01);
        if (QFontMetricsF(Glass::font(34, QFont::ExtraBold)).horizontalAdvance(text) <= 120)
            QCOMPARE(fit.text, text); // what fits is left alone
    }

    // A card holding them keeps the size a card with ordinary words has.
    void cardKeepsItsSize()
    {
        MetricCard::Params plain;
        plain.key = QStringLiteral("income");
        plain.title = QStringLiteral("Income");
        plain.value = 1200;
        plain.caption = QStringLiteral("This month");
        MetricCard ordinary(plain);
        // Copied from plain, so just the title, value and caption differ, and a change in size has
        // to come from them.
        MetricCard::Params absurd = plain;
        absurd.title = QString(100, QLatin1Char('W'));
        absurd.value = 1e308;
        absurd.caption = QString(100, QLatin1Char('M'));
        MetricCard card(absurd);
        QCOMPARE(card.sizeHint(), ordinary.sizeHint());
        QCOMPARE(card.minimumSizeHint(), ordinary.minimumSizeHint());
        card.resize(260, 170);
        // grab() paints the card into a pixmap, which runs the drawing code with the 1e308 value
        // and the long words at 260 x 170.
        QVERIFY(!card.grab().isNull());
    }
};

TESSA_TEST_MAIN(TestAbsurdFigures)
#include "test_absurd_figures.moc"
