/*
 * Pins the text and number helpers in Formats with tables of inputs and exact outputs: short and
 * full rupee amounts, grouped counts, singular wording, paise, rounded-up limits and lenient JSON
 * reading. Each table feeds one short test that makes the call and compares. Rounding is the
 * common thread, with halves going away from zero on the decimal digits a person would write and
 * not on the binary value behind them. The paise test backs its fixed cases with a seeded random
 * comparison against an independent reference.
 */
#include "core/formats.h"
#include "screens/dashboards/common/dashboard_config.h"
#include "test_main.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QTest>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

class TestFormats : public QObject
{
    Q_OBJECT
private slots:
    // The unit is chosen from the amount before rounding, and rounding never moves it up a unit.
    // The decimal goes away only when the scaled amount is whole, so 1,000 gives "1K" but 99,999
    // gives "100.0K".
    void compactInr_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("₹0");
        QTest::newRow("999") << 999.0 << QStringLiteral("₹999");
        QTest::newRow("850.5") << 850.5 << QStringLiteral("₹850.5");
        // 999.96 is below 1,000, so it stays unscaled. One decimal rounds it to 1000.0, and the
        // ".0" stays because the amount itself was not whole.
        QTest::newRow("999.96 keeps a decimal") << 999.96 << QStringLiteral("₹1000.0");
        QTest::newRow("1,000") << 1000.0 << QStringLiteral("₹1K");
        QTest::newRow("1,500") << 1500.0 << QStringLiteral("₹1.5K");
        QTest::newRow("12,345") << 12345.0 << QStringLiteral("₹12.3K");
        // 1,250 / 1,000 = 1.25, an exact tie. Rounding ties to even, as printf commonly does,
        // would give 1.2.
        QTest::newRow("1,250 half up") << 1250.0 << QStringLiteral("₹1.3K");
        QTest::newRow("750 of a K half up") << 750.0 << QStringLiteral("₹750");
        QTest::newRow("99,999") << 99999.0 << QStringLiteral("₹100.0K");
        QTest::newRow("1 lakh") << 100000.0 << QStringLiteral("₹1L");
        QTest::newRow("150,000") << 150000.0 << QStringLiteral("₹1.5L");
        QTest::newRow("62.5 lakh") << 6250000.0 << QStringLiteral("₹62.5L");
        // 9,999,999 / 100,000 = 99.99999, which rounds to 100.0 and still counts in lakh, one
        // rupee short of a crore.
        QTest::newRow("under a crore") << 9999999.0 << QStringLiteral("₹100.0L");
        QTest::newRow("1 crore") << 10000000.0 << QStringLiteral("₹1Cr");
        QTest::newRow("2.5 crore") << 25000000.0 << QStringLiteral("₹2.5Cr");
        QTest::newRow("1.875 crore") << 18750000.0 << QStringLiteral("₹1.9Cr");
        QTest::newRow("negative drops sign") << -5000.0 << QStringLiteral("₹5K");
        QTest::newRow("negative lakh") << -123456.0 << QStringLiteral("₹1.2L");
        QTest::newRow("0.75 up") << 0.75 << QStringLiteral("₹0.8");
        // Together with 0.75 this tells the rounding rules apart: ties to even also gives 0.8 for
        // 0.75, but would give 0.2 here.
        QTest::newRow("0.25 up") << 0.25 << QStringLiteral("₹0.3");
        QTest::newRow("not a number") << qQNaN() << QStringLiteral("₹0");
    }
    void compactInr()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(Formats::formatCompactInr(amount), text);
    }

    // The same short amounts in thousands, millions and billions.
    void compactThousands_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("under a thousand") << 850.0 << QStringLiteral("₹850");
        QTest::newRow("thousands") << 25000.0 << QStringLiteral("₹25K");
        // The same 100,000 that reads "₹1L" in the default units. With these units the next step
        // comes at a million.
        QTest::newRow("a lakh is 100K") << 100000.0 << QStringLiteral("₹100K");
        QTest::newRow("hundreds of thousands") << 123456.0 << QStringLiteral("₹123.5K");
        QTest::newRow("a million") << 1000000.0 << QStringLiteral("₹1M");
        QTest::newRow("a crore is 10M") << 10000000.0 << QStringLiteral("₹10M");
        QTest::newRow("millions") << 2540000.0 << QStringLiteral("₹2.5M");
        // 1.25e9 / 1e9 = 1.25, again a tie that goes up to 1.3.
        QTest::newRow("billions") << 1.25e9 << QStringLiteral("₹1.3B");
        QTest::newRow("negative drops sign") << -5000.0 << QStringLiteral("₹5K");
    }
    void compactThousands()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(Formats::formatCompactInr(amount, Formats::CompactUnits::ThousandsMillions), text);
    }

    // Full amounts always carry two decimals and groups of three, not lakh grouping, and keep
    // their sign, which stands after the rupee mark.
    void inr_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << QStringLiteral("₹0.00");
        QTest::newRow("groups of three") << 1234567.891 << QStringLiteral("₹1,234,567.89");
        QTest::newRow("nine digits") << 123456789.5 << QStringLiteral("₹123,456,789.50");
        QTest::newRow("negative") << -2500.0 << QStringLiteral("₹-2,500.00");
        // The nearest double to 1.005 lies slightly below it, so rounding the binary value would
        // give 1.00. The expected 1.01 needs rounding on the shortest decimal form.
        QTest::newRow("decimal half up") << 1.005 << QStringLiteral("₹1.01");
        QTest::newRow("decimal half away from zero") << -1.005 << QStringLiteral("₹-1.01");
        QTest::newRow("0.125") << 0.125 << QStringLiteral("₹0.13");
        // Rounds to zero, and the sign must go with it: "₹-0.00" would be wrong.
        QTest::newRow("tiny negative is zero") << -0.001 << QStringLiteral("₹0.00");
        // The carry runs through all the digits, 999.995 to 1000.00, so grouping has to follow
        // rounding for the comma to appear.
        QTest::newRow("999.995 carries") << 999.995 << QStringLiteral("₹1,000.00");
        QTest::newRow("infinite") << qInf() << QStringLiteral("₹0.00");
    }
    void inr()
    {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(Formats::formatInr(amount), text);
    }

    // Counts follow "#,##0": groups of three, whatever the locale.
    void groupedCount_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        // The cast is needed: a plain int would not match the column's qint64 type, and QTest
        // checks the types of row data.
        QTest::newRow("0") << qint64(0) << QStringLiteral("0");
        QTest::newRow("999") << qint64(999) << QStringLiteral("999");
        QTest::newRow("1,000") << qint64(1000) << QStringLiteral("1,000");
        QTest::newRow("1,234,567") << qint64(1234567) << QStringLiteral("1,234,567");
        QTest::newRow("negative") << qint64(-123456) << QStringLiteral("-123,456");
    }
    void groupedCount()
    {
        QFETCH(qint64, n);
        QFETCH(QString, text);
        QCOMPARE(Formats::groupedCount(n), text);
        // The cards' own count text must agree with the shared helper for the same number.
        QCOMPARE(CardReaders::countText(n), text);
    }

    // A count of one names its thing in the singular; other counts and other arguments are left as written.
    void counted_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("text");
        QTest::newRow("one student") << QStringLiteral("Successfully loaded %1 students from Excel") << qint64(1)
                                     << QStringLiteral("Successfully loaded 1 student from Excel");
        QTest::newRow("two students") << QStringLiteral("Successfully loaded %1 students from Excel") << qint64(2)
                                      << QStringLiteral("Successfully loaded 2 students from Excel");
        QTest::newRow("none") << QStringLiteral("%1 books") << qint64(0) << QStringLiteral("0 books");
        QTest::newRow("in brackets") << QStringLiteral("Student Scores (%1 students)") << qint64(1)
                                     << QStringLiteral("Student Scores (1 student)");
        // Not just a dropped "s": "entries" becomes "entry".
        QTest::newRow("entries") << QStringLiteral("%1 entries failed to save") << qint64(1)
                                 << QStringLiteral("1 entry failed to save");
        // Only the count is filled in. The second placeholder has to survive for the caller's own
        // arg call.
        QTest::newRow("second argument kept") << QStringLiteral("Added %1 members. %2 skipped.") << qint64(1)
                                              << QStringLiteral("Added 1 member. %2 skipped.");
        QTest::newRow("no word after") << QStringLiteral("Total: %1") << qint64(1) << QStringLiteral("Total: 1");
        // A pattern without a placeholder must come back untouched.
        QTest::newRow("wording for one") << QStringLiteral("Successfully imported 1 staff record") << qint64(1)
                                         << QStringLiteral("Successfully imported 1 staff record");
        QTest::newRow("described noun") << QStringLiteral("❌ Failed: %1 staff members") << qint64(1)
                                        << QStringLiteral("❌ Failed: 1 staff member");
        QTest::newRow("described noun, two") << QStringLiteral("✅ Successfully added: %1 inventory items") << qint64(2)
                                             << QStringLiteral("✅ Successfully added: 2 inventory items");
        // The noun need not follow the number directly: "inventory" is left alone and "items"
        // becomes "item".
        QTest::newRow("described noun, one") << QStringLiteral("✅ Successfully added: %1 inventory items") << qint64(1)
                                             << QStringLiteral("✅ Successfully added: 1 inventory item");
        // Guards against cutting the "s" off any word that ends in one, which would leave "1 i
        // left".
        QTest::newRow("a word that is no noun") << QStringLiteral("%1 is left") << qint64(1) << QStringLiteral("1 is left");
        QTest::newRow("a word of its own for one") << QStringLiteral("Total: %1 staff") << qint64(1) << QStringLiteral("Total: 1 staff");
        QTest::newRow("days") << QStringLiteral("%1 days") << qint64(1) << QStringLiteral("1 day");
    }
    void counted()
    {
        // QString::arg warns when the text has no placeholder left to fill. Turning that warning
        // into a failure shows that the pattern without "%1" is never passed through arg.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("QString::arg")));
        QFETCH(QString, pattern);
        QFETCH(qint64, n);
        QFETCH(QString, text);
        QCOMPARE(Formats::counted(pattern, n), text);
    }

    void paise()
    {
        QCOMPARE(Formats::toPaise(0.1 + 0.2), 30);
        // The double nearest to 2.675 is slightly less than it, so plain scaling of the binary
        // value could fall to 267. The negative case mirrors it, as halves go away from zero.
        QCOMPARE(Formats::toPaise(2.675), 268);
        QCOMPARE(Formats::toPaise(-2.675), -268);
        // 19.99 * 100 comes out just under 1999 in doubles, so cutting off the fraction would lose
        // a paisa.
        QCOMPARE(Formats::toPaise(19.99), 1999);
        QCOMPARE(Formats::toPaise(0.005), 1);
        QCOMPARE(Formats::toPaise(1e-300), 0);
        QCOMPARE(Formats::toPaise(123456789012.345), 12345678901235);

        // The shortest decimal form rounded half away from zero, as the
        // standard library's shortest form gives it, across magnitudes.
        const auto reference = [](double x) {
            char buffer[400];
            // With no precision given, to_chars writes the fewest digits that read back as the
            // same double, and fixed keeps exponents out of the text. The sign is removed here and
            // put back at the end, which makes the rounding symmetric.
            const auto res = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::fixed);
            const std::string text(buffer, res.ptr);
            const auto dot = text.find('.');
            std::string whole = text.substr(0, dot), fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
            // The third decimal alone decides. 2.675 splits into "2" and "675", the '5' rounds up,
            // and 267 becomes 268.
            const bool up = fraction.size() > 2 && fraction[2] >= '5';
            // Must follow the look at the third digit, since it cuts that digit off. Short
            // fractions are padded, so "5" becomes "50" and 0.5 counts as 50 paise.
            fraction.resize(2, '0');
            qint64 scaled = 0;
            for (const char c : whole + fraction)
                scaled = scaled * 10 + (c - '0');
            return (up ? scaled + 1 : scaled) * (x < 0 ? -1 : 1);
        };
        // The fixed seed repeats the same values from run to run, so a failure can be reproduced.
        std::mt19937_64 random(7);
        for (int i = 0; i < 20000; ++i) {
            // Gives powers of ten from -4 to 12. The remainder is unsigned and becomes an int
            // before the 4 is taken off, otherwise it would wrap around below zero.
            const double magnitude = std::pow(10.0, int(random() % 17) - 4);
            const double x = (std::uniform_real_distribution<double>(-1, 1)(random)) * magnitude;
            const double cents = std::round(x * 1000) / 1000; // three places: halves come up
            for (const double v : {x, cents})
                QCOMPARE(Formats::toPaise(v), reference(v));
        }
    }

    // Values go up to the next of 1, 2, 2.5, 5 or 10 times a power of ten, and a value already on
    // a step stays there. Zero and negative input give 1, so the result is always above zero.
    void niceCeil_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("ceil");
        QTest::newRow("0") << 0.0 << 1.0;
        QTest::newRow("negative") << -50.0 << 1.0;
        QTest::newRow("0.4") << 0.4 << 0.5;
        QTest::newRow("850") << 850.0 << 1000.0;
        QTest::newRow("1,000") << 1000.0 << 1000.0;
        QTest::newRow("1,001") << 1001.0 << 2000.0;
        // 12,345 is 1.2345 times 10,000. The next step is 2, hence 20,000.
        QTest::newRow("12,345") << 12345.0 << 20000.0;
        QTest::newRow("20,000") << 20000.0 << 20000.0;
        QTest::newRow("25,000") << 25000.0 << 25000.0;
        QTest::newRow("25,001") << 25001.0 << 50000.0;
        QTest::newRow("60,000") << 60000.0 << 100000.0;
        QTest::newRow("1 lakh") << 100000.0 << 100000.0;
        QTest::newRow("123,456,789") << 123456789.0 << 200000000.0;
    }
    void niceCeil()
    {
        QFETCH(double, x);
        QFETCH(double, ceil);
        QCOMPARE(Formats::niceCeil(x), ceil);
    }

    // The two readers part ways on text: "12.5" is a double but no integer and so gives 0, while
    // the JSON number 12.9 is cut to 12. Null, absent, bool, words and infinity all give 0 and not
    // an error.
    void readers_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<qint64>("asInt");
        QTest::addColumn<double>("asDouble");
        QTest::newRow("number") << QJsonValue(12.9) << qint64(12) << 12.9;
        QTest::newRow("negative number truncates") << QJsonValue(-12.9) << qint64(-12) << -12.9;
        QTest::newRow("integer text") << QJsonValue(QStringLiteral("42")) << qint64(42) << 42.0;
        QTest::newRow("decimal text") << QJsonValue(QStringLiteral("12.5")) << qint64(0) << 12.5;
        QTest::newRow("empty text") << QJsonValue(QString()) << qint64(0) << 0.0;
        QTest::newRow("words") << QJsonValue(QStringLiteral("abc")) << qint64(0) << 0.0;
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(0) << 0.0;
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << qint64(0) << 0.0;
        QTest::newRow("bool") << QJsonValue(true) << qint64(0) << 0.0;
        QTest::newRow("infinity text") << QJsonValue(QStringLiteral("inf")) << qint64(0) << 0.0;
    }
    void readers()
    {
        QFETCH(QJsonValue, value);
        QFETCH(qint64, asInt);
        QFETCH(double, asDouble);
        QCOMPARE(Formats::toInt(value), asInt);
        QCOMPARE(Formats::toDouble(value), asDouble);
        // The QVariant overloads must agree with the JSON ones, including for null and absent
        // values.
        QCOMPARE(Formats::toInt(value.toVariant()), asInt);
        QCOMPARE(Formats::toDouble(value.toVariant()), asDouble);
    }
};

TESSA_TEST_GUILESS_MAIN(TestFormats)
#include "test_formats.moc"
