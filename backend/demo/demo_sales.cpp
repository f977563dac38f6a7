/*
 * Fills the gym, hotel and library demo accounts with counter sales whose lines point at items of
 * their own inventory. The seed registered at the end calls seedDemoSales, which first adds up to
 * twelve marked sales to an account that has none, then goes over the account's sales again and
 * builds lines for those still without. Both passes take the stock before they write the sale, and
 * skip the sale when the stock cannot be taken. Amounts are reckoned in whole paise and turned
 * into rupees for the record. Items, customers and times vary with a running number k, not by
 * chance.
 */
#include "demo/demo_sales.h"

#include "demo/demo_seeds.h"
#include "demo/demo_seed.h"
#include "handlers/inventory_stock.h"
#include "handlers/sale_stock.h"
#include "handlers/sale_totals.h"
#include "store/account_store.h"
#include "store/amounts.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "store/business_categories.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace tessa::backend {

namespace {

// Stored as true on the sales made here and looked up by DemoSeed::seeded. Under a new name,
// databases already seeded would get a second set.
const QString kDemoSaleMarker = QStringLiteral("demo_sale");

struct DemoCustomer {
    const char *name;
    const char *phone;
};

// A time of the day a demo sale was made, in local time.
QString demoSoldAt(const QDate &day, int k)
{
    // Steps of 47 minutes wrap after nine hours, so times stay between 10:00 and 18:59: k = 1
    // gives 10:47, and k = 12 gives 564 % 540 = 24, so 10:24.
    return QDateTime(day, QTime(10, 0).addSecs(60 * ((k * 47) % 540))).toString(Qt::ISODate);
}

struct DemoStock {
    qint64 id = 0;
    QString name;
    int quantity = 0;
    qint64 pricePaise = 0;
};

// Read again for each sale in giveDemoSalesTheirLines, since the sale before may have lowered the
// counts. The floor of 4 also makes quantity / 4 at least 1, which the limits in demoLinesFor
// build on.
QList<DemoStock> demoStockOf(const RecordStore &records, qint64 owner)
{
    QList<DemoStock> out;
    for (const Record &r : records.list(owner, RecordKinds::inventoryItem)) {
        const int quantity = InventoryStock::quantityOf(r.data);
        // Most of each item stays on the shelf.
        if (quantity >= 4)
            out.append({r.id, r.data.value("item_name").toString(), quantity,
                        Amounts::paise(r.data.value("unit_price")).value_or(0)});
    }
    return out;
}

// The unit price comes apart from the item because a typed price may differ from item.pricePaise;
// the total follows the unit given.
QJsonObject demoLine(const DemoStock &item, int quantity, qint64 unit)
{
    return {{"source", "inventory"},
            {"ref_id", item.id},
            {"name", item.name},
            {"quantity", quantity},
            {"unit_price", Amounts::rupees(unit)},
            {"total", Amounts::rupees(SaleTotals::lineTotal(quantity, unit))},
            {"notes", ""}};
}

// Lines from the stock that make up `subtotal`: where the kind types its
// prices (the library, the hotel) exactly, one or two items; at the
// stock's own prices (the gym) as near below it as up to three items come.
QJsonArray demoLinesFor(const QList<DemoStock> &stock, qint64 subtotal, bool stockPrices, int k)
{
    QJsonArray lines;
    QList<DemoStock> usable;
    for (const DemoStock &s : stock)
        if (!stockPrices || s.pricePaise > 0)
            usable.append(s);
    // The caller takes an empty array as a sign to leave the sale as it is.
    if (usable.isEmpty() || subtotal <= 0)
        return lines;
    const int n = int(usable.size());
    if (!stockPrices) {
        // An item whose own price the typed one lies nearest, where the stock has prices.
        const DemoStock *best = nullptr;
        int bestQuantity = 1;
        double bestGap = 0;
        for (int j = 0; j < n; ++j) {
            const DemoStock &item = usable.at((k + j) % n);
            if (item.pricePaise <= 0)
                continue;
            for (int q = 1; q <= std::min(3, item.quantity / 4); ++q) {
                // Only a quantity that divides the subtotal keeps the sum exact to the paisa.
                if (subtotal % q != 0)
                    continue;
                // The gap is relative to the item's own price. For a subtotal of 90000 and an item
                // at 40000 with 12 in stock, one piece gives 1.25, two at 45000 give 0.125 and
                // three at 30000 give 0.25, so two are sold.
                const double gap = std::abs(double(subtotal / q - item.pricePaise)) / double(item.pricePaise);
                if (!best || gap < bestGap) {
                    best = &item;
                    bestQuantity = q;
                    bestGap = gap;
                }
            }
        }
        // A typed price half or more of the item's own price away from it is not used; the plain
        // split below takes over, as it does when no item has a price.
        if (best && bestGap < 0.5) {
            lines.append(demoLine(*best, bestQuantity, subtotal / bestQuantity));
            return lines;
        }
        const DemoStock &first = usable.at(k % n);
        const DemoStock &second = usable.at((k + 7) % n);
        // With one item or seven on the list, k and k + 7 land on the same item, hence the check
        // on the ids.
        if (k % 2 == 0 && subtotal >= 20000 && first.id != second.id) {
            // Three fifths cut down to whole rupees, with the rest on the second line so the sum
            // holds: 25050 gives 15030, then 15000, and leaves 10050.
            const qint64 part = (subtotal * 3 / 5) / 100 * 100;
            lines.append(demoLine(first, 1, part));
            lines.append(demoLine(second, 1, subtotal - part));
        } else if (subtotal % 2 == 0 && first.quantity >= 8) {
            lines.append(demoLine(first, 2, subtotal / 2));
        } else {
            lines.append(demoLine(first, 1, subtotal));
        }
        return lines;
    }
    // Fixed prices cannot meet every sum, so each item in turn takes as many pieces as fit in what
    // is left, up to 3 and a quarter of its stock. With 250000 left, a price of 60000 and 40 in
    // stock, that is min(4, 3, 10) = 3, leaving 70000. Items without a price were filtered out
    // above, so the division never meets a zero.
    qint64 left = subtotal;
    for (int j = 0; j < n && lines.size() < 3; ++j) {
        const DemoStock &item = usable.at((k + 5 * j) % n);
        const qint64 q = std::min<qint64>({left / item.pricePaise, 3, item.quantity / 4});
        if (q < 1)
            continue;
        lines.append(demoLine(item, int(q), item.pricePaise));
        left -= q * item.pricePaise;
    }
    // When nothing fitted, one piece of the cheapest item is sold, and the subtotal can then come
    // out above the one asked for.
    if (lines.isEmpty()) {
        const DemoStock *cheapest = &usable.first();
        for (const DemoStock &s : usable)
            if (s.pricePaise < cheapest->pricePaise)
                cheapest = &s;
        lines.append(demoLine(*cheapest, 1, cheapest->pricePaise));
    }
    return lines;
}

// The demo rows of the dashboards and the year's figures carry no lines:
// each is given its lines from the stock, the stock they took is taken,
// and (at the gym's own prices) its figures are those of its lines; the
// note that stood for the lines goes.
bool giveDemoSalesTheirLines(RecordStore &records, qint64 owner, const QString &business)
{
    const bool stockPrices = business == BusinessCategories::gym;
    const bool taxAmount = business == BusinessCategories::hotel;
    int k = 0;
    // Sales are picked by their empty items, not by the marker, so a sale that has been given its
    // lines is passed over at later starts.
    for (const Record &r : records.list(owner, RecordKinds::sale)) {
        if (!r.data.value("items").toArray().isEmpty())
            continue;
        const qint64 stored = Amounts::paise(r.data.value("subtotal")).value_or(Amounts::paise(r.data.value("grand_total")).value_or(0));
        const QJsonArray lines = demoLinesFor(demoStockOf(records, owner), stored, stockPrices, k++);
        if (lines.isEmpty())
            continue;
        QList<QPair<qint64, qint64>> money;
        for (const QJsonValue &v : lines)
            money.append({v.toObject().value("quantity").toInt(), Amounts::paise(v.toObject().value("unit_price")).value_or(0)});
        const qint64 discount = Amounts::paise(r.data.value("discount")).value_or(0);
        // Hundredths of a percent, the unit seedDemoSales also hands to SaleTotals::of: 18 becomes
        // 1800. Rounding keeps a product just under a whole number from losing one.
        const qint64 percent = qRound64(r.data.value("tax_percentage").toDouble() * 100);
        const SaleTotals::Totals t = taxAmount ? SaleTotals::withTaxAmount(money, discount, Amounts::paise(r.data.value("tax_amount")).value_or(0))
                                               : SaleTotals::of(money, discount, percent);
        QJsonObject sale = r.data;
        sale.insert("items", lines);
        sale.insert("notes", QString()); // it named what was sold: the lines say it now
        // The hotel keeps a method by its label.
        static const QHash<QString, QString> labels{{"cash", "Cash"}, {"upi", "UPI"}, {"credit_card", "Credit Card"},
                                                    {"debit_card", "Debit Card"}, {"bank_transfer", "Bank Transfer"}};
        if (taxAmount)
            sale.insert("payment_method", labels.value(sale.value("payment_method").toString(), sale.value("payment_method").toString()));
        sale.insert("subtotal", Amounts::rupees(t.subtotal));
        sale.insert("discount", Amounts::rupees(t.discount));
        sale.insert("tax_amount", Amounts::rupees(t.tax));
        sale.insert("grand_total", Amounts::rupees(t.grandTotal));
        if (!sale.contains("customer_email"))
            sale.insert("customer_email", QString());
        // Sold on its day, not when the demo was made.
        const QDate day = QDate::fromString(sale.value("sale_date").toString().left(10), Qt::ISODate);
        if (day.isValid() && !sale.contains("created_at"))
            sale.insert("created_at", demoSoldAt(day, k));
        // Without the stock the stored sale stays unchanged and is tried again at the next start.
        if (!SaleStock::take(records, owner, sale))
            continue;
        // The stock is already taken at this point, so a failed write has to hand it back before
        // the run stops.
        if (!records.update(owner, r.id, sale)) {
            SaleStock::giveBack(records, owner, sale);
            return false;
        }
    }
    return true;
}

}  // namespace

// An account that is missing, already seeded or short of stock is passed over and still counts as
// success; false comes from a failed insert or update.
bool seedDemoSales(AccountStore &accounts, RecordStore &records, qint64 nowMs)
{
    static const DemoCustomer customers[] = {
        {"Walk-in customer", ""},      {"Meera Iyer", "9833012345"}, {"Arjun Menon", "9845098450"},
        {"Kavya Reddy", "9900112233"}, {"Sahil Khan", "9819012345"}, {"Priya Das", ""},
    };
    static const char *const methods[] = {"cash", "upi", "credit_card", "debit_card", "bank_transfer"};
    static const char *const hotelMethods[] = {"Cash", "UPI", "Credit Card", "Debit Card", "Bank Transfer"};
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime().date();
    // The twelve sales go back from this day two days at a time, the last one 22 days earlier.
    // Even from 28 February they end on the 6th, so they all fall in one month.
    const QDate lastOfLastMonth = QDate(today.year(), today.month(), 1).addDays(-1);
    for (const QString business : {BusinessCategories::gym, BusinessCategories::hotel, BusinessCategories::library}) {
        const std::optional<Account> account = DemoSeed::account(accounts, business);
        if (!account || DemoSeed::seeded(records, account->id, RecordKinds::sale, kDemoSaleMarker))
            continue;
        QList<Record> items;
        for (const Record &r : records.list(account->id, RecordKinds::inventoryItem))
            if (InventoryStock::quantityOf(r.data) >= 4)
                items.append(r);
        if (items.isEmpty())
            continue;
        for (int k = 0; k < 12; ++k) {
            const DemoCustomer &c = customers[k % 6];
            QJsonArray lines;
            QList<QPair<qint64, qint64>> money;
            for (int n = 0; n < 1 + k % 2; ++n) {
                const Record &item = items.at((k * 3 + n * 5) % items.size());
                const int quantity = 1 + (k + n) % 2;
                // The hotel's stock has no prices: its desk types them.
                qint64 unit = Amounts::paise(item.data.value("unit_price")).value_or(0);
                // From 100 to 275 rupees in steps of 25, held in paise: k = 3 and n = 1 give 200
                // rupees, so 20000.
                if (unit <= 0)
                    unit = (100 + 25 * ((k + n) % 8)) * 100;
                money.append({quantity, unit});
                lines.append(QJsonObject{{"source", "inventory"},
                                         {"ref_id", item.id},
                                         {"name", item.data.value("item_name").toString()},
                                         {"quantity", quantity},
                                         {"unit_price", Amounts::rupees(unit)},
                                         {"total", Amounts::rupees(SaleTotals::lineTotal(quantity, unit))},
                                         {"notes", ""}});
            }
            // Hundredths of a percent, so 18, 5 and no tax in turn. For the hotel the same number
            // doubled is an amount in paise: 1800 becomes 3600, or 36 rupees.
            const qint64 tax = k % 3 == 0 ? 1800 : k % 3 == 1 ? 500 : 0;
            const qint64 discount = k % 4 == 3 ? 5000 : 0;
            // The hotel types its tax in rupees; the others a percent.
            const bool taxAmount = business == BusinessCategories::hotel;
            const SaleTotals::Totals t = taxAmount ? SaleTotals::withTaxAmount(money, discount, tax * 2)
                                                   : SaleTotals::of(money, discount, tax);
            const QDate day = lastOfLastMonth.addDays(-2 * k);
            const QJsonObject sale{{"sale_date", day.toString(Qt::ISODate)},
                                   {"created_at", demoSoldAt(day, k)},
                                   {"customer_name", QString::fromUtf8(c.name)},
                                   {"customer_phone", QString::fromUtf8(c.phone)},
                                   {"customer_email", QString()},
                                   {"subtotal", Amounts::rupees(t.subtotal)},
                                   {"discount", Amounts::rupees(t.discount)},
                                   {"tax_percentage", taxAmount ? 0.0 : double(tax) / 100.0},
                                   {"tax_amount", Amounts::rupees(t.tax)},
                                   {"grand_total", Amounts::rupees(t.grandTotal)},
                                   {"payment_method", QString::fromUtf8(business == BusinessCategories::hotel ? hotelMethods[k % 5] : methods[k % 5])},
                                   {"notes", QString()},
                                   {"items", lines},
                                   {kDemoSaleMarker, true}};
            // Taken before the insert, so a sale the stock cannot cover is never recorded; the
            // account then ends up with fewer than twelve.
            if (!SaleStock::take(records, account->id, sale))
                continue;
            if (!records.insert(account->id, RecordKinds::sale, sale))
                return false;
        }
    }
    // A loop of its own, because accounts passed over above as already seeded may still hold sales
    // without lines.
    for (const QString business : {BusinessCategories::gym, BusinessCategories::hotel, BusinessCategories::library}) {
        const std::optional<Account> account = DemoSeed::account(accounts, business);
        if (account && !giveDemoSalesTheirLines(records, account->id, business))
            return false;
    }
    return true;
}

// Has to run after any seed whose inventory it sells, so its order must stay the higher number.
TESSA_DEMO_SEED(seedSalesAtStart, 160, "could not add the demo sales")(const DemoSeedPlace &at)
{
    return seedDemoSales(at.accounts, at.records, at.nowMs);
}

}  // namespace tessa::backend
