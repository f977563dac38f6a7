#pragma once
#include "ui/records/record_details.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/records/record_import.h"

// The student screens as configurations of the record kit: each page's
// setup from the student description and the page's own words.
namespace StudentPages {

RecordFormSetup admission();
RecordFormSetup edit(qint64 studentId);
// The directory (opens a student's details) or the edit picker (opens the
// edit form and loads again when it closes).
RecordDirectorySetup directory(bool forEditing);
RecordDetailsSetup details(qint64 studentId);
// The students whose course can be closed: a 400 ms pause before a typed
// search goes to the back end; a card opens the completion dialog.
RecordDirectorySetup completion();
// The students whose course has ended, searched and filtered on the device.
RecordDirectorySetup completed();
// The spreadsheet import of the admission page.
const RecordImportPlan &importPlan();

} // namespace StudentPages
