// Amounts in words (the Indian scale), money texts and WhatsApp links.
#include "documents/amount_words.h"
#include "documents/money_text.h"
#include "documents/whatsapp_link.h"
#include "test_main.h"

#include <QUrlQuery>

// Checks amounts in words, money texts and chat links by comparing what the AmountWords, MoneyText
// and WhatsApp functions return with exact strings. Most slots come in pairs: Qt Test runs the
// _data slot first to fill a table, then calls the slot of the same name once per row, where
// QFETCH reads the cells by column name. The remaining slots hold their inputs themselves. The
// class has no fields, so no test depends on another or on the order they run in.
class TestAmountWords : public QObject
{
    Q_OBJECT
private slots:
    // The column names and types here must match the QFETCH lines in inWords(), as Qt Test
    // resolves them only at run time.
    void inWords_data()
    {
        QTest::addColumn<double>("rupees");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << 0.0 << "Zero Rupees";
        QTest::newRow("one") << 1.0 << "One Rupees";
        QTest::newRow("45") << 45.0 << "Forty Five Rupees";
        QTest::newRow("105") << 105.0 << "One Hundred Five Rupees";
        QTest::newRow("paise") << 1234.50 << "One Thousand Two Hundred Thirty Four Rupees and Fifty Paise";
        QTest::newRow("lakh") << 100000.0 << "One Lakh Rupees";
        QTest::newRow("lakh and thousands") << 150000.0 << "One Lakh Fifty Thousand Rupees";
        // The largest amount without a crore part: 99 x 100000 + 99 x 1000 + 999 rupees, and 99
        // paise.
        QTest::newRow("below crore") << 9999999.99
                                     << "Ninety Nine Lakh Ninety Nine Thousand Nine Hundred Ninety Nine Rupees and Ninety Nine Paise";
        QTest::newRow("half a rupee") << 0.50 << "Zero Rupees and Fifty Paise";
        // 5.999 rupees is 599.9 paise, which rounds to 600. Rounding has to come before the split
        // into rupees and paise, or the text would end in a hundred paise instead of moving up to
        // six rupees.
        QTest::newRow("paise carried") << 5.999 << "Six Rupees";
        QTest::newRow("one paisa") << 0.01 << "Zero Rupees and One Paise";
        // 2.005 has no exact binary form; it must still count as 200.5 paise and go up to 201.
        QTest::newRow("rounded half up") << 2.005 << "Two Rupees and One Paise";
        QTest::newRow("one crore") << 10000000.0 << "One Crore Rupees";
        QTest::newRow("crore and lakh") << 12345678.0
                                        << "One Crore Twenty Three Lakh Forty Five Thousand Six Hundred Seventy Eight Rupees";
        QTest::newRow("hundred crore") << 1500000000.0 << "One Hundred Fifty Crore Rupees";
        // Crore is the highest unit, so its count is itself spelled as a number: 12000000000 /
        // 10000000 = 1200, "One Thousand Two Hundred Crore".
        QTest::newRow("thousand crore") << 12000000000.25 << "One Thousand Two Hundred Crore Rupees and Twenty Five Paise";
        QTest::newRow("negative") << -250.0 << "Minus Two Hundred Fifty Rupees";
        QTest::newRow("teen") << 19.0 << "Nineteen Rupees";
        QTest::newRow("round tens") << 90.0 << "Ninety Rupees";
    }
    void inWords()
    {
        QFETCH(double, rupees);
        QFETCH(QString, words);
        const QString text = AmountWords::rupeesInWords(rupees);
        QCOMPARE(text, words);
        // QCOMPARE leaves the function on a mismatch, so these two checks also hold the expected
        // strings in the table to no leading blank and no double blank, as an empty group could
        // leave behind.
        QVERIFY(!text.startsWith(QLatin1Char(' ')));
        QVERIFY(!text.contains(QStringLiteral("  ")));
    }

    void wordingIsTheDocumentsOwn()
    {
        AmountWords::Wording invoice;
        invoice.suffix = QStringLiteral(" Only");
        // inWords() counts in paise, unlike rupeesInWords(): 118000 paise are 1180 rupees. Only
        // the suffix is changed, so the other wording stays at its defaults.
        QCOMPARE(AmountWords::inWords(118000, invoice), QStringLiteral("One Thousand One Hundred Eighty Rupees Only"));
        // An amount that is not finite gives an empty text, not words.
        QCOMPARE(AmountWords::rupeesInWords(qInf()), QString());
    }

    void money_data()
    {
        // The rows wrap each amount in qint64() because Qt Test stops the run when a cell's type
        // differs from its column's; a bare literal would be an int.
        QTest::addColumn<qint64>("paise");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("text");
        // 0: plain, 1: threes "Rs. ", 2: Indian, 3: Indian without .00, 4: whole threes
        QTest::newRow("plain") << qint64(150000) << 0 << "₹1500.00";
        QTest::newRow("plain half") << qint64(150050) << 0 << "₹1500.50";
        QTest::newRow("threes") << qint64(123456750) << 1 << "Rs. 1,234,567.50";
        QTest::newRow("threes zero") << qint64(0) << 1 << "Rs. 0.00";
        // The sign stands between the prefix and the digits, not in front of the prefix.
        QTest::newRow("threes negative") << qint64(-25000) << 1 << "Rs. -250.00";
        // The same paise as in the "threes" row, grouped the Indian way: the last three digits
        // together, then pairs, so 1,234,567 becomes 12,34,567.
        QTest::newRow("indian") << qint64(123456750) << 2 << "₹12,34,567.50";
        QTest::newRow("indian crore") << qint64(1234567890) << 2 << "₹1,23,45,678.90";
        QTest::newRow("short zero") << qint64(0) << 3 << "₹0";
        QTest::newRow("short paise") << qint64(123450) << 3 << "₹1,234.50";
        QTest::newRow("short lakh") << qint64(10000050) << 3 << "₹1,00,000.50";
        QTest::newRow("short negative") << qint64(-123400) << 3 << "₹-1,234";
        // 123456789 paise are 1234567.89 rupees; the paise are cut off, not rounded, or the text
        // would end in 568.
        QTest::newRow("whole") << qint64(123456789) << 4 << "₹1,234,567";
        QTest::newRow("whole 999") << qint64(99900) << 4 << "₹999";
        QTest::newRow("whole negative") << qint64(-250000) << 4 << "₹-2,500";
    }
    void money()
    {
        QFETCH(qint64, paise);
        QFETCH(int, style);
        QFETCH(QString, text);
        MoneyText::Style s;
        switch (style) {
        case 0: s = MoneyText::plain(); break;
        case 1: s = MoneyText::threes(QStringLiteral("Rs. ")); break;
        case 2: s = MoneyText::indian(); break;
        // dropZeroPaise leaves out only a ".00": 123450 paise still read "₹1,234.50", while
        // -123400 read "₹-1,234".
        case 3: s = MoneyText::indian(); s.dropZeroPaise = true; break;
        default: s = MoneyText::threes(); s.wholeOnly = true; break;
        }
        QCOMPARE(MoneyText::format(paise, s), text);
    }

    void numbersReadFromAnswers()
    {
        // The JSON value is in rupees and the result in paise: 1500.5 gives 150050. Text is read
        // too, with blanks around it ignored.
        QCOMPARE(MoneyText::readPaise(QJsonValue(1500.5)), std::optional<qint64>(150050));
        QCOMPARE(MoneyText::readPaise(QJsonValue(QStringLiteral(" 120 "))), std::optional<qint64>(12000));
        // Unreadable text and a null value give nullopt, so a caller can tell them from a real
        // amount of zero.
        QCOMPARE(MoneyText::readPaise(QJsonValue(QStringLiteral("abc"))), std::nullopt);
        QCOMPARE(MoneyText::readPaise(QJsonValue()), std::nullopt);
        // A whole number keeps one decimal place, and other values get no more digits than they
        // need.
        QCOMPARE(MoneyText::shortestNumber(18), QStringLiteral("18.0"));
        QCOMPARE(MoneyText::shortestNumber(0), QStringLiteral("0.0"));
        QCOMPARE(MoneyText::shortestNumber(179.82), QStringLiteral("179.82"));
        QCOMPARE(MoneyText::shortestNumber(12.5), QStringLiteral("12.5"));
        QCOMPARE(MoneyText::twoDecimals(-5000), QStringLiteral("-50.00"));
    }

    // Lists draw what reads as an amount grouped; a stored text that is no
    // amount stays as it came, a missing one reads as nothing owed.
    void listedAmounts_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        // The number is in rupees, not paise, and is grouped in threes; Indian grouping would give
        // 3,47,294.
        QTest::newRow("number") << QJsonValue(347294) << QStringLiteral("₹347,294.00");
        QTest::newRow("stored text") << QJsonValue(QStringLiteral("1234567.5")) << QStringLiteral("₹1,234,567.50");
        QTest::newRow("negative") << QJsonValue(-1500.25) << QStringLiteral("₹-1,500.25");
        QTest::newRow("missing") << QJsonValue() << QStringLiteral("₹0.00");
        // The word "null" stored as text counts as a missing amount, unlike other text that is no
        // number.
        QTest::newRow("null text") << QJsonValue(QStringLiteral("null")) << QStringLiteral("₹0.00");
        QTest::newRow("no amount") << QJsonValue(QStringLiteral("on hold")) << QStringLiteral("₹on hold");
    }
    void listedAmounts()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QCOMPARE(MoneyText::listedOrAsSent(value), text);
    }

    void phoneDigits_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("digits");
        QTest::newRow("with country code") << "+91 98200-12345" << "919820012345";
        QTest::newRow("ten digits") << "9820012345" << "919820012345";
        QTest::newRow("trunk zero") << "09820012345" << "919820012345";
        // The length decides, not the first digits: ten digits are a number without country code
        // even when they start with 91, so 91 is still put in front.
        QTest::newRow("ten digits starting 91") << "9198765432" << "919198765432";
        // The leading 00 is dropped like a plus sign, and the country code after it is kept
        // without adding another 91.
        QTest::newRow("international prefix") << "0091 98200 12345" << "919820012345";
        QTest::newRow("other country") << "+44 20 7946 0958" << "442079460958";
        QTest::newRow("none") << "N/A" << "";
    }
    void phoneDigits()
    {
        QFETCH(QString, phone);
        QFETCH(QString, digits);
        // value_or() turns a missing result into an empty string, so the "none" row can be
        // compared like the others.
        QCOMPARE(WhatsApp::phoneDigits(phone).value_or(QString()), digits);
    }

    void chatLinkCarriesTheMessageEncoded()
    {
        const QString message = QStringLiteral("Dear Asha,\n\nStatus: ⚠️ 2 days overdue\nR&D ? #1 + (ok) it's ~done! *");
        const std::optional<QUrl> link = WhatsApp::chatLink(QStringLiteral("98200 12345"), message);
        // This check must come before link is dereferenced below; on failure it leaves the
        // function.
        QVERIFY(link);
        const QString encoded = QString::fromLatin1(link->toEncoded());
        QVERIFY2(encoded.startsWith(WhatsApp::chatBase() + QStringLiteral("/919820012345?text=")), qPrintable(encoded));
        QVERIFY(encoded.contains(QStringLiteral("Dear%20Asha%2C%0A%0AStatus%3A%20%E2%9A%A0%EF%B8%8F%202%20days")));
        // A bare & would end the text value, # would start the fragment, and + may be read as a
        // blank, so these are escaped. Brackets, the apostrophe, ~, ! and * stay as they are.
        QVERIFY(encoded.contains(QStringLiteral("R%26D%20%3F%20%231%20%2B%20(ok)%20it's%20~done!%20*")));
        QCOMPARE(QUrlQuery(*link).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), message);
        QVERIFY(!WhatsApp::chatLink(QStringLiteral(""), message));

        // With no recipient the message goes after "/?text=", the same encoding.
        const QUrl toAnyone = WhatsApp::textLink(message);
        const QString plain = QString::fromLatin1(toAnyone.toEncoded());
        QVERIFY2(plain.startsWith(WhatsApp::chatBase() + QStringLiteral("/?text=Dear%20Asha%2C%0A")), qPrintable(plain));
        QCOMPARE(toAnyone.path(), QStringLiteral("/"));
        QCOMPARE(QUrlQuery(toAnyone).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), message);
    }

    // A link to the phone as written keeps every character of it, escaped
    // only where a path or the query would misread it.
    void chatLinkAsWritten_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("path");
        QTest::newRow("spaces and plus") << "+91 98200 11223" << "/+91%2098200%2011223";
        QTest::newRow("ten digits, no code added") << "9820011223" << "/9820011223";
        QTest::newRow("leading zero kept") << "09820011223" << "/09820011223";
        QTest::newRow("words") << "ask at desk" << "/ask%20at%20desk";
        // Left bare, the slash would split the path, # would start a fragment and ? the query,
        // cutting the phone short.
        QTest::newRow("slash, hash, question mark") << "98/20#1?" << "/98%2F20%231%3F";
        QTest::newRow("brackets and dash") << "(022) 555-01" << "/(022)%20555-01";
    }
    void chatLinkAsWritten()
    {
        QFETCH(QString, phone);
        QFETCH(QString, path);
        const QString message = QStringLiteral("Hello Asha,\nDue: ₹1750.50");
        const QUrl link = WhatsApp::chatLinkAsWritten(phone, message);
        QVERIFY(link.isValid());
        QCOMPARE(link.path(QUrl::FullyEncoded), path);
        // Decoding the path must give back the phone exactly as passed in, with no digits added or
        // dropped, unlike the number chatLink() puts in its path.
        QCOMPARE(link.path(QUrl::FullyDecoded), QLatin1Char('/') + phone);
        QVERIFY(link.toString(QUrl::FullyEncoded).startsWith(WhatsApp::chatBase() + path + QStringLiteral("?text=")));
        QCOMPARE(QUrlQuery(link).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), message);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included after it, as
// the next line does.
TESSA_TEST_MAIN(TestAmountWords)
#include "test_amount_words.moc"
