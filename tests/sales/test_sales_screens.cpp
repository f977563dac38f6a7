// The counter sales of the gym, the library and the hotel: one totals rule
// for the form, the bill, the details and the stand-in (one table run
// against both sides); the form's refusals; a sale of two items against the
// stand-in, its stock taken, its bill and the PDF that says its lines and
// totals; the sale in its period's list, its customer edited, another sale
// deleted with its stock back; and a failed period change that shows none of
// the former period's sales.
#include "app_harness.h"
#include "documents/sale_bill.h"
#include "documents/sale_totals.h"
#include "handlers/sale_totals.h"
#include "screens/sales/counter_sale_page.h"
#include "screens/sales/sale_bill_page.h"
#include "screens/sales/sales_list_page.h"
#include "scripted_server.h"
#include "standin.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "test_main.h"
#include "ui/fees/fee_popup.h"
#include "ui/lists/list_model.h"
#include "ui/theme.h"

#include "core/clock.h"
#include "ui/lists/list_period.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QComboBox>
#include <QStandardItemModel>
#include <QWheelEvent>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

Q_DECLARE_METATYPE(BusinessKind)

namespace {

using Lines = QList<QPair<qint64, qint64>>;

QString pdfText(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bill.pdf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Counter
{
    AppHarness app{{1280, 800}, AppHarness::Backend::StandIn};
    qint64 owner = 0;
    explicit Counter(BusinessKind kind) { owner = app.signIn(kind).userId.toLongLong(); }
    tessa::backend::RecordStore &records() { return app.standIn().backend->records(); }
    qint64 item(const QString &name, int quantity, double price)
    {
        return *records().insert(owner, tessa::backend::RecordKinds::inventoryItem,
                                 {{"item_name", name}, {"quantity", quantity}, {"unit_price", price}, {"unit", "pcs"}});
    }
    int stock(qint64 id) { return records().get(owner, id)->data.value("quantity").toInt(); }
};

// Picks the stock entry named `name` on a line.
bool choose(CounterSalePage *page, int line, const QString &name)
{
    QComboBox *box = page->itemBox(line);
    for (int i = 0; box && i < box->count(); ++i)
        if (box->itemText(i).contains(name)) {
            box->setCurrentIndex(i);
            return true;
        }
    return false;
}

} // namespace

// One table, both sides: the client's rule and the stand-in's agree on every row.
class SaleTotalsTest : public QObject
{
    Q_OBJECT
private slots:
    void bothSidesAgree_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<qint64>("tax"); // hundredths of a percent
        QTest::addColumn<qint64>("subtotal");
        QTest::addColumn<qint64>("discountKept");
        QTest::addColumn<qint64>("taxPaise");
        QTest::addColumn<qint64>("grandTotal");
        QTest::newRow("nothing") << Lines{} << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("two lines") << Lines{{2, 49950}, {1, 12000}} << qint64(0) << qint64(0) << qint64(111900) << qint64(0) << qint64(0) << qint64(111900);
        QTest::newRow("tax on the subtotal before the discount")
            << Lines{{1, 10000}} << qint64(1000) << qint64(1800) << qint64(10000) << qint64(1000) << qint64(1800) << qint64(10800);
        QTest::newRow("half a paisa rounds up") << Lines{{1, 49950}} << qint64(0) << qint64(50) << qint64(49950) << qint64(0) << qint64(250)
                                                << qint64(50200);
        QTest::newRow("below half a paisa rounds down") << Lines{{1, 3333}} << qint64(0) << qint64(1250) << qint64(3333) << qint64(0)
                                                        << qint64(417) << qint64(3750);
        QTest::newRow("discount held to the subtotal") << Lines{{1, 10000}} << qint64(15000) << qint64(0) << qint64(10000) << qint64(10000)
                                                       << qint64(0) << qint64(0);
        QTest::newRow("negative discount is none") << Lines{{3, 100}} << qint64(-500) << qint64(0) << qint64(300) << qint64(0) << qint64(0)
                                                   << qint64(300);
        QTest::newRow("tax held to 100 %") << Lines{{1, 100}} << qint64(0) << qint64(20000) << qint64(100) << qint64(0) << qint64(100)
                                           << qint64(200);
        QTest::newRow("a crore") << Lines{{1000, 1000000}} << qint64(1) << qint64(2800) << qint64(1000000000) << qint64(1)
                                 << qint64(280000000) << qint64(1279999999);
    }
    void bothSidesAgree()
    {
        QFETCH(Lines, lines);
        QFETCH(qint64, discount);
        QFETCH(qint64, tax);
        QFETCH(qint64, subtotal);
        QFETCH(qint64, discountKept);
        QFETCH(qint64, taxPaise);
        QFETCH(qint64, grandTotal);
        const SaleTotals::Totals c = SaleTotals::of(lines, discount, tax);
        const tessa::backend::SaleTotals::Totals b = tessa::backend::SaleTotals::of(lines, discount, tax);
        for (const auto &[got, stand] : {std::pair{c.subtotal, b.subtotal}, std::pair{c.discount, b.discount}, std::pair{c.tax, b.tax},
                                         std::pair{c.grandTotal, b.grandTotal}})
            QCOMPARE(got, stand);
        QCOMPARE(c.subtotal, subtotal);
        QCOMPARE(c.discount, discountKept);
        QCOMPARE(c.tax, taxPaise);
        QCOMPARE(c.grandTotal, grandTotal);
        QVERIFY(c.grandTotal >= 0);
    }

    void percentsReadAlike_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("hundredths"); // -1: refused
        QTest::newRow("blank") << "" << qint64(0);
        QTest::newRow("whole") << "18" << qint64(1800);
        QTest::newRow("one decimal") << " 18.5 " << qint64(1850);
        QTest::newRow("two decimals") << "0.25" << qint64(25);
        QTest::newRow("a hundred") << "100" << qint64(10000);
        QTest::newRow("above a hundred") << "100.01" << qint64(-1);
        QTest::newRow("three decimals") << "1.125" << qint64(-1);
        QTest::newRow("letters") << "ten" << qint64(-1);
        QTest::newRow("negative") << "-5" << qint64(-1);
        QTest::newRow("a point alone") << "." << qint64(-1);
        QTest::newRow("other digits") << QString::fromUtf8("١٨") << qint64(-1);
    }
    void percentsReadAlike()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, hundredths);
        const std::optional<qint64> c = SaleTotals::percentHundredths(typed);
        const std::optional<qint64> b = tessa::backend::SaleTotals::percentHundredths(typed);
        QCOMPARE(c.value_or(-1), hundredths);
        QCOMPARE(b.value_or(-1), hundredths);
    }

    // The bill works its totals out by the same rule from the back end's sale,
    // and says them in its PDF with the lines and the words.
    void billSaysTheLinesAndTotals()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext is needed (poppler-utils)");
        const QJsonObject sale{{"id", 42},
                               {"sale_date", "2025-03-05"},
                               {"customer_name", "Shop 12/B"},
                               {"items", QJsonArray{QJsonObject{{"name", "Whey protein"}, {"quantity", 2}, {"unit_price", 499.5}},
                                                    QJsonObject{{"name", "Shaker"}, {"quantity", 1}, {"unit_price", "120.00"}, {"notes", "blue"}}}},
                               {"discount", 19},
                               {"tax_percentage", "18"},
                               {"payment_method", "credit_card"}};
        const SaleBill bill = SaleBill::fromSale(sale);
        QCOMPARE(bill.invoiceNumber(), QStringLiteral("INV-00042"));
        QCOMPARE(bill.fileName("Bill_"), QStringLiteral("Bill_INV-00042_Shop_12_B.pdf"));
        QCOMPARE(bill.totals().grandTotal, qint64(111900 - 1900 + 20142));
        const QString text = pdfText(ReceiptOutput::pdf(bill.document({})));
        for (const char *expected : {"SALES BILL", "INV-00042", "05 Mar 2025", "Credit Card", "Whey protein", "Shaker (blue)",
                                     "Rs. 999.00", "Rs. 1119.00", "- Rs. 19.00", "Tax (18.00%)", "Rs. 201.42", "Rs. 1301.42",
                                     "One Thousand Three Hundred One Rupees and Forty Two Paise Only"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(QStringLiteral("%1 not in:\n%2").arg(expected, text)));
    }
};

class CounterSaleTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Sell two items at each kind's counter: the stock drops, the bill opens with
    // the back end's figures, and its PDF says them.
    void twoItemsSold_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("fileStart");
        QTest::newRow("gym") << BusinessKind::Gym << "CreateProductSaleScreen" << "Bill_INV-";
        QTest::newRow("library") << BusinessKind::Library << "LibraryCreateSalesScreen" << "LibraryBill_INV-";
        QTest::newRow("hotel") << BusinessKind::Hotel << "SalesPage" << "Bill_INV-";
    }
    void twoItemsSold()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, fileStart);
        Counter c(kind);
        const qint64 whey = c.item("Whey protein", 5, 499.5);
        const qint64 shaker = c.item("Shaker", 3, 120);
        auto *page = c.app.open<CounterSalePage>(screen, kind);
        QVERIFY(page);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 2; }));
        QVERIFY(choose(page, 0, "Whey protein"));
        page->quantityBox(0)->setValue(2);
        page->addLine();
        QVERIFY(choose(page, 1, "Shaker"));
        // Prices the kind types itself; the gym's come from its stock.
        if (kind != BusinessKind::Gym) {
            page->priceEdit(0)->setText("499.50");
            page->priceEdit(1)->setText("120");
        }
        QCOMPARE(page->priceEdit(1)->text().toDouble(), 120.0);
        page->customerEdit()->setText("  Meera Iyer ");
        page->discountEdit()->setText("19");
        page->taxEdit()->setText("18");
        QVERIFY(page->totalsLabel()->text().contains(QStringLiteral("Grand Total: ₹1301.42")));
        QCOMPARE(page->problem(), QString());
        c.app.click(page->completeButton());
        QVERIFY(c.app.waitFor([&] { return c.app.top<SaleBillPage>() != nullptr; }));
        QCOMPARE(c.stock(whey), 3);
        QCOMPARE(c.stock(shaker), 2);
        auto *bill = c.app.top<SaleBillPage>();
        QCOMPARE(bill->bill().customerName, QStringLiteral("Meera Iyer"));
        QCOMPARE(bill->bill().totals().grandTotal, qint64(130142));
        QVERIFY(bill->fileName().startsWith(fileStart));
        const QString text = pdfText(bill->pdf());
        for (const char *expected : {"Whey protein", "Shaker", "Rs. 1119.00", "Rs. 1301.42", "Meera Iyer"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(text));
        // The form under the bill is empty for the next sale.
        QCOMPARE(page->customerEdit()->text(), QString());
        QCOMPARE(page->lineCount(), 1);
    }

    // What the form refuses before anything is sent, in its words.
    void formRefuses_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("firstQuantity");
        QTest::addColumn<bool>("sameItemTwice");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no customer") << "   " << 1 << false << "0" << "0" << "Customer name is required";
        QTest::newRow("two lines above the stock") << "A" << 2 << true << "0" << "0" << "Only 3 of Creatine in stock";
        QTest::newRow("discount above the subtotal") << "A" << 1 << false << "801" << "0" << "Discount cannot be more than the subtotal";
        QTest::newRow("discount in letters") << "A" << 1 << false << "ten" << "0" << "Enter a valid discount";
        QTest::newRow("tax above 100") << "A" << 1 << false << "0" << "101" << "Tax must be a number from 0 to 100";
        QTest::newRow("fine") << "A" << 1 << false << "800" << "100" << "";
    }
    void formRefuses()
    {
        QFETCH(QString, customer);
        QFETCH(int, firstQuantity);
        QFETCH(bool, sameItemTwice);
        QFETCH(QString, discount);
        QFETCH(QString, tax);
        QFETCH(QString, problem);
        Counter c(BusinessKind::Gym);
        c.item("Creatine", 3, 800);
        auto *page = c.app.open<CounterSalePage>("CreateProductSaleScreen", BusinessKind::Gym);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 1; }));
        QVERIFY(choose(page, 0, "Creatine"));
        // A line never takes more than its item's stock.
        page->quantityBox(0)->setValue(99);
        QCOMPARE(page->quantityBox(0)->value(), 3);
        page->quantityBox(0)->setValue(firstQuantity);
        if (sameItemTwice) {
            page->addLine();
            QVERIFY(choose(page, 1, "Creatine"));
            page->quantityBox(1)->setValue(2);
        }
        page->customerEdit()->setText(customer);
        page->discountEdit()->setText(discount);
        page->taxEdit()->setText(tax);
        QCOMPARE(page->problem(), problem);
        if (problem.isEmpty())
            return;
        c.app.click(page->completeButton());
        c.app.settle();
        QVERIFY(c.app.snacks().contains(problem));
        QVERIFY(c.records().list(c.owner, tessa::backend::RecordKinds::sale).isEmpty());
    }

    // An item with nothing in stock is offered but cannot be chosen; scrolling
    // the form over a drop-down it has not entered changes nothing.
    void emptyStockCannotBeChosen()
    {
        Counter c(BusinessKind::Gym);
        c.item("Sold out bar", 0, 50);
        c.item("Shaker", 2, 120);
        auto *page = c.app.open<CounterSalePage>("CreateProductSaleScreen", BusinessKind::Gym);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 2; }));
        QComboBox *box = page->itemBox(0);
        auto *model = qobject_cast<QStandardItemModel *>(box->model());
        QVERIFY(model);
        for (int i = 1; i < box->count(); ++i)
            QCOMPARE(model->item(i)->isEnabled(), !box->itemText(i).contains("Sold out"));
        const int before = page->methodBox()->currentIndex();
        QWheelEvent wheel(QPointF(5, 5), page->methodBox()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page->methodBox(), &wheel);
        QCOMPARE(page->methodBox()->currentIndex(), before);
    }

    // A library custom line: its name typed, no stock limit, counted in the
    // totals, kept across a stock reload, sent without a stock id; only the
    // stock line takes stock.
    void libraryCustomLineTakesNoStock()
    {
        Counter c(BusinessKind::Library);
        const qint64 pens = c.item("Pen set", 2, 30);
        auto *page = c.app.open<CounterSalePage>("LibraryCreateSalesScreen", BusinessKind::Library);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 1; }));
        QVERIFY(choose(page, 0, "Pen set"));
        page->priceEdit(0)->setText("30");
        page->addLine();
        QVERIFY(page->nameEdit(1)->isHidden());
        QVERIFY(choose(page, 1, "Custom Item"));
        QVERIFY(!page->nameEdit(1)->isHidden());
        page->quantityBox(1)->setValue(40);
        QCOMPARE(page->quantityBox(1)->value(), 40);
        page->priceEdit(1)->setText("1.50");
        page->customerEdit()->setText("Asha");
        page->discountEdit()->setText("10");
        page->taxEdit()->setText("18");
        QCOMPARE(page->problem(), QStringLiteral("Enter the item name"));
        page->nameEdit(1)->setText("  Photocopy ");
        QCOMPARE(page->problem(), QString());
        QVERIFY2(page->totalsLabel()->text().contains(QStringLiteral("Grand Total: ₹96.20")), qPrintable(page->totalsLabel()->text()));

        // A reload of the stock keeps the custom line as it is.
        c.item("Ruler", 5, 10);
        page->loadStock();
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 2; }));
        QVERIFY(page->itemBox(1)->currentText().contains(QStringLiteral("Custom Item")));
        QCOMPARE(page->draft().lines.at(1).item.name, QStringLiteral("Photocopy"));

        c.app.click(page->completeButton());
        QVERIFY(c.app.waitFor([&] { return c.app.top<SaleBillPage>() != nullptr; }));
        QCOMPARE(c.stock(pens), 1);
        const auto sales = c.records().list(c.owner, tessa::backend::RecordKinds::sale);
        QCOMPARE(sales.size(), 1);
        const QJsonArray items = sales.first().data.value("items").toArray();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(1).toObject().value("source").toString(), QStringLiteral("custom"));
        QCOMPARE(items.at(1).toObject().value("name").toString(), QStringLiteral("Photocopy"));
        QVERIFY(items.at(1).toObject().value("ref_id").isNull());
        QCOMPARE(c.app.top<SaleBillPage>()->bill().totals().grandTotal, qint64(9620));
        const QString pdf = pdfText(c.app.top<SaleBillPage>()->pdf());
        QVERIFY2(pdf.contains(QStringLiteral("Photocopy")) && pdf.contains(QStringLiteral("Rs. 96.20")), qPrintable(pdf));
        // The emptied form hides the name again.
        QVERIFY(page->nameEdit(0)->isHidden());
    }

    // A sale recorded by the back end is never shown as failed: an answer
    // without the sale still empties the form, and says the bill is not there.
    void recordedSaleWithoutItsObjectIsNoFailure()
    {
        AppHarness app;
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/librarycreatesales_items",
                        ScriptedServer::json(200, R"({"success":true,"inventory_items":[{"id":7,"item_name":"Pen","quantity":4,"purchase_cost":10}],"books":[]})"));
        app.server().on("POST", "/institute/librarycreatesales", ScriptedServer::json(200, R"({"success":true})"));
        auto *page = app.open<CounterSalePage>("LibraryCreateSalesScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return page->stock().size() == 1; }));
        QVERIFY(choose(page, 0, "Pen"));
        page->customerEdit()->setText("Asha");
        app.click(page->completeButton());
        QVERIFY(app.waitFor([&] { return page->customerEdit()->text().isEmpty(); }));
        QCOMPARE(app.top<CounterSalePage>(), page);
        QVERIFY(app.snacks().contains(QStringLiteral("Sale recorded successfully!")));
        QVERIFY(app.snacks().contains(page->desk().recordedNoBill));
        QCOMPARE(app.server().requestsTo("/institute/librarycreatesales_items").size(), 2);
    }
};

class SalesListTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Two sales in the period's list; one customer edited, the other deleted
    // with its stock back.
    void gymListEditsAndDeletes()
    {
        Counter c(BusinessKind::Gym);
        const qint64 bar = c.item("Protein bar", 10, 60);
        const QDate today = QDate::currentDate();
        auto sell = [&](const QString &customer, int quantity) {
            auto *page = c.app.open<CounterSalePage>("CreateProductSaleScreen", BusinessKind::Gym);
            c.app.waitFor([&] { return page->stock().size() == 1; });
            choose(page, 0, "Protein bar");
            page->quantityBox(0)->setValue(quantity);
            page->customerEdit()->setText(customer);
            c.app.click(page->completeButton());
            c.app.waitFor([&] { return c.app.top<SaleBillPage>() != nullptr; });
        };
        sell("Meera Iyer", 2);
        sell("Ravi Kumar", 3);
        QCOMPARE(c.stock(bar), 5);
        Q_UNUSED(today);

        auto *list = c.app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        QVERIFY(list);
        QVERIFY(c.app.waitFor([&] { return list->model()->records().size() == 2; }));
        QVERIFY(list->summary()->text().contains(QStringLiteral("Sales: 2")));
        QJsonObject meera, ravi;
        for (const QJsonObject &sale : list->model()->records())
            (sale.value("customer_name").toString() == QLatin1String("Meera Iyer") ? meera : ravi) = sale;
        QVERIFY(!meera.isEmpty() && !ravi.isEmpty());

        // The details' tax by the one rule.
        const auto rows = SalesListPage::detailsOf(list->desk(), meera);
        QVERIFY(rows.contains(qMakePair(QStringLiteral("Grand Total"), QStringLiteral("₹120.00"))));

        // A blank name is refused as on entry; a real one is saved.
        FeePopup *edit = list->openEdit(meera);
        QVERIFY(edit);
        QVERIFY(!await(list->saveEdit(meera, "  ", "98", "")));
        QVERIFY(c.app.snacks().contains(QStringLiteral("Customer name is required")));
        QVERIFY(await(list->saveEdit(meera, "Meera I. Iyer", "9833012345", "paid")));
        const qint64 meeraId = meera.value("id").toInteger();
        QCOMPARE(c.records().get(c.owner, meeraId)->data.value("customer_name").toString(), QStringLiteral("Meera I. Iyer"));

        QVERIFY(await(list->deleteRecord(ravi)));
        QCOMPARE(c.stock(bar), 8);
        QVERIFY(c.app.waitFor([&] { return list->model()->records().size() == 1; }));
    }

    // The hotel's four cards read the back end's totals, never the rows;
    // missing figures read 0, and a narrow page stacks them two by two.
    void hotelSummaryCardsReadTheTotals()
    {
        AppHarness app;
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/get_sales_records_mobile1", [](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("filter") == QLatin1String("today"))
                return ScriptedServer::json(200, R"({"success":true,"sales":[{"id":3,"total_amount":"99"}],"totals":{}})");
            return ScriptedServer::json(200, R"({"success":true,"sales":[{"id":1,"customer_name":"Asha","total_amount":"150.5"},
                {"id":2,"customer_name":"Ben","total_amount":"10"}],
                "totals":{"total_sales":7,"total_amount":"1234.5","total_tax":12.345,"total_discount":"5"}})");
        });
        auto *list = app.open<SalesListPage>("SalesRecordsScreen", BusinessKind::Hotel);
        QVERIFY(list && list->summaryCards());
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 2; }));
        auto value = [&](const char *key) {
            auto *l = list->summaryCards()->findChild<QLabel *>(QStringLiteral("summary_") + QLatin1String(key));
            return l ? l->text() : QStringLiteral("<none>");
        };
        QCOMPARE(value("total_sales"), QStringLiteral("7"));
        QCOMPARE(value("total_amount"), QStringLiteral("₹1234.50"));
        QCOMPARE(value("total_tax"), QStringLiteral("₹12.35"));
        QCOMPARE(value("total_discount"), QStringLiteral("₹5.00"));

        auto *today = list->periodFilter()->findChild<QPushButton *>(QStringLiteral("period_today"));
        QVERIFY(today);
        app.click(today);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 1; }));
        QCOMPARE(value("total_sales"), QStringLiteral("0"));
        QCOMPARE(value("total_amount"), QStringLiteral("₹0.00"));
        QCOMPARE(value("total_tax"), QStringLiteral("₹0.00"));
        QCOMPARE(value("total_discount"), QStringLiteral("₹0.00"));

        // 600 wide is one row of four; 599 two rows of two.
        QWidget *cards = list->summaryCards();
        auto *grid = qobject_cast<QGridLayout *>(cards->layout());
        QVERIFY(grid);
        auto rowsAt = [&](int width) {
            cards->resize(width, cards->height());
            int rows = 0;
            for (int i = 0; i < grid->count(); ++i) {
                int r, c, rs, cs;
                grid->getItemPosition(i, &r, &c, &rs, &cs);
                rows = qMax(rows, r + 1);
            }
            return rows;
        };
        QCOMPARE(rowsAt(600), 1);
        QCOMPARE(rowsAt(599), 2);
        QCOMPARE(rowsAt(600), 1);
    }

    // The library's "Custom" asks its days in a dialog: cancelling keeps the
    // period there was; applying sends the days, shows them under the chip
    // (also after another period is chosen) and reopens on them; the summary
    // says the days the back end used.
    void libraryCustomRangeIsAskedInADialog()
    {
        AppHarness app;
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/libraryviewsales", [](const ScriptedServer::Request &r) {
            const QJsonObject in = r.json();
            if (in.value("filter").toString() == QLatin1String("custom"))
                return ScriptedServer::json(200, R"({"success":true,"sales":[{"id":4,"customer_name":"Ranged","grand_total":"40.00"}],
                    "summary":{"count":1,"total_amount":40},"range":{"start":"2025-03-01","end":"2025-03-15"}})");
            return ScriptedServer::json(200, R"({"success":true,"sales":[],"summary":{"count":0,"total_amount":0},
                "range":{"start":"2025-03-20","end":"2025-03-20"}})");
        });
        auto *list = app.open<SalesListPage>("LibraryViewSalesScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/libraryviewsales").size() == 1 && !list->isLoading(); }));
        QVERIFY(list->summary()->text().contains(QStringLiteral("(20 Mar 2025)")));
        PeriodFilter *filter = list->periodFilter();
        auto chip = [&](const char *key) { return filter->findChild<QPushButton *>(QStringLiteral("period_") + QLatin1String(key)); };
        auto *days = filter->findChild<QLabel *>(QStringLiteral("period_custom_days"));
        QVERIFY(chip("custom") && chip("today") && days);
        QVERIFY(days->isHidden());

        app.click(chip("custom"));
        QVERIFY(filter->rangeDialog());
        QVERIFY(chip("today")->isChecked() && !chip("custom")->isChecked());
        auto *from = filter->rangeDialog()->findChild<QDateEdit *>(QStringLiteral("rangeFrom"));
        auto *to = filter->rangeDialog()->findChild<QDateEdit *>(QStringLiteral("rangeTo"));
        QVERIFY(from && to);
        const QDate today = Clock::now().date();
        QCOMPARE(from->date(), QDate(today.year(), today.month(), 1));
        QCOMPARE(to->date(), today);
        QCOMPARE(from->minimumDate(), QDate(today.year() - 5, 1, 1));
        QCOMPARE(to->maximumDate(), QDate(today.year() + 1, 12, 31));
        app.click(filter->rangeDialog()->findChild<QPushButton *>(QStringLiteral("rangeCancel")));
        QVERIFY(app.waitFor([&] { return filter->rangeDialog() == nullptr; }));
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/libraryviewsales").size(), 1);
        QCOMPARE(filter->presetKey(), QStringLiteral("today"));
        QVERIFY(chip("today")->isChecked());

        app.click(chip("custom"));
        QVERIFY(filter->rangeDialog());
        from = filter->rangeDialog()->findChild<QDateEdit *>(QStringLiteral("rangeFrom"));
        to = filter->rangeDialog()->findChild<QDateEdit *>(QStringLiteral("rangeTo"));
        from->setDate(QDate(today.year(), 3, 1));
        to->setDate(QDate(today.year(), 3, 15));
        app.click(filter->rangeDialog()->findChild<QPushButton *>(QStringLiteral("rangeApply")));
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 1; }));
        const QJsonObject sent = app.server().requestsTo("/institute/libraryviewsales").last().json();
        QCOMPARE(sent.value("filter").toString(), QStringLiteral("custom"));
        QCOMPARE(sent.value("from").toString(), QDate(today.year(), 3, 1).toString(Qt::ISODate));
        QCOMPARE(sent.value("to").toString(), QDate(today.year(), 3, 15).toString(Qt::ISODate));
        QVERIFY(chip("custom")->isChecked());
        QCOMPARE(days->text(), QStringLiteral("01/03-15/03"));
        QVERIFY(!days->isHidden());
        QVERIFY2(list->summary()->text().contains(QStringLiteral("Sales: 1 (01 Mar 2025 - 15 Mar 2025)")), qPrintable(list->summary()->text()));

        app.click(chip("year"));
        QVERIFY(app.waitFor([&] { return list->model()->records().isEmpty(); }));
        QCOMPARE(app.server().requestsTo("/institute/libraryviewsales").last().json().value("filter").toString(), QStringLiteral("year"));
        QVERIFY(!app.server().requestsTo("/institute/libraryviewsales").last().json().contains("from"));
        QCOMPARE(days->text(), QStringLiteral("01/03-15/03"));
        QVERIFY(!days->isHidden());
        // Reopened on the days chosen before.
        app.click(chip("custom"));
        QVERIFY(filter->rangeDialog());
        QCOMPARE(filter->rangeDialog()->findChild<QDateEdit *>(QStringLiteral("rangeFrom"))->date(), QDate(today.year(), 3, 1));
        filter->rangeDialog()->reject();
    }

    // A failed period change shows none of the former period's sales.
    void failedPeriodChangeShowsNoOldSales()
    {
        AppHarness app;
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/sales_mobile_api1", [](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("filter") == QLatin1String("today"))
                return ScriptedServer::json(500, R"({"success":false})");
            return ScriptedServer::json(200, R"({"success":true,"sales":[{"id":1,"customer_name":"Old period","grand_total":"10.00","sale_date":"2025-03-01"}]})");
        });
        auto *list = app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 1; }));
        auto *today = list->periodFilter()->findChild<QPushButton *>(QStringLiteral("period_today"));
        QVERIFY(today);
        app.click(today);
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        QCOMPARE(list->model()->records().size(), 0);
        QCOMPARE(list->errorText(), QStringLiteral("HTTP Error: 500"));
        QVERIFY(!list->summary()->text().contains(QStringLiteral("Sales: 1")));
    }
};

TESSA_TEST_MAIN(SaleTotalsTest)
TESSA_TEST_MAIN(CounterSaleTest)
TESSA_TEST_MAIN(SalesListTest)
#include "test_sales_screens.moc"
