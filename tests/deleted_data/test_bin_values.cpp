// How the bins read their records: ids that may be restored, the time left,
// amounts and dates as shown, the restore key, the calls' fields and where
// a stored file is fetched.
#include "test_main.h"

#include "core/app_services.h"
#include "screens/deleted/deleted_bins.h"
#include "ui/bin/bin_values.h"

#include <QJsonArray>
#include <QTest>

class BinValuesTest : public QObject
{
    Q_OBJECT
private slots:
    void ids_data()
    {
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<qint64>("expected"); // 0: none
        QTest::newRow("number") << QJsonValue(12) << qint64(12);
        QTest::newRow("text") << QJsonValue("12") << qint64(12);
        QTest::newRow("text with blanks") << QJsonValue(" 7 ") << qint64(7);
        QTest::newRow("fraction number") << QJsonValue(12.5) << qint64(0);
        QTest::newRow("text 12.0") << QJsonValue("12.0") << qint64(0);
        QTest::newRow("letters") << QJsonValue("abc") << qint64(0);
        QTest::newRow("12a") << QJsonValue("12a") << qint64(0);
        QTest::newRow("zero") << QJsonValue(0) << qint64(0);
        QTest::newRow("negative") << QJsonValue(-4) << qint64(0);
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << qint64(0);
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << qint64(0);
    }
    void ids()
    {
        QFETCH(QJsonValue, id);
        QFETCH(qint64, expected);
        QJsonObject record{{"member_name", "Asha"}};
        if (!id.isUndefined())
            record.insert("id", id);
        const std::optional<qint64> read = BinValues::idOf(record);
        QCOMPARE(read.value_or(0), expected);
        // No usable id, no restore: neither a key nor a call.
        const BinTab &members = DeletedBins::of(BusinessKind::Gym).tabs.first();
        QCOMPARE(BinValues::restoreKey(members, record).isEmpty(), expected == 0);
        QCOMPARE(BinCalls::restoreInput(members, record, "42", "me@gym.test").has_value(), expected != 0);
    }

    void daysLeft_data()
    {
        QTest::addColumn<QString>("permanent");
        QTest::addColumn<QString>("shown");
        // Now is 2025-03-10 15:30 local time.
        QTest::newRow("yesterday") << "2025-03-09" << "Expired";
        QTest::newRow("today") << "2025-03-10" << "Today";
        QTest::newRow("tomorrow") << "2025-03-11" << "Today";
        QTest::newRow("day after") << "2025-03-12" << "1 day";
        QTest::newRow("thirty days") << "2025-04-09" << "29 days";
        QTest::newRow("with a time") << "2025-03-12 09:00:00" << "1 day";
        QTest::newRow("long ago") << "2024-01-01" << "Expired";
        QTest::newRow("no date") << "0000-00-00" << "N/A";
        QTest::newRow("empty") << "" << "N/A";
        QTest::newRow("day first") << "12/03/2025" << "N/A";
    }
    void daysLeft()
    {
        QFETCH(QString, permanent);
        QFETCH(QString, shown);
        const QDateTime now(QDate(2025, 3, 10), QTime(15, 30));
        QCOMPARE(BinValues::daysLeft(permanent, now), shown);
    }

    void values_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        const int amount = int(BinRow::Format::Amount), date = int(BinRow::Format::Date), text = int(BinRow::Format::Text),
                  status = int(BinRow::Format::Status);
        QTest::newRow("amount missing") << amount << QJsonValue(QJsonValue::Undefined) << "₹0.00";
        QTest::newRow("amount number") << amount << QJsonValue(1500) << "₹1500.00";
        QTest::newRow("amount rounds") << amount << QJsonValue("99.999") << "₹100.00";
        QTest::newRow("amount half") << amount << QJsonValue("2.005") << "₹2.01";
        QTest::newRow("amount large, no grouping") << amount << QJsonValue(1234567.5) << "₹1234567.50";
        QTest::newRow("amount words") << amount << QJsonValue("free") << "₹free";
        QTest::newRow("date as sent") << date << QJsonValue("2025-03-10 09:00:00") << "2025-03-10 09:00:00";
        QTest::newRow("date none") << date << QJsonValue("0000-00-00") << "N/A";
        QTest::newRow("text missing") << text << QJsonValue(QJsonValue::Undefined) << "N/A";
        QTest::newRow("text number") << text << QJsonValue(400050) << "400050";
        QTest::newRow("status any case") << status << QJsonValue("Paid") << "PAID";
        QTest::newRow("status other") << status << QJsonValue("overdue") << "OVERDUE";
        QTest::newRow("status missing") << status << QJsonValue(QJsonValue::Undefined) << "N/A";
    }
    void values()
    {
        QFETCH(int, format);
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        const BinRow row{"Value:", {"v"}, BinRow::Format(format)};
        QJsonObject record;
        if (!value.isUndefined())
            record.insert("v", value);
        QCOMPARE(BinValues::rowValue(row, record).value_or("<left out>"), shown);
    }

    void rowsLeftOutWhenEmpty()
    {
        const BinRow row{"City:", {"city"}, BinRow::Format::Text, true};
        QVERIFY(!BinValues::rowValue(row, {}).has_value());
        QVERIFY(!BinValues::rowValue(row, {{"city", ""}}).has_value());
        QCOMPARE(*BinValues::rowValue(row, {{"city", "Pune"}}), QString("Pune"));
    }

    // An expense names its table in its restore key and its restore.
    void expensesNameTheirTable()
    {
        const BinSetup &gym = DeletedBins::of(BusinessKind::Gym);
        const BinTab &expenses = *gym.tab("expenses");
        const QJsonObject record{{"id", 7}, {"table", "expenses"}};
        QCOMPARE(BinValues::restoreKey(expenses, record), QString("expenses:expenses:7"));
        const CallInput in = *BinCalls::restoreInput(expenses, record, "42", "me@gym.test");
        QStringList names;
        for (const auto &[name, value] : in.fields)
            names << name + "=" + value.toString();
        QCOMPARE(names, QStringList({"expense_id=7", "expense_table=expenses", "user_id=42", "user_email=me@gym.test",
                                     "action=restore_expense"}));
    }

    void filePaths_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("path");
        const int gym = int(BusinessKind::Gym), library = int(BusinessKind::Library);
        QTest::newRow("note below institute") << gym << "uploads/notes/a.png" << "/institute/uploads/notes/a.png";
        QTest::newRow("already under institute") << gym << "institute/x.pdf" << "/institute/x.pdf";
        QTest::newRow("expense bill at the root") << gym << "expensereceipt/b.jpg" << "/expensereceipt/b.jpg";
        QTest::newRow("gym receipt at the root") << gym << "receipts/r.png" << "/receipts/r.png";
        QTest::newRow("library receipt below institute") << library << "receipts/r.png" << "/institute/receipts/r.png";
        QTest::newRow("service address") << gym << "https://example.test/institute/uploads/notes/a.png"
                                         << "/institute/uploads/notes/a.png";
        QTest::newRow("another host") << gym << "https://elsewhere.test/a.png" << "";
        QTest::newRow("data address") << gym << "data:image/png;base64,AAAA" << "";
        QTest::newRow("climbing out") << gym << "uploads/../../secret" << "";
        QTest::newRow("empty") << gym << "" << "";
    }
    void filePaths()
    {
        QFETCH(int, kind);
        QFETCH(QString, stored);
        QFETCH(QString, path);
        AppServices::setServiceHost(QUrl("https://example.test/"));
        QCOMPARE(BinValues::filePath(DeletedBins::of(BusinessKind(kind)), stored), path);
    }

    // The band's picture, kind by kind: a stored file goes the protected way,
    // a picture carried in the record is decoded here, nothing else is fetched.
    void pictures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("url"); // "" for none
        QTest::addColumn<bool>("session");
        const int gym = int(BusinessKind::Gym), library = int(BusinessKind::Library), hotel = int(BusinessKind::Hotel),
                  institute = int(BusinessKind::Institute);
        QTest::newRow("gym member's bare name") << gym << "members" << QJsonObject{{"member_image", "m1.jpg"}}
                                                << "/institute/gymmember_image/m1.jpg" << true;
        QTest::newRow("gym item as base64") << gym << "inventory" << QJsonObject{{"product_image", "iVBORw0KGgo="}}
                                            << "data:image/*;base64,iVBORw0KGgo=" << false;
        QTest::newRow("gym item's stored path") << gym << "inventory"
                                                << QJsonObject{{"image_path", "inventory_images/i.png"}}
                                                << "/institute/inventory_images/i.png" << true;
        QTest::newRow("library member as data address")
            << library << "members" << QJsonObject{{"member_image", "data:image/png;base64,AAAA"}}
            << "data:image/png;base64,AAAA" << false;
        QTest::newRow("library member's stored name") << library << "members" << QJsonObject{{"member_image", "p.png"}}
                                                      << "/institute/library_member_image/p.png" << true;
        QTest::newRow("book cover") << library << "books" << QJsonObject{{"cover_image_path", "book_covers/c.webp"}}
                                    << "/institute/book_covers/c.webp" << true;
        QTest::newRow("hotel item on another host") << hotel << "inventory"
                                                    << QJsonObject{{"item_image", "https://elsewhere.test/i.png"}} << "" << false;
        QTest::newRow("hotel item on the service") << hotel << "inventory"
                                                   << QJsonObject{{"item_image", "https://example.test/institute/h/i.png"}}
                                                   << "/institute/h/i.png" << true;
        QTest::newRow("institute item as base64") << institute << "inventory"
                                                  << QJsonObject{{"image_base64", "R0lG\nODlh"}}
                                                  << "data:image/*;base64,R0lGODlh" << false;
        QTest::newRow("base64 that is not") << institute << "inventory" << QJsonObject{{"image_base64", "<script>"}} << ""
                                            << false;
        QTest::newRow("climbing out") << gym << "members" << QJsonObject{{"member_image", "../../etc/passwd"}} << "" << false;
        QTest::newRow("no picture") << gym << "members" << QJsonObject{{"member_image", "  "}} << "" << false;
        QTest::newRow("kind without pictures") << gym << "receipts" << QJsonObject{{"member_image", "m1.jpg"}} << "" << false;
    }
    void pictures()
    {
        QFETCH(int, kind);
        QFETCH(QString, tab);
        QFETCH(QJsonObject, record);
        QFETCH(QString, url);
        QFETCH(bool, session);
        AppServices::setServiceHost(QUrl("https://example.test/"));
        const BinSetup &setup = DeletedBins::of(BusinessKind(kind));
        const auto source = BinValues::pictureOf(setup, *setup.tab(tab), record);
        if (url.isEmpty()) {
            QVERIFY2(!source, source ? qPrintable(source->url.toString()) : "");
            return;
        }
        QVERIFY(source);
        QCOMPARE(source->url.toString(), url);
        QCOMPARE(source->access == ImageStore::Access::Session, session);
    }

    // A guest's rooms as chips (empty ones left out, repeats kept); a sale's
    // items with their fallbacks; a list that is no list shows nothing.
    void chipsAndItems()
    {
        const BinSetup &hotel = DeletedBins::of(BusinessKind::Hotel);
        const BinChips &rooms = *hotel.tab("guests")->chips;
        QCOMPARE(rooms.label, QString("Rooms:"));
        QCOMPARE(BinValues::chipsOf(rooms, {{"room_number", 101}, {"room_number_1", ""}, {"room_number_3", "104"}}),
                 QStringList({"101", "104"}));
        QCOMPARE(BinValues::chipsOf(rooms, {{"room_number", "7"}, {"room_number_4", 7}}), QStringList({"7", "7"}));
        QVERIFY(BinValues::chipsOf(rooms, {{"name", "No rooms"}}).isEmpty());

        const BinItems &items = *hotel.tab("sales")->items;
        const QJsonObject sale{{"items", QJsonArray{QJsonObject{{"product_name", "Soap"}, {"quantity", 2}, {"unit_price", 12.5},
                                                                {"total_price", "25"}},
                                                    "not an item", QJsonObject{{"unit_price", "n/a"}}}}};
        const QList<BinValues::ItemLine> lines = BinValues::itemsOf(items, sale);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(QStringList({lines[0].name, lines[0].quantity, lines[0].unit, lines[0].total}),
                 QStringList({"Soap", "Qty: 2", "Unit: ₹12.50", "Total: ₹25.00"}));
        QCOMPARE(QStringList({lines[1].name, lines[1].quantity, lines[1].unit, lines[1].total}),
                 QStringList({"N/A", "Qty: 0", "Unit: ₹n/a", "Total: ₹0.00"}));
        QVERIFY(BinValues::itemsOf(items, {{"items", "3 items"}}).isEmpty());
        // Only the hotel's sales list their items.
        QVERIFY(!DeletedBins::of(BusinessKind::Gym).tab("sales")->items);
    }
};

TESSA_TEST_MAIN(BinValuesTest)
#include "test_bin_values.moc"
