// The hotel's rules without screens: one GST rule for the bill (total =
// amount + GST, balance from the total) that the preview, the words and the
// save request share; the check-in date read as the back end writes it with
// impossible days refused; the bill's checks; the room order by
// housekeeping rank and number; the one status vocabulary; the edit
// panel's checks; the archive's dates, picture test and WhatsApp texts.
#include "test_main.h"

#include "documents/amount_words.h"
#include "documents/hotel_bill.h"
#include "documents/money_text.h"
#include "models/hotel_room.h"
#include "screens/dashboards/hotel/bills/bill_archive.h"
#include "screens/dashboards/hotel/rooms/room_calls.h"
#include "ui/records/record_import.h"

#include <QJsonArray>
#include <QTest>

namespace {

// Feeds plain values to the hotel's rules and compares what comes back, with no window or server.
// The bill tests start from bill(), whose fixed guest, room and dates pass the checks, and vary
// the amounts or a single field. The same figures are then read by three ways: the bill's own
// texts, the save request through sent(), and the printed document through fieldTexts(). The room
// tests cover sorting, the status words and the edit checks, and the last one covers the bill
// archive's texts. Each test builds its own input, so their order doesn't matter.
HotelBill bill(const QString &amount, const QString &paid, bool gst = false, const QString &percent = {})
{
    HotelBill b;
    b.guestName = QStringLiteral("Farhan Ali");
    b.contact = QStringLiteral("9820011223");
    b.roomNumber = QStringLiteral("202");
    b.receivedBy = QStringLiteral("Desk");
    b.checkinDate = QStringLiteral("2025-03-03");
    b.amountText = amount;
    b.paidText = paid;
    b.gstIncluded = gst;
    b.gstPercentText = percent;
    b.billDate = QDate(2025, 3, 5);
    return b;
}

// Gives the request's value for a key, with 7 as the user id and 2 as the template. An absent key
// comes back as a marker text, so a field left out can't pass for one sent empty.
QString sent(const HotelBill &b, const QString &key)
{
    for (const auto &[k, v] : b.saveFields(QStringLiteral("7"), 2))
        if (k == key)
            return v.toString();
    return QStringLiteral("<missing>");
}

// Flattens the left and right fields of each section to "label=value" lines. Callers look for
// whole entries, so a right label with a wrong amount is not found.
QStringList fieldTexts(const ReceiptDocument &d)
{
    QStringList out;
    for (const ReceiptSection &s : d.sections)
        for (const QList<ReceiptField> &side : {s.left, s.right})
            for (const ReceiptField &f : side)
                out << f.label + QLatin1Char('=') + f.value;
    return out;
}

QJsonObject room(const QJsonValue &number, const QString &status)
{
    return {{"room_number", number}, {"status", status}};
}

} // namespace

class HotelRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void gstAndBalance_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<bool>("gst");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("gstText");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("badge"); // empty: none
        QTest::newRow("no gst") << "1000" << "400" << false << "18" << "0.00" << "1000.00" << "600.00"
                                << "One Thousand Rupees" << "PARTIAL";
        // GST is 18% of 1000 = 180, the total 1180, and the balance 1180 - 500 = 680; taken from
        // the base amount it would be 500.
        QTest::newRow("18 percent") << "1000" << "500" << true << "18" << "180.00" << "1180.00" << "680.00"
                                    << "One Thousand One Hundred Eighty Rupees" << "PARTIAL";
        // 12.5% of 999.99 is 124.99875, which becomes 125.00 before it is added, so the total is
        // 999.99 + 125.00 = 1124.99.
        QTest::newRow("paise round half away") << "999.99" << "0" << true << "12.5" << "125.00" << "1124.99" << "1124.99"
                                               << "One Thousand One Hundred Twenty Four Rupees and Ninety Nine Paise"
                                               << "UNPAID";
        // With GST on but no percentage given, the GST counts as zero, yet the request still says
        // Yes to GST.
        QTest::newRow("gst empty") << "1500" << "1500" << true << "" << "0.00" << "1500.00" << "0.00"
                                   << "One Thousand Five Hundred Rupees" << "PAID";
        // An overpayment is not clipped to zero: 100 - 150 gives -50.00, and the bill counts as
        // paid.
        QTest::newRow("overpaid") << "100" << "150" << false << "" << "0.00" << "100.00" << "-50.00"
                                  << "One Hundred Rupees" << "PAID";
        // Nothing to pay and nothing paid: no word on the payment at all.
        QTest::newRow("amount not a number") << "abc" << "0" << true << "18" << "0.00" << "0.00" << "0.00"
                                             << "Zero Rupees" << "";
        QTest::newRow("empty bill") << "" << "" << false << "" << "0.00" << "0.00" << "0.00" << "Zero Rupees" << "";
        // 5% of 250000 is 12500. The words count in lakh (100000), so 262500 reads as two lakh,
        // sixty two thousand, five hundred.
        QTest::newRow("lakh with gst") << "250000" << "100000" << true << "5" << "12500.00" << "262500.00" << "162500.00"
                                       << "Two Lakh Sixty Two Thousand Five Hundred Rupees" << "PARTIAL";
    }
    void gstAndBalance()
    {
        QFETCH(QString, amount);
        QFETCH(QString, paid);
        QFETCH(bool, gst);
        QFETCH(QString, percent);
        QFETCH(QString, gstText);
        QFETCH(QString, total);
        QFETCH(QString, balance);
        QFETCH(QString, words);
        QFETCH(QString, badge);
        const HotelBill b = bill(amount, paid, gst, percent);
        QCOMPARE(b.gstText(), gstText);
        QCOMPARE(b.totalText(), total);
        QCOMPARE(b.balanceText(), balance);
        QCOMPARE(b.amountInWords(), words);
        // The request says the same as the form.
        QCOMPARE(sent(b, "total_amount"), total);
        QCOMPARE(sent(b, "remaining_balance"), balance);
        // Compared as paise because the two are written differently: the request has 180.0 where
        // the form has 180.00.
        QCOMPARE(MoneyText::paiseOr0(sent(b, "gst_amount")), MoneyText::paiseOr0(gstText));
        QCOMPARE(sent(b, "gst_included"), gst ? QStringLiteral("Yes") : QStringLiteral("No"));
        // And so do the preview's rows and words.
        const ReceiptDocument d = b.document({});
        QCOMPARE(d.amountInWords, words);
        QCOMPARE(d.status ? d.status->word : QString(), badge);
        const QStringList rows = fieldTexts(d);
        QVERIFY2(rows.contains(QStringLiteral("Total Amount=") + MoneyText::format(MoneyText::paiseOr0(total))), qPrintable(rows.join('|')));
        QVERIFY(rows.contains(QStringLiteral("Remaining Balance=") + MoneyText::format(MoneyText::paiseOr0(balance))));
        // The base amount has a row of its own with GST and must have none without it.
        QCOMPARE(rows.contains(QStringLiteral("Base Amount=") + MoneyText::format(b.amountPaise())), gst);
    }

    void saveFieldsInOrder()
    {
        HotelBill b = bill(" 1000 ", "500", true, "18");
        b.guestName = QStringLiteral("  Farhan Ali ");
        b.foodIncluded = true;
        b.foodName = QStringLiteral(" Breakfast ");
        QStringList keys;
        for (const auto &[k, v] : b.saveFields(QStringLiteral("7"), 2))
            keys << k;
        // The list is compared whole, so a key added, dropped or moved fails here. The email key
        // is sent although this bill has no email.
        QCOMPARE(keys, (QStringList{"user_id", "guest_name", "email", "contact", "checkin_date", "room_number",
                                    "receptionist", "total_amount", "amount_paid", "remaining_balance", "received_by",
                                    "receipt_date", "template", "foodyesno", "foodinput", "gst_included",
                                    "gst_percentage", "gst_amount"}));
        QCOMPARE(sent(b, "guest_name"), QStringLiteral("Farhan Ali"));
        QCOMPARE(sent(b, "receipt_date"), QStringLiteral("2025-03-05"));
        QCOMPARE(sent(b, "template"), QStringLiteral("2"));
        QCOMPARE(sent(b, "foodinput"), QStringLiteral("Breakfast"));
        // Percentage and GST amount are written as decimals, 18 as 18.0 and 180 as 180.0, unlike
        // the totals with their two places.
        QCOMPARE(sent(b, "gst_percentage"), QStringLiteral("18.0"));
        QCOMPARE(sent(b, "gst_amount"), QStringLiteral("180.0"));
    }

    void checkinRead_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::newRow("back end") << "2024-03-05" << QDate(2024, 3, 5);
        QTest::newRow("with a time") << "2024-03-05 14:30:00" << QDate(2024, 3, 5);
        // Typed dates are day first: this is 5 March, not 3 May.
        QTest::newRow("typed") << "05/03/2024" << QDate(2024, 3, 5);
        QTest::newRow("no such day typed") << "31/02/2024" << QDate();
        QTest::newRow("no such day") << "2024-02-30" << QDate();
        QTest::newRow("leap day") << "2024-02-29" << QDate(2024, 2, 29);
        QTest::newRow("words") << "yesterday" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void checkinRead()
    {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        const std::optional<QDate> read = HotelBill::readCheckin(text);
        // No value turns into a null QDate, which equals the QDate() in the rows for refused
        // texts.
        QCOMPARE(read.value_or(QDate()), day);
    }

    void billChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // No field is changed, which shows that the bill the other rows start from has no problem
        // of its own.
        QTest::newRow("fine") << "" << "" << "";
        QTest::newRow("guest blanks") << "guest" << "   " << "Guest Name is required";
        QTest::newRow("room") << "room" << "" << "Room Number is required";
        QTest::newRow("amount zero") << "amount" << "0" << "Total Amount must be a valid number greater than 0";
        QTest::newRow("amount words") << "amount" << "abc" << "Total Amount must be a valid number greater than 0";
        QTest::newRow("paid negative") << "paid" << "-1" << "Amount Paid must be a valid number";
        QTest::newRow("no check-in") << "checkin" << "" << "Check-in Date is required";
        QTest::newRow("impossible check-in") << "checkin" << "2024-02-30" << "Check-in Date is not a valid date";
        QTest::newRow("short contact") << "contact" << "98200" << "Contact Number must be at least 10 digits";
        QTest::newRow("contact with a blank") << "contact" << "98200 1122" << "";
        QTest::newRow("bad email") << "email" << "guest@example.c" << "Please enter a valid email address";
        QTest::newRow("long ending") << "email" << "guest@example.travel" << "";
        QTest::newRow("demo guest") << "email" << "karan.m@guest.example" << "";
        QTest::newRow("no ending") << "email" << "guest@example" << "Please enter a valid email address";
        QTest::newRow("good email") << "email" << "guest@example.in" << "";
    }
    void billChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        HotelBill b = bill("1000", "200");
        // At most one field is replaced, so the message can come from that value alone. A name in
        // the table that has no line here would change nothing.
        if (field == "guest") b.guestName = value;
        if (field == "room") b.roomNumber = value;
        if (field == "amount") b.amountText = value;
        if (field == "paid") b.paidText = value;
        if (field == "checkin") b.checkinDate = value;
        if (field == "contact") b.contact = value;
        if (field == "email") b.email = value;
        QCOMPARE(b.problem(), message);
    }

    void roomOrder()
    {
        const QList<QJsonObject> rooms{room(101, "available"), room(5, "Available"),  room("12", "uncleaned"),
                                       room(7, "occupied"),    room(3, "maintenance"), room(2, "reserved"),
                                       room("102A", "AVAILABLE"), room("G1", " available")};
        // Traced by rank, then number: 12 is uncleaned (1), 7 occupied (2), then the available
        // rooms 102A, 5 and 101 (3), 3 in maintenance (4), and last G1 and 2, whose statuses are
        // outside the vocabulary (5).
        QStringList order;
        for (const QJsonObject &r : HotelRooms::sorted(rooms))
            order << r.value("room_number").toVariant().toString();
        // 102A reads as 0 and comes first in its rank; " available" is another status.
        QCOMPARE(order, (QStringList{"12", "7", "102A", "5", "101", "3", "G1", "2"}));
        // Read from the answer's own text: escaped words are the words they spell.
        RecordList texts;
        for (const char *text : {R"({"room_number":9,"status":"availabl\u0065"})", R"({"room_number":"4","status":"Maintenance"})",
                                 R"({"status":"uncleaned","room_number":"8"})", R"({"room_number":6,"st\u0061tus":"available"})"})
            texts.appendText(QByteArrayView(text));
        order.clear();
        for (const QJsonObject &r : HotelRooms::sorted(texts))
            order << r.value("room_number").toVariant().toString();
        QCOMPARE(order, (QStringList{"8", "6", "9", "4"}));
        QCOMPARE(HotelRooms::label("occupied"), QStringLiteral("Booked"));
        QCOMPARE(HotelRooms::label("Cleaning"), QStringLiteral("Cleaning"));
    }

    void statusVocabulary_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("word");
        // The rank is the place in the room list, lowest first: uncleaned, booked, available,
        // maintenance, and 5 for the other statuses here.
        QTest::addColumn<int>("rank");
        QTest::newRow("available") << "available" << "Available" << 3;
        QTest::newRow("upper") << "BOOKED" << "Booked" << 2;
        QTest::newRow("occupied") << "occupied" << "Booked" << 2;
        QTest::newRow("uncleaned") << "Uncleaned" << "Uncleaned" << 1;
        QTest::newRow("maintenance") << "maintenance" << "Maintenance" << 4;
        // A status outside the vocabulary has no canonical word but still gets a rank, so its
        // rooms are listed last and not dropped.
        QTest::newRow("cleaning") << "Cleaning" << "" << 5;
        QTest::newRow("reserved") << "Reserved" << "" << 5;
        QTest::newRow("empty") << "" << "" << 5;
    }
    void statusVocabulary()
    {
        QFETCH(QString, status);
        QFETCH(QString, word);
        QFETCH(int, rank);
        QCOMPARE(HotelRooms::canonicalStatus(status), word);
        QCOMPARE(HotelRooms::rank(status), rank);
        // Every form offers the same words: entry, import and edit.
        const RecordKind &kind = HotelRooms::kind();
        // A word added to one form and not to the others fails here; the order of the choices
        // counts too.
        for (const char *form : {"create", "import", "edit"}) {
            QStringList offered;
            for (const RecordChoice &c : kind.form(QLatin1String(form)).field(QStringLiteral("status"))->choices)
                offered << c.value;
            QCOMPARE(offered, HotelRooms::statuses());
        }
        // The import takes a word of the vocabulary in any case, and no other.
        RecordImportRow row;
        row.values = {{"room_number", "101"}, {"room_type", "Any Type"}, {"status", status}};
        const QString problem = RecordImport::problemOf(RoomCalls::importPlan(), row);
        // The exception is occupied: it has the canonical word Booked, but the import still has to
        // refuse it. BOOKED passes, as case doesn't matter.
        QCOMPARE(problem.isEmpty(), !word.isEmpty() && status.compare("occupied", Qt::CaseInsensitive) != 0);
    }

    void editChecks_data()
    {
        QTest::addColumn<QStringList>("values"); // number, floor, type, beds, price, status
        QTest::addColumn<QString>("message");
        // Cleaning passes although it is outside the vocabulary, so a room with such a status can
        // still be edited. A price below 1 is accepted too.
        QTest::newRow("fine") << QStringList{"101", "1", "Deluxe", "2", "0.5", "Cleaning"} << "";
        QTest::newRow("number blanks") << QStringList{"   ", "1", "Deluxe", "2", "10", "Available"} << "Room number is required";
        QTest::newRow("number 12a") << QStringList{"12a", "1", "Deluxe", "2", "10", "Available"} << "Room number must be a valid number";
        QTest::newRow("floor after number") << QStringList{"12", "  ", "Deluxe", "2", "10", "Available"} << "Floor is required";
        // The number is checked for blanks and for its form before the floor is looked at, so the
        // bad number is reported and not the blank floor.
        QTest::newRow("floor blank, number bad") << QStringList{"x", "", "Deluxe", "2", "10", "Available"} << "Room number must be a valid number";
        QTest::newRow("status") << QStringList{"12", "1", "Deluxe", "2", "10", ""} << "Status is required";
        QTest::newRow("beds zero") << QStringList{"12", "1", "Deluxe", "0", "10", "Available"} << "Number of beds must be a valid positive number";
        QTest::newRow("price zero") << QStringList{"12", "1", "Deluxe", "2", "0", "Available"} << "Price per night must be a valid positive number";
        QTest::newRow("price words") << QStringList{"12", "1", "Deluxe", "2", "ten", "Available"} << "Price per night must be a valid positive number";
    }
    void editChecks()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, message);
        // The values go in by position. The sixth member is left empty, as the table has no column
        // for it, and the status comes seventh.
        const HotelRooms::Edit e{values[0], values[1], values[2], values[3], values[4], {}, values[5]};
        QCOMPARE(HotelRooms::problemOf(e), message);
    }

    void archiveTexts()
    {
        namespace S = BillArchive;
        QCOMPARE(S::formatDate("2025-03-07"), QStringLiteral("07-03-2025"));
        QCOMPARE(S::formatDate("07/03/2025"), QStringLiteral("07/03/2025"));
        QCOMPARE(S::formatDate(""), QStringLiteral("N/A"));
        // 23:30 at two hours behind UTC is 01:30 UTC on the 8th, hence the later day.
        QCOMPARE(S::formatDate("2025-03-07T23:30:00-02:00"), QStringLiteral("08-03-2025")); // its UTC day
        QCOMPARE(S::formatDateTimeIst("2025-04-06T10:00:00Z"), QStringLiteral("06-04-2025 15:30"));
        QCOMPARE(S::formatDateTimeIst("2025-04-06T20:00:00Z"), QStringLiteral("07-04-2025 01:30"));
        QCOMPARE(S::formatDateTimeIst("soon"), QStringLiteral("soon"));
        // A PNG signature is eight bytes long, and this one stops at seven.
        QVERIFY(!S::isValidImage(QByteArray("\x89PNG\r\n\x1a", 7)));
        // FF D8, the start of a JPEG, is enough here; the other six bytes are zero.
        QVERIFY(S::isValidImage(QByteArray("\xFF\xD8\x00\x00\x00\x00\x00\x00", 8)));
        QVERIFY(!S::isValidImage(QByteArray("<html>..", 8)));
        const QJsonObject r{{"guest_name", "Farhan"}, {"contact", "98200"}, {"room_number", "202"},
                            {"total_amount", "1180"}, {"amount_paid", 500}, {"remaining_balance", "680"},
                            {"receipt_date", "2025-03-05"}};
        // False asks for the short text, true for the full one. The result is optional, so
        // dereferencing it needs a record whose amounts can be read.
        const QString shortText = *S::whatsAppText(r, false);
        QVERIFY(shortText.contains(QStringLiteral("💰 *Amount Paid:* ₹500.00")));
        QVERIFY(shortText.contains(QStringLiteral("📅 *Date:* 05-03-2025\n")));
        QVERIFY(shortText.endsWith(QStringLiteral("Generated via tessarivolund")));
        const QString full = *S::whatsAppText(r, true);
        QVERIFY(full.contains(QStringLiteral("📧 *Email:* N/A")));
        QVERIFY(full.contains(QStringLiteral("⚖\uFE0F *Remaining Balance:* ₹680.00")));
        QJsonObject bad = r;
        // A total that can't be read as money gives no full text at all, rather than one with a
        // wrong amount.
        bad.insert("total_amount", "lots");
        QVERIFY(!S::whatsAppText(bad, true));
        QVERIFY(S::whatsAppText(bad, false)); // the short text names no total
    }
};

TESSA_TEST_MAIN(HotelRulesTest)
#include "test_hotel_rules.moc"
