// Employees as a record kind: what the employee screens of gyms, institutes
// and libraries are made of (the hotel's staff: staff_kind.cpp).
#include "employee.h"
#include "documents/money_text.h"

#include "core/json_read.h"
#include "core/text_scan.h"

#include <QTime>

namespace Employees {

namespace {

using K = RecordFieldKind;

constexpr qint64 kListTimeoutMs = 15000;
constexpr qint64 kCallTimeoutMs = 30000;
constexpr qint64 kCreateTimeoutMs = 60000;
// A photo or an ID proof makes a call an upload.
constexpr qint64 kUploadTimeoutMs = 120000;

const QString kLogIn = QStringLiteral("Session expired. Please log in again.");
const QString kDash = QStringLiteral("—");

FailureTexts about(const QString &refused, const QString &status, const QString &network, const QString &timeout,
                   const QString &session = kLogIn)
{
    FailureTexts t = FailureTexts::family(refused, network);
    t.sessionExpired = session;
    t.statusPrefix = status;
    t.timeout = timeout;
    return t;
}

QList<RecordChoice> choices(const QList<QPair<const char *, const char *>> &entries)
{
    QList<RecordChoice> out;
    for (const auto &[value, label] : entries)
        out.append({QString::fromUtf8(value), QString::fromUtf8(label), {}});
    return out;
}

// ---- numbers as the salary settings read them ----

// A whole number: an optional sign and digits.
std::optional<qint64> wholeOf(const QString &text)
{
    const qsizetype from = !text.isEmpty() && (text[0] == u'+' || text[0] == u'-') ? 1 : 0;
    const qsizetype end = TextScan::digitsEnd(text, from);
    if (end == from || end - from > 12 || !TextScan::endsAt(text, end))
        return std::nullopt;
    return text.toLongLong();
}

// A decimal number (sign, digits, point, fraction, exponent; no words such
// as NaN), as an exact fraction: digits over a power of ten.
struct Exact
{
    __int128 units = 0; // the value times 10^places
    int places = 0;
};

std::optional<Exact> exactOf(const QString &raw)
{
    // A sign, digits, a point and digits, an exponent of one to three digits; nothing after.
    const bool negative = raw.startsWith(u'-');
    qsizetype at = negative || raw.startsWith(u'+') ? 1 : 0;
    qsizetype end = TextScan::digitsEnd(raw, at);
    QString digits = raw.mid(at, end - at);
    int places = 0;
    if (end < raw.size() && raw[end] == u'.') {
        at = end + 1;
        end = TextScan::digitsEnd(raw, at);
        digits += raw.mid(at, end - at);
        places = int(end - at);
    }
    if (end < raw.size() && (raw[end] == u'e' || raw[end] == u'E')) {
        at = end + 1 < raw.size() && (raw[end + 1] == u'+' || raw[end + 1] == u'-') ? end + 2 : end + 1;
        const qsizetype last = TextScan::digitsEnd(raw, at);
        if (last > at && last - at <= 3) {
            places -= raw.mid(end + 1, last - end - 1).toInt();
            end = last;
        }
    }
    if (digits.isEmpty() || !TextScan::endsAt(raw, end))
        return std::nullopt;
    // Keep the digits within what the fraction can hold.
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > 30 || places > 30)
        return std::nullopt;
    Exact e;
    for (QChar c : digits)
        e.units = e.units * 10 + (c.unicode() - '0');
    for (; places < 0; ++places)
        e.units *= 10;
    e.places = places;
    if (negative)
        e.units = -e.units;
    return e;
}

__int128 tenTo(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Whether the value lies from 0 to `max`, both in.
bool inRange(const Exact &e, qint64 max)
{
    return e.units >= 0 && e.units <= __int128(max) * tenTo(e.places);
}

// Places after the point that are not zeros.
int decimalsOf(Exact e)
{
    int places = e.places;
    while (places > 0 && e.units % 10 == 0) {
        e.units /= 10;
        --places;
    }
    return places;
}

// numerator / denominator, rounded to `places` decimals, halves away from
// zero, written with exactly that many.
QString rounded(__int128 numerator, __int128 denominator, int places)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const bool negative = numerator < 0;
    if (negative)
        numerator = -numerator;
    const __int128 scaled = numerator * tenTo(places);
    __int128 q = scaled / denominator;
    if ((scaled % denominator) * 2 >= denominator)
        ++q;
    const __int128 whole = q / tenTo(places);
    qint64 fraction = qint64(q % tenTo(places));
    QString out = QString::number(qint64(whole));
    if (places > 0)
        out += QLatin1Char('.') + QStringLiteral("%1").arg(fraction, places, 10, QLatin1Char('0'));
    return negative && q != 0 ? QLatin1Char('-') + out : out;
}

// The value in its shortest decimals: no trailing zeros, no point for a
// whole number.
QString shortest(Exact e)
{
    const int places = decimalsOf(e);
    for (int drop = e.places - places; drop > 0; --drop)
        e.units /= 10;
    return rounded(e.units, tenTo(places), places);
}

std::optional<QPair<int, int>> timeOf(const QString &text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2)
        return std::nullopt;
    const std::optional<qint64> h = wholeOf(parts.at(0).trimmed());
    const std::optional<qint64> m = wholeOf(parts.at(1).trimmed());
    if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59)
        return std::nullopt;
    return QPair<int, int>{int(*h), int(*m)};
}

// ---- the employee ----

QList<RecordField> catalogue()
{
    QList<RecordField> fields = RecordKinds::plainFields(Employees::keys());
    const RecordKinds::FieldSetter set{fields};
    set("date_of_birth", K::Date).between(RecordDay::on(1900, 1, 1), RecordDay::today()).opening(RecordDay::on(2000, 1, 1));
    // One lower-case value each, any case matched.
    set("gender", K::Choice).offering(choices({{"male", "Male"}, {"female", "Female"}, {"other", "Other"}}));
    set("employee_pincode", K::Number);
    set("employee_email", K::Email);
    set("employee_phone", K::Phone);
    set("emergency_contact", K::Phone);
    set("work_type", K::Choice)
        .offering(choices({{"Full-time", "Full-time"}, {"Part-time", "Part-time"}, {"Contract", "Contract"}, {"Intern", "Intern"}}));
    set("joining_date", K::Date).between(RecordDay::on(2000, 1, 1), RecordDay::on(2100, 1, 1));
    // A shift with no time yet starts from nine in the picker, not from the clock.
    set("work_start_time", K::Time).writingTime(QStringLiteral("HH:mm")).openingAt(QTime(9, 0));
    set("work_end_time", K::Time).writingTime(QStringLiteral("HH:mm")).openingAt(QTime(9, 0));
    QList<RecordChoice> days;
    for (const QString &day : Employees::weekDays())
        days.append({day, day.left(3), {}});
    set("weekly_off_days", K::Several).offering(days);
    set("salary_type", K::Choice).offering(choices({{"monthly", "Monthly"}, {"daily", "Daily"}, {"hourly", "Hourly"}}));
    // The salary settings are checked together (Employees::salaryProblem).
    for (const char *key : {"working_days_per_month", "days_off_per_month", "salary_amount", "overtime_rate_per_hour",
                            "late_grace_minutes", "half_day_min_hours", "paid_leaves_per_month"})
        set(key, K::Text);
    return fields;
}

RecordFile idProofFile(const QString &part)
{
    RecordFile f;
    f.key = QStringLiteral("id_proof_path");
    f.part = part;
    f.types = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pdf")};
    // Typed by its extension: pdf, png, else a JPEG.
    f.typedByName = true;
    f.mimeType = "image/jpeg";
    f.address = QStringLiteral("/institute/");
    f.maxBytes = 5 * 1024 * 1024;
    f.wrongType = QStringLiteral("Please select only JPG, JPEG, PNG, or PDF files.");
    f.tooLarge = QStringLiteral("ID proof too large. Maximum 5MB allowed");
    f.unreadable = QStringLiteral("the ID proof could not be read");
    f.pickTitle = QStringLiteral("Choose an ID proof");
    f.viewText = QStringLiteral("View ID Proof");
    f.viewTitle = QStringLiteral("ID Proof");
    f.viewSideMargin = 16;
    f.viewHeightFraction = 0.8;
    return f;
}

// The ID proof as each form shows it: the new employee's, its name in a box
// beside "Browse"; the employee's view, "Upload ID Proof" (sent with the
// update) and an eye that shows the stored one. Nothing but a new choice
// (or "Clear Form") takes a proof away: the update has no way to say that a
// stored one is gone, so no cross is offered.
RecordFile idProofAs(RecordFile::Look look)
{
    RecordFile f = idProofFile(QStringLiteral("id_proof"));
    f.look = look;
    f.removable = false;
    if (look == RecordFile::Look::NameBox) {
        f.chooseText = f.changeText = QStringLiteral("Browse");
        f.chooseColor = QColor(0x03, 0xA9, 0xF4); // light blue
        f.noFileText = QStringLiteral("No file selected");
        f.viewText.clear();
        f.takenText = QStringLiteral("ID Proof selected successfully");
        // A chosen file that cannot be read is a failed choice.
        f.damaged = QStringLiteral("Error selecting ID proof: the file could not be read");
        f.tooLarge = QStringLiteral("Error selecting ID proof: the file is larger than 5 MB");
    } else {
        f.chooseText = QStringLiteral("Upload ID Proof");
        f.chosenText = QStringLiteral("ID Proof Selected");
        f.damaged = f.wrongType = QStringLiteral("Error selecting ID proof");
    }
    return f;
}

// The salary settings as the checks read them, a key with its label, kind
// and span; `lockable`: the employee's view, where the card stays locked
// until "Edit" and its fields stand two abreast.
RecordSection salarySection(const RecordKind &kind, bool lockable)
{
    const QList<QPair<QString, QString>> amountLabels{
        {QStringLiteral("monthly"), QStringLiteral("Salary Amount (₹ per month)")},
        {QStringLiteral("daily"), QStringLiteral("Salary Amount (₹ per day)")},
        {QStringLiteral("hourly"), QStringLiteral("Salary Amount (₹ per hour)")}};
    const auto preview = [](const char *key, const char *label, QString Employees::SalaryPreview::*line) {
        RecordField f;
        f.key = QString::fromLatin1(key);
        f.as(QString::fromUtf8(label));
        f.computing(RecordCompute::by([line](const std::function<QString(const QString &)> &valueOf) {
            return Employees::salaryPreview(valueOf).*line;
        }));
        return f;
    };
    // The form's hints; the view shows its fields without.
    const auto use = [&](const char *key, const char *label, int span, const char *hint) {
        RecordField f = kind.use(QString::fromLatin1(key), QString::fromUtf8(label), lockable ? 1 : span, false,
                                 lockable ? QString() : QString::fromUtf8(hint));
        f.hintless = lockable;
        return f;
    };
    RecordField type = use("salary_type", "Salary Type", 99, "Select salary type").starting("monthly");
    RecordField amount = use("salary_amount", "Salary Amount (₹ per month)", 99, "Enter salary amount")
                             .labelledBy(QStringLiteral("salary_type"), amountLabels);
    RecordField offDays = kind.use("weekly_off_days", "Weekly Off Days", 99);
    QList<RecordField> fields{use("work_start_time", "Work Start Time", 1, "Start"),
                              use("work_end_time", "Work End Time", 1, "End"),
                              use("working_days_per_month", "Working Days / Month", 1, "e.g. 26"),
                              use("days_off_per_month", "Days Off / Month", 1, "e.g. 4")};
    // The form chooses the days off before the type; the view after the numbers.
    if (!lockable)
        fields.append(offDays);
    fields += {type,
               amount,
               use("overtime_rate_per_hour", "Overtime Rate (₹ per hour)", 99, "Enter overtime rate"),
               use("late_grace_minutes", "Late Grace (minutes)", 1, "e.g. 10"),
               use("half_day_min_hours", "Half-day Min Hours", 1, "e.g. 4"),
               use("paid_leaves_per_month", "Paid Leaves / Month", 99, "e.g. 1")};
    if (lockable)
        fields.append(offDays);
    fields += {preview("preview_shift", "Shift length", &Employees::SalaryPreview::shift),
               preview("preview_daily", "Daily rate", &Employees::SalaryPreview::daily),
               preview("preview_hourly", "Hourly rate", &Employees::SalaryPreview::hourly),
               preview("preview_monthly", "Monthly pay", &Employees::SalaryPreview::monthly)};
    RecordSection s{QStringLiteral("Salary & Attendance"),
                    lockable ? QString()
                             : QStringLiteral("Used to calculate salary from attendance. All fields are optional and can be "
                                              "edited later."),
                    0xe263, // payments
                    fields};
    s.summary = RecordSummary{QStringLiteral("Salary preview (full attendance)"),
                              {QStringLiteral("preview_shift"), QStringLiteral("preview_daily"),
                               QStringLiteral("preview_hourly"), QStringLiteral("preview_monthly")}};
    if (lockable) {
        RecordLock lock;
        lock.note = QStringLiteral("Editing enabled. Tap \"Update Employee\" at the bottom to save your changes.");
        s.lock = lock;
    }
    return s;
}

// Every date and time of the form opens its picker from a tap anywhere on
// it; its mark stands where the form puts it.
void markPickers(RecordForm &form, RecordField::PickerMark mark)
{
    for (RecordSection &section : form.sections)
        for (RecordField &field : section.fields)
            if (field.kind == K::Date || field.kind == K::Time)
                field.pickedThrough(mark);
}

QString salaryCheck(const std::function<QString(const QString &)> &valueOf)
{
    return Employees::salaryProblem(valueOf);
}

RecordForm createForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("Employee Management");
    form.icon = 0xe7fe; // person add
    form.requiredMessage = QStringLiteral("Employee Name and City are required fields.");
    form.trimRequired = true; // a name of blanks is no name
    form.trimSent = true;
    form.photo = RecordForm::Photo::InGrid;
    form.photoSize = 100;
    form.photoLabel = QStringLiteral("Employee Photo");
    form.photoCaption = QStringLiteral("Add Photo");
    form.photoEdge = QColor(0x0D, 0x47, 0xA1); // dark blue, 2 wide
    form.photoPicked = QStringLiteral("Image selected successfully");
    form.submit = QStringLiteral("Add Employee");
    form.busy = QStringLiteral("Adding...");
    form.clear = QStringLiteral("Clear Form");
    form.cleared = QStringLiteral("Form cleared");
    form.check = salaryCheck;
    form.maxWidth = 800;
    // The salary section's pairs stand side by side at any width; every
    // other field takes its whole line.
    form.twoColumnsFrom = 0;
    form.threeColumnsFrom = 1 << 20;
    form.wrapLabels = true;
    RecordField idProof;
    idProof.key = QStringLiteral("id_proof_path");
    idProof.as(QStringLiteral("ID Proof"), 99).taking(idProofAs(RecordFile::Look::NameBox));
    // One field under another, each across the card: key, label, hint.
    const QList<std::tuple<const char *, const char *, const char *>> rows{
        {"employee_name", "Employee Name", "Enter full name"},
        {"employee_id", "Employee ID", "Enter employee ID"},
        {"father_name", "Father Name", "Enter father name"},
        {"date_of_birth", "Date of Birth", "Select date of birth"},
        {"gender", "Gender", "Select Gender"},
        {"employee_address", "House Number/Name", "Enter house number or name"},
        {"employee_area", "Area/Street", "Enter area or street name"},
        {"employee_landmark", "Landmark", "Enter nearby landmark"},
        {"employee_city", "City", "Enter city"},
        {"employee_pincode", "Pincode", "Enter pincode"},
        {"employee_email", "Email", "Enter email address"},
        {"employee_phone", "Phone", "Enter phone number"},
        {"emergency_contact", "Emergency Contact", "Enter emergency contact number"},
        {"position", "Position", "Enter job position"},
        {"work_type", "Work Type", "Select Work Type"},
        {"joining_date", "Joining Date", "Select joining date"},
    };
    QList<RecordField> fields;
    for (const auto &[key, label, hint] : rows) {
        const QString k = QString::fromLatin1(key);
        const bool required = k == QLatin1String("employee_name") || k == QLatin1String("employee_city");
        fields.append(kind.use(k, QString::fromUtf8(label), 99, required, QString::fromUtf8(hint)));
    }
    // The ID proof before the joining date, which starts today and offers no day before it.
    fields.last().between(RecordDay::today(), RecordDay::on(2100, 1, 1)).startingToday();
    fields.insert(fields.size() - 1, idProof);
    RecordSection person{QStringLiteral("Register New Employee"),
                         QStringLiteral("Fill in the details below to add a new employee."),
                         0xe7fe, // person add
                         fields};
    person.banner = true;
    form.sections = {person, salarySection(kind, false)};
    markPickers(form, RecordField::PickerMark::First);
    return form;
}

// The employee's view: the photo's card (name and position under it), every
// stored value shown and editable, the salary card locked until "Edit", the
// ID proof viewable, update and delete. From 900 wide the photo's card and
// the documents stand in a column at the left.
RecordForm editForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("Employee Details");
    form.icon = 0xe7fd; // person
    form.trimRequired = true;
    form.trimSent = true;
    form.photoInCard(160, QStringLiteral("Change Photo"), QStringLiteral("employee_name"), QStringLiteral("Employee"),
                     QStringLiteral("position"));
    form.photoFailed = QStringLiteral("Error selecting image");
    form.photoPreviews = true;
    form.submit = QStringLiteral("Update Employee");
    form.busy = QStringLiteral("Updating...");
    form.check = salaryCheck;
    form.maxWidth = 1100;
    // Two fields a line in a card from 480 wide (its fields 440), never three.
    form.twoColumnsFrom = 440;
    form.threeColumnsFrom = 1 << 20;
    form.sideFrom = 900;
    form.sideWidth = 320;
    form.sideSections = {4};  // the documents
    RecordField idProof;
    idProof.key = QStringLiteral("id_proof_path");
    idProof.as(QStringLiteral("ID Proof"), 99).taking(idProofAs(RecordFile::Look::Button));
    const auto marked = [&](const char *key, const char *label) {
        return kind.use(QString::fromLatin1(key), QString::fromUtf8(label)).markedOnly();
    };
    // Any text: the view keeps what the record holds.
    RecordField workType = marked("work_type", "Work Type");
    workType.kind = RecordFieldKind::Text;
    workType.choices.clear();
    form.sections = {
        {"Personal Information", {}, 0xea67, // badge
         {kind.use("employee_name", "Employee Name", 1, true).missingSays(QStringLiteral("Employee Name is required")),
          kind.use("employee_id", "Employee ID"), kind.use("father_name", "Father's Name"),
          kind.use("date_of_birth", "Date of Birth"), kind.use("gender", "Gender")}},
        {"Contact & Address", {}, 0xe0c8, // location on
         {kind.use("employee_address", "Address"), kind.use("employee_area", "Area"),
          kind.use("employee_landmark", "Landmark"),
          kind.use("employee_city", "City", 1, true).missingSays(QStringLiteral("City is required")),
          kind.use("employee_pincode", "Pincode"), kind.use("employee_email", "Email"), marked("employee_phone", "Phone"),
          kind.use("emergency_contact", "Emergency Contact")}},
        {"Work Information", {}, 0xe8f9, // work
         {marked("position", "Position"), workType, marked("joining_date", "Joining Date")}},
        salarySection(kind, true),
        {"Documents", {}, 0xe2c7, {idProof}}, // folder
    };
    markPickers(form, RecordField::PickerMark::Last);
    return form;
}

RecordDetails details()
{
    RecordDetails d;
    d.title = QStringLiteral("Employee Details");
    d.icon = 0xe7fd;
    d.skeletonRows = {5, 6, 3, 5};
    d.deleteButton = QStringLiteral("Delete Employee");
    d.editButton = QStringLiteral("Update Employee");
    RecordKinds::movesToDeletedData(d, QStringLiteral("employee"));
    return d;
}

RecordFile photoFile()
{
    RecordFile photo;
    photo.key = QStringLiteral("employee_image_path");
    photo.part = QStringLiteral("employee_image");
    photo.types = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif")};
    // Under its own name, typed by its extension: png, gif, else a JPEG.
    photo.typedByName = true;
    photo.mimeType = "image/jpeg";
    photo.address = QStringLiteral("/institute/");
    photo.maxBytes = 5 * 1024 * 1024;
    photo.wrongType = QStringLiteral("Please select only JPG, JPEG, PNG, or GIF images.");
    photo.wrongTypeAtSend = photo.wrongType;
    photo.tooLarge = QStringLiteral("Error selecting image: the picture is larger than 5 MB");
    photo.pickFailed = QStringLiteral("Error selecting image: ");
    photo.damaged = QStringLiteral("Error selecting image: the file is not a picture that can be read");
    photo.fallback = [](const QJsonObject &r) { return Employees::stockPicture(JsonRead::text(r, "gender")); };
    return photo;
}

RecordKind build()
{
    RecordKind kind;
    kind.noun = QStringLiteral("employee");
    kind.keys = Employees::keys();
    kind.fields = catalogue();
    kind.titleKey = QStringLiteral("employee_name");
    kind.missingTitle = QStringLiteral("Unknown");
    kind.summary = {{QStringLiteral("Employee ID"), QStringLiteral("employee_id")},
                    {QStringLiteral("Father's Name"), QStringLiteral("father_name")},
                    {QStringLiteral("Work Type"), QStringLiteral("work_type")},
                    {QStringLiteral("Position"), QStringLiteral("position")}};
    kind.summaryMissing = kDash;
    kind.search = RecordKind::Search::BackEnd;
    kind.searchKeys = {QStringLiteral("employee_name"), QStringLiteral("employee_id")};
    // What is checked is what goes: the amounts without their commas. Hours
    // keep theirs, and a comma there is refused: "1,5" is not fifteen hours.
    // A shift's times go as HH:mm whatever they were stored as ("9:5" as 09:05).
    kind.derive = [](QHash<QString, QString> &values) {
        for (const char *key : {"salary_amount", "overtime_rate_per_hour"})
            if (values.contains(QLatin1String(key)))
                values[QLatin1String(key)].remove(QLatin1Char(','));
        for (const char *key : {"work_start_time", "work_end_time"})
            if (const auto time = timeOf(values.value(QLatin1String(key))))
                values.insert(QLatin1String(key), QStringLiteral("%1:%2")
                                                      .arg(time->first, 2, 10, QLatin1Char('0'))
                                                      .arg(time->second, 2, 10, QLatin1Char('0')));
    };
    kind.photo = photoFile();

    kind.list.shape = CallShape::post(QStringLiteral("/institute/get_employees1"), kListTimeoutMs);
    kind.list.sends = {RecordSend::userId(), RecordSend::search()};
    kind.list.trimSearch = false;
    kind.list.answerKey = QStringLiteral("employees");
    kind.list.texts = about("Failed to load employees: ", "Failed to load employees. Please try again. Status: ",
                            "Error loading employees: ", "Failed to load employees. Please try again.");
    kind.list.texts.rateLimited = QStringLiteral("Rate limit exceeded. Please wait a moment.");

    const QString detailsPath = QStringLiteral("/institute/get_employee_details1");
    kind.get.shape = CallShape::post(detailsPath, kCallTimeoutMs);
    kind.get.sends = {RecordSend::id("employee_id"), RecordSend::userId()};
    kind.get.answerKey = QStringLiteral("employee");
    kind.get.texts = about("Error: ", "Server error: ", "Error loading employee details: ",
                           "Error loading employee details: the request timed out");

    kind.create.shape = CallShape::post(QStringLiteral("/institute/submit_employee1"), kCreateTimeoutMs, CallShape::Body::Multipart);
    kind.create.withFile = CallShape::post(QStringLiteral("/institute/submit_employee1"), kUploadTimeoutMs,
                                           CallShape::Body::Multipart);
    kind.create.sends = {RecordSend::userId(), RecordSend::userEmail(), RecordSend::values()};
    // A create that timed out may still have been stored: said so, and
    // nothing is sent again by itself.
    kind.create.texts = about("Error adding employee: ", "Error adding employee: HTTP ", "Error: ",
                              "Request timed out. Please try again.\nThe employee may have been saved: check the "
                              "employee list before adding again.");
    // Any answer that is a JSON object is read for its reason, whatever its
    // status; one that cannot be read is an error like a lost connection.
    kind.create.texts.statusObjectIsRefusal = true;
    kind.create.texts.statusNeedsObject = true;
    kind.create.success = QStringLiteral("Employee added successfully!");

    kind.update.shape = CallShape::post(detailsPath, kCallTimeoutMs, CallShape::Body::Multipart);
    kind.update.withFile = CallShape::post(detailsPath, kUploadTimeoutMs, CallShape::Body::Multipart);
    kind.update.sends = {RecordSend::fixed("action", "update_employee"), RecordSend::id("employee_id"), RecordSend::userId(),
                         RecordSend::values()};
    // The employee's own code goes beside the record's id.
    kind.update.renamed = {{QStringLiteral("employee_id"), QStringLiteral("employee_id_field")}};
    kind.update.texts = about("Error updating employee: ", "Error updating employee: HTTP ", "Error updating employee: ",
                              "Error updating employee: the request timed out");
    kind.update.success = QStringLiteral("Employee updated successfully!");

    kind.remove.shape = CallShape::post(detailsPath, kCallTimeoutMs, CallShape::Body::Json).withMethod(ApiRequest::Method::Delete);
    kind.remove.sends = {RecordSend::idNumber("employee_id"), RecordSend::userIdNumber()};
    kind.remove.texts = about("Error deleting employee: ", "Error deleting employee: HTTP ", "Error deleting employee: ",
                              "Error deleting employee: the request timed out");

    kind.forms.insert(QStringLiteral("create"), createForm(kind));
    kind.forms.insert(QStringLiteral("edit"), editForm(kind));
    kind.details = details();
    return kind;
}


} // namespace

const RecordKind &kind()
{
    static const RecordKind description = build();
    return description;
}

const QStringList &salaryKeys()
{
    static const QStringList k{"work_start_time",     "work_end_time",      "working_days_per_month",
                               "days_off_per_month",  "weekly_off_days",    "salary_type",
                               "salary_amount",       "overtime_rate_per_hour", "late_grace_minutes",
                               "half_day_min_hours",  "paid_leaves_per_month"};
    return k;
}

const QStringList &keys()
{
    static const QStringList k = QStringList{"employee_name",     "employee_id",       "father_name",      "date_of_birth",
                                             "gender",            "employee_address",  "employee_area",    "employee_landmark",
                                             "employee_city",     "employee_pincode",  "employee_email",   "employee_phone",
                                             "emergency_contact", "position",          "work_type",        "joining_date"}
                                 + salaryKeys();
    return k;
}

const QStringList &weekDays()
{
    static const QStringList days{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    return days;
}

QString salaryProblem(const std::function<QString(const QString &key)> &valueOf)
{
    const auto text = [&](const char *key) { return valueOf(QString::fromLatin1(key)).trimmed(); };
    const QString start = text("work_start_time"), end = text("work_end_time");
    if (start.isEmpty() != end.isEmpty())
        return QStringLiteral("Please set both work start time and work end time.");
    if (!start.isEmpty() && (!timeOf(start) || !timeOf(end)))
        return QStringLiteral("Please set both work start time and work end time.");
    if (!start.isEmpty() && timeOf(start) == timeOf(end))
        return QStringLiteral("Work start time and end time cannot be the same.");
    const auto wholeIn = [&](const char *key, qint64 max) {
        const QString v = text(key);
        if (v.isEmpty())
            return true;
        const std::optional<qint64> n = wholeOf(v);
        return n && *n >= 0 && *n <= max;
    };
    // Amounts in rupees and paise; hours to the minute's hundredth.
    const auto numberIn = [&](const char *key, qint64 max, int decimals) -> QString {
        const QString v = text(key).remove(QLatin1Char(','));
        if (v.isEmpty())
            return {};
        const std::optional<Exact> e = exactOf(v);
        if (!e || !inRange(*e, max))
            return QStringLiteral("out");
        if (decimalsOf(*e) > decimals)
            return QStringLiteral("places");
        return {};
    };
    if (!wholeIn("working_days_per_month", 31))
        return QStringLiteral("Working days must be a whole number between 0 and 31.");
    if (!wholeIn("days_off_per_month", 31))
        return QStringLiteral("Days off must be a whole number between 0 and 31.");
    // Rupees and paise: a third decimal has no paise to go in.
    struct Amount
    {
        const char *key;
        qint64 max;
        QString outOfRange, tooPrecise;
    };
    const QList<Amount> amounts{
        {"salary_amount", 9999999999LL, QStringLiteral("Salary amount must be a number between 0 and 9999999999."),
         QStringLiteral("Salary amount can have at most two decimals.")},
        {"overtime_rate_per_hour", 99999999LL, QStringLiteral("Overtime rate must be a number between 0 and 99999999."),
         QStringLiteral("Overtime rate can have at most two decimals.")}};
    for (const Amount &a : amounts) {
        const QString fault = numberIn(a.key, a.max, 2);
        if (fault == QLatin1String("out"))
            return a.outOfRange;
        if (!fault.isEmpty())
            return a.tooPrecise;
    }
    if (!wholeIn("late_grace_minutes", 720))
        return QStringLiteral("Late grace minutes must be a whole number between 0 and 720.");
    if (text("half_day_min_hours").contains(QLatin1Char(',')) || !numberIn("half_day_min_hours", 24, 6).isEmpty())
        return QStringLiteral("Half-day hours must be a number between 0 and 24.");
    if (!wholeIn("paid_leaves_per_month", 31))
        return QStringLiteral("Paid leaves must be a whole number between 0 and 31.");
    const std::optional<qint64> working = wholeOf(text("working_days_per_month"));
    const std::optional<qint64> off = wholeOf(text("days_off_per_month"));
    if (working && off && *working + *off > 31)
        return QStringLiteral("Working days + days off cannot be more than 31.");
    return {};
}

std::optional<int> shiftMinutes(const QString &start, const QString &end)
{
    const auto from = timeOf(start), to = timeOf(end);
    if (!from || !to)
        return std::nullopt;
    int minutes = (to->first * 60 + to->second) - (from->first * 60 + from->second);
    if (minutes <= 0)
        minutes += 1440;
    return minutes;
}

SalaryPreview salaryPreview(const std::function<QString(const QString &key)> &valueOf)
{
    const auto text = [&](const char *key) { return valueOf(QString::fromLatin1(key)).trimmed(); };
    const std::optional<int> minutes = shiftMinutes(text("work_start_time"), text("work_end_time"));
    const std::optional<Exact> amount = exactOf(text("salary_amount").remove(QLatin1Char(',')));
    const std::optional<qint64> days = wholeOf(text("working_days_per_month"));
    const QString type = text("salary_type").toLower();
    SalaryPreview out{kDash, kDash, kDash, kDash};
    if (minutes)
        out.shift = rounded(*minutes, 60, 1) + QStringLiteral(" hrs");
    if (!amount)
        return out;
    // Each value as a fraction: rupees = numerator / denominator.
    const __int128 a = amount->units, scale = tenTo(amount->places);
    // Two decimals after the rupee sign, digits never grouped.
    const auto money = [](__int128 n, __int128 d) {
        return MoneyText::format(MoneyText::readPaise(rounded(n, d, 2)).value_or(0), MoneyText::plain());
    };
    if (type == QLatin1String("daily")) {
        out.daily = money(a, scale);
        if (minutes)
            out.hourly = money(a * 60, scale * *minutes);
        if (days)
            out.monthly = money(a * *days, scale);
    } else if (type == QLatin1String("hourly")) {
        out.hourly = money(a, scale);
        if (minutes)
            out.daily = money(a * *minutes, scale * 60);
        if (minutes && days)
            out.monthly = money(a * *minutes * *days, scale * 60);
    } else {
        out.monthly = money(a, scale);
        if (days && *days >= 1) {
            out.daily = money(a, scale * *days);
            if (minutes)
                out.hourly = money(a * 60, scale * *days * *minutes);
        }
    }
    return out;
}

QString stockPicture(const QString &gender)
{
    // "male" in any case (the form once wrote "Male"); anyone else, or no gender, the other picture.
    return gender.trimmed().compare(QLatin1String("male"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("/institute/image/boy image.jpg")
               : QStringLiteral("/institute/image/girl image.jpg");
}

QString formatDbNumber(const QJsonValue &stored)
{
    const std::optional<QString> text = JsonRead::textForm(stored);
    if (!text)
        return {};
    const std::optional<Exact> number = exactOf(text->trimmed());
    return number ? shortest(*number) : *text;
}

QString formatDbTime(const QJsonValue &stored)
{
    const std::optional<QString> text = JsonRead::textForm(stored);
    if (!text)
        return {};
    const QStringList parts = text->split(QLatin1Char(':'));
    if (parts.size() < 2)
        return {};
    return parts.at(0).rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') + parts.at(1);
}

QJsonObject shownInView(const QJsonObject &record)
{
    QJsonObject shown = record;
    for (const char *key : {"work_start_time", "work_end_time"})
        if (shown.contains(QLatin1String(key)))
            shown.insert(QLatin1String(key), formatDbTime(shown.value(QLatin1String(key))));
    for (const char *key : {"working_days_per_month", "days_off_per_month", "salary_amount", "overtime_rate_per_hour",
                            "late_grace_minutes", "half_day_min_hours", "paid_leaves_per_month"})
        if (shown.contains(QLatin1String(key)))
            shown.insert(QLatin1String(key), formatDbNumber(shown.value(QLatin1String(key))));
    // Money in paise: an amount stored with more decimals is shown rounded to them.
    for (const char *key : {"salary_amount", "overtime_rate_per_hour"}) {
        const std::optional<Exact> amount = exactOf(shown.value(QLatin1String(key)).toString());
        if (amount && decimalsOf(*amount) > 2)
            shown.insert(QLatin1String(key), shortest(*exactOf(rounded(amount->units, tenTo(amount->places), 2))));
    }
    return shown;
}

} // namespace Employees
