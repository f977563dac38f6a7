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

const RecordKind &employees()
{
    return Employees::kind();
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
    s.skeletonRows = {5, 8, 3, 10, 1};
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
    s.loadingIcon = 0xe7fb; // people
    s.loadingName = QStringLiteral("Employee Management");
    s.welcome = QStringLiteral("Manage your employees efficiently with all tools in one place");
    s.cards = {
        {"New Employee", "Add new employee information to the system", "/institute/folder_images/new-employee.jpg", {},
         desk.newScreen, 0xe7fe},
        {"Employee Details", details, "/institute/folder_images/empoyee-edit.jpg", {}, kDirectory, 0xe7fb},
    };
    return s;
}
} // namespace

RecordHubSetup gymHub()
{
    RecordHubSetup s = employeeHub(Desk::of(BusinessKind::Gym), QStringLiteral("Employee Info"),
                                   QStringLiteral("Employee Information"),
                                   QStringLiteral("Manage employee information and details"));
    s.heading = QStringLiteral("EMPLOYEE MANAGEMENT");
    s.columnsAbove = {{1200, 3}, {800, 2}};
    s.ratio = 0.85;
    return s;
}

RecordHubSetup libraryHub()
{
    RecordHubSetup s = employeeHub(Desk::of(BusinessKind::Library), QStringLiteral("Employee Management"),
                                   QStringLiteral("Employee Data"),
                                   QStringLiteral("View, edit and manage employee information"));
    s.heading = QStringLiteral("Employee Management");
    s.columnsAbove = {{599 + 2 * 16, 2}};
    s.ratio = 1.1;
    s.cardsNeedOnline = true;
    return s;
}

} // namespace EmployeePages
