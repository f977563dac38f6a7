// The hotel's guest calls over real HTTP: rooms offered only while no guest
// holds them, the check-in with its documents checked by size and content,
// the check-out freeing every room of the stay, the register's filters and
// soft delete, documents only for their owner, and the advance bookings.

#include "backend_test_kit.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

using Fields = QList<QPair<QString, QString>>;

namespace {

// Paths of the guest calls, kept in one place because the tests reuse them and guarded_data()
// lists them all. kGuestRecords serves two purposes: it lists the register, and with a
// delete_guest field it removes a guest.
const QString kRooms = QStringLiteral("/institute/get_available_rooms_mobile1");
const QString kCheckIn = QStringLiteral("/institute/process_guest_mobile1");
const QString kActive = QStringLiteral("/institute/get_active_guests_mobile1");
const QString kCheckOut = QStringLiteral("/institute/get_active_guests_mobile1/checkout");
const QString kGuestRecords = QStringLiteral("/institute/guest_data_mobile1");
const QString kBook = QStringLiteral("/institute/advancebooking_mobileapi1");
const QString kBookings = QStringLiteral("/institute/get_advance_bookings1");
const QString kDeleteBooking = QStringLiteral("/institute/delete_advance_booking1");
const QString kBookingStatus = QStringLiteral("/institute/update_advance_booking_status1");

// Wednesday 12 March 2025, noon UTC.
constexpr qint64 kGuestNow = 1741780800000;

// Adds an account through addOwner() and sets its category to hotel in the callback, before the
// test makes any guest call. The returned Owner carries the id for direct store access, and the
// email and token that the HTTP calls send.
Owner hotel(Fixture &f, const QString &email)
{
    Owner o = addOwner(f, email, [](NewAccount &a) {
        a.category = QStringLiteral("hotel");
        a.companyName = QStringLiteral("Lakeview");
    });
    return o;
}

// Writes the room straight into the record store instead of going through a call, so a test can
// plant values of its own choosing. The price is a QJsonValue because rooms are stored with either
// a number (2000) or a text ("1500.5"), and the list has to print both.
void addRoom(Fixture &f, const Owner &o, const QString &number, const QString &type, const QJsonValue &price,
             const QString &status = QStringLiteral("Available"))
{
    f.backend->records().insert(o.id, QStringLiteral("hotel_room"),
                                {{"room_number", number}, {"room_type", type}, {"price", price}, {"status", status}});
}

// Encodes a real 8 by 8 picture in memory, so the server's content check has something it can
// decode. The buffer must be open for writing before save(), and fill() is needed because a new
// QImage holds uninitialised pixels.
QByteArray guestPng()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A tiny 45-byte text that starts with the %PDF- mark. documentsChecked_data() pads it with spaces
// to reach exact sizes, so its length enters the sum there.
QByteArray pdf() { return QByteArrayLiteral("%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n"); }

// Builds the text fields of a check-in form. The time is sent as "2:05 PM" on purpose: the active
// list is later expected to return it as "14:05". Members travel as indexed names such as
// memberName[0], one set per person.
QList<QPair<QString, QString>> guestFields(const Owner &o, const QString &name, const QString &rooms,
                                           const QString &date = QStringLiteral("2025-03-12"))
{
    QList<QPair<QString, QString>> fields{{"user_email", o.email},       {"customerName", name},
                                          {"contactNumber", "9820011223"}, {"email", "guest@example.test"},
                                          {"address", "1 Lake Road"},    {"idProof", "Aadhar Card"},
                                          {"specialRequests", ""},        {"checkin_date", date},
                                          {"checkin_time", "2:05 PM"}};
    // With an empty text the roomNumber field is left out altogether, not sent blank. The row
    // "none" in roomsAreExclusive_data() relies on this to reach the error for a missing choice.
    if (!rooms.isEmpty())
        fields.append(qMakePair(QStringLiteral("roomNumber"), rooms));
    fields.append(qMakePair(QStringLiteral("memberName[0]"), QStringLiteral("Ritu")));
    fields.append(qMakePair(QStringLiteral("memberAge[0]"), QStringLiteral("34")));
    fields.append(qMakePair(QStringLiteral("memberGender[0]"), QStringLiteral("Female")));
    return fields;
}

// Posts one check-in as multipart and hands back the raw answer, so callers can test refusals as
// well as successes. By default it sends one PNG declared as application/octet-stream, which must
// still be accepted on its content. Several rooms go in one text, separated by commas, as in
// "101,110".
Answer checkIn(Fixture &f, const Owner &o, const QString &name, const QString &rooms,
               const QList<Client::FilePart> &files = {{"idProof1", "front.png", "application/octet-stream", guestPng()}},
               const QString &date = QStringLiteral("2025-03-12"))
{
    return f.client->postMultipart(kCheckIn, guestFields(o, name, rooms, date), files, o.token);
}

// Asks the server which rooms are on offer, in the order it sends them. A refused call has no
// rooms array and therefore also yields an empty list, so an empty result alone does not prove
// that the hotel is full.
QStringList available(Fixture &f, const Owner &o)
{
    const Answer a = f.client->postForm(kRooms, {{"user_email", o.email}}, o.token);
    QStringList out;
    for (const QJsonValue &v : a.json.value("rooms").toArray())
        out.append(v.toString());
    return out;
}

// Reduces each entry to the part before the first " - ", so that tests about occupancy do not
// depend on type or price. "110 - Deluxe - Sea view (₹2,000)" becomes "110", although the type
// contains the separator too.
QStringList numbers(const QStringList &entries)
{
    QStringList out;
    for (const QString &e : entries)
        out.append(e.section(QStringLiteral(" - "), 0, 0));
    return out;
}

// Queries the register as the given owner, with the filter and status passed in more. Only the
// guests array comes back: an error answer looks like an empty register, so tests of error texts
// post to kGuestRecords themselves.
QJsonArray records(Fixture &f, const Owner &o, const QList<QPair<QString, QString>> &more)
{
    QList<QPair<QString, QString>> fields{{"user_email", o.email}};
    fields += more;
    const Answer a = f.client->postForm(kGuestRecords, fields, o.token);
    return a.json.value("guests").toArray();
}

// Keeps the order of the answer, which lets a comparison with an expected list check sorting and
// filtering together.
QStringList names(const QJsonArray &guests)
{
    QStringList out;
    for (const QJsonValue &v : guests)
        out.append(v.toObject().value("name").toString());
    return out;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, calling the test once per row. Every test builds its own Fixture, so rooms and
// guests must be set up anew inside each one. A new test must be declared here under private slots
// to be run.
class HotelGuestCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void checkInTakesRoomsAndCheckOutFreesThemAll();
    void roomsAreExclusive_data();
    void roomsAreExclusive();
    void documentsChecked_data();
    void documentsChecked();
    void documentsServedOnlyToOwner();
    void recordsFilteredByPeriodAndStatus_data();
    void recordsFilteredByPeriodAndStatus();
    void otherAccountsGuestRefused_data();
    void otherAccountsGuestRefused();
    void deleteIsSoft();
    void bookingsSavedListedUpdatedDeleted();
    void badBookingsRefused_data();
    void badBookingsRefused();
    void demoHotelHasRoomsGuestsAndBookings();
};

// Uses the path itself as row name, so a failure shows at once which call let the request through.
// A new guest call is covered by adding its constant to this list.
void HotelGuestCallsTest::guarded_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &p : {kRooms, kCheckIn, kActive, kCheckOut, kGuestRecords, kBook, kBookings, kDeleteBooking, kBookingStatus})
        QTest::newRow(qPrintable(p)) << p;
}

// Checks the two refusals that come before any work: 401 when no token is sent, and 403 when the
// token is valid but user_email names somebody else. The bodies hold nothing but the email, so the
// guard has to answer before missing fields are looked at.
void HotelGuestCallsTest::guarded()
{
    QFETCH(QString, path);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotel(f, "me@hotel.test");
    QCOMPARE(f.client->postForm(path, {{"user_email", me.email}}).status, 401);
    QCOMPARE(f.client->postForm(path, {{"user_email", "other@hotel.test"}}, me.token).status, 403);
}

// Follows one stay of two rooms from check-in to check-out, then a second stay of one room. The
// steps depend on each other: the guest id comes from the active list, and the later room lists
// are only right if the earlier steps changed the occupancy.
void HotelGuestCallsTest::checkInTakesRoomsAndCheckOutFreesThemAll()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    *f.now = kGuestNow;
    const Owner me = hotel(f, "me@hotel.test");
    // Rooms are added out of order (110, 102, 101) so that the sorted list below proves the
    // server's ordering and not the order of insertion. The type with its own " - " and the price
    // given as text are further cases for the entry text.
    addRoom(f, me, "110", "Deluxe - Sea view", 2000);
    addRoom(f, me, "102", "Standard", "1500.5");
    addRoom(f, me, "101", "Suite", 12500);
    addRoom(f, me, "103", "Standard", 1500, "Maintenance");
    addRoom(f, me, "104", "Standard", 1500, "housekeeping"); // a status the guests do not know
    // The entry text, in room-number order, rooms under repair left out.
    QCOMPARE(available(f, me), (QStringList{"101 - Suite (₹12,500)", "102 - Standard (₹1,500.50)",
                                            "104 - Standard (₹1,500)", "110 - Deluxe - Sea view (₹2,000)"}));

    const Answer in = checkIn(f, me, "Asha Rao", "101,110",
                              {{"idProof1", "front.png", "application/octet-stream", guestPng()},
                               {"idProof2", "back.pdf", "application/octet-stream", pdf()}});
    QCOMPARE(in.status, 200);
    QCOMPARE(in.json.value("success"), QJsonValue(true));
    // Five rooms less 101 and 110, now held, and less 103, under repair, leave 102 and 104.
    QCOMPARE(numbers(available(f, me)), (QStringList{"102", "104"}));

    const Answer active = f.client->postForm(kActive, {{"user_email", me.email}}, me.token);
    const QJsonArray guests = active.json.value("guests").toArray();
    QCOMPARE(guests.size(), 1);
    const QJsonObject g = guests.first().toObject();
    // The first room of a stay is returned as room_number and the second as room_number_1,
    // although the form sent them as one text.
    QCOMPARE(g.value("room_number").toString(), QStringLiteral("101"));
    QCOMPARE(g.value("room_number_1").toString(), QStringLiteral("110"));
    QCOMPARE(g.value("checkin_time").toString(), QStringLiteral("14:05"));
    QCOMPARE(g.value("members").toArray().first().toObject().value("name").toString(), QStringLiteral("Ritu"));
    QVERIFY(!g.contains("documents")); // never in the check-out desk's list

    // Only the first room is named: the whole stay is freed all the same.
    const Answer out = f.client->postForm(
        kCheckOut, {{"guest_id", QString::number(g.value("id").toInteger())}, {"room_number", "101"}, {"user_email", me.email}},
        me.token);
    QCOMPARE(out.json.value("success"), QJsonValue(true));
    // The message has to name both freed rooms even though the request named only 101.
    QVERIFY(out.json.value("message").toString().contains("101, 110"));
    QCOMPARE(numbers(available(f, me)), (QStringList{"101", "102", "104", "110"}));
    QVERIFY(f.client->postForm(kActive, {{"user_email", me.email}}, me.token).json.value("guests").toArray().isEmpty());
    // A second check-out is refused; the register shows the stay as ended.
    const Answer again = f.client->postForm(
        kCheckOut, {{"guest_id", QString::number(g.value("id").toInteger())}, {"user_email", me.email}}, me.token);
    QCOMPARE(again.json.value("success"), QJsonValue(false));
    // The check-out date is taken from the fixture's clock, set to kGuestNow above, so the
    // expected day is fixed and does not depend on when the test runs.
    const QJsonObject record = records(f, me, {{"filter", "all"}, {"status", "checked_out"}}).first().toObject();
    QCOMPARE(record.value("checkout_date").toString(), QStringLiteral("2025-03-12"));

    // One room freed is said in the singular.
    QCOMPARE(checkIn(f, me, "Ravi Iyer", "102", {{"idProof1", "front.png", "application/octet-stream", guestPng()}}).status, 200);
    // Exactly one guest here also shows that the first stay no longer counts as active. No
    // room_number is sent in the check-out that follows: the guest id is enough.
    const QJsonArray staying = f.client->postForm(kActive, {{"user_email", me.email}}, me.token).json.value("guests").toArray();
    QCOMPARE(staying.size(), 1);
    const Answer single = f.client->postForm(
        kCheckOut, {{"guest_id", QString::number(staying.first().toObject().value("id").toInteger())}, {"user_email", me.email}}, me.token);
    QCOMPARE(single.json.value("message").toString(), QStringLiteral("Guest checked out successfully! Room free again: 102"));
}

// Each row is the room text of a second check-in, made while room 201 is already held. Apart from
// 201 and the unknown 999, the rooms named are free, so "202,202" can only fail for the repetition
// and the six rooms only for exceeding the limit of five.
void HotelGuestCallsTest::roomsAreExclusive_data()
{
    QTest::addColumn<QString>("rooms");
    QTest::addColumn<QString>("error");
    QTest::newRow("held by a guest") << "201" << "Room 201 is not available";
    QTest::newRow("twice in one stay") << "202,202" << "Room 202 is chosen twice";
    QTest::newRow("not a room of the hotel") << "999" << "Room 999 is not available";
    QTest::newRow("none") << "" << "Please select at least one room";
    QTest::newRow("six") << "202,203,204,205,206,207" << "Maximum 5 rooms allowed";
}

void HotelGuestCallsTest::roomsAreExclusive()
{
    QFETCH(QString, rooms);
    QFETCH(QString, error);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotel(f, "me@hotel.test");
    // Seven rooms are needed: 201 for the first guest and six free ones, 202 to 207, for the row
    // that asks for too many.
    for (const char *n : {"201", "202", "203", "204", "205", "206", "207"})
        addRoom(f, me, n, "Deluxe", 3000);
    QCOMPARE(checkIn(f, me, "First", "201").json.value("success"), QJsonValue(true));
    const Answer a = checkIn(f, me, "Second", rooms);
    QCOMPARE(a.json.value("success"), QJsonValue(false));
    QCOMPARE(a.json.value("error").toString(), error);
    // Still one guest record: a refused check-in must not leave a half-made stay behind.
    QCOMPARE(f.backend->records().list(me.id, "hotel_guest").size(), 1);
}

// Rows of file content with the expected verdict. The test sends all of them under the same name
// and declared type, so the difference in outcome comes from the bytes alone.
void HotelGuestCallsTest::documentsChecked_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("error");
    QTest::newRow("picture") << guestPng() << true << "";
    QTest::newRow("pdf") << pdf() << true << "";
    // Padded to exactly 5 * 1024 * 1024 = 5242880 bytes, which is still allowed. The next row adds
    // the full 5242880 spaces to the 45-byte PDF and so is 45 bytes over the limit.
    QTest::newRow("5 MB pdf") << (pdf() + QByteArray(5 * 1024 * 1024 - pdf().size(), ' ')) << true << "";
    QTest::newRow("over 5 MB") << (pdf() + QByteArray(5 * 1024 * 1024, ' ')) << false << "ID proof 1 is larger than 5MB";
    QTest::newRow("script named .png") << QByteArray("<script>alert(1)</script>") << false
                                       << "ID proof 1 must be a JPG, PNG or PDF file";
    // The first 30 bytes keep the PNG signature but break off inside the header chunk. The file
    // must be refused all the same, so recognising the signature is not enough; the picture has to
    // be readable.
    QTest::newRow("broken picture") << guestPng().left(30) << false << "ID proof 1 must be a JPG, PNG or PDF file";
}

void HotelGuestCallsTest::documentsChecked()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, accepted);
    QFETCH(QString, error);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotel(f, "me@hotel.test");
    addRoom(f, me, "101", "Deluxe", 3000);
    // The file is called id.png and declared image/png in every row, even when it holds a PDF. The
    // PDF rows are accepted nonetheless, which shows that neither the name nor the declared type
    // decides.
    const Answer a = checkIn(f, me, "Asha", "101", {{"idProof1", "id.png", "image/png", data}});
    QCOMPARE(a.json.value("success").toBool(), accepted);
    QCOMPARE(a.json.value("error").toString(), error);
    // The store is read directly to confirm the verdict: one guest after an accepted document,
    // none after a refused one. In the refused case the room must also still be on offer.
    QCOMPARE(f.backend->records().list(me.id, "hotel_guest").size(), accepted ? 1 : 0);
    if (!accepted)
        QCOMPARE(numbers(available(f, me)), QStringList{"101"});
    // Without any document nothing is checked in.
    const Answer none = checkIn(f, me, "Ravi", "101", {});
    QCOMPARE(none.json.value("success"), QJsonValue(false));
}

// Takes the document addresses from the register, as a client would, and tries them without a
// token, as another hotel and as the owner.
void HotelGuestCallsTest::documentsServedOnlyToOwner()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotel(f, "me@hotel.test");
    const Owner other = hotel(f, "other@hotel.test");
    addRoom(f, me, "101", "Deluxe", 3000);
    // The files are sent as idProof1 and idProof3, with idProof2 left out. The register must list
    // them as two consecutive entries, in order and without a gap.
    QVERIFY(checkIn(f, me, "Asha", "101",
                    {{"idProof1", "front.png", "image/png", guestPng()}, {"idProof3", "back.pdf", "application/pdf", pdf()}})
                .json.value("success")
                .toBool());
    const QJsonObject g = records(f, me, {{"filter", "all"}, {"status", "all"}}).first().toObject();
    const QJsonArray docs = g.value("documents").toArray();
    QCOMPARE(docs.size(), 2);
    QCOMPARE(docs.at(0).toObject().value("document_name").toString(), QStringLiteral("front.png"));
    QCOMPARE(docs.at(1).toObject().value("document_name").toString(), QStringLiteral("back.pdf"));
    QVERIFY(!docs.at(0).toObject().contains("document_content")); // fetched on demand only
    const QString picture = docs.at(0).toObject().value("document_url").toString();
    const QString paper = docs.at(1).toObject().value("document_url").toString();
    // No token gives 401, while another hotel's valid token gives 404, the same answer as for a
    // document that does not exist, so it does not learn that there is one.
    QCOMPARE(f.client->get(picture).status, 401);
    QCOMPARE(f.client->get(picture, other.token).status, 404);
    const Answer own = f.client->get(picture, me.token);
    QCOMPARE(own.status, 200);
    // Decoding the body proves that the picture came back as a usable image, which the status
    // alone would not show.
    QVERIFY(!QImage::fromData(own.body).isNull());
    const Answer ownPdf = f.client->get(paper, me.token);
    QCOMPARE(ownPdf.status, 200);
    QVERIFY(ownPdf.body.startsWith("%PDF-"));
    QCOMPARE(ownPdf.contentType, QByteArray("application/pdf"));
    // A name containing ".." must end in 404 even for a signed-in owner.
    QCOMPARE(f.client->get(QStringLiteral("/institute/guest_document/../x.png"), me.token).status, 404);
}

// Filters and the guests expected for them, with kGuestNow as today. The guests are named after
// the narrowest period they fall in: Today is 12 March, Monday the 10th, Month the 2nd, Year 15
// January, and Old 30 December 2024. The expected lists run from the latest check-in to the
// earliest.
void HotelGuestCallsTest::recordsFilteredByPeriodAndStatus_data()
{
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("error");
    using F = QList<QPair<QString, QString>>;
    QTest::newRow("all") << F{{"filter", "all"}, {"status", "all"}} << QStringList{"Today", "Monday", "Month", "Year", "Old"} << "";
    QTest::newRow("day") << F{{"filter", "day"}, {"status", "all"}} << QStringList{"Today"} << "";
    QTest::newRow("week") << F{{"filter", "week"}, {"status", "all"}} << QStringList{"Today", "Monday"} << "";
    QTest::newRow("month") << F{{"filter", "month"}, {"status", "all"}} << QStringList{"Today", "Monday", "Month"} << "";
    // Old is left out although it lies only 72 days back, so the filter means the calendar year
    // and not the last 365 days.
    QTest::newRow("year") << F{{"filter", "year"}, {"status", "all"}} << QStringList{"Today", "Monday", "Month", "Year"} << "";
    QTest::newRow("checked out") << F{{"filter", "all"}, {"status", "checked_out"}} << QStringList{"Old"} << "";
    QTest::newRow("checked in this week") << F{{"filter", "week"}, {"status", "checked_in"}} << QStringList{"Today", "Monday"} << "";
    // Both ends count: Monday, checked in on 10 March, is included by a to_date of the same day.
    QTest::newRow("custom") << F{{"filter", "custom"}, {"status", "all"}, {"from_date", "2025-03-01"}, {"to_date", "2025-03-10"}}
                            << QStringList{"Monday", "Month"} << "";
    QTest::newRow("custom backwards") << F{{"filter", "custom"}, {"status", "all"}, {"from_date", "2025-03-05"}, {"to_date", "2025-03-02"}}
                                      << QStringList{} << "The from date must not be after the to date";
    QTest::newRow("custom without days") << F{{"filter", "custom"}, {"status", "all"}} << QStringList{}
                                         << "Please select both a from date and a to date";
}

// Checks in five guests on different dates and then runs the row's filter over them. Each guest
// gets a separate room, because the four later stays remain open and would otherwise collide.
void HotelGuestCallsTest::recordsFilteredByPeriodAndStatus()
{
    QFETCH(Fields, fields);
    QFETCH(QStringList, expected);
    QFETCH(QString, error);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    *f.now = kGuestNow;
    const Owner me = hotel(f, "me@hotel.test");
    for (const char *n : {"101", "102", "103", "104", "105"})
        addRoom(f, me, n, "Deluxe", 3000);
    // Old must come first: the next line takes its id with first(), while it is the only guest in
    // the store. It is checked out under the fixture's clock, thus on 12 March, yet the day and
    // week rows do not expect it. The periods therefore go by the check-in date.
    QVERIFY(checkIn(f, me, "Old", "105", {{"idProof1", "a.png", "image/png", guestPng()}}, "2024-12-30").json.value("success").toBool());
    const qint64 old = f.backend->records().list(me.id, "hotel_guest").first().id;
    QVERIFY(f.client->postForm(kCheckOut, {{"guest_id", QString::number(old)}, {"user_email", me.email}}, me.token)
                .json.value("success").toBool());
    QVERIFY(checkIn(f, me, "Year", "104", {{"idProof1", "a.png", "image/png", guestPng()}}, "2025-01-15").json.value("success").toBool());
    QVERIFY(checkIn(f, me, "Month", "103", {{"idProof1", "a.png", "image/png", guestPng()}}, "2025-03-02").json.value("success").toBool());
    QVERIFY(checkIn(f, me, "Monday", "102", {{"idProof1", "a.png", "image/png", guestPng()}}, "2025-03-10").json.value("success").toBool());
    QVERIFY(checkIn(f, me, "Today", "101", {{"idProof1", "a.png", "image/png", guestPng()}}, "2025-03-12").json.value("success").toBool());
    QList<QPair<QString, QString>> all{{"user_email", me.email}};
    all += fields;
    const Answer a = f.client->postForm(kGuestRecords, all, me.token);
    // An empty error column stands for success, so the same three comparisons serve both good and
    // refused filters. Refused rows also expect an empty guest list.
    QCOMPARE(a.json.value("success").toBool(), error.isEmpty());
    QCOMPARE(a.json.value("error").toString(), error);
    QCOMPARE(names(a.json.value("guests").toArray()), expected);
}

// The two calls that change a guest. They take the same fields except for delete_guest, which goes
// into the extra column.
void HotelGuestCallsTest::otherAccountsGuestRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Fields>("extra");
    using F = QList<QPair<QString, QString>>;
    QTest::newRow("check-out") << kCheckOut << F{};
    QTest::newRow("delete") << kGuestRecords << F{{"delete_guest", "1"}};
}

// Tries to change another hotel's guest in three ways and finally reads the record to see that it
// is untouched. The guest really exists and is checked in, so the refusals come from ownership and
// not from a missing record.
void HotelGuestCallsTest::otherAccountsGuestRefused()
{
    QFETCH(QString, path);
    QFETCH(Fields, extra);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotel(f, "me@hotel.test");
    const Owner other = hotel(f, "other@hotel.test");
    addRoom(f, other, "101", "Deluxe", 3000);
    QVERIFY(checkIn(f, other, "Theirs", "101").json.value("success").toBool());
    const qint64 theirs = f.backend->records().list(other.id, "hotel_guest").first().id;
    QList<QPair<QString, QString>> fields{{"guest_id", QString::number(theirs)}, {"user_email", me.email}};
    fields += extra;
    // With the caller's own email the request passes the account check, and the foreign guest id
    // is then answered as not found.
    QCOMPARE(f.client->postForm(path, fields, me.token).status, 404);
    // Nor may the caller name the other account.
    fields[1].second = other.email;
    QCOMPARE(f.client->postForm(path, fields, me.token).status, 403);
    // Without a usable id nothing is touched.
    Fields none{{"guest_id", "0"}, {"user_email", me.email}};
    none += extra;
    QCOMPARE(f.client->postForm(path, none, me.token).json.value("success"), QJsonValue(false));
    // Read with the other owner's id, directly from the store. The status covers the check-out
    // path, the missing deletion time the delete path.
    const Record kept = f.backend->records().list(other.id, "hotel_guest").first();
    QCOMPARE(kept.data.value("status").toString(), QStringLiteral("checked_in"));
    QVERIFY(!kept.deletedAtMs);
}

// A deleted guest disappears from the register but stays in the store under Which::Deleted, and
// restore() brings it back into the register.
void HotelGuestCallsTest::deleteIsSoft()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotel(f, "me@hotel.test");
    addRoom(f, me, "101", "Deluxe", 3000);
    QVERIFY(checkIn(f, me, "Asha", "101").json.value("success").toBool());
    // The id is kept from before the deletion, because the register no longer returns the guest
    // afterwards, and both the lookup and restore() need it.
    const qint64 id = f.backend->records().list(me.id, "hotel_guest").first().id;
    const Answer a = f.client->postForm(kGuestRecords, {{"guest_id", QString::number(id)}, {"user_email", me.email}, {"delete_guest", "1"}},
                                        me.token);
    QCOMPARE(a.json.value("success"), QJsonValue(true));
    QVERIFY(a.json.value("message").toString().contains("30 days"));
    QVERIFY(records(f, me, {{"filter", "all"}, {"status", "all"}}).isEmpty());
    QVERIFY(f.backend->records().get(me.id, id, RecordStore::Which::Deleted));
    QVERIFY(f.backend->records().restore(me.id, id));
    QCOMPARE(records(f, me, {{"filter", "all"}, {"status", "all"}}).size(), 1);
}

// Takes one booking through its whole life over JSON calls: saved, listed, confirmed and deleted,
// with a second hotel trying to interfere in between. The hotel has no rooms here, and the booking
// naming 101 and 201 must still be saved.
void HotelGuestCallsTest::bookingsSavedListedUpdatedDeleted()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotel(f, "me@hotel.test");
    const Owner other = hotel(f, "other@hotel.test");
    const QJsonObject booking{{"user_id", QString::number(me.id)}, {"user_email", me.email}, {"customer_name", "Anil"},
                              {"customer_phone", "9810022334"}, {"customer_email", ""}, {"address", ""},
                              {"advance_booking_date", "2025-03-20"}, {"advance_booking_time", "15:00"},
                              {"room_number", "101, 201"}, {"advance_payment_amount", "1500.50"},
                              {"payment_type", "UPI"}, {"member_count", "2"}, {"notes", ""}};
    const Answer saved = f.client->postJson(kBook, booking, me.token);
    QCOMPARE(saved.json.value("success"), QJsonValue(true));
    const Answer list = f.client->postJson(kBookings, {{"user_email", me.email}, {"user_id", QString::number(me.id)}}, me.token);
    const QJsonArray bookings = list.json.value("bookings").toArray();
    QCOMPARE(bookings.size(), 1);
    const QJsonObject b = bookings.first().toObject();
    // No status was sent, so pending is what the server gives a new booking.
    QCOMPARE(b.value("status").toString(), QStringLiteral("pending"));
    QCOMPARE(b.value("room_number").toString(), QStringLiteral("101, 201"));
    // The amount must come back as text with both decimals. toString() on a JSON number gives an
    // empty text, so a numeric 1500.5 would fail here.
    QCOMPARE(b.value("advance_payment_amount").toString(), QStringLiteral("1500.50"));
    const qint64 id = b.value("id").toInteger();

    // Another account's booking is out of reach.
    QCOMPARE(f.client->postJson(kBookingStatus, {{"booking_id", id}, {"status", "confirmed"}}, other.token).status, 404);
    QCOMPARE(f.client->postJson(kDeleteBooking, {{"booking_id", id}}, other.token).status, 404);
    // Only the known statuses, in any case.
    QCOMPARE(f.client->postJson(kBookingStatus, {{"booking_id", id}, {"status", "checked_in"}}, me.token).json.value("success"),
             QJsonValue(false));
    QCOMPARE(f.client->postJson(kBookingStatus, {{"booking_id", id}, {"status", "Confirmed"}}, me.token).json.value("success"),
             QJsonValue(true));
    // Sent as "Confirmed" but stored in lower case, so readers of the record can compare it
    // without minding the case.
    QCOMPARE(f.backend->records().get(me.id, id)->data.value("status").toString(), QStringLiteral("confirmed"));
    QCOMPARE(f.client->postJson(kDeleteBooking, {{"booking_id", id}}, me.token).json.value("success"), QJsonValue(true));
    QVERIFY(f.client->postJson(kBookings, {{"user_email", me.email}}, me.token).json.value("bookings").toArray().isEmpty());
}

// Each row replaces one field of an otherwise acceptable booking and names the error that must
// follow. "2025-02-30" and "25:00" have the right shape but do not exist, so checking the pattern
// alone would not catch them. The name of three spaces must count as empty.
void HotelGuestCallsTest::badBookingsRefused_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");
    QTest::newRow("blank name") << "customer_name" << "   " << "Customer name is required";
    QTest::newRow("no phone") << "customer_phone" << "" << "Customer phone number is required";
    QTest::newRow("bad date") << "advance_booking_date" << "2025-02-30" << "Invalid booking date";
    QTest::newRow("bad time") << "advance_booking_time" << "25:00" << "Invalid booking time";
    QTest::newRow("no room") << "room_number" << "" << "Room number is required";
    QTest::newRow("zero") << "advance_payment_amount" << "0" << "Please enter a valid advance payment amount";
    QTest::newRow("letters") << "advance_payment_amount" << "abc" << "Please enter a valid advance payment amount";
}

void HotelGuestCallsTest::badBookingsRefused()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, error);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotel(f, "me@hotel.test");
    QJsonObject booking{{"user_email", me.email}, {"customer_name", "Anil"}, {"customer_phone", "98100"},
                        {"advance_booking_date", "2025-03-20"}, {"advance_booking_time", "15:00"},
                        {"room_number", "101"}, {"advance_payment_amount", "1500"}, {"payment_type", "Cash"}};
    // insert() overwrites the value already stored under the key, so exactly one field differs
    // from the good booking and the error can be traced to it.
    booking.insert(key, value);
    const Answer a = f.client->postJson(kBook, booking, me.token);
    QCOMPARE(a.json.value("success"), QJsonValue(false));
    QCOMPARE(a.json.value("error").toString(), error);
    // Nothing may be stored for a refused booking, whichever field was wrong.
    QVERIFY(f.backend->records().list(me.id, "hotel_booking").isEmpty());
}

// Starts the backend with demo switched on and checks that the example hotel offers something to
// see in each part of the guest screens. Counts are mostly lower bounds, so demo data may grow
// without breaking the test, but rooms 103, 104 and 110 must keep their roles.
void HotelGuestCallsTest::demoHotelHasRoomsGuestsAndBookings()
{
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const auto account = f.backend->accountByEmail(QStringLiteral("hotel@demo.tessarivolund.test"));
    QVERIFY(account);
    QVERIFY(f.backend->records().list(account->id, "hotel_room").size() >= 28);
    // The token is issued by the backend directly, so the test needs no password for the demo
    // account. Together with the account's id and email it forms an Owner, which lets the helpers
    // above be used unchanged.
    const QString token = f.backend->issueToken(account->id, 3600);
    const Owner demo{account->id, account->email, token};
    const QStringList rooms = numbers(available(f, demo));
    QVERIFY(rooms.size() >= 20);
    QVERIFY(!rooms.contains("103") && !rooms.contains("104")); // the guest in two rooms
    QVERIFY(!rooms.contains("110"));                           // under repair
    const QJsonArray guests = records(f, demo, {{"filter", "all"}, {"status", "all"}});
    // Guests are counted by whether they have a check-out date: an empty one means the guest is
    // still staying. At least three of each kind are required, and at least one document among all
    // of them whose name ends in .pdf.
    int in = 0, out = 0;
    bool pdfDocument = false;
    for (const QJsonValue &v : guests) {
        const QJsonObject g = v.toObject();
        (g.value("checkout_date").toString().isEmpty() ? in : out) += 1;
        for (const QJsonValue &d : g.value("documents").toArray())
            pdfDocument = pdfDocument || d.toObject().value("document_name").toString().endsWith(".pdf");
    }
    QVERIFY(in >= 3 && out >= 3);
    QVERIFY(pdfDocument);
    // Collects the distinct statuses, so the number and order of the demo bookings do not matter
    // as long as pending, confirmed and cancelled each occur.
    QSet<QString> statuses;
    for (const QJsonValue &v : f.client->postJson(kBookings, {{"user_email", demo.email}}, token).json.value("bookings").toArray())
        statuses.insert(v.toObject().value("status").toString());
    QVERIFY(statuses.contains("pending") && statuses.contains("confirmed") && statuses.contains("cancelled"));
}

// Registers the class with the test runner, passing prepareProcess along. The .moc include after
// it is needed because the Q_OBJECT class is defined in a .cpp file: without it the generated
// meta-object code would be missing and the slots could not be found.
TESSA_TEST_CLASS(HotelGuestCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_hotel_guest_calls.moc"
