#pragma once
#include "models/business_kind.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/records/record_hub.h"
#include "ui/records/record_import.h"

#include <QJsonObject>

// The employee screens of gyms, institutes and libraries as configurations
// of the record kit: they share the employee's pages, their differences are
// the names in `Desk` (the hotel's staff: staff_pages.h).
namespace EmployeePages {

// What differs between the kinds that keep employees.
struct Desk
{
    BusinessKind kind = BusinessKind::Gym;
    QString newScreen; // the new-employee form's name in the catalogue
    QString hub;       // the employee hub (empty: none, the menu opens the pages)
    static const Desk &of(BusinessKind kind);
    static const Desk *find(BusinessKind kind); // none: the kind has no employee pages
    static QList<BusinessKind> kinds();         // the kinds that have them
};

// The new-employee form; it stays open and cleared after a save.
RecordFormSetup newEmployee(const Desk &desk);
// The employee's view: every stored value editable, update and delete.
RecordFormSetup view(const Desk &desk, qint64 employeeId);
// The employee directory: searched on the back end, a card opens the
// view, and the list loads again when the view closes (after a delete).
RecordDirectorySetup directory(const Desk &desk);
RecordHubSetup gymHub();
RecordHubSetup libraryHub();

} // namespace EmployeePages
