/*
 * Stores four finished gym members and two waiting registrations, written out by hand as rows of
 * text. row() pairs each value with the key at the same position in kKeys, so both kinds of record
 * have the same fields, and the record kind tells them apart. Dates are fixed here, not counted
 * from today.
 */
#include "demo/demo_members.h"

#include "store/record_store.h"

#include <QJsonObject>
#include <QStringList>

namespace tessa::backend {

namespace {

// This is also the order of the values in the rows below. Adding or moving a key means changing
// all six rows, or later values land under the wrong key.
const QStringList kKeys{"member_name", "father_name", "date_of_birth", "gender", "email", "phone",
                        "emergency_contact", "address_line1", "address_line2", "landmark", "city", "pincode",
                        "trainer_name", "workout_time", "joining_date", "membership_type", "reminder_days",
                        "membership_fee", "health_notes"};

QJsonObject row(const QStringList &values)
{
    QJsonObject data;
    // Goes by the keys, not the values: a short row gets empty text for the rest, and values
    // beyond the last key are dropped.
    for (int i = 0; i < kKeys.size(); ++i)
        data.insert(kKeys[i], i < values.size() ? values[i] : QString());
    data.insert("member_image", QString());
    return data;
}

}  // namespace

bool addDemoMembers(RecordStore &records, qint64 ownerId)
{
    // The reminder days fit the membership type, such as 183 for 6_months and 365 for 1_year.
    // Numbers are text here too.
    const QList<QStringList> members{
        {"Aarav Sharma", "Rakesh Sharma", "1996-04-12", "male", "aarav.s@example.in", "9820011122", "9820011123",
         "14", "Linking Road", "Near Khar Station", "Mumbai", "400052", "self", "06:30", "2026-01-05", "6_months",
         "183", "6000", ""},
        {"Priya Nair", "Suresh Nair", "1999-09-30", "female", "priya.n@example.in", "9833344455", "",
         "B-202", "Carter Road", "", "Mumbai", "400050", "Kabir", "18:00", "2026-02-10", "1_year", "365", "11000",
         "Mild asthma"},
        {"Imran Qureshi", "", "1988-01-22", "male", "", "9867788990", "", "", "Hill Road", "", "Mumbai", "400050",
         "Kabir", "07:15", "2026-03-01", "1_month", "30", "1200", ""},
        {"Sneha Kulkarni", "Anil Kulkarni", "2001-11-03", "female", "sneha.k@example.in", "9890012345", "",
         "7", "Pali Hill", "Opposite Post Office", "Mumbai", "400050", "self", "19:30", "2026-04-15", "3_months",
         "90", "3300", ""},
    };
    for (const QStringList &values : members)
        if (!records.insert(ownerId, QStringLiteral("gym_member"), row(values)))
            return false;
    // Joining date, type, reminder days and fee are empty, though trainer and workout time may be
    // given. The blanks must stay in place, since the health note comes after them.
    const QList<QStringList> waiting{
        {"Kavya Menon", "Ravi Menon", "2000-06-18", "female", "kavya.m@example.in", "9812340000", "", "3",
         "Turner Road", "", "Mumbai", "400050", "", "", "", "", "", "", ""},
        {"Dev Patel", "", "1995-12-01", "male", "", "9811122233", "", "", "", "", "Mumbai", "400051", "self",
         "17:45", "", "", "", "", "Knee surgery in 2023"},
    };
    for (const QStringList &values : waiting)
        if (!records.insert(ownerId, QStringLiteral("gym_pre_member"), row(values)))
            return false;
    return true;
}

}  // namespace tessa::backend
