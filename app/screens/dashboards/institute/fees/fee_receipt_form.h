#pragma once
#include "ui/fees/receipt_form_page.h"

// "Student Fee Receipt Generator": the institute's fee receipt on the shared
// receipt form. The total typed (or base + GST), the fee category that
// turns the fee type to "No Fee" and back, the balance; saved with its
// picture, then downloaded, shared and e-mailed.
namespace FeeReceiptForm {

ReceiptFormKind kind();

} // namespace FeeReceiptForm
