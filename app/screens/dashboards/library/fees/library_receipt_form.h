#pragma once
#include "ui/fees/receipt_form_page.h"

// "LibraryFeesCreateScreen": the library's kind of the shared receipt form.
namespace LibraryReceiptForm {
ReceiptFormKind kind();
} // namespace LibraryReceiptForm
