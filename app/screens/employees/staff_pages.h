#pragma once
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/records/record_hub.h"
#include "ui/records/record_import.h"

#include <QJsonObject>

// The hotel's staff screens as configurations of the record kit: the hub,
// the creation form with its import, the directory and the edit panel.
namespace StaffPages {

RecordHubSetup staffHub();
RecordFormSetup newStaff();
const RecordImportPlan &staffImport();
// The staff directory: cards with the ID proof, Edit and Delete.
RecordDirectorySetup staffDirectory();
RecordFormSetup editStaff(const QJsonObject &staff);
// Opens the edit panel over the directory (one at a time); the directory
// loads again after a save.
RecordFormPage *openStaffEdit(RecordDirectoryPage *directory, const QJsonObject &staff);

} // namespace StaffPages
