#include "staff_pages.h"

#include "core/json_read.h"
#include "models/employee.h"
#include "ui/files/document_viewer.h"
#include "ui/record_session.h"
#include "ui/shell/search_catalogue.h"
#include "ui/tokens.h"

#include <QPointer>

namespace StaffPages {

namespace {

const QString kStaffDirectory = QStringLiteral("HotelStaffViewScreen");
const QString kStaffEdit = QStringLiteral("EditStaffScreen");
const QString kTemplateNote =
    QStringLiteral("Note: After importing, you'll need to add photo for each staff member (ID proof optional)");

const RecordKind &staff()
{
    return Employees::staffKind();
}

} // namespace

RecordHubSetup staffHub()
{
    RecordHubSetup s;
    s.kind = BusinessKind::Hotel;
    s.screenName = QStringLiteral("StaffListInfoScreen");
    s.title = QStringLiteral("Staff List Info");
    s.ownMenuKey = QStringLiteral("StaffListInfoScreen");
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
        // The attendance cards' pictures are the product web site's.
        {"Mark Staff Attendance", "Mark daily attendance for staff members",
         SearchCatalogue::secondaryImage(QStringLiteral("attendanceimage.jpg")), {}, "HotelStaffAttendanceScreen",
         0xe614}, // a calendar
        {"View Staff Attendance", "View daily/monthly attendance records of all staff",
         SearchCatalogue::secondaryImage(QStringLiteral("seeattendanceimage.jpg")), {}, "StaffAttendanceViewScreen",
         0xe8f4}, // eye
    };
    s.columnsAbove = {{1200 + 2 * 16 - 1, 4}, {600 + 2 * 16 - 1, 2}};
    s.ratio = 1.0;
    s.pictureSide = 80;
    s.cardsNeedOnline = true;
    s.accent = Tokens::HotelGuests::accent;
    // Each card's mark in its own colour where its picture cannot be had.
    const QList<QColor> marks{Tokens::success, Tokens::primary, Tokens::warning, QColor(0x6A, 0x11, 0xCB)};
    for (int i = 0; i < s.cards.size(); ++i)
        s.cards[i].accent = marks.at(i);
    // The loading view: the hotel's mark on a purple tile.
    s.loading.tile = QColor(0x6A, 0x11, 0xCB);
    s.shellChanges = [](ShellProfile &p) {
        p.centredTitle = true;
        p.entryColorsAsGiven = true; // "Log Out" in its red
        p.lightSelection = true;
    };
    s.logoChanges = [](LogoVariant &logo) { logo.checkFailedPrefix = QStringLiteral("Error validating file: "); };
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
    // The next staff member most likely joined the same day.
    s.keptAfterSave = {QStringLiteral("join_date")};
    s.afterSave = RecordLeave::stay();
    s.back = RecordLeave::pop();
    s.submitName = QStringLiteral("addStaff");
    s.formTab = QStringLiteral("Add Staff");
    s.formTabIcon = 0xe7fe; // person add
    s.accent = Tokens::HotelGuests::accent;
    // While a member is sent the button shows a white ring in place of its words.
    s.busyLook = RecordFormSetup::BusyLook::Ring;
    return s;
}

const RecordImportPlan &staffImport()
{
    static const RecordImportPlan plan = [] {
        RecordImportPlan s;
        s.kind = &staff();
        s.tabIcon = 0xe265; // table chart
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
        // Each row as a card: its values, its photo, its ID proof and its own send.
        RecordImportCards cards;
        cards.subtitleKey = QStringLiteral("position");
        const QList<QPair<const char *, const char *>> lines{
            {"Phone", "phone"}, {"Emergency Contact", "emergency_contact"}, {"Father's Name", "fathers_name"},
            {"Email", "email"}, {"Salary", "salary"}, {"Join Date", "join_date"}, {"Address", "address"}};
        for (const auto &[label, key] : lines)
            cards.lines.append({QString::fromUtf8(label), QString::fromLatin1(key)});
        cards.photoHeading = QStringLiteral("Staff Photo *");
        cards.addPhoto = QStringLiteral("Upload Photo");
        cards.changePhoto = QStringLiteral("Change Photo");
        cards.fileHeading = QStringLiteral("ID Proof (Optional)");
        cards.noFile = QStringLiteral("No file selected");
        cards.fileChosen = QStringLiteral("File selected: ");
        cards.addFile = QStringLiteral("Upload ID Proof");
        cards.changeFile = QStringLiteral("Change ID Proof");
        cards.send = QStringLiteral("Add %1");
        cards.sent = QStringLiteral("%1 added successfully!");
        cards.notSent = QStringLiteral("Error adding %1: %2");
        s.cards = cards;
        s.helpCard = false;
        s.readFailuresInBanner = true;
        s.report = RecordImportPlan::Report::Lines;
        // A hotel's staff, not a city's: a workbook of more rows is refused.
        s.maxRows = 1000;
        // A row goes with its photo: an upload's time. One that got no answer
        // is not sent again from its card, and its words say what can be done.
        s.policy.timeoutMs = 120000;
        s.policy.uncertainNote = QStringLiteral(" - the staff member may have been saved. Check the staff directory; to add "
                                                "them after all, import the workbook again.");
        // Nothing goes while a row lacks its photo.
        s.beforeRun = [](const QList<RecordImportRow> &rows) {
            QStringList lacking;
            for (const RecordImportRow &row : rows)
                if (row.photoPath.isEmpty())
                    lacking.append(row.value(QStringLiteral("name")));
            return lacking.isEmpty() ? QString() : QStringLiteral("Please add photos for: ") + lacking.join(QStringLiteral(", "));
        };
        s.accent = Tokens::HotelGuests::accent;
        s.missingPhotoEdge = Tokens::error;
        s.emptyStateWithoutFailure = true;
        RecordImportTexts &t = s.texts;
        t.title = QStringLiteral("Excel Import");
        t.importButton = QStringLiteral("Import Excel");
        t.empty = QStringLiteral("No staff data imported");
        t.emptyLine = QStringLiteral("Click \"Import Excel\" to import staff data");
        t.header = QStringLiteral("Imported Staff (%1)");
        t.running = QStringLiteral("Adding staff...");
        t.loaded = QStringLiteral("Successfully imported %1 staff records");
        t.loadedOne = QStringLiteral("Successfully imported 1 staff record");
        t.leftOutNote = QStringLiteral(" (%1 %2 skipped: Name and Position are required)");
        // A card shows the photo and the ID proof chosen: nothing more is said.
        t.photoChosen.clear();
        t.fileChosen.clear();
        t.nothingLoaded = QStringLiteral("No staff records to submit");
        t.sendAll = QStringLiteral("Add All to List");
        t.listName = QStringLiteral("the staff directory"); // where rows that got no answer are looked for
        t.tooManyRows = QStringLiteral("Only the first 1000 staff rows were read.");
        t.loadedCapped = QStringLiteral("Successfully imported %1 staff records. Only the first 1000 staff rows were read.");
        t.readFailed = QStringLiteral("Error reading Excel file: ");
        t.emptySheet = QStringLiteral("Excel file is empty");
        t.noRows = QStringLiteral("No valid staff data found in Excel file. Please ensure \"Name\" and \"Position\" columns "
                                  "exist.");
        t.resultTitle = QStringLiteral("Bulk Import Result");
        t.resultAdded = QStringLiteral("✅ Successfully added: %1 staff members");
        t.resultFailed = QStringLiteral("❌ Failed: %1 staff members");
        t.resultErrors = QStringLiteral("Errors:");
        t.resultLine = QStringLiteral("• %1: %2");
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
            {kTemplateNote},
        };
        sample.notes = {kTemplateNote};
        // A new workbook's default sheet comes first, empty.
        sample.emptySheetFirst = QStringLiteral("Sheet1");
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
    s.states.emptyHint = QStringLiteral("There are no staff members added yet.");
    s.states.emptyRetry = QStringLiteral("Retry");
    s.states.emptyIcon = 0xe7fb; // people
    s.calls.list = staff().list;
    s.calls.remove = staff().remove;
    s.centredTitle = true;
    s.productStrip = QColor(0x6A, 0x11, 0xCB);
    // Its failures in the red banner under the strip, five seconds each.
    s.messageBannerMs = 5000;
    s.messageBannerColor = QColor(0xDC, 0x35, 0x45);
    s.cards.picture = RecordCardLayout::Picture::Cover;
    s.cards.coverHeight = 150;
    s.cards.noCover.clear(); // a photo that cannot be had leaves its area blank but for the mark
    // The position in a chip at the end of the name's line; each line its
    // mark and its whole text; Edit and Delete one under the other in one
    // column, else abreast.
    s.cards.layout = [](RecordCardLayout &l) {
        l.coverMark = 0xe7fd; // person
        l.titleChip = [](const QJsonObject &member) {
            const QString position = JsonRead::text(member, "position").trimmed();
            return position.isEmpty() ? QStringLiteral("Staff") : position;
        };
        l.lineIcons = {{QStringLiteral("phone"), char16_t(0xe0cd)},
                       {QStringLiteral("email"), char16_t(0xe0be)},
                       {QStringLiteral("salary"), char16_t(0xe227)},            // attach money
                       {QStringLiteral("join_date"), char16_t(0xe935)},         // calendar today
                       {QStringLiteral("emergency_contact"), char16_t(0xe0cf)}, // contact phone
                       {QStringLiteral("fathers_name"), char16_t(0xe7ff)}};     // person outline
        l.linesAsOneText = true;
        l.stackActionsInOneColumn = true;
    };
    // Six cards of bars while the list loads: the photo's area, the name and
    // its chip, four lines with their marks, the ID proof and two buttons.
    using Bar = RecordDirectorySetup::Cards::Skeleton::Bar;
    RecordDirectorySetup::Cards::Skeleton skeleton;
    skeleton.cover = 150;
    const auto line = [](char16_t mark) { return QList<Bar>{Bar{16, 16, 0, 0, mark}, Bar{0.55, 12, 6, 24}}; };
    skeleton.rows = {{Bar{0.45, 18, 8}, Bar{0.25, 18, 9}}, line(0xe0cd), line(0xe0be), line(0xe227), line(0xe935),
                     {Bar{0.45, 30, 15, 0}}, {Bar{0.48, 34, 8}, Bar{0.48, 34, 8}}};
    s.cards.skeleton = skeleton;
    s.calls.deleteUnderPlaceholder = true;
    // At most three columns: by the width the list has, inside its margins;
    // cells 0.8 as wide as high over two columns, else 1.2, taller where
    // their lines need it.
    const auto listWidth = [](int windowWidth) { return windowWidth - 2 * 16; };
    s.cards.columns = [listWidth](int windowWidth) {
        const int width = listWidth(windowWidth);
        return width > 1100 ? 3 : width > 500 ? 2 : 1;
    };
    s.cards.ratio = [listWidth](int windowWidth) { return listWidth(windowWidth) > 500 ? 0.8 : 1.2; };
    s.cards.keepRatio = true;
    // The ID proof as a chip of its own: teal and pressable when there is
    // one, grey and inert when not.
    RecordCardAction proof{QStringLiteral("proof"), QStringLiteral("View ID Proof"), QColor(0x17, 0xA2, 0xB8), 0xe8f4, true};
    proof.lookFor = [](const QJsonObject &member) -> RecordCardAction::Look {
        if (JsonRead::text(member, "id_proof_path").trimmed().isEmpty())
            return {QStringLiteral("ID Proof: Not uploaded"), QColor(0x6C, 0x75, 0x7D), 0xe8f5, false}; // visibility off
        return {QStringLiteral("View ID Proof"), QColor(0x17, 0xA2, 0xB8), 0xe8f4, true};           // visibility
    };
    s.actions.buttons = {proof, {QStringLiteral("edit"), QStringLiteral("Edit"), QColor(0xFF, 0xC1, 0x07), 0xe3c9},
                         {QStringLiteral("delete"), QStringLiteral("Delete"), QColor(0xDC, 0x35, 0x45), 0xe872}};
    // A card opens its edit panel, as its Edit does.
    s.actions.onOpen = [](RecordDirectoryPage *page, const QJsonObject &member) { openStaffEdit(page, member); };
    s.actions.onButton = [](RecordDirectoryPage *page, const QString &action, const QJsonObject &member) {
        if (action == QLatin1String("edit")) {
            openStaffEdit(page, member);
        } else if (action == QLatin1String("delete")) {
            page->confirmDelete(member); // the confirmation names the person
        } else if (action == QLatin1String("proof")) {
            const QString stored = JsonRead::text(member, "id_proof_path");
            if (stored.isEmpty())
                return; // its chip says so, and does nothing
            DocumentViewer::Options o;
            o.title = QStringLiteral("ID Proof Document");
            o.path = staff().form(QStringLiteral("edit")).field(QStringLiteral("id_proof_path"))->file->pathOf(stored);
            o.name = stored.section(QLatin1Char('/'), -1);
            o.pdf = DocumentViewer::PdfPlace::Inline;
            // 20 from the window's sides, 80% of its height, under a purple bar.
            o.sideMargin = 20;
            o.heightFraction = 0.8;
            o.barStart = o.barEnd = QColor(0x6A, 0x11, 0xCB);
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
    // A sheet up from the foot of the directory, nine tenths of the window high.
    s.sheetHeight = 0.9;
    // The update alone across the panel, in the page's purple, a white ring
    // in it while it runs; the close cross is the way out.
    s.cancel.clear();
    s.submitColor = Tokens::HotelGuests::primary;
    s.busyLook = RecordFormSetup::BusyLook::Ring;
    // The outcome in a popup that stays until OK ("Success!", "Error!").
    s.popups = RecordFormSetup::Popups{};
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

} // namespace StaffPages
