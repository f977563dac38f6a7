// The hotel guest screens' rules: the available-room entry, rooms one row
// may choose, a stay's rooms and id, the time texts, the bookings' status,
// filters and counters, and the identity documents' checks.
#include "test_main.h"
#include "test_pictures.h"

#include "core/formats.h"
#include "screens/dashboards/hotel/guests/guest_rules.h"

#include <QJsonArray>
#include <QTest>

using namespace GuestRules;

// Hands plain values to the GuestRules functions and compares the answers, with no window and no
// back end; even the day taken as today is passed in. A slot ending in _data fills a table, and Qt
// Test runs the slot of the same name once for each of its rows. QFETCH finds a column by its name
// and type, so both slots have to agree on these. The tests share no state and may run in any
// order.
class GuestRulesTest : public QObject
{
    Q_OBJECT
private slots:
    void roomEntry_data();
    void roomEntry();
    void roomsChosenOnceAcrossRows();
    void stayRoomsAndId_data();
    void stayRoomsAndId();
    void times_data();
    void times();
    void bookingFilters_data();
    void bookingFilters();
    void bookingWithoutStatusCountsAsPending();
    void documents_data();
    void documents();
};

void GuestRulesTest::roomEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("price");
    // The price loses its currency mark and its comma but keeps its decimals.
    QTest::newRow("plain") << "101 - Deluxe (₹1,500.50)" << "101" << "Deluxe" << "1500.50";
    // The first " - " ends the room number; a later one belongs to the type.
    QTest::newRow("type with a dash") << "101 - Deluxe - Sea view (₹2,000)" << "101" << "Deluxe - Sea view" << "2000";
    QTest::newRow("no separator") << "101" << "101" << "" << "";
    QTest::newRow("no price") << "305 - Standard" << "305" << "Standard" << "";
    // Commas go wherever they stand, so the Indian grouping 1,25,000 gives 125000.
    QTest::newRow("large price") << "309 - Presidential Suite (₹1,25,000)" << "309" << "Presidential Suite" << "125000";
    // With nothing between the separator and the price, the type is empty and the price is still
    // read.
    QTest::newRow("empty type") << "12 -  (₹800)" << "12" << "" << "800";
}

void GuestRulesTest::roomEntry()
{
    QFETCH(QString, entry);
    QFETCH(QString, number);
    QFETCH(QString, type);
    QFETCH(QString, price);
    const RoomEntry r = parseRoomEntry(entry);
    QCOMPARE(r.number, number);
    QCOMPARE(r.type, type);
    QCOMPARE(r.price, price);
}

void GuestRulesTest::roomsChosenOnceAcrossRows()
{
    const QStringList entries{"101 - Deluxe (₹3,500)", "102 - Deluxe (₹3,500)", "101 - Old line (₹1)", "201 - Suite (₹6,500)"};
    // Each number comes once, in the order of its first line, although 101 has two lines.
    QCOMPARE(roomNumbers(entries), (QStringList{"101", "102", "201"}));
    // A room chosen in one row is not offered in the others; each row keeps its own.
    const QStringList chosen{"101", "", "201"};
    // Row 0 holds 101, row 1 nothing and row 2 201. Row 0 therefore gets its own 101 and the free
    // 102, but not 201.
    QCOMPARE(offeredRooms(entries, chosen, 0), (QStringList{"101", "102"}));
    // A row with no room of its own loses both rooms held by the others, which leaves 102.
    QCOMPARE(offeredRooms(entries, chosen, 1), (QStringList{"102"}));
    QCOMPARE(offeredRooms(entries, chosen, 2), (QStringList{"102", "201"}));
    // A number two lines share is found by its first line.
    QCOMPARE(findRoom(entries, "101")->type, QStringLiteral("Deluxe"));
    // A number that is not listed gives an empty result, so callers have to test it before they
    // read a type or a price.
    QVERIFY(!findRoom(entries, "999"));
}

void GuestRulesTest::stayRoomsAndId_data()
{
    QTest::addColumn<QJsonObject>("record");
    QTest::addColumn<QStringList>("rooms");
    QTest::addColumn<qint64>("id"); // 0: none
    // An empty room is skipped without ending the list, keys that are absent do no harm, and a
    // room stored as the number 205 comes out as the text "205".
    QTest::newRow("gaps and numbers") << QJsonObject{{"id", 7}, {"room_number", "101"}, {"room_number_1", ""}, {"room_number_2", 205}}
                                      << QStringList{"101", "205"} << qint64(7);
    // An id written as text is accepted when it is a whole positive number.
    QTest::newRow("first room empty") << QJsonObject{{"id", "12"}, {"room_number", ""}, {"room_number_2", "204"}}
                                      << QStringList{"204"} << qint64(12);
    QTest::newRow("no id") << QJsonObject{{"room_number", "101"}} << QStringList{"101"} << qint64(0);
    // From here on the ids are refused: zero, words, a fraction and a negative number all count as
    // no id.
    QTest::newRow("id zero") << QJsonObject{{"id", 0}} << QStringList{} << qint64(0);
    QTest::newRow("id text") << QJsonObject{{"id", "abc"}} << QStringList{} << qint64(0);
    QTest::newRow("id fraction") << QJsonObject{{"id", 1.5}} << QStringList{} << qint64(0);
    QTest::newRow("id negative") << QJsonObject{{"id", "-4"}} << QStringList{} << qint64(0);
}

void GuestRulesTest::stayRoomsAndId()
{
    QFETCH(QJsonObject, record);
    QFETCH(QStringList, rooms);
    QFETCH(qint64, id);
    QCOMPARE(roomsOf(record), rooms);
    // No id becomes 0 here, the value the rows use for "none".
    QCOMPARE(idOf(record).value_or(0), id);
}

void GuestRulesTest::times_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("withAmPm");
    QTest::addColumn<QString>("held");
    // The two texts differ on purpose: one is the time for reading, the other the time as held for
    // display, which leaves a time with seconds as it is.
    QTest::newRow("afternoon with seconds") << "14:05:00" << "2:05 PM" << "14:05:00";
    QTest::newRow("half past midnight") << "00:30" << "12:30 AM" << "12:30 AM";
    QTest::newRow("noon") << "12:00" << "12:00 PM" << "12:00 PM";
    // One pads the minute, 9:07, the other pads the hour and leaves the minute alone, 09:7.
    QTest::newRow("short minute") << "9:7" << "9:07 AM" << "09:7 AM";
    QTest::newRow("evening") << "18:45" << "6:45 PM" << "06:45 PM";
    QTest::newRow("no colon") << "9" << "9" << "9";
    QTest::newRow("already 12-hour") << "2:30 PM" << "2:30 PM" << "2:30 PM";
    // A missing time reads N/A in one and stays empty in the other.
    QTest::newRow("none") << "" << "N/A" << "";
    QTest::newRow("end of day") << "24:00" << "12:00 PM" << "12:00 PM";
}

void GuestRulesTest::times()
{
    QFETCH(QString, stored);
    QFETCH(QString, withAmPm);
    QFETCH(QString, held);
    QCOMPARE(Formats::timeWithAmPm(stored), withAmPm);
    QCOMPARE(heldTimeForDisplay(stored), held);
    // These three use no column and so repeat with each row: hour 0 reads as 12 AM, hour 12 as 12
    // PM, and the minute has two digits.
    QCOMPARE(twelveHour(QTime(9, 5)), QStringLiteral("9:05 AM"));
    QCOMPARE(twelveHour(QTime(0, 30), true), QStringLiteral("12:30 AM"));
    QCOMPARE(twelveHour(QTime(12, 30)), QStringLiteral("12:30 PM"));
}

void GuestRulesTest::bookingFilters_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("shown");
    // Today is Sunday 30 March 2025: its week runs from Monday the 24th.
    QTest::newRow("today") << "2025-03-30" << "pending" << "today" << "" << true;
    QTest::newRow("yesterday not today") << "2025-03-29" << "pending" << "today" << "" << false;
    QTest::newRow("week's monday") << "2025-03-24" << "pending" << "week" << "" << true;
    // One day before the week's Monday, so outside it, as is the Monday that follows.
    QTest::newRow("sunday before") << "2025-03-23" << "pending" << "week" << "" << false;
    QTest::newRow("next monday") << "2025-03-31" << "pending" << "week" << "" << false;
    // The same 31 March that lies outside the week is still inside the month.
    QTest::newRow("month's last day") << "2025-03-31" << "pending" << "month" << "" << true;
    QTest::newRow("next month") << "2025-04-01" << "pending" << "month" << "" << false;
    // The stored status is compared without regard to case.
    QTest::newRow("status any case") << "2025-05-01" << "Confirmed" << "status" << "confirmed" << true;
    QTest::newRow("no status is pending") << "2025-05-01" << "" << "status" << "pending" << true;
    QTest::newRow("other status not pending") << "2025-05-01" << "checked_in" << "status" << "pending" << false;
    QTest::newRow("all") << "not a date" << "cancelled" << "all" << "" << true;
    // A date that cannot be read falls in no period, while "all" above does not look at it.
    QTest::newRow("bad date in a period") << "not a date" << "pending" << "week" << "" << false;
}

void GuestRulesTest::bookingFilters()
{
    QFETCH(QString, date);
    QFETCH(QString, status);
    QFETCH(QString, filter);
    QFETCH(QString, chosen);
    QFETCH(bool, shown);
    QJsonObject booking{{"advance_booking_date", date}};
    // An empty status in the table leaves the key out altogether, so that row tests a booking that
    // has no status and not an empty one.
    if (!status.isEmpty())
        booking.insert("status", status);
    QCOMPARE(bookingShown(booking, filter, chosen, QDate(2025, 3, 30)), shown);
}

void GuestRulesTest::bookingWithoutStatusCountsAsPending()
{
    const QList<QJsonObject> bookings{{{"status", "pending"}}, {}, {{"status", ""}}, {{"status", "CONFIRMED"}},
                                      {{"status", "cancelled"}}, {{"status", "checked_in"}}};
    // Pending counts the one that says so, the one with no status and the one with an empty
    // status. CONFIRMED counts in spite of its capitals; cancelled and checked_in add to the total
    // alone: 3 + 1 + 2 = 6.
    const BookingCounts c = countBookings(bookings);
    QCOMPARE(c.total, 6);
    QCOMPARE(c.pending, 3);
    QCOMPARE(c.confirmed, 1);
    QCOMPARE(bookingStatus({}), QStringLiteral("pending"));
    QCOMPARE(bookingStatus({{"status", "Cancelled"}}), QStringLiteral("cancelled"));
}

void GuestRulesTest::documents_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QString>("problem");
    const QByteArray png = TestPictures::picture("png"), jpeg = TestPictures::picture("jpg");
    QTest::newRow("png") << qint64(png.size()) << png << "";
    QTest::newRow("jpeg") << qint64(jpeg.size()) << jpeg << "";
    // Judged by its bytes, whatever its name: a picture cut short is refused.
    QTest::newRow("jpeg cut short") << qint64(TestPictures::cutJpeg().size()) << TestPictures::cutJpeg()
                                    << "id.pdf could not be read. Please choose another file.";
    // The eight bytes of the PNG signature and four more: enough to be known as a PNG, not enough
    // to be read as a picture.
    QTest::newRow("a PNG's first bytes only") << qint64(12) << QByteArray("\x89PNG\r\n\x1a\n0000", 12)
                                              << "id.pdf could not be read. Please choose another file.";
    // The limit itself is still allowed and one byte more is refused. The size is passed apart
    // from the first bytes, so no file of 5 MB has to be made.
    QTest::newRow("pdf at 5 MB") << kMaxDocumentBytes << QByteArray("%PDF-1.7") << "";
    QTest::newRow("pdf over 5 MB") << kMaxDocumentBytes + 1 << QByteArray("%PDF-1.7")
                                   << "id.pdf is larger than 5MB. Please choose a smaller file.";
    QTest::newRow("text named .pdf") << qint64(20) << QByteArray("hello") << "id.pdf is not a JPG, PNG or PDF file.";
    // An empty file matches no known type, so it gets the message about the type.
    QTest::newRow("empty") << qint64(0) << QByteArray() << "id.pdf is not a JPG, PNG or PDF file.";
}

void GuestRulesTest::documents()
{
    QFETCH(qint64, size);
    QFETCH(QByteArray, head);
    QFETCH(QString, problem);
    // No problem is an empty optional, turned into the empty text that the accepted rows expect.
    QCOMPARE(documentProblem(QStringLiteral("id.pdf"), size, head).value_or(QString()), problem);
}

TESSA_TEST_MAIN(GuestRulesTest)
#include "test_guest_rules.moc"
