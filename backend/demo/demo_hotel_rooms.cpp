/*
 * Fills the demo hotel account with a small set of rooms and a run of bills for five sample
 * guests. It does nothing, and reports success, when the account does not exist or a room row
 * already carries the demo_rooms marker. Rooms are inserted before bills, and the first failed
 * insert ends the run with false, leaving the earlier rows in place. Bill amounts are worked out
 * in whole paise and become rupees only when they are written to the record.
 */
#include "demo/demo_hotel_rooms.h"

#include "demo/demo_seeds.h"
#include "demo/demo_fees.h"

#include "demo/demo_seed.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QDateTime>
#include <QJsonObject>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// Gives rupees with two decimals and no currency sign: 280000 paise become "2800.00".
QString money(qint64 paise)
{
    return QString::number(double(paise) / 100.0, 'f', 2);
}

}  // namespace

bool seedDemoHotelRooms(AccountStore &accounts, RecordStore &records, const QString &uploadsDir, qint64 nowMs)
{
    const std::optional<Account> account = DemoSeed::account(accounts, BusinessCategories::hotel);
    if (!account || DemoSeed::seeded(records, account->id, K::hotelRoom, QStringLiteral("demo_rooms")))
        return true;

    // Number, floor and price are text, so a floor can be "Terrace". Only beds is an integer, and
    // it is turned into text when stored.
    struct Room {
        const char *number, *floor, *type;
        int beds;
        const char *price, *description, *status;
    };
    const Room rooms[] = {
        {"103", "1", "Standard", 2, "2200", "Garden view, queen bed", "Available"},
        {"104", "1", "Single Room", 1, "1500", "", "Uncleaned"},
        {"202", "2", "Deluxe", 2, "3800", "Lake view with balcony", "Booked"},
        {"203", "2", "Family Room", 4, "5200", "Two queen beds, sofa", "Available"},
        {"204", "2", "Double Room", 2, "2800", "", "Maintenance"},
        {"301", "3", "Suite", 3, "7500", "Living room and lake view", "Booked"},
        {"302", "3", "Executive", 2, "6200", "Work desk, lounge access", "Uncleaned"},
        {"401", "Terrace", "Presidential", 4, "12500", "Private terrace", "Available"},
    };
    for (const Room &r : rooms) {
        const QJsonObject data{{"room_number", r.number}, {"floor", r.floor}, {"room_type", r.type},
                               {"beds", QString::number(r.beds)}, {"price_per_night", r.price},
                               {"description", r.description}, {"status", r.status}, {"demo_rooms", true}};
        if (!records.insert(account->id, K::hotelRoom, data))
            return false;
    }

    struct Guest {
        const char *name, *email, *phone, *room;
    };
    // Each room named here is in the table above. The phone numbers differ in form on purpose of
    // variety: plain, with a leading zero, and with a country code and spaces.
    const Guest guests[] = {
        {"Farhan Ali", "farhan.ali@guest.example", "9820011223", "202"},
        {"Lata Menon", "lata.menon@guest.example", "9845012345", "301"},
        {"Vikram Singh", "vikram.singh@guest.example", "09830044556", "103"},
        {"Neha Kapoor", "", "9123456780", "203"},
        {"Rahul Verma", "rahul.verma@guest.example", "+91 98200 77889", "401"},
    };
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    const QList<QDate> days = demoReceiptDays(today, 4);
    // One bill per receipt day. The position n alone decides guest, price, tax, payment, food and
    // picture, so the same list of days gives the same bills.
    for (int n = 0; n < days.size(); ++n) {
        // The 5 must match the length of guests; a larger value would read past the end of the
        // array.
        const Guest &g = guests[n % 5];
        const QDate date = days.at(n);
        // The base cycles through 2500, 3000, 3500 and 4000 rupees. Even positions add 12 percent
        // GST, and every third bill is half paid. For n = 2 the base is 350000 paise, GST 42000,
        // the total 392000 and the payment 196000, which leaves "1960.00" open.
        const qint64 base = 250000 + 50000 * (n % 4);
        const bool gst = n % 2 == 0;
        const qint64 gstPaise = gst ? base * 12 / 100 : 0;
        const qint64 total = base + gstPaise;
        const qint64 paid = n % 3 == 2 ? total / 2 : total;
        // The amounts are formatted text, except "amount", which holds the paid sum as a number in
        // rupees.
        QJsonObject r{{"guest_name", g.name}, {"email", g.email}, {"contact", g.phone},
                      {"checkin_date", date.addDays(-2).toString(Qt::ISODate)}, {"room_number", g.room},
                      {"receptionist", "Kavya"}, {"total_amount", money(total)}, {"amount_paid", money(paid)},
                      {"remaining_balance", money(total - paid)}, {"received_by", "Front desk"},
                      {"receipt_date", date.toString(Qt::ISODate)}, {"template", "1"},
                      {"food_included", n % 3 == 0 ? "Yes" : "No"}, {"food_name", n % 3 == 0 ? "Breakfast buffet" : ""},
                      {"gst_included", gst ? "Yes" : "No"}, {"gst_percentage", gst ? "12.0" : "0.0"},
                      {"gst_amount", money(gstPaise)}, {"date", date.toString(Qt::ISODate)},
                      {"amount", double(paid) / 100.0}};
        // Every fourth bill goes without a picture and has no image_name key. The record must be
        // complete before this call, because it is handed over together with the keys to show.
        if (n % 4 != 3) {
            const QString name = storeDemoReceiptPicture(uploadsDir, QStringLiteral("hotel_bill_images"),
                                                         account->companyName, QStringLiteral("HOTEL BILL"), r,
                                                         {"guest_name", "room_number", "checkin_date", "receipt_date",
                                                          "total_amount", "amount_paid", "remaining_balance"});
            r.insert("image_name", name);
        }
        if (!records.insert(account->id, K::hotelBill, r))
            return false;
    }
    return true;
}

TESSA_DEMO_SEED(seedHotelRoomsAtStart, 70, "could not add the demo hotel rooms and bills")(const DemoSeedPlace &at)
{
    return seedDemoHotelRooms(at.accounts, at.records, at.uploadsDir, at.nowMs);
}

}  // namespace tessa::backend
