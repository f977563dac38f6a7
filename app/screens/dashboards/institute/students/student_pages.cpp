#include "student_pages.h"

#include "core/json_read.h"
#include "models/student.h"
#include "ui/tokens.h"

namespace StudentPages {

namespace {

const RecordKind &kind()
{
    return Students::kind();
}

// The completion list's cards say more of each student.
const RecordKind &completionKind()
{
    static const RecordKind k = [] {
        RecordKind out = Students::kind();
        out.missingTitle = QStringLiteral("No Name");
        // Personal, contact and academic details, three of each.
        out.summary = {{"Father:", "father_name"}, {"Gender:", "gender"},      {"DOB:", "date_of_birth"},
                       {"Email:", "email"},        {"Phone:", "phone"},        {"Address:", "address"},
                       {"Course:", "course_name"}, {"Batch:", "batch_time"},   {"Teacher:", "teacher_name"}};
        out.summaryMissing = QStringLiteral("Not specified");
        // The boy picture for a male student, in whatever case it was
        // stored (the admission sends "Male"); the girl picture otherwise.
        if (out.photo)
            out.photo->fallback = [](const QJsonObject &r) {
                const bool male = JsonRead::text(r, "gender").trimmed().compare(QLatin1String("male"), Qt::CaseInsensitive) == 0;
                return Students::stockPicture(male ? QStringLiteral("male") : QStringLiteral("female"));
            };
        return out;
    }();
    return k;
}

// The completed students are searched on the device, by name, roll number
// and course.
const RecordKind &completedKind()
{
    static const RecordKind k = [] {
        RecordKind out = Students::kind();
        out.missingTitle = QStringLiteral("N/A");
        out.search = RecordKind::Search::OnDevice;
        out.searchKeys = {"name", "roll_number", "course_name"};
        out.summary = {{"Name:", "name"},
                       {"Roll Number:", "roll_number"},
                       {"Father's Name:", "father_name"},
                       {"Gender:", "gender"},
                       {"Email:", "email"},
                       {"Phone:", "phone"},
                       {"Home Phone:", "home_phone"},
                       {"Teacher:", "teacher_name"},
                       {"Course:", "course_name"},
                       {"Batch Time:", "batch_time"},
                       {"Batch Days:", "batch_days"},
                       {"Status:", "completion_status"},
                       {"Completion Date:", "completion_date"},
                       {"Remarks:", "remarks"}};
        out.summaryMissing = QStringLiteral("N/A");
        return out;
    }();
    return k;
}

} // namespace

RecordFormSetup admission()
{
    RecordFormSetup s;
    s.kind = &kind();
    s.form = QStringLiteral("create");
    s.business = BusinessKind::Institute;
    s.screenName = QStringLiteral("StudentManagementScreen");
    s.submit = kind().create;
    s.resetAfterSave = true;
    s.afterSave = RecordLeave::stay();
    s.back = RecordLeave::pop();
    s.submitName = QStringLiteral("addStudent");
    // A small white ring in place of "Add Student" while the admission is sent.
    s.busyLook = RecordFormSetup::BusyLook::Ring;
    s.formTab = QStringLiteral("Manual Entry");
    s.formTabIcon = 0xe3c9; // edit
    ConnectionWatchSetup connection;
    connection.banner = QStringLiteral("No internet connection. Some features may be unavailable.");
    connection.bannerColour = Tokens::error;
    connection.offlineSaid = QStringLiteral("No internet connection");
    connection.offlineSaidColour = Tokens::error;
    connection.restored = QStringLiteral("Internet connection restored!");
    s.connection = connection;
    return s;
}

RecordFormSetup edit(qint64 studentId)
{
    RecordFormSetup s;
    s.kind = &kind();
    s.form = QStringLiteral("edit");
    s.business = BusinessKind::Institute;
    s.screenName = QStringLiteral("EditStudentFormScreen");
    s.id = studentId;
    s.load = kind().action(QStringLiteral("getForEdit"));
    s.submit = kind().update;
    s.reloadAfterSave = true;
    s.afterSave = RecordLeave::stay();
    s.back = RecordLeave::pop();
    s.submitName = QStringLiteral("updateStudent");
    s.loadFailedNote = QStringLiteral("Nothing can be saved until the student has loaded.");
    s.skeletonRows = {4, 3, 3, 4};
    return s;
}

RecordDirectorySetup directory(bool forEditing)
{
    RecordDirectorySetup s;
    s.kind = &kind();
    s.business = BusinessKind::Institute;
    s.title = QStringLiteral("Student Directory");
    s.search.hint = QStringLiteral("Search student by name or roll no...");
    s.states.empty = QStringLiteral("No student data found");
    s.states.noMatch = QStringLiteral("No student data found for \"%1\"");
    // The course as a small pill under the name, when the student has one.
    s.cards.badge = [accent = s.accent](const QJsonObject &r) {
        return RecordCardLayout::Badge{JsonRead::text(r, QStringLiteral("course_name")).trimmed(), accent.soft, accent.deep};
    };
    s.cards.badgeUnderTitle = true;
    if (forEditing) {
        s.screenName = QStringLiteral("EditStudentScreen");
        s.icon = 0xe3c9; // edit
        s.calls.list = kind().action(QStringLiteral("pickerList"));
        s.actions.opens = QStringLiteral("EditStudentFormScreen");
        s.actions.reloadOnReturn = true;
    } else {
        s.screenName = QStringLiteral("ShowStudentScreen");
        s.icon = 0xe7ef; // group
        s.calls.list = kind().list;
        s.actions.opens = QStringLiteral("SeeStudentScreen");
    }
    return s;
}

RecordDetailsSetup details(qint64 studentId)
{
    RecordDetailsSetup s;
    s.kind = &kind();
    s.business = BusinessKind::Institute;
    s.screenName = QStringLiteral("SeeStudentScreen");
    s.id = studentId;
    s.load = kind().get;
    s.remove = kind().remove;
    s.edits = QStringLiteral("EditStudentFormScreen");
    s.afterDelete = RecordLeave::pop();
    return s;
}

RecordDirectorySetup completion()
{
    RecordDirectorySetup s;
    s.kind = &completionKind();
    s.business = BusinessKind::Institute;
    s.screenName = QStringLiteral("CompleteStudentScreen");
    s.title = QStringLiteral("Student Records");
    s.icon = 0xe80c; // school
    s.states.empty = QStringLiteral("No student data found associated with your account.");
    s.states.noMatch = QStringLiteral("No students found matching \"%1\"");
    // Under both, the account the list was asked for (the screen fills it in).
    s.states.emptyHint = s.states.noMatchHint = QStringLiteral("User ID: \nUser Email: ");
    s.states.hintsLast = true;
    s.calls.list = kind().action(QStringLiteral("completionList"));
    s.search.hint = QStringLiteral("Search students...");
    s.search.pauseMs = 400;
    s.search.markButton = true;
    s.cards.columns = [](int width) { return width > 600 ? 2 : 1; };
    s.cards.ratio = [](int) { return 0.8; };
    s.cards.keepRatio = true;
    // The photo on a band across the card's top, the roll number under the
    // name, then the details in their three titled groups.
    s.cards.badge = [accent = s.accent](const QJsonObject &r) {
        return RecordCardLayout::Badge{QStringLiteral("Roll No: ") + JsonRead::text(r, QStringLiteral("roll_number"), QStringLiteral("N/A")),
                                       accent.soft, accent.deep};
    };
    s.cards.badgeUnderTitle = true;
    s.cards.layout = [accent = s.accent](RecordCardLayout &l) {
        l.band = RecordCardLayout::Band{56, accent.strong, accent.bright};
        l.photoSize = 80;
        l.lineGroups = {{QStringLiteral("Personal Info"), 3}, {QStringLiteral("Contact Info"), 3}, {QStringLiteral("Academic Info"), 3}};
        l.labelColumn = 70;
        // The card keeps its shape at every width: the groups scroll inside it.
        l.linesScroll = true;
        l.cardGap = 12;
        // A picture that cannot be had: a person, filled for a male student, outlined otherwise.
        l.photoMarkOf = [](const QJsonObject &r) -> char16_t {
            const bool male = JsonRead::text(r, "gender").trimmed().compare(QLatin1String("male"), Qt::CaseInsensitive) == 0;
            return male ? 0xe7fd : 0xe7ff; // person, person outline
        };
    };
    // Each card's own way to the status dialog (the screen says what it opens).
    s.actions.buttons = {{QStringLiteral("updateStatus"), QStringLiteral("Update Status"), Tokens::error}};
    return s;
}

RecordDirectorySetup completed()
{
    RecordDirectorySetup s;
    s.kind = &completedKind();
    s.business = BusinessKind::Institute;
    s.screenName = QStringLiteral("CompleteStudentDataScreen");
    s.title = QStringLiteral("Complete Student Data");
    s.icon = 0xe86c; // check circle
    s.states.empty = QStringLiteral("No student records found.");
    s.states.noMatch = QStringLiteral("No students match your search / filters.");
    s.states.emptyIcon = 0xe80c; // school
    // A failure under a red error mark; nothing to clear but the filters themselves.
    s.states.errorIconColor = Tokens::error;
    s.states.retryFill = s.accent.strong;
    s.errorViewAlone = true;
    s.states.clearSearch.clear();
    s.calls.list = kind().action(QStringLiteral("completedList"));
    s.search.hint = QStringLiteral("Search by name, roll no or course...");
    s.search.markNoButton = true;
    // The status and date filters between the header and the cards.
    s.aboveCards = true;
    // The photo across the card's top; the status a green chip.
    s.cards.picture = RecordCardLayout::Picture::Cover;
    s.cards.coverHeight = 180;
    s.cards.noCover = QStringLiteral("No Image");
    s.cards.columns = [](int width) { return width > 1000 ? 3 : width > 700 ? 2 : 1; };
    s.cards.ratio = [](int width) { return width > 1000 ? 0.75 : width > 700 ? 0.85 : width > 500 ? 1.0 : 1.1; };
    s.cards.keepRatio = true;
    s.cards.lineColor = [](const QString &key, const QJsonObject &) {
        return key == QLatin1String("completion_status") ? Tokens::success : QColor();
    };
    // The logo and "Back" on the band, the title and search under it; while
    // the first list loads, bars stand for those and cards shaped as the
    // real ones (the photo's band, the name, the rows) are swept.
    s.logoBand = true;
    s.headingPlaceholders = true;
    // White under three faint colour spots, the cards frosted over them.
    s.onSoftSpots = true;
    RecordDirectorySetup::Cards::Skeleton shape;
    shape.cover = 180;
    for (int i = 0; i < 14; ++i)
        shape.rows.append({{0.3, 12, 6}, {0.4, 12, 6}});
    shape.gap = 10;
    shape.cardRows = 2;
    shape.sweep = true;
    shape.pulseMs = 1400;
    s.cards.skeleton = shape;
    s.cards.layout = [](RecordCardLayout &l) {
        l.chipLines = {QStringLiteral("completion_status")};
        // A card without a photo: a grey person mark over "No Image".
        l.coverMark = 0xe7fd; // person
        l.noCoverWhenNone = true;
        // Under the photo only the fourteen rows, the name the first of
        // them; each label in its column, the value after it on two lines
        // at most. The card keeps its shape: the rows scroll inside it.
        l.noTitle = true;
        l.labelColumn = 136;
        l.linesScroll = true;
        l.cardGap = 12;
        l.cardRadius = 18;
        l.frosted = true;
    };
    // A card only shows the student; nothing opens.
    s.actions.onOpen = [](RecordDirectoryPage *, const QJsonObject &) {};
    return s;
}

const RecordImportPlan &importPlan()
{
    static const RecordImportPlan shape = [] {
        RecordImportPlan s;
        s.kind = &kind();
        const QList<QPair<const char *, const char *>> columns{
            {"name", "Student Name *"}, {"roll_number", "Roll Number (optional)"}, {"father_name", "Father Name"},
            {"date_of_birth", "Date of Birth (optional)"}, {"gender", "Gender"}, {"address", "Address (optional)"},
            {"city", "City *"}, {"pincode", "Pincode"}, {"email", "Email (optional)"}, {"phone", "Phone (optional)"},
            {"home_phone", "Home Phone (optional)"}, {"teacher_name", "Teacher Name"},
            {"batch_time", "Batch Time (optional)"}, {"course_name", "Course Name"}, {"batch_days", "Batch Days"},
            {"joining_date", "Joining Date"},
            {"course_fee_duration", "Course Fee Duration (1 month, 2 months, 6 months, 1 year, full course fees)"},
            {"fee_amount", "Fee Amount"}, {"course_fee_status", "Course Fee Status (not completed, completed)"},
            {"fee_notes", "Fee Notes (optional)"}};
        const QHash<QString, QString> blanks{
            {"joining_date", "{date}"}, {"course_fee_duration", "1 month"}, {"course_fee_status", "not completed"}};
        for (const auto &[key, label] : columns)
            s.columns.append({QString::fromLatin1(key), QString::fromUtf8(label), blanks.value(QString::fromLatin1(key))});
        s.needed = {{"name", "student name"}, {"city", "city"}};
        s.tabIcon = 0xe265; // table chart
        s.keyColumn = 0; // a row without a name in A is no student, and not counted
        s.leftOutLine = false; // the load's message counts them
        s.checks = {{"name", "Student name is missing"}, {"city", "City is missing"}};
        // Cells go out trimmed, and otherwise as found.
        s.trimmed = Students::keys();
        s.valuesAsFound = true;
        s.call = kind().create;
        s.maxRows = 50;
        s.editable = false;
        s.holdsPage = true;
        s.photoSquare = 45;
        // The failed rows in their card above the table, the progress over the tab.
        s.report = RecordImportPlan::Report::FailedCard;
        s.progressOverlay = true;
        s.buttonMarks = true;
        s.rowNumbers = false; // the sheet's own row is a column
        s.clearIcon = 0xe5cd; // close
        s.failedRowFill = Tokens::Records::failedRow;
        s.chipTint = [](const QString &key, const QString &value) -> QColor {
            if (key == QLatin1String("gender")) {
                const QString v = value.toLower();
                return v == QLatin1String("male") ? Tokens::Records::blue.strong
                       : v == QLatin1String("female") ? Tokens::Records::pink
                       : v == QLatin1String("other")  ? Tokens::Records::purple
                                                      : Tokens::Records::grey;
            }
            if (key == QLatin1String("batch_days")) {
                const QString v = value.toUpper();
                return v == QLatin1String("MWF") ? Tokens::success
                       : v == QLatin1String("TTS") ? Tokens::warning
                       : v == QLatin1String("ALLDAY") ? Tokens::Records::blue.strong
                                                      : Tokens::Records::grey;
            }
            if (key == QLatin1String("course_fee_status"))
                return value == QLatin1String("completed") ? Tokens::success : Tokens::warning;
            return {};
        };
        s.policy.stopOnRateLimit = true;
        s.policy.noConnection = QStringLiteral("Network error. Please check your internet connection.");
        s.policy.timedOut = QStringLiteral("Request timed out. Please check your connection.");
        s.policy.connectionLost = s.policy.noConnection;
        // The preview is not edited: such a row goes again only when the retry is answered yes.
        s.policy.uncertainNote = QStringLiteral(" - it may already be saved. Check the student list before sending it again.");
        // A 429 row fails in the answer's own words, and so does every row after it.
        s.policy.rateLimitedPrefix.clear();
        s.policy.rateLimitedFallback = QStringLiteral("HTTP Error 429");
        const QList<QPair<const char *, const char *>> preview{
            {"Row #", "excel_row"}, {"Name*", "name"}, {"Roll No", "roll_number"}, {"Father", "father_name"}, {"DOB", "date_of_birth"},
            {"Gender", "gender"}, {"Address", "address"}, {"City*", "city"}, {"Pincode", "pincode"},
            {"Email", "email"}, {"Phone", "phone"}, {"Home Phone", "home_phone"}, {"Teacher", "teacher_name"},
            {"Batch Time", "batch_time"}, {"Course", "course_name"}, {"Batch Days", "batch_days"},
            {"Joining Date", "joining_date"}, {"Fee Duration", "course_fee_duration"}, {"Fee Amount", "fee_amount"},
            {"Fee Status", "course_fee_status"}, {"Fee Notes", "fee_notes"}};
        for (const auto &[heading, key] : preview)
            s.preview.append({QString::fromUtf8(heading), QString::fromLatin1(key)});
        RecordImportTexts &t = s.texts;
        t.tip = QStringLiteral("⚠️ Maximum 50 entries allowed at a time.\n💡 Click on any photo cell to add student "
                               "photo.\n💡 Entries that fail to save are skipped and listed so you can retry them.");
        t.header = QStringLiteral("Excel Data (%1 students)");
        t.headerOne = QStringLiteral("Excel Data (%1 student)");
        t.running = QStringLiteral("Importing students...");
        t.loaded = QStringLiteral("Successfully loaded %1 students from Excel");
        t.leftOutNote = QStringLiteral(" (%1 row(s) skipped: Name and City are required)");
        t.photoChosen = QStringLiteral("Image selected for student %1");
        t.nothingLoaded = QStringLiteral("No students loaded from Excel file");
        t.partlySaved = QStringLiteral("Successfully added %1 students");
        t.failedSaid = QStringLiteral("%1 entries failed to save. See the list below.");
        t.sendAll = QStringLiteral("Add All Students");
        t.listName = QStringLiteral("the student list"); // where rows that got no answer are looked for
        t.retryAll = QStringLiteral("Retry All Remaining");
        t.failedNote = QStringLiteral("All other entries were saved. The failed ones are kept in the table below - fix the "
                                      "Excel rows and re-import, or tap \"%1\".");
        t.failedNoneSaved = QStringLiteral("No entry was saved. The failed ones are kept in the table below - fix the "
                                           "Excel rows and re-import, or tap \"%1\".");
        t.processing = QStringLiteral("Processing %1 of %2");
        t.keepOpen = QStringLiteral("Please keep the app open until this finishes.");
        t.maxNote = QStringLiteral("Max: 50 entries");
        t.tooManyRows = QStringLiteral("Maximum 50 entries allowed. Only first 50 will be imported.");
        t.copyHeading = QStringLiteral("Failed student imports");
        t.lostSession = QStringLiteral("Session expired. Please login again. Saved: %1. Sheet rows not saved: %2.");
        t.resendAsk = QStringLiteral("%1 entries may already be saved. Send them again?");
        t.resendOne = QStringLiteral("1 entry may already be saved. Send it again?");
        return s;
    }();
    return shape;
}

} // namespace StudentPages
