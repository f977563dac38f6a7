// Institute students as a record kind: what the student screens are made of.
#include "student.h"

#include "core/json_read.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <QSet>

namespace Students {

namespace {

using K = RecordFieldKind;

// Time limits in milliseconds. Beyond the lists, this one also bounds "getForEdit" and "complete",
// so raising it makes those wait longer too.
constexpr qint64 kListTimeoutMs = 15000;
// Shared by the details page's read and the "completedList" action.
constexpr qint64 kDetailsTimeoutMs = 20000;
// Bounds an update without a new photo, and the delete.
constexpr qint64 kFormTimeoutMs = 30000;
// Used by `create`, whose body is multipart.
constexpr qint64 kAdmissionTimeoutMs = 60000;
// A photo makes a call an upload: it gets the upload limit.
constexpr qint64 kUploadTimeoutMs = 120000;

// The wording `about` gives each call's texts. The list, the details, the delete and the completed
// list replace it with their own afterwards, so a change here does not reach those.
const QString kSessionExpired = QStringLiteral("Session expired. Please login again.");

// The words of a student call: before a refusal's reason, before a status
// code, before a network failure, and its time-out.
FailureTexts about(const QString &refused, const QString &status, const QString &network, const QString &timeout)
{
    // The family's texts come first and the three lines below overwrite part of them; what they
    // leave alone keeps the family's wording. Callers then adjust the returned copy, so rate-limit
    // words, the 403 rule and the like have to be set after this call.
    FailureTexts t = FailureTexts::family(refused, network);
    t.sessionExpired = kSessionExpired;
    t.statusPrefix = status;
    t.timeout = timeout;
    return t;
}

// The same text serves as both the first and the second member of a choice, and the fills stay
// empty, so picking one of these changes no other field.
QList<RecordChoice> plain(const QStringList &values)
{
    QList<RecordChoice> out;
    for (const QString &v : values)
        out.append({v, v, {}});
    return out;
}

// Choosing a duration fills in its reminder days; the full course is paid
// in one go, so its fee status becomes "completed".
QList<RecordChoice> durationChoices()
{
    QList<RecordChoice> out;
    // The choices and `daysBefore` read the same table, so the days a choice fills in agree with
    // those worked out at sending: "3 months" fills `days_before` with "90".
    for (const auto &[duration, days] : Students::durations()) {
        RecordChoice c{duration, duration, {{QStringLiteral("days_before"), QString::number(days)}}};
        if (duration == Students::fullCourse) {
            // The full course thus has two fills: `days_before` "0" from the table and this
            // status. The word must stay spelled as in the options of `course_fee_status` in
            // `catalogue`, or the fill would name a status that is not on offer.
            c.fills.append({QStringLiteral("course_fee_status"), QStringLiteral("completed")});
            c.holds = true;
        }
        out.append(c);
    }
    return out;
}

// What the admission shows of the reminder days: they follow the duration
// (and go out as a number, see `derive`); the full course has none.
RecordField remindBefore(const RecordKind &kind)
{
    // Changes a copy of the catalogue's field. The catalogue has `days_before` as a locked number;
    // here it becomes text, because the computed line holds words as well as digits.
    RecordField f = kind.use("days_before", "Remind before (days):");
    f.kind = K::Text;
    f.shownAsLine();
    // Worked out from the duration in the form rather than from a stored number: "1 year" reads
    // "365 days", and a duration not in the table reads "30 days". The full course is caught
    // first, as its 0 from the table would otherwise read "0 days".
    f.computing(RecordCompute::by([](const std::function<QString(const QString &)> &valueOf) {
        const QString duration = valueOf(QStringLiteral("course_fee_duration")).trimmed();
        if (RecordKinds::sameChoice(duration, Students::fullCourse))
            return QStringLiteral("N/A (Full course)");
        return QString::number(Students::daysBefore(duration)) + QStringLiteral(" days");
    }));
    return f;
}

// Gives each key of `keys()` a plain field, then refines by name those that need more. Name, roll
// number, father's name, city, teacher and course are not refined and stay plain. Both forms start
// from these fields through `kind.use` and change their own copies.
QList<RecordField> catalogue()
{
    QList<RecordField> fields = RecordKinds::plainFields(Students::keys());
    // The setter works on `fields` itself, which is why the results of the calls below are dropped
    // and `fields` is returned.
    const RecordKinds::FieldSetter set{fields};
    set("date_of_birth", K::Date);
    set("gender", K::Choice).offering(plain({"Male", "Female", "Other"}));
    set("address", K::MultiLine);
    set("pincode", K::Number);
    set("email", K::Email);
    set("phone", K::Phone);
    set("home_phone", K::Phone);
    // Sent as HH:mm:00, shown in the locale's short time.
    set("batch_time", K::Time).writingTime(QStringLiteral("HH:mm:00"), true);
    set("batch_days", K::Choice).offering(plain({"MWF", "TTS", "Allday"}));
    set("joining_date", K::Date);
    set("course_fee_duration", K::Choice).offering(durationChoices());
    set("days_before", K::Number).locked();
    set("fee_amount", K::Money);
    set("course_fee_status", K::Choice).offering(plain({"not completed", "completed"}));
    set("fee_notes", K::MultiLine);
    return fields;
}

// Takes the field by value and returns the changed copy, so the catalogue's field stays as it was.
// One field can therefore be required in one form and not in the other: the phone is optional at
// admission and required when editing.
RecordField required(RecordField f, const QString &message)
{
    f.required = true;
    f.missing = message;
    return f;
}

// Needs `kind.fields` to be filled already, since its fields come from `kind.use`. Name and city
// are the two with a message for being left empty; the duration and the fee status start at "1
// month" and "not completed", so they have a value from the outset.
RecordForm createForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("Student Management");
    form.icon = 0xe80c; // school
    // The name and city go as typed, but one of blanks alone is no name or
    // city: the back end refuses it, so the form does before any call.
    form.trimRequired = true;
    form.photo = RecordForm::Photo::InGrid;
    form.photoSize = 100;
    form.photoCaption = QStringLiteral("Add Photo");
    form.photoLabel = QStringLiteral("Student Photo");
    form.photoPicked = QStringLiteral("Image selected successfully");
    form.submit = QStringLiteral("Add Student");
    form.busy = QStringLiteral("Adding...");
    form.clear = QStringLiteral("Clear Form");
    form.cleared = QStringLiteral("Form cleared");
    form.twoColumnsFrom = 560;
    // Far beyond the 980 the form may grow to, so two columns, from 560 on, are the most it shows.
    form.threeColumnsFrom = 100000;
    form.maxWidth = 980;
    // One sentence for both fields: whichever is missing, the user reads that the two are needed.
    const QString nameAndCity = QStringLiteral("Student Name and City are required fields.");
    // A field the form calls optional carries a grey " (optional)" after its label.
    const auto optional = [&kind](const char *key, const char *label, const char *hint, int span = 1) {
        // Holds `kind` by reference, which is fine as long as the lambda is used inside this
        // function and not stored in the form.
        return kind.use(key, label, span, false, hint).markedOptional();
    };
    // The catalogue makes the address a multi-line field. The admission turns its own copy into a
    // single line, with a span of 99, more than the form has columns; the edit form keeps the
    // catalogue's kind.
    RecordField address = optional("address", "Address", "Enter address", 99);
    address.kind = K::Text;
    // The two dates have opposite limits: the birth date ends today, the joining date begins today
    // and runs to 2100-01-01. The edit form lets the joining date go back to 1900, because a
    // student already stored may have joined in the past.
    RecordSection student{QStringLiteral("Register New Student"),
                          QStringLiteral("Fill in the details below to add a new student."),
                          0xe7fe, // person add
                          {
                              required(kind.use("name", "Student Name", 1, true, "Enter full name"), nameAndCity),
                              optional("roll_number", "Roll Number", "Enter roll number"),
                              kind.use("father_name", "Father Name", 1, false, "Enter father name"),
                              optional("date_of_birth", "Date of Birth", "Select date of birth")
                                  .between(RecordDay::on(1900, 1, 1), RecordDay::today())
                                  .opening(RecordDay::on(2000, 1, 1)),
                              kind.use("gender", "Gender", 1, false, "Select Gender"),
                              address,
                              required(kind.use("city", "City", 1, true, "Enter city"), nameAndCity),
                              kind.use("pincode", "Pincode", 1, false, "Enter pincode"),
                              optional("email", "Email", "Enter email address"),
                              optional("phone", "Phone", "Enter phone number"),
                              optional("home_phone", "Home Phone", "Enter home phone number"),
                              kind.use("teacher_name", "Teacher Name", 1, false, "Enter teacher name"),
                              // No time picked: the moment the student is sent.
                              optional("batch_time", "Batch Time", "Select time").sending(QStringLiteral("{now}")),
                              kind.use("course_name", "Course Name", 1, false, "Enter course name"),
                              kind.use("batch_days", "Batch Days", 1, false, "Select Batch Days"),
                              kind.use("joining_date", "Joining Date", 1, false, "Select joining date")
                                  .between(RecordDay::today(), RecordDay::on(2100, 1, 1))
                                  .startingToday(),
                          }};
    // The duration and the fee abreast, the reminder days on a line of their
    // own under them, then the status and the notes.
    RecordSection fees{QStringLiteral("Fee Details"), {}, 0xe8a1, // payment
                       {
                           kind.use("course_fee_duration", "Course Fee Duration", 1, true, "Select fee duration").starting("1 month"),
                           // Marked, yet a student may be admitted before the fee is agreed.
                           kind.use("fee_amount", "Fee Amount (₹)", 1, false, "Enter fee amount").markedOnly(),
                           remindBefore(kind),
                           kind.use("course_fee_status", "Course Fee Status", 99, true, "Select fee status").starting("not completed"),
                           optional("fee_notes", "Fee Notes", "Additional notes about fees", 99).showingLines(2),
                       }};
    form.sections = {student, fees};
    return form;
}

// Uses the same catalogue with stricter rules: name, phone, city, course name and joining date are
// required here, each with its own message. The reminder days appear as the catalogue's locked
// number, not as the computed line of the admission.
RecordForm editForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("Edit Student");
    form.icon = 0xe3c9; // edit
    form.trimRequired = true;
    // Goes a step further than the admission, which checks the trimmed text of required fields but
    // sends what was typed: here the values are sent trimmed too.
    form.trimSent = true;
    form.photo = RecordForm::Photo::Row;
    form.photoSize = 140;
    form.photoCaption = QStringLiteral("Photo");
    form.photoTitle = QStringLiteral("Student Photo");
    form.photoHint = QStringLiteral("JPG, PNG or GIF");
    form.photoButton = QStringLiteral("Change Photo");
    form.submit = QStringLiteral("Update Student");
    form.busy = QStringLiteral("Updating...");
    form.maxWidth = 1000;
    // A student stored without gender or batch days shows the admission's
    // hint, not an option it would not send.
    const auto gender = kind.use("gender", "Gender", 1, false, "Select Gender").offering(
        {{"male", "male", {}}, {"female", "female", {}}, {"other", "other", {}}});
    // The gender options above are lower case ("male"), whereas the catalogue, and so the
    // admission, offers "Male". Both the value and the label differ, so the two lists cannot be
    // swapped for each other without changing what is sent.
    form.sections = {
        {"Personal Information", {}, 0xe7fd, // person
         {required(kind.use("name", "Full Name", 1, true), QStringLiteral("Student name is required")),
          kind.use("roll_number", "Roll Number (optional)"), kind.use("father_name", "Father's Name"),
          kind.use("date_of_birth", "Date of Birth"), gender, kind.use("email", "Email (optional)"),
          required(kind.use("phone", "Phone Number", 1, true), QStringLiteral("Phone number is required")),
          kind.use("home_phone", "Home Phone (optional)")}},
        {"Address Information", {}, 0xe55f, // place
         {kind.use("address", "Address (optional)", 99),
          required(kind.use("city", "City", 1, true), QStringLiteral("City is required")),
          kind.use("pincode", "Pincode")}},
        {"Academic Information", {}, 0xe80c, // school
         {kind.use("teacher_name", "Teacher Name"),
          kind.use("batch_time", "Batch Time (optional)"),
          required(kind.use("course_name", "Course Name", 1, true), QStringLiteral("Course name is required")),
          kind.use("batch_days", "Batch Days", 1, false, "Select Batch Days"),
          required(kind.use("joining_date", "Joining Date", 1, true), QStringLiteral("Joining date is required"))
              .between(RecordDay::on(1900, 1, 1), RecordDay::on(2100, 1, 1))}},
        {"Fee Details", {}, 0xe8a1, // payment
         {kind.use("course_fee_duration", "Fee Duration"), kind.use("fee_amount", "Fee Amount (₹)"),
          kind.use("course_fee_status", "Fee Status"), kind.use("days_before", "Reminder Days"),
          kind.use("fee_notes", "Fee Notes (optional)", 99)}},
    };
    return form;
}

// Replaces the empty text alone; a text of blanks is shown as it is, so callers that want a dash
// for blanks have to trim first.
QString orDash(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("—") : text;
}

// The gender as the details show it: one of the three, else "male".
QString shownGender(const QJsonObject &r)
{
    // Lower case comes first so that any spelling of the three matches. "OTHER" becomes "other"
    // and is shown as "Other"; a value that is none of the three is shown as "Male".
    const QString g = JsonRead::text(r, "gender", QStringLiteral("male")).toLower();
    const QString known = g == QLatin1String("female") || g == QLatin1String("other") ? g : QStringLiteral("male");
    return known.left(1).toUpper() + known.mid(1);
}

} // namespace

// Compares in lower case but does not trim, so the caller passes trimmed text, as the details page
// does. "COMPLETED" gives "✅ Completed", while an unknown "Partial" comes back as "partial".
QString feeStatusShown(const QString &stored)
{
    const QString v = stored.toLower();
    if (v.isEmpty())
        return QStringLiteral("—");
    if (v == QLatin1String("completed"))
        return QStringLiteral("✅ Completed");
    if (v == QLatin1String("not completed") || v == QLatin1String("not_completed"))
        return QStringLiteral("⏳ Not Completed");
    return v;
}

namespace {

// Reads the answer's JSON by key rather than through the catalogue, so it needs no `kind`. A key
// renamed in `keys()` has to be renamed in these rows as well.
RecordDetails details()
{
    RecordDetails d;
    d.title = QStringLiteral("Student Details");
    d.icon = 0xe80c; // school
    d.skeletonRows = {6, 3, 5, 5};
    d.sweepMs = 1400;
    d.photoSize = 160;
    d.titleWhenEmpty = QStringLiteral("Student");
    // A student without a roll number reads "Roll No: —", so the line keeps its place under the
    // name.
    d.profile = {{{}, {}, [](const QJsonObject &r) { return QStringLiteral("Roll No: ") + orDash(JsonRead::text(r, "roll_number")); }}};
    d.profilePill = true;
    // The photo card at the left from 900 on, the fields two abreast in sections 480 wide.
    d.sideFrom = 900;
    d.sideWidth = 320;
    d.wideMaxWidth = 1100;
    d.pairsFrom = 480;
    d.editButton = QStringLiteral("Edit Student");
    d.deleteButton = QStringLiteral("Delete Student");
    // Builds a row that shows a key's text, or a dash. The key is captured as a QString of its
    // own, because the row is kept in the kind and used long after this function has returned.
    // Labels are read as UTF-8, keys as plain Latin-1.
    const auto row = [](const char *label, const char *key) {
        return RecordDetailRow{QString::fromUtf8(label), QString::fromLatin1(key),
                               [k = QString::fromLatin1(key)](const QJsonObject &r) { return orDash(JsonRead::text(r, k)); }};
    };
    RecordDetailSection personal{"Personal Information",
                                 {row("Student Name", "name"), row("Roll Number", "roll_number"), row("Father's Name", "father_name"),
                                  row("Date of Birth", "date_of_birth"), {"Gender", "gender", shownGender},
                                  row("Address", "address"), row("City", "city"), row("Pincode", "pincode")},
                                 false};
    personal.icon = 0xe7fd; // person
    RecordDetailSection contact{"Contact Information", {row("Email", "email"), row("Phone", "phone"), row("Home Phone", "home_phone")}, false};
    contact.icon = 0xe0cd; // phone
    RecordDetailSection course{"Course Information",
                               {row("Teacher Name", "teacher_name"), row("Course Name", "course_name"), row("Batch Time", "batch_time"),
                                row("Batch Days", "batch_days"), row("Joining Date", "joining_date")},
                               false};
    course.icon = 0xe80c; // school
    RecordDetailSection fees{"Fee Details",
                             {row("Fee Duration", "course_fee_duration"), row("Fee Amount", "fee_amount"),
                              {"Fee Status", {}, [](const QJsonObject &r) {
                                   // Trimmed here because `feeStatusShown` does not trim: "
                                   // Completed " still finds its mark, and a status of blanks
                                   // alone shows the dash.
                                   return Students::feeStatusShown(JsonRead::text(r, "course_fee_status").trimmed());
                               }},
                              row("Reminder Days Before", "days_before"), row("Fee Notes", "fee_notes")},
                             false};
    fees.icon = 0xe8a1; // payment
    d.sections = {personal, contact, course, fees};
    // Called before the two settings below, so that their values are the ones that stay, whatever
    // this sets on `d`.
    RecordKinds::movesToDeletedData(d, QStringLiteral("student"));
    d.confirmNamesRecord = false;
    // The question is answered once: a failed delete says why on the page.
    d.deleteRetriesInPlace = false;
    return d;
}

// The calls that name the student in a JSON body of texts.
RecordCall operation(const char *name, qint64 timeoutMs)
{
    RecordCall call;
    // Reading and deleting a student go to the same path, and the `operation` text in the body
    // tells them apart: "get_student" or "delete_student". The callers add the answer key and the
    // texts.
    call.shape = CallShape::post(QStringLiteral("/institute/student_operations"), timeoutMs, CallShape::Body::Json);
    call.sends = {RecordSend::fixed("operation", QString::fromLatin1(name)), RecordSend::userId(),
                  RecordSend::userEmail("email"), RecordSend::id("student_id")};
    return call;
}

// The order matters in places. `kind.fields` must be set before the forms are made, since they
// take their fields from it; `kind.list` must be finished before the picker's list copies it; and
// `kind.noun` must be set before the delete's time-out text uses it.
RecordKind build()
{
    RecordKind kind;
    kind.noun = QStringLiteral("student");
    kind.keys = Students::keys();
    kind.fields = catalogue();
    kind.titleKey = QStringLiteral("name");
    kind.missingTitle = QStringLiteral("Unknown");
    kind.summary = {{QStringLiteral("Roll No"), QStringLiteral("roll_number")},
                    {QStringLiteral("Father's Name"), QStringLiteral("father_name")},
                    {QStringLiteral("Batch Time"), QStringLiteral("batch_time")}};
    kind.summaryMissing = QStringLiteral("—");
    // Searching is left to the back end, so the list and picker calls send the search text along.
    kind.search = RecordKind::Search::BackEnd;
    kind.searchKeys = {QStringLiteral("name"), QStringLiteral("roll_number")};
    // The reminder days always follow the fee duration, whoever sends.
    kind.derive = [](QHash<QString, QString> &values) {
        // Without a duration among the values nothing is touched, so a partial set does not gain
        // reminder days it never had. With one, any `days_before` already there is replaced: "6
        // months" gives "180", whatever was entered.
        if (values.contains(QStringLiteral("course_fee_duration")))
            values.insert(QStringLiteral("days_before"),
                          QString::number(Students::daysBefore(values.value(QStringLiteral("course_fee_duration")))));
    };
    // On the forms the full course is paid in one go, so its status is
    // completed whatever it was left at; a sheet row keeps its own status.
    kind.formDerive = [](QHash<QString, QString> &values) {
        // Other durations leave the status as it was chosen. The duration is trimmed before it is
        // compared, so blanks around "full course fees" do not matter.
        if (values.contains(QStringLiteral("course_fee_duration"))
            && RecordKinds::sameChoice(values.value(QStringLiteral("course_fee_duration")).trimmed(), Students::fullCourse))
            values.insert(QStringLiteral("course_fee_status"), QStringLiteral("completed"));
    };

    RecordFile photo;
    // The picture has two names: a record carries its path under `image_path`, while an upload
    // sends the file as the part `student_image`.
    photo.key = QStringLiteral("image_path");
    photo.part = QStringLiteral("student_image");
    photo.types = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif")};
    photo.fileName = QStringLiteral("student_image.{ext}");
    photo.importFileName = QStringLiteral("student_{ms}_{row}.{ext}");
    photo.address = QStringLiteral("/institute/");
    // That is 5,242,880 bytes. The message for a picture that is too large names the 5 MB itself,
    // so the two have to change together.
    photo.maxBytes = 5 * 1024 * 1024;
    photo.wrongType = QStringLiteral("Please select only JPG, JPEG, PNG, or GIF images");
    // Copies the text as it stands now, so `wrongType` has to be set before this line.
    photo.wrongTypeAtSend = photo.wrongType;
    photo.tooLarge = QStringLiteral("The picture is too large (at most 5 MB)");
    photo.pickFailed = QStringLiteral("Error selecting image: ");
    // Picks the picture from the record's gender; a record with an unknown gender gets the boy
    // picture.
    photo.fallback = [](const QJsonObject &r) { return Students::stockPicture(JsonRead::text(r, "gender")); };
    kind.photo = photo;

    // The admission and the update share this map, which is also the one `toSent` uses, so the
    // names agree wherever a record goes out.
    const QHash<QString, QString> renamed = Students::sentNames();

    // The directory's list.
    kind.list.shape = CallShape::post(QStringLiteral("/institute/get_students2"), kListTimeoutMs);
    kind.list.sends = {RecordSend::userId(), RecordSend::userEmail("email"), RecordSend::search()};
    // The search text goes out as typed, with any blanks around it.
    kind.list.trimSearch = false;
    kind.list.answerKey = QStringLiteral("students");
    kind.list.texts = about("Failed to load students: ", "Failed to load students: ", "Failed to load students. Please try again. ",
                            "Connection timeout. Please try again.");
    // Has to follow the assignment of `texts` above, which replaces the whole set and would undo
    // this wording.
    kind.list.texts.sessionExpired = QStringLiteral("Session expired. Please log in again.");
    kind.list.texts.rateLimited = QStringLiteral("Too many requests. Please wait before searching again.");

    // The edit picker's list: no e-mail; its failures are shown too.
    RecordCall pickerList = kind.list;
    // The copy keeps the list's path, time limit, answer key and session text; only what differs
    // is set again. Changes made to `kind.list` below this point would not reach the picker.
    pickerList.sends = {RecordSend::userId(), RecordSend::search()};
    pickerList.texts.rateLimited = QStringLiteral("Rate limit exceeded. Please wait a moment.");
    kind.actions.insert(QStringLiteral("pickerList"), pickerList);

    kind.get = operation("get_student", kDetailsTimeoutMs);
    kind.get.answerKey = QStringLiteral("student");
    kind.get.texts = about("Failed to load student details: ", "Failed to load student details. Status: ",
                           "Error loading student details: ", "Connection timeout. Please try again.");
    kind.get.texts.sessionExpired = QStringLiteral("Session expired. Please log in again.");
    kind.get.texts.rateLimited = QStringLiteral("Too many requests. Please wait before trying again.");

    // Asks for the same student as `kind.get`, but is described separately: it waits 15 seconds
    // instead of 20 and words its failures for the edit page.
    RecordCall getForEdit = operation("get_student", kListTimeoutMs);
    getForEdit.answerKey = QStringLiteral("student");
    getForEdit.texts = about("Student not found: ", "HTTP Error: ", "Error loading student details: ",
                             "Request timed out. Please try again.");
    // A 403 is not taken as a lost session here, so being refused one student does not tell the
    // user to log in again.
    getForEdit.texts.forbiddenMeansSessionLoss = false;
    kind.actions.insert(QStringLiteral("getForEdit"), getForEdit);

    kind.create.shape = CallShape::post(QStringLiteral("/institute/submit_student1"), kAdmissionTimeoutMs,
                                      CallShape::Body::Multipart);
    // `values()` names no keys here, whereas the update lists its keys one by one.
    kind.create.sends = {RecordSend::userEmail(), RecordSend::userId(), RecordSend::values()};
    kind.create.renamed = renamed;
    kind.create.texts = about("Error adding student: ", "HTTP Error ", "Error: ", "Error: Request timed out. Please check your connection.");
    // A connection that fails says so in plain words, not the transport's.
    kind.create.texts.networkPrefix = QStringLiteral("Error: Network error. Please check your internet connection.");
    // Keeps the transport's own message from being added after the sentence above, which is
    // complete in itself.
    kind.create.texts.networkDetail = false;
    // Puts "Error: " before the text that `about` left in place, so it must run after `about`, and
    // once: a second run would double the prefix.
    kind.create.texts.answerLost = QStringLiteral("Error: ") + kind.create.texts.answerLost;
    kind.create.texts.forbiddenMeansSessionLoss = false;
    kind.create.success = QStringLiteral("Student added successfully!");

    kind.update.shape = CallShape::post(QStringLiteral("/institute/update_student1"), kFormTimeoutMs, CallShape::Body::Multipart);
    // Same path and body as the plain update; the difference is the time limit, 120 seconds
    // instead of 30, used when a new photo goes along.
    kind.update.withFile = CallShape::post(QStringLiteral("/institute/update_student1"), kUploadTimeoutMs,
                                          CallShape::Body::Multipart);
    // The listed keys are read keys, and `renamed` turns them into the sent names, so "name" goes
    // out as "student_name". The list covers the whole of `keys()` today; a key added there must
    // be added here too, or an update would leave it out. `existing_image` passes on the stored
    // path of the present picture.
    kind.update.sends = {RecordSend::id("id"), RecordSend::userId(),
                         RecordSend::values({"name", "roll_number", "father_name", "date_of_birth", "gender", "address",
                                             "city", "pincode", "email", "phone", "home_phone", "teacher_name",
                                             "batch_time", "course_name", "batch_days", "joining_date",
                                             "course_fee_duration", "fee_amount", "course_fee_status", "fee_notes",
                                             "days_before"}),
                         RecordSend::stored("existing_image", "image_path")};
    kind.update.renamed = renamed;
    kind.update.texts = about("Error: ", "HTTP Error: ", "Error: ", "Request timed out. Please try again.");
    kind.update.texts.forbiddenMeansSessionLoss = false;
    kind.update.success = QStringLiteral("Student updated successfully!");

    kind.remove = operation("delete_student", kFormTimeoutMs);
    // Its path names no deed ("student_operations"): said to change records.
    kind.remove.shape.changing();
    // The time-out text has no full stop because more words are appended to it below: after a
    // time-out the student may already be deleted, and the user should know that before pressing
    // again. The append must therefore come after this line.
    kind.remove.texts = about("Failed to delete student: ", "Failed to delete student. Status: ", "Error deleting student: ",
                              "Error deleting student: the request timed out");
    kind.remove.texts.sessionExpired = QStringLiteral("Session expired. Please log in again.");
    kind.remove.texts.rateLimited = QStringLiteral("Too many delete requests. Please wait before trying again.");
    // Its second press reads a 404 as done, so it never deletes twice.
    kind.remove.texts.timeout += RecordKinds::mayBeDoneAlready(kind.noun, QStringLiteral("deleted"), QStringLiteral("Delete"));

    // Course completion: the students on offer, and closing one's course.
    FailureTexts completion = about("Failed to load students: ", "HTTP Error: ", "Error loading students: ",
                                    "Connection timeout. Please try again.");
    // These texts are shared by the two completion calls, each of which takes a copy. A 403 is
    // reported as a refusal, not as an expired session.
    completion.forbiddenMeansSessionLoss = false;
    // The %1 stands for the seconds to wait and must stay in the text.
    completion.rateLimitedWaitFormat = QStringLiteral("Rate limit exceeded. Please wait %1 seconds.");
    RecordCall completionList;
    completionList.shape = CallShape::post(QStringLiteral("/institute/complete_students"), kListTimeoutMs);
    completionList.sends = {RecordSend::userId(), RecordSend::search()};
    completionList.trimSearch = false;
    completionList.answerKey = QStringLiteral("students");
    completionList.texts = completion;
    kind.actions.insert(QStringLiteral("completionList"), completionList);

    RecordCall complete;
    complete.shape = CallShape::post(QStringLiteral("/institute/complete_course1"), kListTimeoutMs);
    // The back end's names differ from call to call: the student's id is "studentId" here,
    // "student_id" in `operation` and "id" in the update. The three values are not student keys,
    // so no renaming is set for them.
    complete.sends = {RecordSend::id("studentId"), RecordSend::userId("userid"),
                      RecordSend::values({"status", "completionDate", "remarks"})};
    // Starts from the list's words and replaces the prefixes that speak of loading students, since
    // this call saves something. The time-out, status and rate-limit words stay shared.
    complete.texts = completion;
    complete.texts.refusedPrefix = QStringLiteral("Error: ");
    complete.texts.networkPrefix = QStringLiteral("Error: ");
    complete.texts.unreadablePrefix = QStringLiteral("Error: ");
    complete.success = QStringLiteral("Student marked as complete successfully!");
    kind.actions.insert(QStringLiteral("complete"), complete);

    RecordCall completedList;
    completedList.shape = CallShape::post(QStringLiteral("/institute/completestudentdata1"), kDetailsTimeoutMs);
    // No search text goes out with this call; its records are narrowed afterwards by
    // `CompletedFilter`, with `statusOptions` supplying the statuses to choose from.
    completedList.sends = {RecordSend::userId()};
    completedList.answerKey = QStringLiteral("students");
    completedList.texts = about("Failed to load student data: ", "HTTP Error: ", "Error loading student data: ",
                                "Error loading student data: Connection timeout");
    completedList.texts.sessionExpired = QStringLiteral("User session expired. Please login again.");
    kind.actions.insert(QStringLiteral("completedList"), completedList);

    // The forms hold copies of the catalogue's fields, so a later change to `kind.fields` would
    // not show up in them.
    kind.forms.insert(QStringLiteral("create"), createForm(kind));
    kind.forms.insert(QStringLiteral("edit"), editForm(kind));
    kind.details = details();
    return kind;
}

} // namespace

const RecordKind &kind()
{
    // Built on the first call, once even if several threads ask at the same time, and kept until
    // the program ends, so callers may hold on to the reference. `build` and its helpers must not
    // call `kind()`, as that would enter this initialisation again; the forms are handed the
    // unfinished kind instead.
    static const RecordKind description = build();
    return description;
}

const QStringList &keys()
{
    // A new key starts here: `catalogue` makes its field from this list, and the forms, the
    // details rows and the update's list then name it where it is wanted.
    static const QStringList k{"name",         "roll_number", "father_name", "date_of_birth",       "gender",
                               "address",      "city",        "pincode",     "email",               "phone",
                               "home_phone",   "teacher_name", "batch_time", "course_name",         "batch_days",
                               "joining_date", "course_fee_duration",        "days_before",         "fee_amount",
                               "course_fee_status", "fee_notes"};
    return k;
}

const QHash<QString, QString> &sentNames()
{
    // Holds just the keys whose two names differ; the others pass through unchanged. The sent
    // names must stay distinct from one another and from the unrenamed keys, because `fromSent`
    // turns the table round and two entries with one name would overwrite each other.
    static const QHash<QString, QString> names{{"name", "student_name"},        {"address", "student_address"},
                                               {"city", "city_name"},           {"email", "student_email"},
                                               {"phone", "student_phone"},      {"home_phone", "student_home_number"}};
    return names;
}

QHash<QString, QString> toSent(const QHash<QString, QString> &record)
{
    // A key without another name falls back to itself, so {city, gender} becomes {city_name,
    // gender}. The values are not changed.
    QHash<QString, QString> out;
    for (auto it = record.constBegin(); it != record.constEnd(); ++it)
        out.insert(sentNames().value(it.key(), it.key()), it.value());
    return out;
}

QHash<QString, QString> fromSent(const QHash<QString, QString> &sent)
{
    // The table turned round, sent name to read key: "student_phone" leads back to "phone". A key
    // not found in it, such as "gender", is kept below, so unknown keys are not lost.
    QHash<QString, QString> back;
    for (auto it = sentNames().constBegin(); it != sentNames().constEnd(); ++it)
        back.insert(it.value(), it.key());
    QHash<QString, QString> out;
    for (auto it = sent.constBegin(); it != sent.constEnd(); ++it)
        out.insert(back.value(it.key(), it.key()), it.value());
    return out;
}

const QList<QPair<QString, int>> &durations()
{
    // These names are the stored values as well as the labels, since `durationChoices` uses each
    // for both. Rewording one changes what is sent, and records stored under the old wording no
    // longer match.
    static const QList<QPair<QString, int>> table{{"1 month", 30}, {"2 months", 60}, {"3 months", 90},
                                                  {"6 months", 180}, {"1 year", 365}, {fullCourse, 0}};
    return table;
}

int daysBefore(const QString &duration)
{
    // The name has to match exactly, so "6 months" gives 180. An empty or unknown duration, such
    // as "2 years", falls through to 30.
    for (const auto &[name, days] : durations())
        if (name == duration)
            return days;
    return 30;
}

QString stockPicture(const QString &gender)
{
    // An unknown or missing gender is read as male; "other" takes the girl
    // picture like "female".
    const QString g = gender.trimmed().toLower();
    return g == QLatin1String("female") || g == QLatin1String("other") ? QStringLiteral("/institute/image/girl image.jpg")
                                                                       : QStringLiteral("/institute/image/boy image.jpg");
}

std::optional<QDate> parseDate(const QString &raw)
{
    const QString text = raw.trimmed();
    // Checked before the patterns, so a field left blank or marked "N/A" counts as having no date.
    if (text.isEmpty() || text.compare(QLatin1String("n/a"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    // After the day the text must end or go on with "T" or a blank, so a longer run of digits is
    // not cut down to a date. Month and day need two digits: "2024-3-5" fits neither pattern and
    // gives none.
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:$|[T ])"));
    // Day before month, one or two digits each. The end is left open, so "5/3/2024 10:30" is read
    // as 5 March 2024 and the time is ignored.
    static const QRegularExpression dmy(QStringLiteral("^(\\d{1,2})[-/.](\\d{1,2})[-/.](\\d{4})"));
    if (const auto m = iso.match(text); m.hasMatch()) {
        // A time written in UTC is the local day it falls on.
        if (text.endsWith(QLatin1Char('Z')) || text.contains(QLatin1Char('+'))) {
            // Where local time is five and a half hours ahead, "2024-03-15T20:30:00Z" is 02:00 on
            // 16 March, and the 16th is returned.
            const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
            // If the whole text cannot be read as a moment, the day as written is still used
            // below.
            if (when.isValid())
                return when.toLocalTime().date();
        }
        // QDate does not roll an impossible day over but is invalid, so "2024-02-30" gives none.
        const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
    }
    if (const auto m = dmy.match(text); m.hasMatch()) {
        // The captures are taken in reverse, as QDate wants year, month, day. "31-04-2024" asks
        // for 31 April and gives none, and so does "03/15/2024", whose month would be 15.
        const QDate day(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
    }
    return std::nullopt;
}

QStringList statusOptions(const RecordList &records)
{
    QSet<QString> seen;
    for (qsizetype i = 0; i < records.size(); ++i) {
        // A record without a readable status becomes an empty text and is skipped below. Trimming
        // and lower case come before the set, so " Completed " and "completed" count as one
        // option.
        const QString status = JsonRead::textForm(records.field(i, u"completion_status")).value_or(QString()).trimmed().toLower();
        if (!status.isEmpty() && status != QLatin1String("n/a"))
            seen.insert(status);
    }
    // A QSet has no fixed order; sorting the list keeps the options in the same order from one
    // call to the next.
    QStringList out(seen.begin(), seen.end());
    std::sort(out.begin(), out.end());
    return out;
}

bool CompletedFilter::accepts(const QJsonObject &record) const
{
    // An empty status lets each record through to the date check. The record's status is brought
    // to the form `statusOptions` returns, so "completed" chosen there also finds a record stored
    // as " Completed ".
    if (!status.isEmpty() && JsonRead::text(record, "completion_status").trimmed().toLower() != status)
        return false;
    // Leaves before the date is read, so without bounds a record with no readable completion date
    // is kept.
    if (!from && !to)
        return true;
    const std::optional<QDate> day = parseDate(JsonRead::text(record, "completion_date"));
    if (!day)
        return false;
    // A missing bound leaves that side open, and both bounds count: with `from` and `to` on
    // 2024-03-15, records of that one day are accepted.
    return (!from || *day >= *from) && (!to || *day <= *to);
}

QString statusLabel(const QString &status)
{
    // Changes the first letter alone, so "not coming" becomes "Not coming" and capitals further on
    // are kept.
    return status.isEmpty() ? status : status.left(1).toUpper() + status.mid(1);
}

} // namespace Students
