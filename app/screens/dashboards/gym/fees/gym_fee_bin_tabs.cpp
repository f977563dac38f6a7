// The gym's fee receipts' tab in its deleted-records bin.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

} // namespace

TESSA_CLIENT_BIN_TABS(registerGymFeeBinTabs)
{
    // The fallback "Unknown Member" stands here, in the first row and in the attachment's title
    // below; change all three together, so a receipt without a member name reads the same
    // throughout.
    BinTab receipts =
        P::receipts("member_name", "Unknown Member", "restore_receipt",
                    {P::row("Member Name:", V::text(P::rule({"member_name"}, "Unknown Member"))), P::row("Email:", P::text({"email"})),
                     P::row("Contact:", P::text({"contact"})), P::row("Membership Type:", P::text({"membership_type"})),
                     P::row("Payment Method:", P::text({"payment_method"})), P::row("Total Amount:", P::moneyOf({"total_amount"})),
                     P::row("Amount Paid:", P::moneyOf({"amount_paid"})), P::row("Remaining Balance:", P::moneyOf({"remaining_balance"})),
                     P::row("Received By:", P::text({"received_by"})), P::row("Trainer:", P::text({"trainer"}))});
    P::empty(receipts, "No Deleted Receipts", "Deleted gym receipt records will appear here.");
    // Appended to the body that P::receipts returned, so the attachment follows the entries
    // already there.
    receipts.body << BinEntry::attachment(P::fileButton({"receipt_image", "bill_image", "image"}, "View Receipt Image", P::kReceipt,
                                                        P::kFileBlue, P::said(P::rule({"member_name"}, "Unknown Member"), "Receipt - ")));
    // Registered last, when the tab already has its rows, its text for an empty bin and its
    // attachment; anything added to it must go above this call.
    DeletedBins::addTab(BusinessKind::Gym, 10, receipts);
}
