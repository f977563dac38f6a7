// The counter sale calls of the gym, the library and the hotel over real
// HTTP: the stand-in prices and totals every sale itself, refuses a quantity
// above the stock and takes the stock, lists sales by period, gives the
// stock back on a delete and takes it again on a restore (refused when too
// little is left), and never reads or changes another account's sales.
#include "backend_test_kit.h"
#include "handlers/sale_stock.h"
#include "handlers/sale_totals.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

using Fields = QList<QPair<QString, QString>>;

// One running backend with one signed-in account. Each test builds its own Shop, so stock and
// sales never carry over from one test or data row to the next.
struct Shop
{
    // Must stay above owner and be built first: the constructor body hands f to addOwner, which
    // fills owner with the id, email and token that the helpers below send.
    Fixture f;
    Owner owner;
    explicit Shop(const QString &category)
    {
        owner = addOwner(f, category + "@sales.test", [&](NewAccount &a) { a.category = category; });
    }
    RecordStore &records() { return f.backend->records(); }
    qint64 item(const QString &name, int quantity, double price)
    {
        // Writes to the store directly, past the HTTP calls, so a test starts from a known stock
        // and price and any later change comes from the call under test.
        return *records().insert(owner.id, RecordKinds::inventoryItem,
                                 {{"item_name", name}, {"quantity", quantity}, {"unit_price", price}, {"unit", "pcs"}});
    }
    // Reads the store rather than an answer, so it shows what was really kept. It works for books
    // too, as they hold their copies in the same quantity field. The id must name a record that
    // get() finds for this owner, since the result is dereferenced unchecked.
    int stock(qint64 id) { return records().get(owner.id, id)->data.value("quantity").toInt(); }
    Answer gymSale(const QJsonArray &products, const QString &discount = "0", const QString &tax = "0")
    {
        // The subtotal and grand total of 1.00 are wrong on purpose: if the backend took them
        // over, the expected figures would not match. The customer name matters as well, because
        // later tests compare it with the stored sale and send it as the current name of an edit.
        return f.client->postJson("/institute/submit_sale1",
                                  {{"user_id", QString::number(owner.id)}, {"user_email", owner.email},
                                   {"sale_date", "2025-03-05"}, {"customer_name", "Meera Iyer"}, {"customer_phone", "9833012345"},
                                   {"subtotal", "1.00"}, {"discount", discount}, {"tax_percentage", tax}, {"grand_total", "1.00"},
                                   {"payment_method", "upi"}, {"sale_notes", ""}, {"products", products}},
                                  owner.token);
    }
    // The restore of the deleted-records bin, as its Restore button sends it.
    Answer binRestore(const QString &saleId)
    {
        return f.client->postForm("/institute/gym_user_deleted_data",
                                  {{"sale_id", saleId}, {"user_id", QString::number(owner.id)}, {"user_email", owner.email},
                                   {"action", "restore_sale"}},
                                  owner.token);
    }
    Answer gymAction(Fields fields)
    {
        // Two prepends put user_id first and user_email second, ahead of the caller's fields. The
        // list is taken by value, so the caller's own copy stays as it was.
        fields.prepend({"user_email", owner.email});
        fields.prepend({"user_id", QString::number(owner.id)});
        return f.client->postForm("/institute/sales_mobile_api1", fields, owner.token);
    }
};

// The default price of 0.01 is a decoy, like the totals in gymSale: a gym sale must come out at
// the stock's price whatever the line says. The quantity stays text so that rows can send values
// such as "1.5" or "-2".
QJsonObject product(qint64 id, const QString &quantity, const QString &price = "0.01")
{
    return {{"product_id", QString::number(id)}, {"quantity", quantity}, {"unit_price", price}, {"total", price}, {"notes", ""}};
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data feeds rows to the
// slot of the same name without the suffix. Renaming one of a pair means renaming the other.
class SaleCallsTest : public QObject
{
    Q_OBJECT
private slots:
    // The client's figures count for nothing: prices from the stock, the discount
    // held to the subtotal, the tax on the subtotal to the paisa.
    void gymSaleIsPricedByTheStandIn_data()
    {
        // The values streamed into each row below must follow the order and types of these
        // columns, and QFETCH looks them up by the same names and types.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("discountKept");
        QTest::addColumn<double>("taxAmount");
        QTest::addColumn<double>("grandTotal");
        QTest::newRow("plain") << "2" << "0" << "0" << 999.0 << 0.0 << 0.0 << 999.0;
        // 2 x 499.50 = 999.00. The tax is 18% of the full 999.00, which is 179.82; on the
        // discounted 900.00 it would be 162.00. The total is 999.00 - 99.00 + 179.82 = 1079.82.
        QTest::newRow("discount and tax") << "2" << "99" << "18" << 999.0 << 99.0 << 179.82 << 1079.82;
        // 0.5% of 499.50 is 2.4975, or 249.75 paise, which is kept as 250 paise. Cutting it off
        // instead would give 2.49 and a total of 501.99.
        QTest::newRow("half a paisa goes up") << "1" << "0" << "0.5" << 499.5 << 0.0 << 2.5 << 502.0;
        // A discount of 10000 is cut to 499.50, so the total stops at 0.00 and does not go
        // negative.
        QTest::newRow("discount held to the subtotal") << "1" << "10000" << "0" << 499.5 << 499.5 << 0.0 << 0.0;
    }
    void gymSaleIsPricedByTheStandIn()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, discount);
        QFETCH(QString, tax);
        QFETCH(double, subtotal);
        QFETCH(double, discountKept);
        QFETCH(double, taxAmount);
        QFETCH(double, grandTotal);
        Shop s("gym");
        QVERIFY2(s.f.started(), qPrintable(s.f.startError()));
        const qint64 whey = s.item("Whey protein", 5, 499.5);
        const Answer a = s.gymSale({product(whey, quantity)}, discount, tax);
        QCOMPARE(a.status, 200);
        QVERIFY2(a.json.value("success").toBool(), a.body.constData());
        const QJsonObject sale = a.json.value("sale").toObject();
        // QCOMPARE allows doubles a tiny relative difference, so 1079.82 need not match to the
        // last bit. An expected 0.0 has no such slack and needs an exact zero.
        QCOMPARE(sale.value("subtotal").toDouble(), subtotal);
        QCOMPARE(sale.value("discount").toDouble(), discountKept);
        QCOMPARE(sale.value("tax_amount").toDouble(), taxAmount);
        QCOMPARE(sale.value("grand_total").toDouble(), grandTotal);
        // The sold line itself must carry the stock's price, not the 0.01 that product() sent.
        QCOMPARE(sale.value("items").toArray().first().toObject().value("unit_price").toDouble(), 499.5);
        QCOMPARE(s.stock(whey), 5 - quantity.toInt());
    }

    // Whole numbers of at least 1, never above the stock (two lines of one item
    // count together); a refused sale changes no stock.
    void quantitiesAreCheckedAgainstTheStock_data()
    {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QString>("error");
        QTest::newRow("above the stock") << QStringList{"4"} << "Only 3 of Creatine in stock";
        // Each line of 2 fits the stock of 3 alone, but together they ask for 4. Checking line by
        // line without adding up would let this sale through.
        QTest::newRow("two lines above it together") << QStringList{"2", "2"} << "Only 3 of Creatine in stock";
        QTest::newRow("zero") << QStringList{"0"} << "Quantity must be a whole number of at least 1";
        QTest::newRow("negative") << QStringList{"-2"} << "Quantity must be a whole number of at least 1";
        // Must be refused, not cut to 1 or rounded to 2.
        QTest::newRow("a fraction") << QStringList{"1.5"} << "Quantity must be a whole number of at least 1";
    }
    void quantitiesAreCheckedAgainstTheStock()
    {
        QFETCH(QStringList, quantities);
        QFETCH(QString, error);
        Shop s("gym");
        QVERIFY(s.f.started());
        const qint64 creatine = s.item("Creatine", 3, 800);
        QJsonArray products;
        for (const QString &q : quantities)
            products.append(product(creatine, q));
        const Answer a = s.gymSale(products);
        QCOMPARE(a.json.value("success").toBool(), false);
        // The exact text shows that the sale was refused for the expected reason; a false success
        // alone could come from some other failure, or from an answer without that field.
        QCOMPARE(a.json.value("error").toString(), error);
        QCOMPARE(s.stock(creatine), 3);
        // A refusal must leave neither a stock change nor a sale record behind.
        QVERIFY(s.records().list(s.owner.id, RecordKinds::sale).isEmpty());
    }

    // A delete moves the sale to the bin and gives its stock back; a restore
    // takes it again, and is refused (nothing changed) when too little is left.
    void deleteGivesStockBackAndRestoreTakesIt()
    {
        Shop s("gym");
        QVERIFY(s.f.started());
        const qint64 bar = s.item("Protein bar", 5, 60);
        const Answer sold = s.gymSale({product(bar, "3")});
        QVERIFY(sold.json.value("success").toBool());
        // JSON numbers are read as doubles. The cast to qint64 comes first because QString::number
        // on a double switches to exponent form for large values, which would not work as an id.
        const QString id = QString::number(qint64(sold.json.value("sale_id").toDouble()));
        QCOMPARE(s.stock(bar), 2);

        const Answer removed = s.gymAction({{"action", "delete_sale"}, {"sale_id", id}, {"customer_name", "Meera Iyer"}});
        QVERIFY2(removed.json.value("success").toBool(), removed.body.constData());
        QCOMPARE(s.stock(bar), 5);
        // The deleted sale is still stored, but only a lookup among the deleted records is asked
        // for it here; the restore below depends on its being kept.
        QVERIFY(s.records().get(s.owner.id, id.toLongLong(), RecordStore::Which::Deleted));
        QVERIFY(s.gymAction({{"action", "get_sales"}, {"filter", "all"}}).json.value("sales").toArray().isEmpty());

        // Sold again meanwhile: only 1 left, the deleted sale needs 3.
        QVERIFY(s.gymSale({product(bar, "4")}).json.value("success").toBool());
        QCOMPARE(s.stock(bar), 1);
        const Answer refused = s.binRestore(id);
        // Too little stock is answered with status 200 and success false, unlike the 404 further
        // down for a sale that is not in the bin.
        QCOMPARE(refused.status, 200);
        // The default of true makes a missing success field fail the check; with the plain
        // toBool() it would pass as a refusal.
        QCOMPARE(refused.json.value("success").toBool(true), false);
        QCOMPARE(refused.json.value("error").toString(), QString("Not enough stock left to restore this sale"));
        QCOMPARE(s.stock(bar), 1);
        QVERIFY(s.records().get(s.owner.id, id.toLongLong(), RecordStore::Which::Deleted));

        // Stock added: the restore takes it.
        QJsonObject data = s.records().get(s.owner.id, bar)->data;
        data.insert("quantity", 6);
        QVERIFY(s.records().update(s.owner.id, bar, data));
        QCOMPARE(s.binRestore(id).status, 200);
        // 6 in stock less the 3 of the restored sale leaves 3.
        QCOMPARE(s.stock(bar), 3);
        QVERIFY(s.records().get(s.owner.id, id.toLongLong()));
        // Restoring a live sale, or another account's, does nothing.
        QCOMPARE(s.binRestore(id).status, 404);
        // The second restore must not take the 3 units again, which would bring the stock to 0.
        QCOMPARE(s.stock(bar), 3);
        // Calls the stock code directly, without the HTTP handler in front, to show that it
        // refuses a live sale by itself and does not rely on the handler's 404.
        QVERIFY(!SaleStock::restoreDeleted(s.records(), s.owner.id, id.toLongLong()));
        QVERIFY(!SaleStock::restoreDeleted(s.records(), s.owner.id + 1, id.toLongLong()));
    }

    // The periods: a sale dated today is in today's, this week's, month's and
    // year's lists; one dated last year only in "all".
    void salesAreListedByPeriod_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("count");
        QTest::newRow("all") << "all" << 2;
        QTest::newRow("today") << "today" << 1;
        QTest::newRow("week") << "week" << 1;
        QTest::newRow("month") << "month" << 1;
        QTest::newRow("year") << "year" << 1;
    }
    void salesAreListedByPeriod()
    {
        QFETCH(QString, filter);
        QFETCH(int, count);
        Shop s("gym");
        QVERIFY(s.f.started());
        // The dates are worked out from the fixture's clock, so the sales are placed relative to
        // the time the test kit holds.
        const QDate today = QDateTime::fromMSecsSinceEpoch(*s.f.now).date();
        // Put straight into the store because gymSale always sends the same fixed sale date.
        s.records().insert(s.owner.id, RecordKinds::sale, {{"sale_date", today.toString(Qt::ISODate)}, {"customer_name", "A"}, {"grand_total", 10}});
        // The same day one year earlier falls in the same month, so the month filter has to
        // compare the year as well as the month number.
        s.records().insert(s.owner.id, RecordKinds::sale,
                           {{"sale_date", today.addYears(-1).toString(Qt::ISODate)}, {"customer_name", "B"}, {"grand_total", 20}});
        const Answer a = s.gymAction({{"filter", filter}, {"action", "get_sales"}});
        QVERIFY2(a.json.value("success").toBool(), a.body.constData());
        QCOMPARE(a.json.value("sales").toArray().size(), count);
    }

    // Another account's sale id: 404 on every call that names one, nothing read or changed.
    void anotherAccountsSalesAreRefused()
    {
        Shop s("gym");
        QVERIFY(s.f.started());
        const qint64 bar = s.item("Protein bar", 5, 60);
        const Answer sold = s.gymSale({product(bar, "2")});
        const QString id = QString::number(qint64(sold.json.value("sale_id").toDouble()));
        // Added to the same fixture, so both accounts share one record store, and with the same
        // category, so a refusal cannot be put down to the kind of business.
        const Owner other = addOwner(s.f, "other@sales.test", [](NewAccount &a) { a.category = "gym"; });
        // Sends the other account's own id, email and token. The sender is thus consistent in
        // itself, and the sale id is the one thing that belongs to someone else.
        const auto as = [&](const QString &path, Fields fields) {
            fields.prepend({"user_email", other.email});
            fields.prepend({"user_id", QString::number(other.id)});
            return s.f.client->postForm(path, fields, other.token);
        };
        QCOMPARE(as("/institute/sales_mobile_api1", {{"action", "get_sale_items"}, {"sale_id", id}}).status, 404);
        QCOMPARE(as("/institute/sales_mobile_api1", {{"action", "update_sale"}, {"sale_id", id}, {"customer_name", "X"}}).status, 404);
        QCOMPARE(as("/institute/sales_mobile_api1", {{"action", "delete_sale"}, {"sale_id", id}}).status, 404);
        QCOMPARE(as("/institute/get_sale_items_mobile1", {{"sale_id", id}}).status, 404);
        QCOMPARE(as("/institute/delete_sale_record_mobile1", {{"sale_id", id}}).status, 404);
        QCOMPARE(s.f.client->postJson("/institute/libraryviewsales_delete", {{"user_id", QString::number(other.id)}, {"sale_id", id}},
                                      other.token).status,
                 404);
        QVERIFY(as("/institute/sales_mobile_api1", {{"action", "get_sales"}, {"filter", "all"}}).json.value("sales").toArray().isEmpty());
        // Another account's item cannot be sold either.
        const Answer foreign = s.f.client->postJson(
            "/institute/submit_sale1",
            {{"user_id", QString::number(other.id)}, {"customer_name", "X"}, {"payment_method", "cash"}, {"products", QJsonArray{product(bar, "1")}}},
            other.token);
        QCOMPARE(foreign.json.value("success").toBool(), false);
        // 5 less the 2 of the first account's own sale. Neither the refused deletes nor the
        // refused sale moved it.
        QCOMPARE(s.stock(bar), 3);
        QVERIFY(s.records().get(s.owner.id, id.toLongLong()));
        // The refused update_sale sent the name X, so the old name shows that nothing was written.
        QCOMPARE(s.records().get(s.owner.id, id.toLongLong())->data.value("customer_name").toString(), QStringLiteral("Meera Iyer"));
    }

    // The edit names the sale as it was: a stale name is refused, a blank one too.
    void gymEditIsCheckedAgainstTheSaleAsItWas()
    {
        Shop s("gym");
        QVERIFY(s.f.started());
        const qint64 bar = s.item("Protein bar", 5, 60);
        const QString id = QString::number(qint64(s.gymSale({product(bar, "1")}).json.value("sale_id").toDouble()));
        // Takes the new name and the name the sender believes the sale has now. The checks below
        // get one of the two wrong at a time, so each refusal has a single cause.
        const auto edit = [&](const QString &name, const QString &current) {
            return s.gymAction({{"action", "update_sale"}, {"sale_id", id}, {"customer_name", name}, {"customer_phone", "98"},
                                {"notes", "n"}, {"current_customer_name", current}});
        };
        QCOMPARE(edit("  ", "Meera Iyer").json.value("success").toBool(), false);
        QCOMPARE(edit("Ravi", "Someone else").json.value("success").toBool(), false);
        // Succeeds only if the two refused edits left the name alone, since the current name must
        // still be Meera Iyer. The order of these three calls is part of the test.
        QVERIFY(edit("Ravi Kumar", "Meera Iyer").json.value("success").toBool());
        QCOMPARE(s.records().get(s.owner.id, id.toLongLong())->data.value("customer_name").toString(), QStringLiteral("Ravi Kumar"));
    }

    // The library's lines carry their own prices and sources (books take their
    // copies); the hotel's indexed fields; both answer with the sale's totals.
    void libraryAndHotelSales()
    {
        Shop lib("library");
        QVERIFY(lib.f.started());
        const qint64 pens = lib.item("Pen set", 4, 30);
        // Inserted by hand because a book has a title in place of item_name, and no price of its
        // own here; the price comes with the sale line.
        const qint64 book = *lib.records().insert(lib.owner.id, RecordKinds::book, {{"title", "Godan"}, {"author", "Premchand"}, {"quantity", 2}});
        // The pens are sold at 45.50 although their stock price is 30, which separates the
        // library's rule from the gym's. The name "x" is a filler that the backend must replace
        // with the stored one.
        const QJsonArray lines{QJsonObject{{"source", "inventory"}, {"ref_id", pens}, {"name", "x"}, {"quantity", 2}, {"unit_price", "45.50"}, {"notes", ""}},
                               QJsonObject{{"source", "book"}, {"ref_id", book}, {"name", "x"}, {"quantity", 1}, {"unit_price", "250.00"}, {"notes", ""}}};
        const Answer a = lib.f.client->postJson("/institute/librarycreatesales",
                                                {{"user_id", QString::number(lib.owner.id)}, {"customer_name", "Asha"}, {"discount", "41.00"},
                                                 {"tax_percentage", "5.00"}, {"payment_method", "cash"}, {"items", lines}},
                                                lib.owner.token);
        QVERIFY2(a.json.value("success").toBool(), a.body.constData());
        const QJsonObject sale = a.json.value("sale").toObject();
        // 2 x 45.50 + 250.00 = 341.00. Tax is 5% of that, 17.05, and the total is 341.00 - 41.00 +
        // 17.05 = 317.05.
        QCOMPARE(sale.value("subtotal").toDouble(), 341.0);
        QCOMPARE(sale.value("tax_amount").toDouble(), 17.05);
        QCOMPARE(sale.value("grand_total").toDouble(), 317.05);
        QCOMPARE(sale.value("items").toArray().at(1).toObject().value("name").toString(), QStringLiteral("Godan"));
        QCOMPARE(lib.stock(pens), 2);
        QCOMPARE(lib.stock(book), 1);
        // The sale was sent without a date, so finding it under "today" also shows that the
        // backend dated it.
        const Answer listed = lib.f.client->postJson("/institute/libraryviewsales", {{"user_id", QString::number(lib.owner.id)}, {"filter", "today"}},
                                                     lib.owner.token);
        QCOMPARE(listed.json.value("summary").toObject().value("count").toInt(), 1);
        QCOMPARE(listed.json.value("summary").toObject().value("total_amount").toDouble(), 317.05);

        Shop hotel("hotel");
        QVERIFY(hotel.f.started());
        // Stocked at a price of 0, so the amounts below can only come from the price sent with the
        // sale.
        const qint64 towels = hotel.item("Towel", 3, 0);
        const Answer over = hotel.f.client->postForm("/institute/process_sales_mobile1",
                                                     {{"customerName", "Guest"}, {"paymentMethod", "UPI"}, {"itemId[0]", QString::number(towels)},
                                                      {"itemQuantity[0]", "4"}, {"itemPrice[0]", "150.00"}},
                                                     hotel.owner.token);
        QCOMPARE(over.json.value("success").toBool(), false);
        QCOMPARE(hotel.stock(towels), 3);
        // Here tax is an amount, not a percent: 2 x 150.00 - 20.00 + 36.00 = 316.00. The sent
        // totalAmount of 1.00 must be ignored.
        const Answer sold = hotel.f.client->postForm("/institute/process_sales_mobile1",
                                                     {{"customerName", "Guest"}, {"paymentMethod", "UPI"}, {"tax", "36"},
                                                      {"discount", "20"}, {"itemId[0]", QString::number(towels)}, {"itemQuantity[0]", "2"},
                                                      {"itemPrice[0]", "150.00"}, {"totalAmount", "1.00"}},
                                                     hotel.owner.token);
        QVERIFY2(sold.json.value("success").toBool(), sold.body.constData());
        QCOMPARE(hotel.stock(towels), 1);
        const Answer records = hotel.f.client->postForm("/institute/get_sales_records_mobile1",
                                                        {{"user_email", hotel.owner.email}, {"filter", "this_month"}}, hotel.owner.token);
        const QJsonObject totals = records.json.value("totals").toObject();
        QCOMPARE(totals.value("total_sales").toInt(), 1);
        QCOMPARE(totals.value("total_amount").toDouble(), 316.0);
        QCOMPARE(totals.value("total_tax").toDouble(), 36.0);
        const QString id = QString::number(qint64(sold.json.value("sale_id").toDouble()));
        const Answer items = hotel.f.client->postForm("/institute/get_sale_items_mobile1", {{"sale_id", id}}, hotel.owner.token);
        // The line total is quantity times price, 2 x 150.00, before the sale's discount and tax.
        QCOMPARE(items.json.value("items").toArray().first().toObject().value("total_price").toDouble(), 300.0);
        QVERIFY(hotel.f.client->postForm("/institute/delete_sale_record_mobile1", {{"sale_id", id}}, hotel.owner.token).json.value("success").toBool());
        QCOMPARE(hotel.stock(towels), 3);
    }

    // The library's custom lines (not in stock) count in the totals like any
    // line but take and give back no stock, even when they name a stock id;
    // a custom line needs its name.
    void libraryCustomLinesTakeNoStock()
    {
        Shop lib("library");
        QVERIFY(lib.f.started());
        const qint64 pens = lib.item("Pen set", 4, 30);
        auto sell = [&](const QJsonArray &lines) {
            return lib.f.client->postJson("/institute/librarycreatesales",
                                          {{"user_id", QString::number(lib.owner.id)}, {"customer_name", "Asha"}, {"discount", "10.00"},
                                           {"tax_percentage", "18.00"}, {"payment_method", "upi"}, {"items", lines}},
                                          lib.owner.token);
        };
        // Only the name is wrong: two spaces count as blank. An empty QJsonValue is sent as null,
        // the normal ref_id of a custom line.
        const Answer nameless = sell({QJsonObject{{"source", "custom"}, {"ref_id", QJsonValue()}, {"name", "  "}, {"quantity", 1}, {"unit_price", "5.00"}, {"notes", ""}}});
        QCOMPARE(nameless.json.value("success").toBool(), false);

        // One stock line, one plain custom line, and one custom line that names the pens' id. The
        // last asks for 9 with only 4 in stock, so treating it as a stock line would refuse the
        // sale.
        const QJsonArray lines{
            QJsonObject{{"source", "inventory"}, {"ref_id", pens}, {"name", "x"}, {"quantity", 1}, {"unit_price", "30.00"}, {"notes", ""}},
            QJsonObject{{"source", "custom"}, {"ref_id", QJsonValue()}, {"name", "Photocopy"}, {"quantity", 40}, {"unit_price", "1.50"}, {"notes", "A4"}},
            QJsonObject{{"source", "custom"}, {"ref_id", pens}, {"name", "Photocopy"}, {"quantity", 9}, {"unit_price", "0.00"}, {"notes", ""}}};
        const Answer a = sell(lines);
        QVERIFY2(a.json.value("success").toBool(), a.body.constData());
        const QJsonObject sale = a.json.value("sale").toObject();
        const QJsonArray items = sale.value("items").toArray();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(1).toObject().value("source").toString(), QStringLiteral("custom"));
        QCOMPARE(items.at(1).toObject().value("name").toString(), QStringLiteral("Photocopy"));
        // The backend must store null in place of the pens' id. A missing key would fail too,
        // because it reads as undefined and not as null.
        QVERIFY(items.at(2).toObject().value("ref_id").isNull());
        // 30 + 60 = 90, less 10 = 80; tax 18% of 90 = 16.20.
        QCOMPARE(sale.value("subtotal").toDouble(), 90.0);
        QCOMPARE(sale.value("tax_amount").toDouble(), 16.2);
        QCOMPARE(sale.value("grand_total").toDouble(), 96.2);
        // The same sale worked out directly. Lines are quantity and unit price in paise, the
        // discount is in paise and the tax in hundredths of a percent: 3000 + 6000 + 0 = 9000,
        // less 1000, plus 18% of 9000 = 1620, gives 9620.
        const SaleTotals::Totals t = SaleTotals::of({{1, 3000}, {40, 150}, {9, 0}}, 1000, 1800);
        QCOMPARE(t.grandTotal, 9620);
        // 4 - 1 = 3: only the inventory line took stock.
        QCOMPARE(lib.stock(pens), 3);

        const QString id = QString::number(qint64(sale.value("id").toDouble()));
        QVERIFY(lib.f.client->postJson("/institute/libraryviewsales_delete", {{"user_id", QString::number(lib.owner.id)}, {"sale_id", id}},
                                       lib.owner.token)
                    .json.value("success")
                    .toBool());
        // Just the one pen set comes back. Giving back the custom line's 9 as well would make 13.
        QCOMPARE(lib.stock(pens), 4);
    }

    // The demo gym, hotel and library have a month of sales before this one,
    // and every demo sale (these, the dashboards' month and the year's
    // figures) has its lines from the account's own stock, each total by the
    // one rule of its own lines, the gym's at its stock's prices.
    void demoAccountsHaveAMonthOfSales()
    {
        // Uses a Fixture without Shop, because the accounts under test are the ones the backend
        // creates itself in demo mode.
        Fixture f([](BackendConfig &c) { c.demo = true; });
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const QDate today = QDateTime::fromMSecsSinceEpoch(*f.now).toLocalTime().date();
        const QDate first(today.year(), today.month(), 1);
        for (const char *business : {"gym", "hotel", "library"}) {
            const auto account = f.backend->accountByEmail(business + QStringLiteral("@demo.tessarivolund.test"));
            QVERIFY(account);
            // Sales marked demo_sale are counted apart from the rest, as only the marked ones must
            // fall before the current month.
            int count = 0, others = 0;
            for (const Record &r : f.backend->records().list(account->id, RecordKinds::sale)) {
                if (r.data.value("demo_sale").toBool()) {
                    ++count;
                    const QDate day = QDate::fromString(r.data.value("sale_date").toString(), Qt::ISODate);
                    // 31 days back covers the longest month. After a shorter one the window
                    // reaches further: from 1 March in a common year it starts on 29 January.
                    QVERIFY(day < first && day >= first.addDays(-31));
                } else {
                    ++others;
                }
                // Sold on its own day, not when the demo was made.
                QCOMPARE(r.data.value("created_at").toString().left(10), r.data.value("sale_date").toString().left(10));
                QList<QPair<qint64, qint64>> lines;
                const QJsonArray items = r.data.value("items").toArray();
                QVERIFY2(!items.isEmpty(), qPrintable(r.data.value("sale_date").toString()));
                for (const QJsonValue &v : items) {
                    const QJsonObject line = v.toObject();
                    const std::optional<Record> item = f.backend->records().get(account->id, qint64(line.value("ref_id").toDouble()));
                    // Every line must point to an inventory item that this account still has, so a
                    // book or a custom line in a demo sale fails here, the library's included.
                    QVERIFY(item && item->kind == RecordKinds::inventoryItem);
                    QCOMPARE(line.value("name").toString(), item->data.value("item_name").toString());
                    // Rounded to whole paise, not cut: 1.15 * 100 comes out just under 115 as a
                    // double, and a plain cast would give 114.
                    const qint64 unit = qRound64(line.value("unit_price").toDouble() * 100);
                    if (QLatin1String(business) == QLatin1String("gym"))
                        QCOMPARE(unit, qRound64(item->data.value("unit_price").toDouble() * 100));
                    QVERIFY(unit > 0);
                    lines.append({line.value("quantity").toInt(), unit});
                }
                // The hotel's tax is an amount, the others' a percent.
                const qint64 discount = qRound64(r.data.value("discount").toDouble() * 100);
                // Hundredths of a percent, the unit SaleTotals::of takes, so 18 becomes 1800.
                const qint64 percent = qRound64(r.data.value("tax_percentage").toDouble() * 100);
                // The total is worked out again from the stored lines by the rule of the business.
                // Sending the hotel's tax through of() would read an amount as a percent.
                const auto t = QLatin1String(business) == QLatin1String("hotel")
                                   ? SaleTotals::withTaxAmount(lines, discount, qRound64(r.data.value("tax_amount").toDouble() * 100))
                                   : SaleTotals::of(lines, discount, percent);
                if (QLatin1String(business) == QLatin1String("hotel"))
                    QCOMPARE(percent, qint64(0));
                // Compared as whole paise, so the match is exact and free of floating-point slack.
                QCOMPARE(qRound64(r.data.value("grand_total").toDouble() * 100), t.grandTotal);
            }
            // Without these minimums, an account with no sales would skip the loop and pass every
            // check in it. The business name is the failure message, since all three share this
            // line.
            QVERIFY2(count >= 10, business);
            QVERIFY2(others >= 20, business);
        }
    }
};

// Because the class is defined in a .cpp file, the moc include that follows has to stay; without
// it the code behind Q_OBJECT is missing and the test does not link.
TESSA_TEST_CLASS(SaleCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_sale_calls.moc"
