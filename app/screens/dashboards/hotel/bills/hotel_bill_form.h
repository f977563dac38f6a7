#pragma once
#include "ui/fees/receipt_form_page.h"

// "Hotel Bill Generator": the hotel's bill on the shared receipt form. The
// guest (filled in from a check-out), food, GST on the amount typed, and
// the balance; saved, then its picture stored beside it; downloaded as PDF
// or picture, e-mailed, shared and opened in the guest's WhatsApp chat.
namespace HotelBillForm {

ReceiptFormKind kind();

} // namespace HotelBillForm
