// The hotel's room and bill calls over real HTTP: rooms added (one
// vocabulary of statuses, no second room of a number), listed, updated and
// soft-deleted; bills saved with their own balance rule, their picture
// stored, listed by month, shown, e-mailed with the picture attached and
// soft-deleted with the day they go for good; another account's rooms,
// bills and pictures refused.

#include "backend_test_kit.h"
#include "store/account_store.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Each path is complete and takes a form, a JSON body or a query, except kHotelPictures, which
// ends in a slash because a picture's file name is appended to it.
const QString kAddRoom = QStringLiteral("/institute/process_room_mobile1");
const QString kHotelRooms = QStringLiteral("/institute/hotel_room_data_mobile1");
const QString kSaveBill = QStringLiteral("/institute/save_hotel_bill_mobile1");
const QString kSaveImage = QStringLiteral("/institute/save_bill_image_mobile1");
const QString kHotelEmail = QStringLiteral("/institute/hotel_bill_mobile_api1");
const QString kBills = QStringLiteral("/institute/get_bill_details_mobile1");
const QString kHotelPictures = QStringLiteral("/institute/hotel_bill_receipts/");

// Monday 10 March 2025, noon UTC.
constexpr qint64 kHotelNow = 1741608000000;

// Passes addOwner a callback that marks the account as a hotel and names it. The returned Owner
// carries the id, email and token that the helpers below put into each request, so a test can send
// one owner's token with another owner's id.
Owner hotelOwner(Fixture &f, const QString &email)
{
    return addOwner(f, email, [](NewAccount &a) {
        a.category = QStringLiteral("hotel");
        a.companyName = QStringLiteral("Lakeview Residency");
    });
}

// Encodes one flat 8 by 8 image in memory. The content is fixed because tests rely on it twice:
// the served picture must decode to a width of 8, and the mail must contain the start of these
// same bytes in base64.
QByteArray hotelPng()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Form body for adding a room, with every value as text. The defaults make an acceptable room, so
// a test changes only what it is about. The keys differ from those of the JSON update below:
// roomNumber here, room_number there.
QList<QPair<QString, QString>> roomFields(const Owner &o, const QString &number, const QString &status = "Available",
                                          const QString &beds = "2", const QString &price = "2500")
{
    return {{"user_email", o.email}, {"user_id", QString::number(o.id)}, {"roomNumber", number}, {"floor", "1"},
            {"roomType", "Deluxe"}, {"beds", beds}, {"pricePerNight", price}, {"roomDescription", "Lake view"},
            {"roomStatus", status}};
}

// Reads the room list through the HTTP call rather than the store, so soft-deleted rooms are
// absent. A reply without data or rooms gives an empty array, because Qt's JSON conversions fall
// back to empty values.
QJsonArray rooms(Fixture &f, const Owner &o)
{
    const Answer a = f.client->get(kHotelRooms + QStringLiteral("?user_email=") + o.email, o.token);
    return a.json.value("data").toObject().value("rooms").toArray();
}

// JSON body for an update, with numbers sent as numbers. Its values differ from those of
// roomFields, so a changed room can be told from an untouched one. The price 4500.5 has a fraction
// that a double holds exactly, which lets the test compare it for equality.
QJsonObject updateBody(const Owner &o, qint64 id, const QString &status = "Booked")
{
    return {{"operation", "update_room"}, {"user_email", o.email}, {"room_id", id}, {"room_number", 105},
            {"floor", "1"}, {"room_type", "Suite"}, {"beds", 3}, {"price_per_night", 4500.5},
            {"description", "Renovated"}, {"status", status}};
}

// The amounts must agree: remaining_balance is total_amount minus amount_paid, and the save call
// refuses a bill where it is not. A test that changes one amount for a valid bill has to change
// the balance too. The receipt date decides which month's list holds the bill.
QList<QPair<QString, QString>> billFields(const Owner &o, const QString &guest = "Farhan Ali",
                                          const QString &date = "2025-03-05")
{
    // 1000 before GST, 18% GST: total 1180, 500 paid, 680 left.
    return {{"user_id", QString::number(o.id)}, {"guest_name", guest}, {"email", "guest@example.test"},
            {"contact", "9820011223"}, {"checkin_date", "2025-03-03"}, {"room_number", "202"},
            {"receptionist", "Kavya"}, {"total_amount", "1180.00"}, {"amount_paid", "500"},
            {"remaining_balance", "680.00"}, {"received_by", "Desk"}, {"receipt_date", date}, {"template", "2"},
            {"foodyesno", "Yes"}, {"foodinput", "Breakfast"}, {"gst_included", "Yes"}, {"gst_percentage", "18.0"},
            {"gst_amount", "180.0"}};
}

// Saves a bill and returns its id, or -1 when the call is refused.
qint64 addBill(Fixture &f, const Owner &o, const QString &guest = "Farhan Ali", const QString &date = "2025-03-05")
{
    const Answer a = f.client->postForm(kSaveBill, billFields(o, guest, date), o.token);
    if (a.status != 200 || !a.json.value("success").toBool())
        return -1;
    // toInteger gives 0 when receipt_id is missing or not a number, so a caller's check for id > 0
    // catches that as well as the -1 above.
    return a.json.value("receipt_id").toInteger();
}

// Sends the picture as a base64 data URL inside JSON, with both ids as text. The bill must exist
// first, since the picture is attached by its receipt_id. Any status but 200 and any reply without
// success give false, which lets the refusal test use the same helper.
bool addImage(Fixture &f, const Owner &o, qint64 id)
{
    const Answer a = f.client->postJson(
        kSaveImage,
        {{"receipt_id", QString::number(id)}, {"user_id", QString::number(o.id)},
         {"image", QString::fromLatin1("data:image/png;base64," + hotelPng().toBase64())}},
        o.token);
    return a.status == 200 && a.json.value("success").toBool();
}

// Runs one action on one bill, with the owner's own id and token. The whole answer is returned
// because some callers check the status and others the JSON.
Answer billAction(Fixture &f, const Owner &o, const QString &action, qint64 id)
{
    return f.client->postForm(kBills, {{"action", action}, {"user_id", QString::number(o.id)}, {"receipt_id", QString::number(id)}},
                              o.token);
}

// Mails sent during a test are found as .eml files in the fixture's outbox folder, so the number
// of files is the number of mails. The list is sorted by name.
QStringList hotelEmlFiles(Fixture &f)
{
    return QDir(f.outbox->path()).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
}

}  // namespace

// Each test builds its own Fixture, so accounts, rooms, bills and mails do not carry over from one
// test or data row to the next. Qt Test finds the tests as private slots and pairs each with the
// slot of the same name ending in _data, which supplies its rows.
class HotelCallsTest : public QObject {
    Q_OBJECT
private slots:
    void guarded_data();
    void guarded();
    void roomsAddedListedUpdatedAndDeleted();
    void badRoomsRefused_data();
    void badRoomsRefused();
    void roomUpdateKeepsAStoredStatusOnly();
    void otherAccountsRoomRefused();
    void billSavedWithImageListedShownAndDeleted();
    void badBillsRefused_data();
    void badBillsRefused();
    void billEmailedWithThePictureAttached();
    void flatBillPictureStoredCompressed();
    void otherAccountsBillRefused_data();
    void otherAccountsBillRefused();
    void billPictureServedOnlyToOwner();
    void demoHotelHasRoomsInEveryStatusAndBills();
};

// One row per call that takes a POST with user_id. The room list is left out because it names its
// account by email in the query; guarded checks it separately.
void HotelCallsTest::guarded_data()
{
    QTest::addColumn<QString>("path");
    for (const QString &p : {kAddRoom, kSaveBill, kSaveImage, kHotelEmail, kBills})
        QTest::newRow(qPrintable(p)) << p;
}

// No token must give 401, and a valid token with another account's id must give 403. The forms
// carry nothing but user_id, so these answers have to come before any complaint about missing
// fields.
void HotelCallsTest::guarded()
{
    QFETCH(QString, path);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotelOwner(f, "me@hotel.test");
    const Owner other = hotelOwner(f, "other@hotel.test");
    QCOMPARE(f.client->postForm(path, {{"user_id", QString::number(me.id)}}).status, 401);
    QCOMPARE(f.client->postForm(path, {{"user_id", QString::number(other.id)}}, me.token).status, 403);
    QCOMPARE(f.client->get(kHotelRooms + "?user_email=" + me.email).status, 401);
    QCOMPARE(f.client->get(kHotelRooms + "?user_email=" + other.email, me.token).status, 403);
}

// Follows one room from adding to deleting, reading the list again after each change instead of
// relying on the reply alone.
void HotelCallsTest::roomsAddedListedUpdatedAndDeleted()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotelOwner(f, "me@hotel.test");
    // The number has blanks around it and the status is in lower case, so the list below shows
    // what the server made of them: 101 and Available.
    const Answer added = f.client->postForm(kAddRoom, roomFields(me, " 101 ", "available"), me.token);
    QCOMPARE(added.status, 200);
    QCOMPARE(added.json.value("success"), QJsonValue(true));
    // A second room of that number is refused (an import sent twice adds nothing).
    const Answer again = f.client->postForm(kAddRoom, roomFields(me, "101"), me.token);
    QCOMPARE(again.json.value("success"), QJsonValue(false));
    QVERIFY(again.json.value("error").toString().contains("101"));

    QJsonArray list = rooms(f, me);
    // A failed QCOMPARE leaves the test here, so first() is not called on an empty array.
    QCOMPARE(list.size(), 1);
    QJsonObject room = list.first().toObject();
    QCOMPARE(room.value("room_number"), QJsonValue(101));        // trimmed, a number
    QCOMPARE(room.value("status").toString(), QStringLiteral("Available")); // the vocabulary's spelling
    QCOMPARE(room.value("price_per_night"), QJsonValue(2500));
    // The id comes from the list; the update and the delete both need it.
    const qint64 id = room.value("id").toInteger();

    const Answer updated = f.client->postJson(kHotelRooms, updateBody(me, id), me.token);
    QCOMPARE(updated.json.value("success"), QJsonValue(true));
    QCOMPARE(updated.json.value("message").toString(), QStringLiteral("Room updated successfully!"));
    room = rooms(f, me).first().toObject();
    QCOMPARE(room.value("room_number"), QJsonValue(105));
    QCOMPARE(room.value("price_per_night"), QJsonValue(4500.5));
    QCOMPARE(room.value("status").toString(), QStringLiteral("Booked"));

    const Answer deleted = f.client->postJson(kHotelRooms, {{"operation", "delete_room"}, {"user_email", me.email}, {"room_id", id}}, me.token);
    QCOMPARE(deleted.json.value("success"), QJsonValue(true));
    QVERIFY(rooms(f, me).isEmpty());
    // The list no longer shows the room, but the store still returns its record when asked with
    // Which::All.
    QVERIFY(f.backend->records().get(me.id, id, RecordStore::Which::All).has_value()); // soft
    // Neither an unknown operation nor a missing one does anything.
    QCOMPARE(f.client->postJson(kHotelRooms, {{"operation", "drop_all"}, {"user_email", me.email}}, me.token).status, 400);
}

// Each row spoils one field and keeps the rest acceptable, so a refusal can be traced to that
// field. The blank number is three spaces, which is empty once trimmed.
void HotelCallsTest::badRoomsRefused_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("beds");
    QTest::addColumn<QString>("price");
    QTest::newRow("blank number") << "   " << "Available" << "2" << "100";
    QTest::newRow("no status") << "7" << "" << "2" << "100";
    QTest::newRow("status outside") << "7" << "Reserved" << "2" << "100";
    QTest::newRow("beds zero") << "7" << "Available" << "0" << "100";
    QTest::newRow("beds words") << "7" << "Available" << "two" << "100";
    QTest::newRow("price zero") << "7" << "Available" << "2" << "0";
}

// A refused room still answers with HTTP 200; the refusal is success false with an error text. The
// empty list at the end shows that nothing was stored.
void HotelCallsTest::badRoomsRefused()
{
    QFETCH(QString, number);
    QFETCH(QString, status);
    QFETCH(QString, beds);
    QFETCH(QString, price);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotelOwner(f, "me@hotel.test");
    const Answer a = f.client->postForm(kAddRoom, roomFields(me, number, status, beds, price), me.token);
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json.value("success"), QJsonValue(false));
    QVERIFY(!a.json.value("error").toString().isEmpty());
    QVERIFY(rooms(f, me).isEmpty());
}

void HotelCallsTest::roomUpdateKeepsAStoredStatusOnly()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotelOwner(f, "me@hotel.test");
    // Written straight into the store, because the add call takes only the listed statuses and
    // this room needs one from outside them.
    const qint64 id = *f.backend->records().insert(me.id, QStringLiteral("hotel_room"),
                                                   {{"room_number", "9"}, {"room_type", "Standard"}, {"status", "Cleaning"}});
    // The stored word goes back unchanged; another word outside the list does not.
    QCOMPARE(f.client->postJson(kHotelRooms, updateBody(me, id, "Cleaning"), me.token).json.value("success"), QJsonValue(true));
    QCOMPARE(rooms(f, me).first().toObject().value("status").toString(), QStringLiteral("Cleaning"));
    // The room still holds Cleaning, so Reserved is neither a listed status nor the stored one and
    // is refused.
    QCOMPARE(f.client->postJson(kHotelRooms, updateBody(me, id, "Reserved"), me.token).json.value("success"), QJsonValue(false));
}

// The requests carry the caller's own email and token, so the account check passes and only the
// room id is foreign. That is why the answer is 404 here and not the 403 of guarded.
void HotelCallsTest::otherAccountsRoomRefused()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotelOwner(f, "me@hotel.test");
    const Owner other = hotelOwner(f, "other@hotel.test");
    QCOMPARE(f.client->postForm(kAddRoom, roomFields(other, "12"), other.token).json.value("success"), QJsonValue(true));
    const qint64 theirs = rooms(f, other).first().toObject().value("id").toInteger();
    QVERIFY(rooms(f, me).isEmpty());
    QCOMPARE(f.client->postJson(kHotelRooms, updateBody(me, theirs), me.token).status, 404);
    QCOMPARE(f.client->postJson(kHotelRooms, {{"operation", "delete_room"}, {"user_email", me.email}, {"room_id", theirs}}, me.token).status, 404);
    QCOMPARE(rooms(f, other).size(), 1);
}

// Follows one bill through listing, picture, details and deletion, with the clock set to kHotelNow
// so that the deletion date can be computed exactly.
void HotelCallsTest::billSavedWithImageListedShownAndDeleted()
{
    Fixture f;
    *f.now = kHotelNow;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotelOwner(f, "me@hotel.test");
    const qint64 id = addBill(f, me);
    QVERIFY(id > 0);
    // A February bill gives the month filter something to leave out: the March 2025 list below
    // must hold one bill, not two.
    addBill(f, me, "Old Guest", "2025-02-11");

    Answer list = f.client->postForm(kBills, {{"action", "get_receipts"}, {"user_id", QString::number(me.id)}, {"month", "03"}, {"year", "2025"}}, me.token);
    QCOMPARE(list.json.value("receipts").toArray().size(), 1);
    QJsonObject bill = list.json.value("receipts").toArray().first().toObject();
    QCOMPARE(bill.value("guest_name").toString(), QStringLiteral("Farhan Ali"));
    QCOMPARE(bill.value("has_image"), QJsonValue(false));
    // Only the presence of each key is checked, so an empty value passes. On failure the message
    // is the missing key.
    for (const char *key : {"id", "guest_name", "contact", "email", "room_number", "checkin_date", "receptionist",
                            "total_amount", "amount_paid", "remaining_balance", "received_by", "receipt_date",
                            "food_included", "food_name", "has_image", "image_path"})
        QVERIFY2(bill.contains(QLatin1String(key)), key);

    QVERIFY(addImage(f, me, id));
    const Answer details = billAction(f, me, "get_receipt_details", id);
    bill = details.json.value("receipt").toObject();
    QCOMPARE(bill.value("has_image"), QJsonValue(true));
    // The picture's name is built from the bill's id: bill 7 would have receipt_7.png under the
    // pictures path.
    QCOMPARE(bill.value("image_path").toString(), kHotelPictures + QStringLiteral("receipt_%1.png").arg(id));
    QCOMPARE(bill.value("remaining_balance").toString(), QStringLiteral("680.00"));
    // The form sends this text as foodinput, and the bill gives it back as food_name.
    QCOMPARE(bill.value("food_name").toString(), QStringLiteral("Breakfast"));

    const Answer image = f.client->get(kBills + QStringLiteral("?action=get_receipt_image&user_id=%1&receipt_id=%2&t=1").arg(me.id).arg(id), me.token);
    QCOMPARE(image.status, 200);
    QVERIFY(QImage::fromData(image.body, "PNG").width() == 8);

    const Answer deleted = billAction(f, me, "delete_receipt", id);
    QCOMPARE(deleted.json.value("success"), QJsonValue(true));
    const QDateTime until = QDateTime::fromString(deleted.json.value("permanent_delete_date").toString(), Qt::ISODate);
    // Thirty days after noon on 10 March 2025 is noon on 9 April 2025, UTC. The reply is converted
    // to UTC first, so the time zone it is written in does not matter.
    QCOMPARE(until.toUTC(), QDateTime::fromMSecsSinceEpoch(kHotelNow, Qt::UTC).addDays(30));
    QVERIFY(!billAction(f, me, "get_receipt_details", id).json.value("success").toBool());
    QVERIFY(f.backend->records().get(me.id, id, RecordStore::Which::All).has_value());
}

// Each row names a field of billFields and the value to put there. The date 2024-02-31 has the
// right form but does not exist, while 05/03/2024 is not in year-month-day form. For the balance,
// 1180 minus 500 leaves 680, so 500.00 is refused.
void HotelCallsTest::badBillsRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("blank guest") << "guest_name" << "  ";
    QTest::newRow("impossible check-in") << "checkin_date" << "2024-02-31";
    QTest::newRow("check-in as typed") << "checkin_date" << "05/03/2024";
    QTest::newRow("balance off") << "remaining_balance" << "500.00";
    QTest::newRow("total words") << "total_amount" << "abc";
    QTest::newRow("total zero") << "total_amount" << "0";
    QTest::newRow("negative paid") << "amount_paid" << "-1";
}

void HotelCallsTest::badBillsRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotelOwner(f, "me@hotel.test");
    auto fields = billFields(me);
    // The references change the copied list in place. A row whose field is not in billFields would
    // leave the bill valid, and the test would then fail because the bill is accepted.
    for (auto &[k, v] : fields)
        if (k == field)
            v = value;
    const Answer a = f.client->postForm(kSaveBill, fields, me.token);
    QCOMPARE(a.json.value("success"), QJsonValue(false));
    QVERIFY(f.backend->records().list(me.id, "hotel_bill").isEmpty());
}

// A bill can be mailed only once it has a picture. The recipient is the email stored with the
// bill, not one given in the request.
void HotelCallsTest::billEmailedWithThePictureAttached()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotelOwner(f, "me@hotel.test");
    const qint64 id = addBill(f, me);
    // No picture yet: nothing is sent.
    QCOMPARE(f.client->postForm(kHotelEmail, {{"action", "share_email"}, {"user_id", QString::number(me.id)}, {"receipt_id", QString::number(id)}}, me.token)
                 .json.value("success"),
             QJsonValue(false));
    QVERIFY(hotelEmlFiles(f).isEmpty());
    QVERIFY(addImage(f, me, id));
    const Answer sent = f.client->postForm(kHotelEmail, {{"action", "share_email"}, {"user_id", QString::number(me.id)}, {"receipt_id", QString::number(id)}}, me.token);
    QCOMPARE(sent.json.value("success"), QJsonValue(true));
    QCOMPARE(sent.json.value("email").toString(), QStringLiteral("guest@example.test"));
    // The list's e-mail action sends the same.
    QCOMPARE(billAction(f, me, "share_email", id).json.value("email").toString(), QStringLiteral("guest@example.test"));
    const QStringList files = hotelEmlFiles(f);
    // One mail from the e-mail call and one from the list's action; the refused first attempt left
    // none.
    QCOMPARE(files.size(), 2);
    QFile eml(QDir(f.outbox->path()).filePath(files.first()));
    QVERIFY(eml.open(QIODevice::ReadOnly));
    const QByteArray mail = eml.readAll();
    QVERIFY(mail.contains("guest@example.test"));
    // The attachment is named hotel_bill_ and the id, unlike the stored picture, which is named
    // receipt_ and the id.
    QVERIFY(mail.contains(QStringLiteral("hotel_bill_%1.png").arg(id).toLatin1()));
    // Forty base64 characters stand for the first 30 bytes, which hold the PNG signature and the
    // image's size and format. A longer piece could run over a line break in the mail's encoded
    // text and not be found.
    QVERIFY(mail.contains(hotelPng().toBase64().left(40)));
}

// A bill picture is mostly white: stored again, it must stay about as small
// as it came (it was once written uncompressed, megabytes per bill).
void HotelCallsTest::flatBillPictureStoredCompressed()
{
    Fixture f;
    *f.now = kHotelNow;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotelOwner(f, "flat@hotel.test");
    const qint64 id = addBill(f, me);
    QVERIFY(id > 0);
    // At four bytes a pixel this image takes 1680 x 1226 x 4 = 8,238,720 bytes in memory, so a
    // picture stored without compression stands out clearly against the PNG that was sent.
    QImage image(1680, 1226, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved. The last text line is drawn
        // at 80 + 19 x 55 = 1125, still inside the height of 1226.
        QPainter p(&image);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
        for (int line = 0; line < 20; ++line)
            p.drawText(60, 80 + line * 55, QStringLiteral("Guest Name  Karan Malhotra  Room 103,104  %1").arg(line));
    }
    QByteArray sent;
    QBuffer buffer(&sent);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "PNG"));
    const Answer saved = f.client->postJson(
        kSaveImage,
        {{"receipt_id", QString::number(id)}, {"user_id", QString::number(me.id)},
         {"image", QString::fromLatin1("data:image/png;base64," + sent.toBase64())}},
        me.token);
    QVERIFY2(saved.json.value("success").toBool(), saved.body.constData());
    const Answer stored = f.client->get(
        kBills + QStringLiteral("?action=get_receipt_image&user_id=%1&receipt_id=%2&t=1").arg(me.id).arg(id), me.token);
    QCOMPARE(stored.status, 200);
    // The dimensions must survive, so the size limit below cannot be met by shrinking the picture.
    QCOMPARE(QImage::fromData(stored.body, "PNG").size(), image.size());
    // The limit is relative because the server's encoder need not produce the same bytes as the
    // sender's. An upload of 50,000 bytes may be stored in at most 149,999.
    QVERIFY2(stored.body.size() < 3 * sent.size(),
             qPrintable(QStringLiteral("sent %1 bytes, stored %2").arg(sent.size()).arg(stored.body.size())));
}

void HotelCallsTest::otherAccountsBillRefused_data()
{
    QTest::addColumn<QString>("action");
    for (const char *a : {"get_receipt_details", "share_email", "delete_receipt"})
        QTest::newRow(a) << QString::fromLatin1(a);
    // The empty action stands for the picture upload, which has its own path and goes through
    // addImage instead of billAction.
    QTest::newRow("save image") << QString();
}

void HotelCallsTest::otherAccountsBillRefused()
{
    QFETCH(QString, action);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotelOwner(f, "me@hotel.test");
    const Owner other = hotelOwner(f, "other@hotel.test");
    const qint64 theirs = addBill(f, other);
    // The other owner's bill gets a picture first, so that share_email cannot be refused merely
    // because the picture is missing.
    QVERIFY(addImage(f, other, theirs));
    if (action.isEmpty())
        QCOMPARE(addImage(f, me, theirs), false);
    else
        QCOMPARE(billAction(f, me, action, theirs).status, 404);
    QVERIFY(hotelEmlFiles(f).isEmpty());
    // The owner can still open the bill, which shows that the refused delete did not take effect.
    QVERIFY(billAction(f, other, "get_receipt_details", theirs).json.value("success").toBool());
    // Their list is not mine.
    const Answer mine = f.client->postForm(kBills, {{"action", "get_receipts"}, {"user_id", QString::number(me.id)}, {"month", "03"}, {"year", "2025"}}, me.token);
    QVERIFY(mine.json.value("receipts").toArray().isEmpty());
}

void HotelCallsTest::billPictureServedOnlyToOwner()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = hotelOwner(f, "me@hotel.test");
    const Owner other = hotelOwner(f, "other@hotel.test");
    const qint64 id = addBill(f, me);
    QVERIFY(addImage(f, me, id));
    const QString path = kHotelPictures + QStringLiteral("receipt_%1.png").arg(id);
    // The picture's own path and the get_receipt_image action must serve the same bytes. The
    // status check that follows rules out two equal error replies.
    QCOMPARE(f.client->get(path, me.token).body, f.client->get(kBills + QStringLiteral("?action=get_receipt_image&user_id=%1&receipt_id=%2").arg(me.id).arg(id), me.token).body);
    QCOMPARE(f.client->get(path, me.token).status, 200);
    QCOMPARE(f.client->get(path).status, 401);
    // Another account gets 404, the same answer as for a name that does not exist.
    QCOMPARE(f.client->get(path, other.token).status, 404);
    // For bill 7 this asks for receipt_07.png. Only the exact name is served, even though the
    // number would read the same.
    QCOMPARE(f.client->get(kHotelPictures + QStringLiteral("receipt_0%1.png").arg(id), me.token).status, 404);
    // The string has no arg() call, so %2F stays as written: an encoded slash after two dots. Any
    // answer but 200 will do.
    QVERIFY(f.client->get(kHotelPictures + QStringLiteral("..%2Freceipt_1.png"), me.token).status != 200);
}

// Switches demo data on through the fixture's configuration callback and reads the result straight
// from the store.
void HotelCallsTest::demoHotelHasRoomsInEveryStatusAndBills()
{
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const auto account = f.backend->accountByEmail(QStringLiteral("hotel@demo.tessarivolund.test"));
    QVERIFY(account);
    QSet<QString> statuses;
    for (const Record &r : f.backend->records().list(account->id, "hotel_room"))
        statuses.insert(r.data.value("status").toString());
    // Each of the four statuses must occur at least once; further ones would not fail the test.
    for (const char *s : {"Available", "Booked", "Uncleaned", "Maintenance"})
        QVERIFY2(statuses.contains(QLatin1String(s)), s);
    QSet<QString> months;
    bool picture = false;
    for (const Record &r : f.backend->records().list(account->id, "hotel_bill")) {
        // The first seven characters are the year and month, so 2025-03-05 counts as 2025-03 and
        // several bills in one month count once.
        months.insert(r.data.value("receipt_date").toString().left(7));
        picture = picture || !r.data.value("image_name").toString().isEmpty();
    }
    QVERIFY(months.size() >= 3);
    QVERIFY(picture);
}

TESSA_TEST_CLASS(HotelCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_hotel_calls.moc"
