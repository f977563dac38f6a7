/*
 * Describes the member workbook once, as a RecordImportPlan, and passes that plan to the generic
 * RecordImport functions that read the sheet, check rows and build requests. Column keys and
 * labels are derived from the same plan, so their order follows it. A new column is therefore
 * added in build(), together with the column count in the header.
 */
#include "member_import_rows.h"

#include "models/gym_member.h"

namespace MemberImport {

namespace {

RecordImportPlan build()
{
    RecordImportPlan shape;
    shape.kind = &GymMembers::kind();
    // The order is the sheet's own, A to S: moving an entry changes which cell fills which key.
    const QList<QPair<const char *, const char *>> columns{
        {"member_name", "Member Name *"}, {"father_name", "Father Name"}, {"date_of_birth", "Date of Birth"},
        {"gender", "Gender"}, {"address_line1", "Home/house Number"}, {"address_line2", "Street Name/Number"},
        {"landmark", "Landmark"}, {"city", "City *"}, {"pincode", "Pincode"}, {"email", "Email"}, {"phone", "Phone"},
        {"emergency_contact", "Emergency Contact"}, {"trainer_name", "Trainer Name"}, {"workout_time", "Workout Time"},
        {"membership_type", "Membership Type"}, {"reminder_days", "Reminder Days"},
        {"membership_fee", "Membership Fee"}, {"health_notes", "Health Notes"}, {"joining_date", "Joining Date"}};
    // Values for blank cells. "{date}" is a placeholder for the joining date that the caller
    // gives, since the plan is built once and cannot hold a date itself.
    const QHash<QString, QString> blanks{{"trainer_name", "self"}, {"membership_type", "1_month"},
                                         {"reminder_days", "30"},    {"membership_fee", "0"},
                                         {"joining_date", "{date}"}};
    // Trainer becomes {"trainer_name", "Trainer Name", "self"}; a key that is not in `blanks`,
    // such as "pincode", gets an empty default.
    for (const auto &[key, label] : columns)
        shape.columns.append({QString::fromLatin1(key), QString::fromUtf8(label), blanks.value(QString::fromLatin1(key))});
    // `needed` decides which rows are left out on reading, `checks` what stops a send. Phone is
    // only in the second list, so a row without one is loaded and can still be completed in the
    // preview.
    shape.needed = {{"member_name", "member name"}, {"city", "city"}};
    shape.checks = {{"member_name", "Member name is missing"},
                   {"city", "City is missing"},
                   {"phone", "Phone number is missing"}};
    shape.trimmed = {"member_name", "phone", "city"};
    // A gender goes out as the sheet writes it ("Male" too): the member's
    // screens read it in any case.
    shape.keysAsFound = {"gender"};
    // The create call is copied before its timeout is changed, so the longer limit applies to
    // imports and not to the member kind's own call.
    shape.call = GymMembers::kind().create;
    shape.call.shape.timeoutMs = 60000;
    // Headings are tied to keys, not to positions: joining date comes before reminder days here
    // but is last in the sheet. Health notes are imported but have no preview column.
    const QList<QPair<const char *, const char *>> preview{
        {"Name*", "member_name"}, {"Father Name", "father_name"}, {"DOB", "date_of_birth"}, {"Gender", "gender"},
        {"Address", "address_line1"}, {"Area", "address_line2"}, {"Landmark", "landmark"}, {"City*", "city"},
        {"Pincode", "pincode"}, {"Email", "email"}, {"Phone", "phone"}, {"Emergency", "emergency_contact"},
        {"Trainer", "trainer_name"}, {"Workout Time", "workout_time"}, {"Membership", "membership_type"},
        {"Joining Date", "joining_date"}, {"Reminder Days", "reminder_days"}, {"Fee (₹)", "membership_fee"}};
    for (const auto &[heading, key] : preview)
        shape.preview.append({QString::fromUtf8(heading), QString::fromLatin1(key)});
    // Only the membership type is reworded, "6_months" to "6 MONTHS"; a value under another key is
    // returned unchanged.
    shape.shownAs = [](const QString &key, const QString &value) {
        return key == QLatin1String("membership_type") ? membershipLabel(value) : value;
    };
    RecordImportTexts &t = shape.texts;
    t.tip = QStringLiteral("Tip: Click on any photo cell to add member photo. Double-click on text cells to edit data.");
    t.header = QStringLiteral("Excel Data (%1 members)");
    t.running = QStringLiteral("Importing members...");
    t.loaded = QStringLiteral("Successfully loaded %1 members from Excel");
    t.leftOutNote = QStringLiteral(". %1 %2 left out (no member name or city)");
    t.photoChosen = QStringLiteral("Image selected for member %1");
    t.nothingLoaded = QStringLiteral("No members loaded from Excel file");
    t.partlySaved = QStringLiteral("Added %1 members. %2 failed.");
    t.sendAll = QStringLiteral("Add All Members");
    t.listName = QStringLiteral("the member list"); // where rows that got no answer are looked for
    // Ties the list above to the constant in the header; the check runs in debug builds only.
    Q_ASSERT(shape.columns.size() == columnCount);
    return shape;
}

} // namespace

const RecordImportPlan &shape()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const RecordImportPlan description = build();
    return description;
}

const QStringList &columnKeys()
{
    // Collected once from the plan's columns, so index 0 is "member_name" and index 18 is
    // "joining_date".
    static const QStringList keys = [] {
        QStringList k;
        for (const RecordImportColumn &c : shape().columns)
            k.append(c.key);
        return k;
    }();
    return keys;
}

const QStringList &columnLabels()
{
    static const QStringList labels = [] {
        QStringList l;
        for (const RecordImportColumn &c : shape().columns)
            l.append(c.label);
        return l;
    }();
    return labels;
}

QString membershipLabel(const QString &type)
{
    // Works on a copy because replace() changes the string in place.
    return QString(type).replace(QLatin1Char('_'), QLatin1Char(' ')).toUpper();
}

MemberSheetRead readSheet(const SpreadsheetSheet &sheet, const QString &joiningDate, int firstId)
{
    return RecordImport::readSheet(shape(), sheet, joiningDate, firstId);
}

QString leftOutText(const QList<MemberLeftOutRow> &leftOut)
{
    return RecordImport::leftOutText(leftOut);
}

QString problemOf(const MemberImportRow &row)
{
    return RecordImport::problemOf(shape(), row);
}

ApiRequest requestFor(const MemberImportRow &row, int position, const Account &account, const QString &joiningDate,
                      qint64 nowMs)
{
    // Email goes before id. Both are QString, so swapping them would still compile.
    return RecordImport::requestFor(shape(), row, position, account.email, account.id, joiningDate, nowMs);
}

} // namespace MemberImport
