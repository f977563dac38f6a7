// The counter sales of the gym, the library and the hotel. Each kind sends
// its sale in its own words (the gym's JSON `products`, the library's JSON
// `items` with sources, the hotel's indexed form fields); all are kept as
// one `sale` record (record_shapes.h) with the lines under `items`. The
// stand-in trusts none of the client's figures: it recomputes every line,
// the discount, the tax and the total (sale_totals.h), takes prices of the
// gym's products from its own stock, refuses a quantity above the stock and
// lowers the stock; a deleted sale goes to the bin and gives its stock back.

#include "handlers/sale_handlers.h"

#include "handlers/inventory_stock.h"
#include "handlers/record_resource.h"
#include "handlers/sale_stock.h"
#include "handlers/sale_totals.h"
#include "handlers/served_kinds.h"
#include "handlers/services.h"
#include "http/reply.h"
#include "http/router.h"
#include "http/stored_row.h"
#include "store/account_store.h"
#include "store/amounts.h"
#include "store/record_kinds.h"
#include "store/record_shapes.h"
#include "store/record_store.h"
#include "store/business_categories.h"
#include "handlers/deleted_data.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>

namespace tessa::backend {

namespace {

namespace K = RecordKinds;

// The limit is applied in priced(), so it holds for all three submit calls. The hotel's form loop
// reads up to one row more than this, so that an overlong form reaches that refusal instead of
// being cut to 200 rows without a word.
constexpr int kSaleMaxLines = 200;
// Keeps sums of quantities within an int: 200 lines of 1,000,000 of one item add up to
// 200,000,000, well below the int limit, which priced() relies on when it sums the lines per item.
constexpr int kSaleMaxQuantity = 1000000;

// Reads the day from the services' clock, not the system's, so the default sale date and the
// period filters agree with the clock that the rest of the backend is given. The milliseconds are
// turned into a date in the server's local time zone.
QDate saleToday(const Services &s)
{
    return QDateTime::fromMSecsSinceEpoch(s.clock()).date();
}

// Brings a JSON number and a JSON string to the same text, so one pattern can check both. The 'f'
// format avoids exponents (100000000 stays "100000000", not "1e+08") and the shortest precision
// turns 2.0 into "2". A boolean, null, array, object or absent value becomes empty text.
QString saleText(const QJsonValue &v)
{
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
    return v.toString();
}

QString saleParam(const ApiRequest &r, const QString &name)
{
    // A JSON body's value wins over the request's parameters. Absent and null fall through to
    // param(), but an empty string in the body counts as sent and is returned as such. A name
    // found in neither place gives empty text, so callers cannot tell missing from blank.
    if (r.json()) {
        const QJsonValue v = r.json()->value(name);
        if (!v.isUndefined() && !v.isNull())
            return saleText(v).trimmed();
    }
    return r.param(name).value_or(QString()).trimmed();
}

// A whole number of at least 1, as a number or as text.
std::optional<int> saleQuantity(const QJsonValue &v)
{
    QString t = saleText(v).trimmed();
    // At most nine digits, so toInt() below cannot overflow (999999999 fits an int). Signs and
    // fractions fail here: "-3" and "1.5" are refused, while "007" is read as 7. "0" passes the
    // pattern and is caught by the range check.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    const int n = t.toInt();
    if (n < 1 || n > kSaleMaxQuantity)
        return std::nullopt;
    return n;
}

// An amount of at least 0 with at most two decimals.
std::optional<qint64> saleMoney(const QJsonValue &v, bool blankIsZero)
{
    const QString t = saleText(v).trimmed();
    // Blank has two meanings: for a discount or the hotel's tax it is zero, for a unit price it is
    // an error, since a line without a price must not silently become free.
    if (t.isEmpty())
        return blankIsZero ? std::optional<qint64>(0) : std::nullopt;
    // Ten digits before the point keep the amount in paise far inside a qint64. "12", "12." and
    // "12.50" match; ".5", "-1" and "12.345" do not, so nothing is rounded here. A JSON number
    // with a long tail, such as 0.30000000000000004, is refused for the same reason.
    static const QRegularExpression money(QStringLiteral("^[0-9]{1,10}(\\.[0-9]{0,2})?$"));
    if (!money.match(t).hasMatch())
        return std::nullopt;
    return Amounts::paise(QJsonValue(t));
}

// One line of a sale as sent, before it is checked against the stock.
struct SaleLine {
    QString source; // inventory, book, custom
    // Stays 0 for a custom line, which refers to no record. For the other sources it is the id of
    // the item or book whose stock the sale lowers.
    qint64 refId = 0;
    QString name;
    int quantity = 0;
    // Money is held in whole paise while it is being computed, so 12.50 rupees is 1250 and sums
    // stay exact. It becomes rupees again when the sale is stored. The gym leaves this at 0
    // because priced() fills it from the stock.
    qint64 unitPaise = 0;
    QString notes;
};

// What a kind's call sent, in one form.
struct SaleDraft {
    QDate date;
    QString customer, phone, email, method, notes;
    QList<SaleLine> lines;
    qint64 discountPaise = 0;
    // A percentage times one hundred, so 18.5 percent is 1850 and two decimals fit a whole number.
    // It is disregarded when taxPaise is set.
    qint64 taxHundredths = 0;
    std::optional<qint64> taxPaise; // a tax given as an amount (the hotel's), not a percent
};

// The sale as stored: its lines priced and named from the stock (the gym's
// prices are the stock's own), the totals recomputed; or why not.
std::variant<QJsonObject, QString> priced(Services &s, const Account &caller, const SaleDraft &d, bool stockPrices)
{
    // These checks live here, not in the readers, so that a missing or empty list of lines and a
    // blank customer get the same answer from each of the three submit calls.
    if (d.lines.isEmpty())
        return QStringLiteral("Add at least one item to the sale");
    if (d.lines.size() > kSaleMaxLines)
        return QStringLiteral("Too many items in one sale");
    if (d.customer.isEmpty())
        return QStringLiteral("Customer name is required");
    // The quantity asked for so far, per item. Without it each line would be compared with the
    // full stock on its own: with 5 in stock, two lines of 3 would both pass, whereas here the
    // second brings the sum to 6 and is refused.
    QHash<QPair<QString, qint64>, int> wanted;
    QJsonArray items;
    QList<QPair<qint64, qint64>> money;
    for (const SaleLine &line : d.lines) {
        // The draft is const, so the name and price taken from the stock are set on a copy of the
        // line.
        SaleLine l = line;
        const QString kind = SaleStock::kindOfSource(l.source);
        if (!kind.isEmpty()) {
            const std::optional<Record> item = s.records.get(caller.id, l.refId);
            // The id must name a record of the kind the source stands for. Otherwise a line with
            // source "book" and the id of an inventory item would be priced and lowered as a book.
            if (!item || item->kind != kind)
                return QStringLiteral("Item not found");
            const QJsonObject &data = item->data;
            const int stock = InventoryStock::quantityOf(data);
            int &sum = wanted[{kind, l.refId}];
            sum += l.quantity;
            // The stock's own name replaces whatever was sent. The gym and the hotel send none at
            // all, so their lines get a name only here.
            l.name = kind == K::book ? data.value("title").toString() : data.value("item_name").toString();
            if (sum > stock)
                return QStringLiteral("Only %1 of %2 in stock").arg(stock).arg(l.name);
            if (stockPrices) {
                const std::optional<qint64> price = Amounts::paise(data.value("unit_price"));
                // A gym item whose price is missing, unreadable or not above zero is sold at 0,
                // not refused. For the library and the hotel this block is skipped and the price
                // typed in the form stands.
                l.unitPaise = price && *price > 0 ? *price : 0;
            }
        } else if (l.source != QLatin1String("custom") || l.name.isEmpty()) {
            // An empty kind means the line has no stock behind it. That is accepted only for
            // "custom", and then the name sent is the one thing that identifies the line, so it
            // may not be blank. An unknown source ends here as well.
            return QStringLiteral("Invalid item in the sale");
        }
        money.append({l.quantity, l.unitPaise});
        // This is the shape that the later code depends on: stockMoves() reads source, ref_id and
        // quantity to change the stock, and saleItemsOf() and fillDeletedSale() rename its keys
        // for the clients. A custom line stores null as ref_id, so it moves no stock.
        items.append(QJsonObject{{"source", l.source},
                                 {"ref_id", kind.isEmpty() ? QJsonValue() : QJsonValue(l.refId)},
                                 {"name", l.name},
                                 {"quantity", l.quantity},
                                 {"unit_price", Amounts::rupees(l.unitPaise)},
                                 {"total", Amounts::rupees(SaleTotals::lineTotal(l.quantity, l.unitPaise))},
                                 {"notes", l.notes}});
    }
    // A tax given as an amount takes precedence over the percentage. The stored tax_percentage is
    // then 0 even when tax_amount is not, so it cannot be used to recompute the tax of a hotel
    // sale.
    const SaleTotals::Totals t = d.taxPaise ? SaleTotals::withTaxAmount(money, d.discountPaise, *d.taxPaise)
                                            : SaleTotals::of(money, d.discountPaise, d.taxHundredths);
    return QJsonObject{{"sale_date", d.date.toString(Qt::ISODate)},
                       {"customer_name", d.customer},
                       {"customer_phone", d.phone},
                       {"customer_email", d.email},
                       {"subtotal", Amounts::rupees(t.subtotal)},
                       {"discount", Amounts::rupees(t.discount)},
                       {"tax_percentage", d.taxPaise ? 0.0 : double(d.taxHundredths) / 100.0},
                       {"tax_amount", Amounts::rupees(t.tax)},
                       {"grand_total", Amounts::rupees(t.grandTotal)},
                       {"payment_method", d.method},
                       {"notes", d.notes},
                       {"items", items}};
}

// Records a priced sale and takes its stock; the new id or why not.
std::variant<qint64, QString> recordSale(Services &s, const Account &caller, const SaleDraft &d, bool stockPrices,
                                         QJsonObject *stored)
{
    // The order matters: price first, since that changes nothing and yields the exact message for
    // the form, then take the stock, then insert. `stored` is written only on success, so a caller
    // must not read it after a refusal.
    auto made = priced(s, caller, d, stockPrices);
    if (auto *why = std::get_if<QString>(&made))
        return *why;
    const QJsonObject sale = std::get<QJsonObject>(made);
    if (!SaleStock::take(s.records, caller.id, sale))
        return QStringLiteral("Not enough stock for this sale");
    const std::optional<qint64> id = s.records.insert(caller.id, K::sale, sale);
    if (!id) {
        // The stock was already lowered for a sale that now does not exist, so the same lines are
        // credited again before the failure is reported.
        SaleStock::giveBack(s.records, caller.id, sale);
        return QStringLiteral("Failed to record the sale");
    }
    *stored = sale;
    return *id;
}

// The sale as the answers give it: its data, `id` and `created_at` (the
// record's own time, unless it says one: a sale entered later), `items` an
// array (a sale of the demo rows may have none); written from the stored
// text, `items` the items' text as answered.
StoredRow saleRow(const Record &r, QByteArrayView *items)
{
    StoredRow row(r.data);
    row.set(u"id", r.id);
    // The stored text is looked at without parsing it: only a value that starts with a quote, thus
    // a JSON string, is kept. A created_at that is null or a number is replaced by the record's
    // own time.
    const std::optional<QByteArrayView> created = row.stored("created_at");
    if (!created || !created->startsWith('"'))
        row.set(u"created_at", RecordResources::isoUtc(r.createdAtMs));
    // `items` is a view that owns no bytes; it points into stored text or at the literal "[]". The
    // callers use it while the record and the row are still alive, and later code must do the same
    // or take a copy.
    const std::optional<QByteArrayView> stored = row.stored("items");
    *items = stored && stored->startsWith('[') ? *stored : QByteArrayView("[]");
    row.setJson(u"items", *items);
    return row;
}

// The list of sales, each row as `row` writes it at the end of the body.
template<typename Row>
ListAnswer saleRows(const QList<Record> &sales, Row row)
{
    // The callback has run for all records, in list order, by the time this returns. The callers
    // depend on that: their lambdas add up totals by reference, and they call finish() with those
    // totals afterwards.
    ListAnswer out(u"sales");
    for (const Record &r : sales)
        row(r, out.next());
    return out;
}

// The caller's live sales whose day lies in [from, to] (either end open
// when invalid), newest first.
QList<Record> salesBetween(const Services &s, const Account &caller, const QDate &from, const QDate &to)
{
    QList<Record> out;
    for (Record &r : s.records.list(caller.id, K::sale)) {
        const QDate day = RecordShapes::sale().dayOf(r.data);
        // A sale without a readable day cannot be placed in a span, so it drops out as soon as
        // either end is set and shows only when both ends are open. Both ends are inclusive: a
        // span from the 5th to the 5th holds the sales of that day.
        if ((from.isValid() && (!day.isValid() || day < from)) || (to.isValid() && (!day.isValid() || day > to)))
            continue;
        out.append(std::move(r));
    }
    // The sort key is the date's ISO text, whose alphabetical order is also its time order, then
    // the id. Of two sales on 2024-03-05 with ids 9 and 12, 12 comes first. A sale entered late
    // for an earlier day is ranked by that day.
    stableSortRecordsBy(
        out, [](const Record &r) { return std::pair(r.data.value("sale_date").toString(), r.id); },
        [](const auto &a, const auto &b) { return a.first != b.first ? a.first > b.first : a.second > b.second; });
    return out;
}

// The span of a period key as the lists send it; false for an unknown key.
bool salePeriod(const QString &key, const QDate &today, QDate *from, QDate *to)
{
    *from = QDate();
    *to = QDate();
    // A blank key means no limit: both ends stay invalid, which salesBetween() reads as open. A
    // list called without a filter therefore returns all sales.
    if (key.isEmpty() || key == QLatin1String("all"))
        return true;
    // Spans run to the end of the period, not to today. Weeks start on Monday, because dayOfWeek()
    // is 1 for Monday: on a Wednesday (3) the start is 1 - 3 = -2 days away, the Monday, and the
    // end six days later, the Sunday.
    if (key == QLatin1String("today")) {
        *from = *to = today;
    } else if (key == QLatin1String("week") || key == QLatin1String("this_week")) {
        *from = today.addDays(1 - today.dayOfWeek());
        *to = from->addDays(6);
    } else if (key == QLatin1String("month") || key == QLatin1String("this_month")) {
        *from = QDate(today.year(), today.month(), 1);
        *to = QDate(today.year(), today.month(), today.daysInMonth());
    } else if (key == QLatin1String("year") || key == QLatin1String("this_year")) {
        *from = QDate(today.year(), 1, 1);
        *to = QDate(today.year(), 12, 31);
    } else {
        return false;
    }
    return true;
}

// The caller's live sale named by the parameter, or the refusal (404 for
// another account's id or another kind).
RecordResources::Found ownSale(const Services &s, const ApiRequest &r, const Account &caller, const QString &param)
{
    RecordResources::Found f;
    bool ok = false;
    const qint64 id = saleParam(r, param).toLongLong(&ok);
    // Blank or non-numeric text makes toLongLong() clear `ok`, so a missing parameter is answered
    // with 400 before the store is asked.
    if (!ok || id <= 0) {
        f.refusal = Reply::failure(400, QStringLiteral("Sale ID is required"));
        return f;
    }
    const std::optional<Record> rec = s.records.get(caller.id, id);
    if (!rec || rec->kind != K::sale) {
        f.refusal = Reply::failure(404, QStringLiteral("Sale not found"));
        return f;
    }
    // A set record is the sign of success. Callers must test it first and return `refusal` when it
    // is empty.
    f.record = rec;
    return f;
}

// Moves a sale to the bin and gives its stock back.
Reply removeSale(Services &s, const Account &caller, const RecordResources::Found &found)
{
    // Taking the lookup's result, found or not, lets the delete routes pass ownSale() straight in;
    // its refusal is returned unchanged.
    if (!found.record)
        return found.refusal;
    // The sale is binned before its stock is credited. If the delete fails, the stock has not
    // moved, and a sale already in the bin is no longer found by ownSale(), so a repeated request
    // does not credit the same items twice.
    if (!s.records.softDelete(caller.id, found.record->id))
        return Reply::failure(500, QStringLiteral("Failed to delete sale"));
    SaleStock::giveBack(s.records, caller.id, found.record->data);
    // The day on which the restore window, counted from now, runs out. It is shown as a date only,
    // without the hour.
    const QDate until = QDateTime::fromMSecsSinceEpoch(s.clock() + RecordStore::kRestoreWindowMs).date();
    return Reply::json({{"success", true},
                        {"message", QStringLiteral("Sale moved to Deleted Data")},
                        {"restore_before", until.toString(Qt::ISODate)}});
}

// Matches without regard to case but returns the list's own spelling, so "upi" is stored as "UPI"
// for the hotel and "UPI" as "upi" for the gym. A blank gives the fallback and an unknown method
// gives empty text, which callers treat as a refusal.
QString saleMethod(const QString &sent, const QStringList &allowed, const QString &fallback)
{
    for (const QString &m : allowed)
        if (m.compare(sent, Qt::CaseInsensitive) == 0)
            return m;
    return sent.isEmpty() ? fallback : QString();
}

// The first ten characters are enough for the day, so "2024-05-01T10:30" is read as 2024-05-01.
// Blank or unreadable text gives today and no error.
QDate saleDay(const QString &text, const QDate &today)
{
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d.isValid() ? d : today;
}

// Accepts an id sent as a number or as text. Zero, negatives, fractions such as 1.5, null and
// absent values all give no id, so a stored custom line's null ref_id can be passed in as well.
std::optional<qint64> saleId(const QJsonValue &v)
{
    bool ok = false;
    const qint64 id = saleText(v).trimmed().toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// ---- gym ----

const QStringList &gymMethods()
{
    // The library's form shares this list through readSaleHead(). The hotel has its own, with
    // other spellings, so stored methods differ in form between the kinds.
    static const QStringList m{"cash", "credit_card", "debit_card", "bank_transfer", "upi"};
    return m;
}

Reply gymProducts(Services &s, const Account &caller)
{
    // Items with no stock left are listed too. An item without a readable price appears at 0,
    // which is also what priced() charges for it.
    QJsonArray products;
    for (const Record &r : s.records.list(caller.id, K::inventoryItem))
        products.append(QJsonObject{{"id", r.id},
                                    {"product_name", r.data.value("item_name").toString()},
                                    {"quantity", InventoryStock::quantityOf(r.data)},
                                    {"price", Amounts::rupees(Amounts::paise(r.data.value("unit_price")).value_or(0))}});
    return Reply::json({{"success", true}, {"products", products}});
}

// A sale's problem in the words the forms use, or the refusal's status.
Reply saleRefusal(const QString &why)
{
    // The same text goes under both `error` and `message`, so a form that reads either key finds
    // it.
    return Reply::json({{"success", false}, {"error", why}, {"message", why}});
}

// What the gym's and the library's sale forms send alike: the day, the
// customer, the payment method, the discount and the tax; or why not.
QString readSaleHead(Services &s, const ApiRequest &r, const QJsonObject &body, SaleDraft &d)
{
    // Empty text returned means success. On a refusal the draft may be half filled, so the caller
    // must drop it. The customer's name is not checked here; priced() does that for all kinds.
    d.date = saleDay(saleParam(r, "sale_date"), saleToday(s));
    d.customer = saleParam(r, "customer_name");
    d.phone = saleParam(r, "customer_phone");
    d.notes = saleParam(r, "sale_notes");
    d.method = saleMethod(saleParam(r, "payment_method"), gymMethods(), "cash");
    if (d.method.isEmpty())
        return QStringLiteral("Invalid payment method");
    // Read from the body itself, not through saleParam(), so a discount given outside the JSON
    // body is not seen. A missing or null one counts as zero.
    const std::optional<qint64> discount = saleMoney(body.value("discount"), true);
    const std::optional<qint64> tax = SaleTotals::percentHundredths(saleParam(r, "tax_percentage"));
    if (!discount)
        return QStringLiteral("Invalid discount");
    if (!tax)
        return QStringLiteral("Tax must be between 0 and 100");
    d.discountPaise = *discount;
    d.taxHundredths = *tax;
    return {};
}

Reply gymSubmit(Services &s, const ApiRequest &r, const Account &caller)
{
    if (!r.json())
        return saleRefusal(QStringLiteral("Invalid request"));
    const QJsonObject body = *r.json();
    SaleDraft d;
    if (const QString why = readSaleHead(s, r, body, d); !why.isEmpty())
        return saleRefusal(why);
    // If `products` is absent or not an array, the loop runs zero times and the empty draft is
    // refused in priced(). One bad row refuses the whole sale, before any stock has moved.
    for (const QJsonValue &v : body.value("products").toArray()) {
        const QJsonObject p = v.toObject();
        const std::optional<qint64> id = saleId(p.value("product_id"));
        const std::optional<int> q = saleQuantity(p.value("quantity"));
        if (!id)
            return saleRefusal(QStringLiteral("Please select products for the sale"));
        if (!q)
            return saleRefusal(QStringLiteral("Quantity must be a whole number of at least 1"));
        // Name and price are left empty on purpose: recordSale() is called below with stockPrices
        // set to true, so both come from the item's record and a price in the request has no
        // effect.
        d.lines.append({QStringLiteral("inventory"), *id, {}, *q, 0, saleText(p.value("notes")).trimmed()});
    }
    QJsonObject stored;
    const auto made = recordSale(s, caller, d, true, &stored);
    if (const auto *why = std::get_if<QString>(&made))
        return saleRefusal(*why);
    const qint64 id = std::get<qint64>(made);
    // The id is added to the answer only. The stored record's data does not hold it, which is why
    // saleRow() sets it again for the lists.
    stored.insert("id", id);
    return Reply::json({{"success", true}, {"sale_id", id}, {"sale", stored}});
}

// Renames the stored keys for the clients: `name` becomes `product_name`, and the line's total is
// called `total_price` for the hotel and `total` for the gym. The stored sale itself keeps its own
// names.
QJsonArray saleItemsOf(const QJsonObject &sale, bool hotelKeys)
{
    QJsonArray out;
    for (const QJsonValue &v : sale.value("items").toArray()) {
        const QJsonObject i = v.toObject();
        out.append(QJsonObject{{"product_name", i.value("name")},
                               {"quantity", i.value("quantity")},
                               {"unit_price", i.value("unit_price")},
                               {hotelKeys ? "total_price" : "total", i.value("total")},
                               {"notes", i.value("notes")},
                               {"source", i.value("source")}});
    }
    return out;
}

}  // namespace

// ---- the stock of a sale ----

QString SaleStock::kindOfSource(const QString &source)
{
    // The empty answer is part of the contract: it means the line has no stock, and priced(),
    // stockMoves() and the library's reader all test for it. A new stocked source has to be added
    // here, or its lines will be treated as having none.
    if (source == QLatin1String("inventory"))
        return K::inventoryItem;
    if (source == QLatin1String("book"))
        return K::book;
    return {};
}

namespace {

// Every item's change of stock for a sale's lines (negative: taken).
QHash<qint64, QPair<QString, int>> stockMoves(const QJsonObject &sale, int sign)
{
    // Lines of the same item are merged, so that a check against the stock sees the whole change.
    // Two lines of 3 and 2 of item 7 with sign -1 give one move of -5. Custom lines and lines
    // without a usable id or quantity are skipped.
    QHash<qint64, QPair<QString, int>> moves;
    for (const QJsonValue &v : sale.value("items").toArray()) {
        const QJsonObject line = v.toObject();
        const QString kind = SaleStock::kindOfSource(line.value("source").toString());
        const std::optional<qint64> id = saleId(line.value("ref_id"));
        const int q = line.value("quantity").toInt();
        if (kind.isEmpty() || !id || q <= 0)
            continue;
        auto &m = moves[*id];
        m.first = kind;
        m.second += sign * q;
    }
    return moves;
}

bool moveStock(RecordStore &records, qint64 owner, qint64 id, const QString &kind, int change)
{
    std::optional<Record> r = records.get(owner, id);
    if (!r || r->kind != kind)
        return false;
    // Added in 64 bits, so the sum cannot overflow before the range check. A result below zero or
    // above 1,000,000,000 is refused, which also makes the cast to int below exact.
    const qint64 next = qint64(InventoryStock::quantityOf(r->data)) + change;
    if (next < 0 || next > 1000000000)
        return false;
    // The whole data is copied and written back with one key changed, so the item's other fields
    // survive the update.
    QJsonObject data = r->data;
    data.insert(QStringLiteral("quantity"), int(next));
    return records.update(owner, id, data);
}

}  // namespace

bool SaleStock::take(RecordStore &records, qint64 ownerId, const QJsonObject &sale)
{
    const auto moves = stockMoves(sale, -1);
    // Every item checked before any changes, so a refusal changes nothing.
    for (auto it = moves.begin(); it != moves.end(); ++it) {
        const std::optional<Record> r = records.get(ownerId, it.key());
        // The change is negative here, so the sum is what would be left: a stock of 5 and a move
        // of -6 gives -1 and refuses the sale. A sale of custom lines only has no moves and
        // succeeds without touching the stock.
        if (!r || r->kind != it->first || InventoryStock::quantityOf(r->data) + it->second < 0)
            return false;
    }
    for (auto it = moves.begin(); it != moves.end(); ++it)
        moveStock(records, ownerId, it.key(), it->first, it->second);
    return true;
}

void SaleStock::giveBack(RecordStore &records, qint64 ownerId, const QJsonObject &sale)
{
    // Credits the quantities written in the sale, not the current state of anything else. An item
    // that has gone or is of another kind is passed over by moveStock(), and the remaining items
    // still get theirs back.
    const auto moves = stockMoves(sale, 1);
    for (auto it = moves.begin(); it != moves.end(); ++it)
        moveStock(records, ownerId, it.key(), it->first, it->second);
}

bool SaleStock::restoreDeleted(RecordStore &records, qint64 ownerId, qint64 saleId)
{
    // Looks among the deleted records only, so a live sale cannot be restored again and have its
    // stock taken a second time.
    const std::optional<Record> r = records.get(ownerId, saleId, RecordStore::Which::Deleted);
    if (!r || r->kind != K::sale)
        return false;
    // Stock is taken before the sale returns, so a sale that can no longer be covered stays in the
    // bin. Its stored prices and totals are kept as they were; nothing is priced anew.
    if (!take(records, ownerId, r->data))
        return false;
    if (!records.restore(ownerId, saleId)) {
        // The sale is still in the bin although its stock has been taken, so the take is undone.
        giveBack(records, ownerId, r->data);
        return false;
    }
    return true;
}

// ---- calls that share a dashboard card's path ----

Reply SaleCalls::gymAction(Services &s, const ApiRequest &r, const Account &caller)
{
    // One path serves several gym calls, told apart by this parameter; an unknown action gets a
    // 400. Only get_sales uses the filter, and the other three need a sale_id.
    const QString action = saleParam(r, "action");
    if (action == QLatin1String("get_sales")) {
        QDate from, to;
        if (!salePeriod(saleParam(r, "filter"), saleToday(s), &from, &to))
            return Reply::failure(400, QStringLiteral("Invalid filter"));
        // The order is significant: texts[0] and texts[1] below are read by position, so a key
        // added here must go at the end.
        static const QList<QByteArray> itemKeys{"name", "quantity"};
        return saleRows(salesBetween(s, caller, from, to), [](const Record &rec, QByteArray &out) {
            // Each item's name and quantity as its summary.
            QByteArrayView items;
            StoredRow row = saleRow(rec, &items);
            QByteArray summary = "[";
            forEachElement(items, [&summary](QByteArrayView item) {
                const QList<QByteArray> texts = RecordData::fromText(QByteArray::fromRawData(item.data(), item.size())).valueTexts(itemKeys);
                // The summary starts as a lone "[", so a size above 1 means an item has already
                // been written and a comma is due. A sale without items ends up as "[]".
                if (summary.size() > 1)
                    summary += ',';
                JsonRow().addStored(u"product_name", texts[0]).addStored(u"quantity", texts[1]).takeInto(summary);
                return true;
            });
            summary += ']';
            row.setJson(u"items_summary", summary);
            row.writeTo(out);
        }).finish();
    }
    if (action == QLatin1String("get_sale_items")) {
        const RecordResources::Found f = ownSale(s, r, caller, "sale_id");
        if (!f.record)
            return f.refusal;
        return Reply::json({{"success", true}, {"items", saleItemsOf(f.record->data, false)}});
    }
    if (action == QLatin1String("update_sale")) {
        const RecordResources::Found f = ownSale(s, r, caller, "sale_id");
        if (!f.record)
            return f.refusal;
        const QString name = saleParam(r, "customer_name");
        if (name.isEmpty())
            return Reply::json({{"success", false}, {"error", QStringLiteral("Customer name is required")}});
        // The name the client saw names the record as it was; a mismatch means it changed since.
        const QString current = saleParam(r, "current_customer_name");
        // Guards against overwriting someone else's edit. The stored name is trimmed because
        // saleParam() trimmed the one sent; otherwise a stray space would look like a change. A
        // client that sends no current name skips the check.
        if (!current.isEmpty() && current != f.record->data.value("customer_name").toString().trimmed())
            return Reply::json({{"success", false},
                                {"error", QStringLiteral("This sale was changed meanwhile. Reload and try again.")}});
        // Only the customer's name, the phone and the notes change; lines, totals and stock stay
        // as they are. Phone and notes are written even when absent from the request, which blanks
        // them, so a client has to send both back.
        QJsonObject data = f.record->data;
        data.insert("customer_name", name);
        data.insert("customer_phone", saleParam(r, "customer_phone"));
        data.insert("notes", saleParam(r, "notes"));
        if (!s.records.update(caller.id, f.record->id, data))
            return Reply::failure(500, QStringLiteral("Failed to update sale"));
        return Reply::json({{"success", true}, {"message", QStringLiteral("Sale updated successfully")}});
    }
    if (action == QLatin1String("delete_sale"))
        return removeSale(s, caller, ownSale(s, r, caller, "sale_id"));
    return Reply::failure(400, QStringLiteral("Unknown action."));
}

Reply SaleCalls::hotelRecords(Services &s, const ApiRequest &r, const Account &caller)
{
    QDate from, to;
    const QString filter = saleParam(r, "filter");
    if (filter == QLatin1String("custom")) {
        from = QDate::fromString(saleParam(r, "from_date"), Qt::ISODate);
        to = QDate::fromString(saleParam(r, "to_date"), Qt::ISODate);
        // Both days are required and may be equal, which asks for a single day. Without the
        // validity check a mistyped day would be an open end and return far more sales than asked
        // for.
        if (!from.isValid() || !to.isValid() || from > to)
            return Reply::failure(400, QStringLiteral("Invalid date range"));
    } else if (!salePeriod(filter, saleToday(s), &from, &to)) {
        return Reply::failure(400, QStringLiteral("Invalid filter"));
    }
    qint64 total = 0, tax = 0, discount = 0;
    static const QStringList summed{"grand_total", "tax_amount", "discount"};
    ListAnswer sales = saleRows(salesBetween(s, caller, from, to), [&](const Record &rec, QByteArray &out) {
        // The values come back in the order of `summed`, so sums[1] is the tax. A sale that lacks
        // a figure, or has an unreadable one, adds 0 to the total.
        const QList<QJsonValue> sums = rec.data.values(summed);
        total += Amounts::paise(sums[0]).value_or(0);
        tax += Amounts::paise(sums[1]).value_or(0);
        discount += Amounts::paise(sums[2]).value_or(0);
        QByteArrayView items;
        StoredRow row = saleRow(rec, &items);
        // The hotel's list knows these figures as total_amount and tax, so the stored text is
        // written again under those names. Without a grand_total, any total_amount in the data is
        // removed, so that a row does not show an amount that the totals left out.
        const std::optional<QByteArrayView> grand = row.stored("grand_total");
        const std::optional<QByteArrayView> taxText = row.stored("tax_amount");
        if (grand)
            row.setJson(u"total_amount", *grand);
        else
            row.remove("total_amount");
        row.setJson(u"tax", taxText ? *taxText : QByteArrayView("0"));
        qint64 count = 0;
        forEachElement(items, [&count](QByteArrayView) { return ++count, true; });
        row.set(u"item_count", count);
        row.writeTo(out);
    });
    // The sums are complete at this point because saleRows() has already written all rows. They
    // cover the filtered rows, not all the sales of the account.
    return sales.finish({{"totals", QJsonObject{{"total_sales", int(sales.rows())},
                                                   {"total_amount", Amounts::rupees(total)},
                                                   {"total_tax", Amounts::rupees(tax)},
                                                   {"total_discount", Amounts::rupees(discount)}}}});
}

TESSA_ROUTES(registerSaleRoutes)(Router &router, Services &services)
{
    // The handlers keep this pointer and run long after this function has returned, so the
    // services must outlive the router.
    Services *sp = &services;
    auto post = [&router](const char *path, std::function<Reply(const ApiRequest &, const Account &)> handler) {
        router.addBusiness(HttpMethod::Post, QString::fromLatin1(path), std::move(handler));
    };

    // ---- gym ----
    post("/institute/get_inventory_products1", [sp](const ApiRequest &, const Account &c) { return gymProducts(*sp, c); });
    post("/institute/submit_sale1", [sp](const ApiRequest &r, const Account &c) { return gymSubmit(*sp, r, c); });
    // "/institute/sales_mobile_api1" is the dashboard's route; it passes the sale actions to gymAction.

    // ---- library ----
    post("/institute/librarycreatesales_items", [sp](const ApiRequest &, const Account &c) {
        // Both kinds come in one answer because a library sale can mix them. `purchase_cost` is
        // filled from the item's unit_price. Books are sent without a price, so the price of a
        // book line is the one the form sends.
        QJsonArray items, books;
        for (const Record &rec : sp->records.list(c.id, K::inventoryItem))
            items.append(QJsonObject{{"id", rec.id},
                                     {"item_name", rec.data.value("item_name").toString()},
                                     {"category", rec.data.value("category").toString()},
                                     {"quantity", InventoryStock::quantityOf(rec.data)},
                                     {"purchase_cost", Amounts::rupees(Amounts::paise(rec.data.value("unit_price")).value_or(0))}});
        for (const Record &rec : sp->records.list(c.id, K::book))
            books.append(QJsonObject{{"id", rec.id},
                                     {"title", rec.data.value("title").toString()},
                                     {"author", rec.data.value("author").toString()},
                                     {"quantity", InventoryStock::quantityOf(rec.data)}});
        return Reply::json({{"success", true}, {"inventory_items", items}, {"books", books}});
    });
    post("/institute/librarycreatesales", [sp](const ApiRequest &r, const Account &c) {
        if (!r.json())
            return saleRefusal(QStringLiteral("Invalid request"));
        const QJsonObject body = *r.json();
        SaleDraft d;
        if (const QString why = readSaleHead(*sp, r, body, d); !why.isEmpty())
            return saleRefusal(why);
        for (const QJsonValue &v : body.value("items").toArray()) {
            const QJsonObject i = v.toObject();
            SaleLine l;
            l.source = i.value("source").toString();
            l.name = saleText(i.value("name")).trimmed();
            l.notes = saleText(i.value("notes")).trimmed();
            const std::optional<int> q = saleQuantity(i.value("quantity"));
            // A blank price is refused but 0 is accepted, so the library can give an item away.
            // The hotel's form, by contrast, demands a price above zero.
            const std::optional<qint64> price = saleMoney(i.value("unit_price"), false);
            if (!q)
                return saleRefusal(QStringLiteral("Quantity must be 1 or more"));
            if (!price)
                return saleRefusal(QStringLiteral("Enter a valid unit price"));
            l.quantity = *q;
            l.unitPaise = *price;
            // Only a stocked source needs a ref_id. Custom lines go on with refId 0, and so does
            // an unknown source, which priced() then refuses.
            if (!SaleStock::kindOfSource(l.source).isEmpty()) {
                const std::optional<qint64> id = saleId(i.value("ref_id"));
                if (!id)
                    return saleRefusal(QStringLiteral("Item not found"));
                l.refId = *id;
            }
            d.lines.append(l);
        }
        QJsonObject stored;
        // With stockPrices false the unit price sent is kept, while stocked lines still take their
        // name from the record and are checked against the stock.
        const auto made = recordSale(*sp, c, d, false, &stored);
        if (const auto *why = std::get_if<QString>(&made))
            return saleRefusal(*why);
        stored.insert("id", std::get<qint64>(made));
        return Reply::json({{"success", true}, {"sale", stored}});
    });
    post("/institute/libraryviewsales", [sp](const ApiRequest &r, const Account &c) {
        QDate from, to;
        const QString filter = saleParam(r, "filter");
        if (filter == QLatin1String("custom")) {
            from = QDate::fromString(saleParam(r, "from"), Qt::ISODate);
            to = QDate::fromString(saleParam(r, "to"), Qt::ISODate);
            if (!from.isValid() || !to.isValid() || from > to)
                return Reply::failure(400, QStringLiteral("Invalid date range"));
        } else if (!salePeriod(filter, saleToday(*sp), &from, &to)) {
            // An unknown filter gets the same words as a bad custom range. A blank one is valid
            // and lists everything.
            return Reply::failure(400, QStringLiteral("Invalid date range"));
        }
        qint64 total = 0;
        ListAnswer sales = saleRows(salesBetween(*sp, c, from, to), [&total](const Record &rec, QByteArray &out) {
            total += Amounts::paise(rec.data.value("grand_total")).value_or(0);
            QByteArrayView items;
            saleRow(rec, &items).writeTo(out);
        });
        // For an unlimited list both dates are invalid and `start` and `end` are empty strings, so
        // the client must not expect a day there.
        return sales.finish({{"summary", QJsonObject{{"count", int(sales.rows())}, {"total_amount", Amounts::rupees(total)}}},
                                {"range", QJsonObject{{"start", from.toString(Qt::ISODate)}, {"end", to.toString(Qt::ISODate)}}}});
    });
    // The list is asked for by POST, so the method alone does not show that the call changes
    // nothing; it has to be declared.
    router.setReadsOnly(HttpMethod::Post, QStringLiteral("/institute/libraryviewsales"));
    post("/institute/libraryviewsales_delete", [sp](const ApiRequest &r, const Account &c) {
        return removeSale(*sp, c, ownSale(*sp, r, c, "sale_id"));
    });

    // ---- hotel ----
    post("/institute/process_sales_mobile1", [sp](const ApiRequest &r, const Account &c) {
        // A body with the customer is a sale; one without asks for the items.
        if (!r.param("customerName")) {
            QJsonArray items;
            for (const Record &rec : sp->records.list(c.id, K::inventoryItem))
                items.append(QJsonObject{{"id", rec.id},
                                         {"item_name", rec.data.value("item_name").toString()},
                                         {"quantity", InventoryStock::quantityOf(rec.data)},
                                         {"unit", rec.data.value("unit").toString()}});
            return Reply::json({{"success", true}, {"items", items}});
        }
        SaleDraft d;
        // The hotel's call reads no date, so its sales are always entered under today's.
        d.date = saleToday(*sp);
        d.customer = saleParam(r, "customerName");
        d.phone = saleParam(r, "customerPhone");
        d.email = saleParam(r, "customerEmail");
        d.notes = saleParam(r, "salesNotes");
        // The fallback is empty, so a blank method is refused here just like an unknown one; the
        // gym and the library would take cash instead.
        d.method = saleMethod(saleParam(r, "paymentMethod"),
                              {"Cash", "Credit Card", "Debit Card", "UPI", "Bank Transfer"}, QString());
        if (d.method.isEmpty())
            return Reply::json({{"success", false}, {"error", QStringLiteral("Payment Method is required")}});
        // The hotel types its tax as an amount in rupees.
        const std::optional<qint64> discount = saleMoney(QJsonValue(saleParam(r, "discount")), true);
        const std::optional<qint64> tax = saleMoney(QJsonValue(saleParam(r, "tax")), true);
        if (!discount)
            return Reply::json({{"success", false}, {"error", QStringLiteral("Invalid discount")}});
        if (!tax)
            return Reply::json({{"success", false}, {"error", QStringLiteral("Invalid tax")}});
        d.discountPaise = *discount;
        // Set for each hotel sale, also when the tax is blank and therefore 0, so priced() always
        // takes the amount and never the percentage.
        d.taxPaise = *tax;
        // The rows' names hold brackets, sent encoded or not: read every field decoded.
        QHash<QString, QString> fields;
        // A key sent as "itemId%5B0%5D" is stored as "itemId[0]" and so matches the name built
        // below. If a key occurs twice, the later value replaces the earlier one.
        for (const auto &[key, value] : r.form().queryItems(QUrl::FullyDecoded))
            fields.insert(key, value);
        // Rows must be numbered from 0 without a gap, since the first index without an itemId ends
        // the list: with itemId[0] and itemId[2], only row 0 is read.
        for (int i = 0; i < kSaleMaxLines + 1; ++i) {
            const auto field = [&](const char *name) -> std::optional<QString> {
                const QString key = QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i);
                if (fields.contains(key))
                    return fields.value(key);
                return r.param(key);
            };
            const std::optional<QString> item = field("itemId");
            if (!item)
                break;
            const std::optional<qint64> id = saleId(QJsonValue(*item));
            // A missing quantity or price becomes empty text, which the checks refuse, so the
            // answer can name the row. The form counts from 1, hence i + 1: index 0 is reported as
            // item #1.
            const std::optional<int> q = saleQuantity(QJsonValue(field("itemQuantity").value_or(QString())));
            const std::optional<qint64> price = saleMoney(QJsonValue(field("itemPrice").value_or(QString())), false);
            if (!id)
                return Reply::json({{"success", false}, {"error", QStringLiteral("Please select an item for item #%1").arg(i + 1)}});
            if (!q)
                return Reply::json({{"success", false}, {"error", QStringLiteral("Please enter a valid quantity for item #%1").arg(i + 1)}});
            if (!price || *price <= 0)
                return Reply::json({{"success", false}, {"error", QStringLiteral("Please enter a valid price for item #%1").arg(i + 1)}});
            d.lines.append({QStringLiteral("inventory"), *id, {}, *q, *price, {}});
        }
        QJsonObject stored;
        const auto made = recordSale(*sp, c, d, false, &stored);
        if (const auto *why = std::get_if<QString>(&made))
            return Reply::json({{"success", false}, {"error", *why}});
        const qint64 id = std::get<qint64>(made);
        stored.insert("id", id);
        return Reply::json({{"success", true}, {"sale_id", id}, {"sale", stored}});
    });
    // "/institute/get_sales_records_mobile1" is the dashboard's route; it passes the list to hotelRecords.
    post("/institute/get_sale_items_mobile1", [sp](const ApiRequest &r, const Account &c) {
        const RecordResources::Found f = ownSale(*sp, r, c, "sale_id");
        if (!f.record)
            return f.refusal;
        return Reply::json({{"success", true}, {"items", saleItemsOf(f.record->data, true)}});
    });
    post("/institute/delete_sale_record_mobile1", [sp](const ApiRequest &r, const Account &c) {
        return removeSale(*sp, c, ownSale(*sp, r, c, "sale_id"));
    });
}

namespace {

// A sale's items under the names the bins read, their count and a line naming them.
void fillDeletedSale(const RecordStore &, qint64, QJsonObject &o)
{
    // The item values are copies, so the array is built anew and put back. product_name has to be
    // filled before it is read for the summary, or older keys alone would leave the names blank.
    // For lines named Towel and Soap the summary is "Towel, Soap".
    QJsonArray items;
    QStringList names;
    for (const QJsonValue &v : o.value("items").toArray()) {
        QJsonObject item = v.toObject();
        DeletedData::putIfMissing(item, "product_name", item.value("name"));
        DeletedData::putIfMissing(item, "total_price", item.value("total"));
        names << item.value("product_name").toString();
        items.append(item);
    }
    o.insert("items", items);
    DeletedData::putIfMissing(o, "item_count", int(items.size()));
    DeletedData::putIfMissing(o, "items_summary", names.join(QStringLiteral(", ")));
    // A sale without a tax_amount shows 0 here, the same default that the hotel's list uses.
    DeletedData::putIfMissing(o, "tax", o.value("tax_amount").isUndefined() ? QJsonValue(0) : o.value("tax_amount"));
}

// The three kinds share the actions, the fill step and the restore rule; `alsoAs` carries the
// extra names that one of them needs.
DeletedData::Tab saleBinTab(DeletedData::Names alsoAs = {})
{
    DeletedData::Tab t = DeletedData::tab(RecordKinds::sale, "list_sales", "sales", "restore_sale", "sale_id", std::move(alsoAs));
    t.fill = fillDeletedSale;
    // A sale back in the books takes its items out of stock again.
    t.restoreBy = [](Services &s, const Account &caller, qint64 id) {
        return SaleStock::restoreDeleted(s.records, caller.id, id);
    };
    t.restoreRefused = QStringLiteral("Not enough stock left to restore this sale");
    return t;
}

} // namespace

TESSA_BIN_TABS(addSaleBinTabs)
{
    DeletedData::addTab(BusinessCategories::gym, 40, saleBinTab());
    DeletedData::addTab(BusinessCategories::library, 90, saleBinTab());
    // The hotel's screens call the grand total total_amount, as its sales list does, so its bin
    // needs that extra name.
    DeletedData::addTab(BusinessCategories::hotel, 60, saleBinTab({{"total_amount", "grand_total"}}));
}

// Names, for each kind of business, the call that lists its sales and the key `sales` that holds
// the rows. The gym's entry must send the get_sales action because its path serves other actions
// too. These paths and keys have to change together with the handlers above.
TESSA_SERVED_KIND(RecordKinds::sale,
                  {{Business::Gym}, "/institute/sales_mobile_api1",
                   Form, ServedKinds::thisMonth({{"action", "get_sales"}}), "sales"},
                  {{Business::Library}, "/institute/libraryviewsales", Form, ServedKinds::thisMonth(), "sales"},
                  {{Business::Hotel}, "/institute/get_sales_records_mobile1", Json, {{"filter", "all"}}, "sales"});

}  // namespace tessa::backend
