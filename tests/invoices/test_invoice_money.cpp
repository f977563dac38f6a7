// Invoice money in exact decimals: rounding, the entry form's totals step by
// step (1.005, the worked example, a 50-line invoice), the input filters and
// checks, reading answers leniently, and payment status matching.
#include "core/exact_decimal.h"
#include "screens/invoices/invoice_record.h"
#include "screens/invoices/invoice_totals.h"
#include "test_main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// Checks the arithmetic and wording behind the invoice form, without a window or a server. Slots
// ending in _data hand their rows to the slot of the same name, and amounts are compared as whole
// paise, so no floating-point tolerance enters. compute() turns the typed texts into Totals, and
// the discount and paid checks then measure their input against such a result. Reading an answer,
// matching a status and formatting for screen or PDF are checked on fixed inputs. The declaration
// here lets Line travel through a test table's column.
Q_DECLARE_METATYPE(InvoiceTotals::Line)

using namespace InvoiceTotals;

class TestInvoiceMoney : public QObject
{
    Q_OBJECT
private slots:
    // Halves round away from zero: 2.675 is 267.5 paise and gives 268, and -1.235 is -123.5 and
    // gives -124. Text that is not a number as a whole counts as 0; no leading part is salvaged,
    // so "12a" gives 0 and not 1200.
    void rounding_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("paise");
        QTest::newRow("1.005 up") << "1.005" << qint64(101);
        QTest::newRow("2.675 up") << "2.675" << qint64(268);
        QTest::newRow("0.125 up") << "0.125" << qint64(13);
        // Rounding happens once, from the full value. Going through three decimals first would
        // turn 1.0049 into 1.005 and then into 101 paise.
        QTest::newRow("1.0049 down") << "1.0049" << qint64(100);
        QTest::newRow("negative half away") << "-1.235" << qint64(-124);
        QTest::newRow("negative 1.005") << "-1.005" << qint64(-101);
        QTest::newRow("whole") << "1500" << qint64(150000);
        QTest::newRow("blanks around") << "  12.5 " << qint64(1250);
        QTest::newRow("exponent") << "1.2345e2" << qint64(12345);
        QTest::newRow("lone point") << "." << qint64(0);
        QTest::newRow("grouped is no number") << "1,200" << qint64(0);
        QTest::newRow("letters") << "12a" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
    }
    void rounding()
    {
        QFETCH(QString, value);
        QFETCH(qint64, paise);
        QCOMPARE(ExactDecimal::parseOr0(value).paise(), paise);
    }

    void jsonNumbersAreTheirShortestDecimal()
    {
        // The binary double nearest 1.005 lies just below it; read as the
        // decimal it was written as, it rounds up.
        QCOMPARE(ExactDecimal::jsonOr0(QJsonValue(1.005)).paise(), qint64(101));
        // Digits past the twelfth decimal are rounded away.
        QCOMPARE(ExactDecimal::jsonOr0(QJsonValue(0.1 + 0.2)).toString(), QStringLiteral("0.3"));
        // A number sent as text is read like a number, while a boolean or a null value falls back
        // to 0.
        QCOMPARE(ExactDecimal::jsonOr0(QJsonValue(QStringLiteral("1500.50"))).paise(), qint64(150050));
        QCOMPARE(ExactDecimal::jsonOr0(QJsonValue(true)).paise(), qint64(0));
        QCOMPARE(ExactDecimal::jsonOr0(QJsonValue()).paise(), qint64(0));
    }

    void totals_data()
    {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("paid");
        // subtotal, discount, taxable, tax, total, balance in paise
        QTest::addColumn<QList<qint64>>("expected");
        // 3 × 33.33 = 99.99 and 2 × 10.5 = 21.00 make 120.99. Less 5 that leaves 115.99, of which
        // 18% is 20.8782, rounded to 20.88. The total is 136.87, and 50 paid leaves 86.87.
        QTest::newRow("worked example") << QList<Line>{{"3", "33.33"}, {"2", "10.5"}} << "5" << "18" << "50"
                                        << QList<qint64>{12099, 500, 11599, 2088, 13687, 8687};
        QTest::newRow("1.005 rate") << QList<Line>{{"1", "1.005"}} << "" << "" << ""
                                    << QList<qint64>{101, 0, 101, 0, 101, 101};
        QTest::newRow("0.125 quantity") << QList<Line>{{"0.125", "1"}} << "" << "" << ""
                                        << QList<qint64>{13, 0, 13, 0, 13, 13};
        // An empty rate counts as 0, so a form that has just been opened computes to zeros.
        QTest::newRow("new form") << QList<Line>{{"1", ""}} << "" << "" << "" << QList<qint64>{0, 0, 0, 0, 0, 0};
        // A discount of 150 on a subtotal of 100 is cut to 100, which stops the taxable amount at
        // 0 instead of -50.
        QTest::newRow("discount held to subtotal") << QList<Line>{{"1", "100"}} << "150" << "" << ""
                                                   << QList<qint64>{10000, 10000, 0, 0, 0, 0};
        // The rate 120 is taken as 100%, so the tax equals the taxable 100.00 and the total is
        // 200.00.
        QTest::newRow("tax held to 100") << QList<Line>{{"1", "100"}} << "" << "120" << ""
                                         << QList<qint64>{10000, 0, 10000, 10000, 20000, 20000};
        // Unlike discount and tax, the paid amount is not cut: 200 paid on 100 gives a balance of
        // -100.00.
        QTest::newRow("overpaid") << QList<Line>{{"1", "100"}} << "" << "" << "200"
                                  << QList<qint64>{10000, 0, 10000, 0, 10000, -10000};
        // 18% of 0.25 is 4.5 paise, and the half goes up to 5.
        QTest::newRow("tax half paisa") << QList<Line>{{"1", "0.25"}} << "" << "18" << ""
                                        << QList<qint64>{25, 0, 25, 5, 30, 30};
        // 12.5% of 99.99 is 12.49875, rounded to 12.50. The total is 112.49, and less 100.50 it
        // leaves 11.99.
        QTest::newRow("tax 12.5") << QList<Line>{{"3", "33.33"}} << "" << "12.5" << "100.5"
                                  << QList<qint64>{9999, 0, 9999, 1250, 11249, 1199};
        // Fifty lines of 1.005 × 1: each line shows ₹1.01 and the subtotal is their sum.
        QList<Line> fifty;
        for (int i = 0; i < kMaxLines; ++i)
            fifty.append(Line{"1", "1.005"});
        // 50 × 1.01 is 50.50; rounding after the sum would have given 50.25. Less 0.50 it is
        // 50.00, the tax is 9.00, the total 59.00 and the balance 49.00.
        QTest::newRow("50 lines of 1.005") << fifty << "0.5" << "18" << "10"
                                           << QList<qint64>{5050, 50, 5000, 900, 5900, 4900};
        // Fifty lines of 0.1 × 0.3 (binary floating point drifts on such sums).
        QList<Line> tenths;
        for (int i = 0; i < kMaxLines; ++i)
            tenths.append(Line{"0.1", "0.3"});
        QTest::newRow("50 lines of 0.1 x 0.3") << tenths << "" << "" << ""
                                               << QList<qint64>{150, 0, 150, 0, 150, 150};
    }
    void totals()
    {
        QFETCH(QList<Line>, lines);
        QFETCH(QString, discount);
        QFETCH(QString, tax);
        QFETCH(QString, paid);
        QFETCH(QList<qint64>, expected);
        const Totals t = compute({lines, discount, tax, paid});
        QCOMPARE(t.lineAmounts.size(), lines.size());
        // The order here must match the one the expected column is written in, since the two lists
        // are compared place by place.
        const QList<qint64> got{t.subtotal.paise(), t.discount.paise(), t.taxable.paise(),
                                t.tax.paise(),      t.total.paise(),    t.balance.paise()};
        QCOMPARE(got, expected);
        // The subtotal is always the sum of what the lines show.
        qint64 sum = 0;
        for (const ExactDecimal &a : t.lineAmounts)
            sum += a.paise();
        QCOMPARE(t.subtotal.paise(), sum);
    }

    // The filter keeps the leading part that still reads as a plain decimal and stops at the first
    // character that does not fit: "12a4" gives "12", not "124". Surplus decimals are cut, not
    // rounded, so 12.345 becomes 12.34.
    void filters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("kept");
        QTest::newRow("third decimal") << "12.345" << 2 << "12.34";
        QTest::newRow("quantity fourth decimal") << "1.2345" << 3 << "1.234";
        QTest::newRow("two points") << "1.2.3" << 2 << "1.2";
        QTest::newRow("letter inside") << "12a4" << 2 << "12";
        QTest::newRow("minus") << "5-3" << 2 << "5";
        QTest::newRow("leading letter") << "a12" << 2 << "";
        // A point alone has to survive, or nobody could type ".5" from its first key. As a value
        // it counts as 0.
        QTest::newRow("lone point") << "." << 2 << ".";
    }
    void filters()
    {
        QFETCH(QString, typed);
        QFETCH(int, decimals);
        QFETCH(QString, kept);
        QCOMPARE(decimalFilter(typed, decimals), kept);
    }

    // Characters that do not belong are dropped and reading goes on after them, unlike in the
    // decimal filter, which stops there.
    void phoneFilterKeepsDigitsPlusMinusBlanks() { QCOMPARE(phoneFilter("(98) 765-43"), QStringLiteral("98 765-43")); }

    // A check answers with an empty string when the input passes, otherwise with the words to
    // show. The totals used for the last four checks have a subtotal of 120.99 and a total of
    // 136.87.
    void checks()
    {
        const Totals t = compute({{{"3", "33.33"}, {"2", "10.5"}}, "5", "18", "50"});
        QCOMPARE(nameProblem("   "), QStringLiteral("Name is required"));
        QCOMPARE(nameProblem("Asha"), QString());
        // The e-mail is optional, so an empty one passes, and blanks around an address do not
        // count against it.
        QCOMPARE(emailProblem(""), QString());
        QCOMPARE(emailProblem("  a@b.co "), QString());
        QCOMPARE(emailProblem("a@b"), QStringLiteral("Enter a valid email"));
        QCOMPARE(emailProblem("a@@b.co"), QStringLiteral("Enter a valid email"));
        QCOMPARE(emailProblem("a b@c.co"), QStringLiteral("Enter a valid email"));
        QCOMPARE(quantityProblem(""), QStringLiteral("Must be > 0"));
        QCOMPARE(quantityProblem("0"), QStringLiteral("Must be > 0"));
        QCOMPARE(quantityProblem("."), QStringLiteral("Must be > 0"));
        QCOMPARE(quantityProblem("0.001"), QString());
        // More digits than an amount holds is too large, not 0.
        QCOMPARE(quantityProblem("99999999999999999999"), QStringLiteral("Too large"));
        // Fifteen digits still fit an amount; the twenty above do not.
        QCOMPARE(quantityProblem("999999999999999"), QString());
        QCOMPARE(rateProblem("12345678901234567890.5"), QStringLiteral("Too large"));
        // A rate of 0 is accepted, but it has to be typed: an empty field is a different case with
        // its own words.
        QCOMPARE(rateProblem("0"), QString());
        QCOMPARE(rateProblem(""), QStringLiteral("Required"));
        QCOMPARE(taxProblem("100"), QString());
        QCOMPARE(taxProblem("100.01"), QStringLiteral("Max 100%"));
        // The limits themselves are allowed. 120.99 equals the subtotal and passes, while 136.88
        // further down is one paisa over the total and does not.
        QCOMPARE(discountProblem("120.99", t), QString());
        QCOMPARE(discountProblem("121", t), QStringLiteral("Cannot exceed subtotal"));
        QCOMPARE(paidProblem("136.87", t), QString());
        QCOMPARE(paidProblem("136.88", t), QStringLiteral("Cannot exceed total"));
    }

    // Blanks around the word and its case are ignored, but the whole word must match: "paid-ish"
    // counts as unpaid, as does an empty status.
    void statusMatching_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("word");
        QTest::newRow("paid") << "paid" << "PAID";
        QTest::newRow("Paid capital") << "Paid" << "PAID";
        QTest::newRow("PAID with blanks") << "  PAID " << "PAID";
        QTest::newRow("partial") << "partial" << "PARTIAL";
        QTest::newRow("Partial") << "Partial" << "PARTIAL";
        QTest::newRow("unpaid") << "unpaid" << "UNPAID";
        QTest::newRow("empty") << "" << "UNPAID";
        QTest::newRow("other word") << "paid-ish" << "UNPAID";
    }
    void statusMatching()
    {
        QFETCH(QString, status);
        QFETCH(QString, word);
        QCOMPARE(Invoices::statusWord(Invoices::statusOf(status)), word);
    }

    void readingAnswers()
    {
        const QJsonObject o = QJsonDocument::fromJson(R"({
            "id": "42", "invoice_number": "INV/2024/07", "total_amount": "1500.50", "amount_paid": 500,
            "terms": null, "items": [{"description": "A", "quantity": 2, "unit_price": "150", "amount": 300}, "text", 5],
            "institute_address": "   ", "institute_pincode": "400050", "tax_percent": 12.5
        })").object();
        const InvoiceData d = InvoiceData::fromJson(o);
        QCOMPARE(d.id, qint64(42));
        QCOMPARE(d.totalAmount.paise(), qint64(150050));
        QCOMPARE(d.amountPaid.paise(), qint64(50000));
        // The answer holds no balance; it is worked out as 1500.50 - 500 = 1000.50.
        QCOMPARE(d.balance().paise(), qint64(100050));
        // A null and a key that is absent both read as empty text.
        QCOMPARE(d.terms, QString());
        QCOMPARE(d.notes, QString());
        // Of the three entries in the array, the text and the number are skipped and the object is
        // kept.
        QCOMPARE(d.items.size(), 1);
        QCOMPARE(Invoices::qty(d.items[0].quantity) + " × " + Invoices::inr(d.items[0].unitPrice), QStringLiteral("2 × ₹150.00"));
        // An address of blanks is left out together with its separator, so the pincode stands
        // alone.
        QCOMPARE(d.instituteFullAddress(), QStringLiteral("400050"));
        QCOMPARE(Invoices::gstLabel(d.taxPercent), QStringLiteral("GST (12.5%)"));
        // An id that is no number reads as 0, and items that are not an array give an empty list.
        QCOMPARE(InvoiceData::fromJson(QJsonObject{{"id", "x"}}).id, qint64(0));
        QCOMPARE(InvoiceData::fromJson(QJsonObject{{"items", QJsonObject{}}}).items.size(), 0);
    }

    void texts()
    {
        // Grouping is Indian: the last three digits, then pairs, so 1234567.5 becomes
        // 12,34,567.50.
        QCOMPARE(Invoices::inr(ExactDecimal::parseOr0("1234567.5")), QStringLiteral("₹12,34,567.50"));
        QCOMPARE(Invoices::inr(ExactDecimal::parseOr0("100000")), QStringLiteral("₹1,00,000.00"));
        QCOMPARE(Invoices::pdfMoney(ExactDecimal::parseOr0("-100")), QStringLiteral("Rs. -100.00"));
        QCOMPARE(Invoices::displayDate("2025-03-05"), QStringLiteral("05 Mar 2025"));
        // A date that cannot be read is shown as it came, so nothing the back end said is lost.
        QCOMPARE(Invoices::displayDate("soon"), QStringLiteral("soon"));
        QCOMPARE(Invoices::displayDate(""), QString());
        QCOMPARE(Invoices::restoreDate("2025-04-07 10:30:00"), QStringLiteral("07-04-2025"));
        QCOMPARE(Invoices::restoreDate("soon"), QStringLiteral("soon"));
        InvoiceData d;
        // Characters such as the slash and the blank become underscores, since a slash would
        // otherwise name a folder. Hyphens and underscores stay.
        const QList<QPair<QString, QString>> names{{"INV/2024/07", "Invoice_INV_2024_07.pdf"},
                                                   {"A-1_b", "Invoice_A-1_b.pdf"},
                                                   {"No 5", "Invoice_No_5.pdf"},
                                                   {"", "Invoice_.pdf"},
                                                   {"é1", "Invoice__1.pdf"}};
        for (const auto &[number, file] : names) {
            d.invoiceNumber = number;
            QCOMPARE(Invoices::fileNameFor(d), file);
        }
    }

    void summary()
    {
        const QList<QJsonObject> list{{{"total_amount", 1000}, {"amount_paid", 400}},
                                      {{"total_amount", "500"}, {"amount_paid", 700}}};
        // Pending is billed less collected over the whole list: 1500 - 1100 = 400. The second
        // invoice is overpaid by 200, and that lowers the 600 open on the first.
        const Invoices::Summary s = Invoices::summaryOf(list);
        QCOMPARE(s.count, 2);
        QCOMPARE(Invoices::inr(s.billed), QStringLiteral("₹1,500.00"));
        QCOMPARE(Invoices::inr(s.collected), QStringLiteral("₹1,100.00"));
        QCOMPARE(Invoices::inr(s.pending), QStringLiteral("₹400.00"));
        // Here the difference is 100 - 150 = -50, and pending stops at 0.
        const Invoices::Summary over = Invoices::summaryOf({{{"total_amount", 100}, {"amount_paid", 150}}});
        QCOMPARE(Invoices::inr(over.pending), QStringLiteral("₹0.00"));
    }
};

TESSA_TEST_MAIN(TestInvoiceMoney)
#include "test_invoice_money.moc"
