#include "library_member_import.h"

#include "models/library_member.h"

#include <QDate>
#include <QRegularExpression>

namespace LibraryMemberImport {

namespace {

bool isDay(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    return shape.match(text).hasMatch() && QDate::fromString(text, Qt::ISODate).isValid();
}

bool isEmail(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return shape.match(text).hasMatch();
}

bool isPhone(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^\\+?[0-9 ()-]{6,20}$"));
    int digits = 0;
    for (const QChar c : text)
        digits += c.isDigit() ? 1 : 0;
    return shape.match(text).hasMatch() && digits >= 6 && digits <= 15;
}

bool isAmount(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{1,12}(\\.\\d{1,2})?$"));
    return shape.match(text).hasMatch();
}

QString rowProblem(const RecordImportRow &row)
{
    const auto v = [&row](const char *key) { return row.value(QString::fromLatin1(key)).trimmed(); };
    const auto quoted = [](const QString &text, const QString &value) { return text.arg(value); };
    if (!v("joining_date").isEmpty() && !isDay(v("joining_date")))
        return quoted(QStringLiteral("Joining date \"%1\" is invalid (use YYYY-MM-DD)"), v("joining_date"));
    if (!v("date_of_birth").isEmpty() && !isDay(v("date_of_birth")))
        return quoted(QStringLiteral("Date of birth \"%1\" is invalid (use YYYY-MM-DD)"), v("date_of_birth"));
    if (!v("email").isEmpty() && !isEmail(v("email")))
        return quoted(QStringLiteral("Email \"%1\" is not a valid address"), v("email"));
    if (!v("phone").isEmpty() && !isPhone(v("phone")))
        return quoted(QStringLiteral("Phone \"%1\" is not valid"), v("phone"));
    if (!v("emergency_contact").isEmpty() && !isPhone(v("emergency_contact")))
        return quoted(QStringLiteral("Emergency contact \"%1\" is not valid"), v("emergency_contact"));
    if (!v("membership_fee").isEmpty() && !isAmount(v("membership_fee")))
        return quoted(QStringLiteral("Membership fee \"%1\" is not a valid amount"), v("membership_fee"));
    const QString subscription = v("subscription_type");
    const bool custom = RecordKinds::sameChoice(subscription, QStringLiteral("custom"));
    if (!subscription.isEmpty() && !custom && !LibraryMembers::reminderDaysFor(subscription))
        return quoted(QStringLiteral("Unknown subscription type \"%1\""), subscription);
    // Column Q counts only for "custom"; a plan sends its own days.
    const RecordField *days = shape().kind->field(QStringLiteral("reminder_days"));
    if (custom && !RecordKinds::valueProblem(*days, v("reminder_days")).isEmpty())
        return quoted(QStringLiteral("Custom reminder days \"%1\" is not a valid number"), v("reminder_days"));
    return {};
}

RecordImportPlan build()
{
    RecordImportPlan shape;
    shape.kind = &LibraryMembers::kind();
    // Reminder days follow the subscription when the row goes out.
    shape.form = QStringLiteral("import");
    const QList<std::tuple<const char *, const char *, const char *>> columns{
        {"member_name", "Member Name *", ""}, {"father_name", "Father Name", ""},
        {"date_of_birth", "Date of Birth", ""}, {"gender", "Gender", ""},
        {"address_line1", "House No/Name", ""}, {"address_line2", "Area/Street", ""},
        {"landmark", "Landmark", ""}, {"city", "City *", ""}, {"pincode", "Pincode", ""},
        {"email", "Email", ""}, {"phone", "Phone", ""}, {"emergency_contact", "Emergency Contact", ""},
        {"membership_type", "Membership Type", ""}, {"table_number", "Table Number", ""},
        {"joining_date", "Joining Date", "{date}"}, {"subscription_type", "Subscription Type", "one month"},
        {"reminder_days", "Reminder Days", ""}, {"membership_fee", "Membership Fee", "0"}};
    for (const auto &[key, label, blank] : columns)
        shape.columns.append({QString::fromLatin1(key), QString::fromUtf8(label), QString::fromLatin1(blank)});
    shape.needed = {{"member_name", "member name"}, {"city", "city"}};
    shape.checks = {{"member_name", "Member name is missing"}, {"city", "City is missing"}};
    shape.rowProblem = rowProblem;
    shape.trimmed = LibraryMembers::kind().keys;
    shape.call = LibraryMembers::kind().create;
    // The preview only shows; a 429 ends the run, the rows not sent kept.
    shape.editable = false;
    shape.policy.stopOnRateLimit = true;
    shape.policy.notSentAfterStop = QStringLiteral("Not processed - rate limit reached");
    shape.policy.sessionExpired = QStringLiteral("Not processed - session expired");
    const QList<QPair<const char *, const char *>> preview{
        {"Name*", "member_name"}, {"Father Name", "father_name"}, {"DOB", "date_of_birth"}, {"Gender", "gender"},
        {"House", "address_line1"}, {"Area", "address_line2"}, {"Landmark", "landmark"}, {"City*", "city"},
        {"Pincode", "pincode"}, {"Email", "email"}, {"Phone", "phone"}, {"Emergency", "emergency_contact"},
        {"Membership", "membership_type"}, {"Table", "table_number"}, {"Joining Date", "joining_date"},
        {"Subscription", "subscription_type"}, {"Reminder Days", "reminder_days"}, {"Fee", "membership_fee"}};
    for (const auto &[heading, key] : preview)
        shape.preview.append({QString::fromUtf8(heading), QString::fromLatin1(key)});
    RecordImportTexts &t = shape.texts;
    t.tip = QStringLiteral("Tip: Click on any photo cell to add a member photo.");
    t.header = QStringLiteral("Excel Data (%1 members)");
    t.running = QStringLiteral("Importing members...");
    t.loaded = QStringLiteral("Successfully loaded %1 members from Excel");
    t.leftOutNote = QStringLiteral(". %1 %2 left out (no member name or city)");
    t.photoChosen = QStringLiteral("Image selected for member %1");
    t.nothingLoaded = QStringLiteral("No members loaded from Excel file");
    t.partlySaved = QStringLiteral("Added %1 members. %2 skipped.");
    t.sendAll = QStringLiteral("Import All Members");
    t.copyHeading = QStringLiteral("Skipped library member imports");
    t.cancel = QStringLiteral("Cancel import");
    return shape;
}

} // namespace

const RecordImportPlan &shape()
{
    static const RecordImportPlan description = build();
    return description;
}

QStringList columnLabels()
{
    QStringList labels;
    for (const RecordImportColumn &c : shape().columns)
        labels.append(c.label);
    return labels;
}

QString problemOf(const RecordImportRow &row)
{
    return RecordImport::problemOf(shape(), row);
}

} // namespace LibraryMemberImport
