#include "demo/demo_sales.h"

#include "demo/demo_seed.h"
#include "handlers/inventory_stock.h"
#include "handlers/sale_stock.h"
#include "handlers/sale_totals.h"
#include "store/account_store.h"
#include "store/amounts.h"
#include "store/record_kinds.h"
#include "store/record_store.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>

namespace tessa::backend {

namespace {

const QString kDemoSaleMarker = QStringLiteral("demo_sale");

struct DemoCustomer {
    const char *name;
    const char *phone;
};

}  // namespace

bool seedDemoSales(AccountStore &accounts, RecordStore &records, qint64 nowMs)
{
    static const DemoCustomer customers[] = {
        {"Walk-in customer", ""},      {"Meera Iyer", "9833012345"}, {"Arjun Menon", "9845098450"},
        {"Kavya Reddy", "9900112233"}, {"Sahil Khan", "9819012345"}, {"Priya Das", ""},
    };
    static const char *const methods[] = {"cash", "upi", "credit_card", "debit_card", "bank_transfer"};
    static const char *const hotelMethods[] = {"Cash", "UPI", "Credit Card", "Debit Card", "Bank Transfer"};
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).toLocalTime().date();
    const QDate lastOfLastMonth = QDate(today.year(), today.month(), 1).addDays(-1);
    for (const QString &business : {QStringLiteral("gym"), QStringLiteral("hotel"), QStringLiteral("library")}) {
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
            const qint64 tax = k % 3 == 0 ? 1800 : k % 3 == 1 ? 500 : 0;
            const qint64 discount = k % 4 == 3 ? 5000 : 0;
            // The hotel types its tax in rupees; the others a percent.
            const bool taxAmount = business == QLatin1String("hotel");
            const SaleTotals::Totals t = taxAmount ? SaleTotals::withTaxAmount(money, discount, tax * 2)
                                                   : SaleTotals::of(money, discount, tax);
            const QJsonObject sale{{"sale_date", lastOfLastMonth.addDays(-2 * k).toString(Qt::ISODate)},
                                   {"customer_name", QString::fromUtf8(c.name)},
                                   {"customer_phone", QString::fromUtf8(c.phone)},
                                   {"customer_email", QString()},
                                   {"subtotal", Amounts::rupees(t.subtotal)},
                                   {"discount", Amounts::rupees(t.discount)},
                                   {"tax_percentage", taxAmount ? 0.0 : double(tax) / 100.0},
                                   {"tax_amount", Amounts::rupees(t.tax)},
                                   {"grand_total", Amounts::rupees(t.grandTotal)},
                                   {"payment_method", QString::fromUtf8(business == QLatin1String("hotel") ? hotelMethods[k % 5] : methods[k % 5])},
                                   {"notes", QString()},
                                   {"items", lines},
                                   {kDemoSaleMarker, true}};
            if (!SaleStock::take(records, account->id, sale))
                continue;
            if (!records.insert(account->id, RecordKinds::sale, sale))
                return false;
        }
    }
    return true;
}

}  // namespace tessa::backend
