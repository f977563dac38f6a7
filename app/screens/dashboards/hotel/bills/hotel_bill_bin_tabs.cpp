// The hotel bills' tab in the hotel's deleted-records bin.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

} // namespace

// Fills one BinTab value step by step and hands it to the bin of the hotel kind. The texts and
// call names are fixed here, while the parts that depend on a record are rules and small functions
// applied to each record's JSON. The quoted keys therefore have to match the field names in the
// deleted bill records.
TESSA_CLIENT_BIN_TABS(registerHotelBillBinTabs)
{
    BinTab bills = P::tab("bills", "Bills", P::kReceiptLong, "list_bills", "restore_bill", "receipt_id",
                          {"bill", "Bill restored successfully!", "Error restoring bill: "}, "Restore Bill", 520);
    P::empty(bills, "No Deleted Bills", "Deleted hotel bill records will appear here.");
    // A bill without a guest name goes by "Unknown Guest".
    bills.name = P::rule({"guest_name"}, "Unknown Guest");
    // The trailing space belongs to the text, as the sentence is finished by what follows it.
    bills.confirmLead = QStringLiteral("Are you sure you want to restore the hotel bill for ");
    bills.lines = {P::sub(P::kCalendar, P::prefixed("Receipt Date: ", [](const QJsonObject &r) { return P::day(r, "receipt_date"); }))};
    bills.body = {P::row("Contact:", P::text({"contact"})),
                  P::row("Email:", P::text({"email"})),
                  P::row("Room Number:", P::text({"room_number"})),
                  P::row("Check-in Date:", P::dayOf({"checkin_date"})),
                  P::row("Receptionist:", P::text({"receptionist"})),
                  P::row("Total Amount:", P::moneyOf({"total_amount"})),
                  P::row("Amount Paid:", P::moneyOf({"amount_paid"})),
                  P::row("Remaining Balance:", P::moneyOf({"remaining_balance"})),
                  P::row("Received By:", P::text({"received_by"})),
                  P::row("Food Included:", V::text(P::rule({"food_included"}, "No")))};
    // The hotel's bills are listed and restored by the account's id.
    P::identifiedBy(bills, {QStringLiteral("user_id")});
    // Comes last, once the rows and the identifying key are set, so registration receives the
    // complete tab.
    DeletedBins::addTab(BusinessKind::Hotel, 10, bills);
}
