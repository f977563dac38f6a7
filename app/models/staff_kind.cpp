// The hotel's staff as a record kind: the stand-in's employee records under
// the hotel's own names (`name`, `salary`, `join_date` ...), with the
// creation form, the edit panel, the directory's cards and the four calls.
#include "employee.h"

#include "core/json_read.h"

namespace Employees {

namespace {

using SK = RecordFieldKind;

constexpr qint64 kStaffListTimeoutMs = 30000;
constexpr qint64 kStaffCallTimeoutMs = 30000;
// A photo or an ID proof makes a call an upload.
constexpr qint64 kStaffUploadTimeoutMs = 120000;

// The fields' marks.
constexpr char16_t kPersonMark = 0xe7fd, kWorkMark = 0xe8f9, kPhoneMark = 0xe0cd, kContactMark = 0xe0cf,
                   kFatherMark = 0xe7ff, kEmailMark = 0xe0be, kMoneyMark = 0xe227, kCalendarMark = 0xe935,
                   kHomeMark = 0xe88a;

const QString kStaffLoginAgain = QStringLiteral("Session expired. Please login again.");
const QString kStaffPhotoHint = QStringLiteral("JPG, PNG, GIF or WEBP");

// The staff calls' failures: a lapsed session said the hotel's way, and a
// 403 is a refusal like any other status.
FailureTexts staffTexts(const QString &refused, const QString &status, const QString &network, const QString &timeout)
{
    FailureTexts t = FailureTexts::family(refused, network);
    t.sessionExpired = kStaffLoginAgain;
    t.statusPrefix = status;
    t.timeout = timeout;
    t.forbiddenMeansSessionLoss = false;
    return t;
}

// The ID proof: a picture or a PDF at creation, as the form's dialog
// offers; the edit takes the same and the pictures its photo takes.
RecordFile staffIdProof(const QString &part, bool edit)
{
    RecordFile f;
    f.key = QStringLiteral("id_proof_path");
    f.part = part;
    f.types = {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("pdf")};
    if (edit)
        f.types << QStringLiteral("gif") << QStringLiteral("webp");
    f.address = QStringLiteral("/institute/");
    f.maxBytes = 5 * 1024 * 1024;
    f.wrongType = edit ? QStringLiteral("Invalid file format. Please select a JPEG, PNG, GIF or WEBP image, or a PDF.")
                       : QStringLiteral("Please choose a JPG, PNG or PDF file");
    f.tooLarge = QStringLiteral("ID proof too large. Maximum 5MB allowed");
    f.unreadable = QStringLiteral("the ID proof could not be read");
    f.pickTitle = QStringLiteral("Choose an ID proof");
    f.pickFailed = QStringLiteral("Error picking ID proof: ");
    f.tiled = true;
    if (edit) {
        f.noFileText.clear(); // only the button asks for one
        f.chooseText = QStringLiteral("Upload ID Proof");
        f.changeText = QStringLiteral("Change ID Proof");
        f.storedText = QStringLiteral("Current ID Proof");
        f.chosenText = QStringLiteral("New ID Proof Selected");
        f.removable = false; // the update sends a new proof or none
        f.typedByName = true;
    } else {
        f.noFileText = QStringLiteral("No file selected");
        f.chooseText = QStringLiteral("Choose file");
        f.changeText = QStringLiteral("Change file");
    }
    return f;
}

QList<RecordField> staffCatalogue()
{
    QList<RecordField> fields = RecordKinds::plainFields(Employees::staffKeys());
    const RecordKinds::FieldSetter set{fields};
    set("phone", SK::Phone);
    set("emergency_contact", SK::Phone);
    set("email", SK::Email);
    set("salary", SK::Money);
    // The picker opens on today, whatever day the field holds.
    set("join_date", SK::Date).between(RecordDay::on(2000, 1, 1), RecordDay::on(2100, 1, 1)).openingOnToday();
    set("address", SK::MultiLine);
    return fields;
}

const QStringList &staffPhotoTypes()
{
    static const QStringList types{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
                                   QStringLiteral("webp")};
    return types;
}

const QString kStaffPhotoRefused = QStringLiteral("Invalid file format. Please select JPEG, PNG, GIF, or WEBP image.");

RecordFile staffPhoto()
{
    RecordFile photo;
    photo.key = QStringLiteral("image_path");
    photo.part = QStringLiteral("staffPhoto");
    photo.types = staffPhotoTypes();
    photo.fileName = QStringLiteral("staff_photo.{ext}");
    photo.importFileName = QStringLiteral("staff_{ms}_{row}.{ext}");
    // Stored as "employee_images/..." or, by older records, "institute/...".
    photo.addresses = [](const QString &stored) {
        if (stored.startsWith(QLatin1String("institute/")))
            return QStringList{QLatin1Char('/') + stored};
        return QStringList{QStringLiteral("/institute/") + stored};
    };
    photo.quality = 80;
    photo.typedByName = true;
    photo.maxBytes = 5 * 1024 * 1024;
    photo.wrongType = kStaffPhotoRefused;
    photo.wrongTypeAtSend = photo.wrongType;
    photo.tooLarge = QStringLiteral("The picture is too large (at most 5 MB)");
    photo.pickFailed = QStringLiteral("Error picking image: ");
    return photo;
}

// The creation form's photo: a file row of its own, which the form needs.
RecordField staffPhotoRow()
{
    RecordFile file = staffPhoto();
    file.part = QStringLiteral("staffPhoto");
    file.fileName.clear(); // sent under its own name
    file.picture = true;
    file.tiled = true;
    file.noFileText = QStringLiteral("No file selected");
    file.requiredNote = QStringLiteral("This field is required");
    file.chooseText = QStringLiteral("Choose photo");
    file.changeText = QStringLiteral("Change photo");
    file.filterName = QStringLiteral("Pictures");
    file.pickTitle = QStringLiteral("Choose a staff photo");
    RecordField row;
    row.key = QStringLiteral("image_path");
    row.as(QStringLiteral("Upload Staff Photo *"), 99).taking(file);
    return row;
}

QList<RecordField> staffFields(const RecordKind &kind)
{
    RecordField idProof;
    idProof.key = QStringLiteral("id_proof_path");
    idProof.as(QStringLiteral("Upload ID Proof (Optional)"), 99).taking(staffIdProof(QStringLiteral("idProof"), false));
    RecordField joinDate = kind.use("join_date", "Join Date *", 1, true, "Select date").startingToday();
    // Read-only, its calendar mark in it: a tap anywhere opens the picker.
    joinDate.pickedThrough(RecordField::PickerMark::First);
    return {
        kind.use("name", "Staff Name *", 1, true, "Enter staff name").leadingWith(kPersonMark),
        kind.use("position", "Position *", 1, true, "Enter staff position").leadingWith(kWorkMark),
        kind.use("phone", "Phone Number", 1, false, "Enter phone number").leadingWith(kPhoneMark),
        kind.use("emergency_contact", "Emergency Contact", 1, false, "Enter emergency contact").leadingWith(kContactMark),
        kind.use("fathers_name", "Father's Name", 1, false, "Enter father's name").leadingWith(kFatherMark),
        kind.use("email", "Email", 1, false, "Enter email address").leadingWith(kEmailMark),
        kind.use("salary", "Salary", 1, false, "Enter salary").leadingWith(kMoneyMark),
        joinDate,
        kind.use("address", "Address", 99, false, "Enter address").showingLines(3),
        staffPhotoRow(),
        idProof,
    };
}

// One column, top to bottom, as the form reads.
void singleColumn(RecordForm &form, int width)
{
    form.twoColumnsFrom = form.threeColumnsFrom = 100000;
    form.maxWidth = width;
}

RecordForm staffCreateForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("Staff Management");
    form.icon = 0xe7fe;
    form.requiredMessage = QStringLiteral("Staff Name and Position are required fields.");
    form.trimRequired = true;
    form.trimSent = true;
    form.submit = QStringLiteral("Add Staff");
    form.busy = QStringLiteral("Adding...");
    form.sections = {{{}, {}, 0, staffFields(kind)}};
    singleColumn(form, 760);
    return form;
}

RecordForm staffEditForm(const RecordKind &kind)
{
    RecordForm form;
    form.title = QStringLiteral("Edit Staff Member");
    form.icon = 0xe3c9; // edit
    form.requiredMessage = QStringLiteral("Name and Position are required fields.");
    form.trimRequired = true;
    form.trimSent = true;
    // The photo's box asks for another when tapped; the hint under it.
    form.photoInRow(120, QString(), QStringLiteral("Tap to add/change photo"), QString(), QStringLiteral("Add Photo"));
    form.photoHintBelow = true;
    form.photoQuality = 80;
    form.checkPhotoAtSend = true;
    form.submit = QStringLiteral("Update Staff Member");
    form.busy = QStringLiteral("Updating...");
    RecordField idProof;
    idProof.key = QStringLiteral("id_proof_path");
    idProof.as(QStringLiteral("ID Proof Document"), 99).taking(staffIdProof(QStringLiteral("id_proof"), true));
    // The join date typed as stored, as any other text.
    RecordField joinDate = kind.use("join_date", "Join Date (YYYY-MM-DD)").leadingWith(kCalendarMark);
    joinDate.kind = RecordFieldKind::Text;
    // The address on one line with its mark, as every other field; a stored
    // address of several lines is held whole, its breaks and all.
    RecordField address = kind.use("address", "Address").leadingWith(kHomeMark);
    address.kind = RecordFieldKind::Text;
    form.sections = {{{}, {}, 0,
                      {kind.use("name", "Name *", 1, true).leadingWith(kPersonMark),
                       kind.use("position", "Position *", 1, true).leadingWith(kWorkMark),
                       kind.use("phone", "Phone").leadingWith(kPhoneMark), kind.use("email", "Email").leadingWith(kEmailMark),
                       kind.use("salary", "Salary").leadingWith(kMoneyMark), joinDate,
                       address,
                       kind.use("emergency_contact", "Emergency Contact").leadingWith(kContactMark),
                       kind.use("fathers_name", "Father's Name").leadingWith(kFatherMark), idProof}}};
    singleColumn(form, 640);
    return form;
}

RecordKind buildStaff()
{
    RecordKind kind;
    kind.noun = QStringLiteral("staff member");
    kind.keys = Employees::staffKeys();
    kind.fields = staffCatalogue();
    kind.titleKey = QStringLiteral("name");
    kind.missingTitle = QStringLiteral("Unknown");
    // The card's lines, each its whole text beside its mark; the position
    // stands in a chip beside the name.
    kind.summary = {{QStringLiteral("Phone"), QStringLiteral("phone")},
                    {QStringLiteral("Email"), QStringLiteral("email")},
                    {QStringLiteral("Salary"), QStringLiteral("salary")},
                    {QStringLiteral("Joined"), QStringLiteral("join_date")},
                    {QStringLiteral("Emergency"), QStringLiteral("emergency_contact")},
                    {QStringLiteral("Father"), QStringLiteral("fathers_name")}};
    kind.summaryText = [](const QString &key, const QJsonObject &r) -> QString {
        const QString v = JsonRead::text(r, key).trimmed();
        const QString shown = v.isEmpty() ? QStringLiteral("N/A") : v;
        if (key == QLatin1String("salary")) {
            // Two decimals for a number; any other text as it is stored.
            bool number = false;
            v.toDouble(&number);
            return QStringLiteral("Salary: ") + (number ? RecordKinds::fixedAmount(v) : shown);
        }
        if (key == QLatin1String("join_date")) {
            const QDate day = QDate::fromString(v.left(10), Qt::ISODate);
            return QStringLiteral("Joined: ")
                + (day.isValid() ? QStringLiteral("%1/%2/%3").arg(day.day()).arg(day.month()).arg(day.year()) : shown);
        }
        // The emergency contact and the father only when given.
        if (key == QLatin1String("emergency_contact"))
            return v.isEmpty() ? QString() : QStringLiteral("Emergency: ") + v;
        if (key == QLatin1String("fathers_name"))
            return v.isEmpty() ? QString() : QStringLiteral("Father: ") + v;
        return shown; // the phone and the e-mail address
    };
    kind.search = RecordKind::Search::None;
    kind.photo = staffPhoto();

    const QString change = QStringLiteral("/institute/hotel_staff_change_mobile1");
    kind.list.shape = CallShape::post(change, kStaffListTimeoutMs);
    kind.list.sends = {RecordSend::userId(), RecordSend::userEmail(), RecordSend::fixed("action", "get_staff")};
    kind.list.answerKey = QStringLiteral("staff");
    kind.list.texts = staffTexts("Failed to load staff: ", "HTTP Error: ", "Error loading staff: ",
                            "Request timeout: Server took too long to respond");
    kind.list.texts.networkPrefix = QStringLiteral("Network error: Please check your internet connection");
    kind.list.texts.networkDetail = false;
    kind.list.texts.unreadablePrefix = QStringLiteral("Data format error: Invalid response from server");
    kind.list.texts.unreadableDetail = false; // plain words, never the parser's
    kind.list.texts.emptyAnswer = QStringLiteral("Empty response from server");

    kind.create.shape = CallShape::post(QStringLiteral("/institute/process_staff_mobile1"), kStaffUploadTimeoutMs,
                                        CallShape::Body::Multipart);
    kind.create.sends = {RecordSend::userEmail(), RecordSend::values()};
    kind.create.renamed = {{"name", "staffName"},          {"position", "staffPosition"}, {"phone", "staffPhone"},
                           {"emergency_contact", "emergencyContact"}, {"fathers_name", "fathersName"},
                           {"email", "staffEmail"},       {"salary", "staffSalary"},     {"join_date", "staffJoinDate"},
                           {"address", "staffAddress"}};
    // An add that got no answer may have been stored: said so, and nothing
    // is sent again by itself.
    kind.create.texts = staffTexts("", "Error adding staff: HTTP ", "Error: ",
                                   "The request timed out. The staff member may have been saved: check the staff "
                                   "directory before adding again.");
    kind.create.texts.refusedFallback = QStringLiteral("Error adding staff");
    kind.create.texts.statusFromAnswer = true; // a refused status says the answer's own words
    kind.create.success = QStringLiteral("Staff member added successfully!");

    kind.update.shape = CallShape::post(change + QStringLiteral("_upload"), kStaffUploadTimeoutMs, CallShape::Body::Multipart);
    kind.update.filePart = QStringLiteral("staff_photo");
    kind.update.sends = {RecordSend::id("staff_id"), RecordSend::userEmail(), RecordSend::userId(),
                         RecordSend::fixed("action", "update_staff"), RecordSend::values()};
    kind.update.texts = staffTexts("Error updating staff: ", "HTTP Error: ", "Error: ", "Error: the request timed out");
    kind.update.texts.refusedFallback = QStringLiteral("Unknown error occurred");
    // The back end's own words for a wrong file, said the one way.
    kind.update.texts.reworded = {{{QStringLiteral("file type"), QStringLiteral("invalid file")},
                                   QStringLiteral("Invalid file type. Please select JPEG, PNG, GIF, or WEBP image.")}};
    kind.update.success = QStringLiteral("Staff member updated successfully!");
    kind.update.successKey = QStringLiteral("message"); // the back end's own words first

    kind.remove.shape = CallShape::post(change, kStaffCallTimeoutMs);
    kind.remove.sends = {RecordSend::id("staff_id"), RecordSend::userEmail(), RecordSend::userId(),
                         RecordSend::fixed("action", "delete_staff")};
    // A delete that got no answer may have gone through, and one that finds
    // the member gone is no error: the directory loads again after either.
    kind.remove.texts = staffTexts("Error deleting staff: ", "HTTP Error: ", "Error: ",
                                   "The request timed out. The staff member may have been deleted: the list is being "
                                   "loaded again.");
    kind.remove.texts.statusTexts.insert(404, QStringLiteral("This staff member has already been deleted."));
    kind.remove.success = QStringLiteral("Staff member deleted successfully. You can restore this data within 30 days via "
                                         "the Deleted Data section in Customer Support. After 30 days, it will be "
                                         "permanently deleted.");

    kind.details.deleteButton = QStringLiteral("Delete");
    kind.details.editButton = QStringLiteral("Edit");
    kind.details.confirmTitle = QStringLiteral("Confirm Delete");
    kind.details.confirmText = QStringLiteral("Are you sure you want to delete \"{name|Staff Member}\"?");
    kind.details.confirmNote =
        QStringLiteral("This data can be restored within 30 days via the \"Deleted Data\" section in Customer Support.");
    kind.details.confirmIcon = 0xe872; // delete
    kind.details.confirmIconColor = QColor(0xDC, 0x35, 0x45);
    kind.details.confirmNoteMark = 0xe88e; // info
    kind.details.deletedTitle = QStringLiteral("Staff Member Deleted");
    kind.details.deletedIcon = 0xe88e; // info
    kind.details.deletedIconColor = QColor(0x17, 0xA2, 0xB8);
    kind.details.deletedNoteMark = 0xe8b3; // restore
    // The confirmation goes with a tap beside it; the note stays until its
    // OK, which is in the page's purple.
    kind.details.deletedStays = true;
    kind.details.deletedOkColor = QColor(0x6A, 0x11, 0xCB);
    // The back end's own words, else these.
    kind.details.deletedAnswerKey = QStringLiteral("message");
    kind.details.deletedText = kind.remove.success;
    kind.details.deletedNote =
        QStringLiteral("You can restore this data within 30 days via the \"Deleted Data\" section in Customer Support.");

    kind.forms.insert(QStringLiteral("create"), staffCreateForm(kind));
    kind.forms.insert(QStringLiteral("edit"), staffEditForm(kind));
    return kind;
}

} // namespace

const RecordKind &staffKind()
{
    static const RecordKind description = buildStaff();
    return description;
}

const QStringList &staffKeys()
{
    static const QStringList k{"name",  "position", "phone",     "emergency_contact", "fathers_name",
                               "email", "salary",   "join_date", "address"};
    return k;
}

} // namespace Employees
