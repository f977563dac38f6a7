// The expense list over real widgets and real HTTP: how amounts, dates,
// stored fields and bill references read; the month and year the call asks
// for; a late answer of an older period dropped; the table when wide and
// cards when narrow, each row's bill (a picture and a PDF), details and soft
// delete with its restore date; the empty and failed states; a lost
// session ended; and the page
// against the stand-in, which keeps another account's expenses to itself.
#include "test_main.h"
#include "test_pictures.h"
#include "../gym_members/members_kit.h"
#include "card_clicks.h"
#include "business_kind_metatype.h"
#include "standin.h"

#include "core/clock.h"
#include "screens/expenses/expense_kinds.h"
#include "core/json_read.h"
#include "screens/expenses/expense_list.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "ui/popup/popup.h"
#include "ui/files/document_viewer.h"
#include "ui/image_viewer.h"
#include "ui/glass/glass_dialog.h"
#include "screens/expenses/expenses_look.h"
#include "ui/forms/form_page.h"
#include "ui/lists/list_view.h"
#include "ui/shimmer.h"
#include "ui/theme.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QHeaderView>
#include <QBoxLayout>
#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSet>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

namespace {

const QString kInfo = QStringLiteral("/institute/get_expense_information1");

QJsonObject expense(int id, const QString &type, const QString &payee, const QString &day, const QJsonValue &amount,
                    const QString &bill = {})
{
    QJsonObject e{{"id", id}, {"table", "expenses"}, {"expense_type", type}, {"payee_name", payee}, {"payment_date", day},
                  {"total_amount", amount}};
    if (!bill.isEmpty())
        e.insert("bill_image", bill);
    return e;
}

QByteArray listAnswer(const QList<QJsonObject> &expenses)
{
    QJsonArray list;
    for (const QJsonObject &e : expenses)
        list.append(e);
    return QJsonDocument(QJsonObject{{"success", true}, {"expenses", list}}).toJson(QJsonDocument::Compact);
}

QByteArray onePagePdf()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("Bill"));
    painter.end();
    return bytes;
}

// How many of the image's pixels lie within a small distance of a colour.
int pixelsNear(const QImage &image, const QColor &color)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) + std::abs(c.blue() - color.blue()) < 40)
                ++n;
        }
    return n;
}

QStringList typesShown(const ListModel *model)
{
    QStringList out;
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->recordAt(row).value("expense_type").toString();
    return out;
}

// A signed-in owner of a business kind on its expense list, over a
// scripted back end.
struct List
{
    AppHarness app;
    ExpenseListPage *page = nullptr;
    explicit List(BusinessKind kind, QSize size = {1100, 820}) : app(size)
    {
        app.env.signIn(42, "owner@biz.test", BusinessKinds::category(kind), "token-42");
    }
    ~List() { UserDataStore::instance().clearUserData(); }
    void open(BusinessKind kind)
    {
        page = app.open<ExpenseListPage>(ExpenseLists::Look::of(kind).screenName, kind);
        QVERIFY(page);
        QVERIFY(app.waitFor([this] { return !page->isLoading(); }));
    }
    QList<ScriptedServer::Request> lists()
    {
        QList<ScriptedServer::Request> out;
        for (const ScriptedServer::Request &r : app.server().requestsTo(kInfo))
            if (r.method == "GET")
                out << r;
        return out;
    }
    QList<ScriptedServer::Request> posts(const QString &action)
    {
        QList<ScriptedServer::Request> out;
        for (const ScriptedServer::Request &r : app.server().requestsTo(kInfo))
            if (r.method == "POST" && r.form().queryItemValue("action") == action)
                out << r;
        return out;
    }
    // Presses a row's button as the pointer does: in the table's cell, or on the card.
    bool press(int row, const QString &key)
    {
        ListView *view = page->view();
        if (view->showsTable()) {
            QTableView *table = view->table();
            for (int column = 0; column < table->model()->columnCount(); ++column) {
                const QRect r = view->buttonRect(table->model()->index(row, column), key);
                if (!r.isEmpty()) {
                    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
                    app.settle();
                    return true;
                }
            }
            return false;
        }
        // A closed tile is pressed open first, as the user does.
        ListCards::List *cards = view->feeCards();
        const QModelIndex index = cards->model()->index(row, 0);
        if (index.data(ListCards::OpensRole).toBool() && !cards->isOpen(index)) {
            QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->visualRect(index).topLeft() + QPoint(40, 24));
            app.settle();
        }
        const std::optional<QPoint> at = buttonPoint(view->feeCards(), row, key);
        if (!at)
            return false;
        QTest::mouseClick(view->feeCards()->viewport(), Qt::LeftButton, {}, *at);
        app.settle();
        return true;
    }
    DocumentViewer *viewer() const { return app.find<DocumentViewer>("documentViewer"); }
};

} // namespace

// How the list and the details read what the back end stores.
class ExpenseListTexts : public QObject
{
    Q_OBJECT
private slots:
    void amountsAndDates_data()
    {
        QTest::addColumn<QJsonValue>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a whole number") << QJsonValue(1500) << "₹1500.00";
        QTest::newRow("numeric text") << QJsonValue("99.5") << "₹99.50";
        QTest::newRow("never grouped") << QJsonValue(1234567.891) << "₹1234567.89";
        QTest::newRow("negative") << QJsonValue(-20) << "₹-20.00";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "₹0.00";
    }
    void amountsAndDates()
    {
        QFETCH(QJsonValue, amount);
        QTEST(ExpenseLists::amountText(amount), "shown");
        QCOMPARE(ExpenseLists::dateText("2024-03-05"), QStringLiteral("5 Mar 2024"));
        QCOMPARE(ExpenseLists::dateText("2024-03-05 14:30:00"), QStringLiteral("5 Mar 2024"));
        QCOMPARE(ExpenseLists::dateText("2025-01-09T10:00:00Z"), QStringLiteral("9 Jan 2025"));
        QCOMPARE(ExpenseLists::dateText("09/01/2025"), QStringLiteral("09/01/2025"));
    }

    void detailValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("money as a number") << "total_amount" << QJsonValue(2500) << "₹2500.00";
        QTest::newRow("money as grouped text") << "total_amount" << QJsonValue("2,500") << "₹2500.00";
        QTest::newRow("money with its sign") << "rent_amount" << QJsonValue(" ₹ 1,250.5 ") << "₹1250.50";
        QTest::newRow("money left empty") << "total_amount" << QJsonValue("") << "-";
        QTest::newRow("null") << "total_amount" << QJsonValue(QJsonValue::Null) << "-";
        // The words of an amount follow the money rule: after the sign, "-" when empty.
        QTest::newRow("words after the sign") << "amount_in_words" << QJsonValue("Two thousand only") << "₹Two thousand only";
        QTest::newRow("words left empty") << "amount_in_words" << QJsonValue("") << "-";
        QTest::newRow("text under a money key") << "total_amount" << QJsonValue("abc") << "₹abc";
        QTest::newRow("such text as it came") << "total_amount" << QJsonValue(" abc ") << "₹ abc ";
        QTest::newRow("a date") << "payment_date" << QJsonValue("2025-01-09") << "9 Jan 2025";
        QTest::newRow("a date in another form") << "payment_date" << QJsonValue("09/01/2025") << "09/01/2025";
        QTest::newRow("a key naming a date") << "updated_at" << QJsonValue("2025-01-09 10:00:00") << "9 Jan 2025";
        QTest::newRow("a key naming none") << "created_at" << QJsonValue("2025-01-09 10:00:00") << "2025-01-09 10:00:00";
        QTest::newRow("money before date") << "amount_due_date" << QJsonValue("300") << "₹300.00";
        QTest::newRow("a whole number") << "units_consumed" << QJsonValue(120) << "120";
        QTest::newRow("a boolean") << "paid" << QJsonValue(true) << "true";
    }
    void detailValues()
    {
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QTEST(ExpenseLists::fieldValue(key, value), "shown");
    }

    // Labels from keys, the internal keys left out, the usual fields first.
    void detailRows()
    {
        QCOMPARE(ExpenseLists::fieldLabel("total_amount"), QStringLiteral("Total Amount"));
        QCOMPARE(ExpenseLists::fieldLabel("GST_number"), QStringLiteral("GST Number"));
        QCOMPARE(ExpenseLists::fieldLabel("_ref"), QStringLiteral(" Ref"));
        const QJsonObject details{{"id", 7}, {"expense_type", "Rent"}, {"payee_name", "Asha"}, {"table", "expenses"},
                                  {"total_amount", 2500}, {"payment_date", "2025-03-05"}, {"bill_image", "expensereceipt/a.png"},
                                  {"status", "active"}, {"user_id", 42}, {"user_email", "o@b.test"}, {"delete_date", "x"},
                                  {"permanent_delete_date", "y"}, {"landlord_name", "Ravi"}};
        const QList<QPair<QString, QString>> rows = ExpenseLists::detailRows(details);
        QCOMPARE(rows, (QList<QPair<QString, QString>>{{"Expense Type", "Rent"},
                                                       {"Payee Name", "Asha"},
                                                       {"Payment Date", "5 Mar 2025"},
                                                       {"Total Amount", "₹2500.00"},
                                                       {"Landlord Name", "Ravi"}}));
        QVERIFY(ExpenseLists::detailRows(QJsonObject{{"id", 1}, {"table", "expenses"}}).isEmpty());
        // In the answer's order where it is known: four tiles, the money before the day.
        const QByteArray answer = R"({"success":true,"expense_details":{"id":7,"expense_type":"Rent","payee_name":"Asha",
            "table":"expenses","total_amount":2500,"payment_date":"2025-03-05","bill_image":"x.png","status":"active"}})";
        const QStringList order = JsonRead::keysInOrder(answer, "expense_details");
        QCOMPARE(order, (QStringList{"id", "expense_type", "payee_name", "table", "total_amount", "payment_date", "bill_image", "status"}));
        QStringList labels;
        for (const auto &row : ExpenseLists::detailRows(QJsonDocument::fromJson(answer).object().value("expense_details").toObject(), order))
            labels << row.first;
        QCOMPARE(labels, (QStringList{"Expense Type", "Payee Name", "Total Amount", "Payment Date"}));
        // Keys read from the text whatever it holds around them; none where there is no such object.
        QCOMPARE(JsonRead::keysInOrder(" { \"a\" : [1, {\"x\": \"}\"}], \"expense_details\" : { \"z\\\"q\" : {\"b\": [2]}, \"a\": \"b,c\" } } ",
                                       "expense_details"),
                 (QStringList{"z\"q", "a"}));
        QVERIFY(JsonRead::keysInOrder("{\"expense_details\": null}", "expense_details").isEmpty());
        QVERIFY(JsonRead::keysInOrder("{\"expense_details\": {\"a\": 1", "expense_details").isEmpty());
        QVERIFY(JsonRead::keysInOrder("not json", "expense_details").isEmpty());
    }

    // Where a bill is and what it is, by its stored reference.
    void billReferences_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("path"); // empty: inline
        QTest::newRow("in the receipt folder") << "expensereceipt/abc.jpg" << false << "/expensereceipt/abc.jpg";
        QTest::newRow("a bare name, any case") << "abc.PDF" << true << "/expensereceipt/abc.PDF";
        QTest::newRow("a query and a fragment") << "bill.pdf?download=1#page=2" << true << "/expensereceipt/bill.pdf?download=1#page=2";
        QTest::newRow("a picture named after a PDF") << "bill.pdf.png" << false << "/expensereceipt/bill.pdf.png";
        QTest::newRow("short") << "a.p" << false << "/expensereceipt/a.p";
        QTest::newRow("an address of another host") << "https://elsewhere.test/x.png" << false
                                                     << "/expensereceipt/https://elsewhere.test/x.png";
        QTest::newRow("upper-case DATA is a name") << "DATA:image/png;base64,AAAA" << false << "/expensereceipt/DATA:image/png;base64,AAAA";
        QTest::newRow("an inline PDF") << "data:application/pdf;base64,JVBERi0=" << true << "";
    }
    void billReferences()
    {
        QFETCH(QString, reference);
        QFETCH(bool, pdf);
        QFETCH(QString, path);
        QCOMPARE(ExpenseLists::isPdf(reference), pdf);
        const ExpenseLists::BillSource source = ExpenseLists::billSource(reference);
        QCOMPARE(source.path, path);
        QCOMPARE(source.inline_, path.isEmpty());
        if (source.inline_)
            QCOMPARE(source.bytes, std::optional<QByteArray>("%PDF-"));
    }
    void inlineBillsThatDoNotDecode()
    {
        QVERIFY(!ExpenseLists::billSource("data:image/png;base64").bytes);
        QVERIFY(!ExpenseLists::billSource("data:image/png;base64,@@@").bytes);
    }
};

// The list page of each business kind over a scripted back end.
class ExpenseListScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Opened, it asks for this month of this year (the month without a
    // leading zero, no e-mail address in the address); "All Months" and
    // Clear Filters leave out what they clear, and the pickers show their hints.
    void periodAsked()
    {
        List l(BusinessKind::Institute);
        l.app.server().on("GET", kInfo, ScriptedServer::json(200, listAnswer({})));
        l.open(BusinessKind::Institute);
        const QDate today = Clock::now().date();
        QCOMPARE(l.lists().size(), 1);
        const QUrlQuery first = l.lists().first().query;
        QCOMPARE(first.queryItems(), (QList<QPair<QString, QString>>{{"action", "get_expenses"},
                                                                     {"user_id", "42"},
                                                                     {"month", QString::number(today.month())},
                                                                     {"year", QString::number(today.year())}}));
        PeriodFilter *filter = l.page->periodFilter();
        QCOMPARE(filter->monthBox()->currentText(), QLocale(QLocale::English).standaloneMonthName(today.month(), QLocale::ShortFormat));

        filter->monthBox()->setCurrentIndex(0);
        emit filter->monthBox()->activated(0);
        QCOMPARE(l.lists().size(), 1); // nothing until Apply
        QVERIFY(l.app.click(filter->applyButton()));
        QVERIFY(l.app.waitFor([&] { return l.lists().size() == 2 && !l.page->isLoading(); }));
        QVERIFY(!l.lists().last().query.hasQueryItem("month"));
        QCOMPARE(l.lists().last().query.queryItemValue("year"), QString::number(today.year()));
        QCOMPARE(filter->monthBox()->currentIndex(), -1);
        QCOMPARE(filter->monthBox()->placeholderText(), QStringLiteral("Select Month"));

        QVERIFY(l.app.click(filter->resetButton()));
        QVERIFY(l.app.waitFor([&] { return l.lists().size() == 3 && !l.page->isLoading(); }));
        QVERIFY(!l.lists().last().query.hasQueryItem("month"));
        QVERIFY(!l.lists().last().query.hasQueryItem("year"));
        QCOMPARE(filter->yearBox()->currentIndex(), -1);
        QCOMPARE(filter->yearBox()->placeholderText(), QStringLiteral("Select Year"));
        QCOMPARE(l.page->emptyText(), QStringLiteral("No expenses found"));
        VERIFY_TEXT_SEEN(l.page, l.page->emptyText());
        QCOMPARE(l.page->countText(), QStringLiteral("Total: 0 records"));
    }

    // A month asked while an older month's answer is on its way: the older
    // answer, when it comes, changes nothing.
    void lateMonthDropped()
    {
        List l(BusinessKind::Gym);
        const QDate today = Clock::now().date();
        l.app.server().on("GET", kInfo, [&](const ScriptedServer::Request &r) {
            const bool older = r.query.queryItemValue("year") == QString::number(today.year());
            ScriptedServer::Reply reply = ScriptedServer::json(
                200, listAnswer({expense(older ? 1 : 2, older ? "Old Rent" : "Water Bill", "Ravi", "2024-01-05", 100)}));
            reply.held = older;
            return reply;
        });
        l.page = l.app.open<ExpenseListPage>("GetExpensesScreen", BusinessKind::Gym);
        QVERIFY(l.app.waitFor([&] { return l.lists().size() == 1; }));
        PeriodFilter *filter = l.page->periodFilter();
        filter->setPeriod(Period::ofMonth(today.year() - 1, 1));
        filter->apply();
        QVERIFY(l.app.waitFor([&] { return !l.page->isLoading() && l.page->model()->rowCount() == 1; }));
        QCOMPARE(typesShown(l.page->model()), QStringList{"Water Bill"});
        QVERIFY(l.app.server().release(kInfo));
        l.app.settle();
        QCOMPARE(typesShown(l.page->model()), QStringList{"Water Bill"});
        QCOMPARE(l.page->countText(), QStringLiteral("Total: 1 record"));
    }

    // Wider than 768 a table with a bill button where there is a bill and
    // "None" where there is not; a picture bill and a PDF bill each open
    // in the viewer, fetched from the receipt folder with the session's token.
    // At 768 and below, cards with the same buttons.
    void tableCardsAndBills()
    {
        List l(BusinessKind::Hotel, {769, 820});
        l.app.server().on("GET", kInfo,
                          ScriptedServer::json(200, listAnswer({expense(1, "Electricity Bill", "KSEB", "2025-03-20", 1500.5, "expensereceipt/a.png"),
                                                                expense(2, "Rent", "Ravi", "2025-03-02", "2000"),
                                                                expense(3, "Water Bill", "Jal", "2025-03-01", 300, "expensereceipt/b.pdf")})));
        l.app.server().on("GET", "/expensereceipt/a.png", ScriptedServer::Reply{200, pngBytes(), "image/png", {}, false, false});
        l.app.server().on("GET", "/expensereceipt/b.pdf", ScriptedServer::Reply{200, onePagePdf(), "application/pdf", {}, false, false});
        l.open(BusinessKind::Hotel);
        ListView *view = l.page->view();
        QVERIFY(view->showsTable());
        QTableView *table = view->table();
        QStringList headers;
        for (int c = 0; c < table->model()->columnCount(); ++c)
            headers << table->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Expense Type", "Payee Name", "Payment Date", "Bill Image", "Total Amount", "Action"}));
        QCOMPARE(table->model()->index(0, 2).data().toString(), QStringLiteral("20 Mar 2025"));
        QCOMPARE(table->model()->index(0, 4).data().toString(), QStringLiteral("₹1500.50"));
        QCOMPARE(table->model()->index(1, 3).data().toString(), QStringLiteral("None"));
        QVERIFY(view->buttonRect(table->model()->index(1, 3), "bill").isEmpty());
        // "None" in grey italics, the type of medium weight, the rest as the table's.
        QVERIFY(table->model()->index(1, 3).data(Qt::FontRole).value<QFont>().italic());
        QCOMPARE(table->model()->index(1, 3).data(Qt::ForegroundRole).value<QColor>(), Tokens::ExpenseLists::quiet);
        QCOMPARE(table->model()->index(1, 0).data(Qt::FontRole).value<QFont>().weight(), QFont::Medium);
        QVERIFY(!table->model()->index(1, 1).data(Qt::FontRole).isValid());
        QCOMPARE(l.page->countText(), QStringLiteral("Total: 3 records"));

        const auto settled = [&] { return l.viewer() && l.viewer()->shown() != DocumentViewer::Shown::Loading; };
        QVERIFY(l.press(0, "bill"));
        QVERIFY(l.app.waitFor(settled));
        QCOMPARE(l.viewer()->shown(), DocumentViewer::Shown::Picture);
        QCOMPARE(l.app.server().requestsTo("/expensereceipt/a.png").first().header("authorization"), QByteArray("Bearer token-42"));
        l.viewer()->finish();
        l.app.settle();
        // A PDF bill shows in the PDF viewer, in the hotel's list too.
        QVERIFY(l.press(2, "bill"));
        QVERIFY(l.app.waitFor(settled));
        QCOMPARE(l.viewer()->shown(), DocumentViewer::Shown::Pdf);
        l.viewer()->finish();
        l.app.settle();

        l.app.resize({768, 820});
        l.app.settle();
        QVERIFY(!view->showsTable());
        const QModelIndex card = view->feeCards()->model()->index(2, 0);
        QCOMPARE(card.data(ListCards::TitleRole).toString(), QStringLiteral("Water Bill"));
        QCOMPARE(card.data(ListCards::AmountRole).toString(), QStringLiteral("₹300.00"));
        QStringList labels;
        for (const QVariant &b : card.data(ListCards::ButtonsRole).toList())
            labels << b.toMap().value("label").toString();
        // The hotel's bill button has the picture's look, a PDF's too.
        QCOMPARE(labels, (QStringList{"View Image", "View Details", "Delete"}));
        QVERIFY(l.press(0, "bill"));
        QVERIFY(l.app.waitFor(settled));
        QCOMPARE(l.viewer()->shown(), DocumentViewer::Shown::Picture);
    }

    // The bill's place keeps inside the panel's rounded lower corners: a
    // PDF's page ground, a picture zoomed past the panel's edges, draw
    // nothing in the corner beyond the rounding.
    void billKeepsInsideTheRoundedCorners_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("bill");
        QTest::addRow("gym, a picture zoomed in") << BusinessKind::Gym << "expensereceipt/a.png";
        QTest::addRow("gym, a PDF") << BusinessKind::Gym << "expensereceipt/b.pdf";
        QTest::addRow("hotel, a PDF") << BusinessKind::Hotel << "expensereceipt/b.pdf";
    }
    void billKeepsInsideTheRoundedCorners()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, bill);
        List l(kind);
        l.app.server().on("GET", kInfo, ScriptedServer::json(200, listAnswer({expense(1, "Rent", "Ravi", "2025-03-20", 1500, bill)})));
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        l.app.server().on("GET", "/expensereceipt/a.png", ScriptedServer::Reply{200, TestPictures::encoded(red, "png"), "image/png", {}, false, false});
        l.app.server().on("GET", "/expensereceipt/b.pdf", ScriptedServer::Reply{200, onePagePdf(), "application/pdf", {}, false, false});
        l.open(kind);
        l.page->viewBill(l.page->model()->recordAt(0));
        QVERIFY(l.app.waitFor([&] { return l.viewer() && l.viewer()->shown() != DocumentViewer::Shown::Loading; }));
        const bool pdf = bill.endsWith(QLatin1String(".pdf"));
        QCOMPARE(l.viewer()->shown(), pdf ? DocumentViewer::Shown::Pdf : DocumentViewer::Shown::Picture);
        if (auto *picture = l.viewer()->findChild<ZoomPanView *>("documentViewerPicture"); !pdf)
            picture->setZoom(picture->maxZoom());
        l.app.settle();
        auto *card = l.viewer()->findChild<QWidget *>("documentViewerCard");
        QVERIFY(card);
        const QImage shot = card->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        const auto at = [&](int x, int y) { return shot.pixelColor(int(x * dpr), int(y * dpr)); };
        // Beyond the rounding of the top corners (over which the head draws
        // nothing) stands what is behind the card: so it does at the foot's
        // corners, while a little in the bill draws as at the foot's middle.
        const QColor behind = at(1, 1);
        const QColor drawn = at(card->width() / 2, card->height() - 2);
        for (const QPoint corner : {QPoint(1, card->height() - 2), QPoint(card->width() - 2, card->height() - 2)})
            QVERIFY2(at(corner.x(), corner.y()) == behind,
                     qPrintable(QStringLiteral("%1: %2 behind %3").arg(corner.x()).arg(at(corner.x(), corner.y()).name(QColor::HexArgb),
                                                                      behind.name(QColor::HexArgb))));
        QCOMPARE(at(16, card->height() - 2), drawn);
        if (!pdf)
            QCOMPARE(drawn, QColor(Qt::red)); // the picture covers the foot
    }

    // A picture bill in the gym's and institute's lists zooms with the
    // wheel and drags; in the library's and hotel's it stands fitted and fixed.
    void billPictureZoomsOnlyWhereItMay_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("zooms");
        QTest::addRow("gym") << BusinessKind::Gym << true;
        QTest::addRow("institute") << BusinessKind::Institute << true;
        QTest::addRow("library") << BusinessKind::Library << false;
        QTest::addRow("hotel") << BusinessKind::Hotel << false;
    }
    void billPictureZoomsOnlyWhereItMay()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, zooms);
        List l(kind);
        l.app.server().on("GET", kInfo,
                          ScriptedServer::json(200, listAnswer({expense(1, "Electricity Bill", "KSEB", "2025-03-20", 1500, "expensereceipt/a.png")})));
        l.app.server().on("GET", "/expensereceipt/a.png", ScriptedServer::Reply{200, pngBytes(), "image/png", {}, false, false});
        l.open(kind);
        l.page->viewBill(l.page->model()->recordAt(0));
        QVERIFY(l.app.waitFor([&] { return l.viewer() && l.viewer()->shown() != DocumentViewer::Shown::Loading; }));
        QCOMPARE(l.viewer()->shown(), DocumentViewer::Shown::Picture);
        auto *picture = l.viewer()->findChild<ZoomPanView *>("documentViewerPicture");
        QVERIFY(picture && picture->isVisible());
        const QRectF fitted = picture->imageRect();
        const QPointF at = QRectF(picture->rect()).center();
        QWheelEvent wheel(at, picture->mapToGlobal(at), {}, {0, 240}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picture, &wheel);
        QCOMPARE(picture->zoom() > 1.0, zooms);
        QTest::mousePress(picture, Qt::LeftButton, {}, at.toPoint());
        QTest::mouseMove(picture, at.toPoint() + QPoint(60, 40));
        QTest::mouseRelease(picture, Qt::LeftButton, {}, at.toPoint() + QPoint(60, 40));
        QCOMPARE(picture->imageRect() == fitted, !zooms);
    }

    // A bill that cannot be had, in the library's and the hotel's lists:
    // "Failed to load image" under a filled error mark and nothing more (no
    // reason, no Retry); an inline one that does not decode says those
    // words alone. Without a type the title is "Bill Image", a PDF's too.
    void plainListsBillFailures_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addRow("library") << BusinessKind::Library;
        QTest::addRow("hotel") << BusinessKind::Hotel;
    }
    void plainListsBillFailures()
    {
        QFETCH(BusinessKind, kind);
        List l(kind);
        l.app.server().on("GET", kInfo,
                          ScriptedServer::json(200, listAnswer({expense(1, "", "KSEB", "2025-03-20", 100, "expensereceipt/gone.pdf"),
                                                                expense(2, "Rent", "Ravi", "2025-03-02", 200, "data:image/png;base64")})));
        l.app.server().on("GET", "/expensereceipt/gone.pdf", ScriptedServer::json(404, "{}"));
        l.open(kind);
        const auto settled = [&] { return l.viewer() && l.viewer()->shown() != DocumentViewer::Shown::Loading; };
        l.page->viewBill(l.page->model()->recordAt(0));
        QVERIFY(l.app.waitFor(settled));
        DocumentViewer *viewer = l.viewer();
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Failed);
        QCOMPARE(viewer->titleLabel()->text(), QStringLiteral("Bill Image"));
        QCOMPARE(viewer->message(), QStringLiteral("Failed to load image"));
        QVERIFY(viewer->detail().isEmpty());
        VERIFY_TEXT_SEEN(viewer, QStringLiteral("Failed to load image"));
        auto *retry = viewer->findChild<QPushButton *>(QStringLiteral("documentViewerMessageButton"));
        QVERIFY(retry);
        QVERIFY(!retry->isVisible());
        QLabel *words = nullptr;
        for (QLabel *label : viewer->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("Failed to load image") && label->isVisible())
                words = label;
        QVERIFY(words);
        const auto markAbove = [&] {
            auto *column = qobject_cast<QBoxLayout *>(words->parentWidget()->layout());
            auto *mark = column ? qobject_cast<QLabel *>(column->itemAt(column->indexOf(words) - 1)->widget()) : nullptr;
            return mark && mark->isVisible() ? mark : nullptr;
        };
        QVERIFY(markAbove());
        QCOMPARE(words->geometry().top() - markAbove()->geometry().bottom() - 1, 16);
        viewer->finish();
        l.app.settle();
        l.page->viewBill(l.page->model()->recordAt(1));
        QVERIFY(l.app.waitFor(settled));
        viewer = l.viewer();
        QCOMPARE(viewer->titleLabel()->text(), QStringLiteral("Rent"));
        QCOMPARE(viewer->message(), QStringLiteral("Failed to load image"));
        QVERIFY(viewer->detail().isEmpty());
        words = nullptr;
        for (QLabel *label : viewer->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("Failed to load image") && label->isVisible())
                words = label;
        QVERIFY(words);
        QVERIFY(!markAbove());
    }

    // At 768 and below each expense is a tile that starts closed: a press on
    // its summary opens it, showing the bill after its label (a PDF's look
    // only where the page tells PDFs apart), then View Details and Delete,
    // each on a line of its own; a press on a button leaves it open, a
    // press on the summary closes it. Money is never grouped.
    void cardsOpenAsTiles_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("bill");
        QTest::addRow("gym") << BusinessKind::Gym << "Bill: " << "View PDF";
        QTest::addRow("institute") << BusinessKind::Institute << "Bill: " << "View PDF";
        QTest::addRow("library") << BusinessKind::Library << "Bill Image: " << "View Image";
        QTest::addRow("hotel") << BusinessKind::Hotel << "Bill Image: " << "View Image";
    }
    void cardsOpenAsTiles()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, lead);
        QFETCH(QString, bill);
        List l(kind, {768, 820});
        l.app.server().on("GET", kInfo,
                          ScriptedServer::json(200, listAnswer({expense(3, "Water Bill", "Jal", "2025-03-01", 1234567.891, "expensereceipt/b.pdf"),
                                                                expense(2, "Rent", "Ravi", "2025-03-02", "2000")})));
        l.app.server().on("POST", kInfo, ScriptedServer::json(200, R"({"success":true,"expense_details":{"expense_type":"Water Bill"}})"));
        l.open(kind);
        ListView *view = l.page->view();
        QVERIFY(!view->showsTable());
        ListCards::List *cards = view->feeCards();
        const QModelIndex first = cards->model()->index(0, 0);
        QCOMPARE(first.data(ListCards::AmountRole).toString(), QStringLiteral("₹1234567.89"));
        QCOMPARE(first.data(ListCards::ButtonLeadRole).toMap().value("text").toString(), lead);
        // The type drawn in the list's primary, the amount in its text colour.
        const auto inks = [&](const QRect &part) {
            const QImage drawn = cards->viewport()->grab(part).toImage();
            QSet<QRgb> seen;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x)
                    seen.insert(drawn.pixel(x, y) & 0xFFFFFF);
            return seen;
        };
        const QRect top = cards->visualRect(first);
        QVERIFY(inks(QRect(top.left(), top.top(), top.width() / 3, 44)).contains(QColor(0x02, 0x2F, 0x40).rgb() & 0xFFFFFF));
        QVERIFY(inks(QRect(top.left() + top.width() * 2 / 3, top.top(), top.width() / 3, 44)).contains(QColor(0x2D, 0x37, 0x48).rgb() & 0xFFFFFF));
        QStringList labels;
        for (const QVariant &b : first.data(ListCards::ButtonsRole).toList())
            labels << b.toMap().value("label").toString();
        QCOMPARE(labels, (QStringList{bill, "View Details", "Delete"}));
        QVERIFY(!cards->isOpen(first));
        for (const char *key : {"bill", "details", "delete"})
            QVERIFY2(!buttonPoint(cards, 0, key), key);
        const int closed = cards->visualRect(first).height();
        const QPoint summary = cards->visualRect(first).topLeft() + QPoint(40, 24);
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, summary);
        l.app.settle();
        QVERIFY(cards->isOpen(first));
        QVERIFY(cards->visualRect(first).height() > closed + 3 * 34);
        const std::optional<QPoint> billAt = buttonPoint(cards, 0, "bill"), details = buttonPoint(cards, 0, "details"),
                                    remove = buttonPoint(cards, 0, "delete");
        QVERIFY(billAt && details && remove);
        // Each button filled with its colour: at its left end, before its words, the face is that colour.
        for (const auto &[at, colour] : {std::pair{*details, Tokens::ExpenseLists::primary}, std::pair{*remove, Tokens::ExpenseLists::danger}}) {
            const QImage face = cards->viewport()->grab(QRect(at.x() + 6, at.y() - 12, 30, 6)).toImage();
            QVERIFY2(pixelsNear(face, colour) > face.width() * face.height() * 3 / 4, qPrintable(colour.name()));
        }
        QVERIFY(billAt->y() < details->y() && details->y() < remove->y());
        QVERIFY2(billAt->x() > details->x() + 20, qPrintable(QStringLiteral("%1 %2").arg(billAt->x()).arg(details->x())));
        QCOMPARE(details->x(), remove->x());
        // The second card, closed, stands under the open one.
        QVERIFY(!cards->isOpen(cards->model()->index(1, 0)));
        QVERIFY(cards->visualRect(cards->model()->index(1, 0)).top() >= cards->visualRect(first).bottom());
        QVERIFY(l.press(0, "details"));
        QVERIFY(l.app.waitFor([&] { return l.page->detailsOverlay(); }));
        QVERIFY(cards->isOpen(first));
        l.page->detailsOverlay()->finish();
        l.app.settle();
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, summary);
        l.app.settle();
        QVERIFY(!cards->isOpen(first));
        QCOMPARE(cards->visualRect(first).height(), closed);
        VERIFY_TEXTS_WHOLE(l.app);
    }

    // "View Details" asks for the expense by its id and table and shows its
    // stored fields; a refusal says why and shows nothing.
    void detailsAsked()
    {
        List l(BusinessKind::Gym);
        l.app.server().on("GET", kInfo, ScriptedServer::json(200, listAnswer({expense(7, "Rent", "Ravi", "2025-03-02", 2000)})));
        int calls = 0;
        l.app.server().on("POST", kInfo, [&](const ScriptedServer::Request &) {
            return ++calls == 1 ? ScriptedServer::json(200, R"({"success":true,"expense_details":{"id":7,"table":"expenses",
                                   "expense_type":"Rent","payee_name":"Ravi","total_amount":"2000","amount_in_words":"Two thousand only",
                                   "payment_date":"2025-03-02","bill_image":"","status":"active"}})")
                                : ScriptedServer::json(200, R"({"success":false,"error":"Expense not found"})");
        });
        l.open(BusinessKind::Gym);
        QVERIFY(l.press(0, "details"));
        QVERIFY(l.app.waitFor([&] { return l.page->detailsOverlay(); }));
        const ScriptedServer::Request asked = l.posts("get_expense_details").first();
        QCOMPARE(asked.form().queryItems(), (QList<QPair<QString, QString>>{{"action", "get_expense_details"},
                                                                           {"expense_id", "7"},
                                                                           {"table", "expenses"},
                                                                           {"user_id", "42"},
                                                                           {"user_email", "owner@biz.test"}}));
        Popup *details = l.page->detailsOverlay();
        QCOMPARE(details->titleText(), QStringLiteral("Expense Details"));
        const QStringList texts = details->texts();
        for (const char *shown : {"Rent", "Ravi", "₹2000.00", "₹Two thousand only", "2 Mar 2025"})
            QVERIFY2(texts.contains(QString::fromUtf8(shown)), qPrintable(texts.join('|')));
        // The fields in the order the answer gives them.
        QList<qsizetype> places;
        for (const char *label : {"Expense Type:", "Payee Name:", "Total Amount:", "Amount In Words:", "Payment Date:"})
            places << texts.indexOf(QString::fromLatin1(label));
        QVERIFY2(!places.contains(-1) && std::is_sorted(places.begin(), places.end()), qPrintable(texts.join('|')));
        QVERIFY(texts.contains("Payee Name:"));
        QVERIFY(!texts.contains("Status:"));
        QVERIFY(!texts.contains("Close"));
        // A panel of the page, 90 % by 80 % of the window, that dims nothing:
        // the list beside it takes the pointer.
        QWidget *window = l.app.window();
        const QRect panel(details->panel()->mapTo(window, QPoint()), details->panel()->size());
        QVERIFY2(qAbs(panel.width() - window->width() * 0.9) <= 2 && qAbs(panel.height() - window->height() * 0.8) <= 2,
                 qPrintable(QStringLiteral("%1x%2 in %3x%4").arg(panel.width()).arg(panel.height()).arg(window->width()).arg(window->height())));
        QCOMPARE(details->backdrop().alpha(), 0);
        QTableView *table = l.page->view()->table();
        const QRect list(table->viewport()->mapTo(window, QPoint()), table->viewport()->size());
        const QPoint beside(list.left() + 3, list.top() + 10);
        QVERIFY(!panel.contains(beside));
        QWidget *under = window->childAt(beside);
        QVERIFY2(under && (under == table->viewport() || table->isAncestorOf(under)), under ? under->metaObject()->className() : "none");
        // Closed by the cross in its head.
        auto *cross = details->findChild<QPushButton *>(QStringLiteral("closeExpenseDetails"));
        QVERIFY(cross);
        VERIFY_SEEN(cross);
        QVERIFY(l.app.click(cross));
        l.app.settle();
        QVERIFY(!l.page->detailsOverlay());

        QVERIFY(l.press(0, "details"));
        QVERIFY(l.app.waitFor([&] { return calls == 2 && !l.app.snacks().isEmpty(); }));
        VERIFY_SNACK_SEEN(l.app, "Failed to load expense details: Expense not found");
        QVERIFY(!l.page->detailsOverlay());
    }

    // The details and the bill are layers of the list: the details lie over
    // the bill, another bill takes the open one's place, the app bar's back
    // arrow stays within reach under both and, at its first press, leaves
    // the list with both layers gone.
    void layersGoWithTheList_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("institute") << BusinessKind::Institute;
        QTest::newRow("library") << BusinessKind::Library;
        QTest::newRow("hotel") << BusinessKind::Hotel;
    }
    void layersGoWithTheList()
    {
        QFETCH(BusinessKind, kind);
        List l(kind);
        l.app.server().on("GET", kInfo,
                          ScriptedServer::json(200, listAnswer({expense(7, "Rent", "Ravi", "2025-03-02", 2000, "expensereceipt/a.png"),
                                                                expense(8, "Water Bill", "Jal", "2025-03-01", 300, "expensereceipt/b.png")})));
        l.app.server().on("GET", "/expensereceipt/a.png", ScriptedServer::Reply{200, pngBytes(), "image/png", {}, false, false});
        l.app.server().on("GET", "/expensereceipt/b.png", ScriptedServer::Reply{200, pngBytes(), "image/png", {}, false, false});
        l.app.server().on("POST", kInfo, ScriptedServer::json(200, R"({"success":true,"expense_details":{"expense_type":"Rent"}})"));
        l.open(kind);
        QPointer<ExpenseListPage> page = l.page;
        QVERIFY(l.press(0, "details"));
        QVERIFY(l.app.waitFor([&] { return l.page->detailsOverlay(); }));
        QPointer<Popup> details = l.page->detailsOverlay();
        QVERIFY(l.press(0, "bill"));
        QVERIFY(l.app.waitFor([&] { return l.viewer() && l.viewer()->shown() == DocumentViewer::Shown::Picture; }));
        QPointer<DocumentViewer> bill = l.viewer();
        QWidget *window = l.app.window();
        const QPoint middle = details->panel()->mapTo(window, details->panel()->rect().center());
        QWidget *top = window->childAt(middle);
        QVERIFY2(top && details->isAncestorOf(top), top ? top->metaObject()->className() : "none");
        l.page->viewBill(l.page->model()->recordAt(1));
        l.app.settle();
        QVERIFY(!bill);
        bill = l.viewer();
        QVERIFY(bill && bill->isVisible());
        QCOMPARE(bill->titleLabel()->text(), QStringLiteral("Water Bill"));

        QWidget *back = l.page->frame()->header()->backButton();
        const QPoint at = back->mapTo(window, back->rect().center());
        QWidget *under = window->childAt(at);
        QVERIFY2(under && (under == back || back->isAncestorOf(under)), under ? under->metaObject()->className() : "none");
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(window, at));
        l.app.settle();
        QVERIFY(l.app.nav().top() != page.data());
        QVERIFY(!page);
        QVERIFY(!details);
        QVERIFY(!bill);
    }

    // Details that are neither an object nor null are said as an error and
    // leave the open details as they were; null closes them, saying nothing.
    void detailsOfAnotherKindAreSaid_data()
    {
        QTest::addColumn<QByteArray>("details");
        QTest::addColumn<bool>("said");
        QTest::newRow("a text") << QByteArray(R"("Rent")") << true;
        QTest::newRow("a list") << QByteArray("[1,2]") << true;
        QTest::newRow("a number") << QByteArray("5") << true;
        QTest::newRow("null") << QByteArray("null") << false;
    }
    void detailsOfAnotherKindAreSaid()
    {
        QFETCH(QByteArray, details);
        QFETCH(bool, said);
        List l(BusinessKind::Library);
        l.app.server().on("GET", kInfo, ScriptedServer::json(200, listAnswer({expense(7, "Rent", "Ravi", "2025-03-02", 2000)})));
        int calls = 0;
        l.app.server().on("POST", kInfo, [&](const ScriptedServer::Request &) {
            return ++calls == 1 ? ScriptedServer::json(200, R"({"success":true,"expense_details":{"expense_type":"Rent"}})")
                                : ScriptedServer::json(200, R"({"success":true,"expense_details":)" + details + "}");
        });
        l.open(BusinessKind::Library);
        QVERIFY(l.press(0, "details"));
        QVERIFY(l.app.waitFor([&] { return l.page->detailsOverlay(); }));
        QPointer<Popup> open = l.page->detailsOverlay();
        QVERIFY(l.press(0, "details"));
        QVERIFY(l.app.waitFor([&] { return calls == 2; }));
        l.app.settle();
        const QString words = "Error loading expense details: expense_details is not an object";
        if (said) {
            VERIFY_SNACK_SEEN(l.app, words);
            QCOMPARE(l.page->detailsOverlay(), open.data());
            QVERIFY(open->texts().contains("Rent"));
        } else {
            QVERIFY(!l.app.snacks().contains(words));
            QVERIFY(!l.page->detailsOverlay());
        }
    }

    // Each shown field is a tile of its own under a rule below the title:
    // the ink's wash in a white hairline on the frosted lists, light grey on
    // the white ones; the label bold in the ink, both halves at the top.
    void detailsOnTiles_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("gym") << BusinessKind::Gym << QColor(0xF2, 0xF4, 0xF5);
        QTest::newRow("institute") << BusinessKind::Institute << QColor(0xF2, 0xF4, 0xF5);
        QTest::newRow("library") << BusinessKind::Library << QColor(0xF8, 0xF9, 0xFA);
        QTest::newRow("hotel") << BusinessKind::Hotel << QColor(0xF8, 0xF9, 0xFA);
    }
    void detailsOnTiles()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QColor, fill);
        List l(kind);
        l.app.server().on("GET", kInfo, ScriptedServer::json(200, listAnswer({expense(7, "Rent", "Ravi", "2025-03-02", 2000)})));
        l.app.server().on("POST", kInfo, ScriptedServer::json(200, R"({"success":true,"expense_details":{"id":7,
            "expense_type":"Rent","payee_name":"Ravi Kumar of the long name that wraps over more than one line in its half",
            "table":"expenses","total_amount":2500,"payment_date":"2025-01-09","bill_image":"x.jpg","status":"active"}})"));
        l.open(kind);
        QVERIFY(l.press(0, "details"));
        QVERIFY(l.app.waitFor([&] { return l.page->detailsOverlay(); }));
        Popup *details = l.page->detailsOverlay();
        l.app.settle();
        const QList<QWidget *> tiles = details->findChildren<QWidget *>(QStringLiteral("rowTile"));
        QStringList labels;
        for (QWidget *tile : tiles) {
            const QList<QLabel *> parts = tile->findChildren<QLabel *>();
            QCOMPARE(parts.size(), 2);
            labels << parts.first()->text();
            QVERIFY(parts.first()->font().bold());
            QCOMPARE(parts.first()->palette().color(QPalette::WindowText), QColor(0x02, 0x2F, 0x40));
            QCOMPARE(parts.first()->geometry().top(), parts.last()->geometry().top());
            QVERIFY(parts.first()->geometry().right() < parts.last()->geometry().left());
        }
        labels.sort();
        QCOMPARE(labels, (QStringList{"Expense Type:", "Payee Name:", "Payment Date:", "Total Amount:"}));
        // The wrapped value makes its tile taller, the label staying at its top.
        QWidget *payee = nullptr;
        for (QWidget *tile : tiles)
            if (tile->findChildren<QLabel *>().first()->text() == "Payee Name:")
                payee = tile;
        QVERIFY(payee);
        QVERIFY(payee->height() > tiles[0]->height() + 8 || payee->height() > tiles[1]->height() + 8);
        const QImage drawn = tiles[0]->grab().toImage();
        const QColor inside = drawn.pixelColor(drawn.width() - 4, drawn.height() / 2);
        QVERIFY2(qAbs(inside.red() - fill.red()) <= 2 && qAbs(inside.green() - fill.green()) <= 2 && qAbs(inside.blue() - fill.blue()) <= 2,
                 qPrintable(inside.name()));
        QVERIFY(tiles[1]->mapTo(details, QPoint()).y() > tiles[0]->mapTo(details, QPoint()).y() + tiles[0]->height());
        auto *rule = details->findChild<QWidget *>(QStringLiteral("popupTitleRule"));
        QVERIFY(rule && rule->isVisible());
        QCOMPARE(rule->height(), 1);
        QVERIFY(rule->mapTo(details, QPoint()).y() < tiles[0]->mapTo(details, QPoint()).y());
        VERIFY_TEXTS_WHOLE(l.app);
    }

    // Delete asks first, then the call with the id and table under a wait;
    // the note tells the permanent delete date, and the list loads again.
    void softDeleteTellsTheDate_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("date");
        QTest::newRow("gym, with a date") << BusinessKind::Gym
                                          << QByteArray(R"({"success":true,"permanent_delete_date":"2025-03-05 14:30:00"})")
                                          << "Permanent delete: 5 Mar 2025";
        QTest::newRow("library, without one") << BusinessKind::Library << QByteArray(R"({"success":true})") << "";
        QTest::newRow("hotel, a word") << BusinessKind::Hotel << QByteArray(R"({"success":true,"permanent_delete_date":"soon"})")
                                       << "Permanent delete: soon";
    }
    void softDeleteTellsTheDate()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QByteArray, answer);
        QFETCH(QString, date);
        List l(kind, {420, 820});
        int lists = 0;
        l.app.server().on("GET", kInfo, [&](const ScriptedServer::Request &) {
            ++lists;
            QList<QJsonObject> shown{expense(8, "Water Bill", "Jal", "2025-03-01", 300)};
            if (lists == 1)
                shown.prepend(expense(7, "Rent", "Ravi", "2025-03-02", 2000));
            return ScriptedServer::json(200, listAnswer(shown));
        });
        l.app.server().on("POST", kInfo, ScriptedServer::json(200, answer));
        l.open(kind);
        QVERIFY(!l.page->view()->showsTable());
        QVERIFY(l.press(0, "delete"));
        QCOMPARE(l.posts("delete_expense").size(), 0);
        QVERIFY(l.app.find<QPushButton>("confirmDeleteExpense"));
        // The question names what goes: an expense by its payee.
        const QList<QLabel *> labels = l.app.window()->findChildren<QLabel *>();
        const auto asked = std::find_if(labels.cbegin(), labels.cend(),
                                        [](const QLabel *label) { return label->isVisible() && label->text().contains("\"Ravi\""); });
        QVERIFY(asked != labels.cend());
        VERIFY_SEEN_SOON(*asked);
        QVERIFY(l.app.click(QStringLiteral("confirmDeleteExpense")));
        QVERIFY(l.app.waitFor([&] { return lists == 2 && !l.page->isLoading(); }));
        QCOMPARE(l.posts("delete_expense").first().form().queryItems(),
                 (QList<QPair<QString, QString>>{{"action", "delete_expense"},
                                                 {"delete_id", "7"},
                                                 {"table", "expenses"},
                                                 {"user_id", "42"},
                                                 {"user_email", "owner@biz.test"}}));
        QCOMPARE(typesShown(l.page->model()), QStringList{"Water Bill"});
        QCOMPARE(l.page->countText(), QStringLiteral("Total: 1 record"));
        l.app.settle();
        QStringList told;
        for (Popup *p : Popup::openOn(l.page))
            if (p->objectName() == "expenseDeleted")
                told = p->texts();
        for (GlassDialog *d : GlassDialog::openOn(l.page))
            if (d->objectName() == "expenseDeleted")
                for (QLabel *label : d->findChildren<QLabel *>())
                    told << label->text();
        QVERIFY2(told.contains("Go to Customer Support → Deleted Data section to restore this expense."), qPrintable(told.join('|')));
        QCOMPARE(told.filter("Permanent delete").value(0), date);
    }

    // Each kind's look: the gym and the institute a frosted bar with the
    // title and arrow in the list's dark teal over white, the library and
    // the hotel a solid dark teal bar with them in white on a light grey
    // page; the title in the middle, the filter's Apply filled in the teal,
    // Clear outlined in grey, and the table's header on the pale teal.
    void lookOfEachKind_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<bool>("frosted");
        QTest::newRow("gym") << BusinessKind::Gym << true;
        QTest::newRow("institute") << BusinessKind::Institute << true;
        QTest::newRow("library") << BusinessKind::Library << false;
        QTest::newRow("hotel") << BusinessKind::Hotel << false;
    }
    void lookOfEachKind()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(bool, frosted);
        namespace E = Tokens::ExpenseLists;
        List l(kind);
        l.app.server().on("GET", kInfo, ScriptedServer::json(200, listAnswer({expense(1, "Rent", "Ravi", "2025-03-02", 2000)})));
        l.open(kind);
        l.app.settle();
        PageHeader *bar = l.page->frame()->header();
        VERIFY_SEEN(bar->titleLabel());
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("View Expenses"));
        QCOMPARE(bar->backButton()->toolTip(), QStringLiteral("Back to Expense Management"));
        // In the middle of the bar.
        const QRect title = QRect(bar->titleLabel()->mapTo(bar, QPoint(0, 0)), bar->titleLabel()->size());
        const int textWidth = bar->titleLabel()->fontMetrics().horizontalAdvance(bar->titleLabel()->text());
        const int textMiddle = title.left() + (bar->titleLabel()->alignment() & Qt::AlignHCenter ? title.width() / 2 : textWidth / 2);
        QVERIFY2(std::abs(textMiddle - bar->width() / 2) <= 12, qPrintable(QString::number(textMiddle)));
        const QImage shot = bar->grab().toImage();
        const QColor ink = frosted ? E::primary : QColor(Qt::white);
        const QColor ground = frosted ? QColor(Qt::white) : E::primary;
        // The bar's ground, and the title written on it in its ink.
        QVERIFY(pixelsNear(shot, ground) > shot.width() * shot.height() / 2);
        QVERIFY(pixelsNear(bar->grab(title).toImage(), ink) > 40);
        // The page's colour beside the cards.
        QWidget *pages = l.page->findChild<QWidget *>(QStringLiteral("expensePages"));
        QVERIFY(pages);
        const QImage body = l.page->grab(QRect(bar->mapTo(l.page, QPoint(2, bar->height() + 4)), QSize(6, 6))).toImage();
        QVERIFY(pixelsNear(body, frosted ? QColor(Qt::white) : E::solidPage) > 0);
        // Frosted, the glows lie behind the bar too.
        QCOMPARE(bool(l.page->frame()->parentWidget()->inherits("GlassBackground")), frosted);
        // Apply filled in the teal, Clear outlined in grey with white inside.
        QPushButton *apply = l.page->periodFilter()->applyButton();
        QPushButton *clear = l.page->periodFilter()->resetButton();
        VERIFY_SEEN(apply);
        VERIFY_SEEN(clear);
        const QImage applied = apply->grab().toImage();
        QVERIFY(pixelsNear(applied, E::primary) > applied.width() * applied.height() / 2);
        const QImage cleared = clear->grab().toImage();
        QVERIFY(pixelsNear(cleared, QColor(Qt::white)) > cleared.width() * cleared.height() / 2);
        QVERIFY(pixelsNear(cleared, E::primary) < 10);
        // The table's header line: the pale teal under teal words.
        QTableView *table = l.page->view()->table();
        QVERIFY(table);
        VERIFY_SEEN(table->horizontalHeader());
        const QImage head = table->horizontalHeader()->grab().toImage();
        QVERIFY(pixelsNear(head, E::tint) > head.width() * head.height() / 2);
        QVERIFY(pixelsNear(head, E::primary) > 20);
        // Each line a panel of its own, a gap of the page's ground above and
        // below it: frosted on the frosted lists, a white raised card on the others.
        const QRect line = table->visualRect(table->model()->index(0, 1));
        QCOMPARE(line.height(), frosted ? 48 : 44);
        // The tiles of a narrow window on the same surface: glass edged in white, or the white card.
        const CardDelegate::Look tile = l.page->view()->feeCards()->delegate()->look();
        QCOMPARE(tile.fillEnd.isValid() && tile.border == Tokens::alpha(Qt::white, 230), frosted);
        if (!frosted) {
            const QImage drawn = l.page->grab(QRect(table->viewport()->mapTo(l.page, line.topLeft()), line.size())).toImage();
            // White on the white records card: its shadow under it tells it.
            const QColor face = drawn.pixelColor(line.width() / 2, line.height() / 2);
            const QColor shadow = drawn.pixelColor(line.width() / 2, line.height() - 1);
            QVERIFY2(face == QColor(Qt::white) && shadow.lightness() < face.lightness() - 3, qPrintable(shadow.name() + " " + face.name()));
        }
    }

    // The table parts its width 2 : 2 : 1 : 1 : 1 : 1, at the narrowest
    // width it shows at and wide.
    void columnsInTheirProportions_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        for (const BusinessKind kind : BusinessKinds::all())
            for (const int width : {769, 1366})
                QTest::addRow("%s %d", qPrintable(BusinessKinds::category(kind)), width) << kind << width;
    }
    void columnsInTheirProportions()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        List l(kind, {width, 820});
        l.app.server().on("GET", kInfo, ScriptedServer::json(200, listAnswer({expense(1, "Rent", "Ravi", "2025-03-02", 2000, "a.png")})));
        l.open(kind);
        l.app.settle();
        QTableView *table = l.page->view()->table();
        QVERIFY(table && l.page->view()->showsTable());
        const QHeaderView *header = table->horizontalHeader();
        const int unit = table->viewport()->width() / 8;
        const QList<int> shares{2, 2, 1, 1, 1, 1};
        int total = 0;
        for (int c = 0; c < shares.size(); ++c) {
            QVERIFY2(std::abs(header->sectionSize(c) - shares.at(c) * unit) <= 8,
                     qPrintable(QStringLiteral("%1: %2 of %3").arg(c).arg(header->sectionSize(c)).arg(unit)));
            total += header->sectionSize(c);
        }
        // Filling the table, no wider.
        QCOMPARE(total, table->viewport()->width());
        QVERIFY(!table->horizontalScrollBar()->isVisible());
        // Every head whole (on two lines where its share is narrow), and
        // the header tall enough for them.
        VERIFY_SEEN(header);
        VERIFY_TEXTS_WHOLE(l.app);
        QVERIFY(header->height() >= header->sizeHint().height());
    }

    // While the first list and each filter's list load, the still
    // placeholder page stands in for the whole body (its filter buttons
    // away); a reload after a delete keeps the page in view.
    void placeholderPageWhileLoading()
    {
        List l(BusinessKind::Library);
        ScriptedServer::Reply held = ScriptedServer::json(200, listAnswer({expense(1, "Rent", "Ravi", "2025-03-02", 2000),
                                                                           expense(2, "Water", "Jal", "2025-03-03", 300)}));
        held.held = true;
        l.app.server().on("GET", kInfo, held);
        l.app.server().on("POST", kInfo, ScriptedServer::json(200, R"({"success":true,"permanent_delete_date":"2025-04-02"})"));
        l.page = l.app.open<ExpenseListPage>("GetExpensesScreen", BusinessKind::Library);
        QVERIFY(l.app.waitFor([&] { return l.lists().size() == 1; }));
        QVERIFY(l.page->showsPlaceholderPage());
        VERIFY_SEEN(l.page->placeholderPage());
        QVERIFY(!l.page->periodFilter()->applyButton()->isVisible());
        QVERIFY(!l.page->headerCard()->isVisible());
        // Five placeholder entries, whatever the list holds.
        const ShimmerShape shape = ExpenseLists::placeholderShape(l.page->width());
        QVERIFY(shape.panels.size() >= 4 + 5);
        QVERIFY(shape.height > 600);
        QVERIFY(l.app.server().release(kInfo));
        QVERIFY(l.app.waitFor([&] { return !l.page->showsPlaceholderPage(); }));
        l.app.settle();
        VERIFY_SEEN(l.page->periodFilter()->applyButton());
        VERIFY_SEEN(l.page->headerCard());
        QCOMPARE(l.page->model()->rowCount(), 2);

        // Apply: the placeholder page again until the answer.
        QVERIFY(l.app.click(l.page->periodFilter()->applyButton()));
        QVERIFY(l.app.waitFor([&] { return l.lists().size() == 2; }));
        QVERIFY(l.page->showsPlaceholderPage());
        VERIFY_SEEN(l.page->placeholderPage());
        QVERIFY(l.app.server().release(kInfo));
        QVERIFY(l.app.waitFor([&] { return !l.page->showsPlaceholderPage() && !l.page->isLoading(); }));

        // A delete's reload: the page stays, its rows in view.
        QVERIFY(l.press(0, "delete"));
        QVERIFY(l.app.click(QStringLiteral("confirmDeleteExpense")));
        QVERIFY(l.app.waitFor([&] { return l.lists().size() == 3; }));
        QVERIFY(!l.page->showsPlaceholderPage());
        QVERIFY(l.page->view()->isVisible());
        QCOMPARE(l.page->model()->rowCount(), 1);
        QVERIFY(l.app.server().release(kInfo));
        QVERIFY(l.app.waitFor([&] { return !l.page->isLoading(); }));
        QVERIFY(!l.page->showsPlaceholderPage());
    }

    // Apply Filters and Clear Filters with records shown: the page comes
    // back where it was, the filter card in view, and nothing of the list
    // takes the focus the button had.
    void filtersKeepThePagePlace_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("width");
        QTest::newRow("apply, table") << "apply" << 1100;
        QTest::newRow("clear, table") << "clear" << 1100;
        QTest::newRow("apply, cards") << "apply" << 700;
    }
    void filtersKeepThePagePlace()
    {
        QFETCH(QString, button);
        QFETCH(int, width);
        List l(BusinessKind::Gym, {width, 620});
        QList<QJsonObject> rows;
        for (int i = 1; i <= 12; ++i)
            rows << expense(i, QStringLiteral("Rent %1").arg(i), "Ravi", "2025-03-02", 100 * i);
        l.app.server().on("GET", kInfo, ScriptedServer::json(200, listAnswer(rows)));
        l.open(BusinessKind::Gym);
        l.app.settle();
        auto *scroll = l.page->findChild<QScrollArea *>(QStringLiteral("pageScroll"));
        QVERIFY(scroll);
        PeriodFilter *filter = l.page->periodFilter();
        QPushButton *pressed = button == QLatin1String("apply") ? filter->applyButton() : filter->resetButton();
        QVERIFY(pressed);
        // The page scrolled down until the buttons stand near its top.
        scroll->verticalScrollBar()->setValue(pressed->mapTo(scroll->widget(), QPoint(0, 0)).y() - 60);
        l.app.settle();
        const int at = scroll->verticalScrollBar()->value();
        QVERIFY(at > 0);
        QVERIFY(l.app.click(pressed));
        QVERIFY(l.app.waitFor([&] { return l.lists().size() == 2 && !l.page->isLoading() && !l.page->showsPlaceholderPage(); }));
        l.app.settle();
        QCOMPARE(l.page->model()->rowCount(), 12);
        QCOMPARE(scroll->verticalScrollBar()->value(), at);
        VERIFY_SEEN(pressed);
        // The focus back on the button pressed, none on the list's first cell.
        QWidget *focus = QApplication::focusWidget();
        QVERIFY2(focus == pressed, qPrintable(focus ? focus->objectName() : QStringLiteral("nothing")));
    }

    // A 403 is said as its status, like any other, and the user stays
    // signed in on the list (a 401 still ends the session).
    void forbiddenIsSaid()
    {
        List l(BusinessKind::Hotel);
        l.app.server().on("GET", kInfo, ScriptedServer::json(403, R"({"success":false,"error":"not yours"})"));
        l.open(BusinessKind::Hotel);
        l.app.settle();
        QCOMPARE(l.page->errorText(), QStringLiteral("HTTP Error: 403"));
        VERIFY_SEEN(l.page->states()->retryButton());
        QVERIFY(AuthService::getCurrentUser());
        QCOMPARE(l.app.top(), static_cast<QWidget *>(l.page));
        QVERIFY(!l.page->showsPlaceholderPage());
    }

    // A 401 on a delete ends the session (the login screen takes over),
    // never a message that leaves the user signed in.
    void lostSessionEnds()
    {
        List l(BusinessKind::Gym);
        l.app.server().on("GET", kInfo, ScriptedServer::json(200, listAnswer({expense(7, "Rent", "Ravi", "2025-03-02", 2000)})));
        l.app.server().on("POST", kInfo, ScriptedServer::json(401, R"({"success":false,"error":"expired"})"));
        l.open(BusinessKind::Gym);
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        QVERIFY(l.press(0, "delete"));
        QVERIFY(l.app.click(QStringLiteral("confirmDeleteExpense")));
        QVERIFY(l.app.waitFor([&] { return lost.count() >= 1; }));
        QVERIFY(!AuthService::getCurrentUser());
        QVERIFY(l.app.waitFor([&] { return l.app.depth() == 1 && l.app.top() && l.app.top()->objectName() != "GetExpensesScreen"; }));
        QVERIFY(!l.app.snacks().contains("HTTP Error: 401"));
    }

    // A reload of the month shown that fails keeps its rows and their count
    // and says why where the user looks; a failed load of another month
    // shows neither the rows nor the count of the one before.
    void failedReloadKeepsItsCount()
    {
        List l(BusinessKind::Gym);
        int calls = 0;
        l.app.server().on("GET", kInfo, [&](const ScriptedServer::Request &) {
            if (++calls > 1)
                return ScriptedServer::json(500, "{}");
            return ScriptedServer::json(200, listAnswer({expense(1, "Rent", "Asha", "2026-03-02", 100),
                                                         expense(2, "Water", "Ravi", "2026-03-03", 20),
                                                         expense(3, "Power", "Mira", "2026-03-04", 30)}));
        });
        l.open(BusinessKind::Gym);
        QCOMPARE(l.page->model()->rowCount(), 3);
        QCOMPARE(l.page->countText(), QStringLiteral("Total: 3 records"));

        l.page->periodFilter()->apply();
        QVERIFY(l.app.waitFor([&] { return calls == 2 && !l.page->isLoading(); }));
        l.app.settle();
        QCOMPARE(l.page->model()->rowCount(), 3);
        QCOMPARE(l.page->countText(), QStringLiteral("Total: 3 records"));
        QCOMPARE(l.page->errorText(), QString());
        VERIFY_SNACK_SEEN(l.app, QStringLiteral("HTTP Error: 500"));

        l.page->periodFilter()->setPeriod(Period::monthOf(l.page->query().period.first().addMonths(-1)));
        l.page->periodFilter()->apply();
        QVERIFY(l.app.waitFor([&] { return calls == 3 && !l.page->isLoading(); }));
        l.app.settle();
        QCOMPARE(l.page->model()->rowCount(), 0);
        QCOMPARE(l.page->countText(), QString());
        QCOMPARE(l.page->errorText(), QStringLiteral("HTTP Error: 500"));
        VERIFY_SEEN(l.page->states()->retryButton());
    }

    // An answer that holds nothing is the empty view, whose "Add New
    // Expense" opens the kind's entry page in the list's place; a failed
    // load is the error view with Retry.
    // The card at the top: the logo cut to a circle 50 across (a leading
    // "/" or none, the same address), a person on a grey disc without a
    // logo or when it cannot be had; "Welcome, <name>!" and the e-mail
    // address beside it, the signed-in user's name for an account record
    // without one.
    void headerCard_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("served"); // the logo's status; 0: no logo asked
        QTest::addColumn<int>("avatar");
        const int logo = int(ExpenseHeaderCard::Avatar::Logo), person = int(ExpenseHeaderCard::Avatar::Person);
        QTest::newRow("logo") << BusinessKind::Gym << "/uploads/logo.png" << "Ananya Rao" << 200 << logo;
        QTest::newRow("logo, no leading slash") << BusinessKind::Library << "uploads/logo.png" << "Ananya Rao" << 200 << logo;
        QTest::newRow("logo not there") << BusinessKind::Institute << "uploads/logo.png" << "Ananya Rao" << 404 << person;
        QTest::newRow("no logo, no name") << BusinessKind::Hotel << "" << "" << 0 << person;
    }
    void headerCard()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(int, served);
        QFETCH(int, avatar);
        List l(kind);
        QVERIFY(UserDataStore::instance().saveUserData(
            QJsonObject{{"id", 42}, {"name", name}, {"email", "owner@biz.test"}, {"company_image_path", path}}));
        l.app.server().on("GET", kInfo, ScriptedServer::json(200, listAnswer({})));
        if (served == 200)
            l.app.server().on("GET", "/uploads/logo.png", ScriptedServer::Reply{200, pngBytes(), "image/png"});
        else if (served != 0)
            l.app.server().on("GET", "/uploads/logo.png", ScriptedServer::Reply{served, "gone", "text/plain"});
        l.open(kind);
        ExpenseHeaderCard *header = l.page->headerCard();
        QVERIFY(header);
        QVERIFY(l.app.waitFor([&] { return header->avatar() != ExpenseHeaderCard::Avatar::Loading; }));
        QCOMPARE(int(header->avatar()), avatar);
        QCOMPARE(header->logoAddress().path(), served ? QString("/uploads/logo.png") : QString());
        QCOMPARE(l.app.server().requestsTo("/uploads/logo.png").size(), served ? 1 : 0);
        if (served)
            QVERIFY(!l.app.server().requestsTo("/uploads/logo.png").first().headers.contains("authorization"));
        auto *circle = header->findChild<QWidget *>("expenseHeaderAvatar");
        QVERIFY(circle);
        QCOMPARE(circle->size(), QSize(50, 50));
        VERIFY_SEEN(circle);
        QCOMPARE(header->welcome()->text(), QString("Welcome, %1!").arg(name.isEmpty() ? "Test User" : name));
        QCOMPARE(header->email()->text(), QString("owner@biz.test"));
        VERIFY_SEEN(header->welcome());
        VERIFY_SEEN(header->email());
        // Above the page's title.
        auto *intro = l.page->findChild<QWidget *>("expensesIntro");
        QVERIFY(intro);
        QVERIFY(header->mapTo(l.page, QPoint(0, header->height())).y() <= intro->mapTo(l.page, QPoint(0, 0)).y());
    }

    void emptyAndFailed()
    {
        List l(BusinessKind::Library);
        int calls = 0;
        l.app.server().on("GET", kInfo, [&](const ScriptedServer::Request &) {
            return ++calls == 1 ? ScriptedServer::json(500, "{}") : ScriptedServer::json(200, R"({"success":true})");
        });
        l.app.server().on("POST", "/institute/get_user_data1", ScriptedServer::json(200, R"({"success":true,"id":42})"));
        l.open(BusinessKind::Library);
        QCOMPARE(l.page->errorText(), QStringLiteral("HTTP Error: 500"));
        VERIFY_TEXT_SEEN(l.page, l.page->errorText());
        QVERIFY(l.app.click(l.page->states()->retryButton()));
        QVERIFY(l.app.waitFor([&] { return calls == 2 && !l.page->isLoading(); }));
        QCOMPARE(l.page->emptyText(), QStringLiteral("No expenses found"));
        VERIFY_TEXT_SEEN(l.page, l.page->emptyText());
        QVERIFY(l.app.click(QStringLiteral("addNewExpense")));
        QVERIFY(l.app.waitFor([&] { return l.app.top() && l.app.top()->objectName() == QStringLiteral("LibraryExpenseeScreen"); }));
        QCOMPARE(l.app.depth(), 1);
    }
};

// The page against the stand-in: an expense saved by one account shows in
// its month with its bill; another account's list holds none of it.
class ExpenseListStandIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }
    void ownExpensesOnly()
    {
        AppHarness app({1100, 820}, AppHarness::Backend::StandIn);
        const SignedInUser owner = app.signIn(BusinessKind::Gym);
        const QDate today = Clock::now().date();
        // Saved through the entry page's own call, with a picture bill.
        const auto save = [&](const QString &payee, const QByteArray &bill) {
            CallInput in{{"expense_type", "electricity"}, {"receiver_name", payee},  {"payment_date", today.toString(Qt::ISODate)},
                         {"payee_name", payee},           {"total_amount", "1500.50"}, {"payment_method", "Cash"},
                         {"user_id", owner.userId},       {"user_email", owner.email}};
            if (!bill.isEmpty())
                in.addFile({"bill_image", bill, "bill.png", "image/png"});
            return Calls::perform(Expenses::shapeFor(!bill.isEmpty()), in);
        };
        const auto saved = [&](QCoro::Task<CallReply<QJsonObject>> task) {
            std::optional<CallReply<QJsonObject>> reply;
            [](QCoro::Task<CallReply<QJsonObject>> t, std::optional<CallReply<QJsonObject>> *out) -> QCoro::Task<> {
                *out = co_await t;
            }(std::move(task), &reply);
            return app.waitFor([&] { return reply.has_value(); }) && !reply->failure;
        };
        QVERIFY(saved(save("KSEB", pngBytes())));
        auto *page = app.open<ExpenseListPage>("GetExpensesScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return !page->isLoading(); }));
        QCOMPARE(typesShown(page->model()), QStringList{"electricity"});
        QCOMPARE(page->model()->index(0, 4).data().toString(), QStringLiteral("₹1500.50"));
        page->viewBill(page->model()->recordAt(0));
        QVERIFY(app.waitFor([&] {
            auto *viewer = app.find<DocumentViewer>("documentViewer");
            return viewer && viewer->shown() != DocumentViewer::Shown::Loading;
        }));
        DocumentViewer *viewer = app.find<DocumentViewer>("documentViewer");
        QCOMPARE(viewer->shown(), DocumentViewer::Shown::Picture);
        // The picture's mark before the title; the list behind not dimmed.
        auto *mark = viewer->findChild<QLabel *>("documentViewerBarIcon");
        VERIFY_SEEN(mark);
        QCOMPARE(viewer->backdrop().alpha(), 0);
        // The head is the panel's own light face; the picture's mark in the
        // list's accent on it, not white on a coloured bar.
        auto *bar = viewer->findChild<QWidget *>("documentViewerBar");
        auto *card = viewer->findChild<QWidget *>("documentViewerCard");
        QVERIFY(bar && card);
        const QImage head = card->grab(QRect(bar->mapTo(card, QPoint(0, 0)), bar->size())).toImage();
        const QColor face = head.pixelColor(QPoint(bar->width() / 2, bar->height() / 2) * head.devicePixelRatio());
        QVERIFY2(face.lightness() > 225, qPrintable(face.name()));
        const QImage drawn = mark->pixmap().toImage();
        QColor strongest;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (const QColor c = drawn.pixelColor(x, y); c.alpha() == 255)
                    strongest = c;
        QVERIFY(strongest.isValid());
        QCOMPARE(strongest.rgb(), Tokens::ExpenseLists::accent.rgb());
        viewer->finish();

        // Another account of the same kind sees none of it.
        app.standIn().addAccount(QStringLiteral("other@gym.test"), QStringLiteral("gym"));
        QVERIFY(app.standIn().signIn(QStringLiteral("other@gym.test")));
        auto *theirs = app.resetTo<ExpenseListPage>("GetExpensesScreen", BusinessKind::Gym);
        QVERIFY(app.waitFor([&] { return !theirs->isLoading(); }));
        QCOMPARE(theirs->model()->rowCount(), 0);
        QCOMPARE(theirs->emptyText(), QStringLiteral("No expenses found"));
        VERIFY_TEXT_SEEN(theirs, theirs->emptyText());
    }
};

TESSA_TEST_MAIN(ExpenseListTexts)
TESSA_TEST_MAIN(ExpenseListScreen)
TESSA_TEST_MAIN(ExpenseListStandIn)
#include "test_expense_list.moc"
