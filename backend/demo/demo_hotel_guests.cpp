/*
 * Fills the demo hotel account with sample rooms, guest stays and advance bookings, and draws the
 * identity papers that go with the guests. Nothing is written when that account does not exist or
 * when a room row with the demo_guests marker is already there; both count as success. Rooms go in
 * first and carry the marker, then come the guests with their stored documents, then the bookings.
 * A failed insert does not stop the run: it is remembered in the result while the rest are still
 * tried. Every date is an offset from the one day taken from nowMs.
 */
#include "demo/demo_hotel_guests.h"

#include "demo/demo_seeds.h"
#include "demo/demo_rows.h"

#include "demo/demo_seed.h"
#include "handlers/uploaded_files.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QSet>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// A drawn identity card standing in for a scanned one.
QByteArray idCardPicture(const QString &name, const QString &kind)
{
    // The key lists both values that change the drawing, the name and the kind. Any new input that
    // alters the card belongs in the key as well.
    return DemoRows::madeOnce({QStringLiteral("guest id picture"), name, kind}, [&] {
        QImage image(480, 300, QImage::Format_RGB32);
        image.fill(QColor(0xF5, 0xF7, 0xFA));
        QPainter p(&image);
        p.fillRect(QRect(0, 0, 480, 56), QColor(0x6A, 0x11, 0xCB));
        p.setPen(Qt::white);
        // This font is a copy, so a change to it reaches the painter only through setFont. Bold is
        // switched on here, stays on for the name, and is switched off for the small print.
        QFont f = p.font();
        f.setPixelSize(22);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRect(20, 12, 440, 32), Qt::AlignLeft | Qt::AlignVCenter, kind.toUpper());
        p.setPen(QColor(0x21, 0x25, 0x29));
        f.setPixelSize(20);
        p.setFont(f);
        p.drawText(QRect(20, 90, 440, 30), Qt::AlignLeft, name);
        f.setPixelSize(14);
        f.setBold(false);
        p.setFont(f);
        p.drawText(QRect(20, 130, 440, 24), Qt::AlignLeft, QStringLiteral("Specimen document for the demo hotel"));
        p.drawRect(QRect(360, 150, 90, 110));
        // The painter must finish before the image is encoded, since it still holds the image as
        // its paint device until then.
        p.end();
        return DemoRows::pngOf(image);
    });
}

QByteArray idCardPdf(const QString &name, const QString &kind)
{
    // The first key part differs from the one for the picture, so the same guest and proof type
    // give two separate entries.
    return DemoRows::madeOnce({QStringLiteral("guest id pdf"), name, kind}, [&] {
        return DemoRows::a5PdfOf(kind, [&](QPainter &p) {
            QFont f = p.font();
            f.setPixelSize(22);
            p.setFont(f);
            p.drawText(QRect(40, 40, 480, 40), Qt::AlignLeft, kind);
            p.drawText(QRect(40, 100, 480, 40), Qt::AlignLeft, name);
        });
    });
}

}  // namespace

bool seedDemoHotelGuests(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs)
{
    const std::optional<Account> account = DemoSeed::account(accounts, BusinessCategories::hotel);
    // The marker is looked for on room rows, so the rooms inserted below must keep carrying
    // demo_guests or a second run would add everything again.
    if (!account || DemoSeed::seeded(records, account->id, K::hotelRoom, QStringLiteral("demo_guests")))
        return true;
    const qint64 owner = account->id;
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    // Turns a day offset into ISO text: day(-1) is yesterday, day(0) is today, day(9) is nine days
    // ahead.
    const auto day = [&](int offset) { return today.addDays(offset).toString(Qt::ISODate); };
    bool ok = true;

    // Rooms on three floors (101, 102 and 201 are the dashboard's own).
    struct Room {
        // The number is an integer here but is stored as text, which is also the form used for
        // comparing it with rooms already held.
        int number;
        const char *type;
        int price;
        const char *status;
    };
    const Room rooms[] = {
        {103, "Standard", 1800, "Available"}, {104, "Standard", 1800, "Available"}, {105, "Standard", 1800, "Available"},
        {106, "Standard", 1800, "Available"}, {107, "Deluxe", 3500, "Available"}, {108, "Deluxe", 3500, "Available"},
        {109, "Family", 4200, "Available"}, {110, "Family", 4200, "Maintenance"}, {202, "Deluxe - Lake view", 4800, "Available"},
        {203, "Deluxe - Lake view", 4800, "Available"}, {204, "Deluxe", 3500, "Available"}, {205, "Deluxe", 3500, "Available"},
        {206, "Standard", 1800, "Available"}, {207, "Standard", 1800, "Available"}, {208, "Family", 4200, "Available"},
        {209, "Family", 4200, "Available"}, {210, "Suite", 6500, "Available"}, {301, "Suite", 6500, "Available"},
        {302, "Suite", 7200, "Available"}, {303, "Deluxe", 3500, "Available"}, {304, "Deluxe", 3500, "Available"},
        {305, "Standard", 1850, "Available"}, {306, "Standard", 1850, "Available"}, {307, "Family", 4500, "Available"},
        {308, "Family", 4500, "Available"}, {309, "Presidential Suite", 12500, "Available"}, {310, "Deluxe", 3650, "Available"},
    };
    // The rooms demo may hold some of these numbers already: one room each.
    QSet<QString> held;
    // Collects the room numbers as text, whichever seeder or user added them, so the loop below
    // can skip them. A skipped room keeps its own row: if 103 came from the rooms demo, its price
    // and status there stay as they are.
    for (const Record &existing : records.list(owner, K::hotelRoom))
        held.insert(existing.data.value(QStringLiteral("room_number")).toString());
    // The insert stands to the left of "&& ok" on purpose. Written the other way round, one
    // earlier failure would short-circuit the expression and no later room would be added.
    for (const Room &r : rooms)
        ok = (held.contains(QString::number(r.number))
              || records.insert(owner, K::hotelRoom,
                                {{"room_number", QString::number(r.number)}, {"room_type", QString::fromLatin1(r.type)},
                                 {"price", r.price}, {"status", QString::fromLatin1(r.status)}, {"demo_guests", true}}))
             && ok;

    // A marker value for outDays, not an offset. Real check-outs in the table are negative, such
    // as -3, so 1000 cannot be mistaken for one.
    constexpr int kInHouse = 1000;
    struct Guest {
        const char *name, *phone, *email, *address, *proof;
        // Room numbers as text, the main room first. At most five fit, because the record has five
        // room keys.
        QStringList rooms;
        int inDays, outDays; // outDays kInHouse: still in the house
        const char *time;
        QList<QJsonObject> members;
        bool pdf;
    };
    // Three guests are still in the house and three have left. Karan Malhotra and Rahul Bansal
    // take two rooms each; Imran Sheikh has no email, which gives the blank case.
    const QList<Guest> guests = {
        {"Karan Malhotra", "9812345670", "karan.m@guest.example", "14 Park Street, Kolkata", "Aadhar Card",
         {"103", "104"}, -1, kInHouse, "14:20", {{{"name", "Ritu Malhotra"}, {"age", "34"}, {"gender", "Female"}},
                                           {{"name", "Aarav Malhotra"}, {"age", "8"}, {"gender", "Male"}}}, true},
        {"Sneha Kulkarni", "9822011122", "sneha.k@guest.example", "7 FC Road, Pune", "PAN Card", {"202"}, 0, kInHouse, "11:05",
         {{{"name", "Sneha Kulkarni"}, {"age", "29"}, {"gender", "Female"}}}, false},
        {"Imran Sheikh", "9930012345", "", "22 Linking Road, Mumbai", "Driver License", {"301"}, -2, kInHouse, "19:45",
         {{{"name", "Sara Sheikh"}, {"age", "31"}, {"gender", "Female"}}}, false},
        {"Deepa Menon", "9447001122", "deepa.m@guest.example", "3 Marine Drive, Kochi", "Aadhar Card", {"204"}, -6, -3, "12:00",
         {{{"name", "Deepa Menon"}, {"age", "45"}, {"gender", "Female"}}}, true},
        {"Rahul Bansal", "9811100223", "rahul.b@guest.example", "9 Civil Lines, Jaipur", "PAN Card", {"207", "208"}, -20, -17,
         "09:30", {{{"name", "Neha Bansal"}, {"age", "38"}, {"gender", "Female"}}}, false},
        {"Thomas George", "9895012345", "thomas.g@guest.example", "5 Church Road, Kottayam", "Other", {"302"}, -45, -41,
         "16:10", {{{"name", "Thomas George"}, {"age", "52"}, {"gender", "Male"}}}, false},
    };
    for (const Guest &g : guests) {
        QJsonArray members;
        for (const QJsonObject &m : g.members)
            members.append(m);
        QJsonArray documents;
        const QString name = QString::fromLatin1(g.name);
        const QString proof = QString::fromLatin1(g.proof);
        // An empty result means the picture was not stored. The guest is then added without that
        // document, and the return value of the seeding is not affected.
        const QString picture = UploadedFiles::storeSeeded(uploadsDir + QStringLiteral("/guest_documents"),
                                                     idCardPicture(name, proof), QStringLiteral("png"));
        if (!picture.isEmpty())
            documents.append(QJsonObject{{"document_name", QStringLiteral("id_front.png")}, {"file", picture}});
        // Only guests flagged for a PDF get a second document, so the table yields both
        // one-document and two-document guests.
        if (g.pdf) {
            const QString pdf = UploadedFiles::storeSeeded(uploadsDir + QStringLiteral("/guest_documents"),
                                                     idCardPdf(name, proof), QStringLiteral("pdf"));
            if (!pdf.isEmpty())
                documents.append(QJsonObject{{"document_name", QStringLiteral("id_back.pdf")}, {"file", pdf}});
        }
        const bool out = g.outDays != kInHouse;
        // Check-out date, time and transaction id are blank while the guest is in the house. For
        // past stays the id grows with the age of the stay: inDays -6 gives 40000 + 42, so
        // TXN40042, and -45 gives TXN40315. Different check-in offsets therefore give different
        // ids. The special request appears only for guests with more than one room.
        QJsonObject data{{"name", name},
                         {"contact_number", QString::fromLatin1(g.phone)},
                         {"email", QString::fromLatin1(g.email)},
                         {"address", QString::fromLatin1(g.address)},
                         {"id_proof_type", proof},
                         {"special_requests", g.rooms.size() > 1 ? QStringLiteral("Adjacent rooms, extra bed") : QString()},
                         {"checkin_date", day(g.inDays)},
                         {"checkin_time", QString::fromLatin1(g.time)},
                         {"checkout_date", out ? day(g.outDays) : QString()},
                         {"checkout_time", out ? QStringLiteral("11:00") : QString()},
                         {"transaction_id", out ? QStringLiteral("TXN%1").arg(40000 + g.inDays * -7) : QString()},
                         {"cheque_number", QString()},
                         {"members", members},
                         {"documents", documents},
                         {"status", out ? "checked_out" : "checked_in"},
                         {"check_in_date", day(g.inDays)}};
        // The arrival is stored under both checkin_date and check_in_date. For the departure,
        // checkout_date is present but blank for a guest in the house, while check_out_date is
        // left out altogether.
        if (out)
            data.insert("check_out_date", day(g.outDays));
        // The first room goes under the plain key and the others under the numbered ones. Rooms
        // 103 and 104 become room_number 103 and room_number_1 104, and the three remaining keys
        // are written as empty text.
        const QStringList keys{"room_number", "room_number_1", "room_number_2", "room_number_3", "room_number_4"};
        for (int i = 0; i < keys.size(); ++i)
            data.insert(keys.at(i), i < g.rooms.size() ? g.rooms.at(i) : QString());
        // The insert comes first here too, so an earlier failure does not keep later guests out.
        ok = records.insert(owner, K::hotelGuest, data).has_value() && ok;
    }

    struct Booking {
        const char *name, *phone, *email, *room, *amount, *type, *members, *status;
        int inDays;
        const char *time;
    };
    // Amounts and member counts are text, and a booking for two rooms holds both numbers in one
    // string, "303, 304". The offsets run from yesterday to twenty days ahead.
    const Booking bookings[] = {
        {"Anil Kapoor", "9810022334", "anil.k@guest.example", "105", "2000", "UPI", "2", "pending", 0, "15:00"},
        {"Priya Raman", "9840012345", "", "210", "5000", "Credit Card", "3", "pending", 2, "12:30"},
        {"Vivek Joshi", "9822033445", "vivek.j@guest.example", "303, 304", "4000", "Bank Transfer", "4", "pending", 9, "10:00"},
        {"Meena Pillai", "9447033221", "meena.p@guest.example", "206", "1500", "Cash", "1", "confirmed", -1, "13:15"},
        {"Suresh Yadav", "9935012345", "", "309", "10000", "Debit Card", "2", "cancelled", 4, "18:00"},
        {"Lakshmi Iyer", "9840098765", "lakshmi.i@guest.example", "305", "1800", "Cash", "2", "pending", 20, "09:00"},
    };
    for (const Booking &b : bookings)
        ok = records.insert(owner, K::hotelBooking,
                            {{"customer_name", QString::fromLatin1(b.name)}, {"customer_phone", QString::fromLatin1(b.phone)},
                             {"customer_email", QString::fromLatin1(b.email)}, {"address", QString()},
                             {"advance_booking_date", day(b.inDays)}, {"advance_booking_time", QString::fromLatin1(b.time)},
                             {"room_number", QString::fromLatin1(b.room)},
                             {"advance_payment_amount", QString::fromLatin1(b.amount)},
                             {"payment_type", QString::fromLatin1(b.type)}, {"member_count", QString::fromLatin1(b.members)},
                             {"notes", QString()}, {"status", QString::fromLatin1(b.status)}})
                 .has_value()
             && ok;
    // False means that at least one room, guest or booking insert failed; the others may well have
    // been stored.
    return ok;
}

TESSA_DEMO_SEED(seedHotelGuestsAtStart, 80, "could not add the demo hotel rooms, guests and bookings")(const DemoSeedPlace &at)
{
    return seedDemoHotelGuests(at.accounts, at.records, at.uploadsDir, at.nowMs);
}

}  // namespace tessa::backend
