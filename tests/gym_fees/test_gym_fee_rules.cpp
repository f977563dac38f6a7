// The gym fee rules without screens: membership types with their aliases,
// the receipt's totals and what it sends, the document's words, the
// receipt-picture check, and the reminders' urgency by calendar date and
// the back end's day count.
#include "test_main.h"

#include "documents/gym_receipt.h"
#include "documents/gym_reminders.h"
#include "documents/whatsapp_link.h"

#include <QImage>
#include <QPainter>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>

// Checks the gym fee rules by calling GymReceipt, ReceiptImages, GymReminders and WhatsApp
// directly, with no window or server. A slot whose name ends in _data fills a table, and Qt Test
// runs the slot of the same name once per row, which reads its columns by name. The receipt tests
// set plain fields and read the results back through the text getters, saveFields and document;
// two of them also paint that document into an image. Each slot builds its own objects and uses
// fixed dates, so neither the order of the tests nor the day they run changes a result.
class TestGymFeeRules : public QObject
{
    Q_OBJECT
private slots:
    // Each row holds a membership type as stored, the value it must resolve to, and whether the
    // list of choices must grow by one. Case, blanks around the text and hyphens do not matter: "
    // Quar-terly " gives "threemonth". "1_month" is a known alias, but "2_months" is not, so it is
    // kept as a choice of its own.
    void membershipTypes_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("appended");
        QTest::newRow("empty") << "" << "onemonth" << false;
        QTest::newRow("blanks") << "   " << "onemonth" << false;
        QTest::newRow("value") << "threemonth" << "threemonth" << false;
        QTest::newRow("label any case") << "6 MONTHS" << "sixmonth" << false;
        QTest::newRow("membership") << "membership" << "membership" << false;
        QTest::newRow("quarterly spaced") << " Quar-terly " << "threemonth" << false;
        QTest::newRow("12 months") << "12 Months" << "oneyear" << false;
        QTest::newRow("annual") << "Annual" << "oneyear" << false;
        QTest::newRow("monthly") << "monthly" << "onemonth" << false;
        QTest::newRow("half yearly") << "Half-Yearly" << "sixmonth" << false;
        QTest::newRow("member record 1_month") << "1_month" << "onemonth" << false;
        QTest::newRow("unknown kept as written") << " Weekly " << "Weekly" << true;
        QTest::newRow("2 months kept") << "2_months" << "2_months" << true;
    }
    void membershipTypes()
    {
        QFETCH(QString, stored);
        QFETCH(QString, value);
        QFETCH(bool, appended);
        // A list of this test's own, because resolving may append to it. The sizes are therefore
        // compared with a fresh membershipTypes(), which stays at its starting length.
        GymReceipt::Choices types = GymReceipt::membershipTypes();
        QCOMPARE(GymReceipt::resolveMembershipType(stored, types), value);
        QCOMPARE(types.size(), GymReceipt::membershipTypes().size() + (appended ? 1 : 0));
        if (appended) {
            QCOMPARE(types.last().value, value);
            QCOMPARE(types.last().label, value);
            // Asked again, the appended choice is found, not added twice.
            QCOMPARE(GymReceipt::resolveMembershipType(stored, types), value);
            QCOMPARE(types.size(), GymReceipt::membershipTypes().size() + 1);
        }
    }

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
        QTest::addColumn<QString>("sentGst");
        QTest::addColumn<bool>("saveable");
        // GST is 1000 × 18% = 180.00, the total 1180.00, and 500 paid leaves 680.00. The last two
        // texts are the forms that are sent, with one decimal where the shown ones have two.
        QTest::newRow("18% of 1000") << "1000" << true << "18" << "500" << "180.00" << "1180.00" << "680.00" << "18.0" << "180.0" << true;
        QTest::newRow("rate empty") << "1000" << true << "" << "1000" << "0.00" << "1000.00" << "0.00" << "0.0" << "0.0" << true;
        // The rate text is still "18" here, but with GST off it counts for nothing: the GST is
        // zero and the rate is sent as "0.0", not "18.0".
        QTest::newRow("gst off keeps rate aside") << "1000" << false << "18" << "1000" << "0.00" << "1000.00" << "0.00" << "0.0" << "0.0" << true;
        // 999.99 × 12.5% = 124.99875, which becomes 125.00, and the total is 999.99 + 125.00 =
        // 1124.99. The GST sent is the rounded amount too.
        QTest::newRow("12.5% rounds half up") << "999.99" << true << "12.5" << "0" << "125.00" << "1124.99" << "1124.99" << "12.5" << "125.0" << true;
        // Without a base the total is an empty text, not "0.00", while the balance still counts
        // the base as zero: 0 - 200 = -200.00.
        QTest::newRow("base empty") << "" << false << "" << "200" << "0.00" << "" << "-200.00" << "0.0" << "0.0" << false;
        QTest::newRow("base not a number") << "abc" << false << "" << "0" << "0.00" << "" << "0.00" << "0.0" << "0.0" << false;
        // Paying more than the total gives a negative balance, 1000 - 1500 = -500.00, and
        // problem() must refuse it although every amount can be read.
        QTest::newRow("paid above total") << "1000" << false << "" << "1500" << "0.00" << "1000.00" << "-500.00" << "0.0" << "0.0" << false;
    }
    void totals()
    {
        QFETCH(QString, base);
        QFETCH(bool, gst);
        QFETCH(QString, rate);
        QFETCH(QString, paid);
        GymReceipt r;
        // Name, contact and receiver are filled in for every row, so whether problem() is empty
        // depends on the amounts alone.
        r.memberName = QStringLiteral("Asha");
        r.contact = QStringLiteral("98200");
        r.receivedBy = QStringLiteral("Desk");
        r.baseText = base;
        r.gstIncluded = gst;
        r.gstPercentText = rate;
        r.paidText = paid;
        r.receiptDate = QDate(2025, 3, 5);
        QTEST(r.gstText(), "gstText");
        QTEST(r.totalText(), "total");
        QTEST(r.balanceText(), "balance");
        QFETCH(bool, saveable);
        QCOMPARE(r.problem().isEmpty(), saveable);
        QHash<QString, QString> sent;
        // The fields come as a list of name and value pairs; the hash lets the checks below look
        // them up by name, whatever their order.
        for (const auto &[k, v] : r.saveFields(QStringLiteral("7"), 9))
            sent.insert(k, v.toString());
        QTEST(sent.value("gst_percentage"), "sentRate");
        QTEST(sent.value("gst_amount"), "sentGst");
        QCOMPARE(sent.value("template"), QStringLiteral("1")); // no design 9
        QCOMPARE(sent.value("receipt_date"), QStringLiteral("2025-03-05"));
        QCOMPARE(sent.value("gst_included"), gst ? QStringLiteral("Yes") : QStringLiteral("No"));
        // The base amount must stay out of the fields that are sent, even in the rows where it is
        // a valid number.
        QVERIFY(!sent.contains("base_amount"));
        // The document's total and its words agree.
        const ReceiptDocument d = r.document({});
        // Both are empty or neither is: a receipt whose base is empty or unreadable has no total,
        // so it must not spell out an amount either.
        QCOMPARE(d.amountInWords.isEmpty(), r.totalText().isEmpty());
    }

    void blanksAreNotFilledIn()
    {
        GymReceipt r;
        // A name of blanks only counts as missing. The contact, the amounts and the receiver are
        // filled in, so the refusal comes from the name.
        r.memberName = QStringLiteral("   ");
        r.contact = QStringLiteral("98200");
        r.baseText = QStringLiteral("1000");
        r.paidText = QStringLiteral("1000");
        r.receivedBy = QStringLiteral("Desk");
        QCOMPARE(r.problem(), QStringLiteral("Please fill all required fields"));
    }

    void documentWordsAndLabels()
    {
        GymReceipt r;
        r.memberName = QStringLiteral("Asha");
        r.baseText = QStringLiteral("1180.50");
        // Values outside the known ones fall back when the document is made: month "13" shows as
        // January, the type "nothing" as "1 Month", and design 7 takes the colours of design 1.
        r.month = QStringLiteral("13");
        r.membershipType = QStringLiteral("nothing");
        r.paymentMethod = QStringLiteral("cash");
        r.receiptDate = QDate(2025, 3, 5);
        ReceiptBusiness b;
        b.templateId = 7;
        const ReceiptDocument d = r.document(b);
        QCOMPARE(d.amountInWords, QStringLiteral("One Thousand One Hundred Eighty Rupees and Fifty Paise"));
        QCOMPARE(d.dateText, QStringLiteral("Date: 05 March 2025"));
        QCOMPARE(d.title, QStringLiteral("GYM MEMBERSHIP RECEIPT"));
        QCOMPARE(d.colors.primary, ReceiptTemplates::colors(1).primary);
        QCOMPARE(d.businessName, QString()); // nothing invented
        QStringList values;
        for (const ReceiptSection &s : d.sections)
            for (const ReceiptField &f : s.left + s.right)
                values << f.label + '=' + f.value;
        QVERIFY(values.contains("Month=January"));
        QVERIFY(values.contains("Membership Type=1 Month"));
        QVERIFY(values.contains("Email=Not provided"));
        // From a crore up the words go on (no empty rupees).
        r.baseText = QStringLiteral("12500000");
        // 12500000 is 1 crore (10000000) and 25 lakh (2500000). The thousands and hundreds are
        // zero and must leave no words behind.
        QCOMPARE(r.document(b).amountInWords, QStringLiteral("One Crore Twenty Five Lakh Rupees"));
    }

    // On screen the amounts are "₹" and the fields as the form shows them,
    // the words stand alone, the logo sits in a ring (the ring there without
    // a logo too) and the signature at the right under a rule across; the
    // PDF writes "Rs." with two decimals and has no ring.
    void screenAndPrintedReceipt()
    {
        GymReceipt r;
        r.memberName = QStringLiteral("Asha");
        r.gstIncluded = true;
        r.gstPercentText = QStringLiteral("18");
        r.baseText = QStringLiteral("1000");
        r.paidText = QStringLiteral("500");
        r.receiptDate = QDate(2025, 3, 5);
        ReceiptBusiness b;
        b.name = QStringLiteral("Iron Temple");
        b.templateId = 2;
        // Flattens a document into "label=value" texts, joining the left and right fields of each
        // section, so a check does not depend on the side a field stands on.
        const auto values = [](const ReceiptDocument &d) {
            QStringList out;
            for (const ReceiptSection &s : d.sections)
                for (const ReceiptField &f : s.left + s.right)
                    out << f.label + '=' + f.value;
            return out;
        };
        const ReceiptDocument screen = r.document(b, GymReceipt::membershipTypes(), GymReceipt::Medium::Screen);
        const ReceiptDocument print = r.document(b, GymReceipt::membershipTypes(), GymReceipt::Medium::Print);
        // The base and the paid amount appear as typed, "₹1000" and "₹500", while the calculated
        // amounts have two decimals, as has the rate in the GST label. fromUtf8 is needed because
        // the rupee sign takes several bytes in a char literal.
        for (const char *v : {"Base Amount=₹1000", "GST 18.00%=₹180.00", "Final Total=₹1180.00", "Amount Paid=₹500",
                              "Remaining Balance=₹680.00"})
            QVERIFY2(values(screen).contains(QString::fromUtf8(v)), qPrintable(values(screen).join('|')));
        for (const char *v : {"Base Amount=Rs. 1000.00", "Final Total=Rs. 1180.00", "Amount Paid=Rs. 500.00"})
            QVERIFY2(values(print).contains(QString::fromUtf8(v)), qPrintable(values(print).join('|')));
        for (const ReceiptDocument &d : {screen, print}) {
            QCOMPARE(d.wordsLabel, QString());
            QCOMPARE(d.amountInWords, QStringLiteral("One Thousand One Hundred Eighty Rupees"));
            QCOMPARE(d.author, QStringLiteral("Iron Temple"));
            QVERIFY(d.signatureRule.isValid());
        }
        QCOMPARE(screen.signatureRule, ReceiptTemplates::colors(2).border);
        // An empty paid field shows the sign alone, never "Not provided".
        r.paidText.clear();
        // The document is made again because `screen` was built before the paid text was cleared
        // and still holds "500"; the checks below go on using it.
        QVERIFY(values(r.document(b, GymReceipt::membershipTypes(), GymReceipt::Medium::Screen)).contains(QStringLiteral("Amount Paid=₹")));

        // The ring: 80 across at the header's left, in the design's primary colour, with or without a logo.
        QVERIFY(screen.logoRing && !print.logoRing);
        // Reading through logoRing is allowed only because the check above ends the test when the
        // ring is absent.
        QCOMPARE(screen.logoRing->diameter, 80.0);
        const qreal pad = 24, scale = 2;
        // The ring spans 24 to 104 in both directions, from the padding of 24 and the diameter of
        // 80. The point lies 1 inside its left edge at half its height, (25, 64), which at scale 2
        // is pixel (50, 128).
        const QPoint onRing(qRound((pad + 1) * scale), qRound((pad + 40) * scale));
        const QColor ink = ReceiptOutput::image(screen, 560, scale).pixelColor(onRing);
        const QColor primary = ReceiptTemplates::colors(2).primary;
        // Each colour channel may differ by up to 39, since smoothing can blend a thin line with
        // what lies around it. The printed receipt must be plain white at the same pixel.
        QVERIFY2(qAbs(ink.red() - primary.red()) < 40 && qAbs(ink.green() - primary.green()) < 40 && qAbs(ink.blue() - primary.blue()) < 40,
                 qPrintable(ink.name()));
        QCOMPARE(ReceiptOutput::image(print, 560, scale).pixelColor(onRing), QColor(Qt::white));
    }

    // The receipt reads as one column of rows: the header, the title and the
    // date under it, a row a value ("Label:" on screen, the bare label in the
    // PDF) for the member and then the amounts with the final total in its
    // box, the words, "Received By", the thanks and the signature.
    void receiptRowsInOrder()
    {
        GymReceipt r;
        r.memberName = QStringLiteral("Asha");
        r.contact = QStringLiteral("98200");
        r.month = QStringLiteral("03");
        r.gstIncluded = true;
        r.gstPercentText = QStringLiteral("18");
        r.baseText = QStringLiteral("1000");
        r.paidText = QStringLiteral("500");
        r.receivedBy = QStringLiteral("Desk");
        r.receiptDate = QDate(2025, 3, 5);
        ReceiptBusiness b;
        b.name = QStringLiteral("Iron Temple");
        b.templateId = 2;
        // Paints the receipt and returns every text handed to the sink, in drawing order. The
        // image is only there to give the painter a surface: its pixels are never read, so it is
        // not filled. It is declared before the QPainter because it must outlive it.
        const auto drawn = [](const ReceiptDocument &d) {
            QStringList out;
            ReceiptPainter painter(d);
            painter.setTextSink([&out](const QString &t) { out << t; });
            QImage image(600, 2400, QImage::Format_ARGB32);
            QPainter p(&image);
            painter.paintBody(p, 0, 0, 560);
            return out;
        };
        const QStringList screen = drawn(r.document(b, GymReceipt::membershipTypes(), GymReceipt::Medium::Screen));
        // Label and value are separate texts, so each field adds two entries. The e-mail, time and
        // trainer were not set and show "Not provided", whereas the membership type and payment
        // method, also not set, show their defaults "1 Month" and "Cash".
        const QStringList expected{"Iron Temple", "GYM MEMBERSHIP RECEIPT", "Date: 05 March 2025",
                                   "Member Name:", "Asha", "Contact:", "98200", "Email:", "Not provided", "Time:", "Not provided",
                                   "Month:", "March", "Trainer:", "Not provided", "Membership Type:", "1 Month",
                                   "Payment Method:", "Cash", "Base Amount:", "₹1000", "GST 18.00%:", "₹180.00",
                                   "Final Total:", "₹1180.00", "Amount Paid:", "₹500", "Remaining Balance:", "₹680.00",
                                   "One Thousand One Hundred Eighty Rupees", "Received By:", "Desk",
                                   "Thank you for your payment. We appreciate your membership!", "Authorized Signature"};
        QCOMPARE(screen, expected);
        const QStringList print = drawn(r.document(b, GymReceipt::membershipTypes(), GymReceipt::Medium::Print));
        QVERIFY(print.contains("Member Name") && print.contains("Received By") && !print.contains("Member Name:"));
        QVERIFY(print.indexOf("Received By") > print.indexOf("One Thousand One Hundred Eighty Rupees"));

        // Rows, not two columns under headings; the title under the header.
        const ReceiptDocument d = r.document(b, GymReceipt::membershipTypes(), GymReceipt::Medium::Screen);
        // The size is tested first, so that a document with fewer sections fails the check instead
        // of being indexed past its end.
        QVERIFY(d.sections.size() == 2 && d.sections[0].rows && d.sections[1].rows);
        QVERIFY(d.titleBelow.has_value());
    }

    void receiptImages_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        // The lengths are given explicitly for the binary rows. This one is the eight-byte PNG
        // signature and five bytes more, 13 in all; the seven-byte row below lacks only the
        // signature's last byte and must be refused.
        QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n rest", 13) << true;
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0 JFIF", 9) << true;
        QTest::newRow("png start, 7 bytes") << QByteArray("\x89PNG\r\n\x1a", 7) << false;
        // GIF and WebP are real picture formats, yet they are refused like an error page: only PNG
        // and JPEG starts pass.
        QTest::newRow("gif") << QByteArray("GIF89a......") << false;
        QTest::newRow("webp") << QByteArray("RIFF....WEBP") << false;
        QTest::newRow("html error page") << QByteArray("<html>404</html>") << false;
        QTest::newRow("json") << QByteArray("{\"success\":false}") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void receiptImages()
    {
        QFETCH(QByteArray, bytes);
        QTEST(ReceiptImages::isValid(bytes), "valid");
    }

    void urgency_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QJsonValue>("daysDiff");
        QTest::addColumn<QString>("urgency");
        QTest::addColumn<QString>("days");
        // The rows are judged against 10 March 2025, the day fixed in the test below. A count of 0
        // is urgent, 1 to 3 a warning, 4 and more normal, and a negative one overdue.
        QTest::newRow("today, date only: due all day") << "2025-03-10" << QJsonValue(0) << "urgent" << "Due today!";
        QTest::newRow("today with a time already past") << "2025-03-10 06:00:00" << QJsonValue(0) << "urgent" << "Due today!";
        QTest::newRow("yesterday") << "2025-03-09" << QJsonValue(-1) << "overdue" << "1 day overdue!";
        QTest::newRow("three days ago, count as text") << "2025-03-07T10:00:00" << QJsonValue("-3") << "overdue" << "3 days overdue!";
        QTest::newRow("one day") << "2025-03-11" << QJsonValue(1) << "warning" << "1 day left";
        QTest::newRow("three days") << "2025-03-13" << QJsonValue(3) << "warning" << "3 days left";
        QTest::newRow("four days") << "2025-03-14" << QJsonValue(4) << "normal" << "4 days left";
        // The date is two days ahead, which alone would be a warning, but the count of 5 decides
        // both the urgency and the text. The next row has the same date without a count and gives
        // 2 days.
        QTest::newRow("back end count wins ahead") << "2025-03-12" << QJsonValue(5) << "normal" << "5 days left";
        QTest::newRow("no count: the calendar") << "2025-03-12" << QJsonValue() << "warning" << "2 days left";
    }
    void urgency()
    {
        QFETCH(QString, due);
        QFETCH(QJsonValue, daysDiff);
        const QDate today(2025, 3, 10);
        QJsonObject e{{"due_date", due}};
        // A null in the table stands for an answer without the count, so the key is left out
        // altogether rather than inserted as null.
        if (!daysDiff.isNull())
            e.insert("days_diff", daysDiff);
        QTEST(FeeReminders::urgencyName(GymReminders::urgency(e, today)), "urgency");
        QTEST(GymReminders::daysText(e, today), "days");
    }

    void reminderValues()
    {
        const QJsonObject e{{"id", 12}, {"member_id", 3}, {"member_name", "Asha"}, {"email", "N/A"}, {"membership_fee", 1500},
                            {"due_date", "2025-01-05"}, {"member_image", "/uploads/a.jpg"}, {"contact", "0044 20 7946 0000"}};
        QCOMPARE(GymReminders::totalPayText(e), QStringLiteral("1500.00"));
        // The record has no remaining balance: it reads as "0" without decimals, and the total to
        // pay is then the fee alone, 1500.00.
        QCOMPARE(GymReminders::amountText(e, "remaining_balance"), QStringLiteral("0"));
        QCOMPARE(GymReminders::dueText(e), QStringLiteral("05 Jan 2025"));
        QCOMPARE(GymReminders::reminderText(e), QStringLiteral("Not set"));
        QVERIFY(!GymReminders::hasEmail(e));
        // A path with a leading slash stays as it is, a bare file name goes under the member
        // picture folder, a path without its leading slash gets one, and blanks give no address.
        QCOMPARE(GymReminders::pictureAddress(e), QStringLiteral("/uploads/a.jpg"));
        QCOMPARE(GymReminders::pictureAddress({{"member_image", "a.jpg"}}), QStringLiteral("/institute/gymmember_image/a.jpg"));
        QCOMPARE(GymReminders::pictureAddress({{"member_image", "uploads/a.jpg"}}), QStringLiteral("/uploads/a.jpg"));
        QCOMPARE(GymReminders::pictureAddress({{"member_image", "  "}}), QString());
        const QJsonObject m = GymReminders::member(e);
        QCOMPARE(m.value("reminder_id").toInt(), 12);
        QCOMPARE(m.value("total_pay").toString(), QStringLiteral("1500.00"));
        QCOMPARE(m.value("remaining_balance").toString(), QStringLiteral("0"));
        QCOMPARE(m.value("due_date").toString(), QStringLiteral("05 Jan 2025"));
        const QString text = GymReminders::whatsAppText(e, {{"company_name", "Iron Temple"}, {"phone_number", "020"}});
        QVERIFY(text.startsWith("Hello Asha, this is a reminder from Iron Temple."));
        QVERIFY(text.contains("Total Amount Due: ₹1500.00\nDue Date: 05 Jan 2025"));
        QVERIFY(text.endsWith("\nPhone: 020"));
        // "00" is the international prefix, not a number to put 91 before.
        const std::optional<QUrl> link = WhatsApp::chatLink(e.value("contact").toString(), text);
        QVERIFY(link);
        // "0044 20 7946 0000" loses its blanks and its leading "00", leaving 442079460000, which
        // already starts with the country code 44.
        QCOMPARE(link->path(), QStringLiteral("/442079460000"));
    }
};

// The .moc file included below is needed because the Q_OBJECT class is declared in this .cpp file
// and not in a header.
TESSA_TEST_MAIN(TestGymFeeRules)
#include "test_gym_fee_rules.moc"
