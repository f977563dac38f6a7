// The money texts and number readers every dashboard shares.
#include "documents/formats.h"

#include <QJsonValue>
#include <QtTest>

// Runs table-driven checks on four Formats helpers: short money texts, full money texts, rounding
// up to a scale, and reading numbers from JSON values. Qt Test fills a table from the slot ending
// in _data, then runs the slot of the same name once per row. Column names and types must
// therefore match the QFETCH lines in the partner slot. Many rows sit on edges, where a unit, a
// step or a rounding direction changes.
class TestDashboardFormats : public QObject
{
    Q_OBJECT
private slots:
    // The units start at 1,000 (K), 100,000 (L) and 10,000,000 (Cr). One decimal is kept, and a
    // trailing .0 is dropped.
    void compactInr_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("₹0");
        QTest::newRow("below a thousand") << 850.0 << QStringLiteral("₹850");
        QTest::newRow("fraction") << 850.5 << QStringLiteral("₹850.5");
        // The unit is chosen before rounding: 999.96 is below 1,000, so it gets no K even though
        // it rounds to 1000.0.
        QTest::newRow("999.96 rounds to a whole") << 999.96 << QStringLiteral("₹1000");
        QTest::newRow("thousand edge") << 1000.0 << QStringLiteral("₹1K");
        QTest::newRow("1.5K") << 1500.0 << QStringLiteral("₹1.5K");
        QTest::newRow("12.3K") << 12345.0 << QStringLiteral("₹12.3K");
        // 1.25 is exact in binary, so this is a true tie; rounding half to even would give 1.2.
        QTest::newRow("half rounds up") << 1250.0 << QStringLiteral("₹1.3K");
        QTest::newRow("0.75 of a thousand") << 750.75 << QStringLiteral("₹750.8");
        // 99999 / 1000 = 99.999 rounds to 100.0 and stays in K, because the amount itself is below
        // a lakh.
        QTest::newRow("just below a lakh") << 99999.0 << QStringLiteral("₹100K");
        QTest::newRow("lakh edge") << 100000.0 << QStringLiteral("₹1L");
        QTest::newRow("1.5L") << 150000.0 << QStringLiteral("₹1.5L");
        QTest::newRow("crore edge") << 10000000.0 << QStringLiteral("₹1Cr");
        QTest::newRow("2.5Cr") << 25000000.0 << QStringLiteral("₹2.5Cr");
        QTest::newRow("sign dropped") << -5000.0 << QStringLiteral("₹5K");
    }
    void compactInr()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(Formats::formatCompactInr(amount), text);
    }

    // Expected scales are 1, 2, 2.5 or 5 times a power of ten, and a value already on a step stays
    // there.
    void niceCeil_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("scale");
        // Zero and negative input have no power of ten to start from, so both give the positive
        // scale 1.
        QTest::newRow("zero") << 0.0 << 1.0;
        QTest::newRow("negative") << -20.0 << 1.0;
        QTest::newRow("0.4") << 0.4 << 0.5;
        QTest::newRow("850") << 850.0 << 1000.0;
        QTest::newRow("1000 exact power") << 1000.0 << 1000.0;
        QTest::newRow("1001") << 1001.0 << 2000.0;
        QTest::newRow("2000 step edge") << 2000.0 << 2000.0;
        QTest::newRow("12345") << 12345.0 << 20000.0;
        QTest::newRow("25000") << 25000.0 << 25000.0;
        QTest::newRow("25001") << 25001.0 << 50000.0;
        QTest::newRow("60000") << 60000.0 << 100000.0;
        QTest::newRow("123456789") << 123456789.0 << 200000000.0;
    }
    void niceCeil()
    {
        QFETCH(double, x);
        QFETCH(double, scale);
        QCOMPARE(Formats::niceCeil(x), scale);
    }

    void currency_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("₹0.00");
        // Digits are grouped in threes, not in the lakh style 12,34,567.89.
        QTest::newRow("grouping and rounding") << 1234567.891 << QStringLiteral("₹1,234,567.89");
        QTest::newRow("negative") << -2500.0 << QStringLiteral("₹-2,500.00");
        QTest::newRow("half paisa away from zero") << 0.125 << QStringLiteral("₹0.13");
        // Rounding gives a negative zero here, and its minus sign must not reach the text.
        QTest::newRow("tiny negative is zero") << -0.001 << QStringLiteral("₹0.00");
        QTest::newRow("sum of two reminders") << 2300.0 << QStringLiteral("₹2,300.00");
    }
    void currency()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(Formats::formatCurrency(amount), text);
    }

    void readers_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<qint64>("asInt");
        QTest::addColumn<double>("asDouble");
        QTest::newRow("number truncates") << QJsonValue(12.9) << qint64(12) << 12.9;
        QTest::newRow("negative truncates toward zero") << QJsonValue(-12.9) << qint64(-12) << -12.9;
        QTest::newRow("integer text") << QJsonValue("42") << qint64(42) << 42.0;
        // Text must be a whole number for toInt, while a JSON number such as 12.9 is truncated
        // instead.
        QTest::newRow("decimal text is no integer") << QJsonValue("12.5") << qint64(0) << 12.5;
        QTest::newRow("empty text") << QJsonValue("") << qint64(0) << 0.0;
        QTest::newRow("no number") << QJsonValue("abc") << qint64(0) << 0.0;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(0) << 0.0;
        // QJsonObject::value gives Undefined for an absent key, so this row covers a field left
        // out of an answer.
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << qint64(0) << 0.0;
    }
    void readers()
    {
        QFETCH(QJsonValue, value);
        QFETCH(qint64, asInt);
        QFETCH(double, asDouble);
        QCOMPARE(Formats::toInt(value), asInt);
        QCOMPARE(Formats::toDouble(value), asDouble);
    }
};

QTEST_GUILESS_MAIN(TestDashboardFormats)
#include "test_dashboard_formats.moc"
