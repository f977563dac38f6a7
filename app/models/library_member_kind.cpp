// Library members as a record kind.
#include "library_member.h"
#include "member_kinds.h"

#include "core/json_read.h"

#include <QDateTime>

namespace LibraryMembers {

namespace {

using K = RecordFieldKind;

// A member call's words: its prefix before a time-out, a lost connection or
// an unreadable answer, and before the answer's own reason when it says no.
// A 401 always ends the session, on every member screen.
// The self-registration calls word a lost session "login".
const QString kLogInAgain = QStringLiteral("Session expired. Please log in again.");
const QString kLoginAgain = QStringLiteral("Session expired. Please login again.");

// Adds to the shared member texts the words for a 429, which differ between calls. The session
// text comes last here and has a default, while MemberKinds::texts() takes it first.
FailureTexts wording(const QString &errorPrefix, const QString &refusedPrefix, const QString &rateLimited,
                     const QString &sessionExpired = kLogInAgain)
{
    FailureTexts texts = MemberKinds::texts(sessionExpired, errorPrefix, refusedPrefix);
    texts.rateLimited = rateLimited;
    // Turned off so that the text passed in by the caller stands for a 429, whatever the answer
    // itself says.
    texts.rateLimitedFromAnswer = false;
    return texts;
}

// Used when a member is added or updated; reading one member and deleting one use kLater, and the
// listing passes its own text.
const QString kWait = QStringLiteral("Too many requests. Please wait a moment and try again.");
// The self-registration calls name a 429 by its status, as any other.
const QString kStatus429 = QStringLiteral("HTTP Error: 429");
const QString kLater = QStringLiteral("Too many requests. Please try again later.");

constexpr qint64 kCreateTimeoutMs = 60000;
// Not only for the listing: loading one member, an update without a photo and the delete run under
// it too.
constexpr qint64 kListTimeoutMs = 30000;
constexpr qint64 kSelfTimeoutMs = 15000;
// A photo makes a call an upload: it gets the upload limit.
constexpr qint64 kUploadTimeoutMs = 120000;

// The one table behind the plan choices, reminderDaysFor() and subscriptionDisplay(), so a new
// plan is added here and nowhere else. Codes are lower-case words with one space between them,
// which subscriptionDisplay() relies on. "custom" stays out because it has no days of its own.
const QList<QPair<QString, QString>> &subscriptions()
{
    static const QList<QPair<QString, QString>> all{{"one month", "30"},  {"two months", "60"}, {"three months", "90"},
                                                    {"six months", "180"}, {"one year", "365"}};
    return all;
}

// Pairs each value with the label at the same place, or with itself when there is none.
// choices({"male"}, {"Male"}) sends "male" and shows "Male"; choices({"Male"}) uses "Male" for
// both. Labels beyond the last value are ignored.
QList<RecordChoice> choices(const QStringList &values, const QStringList &labels = {})
{
    QList<RecordChoice> out;
    for (int i = 0; i < values.size(); ++i)
        out.append({values[i], i < labels.size() ? labels[i] : values[i], {}});
    return out;
}

// Choosing a subscription fills in its reminder days; "custom" leaves them
// to be typed. The self-registration card names them in sentence case
// ("One month"), the other forms word by word ("One Month").
QList<RecordChoice> subscriptionChoices(bool sentenceCase = false)
{
    QList<RecordChoice> out;
    // Only the label depends on sentenceCase; the value stays the table's code. "six months" is
    // labelled "Six months" or "Six Months", and picking it puts 180 into reminder_days.
    for (const auto &[code, days] : subscriptions())
        out.append({code, sentenceCase ? code.left(1).toUpper() + code.mid(1) : LibraryMembers::subscriptionDisplay(code),
                    {{QStringLiteral("reminder_days"), days}}});
    // Carries no reminder_days of its own, so picking it does not replace the days already in the
    // field.
    out.append({QStringLiteral("custom"), QStringLiteral("Custom"), {}});
    return out;
}

// Self-registrations take one of these, each with its usual fee.
QList<RecordChoice> selfMembershipChoices()
{
    // The fee is put into membership_fee when the type is picked. The first row has to agree with
    // the starting values in completionForm(), "student" and "1000", or the card would open with a
    // fee that is not its type's.
    const QList<std::tuple<QString, QString, QString>> all{{"student", "Student", "1000"},
                                                          {"regular", "Regular", "2000"},
                                                          {"premium", "Premium", "5000"},
                                                          {"family", "Family", "0"},
                                                          {"senior", "Senior", "1500"}};
    QList<RecordChoice> out;
    for (const auto &[value, label, fee] : all)
        out.append({value, label, {{QStringLiteral("membership_fee"), fee}}});
    return out;
}

// The member's text values in one list, used for kind.keys and for the fields of catalogue(). The
// photo is not among them, since it travels as a file.
const QStringList &memberKeys()
{
    static const QStringList keys{"member_name", "father_name", "date_of_birth", "gender", "address_line1",
                                  "address_line2", "landmark", "city", "pincode", "email", "phone",
                                  "emergency_contact", "membership_type", "table_number", "joining_date",
                                  "subscription_type", "reminder_days", "membership_fee"};
    return keys;
}

// Sets the field kinds, ranges and starting values that the forms share. A form may override them
// on its own copy, as editForm() does for gender, joining date and membership type, without
// touching what is set here.
QList<RecordField> catalogue()
{
    QList<RecordField> fields = RecordKinds::plainFields(memberKeys());
    // Works on `fields` directly, and each call hands back the field, which is what lets the
    // settings be chained.
    const RecordKinds::FieldSetter set{fields};
    set("date_of_birth", K::Date).between(RecordDay::on(1900, 1, 1), RecordDay::today()).opening(RecordDay::on(2000, 1, 1));
    set("gender", K::Choice).offering(choices({"Male", "Female", "Other"}));
    set("pincode", K::Number);
    set("email", K::Email);
    set("phone", K::Phone);
    set("emergency_contact", K::Phone);
    set("membership_type", K::Choice)
        .offering(choices({"Student", "Regular", "Premium", "Family", "Senior Citizen"}));
    set("joining_date", K::Date).between(RecordDay::today(), RecordDay::on(2100, 1, 1)).startingToday();
    set("subscription_type", K::Choice).offering(subscriptionChoices()).starting("one month");
    // A plan's days are the plan's; only "custom" days are typed.
    RecordField &days =
        set("reminder_days", K::Number).starting("30").sending("30").lockedUnless("subscription_type", "custom");
    // At least one day is needed, unlike a count that may be zero. The plans' own days, 30 to 365,
    // all meet this.
    days.wholeFrom = 1;
    days.invalid = QStringLiteral("Reminder days must be a whole number of at least 1");
    set("membership_fee", K::Money).sending("0");
    return fields;
}

// The form for adding a member. It shows every key of memberKeys() once, so a key added there
// needs a line in one of the sections below.
RecordForm createForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("New Library Member");
    form.icon = 0xe7fe; // person add
    form.requiredMessage = QStringLiteral("Member Name and City are required fields.");
    form.trimRequired = true;
    form.trimSent = true;
    form.photo = RecordForm::Photo::Row;
    form.photoSize = 120;
    form.photoTitle = QStringLiteral("Register New Member");
    form.photoHint = QStringLiteral("Fill in the details below to add a new library member.");
    // The box says "Add Photo" itself: no second button beside it.
    form.checkPhotoAtSend = true;
    form.submit = QStringLiteral("Add Member");
    form.busy = QStringLiteral("Adding…");
    form.clear = QStringLiteral("Clear Form");
    form.cleared = QStringLiteral("Form cleared");
    form.maxWidth = 1100;
    // Member name and city are the two fields marked true, and requiredMessage names the same two.
    // Change them together.
    form.sections = {
        {"Personal Details", {}, 0xe7fd, // person
         {kind.use("member_name", "Member Name", 1, true, "Enter member full name"),
          kind.use("father_name", "Father Name", 1, false, "Enter father name"),
          kind.use("date_of_birth", "Date of Birth", 1, false, "Select date of birth"),
          kind.use("gender", "Gender", 1, false, "Select Gender")}},
        {"Address", {}, 0xe88a, // home
         {kind.use("address_line1", "House No/Name", 1, false, "Enter house number or name"),
          kind.use("address_line2", "Area/Street", 1, false, "Enter area or street name"),
          kind.use("landmark", "Landmark", 1, false, "Enter nearby landmark"),
          kind.use("city", "City", 1, true, "Enter city"), kind.use("pincode", "Pincode", 1, false, "Enter pincode")}},
        {"Contact", {}, 0xe0cf, // contact phone
         {kind.use("email", "Email", 1, false, "Enter email address"),
          kind.use("phone", "Phone", 1, false, "Enter phone number"),
          kind.use("emergency_contact", "Emergency Contact", 1, false, "Enter emergency contact number")}},
        {"Membership", {}, 0xe8f8, // card membership
         {kind.use("membership_type", "Membership Type", 1, false, "Select Membership Type"),
          kind.use("table_number", "Table Number", 1, false, "Enter table number"),
          kind.use("joining_date", "Joining Date", 1, false, "Select joining date"),
          kind.use("subscription_type", "Subscription Type", 1, false, "Select Subscription Type"),
          kind.use("reminder_days", "Reminder Days", 1, false, "Enter custom reminder days"),
          kind.use("membership_fee", "Membership Fee", 1, false, "Enter membership fee amount")}},
    };
    return form;
}

// Takes the personal, contact and address sections from MemberKinds and adds only the library's
// own section. A change to one of the shared sections is therefore made there, not here.
RecordForm editForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("Update Library Member");
    form.icon = 0xe3c9; // edit
    form.requiredMessage =
        QStringLiteral("Member Name, City, Phone, Joining Date and Membership Fee are required fields.");
    form.trimRequired = true;
    form.trimSent = true;
    MemberKinds::editPhotoRow(form, QStringLiteral("JPG, PNG or GIF; large photos are made smaller"));
    // Set after editPhotoRow(), so these two values stand even if that call sets its own.
    form.photoQuality = 70;
    form.photoMaxSide = 800;
    form.submit = QStringLiteral("Update Member");
    // The gender choices replace the catalogue's on this form only: the labels look the same, but
    // the values are in lower case, so an edited member sends "male" where a new one sends "Male".
    form.sections = {
        MemberKinds::personalSection(
            kind, kind.use("gender", "Gender").offering(choices({"male", "female", "other"}, {"Male", "Female", "Other"}))),
        MemberKinds::contactSection(kind),
        MemberKinds::addressSection(kind),
        {"Membership & Library", "Plan, schedule and fees", 0xe8f8,
         {kind.use("table_number", "Table Number"),
          // A member who joined long ago keeps a day the picker can show.
          kind.use("joining_date", "Joining Date", 1, true).between(RecordDay::on(1900, 1, 1), RecordDay::on(2100, 1, 1)),
          kind.use("membership_type", "Membership Type")
              .offering(choices({"student", "faculty", "staff", "guest"}, {"Student", "Faculty", "Staff", "Guest"})),
          kind.use("subscription_type", "Subscription Type"),
          kind.use("reminder_days", "Reminder After (Days)", 1, true),
          kind.use("membership_fee", "Membership Fee", 1, true)}},
    };
    return form;
}

// The small form on each self-registration's card; only the table number
// is checked.
RecordForm completionForm(const RecordKind &kind)
{
    // Sets no title, icon or button texts, unlike the two forms above, as it sits inside a card.
    // `trimRequired` is not set either.
    RecordForm form;
    form.requiredMessage = QStringLiteral("Table number is required");
    // One column up to a width of 600 and two from 601. The threshold for three is far beyond any
    // window, so the card stays at two.
    form.twoColumnsFrom = 601;
    form.threeColumnsFrom = 100000;
    RecordSection all;
    // The card opens on a consistent set: a student with a fee of 1000, joining today, with the
    // catalogue's "one month" and its 30 days. The keys are the same six that selfComplete sends,
    // so a field added here must be added to that call too.
    all.fields = {
        kind.use("table_number", "Table Number", 1, true, "Enter table number"),
        // Marked, though only the table number is checked.
        kind.use("membership_type", "Membership Type *").offering(selfMembershipChoices()).starting("student"),
        kind.use("joining_date", "Joining Date *")
            .between(RecordDay::on(2000, 1, 1), RecordDay::on(2100, 1, 1))
            .startingToday(),
        kind.use("membership_fee", "Membership Fee (₹) *", 1, false, "Fee Amount").starting("1000"),
        kind.use("subscription_type", "Subscription Type *").offering(subscriptionChoices(true)),
        // A plan's days in a box; "custom" opens the field with the days typed last.
        kind.use("reminder_days", "Reminder Days *", 1, false, "Enter custom days")
            .lockedShowing(QStringLiteral("Auto-calculated"), QStringLiteral(" days"))
            .keepingTyped()
            .keeping(QStringLiteral("0-9")),
    };
    form.sections = {all};
    return form;
}

RecordDetails details()
{
    // Describes the page for one member. Rows with a key show that value as stored; rows with a
    // function leave the key empty and work out their text from the record.
    RecordDetails d;
    d.title = QStringLiteral("Library Member Details");
    d.icon = 0xe7fd; // person
    d.skeletonRows = {6, 5, 5};
    d.photoSize = 120;
    // The membership in capitals, "UNKNOWN" for none, on its type's tint.
    const auto membership = [](const QJsonObject &r) {
        // Both the label and its tint go through this, so they cannot disagree. With no type they
        // get "unknown", which shows as "UNKNOWN" on the grey that membershipColors() gives to
        // types it does not know.
        const QString type = JsonRead::text(r, "membership_type").trimmed();
        return type.isEmpty() ? QStringLiteral("unknown") : type;
    };
    // The inner function is captured by value because the details outlive this call; a reference
    // to it would point at a local that is gone.
    d.profile = {{{}, {}, [membership](const QJsonObject &r) { return membership(r).toUpper(); }}};
    d.profileLabel = [membership](const QJsonObject &r) { return LibraryMembers::membershipColors(membership(r)); };
    d.bandActions = true;
    d.sectionsInOneCard = true;
    d.nameBesideFrom = 600;
    d.pairsFrom = 600;
    // The confirmation's words as they are, without a line naming the member.
    d.confirmNamesRecord = false;
    d.deletingRing = true;
    d.cancelWhileDeleting = true;
    d.deleteButton = QStringLiteral("Delete");
    d.editButton = QStringLiteral("Edit Member Details");
    d.sections = {
        {"Personal Information",
         {{"Father's Name", "father_name", {}},
          {"Date of Birth", "date_of_birth", {}},
          {"Gender", {}, [](const QJsonObject &r) {
               // Evens out the two spellings the forms send: "male", "Male" and "MALE" all show as
               // "Male". An empty value stays empty.
               const QString g = JsonRead::text(r, "gender");
               return g.isEmpty() ? g : g.left(1).toUpper() + g.mid(1).toLower();
           }},
          {"Email", "email", {}},
          {"Phone Number", "phone", {}},
          {"Emergency Contact", "emergency_contact", {}}},
         false},
        {"Address Details",
         {{"Address Line 1", "address_line1", {}},
          {"Address Line 2", "address_line2", {}},
          {"Landmark", "landmark", {}},
          {"City", "city", {}},
          {"Pincode", "pincode", {}}},
         false},
        {"Library Information",
         {{"Table Number", "table_number", {}},
          {"Joining Date", "joining_date", {}},
          {"Subscription Type", {}, [](const QJsonObject &r) {
               // No subscription at all is the first plan's.
               const QJsonValue stored = r.value(QLatin1String("subscription_type"));
               // Missing or null is treated apart from empty text: the first two show "One Month",
               // while an empty string stays empty.
               if (stored.isUndefined() || stored.isNull())
                   return LibraryMembers::subscriptionDisplay(QStringLiteral("one month"));
               const QString s = JsonRead::text(r, "subscription_type");
               return s.isEmpty() ? s : LibraryMembers::subscriptionDisplay(s);
           }},
          {"Reminder Days", "reminder_days", {}},
          {"Membership Fee", "membership_fee", {}}},
         false},
    };
    d.missingValue = QStringLiteral("N/A");
    d.confirmTitle = QStringLiteral("Confirm Deletion");
    d.confirmText = QStringLiteral(
        "Are you sure you want to delete this member's record?\n\nThe record will be moved to Deleted Data and can be "
        "restored within 30 days. After 30 days, it will be permanently deleted.");
    d.deletedTitle = QStringLiteral("Member Deleted");
    d.deletedText = QStringLiteral("The member has been moved to deleted data.");
    d.deletedIcon = 0xe86c; // check circle
    d.deletedIconColor = QColor(0x4C, 0xAF, 0x50);
    d.deletedNoteMark = 0xe88e; // info
    d.deletedStays = true;
    d.photoFallbackGrey = true;
    d.deletedNote = QStringLiteral("You can restore this data within 30 days. After 30 days, it will be permanently "
                                   "deleted. Restoration can be done via the \"Deleted Data\" section in Customer "
                                   "Support.");
    return d;
}

// Fills the kind step by step. The fields have to be ready before MemberKinds::finish() at the
// end, which is given the functions that make the forms, and `get` has to be complete before
// getForEdit is copied from it.
RecordKind build()
{
    RecordKind kind;
    kind.noun = QStringLiteral("library member");
    kind.keys = memberKeys();
    kind.fields = catalogue();
    kind.titleKey = QStringLiteral("member_name");
    kind.missingTitle = QStringLiteral("Unknown");
    kind.summary = {{QStringLiteral("Father:"), QStringLiteral("father_name")},
                    {QStringLiteral("Table:"), QStringLiteral("table_number")},
                    {QStringLiteral("Joined:"), QStringLiteral("joining_date")}};
    kind.summaryText = [](const QString &key, const QJsonObject &record) { return LibraryMembers::cardLine(key, record); };
    // Names are searched by the back end, so the kind gives only the member's name as a search
    // key.
    kind.search = RecordKind::Search::BackEnd;
    kind.searchKeys = {QStringLiteral("member_name")};
    kind.noSession = QStringLiteral("Session expired. Please log in again.");

    RecordFile photo = MemberKinds::photo(QStringLiteral("/institute/library_member_image/"));
    // Adds GIF to the types the shared photo description already has. The message below spells out
    // the full list, so a type added or dropped here has to be changed there as well.
    photo.types.append(QStringLiteral("gif"));
    photo.wrongType = QStringLiteral("Please select only JPG, JPEG, PNG, or GIF images");
    photo.wrongTypeAtSend = photo.wrongType;
    // Copies the description, so later changes to `photo` would have no effect on the kind.
    kind.photo = photo;

    const auto multipart = MemberKinds::upload;

    kind.list = MemberKinds::listing("/institute/get_library_members_api1", kListTimeoutMs,
                                     wording("Error loading members: ", "Failed to load members: ",
                                             "Rate limit exceeded. Please wait a moment and try again."),
                                     true);

    kind.get.shape = CallShape::post(QStringLiteral("/institute/get_member_details_api1"), kListTimeoutMs);
    // The e-mail goes along with the user id here. The record is named as member_id, a name the
    // update shares but the delete does not.
    kind.get.sends = {RecordSend::userId(), RecordSend::id("member_id"), RecordSend::userEmail()};
    kind.get.answerKey = QStringLiteral("member");
    kind.get.texts = wording("Error loading member details: ", "Failed to load member details: ", kLater);

    // The edit form loads the same record as JSON.
    RecordCall getForEdit = kind.get;
    // Starts as a copy of `get`, so it sends the same fields and reads the same answer key; only
    // the body format and the error words are replaced. A change to what `get` sends reaches this
    // call as well.
    getForEdit.shape = CallShape::post(QStringLiteral("/institute/get_member_details_api1"), kListTimeoutMs,
                                     CallShape::Body::Json);
    getForEdit.texts = wording("Error loading member data: ", "Failed to load member data: ", kLater);
    kind.actions.insert(QStringLiteral("getForEdit"), getForEdit);

    // The same path with and without a photo, but 60 seconds without one and 120 with one.
    kind.create.shape = multipart("/institute/submit_library_member_api1", kCreateTimeoutMs);
    kind.create.withFile = multipart("/institute/submit_library_member_api1", kUploadTimeoutMs);
    kind.create.sends = {RecordSend::userEmail(), RecordSend::userId(), RecordSend::values()};
    kind.create.texts = wording("Connection error: ", "Error adding member: ", kWait);
    // A 403 on adding a member does not end the session, and the user gets the forbiddenKept text
    // below instead. This must follow wording(), whose result replaces the whole set of texts.
    kind.create.texts.forbiddenMeansSessionLoss = false;
    kind.create.texts.statusFormat = QStringLiteral("Server error (%1). Please try again.");
    kind.create.texts.forbiddenKept = QStringLiteral("Access denied (403). Please check your permissions or try again later.");
    kind.create.success = QStringLiteral("Library member added successfully!");

    kind.update.shape = multipart("/institute/update_library_member_api1", kListTimeoutMs);
    kind.update.withFile = multipart("/institute/update_library_member_api1", kUploadTimeoutMs);
    // Besides the form's values, the update sends the stored member_image under the name
    // existing_image, so the request names the picture on record.
    kind.update.sends = {RecordSend::id("member_id"), RecordSend::userEmail(), RecordSend::userId(),
                         RecordSend::values(), RecordSend::stored("existing_image", "member_image")};
    // Both prefixes are the same on purpose of the call: a lost connection and a refusal by the
    // back end start with the same words.
    kind.update.texts = wording("Error updating member: ", "Error updating member: ", kWait);
    // As when adding, a 403 leaves the session open; a 401 still ends it.
    kind.update.texts.forbiddenMeansSessionLoss = false;
    kind.update.success = QStringLiteral("Member updated successfully!");

    // The delete names the record and the e-mail only; the back end decides
    // ownership by the token.
    kind.remove.shape = CallShape::post(QStringLiteral("/library/delete_library_member_mobile1"), kListTimeoutMs);
    kind.remove.shape.plainSuccess = "success";
    // The record goes out as `id` here, not as member_id like in the details and update calls.
    kind.remove.sends = {RecordSend::id("id"), RecordSend::userEmail()};
    kind.remove.texts = wording("Error deleting member: ", "Failed to delete member: ", kLater);

    // Listing and completing self-registrations share one path; the completion differs by the
    // pre_member_id and the values it sends.
    kind.actions.insert(QStringLiteral("selfList"),
                        MemberKinds::listing("/institute/get_preregistered_members1", kSelfTimeoutMs,
                                             wording("Error loading data: ",
                                                     "Failed to load pre-registered members: ", kStatus429, kLoginAgain),
                                             false));

    RecordCall selfComplete;
    selfComplete.shape = CallShape::post(QStringLiteral("/institute/get_preregistered_members1"), kSelfTimeoutMs);
    // Names the values one by one so that only what the card holds is sent, not every key of the
    // kind.
    selfComplete.sends = {RecordSend::id("pre_member_id"), RecordSend::userId(), RecordSend::userEmail(),
                          RecordSend::values({"table_number", "membership_fee", "reminder_days", "joining_date",
                                              "membership_type", "subscription_type"})};
    // Days as the card shows them: a plan's own, or the custom days as typed, empty too.
    selfComplete.asTyped = true;
    selfComplete.texts = wording("Error processing member: ", "Failed to add member: ", kStatus429, kLoginAgain);
    selfComplete.success = QStringLiteral("Member added successfully and moved to main database");
    // The map keeps a copy, so the call has to be complete before it is inserted.
    kind.actions.insert(QStringLiteral("selfComplete"), selfComplete);

    // Reminder days follow the subscription wherever a member goes out (the
    // forms, a spreadsheet's column Q): a plan's own days whatever was
    // typed. "custom" keeps the typed days, as does a stored code outside
    // the list (kept as it was); none typed is 30.
    kind.derive = [](QHash<QString, QString> &values) {
        const auto subscription = values.constFind(QStringLiteral("subscription_type"));
        // Without a subscription there is nothing to follow: the values stay as they are, and no
        // reminder_days is added.
        if (subscription == values.constEnd())
            return;
        // Has to be read before the next line. Looking up reminder_days there may insert a key,
        // and that can leave the `subscription` iterator invalid.
        const std::optional<QString> planDays = LibraryMembers::reminderDaysFor(subscription->trimmed());
        // Creates an empty entry when the key is missing, so missing and blank days are handled
        // alike. "one year" with 10 typed becomes 365, "custom" with 45 stays 45, and "custom"
        // with nothing becomes 30.
        QString &days = values[QStringLiteral("reminder_days")];
        if (planDays)
            days = *planDays;
        else if (days.trimmed().isEmpty())
            days = QStringLiteral("30");
    };
    // Comes last because the forms are built from the fields and settings made above.
    MemberKinds::finish(kind, createForm, editForm, completionForm, details());
    return kind;
}

} // namespace

// Built once, on the first call, and shared from then on, so the reference stays good while the
// program runs. Do not call it while another source file's globals are being set up: the message
// constants above may not be constructed yet.
const RecordKind &kind()
{
    static const RecordKind description = build();
    return description;
}

std::optional<QString> reminderDaysFor(const QString &subscription)
{
    // Compares through sameChoice() rather than ==, so a stored code in another case still finds
    // its plan.
    for (const auto &[code, days] : subscriptions())
        if (RecordKinds::sameChoice(subscription, code))
            return days;
    // No result means the code has no fixed days, and the `derive` step then keeps the days that
    // were typed.
    return std::nullopt;
}

QString cardLine(const QString &key, const QJsonObject &record)
{
    const QJsonValue value = record.value(key);
    // Only a missing or null value becomes "N/A"; an empty string falls through and is returned
    // empty, which leaves its line out of the card.
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("N/A");
    const QString text = JsonRead::text(record, key);
    if (key != QLatin1String("joining_date") || text.isEmpty())
        return text;
    // "2024-03-05" becomes 5/3/2024, day first and without leading zeros.
    QDate day = QDate::fromString(text, Qt::ISODate);
    // Text that does not read as a date gets a second try as a date with a time, of which only the
    // day is kept. If that fails too, the stored text is shown unchanged.
    if (!day.isValid())
        day = QDateTime::fromString(text, Qt::ISODate).date();
    return day.isValid() ? QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year()) : text;
}

QPair<QColor, QColor> membershipColors(const QString &type)
{
    // Trimmed and in lower case, so "Student" from the add form and "student" from the edit form
    // get the same tint. "Premium" or "Guest" end up on the grey at the bottom.
    const QString key = type.trimmed().toLower();
    // A single number is read as 0xRRGGBB and gives an opaque colour. The first of the pair is the
    // fill, the second the ink.
    if (key == QLatin1String("student"))
        return {QColor(0xD4EDDA), QColor(0x155724)};
    if (key == QLatin1String("faculty"))
        return {QColor(0xCCE5FF), QColor(0x004085)};
    if (key == QLatin1String("staff"))
        return {QColor(0xFFF3CD), QColor(0x856404)};
    return {QColor(0xEEEEEE), QColor(0x616161)};
}

// Underscores become spaces before any comparison, so "one_year" and "one year" both give "One
// Year".
QString subscriptionDisplay(const QString &code)
{
    QString out = code;
    out.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Checked on its own because the plan table has no row for "custom"; without this it would
    // come out as "CUSTOM".
    if (RecordKinds::sameChoice(out, QStringLiteral("custom")))
        return QStringLiteral("Custom");
    for (const auto &[known, days] : subscriptions())
        if (RecordKinds::sameChoice(out, known)) {
            // Builds the label from the table's spelling, not from the stored one, so odd capitals
            // in a record do not show. w[0] needs a non-empty word, which holds as long as the
            // codes have single spaces and none at the ends.
            QStringList words = known.split(QLatin1Char(' '));
            for (QString &w : words)
                w[0] = w[0].toUpper();
            return words.join(QLatin1Char(' '));
        }
    // A code outside the table is still shown: "half_yearly" becomes "HALF YEARLY", and an empty
    // code stays empty.
    return out.toUpper();
}

} // namespace LibraryMembers
