#pragma once
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/records/record_hub.h"

#include <QJsonObject>

// The setups of the book pages built on the record kit.
namespace BookPages {

RecordHubSetup booksHub();
RecordHubSetup lendingHub();
RecordFormSetup entry();
RecordDirectorySetup catalogue();
// The catalogue's edit of one book, as the list gave it: a panel over the
// catalogue.
RecordFormSetup edit(const QJsonObject &book);
// Opens that panel over the catalogue; a save reloads the list in place.
RecordFormPage *openEdit(RecordDirectoryPage *catalogue, const QJsonObject &book);

} // namespace BookPages
