#pragma once
#include "ui/fees/receipt_form_page.h"

// "Gym Receipt Generator": the gym's receipt on the shared receipt form.
// The member, month, membership and payment; GST, total and balance worked
// out from the base amount; saved with its picture, dated when saved; sent
// to WhatsApp with the picture the back end stored.
namespace GymReceiptForm {

ReceiptFormKind kind();

// The shared PDF's name ("Member" for a blank name) and the downloaded one's.
QString sharedPdfName(const QString &memberName, qint64 nowMs);
QString downloadName(const QString &memberName, qint64 nowMs);

} // namespace GymReceiptForm
