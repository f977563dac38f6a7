// The expenses' tabs in the deleted-records bins of every business, one
// card with what differs by business as a style.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

namespace {

namespace P = BinParts;
namespace V = BinValues;

// An expense: the type as the title, the payee named; its bill as a
// full-width "View Bill Image" button, or a "Bill Image:" line.
struct ExpenseBinStyle
{
    QStringList billKeys{"bill_image", "bill_image_url"};
    bool line = false;
    QColor color = P::kFileBlue;
};

BinTab expenseBinTab(const ExpenseBinStyle &style)
{
    BinTab t = P::tab("expenses", "Expenses", P::kWallet, "list_expenses", "restore_expense", "expense_id",
                      {"expense", "Expense restored successfully!", "Error restoring expense: "}, "Restore Expense", 480);
    P::empty(t, "No Deleted Expenses", "Deleted expense records will appear here.");
    t.tableField = QStringLiteral("expense_table");
    t.rootPrefixes = {QStringLiteral("expensereceipt/")};
    t.name = P::rule({"payee_name"}, "Unknown Payee");
    const BinText type = P::rule({"expense_type"}, "Unknown Expense");
    t.titleOf = [type](const QJsonObject &r) { return V::shownText(type, r); };
    t.lines = {P::sub(P::kPerson, P::said(P::rule({"payee_name"}, "Unknown Payee"))),
               P::sub(P::kCalendar, P::prefixed("Payment Date: ", [](const QJsonObject &r) { return P::day(r, "payment_date"); }))};
    t.body = {P::row("Payee Name:", V::text(P::rule({"payee_name"}, "Unknown Payee"))), P::row("Payment Date:", P::dayOf({"payment_date"})),
              P::row("Total Amount:", P::moneyOf({"total_amount"})), P::row("Expense Type:", V::text(type)),
              P::row("Table:", V::text(P::rule({"table"}, "")))};
    const BinTextOf typeOf = [type](const QJsonObject &r) { return V::shownText(type, r); };
    t.body << BinEntry::attachment(
        style.line ? P::fileLine(style.billKeys, "Bill Image:", "View Image", style.color, typeOf)
                   : P::fileButton(style.billKeys, "View Bill Image", P::kReceiptLong, style.color, P::prefixed("Bill - ", typeOf)));
    return t;
}

} // namespace

TESSA_CLIENT_BIN_TABS(registerExpenseBinTabs)
{
    DeletedBins::addTab(BusinessKind::Gym, 70, expenseBinTab({}));

    // The library's and the hotel's bills are a line's button.
    ExpenseBinStyle library;
    library.billKeys = {"bill_image"};
    library.line = true;
    DeletedBins::addTab(BusinessKind::Library, 60, expenseBinTab(library));

    ExpenseBinStyle hotel = library;
    hotel.color = P::kHotelBlue;
    DeletedBins::addTab(BusinessKind::Hotel, 20, expenseBinTab(hotel));

    ExpenseBinStyle institute;
    institute.color = P::kInstituteAccent;
    DeletedBins::addTab(BusinessKind::Institute, 70, expenseBinTab(institute));
}
