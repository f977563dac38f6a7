// The library's fee receipts' tab in its deleted-records bin.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

} // namespace

// Unlike the books' tab, this one starts from the shared receipts builder, which takes the heading
// field, its fallback, the restore action and the rows in one call.
TESSA_CLIENT_BIN_TABS(registerLibraryFeeBinTabs)
{
    // The heading and the Member Name row each carry the "member_name" key and its "Unknown
    // Member" fallback, so a change to one needs the same change in the other. The three amounts
    // go through moneyOf, the other fields through text.
    BinTab receipts =
        P::receipts("member_name", "Unknown Member", "restore_receipt",
                    {P::row("Member Name:", V::text(P::rule({"member_name"}, "Unknown Member"))), P::row("Email:", P::text({"email"})),
                     P::row("Phone:", P::text({"phone"})), P::row("Table Number:", P::text({"table_number"})),
                     P::row("Membership Type:", P::text({"membership_type"})), P::row("Payment Method:", P::text({"payment_method"})),
                     P::row("Total Amount:", P::moneyOf({"total_amount"})), P::row("Amount Paid:", P::moneyOf({"amount_paid"})),
                     P::row("Remaining Balance:", P::moneyOf({"remaining_balance"})), P::row("Received By:", P::text({"received_by"})),
                     P::row("Purpose:", P::text({"purpose"}))});
    P::empty(receipts, "No Deleted Receipts", "Deleted library receipt records will appear here.");
    // The library's own lists and restores name the account by id alone.
    P::identifiedBy(receipts, {QStringLiteral("user_id")});
    // Added once the empty text and the account field are set.
    DeletedBins::addTab(BusinessKind::Library, 10, receipts);
}
