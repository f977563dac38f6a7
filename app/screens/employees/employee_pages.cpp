#include "employee_pages.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "models/employee.h"
#include "ui/files/document_viewer.h"
#include "ui/records/record_session.h"
#include "ui/tokens.h"

#include <QPointer>

namespace EmployeePages {

namespace {

const QString kView = QStringLiteral("EmployeeViewScreen");
const QString kDirectory = QStringLiteral("EmployeeDetailsScreen");
const QString kStaffDirectory = QStringLiteral("HotelStaffViewScreen");
const QString kStaffEdit = QStringLiteral("EditStaffScreen");

const RecordKind &employees()
{
    return Employees::kind();
}

const RecordKind &staff()
{
    return Employees::staffKind();
}

} // namespace

const Desk &Desk::of(BusinessKind kind)
{
    static const Desk gym{BusinessKind::Gym, QStringLiteral("NewEmployeeScreen"), QStringLiteral("GymEmployeeInfoScreen")};
    static const Desk institute{BusinessKind::Institute, QStringLiteral("EmployeeManagementScreen"), {}};
    static const Desk library{BusinessKind::Library, QStringLiteral("LibraryEmployeeScreen"), QStringLiteral("EmployeeInfoScreen")};
    switch (kind) {
    case BusinessKind::Institute: return institute;
    case BusinessKind::Library: return library;
    default: return gym;
    }
}

RecordFormSetup newEmployee(const Desk &desk)
{
    RecordFormSetup s;
    s.kind = &employees();
    s.form = QStringLiteral("create");
    s.business = desk.kind;
    s.screenName = desk.newScreen;
    s.submit = employees().create;
    s.resetAfterSave = true;
    s.afterSave = RecordLeave::stay();
    s.back = RecordLeave::pop();
    s.submitName = QStringLiteral("addEmployee");
    // Its still placeholder for a moment while it starts; the form under a
    // cover while it is sent.
    s.startHoldMs = 600;
    s.startFields = 8;
    s.busyCover = true;
    return s;
}

RecordFormSetup view(const Desk &desk, qint64 employeeId)
{
    RecordFormSetup s;
    s.kind = &employees();
    s.form = QStringLiteral("edit");
    s.business = desk.kind;
    s.screenName = kView;
    s.id = employeeId;
    s.load = employees().get;
    s.submit = employees().update;
    s.reloadAfterSave = true;
    s.afterSave = RecordLeave::stay();
    s.back = RecordLeave::pop();
    s.submitName = QStringLiteral("updateEmployee");
    s.loadFailedNote = QStringLiteral("Nothing can be saved until the employee has loaded.");
    s.skeletonRows = {5, 6, 3, 5};
    s.remove = employees().remove;
    s.afterDelete = RecordLeave::pop();
    return s;
}

RecordDirectorySetup directory(const Desk &desk)
{
    RecordDirectorySetup s;
    s.kind = &employees();
    s.business = desk.kind;
    s.screenName = kDirectory;
    s.title = QStringLiteral("Employee Directory");
    s.icon = 0xe7fb; // people
    s.states.empty = QStringLiteral("No employee data found");
    s.states.noMatch = QStringLiteral("No employee data found for \"%1\"");
    s.calls.list = employees().list;
    s.search.hint = QStringLiteral("Search employee by name or ID...");
    // One to four columns by the page's width; the position as a chip under the name.
    s.cards.columns = [](int width) { return width < 600 ? 1 : width < 900 ? 2 : width < 1300 ? 3 : 4; };
    s.cards.badge = [](const QJsonObject &r) {
        return RecordCardLayout::Badge{JsonRead::text(r, "position"), Tokens::Records::blue.soft, Tokens::Records::blue.strong};
    };
    s.cards.badgeUnderTitle = true;
    s.cards.lines = {{QStringLiteral("Employee ID"), QStringLiteral("employee_id")},
                     {QStringLiteral("Father's Name"), QStringLiteral("father_name")},
                     {QStringLiteral("Work Type"), QStringLiteral("work_type")}};
    s.actions.opens = kView;
    // A delete in the view leaves it: the list is asked again.
    s.actions.reloadOnReturn = true;
    return s;
}

namespace {
RecordHubSetup employeeHub(const Desk &desk, const QString &title, const QString &ownEntry, const QString &details)
{
    RecordHubSetup s;
    s.kind = desk.kind;
    s.screenName = desk.hub;
    s.title = title;
    s.ownMenuEntry = ownEntry;
    s.ownEntryStays = true;
    s.loadingName = title;
    s.cards = {
        {"New Employee", "Add new employee information to the system", "/institute/folder_images/new-employee.jpg", {},
         desk.newScreen, 0xe7fe},
        {"Employee Details", details, "/institute/folder_images/empoyee-edit.jpg", {}, kDirectory, 0xe7fb},
    };
    // Both hubs check a logo before anything shows; a file that cannot even
    // be checked says so in these words.
    s.logoChanges = [](LogoVariant &v) { v.checkFailedPrefix = QStringLiteral("Error validating file: "); };
    return s;
}
} // namespace

RecordHubSetup gymHub()
{
    RecordHubSetup s = employeeHub(Desk::of(BusinessKind::Gym), QStringLiteral("Employee Info"),
                                   QStringLiteral("Employee Information"),
                                   QStringLiteral("Manage employee information and details"));
    s.loadingIcon = 0xeb43; // fitness centre
    s.welcome = QStringLiteral("Manage your employees efficiently with all tools in one place");
    s.heading = QStringLiteral("EMPLOYEE MANAGEMENT");
    s.columnsAbove = {{1200, 3}, {800, 2}};
    s.ratio = 0.85;
    // The title in the bar's middle, an orange mark after it while offline.
    s.shellChanges = [](ShellProfile &p) {
        p.centredTitle = true;
        p.offlineIconColor = Tokens::warning;
    };
    return s;
}

RecordHubSetup libraryHub()
{
    RecordHubSetup s = employeeHub(Desk::of(BusinessKind::Library), QStringLiteral("Employee Management"),
                                   QStringLiteral("Employee Data"),
                                   QStringLiteral("View, edit and manage employee information"));
    s.loadingIcon = 0xe7fb; // people
    s.welcome = QStringLiteral("Manage your employee operations efficiently");
    s.heading = QStringLiteral("Employee Management");
    s.headingLine = QStringLiteral("Add new employees or manage existing ones");
    // Two cards abreast where the grid (the window less 16 a side) is 600 wide.
    s.columnsAbove = {{599 + 2 * 16, 2}};
    s.ratio = 1.1;
    s.cardsNeedOnline = true;
    // Frosted cards, each in its own colour, on the glass page and its three glows.
    s.cards[0].accent = QColor(0x67, 0x3A, 0xB7); // deep purple
    s.cards[1].accent = QColor(0x21, 0x96, 0xF3); // blue
    s.glassGlows = {Tokens::alpha(Tokens::Glass::accent, 64), Tokens::alpha(Tokens::Dashboard::mint, 43),
                    Tokens::alpha(Tokens::Dashboard::glowBlue, 38)};
    s.frosted = true;
    s.shellChanges = [](ShellProfile &p) {
        p.glassAppBar = true;
        p.appBarColor = Tokens::Glass::ink;
        p.appUpdateNeedsUserId = true;
        // Logging out clears the cached account, not the dashboard's cards.
        p.logoutClearsCardCache = false;
        p.offlineBanner = p.offlineText; // "No internet connection. Some features may not work."
        p.offlineBannerInk = Tokens::Dashboard::amber;
        p.offlineIconColor = Tokens::Dashboard::amber;
    };
    const auto checks = s.logoChanges;
    s.logoChanges = [checks](LogoVariant &v) {
        checks(v);
        v.uploadTitle = QStringLiteral("Upload Library Logo");
        v.typedFilePart = false;
        v.checksBeforeProgress = true;
        v.offlineText = QStringLiteral("No internet connection. Some features may not work.");
        // The returned path goes into the cached account, which is not fetched again.
        v.reloadsAccount = false;
        v.removalTimeoutText = QStringLiteral("Connection timeout. Please try again.");
        v.sessionExpiredText = QStringLiteral("Session expired. Please login again.");
    };
    return s;
}

// ---- the hotel's staff ----

RecordHubSetup staffHub()
{
    RecordHubSetup s;
    s.kind = BusinessKind::Hotel;
    s.screenName = QStringLiteral("StaffListInfoScreen");
    s.title = QStringLiteral("Staff List Info");
    s.ownMenuEntry = QStringLiteral("Staff Details");
    s.ownEntryStays = true;
    s.dashboardButton = true;
    s.loadingIcon = 0xe53a; // hotel
    s.loadingName = QStringLiteral("Staff Management");
    s.welcome = QStringLiteral("Manage your hotel staff efficiently with all tools in one place");
    s.heading = QStringLiteral("Staff Management");
    s.cards = {
        {"Create Staff List", "Add, manage, or bulk import staff members", "/institute/folder_images/hotel-staff.jpg", {},
         "StaffManagementScreen", 0xe7ef}, // group
        {"Staff Data", "View and manage staff information", "/institute/folder_images/view-hotel-staff.jpg", {},
         kStaffDirectory, 0xe7fb}, // people
        {"Mark Staff Attendance", "Mark daily attendance for staff members", "/institute/image/attendanceimage.jpg", {},
         "HotelStaffAttendanceScreen", 0xe614},
        {"View Staff Attendance", "View daily/monthly attendance records of all staff",
         "/institute/image/seeattendanceimage.jpg", {}, "StaffAttendanceViewScreen", 0xe8f4}, // eye
    };
    s.columnsAbove = {{1200 + 2 * 16 - 1, 4}, {600 + 2 * 16 - 1, 2}};
    s.ratio = 1.0;
    s.cardsNeedOnline = true;
    s.accent = Tokens::HotelGuests::accent;
    return s;
}

RecordFormSetup newStaff()
{
    RecordFormSetup s;
    s.kind = &staff();
    s.form = QStringLiteral("create");
    s.business = BusinessKind::Hotel;
    s.screenName = QStringLiteral("StaffManagementScreen");
    s.submit = staff().create;
    s.resetAfterSave = true;
    s.afterSave = RecordLeave::stay();
    s.back = RecordLeave::pop();
    s.submitName = QStringLiteral("addStaff");
    s.formTab = QStringLiteral("Add Staff");
    s.formTabIcon = 0xe7fe; // person add
    s.accent = Tokens::HotelGuests::accent;
    return s;
}

const RecordImportPlan &staffImport()
{
    static const RecordImportPlan plan = [] {
        RecordImportPlan s;
        s.kind = &staff();
        // Each column is found by its heading: the template's, or another
        // name people give it.
        const QList<std::tuple<const char *, const char *, QStringList>> columns{
            {"name", "Name *", {"name", "staff name", "employee name", "full name"}},
            {"position", "Position *", {"position", "designation", "role", "job title"}},
            {"phone", "Phone", {"phone", "mobile", "contact", "phone number"}},
            {"emergency_contact", "Emergency Contact", {"emergency", "emergency contact", "emergency phone"}},
            {"fathers_name", "Father's Name", {"father", "father name", "fathers name"}},
            {"email", "Email", {"email", "e-mail", "email address"}},
            {"salary", "Salary", {"salary", "monthly salary", "salary amount"}},
            {"join_date", "Join Date", {"join date", "joining date", "date of joining"}},
            {"address", "Address", {"address", "residential address", "location"}},
        };
        for (const auto &[key, label, headers] : columns)
            s.columns.append({QString::fromLatin1(key), QString::fromUtf8(label),
                              key == QLatin1String("join_date") ? QStringLiteral("{date}") : QString(), headers});
        s.sheet = QStringLiteral("Staff Template");
        s.needed = {{"name", "name"}, {"position", "position"}};
        s.checks = {{"name", "Staff name is missing"}, {"position", "Position is missing"}};
        // Every staff member comes with a photo.
        s.rowProblem = [](const RecordImportRow &row) {
            return row.photoPath.isEmpty() ? QStringLiteral("Please select a photo for ") + row.value(QStringLiteral("name"))
                                           : QString();
        };
        s.call = staff().create;
        s.editable = true;
        // Each row may take its ID proof (a picture or a PDF), as the form does.
        s.rowFiles = {QStringLiteral("id_proof_path")};
        const QList<QPair<const char *, const char *>> preview{
            {"Row #", "excel_row"}, {"Name*", "name"}, {"Position*", "position"}, {"Phone", "phone"},
            {"Emergency Contact", "emergency_contact"}, {"Father's Name", "fathers_name"}, {"Email", "email"},
            {"Salary", "salary"}, {"Join Date", "join_date"}, {"Address", "address"}, {"ID Proof", "id_proof_path"}};
        for (const auto &[heading, key] : preview)
            s.preview.append({QString::fromUtf8(heading), QString::fromLatin1(key)});
        s.accent = Tokens::HotelGuests::accent;
        RecordImportTexts &t = s.texts;
        t.title = QStringLiteral("Excel Import");
        t.tip = QStringLiteral("💡 Click on any photo cell to add the staff member's photo: every staff member needs one.\n"
                               "💡 Click on a row's ID Proof cell to add its ID proof (optional).\n"
                               "💡 Entries that fail to save stay listed so you can send them again.");
        t.empty = QStringLiteral("No staff data imported");
        t.header = QStringLiteral("Imported Staff (%1)");
        t.running = QStringLiteral("Adding staff...");
        t.loaded = QStringLiteral("Successfully imported %1 staff records");
        t.leftOutNote = QStringLiteral(" (%1 %2 skipped: Name and Position are required)");
        t.photoChosen = QStringLiteral("Photo selected for row %1");
        t.fileChosen = QStringLiteral("ID proof selected for row %1");
        t.addFile = QStringLiteral("Upload ID Proof");
        t.nothingLoaded = QStringLiteral("No staff records to submit");
        t.partlySaved = QStringLiteral("Successfully added %1 staff members. %2 failed.");
        t.sendAll = QStringLiteral("Add All to List");
        t.copyHeading = QStringLiteral("Failed staff imports");
        RecordImportTemplate sample;
        sample.fileName = QStringLiteral("staff_template.xlsx");
        sample.sheet = QStringLiteral("Staff Template");
        for (const RecordImportColumn &c : s.columns)
            sample.headers.append(c.label);
        sample.rows = {
            {"Rahul Verma", "Manager", "9876543210", "9876501234", "Suresh Verma", "rahul@example.com", "50000",
             "2024-01-15", "Jaipur"},
            {"Neha Singh", "Receptionist", "9123456780", "9123401234", "Anil Singh", "neha@example.com", "30000",
             "2024-02-01", "Udaipur"},
            {},
            {"Note: After importing, you'll need to add photo for each staff member (ID proof optional)"},
        };
        sample.headerFill = QColor(0x6A, 0x11, 0xCB);
        sample.headerText = Qt::white;
        s.templateFile = sample;
        return s;
    }();
    return plan;
}

RecordDirectorySetup staffDirectory()
{
    RecordDirectorySetup s;
    s.kind = &staff();
    s.business = BusinessKind::Hotel;
    s.screenName = kStaffDirectory;
    s.title = QStringLiteral("Staff Management");
    s.icon = 0xe7fb; // people
    s.accent = Tokens::HotelGuests::accent;
    s.states.empty = QStringLiteral("No staff members found");
    s.calls.list = staff().list;
    s.calls.remove = staff().remove;
    s.cards.picture = RecordCardLayout::Picture::Cover;
    s.actions.buttons = {{QStringLiteral("proof"), QStringLiteral("ID Proof"), QColor(0x17, 0xA2, 0xB8)},
                         {QStringLiteral("edit"), QStringLiteral("Edit"), QColor(0xFF, 0xC1, 0x07)},
                         {QStringLiteral("delete"), QStringLiteral("Delete"), QColor(0xDC, 0x35, 0x45)}};
    s.actions.onButton = [](RecordDirectoryPage *page, const QString &action, const QJsonObject &member) {
        if (action == QLatin1String("edit")) {
            openStaffEdit(page, member);
        } else if (action == QLatin1String("delete")) {
            page->confirmDelete(member);
        } else if (action == QLatin1String("proof")) {
            const QString stored = JsonRead::text(member, "id_proof_path");
            if (stored.isEmpty()) {
                RecordSession::showError(page, QStringLiteral("ID Proof: Not uploaded"));
                return;
            }
            DocumentViewer::Options o;
            o.title = QStringLiteral("ID Proof Document");
            o.path = staff().form(QStringLiteral("edit")).field(QStringLiteral("id_proof_path"))->file->pathOf(stored);
            o.name = stored.section(QLatin1Char('/'), -1);
            o.pdf = DocumentViewer::PdfPlace::Inline;
            DocumentViewer::open(page, o);
        }
    };
    return s;
}

RecordFormSetup editStaff(const QJsonObject &member)
{
    RecordFormSetup s;
    s.kind = &staff();
    s.form = QStringLiteral("edit");
    s.business = BusinessKind::Hotel;
    s.screenName = kStaffEdit;
    s.id = RecordKinds::idOf(staff(), member);
    s.given = member;
    s.submit = staff().update;
    s.afterSave = RecordLeave::pop();
    s.submitName = QStringLiteral("updateStaff");
    s.modal = true;
    s.accent = Tokens::HotelGuests::accent;
    return s;
}

RecordFormPage *openStaffEdit(RecordDirectoryPage *directory, const QJsonObject &member)
{
    if (auto *open = directory->findChild<RecordFormPage *>(kStaffEdit, Qt::FindDirectChildrenOnly))
        return open;
    // A record without an id can be neither saved nor deleted.
    if (!RecordKinds::idOf(staff(), member))
        return nullptr;
    QPointer<RecordDirectoryPage> list(directory);
    auto *form = new RecordFormPage(editStaff(member));
    QObject::connect(form, &RecordFormPage::recordSaved, directory, [list] {
        if (list)
            list->reloadInPlace();
    });
    form->showOver(directory);
    return form;
}

} // namespace EmployeePages
