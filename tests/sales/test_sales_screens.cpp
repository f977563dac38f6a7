// The counter sales of the gym, the library and the hotel: one totals rule
// for the form, the bill, the details and the stand-in (one table run
// against both sides); the form's refusals; a sale of two items against the
// stand-in, its stock taken, its bill and the PDF that says its lines and
// totals; the sale in its period's list, its customer edited, another sale
// deleted with its stock back; and a failed period change that shows none of
// the former period's sales.
#include "business_kind_metatype.h"
#include "app_harness.h"
#include "still_places.h"
#include "floating_cover.h"
#include "pdf_words.h"
#include "documents/sale_bill.h"
#include "documents/sale_totals.h"
#include "handlers/sale_totals.h"
#include "documents/money_text.h"
#include "screens/sales/counter_sale_page.h"
#include "screens/sales/sale_lines.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "ui/records/record_hub.h"
#include "ui/search_field.h"
#include "screens/sales/sale_bill_page.h"
#include "ui/fees/receipt_preview.h"
#include "screens/sales/sale_cards.h"
#include "screens/sales/sales_list_page.h"
#include "screens/sales/sale_records_skeleton.h"
#include "receipt_form_kit.h"
#include "scripted_file_selector.h"
#include "scripted_server.h"
#include "standin.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "test_main.h"
#include "services/user_data_store.h"
#include <QFileInfo>
#include <QRandomGenerator>
#include <QBuffer>
#include "ui/snack_bar.h"
#include "ui/spinner.h"
#include "text_fits.h"
#include "ui/eliding_label.h"
#include "ui/image_store.h"
#include "ui/placeholder_page.h"
#include "ui/popup/popup.h"
#include "ui/lists/list_model.h"
#include "ui/lists/list_view.h"
#include "ui/theme.h"

#include "core/clock.h"
#include "ui/lists/list_period.h"
#include "ui/lists/list_states.h"
#include "ui/glass/glass_style.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextLayout>
#include <QSet>
#include <QScopeGuard>
#include <QStyleOptionFrame>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QSignalSpy>
#include <QTableWidget>
#include <QDialog>
#include <QGridLayout>
#include <QAction>
#include <QComboBox>
#include <QGraphicsEffect>
#include <QStandardItemModel>
#include <QWheelEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QUrlQuery>


namespace {

// The text of one summary card of a sales list ("<none>" without that card).
QString summaryValue(SalesListPage *list, const char *key)
{
    auto *l = list->summaryCards()->findChild<ElidingLabel *>(QStringLiteral("summary_") + QLatin1String(key));
    return l ? l->fullText() : QStringLiteral("<none>");
}

using Lines = QList<QPair<qint64, qint64>>;

QString pdfText(const QByteArray &pdf)
{
    return pdftotext(pdf, {QStringLiteral("-layout")});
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
    qint64 book(const QString &title, const QString &author, int copies)
    {
        return *records().insert(owner, tessa::backend::RecordKinds::book, {{"title", title}, {"author", author}, {"quantity", copies}});
    }
    int stock(qint64 id) { return records().get(owner, id)->data.value("quantity").toInt(); }
    bool noSaleStored() { return records().list(owner, tessa::backend::RecordKinds::sale).isEmpty(); }
};

// Puts `quantity` of the stock entry named `name` on the form, at `price`
// where the kind types its prices: a row of its own, or through the
// basket's picker and "Add to bill".
bool sell(AppHarness &app, CounterSalePage *page, const QString &name, int quantity, const QString &price);

// Refused on Complete Sale: the reason said in a message bar and no sale stored.
void refusedOnComplete(Counter &c, CounterSalePage *page, const QString &problem)
{
    c.app.click(page->completeButton());
    c.app.settle();
    VERIFY_SNACK_SEEN(c.app, problem);
    QVERIFY(c.noSaleStored());
}

// The gym's or the hotel's counter sale in a window `window` wide with a
// towel in stock (12 at 10), once that is loaded (`page` null when not).
struct SaleAt
{
    Counter c;
    CounterSalePage *page = nullptr;
    bool hotel;
    SaleAt(BusinessKind kind, int window) : c(kind), hotel(kind == BusinessKind::Hotel)
    {
        c.item("Towel", 12, 10);
        c.app.resize({window, 900});
        auto *opened = c.app.open<CounterSalePage>(hotel ? "SalesPage" : "CreateProductSaleScreen", kind);
        if (opened && c.app.waitFor([&] { return opened->stock().size() == 1; }))
            page = opened;
    }
};

// The face the desktop gives the fields, for the test's while: the offscreen
// default is wider.
struct DesktopFace
{
    QFont was = QApplication::font();
    QFont face{QStringLiteral("DejaVu Sans")};
    DesktopFace()
    {
        face.setPointSizeF(was.pointSizeF());
        QApplication::setFont(face);
    }
    ~DesktopFace() { QApplication::setFont(was); }
};

// The first and last columns of `shot` within `room` that hold ink: a
// pixel far from the room's most common colour, its ground ({-1, -1}: none).
std::pair<int, int> inkColumns(const QImage &shot, const QRect &room)
{
    QHash<QRgb, int> seen;
    for (int y = room.top(); y <= room.bottom(); ++y)
        for (int x = room.left(); x <= room.right(); ++x)
            ++seen[shot.pixel(x, y)];
    QRgb ground = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > seen.value(ground))
            ground = it.key();
    const auto far = [ground](QRgb c) {
        return qAbs(qRed(c) - qRed(ground)) + qAbs(qGreen(c) - qGreen(ground)) + qAbs(qBlue(c) - qBlue(ground)) > 60;
    };
    int from = -1, to = -1;
    for (int x = room.left(); x <= room.right(); ++x)
        for (int y = room.top(); y <= room.bottom(); ++y)
            if (far(shot.pixel(x, y))) {
                if (from < 0)
                    from = x;
                to = x;
                break;
            }
    return {from, to};
}

// Said where the user types: the field's message is on show under it.
bool errorOnShow(const FormField *field, const QWidget *page)
{
    for (const QLabel *l : field->findChildren<QLabel *>())
        if (l->text() == field->error() && l->isVisibleTo(page))
            return true;
    return false;
}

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

// Presses each of `under` at its middle: empty when the cover took every
// press, else what lay there instead.
QString pressedBesideCover(QWidget *window, QWidget *cover, const QList<QWidget *> &under)
{
    for (QWidget *w : under) {
        const QPoint at = w->mapTo(window, w->rect().center());
        QWidget *hit = window->childAt(at);
        if (hit != cover && !cover->isAncestorOf(hit))
            return QStringLiteral("%1 under %2").arg(hit ? hit->objectName() : QStringLiteral("nothing"), w->objectName());
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, at));
    }
    return {};
}

bool sell(AppHarness &app, CounterSalePage *page, const QString &name, int quantity, const QString &price)
{
    if (SaleBasket *basket = page->basket()) {
        SalePickerSheet *sheet = basket->openPicker();
        const int row = sheet ? int(sheet->shownNames().indexOf(name)) : -1;
        if (row < 0 || !sheet->choose(row))
            return false;
        basket->quantityEdit()->setText(QString::number(quantity));
        basket->priceEdit()->setText(price);
        app.click(basket->addButton());
        return basket->picked() == std::nullopt;
    }
    int line = page->lineCount() - 1;
    if (page->itemBox(line)->currentIndex() > 0) {
        page->addLine();
        ++line;
    }
    if (!choose(page, line, name))
        return false;
    page->quantityBox(line)->setValue(quantity);
    if (!page->desk().priceFromStock)
        page->priceEdit(line)->setText(price);
    return page->quantityBox(line)->value() == quantity;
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
        QTest::addColumn<qint64>("tax"); // hundredths of a percent, or paise where the tax is an amount
        QTest::addColumn<bool>("taxAmount");
        QTest::addColumn<qint64>("subtotal");
        QTest::addColumn<qint64>("discountKept");
        QTest::addColumn<qint64>("taxPaise");
        QTest::addColumn<qint64>("grandTotal");
        QTest::newRow("nothing") << Lines{} << qint64(0) << qint64(0) << false << qint64(0) << qint64(0) << qint64(0) << qint64(0);
        QTest::newRow("two lines") << Lines{{2, 49950}, {1, 12000}} << qint64(0) << qint64(0) << false << qint64(111900) << qint64(0) << qint64(0) << qint64(111900);
        QTest::newRow("tax on the subtotal before the discount")
            << Lines{{1, 10000}} << qint64(1000) << qint64(1800) << false << qint64(10000) << qint64(1000) << qint64(1800) << qint64(10800);
        QTest::newRow("half a paisa rounds up") << Lines{{1, 49950}} << qint64(0) << qint64(50) << false << qint64(49950) << qint64(0) << qint64(250)
                                                << qint64(50200);
        QTest::newRow("below half a paisa rounds down") << Lines{{1, 3333}} << qint64(0) << qint64(1250) << false << qint64(3333) << qint64(0)
                                                        << qint64(417) << qint64(3750);
        QTest::newRow("discount held to the subtotal") << Lines{{1, 10000}} << qint64(15000) << qint64(0) << false << qint64(10000) << qint64(10000)
                                                       << qint64(0) << qint64(0);
        QTest::newRow("negative discount is none") << Lines{{3, 100}} << qint64(-500) << qint64(0) << false << qint64(300) << qint64(0) << qint64(0)
                                                   << qint64(300);
        QTest::newRow("tax held to 100 %") << Lines{{1, 100}} << qint64(0) << qint64(20000) << false << qint64(100) << qint64(0) << qint64(100)
                                           << qint64(200);
        QTest::newRow("a crore") << Lines{{1000, 1000000}} << qint64(1) << qint64(2800) << false << qint64(1000000000) << qint64(1)
                                 << qint64(280000000) << qint64(1279999999);
        // The hotel types its tax in rupees: it is added as typed, after the discount is held.
        QTest::newRow("tax as an amount") << Lines{{2, 15000}, {1, 0}} << qint64(2000) << qint64(1800) << true << qint64(30000)
                                          << qint64(2000) << qint64(1800) << qint64(29800);
        QTest::newRow("discount above the subtotal with a tax amount")
            << Lines{{1, 30000}} << qint64(50000) << qint64(0) << true << qint64(30000) << qint64(30000) << qint64(0) << qint64(0);
        QTest::newRow("negative tax amount is none") << Lines{{1, 1000}} << qint64(0) << qint64(-500) << true << qint64(1000) << qint64(0)
                                                     << qint64(0) << qint64(1000);
    }
    void bothSidesAgree()
    {
        QFETCH(Lines, lines);
        QFETCH(qint64, discount);
        QFETCH(qint64, tax);
        QFETCH(bool, taxAmount);
        QFETCH(qint64, subtotal);
        QFETCH(qint64, discountKept);
        QFETCH(qint64, taxPaise);
        QFETCH(qint64, grandTotal);
        const SaleTotals::Totals c = taxAmount ? SaleTotals::withTaxAmount(lines, discount, tax) : SaleTotals::of(lines, discount, tax);
        const tessa::backend::SaleTotals::Totals b = taxAmount ? tessa::backend::SaleTotals::withTaxAmount(lines, discount, tax)
                                                               : tessa::backend::SaleTotals::of(lines, discount, tax);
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
        for (const char *expected : {"SALES BILL", "INV-00042", "05 Mar 2025", "Credit Card", "Whey protein", "Shaker", "blue",
                                     "Rs. 999.00", "Rs. 1119.00", "- Rs. 19.00", "Tax (18.00%)", "Rs. 201.42", "Rs. 1301.42",
                                     "One Thousand Three Hundred One Rupees and Forty Two Paise Only"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(QStringLiteral("%1 not in:\n%2").arg(expected, text)));

        // A sale that took its tax as an amount (no percent) keeps that amount on its bill.
        QJsonObject hotel = sale;
        hotel.remove("tax_percentage");
        hotel.insert("tax_amount", "36.00");
        const SaleBill amountBill = SaleBill::fromSale(hotel);
        QCOMPARE(amountBill.taxPaise.value_or(-1), qint64(3600));
        QCOMPARE(amountBill.totals().grandTotal, qint64(111900 - 1900 + 3600));
        const QString amountText = pdfText(ReceiptOutput::pdf(amountBill.document({})));
        QVERIFY2(amountText.contains(QStringLiteral("Rs. 36.00")) && amountText.contains(QStringLiteral("Rs. 1136.00"))
                     && !amountText.contains(QStringLiteral("Tax (")),
                 qPrintable(amountText));
    }
};

// Each kind's bill as drawn: the library's own colours and "Item" column
// with the source of each line drawn under its name, the gym's "Product";
// amounts "Rs." on paper and "₹" on screen; no page numbers.
class SaleBillLookTest : public QObject
{
    Q_OBJECT
private slots:
    void libraryBillNamesEachLinesSource()
    {
        SaleBill bill;
        bill.saleId = QStringLiteral("7");
        bill.date = QDate(2025, 3, 5);
        bill.customerName = QStringLiteral("Asha");
        bill.items = {{QStringLiteral("Whey"), 2, 49950, QString(), QStringLiteral("inventory")},
                      {QStringLiteral("Lamination"), 1, 2000, QStringLiteral("A4"), QStringLiteral("custom")}};
        const SaleBill::Look look = SaleBill::libraryLook();
        const ReceiptDocument paper = bill.document({}, look);
        QCOMPARE(paper.table->columns.at(1).header, QStringLiteral("Item"));
        QCOMPARE(paper.colors.primary, QColor(0x05, 0xC7, 0x93));
        QCOMPARE(paper.table->headColor, QColor(0x02, 0x2F, 0x40));
        const QList<PdfWord> words = pdfWords(ReceiptOutput::pdf(paper));
        QVERIFY(!words.isEmpty());
        const auto whey = wordOf(words, QStringLiteral("Whey"));
        const auto inventory = wordOf(words, QStringLiteral("Inventory"));
        const auto lamination = wordOf(words, QStringLiteral("Lamination"));
        const auto custom = wordOf(words, QStringLiteral("Custom"));
        QVERIFY(whey && inventory && lamination && custom);
        // Under its own line's name, in its column, above the next line.
        QVERIFY(inventory->box.top() >= whey->box.bottom() - 0.5);
        QVERIFY(qAbs(inventory->box.left() - whey->box.left()) < 1);
        QVERIFY(inventory->box.bottom() <= lamination->box.top());
        QVERIFY(custom->box.top() >= lamination->box.bottom() - 0.5);
        QVERIFY(wordOf(words, QStringLiteral("A4")).has_value());
        QVERIFY(!wordOf(words, QStringLiteral("Product")));
        for (const PdfWord &w : words) {
            QVERIFY2(!w.text.contains(QStringLiteral("₹")), qPrintable(w.text));
            QVERIFY2(w.text != QLatin1String("Page"), "no page numbers on a bill");
        }
        QVERIFY(wordOf(words, QStringLiteral("Rs.")).has_value());
        // The same bill on screen says its money with the rupee sign.
        const ReceiptDocument screen = bill.document({}, look.onScreen());
        QVERIFY(screen.table->rows.first().last().startsWith(QStringLiteral("₹")));
        QVERIFY(screen.totals.last().value.startsWith(QStringLiteral("₹")));
    }

    // The words beside a shared bill, one line each, the business last.
    void shareTextSaysTheBill()
    {
        SaleBill bill;
        bill.saleId = QStringLiteral("42");
        bill.date = QDate(2025, 3, 5);
        bill.customerName = QStringLiteral("Ravi");
        bill.paymentMethod = QStringLiteral("upi");
        bill.items = {{QStringLiteral("Creatine"), 2, 80050, QString(), QString()}};
        QCOMPARE(bill.shareText(QStringLiteral(" Iron Gym ")),
                 QStringLiteral("🧾 *Sales Bill INV-00042*\n\n👤 *Customer:* Ravi\n📅 *Date:* 05 Mar 2025\n💳 *Payment:* UPI\n"
                                "💵 *Total:* ₹1601.00\n\nThank you for your purchase!\n— Iron Gym"));
        QVERIFY(bill.shareText(QString()).endsWith(QStringLiteral("Thank you for your purchase!")));
    }

    void gymBillKeepsItsProductColumn()
    {
        SaleBill bill;
        bill.date = QDate(2025, 3, 5);
        bill.customerName = QStringLiteral("Ravi");
        bill.items = {{QStringLiteral("Creatine"), 1, 80000, QString(), QStringLiteral("inventory")}};
        const ReceiptDocument paper = bill.document({});
        QCOMPARE(paper.table->columns.at(1).header, QStringLiteral("Product"));
        QCOMPARE(paper.table->headColor, QColor(0x1A, 0x2A, 0x3A));
        QCOMPARE(paper.colors.primary, QColor(0xFF, 0x6B, 0x35));
        const QList<PdfWord> words = pdfWords(ReceiptOutput::pdf(paper));
        QVERIFY(wordOf(words, QStringLiteral("Product")).has_value());
        QVERIFY(!wordOf(words, QStringLiteral("Inventory")));
        QVERIFY(!wordOf(words, QStringLiteral("Page")));
    }

    // A gym line's note is a line of its own under the product's name, on
    // paper and on screen, never "(…)" beside it.
    void gymNoteIsALineUnderTheItem()
    {
        SaleBill bill;
        bill.date = QDate(2025, 3, 5);
        bill.items = {{QStringLiteral("Shaker"), 1, 12000, QStringLiteral("blue"), QString()},
                      {QStringLiteral("Whey"), 2, 49950, QString(), QString()}};
        for (const SaleBill::Look &look : {SaleBill::Look(), SaleBill::Look().onScreen()}) {
            const ReceiptDocument d = bill.document({}, look);
            // The product's column: the second on paper (after "#"), the first on screen.
            int product = -1;
            for (int c = 0; c < d.table->columns.size(); ++c)
                if (d.table->columns.at(c).header == QLatin1String("Product"))
                    product = c;
            QCOMPARE(product, look.screen ? 0 : 1);
            QCOMPARE(d.table->rows.at(0).at(product), QStringLiteral("Shaker"));
            QCOMPARE(d.table->subTexts.at(0).value(product), QStringLiteral("blue"));
            QCOMPARE(d.table->subTexts.value(1).value(product), QString());
        }
        const QList<PdfWord> words = pdfWords(ReceiptOutput::pdf(bill.document({})));
        const auto shaker = wordOf(words, QStringLiteral("Shaker"));
        const auto blue = wordOf(words, QStringLiteral("blue"));
        const auto whey = wordOf(words, QStringLiteral("Whey"));
        QVERIFY(shaker && blue && whey);
        QVERIFY(blue->box.top() >= shaker->box.bottom() - 0.5);
        QVERIFY(qAbs(blue->box.left() - shaker->box.left()) < 1);
        QVERIFY(blue->box.bottom() <= whey->box.top());
        for (const PdfWord &w : words)
            QVERIFY2(!w.text.contains(QLatin1Char('(')) || w.text.startsWith(QLatin1String("(18")), qPrintable(w.text));
    }

    // The bill on paper, by where its words are drawn: 28 points of margin;
    // the business at the top left; "SALES BILL" centred under the header;
    // the details in two columns, each value after a 70-point label; five
    // columns; the words alone, then "Notes: …" on one line; the signature
    // at the right margin; no details heading, no date beside the title, no
    // page number. The gym's and the library's alike.
    void paperBillIsLaidOutAsPrinted_data()
    {
        QTest::addColumn<bool>("library");
        QTest::newRow("gym") << false;
        QTest::newRow("library") << true;
    }
    void paperBillIsLaidOutAsPrinted()
    {
        QFETCH(bool, library);
        SaleBill bill;
        bill.saleId = QStringLiteral("42");
        bill.date = QDate(2025, 3, 5);
        bill.customerName = QStringLiteral("Asha");
        bill.customerPhone = QStringLiteral("98765");
        bill.paymentMethod = QStringLiteral("upi");
        bill.notes = QStringLiteral("  Paid at desk ");
        bill.items = {{QStringLiteral("Whey"), 2, 50000, QString(), QStringLiteral("inventory")}};
        ReceiptBusiness shop;
        shop.name = QStringLiteral("Iron Shop");
        shop.address = QStringLiteral("12 Hill Road");
        shop.pincode = QStringLiteral("400050");
        shop.phone = QStringLiteral("9876501234");
        shop.gstNumber = QStringLiteral("27AAPFI1234K1Z5");
        const QList<PdfWord> words = pdfWords(ReceiptOutput::pdf(bill.document(shop, library ? SaleBill::libraryLook() : SaleBill::Look())));
        QVERIFY(!words.isEmpty());
        const auto at = [&](const char *text) {
            const auto w = wordOf(words, QLatin1String(text));
            if (!w)
                qWarning("no %s drawn", text);
            return w.value_or(PdfWord{});
        };
        constexpr qreal margin = 28, pageWidth = 595.28;
        const qreal inner = pageWidth - 2 * margin;
        QVERIFY2(qAbs(at("Iron").box.left() - margin) < 1, "the business starts at the margin");
        // The address and PIN joined with ", ", the contact lines in words.
        QVERIFY(wordOf(words, QStringLiteral("Road,")).has_value());
        QVERIFY(wordOf(words, QStringLiteral("GSTIN:")).has_value());
        const PdfWord sales = at("SALES"), title = at("BILL");
        QVERIFY2(qAbs((sales.box.left() + title.box.right()) / 2 - pageWidth / 2) < 1.5, "the title centred");
        QVERIFY2(sales.box.top() > at("GSTIN:").box.bottom(), "the title under the header");
        // The details: "Bill No" at the margin, its value after a 70-point label; the customer's column 20 after the first.
        const PdfWord billNo = at("INV-00042"), customer = at("Customer"), asha = at("Asha");
        QVERIFY(billNo.box.top() > sales.box.bottom());
        QVERIFY2(qAbs(billNo.box.left() - (margin + 70)) < 1, qPrintable(QString::number(billNo.box.left())));
        const qreal second = margin + (inner - 20) / 2 + 20;
        QVERIFY2(qAbs(customer.box.left() - second) < 1, qPrintable(QString::number(customer.box.left())));
        QVERIFY(qAbs(asha.box.left() - (second + 70)) < 1);
        QVERIFY(qAbs(customer.box.top() - at("Bill").box.top()) < 1);
        // Five columns, the item's named as the kind names it.
        for (const char *head : {"#", "Qty", "Unit", "Price", "Total"})
            QVERIFY2(wordOf(words, QLatin1String(head)).has_value(), head);
        QVERIFY(wordOf(words, library ? QStringLiteral("Item") : QStringLiteral("Product")).has_value());
        // The words alone at the margin, then the notes on one line, then the thanks, then the signature.
        const PdfWord one = at("One"), notes = at("Notes:"), paid = at("Paid"), thanks = at("Thank");
        QVERIFY(qAbs(one.box.left() - margin) < 1);
        QVERIFY(notes.box.top() > one.box.bottom());
        QVERIFY(qAbs(paid.box.top() - notes.box.top()) < 1 && paid.box.left() > notes.box.right());
        QVERIFY(thanks.box.top() > notes.box.bottom());
        const PdfWord signature = at("Signature");
        QVERIFY(signature.box.top() > thanks.box.bottom());
        QVERIFY2(qAbs(signature.box.right() - (pageWidth - margin)) < 1.5, qPrintable(QString::number(signature.box.right())));
        for (const PdfWord &w : words) {
            for (const char *gone : {"DETAILS", "words:", "Date:", "Page"})
                QVERIFY2(w.text != QLatin1String(gone), gone);
        }
    }

    // Long but real values on each kind's bill, on paper and in the screen's
    // form: every word is drawn whole (none broken at the edge of its
    // column and carried on the next line), inside the page's margins, and
    // no text runs past its box.
    void billWordsStayWhole_data()
    {
        QTest::addColumn<bool>("library");
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("gym paper") << false << false;
        QTest::newRow("gym screen") << false << true;
        QTest::newRow("library paper") << true << false;
        QTest::newRow("library screen") << true << true;
    }
    void billWordsStayWhole()
    {
        QFETCH(bool, library);
        QFETCH(bool, onScreen);
        SaleBill bill{.saleId = QStringLiteral("1234567"),
                      .date = QDate(2026, 12, 30),
                      .customerName = QStringLiteral("Venkatanarasimharajuvaripeta Subramanyam"),
                      .customerPhone = QStringLiteral("+91 98765 43210"),
                      .items = {{QStringLiteral("Multivitamin tablets (sixty count) with orange flavouring"), 1250, 9999999,
                                 QStringLiteral("Sealed carton, batch 2026-12"), QStringLiteral("inventory")},
                                {QStringLiteral("Lamination"), 3, 4000, QString(), QStringLiteral("custom")}},
                      .paymentMethod = QStringLiteral("bank_transfer"),
                      .notes = QStringLiteral("Collected at the front desk by the evening supervisor")};
        bill.discountPaise = 123456700;
        bill.taxHundredths = 1800;
        ReceiptBusiness shop;
        shop.name = QStringLiteral("Quiet Pages Community Library and Reading Room");
        shop.address = QStringLiteral("Plot 14, Second Cross, Industrial Suburb, Yeshwanthpur, Bengaluru");
        shop.pincode = QStringLiteral("560022");
        shop.phone = QStringLiteral("9876501234");
        shop.email = QStringLiteral("accounts.department@quietpagescommunitylibrary.example.in");
        shop.gstNumber = QStringLiteral("29ABCDE1234F1Z5");
        const SaleBill::Look paper = library ? SaleBill::libraryLook() : SaleBill::Look();
        const ReceiptDocument d = bill.document(shop, onScreen ? paper.onScreen() : paper);
        QSet<QString> tokens;
        QStringList cut;
        const auto drawn = [&](const QString &text) {
            for (const QString &t : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                tokens.insert(t);
        };
        const auto over = [&](const ReceiptPainter::CutText &c) { cut << c.text; };
        const QByteArray pdf = ReceiptOutput::pdf(d, drawn, over);
        // The screen's form in the preview's widths too.
        for (const qreal width : {360.0, 680.0})
            QVERIFY(!ReceiptOutput::image(d, width, 1, {}, over).isNull());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(" | "))));
        const QList<PdfWord> words = pdfWords(pdf);
        QVERIFY(words.size() > 40);
        constexpr qreal margin = 28, pageWidth = 595.28;
        for (PdfWord w : words) {
            // The reader gives back the ligatures the type joined.
            w.text.replace(QChar(0xFB01), QLatin1String("fi")).replace(QChar(0xFB02), QLatin1String("fl"));
            QVERIFY2(tokens.contains(w.text), qPrintable(QStringLiteral("\"%1\" is a piece of a word").arg(w.text)));
            QVERIFY2(w.box.left() >= margin - 0.5 && w.box.right() <= pageWidth - margin + 0.5, qPrintable(w.text));
        }
        // The long ones among them, each on one line.
        for (const char *whole : {"accounts.department@quietpagescommunitylibrary.example.in", "Venkatanarasimharajuvaripeta", "29ABCDE1234F1Z5"})
            QVERIFY2(wordOf(words, QLatin1String(whole)).has_value(), whole);
    }

    // The gym's bill on screen is a form of its own: the logo's ring in the
    // ink, the contact lines marked, the details one a line ("Label:" in an
    // 80-wide column, the value after it), four columns without "#" and
    // with "Price", and the title centred, as drawn by the page's painter.
    void gymScreenBillIsItsOwnForm()
    {
        SaleBill bill;
        bill.saleId = QStringLiteral("42");
        bill.date = QDate(2025, 3, 5);
        bill.customerName = QStringLiteral("Asha");
        bill.items = {{QStringLiteral("Whey"), 2, 50000, QStringLiteral("vanilla"), QString()}};
        ReceiptBusiness shop;
        shop.name = QStringLiteral("Iron Shop");
        shop.phone = QStringLiteral("9876501234");
        shop.email = QStringLiteral("gym@example.test");
        shop.gstNumber = QStringLiteral("27AAPFI1234K1Z5");
        ReceiptDocument d = bill.document(shop, SaleBill::Look().onScreen());
        QCOMPARE(d.headerLines, QStringList({QStringLiteral("📞 9876501234"), QStringLiteral("📧 gym@example.test"),
                                             QStringLiteral("GST: 27AAPFI1234K1Z5")}));
        QVERIFY(d.logoRing && d.logoRing->color == QColor(0x1A, 0x2A, 0x3A));
        QStringList heads;
        for (const ReceiptTableColumn &c : d.table->columns)
            heads << c.header;
        QCOMPARE(heads, QStringList({"Product", "Qty", "Price", "Total"}));
        QCOMPARE(d.table->rows.first(), QStringList({"Whey", "2", "₹500.00", "₹1000.00"}));
        // The library's screen keeps its paper's form.
        QVERIFY(!SaleBill::libraryLook().onScreen().screen);

        const QList<PdfWord> words = pdfWords(ReceiptOutput::pdf(d));
        QVERIFY(!words.isEmpty());
        const auto at = [&](const char *text) { return wordOf(words, QLatin1String(text)).value_or(PdfWord{}); };
        const qreal left = 28;
        const PdfWord sales = at("SALES"), title = at("BILL");
        QVERIFY(qAbs((sales.box.left() + title.box.right()) / 2 - 595.28 / 2) < 1.5);
        // One column: each label at the margin, under the one before, its value 80 after it.
        qreal above = sales.box.bottom();
        for (const auto &[label, value] : QList<QPair<const char *, const char *>>{
                 {"No:", "INV-00042"}, {"Date:", "05"}, {"Customer:", "Asha"}, {"Phone:", "-"}, {"Payment:", "Cash"}}) {
            const PdfWord l = at(label), v = at(value);
            QVERIFY2(l.box.top() > above, label);
            QVERIFY2(qAbs(v.box.left() - (left + 80)) < 1, value);
            QVERIFY2(qAbs(v.box.top() - l.box.top()) < 2, value);
            above = l.box.bottom();
        }
        QVERIFY(qAbs(at("Bill").box.left() - left) < 1);
        QVERIFY(!wordOf(words, QStringLiteral("#")));
        // The note under the product's name.
        QVERIFY(at("vanilla").box.top() >= at("Whey").box.bottom() - 0.5);
    }

    // A bill of nothing in words: the gym's "Zero Rupees", the library's
    // "Zero Rupees Only"; anything above nothing ends in " Only" for both.
    void zeroInWordsIsEachKindsOwn_data()
    {
        QTest::addColumn<bool>("library");
        QTest::addColumn<qint64>("paise");
        QTest::addColumn<QString>("words");
        QTest::newRow("gym zero") << false << qint64(0) << "Zero Rupees";
        QTest::newRow("gym below zero") << false << qint64(-500) << "Zero Rupees";
        QTest::newRow("gym fifty paise") << false << qint64(50) << "Fifty Paise Only";
        QTest::newRow("library zero") << true << qint64(0) << "Zero Rupees Only";
        QTest::newRow("library below zero") << true << qint64(-500) << "Zero Rupees Only";
        QTest::newRow("library forty") << true << qint64(4000) << "Forty Rupees Only";
        QTest::newRow("library 1005.05") << true << qint64(100505) << "One Thousand Five Rupees and Five Paise Only";
    }
    void zeroInWordsIsEachKindsOwn()
    {
        QFETCH(bool, library);
        QFETCH(qint64, paise);
        QFETCH(QString, words);
        SaleBill bill;
        bill.date = QDate(2025, 3, 5);
        if (paise > 0)
            bill.items = {{QStringLiteral("Pen"), 1, paise, QString(), QString()}};
        else
            bill.discountPaise = -paise;
        const SaleBill::Look look = library ? SaleBill::libraryLook() : SaleBill::Look();
        QCOMPARE(bill.document({}, look).amountInWords, words);
        QCOMPARE(bill.document({}, look.onScreen()).amountInWords, words);
        QCOMPARE(SaleBill::amountInWords(paise, look.zeroWords), words);
    }
};

class CounterSaleTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Sell two items at each kind's counter: the stock drops, the bill opens with
    // the back end's figures, and its PDF says them; the hotel has no bill and
    // stays on its emptied form, which names the sale. The hotel types its tax
    // in rupees, the others a percent.
    void twoItemsSold_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("fileStart");
        QTest::addColumn<qint64>("grandTotal");
        QTest::addColumn<bool>("billed");
        QTest::newRow("gym") << BusinessKind::Gym << "CreateProductSaleScreen" << "Bill_INV-" << qint64(130142) << true;
        QTest::newRow("library") << BusinessKind::Library << "LibraryCreateSalesScreen" << "LibraryBill_INV-" << qint64(130142) << true;
        QTest::newRow("hotel") << BusinessKind::Hotel << "SalesPage" << QString() << qint64(111800) << false;
    }
    void twoItemsSold()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, fileStart);
        QFETCH(qint64, grandTotal);
        QFETCH(bool, billed);
        Counter c(kind);
        const qint64 whey = c.item("Whey protein", 5, 499.5);
        const qint64 shaker = c.item("Shaker", 3, 120);
        auto *page = c.app.open<CounterSalePage>(screen, kind);
        QVERIFY(page);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 2; }));
        // Prices the kind types itself; the gym's come from its stock.
        QVERIFY(sell(c.app, page, "Whey protein", 2, "499.50"));
        QVERIFY(sell(c.app, page, "Shaker", 1, "120"));
        QCOMPARE(page->lineCount(), 2);
        page->customerEdit()->setText("  Meera Iyer ");
        if (QComboBox *method = page->methodBox(); method->currentIndex() < 0)
            method->activated(method->findText("UPI"));
        page->discountEdit()->setText("19");
        page->taxEdit()->setText("18");
        // The library's summary writes the total after a rupee sign, never
        // grouped; the others' total field holds it with two decimals.
        const QString shown = MoneyText::twoDecimals(grandTotal);
        QCOMPARE(page->shownTotal(), kind == BusinessKind::Library ? QStringLiteral("₹") + shown : shown);
        QCOMPARE(page->problem(), QString());
        c.app.click(page->completeButton());
        if (!billed) {
            const auto sales = [&] { return c.records().list(c.owner, tessa::backend::RecordKinds::sale); };
            QVERIFY(c.app.waitFor([&] { return sales().size() == 1; }));
            QVERIFY(c.app.waitFor([&] { return c.app.top<CounterSalePage>() == page && page->customerEdit()->text().isEmpty(); }));
            c.app.settle();
            QVERIFY(!c.app.top<SaleBillPage>());
            VERIFY_SNACK_SEEN(c.app, QStringLiteral("Sale completed successfully! Sale ID: ") + QString::number(sales().first().id));
            QCOMPARE(c.stock(whey), 3);
            QCOMPARE(c.stock(shaker), 2);
            QCOMPARE(page->lineCount(), 1);
            QCOMPARE(page->shownTotal(), QString());
            return;
        }
        QVERIFY(c.app.waitFor([&] { return c.app.top<SaleBillPage>() != nullptr; }));
        QCOMPARE(c.stock(whey), 3);
        QCOMPARE(c.stock(shaker), 2);
        auto *bill = c.app.top<SaleBillPage>();
        QCOMPARE(bill->bill().customerName, QStringLiteral("Meera Iyer"));
        QCOMPARE(bill->bill().totals().grandTotal, grandTotal);
        QVERIFY(bill->fileName().startsWith(fileStart));
        // Over a sale just recorded: the gym's green banner says so; the
        // others give its number and total at a glance; the library's way
        // back to a new sale.
        QVERIFY(bill->findChild<QWidget *>(QStringLiteral("billRecorded")));
        if (kind == BusinessKind::Gym) {
            auto *words = bill->findChild<QLabel *>(QStringLiteral("billRecordedWords"));
            QVERIFY(words && words->isVisible());
            QCOMPARE(words->text(), QStringLiteral("Sale recorded successfully"));
            // A green banner, not a white card.
            const QImage banner = bill->findChild<QWidget *>(QStringLiteral("billRecorded"))->grab().toImage();
            QCOMPARE(banner.pixelColor(banner.width() / 2, 3), QColor(0xE8, 0xF5, 0xE9));
            QVERIFY(!bill->findChild<QLabel *>(QStringLiteral("billGrandTotal")));
            // Its bar a flat navy, from end to end.
            QWidget *bar = bill->findChild<FormPageFrame *>()->header();
            const QImage band = bar->grab().toImage();
            for (const qreal x : {0.02, 0.98})
                QCOMPARE(band.pixelColor(int(band.width() * x), 3), QColor(0x1A, 0x2A, 0x3A));
        } else {
            QCOMPARE(bill->findChild<QLabel *>(QStringLiteral("billGrandTotal"))->text(), QStringLiteral("₹") + shown);
        }
        QCOMPARE(bool(bill->newSaleButton()), kind == BusinessKind::Library);
        const QString text = pdfText(bill->pdf());
        for (const QString &expected : {QStringLiteral("Whey protein"), QStringLiteral("Shaker"), QStringLiteral("Rs. 1119.00"),
                                        QStringLiteral("Rs. ") + shown, QStringLiteral("Meera Iyer")})
            QVERIFY2(text.contains(expected), qPrintable(text));
        // The form under the bill is empty for the next sale.
        QCOMPARE(page->customerEdit()->text(), QString());
        QCOMPARE(page->lineCount(), kind == BusinessKind::Library ? 0 : 1);
    }

    // The gym's subtotal and grand total stand empty on a fresh form and on
    // the form emptied by a sale, until a product is chosen (the grand total
    // also once the discount or tax is edited); a line's price reads 0.00
    // until its product gives one.
    void gymTotalsEmptyUntilAProductIsChosen()
    {
        Counter c(BusinessKind::Gym);
        c.item("Yoga mat", 5, 650);
        auto *page = c.app.open<CounterSalePage>("CreateProductSaleScreen", BusinessKind::Gym);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 1; }));
        const auto shown = [page](const char *key) { return page->field(QLatin1String(key))->findChild<QLineEdit *>()->text(); };
        const auto blankForm = [&]() -> QString {
            const QStringList got{shown("subtotal"), shown("grand_total"), page->priceEdit(0)->text(), page->notesField(0)->value(),
                                  page->discountEdit()->text(), page->taxEdit()->text()};
            const QStringList want{QString(), QString(), QStringLiteral("0.00"), QString(), QStringLiteral("0"), QStringLiteral("0")};
            return got == want ? QString() : got.join(QStringLiteral(" | "));
        };
        QCOMPARE(blankForm(), QString());
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("lineTotal_0"))->text(), QStringLiteral("0.00"));
        // A new line starts as the first did.
        page->addLine();
        QCOMPARE(page->priceEdit(1)->text(), QStringLiteral("0.00"));
        page->removeLine(1);
        // The tax edited first: the grand total shows, the subtotal waits for a product.
        page->taxEdit()->setText("18");
        QCOMPARE(shown("subtotal"), QString());
        QCOMPARE(shown("grand_total"), QStringLiteral("0.00"));
        QVERIFY(choose(page, 0, "Yoga mat"));
        QCOMPARE(shown("subtotal"), QStringLiteral("650.00"));
        QCOMPARE(shown("grand_total"), QStringLiteral("767.00"));
        // "Select Product" chosen again leaves the line its product.
        page->itemBox(0)->setCurrentIndex(0);
        QVERIFY(page->itemBox(0)->currentText().startsWith(QStringLiteral("Yoga mat")));
        QCOMPARE(page->priceEdit(0)->text(), QStringLiteral("650.00"));
        QCOMPARE(shown("subtotal"), QStringLiteral("650.00"));

        page->customerEdit()->setText("Asha");
        c.app.click(page->completeButton());
        QVERIFY(c.app.waitFor([&] { return c.app.top<SaleBillPage>() != nullptr; }));
        QCOMPARE(blankForm(), QString());
        // After the sale too, the tax edited alone shows the grand total only.
        page->taxEdit()->setText("5");
        QCOMPARE(shown("subtotal"), QString());
        QCOMPARE(shown("grand_total"), QStringLiteral("0.00"));
    }

    // Each kind's form in the form kit's fields, with its own words.
    void formsSpeakTheirKindsWords_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("complete");
        QTest::newRow("gym") << BusinessKind::Gym << "CreateProductSaleScreen"
                             << QStringList{"Sale Date", "Customer Name *", "Customer Phone", "Subtotal", "Discount", "Tax (%)", "Grand Total",
                                            "Payment Method *"}
                             << "Complete Sale";
        QTest::newRow("library") << BusinessKind::Library << "LibraryCreateSalesScreen"
                                 << QStringList{"Customer name *", "Phone (optional)", "Sale date", "Discount (₹)", "Tax (%)",
                                                "Payment method", "Sale notes (optional)", "Item name *", "Qty", "Unit price (₹)",
                                                "Item note (optional)"}
                                 << "Complete sale";
        QTest::newRow("hotel") << BusinessKind::Hotel << "SalesPage"
                               << QStringList{"Customer Name *", "Phone Number (optional)", "Email (optional)", "Subtotal (₹)", "Tax (₹)",
                                              "Discount (₹)", "Total Amount (₹)", "Payment Method *", "Unit Price (₹) *", "Total (₹)"}
                               << "Complete Sale";
    }
    void formsSpeakTheirKindsWords()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QStringList, labels);
        QFETCH(QString, complete);
        Counter c(kind);
        auto *page = c.app.open<CounterSalePage>(screen, kind);
        QVERIFY(page);
        QStringList seen;
        for (FormField *f : page->findChildren<FormField *>())
            seen.append(f->labelText());
        for (const QString &label : labels)
            QVERIFY2(seen.contains(label), qPrintable(label + QStringLiteral(" not in ") + seen.join(", ")));
        QCOMPARE(page->completeButton()->text(), complete);
        // The hotel chooses no payment method for the user and can empty its form at once.
        if (kind == BusinessKind::Hotel) {
            QCOMPARE(page->methodBox()->currentIndex(), -1);
            QCOMPARE(page->methodBox()->placeholderText(), QStringLiteral("Select Method"));
            QVERIFY(page->resetButton());
            QCOMPARE(page->findChild<PageHeader *>()->titleLabel()->text(), QStringLiteral("Sales Transaction"));
        } else {
            QVERIFY(!page->resetButton());
        }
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
        // A quantity above the stock stands, said under it, and the sale is refused until mended.
        page->quantityBox(0)->setValue(99);
        QCOMPARE(page->quantityBox(0)->value(), 99);
        QVERIFY(page->findChild<QLabel *>(QStringLiteral("overStock_0"))->isVisibleTo(page));
        page->customerEdit()->setText(QStringLiteral("A"));
        QCOMPARE(page->problem(), QStringLiteral("Only 3 of Creatine in stock"));
        page->quantityBox(0)->setValue(firstQuantity);
        if (sameItemTwice) {
            page->addLine();
            QVERIFY(choose(page, 1, "Creatine"));
            page->quantityBox(1)->setValue(2);
        }
        // The gym's inputs keep the kit's edged boxes.
        QVERIFY(!page->customerEdit()->parentWidget()->property("softBox").toBool());
        page->customerEdit()->setText(customer);
        page->discountEdit()->setText(discount);
        page->taxEdit()->setText(tax);
        QCOMPARE(page->problem(), problem);
        if (!problem.isEmpty())
            refusedOnComplete(c, page, problem);
    }

    // A discount above the subtotal is refused under its field as it is
    // typed, and no grand total is shown as if it were taken; a discount
    // within the subtotal shows its total again.
    void discountRefusedWhereTyped()
    {
        Counter c(BusinessKind::Gym);
        c.item("Creatine", 3, 800);
        auto *page = c.app.open<CounterSalePage>("CreateProductSaleScreen", BusinessKind::Gym);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 1; }));
        QVERIFY(choose(page, 0, "Creatine"));
        FormField *discount = page->field(QStringLiteral("discount"));
        QVERIFY(discount);
        page->discountEdit()->setText(QStringLiteral("801"));
        c.app.settle();
        QCOMPARE(discount->error(), QStringLiteral("Discount cannot be more than the subtotal"));
        QCOMPARE(page->shownTotal(), QStringLiteral("—"));
        QVERIFY(errorOnShow(discount, page));
        page->discountEdit()->setText(QStringLiteral("800"));
        c.app.settle();
        QCOMPARE(discount->error(), QString());
        QCOMPARE(page->shownTotal(), QStringLiteral("0.00"));
        // A line more lifts the subtotal above the discount typed before.
        page->discountEdit()->setText(QStringLiteral("900"));
        QVERIFY(!discount->error().isEmpty());
        page->quantityBox(0)->setValue(2);
        QCOMPARE(discount->error(), QString());
        QCOMPARE(page->shownTotal(), QStringLiteral("700.00"));
    }

    // The gym's quantity keeps what is typed: a number above the stock is
    // said under the field and refused, never cut to fewer digits; an erased
    // or negative quantity counts as none rather than the last number.
    void gymQuantityKeepsWhatIsTyped_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("overStock");
        QTest::addColumn<QString>("problem");
        QTest::newRow("above the stock") << "20" << "20" << "Only 15 in stock" << "Only 15 of Yoga mat in stock";
        QTest::newRow("far above the stock") << "99" << "99" << "Only 15 in stock" << "Only 15 of Yoga mat in stock";
        QTest::newRow("the whole stock") << "15" << "15" << "" << "";
        QTest::newRow("erased") << "" << "" << "" << "Quantity must be 1 or more";
        QTest::newRow("negative") << "-2" << "-2" << "" << "Quantity must be 1 or more";
        QTest::newRow("zero") << "0" << "0" << "" << "Quantity must be 1 or more";
    }
    void gymQuantityKeepsWhatIsTyped()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, overStock);
        QFETCH(QString, problem);
        Counter c(BusinessKind::Gym);
        c.item("Yoga mat", 15, 650);
        auto *page = c.app.open<CounterSalePage>("CreateProductSaleScreen", BusinessKind::Gym);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 1; }));
        auto *typed = page->quantityBox(0)->findChild<QLineEdit *>();
        QVERIFY(typed);
        // The 1 it counts is the 1 it shows, before and after the choice.
        QCOMPARE(typed->text(), QStringLiteral("1"));
        QVERIFY(choose(page, 0, "Yoga mat"));
        QCOMPARE(typed->text(), QStringLiteral("1"));
        QCOMPARE(page->quantityBox(0)->value(), 1);
        page->customerEdit()->setText("Asha");
        page->quantityBox(0)->setValue(4);
        page->quantityBox(0)->setFocus();
        QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(typed, Qt::Key_Backspace);
        QTest::keyClicks(typed, keys);
        page->priceEdit(0)->setFocus(); // leaving the box keeps the text
        QCOMPARE(typed->text(), text);
        auto *note = page->findChild<QLabel *>(QStringLiteral("overStock_0"));
        QVERIFY(note);
        QCOMPARE(note->isVisibleTo(page), !overStock.isEmpty());
        if (!overStock.isEmpty())
            QCOMPARE(note->text(), overStock);
        QCOMPARE(page->problem(), problem);
        const int counted = problem.isEmpty() || !overStock.isEmpty() ? text.toInt() : 0;
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("lineTotal_0"))->text(), MoneyText::twoDecimals(qint64(counted) * 65000));
        if (!problem.isEmpty())
            refusedOnComplete(c, page, problem);
    }

    // A tax percentage above 100 and a discount above the subtotal: the gym
    // refuses them under their fields as they are typed (the preview shows no
    // grand total that leaves them out); the library's desk takes them as 100
    // and as the subtotal, shows the totals so and sends them so.
    void discountAndTaxBeyondTheirRange_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("fine");
        QTest::newRow("gym") << int(BusinessKind::Gym) << "944.00";
        QTest::newRow("library") << int(BusinessKind::Library) << "₹944.00";
    }
    void discountAndTaxBeyondTheirRange()
    {
        QFETCH(int, kind);
        QFETCH(QString, fine);
        const auto business = BusinessKind(kind);
        Counter c(business);
        c.item("Creatine", 3, 800);
        const bool gym = business == BusinessKind::Gym;
        auto *page = c.app.open<CounterSalePage>(gym ? "CreateProductSaleScreen" : "LibraryCreateSalesScreen", business);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 1; }));
        if (gym) {
            QVERIFY(choose(page, 0, "Creatine"));
        } else {
            SalePickerSheet *sheet = page->basket()->openPicker();
            QVERIFY(sheet && sheet->choose(0));
            QCOMPARE(page->basket()->addLine(), QString());
        }
        FormField *tax = page->field(QStringLiteral("tax"));
        FormField *discount = page->field(QStringLiteral("discount"));
        QVERIFY(tax && discount);
        for (const QString typed : {QStringLiteral("150"), QStringLiteral("100.01")}) {
            page->taxEdit()->setText(typed);
            c.app.settle();
            if (gym) {
                QCOMPARE(tax->error(), QStringLiteral("Tax must be a number from 0 to 100"));
                QCOMPARE(page->shownTotal(), QStringLiteral("—"));
                QVERIFY(errorOnShow(tax, page));
            } else {
                QCOMPARE(tax->error(), QString());
                QCOMPARE(page->shownTotal(), QStringLiteral("₹1600.00")); // 800 and its 100 %
            }
        }
        page->taxEdit()->setText(QStringLiteral("18"));
        c.app.settle();
        QCOMPARE(tax->error(), QString());
        QCOMPARE(page->shownTotal(), fine);
        if (gym)
            return;
        // The sale's notes two lines high.
        auto *notes = page->findChild<QPlainTextEdit *>(QStringLiteral("notes"));
        QVERIFY(notes);
        const int line = notes->fontMetrics().lineSpacing();
        QVERIFY2(notes->height() < 3 * line + 2 * notes->document()->documentMargin() + 2 * notes->frameWidth() + 1,
                 qPrintable(QStringLiteral("%1 px for lines of %2").arg(notes->height()).arg(line)));
        page->taxEdit()->setText(QStringLiteral("150"));
        page->discountEdit()->setText(QStringLiteral("99999.99"));
        c.app.settle();
        QCOMPARE(discount->error(), QString());
        QCOMPARE(page->shownTotal(), QStringLiteral("₹800.00")); // the tax alone
        const QStringList rows = page->totalRows();
        QVERIFY2(rows.contains(QStringLiteral("Discount - ₹800.00")) && rows.contains(QStringLiteral("Tax (100.00%) ₹800.00")),
                 qPrintable(rows.join(" | ")));
        page->customerEdit()->setText(QStringLiteral("Asha"));
        QCOMPARE(page->problem(), QString());
        c.app.click(page->completeButton());
        QVERIFY(c.app.waitFor([&] { return c.records().list(c.owner, tessa::backend::RecordKinds::sale).size() == 1; }));
        const QJsonObject stored = c.records().list(c.owner, tessa::backend::RecordKinds::sale).first().data;
        QCOMPARE(stored.value("discount").toVariant().toDouble(), 800.0);
        QCOMPARE(stored.value("tax_percentage").toVariant().toDouble(), 100.0);
    }

    // A sale whose sending got no answer in time may be stored: the form
    // says so, and asks before it is sent again; Cancel sends nothing. The
    // time-out comes long after the press, the user by then scrolled back
    // up the form: nothing moves, the message says it, and the note is
    // there by the button once scrolled to.
    void timedOutSaleAsksBeforeSendingAgain()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        ScriptedServer &server = app.server();
        server.on("POST", "/institute/get_inventory_products1",
                  ScriptedServer::json(200, R"({"success":true,"products":[{"id":4,"product_name":"Creatine","quantity":3,"price":"800"}]})"));
        server.on("POST", "/institute/submit_sale1", [](const ScriptedServer::Request &) {
            ScriptedServer::Reply silent;
            silent.silent = true;
            return silent;
        });
        auto *page = app.open<CounterSalePage>("CreateProductSaleScreen", BusinessKind::Gym);
        QVERIFY(page && app.waitFor([&] { return page->stock().size() == 1; }));
        QVERIFY(choose(page, 0, "Creatine"));
        page->customerEdit()->setText(QStringLiteral("Meera"));
        PressedPlace::scrollToTheEnd(page->completeButton());
        app.settle();
        VERIFY_SEEN(page->completeButton());
        app.click(page->completeButton());
        QScrollArea *scroll = PressedPlace::scrollOf(page->completeButton());
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(0);
        app.settle();
        const PressedPlace lookedAt(page->customerEdit());
        // Stored meanwhile, the back end holds one less.
        server.on("POST", "/institute/get_inventory_products1",
                  ScriptedServer::json(200, R"({"success":true,"products":[{"id":4,"product_name":"Creatine","quantity":2,"price":"800"}]})"));
        QVERIFY(app.waitFor([&] { return page->isUnanswered(); }));
        QCOMPARE(server.requestsTo("/institute/submit_sale1").size(), 1);
        VERIFY_SNACK_SEEN(app, QStringLiteral(
            "Connection timeout. The sale may have been saved: check the sales list before sending it again."));
        // The stock is asked again; the line keeps its item.
        QVERIFY(app.waitFor([&] { return server.requestsTo("/institute/get_inventory_products1").size() == 2 && page->stock().size() == 1
                                         && page->stock().first().stock == 2; }));
        QCOMPARE(page->draft().lines.size(), 1);
        QCOMPARE(page->draft().lines.first().item.name, QStringLiteral("Creatine"));
        QVERIFY2(lookedAt.moved().isEmpty(), qPrintable(lookedAt.moved()));
        QVERIFY(page->unansweredNote()->isVisible());
        QVERIFY(!AppHarness::unseen(page->unansweredNote()).isEmpty()); // where it is, out of sight
        // The note stays over the form once the message has gone, by the button.
        app.advance(10000);
        QVERIFY2(lookedAt.moved().isEmpty(), qPrintable(lookedAt.moved()));
        PressedPlace::scrollToTheEnd(page->completeButton());
        app.settle();
        VERIFY_SEEN(page->completeButton());
        VERIFY_SEEN(page->unansweredNote());
        QVERIFY(page->unansweredNote()->text().contains(QLatin1String("may have been saved")));
        // The form keeps what was typed, so nothing need be typed again.
        QCOMPARE(page->customerEdit()->text(), QStringLiteral("Meera"));

        app.click(page->completeButton());
        auto dialog = [&]() -> QWidget * {
            for (QWidget *d : app.window()->findChildren<QWidget *>(QStringLiteral("saleAgainDialog")))
                if (d->isVisible())
                    return d;
            return nullptr;
        };
        QVERIFY(app.waitFor([&] { return dialog() != nullptr; }));
        app.click(dialog()->findChild<QPushButton *>(QStringLiteral("saleAgainCancel")));
        app.settle();
        QCOMPARE(server.requestsTo("/institute/submit_sale1").size(), 1);

        // Confirmed, it goes again.
        app.click(page->completeButton());
        QVERIFY(app.waitFor([&] { return dialog() != nullptr; }));
        server.on("POST", "/institute/submit_sale1", ScriptedServer::json(200, R"({"success":true,"sale_id":9})"));
        app.click(dialog()->findChild<QPushButton *>(QStringLiteral("saleAgainConfirm")));
        QVERIFY(app.waitFor([&] { return server.requestsTo("/institute/submit_sale1").size() == 2 && !page->isUnanswered(); }));
        QVERIFY(page->unansweredNote()->isHidden());
    }

    // A later attempt answered with a refusal: the note no longer says the
    // last attempt got no answer, yet the earlier one may be stored, so it
    // stays, in words that say so, and the next press still asks.
    void refusedAttemptKeepsTheNoteInItsWords()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        ScriptedServer &server = app.server();
        server.on("POST", "/institute/librarycreatesales_items", ScriptedServer::json(200, R"({"success":true,"inventory_items":[],"books":[]})"));
        server.on("POST", "/institute/librarycreatesales", [](const ScriptedServer::Request &) {
            ScriptedServer::Reply silent;
            silent.silent = true;
            return silent;
        });
        auto *page = app.open<CounterSalePage>("LibraryCreateSalesScreen", BusinessKind::Library);
        QVERIFY(page);
        SaleBasket *basket = page->basket();
        basket->selectSource(QStringLiteral("custom"));
        basket->nameEdit()->setText(QStringLiteral("Bookmark"));
        basket->priceEdit()->setText(QStringLiteral("25"));
        QCOMPARE(basket->addLine(), QString());
        page->customerEdit()->setText(QStringLiteral("Asha Rao"));
        PressedPlace::scrollToTheEnd(page->completeButton());
        app.settle();
        const PressedPlace pressed(page->completeButton());
        app.click(page->completeButton());
        QVERIFY(app.waitFor([&] { return page->isUnanswered(); }));
        app.advance(10000);
        QVERIFY2(pressed.moved().isEmpty(), qPrintable(pressed.moved()));
        VERIFY_SEEN(page->unansweredNote());
        QVERIFY(page->unansweredNote()->text().startsWith(QLatin1String("The last attempt got no answer")));

        const auto again = [&]() -> QWidget * {
            for (QWidget *d : app.window()->findChildren<QWidget *>(QStringLiteral("saleAgainDialog")))
                if (d->isVisible())
                    return d;
            return nullptr;
        };
        // Sent again, and refused: that attempt was answered.
        server.on("POST", "/institute/librarycreatesales", ScriptedServer::json(500, R"({"success":false,"error":"Database busy"})"));
        app.click(page->completeButton());
        QVERIFY(app.waitFor([&] { return again() != nullptr; }));
        app.click(again()->findChild<QPushButton *>(QStringLiteral("saleAgainConfirm")));
        QVERIFY(app.waitFor([&] { return server.requestsTo("/institute/librarycreatesales").size() == 2; }));
        VERIFY_SNACK_SEEN(app, QStringLiteral("Database busy"));
        app.advance(10000);
        QVERIFY(page->isUnanswered());
        VERIFY_SEEN(page->unansweredNote());
        const QString note = page->unansweredNote()->text();
        QVERIFY2(note.startsWith(QLatin1String("An earlier attempt got no answer, so this sale may have been saved already.")), qPrintable(note));
        // The question says the same, and Cancel sends nothing.
        app.click(page->completeButton());
        QVERIFY(app.waitFor([&] { return again() != nullptr; }));
        QCOMPARE(again()->findChild<QLabel *>(QStringLiteral("saleAgainText"))->text(), note);
        app.click(again()->findChild<QPushButton *>(QStringLiteral("saleAgainCancel")));
        app.settle();
        QCOMPARE(server.requestsTo("/institute/librarycreatesales").size(), 2);
        // A sale that is then recorded takes the note away with the form.
        server.on("POST", "/institute/librarycreatesales",
                  ScriptedServer::json(200, R"({"success":true,"sale":{"id":5,"customer_name":"Asha Rao","items":[]}})"));
        app.click(page->completeButton());
        QVERIFY(app.waitFor([&] { return again() != nullptr; }));
        app.click(again()->findChild<QPushButton *>(QStringLiteral("saleAgainConfirm")));
        QVERIFY(app.waitFor([&] { return !page->isUnanswered(); }));
        QVERIFY(page->unansweredNote()->isHidden());
        QCOMPARE(page->unansweredNote()->text(), CounterSalePage::unansweredText());
    }

    // The hotel's page is its loading screen, bar and all, until the first
    // stock load ends, however it ends; the form then, the failure said.
    void hotelWaitsOnItsLoadingScreen()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/process_sales_mobile1", [](const ScriptedServer::Request &) {
            ScriptedServer::Reply silent;
            silent.silent = true;
            return silent;
        });
        auto *page = app.open<CounterSalePage>("SalesPage", BusinessKind::Hotel);
        QVERIFY(page);
        app.settle();
        QWidget *cover = page->startScreen();
        QVERIFY(cover);
        VERIFY_SEEN(cover);
        QCOMPARE(cover->geometry(), page->rect());
        QCOMPARE(cover->findChild<QLabel *>(QStringLiteral("startScreenProduct"))->text(), QStringLiteral("tessarivolund"));
        QCOMPARE(cover->findChild<QLabel *>(QStringLiteral("startScreenTitle"))->text(), QStringLiteral("Sales Transaction"));
        QVERIFY(!cover->findChild<QLabel *>(QStringLiteral("startScreenWords")));
        const QWidget *loading = page->findChild<QWidget *>(QStringLiteral("loadingStock"));
        QVERIFY(!loading || !loading->isVisibleTo(page));
        app.advance(16000);
        QVERIFY(app.waitFor([&] { return page->startScreen() == nullptr; }));
        VERIFY_SNACK_SEEN(app, QStringLiteral("Error loading inventory items"));
        VERIFY_SEEN(page->customerEdit());
    }

    // Letters typed into an amount are never kept: the field holds the number typed before them.
    void amountsKeepOnlyANumber()
    {
        Counter c(BusinessKind::Gym);
        auto *page = c.app.open<CounterSalePage>("CreateProductSaleScreen", BusinessKind::Gym);
        QVERIFY(page);
        page->discountEdit()->clear();
        page->discountEdit()->setFocus();
        QTest::keyClicks(page->discountEdit(), "12a.5x67");
        QCOMPARE(page->discountEdit()->text(), QStringLiteral("12.56"));
    }

    // An item with nothing in stock is offered but cannot be chosen, drawn
    // greyed with "Out of stock" at its end (at the hotel and the gym);
    // scrolling the form over a drop-down it has not entered changes nothing.
    void emptyStockCannotBeChosen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("gym") << int(BusinessKind::Gym);
        QTest::newRow("hotel") << int(BusinessKind::Hotel);
    }
    void emptyStockCannotBeChosen()
    {
        QFETCH(int, kind);
        const auto business = BusinessKind(kind);
        Counter c(business);
        c.item("Sold out bar", 0, 50);
        c.item("Shaker", 2, 120);
        auto *page = c.app.open<CounterSalePage>(business == BusinessKind::Gym ? "CreateProductSaleScreen" : "SalesPage", business);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 2; }));
        QComboBox *box = page->itemBox(0);
        auto *model = qobject_cast<QStandardItemModel *>(box->model());
        QVERIFY(model);
        int off = -1, on = -1;
        for (int i = 1; i < box->count(); ++i) {
            const bool soldOut = box->itemText(i).contains("Sold out");
            QCOMPARE(model->item(i)->isEnabled(), !soldOut);
            (soldOut ? off : on) = i;
        }
        QVERIFY(off > 0 && on > 0);
        if (business == BusinessKind::Hotel)
            QCOMPARE(box->itemText(off), QStringLiteral("Sold out bar (0 pcs)"));
        QCOMPARE(model->item(off)->toolTip(), QStringLiteral("Out of stock"));
        // As painted in the open list: the words greyed, and red words at its end alone.
        box->showPopup();
        c.app.settle();
        QAbstractItemView *view = box->view();
        QVERIFY(view->isVisible());
        const QImage drawn = view->viewport()->grab().toImage();
        const auto darkest = [&](const QRect &r) {
            int least = 255 * 3;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor p = drawn.pixelColor(x, y);
                    least = qMin(least, p.red() + p.green() + p.blue());
                }
            return least;
        };
        const auto redInk = [&](const QRect &r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor p = drawn.pixelColor(x, y);
                    n += p.red() > 150 && p.green() < 110 && p.blue() < 110;
                }
            return n;
        };
        const QRect offRow = view->visualRect(model->index(off, 0)), onRow = view->visualRect(model->index(on, 0));
        const auto start = [](const QRect &r) { return r.adjusted(0, 0, -r.width() / 2, 0); };
        const auto end = [](const QRect &r) { return r.adjusted(r.width() - 120, 0, 0, 0); };
        QVERIFY2(darkest(start(offRow)) > darkest(start(onRow)) + 150,
                 qPrintable(QStringLiteral("%1 vs %2").arg(darkest(start(offRow))).arg(darkest(start(onRow)))));
        QVERIFY(redInk(end(offRow)) > 20);
        QCOMPARE(redInk(end(onRow)), 0);
        box->hidePopup();
        c.app.settle();
        const auto wheelOver = [](QWidget *box, int delta = -120) {
            QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
        };
        const int before = page->methodBox()->currentIndex();
        wheelOver(page->methodBox());
        QCOMPARE(page->methodBox()->currentIndex(), before);
        // Nor over an item chosen a moment ago, its box still holding the focus.
        QVERIFY(choose(page, 0, "Shaker"));
        c.app.window()->activateWindow();
        box->setFocus();
        QVERIFY(c.app.waitFor([&] { return box->hasFocus(); }));
        const int chosen = box->currentIndex();
        wheelOver(box, 120); // up: towards an entry it could take
        QCOMPARE(box->currentIndex(), chosen);
    }

    // The hotel: the payment method must be chosen, each row's price must be
    // above 0 and its quantity typed (said with the row's number), the only
    // row kept, and "Reset Form" empties it all (the quantity too),
    // the subtotal and total left empty (not 0.00) until something is typed.
    // Over the form the product's logo and name in purple; "Add Item" green.
    void hotelFormRefusesAndResets()
    {
        Counter c(BusinessKind::Hotel);
        c.item("Towel", 12, 0);
        auto *page = c.app.open<CounterSalePage>("SalesPage", BusinessKind::Hotel);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 1; }));
        QCOMPARE(page->itemBox(0)->itemText(1), QStringLiteral("Towel (12 pcs)"));
        auto *subtotal = page->findChild<QLineEdit *>(QStringLiteral("subtotal"));
        QVERIFY(subtotal);
        QCOMPARE(subtotal->text(), QString());
        QCOMPARE(page->shownTotal(), QString());
        auto *name = page->findChild<QLabel *>(QStringLiteral("productName"));
        auto *logo = page->findChild<QWidget *>(QStringLiteral("productLogo"));
        QVERIFY(name && logo);
        QCOMPARE(name->text(), QStringLiteral("tessarivolund"));
        // A 40 square rounded by 8: filled near its corner, where a disc is not.
        QCOMPARE(logo->size(), QSize(40, 40));
        const QImage logoDrawn = logo->grab().toImage();
        QVERIFY(logoDrawn.pixelColor(4, 4).alpha() > 200);
        QVERIFY(logoDrawn.pixelColor(logoDrawn.width() - 5, logoDrawn.height() - 5).alpha() > 200);
        VERIFY_SEEN(name);
        QCOMPARE(name->palette().color(QPalette::WindowText), QColor(0x6A11CB));
        auto *add = page->findChild<QPushButton *>(QStringLiteral("addLine"));
        QVERIFY(add);
        QVERIFY(c.app.waitFor([&] { return add->isVisible() && add->width() > 20; }));
        const QImage addDrawn = add->grab().toImage();
        QCOMPARE(addDrawn.pixelColor(addDrawn.width() - 6, addDrawn.height() / 2), QColor(0x28, 0xA7, 0x45));
        // A second row brings the first its remove button; its fields stay put.
        const int firstRowAt = page->itemBox(0)->mapTo(page, QPoint()).y();
        c.app.click(add);
        c.app.settle();
        QCOMPARE(page->lineCount(), 2);
        QCOMPARE(page->itemBox(0)->mapTo(page, QPoint()).y(), firstRowAt);
        page->rows()->removeRow(1);
        c.app.settle();
        // The customer's inputs white rounded boxes without an edge, a mark at their start.
        auto *customerField = qobject_cast<FormField *>(page->customerEdit()->parentWidget());
        QVERIFY(customerField && customerField->property("softBox").toBool());
        QVERIFY(customerField->control()->graphicsEffect());
        const QList<QAction *> marks = page->customerEdit()->actions();
        QVERIFY(std::any_of(marks.cbegin(), marks.cend(), [](QAction *a) { return a->objectName() == QLatin1String("leadingMark"); }));
        page->customerEdit()->setText("Guest");
        QCOMPARE(page->problem(), QStringLiteral("Payment Method is required"));
        page->methodBox()->activated(page->methodBox()->findText("Cash"));
        QCOMPARE(page->problem(), QStringLiteral("Please select an item for item #1"));
        // A row's quantity is empty until typed, also once its item is chosen.
        QCOMPARE(page->quantityBox(0)->text(), QString());
        QVERIFY(choose(page, 0, "Towel"));
        QCOMPARE(page->quantityBox(0)->text(), QString());
        QCOMPARE(page->problem(), QStringLiteral("Please enter a valid quantity for item #1"));
        // The only row stays, said so.
        page->rows()->removeRow(0);
        QCOMPARE(page->lineCount(), 1);
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("At least one item is required"));
        page->quantityBox(0)->findChild<QLineEdit *>()->setText("1");
        page->addLine();
        QCOMPARE(page->quantityBox(1)->text(), QString());
        QVERIFY(choose(page, 1, "Towel"));
        page->quantityBox(1)->findChild<QLineEdit *>()->setText("1");
        QCOMPARE(page->quantityBox(1)->value(), 1);
        page->priceEdit(0)->setText("150");
        QCOMPARE(page->problem(), QStringLiteral("Please enter a valid price for item #2"));
        page->priceEdit(1)->setText("0");
        QCOMPARE(page->problem(), QStringLiteral("Please enter a valid price for item #2"));
        page->priceEdit(1)->setText("50");
        page->taxEdit()->setText("18");
        page->discountEdit()->setText("20");
        QCOMPARE(page->shownTotal(), QStringLiteral("198.00")); // 150 + 50 + 18 - 20
        QCOMPARE(page->problem(), QString());
        QCOMPARE(subtotal->text(), QStringLiteral("200.00"));
        // Room between the tax and the discount below it, as the form opened.
        const auto taxToDiscount = [&] {
            c.app.settle();
            return page->discountEdit()->mapTo(page, QPoint()).y() - page->taxEdit()->mapTo(page, QPoint()).y();
        };
        const int freshGap = taxToDiscount();
        // A tax that is no amount stays as typed, counts as 0, and is said
        // under its field and at Complete Sale, which sends nothing.
        page->taxEdit()->setText("12a");
        QCOMPARE(page->taxEdit()->text(), QStringLiteral("12a"));
        QCOMPARE(page->shownTotal(), QStringLiteral("180.00"));
        FormField *tax = page->field(QStringLiteral("tax"));
        QVERIFY(tax);
        QCOMPARE(tax->error(), QStringLiteral("Enter a valid tax"));
        c.app.click(page->completeButton());
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Enter a valid tax"));
        QVERIFY(c.noSaleStored());
        page->taxEdit()->setText("18");
        QCOMPARE(tax->error(), QString());
        // Rows stand as cards, each removed by its red minus.
        QCOMPARE(page->findChildren<QWidget *>(QStringLiteral("lineCard")).size(), 2);
        QVERIFY(page->findChild<QPushButton *>(QStringLiteral("removeLine_1"))->text().isEmpty());
        QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("removeLine_1"))->toolTip(), QStringLiteral("Remove"));
        c.app.click(page->resetButton());
        QCOMPARE(page->lineCount(), 1);
        QCOMPARE(page->quantityBox(0)->text(), QString());
        QCOMPARE(subtotal->text(), QString());
        QCOMPARE(page->shownTotal(), QString());
        // The message once said under the tax leaves no blank line behind.
        QCOMPARE(taxToDiscount(), freshGap);
        page->priceEdit(0)->setText("5");
        QCOMPARE(subtotal->text(), QStringLiteral("0.00")); // typed: worked out, though no item yet
        page->priceEdit(0)->clear();
        QCOMPARE(page->customerEdit()->text(), QString());
        QCOMPARE(page->methodBox()->currentIndex(), -1);
        QCOMPARE(page->taxEdit()->text(), QString());
        QCOMPARE(page->itemBox(0)->currentIndex(), 0);
        QVERIFY(c.noSaleStored());
    }

    // A hotel row's quantity, unit price and total stand abreast once its
    // card is wider than 350 and they keep their labels, hints and a total
    // of up to a lakh whole there (in the face the desktop gives the
    // fields); stacked up to that.
    void hotelRowFieldsAbreastPastTheirCard_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("abreast");
        // The card is the window less 86: 350 wide at a 436 window. Just past
        // it the three need a few more than the card's 327 inside.
        for (const int w : {360, 430, 436, 437, 440, 460, 520, 600, 700, 1280})
            QTest::newRow(qPrintable(QString::number(w))) << w << (w >= 460);
    }
    void hotelRowFieldsAbreastPastTheirCard()
    {
        QFETCH(int, window);
        QFETCH(bool, abreast);
        const DesktopFace face;
        Counter c(BusinessKind::Hotel);
        c.item("Towel", 12, 0);
        c.app.resize({window, 800});
        auto *page = c.app.open<CounterSalePage>("SalesPage", BusinessKind::Hotel);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 1; }));
        c.app.settle();
        auto *card = page->findChild<QWidget *>(QStringLiteral("lineCard"));
        QVERIFY(card);
        QVERIFY2((card->width() > 350) == (window >= 437), qPrintable(QStringLiteral("card %1 wide").arg(card->width())));
        const auto at = [page](QWidget *w) { return w->mapTo(page, QPoint()); };
        QWidget *quantity = page->quantityBox(0), *price = page->priceEdit(0);
        QWidget *total = page->findChild<QLineEdit *>(QStringLiteral("lineTotal_0"));
        QVERIFY(total);
        if (abreast) {
            QCOMPARE(at(price).y(), at(quantity).y());
            QCOMPARE(at(total).y(), at(quantity).y());
            QVERIFY(at(quantity).x() + quantity->width() < at(price).x());
            QVERIFY(at(price).x() + price->width() < at(total).x());
        } else {
            QVERIFY(at(price).y() > at(quantity).y() + quantity->height());
            QVERIFY(at(total).y() > at(price).y() + price->height());
        }
        VERIFY_TEXTS_WHOLE(c.app);
    }

    // The hotel's quantity takes keys before its item is chosen and keeps
    // the text as typed: what is no whole number counts as 0; one above the
    // item's stock (12) stands, is said under the field and refused.
    void hotelQuantityKeepsWhatIsTyped_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("itemFirst");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("overStock");
        QTest::addColumn<QString>("problem");
        const QString badQuantity = QStringLiteral("Please enter a valid quantity for item #1");
        const QString over = QStringLiteral("Only 12 of Towel in stock");
        QTest::newRow("no item yet") << "7" << false << "7" << 7 << "" << "";
        QTest::newRow("past the stock, no item yet") << "40" << false << "40" << 40 << "Only 12 in stock" << over;
        QTest::newRow("past the stock") << "40" << true << "40" << 40 << "Only 12 in stock" << over;
        QTest::newRow("just past the stock") << "13" << true << "13" << 13 << "Only 12 in stock" << over;
        QTest::newRow("the whole stock") << "12" << true << "12" << 12 << "" << "";
        QTest::newRow("a fraction") << "2.5" << true << "2.5" << 0 << "" << badQuantity;
        QTest::newRow("a fraction, no item yet") << "2.5" << false << "2.5" << 0 << "" << badQuantity;
        QTest::newRow("negative") << "-3" << true << "-3" << 0 << "" << badQuantity;
        QTest::newRow("blanks round it") << " 3 " << true << " 3 " << 3 << "" << "";
    }
    void hotelQuantityKeepsWhatIsTyped()
    {
        QFETCH(QString, keys);
        QFETCH(bool, itemFirst);
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QString, overStock);
        QFETCH(QString, problem);
        Counter c(BusinessKind::Hotel);
        c.item("Towel", 12, 0);
        auto *page = c.app.open<CounterSalePage>("SalesPage", BusinessKind::Hotel);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 1; }));
        if (itemFirst)
            QVERIFY(choose(page, 0, "Towel"));
        page->priceEdit(0)->setText("10");
        auto *typed = page->quantityBox(0)->findChild<QLineEdit *>();
        QVERIFY(typed);
        page->quantityBox(0)->setFocus();
        QTest::keyClicks(typed, keys);
        QCOMPARE(typed->text(), text);
        QCOMPARE(page->quantityBox(0)->value(), value);
        // Its total and the subtotal worked out with or without the item.
        auto *line = page->findChild<QLineEdit *>(QStringLiteral("lineTotal_0"));
        auto *subtotal = page->findChild<QLineEdit *>(QStringLiteral("subtotal"));
        QVERIFY(line && subtotal);
        QCOMPARE(line->text(), MoneyText::twoDecimals(qint64(value) * 1000));
        QCOMPARE(subtotal->text(), MoneyText::twoDecimals(qint64(value) * 1000));
        if (!itemFirst)
            QVERIFY(choose(page, 0, "Towel"));
        // Leaving the box keeps the text, and the number it counts.
        page->priceEdit(0)->setFocus();
        QCOMPARE(typed->text(), text);
        QCOMPARE(page->quantityBox(0)->value(), value);
        QCOMPARE(line->text(), MoneyText::twoDecimals(qint64(value) * 1000));
        auto *note = page->findChild<QLabel *>(QStringLiteral("overStock_0"));
        QVERIFY(note);
        QCOMPARE(note->isVisibleTo(page), !overStock.isEmpty());
        QCOMPARE(note->text(), overStock);
        page->customerEdit()->setText("Guest");
        page->methodBox()->activated(page->methodBox()->findText("Cash"));
        QCOMPARE(page->problem(), problem);
        if (!problem.isEmpty())
            refusedOnComplete(c, page, problem);
        // The form's reset empties it, whatever was typed.
        c.app.click(page->resetButton());
        QCOMPARE(page->quantityBox(0)->findChild<QLineEdit *>()->text(), QString());
    }

    // A refusal said under its field as it is typed (a tax, a discount above
    // the subtotal, a quantity above the stock) comes and goes in room kept
    // for it: nothing on the page moves, at the hotel's widths and the gym's.
    void messagesMoveNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("badTax");
        for (const int w : {1400, 700, 490, 380})
            QTest::newRow(qPrintable(QStringLiteral("hotel %1").arg(w))) << int(BusinessKind::Hotel) << w << "12a";
        for (const int w : {1280, 490})
            QTest::newRow(qPrintable(QStringLiteral("gym %1").arg(w))) << int(BusinessKind::Gym) << w << "150";
    }
    void messagesMoveNothing()
    {
        QFETCH(int, kind);
        QFETCH(int, window);
        QFETCH(QString, badTax);
        SaleAt at(BusinessKind(kind), window);
        QVERIFY(at.page);
        Counter &c = at.c;
        CounterSalePage *page = at.page;
        const bool hotel = at.hotel;
        QVERIFY(choose(page, 0, "Towel"));
        if (hotel)
            page->priceEdit(0)->setText("10");
        auto *quantity = page->quantityBox(0)->findChild<QLineEdit *>();
        quantity->setText("1");
        c.app.settle();
        StillPlaces still;
        still.take(page);
        FormField *tax = page->field(QStringLiteral("tax"));
        FormField *discount = page->field(QStringLiteral("discount"));
        auto *overStock = page->findChild<QLabel *>(QStringLiteral("overStock_0"));
        QVERIFY(tax && discount && overStock);
        const auto unmoved = [&](const char *after) {
            c.app.settle();
            const QStringList moved = still.moved();
            return moved.isEmpty() ? QString() : QStringLiteral("after %1: %2").arg(QLatin1String(after), moved.join(QStringLiteral("; ")));
        };
        page->taxEdit()->setText(badTax);
        QString why = unmoved("the tax");
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(!tax->error().isEmpty() && errorOnShow(tax, page));
        page->discountEdit()->setText("999");
        why = unmoved("the discount");
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(discount->error(), QStringLiteral("Discount cannot be more than the subtotal"));
        QVERIFY(errorOnShow(discount, page));
        quantity->setText("40");
        why = unmoved("the quantity");
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(overStock->text(), QStringLiteral("Only 12 in stock"));
        VERIFY_SEEN(overStock);
        // Every message whole where it is said.
        VERIFY_TEXTS_WHOLE(c.app);
        // Mended, each goes, and nothing moves back.
        page->taxEdit()->clear();
        page->discountEdit()->clear();
        quantity->setText("2");
        why = unmoved("mending them");
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QVERIFY(tax->error().isEmpty() && discount->error().isEmpty() && !overStock->isVisible());
    }

    // Every hint of the hotel's form whole at every width, measured in the
    // face the desktop gives the fields (wider than the offscreen default,
    // which hid "Enter phone num…" and "Enter qua…" at 490), and seen whole
    // in what the field paints. 440 to 489 hold the row's three inputs
    // abreast in their narrowest cards; they stack from 436 down.
    void hotelHintsWholeAtEveryWidth_data()
    {
        QTest::addColumn<int>("window");
        for (const int w : {1400, 700, 560, 490, 489, 470, 450, 440, 437, 436, 421, 420, 380})
            QTest::newRow(qPrintable(QString::number(w))) << w;
    }
    void hotelHintsWholeAtEveryWidth()
    {
        QFETCH(int, window);
        const DesktopFace face;
        SaleAt at(BusinessKind::Hotel, window);
        QVERIFY(at.page);
        at.c.app.settle();
        // The room the line edit draws its line in: its contents less the
        // text margins and 26 for each mark at its start.
        const auto roomOf = [](QLineEdit *edit) {
            QStyleOptionFrame opt;
            opt.initFrom(edit);
            opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
            QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit).marginsRemoved(edit->textMargins());
            for (const QAction *a : edit->actions())
                if (a->isVisible() && a->objectName() == QStringLiteral("leadingMark"))
                    room.setLeft(room.left() + 26);
            return room;
        };
        QStringList cut;
        int measured = 0;
        for (QLineEdit *edit : at.page->findChildren<QLineEdit *>()) {
            if (!edit->isVisibleTo(at.page) || edit->placeholderText().isEmpty() || !edit->text().isEmpty())
                continue;
            QVERIFY2(QFontInfo(edit->font()).family() == face.face.family(), qPrintable(QFontInfo(edit->font()).family()));
            ++measured;
            const QRect room = roomOf(edit);
            // Cut as the line edit cuts it: elided to its line, 2 in from each side.
            const QFontMetrics fm(edit->font());
            const int needed = fm.horizontalAdvance(edit->placeholderText());
            if (fm.elidedText(edit->placeholderText(), Qt::ElideRight, room.width() - 4) != edit->placeholderText())
                cut << QStringLiteral("\"%1\": %2 needed in %3").arg(edit->placeholderText()).arg(needed).arg(room.width() - 4);
            // As painted: the hint's ink as wide as the whole hint (an ellipsis
            // leaves it shorter).
            const auto [from, to] = inkColumns(edit->grab().toImage(), room);
            if (to < 0 || to - from + 1 < needed - 4)
                cut << QStringLiteral("\"%1\": painted from %2 to %3 in %4 to %5, %6 wide")
                           .arg(edit->placeholderText()).arg(from).arg(to).arg(room.left()).arg(room.right()).arg(needed);
        }
        // The customer's three, the row's quantity and price, tax, discount.
        QVERIFY2(measured >= 7, qPrintable(QString::number(measured)));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        // Their labels whole beside them too.
        VERIFY_TEXTS_WHOLE(at.c.app);
        // A row's total of near a lakh of rupees painted whole in its field.
        at.page->quantityBox(0)->setValue(99);
        at.page->priceEdit(0)->setText(QStringLiteral("999.99"));
        at.c.app.settle();
        QLineEdit *total = at.page->findChild<QLineEdit *>(QStringLiteral("lineTotal_0"));
        QVERIFY(total);
        QCOMPARE(total->text(), QStringLiteral("98999.01"));
        const auto [from, to] = inkColumns(total->grab().toImage(), roomOf(total).adjusted(2, 0, -2, 0));
        const int needed = QFontMetrics(total->font()).horizontalAdvance(total->text());
        QVERIFY2(to >= 0 && to - from + 1 >= needed - 4,
                 qPrintable(QStringLiteral("painted from %1 to %2, %3 wide").arg(from).arg(to).arg(needed)));
        // And the form no wider than its window for it: rows that cannot keep
        // all that abreast stack.
        auto *form = at.page->findChild<QScrollArea *>();
        QVERIFY(form && form->verticalScrollBar()->maximum() > 0);
        QCOMPARE(form->horizontalScrollBar()->maximum(), 0);
    }

    // The hotel's form takes the window's width less 16 round it, its cards
    // 20 apart, each under its title alone (18 bold in the hotel's purple,
    // no icon tile, no rule); the gym's keeps the kit's capped column and
    // headed cards.
    void formColumnAsEachKindDrawsIt_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("window");
        QTest::newRow("hotel 1400") << int(BusinessKind::Hotel) << 1400;
        QTest::newRow("hotel 700") << int(BusinessKind::Hotel) << 700;
        QTest::newRow("hotel 380") << int(BusinessKind::Hotel) << 380;
        QTest::newRow("gym 1400") << int(BusinessKind::Gym) << 1400;
    }
    void formColumnAsEachKindDrawsIt()
    {
        QFETCH(int, kind);
        QFETCH(int, window);
        SaleAt at(BusinessKind(kind), window);
        QVERIFY(at.page);
        CounterSalePage *page = at.page;
        at.c.app.settle();
        QList<SectionCard *> cards;
        for (SectionCard *card : page->findChildren<SectionCard *>())
            if (card->isVisible() && card->titleLabel())
                cards.append(card);
        std::sort(cards.begin(), cards.end(), [page](QWidget *a, QWidget *b) { return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y(); });
        QVERIFY(cards.size() >= 4);
        auto *scroll = page->findChild<QScrollArea *>();
        QVERIFY(scroll);
        const int room = scroll->viewport()->width();
        for (int i = 0; i < cards.size(); ++i) {
            SectionCard *card = cards[i];
            const QString name = card->titleLabel()->text();
            const int x = card->mapTo(scroll->viewport(), QPoint()).x();
            if (at.hotel) {
                QCOMPARE(x, 16);
                QCOMPARE(card->width(), room - 32);
                QVERIFY2(!card->findChild<QWidget *>(QStringLiteral("sectionIcon")), qPrintable(name));
                const QList<QFrame *> frames = card->findChildren<QFrame *>();
                QVERIFY2(std::none_of(frames.cbegin(), frames.cend(), [](QFrame *f) { return f->property("uiRole").toString() == QLatin1String("sectionRule"); }),
                         qPrintable(name));
                QCOMPARE(card->titleLabel()->font().pixelSize(), 18);
                QCOMPARE(card->titleLabel()->font().weight(), QFont::Bold);
                QCOMPARE(card->titleLabel()->palette().color(QPalette::WindowText), QColor(0x6A11CB));
                if (i == 0)
                    VERIFY_SEEN(card->titleLabel());
                if (i > 0)
                    QCOMPARE(card->mapTo(page, QPoint()).y() - (cards[i - 1]->mapTo(page, QPoint()).y() + cards[i - 1]->height()), 20);
            } else {
                QVERIFY(card->width() <= 900);
                QVERIFY(card->findChild<QWidget *>(QStringLiteral("sectionIcon")));
            }
        }
        if (at.hotel)
            VERIFY_TEXTS_WHOLE(at.c.app);
    }

    // The library's basket: what "Add to bill" refuses, in the words of its
    // page, before anything changes.
    void basketRefuses_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no quantity") << "inventory" << true << "" << "" << "10" << "Quantity must be 1 or more";
        QTest::newRow("quantity 0") << "inventory" << true << "" << "0" << "10" << "Quantity must be 1 or more";
        QTest::newRow("a point for a price") << "inventory" << true << "" << "1" << "." << "Enter a valid unit price";
        QTest::newRow("no price") << "book" << true << "" << "1" << "" << "Enter a valid unit price";
        QTest::newRow("nothing picked") << "inventory" << false << "" << "1" << "10" << "Select an inventory item";
        QTest::newRow("no book picked") << "book" << false << "" << "1" << "10" << "Select a book";
        QTest::newRow("above the stock") << "inventory" << true << "" << "3" << "10" << "Only 2 in stock";
        QTest::newRow("custom without a name") << "custom" << false << "  " << "1" << "10" << "Enter the item name";
        QTest::newRow("a price of 0 is taken") << "book" << true << "" << "1" << "0" << "";
    }
    void basketRefuses()
    {
        QFETCH(QString, source);
        QFETCH(bool, pick);
        QFETCH(QString, name);
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, problem);
        Counter c(BusinessKind::Library);
        c.item("Pen set", 2, 30);
        c.book("Godan", "Premchand", 4);
        auto *page = c.app.open<CounterSalePage>("LibraryCreateSalesScreen", BusinessKind::Library);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 2; }));
        SaleBasket *basket = page->basket();
        QVERIFY(basket);
        c.app.click(basket->tile(source));
        QCOMPARE(basket->source(), source);
        if (pick) {
            SalePickerSheet *sheet = basket->openPicker();
            QVERIFY(sheet);
            QVERIFY(sheet->choose(0));
        }
        basket->nameEdit()->setText(name);
        basket->quantityEdit()->setText(quantity);
        basket->priceEdit()->setText(price);
        c.app.click(basket->addButton());
        QCOMPARE(basket->count(), problem.isEmpty() ? 1 : 0);
        if (!problem.isEmpty())
            VERIFY_SNACK_SEEN(c.app, problem);
    }

    // The basket: a pick from its source's sheet (searched by name and
    // subtitle, an entry with nothing left shown but refused), the price from
    // the stock's cost, the same item again joining its line, steppers held
    // to the stock, custom lines never joined and taking no stock.
    void basketBuildsTheBill()
    {
        Counter c(BusinessKind::Library);
        const qint64 pens = c.item("Pen set", 5, 12.5);
        c.item("Sold out ruler", 0, 10);
        const qint64 godan = c.book("Godan", "Premchand", 2);
        auto *page = c.app.open<CounterSalePage>("LibraryCreateSalesScreen", BusinessKind::Library);
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 3; }));
        SaleBasket *basket = page->basket();
        QVERIFY(basket->tile("inventory")->isChecked());
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("noBillItems"))->text(), QStringLiteral("No items added yet"));

        SalePickerSheet *sheet = basket->openPicker();
        QVERIFY(sheet);
        QCOMPARE(sheet->shownNames(), (QStringList{"Pen set", "Sold out ruler"}));
        QVERIFY(!sheet->choose(1)); // nothing left of it
        sheet->searchField()->setText("  PEN ");
        QCOMPARE(sheet->shownNames(), QStringList{"Pen set"});
        QVERIFY(sheet->choose(0));
        QCOMPARE(basket->priceEdit()->text(), QStringLiteral("12.50"));
        QVERIFY(page->findChild<QLineEdit *>(QStringLiteral("pickedItem"))->text().contains(QStringLiteral("(stock: 5)")));
        VERIFY_SEEN(page->findChild<QLineEdit *>(QStringLiteral("pickedItem")));
        basket->quantityEdit()->setText("3");
        basket->noteEdit()->setText("blue");
        QCOMPARE(basket->addLine(), QString());
        QCOMPARE(basket->quantityEdit()->text(), QStringLiteral("1"));
        QVERIFY(!basket->picked());

        // Again, another quantity and price: one line, quantities summed, the new price, the first note.
        sheet = basket->openPicker();
        QVERIFY(sheet);
        QCOMPARE(sheet->list()->model()->index(0, 0).data(Qt::UserRole).toString(), QStringLiteral("Stock: 2"));
        QVERIFY(sheet->choose(0));
        basket->priceEdit()->setText("11");
        basket->quantityEdit()->setText("3");
        QCOMPARE(basket->addLine(), QStringLiteral("Only 2 in stock"));
        basket->quantityEdit()->setText("1");
        QCOMPARE(basket->addLine(), QString());
        QCOMPARE(basket->count(), 1);
        QCOMPARE(basket->lines().first().quantity, 4);
        QCOMPARE(basket->lines().first().unitPaise, qint64(1100));
        QCOMPARE(basket->lines().first().notes, QStringLiteral("blue"));
        // The line's name bold over its source, price and note.
        auto *lineName = page->findChild<QLabel *>(QStringLiteral("lineName_0"));
        QVERIFY(lineName && lineName->font().bold());
        QCOMPARE(lineName->text(), QStringLiteral("Pen set"));
        // The plus goes up to the stock, then says it; the minus never goes below 1.
        c.app.click(page->findChild<QToolButton *>(QStringLiteral("more_0")));
        QCOMPARE(basket->lines().first().quantity, 5);
        c.app.click(page->findChild<QToolButton *>(QStringLiteral("more_0")));
        QCOMPARE(basket->lines().first().quantity, 5);
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Only 5 in stock"));
        for (int i = 0; i < 6; ++i)
            basket->step(0, -1);
        QCOMPARE(basket->lines().first().quantity, 1);
        QCOMPARE(basket->quantityLabel(0)->text(), QStringLiteral("1"));
        basket->step(0, 1);
        // With the item picked again, the selector's stock left follows the line's stepper both ways.
        sheet = basket->openPicker();
        QVERIFY(sheet && sheet->choose(0));
        auto *pickedItem = page->findChild<QLineEdit *>(QStringLiteral("pickedItem"));
        QVERIFY2(pickedItem->text().contains(QStringLiteral("(stock: 3)")), qPrintable(pickedItem->text()));
        c.app.click(page->findChild<QToolButton *>(QStringLiteral("more_0")));
        QVERIFY2(pickedItem->text().contains(QStringLiteral("(stock: 2)")), qPrintable(pickedItem->text()));
        c.app.click(page->findChild<QToolButton *>(QStringLiteral("less_0")));
        c.app.click(page->findChild<QToolButton *>(QStringLiteral("less_0")));
        QVERIFY2(pickedItem->text().contains(QStringLiteral("(stock: 4)")), qPrintable(pickedItem->text()));
        c.app.click(page->findChild<QToolButton *>(QStringLiteral("more_0")));

        // A book: its price is typed, never filled in.
        c.app.click(basket->tile("book"));
        QCOMPARE(basket->priceEdit()->text(), QString());
        sheet = basket->openPicker();
        QVERIFY(sheet && sheet->choose(0));
        QCOMPARE(basket->priceEdit()->text(), QString());
        basket->priceEdit()->setText("250");
        QCOMPARE(basket->addLine(), QString());

        // Two custom lines of one name stay two.
        c.app.click(basket->tile("custom"));
        QVERIFY(!basket->nameEdit()->isHidden());
        for (int i = 0; i < 2; ++i) {
            basket->nameEdit()->setText("Photocopy");
            basket->priceEdit()->setText("1.50");
            basket->quantityEdit()->setText("40");
            QCOMPARE(basket->addLine(), QString());
        }
        QCOMPARE(basket->count(), 4);
        basket->removeLine(3);
        QCOMPARE(basket->count(), 3);
        QCOMPARE(page->findChild<SectionCard *>(QStringLiteral("billItems"))->titleLabel()->text(), QStringLiteral("Bill items (3)"));

        // 2 x 11 + 250 + 40 x 1.50 = 332; less 10 = 322; 18 % of 332 = 59.76.
        page->customerEdit()->setText("Asha");
        page->discountEdit()->setText("10");
        page->taxEdit()->setText("18");
        QCOMPARE(page->shownTotal(), QStringLiteral("₹381.76"));
        QVERIFY2(page->totalRows().contains(QStringLiteral("Tax (18.00%) ₹59.76")), qPrintable(page->totalRows().join(" | ")));
        QVERIFY(page->totalRows().contains(QStringLiteral("Discount - ₹10.00")));

        // A reload keeps the basket as it is.
        c.item("Ruler", 5, 10);
        page->loadStock();
        QVERIFY(c.app.waitFor([&] { return page->stock().size() == 4; }));
        QCOMPARE(basket->count(), 3);

        c.app.click(page->completeButton());
        QVERIFY(c.app.waitFor([&] { return c.app.top<SaleBillPage>() != nullptr; }));
        QCOMPARE(c.stock(pens), 3);
        QCOMPARE(c.stock(godan), 1);
        const auto sales = c.records().list(c.owner, tessa::backend::RecordKinds::sale);
        QCOMPARE(sales.size(), 1);
        const QJsonArray items = sales.first().data.value("items").toArray();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(2).toObject().value("source").toString(), QStringLiteral("custom"));
        QCOMPARE(items.at(2).toObject().value("name").toString(), QStringLiteral("Photocopy"));
        QVERIFY(items.at(2).toObject().value("ref_id").isNull());
        QCOMPARE(c.app.top<SaleBillPage>()->bill().totals().grandTotal, qint64(38176));
        const QString pdf = pdfText(c.app.top<SaleBillPage>()->pdf());
        QVERIFY2(pdf.contains(QStringLiteral("Photocopy")) && pdf.contains(QStringLiteral("Godan")) && pdf.contains(QStringLiteral("Rs. 381.76")),
                 qPrintable(pdf));
        // "New sale" leads back to the emptied form, back on the inventory tile.
        c.app.click(c.app.top<SaleBillPage>()->newSaleButton());
        QVERIFY(c.app.waitFor([&] { return c.app.top<CounterSalePage>() == page; }));
        QCOMPARE(basket->count(), 0);
        QCOMPARE(basket->source(), QStringLiteral("inventory"));
        QCOMPARE(page->discountEdit()->text(), QStringLiteral("0"));
    }

    // While the library's sale is on its way only "Complete sale" is off
    // (reading "Saving..."): the inputs and "Add to bill" stay live, a
    // second press sends nothing, and the sale goes as it stood when sent.
    void librarySaleSentWithTheFormLive()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/librarycreatesales_items",
                        ScriptedServer::json(200, R"({"success":true,"inventory_items":[{"id":7,"item_name":"Pen","quantity":4,"purchase_cost":10},)"
                                                  R"({"id":8,"item_name":"Notebook","quantity":2,"purchase_cost":40}],"books":[]})"));
        ScriptedServer::Reply recorded = ScriptedServer::json(
            200, R"({"success":true,"sale":{"id":31,"customer_name":"Asha","items":[{"source":"inventory","name":"Pen","quantity":1,"unit_price":"10.00","total":"10.00"}],"subtotal":"10.00","grand_total":"10.00"}})");
        recorded.held = true;
        app.server().on("POST", "/institute/librarycreatesales", recorded);
        auto *page = app.open<CounterSalePage>("LibraryCreateSalesScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return page->stock().size() == 2; }));
        QVERIFY(sell(app, page, "Pen", 1, "10"));
        page->customerEdit()->setText("Asha");
        QPushButton *complete = page->completeButton();
        const qint64 ownIcon = complete->icon().cacheKey();
        app.click(complete);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/librarycreatesales").size() == 1; }));

        QVERIFY(!complete->isEnabled());
        QCOMPARE(complete->text(), QStringLiteral("Saving..."));
        // A small white ring turns where its check mark was.
        QVERIFY(complete->icon().cacheKey() != ownIcon);
        const QImage ring = complete->icon().pixmap(complete->iconSize(), QIcon::Disabled).toImage();
        int white = 0;
        for (int y = 0; y < ring.height(); ++y)
            for (int x = 0; x < ring.width(); ++x)
                white += ring.pixelColor(x, y).alpha() > 200 && ring.pixelColor(x, y).lightness() > 245;
        QVERIFY2(white > 10, "no white ring on the button while it saves");
        for (QWidget *live : QList<QWidget *>{page->addLineButton(), page->customerEdit(), page->discountEdit(), page->taxEdit(),
                                               page->basket()->quantityEdit(), page->basket()->priceEdit()})
            QVERIFY2(live->isEnabled(), qPrintable(live->objectName()));
        QVERIFY(sell(app, page, "Notebook", 1, "40"));
        QCOMPARE(page->lineCount(), 2);
        page->discountEdit()->setText("5");
        page->submit();
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/librarycreatesales").size(), 1);
        const QJsonObject sent = app.server().requestsTo("/institute/librarycreatesales").first().json();
        QCOMPARE(sent.value("items").toArray().size(), 1);
        QCOMPARE(sent.value("discount").toString(), QStringLiteral("0.00"));

        QVERIFY(app.server().release("/institute/librarycreatesales"));
        QVERIFY(app.waitFor([&] { return app.top<SaleBillPage>() != nullptr; }));
        // The recorded sale empties the form, the lines added meanwhile too.
        QCOMPARE(page->lineCount(), 0);
        QCOMPARE(complete->text(), QStringLiteral("Complete sale"));
        QCOMPARE(complete->icon().cacheKey(), ownIcon);
        QCOMPARE(page->discountEdit()->text(), QStringLiteral("0"));
        QCOMPARE(app.server().requestsTo("/institute/librarycreatesales").size(), 1);
    }

    // A library sale refused with 400 or 404 (an item gone or changed) says
    // the answer's words and asks for the stock again; a 500 only says its
    // words. The form keeps its lines either way.
    void librarySaleRefusedAsksForTheStock_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("said");
        QTest::addColumn<int>("stockAsked");
        QTest::newRow("400") << 400 << "Quantity exceeds stock" << 2;
        QTest::newRow("404") << 404 << "Quantity exceeds stock" << 2;
        QTest::newRow("404 without words") << 404 << QString() << 2;
        QTest::newRow("500") << 500 << "Quantity exceeds stock" << 1;
    }
    void librarySaleRefusedAsksForTheStock()
    {
        QFETCH(int, status);
        QFETCH(QString, said);
        QFETCH(int, stockAsked);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/librarycreatesales_items",
                        ScriptedServer::json(200, R"({"success":true,"inventory_items":[{"id":7,"item_name":"Pen","quantity":4,"purchase_cost":10}],"books":[]})"));
        const QByteArray body = said.isEmpty() ? QByteArray("{}") : QJsonDocument(QJsonObject{{"error", said}}).toJson();
        app.server().on("POST", "/institute/librarycreatesales", ScriptedServer::json(status, body));
        auto *page = app.open<CounterSalePage>("LibraryCreateSalesScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return page->stock().size() == 1; }));
        QVERIFY(sell(app, page, "Pen", 1, "10"));
        page->customerEdit()->setText("Asha");
        app.click(page->completeButton());
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/librarycreatesales").size() == 1; }));
        VERIFY_SNACK_SEEN(app, said.isEmpty() ? QStringLiteral("HTTP Error: %1").arg(status) : said);
        app.settle();
        QCOMPARE(int(app.server().requestsTo("/institute/librarycreatesales_items").size()), stockAsked);
        QCOMPARE(page->lineCount(), 1);
        QVERIFY(page->completeButton()->isEnabled());
    }

    // The library's discount and tax stand side by side at every width, the
    // payment method and the sale notes a row each under them.
    void libraryDiscountAndTaxAbreast_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("360") << 360;
        QTest::newRow("600") << 600;
        QTest::newRow("1280") << 1280;
    }
    void libraryDiscountAndTaxAbreast()
    {
        QFETCH(int, width);
        AppHarness app({width, 800});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/librarycreatesales_items",
                        ScriptedServer::json(200, R"({"success":true,"inventory_items":[],"books":[]})"));
        auto *page = app.open<CounterSalePage>("LibraryCreateSalesScreen", BusinessKind::Library);
        QVERIFY(page);
        app.settle();
        const auto at = [page](QWidget *w) { return w->mapTo(page, QPoint(0, 0)); };
        QWidget *discount = page->discountEdit(), *tax = page->taxEdit(), *method = page->methodBox();
        QWidget *notes = page->findChild<QPlainTextEdit *>(QStringLiteral("notes"));
        QVERIFY(notes);
        QCOMPARE(at(tax).y(), at(discount).y());
        QVERIFY(at(discount).x() + discount->width() < at(tax).x());
        QVERIFY(at(method).y() > at(discount).y() + discount->height());
        QVERIFY(at(notes).y() > at(method).y() + method->height());
        // The method's row its own, as wide as the notes.
        QCOMPARE(at(method).x(), at(discount).x());
        QVERIFY2(qAbs(method->width() - notes->width()) < 40, qPrintable(QStringLiteral("%1 %2").arg(method->width()).arg(notes->width())));
        VERIFY_TEXTS_WHOLE(app);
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
        QVERIFY(sell(app, page, "Pen", 1, "10"));
        page->customerEdit()->setText("Asha");
        app.click(page->completeButton());
        QVERIFY(app.waitFor([&] { return page->customerEdit()->text().isEmpty(); }));
        QCOMPARE(app.top<CounterSalePage>(), page);
        VERIFY_SNACK_SEEN(app, QStringLiteral("Sale recorded successfully!"));
        VERIFY_SNACK_SEEN(app, page->desk().recordedNoBill);
        QCOMPARE(app.server().requestsTo("/institute/librarycreatesales_items").size(), 2);
    }
};

class SalesListTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // The note after a sale's delete shows the restore date the back end
    // sends, seen where the person looks, for the kinds whose note says it;
    // the others (every kind now) keep to their own fixed words.
    void deleteNoteShowsTheRestoreDate_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("dated");
        // A note drawn in a title ink of its own: its title, that ink (else "", none).
        QTest::addColumn<QString>("inkedTitle");
        QTest::addColumn<QColor>("titleInk");
        QTest::newRow("gym") << BusinessKind::Gym << "CreateProductSaleScreen" << "SalesDetailsScreen" << false << QString() << QColor();
        QTest::newRow("hotel") << BusinessKind::Hotel << "SalesPage" << "SalesRecordsScreen" << false << "Sale Record Deleted"
                               << QColor(0x6A11CB);
        QTest::newRow("library") << BusinessKind::Library << "LibraryCreateSalesScreen" << "LibraryViewSalesScreen" << false << QString()
                                 << QColor();
    }
    void deleteNoteShowsTheRestoreDate()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, counter);
        QFETCH(QString, list);
        QFETCH(bool, dated);
        QFETCH(QString, inkedTitle);
        QFETCH(QColor, titleInk);
        Counter c(kind);
        c.item("Pens (box)", 10, 50);
        auto *page = c.app.open<CounterSalePage>(counter, kind);
        QVERIFY(page && c.app.waitFor([&] { return !page->stock().isEmpty(); }));
        QVERIFY(sell(c.app, page, "Pens (box)", 2, "50"));
        page->customerEdit()->setText(QStringLiteral("Meera Iyer"));
        if (QComboBox *method = page->methodBox(); method && method->currentIndex() <= 0)
            method->activated(method->findText(QStringLiteral("Cash")));
        QCOMPARE(page->problem(), QString());
        c.app.click(page->completeButton());
        QVERIFY(c.app.waitFor([&] { return c.records().list(c.owner, tessa::backend::RecordKinds::sale).size() == 1; }));
        c.app.settle();
        auto *sales = c.app.open<SalesListPage>(list, kind);
        QVERIFY(sales && c.app.waitFor([&] { return sales->model()->records().size() == 1 && !sales->isLoading(); }));
        QVERIFY(await(sales->deleteRecord(sales->model()->records().first())));
        c.app.settle();
        // The stand-in's window from its own clock: the date it answers with.
        const QString until = QDateTime::fromMSecsSinceEpoch(c.app.standIn().backend->nowMs()
                                                                 + tessa::backend::RecordStore::kRestoreWindowMs)
                                  .date()
                                  .toString(Qt::ISODate);
        QLabel *dateLine = nullptr, *noteTitle = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            for (QLabel *label : top->findChildren<QLabel *>()) {
                if (label->isVisible() && label->text().contains(until))
                    dateLine = label;
                if (label->isVisible() && label->text().contains(QLatin1String("Deleted")))
                    noteTitle = label;
            }
        if (!dated) {
            // The note is up, without the date.
            QVERIFY(noteTitle);
            QVERIFY2(!dateLine, qPrintable(dateLine ? dateLine->text() : QString()));
        }
        if (!inkedTitle.isEmpty()) {
            // Its mark beside a title in its ink, an info mark in its box, OK across it.
            Popup *note = nullptr;
            for (Popup *p : Popup::openOn(sales))
                if (p->titleText() == inkedTitle)
                    note = p;
            QVERIFY(note);
            QVERIFY(!note->badge());
            auto *check = note->findChild<QLabel *>(QStringLiteral("popupTitleIcon"));
            QVERIFY(check);
            VERIFY_SEEN(check);
            QLabel *title = nullptr, *last = nullptr;
            for (QLabel *l : note->findChildren<QLabel *>()) {
                if (l->text() == inkedTitle)
                    title = l;
                else if (l->text().startsWith(QLatin1String("After 30 days")))
                    last = l;
            }
            QVERIFY(title && last);
            // The last line smaller than the first.
            QLabel *first = nullptr;
            for (QLabel *l : note->findChildren<QLabel *>())
                if (l->text().startsWith(QLatin1String("The sale record has been moved")))
                    first = l;
            QVERIFY(first);
            QVERIFY2(QFontInfo(last->font()).pixelSize() < QFontInfo(first->font()).pixelSize(),
                     qPrintable(QString("%1 / %2").arg(QFontInfo(last->font()).pixelSize()).arg(QFontInfo(first->font()).pixelSize())));
            QVERIFY(check->mapTo(note, QPoint()).x() + check->width() <= title->mapTo(note, QPoint()).x());
            QCOMPARE(title->palette().color(QPalette::WindowText), titleInk);
            VERIFY_SEEN(note->findChild<QLabel *>(QStringLiteral("noteMark")));
            QPushButton *ok = note->findChild<QPushButton *>(QStringLiteral("successOk"));
            QVERIFY(ok);
            QVERIFY2(ok->width() >= last->width() - 2, qPrintable(QString("%1 of %2").arg(ok->width()).arg(last->width())));
        }
        if (!dated)
            return;
        QVERIFY2(dateLine, qPrintable(until));
        VERIFY_SEEN(dateLine);
    }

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
        QJsonObject meera, ravi;
        for (const QJsonObject &sale : list->model()->records())
            (sale.value("customer_name").toString() == QLatin1String("Meera Iyer") ? meera : ravi) = sale;
        QVERIFY(!meera.isEmpty() && !ravi.isEmpty());
        // No figures of the period over the cards: each card its own total.
        QVERIFY(!list->summaryCards());
        QVERIFY(list->saleCards() && list->saleCards()->isVisibleTo(list));
        QVERIFY(list->saleCards()->cards()->textsOf(meera).contains(QStringLiteral("Total: ₹120.00")));
        QVERIFY(list->saleCards()->cards()->textsOf(ravi).contains(QStringLiteral("Total: ₹180.00")));

        // The details' tax by the one rule.
        const auto rows = SalesListPage::detailsOf(list->desk(), meera);
        QVERIFY(rows.contains(qMakePair(QStringLiteral("Grand Total"), QStringLiteral("₹120.00"))));

        // A blank name is refused as on entry; a real one is saved.
        QWidget *edit = list->openEdit(meera);
        QVERIFY(edit);
        // In the form kit's fields, holding the sale as it is.
        auto *nameField = edit->findChild<QLineEdit *>(QStringLiteral("editName"));
        QVERIFY(nameField && qobject_cast<FormField *>(nameField->parentWidget()));
        QCOMPARE(nameField->text(), QStringLiteral("Meera Iyer"));
        QVERIFY(!await(list->saveEdit(meera, "  ", "98", "")));
        VERIFY_SNACK_SEEN(c.app, QStringLiteral("Customer name is required"));
        QVERIFY(await(list->saveEdit(meera, "Meera I. Iyer", "9833012345", "paid")));
        const qint64 meeraId = meera.value("id").toInteger();
        QCOMPARE(c.records().get(c.owner, meeraId)->data.value("customer_name").toString(), QStringLiteral("Meera I. Iyer"));

        QSignalSpy loads(list, &ListPage::loadStarted);
        QVERIFY(await(list->deleteRecord(ravi)));
        QCOMPARE(c.stock(bar), 8);
        // The note first, as written: the info mark beside its title, a
        // restore mark in its box, the warning in red, OK across it and no
        // date of the answer's.
        Popup *note = nullptr;
        QVERIFY(c.app.waitFor([&] {
            for (Popup *p : Popup::openOn(list))
                if (p->titleText() == QLatin1String("Sale Moved to Deleted Data"))
                    note = p;
            return note != nullptr;
        }));
        c.app.settle();
        QCOMPARE(note->texts(),
                 (QStringList{"Sale Moved to Deleted Data", "Sale Moved to Deleted Data", "The sale has been successfully removed from your active list.",
                              "You can restore this data within 30 days from the \"Deleted Data\" section in Customer Support.",
                              "After 30 days, this data will be permanently deleted and cannot be recovered.", "OK"}));
        QVERIFY(!note->badge());
        auto *info = note->findChild<QLabel *>(QStringLiteral("popupTitleIcon"));
        QVERIFY(info);
        VERIFY_SEEN(info);
        QLabel *title = nullptr, *warning = nullptr;
        for (QLabel *l : note->findChildren<QLabel *>()) {
            if (l->text() == QLatin1String("Sale Moved to Deleted Data"))
                title = l;
            else if (l->text().startsWith(QLatin1String("After 30 days")))
                warning = l;
        }
        QVERIFY(title && warning);
        const QRect infoAt(info->mapTo(note, QPoint()), info->size()), titleAt(title->mapTo(note, QPoint()), title->size());
        QVERIFY2(infoAt.right() < titleAt.left() && infoAt.bottom() > titleAt.top() && infoAt.top() < titleAt.bottom(),
                 qPrintable(QString("info %1,%2 title %3,%4").arg(infoAt.x()).arg(infoAt.y()).arg(titleAt.x()).arg(titleAt.y())));
        // The darkest ink of a picture of the widget.
        const auto inkOf = [](QWidget *w) {
            const QImage image = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
            QColor ink = Qt::white;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (const QColor px = image.pixelColor(x, y); px.alpha() > 200 && px.lightness() < ink.lightness())
                        ink = px;
            return ink;
        };
        const QColor red = inkOf(warning);
        QVERIFY2(red.red() > 150 && red.green() < 110 && red.blue() < 110, qPrintable(red.name()));
        auto *mark = note->findChild<QLabel *>(QStringLiteral("noteMark"));
        QVERIFY(mark);
        VERIFY_SEEN(mark);
        const QColor orange = inkOf(mark);
        QVERIFY2(orange.red() > 200 && orange.green() > 80 && orange.green() < 160 && orange.blue() < 60, qPrintable(orange.name()));
        QPushButton *ok = note->findChild<QPushButton *>(QStringLiteral("successOk"));
        QVERIFY(ok);
        QVERIFY2(ok->width() >= warning->width() - 2, qPrintable(QString("%1 of %2").arg(ok->width()).arg(warning->width())));
        // Neither Escape nor a tap beside it closes it; the sale stays on
        // show under it and nothing loads until OK.
        QTest::keyClick(note, Qt::Key_Escape);
        QTest::mouseClick(c.app.window(), Qt::LeftButton, {}, QPoint(4, c.app.window()->height() - 4));
        c.app.settle();
        QVERIFY(Popup::openOn(list).contains(note));
        QCOMPARE(list->model()->records().size(), 2);
        QCOMPARE(loads.size(), 0);
        c.app.click(ok);
        QVERIFY(c.app.waitFor([&] { return list->model()->records().size() == 1 && !list->isLoading(); }));
        QCOMPARE(loads.size(), 1);
        QCOMPARE(list->model()->recordAt(0).value("id").toInteger(), meeraId);
        QVERIFY(list->saleCards()->cards()->textsOf(list->model()->recordAt(0)).contains(QStringLiteral("Total: ₹120.00")));
    }

    // The summary's figures go with the sales they came with: a failed
    // reload of the period shown keeps both, a failed load of another period
    // shows a dash in each card, never ₹0.00 or the period before's totals.
    void hotelSummaryFollowsItsSales()
    {
        AppHarness app;
        app.signIn(BusinessKind::Hotel);
        int calls = 0;
        app.server().on("POST", "/institute/get_sales_records_mobile1", [&](const ScriptedServer::Request &) {
            if (++calls > 1)
                return ScriptedServer::json(500, "{}");
            return ScriptedServer::json(200, R"({"success":true,"sales":[{"id":1,"customer_name":"Asha","total_amount":"150.5"}],
                "totals":{"total_sales":1,"total_amount":"150.5","total_tax":0,"total_discount":0}})");
        });
        auto *list = app.open<SalesListPage>("SalesRecordsScreen", BusinessKind::Hotel);
        QVERIFY(list && list->summaryCards());
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 1; }));
        auto value = [&](const char *key) { return summaryValue(list, key); };
        QCOMPARE(value("total_amount"), QStringLiteral("₹150.50"));
        // "Sales Records" in the middle of the bar, and over the sales while there are any.
        QLabel *title = list->frame()->header()->titleLabel();
        QCOMPARE(title->text(), QStringLiteral("Sales Records"));
        const int middle = title->mapTo(list, title->rect().center()).x();
        QVERIFY2(qAbs(middle - list->width() / 2) <= 24, qPrintable(QString("%1 of %2").arg(middle).arg(list->width())));
        auto *heading = list->findChild<QLabel *>(QStringLiteral("salesHeading"));
        QVERIFY(heading);
        QCOMPARE(heading->text(), QStringLiteral("Sales Records"));
        VERIFY_SEEN(heading);
        list->reloadInPlace();
        QVERIFY(app.waitFor([&] { return calls == 2 && !list->isLoading(); }));
        app.settle();
        QCOMPARE(list->model()->records().size(), 1);
        QCOMPARE(value("total_amount"), QStringLiteral("₹150.50"));
        QCOMPARE(value("total_sales"), QStringLiteral("1"));

        auto *today = list->periodFilter()->findChild<QPushButton *>(QStringLiteral("period_today"));
        QVERIFY(today);
        app.click(today);
        QVERIFY(app.waitFor([&] { return calls == 3 && !list->isLoading(); }));
        app.settle();
        QVERIFY(list->model()->records().isEmpty());
        QVERIFY(!list->errorText().isEmpty());
        QVERIFY(!heading->isVisibleTo(list));
        for (const char *key : {"total_sales", "total_amount", "total_tax", "total_discount"})
            QCOMPARE(value(key), QStringLiteral("—"));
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
                {"id":2,"customer_name":"Ben","total_amount":12500}],
                "totals":{"total_sales":7,"total_amount":"1234.5","total_tax":12.345,"total_discount":"5"}})");
        });
        auto *list = app.open<SalesListPage>("SalesRecordsScreen", BusinessKind::Hotel);
        QVERIFY(list && list->summaryCards());
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 2; }));
        auto value = [&](const char *key) { return summaryValue(list, key); };
        QCOMPARE(value("total_sales"), QStringLiteral("7"));
        // Two decimals, never grouped, in the cards and on the rows alike.
        QCOMPARE(value("total_amount"), QStringLiteral("₹1234.50"));
        QCOMPARE(value("total_tax"), QStringLiteral("₹12.35"));
        QCOMPARE(value("total_discount"), QStringLiteral("₹5.00"));
        for (const auto &[row, amount] : {std::pair{0, "₹150.50"}, std::pair{1, "₹12500.00"}}) {
            QCOMPARE(list->model()->index(row, 3).data(Qt::DisplayRole).toString(), QString::fromUtf8(amount));
            QCOMPARE(list->model()->index(row, 0).data(ListCards::AmountRole).toString(), QString::fromUtf8(amount));
        }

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
        auto *summaryDays = dynamic_cast<BreakingLabel *>(list->summaryCards()->findChild<QLabel *>(QStringLiteral("summaryDays")));
        QVERIFY(summaryDays && summaryDays->isVisibleTo(list));
        QCOMPARE(summaryDays->fullText(), QStringLiteral("20 Mar 2025"));
        PeriodFilter *filter = list->periodFilter();
        auto chip = [&](const char *key) { return filter->findChild<QPushButton *>(QStringLiteral("period_") + QLatin1String(key)); };
        auto *days = filter->findChild<QLabel *>(QStringLiteral("period_custom_days"));
        QVERIFY(chip("custom") && chip("today") && days);
        QVERIFY(days->isHidden());
        // Five equal segments on one row across the filter, the chosen one
        // navy with white words, the others light; the days under "Custom"
        // leave the widths alone.
        const auto segmentsEqual = [&] {
            const QList<QPushButton *> all{chip("today"), chip("week"), chip("month"), chip("year"), chip("custom")};
            int sum = 0;
            for (QPushButton *b : all) {
                if (qAbs(b->width() - all.first()->width()) > 1 || b->mapTo(filter, QPoint()).y() != all.first()->mapTo(filter, QPoint()).y())
                    return false;
                sum += b->width();
            }
            return sum > filter->width() * 0.8;
        };
        QVERIFY(app.waitFor(segmentsEqual));
        const auto fillOf = [](QPushButton *b) { return b->grab().toImage().pixelColor(6, b->height() / 2); };
        QCOMPARE(fillOf(chip("today")), QColor(0x02, 0x2F, 0x40));
        QVERIFY(fillOf(chip("week")).lightness() > 230);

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
        QVERIFY(app.waitFor(segmentsEqual));
        QCOMPARE(list->summaryCards()->findChild<QLabel *>(QStringLiteral("summary_count"))->text(), QStringLiteral("1"));
        QCOMPARE(summaryDays->fullText(), QStringLiteral("01 Mar 2025 - 15 Mar 2025"));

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

    // The hotel's periods: its chips in their order, "All Records" chosen at
    // first and sending no filter, a chosen chip loading again; the custom
    // days in fields of their own, "Apply" refused while a day is missing,
    // then sending both days with no chip shown chosen; a day's calendar
    // opened by a click on its field.
    void hotelPeriodsAndCustomDays()
    {
        AppHarness app;
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/get_sales_records_mobile1",
                        ScriptedServer::json(200, R"({"success":true,"sales":[],"totals":{"total_sales":0}})"));
        auto *list = app.open<SalesListPage>("SalesRecordsScreen", BusinessKind::Hotel);
        const auto sent = [&] { return app.server().requestsTo("/institute/get_sales_records_mobile1"); };
        QVERIFY(app.waitFor([&] { return sent().size() == 1 && !list->isLoading(); }));
        QVERIFY(!sent().last().form().hasQueryItem("filter"));
        PeriodFilter *filter = list->periodFilter();
        QStringList chips;
        for (QPushButton *b : filter->findChildren<QPushButton *>())
            if (b->objectName().startsWith(QLatin1String("period_")))
                chips.append(b->text());
        QCOMPARE(chips, (QStringList{"Today", "This Week", "This Month", "This Year", "All Records"}));
        auto chip = [&](const char *key) { return filter->findChild<QPushButton *>(QStringLiteral("period_") + QLatin1String(key)); };
        QVERIFY(chip("all")->isChecked());
        QCOMPARE(list->emptyText(), QStringLiteral("No sales records found for the selected filter."));
        VERIFY_TEXT_SEEN(list, QStringLiteral("No sales records found for the selected filter."));
        app.click(chip("all"));
        QVERIFY(app.waitFor([&] { return sent().size() == 2 && !list->isLoading(); }));

        const QDate today = Clock::now().date();
        app.click(filter->rangeApply());
        app.settle();
        VERIFY_SNACK_SEEN(app, QStringLiteral("Please select both from and to dates"));
        QVERIFY(filter->rangeFrom()->pickDate(today.addDays(-10)));
        QVERIFY(!filter->rangeTo()->pickDate(today.addDays(1))); // no day after today
        app.click(filter->rangeApply());
        app.settle();
        QCOMPARE(sent().size(), 2);
        QVERIFY(filter->rangeTo()->pickDate(today));
        app.click(filter->rangeApply());
        QVERIFY(app.waitFor([&] { return sent().size() == 3 && !list->isLoading(); }));
        const QUrlQuery custom = sent().last().form();
        QCOMPARE(custom.queryItemValue("filter"), QStringLiteral("custom"));
        QCOMPARE(custom.queryItemValue("from_date"), today.addDays(-10).toString(Qt::ISODate));
        QCOMPARE(custom.queryItemValue("to_date"), today.toString(Qt::ISODate));
        for (const char *key : {"today", "this_week", "this_month", "this_year", "all"})
            QVERIFY2(!chip(key)->isChecked(), key);

        app.click(chip("all"));
        QVERIFY(app.waitFor([&] { return sent().size() == 4 && !list->isLoading(); }));
        QVERIFY(!sent().last().form().hasQueryItem("filter"));
        QCOMPARE(filter->rangeFrom()->value(), today.addDays(-10).toString(Qt::ISODate));

        // The days and "Apply" in one row from 600 wide; narrower, one under another, "Apply" across.
        const int around = app.window()->width() - filter->width();
        for (const auto &[width, row] : {std::pair{600, true}, std::pair{599, false}, std::pair{900, true}}) {
            app.resize({width + around, 720});
            app.settle();
            // The page's scroll bar comes and goes with the rows' height: what is around is measured again.
            for (int tries = 0; tries < 4 && filter->width() != width; ++tries) {
                app.resize({app.window()->width() + width - filter->width(), 720});
                app.settle();
            }
            QVERIFY(app.waitFor([&, width = width] { return filter->width() == width; }));
            const QRect from = filter->rangeFrom()->geometry(), to = filter->rangeTo()->geometry(), apply = filter->rangeApply()->geometry();
            QCOMPARE(from.top() == to.top(), row);
            QCOMPARE(apply.width() >= from.width(), !row);
        }

        // A click anywhere on a day's field (or Enter on it) opens its
        // calendar on today, whatever day it holds; cancelling keeps the
        // day, and nothing is loaded.
        const qsizetype asked = sent().size();
        for (PickerField *field : {filter->rangeFrom(), filter->rangeTo()}) {
            const QString held = field->value();
            for (const bool byKey : {false, true}) {
                QLineEdit *line = field->lineEdit();
                VERIFY_SEEN(line);
                if (byKey) {
                    line->setFocus();
                    QTest::keyClick(line, Qt::Key_Return);
                } else {
                    QTest::mouseClick(line, Qt::LeftButton, {}, line->rect().center());
                }
                QCalendarWidget *calendar = nullptr;
                QVERIFY(app.waitFor([&] { return (calendar = field->findChild<QCalendarWidget *>(QStringLiteral("pickerCalendar"))); }));
                VERIFY_SEEN(calendar);
                QCOMPARE(calendar->selectedDate(), today);
                const QPointer<QDialog> open(qobject_cast<QDialog *>(calendar->parentWidget()));
                QVERIFY(open);
                open->reject();
                QVERIFY(app.waitFor([&] { return !open; }));
                QCOMPARE(field->value(), held);
            }
        }
        app.settle();
        QCOMPARE(sent().size(), asked);
    }

    // A period chip keeps the sales on show, with no placeholders, until
    // the new period's answer replaces them; a day is the one its text
    // writes, whatever zone follows the time (both zones below move the day
    // in every zone of the machine, so a conversion cannot pass).
    void hotelPeriodChangeKeepsTheSales()
    {
        AppHarness app;
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/get_sales_records_mobile1", [](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("filter") == QLatin1String("today")) {
                ScriptedServer::Reply held = ScriptedServer::json(200, R"({"success":true,"sales":[{"id":9,"created_at":"2025-04-01"}],
                    "totals":{"total_sales":1}})");
                held.held = true;
                return held;
            }
            return ScriptedServer::json(200, R"({"success":true,"sales":[
                {"id":1,"created_at":"2025-03-05T23:00:00-10:00","total_amount":"10"},
                {"id":2,"created_at":"2025-03-05T01:00:00+12:00","total_amount":"20"},
                {"id":3,"sale_date":"2025-03-05 10:20:00","total_amount":"30"}],"totals":{"total_sales":3}})");
        });
        auto *list = app.open<SalesListPage>("SalesRecordsScreen", BusinessKind::Hotel);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 3 && !list->isLoading(); }));
        for (const int width : {1000, 500}) {
            app.resize({width, 800});
            app.settle();
            for (int row = 0; row < 3; ++row) {
                const QModelIndex at = list->model()->index(row, 0);
                QCOMPARE(at.data(Qt::DisplayRole).toString(), QStringLiteral("5/3/2025"));
                QCOMPARE(at.data(ListCards::TitleRole).toString(), QStringLiteral("Date: 5/3/2025"));
            }
        }
        auto *today = list->periodFilter()->findChild<QPushButton *>(QStringLiteral("period_today"));
        app.click(today);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_sales_records_mobile1").size() == 2; }));
        app.settle();
        QVERIFY(today->isChecked());
        QVERIFY(!list->view()->showsPlaceholders());
        QCOMPARE(list->model()->records().size(), 3);
        QCOMPARE(summaryValue(list, "total_sales"), QStringLiteral("3"));
        QVERIFY(app.server().release(QStringLiteral("/institute/get_sales_records_mobile1")));
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 1; }));
        QCOMPARE(summaryValue(list, "total_sales"), QStringLiteral("1"));
        QCOMPARE(list->model()->index(0, 0).data(Qt::DisplayRole).toString(), QStringLiteral("1/4/2025"));
    }

    // In a narrow or short window the hotel's page scrolls as one: the
    // custom From and To and "Apply" keep their own height, the list its
    // room under them.
    void hotelShortWindowScrollsThePage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("560x640") << QSize(560, 640);
        QTest::newRow("760x900") << QSize(760, 900);
        QTest::newRow("500x800") << QSize(500, 800);
        QTest::newRow("400x500") << QSize(400, 500);
        QTest::newRow("1280x720") << QSize(1280, 720);
    }
    void hotelShortWindowScrollsThePage()
    {
        QFETCH(QSize, size);
        AppHarness app;
        app.signIn(BusinessKind::Hotel);
        app.server().on("POST", "/institute/get_sales_records_mobile1",
                        ScriptedServer::json(200, R"({"success":true,"sales":[{"id":5,"customer_name":"Farah","total_amount":"650"}],
                            "totals":{"total_sales":1,"total_amount":"347294","total_discount":"150"}})"));
        auto *list = app.open<SalesListPage>("SalesRecordsScreen", BusinessKind::Hotel);
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        app.resize(size);
        app.settle();
        PeriodFilter *filter = list->periodFilter();
        auto *scroll = list->findChild<QScrollArea *>(QStringLiteral("pageScroll"));
        QVERIFY(scroll);
        for (QWidget *w : QList<QWidget *>{filter->rangeFrom(), filter->rangeTo(), filter->rangeApply()}) {
            QVERIFY(w->isVisible());
            QVERIFY2(w->height() >= w->minimumSizeHint().height() && w->height() >= 32,
                     qPrintable(QStringLiteral("%1: %2 high").arg(w->objectName()).arg(w->height())));
            // Across, whole within the page: nothing of the days or "Apply" beyond its right edge.
            const int right = w->mapTo(scroll->viewport(), QPoint(w->width(), 0)).x();
            QVERIFY2(right <= scroll->viewport()->width(),
                     qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(w->objectName()).arg(right).arg(scroll->viewport()->width())));
        }
        // The big figure is whole where two cards abreast leave it room (the
        // four go two by two before they cut it); narrower it is cut, whole in its tooltip.
        auto *amount = list->summaryCards()->findChild<ElidingLabel *>(QStringLiteral("summary_total_amount"));
        QVERIFY(amount);
        QCOMPARE(amount->fullText(), QStringLiteral("₹347294.00"));
        if (size.width() >= 560)
            QCOMPARE(amount->text(), amount->fullText());
        if (amount->text() != amount->fullText())
            QCOMPARE(amount->toolTip(), amount->fullText());
        QVERIFY(scroll->widget()->isAncestorOf(filter));
        QVERIFY(list->findChild<ListStates *>()->height() >= 320);
        // Scrolled to its foot, the list is in view.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        app.settle();
        const QRect states(list->findChild<ListStates *>()->mapTo(scroll->viewport(), QPoint(0, 0)), list->findChild<ListStates *>()->size());
        QVERIFY(scroll->viewport()->rect().intersects(states));
    }

    // The hotel's whole page waits as pulsing blocks in the shape of what
    // comes: for its first answer and for a delete with the reload after it,
    // never for another period (that keeps the sales on show).
    void hotelPageWaitsAsItsSkeleton()
    {
        AppHarness app;
        app.signIn(BusinessKind::Hotel);
        bool holdList = true, holdDelete = true;
        app.server().on("POST", "/institute/get_sales_records_mobile1", [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true,"sales":[{"id":4,"customer_name":"Farah","total_amount":"650"},
                {"id":5,"customer_name":"Gopal","total_amount":"80"}],"totals":{"total_sales":2,"total_amount":"730"}})");
            reply.held = holdList;
            return reply;
        });
        app.server().on("POST", "/institute/delete_sale_record_mobile1", [&](const ScriptedServer::Request &) {
            ScriptedServer::Reply reply = ScriptedServer::json(200, R"({"success":true,"message":"Sale deleted"})");
            reply.held = holdDelete;
            return reply;
        });
        auto *list = app.open<SalesListPage>("SalesRecordsScreen", BusinessKind::Hotel);
        QVERIFY(list && list->skeleton());
        const auto page = [&] {
            return QList<QWidget *>{list->summaryCards(), list->periodFilter(), list->states()};
        };
        const auto waiting = [&](bool yes) {
            app.settle();
            if (list->skeleton()->isVisible() != yes || list->skeleton()->isSweeping() != yes)
                return false;
            for (QWidget *w : page())
                if (w->isVisible() == yes)
                    return false;
            return true;
        };
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_sales_records_mobile1").size() == 1; }));
        QVERIFY(waiting(true));
        VERIFY_SEEN(list->skeleton());

        // Its shape by the width it is given: the figures four abreast or
        // two by two, two day fields, a head and five rows or five cards.
        const struct
        {
            qreal width;
            int figureRows, panels;
        } shapes[] = {{600, 1, 4 + 1 + 1}, {599, 2, 4 + 1 + 5}, {380, 2, 4 + 1 + 5}};
        for (const auto &want : shapes) {
            const ShimmerShape shape = SaleRecordsSkeleton::shapeAt(want.width);
            QCOMPARE(shape.panels.size(), want.panels);
            QSet<qreal> tops;
            for (int i = 0; i < 4; ++i)
                tops.insert(shape.panels[i].rect.top());
            QCOMPARE(int(tops.size()), want.figureRows);
            QList<QRectF> drawn;
            for (const ShimmerShape::Panel &p : shape.panels)
                drawn << p.rect;
            for (const ShimmerShape::Block &b : shape.blocks)
                drawn << b.rect;
            for (const QRectF &r : drawn)
                QVERIFY2(r.left() >= 0 && r.right() <= want.width + 0.01 && r.bottom() <= shape.height && r.width() > 0,
                         qPrintable(QStringLiteral("%1 wide: %2,%3 %4x%5").arg(want.width).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        }
        // As tall as its blocks, in the page's column.
        QCOMPARE(list->skeleton()->height(), list->skeleton()->heightForWidth(list->skeleton()->width()));

        QVERIFY(app.server().release(QStringLiteral("/institute/get_sales_records_mobile1")));
        QVERIFY(app.waitFor([&] { return list->model()->rowCount() == 2; }));
        QVERIFY(waiting(false));
        QCOMPARE(summaryValue(list, "total_sales"), QStringLiteral("2"));

        // Another period: the sales stay on show, no skeleton.
        auto *today = list->periodFilter()->findChild<QPushButton *>(QStringLiteral("period_today"));
        QVERIFY(today);
        app.click(today);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_sales_records_mobile1").size() == 2; }));
        QVERIFY(waiting(false));
        QCOMPARE(list->model()->rowCount(), 2);
        QVERIFY(app.server().release(QStringLiteral("/institute/get_sales_records_mobile1")));
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));

        // A delete confirmed in its dialog: the skeleton while it runs and
        // while the list is asked again, the page back with the new list.
        list->confirmDelete(list->model()->records().first());
        QPointer<QWidget> dialog;
        QVERIFY(app.waitFor([&] { return (dialog = list->window()->findChild<QWidget *>(QStringLiteral("confirmDelete"))) && dialog->isVisible(); }));
        // Its words one plain text of two paragraphs, nothing bold but the
        // title, no name of the sale's added.
        auto *question = qobject_cast<Popup *>(dialog);
        QVERIFY(question);
        const QString asked = QStringLiteral("Are you sure you want to delete this sale record?\n\nIt will be moved to \"Deleted Data\". "
                                             "You can restore it within 30 days from the Customer Support section. After 30 days, it "
                                             "will be permanently deleted.");
        QVERIFY2(question->texts().contains(asked), qPrintable(question->texts().join(" | ")));
        for (QLabel *l : question->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty() && l->text() != question->titleText()) {
                QVERIFY2(l->text() == asked || l->text() == QLatin1String("Cancel") || l->text() == QLatin1String("Delete"),
                         qPrintable(l->text()));
                QVERIFY2(l->font().weight() < QFont::DemiBold, qPrintable(l->text()));
            }
        QPushButton *confirm = nullptr;
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->text().contains(QStringLiteral("Delete")))
                confirm = b;
        QVERIFY(confirm);
        app.click(confirm);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/delete_sale_record_mobile1").size() == 1; }));
        QVERIFY(waiting(true));
        // The question gone as Delete was pressed: only the skeleton shows.
        QVERIFY(!dialog || !dialog->isVisible());
        QVERIFY(Popup::openOn(list).isEmpty());
        QVERIFY(app.server().release(QStringLiteral("/institute/delete_sale_record_mobile1")));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/get_sales_records_mobile1").size() == 3; }));
        QVERIFY(waiting(true));
        holdList = false;
        QVERIFY(app.server().release(QStringLiteral("/institute/get_sales_records_mobile1")));
        QVERIFY(app.waitFor([&] { return !list->isLoading() && waiting(false); }));
    }

    // A hotel sale already gone when its delete is confirmed (a delete
    // whose answer was lost, seen by a page opened meanwhile): "not found"
    // means it is deleted. The note says so, the sale leaves, and the list
    // is asked again; any other refusal is still said, the sale kept.
    void hotelSaleAlreadyGoneLeavesTheList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("said");
        QTest::newRow("not found") << 404 << QByteArray(R"({"success":false,"error":"Sale not found"})") << QString();
        QTest::newRow("refused") << 500 << QByteArray(R"({"success":false,"error":"Database busy"})") << "Database busy";
    }
    void hotelSaleAlreadyGoneLeavesTheList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, said);
        AppHarness app;
        app.signIn(BusinessKind::Hotel);
        // Asked again, the list has the sale gone and one made meanwhile.
        int loads = 0;
        app.server().on("POST", "/institute/get_sales_records_mobile1", [&](const ScriptedServer::Request &) {
            return ScriptedServer::json(200, ++loads == 1 ? R"({"success":true,"sales":[{"id":4,"customer_name":"Farah","total_amount":"650"},
                {"id":5,"customer_name":"Gopal","total_amount":"80"}],"totals":{"total_sales":2,"total_amount":"730"}})"
                                                          : R"({"success":true,"sales":[{"id":5,"customer_name":"Gopal","total_amount":"80"},
                {"id":6,"customer_name":"Hari","total_amount":"20"}],"totals":{"total_sales":2,"total_amount":"100"}})");
        });
        app.server().on("POST", "/institute/delete_sale_record_mobile1", ScriptedServer::json(status, answer));
        auto *list = app.open<SalesListPage>("SalesRecordsScreen", BusinessKind::Hotel);
        QVERIFY(list && app.waitFor([&] { return list->model()->records().size() == 2 && !list->isLoading(); }));
        const bool removed = await(list->deleteRecord(list->model()->records().first()));
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/delete_sale_record_mobile1").size(), 1);
        QCOMPARE(removed, said.isEmpty());
        const auto names = [&] {
            QStringList out;
            for (const QJsonObject &r : list->model()->records())
                out << r.value("customer_name").toString();
            return out;
        };
        if (!said.isEmpty()) {
            VERIFY_SNACK_SEEN(app, said);
            QCOMPARE(names(), (QStringList{"Farah", "Gopal"}));
            QCOMPARE(loads, 1);
            return;
        }
        QVERIFY2(!app.snacks().contains(QStringLiteral("Sale not found")), qPrintable(app.snacks().join(" | ")));
        const QList<Popup *> open = Popup::openOn(list);
        QVERIFY(std::any_of(open.cbegin(), open.cend(), [](Popup *p) { return p->titleText() == QLatin1String("Sale Record Deleted"); }));
        QVERIFY(app.waitFor([&] { return loads == 2 && !list->isLoading(); }));
        QCOMPARE(names(), (QStringList{"Gopal", "Hari"}));
    }

    // The hotel's records scroll with the page: one scroll bar, the list as
    // tall as its rows, the last one reached by scrolling the page; the
    // custom days' Apply is info teal.
    void hotelRecordsScrollWithThePage_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("table");
        QTest::newRow("cards at 599") << 599 << false;
        QTest::newRow("table at 600") << 600 << true;
        QTest::newRow("table at 1280") << 1280 << true;
    }
    void hotelRecordsScrollWithThePage()
    {
        QFETCH(int, width);
        QFETCH(bool, table);
        AppHarness app;
        app.signIn(BusinessKind::Hotel);
        QJsonArray sales;
        for (int i = 1; i <= 30; ++i)
            sales.append(QJsonObject{{"id", i}, {"customer_name", QStringLiteral("Guest %1").arg(i)}, {"total_amount", "100"},
                                     {"sale_date", "2025-03-05 10:20:00"}, {"item_count", 1}, {"payment_method", "cash"}});
        app.server().on("POST", "/institute/get_sales_records_mobile1",
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"sales", sales}, {"totals", QJsonObject{{"total_sales", 30}}}})
                                                      .toJson()));
        auto *list = app.open<SalesListPage>("SalesRecordsScreen", BusinessKind::Hotel);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->model()->rowCount() == 30; }));
        app.resize(QSize(width + 40, 720));
        app.settle();
        auto *scroll = list->findChild<QScrollArea *>(QStringLiteral("pageScroll"));
        QVERIFY(scroll);
        ListView *view = list->view();
        // The list's width decides table or cards; the page's margins take the rest.
        app.resize(QSize(app.window()->width() + width - view->width(), 720));
        app.settle();
        QCOMPARE(view->width(), width);
        QCOMPARE(view->showsTable(), table);
        QAbstractItemView *rows = table ? static_cast<QAbstractItemView *>(view->table()) : view->cards();
        QVERIFY(rows->isVisible());
        QCOMPARE(rows->verticalScrollBar()->maximum(), 0);
        QVERIFY(!rows->verticalScrollBar()->isVisible());
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // At the page's foot the last record is in view, whole.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        app.settle();
        const QRect last = rows->visualRect(rows->model()->index(29, 0));
        QVERIFY(!last.isEmpty());
        const QRect shown(rows->viewport()->mapTo(scroll->viewport(), last.topLeft()), last.size());
        QVERIFY2(scroll->viewport()->rect().contains(shown),
                 qPrintable(QStringLiteral("last row at %1,%2 %3x%4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height())));
        // Apply, filled in info teal beside its label.
        QPushButton *apply = list->periodFilter()->rangeApply();
        QVERIFY(apply->isVisible());
        const QImage look = apply->grab().toImage();
        QCOMPARE(look.pixelColor(6, look.height() / 2), QColor(0x17A2B8));
        // The filter's title in the page's purple; the period chosen filled in it, the others light grey.
        auto *filterTitle = list->periodFilter()->findChild<QLabel *>();
        QVERIFY(filterTitle && filterTitle->text() == QStringLiteral("Filter Sales"));
        QCOMPARE(filterTitle->palette().color(QPalette::WindowText), QColor(0x6A11CB));
        for (const auto &[name, ground] : {std::pair{"period_all", QColor(0x6A11CB)}, std::pair{"period_today", QColor(0xE9ECEF)}}) {
            auto *chip = list->periodFilter()->findChild<QPushButton *>(QString::fromLatin1(name));
            QVERIFY(chip && chip->isVisible());
            QCOMPARE(chip->isChecked(), ground == QColor(0x6A11CB));
            const QImage drawn = chip->grab().toImage();
            QCOMPARE(drawn.pixelColor(8 * drawn.devicePixelRatio(), drawn.height() / 2), ground);
        }
    }

    // A period with nothing in it, or one that failed, after a long list:
    // its words stand in view under the filter, not where the rows ended.
    void hotelEmptyAfterALongListIsInView_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("empty") << 200;
        QTest::newRow("failed") << 500;
    }
    void hotelEmptyAfterALongListIsInView()
    {
        QFETCH(int, status);
        AppHarness app({1366, 900});
        app.signIn(BusinessKind::Hotel);
        QJsonArray sales;
        for (int i = 1; i <= 37; ++i)
            sales.append(QJsonObject{{"id", i}, {"customer_name", QStringLiteral("Guest %1").arg(i)}, {"total_amount", "100"},
                                     {"sale_date", "2025-03-05 10:20:00"}, {"item_count", 1}, {"payment_method", "cash"}});
        app.server().on("POST", "/institute/get_sales_records_mobile1", [&](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("filter") != QLatin1String("today"))
                return ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"sales", sales}, {"totals", QJsonObject{{"total_sales", 37}}}})
                                                     .toJson());
            if (status != 200)
                return ScriptedServer::json(status, R"({"success":false})");
            return ScriptedServer::json(200, R"({"success":true,"sales":[],"totals":{"total_sales":0}})");
        });
        auto *list = app.open<SalesListPage>("SalesRecordsScreen", BusinessKind::Hotel);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->model()->rowCount() == 37; }));
        app.settle();
        app.click(list->periodFilter()->findChild<QPushButton *>(QStringLiteral("period_today")));
        QVERIFY(app.waitFor([&] { return !list->isLoading() && list->model()->rowCount() == 0; }));
        app.settle();
        const QString words = status == 200 ? list->emptyText() : list->errorText();
        QVERIFY(!words.isEmpty());
        QLabel *shown = nullptr;
        for (QLabel *l : list->states()->findChildren<QLabel *>())
            if (l->isVisibleTo(list) && l->text() == words)
                shown = l;
        QVERIFY2(shown, qPrintable(words));
        VERIFY_SEEN(shown);
        if (status != 200)
            VERIFY_SEEN(list->states()->retryButton());
        // Nothing left to scroll to below it.
        auto *scroll = list->findChild<QScrollArea *>(QStringLiteral("pageScroll"));
        QVERIFY(scroll);
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    }

    // The library's list says a failed load in a red message only: after an
    // empty answer its empty list and figures stay; a first load that fails
    // leaves the empty list (no error page) under the message.
    void libraryFailedLoadOnlySaid()
    {
        AppHarness app;
        app.signIn(BusinessKind::Library);
        bool answering = true;
        app.server().on("POST", "/institute/libraryviewsales", [&](const ScriptedServer::Request &) {
            if (!answering)
                return ScriptedServer::json(500, R"({"success":false,"error":"Database busy"})");
            return ScriptedServer::json(200, R"({"success":true,"sales":[],"summary":{"count":0,"total_amount":0},
                "range":{"start":"2027-01-01","end":"2027-01-03"}})");
        });
        auto *list = app.open<SalesListPage>("LibraryViewSalesScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return !list->isLoading() && !list->emptyText().isEmpty(); }));
        auto *days = dynamic_cast<BreakingLabel *>(list->summaryCards()->findChild<QLabel *>(QStringLiteral("summaryDays")));
        QVERIFY(days);
        QCOMPARE(days->fullText(), QStringLiteral("01 Jan 2027 - 03 Jan 2027"));
        answering = false;
        app.click(list->periodFilter()->findChild<QPushButton *>(QStringLiteral("period_month")));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/libraryviewsales").size() == 2 && !list->isLoading(); }));
        app.settle();
        QVERIFY(list->errorText().isEmpty());
        QCOMPARE(list->emptyText(), QStringLiteral("No sales found"));
        QCOMPARE(list->summaryCards()->findChild<QLabel *>(QStringLiteral("summary_count"))->text(), QStringLiteral("0"));
        QVERIFY(days->isVisibleTo(list));
        QCOMPARE(days->fullText(), QStringLiteral("01 Jan 2027 - 03 Jan 2027"));
        VERIFY_SNACK_SEEN(app, QStringLiteral("Database busy"));

        // Opened while the back end fails: the empty list, no error page.
        auto *again = app.open<SalesListPage>("LibraryViewSalesScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/libraryviewsales").size() == 3 && !again->isLoading(); }));
        app.settle();
        QVERIFY(again->errorText().isEmpty());
        QCOMPARE(again->emptyText(), QStringLiteral("No sales found"));
        QVERIFY(!again->states()->retryButton() || !again->states()->retryButton()->isVisibleTo(again));
    }

    // On a phone the library's list keeps what it is for whole: the days
    // under "Custom" drawn smaller, the period's total beside the dates
    // that wrap for it, every card button's word (its mark left out first).
    void librarySalesListWholeOnAPhone_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::newRow("420") << QSize(420, 900);
        QTest::newRow("360") << QSize(360, 800);
    }
    void librarySalesListWholeOnAPhone()
    {
        QFETCH(QSize, window);
        AppHarness app(window);
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/libraryviewsales", ScriptedServer::json(200, R"({"success":true,
            "summary":{"count":4,"total_amount":"15719.00"},"range":{"start":"2027-01-01","end":"2027-12-31"},
            "sales":[{"id":1,"customer_name":"Aarav Shah","payment_method":"upi","grand_total":"8219.00","subtotal":"7050.00",
                      "sale_date":"2027-01-03","items":[{"source":"custom","name":"gift wrap","quantity":1,"unit_price":"10.00","total":"10.00"},
                      {"source":"inventory","name":"Fire extinguisher","quantity":1,"unit_price":"1450.00","total":"1450.00"},
                      {"source":"book","name":"Complete illustrated encyclopaedia of world history","quantity":1,"unit_price":"9999999.99","total":"9999999.99"}]}]})"));
        auto *list = app.open<SalesListPage>("LibraryViewSalesScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 1 && !list->isLoading(); }));
        PeriodFilter *filter = list->periodFilter();
        app.click(filter->findChild<QPushButton *>(QStringLiteral("period_custom")));
        QVERIFY(filter->rangeDialog());
        const int year = Clock::now().date().year();
        filter->rangeDialog()->findChild<QDateEdit *>(QStringLiteral("rangeFrom"))->setDate(QDate(year, 1, 1));
        filter->rangeDialog()->findChild<QDateEdit *>(QStringLiteral("rangeTo"))->setDate(QDate(year, 1, 3));
        app.click(filter->rangeDialog()->findChild<QPushButton *>(QStringLiteral("rangeApply")));
        QVERIFY(app.waitFor([&] { return filter->rangeDialog() == nullptr && !list->isLoading(); }));
        app.settle();

        auto *days = filter->findChild<QLabel *>(QStringLiteral("period_custom_days"));
        QVERIFY(days && days->isVisibleTo(list));
        QCOMPARE(days->text(), QStringLiteral("01/01-03/01"));
        QVERIFY2(days->fontMetrics().horizontalAdvance(days->text()) <= days->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 px of days in %2").arg(days->fontMetrics().horizontalAdvance(days->text())).arg(days->width())));
        auto *total = dynamic_cast<ElidingLabel *>(list->summaryCards()->findChild<QLabel *>(QStringLiteral("summary_total_amount")));
        QVERIFY(total);
        QCOMPARE(total->fullText(), QStringLiteral("₹15719.00"));
        QCOMPARE(total->text(), total->fullText());
        const QStringList cut = TextFits::cut(list);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));

        SaleCardDelegate *cards = list->saleCards()->cards();
        const qreal cardWidth = cards->cardIn(QRectF(list->saleCards()->viewport()->rect())).width();
        const auto faces = cards->buttonFacesOf(list->model()->records().first(), cardWidth, list->saleCards()->font());
        QCOMPARE(faces.size(), 3);
        // An item's name whole, its figures under it where both do not fit one line.
        QCOMPARE(cards->itemNamesOf(list->model()->records().first(), cardWidth, list->saleCards()->font()),
                 (QStringList{QStringLiteral("gift wrap"), QStringLiteral("Fire extinguisher"),
                              QStringLiteral("Complete illustrated encyclopaedia of world history")}));
        for (const auto &[words, mark] : faces)
            QVERIFY2(words == QLatin1String("Delete") || words == QLatin1String("Download") || words == QLatin1String("Share"),
                     qPrintable(words + QStringLiteral(" at a card %1 wide").arg(cardWidth)));
    }

    // The library's empty list says its period in a line of its own.
    void libraryEmptyListNamesItsPeriod()
    {
        AppHarness app;
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/libraryviewsales",
                        ScriptedServer::json(200, R"({"success":true,"sales":[],"summary":{"count":0,"total_amount":0}})"));
        auto *list = app.open<SalesListPage>("LibraryViewSalesScreen", BusinessKind::Library);
        const auto hint = [&] { return list->findChild<QLabel *>(QStringLiteral("emptyHint")); };
        QVERIFY(app.waitFor([&] { return !list->isLoading() && !list->emptyText().isEmpty(); }));
        QCOMPARE(list->emptyText(), QStringLiteral("No sales found"));
        VERIFY_TEXT_SEEN(list, QStringLiteral("No sales found"));
        QVERIFY(hint() && hint()->isVisibleTo(list));
        QCOMPARE(hint()->text(), QStringLiteral("No sales recorded today."));
        VERIFY_SEEN_SOON(hint());
        for (const auto &[key, words] : {std::pair{"week", "No sales recorded for this week."}, std::pair{"month", "No sales recorded for this month."},
                                         std::pair{"year", "No sales recorded for this year."}}) {
            app.click(list->periodFilter()->findChild<QPushButton *>(QStringLiteral("period_") + QLatin1String(key)));
            QVERIFY(app.waitFor([&] { return !list->isLoading() && !list->emptyText().isEmpty(); }));
            QCOMPARE(hint()->text(), QString::fromUtf8(words));
            VERIFY_SEEN_SOON(hint());
        }
    }

    // The library's list keeps its sales through a load that fails, another
    // period's too: the red bar says why, the sales and their figures stay,
    // and the bar of periods stays on the period tapped.
    void libraryFailedLoadKeepsTheSales()
    {
        AppHarness app;
        app.signIn(BusinessKind::Library);
        bool answering = true;
        app.server().on("POST", "/institute/libraryviewsales", [&](const ScriptedServer::Request &r) {
            if (!answering) {
                ScriptedServer::Reply silent;
                silent.silent = true;
                return silent;
            }
            const QString filter = QJsonDocument::fromJson(r.body).object().value("filter").toString();
            if (filter == QLatin1String("month"))
                return ScriptedServer::json(500, R"({"success":false,"error":"Database busy"})");
            return ScriptedServer::json(200, R"({"success":true,"summary":{"count":2,"total_amount":"150"},
                "range":{"start":"2027-01-01","end":"2027-01-01"},
                "sales":[{"id":1,"customer_name":"Meera Iyer","grand_total":"100","sale_date":"2027-01-01","items":[]},
                         {"id":2,"customer_name":"Ravi Kumar","grand_total":"50","sale_date":"2027-01-01","items":[]}]})");
        });
        auto *list = app.open<SalesListPage>("LibraryViewSalesScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 2 && !list->isLoading(); }));
        const auto kept = [&](const char *chosen) {
            QCOMPARE(list->model()->records().size(), 2);
            QVERIFY(list->errorText().isEmpty());
            QVERIFY(list->saleCards()->isVisibleTo(list));
            QCOMPARE(summaryValue(list, "count"), QStringLiteral("2"));
            QCOMPARE(summaryValue(list, "total_amount"), QStringLiteral("₹150.00"));
            for (const char *period : {"today", "week", "month", "year", "custom"})
                QCOMPARE(list->periodFilter()->findChild<QPushButton *>(QStringLiteral("period_") + QLatin1String(period))->isChecked(),
                         qstrcmp(period, chosen) == 0);
        };

        // The same period again, no answer in time. The button's mark as
        // large as the bar's others, not the style's small size.
        answering = false;
        QCOMPARE(list->findChild<QToolButton *>(QStringLiteral("refreshSales"))->iconSize(), QSize(24, 24));
        app.click(list->findChild<QToolButton *>(QStringLiteral("refreshSales")));
        app.advance(21000);
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        VERIFY_SNACK_SEEN(app, QStringLiteral("Connection timeout. Please try again."));
        kept("today");

        // Another period, refused: the sales of today stay, the bar on Month.
        answering = true;
        app.advance(5000);
        app.click(list->periodFilter()->findChild<QPushButton *>(QStringLiteral("period_month")));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/libraryviewsales").size() == 3 && !list->isLoading(); }));
        VERIFY_SNACK_SEEN(app, QStringLiteral("Database busy"));
        kept("month");
        // Refresh asks for the period the bar shows.
        app.click(list->findChild<QToolButton *>(QStringLiteral("refreshSales")));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/libraryviewsales").size() == 4 && !list->isLoading(); }));
        QCOMPARE(QJsonDocument::fromJson(app.server().requestsTo("/institute/libraryviewsales").last().body).object().value("filter").toString(),
                 QStringLiteral("month"));
    }

    // The gym's list keeps the sales of its last good load through one that
    // fails, of any period: the placeholders while it runs, then the same
    // cards and figures under the chip tapped, the red bar saying why. With
    // nothing loaded yet there is nothing to keep: the error view stays.
    void gymFailedLoadKeepsTheSales_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("said");
        QTest::newRow("status 500") << "500" << "HTTP Error: 500";
        QTest::newRow("refused") << "refused" << "Database busy";
        QTest::newRow("refused, no words") << "bare" << "Failed to load sales data";
        QTest::newRow("no answer in 15 s") << "silent" << "Error loading sales data: the request timed out";
    }
    void gymFailedLoadKeepsTheSales()
    {
        QFETCH(QString, how);
        QFETCH(QString, said);
        AppHarness app;
        app.signIn(BusinessKind::Gym);
        bool failing = false;
        app.server().on("POST", "/institute/sales_mobile_api1", [&](const ScriptedServer::Request &) {
            if (failing) {
                if (how == QLatin1String("silent")) {
                    ScriptedServer::Reply silent;
                    silent.silent = true;
                    return silent;
                }
                if (how == QLatin1String("500"))
                    return ScriptedServer::json(500, R"({"success":false})");
                return ScriptedServer::json(200, how == QLatin1String("refused") ? R"({"success":false,"error":"Database busy"})"
                                                                                 : R"({"success":false})");
            }
            return ScriptedServer::json(200, R"({"success":true,"sales":[
                {"id":1,"customer_name":"Meera Iyer","grand_total":"100.00","sale_date":"2027-01-01 10:00:00"},
                {"id":2,"customer_name":"Ravi Kumar","grand_total":"50.50","sale_date":"2027-01-01 11:00:00"}]})");
        });
        auto *list = app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 2 && !list->isLoading(); }));
        const auto requests = [&] { return app.server().requestsTo("/institute/sales_mobile_api1").size(); };
        const auto chip = [&](const char *key) {
            return list->periodFilter()->findChild<QPushButton *>(QStringLiteral("period_") + QLatin1String(key));
        };
        failing = true;
        QSignalSpy loads(list, &ListPage::loadStarted);
        // Another period, then the one on show again.
        for (const char *key : {"all", "all"}) {
            const qsizetype before = requests();
            loads.clear();
            app.click(chip(key));
            QVERIFY(app.waitFor([&] { return requests() == before + 1; }));
            QCOMPARE(loads.size(), 1);
            if (how == QLatin1String("silent"))
                app.advance(15500);
            QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
            app.settle();
            VERIFY_SNACK_SEEN(app, said);
            QCOMPARE(list->model()->records().size(), 2);
            QVERIFY(list->errorText().isEmpty());
            QVERIFY(list->saleCards()->isVisibleTo(list));
            QVERIFY(list->saleCards()->cards()->textsOf(list->model()->recordAt(1)).contains(QStringLiteral("Total: ₹50.50")));
            for (const char *period : {"all", "today", "week", "month", "year"})
                QCOMPARE(chip(period)->isChecked(), qstrcmp(period, key) == 0);
        }

        // A list that never loaded has no sales to keep.
        auto *fresh = app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        if (how == QLatin1String("silent")) {
            QVERIFY(app.waitFor([&] { return fresh->isLoading(); }));
            app.advance(15500);
        }
        QVERIFY(app.waitFor([&] { return !fresh->isLoading(); }));
        QVERIFY(fresh->model()->records().isEmpty());
        QVERIFY(fresh->errorText().startsWith(said));
        VERIFY_TEXT_SEEN(fresh, fresh->errorText());
    }

    // A gym period without sales, whether the answer lists none or has no
    // list at all: an inventory mark over the two lines, for every period.
    void gymEmptyListUnderItsMark_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("no sales") << QByteArray(R"({"success":true,"sales":[]})");
        QTest::newRow("no list") << QByteArray(R"({"success":true})");
    }
    void gymEmptyListUnderItsMark()
    {
        QFETCH(QByteArray, answer);
        AppHarness app;
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/sales_mobile_api1", ScriptedServer::json(200, answer));
        auto *list = app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        qsizetype asked = 0;
        for (const char *period : {"month", "all", "today", "week", "year"}) {
            if (qstrcmp(period, "month") != 0)
                app.click(list->periodFilter()->findChild<QPushButton *>(QStringLiteral("period_") + QLatin1String(period)));
            ++asked;
            QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/sales_mobile_api1").size() == asked; }));
            QVERIFY(app.waitFor([&] { return !list->isLoading() && list->states()->currentWidget() != list->states()->widget(0); }));
            app.settle();
            VERIFY_TEXT_SEEN(list, QStringLiteral("No Sales Records Found"));
            QLabel *title = nullptr;
            for (QLabel *l : list->states()->findChildren<QLabel *>())
                if (l->isVisible() && l->text() == QLatin1String("No Sales Records Found"))
                    title = l;
            QVERIFY(title && title->font().bold()); // bold, grey
            QCOMPARE(title->palette().color(QPalette::WindowText), Tokens::Forms::icon);
            VERIFY_TEXT_SEEN(list, QStringLiteral("You haven't made any sales yet. Start selling to see records here."));
            GlassIconLabel *mark = nullptr;
            for (GlassIconLabel *m : list->states()->findChildren<GlassIconLabel *>(QStringLiteral("stateIcon")))
                if (m->isVisible())
                    mark = m;
            QVERIFY2(mark, period);
            VERIFY_SEEN(mark);
            QCOMPARE(mark->icon().code(), char32_t(0xe179)); // inventory
        }
    }

    // A gym delete that fails closes its question, says why in a red bar
    // and keeps the sale; the list is not asked again.
    void gymFailedDeleteClosesItsQuestion_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("said");
        QTest::newRow("refused with words") << 200 << QByteArray(R"({"success":false,"error":"Sale is locked"})") << "Sale is locked";
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false})") << "Failed to delete sale";
        QTest::newRow("429") << 429 << QByteArray("{}") << "Rate limit exceeded. Please wait a moment.";
        QTest::newRow("429 with words") << 429 << QByteArray(R"({"error":"Slow down"})") << "Slow down";
        QTest::newRow("500") << 500 << QByteArray("<html>") << "HTTP Error: 500";
    }
    void gymFailedDeleteClosesItsQuestion()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, said);
        AppHarness app;
        app.signIn(BusinessKind::Gym);
        int lists = 0;
        app.server().on("POST", "/institute/sales_mobile_api1", [&](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("action") == QLatin1String("delete_sale"))
                return ScriptedServer::Reply{status, answer, answer.startsWith('{') ? "application/json" : "text/html", {}, false};
            ++lists;
            return ScriptedServer::json(200, R"({"success":true,"sales":[
                {"id":7,"customer_name":"Meera Iyer","grand_total":"100.00","sale_date":"2027-01-01 10:00:00"}]})");
        });
        auto *list = app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 1 && !list->isLoading(); }));
        list->confirmDelete(list->model()->records().first());
        QPointer<DeleteConfirmation> confirm;
        QVERIFY(app.waitFor([&] { return (confirm = list->findChild<DeleteConfirmation *>()) && confirm->deleteButton()
                                         && confirm->deleteButton()->isVisible(); }));
        app.click(confirm->deleteButton());
        QVERIFY(app.waitFor([&] {
            for (const auto &r : app.server().requestsTo("/institute/sales_mobile_api1"))
                if (r.form().queryItemValue("action") == QLatin1String("delete_sale"))
                    return true;
            return false;
        }));
        VERIFY_SNACK_SEEN(app, said);
        QVERIFY(app.waitFor([&] {
            const QList<Popup *> open = Popup::openOn(list);
            return std::none_of(open.cbegin(), open.cend(), [](Popup *p) { return p->isVisible(); });
        }));
        QVERIFY(!confirm);
        QCOMPARE(list->model()->records().size(), 1);
        QCOMPARE(lists, 1);
    }

    // The gym's question before a delete: the sale's customer named (a sale
    // without one as "Unknown Customer"), the question and where the sale
    // goes in one weight, neither bold, from the dialog's left.
    void gymDeleteQuestionInOneWeight()
    {
        AppHarness app;
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/sales_mobile_api1", ScriptedServer::json(200, R"({"success":true,"sales":[
            {"id":7,"grand_total":"100.00","sale_date":"2027-01-01 10:00:00"}]})"));
        auto *list = app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 1 && !list->isLoading(); }));
        list->confirmDelete(list->model()->records().first());
        Popup *question = nullptr;
        QVERIFY(app.waitFor([&] {
            for (Popup *p : Popup::openOn(list))
                if (p->titleText() == QLatin1String("Confirm Deletion"))
                    question = p;
            return question != nullptr;
        }));
        app.settle();
        const QStringList lines{
            QStringLiteral("Are you sure you want to delete the sale for customer \"Unknown Customer\"?"),
            QStringLiteral("It will be moved to \"Deleted Data\" and can be restored within 30 days from the Customer Support section.")};
        for (const QString &line : lines) {
            QLabel *label = nullptr;
            for (QLabel *l : question->findChildren<QLabel *>())
                if (l->text() == line)
                    label = l;
            QVERIFY2(label, qPrintable(question->texts().join(" | ")));
            VERIFY_SEEN(label);
            QVERIFY2(label->font().weight() < QFont::DemiBold, qPrintable(line));
            QVERIFY2(!(label->alignment() & Qt::AlignHCenter), qPrintable(line));
        }
    }
};

// What each sale of a list shows and does beyond its row: the library's own
// cards with their items and buttons, the items sold in the details of the
// gym and the hotel, and the hotel's and gym's forms as their widths and
// days say.
class SaleCardsTest : public ReceiptFormKit::ReceiptFormTest
{
    Q_OBJECT
private:
    // A library sale of `quantity` pens at 50 recorded at the counter.
    static bool sellPens(Counter &c, const QString &customer, int quantity)
    {
        auto *page = c.app.open<CounterSalePage>("LibraryCreateSalesScreen", BusinessKind::Library);
        if (!page || !c.app.waitFor([&] { return !page->stock().isEmpty(); }))
            return false;
        if (!sell(c.app, page, "Pens (box)", quantity, "50"))
            return false;
        page->customerEdit()->setText(customer);
        c.app.click(page->completeButton());
        return c.app.waitFor([&] { return c.app.top<SaleBillPage>() != nullptr; });
    }
    // The kind's counter sale with one item in stock, filled and ready to
    // send, its sale answered with `sale` (null when the form did not get
    // that far).
    static CounterSalePage *saleReadyToSend(AppHarness &app, BusinessKind kind, const ScriptedServer::Reply &sale)
    {
        app.signIn(kind);
        ScriptedServer &server = app.server();
        QString screen, item;
        if (kind == BusinessKind::Hotel) {
            screen = QStringLiteral("SalesPage");
            item = QStringLiteral("Towel");
            // The stock and the sale go to one address.
            server.on("POST", "/institute/process_sales_mobile1", [sale](const ScriptedServer::Request &r) {
                if (!r.form().hasQueryItem(QStringLiteral("customerName")))
                    return ScriptedServer::json(200, R"({"success":true,"items":[{"id":4,"item_name":"Towel","quantity":12,"unit":"pcs"}]})");
                return sale;
            });
        } else if (kind == BusinessKind::Gym) {
            screen = QStringLiteral("CreateProductSaleScreen");
            item = QStringLiteral("Creatine");
            server.on("POST", "/institute/get_inventory_products1",
                      ScriptedServer::json(200, R"({"success":true,"products":[{"id":4,"product_name":"Creatine","quantity":3,"price":"800"}]})"));
            server.on("POST", "/institute/submit_sale1", sale);
        } else {
            screen = QStringLiteral("LibraryCreateSalesScreen");
            item = QStringLiteral("Pen");
            server.on("POST", "/institute/librarycreatesales_items",
                      ScriptedServer::json(200, R"({"success":true,"inventory_items":[{"id":7,"item_name":"Pen","quantity":4,"purchase_cost":10}],"books":[]})"));
            server.on("POST", "/institute/librarycreatesales", sale);
        }
        auto *page = app.open<CounterSalePage>(screen, kind);
        if (!page || !app.waitFor([&] { return page->stock().size() == 1; }))
            return nullptr;
        page->customerEdit()->setText(QStringLiteral("Meera"));
        if (QComboBox *method = page->methodBox(); method && method->currentIndex() < 0)
            method->activated(method->findText(QStringLiteral("Cash")));
        if (!sell(app, page, item, 1, QStringLiteral("300")) || !page->problem().isEmpty())
            return nullptr;
        return page;
    }
    static bool press(SaleCardList *cards, int row, const QString &part)
    {
        const QPoint at = cards->partCentre(cards->model()->index(row, 0), part);
        if (at.isNull())
            return false;
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, at);
        return true;
    }

private slots:
    // A long list of sales is laid out a batch at a time between events:
    // the first cards are placed and drawn before the rest are worked out,
    // and once idle every card follows the one before it, each as tall as
    // its items make it, down to the last.
    void aLongListOfSalesIsLaidOutAsItGoes()
    {
        QList<QJsonObject> sales;
        for (int i = 0; i < 5000; ++i) {
            QJsonArray items;
            for (int k = 0; k <= i % 3; ++k)
                items.append(QJsonObject{{"item_name", QStringLiteral("Item %1").arg(k)}, {"quantity", 1}, {"price", "50"}});
            sales.append(QJsonObject{{"id", i + 1}, {"customer_name", QStringLiteral("Customer %1").arg(i)}, {"items", items},
                                     {"total_amount", QString::number(50 * (i % 3 + 1))}, {"payment_method", "Cash"},
                                     {"sale_date", "2026-12-01"}});
        }
        ListModel model;
        model.setRecords(sales);
        SaleCardList cards{SaleCardWords{}};
        cards.setModel(&model);
        cards.resize(420, 700);
        cards.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cards));
        const int first = cards.verticalScrollBar()->maximum();
        const QRect top = cards.visualRect(model.index(0, 0));
        QVERIFY(top.isValid() && top.top() < cards.viewport()->height());
        QVERIFY2(cards.visualRect(model.index(4999, 0)).isEmpty(), "every card laid out before the first was drawn");
        QTRY_VERIFY_WITH_TIMEOUT(!cards.visualRect(model.index(4999, 0)).isEmpty(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(cards.verticalScrollBar()->maximum() > first, 30000);
        for (int row = 1; row < 5000; row += 499) {
            const QRect above = cards.visualRect(model.index(row - 1, 0)), here = cards.visualRect(model.index(row, 0));
            QCOMPARE(here.top(), above.bottom() + 1);
            QCOMPARE(here.height() > above.height(), row % 3 != 0);
        }
        cards.scrollToBottom();
        QCoreApplication::processEvents();
        QCOMPARE(cards.visualRect(model.index(4999, 0)).bottom() + 1, cards.viewport()->height());
    }
    // A card's date reads "YYYY-MM-DD hh:mm" (a space or a T between) at the
    // start of the text, whatever follows, and shows anything else as it is.
    void panelDatesReadAsWritten()
    {
        const QRegularExpression at(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})[ T](\\d{1,2}):(\\d{2})"));
        const auto reference = [&](const QString &text) {
            const QRegularExpressionMatch m = at.match(text);
            const QDate day = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
            const QTime time = m.hasMatch() ? QTime(m.captured(4).toInt(), m.captured(5).toInt()) : QTime();
            return day.isValid() && time.isValid()
                ? QLocale(QLocale::English).toString(QDateTime(day, time), QStringLiteral("MMM d, yyyy h:mm AP"))
                : text;
        };
        QStringList texts{"2024-05-06 09:30", "2024-05-06T9:05:59Z", "2024-05-06 10:005", "2024-05-06  10:00", "2024-5-06 10:00",
                          "2024-05-06 123:00", "2024-05-06 10:0", "2024-02-30 10:00", "2024-05-06 24:00", "20240-05-06 10:00",
                          "2024-05-06", "", "yesterday", "\u0662024-05-06 10:00", "2024-05-06x10:00", "2024-05-06 1:07 pm"};
        const QString alphabet = QStringLiteral("0123456789- T:x");
        QRandomGenerator random(70);
        for (int n = 0; n < 3000; ++n) {
            QString t = QStringLiteral("2024-05-06 10:30");
            for (int k = int(random.bounded(1, 4)); k > 0; --k)
                t[int(random.bounded(t.size()))] = alphabet[int(random.bounded(alphabet.size()))];
            texts << t;
        }
        for (const QString &t : texts)
            QCOMPARE(SaleCardDelegate::panelDate(t), reference(t));
        QCOMPARE(SaleCardDelegate::panelDate(QStringLiteral("2024-05-06 09:30:00")), QStringLiteral("May 6, 2024 9:30 AM"));
    }

    // The library's sales are cards at every width, each with its items as
    // the back end gave them; its bill is downloaded or shared from the card,
    // one thing at a time per sale, and the sale deleted with its stock back.
    void libraryCardsSayTheirItemsAndAct()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("pdftotext is needed (poppler-utils)");
        Counter c(BusinessKind::Library);
        const qint64 pens = c.item("Pens (box)", 10, 45);
        QVERIFY(sellPens(c, "Meera Iyer", 2));
        QVERIFY(sellPens(c, "Ravi Kumar", 3));
        QCOMPARE(c.stock(pens), 5);
        auto *list = c.app.open<SalesListPage>("LibraryViewSalesScreen", BusinessKind::Library);
        QVERIFY(c.app.waitFor([&] { return list->model()->records().size() == 2 && !list->isLoading(); }));
        SaleCardList *cards = list->saleCards();
        QVERIFY(cards && !list->view()->showsTable());
        QVERIFY(cards->isVisibleTo(list));
        // The period's figures in their cards.
        QCOMPARE(list->summaryCards()->findChild<QLabel *>("summary_count")->text(), QStringLiteral("2"));
        QCOMPARE(list->summaryCards()->findChild<QLabel *>("summary_total_amount")->text(), QStringLiteral("₹250.00"));
        int meeraRow = -1;
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->model()->recordAt(r).value("customer_name").toString() == QLatin1String("Meera Iyer"))
                meeraRow = r;
        QVERIFY(meeraRow >= 0);
        const QJsonObject meera = list->model()->recordAt(meeraRow), ravi = list->model()->recordAt(1 - meeraRow);
        const QStringList texts = cards->cards()->textsOf(meera);
        for (const QString &expected : {QStringLiteral("Meera Iyer"), QStringLiteral("Pens (box)"), QStringLiteral("2 x ₹50.00  =  ₹100.00"),
                                        QStringLiteral("Cash"), QStringLiteral("Grand total"), QStringLiteral("₹100.00")})
            QVERIFY2(texts.contains(expected), qPrintable(texts.join(" | ")));
        QVERIFY(texts.first().startsWith(QStringLiteral("INV-")));

        // A download waits on its dialog: that card's buttons do nothing meanwhile, another card's work.
        ScriptedFileSelector files;
        QTemporaryDir dir;
        QVERIFY(press(cards, meeraRow, "download"));
        QVERIFY(c.app.waitFor([&] { return files.open() == 1; }));
        QCOMPARE(list->runningFor(meera), QStringLiteral("download"));
        QVERIFY(press(cards, meeraRow, "share"));
        QVERIFY(press(cards, meeraRow, "delete"));
        c.app.settle();
        QVERIFY(m_share.items.isEmpty());
        QVERIFY(!list->findChild<DeleteConfirmation *>());
        QVERIFY(press(cards, 1 - meeraRow, "share"));
        QVERIFY(c.app.waitFor([&] { return m_share.items.size() == 1; }));
        QVERIFY(m_share.items.first().subject.contains(QStringLiteral("Ravi Kumar")));
        QVERIFY(pdfText(m_share.firstFiles.first()).contains(QStringLiteral("Rs. 150.00")));
        QCOMPARE(list->runningFor(ravi), QString());
        const QString path = dir.filePath(QStringLiteral("meera"));
        files.answer(path);
        QVERIFY(c.app.waitFor([&] { return list->runningFor(meera).isEmpty(); }));
        QFile saved(path + QStringLiteral(".pdf"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString text = pdfText(saved.readAll());
        for (const char *expected : {"Meera Iyer", "Pens (box)", "Rs. 50.00", "Rs. 100.00", "One Hundred Rupees Only"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(text));
        {
            const QStringList said = c.app.snacks().filter(QStringLiteral("Saved to "));
            QVERIFY(!said.isEmpty());
            VERIFY_SNACK_SEEN(c.app, said.last());
        }

        // Delete from the card: asked, the call runs with the card held, the stock comes back.
        QSignalSpy running(list, &ListPage::removing);
        QVERIFY(press(cards, meeraRow, "delete"));
        auto *confirm = list->findChild<DeleteConfirmation *>();
        QVERIFY(confirm && confirm->deleteButton());
        QSignalSpy loads(list, &ListPage::loadStarted);
        c.app.click(confirm->deleteButton());
        // "Sale Deleted" first: the sale stays under it and nothing is loaded until its OK.
        QPushButton *ok = nullptr;
        QVERIFY(c.app.waitFor([&] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *b = top->findChild<QPushButton *>(QStringLiteral("successOk")); b && b->isVisible())
                    ok = b;
            return ok != nullptr;
        }));
        VERIFY_TEXT_SEEN(c.app.window(), QStringLiteral("The sale has been moved to deleted data."));
        VERIFY_TEXT_SEEN(c.app.window(), QStringLiteral("You can restore this data within 30 days. After 30 days, it will be permanently "
                                                        "deleted. Restoration can be done via the \"Deleted Data\" section in Customer Support."));
        QCOMPARE(c.stock(pens), 7);
        c.app.settle();
        QCOMPARE(list->model()->records().size(), 2);
        QCOMPARE(loads.size(), 0);
        c.app.click(ok);
        QVERIFY(c.app.waitFor([&] { return list->model()->records().size() == 1 && !list->isLoading(); }));
        QCOMPARE(loads.size(), 1);
        QCOMPARE(running.size(), 2);
        QCOMPARE(running.at(0).at(1).toBool(), true);
        QCOMPARE(running.at(1).at(1).toBool(), false);
        QCOMPARE(list->model()->records().first().value("customer_name").toString(), QStringLiteral("Ravi Kumar"));

        // The title bar's refresh loads the period again.
        QVERIFY(list->refreshButton() && list->refreshButton()->toolTip() == QStringLiteral("Refresh"));
        QVERIFY(list->refreshButton()->isEnabled());
        c.app.click(list->refreshButton());
        QVERIFY(c.app.waitFor([&] { return !list->isLoading(); }));
        QCOMPARE(list->model()->records().size(), 1);
    }

    // A library delete closes its question as Delete is pressed: the sale's
    // card shows it running, another card can be asked about meanwhile; a
    // failure says why with no question left open, a success shows its note.
    void libraryDeleteClosesItsQuestionAtOnce_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("said");
        QTest::newRow("deleted") << 200 << QByteArray(R"({"success":true})") << QString();
        QTest::newRow("refused") << 200 << QByteArray(R"({"success":false,"error":"Sale is locked"})") << "Sale is locked";
        QTest::newRow("500") << 500 << QByteArray(R"({"success":false,"error":"Database busy"})") << "Database busy";
    }
    void libraryDeleteClosesItsQuestionAtOnce()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, said);
        AppHarness app;
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/libraryviewsales", ScriptedServer::json(200, R"({"success":true,
            "summary":{"count":2,"total_amount":"150"},"range":{"start":"2027-01-01","end":"2027-01-01"},
            "sales":[{"id":1,"customer_name":"Meera Iyer","grand_total":"100","sale_date":"2027-01-01","items":[]},
                     {"id":2,"customer_name":"Ravi Kumar","grand_total":"50","sale_date":"2027-01-01","items":[]}]})"));
        app.server().on("POST", "/institute/libraryviewsales_delete", ScriptedServer::Reply{status, answer, "application/json", {}, false, true});
        auto *list = app.open<SalesListPage>("LibraryViewSalesScreen", BusinessKind::Library);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 2 && !list->isLoading(); }));
        const QJsonObject first = list->model()->records().at(0), second = list->model()->records().at(1);
        const auto question = [&] {
            for (Popup *p : Popup::openOn(list))
                if (p->titleText() == QLatin1String("Delete sale"))
                    return p;
            return static_cast<Popup *>(nullptr);
        };
        list->confirmDelete(first);
        QPointer<DeleteConfirmation> confirm;
        QVERIFY(app.waitFor([&] { return (confirm = list->findChild<DeleteConfirmation *>()) && confirm->deleteButton()
                                         && confirm->deleteButton()->isVisible(); }));
        app.click(confirm->deleteButton());
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/libraryviewsales_delete").size() == 1; }));
        app.settle();
        // Closed at once; the card holds the running delete.
        QVERIFY(!question());
        QVERIFY(!confirm || !confirm->deleteButton() || !confirm->deleteButton()->isVisible());
        QCOMPARE(list->runningFor(first), QStringLiteral("delete"));
        // Another sale can be asked about while it runs.
        list->confirmDelete(second);
        Popup *other = nullptr;
        QVERIFY(app.waitFor([&] { return (other = question()) != nullptr; }));
        VERIFY_TEXT_SEEN(other, QStringLiteral("Are you sure you want to delete the sale for \"Ravi Kumar\"?"));
        QPushButton *cancel = nullptr;
        for (QPushButton *b : other->findChildren<QPushButton *>())
            if (b->text() == QLatin1String("Cancel") && b->isVisible())
                cancel = b;
        QVERIFY(cancel);
        app.click(cancel);
        QVERIFY(app.waitFor([&] { return !question(); }));

        QVERIFY(app.server().release(QStringLiteral("/institute/libraryviewsales_delete")));
        QVERIFY(app.waitFor([&] { return list->runningFor(first).isEmpty(); }));
        if (said.isEmpty()) {
            QVERIFY(app.waitFor([&] {
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (auto *b = top->findChild<QPushButton *>(QStringLiteral("successOk")); b && b->isVisible())
                        return true;
                return false;
            }));
            VERIFY_TEXT_SEEN(app.window(), QStringLiteral("The sale has been moved to deleted data."));
        } else {
            QString bar;
            QVERIFY(app.waitFor([&] {
                const QStringList shown = app.snacks().filter(said);
                bar = shown.value(0);
                return !shown.isEmpty();
            }));
            VERIFY_SNACK_SEEN(app, bar);
            app.settle();
            QVERIFY(!question());
            QCOMPARE(list->model()->records().size(), 2);
        }
        QCOMPARE(app.server().requestsTo("/institute/libraryviewsales_delete").size(), 1);
    }

    // A card reads what the back end sent: the item's total as given, the
    // number of a sale without an id, the discount and tax only when there
    // are some, the note trimmed.
    void cardReadsTheSaleAsSent_data()
    {
        QTest::addColumn<QJsonObject>("sale");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        const QJsonArray items{QJsonObject{{"name", "Notebook"}, {"quantity", "2"}, {"unit_price", 50}, {"total", 90}}};
        QTest::newRow("total as sent") << QJsonObject{{"id", 12}, {"customer_name", "Asha"}, {"items", items}, {"grand_total", "90"}}
                                       << QStringList{"INV-00012", "2 x ₹50.00  =  ₹90.00", "₹90.00"}
                                       << QStringList{"Discount: - ₹0.00"};
        QTest::newRow("no id") << QJsonObject{{"customer_name", "Asha"}, {"payment_method", "upi"}} << QStringList{"INV-00000", "UPI"}
                               << QStringList{};
        QTest::newRow("discount, tax and note")
            << QJsonObject{{"id", "7"}, {"discount", "10"}, {"tax_percentage", 18}, {"tax_amount", "18.00"}, {"notes", "  paid  "},
                           {"sale_date", "2025-03-05"}, {"customer_phone", "98100"}}
            << QStringList{"INV-00007", "Discount: - ₹10.00", "Tax (18.00%): ₹18.00", "Note: paid", "05 Mar 2025", "98100"}
            << QStringList{};
        QTest::newRow("bad date, blank note") << QJsonObject{{"id", 3}, {"sale_date", "soon"}, {"notes", "   "}}
                                              << QStringList{"INV-00003"} << QStringList{"soon", "Note: "};
        QTest::newRow("crafted figures") << QJsonObject{{"id", 1e300}, {"items", QJsonArray{QJsonObject{{"quantity", 1e300}, {"unit_price", "x"}},
                                                                                         "not an item"}}}
                                         << QStringList{"INV-00000", "0 x ₹0.00  =  ₹0.00"} << QStringList{};
        // Amounts in two decimals, never grouped.
        QTest::newRow("large amounts")
            << QJsonObject{{"id", 8}, {"discount", 1000}, {"tax_percentage", 10}, {"tax_amount", "123456.75"}, {"grand_total", 1234567.5},
                           {"items", QJsonArray{QJsonObject{{"name", "Shelf"}, {"quantity", 1}, {"unit_price", "1234567.5"}, {"total", 1234567.5}}}}}
            << QStringList{"1 x ₹1234567.50  =  ₹1234567.50", "Discount: - ₹1000.00", "Tax (10.00%): ₹123456.75", "₹1234567.50"}
            << QStringList{"1,234", "1,000", "123,456"};
    }
    void cardReadsTheSaleAsSent()
    {
        QFETCH(QJsonObject, sale);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        SaleCardDelegate delegate{*SaleDesks::of(BusinessKind::Library).cards};
        const QStringList texts = delegate.textsOf(sale);
        for (const QString &t : shown)
            QVERIFY2(texts.contains(t), qPrintable(t + " not in " + texts.join(" | ")));
        for (const QString &t : notShown)
            QVERIFY2(!texts.join('\n').contains(t), qPrintable(t + " in " + texts.join(" | ")));
    }

    // The gym's card of three panels says the sale as its words give it:
    // the customer (or "Unknown Customer"), the day and time read as
    // written, the phone and the notes cut at 50, three of the items and how
    // many more, the total and the payment as kept.
    void gymPanelsReadTheSale_data()
    {
        QTest::addColumn<QJsonObject>("sale");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("notShown");
        const QString fifty(50, QLatin1Char('n'));
        QJsonArray five;
        for (int i = 1; i <= 5; ++i)
            five.append(QJsonObject{{"product_name", QStringLiteral("Item %1").arg(i)}, {"quantity", i}});
        QTest::newRow("afternoon, five items")
            << QJsonObject{{"id", 3}, {"customer_name", "Kabir"}, {"sale_date", "2025-03-07 14:05:00"}, {"customer_phone", "98100"},
                           {"items_summary", five}, {"grand_total", "1250.5"}, {"payment_method", "credit_card"}}
            << QStringList{"Customer: Kabir", "Mar 7, 2025 2:05 PM", "Phone: 98100", "Item 1 (Qty: 1)", "Item 3 (Qty: 3)",
                           "+2 more items", "Total: ₹1250.50", "Payment: credit_card", "View", "Edit", "Delete"}
            << QStringList{"Item 4 (Qty: 4)", "Notes: "};
        QTest::newRow("no name, half past midnight, notes of fifty")
            << QJsonObject{{"id", 4}, {"sale_date", "2025-03-07T00:30:00"}, {"notes", fifty}, {"items_summary", QJsonArray{five[0], five[1], five[2]}}}
            << QStringList{"Customer: Unknown Customer", "Mar 7, 2025 12:30 AM", "Phone: ", "Notes: " + fifty, "Total: ₹0.00", "Payment: "}
            << QStringList{"more items", "..."};
        QTest::newRow("noon, notes of fifty-one, a day alone")
            << QJsonObject{{"id", 5}, {"sale_date", "2025-03-07 12:00:00"}, {"notes", fifty + "x"}}
            << QStringList{"Mar 7, 2025 12:00 PM", "Notes: " + fifty + "..."} << QStringList{"Notes: " + fifty + "x"};
        QTest::newRow("a text that is no date") << QJsonObject{{"id", 6}, {"sale_date", "2025-03-07"}, {"notes", "   "}}
                                                << QStringList{"2025-03-07"} << QStringList{"Notes: ", "Mar 7"};
    }
    void gymPanelsReadTheSale()
    {
        QFETCH(QJsonObject, sale);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, notShown);
        SaleCardDelegate delegate{*SaleDesks::of(BusinessKind::Gym).cards};
        const QStringList texts = delegate.textsOf(sale);
        for (const QString &t : shown)
            QVERIFY2(texts.contains(t), qPrintable(t + " not in " + texts.join(" | ")));
        for (const QString &t : notShown)
            QVERIFY2(!texts.join('\n').contains(t), qPrintable(t + " in " + texts.join(" | ")));
    }

    // In a window 600 wide or narrower every panel spans the card, one under
    // another; wider, they stand abreast at their own widths and wrap.
    void gymPanelsStackIn600()
    {
        SaleCardDelegate delegate{*SaleDesks::of(BusinessKind::Gym).cards};
        const QJsonObject sale{{"id", 1}, {"customer_name", "Asha"}, {"customer_phone", "98100"},
                               {"items_summary", QJsonArray{QJsonObject{{"product_name", "Yoga mat"}, {"quantity", 1}}}},
                               {"grand_total", "650"}, {"payment_method", "upi"}};
        for (const auto &[window, stacked] : {std::pair{600, true}, std::pair{601, false}, std::pair{1280, false}, std::pair{390, true}}) {
            delegate.setWindowWidth(window);
            const qreal width = qMin(760, window - 16);
            const QList<QRectF> panels = delegate.panelsOf(sale, width);
            QCOMPARE(panels.size(), 3);
            for (int i = 1; i < panels.size(); ++i) {
                QCOMPARE(panels[i].top() > panels[i - 1].top(), stacked);
                QCOMPARE(qFuzzyCompare(panels[i].width(), panels[0].width()) && panels[0].width() >= width - 32 - 1, stacked);
            }
        }
        // A narrow card wider than its window's rule still wraps what does not fit.
        delegate.setWindowWidth(700);
        const QList<QRectF> narrow = delegate.panelsOf(sale, 200);
        QVERIFY(narrow[1].top() > narrow[0].top() || narrow[2].top() > narrow[1].top());
    }

    // The gym's sales are those cards at every width; their buttons open the
    // details with the items, the edit, and the confirmation that names the
    // sale; the period loads under cards of their shape.
    void gymCardsActAndWaitInTheirShape()
    {
        AppHarness app;
        app.signIn(BusinessKind::Gym);
        ScriptedServer::Reply sales = ScriptedServer::json(
            200, R"({"success":true,"sales":[{"id":9,"customer_name":"Kabir","grand_total":"1300","sale_date":"2025-03-01 10:15:00",
                 "items_summary":[{"product_name":"Yoga mat","quantity":2}]},{"id":10,"grand_total":"20"}]})");
        sales.held = true;
        app.server().on("POST", "/institute/sales_mobile_api1", [sales](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("action") == QLatin1String("get_sale_items"))
                return ScriptedServer::json(200, R"({"success":true,"items":[{"product_name":"Yoga mat","quantity":2,"unit_price":"650","total":"1300"}]})");
            return sales;
        });
        auto *list = app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        QVERIFY(list);
        const auto placeholder = [&] { return list->findChild<SalePanelsPlaceholder *>(); };
        QVERIFY(app.waitFor([&] { return placeholder() && placeholder()->isVisibleTo(list); }));
        QVERIFY(placeholder()->isPulsing());
        const SalePanelsPlaceholder::Shape shape = placeholder()->shapeAt(700, 1280);
        QCOMPARE(shape.cards.size(), 3);
        QCOMPARE(shape.panels.size(), 9);
        QCOMPARE(shape.blocks.size(), 3 * (2 + 6 + 3));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/sales_mobile_api1").size() == 1; }));
        QVERIFY(app.server().release("/institute/sales_mobile_api1"));
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 2 && !list->isLoading(); }));
        QVERIFY(!placeholder()->isVisibleTo(list));

        SaleCardList *cards = list->saleCards();
        QVERIFY(cards && cards->isVisibleTo(list) && !list->view()->showsTable());
        QCOMPARE(cards->cards()->parts(), (QStringList{"view", "edit", "delete"}));
        QVERIFY(press(cards, 0, "view"));
        QVERIFY(app.waitFor([&] { return cards->cards()->textsOf(list->model()->recordAt(0)).contains(QStringLiteral("Yoga mat")); }));
        QVERIFY(!app.find<QTableWidget>(QStringLiteral("itemsSoldTable")));

        QVERIFY(press(cards, 0, "edit"));
        app.settle();
        auto *name = app.find<QLineEdit>(QStringLiteral("editName"));
        QVERIFY(name && name->isVisible());
        QCOMPARE(name->text(), QStringLiteral("Kabir"));
        QVERIFY(press(cards, 0, "edit"));
        app.settle();

        QVERIFY(press(cards, 1, "delete"));
        auto *confirm = list->findChild<DeleteConfirmation *>();
        QVERIFY(confirm && confirm->popup());
        QStringList words;
        for (const QLabel *l : confirm->popup()->findChildren<QLabel *>())
            words.append(l->text());
        QVERIFY2(words.join('\n').contains(QStringLiteral("\"Unknown Customer\"")), qPrintable(words.join(" | ")));
    }

    // The gym's edit stands in the sale's card under its buttons: it closes
    // the card's details and View closes it; Cancel drops what was typed;
    // Save Changes sends the texts and closes it once the sale is saved, and
    // the reload after it closes every card's details.
    void gymEditStandsInItsCard()
    {
        AppHarness app;
        app.signIn(BusinessKind::Gym);
        QList<QUrlQuery> updates;
        app.server().on("POST", "/institute/sales_mobile_api1", [&](const ScriptedServer::Request &r) {
            const QString action = r.form().queryItemValue("action");
            if (action == QLatin1String("get_sale_items"))
                return ScriptedServer::json(200, R"({"success":true,"items":[{"product_name":"Yoga mat","quantity":2,"unit_price":"650","total":"1300"}]})");
            if (action == QLatin1String("update_sale")) {
                updates.append(r.form());
                return ScriptedServer::json(200, R"({"success":true})");
            }
            return ScriptedServer::json(200, R"({"success":true,"sales":[{"id":9,"customer_name":"Kabir","customer_phone":"98",
                 "grand_total":"1300","notes":"first"},{"id":10,"customer_name":"Zoya","grand_total":"20"}]})");
        });
        auto *list = app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        QVERIFY(list);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 2 && !list->isLoading(); }));
        SaleCardList *cards = list->saleCards();
        const QModelIndex first = cards->model()->index(0, 0);
        const QJsonObject kabir = list->model()->recordAt(0), zoya = list->model()->recordAt(1);
        const auto form = [&](int row) { return cards->indexWidget(cards->model()->index(row, 0)); };
        const auto field = [&](const char *name) { return form(0) ? form(0)->findChild<QLineEdit *>(QLatin1String(name)) : nullptr; };

        QVERIFY(press(cards, 0, "view"));
        QVERIFY(list->detailsOpen(kabir));
        QVERIFY(press(cards, 0, "edit"));
        QVERIFY(!list->detailsOpen(kabir) && list->editOpen(kabir));
        app.settle();
        // In the card, under its buttons, across the card's inner width.
        QVERIFY(form(0) && form(0)->isVisible() && !form(1));
        const QRect card = cards->visualRect(first);
        const QRect buttons = cards->cards()->buttonRect(cards->cards()->cardIn(QRectF(card)), kabir, "edit", cards->font()).toAlignedRect();
        QVERIFY2(card.contains(form(0)->geometry()), qPrintable(QStringLiteral("%1 in %2").arg(form(0)->geometry().top()).arg(card.bottom())));
        QVERIFY(form(0)->geometry().top() > buttons.bottom());
        QCOMPARE(field("editName")->text(), QStringLiteral("Kabir"));
        QCOMPARE(field("editPhone")->text(), QStringLiteral("98"));
        QCOMPARE(form(0)->findChild<QPlainTextEdit *>(QStringLiteral("editNotes"))->toPlainText(), QStringLiteral("first"));
        // The next card moves down under it.
        QVERIFY(cards->visualRect(cards->model()->index(1, 0)).top() >= form(0)->geometry().bottom());

        // View closes the edit; Cancel drops what was typed.
        QVERIFY(press(cards, 0, "view"));
        QVERIFY(list->detailsOpen(kabir) && !list->editOpen(kabir));
        app.settle();
        QVERIFY(!form(0));
        QVERIFY(press(cards, 0, "edit"));
        app.settle();
        field("editName")->setText(QStringLiteral("Kabir Das"));
        app.click(form(0)->findChild<QPushButton *>(QStringLiteral("cancelEdit")));
        app.settle();
        QVERIFY(!list->editOpen(kabir) && !form(0));
        QVERIFY(press(cards, 0, "edit"));
        app.settle();
        QCOMPARE(field("editName")->text(), QStringLiteral("Kabir"));

        // Another sale's details stay open beside it until the reload.
        QVERIFY(press(cards, 1, "view"));
        QVERIFY(list->detailsOpen(zoya) && list->editOpen(kabir));
        field("editName")->setText(QStringLiteral("Kabir Das"));
        auto *save = form(0)->findChild<QPushButton *>(QStringLiteral("saveSale"));
        QVERIFY(save && save->isVisible());
        app.click(save);
        QVERIFY(app.waitFor([&] { return updates.size() == 1 && !list->editOpen(kabir); }));
        QCOMPARE(updates.first().queryItemValue("customer_name"), QStringLiteral("Kabir Das"));
        QCOMPARE(updates.first().queryItemValue("customer_phone"), QStringLiteral("98"));
        QCOMPARE(updates.first().queryItemValue("notes"), QStringLiteral("first"));
        VERIFY_SNACK_SEEN(app, QStringLiteral("Sale updated successfully!"));
        QVERIFY(app.waitFor([&] { return !list->detailsOpen(zoya); }));
        app.settle();
        QVERIFY(!form(0) && !form(1));
    }

    // The counter's and the bill's buttons wear their kind's colours: the
    // gym's orange Complete Sale and Share and its navy outlined Download,
    // the hotel's purple Complete Sale beside a grey Reset Form, the
    // library's dark Download, green Share and "New sale" outlined in dark.
    void buttonsWearTheirKindsColours_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("gym complete") << BusinessKind::Gym << "completeSale" << QColor(0xFF6B35) << false;
        QTest::newRow("gym download") << BusinessKind::Gym << "downloadBill" << QColor(0x1A2A3A) << true;
        QTest::newRow("gym share") << BusinessKind::Gym << "shareBill" << QColor(0xFF6B35) << false;
        QTest::newRow("hotel complete") << BusinessKind::Hotel << "completeSale" << QColor(0x6A11CB) << false;
        QTest::newRow("hotel reset") << BusinessKind::Hotel << "resetSale" << QColor(0x6C757D) << false;
        QTest::newRow("library download") << BusinessKind::Library << "downloadBill" << QColor(0x022F40) << false;
        QTest::newRow("library share") << BusinessKind::Library << "shareBill" << QColor(0x05C793) << false;
        QTest::newRow("library new sale") << BusinessKind::Library << "newSale" << QColor(0x022F40) << true;
    }
    void buttonsWearTheirKindsColours()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, button);
        QFETCH(QColor, ink);
        QFETCH(bool, outlined);
        AppHarness app;
        app.signIn(kind);
        const SaleDesk &desk = SaleDesks::of(kind);
        QWidget *page = nullptr;
        if (button.endsWith(QLatin1String("Sale")) && button != QLatin1String("newSale")) {
            page = app.open<CounterSalePage>(desk.saleScreen, kind);
        } else {
            page = new SaleBillPage(desk, SaleBill::fromSale(QJsonObject{{"id", 3}, {"customer_name", "Asha"}, {"grand_total", "10"}}),
                                    QString(), true);
            app.push(page);
        }
        QVERIFY(page);
        auto *b = page->findChild<QPushButton *>(button);
        QVERIFY2(b, qPrintable(button));
        QVERIFY(app.waitFor([&] { return b->isVisible() && b->width() > 40; }));
        const QImage image = b->grab().toImage();
        const int y = image.height() / 2;
        const auto near = [](const QColor &a, const QColor &c) {
            return qAbs(a.red() - c.red()) < 24 && qAbs(a.green() - c.green()) < 24 && qAbs(a.blue() - c.blue()) < 24;
        };
        // Inside the edge: the ink, or white within an edge of the ink.
        const QColor inside = image.pixelColor(int(12 * image.devicePixelRatio()), y);
        QVERIFY2(near(inside, outlined ? QColor(Qt::white) : ink), qPrintable(inside.name()));
        if (outlined) {
            bool edge = false;
            for (int x = 0; x < 4 * image.devicePixelRatio(); ++x)
                edge = edge || near(image.pixelColor(x, y), ink);
            QVERIFY2(edge, qPrintable(image.pixelColor(1, y).name()));
        }
    }

    // The gym's Download and Share stay in a bar along the page's foot, 48
    // high, under the bill that scrolls; the library's follow its bill in
    // the page, "New sale" under them.
    void billButtonsSitUnderTheBill_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("fixed");
        QTest::newRow("gym") << BusinessKind::Gym << true;
        QTest::newRow("library") << BusinessKind::Library << false;
    }
    void billButtonsSitUnderTheBill()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, fixed);
        AppHarness app;
        app.signIn(kind);
        QJsonArray items;
        for (int i = 0; i < 30; ++i)
            items.append(QJsonObject{{"name", QStringLiteral("Item %1").arg(i)}, {"quantity", 1}, {"unit_price", "10"}});
        auto *page = new SaleBillPage(SaleDesks::of(kind), SaleBill::fromSale(QJsonObject{{"id", 3}, {"customer_name", "Asha"}, {"items", items}}),
                                      QString(), true);
        app.push(page);
        QVERIFY(app.waitFor([&] { return page->downloadButton()->isVisible() && page->billView()->height() > 0; }));
        const auto top = [page](QWidget *w) { return w->mapTo(page, QPoint(0, 0)).y(); };
        QVERIFY(top(page->downloadButton()) > top(page->billView()));
        QCOMPARE(top(page->downloadButton()), top(page->shareButton()));
        auto *scroll = page->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QCOMPARE(scroll->widget()->isAncestorOf(page->downloadButton()), !fixed);
        if (fixed) {
            QCOMPARE(page->downloadButton()->height(), 48);
            // In reach at the window's foot while the long bill is at its top.
            QVERIFY(top(page->downloadButton()) + page->downloadButton()->height() <= page->height());
            QVERIFY(top(page->downloadButton()) >= scroll->mapTo(page, QPoint(0, scroll->height())).y());
        } else {
            QVERIFY(page->newSaleButton());
            QVERIFY(top(page->newSaleButton()) > top(page->downloadButton()));
        }
    }

    // While the save dialog is open, "Download" shows a small ring in its
    // words' colour where its icon was (navy on the gym's outlined button,
    // white on the library's filled one), both buttons off; then its icon again.
    void downloadTurnsItsRingWhileItRuns_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QColor>("ring");
        QTest::newRow("gym") << BusinessKind::Gym << QColor(0x1A, 0x2A, 0x3A);
        QTest::newRow("library") << BusinessKind::Library << QColor(Qt::white);
    }
    void downloadTurnsItsRingWhileItRuns()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QColor, ring);
        AppHarness app;
        app.signIn(kind);
        ScriptedFileSelector files;
        auto *page = new SaleBillPage(SaleDesks::of(kind), SaleBill::fromSale(QJsonObject{{"id", 3}, {"customer_name", "Asha"}}), QString(), true);
        app.push(page);
        QPushButton *download = page->downloadButton();
        QVERIFY(app.waitFor([&] { return download->isVisible(); }));
        const qint64 own = download->icon().cacheKey();
        // How much of the icon, as the button draws it now, is in `ink`.
        const auto inkShare = [download](const QColor &ink) {
            const QImage drawn = download->icon()
                                     .pixmap(download->iconSize(), download->isEnabled() ? QIcon::Normal : QIcon::Disabled)
                                     .toImage();
            int hits = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    const QColor c = drawn.pixelColor(x, y);
                    hits += c.alpha() > 200 && qAbs(c.red() - ink.red()) < 8 && qAbs(c.green() - ink.green()) < 8 && qAbs(c.blue() - ink.blue()) < 8;
                }
            return hits;
        };
        app.click(download);
        QVERIFY(app.waitFor([&] { return files.open() == 1; }));
        QVERIFY(!download->isEnabled() && !page->shareButton()->isEnabled());
        QVERIFY(download->icon().cacheKey() != own);
        QVERIFY2(inkShare(ring) > 10, "no ring in the words' colour on the button that is off");
        files.cancel();
        QVERIFY(app.waitFor([&] { return download->isEnabled(); }));
        QCOMPARE(download->icon().cacheKey(), own);
        QVERIFY(page->shareButton()->isEnabled());
        // The cancel is said in red.
        VERIFY_SNACK_SEEN(app, QStringLiteral("Download cancelled"));
        QWidget *bar = nullptr;
        for (QWidget *w : app.window()->findChildren<QWidget *>("snackBar"))
            if (w->isVisible() && qobject_cast<QLabel *>(w)->text() == QLatin1String("Download cancelled"))
                bar = w;
        QVERIFY(bar);
        const QImage painted = bar->grab().toImage();
        const QColor fill = painted.pixelColor(6, painted.height() / 2);
        const QColor red = SnackBar::errorColor;
        QVERIFY2(qAbs(fill.red() - red.red()) + qAbs(fill.green() - red.green()) + qAbs(fill.blue() - red.blue()) < 24,
                 qPrintable(fill.name()));
    }

    // The library's bill page draws its own bill, not the document's page:
    // the business without its e-mail, five details in an 84-px label
    // column ("-" for nothing), each line's quantity, price and source under
    // its name, totals with a tax row for any percent, and the words.
    void libraryBillRowsAsDrawn_data()
    {
        QTest::addColumn<QJsonObject>("sale");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("totals");
        const QJsonArray items{QJsonObject{{"source", "book"}, {"name", "Gitanjali"}, {"quantity", 2}, {"unit_price", 40}},
                               QJsonObject{{"source", "custom"}, {"name", "Shelf"}, {"quantity", 1}, {"unit_price", "1234567.5"},
                                           {"notes", "not on screen"}}};
        QTest::newRow("lines, tax") << QJsonObject{{"id", 12}, {"customer_name", "Asha"}, {"customer_phone", ""}, {"payment_method", "upi"},
                                                   {"sale_date", "2025-03-05"}, {"tax_percentage", 5}, {"items", items}}
                                    << QStringList{"Gitanjali", "2 x ₹40.00  •  Book", "₹80.00", "Shelf", "1 x ₹1234567.50  •  Custom", "₹1234567.50"}
                                    << QStringList{"₹1234647.50", "billTax", "₹1296379.88"};
        QTest::newRow("no lines, discount") << QJsonObject{{"id", 3}, {"customer_name", " "}, {"discount", 0}, {"payment_method", ""}}
                                            << QStringList{} << QStringList{"₹0.00"};
    }
    void libraryBillRowsAsDrawn()
    {
        QFETCH(QJsonObject, sale);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, totals);
        AppHarness app;
        app.signIn(BusinessKind::Library);
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"id", 42}, {"email", "desk@library.test"}, {"company_name", "City Library"},
                                                                   {"address", "12 MG Road"}, {"pincode", "440001"},
                                                                   {"phone_number", "98100 11111"}, {"gst_number", "27ABCDE"}}));
        auto *page = new SaleBillPage(SaleDesks::of(BusinessKind::Library), SaleBill::fromSale(sale), QString(), true);
        app.push(page);
        QWidget *card = page->billView();
        QVERIFY(app.waitFor([&] { return card->isVisible() && card->height() > 0; }));
        QCOMPARE(card->objectName(), QString("billRows"));
        QVERIFY(!page->preview());
        QStringList texts;
        for (QLabel *l : card->findChildren<QLabel *>())
            texts.append(l->text());
        for (const QString &expected : {"City Library", "12 MG Road, 440001", "Phone: 98100 11111", "GSTIN: 27ABCDE", "Bill No", "Date",
                                        "Customer", "Phone", "Payment", "Subtotal", "Grand total"})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QString(" not in ") + texts.join(" | ")));
        QVERIFY2(!texts.join(' ').contains("desk@library.test"), qPrintable(texts.join(" | ")));
        QVERIFY(!texts.join(' ').contains("not on screen"));
        const auto detail = [card](const char *label) { return card->findChild<QLabel *>(QString("billDetail_") + label); };
        QCOMPARE(detail("Bill No")->text(), SaleBill::fromSale(sale).invoiceNumber());
        QCOMPARE(detail("Phone")->text(), QString("-"));
        QCOMPARE(detail("Payment")->text(), sale.value("payment_method").toString() == "upi" ? QString("UPI") : QString("Cash"));
        if (sale.value("customer_name").toString().trimmed().isEmpty())
            QCOMPARE(detail("Customer")->text(), QString("-"));
        // The values stand in one column, 84 px from the labels' start.
        QLabel *dateLabel = nullptr;
        for (QLabel *l : card->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Date"))
                dateLabel = l;
        QVERIFY(dateLabel);
        const int labelsAt = dateLabel->mapTo(card, QPoint(0, 0)).x();
        QCOMPARE(detail("Date")->mapTo(card, QPoint(0, 0)).x(), labelsAt + 84);
        QCOMPARE(detail("Payment")->mapTo(card, QPoint(0, 0)).x(), labelsAt + 84);
        QStringList shownLines;
        for (QLabel *l : card->findChildren<QLabel *>())
            if (l->objectName().startsWith("billLine"))
                shownLines.append(l->text());
        QCOMPARE(shownLines, lines);
        for (const QString &t : totals)
            QVERIFY2(texts.contains(t) || card->findChild<QLabel *>(t), qPrintable(t + " not in " + texts.join(" | ")));
        QCOMPARE(bool(card->findChild<QLabel *>("billDiscount")), false);
        QCOMPARE(bool(card->findChild<QLabel *>("billTax")), sale.value("tax_percentage").toDouble() > 0);
        if (card->findChild<QLabel *>("billTax"))
            VERIFY_TEXT_SEEN(card, "Tax (5.00%)");
        QVERIFY(!card->findChild<QLabel *>("billInWords")->text().isEmpty());
        VERIFY_TEXTS_WHOLE(app);
    }

    // A bill downloaded while the account's logo is still on its way waits
    // for it: the saved PDF carries the logo, not a bill without it.
    void downloadWaitsForTheLogoOnItsWay()
    {
        AppHarness app;
        app.signIn(BusinessKind::Gym);
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{
            {"id", 42}, {"email", app.email(BusinessKind::Gym)}, {"company_name", "Peak Fitness"}, {"company_image_path", "/uploads/logo.png"}}));
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(QColor(0x12, 0x80, 0x40));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        ScriptedServer::Reply logo{200, png, "image/png", {}, false, true};
        app.server().on("GET", "/uploads/logo.png", logo);
        QTemporaryDir dir;
        ScriptedFileSelector files;
        const QString target = dir.filePath("bill.pdf");
        files.answers = {target};
        auto *page = new SaleBillPage(SaleDesks::of(BusinessKind::Gym), SaleBill::fromSale(QJsonObject{{"id", 3}, {"customer_name", "Asha"}}), QString(), true);
        app.push(page);
        QVERIFY(app.waitFor([&] { return page->downloadButton()->isVisible(); }));
        QVERIFY(app.waitFor([&] { return !app.server().requestsTo("/uploads/logo.png").isEmpty(); }));
        app.click(page->downloadButton());
        app.advance(1500);
        QVERIFY(!QFile::exists(target));
        QVERIFY(app.server().release("/uploads/logo.png"));
        QVERIFY(app.waitFor([&] { return QFile::exists(target) && QFileInfo(target).size() > 0; }));
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY2(saved.readAll().contains("/Subtype /Image"), "the bill went without its logo");
    }

    // A bill page closed while its save dialog is open: the library still
    // says where the file went, the gym's outcome goes with its page.
    void downloadOutcomeAfterThePageHasGone_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("told");
        QTest::newRow("gym") << BusinessKind::Gym << false;
        QTest::newRow("library") << BusinessKind::Library << true;
    }
    void downloadOutcomeAfterThePageHasGone()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, told);
        AppHarness app;
        app.signIn(kind);
        ScriptedFileSelector files;
        QTemporaryDir dir;
        app.push(new PlaceholderPage(QStringLiteral("Below")));
        auto *page = new SaleBillPage(SaleDesks::of(kind), SaleBill::fromSale(QJsonObject{{"id", 3}, {"customer_name", "Asha"}}), QString(), true);
        app.push(page);
        QVERIFY(app.waitFor([&] { return page->downloadButton()->isVisible(); }));
        app.click(page->downloadButton());
        QVERIFY(app.waitFor([&] { return files.open() == 1; }));
        app.nav().pop();
        QVERIFY(app.waitFor([&] { return app.top<SaleBillPage>() == nullptr; }));
        const QString path = dir.filePath(QStringLiteral("bill.pdf"));
        files.answer(path);
        QVERIFY(app.waitFor([&] { return QFile::exists(path); }));
        app.settle();
        const QString saved = QStringLiteral("Saved to ") + path;
        if (told)
            VERIFY_SNACK_SEEN(app, saved);
        else
            QVERIFY2(!app.snacks().contains(saved), qPrintable(app.snacks().join(" | ")));
    }

    // The hotel's details list the items sold: a table where the dialog has
    // room for one, small cards where it has not; none, and a load that
    // failed (with Retry), each say so.
    void hotelDetailsListTheItemsSold()
    {
        AppHarness app;
        app.signIn(BusinessKind::Hotel);
        int itemsAsked = 0;
        app.server().on("POST", "/institute/get_sales_records_mobile1",
                        ScriptedServer::json(200, R"({"success":true,"sales":[{"id":5,"customer_name":"Farah","total_amount":"650",
                            "subtotal":"6200","tax":"30","discount":"0","created_at":"2025-03-05 14:07:00","payment_method":"UPI"},
                            {"id":6,"customer_name":"Lata","total_amount":"10"}],"totals":{"total_sales":2}})"));
        app.server().on("POST", "/institute/get_sale_items_mobile1", [&itemsAsked](const ScriptedServer::Request &r) {
            ++itemsAsked;
            if (r.form().queryItemValue("sale_id") == QLatin1String("6"))
                return ScriptedServer::json(200, R"({"success":true,"items":[]})");
            if (itemsAsked == 1)
                return ScriptedServer::json(500, R"({"success":false})");
            return ScriptedServer::json(200, R"({"success":true,"items":[{"product_name":"Bath towel","quantity":2,"unit_price":"2500","total_price":"5000"},
                {"product_name":"Soap bar","quantity":3,"unit_price":40,"total_price":120},{"unit_price":5}]})");
        });
        auto *list = app.open<SalesListPage>("SalesRecordsScreen", BusinessKind::Hotel);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 2; }));
        const QJsonObject farah = list->model()->recordAt(0), lata = list->model()->recordAt(1);
        // The rows the hotel's dialog has, as the record holds them.
        const auto rows = SalesListPage::detailsOf(list->desk(), farah);
        for (const auto &row : {qMakePair(QStringLiteral("Date"), QStringLiteral("5 Mar 2025 2:07 PM")),
                                qMakePair(QStringLiteral("Customer Phone"), QStringLiteral("N/A")),
                                qMakePair(QStringLiteral("Payment Method"), QStringLiteral("UPI")),
                                qMakePair(QStringLiteral("Subtotal"), QStringLiteral("₹6200.00")),
                                qMakePair(QStringLiteral("Tax"), QStringLiteral("₹30.00")),
                                qMakePair(QStringLiteral("Total Amount"), QStringLiteral("₹650.00"))})
            QVERIFY2(rows.contains(row), qPrintable(row.first));

        const auto box = [&] { return app.find<QWidget>(QStringLiteral("itemsSold")); };
        const auto label = [&](const char *name) {
            QLabel *l = box() ? box()->findChild<QLabel *>(QLatin1String(name)) : nullptr;
            return l && !l->isHidden() ? l->text() : QString();
        };
        list->openDetails(farah);
        // The title purple, a close mark at its right and no buttons; the
        // rows on a box of their own under "Sale Information", the labels
        // 120 wide, the total alone bold.
        Popup *details = app.find<Popup>(QStringLiteral("saleDetails"));
        QVERIFY(details);
        auto *close = details->findChild<QPushButton *>(QStringLiteral("popupClose"));
        QVERIFY(close);
        QStringList buttons;
        for (QPushButton *b : details->findChildren<QPushButton *>())
            if (!b->text().isEmpty())
                buttons.append(b->text());
        QVERIFY2(!buttons.contains("Bill") && !buttons.contains("Close"), qPrintable(buttons.join(',')));
        auto *rowsTitle = details->findChild<QLabel *>(QStringLiteral("detailsRowsTitle"));
        QVERIFY(rowsTitle);
        QCOMPARE(rowsTitle->text(), QStringLiteral("Sale Information"));
        VERIFY_SEEN(rowsTitle);
        QLabel *heading = nullptr;
        for (QLabel *l : details->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Sale Details"))
                heading = l;
        QVERIFY(heading);
        QCOMPARE(heading->palette().color(QPalette::WindowText), QColor(0x6A11CB));
        QStringList bold;
        for (QLabel *l : details->findChildren<QLabel *>(QStringLiteral("detailsValue")))
            if (l->font().bold())
                bold.append(l->text());
        QCOMPARE(bold, QStringList{QStringLiteral("₹650.00")});
        // The labels' column 120 wide, wider where a label needs it: each on one line.
        for (QLabel *l : details->findChild<QWidget *>(QStringLiteral("detailsRowsBox"))->findChildren<QLabel *>())
            if (l->text().endsWith(':')) {
                QVERIFY2(l->width() >= 120, qPrintable(l->text()));
                QCOMPARE(TextFits::linesOf(l).size(), 1);
            }
        VERIFY_TEXTS_WHOLE(app);
        QVERIFY(app.waitFor([&] { return !label("itemsSoldFailed").isEmpty(); }));
        QCOMPARE(label("itemsSoldFailed"), QStringLiteral("The items could not be loaded"));
        auto *retry = box()->findChild<QPushButton *>(QStringLiteral("retryItemsSold"));
        QVERIFY(retry);
        app.click(retry);
        QVERIFY(app.waitFor([&] { return box() && box()->findChild<QTableWidget *>(QStringLiteral("itemsSoldTable")); }));
        app.settle();
        QCOMPARE(label("itemsSoldHeading"), QStringLiteral("Items Sold (3)"));
        auto *table = box()->findChild<QTableWidget *>(QStringLiteral("itemsSoldTable"));
        QStringList header;
        for (int col = 0; col < table->columnCount(); ++col)
            header.append(table->horizontalHeaderItem(col)->text());
        QCOMPARE(header, (QStringList{"Item Name", "Qty", "Unit Price", "Total"}));
        const auto rowOf = [&](int r) {
            QStringList cells;
            for (int col = 0; col < table->columnCount(); ++col)
                cells.append(table->item(r, col)->text());
            return cells;
        };
        QCOMPARE(rowOf(0), (QStringList{"Bath towel", "2", "₹2500.00", "₹5000.00"}));
        QCOMPARE(rowOf(1), (QStringList{"Soap bar", "3", "₹40.00", "₹120.00"}));
        QCOMPARE(rowOf(2), (QStringList{"N/A", "0", "₹5.00", "₹0.00"}));
        // Wide enough in a wide window for the table; a narrow one gives small cards.
        auto *view = static_cast<QStackedWidget *>(box()->findChild<QWidget *>(QStringLiteral("itemsSoldView")));
        QVERIFY2(view->width() >= 600 && view->currentWidget() == table, qPrintable(QString::number(view->width())));
        VERIFY_SEEN(table);
        app.resize({560, 720});
        QVERIFY(app.waitFor([&] { return view->width() < 600; }));
        QVERIFY(view->currentWidget() != table);
        QVERIFY(view->currentWidget()->findChildren<QLabel *>().size() >= 6);
        // Every card in view at once (the box as high as they are), each
        // one's figures spread over its width.
        app.settle();
        const QList<QFrame *> itemCards = view->currentWidget()->findChildren<QFrame *>(QStringLiteral("itemSoldCard"));
        QCOMPARE(itemCards.size(), 3);
        for (QFrame *card : itemCards) {
            VERIFY_SEEN(card);
            const QList<QLabel *> figures = card->findChildren<QLabel *>(QStringLiteral("itemSoldFigure"));
            QCOMPARE(figures.size(), 3);
            QVERIFY(card->width() - figures.last()->geometry().right() < 24);
            auto *name = card->findChild<QLabel *>(QStringLiteral("itemSoldName"));
            QVERIFY(name);
            QCOMPARE(name->font().weight(), QFont::Bold);
        }
        QCOMPARE(itemCards.first()->findChildren<QLabel *>(QStringLiteral("itemSoldFigure")).last()->text(), QStringLiteral("Total: ₹5000.00"));
        ReceiptFormKit::closePopups(list);
        app.resize({1280, 720});
        app.settle();

        list->openDetails(lata);
        QVERIFY(app.waitFor([&] { return !label("itemsSoldNone").isEmpty(); }));
        QCOMPARE(label("itemsSoldHeading"), QStringLiteral("Items Sold (0)"));
        QCOMPARE(label("itemsSoldNone"), QStringLiteral("No items found"));
    }

    // The gym's View opens the sale's details in its card, under its
    // buttons: "Items Sold:" over a table of the items (a turning ring while
    // they are asked), then the totals, in two decimals without grouping,
    // the tax by the rule the sale was made with so that they add up. A
    // failed ask keeps the ring and is asked again on the next opening;
    // items that came are never asked again. The edit and a reload close them.
    void gymDetailsOpenInTheCard()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Gym);
        int asked = 0;
        app.server().on("POST", "/institute/sales_mobile_api1", [&asked](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("action") == QLatin1String("get_sale_items"))
                return ++asked == 1 ? ScriptedServer::json(500, "{}")
                                    : ScriptedServer::json(200, R"({"success":true,"items":[{"product_name":"Yoga mat","quantity":2,)"
                                                                R"("unit_price":"650","total":"1300","notes":"blue"}]})");
            return ScriptedServer::json(200, R"({"success":true,"sales":[{"id":9,"customer_name":"Kabir","subtotal":"1300.00",)"
                                             R"("discount":"100.00","tax_percentage":"10","grand_total":"1330.00",)"
                                             R"("sale_date":"2025-03-01 10:15:00"}]})");
        });
        auto *list = app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 1 && !list->isLoading(); }));
        SaleCardList *cards = list->saleCards();
        QVERIFY(cards);
        const QModelIndex first = cards->model()->index(0, 0);
        const int closedHeight = cards->visualRect(first).height();
        const auto shape = [&] { return cards->cards()->detailsOf(list->model()->recordAt(0), cards->viewport()->width()); };
        QVERIFY(shape().box.isEmpty());

        QVERIFY(press(cards, 0, "view"));
        QVERIFY(app.waitFor([&] { return asked == 1; }));
        app.settle();
        // The ask failed: nothing is said, the ring stays in the open box.
        QVERIFY(!shape().box.isEmpty());
        QVERIFY(shape().waiting);
        QVERIFY(cards->visualRect(first).height() > closedHeight);
        QVERIFY(!app.find<QTableWidget>(QStringLiteral("itemsSoldTable")));
        QVERIFY(app.snacks().isEmpty());
        // Closed and opened again, it asks again.
        QVERIFY(press(cards, 0, "view"));
        app.settle();
        QVERIFY(shape().box.isEmpty());
        QCOMPARE(cards->visualRect(first).height(), closedHeight);
        QVERIFY(press(cards, 0, "view"));
        QVERIFY(app.waitFor([&] { return asked == 2 && !shape().waiting; }));
        const SaleCardDelegate::DetailsShape open = shape();
        QVERIFY(open.table.top() > open.box.top() && open.totals.top() > open.table.bottom() && open.box.contains(open.totals));
        const QRect card = cards->visualRect(first);
        QVERIFY(card.height() >= int(open.box.bottom()));
        const QStringList texts = cards->cards()->textsOf(list->model()->recordAt(0));
        const QStringList wanted{"Total: ₹1330.00", "Items Sold:", "Product", "Qty", "Unit Price", "Total", "Notes", "Yoga mat", "2", "₹650.00",
                                 "₹1300.00", "blue", "Subtotal: ₹1300.00", "Discount: ₹100.00", "Tax (10%): ₹130.00",
                                 "Grand Total: ₹1330.00"};
        for (const QString &w : wanted)
            QVERIFY2(texts.contains(w), qPrintable(w + " in " + texts.join(" | ")));
        // The box is drawn where the card says: its ground under the heading.
        const QImage shot = cards->viewport()->grab().toImage();
        const QRectF inCard = cards->cards()->cardIn(QRectF(card));
        const QPointF ground = inCard.topLeft() + open.box.topLeft() + QPointF(6, 6);
        const QColor drawn = shot.pixelColor((ground * shot.devicePixelRatio()).toPoint());
        QVERIFY2(drawn != QColor(Qt::white) && drawn.lightness() > 230, qPrintable(drawn.name()));

        // Closed and opened again: no new ask.
        QVERIFY(press(cards, 0, "view"));
        QVERIFY(press(cards, 0, "view"));
        app.settle();
        QCOMPARE(asked, 2);
        QVERIFY(!shape().waiting && !shape().box.isEmpty());
        // The edit closes them ...
        QVERIFY(press(cards, 0, "edit"));
        app.settle();
        QVERIFY(shape().box.isEmpty());
        ReceiptFormKit::closePopups(list);
        app.settle();
        // ... and so does a reload.
        QVERIFY(press(cards, 0, "view"));
        app.settle();
        QVERIFY(!shape().box.isEmpty());
        list->reloadInPlace();
        QVERIFY(app.waitFor([&] { return !list->isLoading(); }));
        app.settle();
        QVERIFY(shape().box.isEmpty());
        QCOMPARE(asked, 2);
    }

    // At a phone's width the card's items' table keeps each column as wide
    // as in a wide window and scrolls sideways inside its card, a bar under
    // it: a sideways wheel over it reaches the last column, a drag on the
    // bar brings the first back. The list never scrolls sideways, and an
    // upright wheel over the table scrolls the list, not the table.
    // The period chips on a phone: one row that scrolls sideways (wheel or
    // drag) to the last, the page itself never sideways.
    void gymPeriodChipsStandInOneRow_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("420") << 420;
        QTest::newRow("360") << 360;
    }
    void gymPeriodChipsStandInOneRow()
    {
        QFETCH(int, width);
        AppHarness app({width, 640});
        app.signIn(BusinessKind::Gym);
        QStringList filters;
        app.server().on("POST", "/institute/sales_mobile_api1", [&filters](const ScriptedServer::Request &r) {
            filters << r.form().queryItemValue("filter");
            return ScriptedServer::json(200, R"({"success":true,"sales":[{"id":8,"customer_name":"Asha","subtotal":"100","grand_total":"100"}]})");
        });
        auto *list = app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 1 && !list->isLoading(); }));
        app.settle();
        auto *strip = list->findChild<QAbstractScrollArea *>(QStringLiteral("periodChips"));
        QVERIFY(strip && strip->isVisible());
        QList<QPushButton *> chips;
        for (const char *key : {"all", "today", "week", "month", "year"}) {
            auto *chip = list->findChild<QPushButton *>(QStringLiteral("period_") + QLatin1String(key));
            QVERIFY(chip && chip->isVisible());
            chips << chip;
        }
        QCOMPARE(chips.last()->text(), QStringLiteral("This Year"));
        // One row, in order, each chip as wide as its words.
        for (qsizetype i = 1; i < chips.size(); ++i) {
            QCOMPARE(chips[i]->mapTo(list, QPoint()).y(), chips.first()->mapTo(list, QPoint()).y());
            QVERIFY(chips[i]->mapTo(list, QPoint()).x() > chips[i - 1]->mapTo(list, QPoint()).x() + chips[i - 1]->width());
            QVERIFY(chips[i]->width() >= chips[i]->sizeHint().width());
        }
        // The row stays inside the window; nothing above it scrolls sideways.
        QVERIFY(strip->mapTo(list->window(), QPoint(strip->width(), 0)).x() <= list->window()->width());
        for (QWidget *w = strip->parentWidget(); w; w = w->parentWidget())
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
                QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        QScrollBar *side = strip->horizontalScrollBar();
        QVERIFY2(side->maximum() > 0, qPrintable(QString::number(strip->width())));
        const auto shownWhole = [&](QPushButton *chip) {
            const QRect at(chip->mapTo(strip->viewport(), QPoint()), chip->size());
            return strip->viewport()->rect().contains(at);
        };
        QVERIFY(!shownWhole(chips.last()));
        const auto wheel = [&](QPoint delta) {
            const QPointF at = strip->viewport()->rect().center();
            QWheelEvent event(at, strip->viewport()->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(strip->viewport(), &event);
            app.settle();
        };
        // A plain wheel over the row leaves it where it is.
        wheel(QPoint(0, -120));
        QCOMPARE(side->value(), 0);
        // Sideways to the last chip, whole in sight.
        for (int i = 0; i < 20 && side->value() < side->maximum(); ++i)
            wheel(QPoint(-120, 0));
        QCOMPARE(side->value(), side->maximum());
        QVERIFY(shownWhole(chips.last()));
        // A press on a chip carried sideways by `dx`, step by step.
        const auto drag = [&](QPushButton *from, int dx) {
            const QPoint grip = from->rect().center();
            QTest::mousePress(from, Qt::LeftButton, {}, grip);
            for (int step = 1; step <= 30; ++step)
                QTest::mouseMove(from, grip + QPoint(dx * step / 30, 0));
            QTest::mouseRelease(from, Qt::LeftButton, {}, grip + QPoint(dx, 0));
            app.settle();
        };
        // Dragged from a chip back to the start: the first chip again, no chip pressed.
        const int asked = filters.size();
        drag(chips[2], 600);
        QCOMPARE(side->value(), 0);
        QVERIFY(shownWhole(chips.first()));
        QVERIFY(chips[3]->isChecked());
        QCOMPARE(filters.size(), asked);
        // Dragged to the end, the last chip answers a click.
        drag(chips.first(), -600);
        QCOMPARE(side->value(), side->maximum());
        QTest::mouseClick(chips.last(), Qt::LeftButton);
        QVERIFY(app.waitFor([&] { return filters.size() > asked && !list->isLoading(); }));
        QCOMPARE(filters.last(), QStringLiteral("year"));
        QVERIFY(chips.last()->isChecked());
    }

    void gymDetailsTableScrollsSidewaysOnAPhone()
    {
        AppHarness app({420, 560});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/sales_mobile_api1", [](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("action") == QLatin1String("get_sale_items"))
                return ScriptedServer::json(200, R"({"success":true,"items":[)"
                                                 R"({"product_name":"Kettlebell 16 kg competition grade","quantity":1,)"
                                                 R"("unit_price":"2100","total":"2100","notes":"grip taped for the morning batch"},)"
                                                 R"({"product_name":"BCAA 250 g","quantity":3,"unit_price":"1499.5","total":"4498.5"}]})");
            return ScriptedServer::json(200, R"({"success":true,"sales":[{"id":7,"customer_name":"Walk-in customer","subtotal":"6598.50",)"
                                             R"("discount":"0","tax_percentage":"0","grand_total":"6598.50","sale_date":"2027-01-03 09:00:00"},)"
                                             R"({"id":8,"customer_name":"Asha","subtotal":"100","grand_total":"100"}]})");
        });
        auto *list = app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 2 && !list->isLoading(); }));
        SaleCardList *cards = list->saleCards();
        QVERIFY(cards);
        const QJsonObject sale = list->model()->recordAt(0);
        const QModelIndex first = cards->model()->index(0, 0);
        SaleCardDelegate *delegate = cards->cards();
        const auto card = [&] { return delegate->cardIn(QRectF(cards->visualRect(first))); };
        const auto shape = [&] { return delegate->detailsOf(sale, card().width(), cards->font()); };
        QVERIFY(press(cards, 0, "view"));
        QVERIFY(app.waitFor([&] { return !shape().box.isEmpty() && !shape().waiting; }));
        app.settle();

        // Its columns as wide as where the whole table has room.
        const SaleCardDelegate::DetailsShape wide = delegate->detailsOf(sale, 1200, cards->font());
        QVERIFY(wide.bar.isEmpty());
        QCOMPARE(wide.table.width(), wide.content);
        const SaleCardDelegate::DetailsShape phone = shape();
        QCOMPARE(phone.columns, wide.columns);
        QCOMPARE(phone.content, wide.content);
        QVERIFY2(phone.content > phone.table.width() + 100, qPrintable(QStringLiteral("%1 in %2").arg(phone.content).arg(phone.table.width())));
        QVERIFY(phone.box.contains(phone.table) && phone.box.contains(phone.bar));
        QVERIFY(phone.bar.top() >= phone.table.bottom() && phone.totals.top() >= phone.bar.bottom());
        // The card stands whole in the list; the list has nothing to scroll sideways.
        QVERIFY(card().right() <= cards->viewport()->width());
        QCOMPARE(cards->horizontalScrollBar()->maximum(), 0);
        // The bar's thumb is drawn, darker than the box's ground.
        {
            const QImage shot = cards->viewport()->grab().toImage();
            const QPointF thumb = card().topLeft() + SaleCardDelegate::thumbOf(phone.bar, phone.content, 0).center();
            const QPointF ground = card().topLeft() + phone.box.topLeft() + QPointF(6, 6);
            const int drawn = shot.pixelColor((thumb * shot.devicePixelRatio()).toPoint()).lightness();
            const int under = shot.pixelColor((ground * shot.devicePixelRatio()).toPoint()).lightness();
            QVERIFY2(drawn < under - 40, qPrintable(QStringLiteral("thumb %1 on %2").arg(drawn).arg(under)));
        }

        const auto wheel = [&](QPoint delta) {
            const QPointF at = card().topLeft() + shape().table.center();
            QWheelEvent event(at, cards->viewport()->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QApplication::sendEvent(cards->viewport(), &event);
            app.settle();
        };
        // Sideways, notch by notch, to its end: the last column in sight.
        const qreal reach = phone.content - phone.table.width();
        wheel(QPoint(-120, 0));
        QVERIFY(shape().offset > 0);
        for (int i = 0; i < 40 && shape().offset < reach; ++i)
            wheel(QPoint(-120, 0));
        QCOMPARE(shape().offset, reach);
        // Upright over the table: the list moves, the table stays where it is.
        const int listAt = cards->verticalScrollBar()->value();
        QVERIFY(cards->verticalScrollBar()->maximum() > listAt);
        wheel(QPoint(0, -120));
        QVERIFY(cards->verticalScrollBar()->value() > listAt);
        QCOMPARE(shape().offset, reach);
        // The bar's thumb dragged back to the start: the first column again.
        int activated = 0;
        connect(cards, &SaleCardList::partActivated, this, [&] { ++activated; });
        const QPoint thumb = (card().topLeft() + SaleCardDelegate::thumbOf(shape().bar, phone.content, reach).center()).toPoint();
        QTest::mousePress(cards->viewport(), Qt::LeftButton, {}, thumb);
        QTest::mouseMove(cards->viewport(), thumb - QPoint(150, 0));
        QVERIFY(shape().offset < reach);
        QTest::mouseMove(cards->viewport(), thumb - QPoint(400, 0));
        QTest::mouseRelease(cards->viewport(), Qt::LeftButton, {}, thumb - QPoint(400, 0));
        app.settle();
        QCOMPARE(shape().offset, 0.0);
        QCOMPARE(activated, 0);
    }

    // A sale that came with its own lines shows them without asking, each
    // named as the line names it; the list's title stands alone in the middle.
    void gymDetailsOfASaleWithItsLines()
    {
        AppHarness app({1280, 900});
        app.signIn(BusinessKind::Gym);
        int asked = 0;
        app.server().on("POST", "/institute/sales_mobile_api1", [&asked](const ScriptedServer::Request &r) {
            if (r.form().queryItemValue("action") == QLatin1String("get_sale_items"))
                ++asked;
            return ScriptedServer::json(200, R"({"success":true,"sales":[{"id":4,"customer_name":"Asha","subtotal":"249",)"
                                             R"("grand_total":"249","items":[{"name":"Rope","quantity":1,"unit_price":"249",)"
                                             R"("total":"249"}]}]})");
        });
        auto *list = app.open<SalesListPage>("SalesDetailsScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return list->model()->records().size() == 1 && !list->isLoading(); }));
        // "Sale View" in the middle of the bar, no mark beside it.
        QLabel *title = list->frame()->header()->titleLabel();
        QCOMPARE(title->text(), QStringLiteral("Sale View"));
        QVERIFY(!list->frame()->header()->findChild<QWidget *>(QStringLiteral("headerIcon")));
        const int middle = title->mapTo(list, title->rect().center()).x();
        QVERIFY2(qAbs(middle - list->width() / 2) <= 24, qPrintable(QString("%1 of %2").arg(middle).arg(list->width())));
        QVERIFY(press(list->saleCards(), 0, "view"));
        app.settle();
        const QStringList texts = list->saleCards()->cards()->textsOf(list->model()->recordAt(0));
        for (const QString &w : {QString("Rope"), QString("₹249.00"), QString("Grand Total: ₹249.00")})
            QVERIFY2(texts.contains(w), qPrintable(w + " in " + texts.join(" | ")));
        QCOMPARE(asked, 0);
    }

    // The hotel's customer fields stand side by side only above 400: stacked,
    // their labels lose "(optional)".
    void hotelLabelsStackBelow401()
    {
        Counter c(BusinessKind::Hotel);
        auto *page = c.app.open<CounterSalePage>("SalesPage", BusinessKind::Hotel);
        QVERIFY(page);
        FormField *phone = page->field(QStringLiteral("customer_phone"));
        FormField *email = page->field(QStringLiteral("customer_email"));
        QVERIFY(phone && email);
        auto *grid = qobject_cast<FormGrid *>(phone->parentWidget());
        QVERIFY(grid);
        for (const auto &[width, columns, phoneLabel, emailLabel] :
             {std::tuple{401, 2, "Phone Number (optional)", "Email (optional)"}, std::tuple{400, 1, "Phone Number", "Email"},
              std::tuple{700, 2, "Phone Number (optional)", "Email (optional)"}}) {
            grid->resize(width, grid->height());
            QCOMPARE(grid->columns(), columns);
            QCOMPARE(phone->labelText(), QString::fromUtf8(phoneLabel));
            QCOMPARE(email->labelText(), QString::fromUtf8(emailLabel));
        }
    }

    // The hotel's "Reset Form" and "Complete Sale" stand abreast, sharing the
    // width 16 apart, only while their row is wider than 400; at 400 and
    // below one under the other across it, 12 apart, "Reset Form" on top;
    // a wider gap over them than between the cards.
    void hotelButtonsStackUpTo400()
    {
        Counter c(BusinessKind::Hotel);
        auto *page = c.app.open<CounterSalePage>("SalesPage", BusinessKind::Hotel);
        QVERIFY(page && c.app.waitFor([&] { return !page->startScreen(); }));
        QPushButton *reset = page->resetButton(), *complete = page->completeButton();
        QVERIFY(reset && complete);
        QWidget *row = reset->parentWidget();
        QCOMPARE(complete->parentWidget(), row);
        // Narrow enough for the column to take the window's width less its margins.
        c.app.resize({600, 800});
        c.app.settle();
        const int margins = c.app.window()->width() - row->width();
        for (const int width : {401, 400, 360, 401, 700}) {
            c.app.resize({width + margins, 800});
            c.app.settle();
            QCOMPARE(row->width(), width);
            const QRect r = reset->geometry(), s = complete->geometry();
            if (width > 400) {
                QCOMPARE(r.top(), s.top());
                QCOMPARE(s.left() - r.right() - 1, 16);
                QVERIFY2(qAbs(r.width() - s.width()) <= 1, qPrintable(QString("%1: %2 / %3").arg(width).arg(r.width()).arg(s.width())));
            } else {
                QCOMPARE(s.top() - r.bottom() - 1, 12);
                QCOMPARE(r.width(), width);
                QCOMPARE(s.width(), width);
            }
            page->findChild<QScrollArea *>()->ensureWidgetVisible(row);
            c.app.settle();
            VERIFY_SEEN(reset);
            VERIFY_SEEN(complete);
            // 30 below the last card, more than between the cards.
            QList<QRect> above;
            for (QWidget *w : row->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (w != row && w->isVisible() && w->geometry().bottom() < row->geometry().top())
                    above.append(w->geometry());
            std::sort(above.begin(), above.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
            QVERIFY(above.size() >= 2);
            const int before = row->geometry().top() - above.last().bottom() - 1;
            const int between = above.last().top() - above[above.size() - 2].bottom() - 1;
            QCOMPARE(before, 30);
            QVERIFY2(before > between, qPrintable(QString("%1 / %2").arg(before).arg(between)));
        }
    }

    // While the hotel's sale is sent a ring on the darkened page covers it
    // all, bar and back arrow too, and takes every click and key: the buttons
    // stay as they were, and a second press under the cover sends nothing.
    // The answer ends the cover; the emptied form stays, naming the sale, the
    // stock asked again, and no bill page opens (nor is there a refresh in the bar).
    void hotelSaleSentUnderItsCover()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Hotel);
        ScriptedServer &server = app.server();
        const QString path = QStringLiteral("/institute/process_sales_mobile1");
        server.on("POST", path, [](const ScriptedServer::Request &r) {
            if (!r.form().hasQueryItem(QStringLiteral("customerName")))
                return ScriptedServer::json(200, R"({"success":true,"items":[{"id":4,"item_name":"Towel","quantity":12,"unit":"pcs"}]})");
            ScriptedServer::Reply sale = ScriptedServer::json(200, R"({"success":true,"sale_id":41})");
            sale.held = true;
            return sale;
        });
        const auto sent = [&] {
            int n = 0;
            for (const ScriptedServer::Request &r : server.requestsTo(path))
                n += r.form().hasQueryItem(QStringLiteral("customerName")) ? 1 : 0;
            return n;
        };
        auto *page = app.open<CounterSalePage>("SalesPage", BusinessKind::Hotel);
        QVERIFY(page && app.waitFor([&] { return page->stock().size() == 1; }));
        QVERIFY(!page->findChild<QToolButton *>(QStringLiteral("refreshStock")));
        QVERIFY(choose(page, 0, "Towel"));
        page->quantityBox(0)->findChild<QLineEdit *>()->setText("2");
        page->priceEdit(0)->setText("150");
        page->customerEdit()->setText("Guest");
        page->methodBox()->activated(page->methodBox()->findText("Cash"));
        QCOMPARE(page->problem(), QString());
        page->findChild<QScrollArea *>()->ensureWidgetVisible(page->completeButton());
        app.settle();
        app.click(page->completeButton());
        QVERIFY(app.waitFor([&] { return sent() == 1; }));
        BusyCover *cover = page->sendingCover();
        QVERIFY(cover);
        VERIFY_SEEN(cover);
        QCOMPARE(cover->geometry(), page->rect());
        QVERIFY(page->completeButton()->isEnabled() && page->resetButton()->isEnabled());
        // The ring in the page's red, on the page darkened.
        auto *ring = cover->findChild<Spinner *>(QStringLiteral("busyRing"));
        QVERIFY(ring);
        VERIFY_SEEN(ring);
        const QImage drawn = page->grab().toImage();
        QVERIFY2(drawn.pixelColor(5, 5).lightness() < 150, qPrintable(drawn.pixelColor(5, 5).name()));
        // What lies under the pointer at Complete Sale, Reset Form and the back arrow is the cover.
        const QString missed = pressedBesideCover(app.window(), cover, {page->completeButton(), page->resetButton(),
                                                 page->findChild<FormPageFrame *>()->header()->backButton()});
        QVERIFY2(missed.isEmpty(), qPrintable(missed));
        // Keys go to the cover: neither Tab nor Space reaches the buttons.
        QVERIFY(cover->hasFocus());
        QTest::keyClick(cover, Qt::Key_Tab);
        QVERIFY(cover->hasFocus());
        QTest::keyClick(cover, Qt::Key_Space);
        QTest::keyClick(cover, Qt::Key_Return);
        // Pressed again by any way, it does not go twice.
        page->submit();
        app.settle();
        QCOMPARE(sent(), 1);
        QCOMPARE(page->customerEdit()->text(), QStringLiteral("Guest"));
        QCOMPARE(app.top<CounterSalePage>(), page);
        const int stockAsks = int(server.requestsTo(path).size());
        QVERIFY(server.release(path));
        QVERIFY(app.waitFor([&] { return !page->sendingCover() && page->customerEdit()->text().isEmpty(); }));
        VERIFY_SNACK_SEEN(app, QStringLiteral("Sale completed successfully! Sale ID: 41"));
        QVERIFY(app.waitFor([&] { return server.requestsTo(path).size() == stockAsks + 1; }));
        app.settle();
        QCOMPARE(sent(), 1);
        QCOMPARE(app.top<CounterSalePage>(), page);
        QVERIFY(!app.top<SaleBillPage>());
        QCOMPARE(page->lineCount(), 1);
        QVERIFY(page->completeButton()->isEnabled());
        // The keyboard back where it was.
        QVERIFY(page->completeButton()->hasFocus());
    }

    // A gym line's Quantity, Unit Price and Total stand abreast from a row
    // 500 wide and one under another below it: never two and one.
    void gymLineFieldsAbreastFrom500()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_inventory_products1",
                        ScriptedServer::json(200, R"({"success":true,"products":[{"id":4,"product_name":"Creatine","quantity":3,"price":"800"}]})"));
        auto *page = app.open<CounterSalePage>("CreateProductSaleScreen", BusinessKind::Gym);
        QVERIFY(page && app.waitFor([&] { return page->stock().size() == 1; }));
        QVERIFY(choose(page, 0, "Creatine"));
        FormGrid *grid = nullptr;
        for (QWidget *up = page->quantityBox(0); up && !grid; up = up->parentWidget())
            grid = qobject_cast<FormGrid *>(up);
        QVERIFY(grid);
        const auto topOf = [&](QWidget *w) { return w->mapTo(grid, QPoint(0, 0)).y(); };
        const auto leftOf = [&](QWidget *w) { return w->mapTo(grid, QPoint(0, 0)).x(); };
        // The line's notes a row of their own under them, as wide as the row,
        // two lines high, from the first look on (a line added later too).
        const auto notesRowWhole = [&](int line) -> QString {
            QWidget *quantity = page->quantityBox(line), *total = page->findChild<QLineEdit *>(QStringLiteral("lineTotal_%1").arg(line));
            QPlainTextEdit *notes = page->notesField(line) ? page->notesField(line)->textEdit() : nullptr;
            if (!notes)
                return QStringLiteral("no notes box of lines");
            const auto at = [page](QWidget *w) { return w->mapTo(page, QPoint(0, 0)); };
            const int row = at(total).x() + total->width() - at(quantity).x();
            if (at(notes).y() <= at(total).y() || at(notes).x() != at(quantity).x() || notes->width() != row)
                return QStringLiteral("notes %1 wide at %2, the row %3").arg(notes->width()).arg(at(notes).x()).arg(row);
            // Two lines high: two show whole, a third does not.
            const int spacing = notes->fontMetrics().lineSpacing(), seen = notes->viewport()->height();
            if (seen < 2 * spacing || seen >= 3 * spacing)
                return QStringLiteral("notes %1 high for lines of %2").arg(seen).arg(spacing);
            return {};
        };
        app.settle();
        QCOMPARE(notesRowWhole(0), QString());
        page->addLine();
        app.settle();
        QCOMPARE(notesRowWhole(1), QString());
        page->removeLine(1);
        app.resize({800, 800});
        app.settle();
        const int margins = app.window()->width() - grid->width();
        for (const int width : {499, 500, 699, 700, 499}) {
            app.resize({width + margins, 800});
            app.settle();
            QCOMPARE(grid->width(), width);
            QWidget *quantity = page->quantityBox(0), *price = page->priceEdit(0), *total = page->findChild<QLineEdit *>(QStringLiteral("lineTotal_0"));
            QVERIFY(total);
            QCOMPARE(notesRowWhole(0), QString());
            if (width >= 500) {
                QCOMPARE(grid->columns(), 3);
                QCOMPARE(topOf(price), topOf(quantity));
                QCOMPARE(topOf(total), topOf(quantity));
                QVERIFY(leftOf(quantity) < leftOf(price) && leftOf(price) < leftOf(total));
            } else {
                QCOMPARE(grid->columns(), 1);
                QVERIFY(topOf(quantity) < topOf(price) && topOf(price) < topOf(total));
                QCOMPARE(leftOf(price), leftOf(total));
            }
        }
        VERIFY_TEXTS_WHOLE(app);
    }

    // While the stock loads the gym's form says so in a blue box with a
    // turning ring, gone once the answer is in; the library's says nothing
    // (its item selector turns its own ring).
    void stockLoadsUnderItsKindsBox_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("words");
        QTest::newRow("gym") << BusinessKind::Gym << "CreateProductSaleScreen" << "/institute/get_inventory_products1" << "Loading products...";
        QTest::newRow("library") << BusinessKind::Library << "LibraryCreateSalesScreen" << "/institute/librarycreatesales_items" << QString();
    }
    void stockLoadsUnderItsKindsBox()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, words);
        AppHarness app({1280, 800});
        app.signIn(kind);
        ScriptedServer::Reply stock = ScriptedServer::json(200, R"({"success":true,"products":[],"inventory_items":[],"books":[]})");
        stock.held = true;
        app.server().on("POST", path, stock);
        auto *page = app.open<CounterSalePage>(screen, kind);
        QVERIFY(page && app.waitFor([&] { return app.server().requestsTo(path).size() == 1; }));
        QWidget *box = page->findChild<QWidget *>(QStringLiteral("loadingStock"));
        if (words.isEmpty()) {
            QVERIFY(!box);
            return;
        }
        QVERIFY(box);
        VERIFY_SEEN(box);
        QCOMPARE(box->findChild<QLabel *>(QStringLiteral("loadingStockText"))->text(), words);
        QVERIFY(box->findChild<Spinner *>() && box->findChild<Spinner *>()->isVisible());
        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return !box->isVisible(); }));
    }

    // The gym's form follows the connection: offline, a red box over the
    // form and an orange mark in the bar say so, "Complete Sale" is grey and
    // off, and neither a sale nor a refresh of the stock is sent (the refresh
    // empties the stock all the same); back online, all of it goes and the
    // sale can be sent.
    void gymSaleFollowsTheConnection()
    {
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_inventory_products1",
                        ScriptedServer::json(200, R"({"success":true,"products":[{"id":4,"product_name":"Creatine","quantity":3,"price":"800"}]})"));
        app.server().on("POST", "/institute/submit_sale1", ScriptedServer::json(200, R"({"success":true,"sale_id":12})"));
        auto *page = app.open<CounterSalePage>("CreateProductSaleScreen", BusinessKind::Gym);
        QVERIFY(page && app.waitFor([&] { return page->stock().size() == 1; }));
        QVERIFY(page->connection());
        QWidget *banner = page->connection()->banner();
        QLabel *mark = page->connection()->mark();
        QVERIFY(banner && mark);
        QVERIFY(!banner->isVisible() && !mark->isVisible());
        QVERIFY(page->completeButton()->isEnabled());
        QVERIFY(choose(page, 0, "Creatine"));
        page->customerEdit()->setText("Asha");
        app.settle();
        // What the form's column holds, against the box floating over it (the
        // column itself scrolls by the room it keeps at its top for the box).
        auto *room = page->findChild<QWidget *>(QStringLiteral("keptTopRoom"));
        QVERIFY(room);
        StillPlaces before;
        before.take(room->parentWidget());
        QVERIFY(before.places.size() > 10);

        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        VERIFY_SEEN(banner);
        // It floats over the form's head: no field moves under the pointer, none is covered.
        QVERIFY2(before.moved().isEmpty(), qPrintable(before.moved().join('\n')));
        QVERIFY2(StillPlaces::covered(page, banner).isEmpty(), qPrintable(StillPlaces::covered(page, banner).join(", ")));
        QCOMPARE(banner->findChild<QLabel *>("offlineBannerText")->text(),
                 QStringLiteral("No internet connection. You need internet to submit this form."));
        QVERIFY(mark->isVisible());
        VERIFY_SNACK_SEEN(app, QStringLiteral("No internet connection"));
        QPushButton *complete = page->completeButton();
        QVERIFY(!complete->isEnabled());
        const QImage off = complete->grab().toImage();
        QCOMPARE(off.pixelColor(off.width() / 5, off.height() / 2), QColor(0x9E, 0x9E, 0x9E));
        page->submit();
        const QString offlineSaid = QStringLiteral("No internet connection");
        const auto timesSaid = [&] { return SnackBar::shown(page).count(offlineSaid) + SnackBar::queued(page).count(offlineSaid); };
        const int saidBefore = timesSaid();
        app.click(page->findChild<QToolButton *>(QStringLiteral("refreshStock")));
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/submit_sale1").size(), 0);
        QCOMPARE(app.server().requestsTo("/institute/get_inventory_products1").size(), 1);
        // The refresh empties the stock and, offline, leaves it empty, saying why;
        // the line keeps its product, and a new line finds none to choose.
        QCOMPARE(timesSaid(), saidBefore + 1);
        QVERIFY(page->stock().isEmpty());
        QCOMPARE(page->itemBox(0)->currentText(), QStringLiteral("Creatine"));
        QCOMPARE(page->lines()->lines().value(0).item.id, 4);
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("lineTotal_0"))->text(), QStringLiteral("800.00"));
        page->addLine();
        QCOMPARE(page->itemBox(1)->count(), 1);
        QCOMPARE(page->itemBox(1)->itemText(0), QStringLiteral("Select Product"));
        page->removeLine(1);
        // The form keeps what was typed.
        QCOMPARE(page->customerEdit()->text(), QStringLiteral("Asha"));

        app.env.connectivity.set({NetworkKind::Wifi});
        app.settle();
        QVERIFY(!banner->isVisible() && !mark->isVisible());
        QVERIFY(complete->isEnabled());
        app.click(complete);
        QVERIFY(app.waitFor([&] { return app.top<SaleBillPage>() != nullptr; }));
        QCOMPARE(app.server().requestsTo("/institute/submit_sale1").size(), 1);
        // The kept product went with the sale.
        const QJsonObject sent = app.server().requestsTo("/institute/submit_sale1").first().json();
        QCOMPARE(sent.value("products").toArray().first().toObject().value("product_id").toString(), QStringLiteral("4"));
    }

    // The gym's counter sale with one item, at `size`, gone offline: its box
    // and its form (false when it did not get there).
    static bool offlineGymSale(Counter &c, QSize size, QWidget **banner, QScrollArea **form)
    {
        c.app.resize(size);
        c.item(QStringLiteral("Creatine"), 3, 800);
        auto *page = c.app.open<CounterSalePage>("CreateProductSaleScreen", BusinessKind::Gym);
        if (!page || !c.app.waitFor([&] { return page->stock().size() == 1; }))
            return false;
        *banner = page->connection()->banner();
        *form = page->findChild<QScrollArea *>();
        if (!*banner || !*form)
            return false;
        c.app.env.connectivity.set({NetworkKind::None});
        const bool shown = c.app.waitFor([&] { return (*banner)->isVisible(); });
        c.app.settle();
        return shown;
    }

    // The gym's offline box over the form, grabbed as the form scrolls: it
    // stands where it stood at the top (no jump on the first wheel step),
    // no ink of the form shows between the bar and it, and what it reaches
    // down to is the form's own ground with no word cut under its edge.
    void gymOfflineBoxOverTheScrolledForm_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1400") << 1400;
        QTest::newRow("450") << 450;
    }
    void gymOfflineBoxOverTheScrolledForm()
    {
        QFETCH(int, width);
        Counter c(BusinessKind::Gym);
        QWidget *banner = nullptr;
        QScrollArea *form = nullptr;
        QVERIFY(offlineGymSale(c, {width, 600}, &banner, &form));
        // The form's words and marks: dark ink.
        ScrolledCover cover = scrolledCoverOf(c.app.window(), form, banner, [&] { c.app.settle(); },
                                              [](const QColor &ink) { return ink.lightness() < 100; });
        cover.inset = 2;
        cover.groundEdge = true;
        const QString fault = scrolledCoverFaults(cover);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Where it reaches past the box, its ground is the form's own colour
        // to the pixel (white over the form's grey shows as a slab): the form
        // at its top as it stood when the box came, the room kept for the box
        // above it out of sight.
        auto *room = form->widget()->findChild<QWidget *>(QStringLiteral("keptTopRoom"));
        QVERIFY(room && room->isVisible());
        form->verticalScrollBar()->setValue(room->height() + room->parentWidget()->layout()->spacing());
        c.app.settle();
        QWidget *stack = banner->parentWidget();
        QVERIFY(stack->height() > banner->geometry().bottom() + 1);
        const QImage own = stack->grab().toImage();
        // The lowest place it covers (only the lines it hides, where it
        // reaches past the box), at that one's left end: as the form
        // paints it there without the box.
        QPoint low(2, stack->height() - 1);
        for (const QRect &r : stack->mask())
            if (r.bottom() > banner->geometry().bottom() && (low.x() == 2 || r.bottom() > low.y()))
                low = QPoint(r.left(), r.bottom());
        stack->hide();
        c.app.settle();
        const QImage window = c.app.window()->grab().toImage();
        stack->show();
        c.app.settle();
        QCOMPARE(own.pixelColor(low), window.pixelColor(stack->mapTo(c.app.window(), low)));
    }

    // Offline, at the form's top and a wheel step at a time down, the gym's
    // box hides only the lines, fields and marks it reaches, each whole,
    // from its painted edge: a field lying below that edge (the sale date
    // one step down, narrow) stays in sight.
    void gymOfflineBoxHidesOnlyWhatItReaches_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("wheelSteps");
        for (const QSize size : {QSize(1400, 600), QSize(420, 700)})
            for (int steps = 0; steps <= 4; ++steps)
                QTest::addRow("%dx%d step %d", size.width(), size.height(), steps) << size << steps;
    }
    void gymOfflineBoxHidesOnlyWhatItReaches()
    {
        QFETCH(QSize, size);
        QFETCH(int, wheelSteps);
        Counter c(BusinessKind::Gym);
        QWidget *banner = nullptr;
        QScrollArea *form = nullptr;
        QVERIFY(offlineGymSale(c, size, &banner, &form));
        QScrollBar *bar = form->verticalScrollBar();
        bar->setValue(wheelSteps * QApplication::wheelScrollLines() * bar->singleStep());
        c.app.settle();
        auto *box = banner->findChild<QFrame *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(box);
        QList<QWidget *> marks;
        for (QWidget *w : form->widget()->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<QLabel *>(w);
            if ((label && !label->text().isEmpty()) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                || (w->findChildren<QWidget *>().isEmpty() && w->height() <= 64))
                if (!banner->parentWidget()->isAncestorOf(w))
                    marks << w;
        }
        const QString fault = overlapFault(c.app.window(), banner->parentWidget(), box, marks, [&] { c.app.settle(); },
                                           [](const QColor &ink) { return ink.lightness() < 100; });
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // A message bar lies in the room the form keeps at its foot, over none
    // of the form (its last rows, the totals, "Complete Sale"), whether the
    // form says it (a refusal, under the sending cover or not, no back end
    // to answer, or the connection lost), with a hub below it or none, from
    // a wide window to a narrow one.
    void messagesKeepToTheirRoom_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("below"); // a hub opened under the form ("": none)
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("said"); // the bar's words, or their start
        QTest::newRow("gym sale refused under its cover") << BusinessKind::Gym << QString() << "sale refused" << 600
                                                          << "Error recording sale: ";
        QTest::newRow("gym offline") << BusinessKind::Gym << QString() << "offline" << 480 << "No internet connection";
        QTest::newRow("gym offline, wide") << BusinessKind::Gym << QString() << "offline" << 1400 << "No internet connection";
        QTest::newRow("library line refused") << BusinessKind::Library << QString() << "line refused" << 600 << "Only 2 in stock";
        QTest::newRow("library line refused, narrow") << BusinessKind::Library << QString() << "line refused" << 480 << "Only 2 in stock";
        // The hub under the form says nothing of the connection: only the page on top does.
        QTest::newRow("library line refused under its hub") << BusinessKind::Library << "InventoryInfoScreen" << "line refused" << 600
                                                            << "Only 2 in stock";
        // The hotel's, whether refused before sending, by the stand-in under
        // the cover, or with no back end to answer: the same place for all.
        QTest::newRow("hotel refused before sending") << BusinessKind::Hotel << QString() << "over the stock" << 1400
                                                      << "Only 5 of CCTV camera in stock";
        QTest::newRow("hotel refused before sending, narrow") << BusinessKind::Hotel << QString() << "over the stock" << 380
                                                              << "Only 5 of CCTV camera in stock";
        QTest::newRow("hotel sale refused under its cover") << BusinessKind::Hotel << QString() << "sale refused" << 600
                                                            << "Error processing sale: ";
        QTest::newRow("hotel back end gone") << BusinessKind::Hotel << QString() << "back end gone" << 450 << "Error: ";
    }
    void messagesKeepToTheirRoom()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, below);
        QFETCH(QString, what);
        QFETCH(int, width);
        QFETCH(QString, said);
        Counter c(kind);
        c.app.resize({width, 800});
        const qint64 item = c.item(QStringLiteral("CCTV camera"), 5, 300);
        if (!below.isEmpty())
            QVERIFY(c.app.open(below, kind));
        const char *screen = kind == BusinessKind::Gym ? "CreateProductSaleScreen" : kind == BusinessKind::Hotel ? "SalesPage" : "LibraryCreateSalesScreen";
        auto *page = c.app.open<CounterSalePage>(screen, kind);
        QVERIFY(page && c.app.waitFor([&] { return page->stock().size() == 1; }));
        page->customerEdit()->setText("Asha");
        if (QComboBox *method = page->methodBox(); method && method->currentIndex() < 0)
            method->activated(method->findText(QStringLiteral("Cash")));
        QVERIFY(sell(c.app, page, QStringLiteral("CCTV camera"), 3, QStringLiteral("300")));
        c.app.settle();
        QScrollArea *form = page->findChild<QScrollArea *>();
        QVERIFY(form);
        form->verticalScrollBar()->setValue(form->verticalScrollBar()->maximum());
        c.app.settle();
        if (what == QLatin1String("sale refused")) {
            // Gone from the stock since it was loaded: the stand-in refuses the sale.
            QJsonObject data = c.records().get(c.owner, item)->data;
            data.insert("quantity", 0);
            QVERIFY(c.records().update(c.owner, item, data));
            QVERIFY(c.app.click(page->completeButton()));
        } else if (what == QLatin1String("line refused")) {
            QVERIFY(!sell(c.app, page, QStringLiteral("CCTV camera"), 3, QStringLiteral("300")));
        } else if (what == QLatin1String("over the stock")) {
            page->quantityBox(0)->setValue(9);
            QVERIFY(c.app.click(page->completeButton()));
        } else if (what == QLatin1String("back end gone")) {
            c.app.standIn().backend->stop();
            QVERIFY(c.app.click(page->completeButton()));
        } else {
            c.app.env.connectivity.set({NetworkKind::None});
        }
        QLabel *bar = nullptr;
        QVERIFY(c.app.waitFor([&] {
            for (QLabel *l : c.app.window()->findChildren<QLabel *>(QStringLiteral("snackBar")))
                if (l->isVisible() && l->text().startsWith(said))
                    bar = l;
            return bar != nullptr;
        }, 30'000));
        // The form at its end again (offline, the gym's box over it came).
        c.app.settle();
        form->verticalScrollBar()->setValue(form->verticalScrollBar()->maximum());
        c.app.settle();
        VERIFY_SEEN(bar);
        const QRect barBox(bar->mapTo(c.app.window(), QPoint()), bar->size());
        const QRect formBox(form->viewport()->mapTo(c.app.window(), QPoint()), form->viewport()->size());
        QVERIFY2(!barBox.intersects(formBox), qPrintable(QStringLiteral("the bar at %1,%2 %3x%4 over the form down to %5")
                                                              .arg(barBox.x()).arg(barBox.y()).arg(barBox.width())
                                                              .arg(barBox.height()).arg(formBox.bottom())));
        // In the room kept for it: one place, whatever the message.
        const QWidget *room = c.app.window()->findChild<QWidget *>(QStringLiteral("snackRoom"));
        QVERIFY(room && room->isVisible());
        QVERIFY(QRect(room->mapTo(c.app.window(), QPoint()), room->size()).contains(barBox));
        VERIFY_SEEN(page->completeButton());
        QVERIFY(c.noSaleStored());
    }

    // A sale that got no answer (no answer in 30 s, or the connection closed
    // before it) is said whole in the room kept at the window's foot, from
    // a wide window to the narrowest: the bar's words are not cut and its
    // lines, measured at its width, all lie in it; the room was as tall
    // before the message came, so nothing moved.
    void unansweredSaleSaidWholeInItsRoom_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("timedOut"); // else the connection closed without the answer
        const QList<QPair<BusinessKind, QList<int>>> kinds{{BusinessKind::Hotel, {380, 420, 450, 490, 1400}},
                                                           {BusinessKind::Gym, {380, 1400}},
                                                           {BusinessKind::Library, {380, 1400}}};
        for (const auto &[kind, widths] : kinds)
            for (const int width : widths)
                for (const bool timedOut : {true, false}) {
                    const QByteArray name = QByteArray(kind == BusinessKind::Hotel ? "hotel " : kind == BusinessKind::Gym ? "gym " : "library ")
                                            + QByteArray::number(width) + (timedOut ? " time-out" : " answer lost");
                    QTest::newRow(name) << kind << width << timedOut;
                }
    }
    void unansweredSaleSaidWholeInItsRoom()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        QFETCH(bool, timedOut);
        AppHarness app({width, 800});
        ScriptedServer::Reply unanswered;
        unanswered.silent = timedOut;
        unanswered.hangUp = !timedOut;
        CounterSalePage *page = saleReadyToSend(app, kind, unanswered);
        QVERIFY(page);
        page->findChild<QScrollArea *>()->ensureWidgetVisible(page->completeButton());
        app.settle();
        const QWidget *room = app.window()->findChild<QWidget *>(QStringLiteral("snackRoom"));
        QVERIFY(room && room->isVisible());
        const int roomHeight = room->height();
        page->completeButton()->click();
        const QString said = timedOut ? QStringLiteral("Connection timeout. The sale may have been saved: check the sales list before sending it again.")
                                      : QStringLiteral("may have been saved");
        QLabel *bar = nullptr;
        QVERIFY(app.waitFor([&] {
            for (QLabel *l : app.window()->findChildren<QLabel *>(QStringLiteral("snackBar")))
                if (l->isVisible() && (timedOut ? l->accessibleName() == said : l->accessibleName().contains(said)))
                    bar = l;
            return bar != nullptr;
        }, 40'000));
        app.settle();
        const QString whole = bar->accessibleName();
        QCOMPARE(bar->text(), whole);
        // Every line the words take at the bar's width lies in the bar.
        QTextLayout layout(whole, bar->font());
        QTextOption wrap;
        wrap.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(wrap);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines)
            line.setLineWidth(bar->contentsRect().width());
        layout.endLayout();
        QVERIFY2(lines * bar->fontMetrics().lineSpacing() <= bar->contentsRect().height(),
                 qPrintable(QStringLiteral("%1 lines in a bar %2 high: \"%3\"").arg(lines).arg(bar->contentsRect().height()).arg(whole)));
        VERIFY_SEEN(bar);
        QCOMPARE(room->height(), roomHeight);
        QVERIFY(QRect(room->mapTo(app.window(), QPoint()), room->size()).contains(QRect(bar->mapTo(app.window(), QPoint()), bar->size())));
    }

    // Scrolled to the form's foot and pressed with the pointer, the button
    // holding the keyboard as a press leaves it: nothing under the pointer
    // moves while the sale goes, nor when it ends without an answer or
    // refused. The form stays where it was and the pointer stays on the
    // button, whether the kind sends under a cover or with the button off,
    // narrow, wide, or opened narrow and then widened.
    void sendingMovesNothingUnderThePointer_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("widenedTo"); // 0: the window kept as opened
        QTest::addColumn<bool>("timedOut"); // else refused
        for (const BusinessKind kind : {BusinessKind::Library, BusinessKind::Gym, BusinessKind::Hotel})
            for (const auto &[width, widenedTo] : {std::pair{380, 0}, {1400, 0}, {380, 1400}})
                for (const bool timedOut : {true, false}) {
                    const QByteArray name = QByteArray(kind == BusinessKind::Hotel ? "hotel " : kind == BusinessKind::Gym ? "gym " : "library ")
                                            + QByteArray::number(width) + (widenedTo ? " widened to " + QByteArray::number(widenedTo) : "")
                                            + (timedOut ? " time-out" : " refused");
                    QTest::newRow(name) << kind << width << widenedTo << timedOut;
                }
    }
    void sendingMovesNothingUnderThePointer()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        QFETCH(int, widenedTo);
        QFETCH(bool, timedOut);
        AppHarness app({width, 800});
        ScriptedServer::Reply sale = ScriptedServer::json(400, R"({"success":false,"message":"Item no longer available"})");
        sale.silent = timedOut;
        sale.held = !timedOut;
        CounterSalePage *page = saleReadyToSend(app, kind, sale);
        QVERIFY(page);
        app.settle();
        if (widenedTo) {
            app.resize({widenedTo, 800});
            app.settle();
        }
        QScrollBar *scrollBar = page->findChild<QScrollArea *>()->verticalScrollBar();
        QVERIFY(scrollBar->maximum() > 0); // the form is taller than the window
        scrollBar->setValue(scrollBar->maximum());
        app.settle();
        QPushButton *button = page->completeButton();
        VERIFY_SEEN(button);
        const int scrolled = scrollBar->value();
        const QPoint place = button->mapTo(app.window(), QPoint());
        const QPoint pointer = button->mapTo(app.window(), button->rect().center());
        const auto unmoved = [&](const char *when) {
            const QWidget *under = app.window()->childAt(pointer);
            return scrollBar->value() == scrolled && button->mapTo(app.window(), QPoint()) == place
                           // the button, or the shade over the page the kind sends under
                           && (under == button || button->isAncestorOf(under) || (under && under == page->sendingCover()))
                       ? QString()
                       : QStringLiteral("%1: scrolled to %2 (was %3), the button at %4,%5 (was %6,%7), under the pointer %8")
                             .arg(QLatin1String(when)).arg(scrollBar->value()).arg(scrolled)
                             .arg(button->mapTo(app.window(), QPoint()).x()).arg(button->mapTo(app.window(), QPoint()).y())
                             .arg(place.x()).arg(place.y())
                             .arg(under ? QString::fromLatin1(under->metaObject()->className()) + QLatin1Char(' ') + under->objectName()
                                        : QStringLiteral("nothing"));
        };
        const QStringList said = app.snacks();
        QVERIFY(app.click(button));
        app.settle();
        QVERIFY2(unmoved("sending").isEmpty(), qPrintable(unmoved("sending")));
        app.advance(5000);
        QVERIFY2(unmoved("still sending").isEmpty(), qPrintable(unmoved("still sending")));
        if (timedOut) {
            QVERIFY(app.waitFor([&] { return page->isUnanswered(); }, 40'000));
        } else {
            QVERIFY(app.server().release(kind == BusinessKind::Hotel  ? QStringLiteral("/institute/process_sales_mobile1")
                                         : kind == BusinessKind::Gym ? QStringLiteral("/institute/submit_sale1")
                                                                     : QStringLiteral("/institute/librarycreatesales")));
            // Said in the kind's words ("HTTP Error: 400", or the back end's).
            QVERIFY(app.waitFor([&] { return app.snacks().size() > said.size(); }, 5000));
        }
        app.settle();
        QVERIFY(button->isEnabled());
        QVERIFY2(unmoved(timedOut ? "no answer" : "refused").isEmpty(), qPrintable(unmoved(timedOut ? "no answer" : "refused")));
        // The keyboard back where the press left it, to send again.
        QCOMPARE(QApplication::focusWidget(), button);
    }

    // The gym's sale goes under a modal orange ring over the whole page:
    // no field or button under it takes a click or a key, and a second
    // press sends nothing. An answer ends it and opens the bill; no answer
    // in 30 s ends it too, the form kept under its "may have been saved" note.
    void gymSaleSentUnderItsOrangeRing_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << true;
        QTest::newRow("no answer in time") << false;
    }
    void gymSaleSentUnderItsOrangeRing()
    {
        QFETCH(bool, answered);
        AppHarness app({1280, 800});
        app.signIn(BusinessKind::Gym);
        ScriptedServer &server = app.server();
        const QString path = QStringLiteral("/institute/submit_sale1");
        server.on("POST", "/institute/get_inventory_products1",
                  ScriptedServer::json(200, R"({"success":true,"products":[{"id":4,"product_name":"Creatine","quantity":3,"price":"800"}]})"));
        server.on("POST", path, [answered](const ScriptedServer::Request &) {
            ScriptedServer::Reply sale = ScriptedServer::json(200, R"({"success":true,"sale_id":41})");
            sale.held = answered;
            sale.silent = !answered;
            return sale;
        });
        auto *page = app.open<CounterSalePage>("CreateProductSaleScreen", BusinessKind::Gym);
        QVERIFY(page && app.waitFor([&] { return page->stock().size() == 1; }));
        QVERIFY(choose(page, 0, "Creatine"));
        page->customerEdit()->setText(QStringLiteral("Meera"));
        QCOMPARE(page->problem(), QString());
        page->findChild<QScrollArea *>()->ensureWidgetVisible(page->completeButton());
        app.settle();
        app.click(page->completeButton());
        QVERIFY(app.waitFor([&] { return server.requestsTo(path).size() == 1; }));
        BusyCover *cover = page->sendingCover();
        QVERIFY(cover);
        VERIFY_SEEN(cover);
        QCOMPARE(cover->geometry(), page->rect());
        // The ring in the gym's orange.
        auto *ring = cover->findChild<Spinner *>(QStringLiteral("busyRing"));
        QVERIFY(ring);
        VERIFY_SEEN(ring);
        const QImage drawn = ring->grab().toImage();
        int orange = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor c = drawn.pixelColor(x, y);
                orange += c.red() > 200 && qAbs(c.green() - 0x6B) < 40 && c.blue() < 110 ? 1 : 0;
            }
        QVERIFY2(orange > 10, qPrintable(QString::number(orange)));
        // The discount, Complete Sale and the back arrow lie under the cover, and no key reaches them.
        const QString missed = pressedBesideCover(app.window(), cover, {page->discountEdit(), page->completeButton(),
                                                 page->findChild<FormPageFrame *>()->header()->backButton()});
        QVERIFY2(missed.isEmpty(), qPrintable(missed));
        QVERIFY(cover->hasFocus());
        QTest::keyClick(cover, Qt::Key_Tab);
        QTest::keyClicks(cover, QStringLiteral("x"));
        QTest::keyClick(cover, Qt::Key_Return);
        QVERIFY(cover->hasFocus());
        QCOMPARE(page->customerEdit()->text(), QStringLiteral("Meera"));
        page->submit();
        app.settle();
        QCOMPARE(server.requestsTo(path).size(), 1);
        if (answered) {
            QVERIFY(server.release(path));
            QVERIFY(app.waitFor([&] { return app.top<SaleBillPage>() != nullptr; }));
            QVERIFY(!page->sendingCover());
            QCOMPARE(page->customerEdit()->text(), QString());
        } else {
            app.advance(30000);
            QVERIFY(app.waitFor([&] { return page->isUnanswered(); }));
            QVERIFY(!page->sendingCover());
            VERIFY_SEEN(page->unansweredNote());
            QCOMPARE(page->customerEdit()->text(), QStringLiteral("Meera"));
            QVERIFY(page->completeButton()->isEnabled());
        }
        QCOMPARE(server.requestsTo(path).size(), 1);
    }

    // The day each kind's picker opens on: the gym's sale date and the
    // hotel's custom days on today whatever the field holds, the library's
    // sale date on the day it holds.
    void pickersOpenOnTheirKindsDay_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("onToday");
        QTest::newRow("gym") << BusinessKind::Gym << true;
        QTest::newRow("library") << BusinessKind::Library << false;
        QTest::newRow("hotel") << BusinessKind::Hotel << true;
    }
    void pickersOpenOnTheirKindsDay()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, onToday);
        AppHarness app;
        app.signIn(kind);
        PickerField *picker = nullptr;
        if (kind == BusinessKind::Hotel) {
            app.server().on("POST", "/institute/get_sales_records_mobile1",
                            ScriptedServer::json(200, R"({"success":true,"sales":[],"totals":{}})"));
            auto *list = app.open<SalesListPage>("SalesRecordsScreen", kind);
            QVERIFY(list && app.waitFor([&] { return !list->isLoading(); }));
            picker = list->periodFilter()->rangeFrom();
        } else {
            auto *page = app.open<CounterSalePage>(SaleDesks::of(kind).saleScreen, kind);
            QVERIFY(page);
            picker = qobject_cast<PickerField *>(page->field(QStringLiteral("sale_date")));
        }
        QVERIFY(picker);
        const QDate today = Clock::now().date();
        const QDate held = today.addDays(-9);
        QVERIFY(picker->pickDate(held));
        picker->openPicker();
        auto *calendar = picker->findChild<QCalendarWidget *>(QStringLiteral("pickerCalendar"));
        QVERIFY(calendar);
        QCOMPARE(calendar->selectedDate(), onToday ? today : held);
        calendar->parentWidget()->close();
    }

    // How late each kind's sale may be dated: the gym's up to 1 January
    // 2030, a day after tomorrow among them; the library's tomorrow at the latest.
    void saleDaysReachTheirKindsLatest_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("daysAhead"); // from today; -1 for the fixed day
        QTest::addColumn<QDate>("fixed");
        QTest::addColumn<bool>("taken");
        QTest::newRow("gym: after tomorrow") << BusinessKind::Gym << 2 << QDate() << true;
        QTest::newRow("gym: 1 January 2030") << BusinessKind::Gym << -1 << QDate(2030, 1, 1) << true;
        QTest::newRow("gym: 2 January 2030") << BusinessKind::Gym << -1 << QDate(2030, 1, 2) << false;
        QTest::newRow("gym: before 2020") << BusinessKind::Gym << -1 << QDate(2019, 12, 31) << false;
        QTest::newRow("library: tomorrow") << BusinessKind::Library << 1 << QDate() << true;
        QTest::newRow("library: after tomorrow") << BusinessKind::Library << 2 << QDate() << false;
    }
    void saleDaysReachTheirKindsLatest()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, daysAhead);
        QFETCH(QDate, fixed);
        QFETCH(bool, taken);
        AppHarness app;
        app.signIn(kind);
        auto *page = app.open<CounterSalePage>(SaleDesks::of(kind).saleScreen, kind);
        QVERIFY(page);
        auto *picker = qobject_cast<PickerField *>(page->field(QStringLiteral("sale_date")));
        QVERIFY(picker);
        const QDate day = daysAhead >= 0 ? Clock::now().date().addDays(daysAhead) : fixed;
        const QString before = picker->value();
        QCOMPARE(picker->pickDate(day), taken);
        QCOMPARE(picker->value(), taken ? day.toString(Qt::ISODate) : before);
    }
};

// The gym's sales hub: two columns only above 800, tall cards of ratio 0.9
// from 600, rows in cells of 1.2 below, each card with its "Click to Open".
class SalesHubTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    void cardsAtEachWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("rows");
        QTest::newRow("599") << 599 << 1 << 1.2 << true;
        QTest::newRow("600") << 600 << 1 << 0.9 << false;
        QTest::newRow("800") << 800 << 1 << 0.9 << false;
        QTest::newRow("801") << 801 << 2 << 0.9 << false;
        QTest::newRow("1280") << 1280 << 2 << 0.9 << false;
    }
    void cardsAtEachWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QFETCH(double, ratio);
        QFETCH(bool, rows);
        AppHarness app({1280, 820});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_unread_count1", ScriptedServer::json(200, R"({"success":true,"unread_count":0})"));
        auto *hub = app.open<RecordHubScreen>("CreateSalesInfoScreen", BusinessKind::Gym);
        QVERIFY(hub && app.waitFor([&] { return !hub->isLoading() && hub->cards().size() == 2; }));
        app.resize({width, 820});
        app.settle();
        QCOMPARE(hub->columns(), columns);
        QCOMPARE(hub->rowCards(), rows);
        QWidget *first = hub->cards().at(0);
        QWidget *second = hub->cards().at(1);
        QVERIFY2(qAbs(double(first->width()) / first->height() - ratio) < 0.01,
                 qPrintable(QString("%1 x %2").arg(first->width()).arg(first->height())));
        if (columns == 2)
            QCOMPARE(second->geometry().left() - first->geometry().right() - 1, 16);
        else
            QCOMPARE(second->geometry().top() - first->geometry().bottom() - 1, 16);
        QCOMPARE(first->property("rowCard").toBool(), rows);
        auto *picture = first->findChild<QWidget *>(QStringLiteral("hubCardPicture"));
        QVERIFY(picture);
        QCOMPARE(picture->width(), rows ? 60 : 120);
        QCOMPARE(first->findChild<QLabel *>(QStringLiteral("hubCardArrow")) != nullptr, rows);
        auto *pill = first->findChild<QLabel *>(QStringLiteral("hubCardPill"));
        QVERIFY(pill);
        QCOMPARE(pill->text(), QStringLiteral("Click to Open"));
        auto *scroll = hub->findChild<QScrollArea *>();
        QVERIFY(scroll);
        scroll->ensureWidgetVisible(pill);
        app.settle();
        VERIFY_SEEN(pill);
        QVERIFY(pill->width() >= pill->fontMetrics().horizontalAdvance(pill->text()));
        QCOMPARE(first->findChild<QLabel *>(QStringLiteral("hubCardTitle"))->text(), QStringLiteral("Create Product Sales"));
        // Neither picture can be had: the same white cart stands on both.
        const auto failed = [](const char *path) {
            return ImageStore::instance().state(ImageStore::Source::servicePicture(QLatin1String(path))) == ImageStore::State::Failed;
        };
        auto *otherPicture = second->findChild<QWidget *>(QStringLiteral("hubCardPicture"));
        QVERIFY(otherPicture);
        // Each asked for once it is in view.
        scroll->ensureWidgetVisible(otherPicture);
        QVERIFY(app.waitFor([&] { return failed("/institute/folder_images/sale-view.jpg"); }));
        scroll->ensureWidgetVisible(picture);
        QVERIFY(app.waitFor([&] { return failed("/institute/folder_images/gymsale.jpg"); }));
        app.settle();
        QCOMPARE(otherPicture->grab().toImage(), picture->grab().toImage());

        // The picture cannot be had here; the card still opens its screen.
        app.click(first);
        QVERIFY(app.waitFor([&] { return app.top<CounterSalePage>() != nullptr; }));
    }
};

TESSA_TEST_MAIN(SalesHubTest)
TESSA_TEST_MAIN(SaleBillLookTest)
TESSA_TEST_MAIN(SaleTotalsTest)
TESSA_TEST_MAIN(CounterSaleTest)
TESSA_TEST_MAIN(SalesListTest)
TESSA_TEST_MAIN(SaleCardsTest)
#include "test_sales_screens.moc"
