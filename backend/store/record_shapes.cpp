/*
 * Describes stored records as tables of keys and types, and checks, fills in, renames and sums
 * JSON data by those tables. Filling blanks comes before checking: `withBlanks` supplies only what
 * may be empty, so `mismatch` then names a key that really had to be given. Month sums take the
 * kind, date key and amount key from the same table, so they work on data under the shape's own
 * names, not under those of a `KeyNames` map. Tables are built on first use and shared from then
 * on; at program start only their functions are put in the list `all` reads.
 */
#include "store/record_shapes.h"

#include "store/amounts.h"
#include "store/record_kinds.h"
#include "store/record_store.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace tessa::backend {

namespace {

// Tests a value without changing it; "" passes only as Text here, and the leave for optional keys
// to be "" is given in `mismatch`.
bool hasType(const QJsonValue &value, KeyType type)
{
    switch (type) {
    case KeyType::Text:
        return value.isString();
    case KeyType::Whole: {
        const double d = value.toDouble();
        return value.isDouble() && std::isfinite(d) && d == std::trunc(d);
    }
    case KeyType::Number:
        return Amounts::fixed(value, 6).has_value();
    case KeyType::Amount:
        // The same reading `sumOfMonth` adds up, so an amount that passes here is never the one
        // that falls back to 0 there.
        return Amounts::paise(value).has_value();
    case KeyType::Date: {
        const QString text = value.toString();
        // Exactly ten characters: "2026-03-05T10:00:00Z" is a Time, not a Date, and "2026-02-30"
        // has the length but is no day.
        return value.isString() && text.size() == 10 && QDate::fromString(text, Qt::ISODate).isValid();
    }
    case KeyType::Time: {
        const QString text = value.toString();
        // The "T" is asked for because Qt also reads a bare date as a date and time, at midnight;
        // "2026-03-05" must not pass as a Time.
        return value.isString() && text.contains(QLatin1Char('T'))
               && QDateTime::fromString(text, Qt::ISODate).isValid();
    }
    case KeyType::List:
        return value.isArray();
    }
    return false;
}

// The names go in twice, as typed keys for `mismatch` and as the keys the sums read, so the two
// cannot drift apart. The id field stays empty, and other keys of such a record are not checked.
RecordShape sumKeys(const QString &kind, const QString &amountKey, const QString &dateKey)
{
    return {kind, {{amountKey, KeyType::Amount}, {dateKey, KeyType::Date}}, {}, amountKey, dateKey};
}

}  // namespace

QString RecordShape::mismatch(const QJsonObject &data) const
{
    // Keys are tried in the order the shape lists them, so that order decides which of several bad
    // keys is named.
    for (const ShapeKey &key : keys) {
        const QJsonValue value = data.value(key.name);
        // A missing key reads as undefined, which is not "", so an optional key must still be
        // present. For an employee, `date_of_birth` "" is accepted, while `joining_date` "" is
        // returned as the mismatch.
        if (key.optional && value == QJsonValue(QString()))
            continue;
        if (!data.contains(key.name) || !hasType(value, key.type))
            return key.name;
    }
    return {};
}

QDate RecordShape::dayOf(const QJsonObject &data) const
{
    // Cutting to ten characters lets one reading serve Date and Time keys: "2026-03-05T23:30:00Z"
    // gives 5 March, with no shift to local time. A missing key gives an empty text and so an
    // invalid date.
    return QDate::fromString(data.value(dateKey).toString().left(10), Qt::ISODate);
}

// Record data also converts to a JSON object by itself, so without this overload the call would
// still compile but parse the whole record for one key.
QDate RecordShape::dayOf(const RecordData &data) const
{
    return QDate::fromString(data.value(dateKey).toString().left(10), Qt::ISODate);
}

QJsonObject RecordShape::withBlanks(QJsonObject data) const
{
    for (const ShapeKey &key : keys) {
        // A key that is present stays as it is, even null or of a wrong type, and is left for
        // `mismatch` to report.
        if (data.contains(key.name))
            continue;
        if (key.type == KeyType::List)
            data.insert(key.name, QJsonArray());
        else if (key.type == KeyType::Text || key.optional)
            data.insert(key.name, QString());
    }
    return data;
}

QString KeyNames::nameOf(const QString &key) const
{
    for (const auto &[own, theirs] : names)
        if (own == key)
            return theirs;
    return key;
}

// Keys without a pair keep their names. A value already held under the calls' name is overwritten
// by the shape's.
QJsonObject KeyNames::renamed(const QJsonObject &data) const
{
    QJsonObject out = data;
    for (const auto &[own, theirs] : names) {
        if (!data.contains(own))
            continue;
        // Values are read from `data`, which stays unchanged, but removals act on `out`. So a
        // calls' name must not be the shape's key of a later pair, or that pair's removal would
        // drop the value just inserted.
        out.remove(own);
        out.insert(theirs, data.value(own));
    }
    return out;
}

// Covers live records only, as `listInMonth` leaves deleted ones out, and adds in whole paise, so
// no fractions build up rounding errors.
MonthSum sumOfMonth(const RecordStore &records, qint64 ownerId, const RecordShape &shape, int year, int month)
{
    MonthSum sum;
    for (const Record &record : records.listInMonth(ownerId, shape.kind, shape.dateKey, year, month)) {
        const QDate day = shape.dayOf(record.data);
        // The store compares only the start of the text, such as "2026-03-". A date like
        // "2026-03-45" gets through that and is dropped here, neither summed nor counted.
        if (!day.isValid() || day.year() != year || day.month() != month)
            continue;
        // An amount that cannot be read adds 0, yet its record still counts.
        sum.paise += Amounts::paise(record.data.value(shape.amountKey)).value_or(0);
        ++sum.count;
    }
    return sum;
}

namespace RecordShapes {

const RecordShape &employee()
{
    using T = KeyType;
    // Names the third field in the rows below. Text keys go without it, since "" is already a
    // text.
    const bool optional = true;
    static const RecordShape shape{
        RecordKinds::employee,
        {{"employee_name", T::Text},          {"employee_id", T::Text}, // the owner's own code for the employee
         {"father_name", T::Text},            {"date_of_birth", T::Date, optional},
         {"gender", T::Text},                 // male, female or other, in lower case
         {"employee_address", T::Text},       {"employee_area", T::Text},
         {"employee_landmark", T::Text},      {"employee_city", T::Text},
         {"employee_pincode", T::Text},       {"employee_email", T::Text},
         {"employee_phone", T::Text},         {"emergency_contact", T::Text},
         {"position", T::Text},               {"work_type", T::Text},
         {"joining_date", T::Date},           {"work_start_time", T::Text}, // HH:mm
         {"work_end_time", T::Text},          {"working_days_per_month", T::Whole, optional},
         {"days_off_per_month", T::Whole, optional}, {"weekly_off_days", T::Text}, // "Saturday,Sunday"
         {"salary_type", T::Text},            // monthly, daily or hourly
         {"salary_amount", T::Amount, optional}, {"overtime_rate_per_hour", T::Amount, optional},
         {"late_grace_minutes", T::Whole, optional}, {"half_day_min_hours", T::Number, optional},
         {"paid_leaves_per_month", T::Whole, optional}, {"employee_image_path", T::Text},
         {"id_proof_path", T::Text}},
        QStringLiteral("employee_id"),
        {},
        {}};
    return shape;
}

const KeyNames &hotelStaff()
{
    static const KeyNames names{{{"employee_name", "name"},
                                 {"father_name", "fathers_name"},
                                 {"employee_phone", "phone"},
                                 {"employee_email", "email"},
                                 {"employee_address", "address"},
                                 {"salary_amount", "salary"},
                                 {"joining_date", "join_date"},
                                 {"employee_image_path", "image_path"}}};
    return names;
}

// The form also renames `position` and `emergency_contact`, which the map above leaves alone, so
// the two maps cannot stand in for each other.
const KeyNames &hotelStaffForm()
{
    static const KeyNames names{{{"employee_name", "staffName"},
                                 {"position", "staffPosition"},
                                 {"employee_phone", "staffPhone"},
                                 {"emergency_contact", "emergencyContact"},
                                 {"father_name", "fathersName"},
                                 {"employee_email", "staffEmail"},
                                 {"salary_amount", "staffSalary"},
                                 {"joining_date", "staffJoinDate"},
                                 {"employee_address", "staffAddress"}}};
    return names;
}

// Here `employee_id` is a number, while the employee shape has a text under the same name: "E-7"
// fits there and fails here. No key is optional, so `withBlanks` fills only the texts. A salary
// for February created on 2026-03-02 is summed in March.
const RecordShape &salary()
{
    using T = KeyType;
    static const RecordShape shape{
        RecordKinds::salary,
        {{"employee_id", T::Whole}, // the employee's record
         {"employee_name", T::Text},      {"employee_position", T::Text},   {"employee_image_path", T::Text},
         {"salary_type", T::Text},        {"salary_amount", T::Amount},     {"period_start", T::Date},
         {"period_end", T::Date},         {"total_days", T::Whole},         {"present_days", T::Whole},
         {"half_days", T::Whole},         {"absent_days", T::Whole},        {"paid_leave_days", T::Whole},
         {"unpaid_leave_days", T::Whole}, {"holiday_days", T::Whole},       {"weekly_off_days", T::Whole},
         {"not_marked_days", T::Whole},   {"late_count", T::Whole},         {"worked_hours", T::Number},
         {"overtime_hours", T::Number},   {"payable_days", T::Number},      {"payable_hours", T::Number},
         {"basic_pay", T::Amount},        {"overtime_pay", T::Amount},      {"overtime_rate", T::Amount},
         {"bonus", T::Amount},            {"deductions", T::Amount},        {"net_salary", T::Amount},
         {"notes", T::Text},              {"created_at", T::Time}},
        QStringLiteral("record_id"),
        QStringLiteral("net_salary"),
        QStringLiteral("created_at")};
    return shape;
}

// Only `created_at` has to be given; the other keys are texts that `withBlanks` can fill.
const RecordShape &supportTicket()
{
    using T = KeyType;
    static const RecordShape shape{
        RecordKinds::supportTicket,
        {{"ticket_type", T::Text}, {"sub_type", T::Text},   {"description", T::Text}, {"company_type", T::Text},
         {"status", T::Text},      {"created_at", T::Time}, {"attachment", T::Text},  {"attachment_name", T::Text},
         {"admin_reply", T::Text}, {"solution", T::Text}},
        QStringLiteral("ticket_id"),
        QString(),
        QStringLiteral("created_at")};
    return shape;
}

const RecordShape &sale()
{
    using T = KeyType;
    static const RecordShape shape{
        RecordKinds::sale,
        {{"sale_date", T::Date},      {"customer_name", T::Text}, {"customer_phone", T::Text},
         {"subtotal", T::Amount},     {"discount", T::Amount},    {"tax_percentage", T::Number},
         {"grand_total", T::Amount},  {"payment_method", T::Text}, {"notes", T::Text}},
        QStringLiteral("sale_id"),
        QStringLiteral("grand_total"),
        QStringLiteral("sale_date")};
    return shape;
}

// For the calls' answers only: stored sales must keep `grand_total`, the key their sum reads.
const KeyNames &hotelSales()
{
    static const KeyNames names{{{"grand_total", "total_amount"}}};
    return names;
}

const RecordShape &feeReceipt()
{
    static const RecordShape shape = sumKeys(RecordKinds::feeReceipt, QStringLiteral("amount"), QStringLiteral("date"));
    return shape;
}

const RecordShape &hotelBill()
{
    static const RecordShape shape = sumKeys(RecordKinds::hotelBill, QStringLiteral("amount"), QStringLiteral("date"));
    return shape;
}

const RecordShape &invoice()
{
    static const RecordShape shape =
        sumKeys(RecordKinds::invoice, QStringLiteral("total_amount"), QStringLiteral("date"));
    return shape;
}

// With texts alone, even empty data fits once `withBlanks` has run.
const RecordShape &note()
{
    using T = KeyType;
    static const RecordShape shape{
        RecordKinds::note,
        {{"title", T::Text}, {"content", T::Text}, {"file_path", T::Text}, {"file_type", T::Text}},
        QStringLiteral("note_id"),
        {},
        {}};
    return shape;
}

// `quantity` and `unit_price` must be given. The type check does not look at the sign: -3 is whole
// too.
const RecordShape &inventoryItem()
{
    using T = KeyType;
    const bool optional = true;
    static const RecordShape shape{
        RecordKinds::inventoryItem,
        {{"item_name", T::Text},   {"category", T::Text},    {"quantity", T::Whole},
         {"unit_price", T::Amount}, {"supplier", T::Text},   {"location", T::Text},
         {"description", T::Text}, {"purchase_date", T::Date, optional},
         {"unit", T::Text},        {"condition", T::Text},   {"notes", T::Text},
         {"image_path", T::Text}},
        QStringLiteral("item_id"),
        {},
        {}};
    return shape;
}

namespace {

// A static inside a function, so the list exists by the first `addShape`, whichever source file's
// start-up code runs first.
QList<ShapeOf> &shapesAdded()
{
    static QList<ShapeOf> shapes;
    return shapes;
}

}  // namespace

bool addShape(ShapeOf shape)
{
    // Keeps the function without calling it, so no shape is built from kind names that another
    // file's start-up may not have set yet.
    shapesAdded().append(shape);
    return true;
}

QList<const RecordShape *> all()
{
    QList<const RecordShape *> shapes;
    for (const ShapeOf shape : shapesAdded())
        shapes.append(&shape());
    // The order in which files register is not fixed, so sorting by kind gives callers a steady
    // one. The pointers stay valid because each shape is a static of its function.
    std::sort(shapes.begin(), shapes.end(), [](const RecordShape *a, const RecordShape *b) { return a->kind < b->kind; });
    return shapes;
}

}  // namespace RecordShapes

// These run before `main`. A shape left out here still works through its own function but is
// missing from `all`; the `KeyNames` maps are not shapes and do not belong here.
TESSA_RECORD_SHAPE(employee);
TESSA_RECORD_SHAPE(salary);
TESSA_RECORD_SHAPE(supportTicket);
TESSA_RECORD_SHAPE(sale);
TESSA_RECORD_SHAPE(feeReceipt);
TESSA_RECORD_SHAPE(hotelBill);
TESSA_RECORD_SHAPE(invoice);
TESSA_RECORD_SHAPE(note);
TESSA_RECORD_SHAPE(inventoryItem);

}  // namespace tessa::backend
