// Gym members as a record kind: what the member screens are made of.
#include "gym_member.h"
#include "member_kinds.h"

#include "core/json_read.h"

namespace GymMembers {

namespace {

using K = RecordFieldKind;

// The words of the member calls: the screen's prefix before a time-out,
// a network failure or an unreadable answer, and before the answer's own
// reason when it says no. A 403 is no lost session unless a call says so.
FailureTexts about(const QString &errorPrefix, const QString &refusedPrefix)
{
    // The session text is the same for all member calls; the two prefixes are what differs from
    // call to call.
    FailureTexts texts = MemberKinds::texts(QStringLiteral("Session expired. Please login again."), errorPrefix, refusedPrefix);
    // get, update and remove set this back to true on their own texts, after this function has
    // run.
    texts.forbiddenMeansSessionLoss = false;
    return texts;
}

// A 429 fixed in the screen's words, never the answer's.
FailureTexts fixedRateLimit(FailureTexts texts, const QString &text)
{
    // The texts come in by value and go back changed, so these helpers can be wrapped around
    // about() in one expression.
    texts.rateLimited = text;
    texts.rateLimitedFromAnswer = false;
    return texts;
}

// A 429 as "Rate limit exceeded: " and the answer's reason.
FailureTexts rateLimitExceeded(FailureTexts texts)
{
    texts.rateLimitedPrefix = QStringLiteral("Rate limit exceeded: ");
    texts.rateLimited = QStringLiteral("Please try again later");
    return texts;
}

// 15 seconds: the two lists, the details, the delete and a completion sent without a photo.
constexpr qint64 kListTimeoutMs = 15000;
// 30 seconds: the edit form's load and the update.
constexpr qint64 kFormTimeoutMs = 30000;
// A photo makes a call an upload: it gets the upload limit.
constexpr qint64 kUploadTimeoutMs = 120000;

// Each choice carries the reminder_days text that goes with it, so "1_year" brings "365" and
// "custom" an empty text. Types and days come from membershipTypes(); a type added there appears
// here by itself.
QList<RecordChoice> membershipChoices()
{
    QList<RecordChoice> out;
    for (const MembershipType &t : GymMembers::membershipTypes())
        out.append({t.value, t.label, {{QStringLiteral("reminder_days"), t.reminderDays}}});
    return out;
}

// The completion form of a self-registration offers no three-month type.
QList<RecordChoice> completionChoices()
{
    // The days in these labels are plain text, while the days filled in come from
    // reminderDaysFor(). A change to a type's days in membershipTypes() therefore has to be
    // repeated in the label here, or the form would show one number and fill in another.
    const QList<QPair<QString, QString>> labels{{"1_month", "1 Month (30 days)"},
                                                {"2_months", "2 Months (60 days)"},
                                                {"6_months", "6 Months (183 days)"},
                                                {"1_year", "1 Year (365 days)"},
                                                {"custom", "Custom"}};
    QList<RecordChoice> out;
    // value_or() covers a value that membershipTypes() does not list: its choice would carry empty
    // reminder days.
    for (const auto &[value, label] : labels)
        out.append({value, label, {{QStringLiteral("reminder_days"), GymMembers::reminderDaysFor(value).value_or(QString())}}});
    return out;
}

// Starts with a plain field for every key of GymMember::keys() and then gives some of them a kind
// of their own. Keys without a set() line, such as member_name, city and trainer_name, stay plain.
// The forms take their fields from this list by key, so a kind or choice set here holds for all of
// them unless a form overrides it.
QList<RecordField> catalogue()
{
    QList<RecordField> fields = RecordKinds::plainFields(GymMember::keys());
    // Works on the list above, which is the one returned, so it has to be made after plainFields()
    // has filled that list.
    const RecordKinds::FieldSetter set{fields};
    set("date_of_birth", K::Date);
    set("gender", K::Choice).offering({{"male", "Male", {}}, {"female", "Female", {}}, {"other", "Other", {}}});
    set("email", K::Email);
    set("phone", K::Phone);
    set("emergency_contact", K::Phone);
    set("pincode", K::Number).takenAsTyped();
    set("workout_time", K::Time);
    set("joining_date", K::Date);
    set("membership_type", K::Choice).offering(membershipChoices());
    set("reminder_days", K::Number);
    set("membership_fee", K::Money);
    set("health_notes", K::MultiLine);
    return fields;
}

// Lays out the form for a new member as one grid. Labels, hints, required marks and starting
// values are given here, while the kind of each field comes from catalogue() through kind.use().
RecordForm createForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("New Member");
    form.icon = 0xe7fe; // person add
    // Names the fields marked true below: member_name, phone and city. The sentence is fixed text,
    // so it has to be changed together with those marks.
    form.requiredMessage = QStringLiteral("Member Name, City, and Phone are required fields.");
    form.pickerHints = false; // the date and time fields are blank while empty
    form.photo = RecordForm::Photo::InGrid;
    // Beside Member Name and Father Name; a camera over "Add Photo" while empty.
    form.photoRows = 2;
    form.photoMark = 0xe412; // photo camera
    form.photoSize = 104;
    form.photoPicked = QStringLiteral("Image selected successfully");
    form.checkPhotoAtSend = true;
    form.submit = QStringLiteral("Add Member");
    form.busy = QStringLiteral("Adding…");
    form.clear = QStringLiteral("Clear Form");
    form.cleared = QStringLiteral("Form cleared");
    // One column below 600 wide windows, else pairs.
    form.columnsByPage = true;
    form.twoColumnsFrom = 600;
    // Wider than any real window, so the form stays at two columns at most.
    form.threeColumnsFrom = 100000;
    form.maxWidth = 980;
    RecordSection all;
    // The ranges move with the calendar: a birth date runs from 1900 to today, and a joining date
    // from today to the first day of 2100. The "30" of reminder_days is the number
    // membershipTypes() holds for "1_month", the value given to membership_type just before it, so
    // the two belong together.
    all.fields = {
        kind.use("member_name", "Member Name", 1, true, "Enter member full name"),
        kind.use("father_name", "Father Name (optional)", 1, false, "Enter father name"),
        kind.use("date_of_birth", "Date of Birth (optional)")
            .between(RecordDay::on(1900, 1, 1), RecordDay::today())
            .opening(RecordDay::on(2000, 1, 1)),
        kind.use("gender", "Gender").sending("male"),
        kind.use("email", "Email (optional)", 1, false, "Enter email address"),
        kind.use("phone", "Phone", 1, true, "Enter phone number"),
        kind.use("emergency_contact", "Emergency Contact (optional)", 99, false, "Enter emergency contact number"),
        kind.use("address_line1", "Home/house Number(optional)", 1, false, "Enter house number"),
        kind.use("address_line2", "Street Name/Number(optional)", 1, false, "Enter street name"),
        kind.use("landmark", "Near By /Landmark(optional)", 1, false, "Enter landmark"),
        kind.use("city", "City", 1, true, "Enter city"),
        kind.use("pincode", "Pincode(optional)", 1, false, "Enter pincode"),
        kind.use("trainer_name", "Trainer Name", 1, false, "Enter trainer name").sending("self").starting("self"),
        kind.use("workout_time", "Workout Time"),
        kind.use("joining_date", "Joining Date").between(RecordDay::today(), RecordDay::on(2100, 1, 1)).startingToday(),
        kind.use("membership_type", "Membership Type").sending("1_month"),
        kind.use("reminder_days", "Reminder Days", 1, false, "Enter reminder days").sending("30").starting("30"),
        kind.use("membership_fee", "Membership Fee", 99, false, "Enter membership fee"),
        kind.use("health_notes", "Health Notes(optional)", 99, false, "Enter health notes"),
    };
    // One section without a title, so all fields share a single grid.
    form.sections = {all};
    return form;
}

// Lays out the form for an existing member in titled sections. The personal, contact and address
// parts come from MemberKinds; the membership and health parts are written out here.
RecordForm editForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("Update Member Details");
    form.icon = 0xeb43; // fitness centre
    // The last three names match the true marks in the membership section below; name, city and
    // phone belong to the sections MemberKinds builds.
    form.requiredMessage =
        QStringLiteral("Member Name, City, Phone, Joining Date, Reminder Days and Membership Fee are required fields.");
    // Called before the caption and mark are set below, so that those lines have the last word
    // over anything it puts there.
    MemberKinds::editPhotoRow(form, QStringLiteral("JPG or PNG, square photos look best"));
    // A person in the empty tile, no words under it.
    form.photoCaption.clear();
    form.photoMark = 0xe7fd; // person
    form.submit = QStringLiteral("✔  Update Member");
    form.busy = QStringLiteral("Updating member…");
    // The window's width decides, as on a phone: columns and the compact page.
    form.columnsByPage = true;
    form.compactBelow = 600;
    // Kept in a variable because date_of_birth has to be adjusted before the section is moved into
    // the form; after that move it must not be read again.
    RecordSection personal = MemberKinds::personalSection(kind, kind.use("gender", "Gender"));
    // Both date pickers open on today, whatever the field holds.
    for (RecordField &field : personal.fields)
        if (field.key == QLatin1String("date_of_birth"))
            field.openingOnToday();
    // joining_date sets no range here. A stored joining date usually lies in the past and would
    // fall outside the range of createForm(), which starts today.
    form.sections = {
        std::move(personal),
        MemberKinds::contactSection(kind),
        MemberKinds::addressSection(kind),
        {"Membership & Training", "Plan, schedule and fees", 0xeb43, // fitness centre
         {kind.use("trainer_name", "Trainer Name"), kind.use("workout_time", "Workout Time"),
          kind.use("joining_date", "Joining Date", 1, true).openingOnToday(), kind.use("membership_type", "Membership Type"),
          kind.use("reminder_days", "Reminder After (Days)", 1, true),
          kind.use("membership_fee", "Membership Fee", 1, true).amountShownAsStored()}},
        {"Health Notes", "Conditions, injuries or allergies to be aware of", 0xe548, // hospital
         {kind.use("health_notes", "Health Notes", 99)}},
    };
    return form;
}

// The small form on each self-registration's card.
RecordForm completionForm(const RecordKind &kind)
{
    // The form has no title, submit text or required fields of its own; it holds just the values a
    // self-registration still needs to become a member.
    RecordForm form;
    form.pickerHints = false; // the date and time fields are blank while empty
    // Pairs only in a form wider than 600, whatever the window's margins.
    form.twoColumnsFrom = 601;
    // As in createForm(), a width no window reaches, which rules out three columns.
    form.threeColumnsFrom = 100000;
    RecordSection all;
    // These six keys are the ones selfComplete lists in build(), so a field added here needs its
    // key there as well. joining_date may go back to 2000, unlike in createForm(), where it starts
    // today. The five completion choices take the place of the six from catalogue(), and the
    // starting "30" is the number of days for the starting "1_month".
    all.fields = {
        kind.use("trainer_name", "Trainer Name"),
        kind.use("workout_time", "Workout Time"),
        kind.use("joining_date", "Joining Date").between(RecordDay::on(2000, 1, 1), RecordDay::on(2100, 1, 1)).startingToday(),
        kind.use("membership_type", "Membership Type").offering(completionChoices()).starting("1_month"),
        kind.use("reminder_days", "Reminder After (Days)").starting("30"),
        kind.use("membership_fee", "Membership Fee (₹)"),
    };
    form.sections = {all};
    return form;
}

// Describes the details page and the delete dialogs. A row names either a key, whose text is shown
// as stored, or a function that makes its text from the whole record. The functions work on raw
// JSON, so this needs no RecordKind and can be built before the kind is finished.
RecordDetails details()
{
    RecordDetails d;
    d.title = QStringLiteral("Member Details");
    d.icon = 0xe7fd; // person
    d.skeletonRows = {4, 3, 5};
    d.skeletonBar = true;
    d.skeletonButton = true;
    d.photoSize = 120;
    // Makes a reader for one key. The reader holds its own copy of the key, so it can be stored in
    // the details and run long after this function has returned.
    const auto text = [](const char *key) { return [k = QString::fromLatin1(key)](const QJsonObject &r) { return JsonRead::text(r, k); }; };
    // Two lines without label or key, made by functions alone: the membership in words and the
    // trainer.
    d.profile = {
        {{}, {}, [](const QJsonObject &r) { return GymMembers::membershipDisplay(JsonRead::text(r, "membership_type")); }},
        {{}, {}, [](const QJsonObject &r) {
             const QString trainer = JsonRead::text(r, "trainer_name");
             // Without this check a member with no trainer would show a bare "Trainer: ".
             return trainer.isEmpty() ? QString() : QStringLiteral("Trainer: ") + trainer;
         }},
    };
    d.deleteButton = QStringLiteral("Delete Member");
    d.deleteMark = true;
    // fullAddress() takes a GymMember, not JSON, so the record is converted first. value() needs
    // no check because fromJson() has no failing path.
    const auto member = [](const QJsonObject &r) { return GymMember::fromJson(r).value(); };
    // The rows that add words to a value or reformat it return an empty text for an empty value.
    // The address is the exception: fullAddress() answers "Not provided" when both lines and the
    // landmark are empty.
    d.sections = {
        {"Personal Information",
         {{"Gender", {}, [](const QJsonObject &r) {
               const QString g = JsonRead::text(r, "gender");
               return g.isEmpty() ? QString() : GymMembers::genderDisplay(g);
           }},
          {"Father's Name", "father_name", {}},
          {"Date of Birth", "date_of_birth", {}},
          {"Email", "email", {}},
          {"Phone", "phone", {}},
          {"Emergency Contact", "emergency_contact", {}}},
         false},
        {"Address Information",
         {{"Address", {}, [member](const QJsonObject &r) { return GymMembers::fullAddress(member(r)); }},
          {"City", "city", {}},
          {"Pincode", "pincode", {}}},
         false},
        {"Membership Information",
         {{"Joining Date", "joining_date", {}},
          {"Membership Type", {}, [](const QJsonObject &r) {
               const QString t = JsonRead::text(r, "membership_type");
               return t.isEmpty() ? QString() : GymMembers::membershipDisplay(t);
           }},
          {"Membership Fee", {}, [](const QJsonObject &r) {
               const QString fee = JsonRead::text(r, "membership_fee");
               return fee.isEmpty() ? QString() : GymMembers::feeDisplay(fee);
           }},
          {"Reminder Days", {}, [](const QJsonObject &r) {
               const QString days = JsonRead::text(r, "reminder_days");
               // The suffix is added to a filled value only; on an empty one it would stand alone
               // as " days before expiry".
               return days.isEmpty() ? QString() : days + QStringLiteral(" days before expiry");
           }},
          {"Workout Time", "workout_time", {}},
          {"Trainer", "trainer_name", {}}},
         false},
        {"Health Notes", {{"Health Notes", {}, text("health_notes")}}, true},
    };
    d.confirmTitle = QStringLiteral("Confirm Delete");
    d.confirmNamesRecord = false;
    d.deletingRing = true;
    // The 30 days and the name "Deleted Data" are repeated in deletedText and deletedNote below,
    // so a change of wording or period has to be made in all of them.
    d.confirmText = QStringLiteral(
        "Are you sure you want to delete this member?\n\nThe member will be moved to \"Deleted Data\" in Customer "
        "Support and can be restored within 30 days. After 30 days, it will be permanently deleted.");
    d.deletedTitle = QStringLiteral("Member Deleted");
    d.deletedIcon = 0xe86c; // check circle
    d.deletedIconColor = QColor(0x4C, 0xAF, 0x50);
    d.deletedOkWide = true;
    d.deletedStays = true;
    d.deletedText = QStringLiteral("The member has been moved to \"Deleted Data\".");
    d.deletedNote = QStringLiteral("ℹ  You can restore this data within 30 days from the \"Deleted Data\" section in "
                                   "Customer Support. After 30 days, it will be permanently deleted.");
    return d;
}

// Puts the whole description together: first keys, fields and photo, then the calls, and last the
// forms and details. The order matters, because the forms look up their fields in the kind and
// getForEdit is copied from a completed get.
RecordKind build()
{
    RecordKind kind;
    kind.noun = QStringLiteral("member");
    kind.keys = GymMember::keys();
    kind.fields = catalogue();
    kind.titleKey = QStringLiteral("member_name");
    // Stands in as the title of a record whose member_name is empty.
    kind.missingTitle = QStringLiteral("No Name");
    kind.summary = {{QStringLiteral("Father:"), QStringLiteral("father_name")},
                    {QStringLiteral("Trainer:"), QStringLiteral("trainer_name")},
                    {QStringLiteral("Time:"), QStringLiteral("workout_time")}};
    kind.search = RecordKind::Search::BackEnd;
    kind.searchKeys = {QStringLiteral("member_name"), QStringLiteral("father_name"), QStringLiteral("trainer_name")};

    RecordFile photo = MemberKinds::photo(QStringLiteral("/institute/gymmember_image/"));
    // Set on the local before it is copied into kind.photo; set afterwards, it would not reach the
    // kind. The picture is chosen from the record's gender, and a record without one gets the
    // picture for values other than "male".
    photo.fallback = [](const QJsonObject &r) { return GymMembers::stockPicture(JsonRead::text(r, "gender")); };
    kind.photo = photo;

    const auto multipart = MemberKinds::upload;

    // The wrappers run from the inside out: about() makes the texts, then fixedRateLimit()
    // replaces what they say on a 429.
    kind.list = MemberKinds::listing("/institute/get_members1", kListTimeoutMs,
                                     fixedRateLimit(about("Error loading members: ", "Failed to load members: "),
                                                    "Rate limit exceeded. Please wait before trying again."),
                                     true);

    kind.get.shape = CallShape::post(QStringLiteral("/institute/get_member_details1"), kListTimeoutMs);
    kind.get.sends = {RecordSend::id("member_id"), RecordSend::userEmail()};
    kind.get.answerKey = QStringLiteral("member");
    kind.get.texts = fixedRateLimit(about("Error loading member details: ", "Failed to load member details: "),
                                    "Too many requests. Please wait a moment and try again.");
    // Has to follow the assignment of texts, which replaces the whole set and with it the false
    // that about() puts here.
    kind.get.texts.forbiddenMeansSessionLoss = true;

    // The edit form loads with its own words and time limit; a 403 there is
    // no lost session.
    RecordCall getForEdit = kind.get;
    // The copy shares path, sent values and answer key with kind.get, and later changes to
    // kind.get would not reach it. Replacing its texts as a whole also brings
    // forbiddenMeansSessionLoss back to false.
    getForEdit.shape.timeoutMs = kFormTimeoutMs;
    getForEdit.texts = fixedRateLimit(about("Error loading member data: ", "Failed to load member data: "),
                                      "Too many requests. Please wait a moment and try again.");
    kind.actions.insert(QStringLiteral("getForEdit"), getForEdit);

    // There is one shape for both cases, so a new member waits up to 120 seconds with or without a
    // photo.
    kind.create.shape = multipart("/institute/submit_member1", kUploadTimeoutMs);
    kind.create.sends = {RecordSend::userEmail(), RecordSend::userId(), RecordSend::values()};
    kind.create.texts = rateLimitExceeded(about("Error: ", "Error adding member: "));
    // Replaces the time-out text entirely, where remove and selfComplete add a sentence to theirs.
    kind.create.texts.timeout = QStringLiteral("Error: the request timed out. Please try again.");
    kind.create.success = QStringLiteral("Member added successfully!");

    kind.update.shape = multipart("/institute/update_member1", kFormTimeoutMs);
    // With a photo or without, an update waits as long as the form's load.
    kind.update.withFile = multipart("/institute/update_member1", kFormTimeoutMs);
    // The stored member_image goes out under the name existing_image, so the request names the
    // present photo even when a new file comes with it.
    kind.update.sends = {RecordSend::id("member_id"), RecordSend::userId(), RecordSend::userEmail(),
                         RecordSend::values(), RecordSend::stored("existing_image", "member_image")};
    kind.update.texts = fixedRateLimit(about("Error updating member: ", "Error updating member: "),
                                       "Too many update requests. Please wait a moment and try again.");
    // This and the next line adjust the texts just assigned, so they have to stay below that
    // assignment.
    kind.update.texts.forbiddenMeansSessionLoss = true;
    kind.update.texts.forbidden = QStringLiteral("Invalid session. Please login again.");
    kind.update.success = QStringLiteral("Member updated successfully!");
    kind.update.changesKey = QStringLiteral("changes");
    // The leading blank parts this from the success text: "Member updated successfully! Updated: "
    // and then the changes from the answer.
    kind.update.changesPrefix = QStringLiteral(" Updated: ");

    kind.remove.shape = CallShape::post(QStringLiteral("/institute/delete_member_api1"), kListTimeoutMs);
    kind.remove.sends = {RecordSend::userId(), RecordSend::id("member_id")};
    kind.remove.texts = about("Error deleting member: ", "Failed to delete member: ");
    // Sets the words alone. rateLimitedFromAnswer stays as MemberKinds::texts() left it, whereas
    // fixedRateLimit() would switch it off too.
    kind.remove.texts.rateLimited = QStringLiteral("Too many requests. Please wait a moment and try again.");
    kind.remove.texts.forbiddenMeansSessionLoss = true;
    // No answer in time: the back end may have done it all the same. A second
    // press reads a 404 as done, so it never deletes twice.
    kind.remove.texts.timeout += RecordKinds::mayBeDoneAlready(QStringLiteral("member"), QStringLiteral("deleted"), QStringLiteral("Delete"));

    // The list and the completion below use the same path; the completion adds the fixed
    // submit_member "true" and the id of the registration.
    kind.actions.insert(QStringLiteral("selfList"),
                        MemberKinds::listing("/institute/gymself_mobile1", kListTimeoutMs,
                                             rateLimitExceeded(about("Error loading pre-registered members: ",
                                                                     "Failed to load pre-registered members: ")),
                                             false));

    // The photo chosen on a card goes with the completion, as a file part.
    RecordCall selfComplete;
    // Without a photo this is a plain post with 15 seconds; with one, withFile takes over as an
    // upload with 120. An update, by contrast, is an upload in both cases.
    selfComplete.shape = CallShape::post(QStringLiteral("/institute/gymself_mobile1"), kListTimeoutMs);
    selfComplete.withFile = multipart("/institute/gymself_mobile1", kUploadTimeoutMs);
    // The id goes out as pre_member_id, not member_id, because the record is still a registration.
    // The values are limited to the six fields of completionForm(), so the name, phone and other
    // details already on the card are not sent again.
    selfComplete.sends = {RecordSend::userId(), RecordSend::userEmail(), RecordSend::id("pre_member_id"),
                          RecordSend::fixed("submit_member", "true"),
                          RecordSend::values({"trainer_name", "workout_time", "joining_date", "membership_type",
                                              "reminder_days", "membership_fee"})};
    // Assigned before the time-out text is extended below; the other way round, the added sentence
    // would be lost.
    selfComplete.texts = rateLimitExceeded(about("Error submitting member: ", "Failed to add member: "));
    // Pressed again, the list is read first: still waiting, it is sent; gone, nothing is.
    selfComplete.texts.timeout += RecordKinds::mayBeDoneAlready(QStringLiteral("member"), QStringLiteral("added"), QStringLiteral("Add"));
    kind.actions.insert(QStringLiteral("selfComplete"), selfComplete);

    // Comes last, since the forms draw on kind.fields. They are passed as functions that take the
    // kind, while details() needs none and is passed already built.
    MemberKinds::finish(kind, createForm, editForm, completionForm, details());
    return kind;
}

} // namespace

const RecordKind &kind()
{
    // Built on the first call and shared from then on, so the reference stays good for the rest of
    // the run. Nothing that build() runs may call kind(), and so not photoPath() either: entering
    // this initialisation again before it ends is undefined behaviour. The functions stored in the
    // kind may do so, as they run later.
    static const RecordKind description = build();
    return description;
}

} // namespace GymMembers
