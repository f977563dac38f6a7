// The sales' tabs in the deleted-records bins of the gym, the library and
// the hotel.
#include "ui/bin_tabs/bin_parts.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

#include <QDateTime>

namespace {

namespace P = BinParts;
namespace V = BinValues;

// A sale's day as "5/3/2024 9:07" (a zoned time in UTC); "N/A" when it does not read.
QString hotelSaleBinDay(const QJsonObject &r)
{
    // The creation time wins over the sale's own date, which is read where there is no created_at.
    // With neither, the text stays empty and the day ends as "N/A".
    const QString text = P::has(r, "created_at") ? P::raw(r, "created_at") : P::has(r, "sale_date") ? P::raw(r, "sale_date") : QString();
    QDateTime when;
    const QString t = text.trimmed();
    // Ten characters can hold just a date, so it is read as one and set at local midnight:
    // "2024-03-05" shows as "5/3/2024 0:00". Longer text goes through the ISO reader with its
    // blanks turned into T, so "2024-03-05 09:07:00" reads like "2024-03-05T09:07:00".
    if (t.size() == 10)
        when = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
    else if (!t.isEmpty())
        when = QDateTime::fromString(QString(t).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    if (!when.isValid())
        return QStringLiteral("N/A");
    // Text without a zone reads as local time and is shown as written. One with a zone or an
    // offset is brought to UTC first: "2024-03-05T09:07:00+05:30" shows as "5/3/2024 3:37".
    if (when.timeSpec() != Qt::LocalTime)
        when = when.toUTC();
    return when.toString(QStringLiteral("d/M/yyyy H:mm"));
}

BinTab gymSaleBinTab()
{
    BinTab sales = P::tab("sales", "Sales", P::kSale, "list_sales", "restore_sale", "sale_id",
                          {"sale", "Sale restored successfully!", "Error restoring sale: "}, "Restore Sale", 520);
    P::empty(sales, "No Deleted Sales", "Deleted gym sales records will appear here.");
    // Set before the body, whose "Customer Name:" row is built from this same rule, so the card's
    // title and the row cannot differ.
    sales.name = P::rule({"customer_name"}, "Unknown Customer");
    sales.lines = {P::sub(P::kCalendar, P::prefixed("Sale Date: ", [](const QJsonObject &r) { return P::day(r, "sale_date"); }))};
    sales.body = {P::row("Customer Name:", V::text(sales.name)),          P::row("Customer Phone:", P::text({"customer_phone"})),
                  P::row("Sale Date:", P::dayOf({"sale_date"})),          P::row("Grand Total:", P::moneyOf({"grand_total"})),
                  P::row("Payment Method:", P::text({"payment_method"})), P::row("Notes:", P::textIfAny({"notes"}))};
    return sales;
}

// Unlike the gym's tab, this one counts the items on the card, shows the tax with its rate, and
// names a sale by customer and day when asking to restore it.
BinTab librarySaleBinTab()
{
    BinTab sales = P::tab("sales", "Deleted Sales", P::kSale, "list_sales", "restore_sale", "sale_id",
                          {"sale of", "Sale restored successfully!", "Error restoring sale: "}, "Restore Sale", 640);
    sales.keyWord = QStringLiteral("sale");
    P::empty(sales, "No Deleted Sales", "Deleted sales will appear here.");
    sales.name = P::rule({"customer_name"}, "Walk-in Customer", QStringLiteral("Walk-in Customer"), true);
    // The rule is captured by value because this function is kept in the tab and called long after
    // the local `sales` is gone. The day is added to the name since many sales can share "Walk-in
    // Customer".
    sales.confirmName = [name = sales.name](const QJsonObject &r) {
        return V::shownText(name, r) + QStringLiteral(" (") + P::day(r, "sale_date") + QLatin1Char(')');
    };
    // A negative count is raised to 0. The card's line and the "Items:" row both go through this,
    // each with its own copy of the lambda, so they show the same number.
    const auto itemCount = [](const QJsonObject &r) { return qMax<qint64>(0, P::whole(r, "item_count")); };
    sales.lines = {P::sub(P::kBag,
                          [itemCount](const QJsonObject &r) {
                              // Only exactly one is singular: 0 gives "0 items", 1 gives "1 item",
                              // 2 gives "2 items".
                              const qint64 n = itemCount(r);
                              return QString::number(n) + (n == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
                          }),
                   P::sub(P::kCalendar, P::prefixed("Sale Date: ", [](const QJsonObject &r) { return P::day(r, "sale_date"); }))};
    sales.body = {P::row("Customer:", V::text(sales.name)),
                  P::row("Phone:", P::trimmedOr({"customer_phone"})),
                  P::row("Sale Date:", P::dayOf({"sale_date"})),
                  P::row("Items:", P::shown([itemCount](const QJsonObject &r) {
                             // The summary follows the count in brackets when there is one: a
                             // count of 2 with "Pen, Book" gives "2 (Pen, Book)", and a blank
                             // summary leaves the bare "2".
                             const QString summary = P::raw(r, "items_summary").trimmed();
                             return QString::number(itemCount(r)) +
                                 (summary.isEmpty() ? QString() : QStringLiteral(" (") + summary + QLatin1Char(')'));
                         })),
                  P::row("Subtotal:", P::moneyOf({"subtotal"})),
                  P::row("Discount:", P::moneyOf({"discount"})),
                  P::row("Tax:", P::shown([](const QJsonObject &r) {
                             // The amount and its rate share one row, the rate in brackets after
                             // the amount, so the two fields are read together from the same
                             // record.
                             return V::amount(r.value(QStringLiteral("tax_amount"))) + QStringLiteral(" (") +
                                 P::rate(P::num(r, "tax_percentage")) + QStringLiteral("%)");
                         })),
                  P::row("Grand Total:", P::moneyOf({"grand_total"}, true, P::kGreen)),
                  P::row("Payment Method:", P::trimmedOr({"payment_method"})),
                  P::row("Notes:", V::text(P::rule({"notes"}, "", std::nullopt, true), true))};
    // The library's sales send the action before the identity.
    sales.actionFirst = true;
    return sales;
}

// The hotel's record carries its items with it, so the body ends in a list of what was sold, and
// the day comes from hotelSaleBinDay with its time.
BinTab hotelSaleBinTab()
{
    BinTab sales = P::tab("sales", "Sales", P::kSale, "list_sales", "restore_sale", "sale_id",
                          {"sale record", "Sale record restored successfully!", "Error restoring sale: "}, "Restore Sale", 620);
    sales.keyWord = QStringLiteral("sale");
    P::empty(sales, "No Deleted Sales", "Deleted sales records will appear here.");
    sales.name = P::rule({"customer_name"}, "Unknown Customer");
    // The lead ends in a blank and the tail begins with the question mark, so the sale's name
    // stands between them without further spacing.
    sales.confirmLead = QStringLiteral("Are you sure you want to restore the sale record for ");
    sales.confirmTail = QStringLiteral("? This will make the sale and all its items active again.");
    sales.lines = {
        P::sub(P::kCalendar, [](const QJsonObject &r) { return QStringLiteral("Sale Date: ") + hotelSaleBinDay(r); }),
        P::sub(P::kCart, [](const QJsonObject &r) { return V::shownText(P::rule({"item_count"}, "0"), r) + QStringLiteral(" item(s)"); })};
    // Describes the boxes of the "items" array: `key` names the array in the sale, while the name
    // rule and the other three keys name fields inside each of its entries.
    BinBoxes sold;
    sold.key = QStringLiteral("items");
    sold.heading = QStringLiteral("Items Sold");
    sold.look = BinBoxes::Look::Sold;
    sold.name = P::rule({"product_name"});
    sold.quantityKey = QStringLiteral("quantity");
    sold.unitKey = QStringLiteral("unit_price");
    sold.totalKey = QStringLiteral("total_price");
    sales.body = {P::row("Customer Phone:", P::text({"customer_phone"})),
                  P::row("Customer Email:", P::text({"customer_email"})),
                  P::row("Payment Method:", P::text({"payment_method"})),
                  P::row("Subtotal:", P::moneyOf({"subtotal"})),
                  P::row("Tax:", P::moneyOf({"tax"})),
                  P::row("Discount:", P::moneyOf({"discount"})),
                  P::row("Total Amount:", P::moneyOf({"total_amount"}, true)),
                  P::row("Notes:", P::textIfAny({"notes"})),
                  BinEntry::list(sold)};
    // The hotel's sales are listed and restored by the account's e-mail.
    P::identifiedBy(sales, {QStringLiteral("user_email")});
    return sales;
}

} // namespace

// Each business gets a tab built by its own function, because field names, wording and fallback
// names differ: a grand total in the gym and the library is a total amount in the hotel.
TESSA_CLIENT_BIN_TABS(registerSaleBinTabs)
{
    DeletedBins::addTab(BusinessKind::Gym, 40, gymSaleBinTab());
    DeletedBins::addTab(BusinessKind::Library, 90, librarySaleBinTab());
    DeletedBins::addTab(BusinessKind::Hotel, 60, hotelSaleBinTab());
}
