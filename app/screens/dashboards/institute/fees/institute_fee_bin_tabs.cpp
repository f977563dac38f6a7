// The institute's fee receipts' tab in its deleted-records bin.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

} // namespace

// Builds the tab in steps on one BinTab value: the rows first, then the texts for an empty bin,
// then the picture button.
TESSA_CLIENT_BIN_TABS(registerInstituteFeeBinTabs)
{
    // The fallback "Unknown Student" is given three times, to the tab itself, to its first row and
    // to the picture's caption below, so a new wording has to be changed in all three.
    BinTab receipts = P::receipts(
        "student_name", "Unknown Student", "restore_receipt",
        {P::row("Student Name:", V::text(P::rule({"student_name"}, "Unknown Student"))), P::row("Father Name:", P::text({"parent_name"})),
         P::row("Email:", P::text({"email"})), P::row("Contact:", P::text({"contact"})), P::row("Course:", P::text({"course_name"})),
         P::row("Payment Method:", P::text({"payment_method"})), P::row("Total Amount:", P::moneyOf({"total_amount"})),
         P::row("Amount Paid:", P::moneyOf({"amount_paid"})), P::row("Remaining Balance:", P::moneyOf({"remaining_balance"})),
         P::row("Collected By:", P::text({"collected_by"}))});
    P::empty(receipts, "No Deleted Receipts", "Deleted institute receipt records will appear here.");
    receipts.body << BinEntry::attachment(P::fileButton({"receipt_image", "bill_image", "image"}, "View Receipt Image", P::kReceipt,
                                                        P::kInstituteAccent,
                                                        P::said(P::rule({"student_name"}, "Unknown Student"), "Receipt - ")));
    // Stays last, so that the tab is handed over with its empty texts and its picture button
    // already in it.
    DeletedBins::addTab(BusinessKind::Institute, 0, receipts);
}
