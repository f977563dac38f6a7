#pragma once
#include "invoice_record.h"
#include "ui/document_files.h"

#include <QCoro/QCoroTask>

class QWidget;

// An invoice's PDF kept or passed on: made afresh each time, saved where the
// user says (else in Downloads, shown in the file manager), or handed to the
// share service as a temporary file removed 30 s later.
namespace InvoiceFiles {

// `failed`: the message is an error; no message: nothing to tell (shared
// through the sheet).
using Outcome = DocumentFiles::Notice;

QCoro::Task<Outcome> download(QWidget *parent, InvoiceData invoice);
QCoro::Task<Outcome> share(InvoiceData invoice);

} // namespace InvoiceFiles
