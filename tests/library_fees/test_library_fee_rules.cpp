// The library's fee rules without screens: the receipt's amounts by one GST
// rule for what is shown and sent, the checks before saving, the fields
// sent, the amount in words at its edges, the file name; the pending fees'
// cooldown by the back end's clock, urgency by calendar day, selection keys,
// the batch's summary and the WhatsApp text.
#include "test_main.h"
#include "pdf_words.h"

#include "documents/library_receipt.h"
#include "documents/library_reminders.h"
#include "screens/dashboards/library/fees/library_receipt_form.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <limits>
#include <QTimeZone>

namespace {
QMap<QString, QString> libraryFieldMap(const LibraryReceipt &r)
{
    QMap<QString, QString> out;
    for (const auto &[key, value] : r.saveFields(QStringLiteral("7"), 4))
        out.insert(key, value.toString());
    return out;
}

// Where a phrase stands on the page: its words one after another on one
// line (a phrase broken over two lines, or absent, is none).
std::optional<QRectF> libraryPhrase(const QList<PdfWord> &words, const QString &phrase)
{
    const QStringList parts = phrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i + parts.size() <= words.size(); ++i) {
        QRectF box;
        bool whole = true;
        for (int k = 0; k < parts.size() && whole; ++k) {
            const PdfWord &w = words[i + k];
            whole = w.text == parts[k] && (k == 0 || qAbs(w.box.top() - box.top()) < 1);
            box = k == 0 ? w.box : box.united(w.box);
        }
        if (whole)
            return box;
    }
    return std::nullopt;
}

// The A4 page's text edges and middle, in points.
constexpr qreal kPageLeft = 32, kPageRight = 595.28 - 32, kPageMiddle = 595.28 / 2;

LibraryReceipt printedSample()
{
    LibraryReceipt r;
    r.memberName = QStringLiteral("Gauri Pillai");
    r.phone = QStringLiteral("9895011223");
    r.month = QStringLiteral("12");
    r.baseText = QStringLiteral("500");
    r.paidText = QStringLiteral("300");
    r.receivedBy = QStringLiteral("Desk");
    r.receiptDate = QDate(2026, 12, 29);
    return r;
}

ReceiptBusiness printedBusiness()
{
    ReceiptBusiness b;
    b.name = QStringLiteral("Quiet Pages Library");
    b.address = QStringLiteral("21 MG Road, Kochi");
    b.pincode = QStringLiteral("682016");
    b.phone = QStringLiteral("9988776655");
    b.email = QStringLiteral("library@demo.tessarivolund.test");
    b.gstNumber = QStringLiteral("32AAHCQ3456R1Z1");
    b.templateId = 2;
    return b;
}
} // namespace

class TestLibraryFeeRules : public QObject
{
    Q_OBJECT
private slots:
    void totals_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("gst");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("gstText");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("sentRate");
        QTest::newRow("no gst") << "500" << false << "" << "500" << "0.00" << "500.00" << "0.00" << "0";
        QTest::newRow("gst 18") << "1000" << true << "18" << "1180" << "180.00" << "1180.00" << "0.00" << "18.0";
        // The percentage left in the field while GST is off is sent, its GST is not.
        QTest::newRow("gst off, rate kept") << "1000" << false << "18" << "1000" << "0.00" << "1000.00" << "0.00" << "18.0";
        QTest::newRow("negative rate") << "1000" << true << "-5" << "0" << "0.00" << "1000.00" << "1000.00" << "0";
        QTest::newRow("rate to the paisa") << "1234.56" << true << "18" << "456.78" << "222.22" << "1456.78" << "1000.00" << "18.0";
        QTest::newRow("letters in base") << "abc" << false << "" << "0" << "0.00" << "0.00" << "0.00" << "0";
        QTest::newRow("blank base") << "" << false << "" << "50" << "0.00" << "" << "-50.00" << "0";
    }
    void totals()
    {
        QFETCH(QString, base);
        QFETCH(bool, gst);
        QFETCH(QString, rate);
        QFETCH(QString, paid);
        LibraryReceipt r;
        r.baseText = base;
        r.gstIncluded = gst;
        r.gstPercentText = rate;
        r.paidText = paid;
        QTEST(r.gstText(), "gstText");
        QTEST(r.totalText(), "total");
        QTEST(r.balanceText(), "balance");
        const QMap<QString, QString> sent = libraryFieldMap(r);
        // What is shown is what is sent.
        QCOMPARE(sent.value("gst_amount"), r.gstText());
        QCOMPARE(sent.value("total_amount"), r.totalText());
        QTEST(sent.value("gst_percentage"), "sentRate");
    }

    void problems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("receivedBy");
        QTest::addColumn<QString>("problem");
        QTest::newRow("fine") << "Ravi" << "500" << "Desk" << "";
        QTest::newRow("blank received by") << "Ravi" << "500" << "   " << "Please fill all required fields";
        QTest::newRow("blank name") << " " << "500" << "Desk" << "Please fill all required fields";
        QTest::newRow("overpaid") << "Ravi" << "500.01" << "Desk" << "Amount paid cannot be more than the total amount";
        QTest::newRow("negative paid") << "Ravi" << "-1" << "Desk" << "Please enter the amounts as numbers of 0 or more";
        QTest::newRow("paid not a number") << "Ravi" << "five" << "Desk" << "Please enter the amounts as numbers of 0 or more";
    }
    void problems()
    {
        QFETCH(QString, name);
        QFETCH(QString, paid);
        QFETCH(QString, receivedBy);
        LibraryReceipt r;
        r.memberName = name;
        r.phone = QStringLiteral("9895010000");
        r.baseText = QStringLiteral("500");
        r.paidText = paid;
        r.receivedBy = receivedBy;
        QTEST(r.problem(), "problem");
    }

    void savedFieldsAreTrimmedAndInOrder()
    {
        LibraryReceipt r;
        r.memberName = QStringLiteral("  Ravi Kumar ");
        r.phone = QStringLiteral(" 98950 ");
        r.month = QStringLiteral("03");
        r.baseText = QStringLiteral("1000");
        r.paidText = QStringLiteral(" 600 ");
        r.receivedBy = QStringLiteral(" Desk ");
        r.receiptDate = QDate(2025, 3, 5);
        QStringList keys;
        for (const auto &[key, value] : r.saveFields(QStringLiteral("7"), 9))
            keys << key;
        QCOMPARE(keys, (QStringList{"user_id", "member_name", "email", "phone", "table_number", "month", "librarian", "membership_type",
                                    "payment_method", "total_amount", "amount_paid", "remaining_balance", "received_by", "purpose",
                                    "receipt_date", "template", "gst_included", "gst_percentage", "gst_amount"}));
        const QMap<QString, QString> sent = libraryFieldMap(r);
        QCOMPARE(sent.value("member_name"), QStringLiteral("Ravi Kumar"));
        QCOMPARE(sent.value("received_by"), QStringLiteral("Desk"));
        QCOMPARE(sent.value("amount_paid"), QStringLiteral("600.00"));
        QCOMPARE(sent.value("remaining_balance"), QStringLiteral("400.00"));
        QCOMPARE(sent.value("receipt_date"), QStringLiteral("2025-03-05"));
        QCOMPARE(sent.value("template"), QStringLiteral("4"));
        QCOMPARE(sent.value("purpose"), QStringLiteral("monthly_fees"));
    }

    void amountInWords_data()
    {
        QTest::addColumn<qint64>("paise");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << qint64(0) << "Zero Rupees";
        QTest::newRow("fifty paise") << qint64(50) << "Zero Rupees and Fifty Paise";
        QTest::newRow("hundred") << qint64(10000) << "One Hundred Rupees";
        QTest::newRow("1500") << qint64(150000) << "One Thousand Five Hundred Rupees";
        QTest::newRow("1250.50") << qint64(125050) << "One Thousand Two Hundred Fifty Rupees and Fifty Paise";
        QTest::newRow("1180.25") << qint64(118025) << "One Thousand One Hundred Eighty Rupees and Twenty Five Paise";
        QTest::newRow("one lakh") << qint64(10000000) << "One Lakh Rupees";
        QTest::newRow("1,05,010") << qint64(10501000) << "One Lakh Five Thousand Ten Rupees";
        QTest::newRow("99,99,999") << qint64(999999900) << "Ninety Nine Lakh Ninety Nine Thousand Nine Hundred Ninety Nine Rupees";
        QTest::newRow("one crore") << qint64(1000000000) << "One Crore Rupees";
        QTest::newRow("crores and paise") << qint64(123456789012) << "One Hundred Twenty Three Crore Forty Five Lakh Sixty Seven Thousand Eight Hundred Ninety Rupees and Twelve Paise";
    }
    void amountInWords()
    {
        QFETCH(qint64, paise);
        QTEST(LibraryReceiptWords::of(paise), "words");
    }

    // The receipt on the screen, read back from what it draws: each detail
    // a row ("Not provided" when blank, a stored type outside the list as
    // it is), the amounts after "₹" as the fields show them ("₹" alone for
    // an empty one), the GST rows and the framed final total only with GST,
    // the words only while there is a total; never a number, a badge or
    // "Rs.".
    void previewSaysWhatTheFormHolds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("gst");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QStringList>("rows"); // label as drawn, value, ...
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("absent");
        const QStringList gstRows{"Base Amount:", "GST 18.00%:", "Final Total:"};
        QTest::newRow("blank") << "student" << false << "" << ""
                               << QStringList{"Member Name:", "Not provided", "Email:", "Not provided", "Phone:", "Not provided",
                                              "Table Number:", "Not provided", "Month:", "March", "Librarian:", "Not provided",
                                              "Membership Type:", "Student", "Payment Method:", "Cash", "Purpose:", "Monthly Fees",
                                              "Total Amount:", "₹", "Amount Paid:", "₹", "Remaining Balance:", "₹0.00",
                                              "Received By:", "Not provided"}
                               << "" << gstRows;
        QTest::newRow("fee of 500 paid") << "regular" << false << "500" << "500.00"
                                         << QStringList{"Membership Type:", "Regular", "Total Amount:", "₹500.00", "Amount Paid:",
                                                        "₹500.00", "Remaining Balance:", "₹0.00"}
                                         << "Five Hundred Rupees" << gstRows;
        QTest::newRow("GST 18 on 1000") << "gold" << true << "1000" << "500"
                                        << QStringList{"Membership Type:", "gold", "Base Amount:", "₹1000", "GST 18.00%:", "₹180.00",
                                                       "Final Total:", "₹1180.00", "Amount Paid:", "₹500", "Remaining Balance:",
                                                       "₹680.00"}
                                        << "One Thousand One Hundred Eighty Rupees" << QStringList{"Total Amount:"};
        QTest::newRow("letters for the base") << "student" << false << "abc" << "100"
                                              << QStringList{"Total Amount:", "₹0.00", "Amount Paid:", "₹100", "Remaining Balance:",
                                                             "₹-100.00"}
                                              << "Zero Rupees" << gstRows;
    }
    void previewSaysWhatTheFormHolds()
    {
        QFETCH(QString, type);
        QFETCH(bool, gst);
        QFETCH(QString, base);
        QFETCH(QString, paid);
        QFETCH(QStringList, rows);
        QFETCH(QString, words);
        QFETCH(QStringList, absent);
        LibraryReceipt r;
        r.membershipType = type;
        r.month = QStringLiteral("03");
        r.gstIncluded = gst;
        r.gstPercentText = QStringLiteral("18");
        r.baseText = base;
        r.paidText = paid;
        r.receiptDate = QDate(2025, 3, 5);
        r.receiptId = QStringLiteral("42"); // saved: still no number on the screen
        ReceiptBusiness business;
        business.templateId = 9;
        business.phone = QStringLiteral("0484 2220000");
        business.email = QStringLiteral("desk@library.example");
        business.gstNumber = QStringLiteral("32ABCDE1234F1Z5");
        const ReceiptDocument d = r.document(business);
        QStringList drawn;
        ReceiptOutput::image(d, 560, 1, [&](const QString &t) { drawn << t; });
        const QString all = drawn.join('\n');
        // The header: placeholders for what the library has not filled in, the marks of its lines.
        for (const QString &line : {"LIBRARY NAME", "123 Library Street, 123456", "📞 0484 2220000", "📧 desk@library.example",
                                    "GST: 32ABCDE1234F1Z5", "LIBRARY MEMBERSHIP RECEIPT", "Date: 05 March 2025",
                                    "Thank you for your payment. We appreciate your membership!", "Authorized Signature"})
            QVERIFY2(drawn.contains(line), qPrintable(line + " missing from\n" + all));
        // The phone, the e-mail and the GST number one under another, not abreast.
        QCOMPARE(d.headerLines, (QStringList{"123 Library Street, 123456", "📞 0484 2220000", "📧 desk@library.example",
                                             "GST: 32ABCDE1234F1Z5"}));
        for (int i = 0; i + 1 < rows.size(); i += 2) {
            const qsizetype at = drawn.indexOf(rows[i]);
            QVERIFY2(at >= 0 && drawn.value(at + 1) == rows[i + 1], qPrintable(rows[i] + " " + rows[i + 1] + " not drawn in\n" + all));
        }
        for (const QString &label : absent)
            QVERIFY2(!drawn.contains(label), qPrintable(label + " drawn"));
        QCOMPARE(d.amountInWords, words);
        QCOMPARE(drawn.contains(words), !words.isEmpty());
        for (const char *never : {"Rs.", "#", "PAID", "UNPAID", "PARTIAL"})
            QVERIFY2(!all.contains(QLatin1String(never)), never);
        // The design's marks: the round frame, the words small, grey and
        // centred, the final total framed, the signature under a rule across
        // in the border colour; an unknown design is the first.
        const ReceiptColors first = ReceiptTemplates::colors(1);
        QCOMPARE(d.colors.primary, first.primary);
        QVERIFY(d.logoRing.has_value());
        QCOMPARE(d.wordsAlign, Qt::AlignHCenter);
        QCOMPARE(d.wordsColor, QColor(0x75, 0x75, 0x75));
        QCOMPARE(d.signatureRule, first.border);
        QVERIFY(!d.status.has_value());
        bool boxed = false;
        for (const ReceiptSection &s : d.sections)
            for (const ReceiptField &f : s.left)
                boxed = boxed || (f.boxed && f.label == QLatin1String("Final Total"));
        QCOMPARE(boxed, gst);
        QCOMPARE(d.documentTitle, QStringLiteral("Library Receipt 42"));
    }

    // The round frame as drawn (at one pixel a point, the frame 80 across
    // at the picture's margin of 24): the logo cropped to it; without one
    // the library mark on white; a logo lost on the way the mark on a grey
    // disc; a logo on its way a progress ring filled to its share, no mark.
    void previewLogoFrame_data()
    {
        QTest::addColumn<QString>("logo"); // none, lost, half, whole
        QTest::addColumn<QColor>("inside"); // inside the frame, left of the mark
        QTest::addColumn<bool>("mark");     // the mark at the centre
        QTest::addColumn<bool>("arc");      // the progress ring's right half
        const QColor white(Qt::white), grey(0xE0, 0xE0, 0xE0), green(0x10, 0xA0, 0x30);
        QTest::newRow("no logo") << "none" << white << true << false;
        QTest::newRow("lost on the way") << "lost" << grey << true << false;
        QTest::newRow("half on its way") << "half" << white << false << true;
        QTest::newRow("logo") << "whole" << green << false << false;
    }
    void previewLogoFrame()
    {
        QFETCH(QString, logo);
        QFETCH(QColor, inside);
        QFETCH(bool, mark);
        QFETCH(bool, arc);
        ReceiptBusiness business;
        business.templateId = 4;
        if (logo == QLatin1String("lost"))
            business.logoFailed = true;
        if (logo == QLatin1String("half"))
            business.logoLoading = 0.5;
        if (logo == QLatin1String("whole")) {
            business.logo = QImage(40, 40, QImage::Format_RGB32);
            business.logo.fill(QColor(0x10, 0xA0, 0x30));
        }
        LibraryReceipt r;
        r.receiptDate = QDate(2025, 3, 5);
        const QImage shot = ReceiptOutput::image(LibraryReceiptForm::onScreen(r, business), 560, 1);
        const QColor purple = ReceiptTemplates::colors(4).primary;
        const auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
        };
        const auto purpleAround = [&](QPoint at, int r) {
            int n = 0;
            for (int y = at.y() - r; y <= at.y() + r; ++y)
                for (int x = at.x() - r; x <= at.x() + r; ++x)
                    n += near(shot.pixelColor(x, y), purple);
            return n;
        };
        QVERIFY2(near(shot.pixelColor(25, 64), purple), "no ring in the design's colour");
        QVERIFY2(near(shot.pixelColor(34, 64), inside), qPrintable(shot.pixelColor(34, 64).name()));
        QCOMPARE(purpleAround(QPoint(64, 64), 8) > 20, mark);
        // The ring (16 from the centre) starts at the top and runs clockwise.
        if (!mark) {
            QCOMPARE(purpleAround(QPoint(80, 64), 2) > 2, arc);
            QVERIFY(purpleAround(QPoint(48, 64), 2) <= 2);
        }
    }

    // The header never cuts a word at its column: on the printed receipt an
    // address longer than the column breaks inside itself, every piece drawn
    // on the page, and read back it is whole; on the screen nothing runs
    // past its box.
    void headerKeepsLongWordsWhole()
    {
        LibraryReceipt r;
        r.memberName = QStringLiteral("Ravi");
        r.baseText = QStringLiteral("500");
        r.receiptDate = QDate(2025, 3, 5);
        ReceiptBusiness business;
        business.name = QStringLiteral("City Library");
        const QString email = QStringLiteral("library@demo.tessarivolund.test.reading-room-and-archives.example");
        business.email = email;
        QStringList cut;
        ReceiptOutput::image(r.document(business), 560, 1, {}, [&](const ReceiptPainter::CutText &t) { cut << t.text; });
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
        const QList<PdfWord> words = pdfWords(ReceiptOutput::pdf(r.printed(business)));
        QVERIFY(!words.isEmpty());
        // The pieces of the address, in order, make it whole.
        QString joined;
        bool inAddress = false;
        for (const PdfWord &w : words) {
            if (w.text == QLatin1String("Email:")) {
                inAddress = true;
                continue;
            }
            if (inAddress) {
                joined += w.text;
                if (joined.size() >= email.size())
                    break;
            }
        }
        QCOMPARE(joined, email);
        // Nothing past the page's right margin (A4: 595 points wide).
        for (const PdfWord &w : words)
            QVERIFY2(w.box.right() <= 595.0 - 20, qPrintable(w.text + QString(" ends at %1").arg(w.box.right())));
    }

    // The printed receipt read back from its PDF, word by word with where
    // each stands: the business whole at the left, "RECEIPT", the number,
    // the date and the badge against the right edge, the title centred
    // under them, the details table's two columns, the amounts against
    // the right edge, the words, who received it, the thanks, the
    // signature at the right and the footer.
    void printedReceiptLayout_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("gst");
        QTest::addColumn<QStringList>("amounts"); // label, value, label, value ...
        QTest::addColumn<QString>("words");
        QTest::addColumn<bool>("logo");
        QTest::newRow("saved, no GST") << "42" << false
                                       << QStringList{"Total Amount", "Rs. 500.00", "Amount Paid", "Rs. 300.00", "Remaining Balance",
                                                      "Rs. 200.00"}
                                       << "Five Hundred Rupees" << false;
        QTest::newRow("unsaved, with GST")
            << "" << true
            << QStringList{"Base Amount", "Rs. 500.00",  "GST (18.00%)",      "Rs. 90.00", "Final Total",
                           "Rs. 590.00",  "Amount Paid", "Rs. 300.00", "Remaining Balance", "Rs. 290.00"}
            << "Five Hundred Ninety Rupees" << false;
        QTest::newRow("with a logo") << "7" << false
                                     << QStringList{"Total Amount", "Rs. 500.00", "Amount Paid", "Rs. 300.00", "Remaining Balance",
                                                    "Rs. 200.00"}
                                     << "Five Hundred Rupees" << true;
    }
    void printedReceiptLayout()
    {
        QFETCH(QString, id);
        QFETCH(bool, gst);
        QFETCH(QStringList, amounts);
        QFETCH(QString, words);
        QFETCH(bool, logo);
        LibraryReceipt r = printedSample();
        r.receiptId = id;
        r.gstIncluded = gst;
        r.gstPercentText = QStringLiteral("18");
        ReceiptBusiness business = printedBusiness();
        if (logo) {
            business.logo = QImage(200, 100, QImage::Format_RGB32);
            business.logo.fill(Qt::darkGreen);
        }
        QStringList drawn;
        const QList<PdfWord> all = pdfWords(ReceiptOutput::pdf(r.printed(business), [&](const QString &t) { drawn << t; }));
        QVERIFY(!all.isEmpty());
        const auto at = [&](const QString &phrase) {
            const std::optional<QRectF> box = libraryPhrase(all, phrase);
            if (!box)
                qWarning("not on one line: %s", qPrintable(phrase));
            return box.value_or(QRectF());
        };
        const auto near = [](qreal a, qreal b, qreal slack) { return qAbs(a - b) <= slack; };
        const auto centred = [&](const QRectF &b) { return !b.isNull() && near(b.center().x(), kPageMiddle, 2); };
        const auto atRight = [&](const QRectF &b) { return !b.isNull() && near(b.right(), kPageRight, 3); };

        // The business column: the name and each contact line whole on one line, at the left
        // (after a 58-point logo and a 12-point gap), in order.
        const qreal businessLeft = kPageLeft + (logo ? 58 + 12 : 0);
        QRectF above = at(QStringLiteral("Quiet Pages Library"));
        QVERIFY(near(above.left(), businessLeft, 1.5));
        for (const char *line : {"21 MG Road, Kochi - 682016", "Phone: 9988776655", "Email: library@demo.tessarivolund.test",
                                 "GSTIN: 32AAHCQ3456R1Z1"}) {
            const QRectF b = at(QString::fromUtf8(line));
            QVERIFY2(near(b.left(), businessLeft, 1.5) && b.top() >= above.bottom() - 0.5, line);
            above = b;
        }
        const qreal businessBottom = above.bottom();

        // The right-hand block, large title first.
        const QRectF receipt = at(QStringLiteral("RECEIPT"));
        QVERIFY(atRight(receipt));
        QVERIFY(near(receipt.top(), at(QStringLiteral("Quiet Pages Library")).top(), 6));
        QVERIFY(receipt.height() > 1.3 * at(QStringLiteral("Quiet Pages Library")).height());
        above = receipt;
        if (!id.isEmpty()) {
            const QRectF number = at(QStringLiteral("# ") + id);
            QVERIFY(atRight(number) && number.top() >= above.bottom() - 0.5);
            above = number;
        } else {
            QVERIFY(!wordOf(all, QStringLiteral("#")));
        }
        const QRectF date = at(QStringLiteral("29 December 2026"));
        QVERIFY(atRight(date) && date.top() >= above.bottom() - 0.5);
        QVERIFY(!wordOf(all, QStringLiteral("Date:")));
        const QRectF badge = at(QStringLiteral("PARTIAL"));
        QVERIFY(!badge.isNull() && badge.top() >= date.bottom() && near(badge.right(), kPageRight, 14));

        // The title, centred under the header.
        const QRectF title = at(QStringLiteral("LIBRARY MEMBERSHIP RECEIPT"));
        QVERIFY(centred(title));
        QVERIFY(title.top() > qMax(businessBottom, badge.bottom()));

        // The details: labels at the left of the first two fifths, values from the third; blanks a dash.
        const qreal valueColumn = kPageLeft + (kPageRight - kPageLeft) * 2 / 5;
        const QList<QPair<QString, QString>> details{{"Member Name", "Gauri Pillai"}, {"Email", "-"}, {"Phone", "9895011223"},
                                                     {"Table Number", "-"},           {"Month", "December"}, {"Librarian", "-"},
                                                     {"Membership Type", "Student"},  {"Payment Method", "Cash"},
                                                     {"Purpose", "Monthly Fees"}};
        above = title;
        for (const auto &[label, value] : details) {
            const QRectF l = at(label);
            QRectF v;
            // The value on the label's line, in the second column.
            for (const PdfWord &w : all)
                if (w.text == value.split(' ').first() && near(w.box.top(), l.top(), 1) && w.box.left() > valueColumn - 1)
                    v = w.box;
            QVERIFY2(near(l.left(), kPageLeft + 6, 2) && l.top() > above.bottom() - 0.5, qPrintable(label));
            QVERIFY2(near(v.left(), valueColumn + 6, 2), qPrintable(label + " = " + value));
            above = l;
        }

        // The amounts: a block 250 points wide against the right edge, a row each, in order.
        for (int i = 0; i < amounts.size(); i += 2) {
            const QRectF l = at(amounts[i]);
            const QRectF v = at(amounts[i + 1]);
            QVERIFY2(!l.isNull() && l.left() >= kPageRight - 250 - 1 && l.top() > above.bottom() - 0.5, qPrintable(amounts[i]));
            QVERIFY2(near(v.top(), l.top(), 4) && v.right() <= kPageRight + 1 && v.right() >= kPageRight - 12, qPrintable(amounts[i + 1]));
            above = l;
        }
        const QStringList absentWords = gst ? QStringList{QStringLiteral("Total Amount")}
                                            : QStringList{QStringLiteral("Base Amount"), QStringLiteral("Final Total")};
        for (const QString &absent : absentWords)
            QVERIFY2(!libraryPhrase(all, absent), qPrintable(absent));

        // The words centred, who received it at the left, the thanks centred, the signature at the right.
        const QRectF inWords = at(words);
        QVERIFY(centred(inWords) && inWords.top() > above.bottom());
        const QRectF received = at(QStringLiteral("Received By: Desk"));
        QVERIFY(near(received.left(), kPageLeft, 1.5) && received.top() > inWords.bottom());
        const QRectF thanks = at(QStringLiteral("Thank you for your payment. We appreciate your membership!"));
        QVERIFY(centred(thanks) && thanks.top() > received.bottom());
        const QRectF signature = at(QStringLiteral("Authorized Signature"));
        QVERIFY(!signature.isNull() && near(signature.center().x(), kPageRight - 80, 2) && signature.top() > thanks.bottom());

        // The footer at the page's foot, centred, two blanks before the page.
        const QRectF footer = at(QStringLiteral("This is a computer generated receipt. Page 1/1"));
        QVERIFY(centred(footer) && footer.top() > 841.89 - 32 - 20);
        QVERIFY(drawn.contains(QStringLiteral("This is a computer generated receipt.  Page 1/1")));
    }

    // The printed receipt's status and colours: the badge and the balance
    // by what is left and what is paid; a design that does not exist
    // prints the first one's colours; the rule under the header in the
    // design's border colour; the title with the id only once saved.
    void printedReceiptStatus_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QColor>("color");
        QTest::newRow("paid in full") << "500" << "500" << "PAID" << QColor(0x05, 0x96, 0x69);
        QTest::newRow("part paid") << "500" << "10" << "PARTIAL" << QColor(0xD9, 0x77, 0x06);
        QTest::newRow("nothing paid") << "0.01" << "0" << "UNPAID" << QColor(0xDC, 0x26, 0x26);
    }
    void printedReceiptStatus()
    {
        QFETCH(QString, base);
        QFETCH(QString, paid);
        LibraryReceipt r = printedSample();
        r.baseText = base;
        r.paidText = paid;
        ReceiptBusiness business = printedBusiness();
        for (const int design : {9, 3}) {
            business.templateId = design;
            const ReceiptDocument d = r.printed(business);
            QTEST(d.status->word, "word");
            QTEST(d.status->color, "color");
            QTEST(d.totals.last().valueColor, "color");
            QCOMPARE(d.totals.last().label, QStringLiteral("Remaining Balance"));
            const ReceiptColors colors = ReceiptTemplates::colors(design == 9 ? 1 : design);
            QCOMPARE(d.colors.primary, colors.primary);
            QCOMPARE(d.headerRule, colors.border);
            QCOMPARE(d.signatureLook.lineColor, colors.border);
            QCOMPARE(d.totals.first().valueColor, colors.primary);
        }
        QCOMPARE(r.printed(business).documentTitle, QStringLiteral("Library Receipt"));
        r.receiptId = QStringLiteral("42");
        QCOMPARE(r.printed(business).documentTitle, QStringLiteral("Library Receipt 42"));
        QCOMPARE(r.printed(business).author, QStringLiteral("Quiet Pages Library"));
        // Without any business details the placeholders print.
        const ReceiptDocument blank = r.printed({});
        QCOMPARE(blank.businessName, QStringLiteral("LIBRARY NAME"));
        QCOMPARE(blank.headerLines, QStringList{QStringLiteral("123 Library Street - 123456")});
    }

    void fileStems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("stem");
        QTest::newRow("saved") << "Ravi Kumar" << "42" << "Library_Receipt_42_Ravi_Kumar";
        QTest::newRow("unsaved") << " Ravi Kumar " << "" << "Library_Receipt_Ravi_Kumar";
        QTest::newRow("punctuation") << "A. K. Sharma / Jr" << "" << "Library_Receipt_A_K_Sharma_Jr";
        QTest::newRow("symbols only") << "***" << "" << "Library_Receipt__";
        QTest::newRow("blank") << "  " << "" << "Library_Receipt_Member";
    }
    void fileStems()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        LibraryReceipt r;
        r.memberName = name;
        r.receiptId = id;
        QTEST(r.fileStem(), "stem");
    }

    void emailCooldown_data()
    {
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<bool>("free");
        QTest::addColumn<QString>("wait");
        const QDateTime now(QDate(2025, 3, 5), QTime(12, 0));
        const auto at = [&](qint64 seconds) { return now.addSecs(seconds).toString(Qt::ISODate); };
        QTest::newRow("nothing") << QJsonObject{} << true << "Ready";
        QTest::newRow("next passed beats can_email false") << QJsonObject{{"next_email_at", at(-1)}, {"can_email", false}} << true << "Ready";
        QTest::newRow("next ahead beats can_email true") << QJsonObject{{"next_email_at", at(90)}, {"can_email", true}} << false << "1m 30s";
        QTest::newRow("next unreadable, can_email decides") << QJsonObject{{"next_email_at", "soon"}, {"can_email", false}} << false << "Ready";
        QTest::newRow("can_email as text ignored") << QJsonObject{{"can_email", "false"}} << true << "Ready";
        QTest::newRow("new reminder time ahead") << QJsonObject{{"new_reminder_datetime", at(59)}} << false << "59s";
        QTest::newRow("a day since the last mail") << QJsonObject{{"last_email_sent_at", at(-86400)}} << true << "Ready";
        QTest::newRow("a second short of a day") << QJsonObject{{"last_email_sent_at", at(-86399)}} << false << "1s";
        QTest::newRow("hours and minutes") << QJsonObject{{"next_email_at", at(3 * 3600 + 125)}} << false << "3h 2m";
        QTest::newRow("blank space form") << QJsonObject{{"next_email_at", now.addSecs(720).toString("yyyy-MM-dd HH:mm:ss")}} << false << "12m 0s";
    }
    void emailCooldown()
    {
        QFETCH(QJsonObject, record);
        const QDateTime now(QDate(2025, 3, 5), QTime(12, 0));
        QTEST(LibraryReminders::canEmail(record, now), "free");
        QTEST(LibraryReminders::cooldownText(LibraryReminders::cooldownMs(record, now)), "wait");
        // The moment the cooldown ends is the one from which canEmail holds.
        const std::optional<qint64> from = LibraryReminders::emailFreeFrom(record);
        QList<QDateTime> moments{now.addDays(-2), now.addSecs(-1), now, now.addSecs(1), now.addSecs(90), now.addDays(2)};
        if (from && *from != std::numeric_limits<qint64>::min())
            moments << QDateTime::fromMSecsSinceEpoch(*from - 1) << QDateTime::fromMSecsSinceEpoch(*from);
        for (const QDateTime &at : moments)
            QVERIFY2(LibraryReminders::canEmail(record, at) == (from && at.toMSecsSinceEpoch() >= *from), qPrintable(at.toString(Qt::ISODateWithMs)));
    }

    // A zone in the back end's time is honoured: 12:00Z is the same moment however the machine's clock is set.
    void zonedTimesReadAsTheirMoment()
    {
        const std::optional<QDateTime> t = LibraryReminders::readTime(QStringLiteral("2025-03-05T12:00:00Z"));
        QVERIFY(t);
        QCOMPARE(t->toUTC(), QDateTime(QDate(2025, 3, 5), QTime(12, 0), Qt::UTC));
        QVERIFY(!LibraryReminders::readTime(QStringLiteral("0000-00-00 00:00:00")));
        QVERIFY(!LibraryReminders::readTime(QStringLiteral("")));
    }

    void urgencyByCalendarDay_data()
    {
        QTest::addColumn<int>("dueIn");
        QTest::addColumn<QString>("urgency");
        QTest::addColumn<QString>("days");
        QTest::newRow("yesterday") << -1 << "overdue" << "1 day overdue!";
        QTest::newRow("today") << 0 << "urgent" << "Due today!";
        QTest::newRow("in 3") << 3 << "warning" << "3 days left";
        QTest::newRow("in 4") << 4 << "normal" << "4 days left";
    }
    void urgencyByCalendarDay()
    {
        QFETCH(int, dueIn);
        const QDate today(2025, 3, 5);
        // A due time late in the day still counts by its day.
        const QJsonObject r{{"due_date", today.addDays(dueIn).toString(Qt::ISODate) + " 23:59:00"}};
        QTEST(FeeReminders::urgencyName(LibraryReminders::urgency(r, today)), "urgency");
        QTEST(LibraryReminders::daysText(r, today), "days");
        // Without a due date: today.
        QCOMPARE(FeeReminders::urgencyName(LibraryReminders::urgency({}, today)), QStringLiteral("urgent"));
    }

    void selectionKeysNeverShared()
    {
        const QList<QJsonObject> rows{{{"id", 5}}, {{"member_name", "A"}}, {{"member_name", "A"}}, {}, {}};
        QSet<qint64> keys;
        for (qsizetype i = 0; i < rows.size(); ++i)
            keys.insert(LibraryReminders::selectionKey(rows[i], i));
        QCOMPARE(keys.size(), rows.size());
        QVERIFY(keys.contains(5));
    }

    void batchSummary()
    {
        QJsonArray skipped;
        for (int i = 0; i < 7; ++i)
            skipped.append(QJsonObject{{"name", QStringLiteral("M%1").arg(i)}, {"remaining_human", "5h"}});
        const FeeReminders::BatchOutcome partly = LibraryReminders::batchOutcome(
            {{"success", true}, {"summary", QJsonObject{{"sent", 3}, {"failed", 1}, {"skipped", 7}}}, {"skipped_members", skipped}}, 11);
        QVERIFY(partly.success);
        QCOMPARE(partly.sent, 3);
        QCOMPARE(partly.failed, 8);
        QVERIFY(partly.text.contains("Skipped (24h cooldown): 7"));
        QVERIFY(partly.text.contains("• M4 — next in 5h"));
        QVERIFY(!partly.text.contains("M5"));
        QVERIFY(partly.text.contains("…and 2 more"));
        QVERIFY(partly.text.contains("1 reminder failed."));
        // Nothing counted is nothing claimed.
        const FeeReminders::BatchOutcome bare = LibraryReminders::batchOutcome({{"success", true}}, 2);
        QCOMPARE(bare.sent, 0);
        QVERIFY(bare.text.contains("Sent Successfully: 0"));
    }

    void whatsAppText()
    {
        const QJsonObject r{{"member_name", "Ravi"}, {"membership_fee", 1500}, {"remaining_balance", "250.5"}, {"due_date", "2025-03-09"}};
        const QString withPhone = LibraryReminders::whatsAppText(r, {{"company_name", "City Reading Room"}, {"phone_number", "0484 222"}}, {});
        QVERIFY(withPhone.startsWith("Hello Ravi,\n\nThis is a reminder from City Reading Room regarding your pending membership fee."));
        QVERIFY(withPhone.contains("Total Amount Due: ₹1750.50\nDue Date: 09 Mar 2025"));
        QVERIFY(withPhone.endsWith("Thank you,\nCity Reading Room\n0484 222"));
        const QString noPhone = LibraryReminders::whatsAppText({{"due_date", "2025-03-09"}}, {}, {});
        QVERIFY(noPhone.startsWith("Hello ,"));
        QVERIFY(noPhone.endsWith("Thank you,\nYour Library"));
    }
};

TESSA_TEST_MAIN(TestLibraryFeeRules)
#include "test_library_fee_rules.moc"
