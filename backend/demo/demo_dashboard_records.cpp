/*
 * Fills one demo account with the records its dashboard shows, dated relative to a given day so
 * they look current. A Seeder carries the store, the owner and that day through a shared part and
 * then one part chosen by the business category. Records refer to each other by name, room number
 * or id, so values repeated between them must stay equal. A failed insert does not stop the run:
 * it is remembered, and the caller gets false at the end.
 */
#include "demo/demo_dashboard_records.h"
#include "demo/demo_support.h"

#include "demo/demo_invoices.h"
#include "demo/demo_rows.h"
#include "handlers/qr_codes.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "handlers/expense_shape.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tessa::backend {

namespace K = RecordKinds;

namespace {

// Passed by reference through all the parts, so ok collects the failures of the whole run. It
// holds a reference to the store, which must outlive it.
struct Seeder {
    RecordStore &records;
    qint64 owner;
    QDate today;
    Account invoicer;
    bool ok = true;

    // Returns the new id, or 0 when the insert fails. ok only goes from true to false, so callers
    // may ignore the result and go on.
    qint64 add(const QString &kind, const QJsonObject &data)
    {
        const std::optional<qint64> id = records.insert(owner, kind, data);
        ok = ok && id.has_value();
        return id.value_or(0);
    }
    // Negative offsets lie in the past. Unlike monthDay this may cross into another month: on the
    // 2nd, day(-3) is in last month.
    QString day(int offset) const { return today.addDays(offset).toString(Qt::ISODate); }
    // A day of the current month, `n` days before today where the month allows.
    QDate monthDay(int n) const { return today.addDays(-qMin(n, today.day() - 1)); }
    // On the 20th thisMonth(8) is the 12th; on the 3rd only two days are left, so it is the 1st. A
    // larger n never gives a later date, which keeps pairs such as check-in and check-out in
    // order.
    QString thisMonth(int n) const { return monthDay(n).toString(Qt::ISODate); }
};

// Runs before the category's own part and for every category. Only the invoice texts depend on the
// category.
void common(Seeder &s, const QString &category)
{
    namespace Shapes = RecordShapes;
    // The order matters: the salaries below pick entries 1 and 2 by position, and the attendance
    // marks repeat these names.
    const QList<DemoRows::Staff> staff{
        {"Arjun Kapoor", "EMP-001", "Vinod Kapoor", "male", "9820040001", "Manager", 42000, {1986, 2, 14}, {2021, 6, 1}},
        {"Sneha Patil", "EMP-002", "Ganesh Patil", "female", "9820040002", "Front desk", 24000, {1997, 8, 23}, {2023, 1, 9}},
        {"Imran Sheikh", "EMP-003", "Yusuf Sheikh", "male", "9820040003", "Accounts", 30000, {1991, 11, 5}, {2022, 4, 18}},
    };
    QList<QPair<qint64, QJsonObject>> employees;
    for (const DemoRows::Staff &e : staff) {
        const QJsonObject row = DemoRows::employee(e);
        // The id and the row are kept together because a salary is built from both.
        employees.append({s.add(Shapes::employee().kind, row), row});
    }
    // These marks carry a name and no employee_id. The attendance seed finds the person by exact
    // name, adds the id and, for a present one, a check-in time, so a spelling that differs from
    // the staff list would leave the mark unlinked.
    s.add(K::employeeAttendance, {{"employee_name", "Arjun Kapoor"}, {"date", s.day(0)}, {"status", "present"}});
    s.add(K::employeeAttendance, {{"employee_name", "Sneha Patil"}, {"date", s.day(0)}, {"status", "present"}});
    s.add(K::employeeAttendance, {{"employee_name", "Imran Sheikh"}, {"date", s.day(0)}, {"status", "absent"}});
    s.add(Shapes::inventoryItem().kind,
          DemoRows::inventoryItem("Printer paper (ream)", "Stationery", 12, 285.5, "Paper House", "Office", s.monthDay(6)));
    s.add(Shapes::inventoryItem().kind,
          DemoRows::inventoryItem("Water dispenser", "Equipment", 2, 7499, "AquaPure", "Pantry", s.monthDay(9)));
    // Two notes of text only (the notes' own seed adds some with files).
    s.add(Shapes::note().kind, {{"title", "Opening checklist"}, {"content", "Lights, billing counter, cash float."},
                                {"file_path", ""}, {"file_type", ""}});
    s.add(Shapes::note().kind, {{"title", "Supplier contacts"}, {"content", "Call before the 5th for restocking."},
                                {"file_path", ""}, {"file_type", ""}});
    s.add(Shapes::sale().kind, DemoRows::sale(s.monthDay(3), "Walk-in customer", "", 1850, "cash", ""));
    s.add(Shapes::sale().kind,
          DemoRows::sale(s.monthDay(1), "Meera Iyer", "9833012345", 4200.5, "upi", ""));
    const bool gym = category == BusinessCategories::gym;
    s.add(K::invoice, demoOneLineInvoice(s.records, s.invoicer, s.thisMonth(4), gym ? "Priya Nair" : "Kavya Menon",
                                         gym ? "Annual membership" : "Annual plan", 12500, "UPI"));
    s.add(K::invoice, demoOneLineInvoice(s.records, s.invoicer, s.thisMonth(1), gym ? "Brightline Logistics" : "Sunrise Traders",
                                         gym ? "Corporate fitness batch (10 staff)" : "Group workshop", 8750.75, "Bank Transfer", 0));
    s.add(Shapes::expense().kind,
          DemoRows::expense(s.monthDay(5), "electricity", "State Electricity Board", 6400, "Online"));
    // Last month's salaries of two of the staff, paid this month.
    const QDate lastMonth = s.today.addMonths(-1);
    // Both ends use lastMonth's own year and month, so in January they fall in December of the
    // year before; daysInMonth allows for short months and leap years.
    const QDate from(lastMonth.year(), lastMonth.month(), 1);
    const QDate to(lastMonth.year(), lastMonth.month(), lastMonth.daysInMonth());
    // Entry 1 is paid on monthDay(2) and entry 2 on monthDay(1); on the 1st both payments fall on
    // today.
    for (int i : {1, 2})
        s.add(Shapes::salary().kind, DemoRows::salary(employees[i].first, employees[i].second, from, to, s.monthDay(3 - i)));
}

void gym(Seeder &s)
{
    const char *const members[][7] = {
        // name, phone, city, joining days ago, type, fee, gender
        {"Kabir Singh", "9810012345", "Mumbai", "45", "1_month", "1500", "male"},
        {"Pooja Desai", "9820098765", "Mumbai", "200", "6_months", "7000", "female"},
        {"Rahul Verma", "9833345678", "Thane", "10", "3_months", "4000", "male"},
        {"Nisha Rao", "9845567890", "Mumbai", "400", "1_year", "12000", "female"},
    };
    // One entry per row of members, in the same order: a new member needs an entry here too, or
    // days.at(i) runs past the end.
    const QStringList days = {"30", "183", "90", "365"};
    int i = 0;
    for (const auto &m : members) {
        // Kabir joined 45 days ago with reminder_days 30, so that day is 15 days past, while Rahul
        // at 10 of 90 still has 80 to go. Rahul, at i == 2, is also the one with a balance left.
        s.add(K::gymMember, {{"member_name", m[0]}, {"phone", m[1]}, {"city", m[2]}, {"gender", m[6]},
                             {"trainer_name", "self"}, {"joining_date", s.day(-QString::fromLatin1(m[3]).toInt())},
                             {"membership_type", m[4]}, {"reminder_days", days.at(i)}, {"membership_fee", m[5]},
                             {"remaining_balance", i == 2 ? "500" : "0"}});
        ++i;
    }
    s.add(K::gymSelfRegistration, {{"member_name", "Aman Gupta"}, {"phone", "9876001122"}, {"status", "pending"}});
    s.add(K::qrCode, QrCodes::newCode(QrCodes::gymSelfRegister));
}

void hotel(Seeder &s)
{
    // Rooms and guests are linked by the room number's text: Farhan Ali is checked in to 101,
    // which is Booked, and Lata Menon has left 201, which is Uncleaned. Change the two sides
    // together.
    s.add(K::hotelRoom, {{"room_number", "101"}, {"floor", "1"}, {"room_type", "Deluxe"}, {"beds", "2"},
                         {"price_per_night", "3500"}, {"status", "Booked"}});
    s.add(K::hotelRoom, {{"room_number", "102"}, {"floor", "1"}, {"room_type", "Deluxe"}, {"beds", "2"},
                         {"price_per_night", "3500"}, {"status", "Available"}});
    s.add(K::hotelRoom, {{"room_number", "201"}, {"floor", "2"}, {"room_type", "Suite"}, {"beds", "3"},
                         {"price_per_night", "6500"}, {"status", "Uncleaned"}});
    s.add(K::hotelGuest, {{"guest_name", "Farhan Ali"}, {"room_number", "101"}, {"status", "checked_in"},
                          {"check_in_date", s.thisMonth(1)}});
    // On the 3rd both dates become the 1st, so the stay shrinks to a single date but does not end
    // before it starts.
    s.add(K::hotelGuest, {{"guest_name", "Lata Menon"}, {"room_number", "201"}, {"status", "checked_out"},
                          {"check_in_date", s.thisMonth(4)}, {"check_out_date", s.thisMonth(2)}});
    // Six days ahead and not held within the month, so the arrival is in the future on any day.
    s.add(K::hotelBooking, {{"guest_name", "Devika Bose"}, {"arrival_date", s.day(6)}, {"status", "pending"}});
    s.add(K::qrCode, QrCodes::newCode(QrCodes::hotelAdvanceBooking));
}

void institute(Seeder &s)
{
    // Fees and attendance marks below name these students by the same text; the attendance seed
    // matches it to add the student's id to the marks.
    s.add(K::student, {{"name", "Aditi Sharma"}, {"roll_number", "A-101"}, {"course_name", "JEE Foundation"}, {"city", "Pune"}});
    s.add(K::student, {{"name", "Rohit Das"}, {"roll_number", "A-102"}, {"course_name", "NEET Crash"}, {"city", "Pune"}});
    s.add(K::student, {{"name", "Sana Khan"}, {"roll_number", "A-103"}, {"course_name", "JEE Foundation"}, {"city", "Pune"}});
    s.add(K::student, {{"name", "Varun Joshi"}, {"roll_number", "A-104"}, {"course_name", "Spoken English"}, {"city", "Pune"},
                       {"completion_status", "completed"}, {"completion_date", s.day(-10)}, {"remarks", "Passed with distinction"},
                       {"status", "completed"}});
    // day is used rather than thisMonth, so both due dates stay in the past even on the 1st.
    s.add(K::studentFee, {{"student_name", "Rohit Das"}, {"fee_amount", 4500}, {"due_date", s.day(-3)}});
    s.add(K::studentFee, {{"student_name", "Sana Khan"}, {"fee_amount", 3000}, {"due_date", s.day(-1)}});
    s.add(K::studentAttendance, {{"student_name", "Aditi Sharma"}, {"date", s.day(0)}, {"status", "present"}});
    // The public page its QR code leads to (no code yet: the owner makes it).
    auto course = [](const char *name, const char *description, const char *duration, const char *fee,
                     const char *teacher, const char *qualification) {
        return QJsonObject{{"course_name", name}, {"description", description}, {"duration", duration},
                           {"fee_amount", fee}, {"fee_details", "Two instalments allowed."}, {"teacher_name", teacher},
                           {"teacher_qualification", qualification}, {"teacher_experience", "8 years"},
                           {"teacher_details", ""}, {"image_path", QJsonValue::Null}};
    };
    // One record holds the whole page: the profile as an object, courses and achievements as
    // arrays inside it.
    s.add(K::instituteInfo,
          {{"profile", QJsonObject{{"tagline", "Small batches, big results"},
                                   {"about", "Coaching for engineering and medical entrance exams since 2012."},
                                   {"phone", "9123456780"}, {"email", "hello@brightpath.example.in"},
                                   {"website", ""}, {"timings", "Mon-Sat 8 AM - 8 PM"}}},
           {"courses", QJsonArray{course("JEE Foundation", "Physics, chemistry and mathematics for classes 9 and 10.",
                                         "12 months", "36000", "Ritu Sen", "M.Sc. Physics"),
                                  course("NEET Crash", "Revision and mock tests before the exam.", "3 months", "18000",
                                         "Dr. Arun Bose", "MBBS")}},
           {"achievements", QJsonArray{QJsonObject{{"title", "12 students in the JEE Main top 5000"},
                                                   {"description", "Our best year so far."},
                                                   {"achievement_year", "2024"},
                                                   {"image_path", QJsonValue::Null}}}}});
    s.add(K::studentAttendance, {{"student_name", "Rohit Das"}, {"date", s.day(0)}, {"status", "present"}});
    s.add(K::visitor, RecordShapes::visitor().withBlanks({{"student_name", "Mr. Banerjee"}, {"phone", "9830012345"},
                                                    {"course_name", "JEE Foundation"}, {"inquiry_status", "New"},
                                                    {"visit_date", s.thisMonth(2)}}));
    s.add(K::testRecord, RecordShapes::testRecord().withBlanks({{"subject", "Physics unit test"}, {"class_course", "Class 11"},
                                                          {"total_marks", "50"}, {"prepared_by", "Ritu Sen"},
                                                          {"checked_by", "Ritu Sen"}, {"batch_time", "07:00"},
                                                          {"students", QJsonArray{}}, {"test_date", s.thisMonth(3)}}));
    // Receipts as the receipt form saves them, so the receipt list shows what the cards add up.
    const auto receipt = [&s](const char *student, const char *parent, const char *course, int day, int amount) {
        // The amount is kept in two forms: 6000 becomes the text "6000.00" for total and paid, and
        // stays a number under amount. Total and paid are equal, so the balance is 0.00.
        const QString date = s.thisMonth(day), money = QString::number(amount) + QStringLiteral(".00");
        s.add(K::feeReceipt, {{"student_name", student}, {"parent_name", parent}, {"course_name", course},
                              {"contact", "9830055667"}, {"payment_method", "Cash"}, {"fee_type", "Monthly Fee"},
                              {"fee_category", "Regular Fee"}, {"gst_included", "No"}, {"gst_percentage", "0.0"},
                              {"gst_amount", "0.0"}, {"total_amount", money}, {"amount_paid", money},
                              {"remaining_balance", "0.00"}, {"collected_by", "Front desk"}, {"receipt_date", date},
                              {"template", "1"}, {"date", date}, {"amount", amount}});
    };
    receipt("Aditi Sharma", "Rakesh Sharma", "JEE Foundation", 2, 6000);
    receipt("Varun Joshi", "Prakash Joshi", "NEET Crash", 0, 2500);
    // Both lessons are dated today, so the timetable has entries on the day the seed runs.
    s.add(K::schedule, {{"schedule_date", s.day(0)}, {"start_time", "09:00"}, {"end_time", "10:00"}, {"title", "Physics"},
                        {"teacher_name", "Ritu Sen"}, {"room", "Room 1"}, {"notes", ""}});
    s.add(K::schedule, {{"schedule_date", s.day(0)}, {"start_time", "11:00"}, {"end_time", "12:00"}, {"title", "Chemistry"},
                        {"teacher_name", "Dr. Arun Bose"}, {"room", "Lab"}, {"notes", ""}});
}

void library(Seeder &s)
{
    // Gauri Pillai joined 40 days ago with reminder_days 30 and is 10 days past it; the other two
    // are still within theirs, with 25 and 78 days left.
    s.add(K::libraryMember, {{"member_name", "Gauri Pillai"}, {"phone", "9895011223"}, {"joining_date", s.day(-40)},
                             {"reminder_days", "30"}, {"membership_fee", "500"}, {"remaining_balance", "0"}});
    s.add(K::libraryMember, {{"member_name", "Thomas Kurian"}, {"phone", "9895044556"}, {"joining_date", s.day(-5)},
                             {"reminder_days", "30"}, {"membership_fee", "500"}, {"remaining_balance", "200"}});
    s.add(K::libraryMember, {{"member_name", "Anjali Varma"}, {"phone", "9895077889"}, {"joining_date", s.day(-12)},
                             {"reminder_days", "90"}, {"membership_fee", "1200"}, {"remaining_balance", "0"}});
    s.add(K::libraryPreregistration, {{"member_name", "Joseph Mathew"}, {"phone", "9895000111"}, {"status", "pending"}});
    // The issues name their books and carry what the return screens show.
    const qint64 malgudi = s.add(K::book, {{"title", "Malgudi Days"}, {"author", "R. K. Narayan"}, {"quantity", 4},
                                           {"category", "Fiction"}, {"shelf_location", "F-2"}});
    s.add(K::book, {{"title", "The God of Small Things"}, {"author", "Arundhati Roy"}, {"quantity", 3},
                    {"category", "Fiction"}, {"shelf_location", "F-3"}});
    const qint64 wings = s.add(K::book, {{"title", "Wings of Fire"}, {"author", "A. P. J. Abdul Kalam"}, {"quantity", 5},
                                         {"category", "Biography"}, {"shelf_location", "B-1"}});
    // The book's id is stored as text, so the book must be added first. This loan is open: issued
    // six days ago, due in eight, with no return date.
    s.add(K::bookIssue, {{"book_id", QString::number(malgudi)}, {"book_title", "Malgudi Days"},
                         {"member_name", "Gauri Pillai"}, {"status", "issued"}, {"quantity", "1"}, {"rent_amount", "20"},
                         {"issue_date", s.day(-6)}, {"due_date", s.day(8)}, {"fine_amount", 2}});
    // A finished loan, returned on its due date with no fine. On the 20th it runs from the 12th to
    // the 19th; on the 1st all three dates are today.
    s.add(K::bookIssue, {{"book_id", QString::number(wings)}, {"book_title", "Wings of Fire"},
                         {"member_name", "Anjali Varma"}, {"status", "returned"}, {"quantity", "1"}, {"rent_amount", "20"},
                         {"issue_date", s.thisMonth(8)}, {"due_date", s.thisMonth(1)}, {"return_date", s.thisMonth(1)},
                         {"fine_amount", 0}});
    s.add(K::qrCode, QrCodes::newCode(QrCodes::librarySelfRegister));
}

}  // namespace

// Without an account the invoices are made from an owner that has only its id. Nothing here looks
// for earlier records or opens a transaction, so calling it once per account, and undoing a
// partial run, is up to the caller.
bool addDemoDashboardRecords(RecordStore &records, qint64 ownerId, const QString &category, const QDate &today,
                             const NewAccount *account)
{
    Account invoicer;
    invoicer.id = ownerId;
    if (account)
        invoicer = invoiceOwner(ownerId, *account);
    Seeder s{records, ownerId, today, invoicer};
    common(s, category);
    // Tickets carry a time as well as a day: on the 20th at(2) is the 18th at 10:30 UTC.
    const auto at = [&s](int n) { return s.thisMonth(n) + QStringLiteral("T10:30:00Z"); };
    s.add(K::supportTicket, DemoTickets::ticket(QStringLiteral("Receipt printing help"), QStringLiteral("The receipt prints without the logo."),
                                                QStringLiteral("open"), at(2), category));
    s.add(K::supportTicket, DemoTickets::ticket(QStringLiteral("Add a second login"), QStringLiteral("Our front desk needs its own login."),
                                                QStringLiteral("solved"), at(0), category, QStringLiteral("Done for you."),
                                                QStringLiteral("A second login was added to the account.")));
    // A category outside these four keeps only the common records, the tickets and the consent.
    if (category == BusinessCategories::gym)
        gym(s);
    else if (category == BusinessCategories::hotel)
        hotel(s);
    else if (category == BusinessCategories::institute)
        institute(s);
    else if (category == BusinessCategories::library)
        library(s);
    s.add(K::consent, {{"given", true}, {"terms", true}, {"privacy", true}});
    // True only when every add above stored its record.
    return s.ok;
}

}  // namespace tessa::backend
