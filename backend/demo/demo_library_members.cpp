/*
 * Generates library members from an index: 40 complete records and three registrations awaiting
 * completion. member() picks each field by a remainder of the index, with different divisors so
 * that gaps and spellings fall on different people. The registrations go on with indexes 40 to 42,
 * which keeps their phone numbers apart, and then have some fields emptied. The demo library's
 * receipts and pending fees build on the complete records and need a phone and a fee in them.
 */
#include "demo/demo_library_members.h"

#include "handlers/library_members.h"
#include "store/record_kinds.h"
#include "store/record_store.h"

#include <QJsonObject>
#include <QStringList>

namespace tessa::backend {

namespace {

// Keep a woman's name at each even position and a man's at each odd one, because member() reads
// the gender from the position.
const QStringList kFirst{"Aditi", "Rahul", "Meera", "Karthik", "Fatima", "Arjun", "Lakshmi", "Vivek", "Nisha",
                         "Rohan", "Divya", "Siddharth", "Pooja", "Manoj", "Sara", "Harish", "Anita", "Naveen",
                         "Rekha", "Farhan"};
const QStringList kLast{"Iyer", "Menon", "Pillai", "Nair", "Khan", "Reddy", "Das", "Joshi", "George", "Varghese"};
const QStringList kFathers{"Ramesh", "Suresh", "Mohan", "Abdul", "Prakash", "Joseph", "Gopal", "Vinod"};
const QStringList kAreas{"MG Road", "Marine Drive", "Kaloor", "Edappally", "Vyttila", "Panampilly Nagar"};
const QStringList kTypes{"student", "regular", "premium", "family", "senior"};
// This list and the two below go together by position, so keep their length and order the same:
// "three months" belongs with 90 days and a fee of 1200.
const QStringList kSubscriptions{"one month", "three months", "six months", "one year"};
const QStringList kDays{"30", "90", "180", "365"};
const QStringList kFees{"500", "1200", "2200", "4000"};

QJsonObject member(int i, QDate today)
{
    const QString first = kFirst[i % kFirst.size()];
    // Full names repeat after 20, so records 0, 20 and 40 share one. The phone number, which rises
    // by 37 per record, still tells them apart.
    const QString last = kLast[(i * 7) % kLast.size()];
    QJsonObject d;
    d.insert("member_name", first + QLatin1Char(' ') + last);
    d.insert("father_name", i % 5 == 4 ? QString() : kFathers[i % kFathers.size()] + QLatin1Char(' ') + last);
    // The day stops at 28 so that the date exists in every month; index 10 gives 1990-11-23.
    d.insert("date_of_birth", QDate(1960 + (i * 3) % 45, 1 + i % 12, 1 + (i * 5) % 28).toString(Qt::ISODate));
    // The first names alternate women's and men's; the spelling varies as
    // hand-typed records do.
    const bool woman = (i % kFirst.size()) % 2 == 0;
    d.insert("gender", woman ? (i % 4 == 0 ? "female" : "Female") : "Male");
    d.insert("address_line1", QString::number(10 + i));
    d.insert("address_line2", kAreas[i % kAreas.size()]);
    d.insert("landmark", i % 4 == 0 ? "Near the bus stand" : "");
    d.insert("city", "Kochi");
    d.insert("pincode", QString::number(682011 + i % 20));
    d.insert("email", i % 3 == 2 ? QString() : first.toLower() + QLatin1Char('.') + last.toLower() + "@example.in");
    d.insert("phone", QStringLiteral("98950%1").arg(10000 + i * 37, 5, 10, QLatin1Char('0')));
    d.insert("emergency_contact", i % 2 ? QStringLiteral("98470%1").arg(20000 + i * 11) : QString());
    d.insert("membership_type", kTypes[i % kTypes.size()]);
    d.insert("table_number", QString::number(1 + i % 24));
    // The minus applies before the %, and the remainder keeps its sign, so nobody joins in the
    // future: index 39 joined 351 days ago.
    d.insert("joining_date", today.addDays(-(i * 9) % 400).toString(Qt::ISODate));
    d.insert("subscription_type", kSubscriptions[i % kSubscriptions.size()]);
    d.insert("reminder_days", kDays[i % kDays.size()]);
    d.insert("membership_fee", kFees[i % kFees.size()]);
    d.insert("member_image", QString());
    return d;
}

}  // namespace

bool addDemoLibraryMembers(RecordStore &records, qint64 ownerId, QDate today)
{
    for (int i = 0; i < 40; ++i)
        if (!records.insert(ownerId, RecordKinds::libraryMember, member(i, today)))
            return false;
    // Waiting for completion: the library fills in table, type and fee.
    for (int i = 40; i < 43; ++i) {
        QJsonObject d = member(i, today);
        // The keys stay in the record with empty text, so it has the same fields as a complete
        // member, plus the status.
        for (const char *key : {"membership_type", "table_number", "joining_date", "subscription_type",
                                "reminder_days", "membership_fee"})
            d.insert(key, QString());
        d.insert("status", "pending");
        if (!records.insert(ownerId, RecordKinds::libraryPreregistration, d))
            return false;
    }
    return true;
}

}  // namespace tessa::backend
