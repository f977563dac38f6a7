#include "library_member_import.h"

#include "models/library_member.h"
#include "ui/tokens.h"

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
    static const QRegularExpression shape(
        QStringLiteral("^[A-Za-z0-9._%+-]{1,64}@[A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)*\\.[A-Za-z]{2,}$"));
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

// A membership or subscription value's tint, by its lower case.
QColor tintOf(const QString &key, const QString &value)
{
    static const QColor teal{0x00, 0x89, 0x7B};
    const QString v = value.trimmed().toLower();
    if (key == QLatin1String("membership_type"))
        return v == QLatin1String("student")          ? Tokens::Records::blue.strong
               : v == QLatin1String("regular")        ? Tokens::success
               : v == QLatin1String("premium")        ? Tokens::warning
               : v == QLatin1String("family")         ? Tokens::Records::purple
               : v == QLatin1String("senior citizen") ? teal
                                                      : Tokens::Records::grey;
    if (key == QLatin1String("subscription_type"))
        return v == QLatin1String("one month")      ? Tokens::success
               : v == QLatin1String("two months")   ? Tokens::Records::blue.strong
               : v == QLatin1String("three months") ? Tokens::warning
               : v == QLatin1String("six months")   ? Tokens::Records::purple
               : v == QLatin1String("one year")     ? teal
               : v == QLatin1String("custom")       ? Tokens::errorDark
                                                    : Tokens::Records::grey;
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
        {"reminder_days", "Reminder Days", "30"}, {"membership_fee", "Membership Fee", "0"}};
    for (const auto &[key, label, blank] : columns)
        shape.columns.append({QString::fromLatin1(key), QString::fromUtf8(label), QString::fromLatin1(blank)});
    // Numbers a spreadsheet keeps as decimals lose their ".0"; a blank
    // joining date takes the form's Joining Date as the row goes out.
    for (RecordImportColumn &c : shape.columns) {
        if (QStringList{"pincode", "phone", "emergency_contact", "table_number", "reminder_days"}.contains(c.key))
            c.read = RecordImport::numberText;
        c.blankWhenSent = c.key == QLatin1String("joining_date");
    }
    // A row whose first cell is blank is no member; one without a name or
    // a city is not taken (named under the table).
    shape.keyColumn = 0;
    shape.needed = {{"member_name", "member name"}, {"city", "city"}};
    shape.checks = {{"member_name", "Member name is missing"}, {"city", "City is missing"}};
    shape.rowProblem = rowProblem;
    shape.unreadablePhoto = QStringLiteral("Photo could not be read (%1)");
    shape.trimmed = LibraryMembers::kind().keys;
    shape.call = LibraryMembers::kind().create;
    // The preview only shows, each cell as the sheet holds it: only the
    // checks above stand between a row and its request (a membership type
    // outside the form's list goes as it is). A 429 ends the run, the rows
    // not sent kept.
    shape.editable = false;
    shape.valuesAsFound = true;
    shape.lowerCased = {QStringLiteral("subscription_type")};
    shape.rowNumbers = false;
    shape.chipTint = tintOf;
    shape.clearIcon = 0xe0b8; // clear all
    shape.photoSquare = 40;
    BulkImportPolicy &p = shape.policy;
    p.maxAttempts = 1;
    p.stopOnRateLimit = true;
    p.rateLimited = QStringLiteral("Not processed - rate limit reached");
    p.notSentAfterStop = p.rateLimited;
    p.sessionExpired = QStringLiteral("Not processed - session expired");
    p.timedOut = QStringLiteral("Request timed out");
    p.noConnection = QStringLiteral("Could not reach the server");
    p.otherFailure = QStringLiteral("Unexpected error: ");
    p.refusedWithoutWords = QStringLiteral("Unknown error");
    p.unreadableAnswer = QStringLiteral("Unexpected server response");
    p.reasonKeys = {QStringLiteral("error"), QStringLiteral("message")};
    p.statusPrefix = QStringLiteral("Server error (");
    p.statusSuffix = QStringLiteral(")");
    // The preview is not edited: such a row goes again only when asked.
    p.uncertainNote = QStringLiteral(" - it may already be saved. Check the member list before sending it again.");
    const QList<QPair<const char *, const char *>> preview{
        {"Name*", "member_name"}, {"Father Name", "father_name"}, {"DOB", "date_of_birth"}, {"Gender", "gender"},
        {"Address", "address_line1"}, {"Area", "address_line2"}, {"Landmark", "landmark"}, {"City*", "city"},
        {"Pincode", "pincode"}, {"Email", "email"}, {"Phone", "phone"}, {"Emergency", "emergency_contact"},
        {"Membership", "membership_type"}, {"Table No", "table_number"}, {"Joining Date", "joining_date"},
        {"Subscription", "subscription_type"}, {"Reminder Days", "reminder_days"}, {"Fee", "membership_fee"}};
    for (const auto &[heading, key] : preview)
        shape.preview.append({QString::fromUtf8(heading), QString::fromLatin1(key)});
    // The run over the tab, its content blurred under the card.
    using Part = RecordImportPlan::ProgressPart;
    shape.progressOverlay = true;
    shape.overlayGround = RecordImportPlan::Ground::Blurred;
    shape.progressParts = {Part::Title, Part::Plea, Part::Ring, Part::Bar, Part::Processed, Part::Current, Part::Counts, Part::Cancel};
    shape.countMarks = false;
    shape.skippedColor = Tokens::warning;
    shape.report = RecordImportPlan::Report::Summary;
    RecordImportTexts &t = shape.texts;
    t.tip = QStringLiteral("Tip: Click on any photo cell to add member photo.\n"
                           "Rows that cannot be imported are skipped and listed when the import finishes.");
    t.header = QStringLiteral("Excel Data (%1 members)");
    t.running = QStringLiteral("Importing members");
    t.keepOpen = QStringLiteral("Please keep the app open");
    t.processing = QStringLiteral("%1 of %2 processed");
    t.progressSaved = QStringLiteral("Added %1");
    t.progressFailed = QStringLiteral("Skipped %1");
    t.reading = QStringLiteral("Reading Excel file...");
    t.loaded = QStringLiteral("Successfully loaded %1 members from Excel");
    t.leftOutNote.clear(); // named under the table
    t.photoChosen = QStringLiteral("Image selected for member %1");
    t.nothingLoaded = QStringLiteral("No valid data found in Excel file. Please check the format.");
    t.sendAll = QStringLiteral("Add All Members");
    t.listName = QStringLiteral("the member list"); // where rows that got no answer are looked for
    t.unansweredAbsent.clear(); // not there: the row's own reason ("Request timed out")
    // A member whose request timed out may still be stored by a back end
    // that was stuck: looked for when the rows are sent again, not at once.
    shape.lookAfterRun = false;
    t.retryFailed.clear(); // the rows left go again by the same button
    t.cancel = QStringLiteral("Cancel import");
    t.cancelling = QStringLiteral("Stopping after current entry...");
    t.noSession = QStringLiteral("Session expired. Please log in again.");
    t.rateStop = QStringLiteral("The server rate limit was reached. Wait a while, then retry the skipped entries.");
    // The run's session ends with the login screen, which says so.
    t.lostSession = QStringLiteral("Your session expired during the import.");
    t.resendAsk = QStringLiteral("%1 members may already be saved. Send them again?");
    t.resendOne = QStringLiteral("1 member may already be saved. Send it again?");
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
