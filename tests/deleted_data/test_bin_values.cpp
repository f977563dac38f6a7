// How the bins read their records: ids that may be restored, the time left,
// amounts and dates as shown, the restore key, the calls' fields and where
// a stored file is fetched.
#include "test_main.h"

#include "core/app_services.h"
#include "core/formats.h"
#include "screens/deleted/bin_calls.h"
#include "screens/deleted/deleted_bins.h"
#include "ui/bin_tabs/bin_tabs.h"
#include "ui/bin_tabs/bin_values.h"

#include <QJsonArray>
#include <QTest>

// Runs the reading rules of the deleted-records bins against small hand-made JSON records. Many
// tests come in pairs: a method ending in _data lays out named rows, and Qt Test runs the method
// of the same name once for each row, which fetches the columns by name and compares one result.
// Where a business matters, DeletedBins::of gives its setup, the setup gives a tab by key, and
// BinValues or BinCalls reads the record by that tab's field names. The service host is the one
// setting the tests share, so those that resolve file addresses set it themselves first. No other
// order between the tests is needed.
class BinValuesTest : public QObject
{
    Q_OBJECT
private slots:
    // The rows fix the rule that an id is a whole number above zero, sent either as a number or as
    // text. Blanks around the text are dropped, so " 7 " reads as 7, but text that is not purely
    // digits is refused even when its value is whole: "12.0" and "12a" both give none.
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
    // One row checks three things that must agree: the id that is read, the restore key and the
    // restore call. If they drifted apart, a record could show a key for which no call can be
    // made.
    void ids()
    {
        QFETCH(QJsonValue, id);
        QFETCH(qint64, expected);
        // A name is present in each record, so a row without a usable id shows that other fields
        // do not stand in for it.
        QJsonObject record{{"member_name", "Asha"}};
        // The "missing" row leaves the key out altogether, while the "null" row stores a JSON null
        // under it. Both must read as no id.
        if (!id.isUndefined())
            record.insert("id", id);
        // idOf gives an optional. value_or(0) below turns "none" into the 0 of the expected
        // column, which works because 0 is itself no usable id.
        const std::optional<qint64> read = BinValues::idOf(record);
        QCOMPARE(read.value_or(0), expected);
        // No usable id, no restore: neither a key nor a call.
        const BinTab &members = DeletedBins::of(BusinessKind::Gym).tabs.first();
        QCOMPARE(BinValues::restoreKey(members, record).isEmpty(), expected == 0);
        // restoreInput gives an optional too, and it must hold a call exactly when an id was read.
        // For the row "12a" the key is empty and there is no call; for " 7 " both are there.
        QCOMPARE(BinCalls::restoreInput(members, record, "42", "me@gym.test").has_value(), expected != 0);
    }

    // The expected words follow from the whole days between now and midnight at the start of the
    // permanent date. From 15:30 on 10 March to midnight on 12 March is 32.5 hours, so "1 day"; to
    // 11 March it is 8.5 hours, still "Today"; to 9 April it is 29 days and 8.5 hours, so "29
    // days".
    void daysLeft_data()
    {
        QTest::addColumn<QString>("permanent");
        QTest::addColumn<QString>("shown");
        // Now is 2025-03-10 15:30 local time.
        QTest::newRow("yesterday") << "2025-03-09" << "Expired";
        // Midnight of this date is already 15.5 hours past, yet less than a full day has gone, so
        // it is not expired. Yesterday's midnight is 39.5 hours back and is.
        QTest::newRow("today") << "2025-03-10" << "Today";
        QTest::newRow("tomorrow") << "2025-03-11" << "Today";
        QTest::newRow("day after") << "2025-03-12" << "1 day";
        QTest::newRow("thirty days") << "2025-04-09" << "29 days";
        QTest::newRow("with a time") << "2025-03-12 09:00:00" << "1 day";
        QTest::newRow("long ago") << "2024-01-01" << "Expired";
        // The zero date, an empty text and a date in another order are not dates that can be
        // counted from, so they show N/A and not Expired.
        QTest::newRow("no date") << "0000-00-00" << "N/A";
        QTest::newRow("empty") << "" << "N/A";
        QTest::newRow("day first") << "12/03/2025" << "N/A";
    }
    void daysLeft()
    {
        QFETCH(QString, permanent);
        QFETCH(QString, shown);
        // The moment is passed in and not taken from the clock, so the rows give the same answers
        // on whatever day the test is run.
        const QDateTime now(QDate(2025, 3, 10), QTime(15, 30));
        QCOMPARE(BinValues::daysLeft(permanent, now), shown);
    }

    // The value makers as the rows use them: amounts, dates, texts with
    // what a missing and an empty value show, rows left out when empty.
    void values_data()
    {
        // The maker column names which value maker the test method builds, so one table covers
        // them all. The names are matched as text in values() below.
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown"); // "<left out>" for none
        // A missing amount counts as zero, unlike a missing date or text, which shows N/A.
        QTest::newRow("amount missing") << "money" << QJsonValue(QJsonValue::Undefined) << "₹0.00";
        // Two decimals and no grouping, as every bin's cards write amounts.
        QTest::newRow("amount number") << "money" << QJsonValue(1500) << "₹1500.00";
        QTest::newRow("amount text") << "money" << QJsonValue("12500.5") << "₹12500.50";
        QTest::newRow("amount rounds") << "money" << QJsonValue("99.999") << "₹100.00";
        // The double nearest to 2.005 lies slightly below it, so plain formatting to two decimals
        // would give 2.00. The expected 2.01 holds the maker to rounding the half up as it is
        // written.
        QTest::newRow("amount half") << "money" << QJsonValue("2.005") << "₹2.01";
        QTest::newRow("amount large, not grouped") << "money" << QJsonValue(1234567.89) << "₹1234567.89";
        QTest::newRow("amount negative") << "money" << QJsonValue(-20) << "₹-20.00";
        // Text that does not read as a number is kept as sent behind the currency sign. The same
        // holds for "1,500" below: the comma stops it being a number, so it gets no decimals.
        QTest::newRow("amount words") << "money" << QJsonValue("free") << "₹free";
        QTest::newRow("amount grouped text stays") << "money" << QJsonValue("1,500") << "₹1,500";
        // A date is shown exactly as sent, time included; only the zero date and a missing one are
        // replaced.
        QTest::newRow("date as sent") << "day" << QJsonValue("2025-03-10 09:00:00") << "2025-03-10 09:00:00";
        QTest::newRow("date none") << "day" << QJsonValue("0000-00-00") << "N/A";
        QTest::newRow("date missing") << "day" << QJsonValue(QJsonValue::Undefined) << "N/A";
        QTest::newRow("text missing") << "text" << QJsonValue(QJsonValue::Undefined) << "N/A";
        QTest::newRow("text null") << "text" << QJsonValue(QJsonValue::Null) << "N/A";
        // An empty text differs from a missing one here: the field was sent, so it shows as empty.
        // The textOrNA rows below give empty its own words, and blanks alone then count as empty.
        QTest::newRow("text empty stays empty") << "text" << QJsonValue("") << "";
        QTest::newRow("text number") << "text" << QJsonValue(400050) << "400050";
        QTest::newRow("text or N/A, empty") << "textOrNA" << QJsonValue("") << "N/A";
        QTest::newRow("text or N/A, blanks") << "textOrNA" << QJsonValue("   ") << "N/A";
        // This maker gives no value at all for a missing or empty field, so the card has no row
        // for it. The marker text stands for that in the table.
        QTest::newRow("if any, missing") << "ifAny" << QJsonValue(QJsonValue::Undefined) << "<left out>";
        QTest::newRow("if any, empty") << "ifAny" << QJsonValue("") << "<left out>";
        QTest::newRow("if any, some") << "ifAny" << QJsonValue("Pune") << "Pune";
        QTest::newRow("trimmed, blanks") << "trimmed" << QJsonValue("  ") << "Walk-in";
        QTest::newRow("trimmed, cut") << "trimmed" << QJsonValue("  Asha ") << "Asha";
    }
    // Each row builds its maker over the one key "v", runs it on a record holding at most that
    // key, and compares the shown text.
    void values()
    {
        QFETCH(QString, maker);
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        QJsonObject record;
        if (!value.isUndefined())
            record.insert("v", value);
        // A maker is a callable that is set up once with its keys and then applied to a record. It
        // returns an optional, and an empty optional means the row is left out.
        BinValueOf make;
        // The last branch takes whatever name is not listed before it, so a new maker needs a
        // branch of its own ahead of the final else; otherwise its rows would run the trimming
        // maker. BinText takes the keys, the words for a missing value, the words for an empty one
        // and whether to cut blanks at the ends.
        if (maker == "money")
            make = BinValues::money({"v"});
        else if (maker == "day")
            make = BinValues::day({"v"});
        else if (maker == "text")
            make = BinValues::text(QStringList{"v"});
        else if (maker == "textOrNA")
            make = BinValues::text(BinText{{"v"}, "N/A", QString("N/A")});
        else if (maker == "ifAny")
            make = BinValues::text(QStringList{"v"}, true);
        else
            make = BinValues::text(BinText{{"v"}, "Walk-in", QString("Walk-in"), true});
        const std::optional<BinShown> out = make(record);
        QCOMPARE(out ? out->text : QString("<left out>"), shown);
    }

    // A gym invoice's status: label and colour by its text in any case.
    void invoiceStatus_data()
    {
        // Known statuses are matched in any case. An unknown one keeps its own text in capitals,
        // "overdue" to "OVERDUE", and takes the same grey as no status at all.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("ink");
        QTest::newRow("paid any case") << "Paid" << "PAID" << QColor(0x28, 0xA7, 0x45);
        QTest::newRow("partial") << "partial" << "PARTIAL" << QColor(0xC7, 0x8A, 0x00);
        QTest::newRow("unpaid") << "UNPAID" << "UNPAID" << QColor(0xDC, 0x35, 0x45);
        QTest::newRow("other") << "overdue" << "OVERDUE" << QColor(0x6C, 0x75, 0x7D);
        QTest::newRow("none") << "" << "N/A" << QColor(0x6C, 0x75, 0x7D);
    }
    void invoiceStatus()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(QColor, ink);
        QCOMPARE(BinValues::statusLabel(status), label);
        QCOMPARE(BinValues::statusColor(status), ink);
    }

    // The short numbers of the salary cards and the tax rate.
    void shortNumbers_data()
    {
        // The rule is at most two decimals, with trailing zeros dropped: 7.499 rounds to 7.50 and
        // shows 7.5, while 100.25 keeps both. A whole number such as 10 must keep its own zero.
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("shown");
        QTest::newRow("2.5") << 2.5 << "2.5";
        QTest::newRow("3") << 3.0 << "3";
        QTest::newRow("10") << 10.0 << "10";
        QTest::newRow("0") << 0.0 << "0";
        QTest::newRow("0.05") << 0.05 << "0.05";
        QTest::newRow("7.499") << 7.499 << "7.5";
        QTest::newRow("100.25") << 100.25 << "100.25";
        QTest::newRow("0.001") << 0.001 << "0";
        QTest::newRow("-1.5") << -1.5 << "-1.5";
        QTest::newRow("12.30") << 12.30 << "12.3";
        // Rounding leaves a negative zero here. It must show as "0", without the sign.
        QTest::newRow("-0.001") << -0.001 << "0";
    }
    void shortNumbers()
    {
        QFETCH(double, x);
        QFETCH(QString, shown);
        QCOMPARE(Formats::shortNumber(x), shown);
    }

    // The extension comes out in lower case and without its dot, so "a.PNG" and "a.png" are
    // treated alike. A query is cut off before the extension is read, and a dot counts only in the
    // last part of the path: "a.b/plan" has none.
    void extensions_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::newRow("upper case") << "notes/a.PNG" << "png";
        QTest::newRow("with a query") << "ids/card.PDF?v=2" << "pdf";
        QTest::newRow("none") << "notes/plan" << "";
        QTest::newRow("dot in a folder") << "a.b/plan" << "";
        QTest::newRow("empty") << "" << "";
    }
    void extensions()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QCOMPARE(BinValues::extension(path), extension);
    }

    // An expense names its table in its restore key and its restore.
    void expensesNameTheirTable()
    {
        const BinSetup &gym = DeletedBins::of(BusinessKind::Gym);
        // The tab is looked up by its key and used directly, so the gym's bin must have a tab with
        // the key "expenses" for this test to run.
        const BinTab &expenses = *gym.tab("expenses");
        const QJsonObject record{{"id", 7}, {"table", "expenses"}};
        // With a table, the restore key has three parts. The first is "expense", not the tab's key
        // "expenses"; the record's table and id follow. The table keeps apart two records that
        // have the same id in different tables.
        QCOMPARE(BinValues::restoreKey(expenses, record), QString("expense:expenses:7"));
        const CallInput in = *BinCalls::restoreInput(expenses, record, "42", "me@gym.test");
        QStringList names;
        // The fields are an ordered list of names and values. Joining each pair into one text lets
        // a single comparison check names, values and order together.
        for (const auto &[name, value] : in.fields)
            names << name + "=" + value.toString();
        QCOMPARE(names, QStringList({"expense_id=7", "expense_table=expenses", "user_id=42", "user_email=me@gym.test",
                                     "action=restore_expense"}));
    }

    // What tells a tab's records apart and where its files are served is
    // the tab's own: the kit knows no feature's table key or folder.
    void aTabCarriesItsTableAndFileFolder()
    {
        // A made-up tab, which belongs to no business, shows that the key, the table field and the
        // folder come from the tab's own members. The members not named here keep their defaults.
        BinTab stock{.key = "stock", .restoreAction = "restore_stock", .idField = "stock_id", .tableField = "stock_table"};
        stock.rootPrefixes = {QStringLiteral("stockbills/")};
        const QJsonObject record{{"id", 3}, {"table", "shelf"}};
        QCOMPARE(BinValues::restoreKey(stock, record), QString("stock:shelf:3"));
        // Lists the fields that a restore of this record would send for a given tab. The optional
        // is opened without a check, which holds because the record has the id 3.
        const auto sent = [&record](const BinTab &tab) {
            QStringList names;
            const CallInput in = *BinCalls::restoreInput(tab, record, "42", "me@gym.test");
            for (const auto &[name, value] : in.fields)
                names << name + "=" + value.toString();
            return names;
        };
        QCOMPARE(sent(stock), QStringList({"stock_id=3", "stock_table=shelf", "user_id=42", "user_email=me@gym.test",
                                           "action=restore_stock"}));
        // The copy differs only in having no table field, although the record still has a table.
        // The key then shrinks from "stock:shelf:3" to "stock:3" and the call loses stock_table:
        // the tab decides whether a table is used, not the record.
        BinTab plain = stock;
        plain.tableField.clear();
        QCOMPARE(BinValues::restoreKey(plain, record), QString("stock:3"));
        QCOMPARE(sent(plain), QStringList({"stock_id=3", "user_id=42", "user_email=me@gym.test", "action=restore_stock"}));

        AppServices::setServiceHost(QUrl("https://example.test/"));
        // A setup without tabs has no root folders, so both paths below are placed under
        // /institute/, the default for a stored path.
        BinSetup bin;
        QCOMPARE(BinValues::filePath(bin, "stockbills/a.png"), QString("/institute/stockbills/a.png"));
        QCOMPARE(BinValues::filePath(bin, "expensereceipt/a.png"), QString("/institute/expensereceipt/a.png"));
        // With the tabs in place, "stockbills/" is served from the root. filePath takes the whole
        // bin and no tab, so a prefix brought by one of its tabs counts for the bin's files in
        // general.
        bin.tabs = {plain, stock};
        QCOMPARE(BinValues::filePath(bin, "stockbills/a.png"), QString("/stockbills/a.png"));
    }

    // A stored path goes below /institute/ unless it is already there or begins with a root folder
    // of that business's tabs. An empty expected path means that nothing may be fetched.
    void filePaths_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("path");
        const int gym = int(BusinessKind::Gym), library = int(BusinessKind::Library);
        QTest::newRow("note below institute") << gym << "uploads/notes/a.png" << "/institute/uploads/notes/a.png";
        QTest::newRow("already under institute") << gym << "institute/x.pdf" << "/institute/x.pdf";
        QTest::newRow("expense bill at the root") << gym << "expensereceipt/b.jpg" << "/expensereceipt/b.jpg";
        QTest::newRow("library expense bill at the root") << library << "expensereceipt/b.jpg" << "/expensereceipt/b.jpg";
        QTest::newRow("hotel expense bill at the root") << int(BusinessKind::Hotel) << "expensereceipt/b.jpg"
                                                        << "/expensereceipt/b.jpg";
        QTest::newRow("institute expense bill at the root") << int(BusinessKind::Institute) << "expensereceipt/b.jpg"
                                                            << "/expensereceipt/b.jpg";
        QTest::newRow("gym receipt at the root") << gym << "receipts/r.png" << "/receipts/r.png";
        // The same stored path as in the row before leads elsewhere, because the receipts folder
        // is at the root for the gym and not for the library.
        QTest::newRow("library receipt below institute") << library << "receipts/r.png" << "/institute/receipts/r.png";
        // A full address on the service's own host is cut down to its path. One on another host
        // gives no path, and neither does a data address or a path that steps upwards.
        QTest::newRow("service address") << gym << "https://example.test/institute/uploads/notes/a.png"
                                         << "/institute/uploads/notes/a.png";
        QTest::newRow("another host") << gym << "https://elsewhere.test/a.png" << "";
        QTest::newRow("data address") << gym << "data:image/png;base64,AAAA" << "";
        QTest::newRow("climbing out") << gym << "uploads/../../secret" << "";
        QTest::newRow("empty") << gym << "" << "";
    }
    // The kind travels through the table as an int and is turned back into a BusinessKind when the
    // bin is asked for.
    void filePaths()
    {
        QFETCH(int, kind);
        QFETCH(QString, stored);
        QFETCH(QString, path);
        // The host has to be set before the path is worked out, since the "service address" row is
        // recognised by comparing with it.
        AppServices::setServiceHost(QUrl("https://example.test/"));
        QCOMPARE(BinValues::filePath(DeletedBins::of(BusinessKind(kind)), stored), path);
    }

    // The band's picture, kind by kind: a stored file goes the protected way,
    // a picture carried in the record is decoded here, nothing else is fetched.
    void pictures_data()
    {
        // The url column is the address the picture is loaded from, and session says whether it is
        // fetched with the session. It is true for stored files and false for pictures carried in
        // the record. Rows with no url give false, which is not compared.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("url"); // "" for none
        QTest::addColumn<bool>("session");
        const int gym = int(BusinessKind::Gym), library = int(BusinessKind::Library), hotel = int(BusinessKind::Hotel),
                  institute = int(BusinessKind::Institute);
        // A bare file name gets the folder of its business: gymmember_image here,
        // library_member_image for the library's member below. A stored value that already has a
        // folder, such as the book cover's, keeps it.
        QTest::newRow("gym member's bare name") << gym << "members" << QJsonObject{{"member_image", "m1.jpg"}}
                                                << "/institute/gymmember_image/m1.jpg" << true;
        QTest::newRow("gym item as base64") << gym << "inventory" << QJsonObject{{"product_image", "iVBORw0KGgo="}}
                                            << "data:image/*;base64,iVBORw0KGgo=" << false;
        // The gym's inventory tab does not take its picture from image_path, so a record with only
        // that field has none.
        QTest::newRow("gym item's stored path is not fetched") << gym << "inventory"
                                                               << QJsonObject{{"image_path", "inventory_images/i.png"}} << "" << false;
        QTest::newRow("gym item as a data address of no type")
            << gym << "inventory" << QJsonObject{{"product_image", "data:,iVBORw0KGgo="}} << "data:image/*;base64,iVBORw0KGgo="
            << false;
        QTest::newRow("library member as data address")
            << library << "members" << QJsonObject{{"member_image", "data:image/png;base64,AAAA"}}
            << "data:image/*;base64,AAAA" << false;
        QTest::newRow("library member's stored name") << library << "members" << QJsonObject{{"member_image", "p.png"}}
                                                      << "/institute/library_member_image/p.png" << true;
        QTest::newRow("book cover") << library << "books" << QJsonObject{{"cover_image_path", "book_covers/c.webp"}}
                                    << "/institute/book_covers/c.webp" << true;
        QTest::newRow("hotel item on another host") << hotel << "inventory"
                                                    << QJsonObject{{"item_image", "https://elsewhere.test/i.png"}} << "" << false;
        QTest::newRow("hotel item on the service") << hotel << "inventory"
                                                   << QJsonObject{{"item_image", "https://example.test/institute/h/i.png"}}
                                                   << "/institute/h/i.png" << true;
        // The line break inside the text is removed before the address is built. The institute
        // sends the type in a field of its own, and it must name an image: the next rows show that
        // a PDF type, or no type at all, gives no picture, even with an image_path beside it.
        QTest::newRow("institute item as base64") << institute << "inventory"
                                                  << QJsonObject{{"image_mime", "image/gif"}, {"image_base64", "R0lG\nODlh"}}
                                                  << "data:image/*;base64,R0lGODlh" << false;
        QTest::newRow("institute item's PDF is no picture")
            << institute << "inventory" << QJsonObject{{"image_mime", "application/pdf"}, {"image_base64", "R0lGODlh"}} << "" << false;
        QTest::newRow("institute item without a type") << institute << "inventory"
                                                       << QJsonObject{{"image_base64", "R0lGODlh"}, {"image_path", "inventory_images/i.png"}}
                                                       << "" << false;
        QTest::newRow("institute item as a data address")
            << institute << "inventory"
            << QJsonObject{{"image_mime", "image/png"}, {"image_base64", "data:image/png;base64,iVBORw0KGgo="}}
            << "data:image/*;base64,iVBORw0KGgo=" << false;
        // Text of exactly kMaxPictureText characters is still accepted.
        QTest::newRow("institute item at the bound")
            << institute << "inventory"
            << QJsonObject{{"image_mime", "image/png"}, {"image_base64", QString(BinValues::kMaxPictureText, 'A')}}
            << "data:image/*;base64," + QString(BinValues::kMaxPictureText, 'A') << false;
        // Four characters more keep the text's length at the same remainder by four, as base64
        // comes in groups of four. The row is therefore refused for its size and not for its
        // shape.
        QTest::newRow("institute item past the bound")
            << institute << "inventory"
            << QJsonObject{{"image_mime", "image/png"}, {"image_base64", QString(BinValues::kMaxPictureText + 4, 'A')}} << ""
            << false;
        // In base64 the equals sign may stand only at the end as padding, so one in the middle
        // means the text is no picture.
        QTest::newRow("padding inside the letters") << institute << "inventory"
                                                    << QJsonObject{{"image_mime", "image/png"}, {"image_base64", "iVBO=Rw0K"}} << ""
                                                    << false;
        QTest::newRow("a data address without its comma") << gym << "inventory"
                                                          << QJsonObject{{"product_image", "data:image/png;base64"}} << "" << false;
        // An address field that is present but empty counts as absent, and the next field in the
        // tab's order is tried. The library's note does the same with file_url before file_path.
        QTest::newRow("student's empty address gives way") << institute << "students"
                                                           << QJsonObject{{"image_url", ""}, {"image_path", "student_images/a.jpg"}}
                                                           << "/institute/student_images/a.jpg" << true;
        QTest::newRow("note preview of a picture") << gym << "notes"
                                                   << QJsonObject{{"file_path", "gymnotes/n.PNG"}}
                                                   << "/institute/gymnotes/n.PNG" << true;
        // A note's file can be of various kinds. Its extension decides whether it is previewed as
        // a picture, in any case of letters: n.PNG is, n.pdf is not.
        QTest::newRow("note preview of a PDF: none") << gym << "notes" << QJsonObject{{"file_path", "gymnotes/n.pdf"}} << "" << false;
        QTest::newRow("library note takes file_url first") << library << "notes"
                                                           << QJsonObject{{"file_url", ""}, {"file_path", "librarynotesmobile/a.jpg"}}
                                                           << "/institute/librarynotesmobile/a.jpg" << true;
        QTest::newRow("base64 that is not") << institute << "inventory" << QJsonObject{{"image_base64", "<script>"}} << ""
                                            << false;
        QTest::newRow("climbing out") << gym << "members" << QJsonObject{{"member_image", "../../etc/passwd"}} << "" << false;
        QTest::newRow("no picture") << gym << "members" << QJsonObject{{"member_image", "  "}} << "" << false;
        // The record has a picture field, but the receipts tab names none, so the field is
        // ignored.
        QTest::newRow("kind without pictures") << gym << "receipts" << QJsonObject{{"member_image", "m1.jpg"}} << "" << false;
    }
    // Asks for the picture's source with the setup, the tab and the record, then checks either
    // that there is none or that both its address and its way of access are right.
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
        // Rows without a url end here. The failure message reads the address only when a source
        // came back, so it names the address that should not have been given.
        if (url.isEmpty()) {
            QVERIFY2(!source, source ? qPrintable(source->url.toString()) : "");
            return;
        }
        // On failure QVERIFY leaves the method, so the source is not read below unless there is
        // one.
        QVERIFY(source);
        QCOMPARE(source->url.toString(), url);
        QCOMPARE(source->access == ImageStore::Access::Session, session);
    }

    // A guest's rooms as chips (empty ones left out, repeats kept); a sale's
    // items with their fallbacks; a list that is no list shows nothing.
    void chipsAndItems()
    {
        const QStringList rooms{"room_number", "room_number_1", "room_number_2", "room_number_3", "room_number_4"};
        // The chips follow the order of the keys, not of the record. The number 101 becomes text,
        // room_number_1 is empty and room_number_2 is missing, so only "101" and "104" remain.
        QCOMPARE(BinValues::chipsOf(rooms, {{"room_number", 101}, {"room_number_1", ""}, {"room_number_3", "104"}}),
                 QStringList({"101", "104"}));
        // One 7 is text and the other a number, yet both show the same and both are kept.
        QCOMPARE(BinValues::chipsOf(rooms, {{"room_number", "7"}, {"room_number_4", 7}}), QStringList({"7", "7"}));
        QVERIFY(BinValues::chipsOf(rooms, {{"name", "No rooms"}}).isEmpty());

        // This says which fields of an item hold its name, quantity, unit price and total, and
        // which key of the record holds the list of items.
        BinBoxes items;
        items.key = "items";
        items.look = BinBoxes::Look::Sold;
        items.name = BinText{{"product_name"}};
        items.quantityKey = "quantity";
        items.unitKey = "unit_price";
        items.totalKey = "total_price";
        // Three entries: a full item with its total sent as text, a plain text that is no item,
        // and an item with nothing but a price that is not a number.
        const QJsonObject sale{{"items", QJsonArray{QJsonObject{{"product_name", "Soap"}, {"quantity", 2}, {"unit_price", 12.5},
                                                                {"total_price", "25"}},
                                                    "not an item", QJsonObject{{"unit_price", "n/a"}}}}};
        const QList<BinValues::ItemLine> lines = BinValues::itemsOf(items, sale);
        // The text entry is skipped, which leaves two lines. The size is checked first, since a
        // failed comparison ends the test before the lines are read by index.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(QStringList({lines[0].name, lines[0].quantity, lines[0].unit, lines[0].total}),
                 QStringList({"Soap", "Qty: 2", "Unit: ₹12.50", "Total: ₹25.00"}));
        // Each missing field falls back by its own rule: the name to N/A, the quantity to 0 and
        // the total to zero with two decimals. The unit price was sent, so its words stay behind
        // the currency sign.
        QCOMPARE(QStringList({lines[1].name, lines[1].quantity, lines[1].unit, lines[1].total}),
                 QStringList({"N/A", "Qty: 0", "Unit: ₹n/a", "Total: ₹0.00"}));
        QVERIFY(BinValues::itemsOf(items, {{"items", "3 items"}}).isEmpty());
    }

    // Each kind's confirmation, in its bin's words.
    void confirmations_data()
    {
        // The whole sentence is compared, since both the name of the record and the closing words
        // differ between tabs: a hotel room is "made active again" as a room, a sale together with
        // its items.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("words");
        const int gym = int(BusinessKind::Gym), library = int(BusinessKind::Library), hotel = int(BusinessKind::Hotel),
                  institute = int(BusinessKind::Institute);
        QTest::newRow("gym member") << gym << "members" << QJsonObject{{"member_name", "Asha"}}
                                    << "Are you sure you want to restore the member \"Asha\"? This will make the record active again.";
        QTest::newRow("gym invoice with number") << gym << "invoices" << QJsonObject{{"invoice_number", "INV-7"}, {"customer_name", "Ravi"}}
                                                 << "Are you sure you want to restore the invoice \"INV-7 (Ravi)\"? This will make the record active again.";
        // Without an invoice number the customer's name stands alone, with no brackets around it.
        QTest::newRow("gym invoice without") << gym << "invoices" << QJsonObject{{"customer_name", "Ravi"}}
                                             << "Are you sure you want to restore the invoice \"Ravi\"? This will make the record active again.";
        // A customer name of blanks alone counts as empty and gives way to the walk-in words; the
        // sale's date follows in brackets.
        QTest::newRow("library sale") << library << "sales" << QJsonObject{{"customer_name", " "}, {"sale_date", "2025-03-01"}}
                                      << "Are you sure you want to restore the sale of \"Walk-in Customer (2025-03-01)\"? This will make the record active again.";
        // The period has no end in this record, so N/A takes its place and the start is still
        // shown as sent. The institute's salary below writes its dates out instead, with the year
        // once at the end.
        QTest::newRow("library salary") << library << "salaries"
                                        << QJsonObject{{"employee_name", "Meena"}, {"period_start", "2025-03-01"}}
                                        << "Are you sure you want to restore the salary record of \"Meena (2025-03-01 to N/A)\"? This will make the record active again.";
        QTest::newRow("hotel room") << hotel << "rooms" << QJsonObject{{"room_number", "101"}}
                                    << "Are you sure you want to restore Room 101? This will make the room active again.";
        // An empty record still gives a full sentence, with "Guest" in place of the name.
        QTest::newRow("hotel guest without a name") << hotel << "guests" << QJsonObject{}
                                                    << "Are you sure you want to restore the guest record for Guest? This will make the record active again.";
        QTest::newRow("hotel bill") << hotel << "bills" << QJsonObject{{"guest_name", "Anil"}}
                                    << "Are you sure you want to restore the hotel bill for \"Anil\"? This will make the record active again.";
        QTest::newRow("hotel item") << hotel << "inventory" << QJsonObject{{"item_name", "Towel"}}
                                    << "Are you sure you want to restore the inventory item \"Towel\"? This will make the item active again.";
        QTest::newRow("hotel staff") << hotel << "staff" << QJsonObject{{"name", "Gopal"}}
                                     << "Are you sure you want to restore the staff member \"Gopal\"? This will make the record active again.";
        QTest::newRow("hotel sale") << hotel << "sales" << QJsonObject{{"customer_name", "Meera"}}
                                    << "Are you sure you want to restore the sale record for \"Meera\"? This will make the sale and all its items active again.";
        QTest::newRow("hotel note") << hotel << "notes" << QJsonObject{{"title", "Plan"}}
                                    << "Are you sure you want to restore the note \"Plan\"? This will make the note active again.";
        QTest::newRow("hotel expense") << hotel << "expenses" << QJsonObject{{"payee_name", "Sharma"}}
                                       << "Are you sure you want to restore the expense \"Sharma\"? This will make the record active again.";
        QTest::newRow("institute salary") << institute << "salary"
                                          << QJsonObject{{"employee_name", "Meena"}, {"period_start", "2025-03-01"}, {"period_end", "2025-03-31"}}
                                          << "Are you sure you want to restore the salary record \"Meena (01 Mar – 31 Mar 2025)\"? This will make the record active again.";
        QTest::newRow("institute item") << institute << "inventory" << QJsonObject{{"item_name", ""}}
                                        << "Are you sure you want to restore the inventory item \"Unnamed Item\"? This will make the record active again.";
    }
    void confirmations()
    {
        QFETCH(int, kind);
        QFETCH(QString, tab);
        QFETCH(QJsonObject, record);
        QFETCH(QString, words);
        const BinSetup &setup = DeletedBins::of(BusinessKind(kind));
        // tab() gives a pointer that is null for a key the bin does not have. Checking it first
        // makes a wrong key in a row fail here and not in the next line.
        QVERIFY(setup.tab(tab));
        QCOMPARE(BinValues::confirmation(*setup.tab(tab), record), words);
    }

    // The library's salaries, invoices and sales send the action before the identity.
    void libraryOrders()
    {
        const BinSetup &library = DeletedBins::of(BusinessKind::Library);
        // Takes the field names only, since this test is about which fields are sent and in what
        // order, not about their values.
        const auto names = [](const CallInput &in) {
            QStringList out;
            for (const auto &[name, value] : in.fields)
                out << name;
            return out;
        };
        QCOMPARE(names(*BinCalls::restoreInput(*library.tab("salaries"), {{"id", 3}}, "42", "me@lib.test")),
                 QStringList({"salary_id", "action", "user_id", "user_email"}));
        // The books' restore sends no e-mail address and puts the action last, so neither the set
        // of fields nor their order is the same for all the library's tabs.
        QCOMPARE(names(*BinCalls::restoreInput(*library.tab("books"), {{"id", 3}}, "42", "me@lib.test")),
                 QStringList({"book_id", "user_id", "action"}));
        // Listing needs no record, so listInput gives its call directly, while restoreInput gives
        // an optional that is empty when the record has no usable id.
        QCOMPARE(names(BinCalls::listInput(*library.tab("members"), "42", "me@lib.test")),
                 QStringList({"user_id", "user_email", "action"}));
    }

    // The features' tabs each have a place and a key of their own in their
    // business's bin (two in one place would show in the order the
    // libraries load), and every bin is its own kind's and opens on a tab it has.
    void featureTabsHaveTheirPlaces()
    {
        const QStringList faults = DeletedBins::registrationFaults();
        // The faults come back as texts and are joined into the failure message, one to a line, so
        // a single run shows them all.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        for (const BusinessKind kind : BusinessKinds::all()) {
            const BinSetup &bin = DeletedBins::of(kind);
            QCOMPARE(bin.kind, kind);
            // firstTab is a key, so it is looked up like the others: it must name a tab that the
            // bin has. The screen's name in the message tells which bin failed.
            QVERIFY2(!bin.tabs.isEmpty() && bin.tab(bin.firstTab), qPrintable(bin.screenName));
        }
    }

    // Each bin's tabs in their order, with their labels, the height their
    // cards are given (less on a low window) and what their empty view says.
    void everyTabInItsPlace_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        // Each text packs four properties of one tab, and the list's order is the order of the
        // tabs. A tab that is added, moved or given another height or label needs its row changed
        // here too.
        QTest::addColumn<QStringList>("tabs"); // key|label|card height|empty title
        QTest::newRow("gym") << BusinessKind::Gym
                             << QStringList{"members|Members|620|No Deleted Members", "receipts|Receipts|520|No Deleted Receipts",
                                            "invoices|Invoice|560|No Deleted Invoices",
                                            "inventory|Inventory|520|No Deleted Inventory Items", "sales|Sales|520|No Deleted Sales",
                                            "notes|Notes|480|No Deleted Notes", "employees|Employees|600|No Deleted Employees",
                                            "expenses|Expenses|480|No Deleted Expenses"};
        QTest::newRow("library") << BusinessKind::Library
                                 << QStringList{"members|Members|480|No Deleted Members", "receipts|Receipts|520|No Deleted Receipts",
                                                "books|Books|520|No Deleted Books", "inventory|Inventory|520|No Deleted Inventory Items",
                                                "notes|Notes|480|No Deleted Notes", "employees|Employees|560|No Deleted Employees",
                                                "expenses|Expenses|480|No Deleted Expenses",
                                                "salaries|Deleted Salary|600|No Deleted Salary Records",
                                                "invoices|Deleted Invoice|600|No Deleted Invoices", "sales|Deleted Sales|640|No Deleted Sales"};
        QTest::newRow("hotel") << BusinessKind::Hotel
                               << QStringList{"guests|Guests|480|No Deleted Guests", "bills|Bills|520|No Deleted Bills",
                                              "expenses|Expenses|480|No Deleted Expenses", "rooms|Rooms|460|No Deleted Rooms",
                                              "inventory|Inventory|520|No Deleted Inventory Items", "staff|Staff|560|No Deleted Staff",
                                              "sales|Sales|620|No Deleted Sales", "notes|Notes|480|No Deleted Notes"};
        QTest::newRow("institute") << BusinessKind::Institute
                                   << QStringList{"receipts|Receipts|520|No Deleted Receipts", "students|Students|620|No Deleted Students",
                                                  "tests|Test Records|520|No Deleted Test Records",
                                                  "visitors|Visitors|520|No Deleted Visitor Records", "notes|Notes|480|No Deleted Notes",
                                                  "employees|Employees|900|No Deleted Employees",
                                                  "salary|Salaries|760|No Deleted Salary Records",
                                                  "expenses|Expenses|480|No Deleted Expenses",
                                                  "invoices|Deleted Invoices|640|No Deleted Invoices",
                                                  "inventory|Inventory|640|No Deleted Inventory"};
    }
    // Builds the same packed texts from the tabs of the real bin and compares the two lists whole,
    // so an extra, missing or misplaced tab fails as well as a wrong label.
    void everyTabInItsPlace()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QStringList, tabs);
        QStringList shown;
        for (const BinTab &t : DeletedBins::of(kind).tabs)
            shown << QStringList{t.key, t.label, QString::number(t.cardHeight), t.emptyTitle}.join('|');
        QCOMPARE(shown, tabs);
    }

    // The tabs are made afresh each time a bin is asked for: each time the
    // same ones, in the same order, only the kind's own.
    void tabsAreMadeAlikeEachTime()
    {
        // Reduces each tab to its key, label and list action, which is enough to tell whether two
        // lists hold the same tabs in the same order.
        const auto keysOf = [](const QList<BinTab> &tabs) {
            QStringList keys;
            for (const BinTab &t : tabs)
                keys << t.key + QLatin1Char('/') + t.label + QLatin1Char('/') + t.listAction;
            return keys;
        };
        for (const BusinessKind kind : BusinessKinds::all()) {
            const QStringList first = keysOf(DeletedBins::tabsOf(kind));
            // Two empty lists would be equal and pass the comparisons below, so the first list
            // must hold something.
            QVERIFY(!first.isEmpty());
            QCOMPARE(keysOf(DeletedBins::tabsOf(kind)), first);
            // The setup's own tabs must match those from tabsOf as well, so both ways of asking
            // give the same list.
            QCOMPARE(keysOf(DeletedBins::of(kind).tabs), first);
        }
        // The checks above would also pass if each kind were given the same tabs. Comparing the
        // gym with the hotel rules that out.
        QVERIFY(keysOf(DeletedBins::tabsOf(BusinessKind::Gym)) != keysOf(DeletedBins::tabsOf(BusinessKind::Hotel)));
    }
};

// The class is defined in a .cpp and uses Q_OBJECT, so the code that Qt's moc makes for it is
// included at the end of the same file, after the class it refers to. Without that include the
// class would have no meta-object to link with.
TESSA_TEST_MAIN(BinValuesTest)
#include "test_bin_values.moc"
