#pragma once
#include "documents/library_receipt.h"
#include "ui/fees/receipt_form_page.h"

// "LibraryFeesCreateScreen": the library's kind of the shared receipt form.
namespace LibraryReceiptForm {
ReceiptFormKind kind();
// The receipt on the screen and in the picture stored with it: the
// library's mark stands in the ring while there is no logo.
ReceiptDocument onScreen(const LibraryReceipt &receipt, const ReceiptBusiness &business);
} // namespace LibraryReceiptForm
