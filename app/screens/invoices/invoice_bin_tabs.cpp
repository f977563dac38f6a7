// The invoices' tabs in the deleted-records bins of the gym, the library
// and the institute.
#include "core/formats.h"
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

// The gym, library and institute tabs all take these same words, so an edit here changes the
// wording in three bins at once. The error text ends in a colon and a space, which leaves room for
// a reason after it.
const P::Words kInvoiceBinWords{"invoice", "Invoice restored successfully!", "Error restoring invoice: "};

// An invoice of the gym or the institute: titled by its number ("Invoice"
// without one), confirmed as the number with its customer, or the customer.
void invoiceNamedByNumber(BinTab &t)
{
    // Set before confirmName below, which takes its own copy of this rule. The institute's tab
    // also reads it back for its Customer row, so this helper has to run before that body is
    // built.
    t.name = P::rule({"customer_name"}, "Unknown Customer");
    t.titleOf = [](const QJsonObject &r) {
        const QString number = P::raw(r, "invoice_number");
        return number.isEmpty() ? QStringLiteral("Invoice") : number;
    };
    // The rule is captured by value at this point, so giving the tab another name later would
    // leave the confirmation text as it was. With number "A-7" and no customer it reads "A-7
    // (Unknown Customer)"; with no number, just "Unknown Customer".
    t.confirmName = [name = t.name](const QJsonObject &r) {
        const QString number = P::raw(r, "invoice_number");
        const QString customer = V::shownText(name, r);
        return number.isEmpty() ? customer : number + QStringLiteral(" (") + customer + QLatin1Char(')');
    };
}

BinTab gymInvoiceBinTab()
{
    BinTab invoices = P::tab("invoices", "Invoice", P::kInvoice, "list_invoices", "restore_invoice", "invoice_id", kInvoiceBinWords,
                             "Restore Invoice", 560);
    P::empty(invoices, "No Deleted Invoices", "Deleted invoices will appear here.");
    invoiceNamedByNumber(invoices);
    invoices.lines = {P::sub(P::kPersonOutline, P::said(P::rule({"customer_name"}, "Unknown Customer")))};
    // Built apart from the body because its label depends on the record: the fixed label stays
    // empty and labelOf supplies the text. The rate alone decides whether there is a value, so a
    // record with a tax amount but a rate of 0 gives none.
    BinEntry gst = BinEntry::row({}, [](const QJsonObject &r) -> std::optional<BinShown> {
        if (P::num(r, "tax_percent") <= 0)
            return std::nullopt;
        return BinShown{V::amount(r.value(QStringLiteral("tax_amount")))};
    });
    // Must be set before gst goes into the body list, since the list holds a copy and later
    // changes to this variable would not reach it.
    gst.labelOf = [](const QJsonObject &r) { return QStringLiteral("GST (") + P::rate(P::num(r, "tax_percent")) + QStringLiteral("%):"); };
    invoices.body = {P::row("Invoice No:", V::text(P::rule({"invoice_number"}, "N/A", QStringLiteral("N/A")))),
                     P::row("Customer:", V::text(P::rule({"customer_name"}, "Unknown Customer"))),
                     P::row("Phone:", P::textOrNA({"customer_phone"})),
                     P::row("Email:", P::textOrNA({"customer_email"})),
                     P::row("Invoice Date:", P::dayOf({"invoice_date"})),
                     P::row("Due Date:",
                            [](const QJsonObject &r) -> std::optional<BinShown> {
                                // An invoice without a due date gives no value here, where the
                                // Invoice Date row goes through dayOf for every record.
                                if (P::raw(r, "due_date").isEmpty())
                                    return std::nullopt;
                                return BinShown{P::day(r, "due_date")};
                            }),
                     P::row("Payment Mode:", P::textOrNA({"payment_mode"})),
                     P::row("Payment Status:",
                            [](const QJsonObject &r) -> std::optional<BinShown> {
                                const QString status = P::raw(r, "payment_status");
                                return BinShown{V::statusLabel(status), V::statusColor(status), true};
                            }),
                     P::row("Subtotal:", P::moneyOf({"subtotal"})),
                     P::row("Discount:",
                            [](const QJsonObject &r) -> std::optional<BinShown> {
                                // The discount is stored as a positive figure and the minus sign
                                // is added as text. Zero or a negative figure gives no value.
                                const double discount = P::num(r, "discount_amount");
                                if (discount <= 0)
                                    return std::nullopt;
                                return BinShown{QStringLiteral("- ") + P::money(discount)};
                            }),
                     gst,
                     P::row("Total Amount:", P::moneyOf({"total_amount"}, true)),
                     P::row("Amount Paid:", P::moneyOf({"amount_paid"})),
                     P::row("Balance Due:", [](const QJsonObject &r) -> std::optional<BinShown> {
                         // An overpaid invoice is shown as settled: a balance of -20 is raised to
                         // 0 and coloured green. The 0.001 margin keeps a tiny remainder of
                         // decimal arithmetic, such as 0.0004, from turning a paid invoice amber.
                         const double balance = P::num(r, "balance_due");
                         return BinShown{P::money(qMax(0.0, balance)), balance > 0.001 ? P::kAmber : P::kGreen, true};
                     })};
    return invoices;
}

BinTab libraryInvoiceBinTab()
{
    BinTab invoices = P::tab("invoices", "Deleted Invoice", P::kInvoice, "list_invoices", "restore_invoice", "invoice_id", kInvoiceBinWords,
                             "Restore Invoice", 600);
    P::empty(invoices, "No Deleted Invoices", "Deleted invoices will appear here.");
    // One function serves the title, the confirmation and the Invoice No row, so the three agree.
    // A number of only spaces counts as missing and the record's id stands in: id 42 gives
    // "Invoice #42", and a record with no id gives "Invoice #0".
    const auto invoiceTitle = [](const QJsonObject &r) {
        const QString number = P::raw(r, "invoice_number").trimmed();
        return number.isEmpty() ? QStringLiteral("Invoice #") + QString::number(V::idOf(r).value_or(0)) : number;
    };
    // Assigned before the body below, whose Customer row reads it back.
    invoices.name = P::rule({"customer_name"}, "Unknown Customer", QStringLiteral("Unknown Customer"), true);
    invoices.titleOf = invoiceTitle;
    invoices.confirmName = invoiceTitle;
    invoices.lines = {P::sub(P::kPerson, P::said(P::rule({"customer_name"}, "Unknown Customer", QStringLiteral("Unknown Customer"), true))),
                      P::sub(P::kCalendar, P::prefixed("Invoice Date: ", [](const QJsonObject &r) { return P::day(r, "invoice_date"); }))};
    invoices.body = {P::row("Invoice No:", P::shown(invoiceTitle)),
                     P::row("Customer:", V::text(invoices.name)),
                     P::row("Phone:", P::trimmedOr({"customer_phone"})),
                     P::row("Invoice Date:", P::dayOf({"invoice_date"})),
                     P::row("Due Date:", P::dayOf({"due_date"})),
                     P::row("Total Amount:", P::moneyOf({"total_amount"}, true)),
                     P::row("Amount Paid:", P::moneyOf({"amount_paid"})),
                     P::row("Balance Due:",
                            [](const QJsonObject &r) -> std::optional<BinShown> {
                                // The figure is formatted from the stored value itself, while the
                                // colour comes from its numeric reading. There is no margin and no
                                // floor at zero as in the gym's tab: anything above 0 is red, and
                                // zero or less is green.
                                return BinShown{V::amount(r.value(QStringLiteral("balance_due"))),
                                                 P::num(r, "balance_due") > 0 ? P::kRed : P::kGreen, true};
                            }),
                     P::row("Payment Status:", P::trimmedOr({"payment_status"})),
                     P::row("Payment Mode:", P::trimmedOr({"payment_mode"}))};
    // The library's invoices send the action before the identity.
    invoices.actionFirst = true;
    return invoices;
}

BinTab instituteInvoiceBinTab()
{
    BinTab invoices = P::tab("invoices", "Deleted Invoices", P::kInvoice, "list_invoices", "restore_invoice", "invoice_id",
                             kInvoiceBinWords, "Restore Invoice", 640);
    P::empty(invoices, "No Deleted Invoices", "Deleted invoices from the last 30 days will appear here.",
             "They can be restored anytime before permanent deletion.");
    // Fills in name, titleOf and confirmName; the Customer row further down depends on the name
    // being there already.
    invoiceNamedByNumber(invoices);
    invoices.picture = P::bandPicture({}, P::kInvoice, 50);
    invoices.lines = {P::under(P::said(P::rule({"customer_name"}, "Unknown Customer"))),
                      P::amountLine("Total: ", [](const QJsonObject &r) { return P::money(P::num(r, "total_amount")); })};
    // A record without a payment status is treated as "unpaid", so the status row below always has
    // something to show.
    const auto status = [](const QJsonObject &r) {
        return P::has(r, "payment_status") ? P::raw(r, "payment_status") : QStringLiteral("unpaid");
    };
    // Left without a value only when amount and rate are both zero or less. A rate of 18 with an
    // amount of 0 still gives a row, unlike the gym's GST row, which looks at the rate alone.
    BinEntry taxRow = BinEntry::row({}, [](const QJsonObject &r) -> std::optional<BinShown> {
        if (P::num(r, "tax_amount") <= 0 && P::num(r, "tax_percent") <= 0)
            return std::nullopt;
        return BinShown{P::money(P::num(r, "tax_amount"))};
    });
    // As with the gym's GST row, the label has to be in place before the body list copies the
    // entry. A rate of 18 puts 18 between the brackets.
    taxRow.labelOf = [](const QJsonObject &r) {
        return QStringLiteral("Tax (") + Formats::shortNumber(P::num(r, "tax_percent")) + QStringLiteral("%):");
    };
    invoices.body = {
        P::section("Invoice Details"),
        P::row("Invoice No:", V::text(P::rule({"invoice_number"}, "N/A", QStringLiteral("N/A")))),
        P::row("Customer:", V::text(invoices.name)),
        P::row("Phone:", P::textIfAny({"customer_phone"})),
        P::row("Email:", P::textIfAny({"customer_email"})),
        P::row("Invoice Date:", P::dayOf({"invoice_date"})),
        P::row("Due Date:", P::dayOf({"due_date"})),
        P::row("Items:", P::shown([](const QJsonObject &r) { return QString::number(P::whole(r, "item_count")); })),
        BinEntry::divider(),
        P::section("Amounts"),
        P::row("Subtotal:", P::numberMoney("subtotal")),
        P::row("Discount:",
               [](const QJsonObject &r) -> std::optional<BinShown> {
                   if (P::num(r, "discount_amount") <= 0)
                       return std::nullopt;
                   return BinShown{QStringLiteral("- ") + P::money(P::num(r, "discount_amount"))};
               }),
        taxRow,
        P::row("Total:", P::numberMoney("total_amount", true)),
        P::row("Amount Paid:", P::numberMoney("amount_paid", false, P::kMoneyIn)),
        P::row("Balance Due:",
               [](const QJsonObject &r) -> std::optional<BinShown> {
                   // The balance is shown as stored, so an overpayment keeps its negative figure
                   // and takes the money-in colour, as does exactly 0.
                   return BinShown{P::money(P::num(r, "balance_due")), P::num(r, "balance_due") > 0 ? P::kMoneyOut : P::kMoneyIn, true};
               }),
        P::row("Payment Status:",
               [status](const QJsonObject &r) -> std::optional<BinShown> {
                   const QString st = status(r);
                   // The match is exact and case-sensitive: only "paid" is green and only
                   // "partial" is amber. Every other status, including an empty one, falls through
                   // to red.
                   const QColor ink = st == QLatin1String("paid") ? P::kGreen : st == QLatin1String("partial") ? P::kAmber : P::kRed;
                   return BinShown{st.isEmpty() ? QStringLiteral("Unpaid") : V::capitalised(st), ink, true};
               }),
        P::row("Payment Mode:", P::textIfAny({"payment_mode"}))};
    // Appended after the assignment above, which replaces the whole body; notes added earlier
    // would be lost.
    invoices.body << P::notesOf("notes");
    return invoices;
}

} // namespace

TESSA_CLIENT_BIN_TABS(registerInvoiceBinTabs)
{
    // The tabs are built here before there is any record to show, and their functions run later,
    // after the builders have returned. That is why the lambdas capture by value (the name rule,
    // the institute's status function): a reference to a builder's local would dangle.
    DeletedBins::addTab(BusinessKind::Gym, 20, gymInvoiceBinTab());
    DeletedBins::addTab(BusinessKind::Library, 80, libraryInvoiceBinTab());
    DeletedBins::addTab(BusinessKind::Institute, 80, instituteInvoiceBinTab());
}
