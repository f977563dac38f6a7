#pragma once
#include "invoice_record.h"

#include <QCoro/QCoroTask>

class QWidget;

// An invoice's PDF kept or passed on: made afresh each time, saved where the
// user says (else in Downloads, shown in the file manager), or handed to the
// share service as a temporary file removed 30 s later.
namespace InvoiceFiles {

struct Outcome
{
    bool failed = false; // the message is an error
    QString message;     // none: nothing to tell (shared through the sheet)
};

QCoro::Task<Outcome> download(QWidget *parent, InvoiceData invoice);
QCoro::Task<Outcome> share(InvoiceData invoice);

} // namespace InvoiceFiles
