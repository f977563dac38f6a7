// The inventory calls of every kind of business over real HTTP: each kind's
// names in and out, the stock and price rules, pictures as protected files
// (and base64 where the kind's list carries them), another account's items
// and pictures refused, the library's rows of a batch each with its outcome,
// and the demo accounts' stock.

#include "backend_test_kit.h"
#include "handlers/inventory_stock.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// The calls differ in form as well as in path: the gym's add is multipart and its list, edit and
// delete are plain forms; the institute sends JSON; the library adds by multipart and reads with
// GET.
const QString kGymAdd = QStringLiteral("/institute/gym/submit_inventory1");
const QString kGymList = QStringLiteral("/institute/view_inventory_api2");
const QString kGymEdit = QStringLiteral("/institute/edit_inventory_api2");
const QString kGymDelete = QStringLiteral("/institute/delete_inventory_api2");
const QString kInstituteAdd = QStringLiteral("/institute/institute_inventory");
// One path for several calls: the JSON key "action" chooses between list, update and delete.
const QString kInstituteItems = QStringLiteral("/institute/view_institute_inventory");
const QString kLibraryAdd = QStringLiteral("/institute/submit_library_inventory_api1");
const QString kLibraryBulk = QStringLiteral("/institute/submit_library_inventory_bulk_api1");
// Lists the account's items with a plain GET. With an item's id added to the path it stands for
// that one item, and the HTTP verb says whether to read, change or delete it.
const QString kLibraryItems = QStringLiteral("/institute/get_library_inventory");
const QString kHotelAdd = QStringLiteral("/institute/process_inventory_mobile1");
// One path for the hotel's list, update and delete, told apart by the flags get_inventory,
// update_item and delete_item. The update comes as multipart so that it can carry a picture.
const QString kHotelItems = QStringLiteral("/institute/inventory_mobile1");

// Builds a real picture, because the server looks at the content and not at the name. Another
// colour gives other bytes, which the hotel's test uses for a picture that replaces the first.
QByteArray itemPng(const QColor &colour = QColor(0x2E7D32))
{
    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named here: a buffer has no file name whose ending could tell it.
    image.save(&buffer, "PNG");
    return bytes;
}

QString uid(const Owner &o)
{
    return QString::number(o.id);
}

using Fields = QList<QPair<QString, QString>>;

// Quantity and price are text, so a test can send "2.5" or "ten" exactly as a user might type it.
// The remaining fields are fixed and valid, so a refusal can be put down to the name, quantity,
// price or picture. The blanks around the supplier are there to be trimmed.
Answer addGym(Fixture &f, const Owner &o, const QString &name, const QString &quantity, const QString &price,
              const QByteArray &picture = {})
{
    return f.client->postMultipart(kGymAdd,
                                   {{"user_id", uid(o)}, {"product_name", name}, {"product_category", "supplement"},
                                    {"quantity", quantity}, {"price", price}, {"supplier", " NutriHub "},
                                    {"purchase_date", "2025-03-05"}, {"description", "2 kg"}},
                                   picture.isEmpty() ? QString() : "product_image", "product_image_1.png",
                                   "image/png", picture, o.token);
}

// An answer without items gives an empty array, and first() on that gives an undefined value, not
// a crash. itemIdOf then yields 0, so a test that goes on to use the id should know that the item
// was added.
QJsonArray gymItems(Fixture &f, const Owner &o)
{
    return f.client->postForm(kGymList, {{"user_id", uid(o)}}, o.token).json.value("inventory_items").toArray();
}

// The hotel's call names the account by e-mail as well as by id, and needs the get_inventory flag,
// since the same path also updates and deletes.
QJsonArray hotelItems(Fixture &f, const Owner &o)
{
    return f.client->postJson(kHotelItems, {{"user_email", o.email}, {"get_inventory", true}, {"user_id", uid(o)}}, o.token)
        .json.value("data")
        .toArray();
}

QJsonArray libraryItems(Fixture &f, const Owner &o)
{
    return f.client->get(kLibraryItems, {{"user_id", uid(o)}}, o.token).json.value("inventory_items").toArray();
}

// Builds the request by hand because the verb varies and the id is part of the path. For item 7 of
// account 3 it asks for /institute/get_library_inventory/7?user_id=3. The account goes in the
// query for each verb, so a PUT body holds just the changed fields.
Answer libraryCall(Fixture &f, const Owner &o, const QByteArray &verb, qint64 id, const QByteArray &body = {})
{
    // The path starts with a slash, so resolving it replaces whatever path the base address has
    // and keeps its host and port.
    QUrl url = f.backend->baseUrl().resolved(QUrl(kLibraryItems + "/" + QString::number(id)));
    url.setQuery("user_id=" + uid(o));
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + o.token.toUtf8());
    // GET and DELETE are sent without a body here, so a content type is set just for PUT.
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    return f.client->send(request, verb, body);
}

// JSON numbers are doubles, which hold whole numbers exactly up to 2^53, far above the ids a test
// creates. A value without an id gives 0.
qint64 itemIdOf(const QJsonValue &item)
{
    return qint64(item.toObject().value("id").toDouble());
}

// Reads the store directly, past the HTTP calls and their renaming of keys, so that two snapshots
// can be compared as a whole. All four kinds of business keep their items under this one record
// kind.
QJsonObject firstItem(Fixture &f, const Owner &o)
{
    const QList<Record> all = f.backend->records().list(o.id, QStringLiteral("inventory_item"));
    return all.isEmpty() ? QJsonObject() : all.first().data.object();
}

} // namespace

// Each test method starts its own Fixture with an empty store of items, so counts such as 0 or 1
// can be stated exactly. What a call answers is often checked against the store as well, because a
// refusal could still have written something.
class InventoryCallsTest : public QObject
{
    Q_OBJECT
private slots:
    // Makes two rows for each of ten paths, twenty in all: one without a token, expecting 401, and
    // one with a valid token but another account's user_id, expecting 403. A new inventory path is
    // covered by adding it to this list.
    void guarded_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("withToken");
        QTest::addColumn<int>("status");
        for (const QString &path : {kGymAdd, kGymList, kGymEdit, kGymDelete, kInstituteAdd, kInstituteItems, kLibraryAdd,
                                    kLibraryBulk, kHotelAdd, kHotelItems}) {
            QTest::addRow("%s, no token", qPrintable(path)) << path << false << 401;
            QTest::addRow("%s, another's user_id", qPrintable(path)) << path << true << 403;
        }
    }
    // The same form is sent to every path, even to those that take JSON or multipart elsewhere. It
    // is not a complete item for any of them, so the answers 401 and 403 have to come before the
    // fields are judged, or a 400 would appear.
    void guarded()
    {
        QFETCH(QString, path);
        QFETCH(bool, withToken);
        QFETCH(int, status);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@stock.test");
        const Owner other = addOwner(f, "other@stock.test");
        const Answer a = f.client->postForm(path, {{"user_id", uid(other)}, {"item_id", "1"}, {"get_inventory", "true"}},
                                            withToken ? me.token : QString());
        QCOMPARE(a.status, status);
        // Looks at the caller's own account: the call must not be turned into one for the token's
        // owner when the user_id names someone else.
        QVERIFY(f.backend->records().list(me.id, "inventory_item").isEmpty());
    }

    // Each kind sends and reads the item under its own names; the stand-in
    // keeps one record and gives it back under the same names.
    void namesBothWays_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("gym") << "gym";
        QTest::newRow("hotel") << "hotel";
        QTest::newRow("institute") << "institute";
        QTest::newRow("library") << "library";
    }
    // Each branch adds one item with a quantity of 12 and puts what its own list returns into
    // "listed". The checks after the branches are shared and rely on both, so a new kind has to do
    // the same.
    void namesBothWays()
    {
        QFETCH(QString, kind);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@stock.test");
        QJsonObject listed;
        if (kind == "gym") {
            // The name is sent with blanks around it and has to come back without them. The price
            // leaves as the text "3299.5" and returns as a number.
            QCOMPARE(addGym(f, me, " Whey 2 kg ", "12", "3299.5").json.value("success"), QJsonValue(true));
            listed = gymItems(f, me).first().toObject();
            QCOMPARE(listed.value("product_name").toString(), QString("Whey 2 kg"));
            QCOMPARE(listed.value("product_category").toString(), QString("supplement"));
            QCOMPARE(listed.value("price").toDouble(), 3299.5);
            QCOMPARE(listed.value("supplier").toString(), QString("NutriHub"));
            QCOMPARE(listed.value("purchase_date").toString(), QString("2025-03-05"));
        } else if (kind == "hotel") {
            // The hotel sends and reads under different names: itemName comes back as item_name,
            // itemUnit as unit and itemLocation as location.
            const Answer a = f.client->postMultipart(
                kHotelAdd,
                {{"user_email", me.email}, {"itemName", "Bath towel"}, {"itemCategory", "Linens"}, {"itemQuantity", "12"},
                 {"itemUnit", "pcs"}, {"itemLocation", "Laundry"}, {"itemDescription", "White"}},
                {}, {}, {}, {}, me.token);
            QCOMPARE(a.json.value("success"), QJsonValue(true));
            listed = hotelItems(f, me).first().toObject();
            QCOMPARE(listed.value("item_name").toString(), QString("Bath towel"));
            QCOMPARE(listed.value("unit").toString(), QString("pcs"));
            QCOMPARE(listed.value("location").toString(), QString("Laundry"));
        } else if (kind == "institute") {
            // The institute's picture travels inside the JSON as base64 text, not as a file part.
            // The price "28500.00" is text on the way in and the number 28500 on the way out.
            const Answer a = f.client->postJson(kInstituteAdd,
                                                {{"user_id", uid(me)}, {"item_name", "Projector"}, {"category", "Electronics"},
                                                 {"quantity", "12"}, {"unit_price", "28500.00"}, {"supplier", "Vision"},
                                                 {"location", "AV room"}, {"description", ""}, {"purchase_date", "2025-01-02"},
                                                 {"image_base64", QString::fromLatin1(itemPng().toBase64())},
                                                 {"image_name", "p.png"}},
                                                me.token);
            QCOMPARE(a.json.value("success"), QJsonValue(true));
            // "proj" has to find "Projector", so the search matches part of a name and ignores
            // case. With one match and a limit of 10 nothing is left for another page, hence
            // has_more is false.
            const Answer page = f.client->postJson(
                kInstituteItems, {{"action", "list"}, {"search", "proj"}, {"limit", 10}, {"offset", 0}, {"user_id", uid(me)}},
                me.token);
            QCOMPARE(page.json.value("total").toInt(), 1);
            QCOMPARE(page.json.value("has_more").toBool(), false);
            listed = page.json.value("items").toArray().first().toObject();
            QCOMPARE(listed.value("unit_price").toDouble(), 28500.0);
            QCOMPARE(listed.value("has_image").toBool(), true);
            // Checks that the text decodes to a picture that can be read. It does not ask for the
            // same bytes as were sent.
            QVERIFY(!QImage::fromData(QByteArray::fromBase64(listed.value("image_base64").toString().toLatin1())).isNull());
        } else {
            const Answer a = f.client->postMultipart(
                kLibraryAdd,
                {{"user_id", uid(me)}, {"item_name", "Reading table"}, {"category", "Furniture"}, {"quantity", "12"},
                 {"location", "Hall A"}, {"condition", "Good"}, {"purchase_date", "2025-01-02"}, {"purchase_cost", "4200"},
                 {"supplier", "Woodcraft"}, {"description", ""}, {"notes", "n"}},
                "item_image", "item_image_1.png", "image/png", itemPng(), me.token);
            QCOMPARE(a.json.value("success"), QJsonValue(true));
            listed = libraryItems(f, me).first().toObject();
            // The create's `condition` comes back as `item_condition`.
            QCOMPARE(listed.value("item_condition").toString(), QString("Good"));
            QCOMPARE(listed.value("purchase_cost").toDouble(), 4200.0);
            QVERIFY(listed.value("image_path").toString().startsWith("inventory_images/"));
            // Takes the id from the list and opens the item by it, so the list and the single read
            // have to agree on the id.
            QCOMPARE(libraryCall(f, me, "GET", itemIdOf(listed)).json.value("item").toObject().value("item_name").toString(),
                     QString("Reading table"));
        }
        // The stock is a whole number, read by the item's id.
        QVERIFY(listed.value("quantity").isDouble());
        QCOMPARE(listed.value("quantity").toInt(), 12);
        // Compared with an optional that holds 12, so an item that is not found fails here and
        // cannot pass as a stock of 0.
        QCOMPARE(InventoryStock::of(f.backend->records(), me.id, itemIdOf(listed)), std::optional<int>(12));
    }

    // Each row has one wrong value and keeps the other two valid. "0" is refused when the gym adds
    // an item, although an edit may bring the stock down to 0 and the institute and the hotel may
    // add an item with none.
    void valuesRefused_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("name");
        QTest::newRow("no stock") << "0" << "10" << "Bar";
        // A part of an item is refused and not rounded to 2 or 3.
        QTest::newRow("part of one") << "2.5" << "10" << "Bar";
        QTest::newRow("negative stock") << "-1" << "10" << "Bar";
        QTest::newRow("words") << "ten" << "10" << "Bar";
        QTest::newRow("negative price") << "1" << "-5" << "Bar";
        QTest::newRow("price of words") << "1" << "a lot" << "Bar";
        QTest::newRow("blank name") << "1" << "10" << "   ";
    }
    void valuesRefused()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, name);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@stock.test");
        const Answer a = addGym(f, me, name, quantity, price);
        QCOMPARE(a.status, 400);
        QCOMPARE(a.json.value("success"), QJsonValue(false));
        // The wording is left open; there just has to be a text that can be shown to the user.
        QVERIFY(!a.json.value("error").toString().isEmpty());
        QVERIFY(f.backend->records().list(me.id, "inventory_item").isEmpty());
    }

    // An edit may leave none in stock; never less, never a part of one.
    void editKeepsWholeStock()
    {
        // Covers both ways to change the stock, the gym's edit call and InventoryStock::change,
        // since both have to keep it a whole number of at least 0.
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@stock.test");
        QVERIFY(addGym(f, me, "Bar", "3", "10").json.value("success").toBool());
        const QString id = QString::number(itemIdOf(gymItems(f, me).first()));
        // Sends every field with each edit and varies just the quantity, so a refusal comes from
        // the quantity. It takes the id from the enclosing method, which has to read it first.
        const auto edit = [&](const QString &quantity) {
            return f.client->postForm(kGymEdit,
                                      {{"user_id", uid(me)}, {"item_id", id}, {"product_name", "Bar"},
                                       {"product_category", "supplement"}, {"quantity", quantity}, {"price", "10"},
                                       {"supplier", ""}, {"purchase_date", ""}, {"description", ""}},
                                      me.token);
        };
        QCOMPARE(edit("0").json.value("success"), QJsonValue(true));
        QCOMPARE(gymItems(f, me).first().toObject().value("quantity").toInt(), 0);
        QCOMPARE(edit("-2").status, 400);
        QCOMPARE(edit("1.5").status, 400);
        // The two refused edits must have left the 0 from the first edit in place.
        QCOMPARE(gymItems(f, me).first().toObject().value("quantity").toInt(), 0);
        // Counting on from the 0 left by the edits: adding 4 gives 4, and taking 5 would give -1,
        // so that change is refused as a whole. The stock stays at 4 and is not cut to 0.
        QVERIFY(InventoryStock::change(f.backend->records(), me.id, id.toLongLong(), 4));
        QVERIFY(!InventoryStock::change(f.backend->records(), me.id, id.toLongLong(), -5));
        QCOMPARE(InventoryStock::of(f.backend->records(), me.id, id.toLongLong()), std::optional<int>(4));
    }

    // Another account's item is neither read, changed nor deleted, by any
    // kind's call; its picture is not served.
    void anotherAccountsItemRefused()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@stock.test");
        const Owner other = addOwner(f, "other@stock.test");
        // Added through the gym's call but then attacked through the calls of all four kinds,
        // because they share one record kind: a call that skipped the owner check would reach this
        // item by its id.
        QVERIFY(addGym(f, other, "Theirs", "5", "10", itemPng()).json.value("success").toBool());
        // The whole record is kept before the foreign calls, so the comparison afterwards notices
        // a change in any key.
        const QJsonObject before = firstItem(f, other);
        const qint64 id = itemIdOf(gymItems(f, other).first());
        const QString sid = QString::number(id);
        // Nine calls, each with the caller's own token and, where an account is named, the
        // caller's own user_id or e-mail. The account check therefore passes, and the item's owner
        // is what has to stop the call. They run in the written order, and a delete that got
        // through would show in the comparison below.
        const QList<Answer> answers{
            f.client->postForm(kGymEdit,
                               {{"user_id", uid(me)}, {"item_id", sid}, {"product_name", "Mine"}, {"product_category", "other"},
                                {"quantity", "1"}, {"price", "1"}},
                               me.token),
            f.client->postForm(kGymDelete, {{"user_id", uid(me)}, {"item_id", sid}}, me.token),
            f.client->postJson(kInstituteItems, {{"action", "delete"}, {"id", id}, {"user_id", uid(me)}}, me.token),
            f.client->postJson(kInstituteItems, {{"action", "update"}, {"id", id}, {"user_id", uid(me)}, {"item_name", "Mine"},
                                                 {"quantity", "1"}},
                               me.token),
            f.client->postJson(kHotelItems, {{"user_email", me.email}, {"delete_item", true}, {"id", id}}, me.token),
            f.client->postMultipart(kHotelItems,
                                    {{"user_email", me.email}, {"update_item", "true"}, {"id", sid}, {"itemName", "Mine"},
                                     {"itemQuantity", "1"}},
                                    {}, {}, {}, {}, me.token),
            libraryCall(f, me, "GET", id),
            libraryCall(f, me, "DELETE", id),
            libraryCall(f, me, "PUT", id, "item_name=Mine&quantity=1"),
        };
        for (const Answer &a : answers)
            QCOMPARE(a.status, 404);
        QCOMPARE(firstItem(f, other), before);
        QCOMPARE(gymItems(f, other).size(), 1);
        QVERIFY(gymItems(f, me).isEmpty());
        const QString picture = "/institute/" + before.value("image_path").toString();
        // The owner's request comes first and shows that the address is right. The 404 for the
        // other account is then about whose picture it is, and not about a wrong path.
        QCOMPARE(f.client->get(picture, other.token).status, 200);
        QCOMPARE(f.client->get(picture, me.token).status, 404);
        QCOMPARE(f.client->get(picture).status, 401);
    }

    // A picture is checked by what it is: text named .png is refused.
    void picturesCheckedByContent()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@stock.test");
        // Both the file name and the declared type say PNG, so just a look at the bytes can tell
        // that this is text.
        QCOMPARE(addGym(f, me, "Bar", "1", "10", "<script>alert(1)</script>").status, 400);
        // 0x41 is the letter A, a valid base64 character. Four characters carry three bytes, so
        // 2,820,000 of them decode to 2,115,000 bytes, a little more than 2 MB (2,097,152). The
        // answer has to be 413 for the size, although the content is no picture either.
        const Answer big = f.client->postJson(kInstituteAdd,
                                              {{"user_id", uid(me)}, {"item_name", "Big"}, {"quantity", "1"},
                                               {"image_base64", QString(2820000, QLatin1Char(QLatin1Char(0x41)))}},
                                              me.token);
        QCOMPARE(big.status, 413);
        QCOMPARE(big.json.value("error").toString(), QString("File is too large. Maximum allowed size is 2 MB."));
        QVERIFY(f.backend->records().list(me.id, "inventory_item").isEmpty());
    }

    // The institute records an item it holds none of yet; a quantity below
    // that or not a whole number is refused, nothing stored.
    void instituteAddTakesNoneInStock_data()
    {
        // The second column says whether the item is stored. "0" and "-1" stand on either side of
        // the limit, and "1.5" checks that a part of an item is refused and not cut to 1.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("stored");
        QTest::newRow("none") << "0" << true;
        QTest::newRow("some") << "7" << true;
        QTest::newRow("below none") << "-1" << false;
        QTest::newRow("a part") << "1.5" << false;
    }
    void instituteAddTakesNoneInStock()
    {
        QFETCH(QString, quantity);
        QFETCH(bool, stored);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@stock.test");
        // Apart from the name and the quantity the fields are sent empty, so this also shows that
        // a blank category, price or purchase date does not stop an item from being stored.
        const Answer a = f.client->postJson(kInstituteAdd,
                                            {{"user_id", uid(me)}, {"item_name", "Projector"}, {"category", ""},
                                             {"quantity", quantity}, {"unit_price", ""}, {"supplier", ""}, {"location", ""},
                                             {"description", ""}, {"purchase_date", ""}},
                                            me.token);
        QCOMPARE(a.json.value("success").toBool(), stored);
        const auto items = f.backend->records().list(me.id, "inventory_item");
        QCOMPARE(items.size(), stored ? 1 : 0);
        // items is empty after a refusal, and first() must not be called on an empty list, so the
        // value is read just for the rows that are stored.
        if (stored)
            QCOMPARE(items.first().data.value("quantity").toInt(), quantity.toInt());
    }

    // A library batch: each row is added or named with its reason.
    void libraryBatchRowsEachAccounted()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@stock.test");
        // Four rows at positions 0 to 3. Row 1 has no name and row 2 has a quantity of 0, so Chair
        // and Lamp are the ones to be added.
        const QJsonArray rows{
            QJsonObject{{"item_name", "Chair"}, {"category", "Furniture"}, {"quantity", "4"}, {"purchase_cost", "1500"}},
            QJsonObject{{"item_name", ""}, {"category", "Furniture"}, {"quantity", "1"}},
            QJsonObject{{"item_name", "Fan"}, {"category", "Electronics"}, {"quantity", "0"}},
            QJsonObject{{"item_name", "Lamp"}, {"category", "Electronics"}, {"quantity", "2"}},
        };
        // The pictures come as separate file parts, and image_indices says which row each belongs
        // to: [3] gives the single file to Lamp. The number counts the rows as sent, not those
        // accepted, where Lamp would be the second.
        const Answer a = f.client->postMultipart(
            kLibraryBulk,
            {{"user_id", uid(me)},
             {"items", QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))},
             {"image_indices", "[3]"}},
            {{"item_images", "item_3_1.png", "image/png", itemPng()}}, me.token);
        // The call as a whole succeeds although two rows fail, so a caller has to read
        // failed_items and must not go by "success" alone.
        QCOMPARE(a.json.value("success"), QJsonValue(true));
        QCOMPARE(a.json.value("summary").toObject().value("success").toInt(), 2);
        const QJsonArray failed = a.json.value("failed_items").toArray();
        QCOMPARE(failed.size(), 2);
        // Failures are reported by their position in the sent list, here 1 and 2, so the caller
        // can find the row even when it has no name.
        QCOMPARE(failed.at(0).toObject().value("index").toInt(), 1);
        QCOMPARE(failed.at(1).toObject().value("index").toInt(), 2);
        QCOMPARE(failed.at(1).toObject().value("item_name").toString(), QString("Fan"));
        const QJsonArray listed = libraryItems(f, me);
        QCOMPARE(listed.size(), 2);
        QVERIFY(listed.at(0).toObject().value("image_path").toString().startsWith("inventory_images/")); // Lamp, newest
        // Chair is the older item and was sent without a picture. An empty path shows that Lamp's
        // picture did not end up on the first row.
        QVERIFY(listed.at(1).toObject().value("image_path").toString().isEmpty());
    }

    // The hotel's add and update take one rule for the stock: a whole
    // number, none in stock allowed; anything else is refused unstored.
    void hotelQuantityIsWholeFromNone_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // -1: refused
        QTest::newRow("none") << "0" << 0;
        QTest::newRow("some") << "12" << 12;
        QTest::newRow("a part") << "2.5" << -1;
        QTest::newRow("below none") << "-1" << -1;
        QTest::newRow("words") << "abc" << -1;
    }
    // Each row takes one of two ways: with -1 the add has to be refused with a fixed text and
    // nothing listed, otherwise the listed quantity has to equal the number given.
    void hotelQuantityIsWholeFromNone()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@stock.test", [](NewAccount &a) { a.category = "hotel"; });
        // Unit, place and description are sent empty, so the quantity is the one value that can
        // cause a refusal.
        const QList<QPair<QString, QString>> item{{"user_email", me.email}, {"itemName", "Kettle"}, {"itemCategory", "Kitchen"},
                                                  {"itemQuantity", typed}, {"itemUnit", ""}, {"itemLocation", ""},
                                                  {"itemDescription", ""}};
        const Answer added = f.client->postMultipart(kHotelAdd, item, {}, {}, {}, {}, me.token);
        QCOMPARE(added.json.value("success").toBool(), stored >= 0);
        if (stored < 0) {
            QCOMPARE(added.json.value("error").toString(), QString("Quantity must be a whole number of at least 0"));
            QVERIFY(hotelItems(f, me).isEmpty());
            // Nothing was stored, so there is no item whose quantity the last check could read.
            return;
        }
        QCOMPARE(hotelItems(f, me).first().toObject().value("quantity").toInt(), stored);
    }

    // The hotel's delete tells when the item goes for good; it leaves the list.
    void hotelDeleteSaysWhen()
    {
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@stock.test", [](NewAccount &a) { a.category = "hotel"; });
        f.client->postMultipart(kHotelAdd,
                                {{"user_email", me.email}, {"itemName", "Kettle"}, {"itemCategory", "Electronics"},
                                 {"itemQuantity", "3"}, {"itemUnit", "pcs"}, {"itemLocation", "Store"}},
                                "itemImage", "k.png", "image/png", itemPng(), me.token);
        // A copy from before the update. The address of the old picture is needed later, to check
        // that it differs from the new one and is no longer served.
        const QJsonObject item = hotelItems(f, me).first().toObject();
        // The hotel's list gives the full address, ready to be requested, while the library's
        // gives a path that starts at inventory_images/.
        QVERIFY(item.value("item_image").toString().startsWith("/institute/inventory_images/"));
        QCOMPARE(f.client->get(item.value("item_image").toString(), me.token).status, 200);
        // An update with a new picture replaces the old one; the client's path names nothing.
        const Answer updated = f.client->postMultipart(
            kHotelItems,
            {{"user_email", me.email}, {"update_item", "true"}, {"id", QString::number(itemIdOf(item))}, {"itemName", "Kettle"},
             {"itemCategory", "Electronics"}, {"itemQuantity", "2"}, {"itemUnit", "pcs"}, {"itemLocation", "Store"},
             {"itemDescription", ""}, {"current_image", "../../etc/passwd"}, {"remove_image", "false"}},
            "itemImage", "k2.png", "image/png", itemPng(Qt::red), me.token);
        QCOMPARE(updated.json.value("success"), QJsonValue(true));
        const QJsonObject changed = hotelItems(f, me).first().toObject();
        QVERIFY(changed.value("item_image").toString() != item.value("item_image").toString());
        // Even the owner can no longer open the first picture: the replaced file must not stay
        // reachable under its old address.
        QCOMPARE(f.client->get(item.value("item_image").toString(), me.token).status, 404);
        // Uses the id read before the update, since an update changes the item in place and keeps
        // its id.
        const Answer a = f.client->postJson(kHotelItems, {{"user_email", me.email}, {"delete_item", true}, {"id", itemIdOf(item)}},
                                            me.token);
        QCOMPARE(a.json.value("success"), QJsonValue(true));
        const QJsonObject data = a.json.value("data").toObject();
        QCOMPARE(data.value("item_name").toString(), QString("Kettle"));
        QCOMPARE(data.value("restore_window_days").toInt(), 30);
        // Read under "Restore before (IST)": India's clock, 5 h 30 ahead of UTC.
        const QDateTime utc = QDateTime::fromMSecsSinceEpoch(*f.now + RecordStore::kRestoreWindowMs, Qt::UTC);
        // The text carries no time zone, so India's clock is reached by adding 19,800 seconds to
        // the UTC time. A window that ends at 20:00 UTC is shown as 01:30 on the next day, so a
        // mistake in the zone can change the date as well as the hour.
        QCOMPARE(data.value("permanent_delete_date").toString(),
                 utc.addSecs(5 * 3600 + 30 * 60).toString("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(hotelItems(f, me).isEmpty());
        // The item has left the list but is still in the store as deleted, which is what makes a
        // restore within the 30 days possible.
        QCOMPARE(f.backend->records().list(me.id, "inventory_item", RecordStore::Which::Deleted).size(), 1);
    }

    // The gym's and the library's deletes say what went, until when it can
    // be restored and in how many days, as the hotel's does.
    void deleteSaysWhen_data()
    {
        QTest::addColumn<QString>("business");
        QTest::newRow("gym") << "gym";
        QTest::newRow("library") << "library";
    }
    void deleteSaysWhen()
    {
        QFETCH(QString, business);
        Fixture f;
        QVERIFY2(f.started(), qPrintable(f.startError()));
        const Owner me = addOwner(f, "me@stock.test", [&](NewAccount &a) { a.category = business; });
        const bool gym = business == QLatin1String("gym");
        // The two kinds need different calls to add, list and delete, but the answer to the delete
        // is then checked in one place. The library's add sends no user_id, so the account has to
        // come from the token.
        if (gym)
            QVERIFY(addGym(f, me, "Rope", "2", "249").json.value("success").toBool());
        else
            QVERIFY(f.client->postMultipart(kLibraryAdd, {{"item_name", "Rope"}, {"category", "Other"}, {"quantity", "2"}}, {}, {},
                                            {}, {}, me.token)
                        .json.value("success")
                        .toBool());
        const qint64 id = gym ? itemIdOf(gymItems(f, me).first()) : itemIdOf(libraryItems(f, me).first());
        const Answer a = gym ? f.client->postForm(kGymDelete, {{"user_id", uid(me)}, {"item_id", QString::number(id)}}, me.token)
                             : libraryCall(f, me, "DELETE", id);
        QCOMPARE(a.status, 200);
        QCOMPARE(a.json.value("success"), QJsonValue(true));
        const QJsonObject data = a.json.value("data").toObject();
        QCOMPARE(data.value("item_name").toString(), QString("Rope"));
        QCOMPARE(data.value("restore_window_days").toInt(), 30);
        // On India's clock, as every inventory's note is.
        QDateTime until = QDateTime::fromString(data.value("permanent_delete_date").toString(), "yyyy-MM-dd HH:mm:ss");
        // fromString gives an invalid date when the text does not fit the pattern. Checking it
        // here prints the text itself, where the comparison below would just show a wrong number.
        QVERIFY2(until.isValid(), qPrintable(data.value("permanent_delete_date").toString()));
        // setTimeZone keeps the clock reading and says which zone it is in. Converting the time to
        // that zone would move the reading and spoil the comparison.
        until.setTimeZone(QTimeZone(5 * 3600 + 30 * 60));
        // 30 days are 2,592,000 seconds, and the difference has to match to the second. That works
        // because the server and this check use the fixture's clock, which just the test moves.
        QCOMPARE(QDateTime::fromMSecsSinceEpoch(*f.now).secsTo(until), 30LL * 24 * 3600);
        QCOMPARE(f.backend->records().list(me.id, "inventory_item", RecordStore::Which::Deleted).size(), 1);
    }

    // Every demo account has stock to show, most items with a picture.
    void demoAccountsHaveStock()
    {
        // The demo switch is set before the backend starts, and the test adds no accounts or items
        // of its own: what it finds has to come from the start.
        Fixture f([](BackendConfig &c) { c.demo = true; });
        QVERIFY2(f.started(), qPrintable(f.startError()));
        for (const char *business : {"gym", "hotel", "institute", "library"}) {
            const auto account = f.backend->accountByEmail(business + QStringLiteral("@demo.tessarivolund.test"));
            QVERIFY(account);
            int withPicture = 0, count = 0;
            for (const Record &r : f.backend->records().list(account->id, "inventory_item")) {
                // Counts just the items marked as demo stock, so other records of the same kind do
                // not help to reach the minimum.
                if (!r.data.value("demo_inventory").toBool())
                    continue;
                ++count;
                QVERIFY(r.data.value("quantity").isDouble());
                withPicture += r.data.value("image_path").toString().isEmpty() ? 0 : 1;
            }
            QVERIFY2(count >= 20 && count <= 40, qPrintable(business));
            // The division drops the remainder: with 25 items, 12 pictures are enough.
            QVERIFY2(withPicture >= count / 2, qPrintable(business));
        }
    }
};

// prepareProcess is handed to the macro, so this class has no initTestCase of its own.
TESSA_TEST_CLASS(InventoryCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_inventory_calls.moc"
