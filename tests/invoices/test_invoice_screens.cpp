// The invoice screens driven offscreen: an invoice written with live totals,
// saved once against the stand-in and its PDF downloaded; the form's checks;
// the list with its summary, search pause, details, delete and restore date;
// a stale list answer dropped; session loss on 401 and on 403 with
// tokenExpired only; the 50-line document running to a second page.
#include "app_harness.h"
#include "scripted_file_selector.h"
#include "standin.h"
#include "test_main.h"

#include "core/clock.h"
#include "demo/demo_dashboard_records.h"
#include "demo/demo_invoices.h"
#include "handlers/invoice_book.h"
#include "screens/invoices/create_invoice_screen.h"
#include "screens/invoices/invoice_calls.h"
#include "screens/invoices/invoice_document.h"
#include "screens/invoices/view_invoice_screen.h"
#include "store/account_store.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "platform/share_service.h"
#include "ui/document_files.h"
#include "ui/cards/list_cards.h"
#include "ui/popup/popup.h"
#include "ui/lists/list_states.h"
#include "ui/glass/glass_button.h"
#include "ui/screen_catalogue.h"
#include "ui/spinner.h"
#include "ui/tokens.h"
#include "ui/lists/list_view.h"
#include "ui/lists/list_period.h"
#include "ui/visibility.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QDateEdit>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QJsonDocument>
#include <QToolTip>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "business_kind_metatype.h"

using namespace tessa::backend;

namespace {

// Gives the text of a PDF by writing it to a temporary folder and running pdftotext on it, with
// the layout kept and the result sent to standard output. If the file cannot be opened, or the
// program is not installed, fails or takes more than 20 s, the answer is an empty string. A caller
// should therefore look for words it expects, because a check that a word is absent would pass on
// an empty result.
QString pdfText(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("i.pdf"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(pdf);
    // The file must be closed before the other process starts, so that the bytes still buffered
    // here have reached the disk.
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Goes by class name or object name, which spares this test the login screen's own header. A null
// page is not a login page.
bool isLogin(const QWidget *page)
{
    return page && (QByteArray(page->metaObject()->className()) == "LoginScreen"
                    || page->objectName() == QLatin1String("LoginScreen"));
}

// Stores an invoice for the account as the create call would.
qint64 addInvoice(AppHarness &app, BusinessKind kind, const QString &customer, const QString &date, double paid,
                  double unitPrice = 500)
{
    auto &backend = *app.standIn().backend;
    const auto account = backend.accountByEmail(app.email(kind));
    if (!account)
        return -1;
    // The one line has a quantity of 2, and discount and tax are 0, so the invoice totals twice
    // the unit price: 1000 with the default of 500.
    const QJsonObject form{{"invoice_date", date},
                           {"due_date", ""},
                           {"customer_name", customer},
                           {"items", QJsonArray{QJsonObject{{"description", "Plan"}, {"quantity", 2}, {"unit_price", unitPrice}}}},
                           {"discount_amount", 0},
                           {"tax_percent", 0},
                           {"amount_paid", paid},
                           {"payment_mode", "Cash"},
                           {"notes", ""},
                           {"terms", ""}};
    QString error;
    // The same checks as for a form apply here. A form that make() refuses ends in -1, like an
    // unknown account or a failed insert, which is why the callers test for a result above 0.
    std::optional<QJsonObject> invoice = InvoiceBook::make(*account, form, &error);
    if (!invoice)
        return -1;
    // make() is given no records and so cannot number the invoice. The number is drawn from the
    // account's stored records here, just ahead of the insert.
    invoice->insert("invoice_number", InvoiceBook::nextNumber(backend.records(), account->id));
    return backend.records().insert(account->id, tessa::backend::RecordKinds::invoice, *invoice).value_or(-1);
}

// One invoice listed, as the scripted list answers it.
const char *const kOneListed = R"({"success":true,"invoices":[
    {"id":14,"invoice_number":"INV-0014","customer_name":"Rahul Verma","invoice_date":"2025-03-05","total_amount":3000,"amount_paid":1000,"balance_due":2000,"payment_status":"partial","payment_mode":"Cash"}]})";

// The details of that invoice with `lines` items.
QByteArray detailsAnswer(int lines)
{
    // The amounts are 100 a line and the totals follow the count, so 30 lines give the 3000 that
    // kOneListed shows for the same invoice.
    QJsonArray items;
    for (int i = 0; i < lines; ++i)
        items.append(QJsonObject{{"description", QStringLiteral("Line %1").arg(i + 1)}, {"quantity", 1}, {"unit_price", 100}, {"amount", 100}});
    const QJsonObject invoice{{"id", 14}, {"invoice_number", "INV-0014"}, {"institute_name", "Demo Fitness"}, {"customer_name", "Rahul Verma"},
                              {"invoice_date", "2025-03-05"}, {"payment_mode", "Cash"}, {"payment_status", "partial"},
                              {"subtotal", 100 * lines}, {"total_amount", 100 * lines}, {"amount_paid", 1000}, {"items", items}};
    return QJsonDocument(QJsonObject{{"success", true}, {"invoice", invoice}}).toJson(QJsonDocument::Compact);
}

// Signs in and opens the list with kOneListed loaded (null when it is not).
ViewInvoiceScreen *openOneListed(AppHarness &app, BusinessKind kind)
{
    // The list's answer has to be scripted before the screen is opened, because opening it already
    // sends the request. The details' answer is left to the caller.
    app.signIn(kind);
    app.server().on("POST", "/institute/get_invoices1", ScriptedServer::json(200, kOneListed));
    auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), kind));
    // Null comes back when the one invoice did not arrive in time, so a caller must check the
    // pointer before using it.
    return app.waitFor([&] { return !screen->isLoading() && screen->invoices().size() == 1; }) ? screen : nullptr;
}

// A row of the details by its label.
QWidget *detailsRow(QWidget *details, const QString &label)
{
    // A row carries "label: value" as its accessible name. Including the colon and blank in the
    // match keeps a label from finding a longer one that begins with the same word.
    for (QWidget *row : details->findChildren<QWidget *>())
        if (row->accessibleName().startsWith(label + QStringLiteral(": ")))
            return row;
    return nullptr;
}

} // namespace

// A scripted answer, or none at all (a time-out) for status 0.
static ScriptedServer::Reply answerOrSilence(int status, const QByteArray &body)
{
    // Status 0 is no valid answer, so 200 fills its place, and the silent flag then keeps the
    // reply from being sent.
    ScriptedServer::Reply reply = ScriptedServer::json(status ? status : 200, body);
    reply.silent = status == 0;
    return reply;
}

// Cases that ask for Backend::StandIn run against an in-process back end with real records; the
// others script their answers by method and path. A scripted reply can be held until the test
// releases it, or silent so that the request runs into its time limit. The tests move time on with
// advance() and use waitFor() or settle() before they look at widgets, since answers and layouts
// arrive through the event loop.
class TestInvoiceScreens : public QObject
{
    Q_OBJECT
private slots:
    // Hotel is listed although the drawer pins for invoices name no entry for it: the screens must
    // be built for that kind as well.
    void everyKindOpensTheScreens_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("hotel") << BusinessKind::Hotel;
        QTest::newRow("institute") << BusinessKind::Institute;
        QTest::newRow("library") << BusinessKind::Library;
    }
    void everyKindOpensTheScreens()
    {
        QFETCH(BusinessKind, kind);
        // This asks the catalogue alone; no window is opened and nobody signs in.
        QVERIFY(ScreenCatalogue::isBuilt(QStringLiteral("CreateInvoiceScreen"), kind));
        QVERIFY(ScreenCatalogue::isBuilt(QStringLiteral("ViewInvoiceScreen"), kind));
    }

    void invoiceWrittenSavedAndDownloaded()
    {
        AppHarness app({1100, 900}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Gym);
        auto *screen = static_cast<CreateInvoiceScreen *>(app.open(QStringLiteral("CreateInvoiceScreen"), BusinessKind::Gym));
        // The form first fetches the business's details for its header, so the test must not type
        // before that load has ended.
        QVERIFY(app.waitFor([&] { return !screen->isLoadingInstitute(); }));
        QVERIFY(app.find<QLabel>(QStringLiteral("headerName")));
        // A new form: one line, everything 0, no discount or GST row.
        QCOMPARE(screen->itemCount(), 1);
        // A form keeps at least one line, hence the disabled button while there is a single one.
        QVERIFY(!app.find<QWidget>(QStringLiteral("removeItem0"))->isEnabled());
        QCOMPARE(screen->totalsShown().first(), (QPair<QString, QString>{"Subtotal", "₹0.00"}));
        // Subtotal, Total, Paid and Balance due. The discount and GST rows join them once they
        // hold an amount, which makes the six rows checked further down.
        QCOMPARE(screen->totalsShown().size(), 4);
        app.type(QStringLiteral("customerName"), QStringLiteral("Asha Rao"));
        app.type(QStringLiteral("customerPhone"), QStringLiteral("(98) 765-43"));
        QCOMPARE(app.find<QLineEdit>(QStringLiteral("customerPhone"))->text(), QStringLiteral("98 765-43"));
        app.type(QStringLiteral("description0"), QStringLiteral("Monthly plan"));
        // A new line already holds a quantity, so the field is emptied first; otherwise the typed
        // digit would join the one standing there.
        app.find<QLineEdit>(QStringLiteral("quantity0"))->clear();
        app.type(QStringLiteral("quantity0"), QStringLiteral("3"));
        // The third decimal is refused while typing, so the rate is 33.33 and the line amount 3 ×
        // 33.33 = 99.99.
        app.type(QStringLiteral("rate0"), QStringLiteral("33.333"));
        QCOMPARE(app.find<QLineEdit>(QStringLiteral("rate0"))->text(), QStringLiteral("33.33"));
        QCOMPARE(app.find<QLabel>(QStringLiteral("lineAmount0"))->text(), QStringLiteral("₹99.99"));
        app.click(QStringLiteral("addItem"));
        QCOMPARE(screen->itemCount(), 2);
        app.type(QStringLiteral("description1"), QStringLiteral("Kit"));
        app.find<QLineEdit>(QStringLiteral("quantity1"))->clear();
        app.type(QStringLiteral("quantity1"), QStringLiteral("2"));
        app.type(QStringLiteral("rate1"), QStringLiteral("10.5"));
        app.type(QStringLiteral("discount"), QStringLiteral("5"));
        app.type(QStringLiteral("tax"), QStringLiteral("18"));
        app.type(QStringLiteral("paid"), QStringLiteral("50"));
        // The subtotal is 99.99 + 21.00. The GST is 18% of 115.99, which is 20.8782 and shows as
        // 20.88; 115.99 + 20.88 gives the total. The order of the rows is part of the check.
        const QList<QPair<QString, QString>> expected{{"Subtotal", "₹120.99"}, {"Discount", "- ₹5.00"},
                                                      {"GST (18%)", "₹20.88"},   {"Total", "₹136.87"},
                                                      {"Paid", "₹50.00"},        {"Balance due", "₹86.87"}};
        QCOMPARE(screen->totalsShown(), expected);
        // Every number goes as the back end reads it: a decimal, whole ones with ".0".
        const QByteArray sent = Calls::request(InvoiceCalls::create, screen->body()).json.value_or(QByteArray());
        for (const char *part : {R"("quantity":3.0,"unit_price":33.33})", R"("quantity":2.0,"unit_price":10.5})",
                                 R"("discount_amount":5.0,"tax_percent":18.0,"amount_paid":50.0,)"})
            QVERIFY2(sent.contains(part), sent.constData());
        // Saving is asynchronous. The stored invoice appearing in savedInvoice() is the sign that
        // the answer has come and been read.
        screen->save();
        QVERIFY(app.waitFor([&] { return screen->savedInvoice().has_value(); }));
        QCOMPARE(app.snack(), QStringLiteral("Invoice INV-0001 created"));
        const InvoiceData saved = *screen->savedInvoice();
        QCOMPARE(saved.totalAmount.paise(), qint64(13687));
        // 50 of 136.87 is paid, so the back end calls it partial.
        QCOMPARE(saved.paymentStatus, QStringLiteral("partial"));
        QCOMPARE(saved.items.size(), 2);
        QVERIFY(app.find<QWidget>(QStringLiteral("invoiceSuccess"))->isVisible());
        // The PDF, saved where the dialog says.
        QTemporaryDir dir;
        // The scripted selector has to exist before the click, since it answers the save dialog
        // that the click opens.
        ScriptedFileSelector files;
        files.saveInto(dir.path());
        QVERIFY(app.click(QStringLiteral("downloadPdf")));
        // A file can exist while it is still being written. Waiting for fileBusy() to empty as
        // well makes sure that the download has ended before the PDF is read.
        QVERIFY(app.waitFor([&] { return screen->fileBusy().isEmpty() && QFile::exists(dir.filePath("Invoice_INV-0001.pdf")); }));
        QFile pdf(dir.filePath("Invoice_INV-0001.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Amounts in the document carry "Rs." where the screen shows the rupee sign, so the words
        // looked for differ from the ones above.
        const QString text = pdfText(pdf.readAll());
        for (const char *expectedText : {"INVOICE", "# INV-0001", "Monthly plan", "Kit", "Asha Rao", "Rs. 120.99",
                                         "GST (18%)", "Rs. 136.87", "Rs. 86.87", "PARTIAL", "Page 1/1"})
            QVERIFY2(text.contains(QString::fromUtf8(expectedText)), expectedText);
        // Another one: an emptied form with the terms kept.
        app.click(QStringLiteral("createAnother"));
        QVERIFY(app.find<QWidget>(QStringLiteral("invoiceForm"))->isVisible());
        // Narrow, the totals go under the payment fields.
        QVERIFY(screen->totalsBesideFields());
        app.resize({600, 900});
        QVERIFY(app.waitFor([&] { return !screen->totalsBesideFields(); }));
        // Positions are taken in window coordinates, because the fields compared need not share a
        // parent.
        const auto top = [&](const char *name) {
            return app.find<QWidget>(QString::fromLatin1(name))->mapTo(app.window(), QPoint()).y();
        };
        // An item line stacks: its quantity under its description.
        QVERIFY(app.waitFor([&] { return top("quantity0") > top("description0") + 20; }));
        app.resize({1100, 900});
        QVERIFY(app.waitFor([&] { return screen->totalsBesideFields(); }));
        // Side by side, two fields may differ by a pixel or so in height; 4 allows for that and
        // still tells a row from a stack.
        QVERIFY(app.waitFor([&] { return qAbs(top("quantity0") - top("description0")) < 4; }));
        // The second line of the saved invoice is gone: the new form begins with one line again.
        QCOMPARE(screen->itemCount(), 1);
        QCOMPARE(app.find<QLineEdit>(QStringLiteral("customerName"))->text(), QString());
        QVERIFY(app.find<QWidget>(QStringLiteral("invoiceForm"))->isVisible());
        // The terms are the one text that comes back filled, with the default wording.
        QCOMPARE(app.find<QPlainTextEdit>(QStringLiteral("terms"))->toPlainText(), CreateInvoiceScreen::defaultTerms());
    }

    // A narrow window never scrolls the form sideways: the header's
    // "INVOICE" and its note go under the business lines where they would
    // not fit beside them (a long e-mail address is one word).
    void formFitsANarrowWindow_data()
    {
        // The two narrow widths are tried for each kind along with a wide one, because the
        // header's content depends on the business signed in.
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<int>("width");
        for (const BusinessKind kind : BusinessKinds::all())
            for (const int width : {360, 380, 1100})
                QTest::addRow("%s %d", qPrintable(BusinessKinds::category(kind)), width) << kind << width;
    }
    void formFitsANarrowWindow()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(int, width);
        AppHarness app({width, 800}, AppHarness::Backend::StandIn);
        app.signIn(kind);
        auto *screen = static_cast<CreateInvoiceScreen *>(app.open(QStringLiteral("CreateInvoiceScreen"), kind));
        QVERIFY(app.waitFor([&] { return !screen->isLoadingInstitute(); }));
        app.settle();
        auto *header = app.find<QWidget>(QStringLiteral("businessHeader"));
        QVERIFY(header);
        // A maximum of 0 on the horizontal bar means that the content is no wider than its
        // viewport. Areas that are hidden are passed over, as their layout need not be up to date.
        for (QScrollArea *area : screen->findChildren<QScrollArea *>())
            if (area->isVisible())
                QVERIFY2(area->horizontalScrollBar()->maximum() == 0,
                         qPrintable(QStringLiteral("scrolls sideways by %1").arg(area->horizontalScrollBar()->maximum())));
        // QRect::right() is the last pixel inside the rectangle, so it must be less than the
        // window's width, not merely equal to it.
        const QRect shown = header->rect().translated(header->mapTo(app.window(), QPoint()));
        QVERIFY2(shown.right() < app.window()->width(), qPrintable(QStringLiteral("the header ends at %1").arg(shown.right())));
        for (QLabel *label : header->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            // The position is taken relative to the header, so that a label sticking out on one
            // side is caught even when the header itself fits the window.
            const QRect at = label->rect().translated(label->mapTo(header, QPoint()));
            QVERIFY2(header->rect().contains(at), qPrintable(label->text()));
            // A label can lie within the header and still cut its own text. For one that does not
            // wrap, the text's full width must therefore fit the label; one that wraps can break
            // its line instead.
            if (!label->wordWrap())
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
        }
        // Wide, the title stands beside the business lines.
        if (width > 1000) {
            auto *name = app.find<QLabel>(QStringLiteral("headerName"));
            auto *title = app.find<QLabel>(QStringLiteral("headerTitle"));
            QVERIFY(name && title);
            const QRect n = name->rect().translated(name->mapTo(header, QPoint()));
            const QRect t = title->rect().translated(title->mapTo(header, QPoint()));
            // Beside means two things here: the title begins above the bottom of the name, and it
            // lies wholly to the right of it.
            QVERIFY(t.top() < n.bottom() && t.left() > n.right());
        }
    }

    // The due date's calendar opens at the invoice date and offers no day
    // before it, with or without a due date set; opening it sets none.
    void dueDateCalendarStartsAtTheInvoiceDate()
    {
        AppHarness app({1100, 900}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Gym);
        auto *screen = static_cast<CreateInvoiceScreen *>(app.open(QStringLiteral("CreateInvoiceScreen"), BusinessKind::Gym));
        QVERIFY(app.waitFor([&] { return !screen->isLoadingInstitute(); }));
        auto *invoiceDate = app.find<QDateEdit>(QStringLiteral("invoiceDate"));
        auto *due = app.find<QDateEdit>(QStringLiteral("dueDate"));
        // A day five days ahead differs from today, so a calendar that merely started at the
        // current date would not pass.
        const QDate day = Clock::now().date().addDays(5);
        invoiceDate->setDate(day);
        QCalendarWidget *calendar = due->calendarWidget();
        // The first round leaves the due date unset, the second sets it three days after the
        // invoice date. The earliest day offered must be the same in both.
        for (const bool set : {false, true}) {
            if (set)
                due->setDate(day.addDays(3));
            const QDate before = due->date();
            QTest::mouseClick(due, Qt::LeftButton, {}, QPoint(due->width() - 8, due->height() / 2)); // its arrow
            QVERIFY(app.waitFor([&] { return calendar->isVisible(); }));
            QCOMPARE(calendar->minimumDate(), day);
            // Opening the calendar must not pick a day by itself. The date is compared with the
            // one read before the click.
            QCOMPARE(due->date(), before);
            // The words "Not set" must show exactly while no due date has been chosen: true in the
            // first round, false in the second.
            QCOMPARE(due->text() == QStringLiteral("Not set"), !set);
            // The calendar stands in a popup window of its own. It is closed here so that the
            // click of the next round opens it afresh.
            calendar->window()->close();
            app.settle();
        }
    }

    // A 429 says when to try again and keeps Save off for that wait: a
    // press 19 s into a 30 s wait sends nothing, one after it does.
    void saveWaitsOutTheRateLimit()
    {
        AppHarness app({1100, 900});
        app.signIn(BusinessKind::Gym);
        // This answer lets the form finish loading its header; without it the wait below would
        // depend on how a failed load ends.
        app.server().on("POST", "/institute/get_user_data1",
                        ScriptedServer::json(200, R"({"success":true,"company_name":"Iron Pulse Fitness"})"));
        // The refusal is scripted once and stays in place, so the press after the wait gets it
        // too. What counts then is that a request was sent at all.
        app.server().on("POST", "/institute/create_invoice1",
                        ScriptedServer::json(429, R"({"success":false,"error":"Too many invoices.","retryAfter":30})"));
        auto *screen = static_cast<CreateInvoiceScreen *>(app.open(QStringLiteral("CreateInvoiceScreen"), BusinessKind::Gym));
        QVERIFY(app.waitFor([&] { return !screen->isLoadingInstitute(); }));
        app.type(QStringLiteral("customerName"), QStringLiteral("Asha Rao"));
        app.type(QStringLiteral("description0"), QStringLiteral("Monthly plan"));
        app.type(QStringLiteral("rate0"), QStringLiteral("100"));
        auto *save = app.find<QWidget>(QStringLiteral("saveInvoice"));
        QVERIFY(app.click(save));
        // Besides the request having arrived, its answer must have been handled, or the message
        // and the block on Save would not be there yet.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/create_invoice1").size() == 1 && !screen->isSaving(); }));
        // The text joins the back end's own error with the seconds given in retryAfter.
        QCOMPARE(app.snack(), QStringLiteral("Too many invoices. Try again in 30s."));
        app.advance(19000);
        QVERIFY(!save->isEnabled());
        app.click(save);
        // The direct call goes round the disabled button, so this also shows that save() itself
        // refuses during the wait.
        screen->save();
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/create_invoice1").size(), 1);
        // 19 s and 11.5 s make 30.5 s, just past the 30 s asked for.
        app.advance(11500);
        QVERIFY(app.waitFor([&] { return save->isEnabled(); }));
        QVERIFY(app.click(save));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/create_invoice1").size() == 2; }));
    }

    void fieldsCheckedBeforeAnythingIsSent()
    {
        AppHarness app({1100, 900}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Library);
        auto *screen = static_cast<CreateInvoiceScreen *>(app.open(QStringLiteral("CreateInvoiceScreen"), BusinessKind::Library));
        QVERIFY(app.waitFor([&] { return !screen->isLoadingInstitute(); }));
        // Three fields are made wrong on purpose and the name is left empty, so that one press on
        // Save has several errors to show at the same time.
        app.type(QStringLiteral("customerEmail"), QStringLiteral("not-an-address"));
        app.find<QLineEdit>(QStringLiteral("quantity0"))->clear();
        app.type(QStringLiteral("rate0"), QStringLiteral("100"));
        app.type(QStringLiteral("paid"), QStringLiteral("100.01"));
        // save() is called directly, so the checks have to stand inside it and not only behind the
        // button.
        screen->save();
        app.settle();
        QCOMPARE(app.snack(), QStringLiteral("Please fix the highlighted fields"));
        QCOMPARE(app.find<QLabel>(QStringLiteral("customerNameError"))->text(), QStringLiteral("Name is required"));
        // The words alone are not enough: the label must also be visible to a person looking at
        // the window.
        VERIFY_SEEN(app.find<QLabel>(QStringLiteral("customerNameError")));
        QCOMPARE(app.find<QLabel>(QStringLiteral("quantityError"))->text(), QStringLiteral("Must be > 0"));
        // Lower down the form the bar may cover it for its 4 s; in view once it has gone.
        {
            // The 5 s allowed are longer than the bar stays, and unseenSoon() returns the reason
            // when the label is still out of sight, or an empty string.
            const QString why = AppHarness::unseenSoon(app.find<QLabel>(QStringLiteral("quantityError")), 5000);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        // Twenty digits are too large, not nothing.
        app.type(QStringLiteral("quantity0"), QStringLiteral("99999999999999999999"));
        // The second press checks the fields afresh: the quantity's message changes, while the
        // e-mail, not touched since, keeps its own.
        screen->save();
        app.settle();
        QCOMPARE(app.find<QLabel>(QStringLiteral("quantityError"))->text(), QStringLiteral("Too large"));
        QCOMPARE(app.find<QLabel>(QStringLiteral("customerEmailError"))->text(), QStringLiteral("Enter a valid email"));
        VERIFY_SEEN(app.find<QLabel>(QStringLiteral("customerEmailError")));
        QVERIFY(!screen->savedInvoice());
        const auto account = app.standIn().backend->accountByEmail(app.email(BusinessKind::Library));
        QVERIFY(app.standIn().backend->records().list(account->id, tessa::backend::RecordKinds::invoice).isEmpty());
        // Fifty lines at most, one at least.
        for (int i = 1; i < 60; ++i)
            screen->addItem();
        // The loop asks for 59 more lines on top of the first, which would make 60. addItem()
        // stops quietly at 50.
        QCOMPARE(screen->itemCount(), 50);
        QVERIFY(!app.find<QWidget>(QStringLiteral("addItem"))->isEnabled());
        // Taking one line away brings the count below the limit, and the button has to come back.
        screen->removeItem(3);
        QCOMPARE(screen->itemCount(), 49);
        QVERIFY(app.find<QWidget>(QStringLiteral("addItem"))->isEnabled());
    }

    // In a narrow window the summary's four figures go two by two and
    // every amount shows whole; wide again, they stand side by side.
    void summaryFitsANarrowWindow()
    {
        AppHarness app({420, 800}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Gym);
        // The invoices are dated today so that they fall into the period the list opens with.
        const QString today = Clock::now().date().toString(Qt::ISODate);
        // With two units each, the invoices total 27,503.56 and 82,511.58, together 1,10,015.14.
        // Paid are 1,000.50 and 20,000.00, which leaves 89,014.64 pending. Long amounts are chosen
        // because these are the ones a narrow window would cut.
        QVERIFY(addInvoice(app, BusinessKind::Gym, "Asha Rao", today, 1000.5, 13751.78) > 0);
        QVERIFY(addInvoice(app, BusinessKind::Gym, "Ravi Kumar", today, 20000, 41255.79) > 0);
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), BusinessKind::Gym));
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && screen->invoices().size() == 2; }));
        QCOMPARE(screen->summaryShown(), (QStringList{"2", "₹1,10,015.14", "₹21,000.50", "₹89,014.64"}));
        // A figure passes when its label is at least as wide as its text needs and no part of it
        // is covered or outside the view. A missing label counts as a failure.
        const auto wholeAndSeen = [&] {
            for (const char *name : {"summaryInvoices", "summaryBilled", "summaryCollected", "summaryPending"}) {
                const QLabel *value = app.find<QLabel>(QString::fromLatin1(name));
                if (!value || value->width() < value->sizeHint().width() || !Visibility::of(value).whole())
                    return false;
            }
            return true;
        };
        // Layouts settle through the event loop, so the check is repeated until it holds or the
        // wait runs out.
        QVERIFY(app.waitFor(wholeAndSeen));
        const QLabel *billed = app.find<QLabel>(QStringLiteral("summaryBilled"));
        const QLabel *pending = app.find<QLabel>(QStringLiteral("summaryPending"));
        QVERIFY(pending->mapTo(screen, QPoint()).y() > billed->mapTo(screen, QPoint()).y()); // two by two
        app.resize({1100, 800});
        // On one row the two labels share the same top; before the resize pending stood lower than
        // billed.
        QVERIFY(app.waitFor([&] { return pending->mapTo(screen, QPoint()).y() == billed->mapTo(screen, QPoint()).y(); }));
        QVERIFY(wholeAndSeen());
    }

    void listSummarySearchDetailsAndDelete()
    {
        AppHarness app({1100, 900}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Hotel);
        const QString today = Clock::now().date().toString(Qt::ISODate);
        // Each invoice totals 1000. With 400 and 1000 paid, the summary is 2000 billed, 1400
        // collected and 600 pending.
        QVERIFY(addInvoice(app, BusinessKind::Hotel, "Asha Rao", today, 400) > 0);
        QVERIFY(addInvoice(app, BusinessKind::Hotel, "Ravi Kumar", today, 1000) > 0);
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), BusinessKind::Hotel));
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->invoices().size(), 2);
        QCOMPARE(screen->summaryShown(), (QStringList{"2", "₹2,000.00", "₹1,400.00", "₹600.00"}));
        QVERIFY(screen->rangeText().startsWith(QStringLiteral("Showing ")));
        QCOMPARE(screen->years().size(), 6);
        // The search waits for a pause in typing, then asks the back end once.
        QSignalSpy loads(screen, &ViewInvoiceScreen::loaded);
        QTest::keyClicks(screen->searchField(), QStringLiteral("ravi"));
        app.advance(400);
        QCOMPARE(loads.size(), 0);
        // 400 ms after the last key nothing has been asked; another 150 bring it to 550 and past
        // the pause. The four letters together lead to one load.
        app.advance(150);
        QVERIFY(app.waitFor([&] { return loads.size() == 1; }));
        QCOMPARE(screen->invoices().size(), 1);
        QCOMPARE(screen->summaryShown().first(), QStringLiteral("1"));
        // Emptying the field is a search as well: it loads for the second time and brings both
        // invoices back.
        screen->searchField()->clear();
        QVERIFY(app.waitFor([&] { return loads.size() == 2 && screen->invoices().size() == 2; }));
        // Pulling the cards down loads again, and opens no card.
        {
            QWidget *vp = screen->list()->viewport();
            const QPoint from(120, 30);
            // The pull is made of a press, six moves and a release 200 px lower. Moving in steps
            // makes it look like a drag to the list, where a press and release on one spot would
            // be a tap.
            QTest::mousePress(vp, Qt::LeftButton, {}, from);
            for (int i = 1; i <= 6; ++i)
                QTest::mouseMove(vp, from + QPoint(0, 200 * i / 6));
            QTest::mouseRelease(vp, Qt::LeftButton, {}, from + QPoint(0, 200));
            QVERIFY(app.waitFor([&] { return loads.size() == 3; }));
            QVERIFY(!app.find<QWidget>(QStringLiteral("invoiceDetailsPopup")));
        }
        // Details, from a tap on the card.
        const QRect first = screen->list()->visualRect(screen->list()->model()->index(0, 0));
        QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {}, first.topLeft() + QPoint(60, 40));
        QVERIFY(app.waitFor([&] { return app.find<QWidget>(QStringLiteral("invoiceDetailsPopup")) != nullptr; }));
        // Its head: the business over the number, the cross at the right; no Close button at the foot.
        {
            Popup *details = screen->detailsPopup();
            auto *business = details->findChild<QLabel *>(QStringLiteral("detailsBusiness"));
            auto *numberShown = details->findChild<QLabel *>(QStringLiteral("detailsNumber"));
            auto *cross = details->findChild<QWidget *>(QStringLiteral("closeDetails"));
            QVERIFY(business && numberShown && cross);
            QCOMPARE(numberShown->text(), screen->invoices().first().value("invoice_number").toString());
            VERIFY_SEEN(business);
            VERIFY_SEEN(numberShown);
            VERIFY_SEEN(cross);
            // All positions are mapped to the dialog, so that widgets from different layouts
            // inside it can be compared.
            QVERIFY(business->mapTo(details, QPoint()).y() < numberShown->mapTo(details, QPoint()).y());
            QVERIFY(cross->mapTo(details, QPoint()).x() > numberShown->mapTo(details, QPoint()).x() + numberShown->width() / 2);
            QVERIFY(cross->mapTo(details, QPoint()).y() < details->findChild<QWidget *>(QStringLiteral("detailsRows"))->mapTo(details, QPoint()).y());
            // The foot is searched by the text of its buttons, so a Close button under some other
            // object name would be found too.
            for (const QPushButton *b : details->findChildren<QPushButton *>())
                QVERIFY2(b->text() != QLatin1String("Close"), "a Close button at the foot");
            // The dividers under the head and above the totals are drawn, not white gaps.
            const QList<QWidget *> dividers = details->findChildren<QWidget *>(QStringLiteral("divider"));
            QCOMPARE(dividers.size(), 2);
            // The dividers are judged from a picture of the dialog, as a widget can exist with the
            // right size and still paint nothing.
            const QImage shot = details->grab().toImage();
            // On a screen with a scale factor the picture has more pixels than the dialog has
            // units, so each position is multiplied by the ratio before the pixel is read.
            const qreal scale = shot.devicePixelRatio();
            for (QWidget *line : dividers) {
                VERIFY_SEEN(line);
                const QPoint mid = line->mapTo(details, QPoint(line->width() / 2, 0));
                const QColor painted = shot.pixelColor(qRound(mid.x() * scale), qRound(mid.y() * scale));
                // White has a lightness of 255. A value below 245 shows that something darker than
                // the card was drawn there.
                QVERIFY2(painted.lightness() < 245, qPrintable(painted.name()));
            }
        }
        // Its PDF, made from the fetched invoice; the dialog stays open.
        QTemporaryDir dir;
        ScriptedFileSelector files;
        files.saveInto(dir.path());
        QVERIFY(app.click(QStringLiteral("detailsDownload")));
        // The file is looked for by pattern, because the name depends on which invoice the list
        // puts first.
        QVERIFY(app.waitFor([&] { return !QDir(dir.path()).entryList({"Invoice_*.pdf"}).isEmpty(); }));
        // The card stays busy until the whole action is over, so the message is read only after
        // that.
        QVERIFY(app.waitFor([&] { return !screen->isBusy(screen->invoices().first().value("id").toInteger()); }));
        QVERIFY(app.snack().startsWith(QStringLiteral("Saved to ")));
        VERIFY_SNACK_SEEN(app, app.snack()); // a hidden bar reads "… [unseen: …]"
        QVERIFY(app.find<QWidget>(QStringLiteral("invoiceDetailsPopup")));
        // Shared where there is no share sheet (nor a file manager): the
        // message names the copy in Downloads, and sharing again keeps one copy.
        const QString fileName = QDir(dir.path()).entryList({"Invoice_*.pdf"}).value(0);
        const QString kept = QDir(ShareService::downloadsFolder()).filePath(fileName);
        // A copy left from an earlier run would spoil the count of copies below, so it is removed
        // first.
        QFile::remove(kept);
        const QString told = QStringLiteral("Sharing is not available here. Saved to %1; no file manager could be opened to show it.")
                                 .arg(QDir::toNativeSeparators(kept));
        for (int press = 1; press <= 2; ++press) {
            QVERIFY(app.click(QStringLiteral("detailsShare")));
            // snacks() keeps the messages shown so far, so the second press must add the same text
            // once more: one after the first press, two after the second.
            QVERIFY(app.waitFor([&] { return app.snacks().count(told) == press; }));
            VERIFY_SNACK_SEEN(app, told);
        }
        const QString stem = QFileInfo(fileName).completeBaseName();
        // The pattern with the star would also match a second copy saved under a numbered name,
        // and the list must hold the one file.
        QCOMPARE(QDir(ShareService::downloadsFolder()).entryList({stem + "*"}), QStringList{fileName});
        QFile copy(kept);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(pdfText(copy.readAll()).contains(QStringLiteral("INVOICE")));
        copy.close();
        // The Downloads folder is not a temporary one, so the test takes its copy away again.
        QFile::remove(kept);
        app.click(QStringLiteral("closeDetails"));
        QVERIFY(app.waitFor([&] { return app.find<QWidget>(QStringLiteral("invoiceDetailsPopup")) == nullptr; }));
        // Delete, confirmed, with the restore date.
        const QString number = screen->invoices().first().value("invoice_number").toString();
        const QString customer = screen->invoices().first().value("customer_name").toString();
        screen->act(0, ViewInvoiceScreen::Action::Delete);
        QVERIFY(app.find<QWidget>(QStringLiteral("confirmDeletePopup")));
        {
            // The line in plain weight; Cancel and Delete in equal halves, Delete with its bin.
            auto *confirm = app.find<Popup>(QStringLiteral("confirmDeletePopup"));
            const QString line = number + " for " + customer + " will be removed from your list.";
            QLabel *said = nullptr;
            // The line has no object name to look for, so it is found by its exact wording; when
            // it is missing, the failure prints the texts the dialog does hold.
            for (QLabel *l : confirm->findChildren<QLabel *>())
                if (l->text() == line)
                    said = l;
            QVERIFY2(said, qPrintable(confirm->texts().join('|')));
            VERIFY_SEEN(said);
            QVERIFY(!said->font().bold());
            // The title, that line and the notice, nothing else between them (no name quoted again).
            QStringList words;
            // Collecting the visible labels and comparing the whole list catches an extra line as
            // well as a missing one.
            for (QLabel *l : confirm->findChildren<QLabel *>())
                if (l->isVisible() && !l->text().isEmpty())
                    words << l->text();
            QCOMPARE(words, (QStringList{"Delete invoice?", line,
                                         "You can restore this data within 30 days. After that, it will be permanently deleted. "
                                         "Restore via Customer Support → Deleted Data."}));
            auto *remove = app.find<QPushButton>(QStringLiteral("confirmDeleteButton"));
            QPushButton *cancel = nullptr;
            // The button is searched by its caption, since this dialog gives the test no name for
            // it.
            for (QPushButton *b : confirm->findChildren<QPushButton *>())
                if (b->text() == QLatin1String("Cancel"))
                    cancel = b;
            QVERIFY(cancel);
            QVERIFY(!remove->icon().isNull());
            QCOMPARE(remove->width(), cancel->width());
        }
        app.click(QStringLiteral("confirmDeleteButton"));
        QVERIFY(app.waitFor([&] { return app.find<QWidget>(QStringLiteral("invoiceDeletedPopup")) != nullptr; }));
        // The wait dialog must have closed by the time the notice opens, so the two are not
        // stacked.
        QVERIFY(!app.find<QWidget>(QStringLiteral("deletingInvoice")));
        // The date is worked out from the app's clock, the same source the screen runs on, and 30
        // days are added.
        const QString restore = Clock::now().date().addDays(30).toString(QStringLiteral("dd-MM-yyyy"));
        auto *deleted = app.find<Popup>(QStringLiteral("invoiceDeletedPopup"));
        const QStringList note = deleted->texts();
        // One notice: the info mark and its heading, the three lines under them.
        const QList<QLabel *> boxes = deleted->findChildren<QLabel *>(QStringLiteral("noteBox"));
        QCOMPARE(boxes.size(), 1);
        VERIFY_SEEN(boxes.first());
        QVERIFY(boxes.first()->findChild<QLabel *>(QStringLiteral("noteMark")));
        QCOMPARE(boxes.first()->findChild<QLabel *>(QStringLiteral("noteLead"))->text(), QStringLiteral("Restore Available"));
        // The label holds its three sentences as one text with line breaks; splitting it checks
        // their order as well as their words.
        QCOMPARE(boxes.first()->findChild<QLabel *>(QStringLiteral("noteRest"))->text().split('\n'),
                 (QStringList{QStringLiteral("You can restore this data within 30 days. Restore before: ") + restore + ".",
                              "After this period, it will be permanently deleted.",
                              "Restoration can be performed via the \"Deleted Data\" section in Customer Support."}));
        // The notice as narrow as the confirmation (its lines wrap), OK across it.
        QVERIFY2(boxes.first()->width() <= 460, qPrintable(QString::number(boxes.first()->width())));
        auto *ok = app.find<QPushButton>(QStringLiteral("restoreOk"));
        // The button spans the notice's width, with 2 px allowed for rounding.
        QVERIFY(ok->width() >= boxes.first()->width() - 2);
        QVERIFY2(note.contains(number + " (" + customer + ") has been deleted."), qPrintable(note.join('|')));
        QCOMPARE(screen->invoices().size(), 1);
        QCOMPARE(screen->summaryShown().first(), QStringLiteral("1"));
        // The three loads are the search, the cleared search and the pull. The delete takes the
        // invoice out of the list on the spot and corrects the summary without asking again.
        QCOMPARE(loads.size(), 3); // no reload
        app.click(QStringLiteral("restoreOk"));
        QVERIFY(app.waitFor([&] { return app.find<QWidget>(QStringLiteral("invoiceDeletedPopup")) == nullptr; }));
    }

    // A card's figures stand each under its label, the number above the
    // customer; a date or mode the invoice lacks leaves its cell out. The
    // details show "Payment mode" even when it is empty, and leave out the
    // other rows an invoice does not hold.
    void blankFieldsOnCardsAndInDetails()
    {
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Library);
        // The three invoices cover the cases: the first is complete, the second has a mode of one
        // blank and a balance below zero, and the third has no date or mode and a balance of
        // 0.001.
        app.server().on("POST", "/institute/get_invoices1", ScriptedServer::json(200, R"({"success":true,"invoices":[
            {"id":1,"invoice_number":"INV-0001","customer_name":"Kavya","invoice_date":"2025-03-05","total_amount":100,"amount_paid":0,"balance_due":100,"payment_mode":"UPI"},
            {"id":2,"invoice_number":"INV-0002","customer_name":"Rahul","invoice_date":"2025-03-06","total_amount":100,"amount_paid":100,"balance_due":-20,"payment_mode":" "},
            {"id":3,"invoice_number":"INV-0003","customer_name":"Neha","total_amount":100,"amount_paid":0,"balance_due":0.001}]})"));
        // The details of the third invoice carry a date that its list entry lacks, and again no
        // payment mode.
        app.server().on("POST", "/institute/get_invoice_details1", ScriptedServer::json(200, R"({"success":true,"invoice":{
            "id":3,"invoice_number":"INV-0003","customer_name":"Neha","invoice_date":"2025-03-07","subtotal":100,"total_amount":100,
            "amount_paid":0,"items":[{"description":"Reading room","quantity":1,"unit_price":100,"amount":100}]}})"));
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), BusinessKind::Library));
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->list()->model()->rowCount(), 3);
        // The values are read from the model by role, which shows what a card is given to draw
        // without looking at pixels.
        const auto data = [&](int row, int role) { return screen->list()->model()->index(row, 0).data(role); };
        // Each field is a pair of label and value; joining them with "=" lets a whole card be
        // compared as one list.
        const auto fields = [&](int row) {
            QStringList out;
            for (const QVariant &f : data(row, ListCards::FieldsRole).toList())
                out << f.toStringList().join(QLatin1Char('='));
            return out;
        };
        QCOMPARE(data(0, ListCards::TitleLabelRole).toString(), QStringLiteral("INV-0001"));
        QCOMPARE(data(0, ListCards::TitleRole).toString(), QStringLiteral("Kavya"));
        QCOMPARE(data(0, ListCards::TitleLabelColorRole).value<QColor>(), QColor(0x4F, 0x46, 0xE5));
        QCOMPARE(fields(0), (QStringList{"Date=05 Mar 2025", "Total=₹100.00", "Paid=₹0.00", "Balance=₹100.00", "Mode=UPI"}));
        // The blank mode leaves its cell out, and the balance of -20 is shown as 0.
        QCOMPARE(fields(1), (QStringList{"Date=06 Mar 2025", "Total=₹100.00", "Paid=₹100.00", "Balance=₹0.00"}));
        // With the date missing, the cells begin at Total, so the places of the others move up by
        // one. The colour checks below have to allow for that.
        QCOMPARE(fields(2), (QStringList{"Total=₹100.00", "Paid=₹0.00", "Balance=₹0.00"}));
        // The balance in amber only above 0.001; paid in green.
        const auto ink = [&](int row, int field) {
            return data(row, ListCards::FieldLookRole).toMap().value("colors").toList().value(field).value<QColor>();
        };
        QCOMPARE(ink(0, 3), QColor(0xD9, 0x77, 0x06));
        QCOMPARE(ink(1, 3), QColor(0x1E, 0x1B, 0x4B));
        // Balance is at place 2 on this card and not 3, because the date is left out. At exactly
        // 0.001 it stays in the ordinary ink.
        QCOMPARE(ink(2, 2), QColor(0x1E, 0x1B, 0x4B));
        QCOMPARE(ink(0, 2), QColor(0x05, 0x96, 0x69));

        screen->act(2, ViewInvoiceScreen::Action::View);
        QVERIFY(app.waitFor([&] { return screen->detailsPopup() != nullptr; }));
        Popup *details = screen->detailsPopup();
        const QStringList shown = details->texts();
        // texts() lists a row's label and then its value, so the entry after a label is the value
        // to compare.
        QCOMPARE(shown.value(shown.indexOf(QStringLiteral("Bill to")) + 1), QStringLiteral("Neha"));
        // The list entry holds no date, so this one can only come from the fetched details: the
        // dialog is filled from the answer and not from the card.
        QCOMPARE(shown.value(shown.indexOf(QStringLiteral("Invoice date")) + 1), QStringLiteral("07 Mar 2025"));
        for (const char *bare : {"Due date", "Phone", "Email", "Address", "Notes"})
            QVERIFY2(!shown.contains(QLatin1String(bare)), bare);
        // "Payment mode" keeps its row, its value empty (nothing else put in its place).
        QWidget *mode = nullptr;
        for (QWidget *row : details->findChildren<QWidget *>())
            if (row->accessibleName().startsWith(QStringLiteral("Payment mode: ")))
                mode = row;
        QVERIFY(mode);
        VERIFY_SEEN(mode);
        QCOMPARE(mode->findChild<QLabel *>(QStringLiteral("value"))->text(), QString());
        // The item: its description and amount bold, quantity × price under it.
        auto *description = details->findChild<QLabel *>(QStringLiteral("itemDescription"));
        auto *amount = details->findChild<QLabel *>(QStringLiteral("itemAmount"));
        auto *quantity = details->findChild<QLabel *>(QStringLiteral("itemQuantity"));
        QVERIFY(description && amount && quantity);
        QCOMPARE(description->text(), QStringLiteral("Reading room"));
        QCOMPARE(quantity->text(), QStringLiteral("1 × ₹100.00"));
        QCOMPARE(amount->text(), QStringLiteral("₹100.00"));
        // A style sheet's font reaches a label when it is polished, which may not have happened
        // yet. Polishing first makes the bold checks read the final font.
        for (QLabel *l : {description, amount, quantity})
            l->ensurePolished();
        QVERIFY(description->font().bold());
        QVERIFY(amount->font().bold());
        QVERIFY(!quantity->font().bold());
        QVERIFY(quantity->mapTo(details, QPoint()).y() > description->mapTo(details, QPoint()).y());
    }

    // A search that matches nothing shows the empty card's words on a white
    // card, with nothing offering to clear the search.
    void searchWithoutMatchShowsTheEmptyCard()
    {
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_invoices1", ScriptedServer::json(200, R"({"success":true,"invoices":[]})"));
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), BusinessKind::Gym));
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        QSignalSpy loads(screen, &ViewInvoiceScreen::loaded);
        QTest::keyClicks(screen->searchField(), QStringLiteral("zzz"));
        // 550 ms is past the search's pause, so the three keys lead to a single load.
        app.advance(550);
        QVERIFY(app.waitFor([&] { return loads.size() == 1 && !screen->isLoading(); }));
        app.settle();
        auto *title = app.find<QLabel>(QStringLiteral("emptyTitle"));
        QVERIFY(title);
        VERIFY_SEEN(title);
        QVERIFY(title->text().startsWith(QStringLiteral("No invoices for this period")));
        QWidget *card = title->parentWidget();
        // The card is found by walking up from its title, which also proves that the title stands
        // inside it. Reaching the window without a match leaves null and fails the check.
        while (card && card->objectName() != QLatin1String("emptyCard"))
            card = card->parentWidget();
        QVERIFY(card);
        VERIFY_SEEN(card);
        QPushButton *clear = screen->states()->clearButton();
        // There may be no clear button at all, or one that is hidden; both are accepted.
        QVERIFY(!clear || !clear->isVisibleTo(app.window()));
    }

    // On a narrow window the delete's dialogs keep 20 clear of each side,
    // and while the delete runs its wait shows a ring beside its words.
    void deleteDialogsOnANarrowWindow()
    {
        AppHarness app({420, 800});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_invoices1", ScriptedServer::json(200, R"({"success":true,"invoices":[
            {"id":5,"invoice_number":"INV-0005","customer_name":"Aarav Sharma","invoice_date":"2025-03-05","total_amount":1500,"amount_paid":0,"balance_due":1500,"payment_mode":"UPI"}]})"));
        ScriptedServer::Reply removed = ScriptedServer::json(200, R"({"success":true,"restore_before":"2025-04-04"})");
        // Holding the answer keeps the delete running for as long as the test needs to look at the
        // wait dialog.
        removed.held = true;
        app.server().on("POST", "/institute/delete_invoice1", removed);
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), BusinessKind::Gym));
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && screen->invoices().size() == 1; }));
        // Gives an empty string when the dialog keeps its distance, otherwise a sentence with the
        // distances found, which the caller prints as the reason for the failure.
        const auto clearOfTheSides = [&](const QString &name) {
            auto *dialog = app.find<Popup>(name);
            if (!dialog)
                return QStringLiteral("%1 not open").arg(name);
            app.settle();
            const QRect card(dialog->panel()->mapTo(app.window(), QPoint()), dialog->panel()->size());
            // right() is the last pixel inside the card, hence the 1 taken off: in a window 420
            // wide, a card that ends at pixel 399 leaves 20.
            const int right = app.window()->width() - card.right() - 1;
            return card.left() >= 20 && right >= 20 ? QString() : QStringLiteral("%1: %2 and %3 from the sides").arg(name).arg(card.left()).arg(right);
        };
        screen->act(0, ViewInvoiceScreen::Action::Delete);
        QString off = clearOfTheSides(QStringLiteral("confirmDeletePopup"));
        QVERIFY2(off.isEmpty(), qPrintable(off));
        app.click(QStringLiteral("confirmDeleteButton"));
        QVERIFY(app.waitFor([&] { return app.find<QWidget>(QStringLiteral("deletingInvoice")) != nullptr; }));
        auto *wait = app.find<Popup>(QStringLiteral("deletingInvoice"));
        app.settle();
        auto *ring = wait->findChild<QWidget *>(QStringLiteral("waitRing"));
        QVERIFY(ring);
        VERIFY_SEEN(ring);
        QLabel *words = nullptr;
        // The label is searched by its words and has to be visible, so a hidden one with the same
        // text does not count.
        for (QLabel *l : wait->findChildren<QLabel *>())
            if (l->text() == QLatin1String("Deleting invoice...") && l->isVisible())
                words = l;
        QVERIFY(words);
        VERIFY_SEEN(words);
        // Compared are the middle of the ring's right edge and the middle of the text's left edge.
        // The ring must end before the words begin, and their heights may differ by 4 px.
        const QPoint ringAt = ring->mapTo(wait, QPoint(ring->width(), ring->height() / 2));
        const QPoint wordsAt = words->mapTo(wait, QPoint(0, words->height() / 2));
        QVERIFY(ringAt.x() <= wordsAt.x());
        QVERIFY(qAbs(ringAt.y() - wordsAt.y()) <= 4);
        // From here the delete can finish. release() is checked, so a request that was not waiting
        // at this point fails the test here.
        QVERIFY(app.server().release(QStringLiteral("/institute/delete_invoice1")));
        QVERIFY(app.waitFor([&] { return app.find<QWidget>(QStringLiteral("invoiceDeletedPopup")) != nullptr; }));
        QVERIFY(!app.find<QWidget>(QStringLiteral("deletingInvoice")));
        off = clearOfTheSides(QStringLiteral("invoiceDeletedPopup"));
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    // At 1366 the page's column is 900 wide and centred. A card's four
    // actions are icons at its right end, each saying its name as a
    // tooltip; while the invoice is busy one ring turns in their place and
    // a tap on where they were does nothing.
    void cardActionsStandAsIconsAtTheEnd()
    {
        AppHarness app({1366, 900});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_invoices1", ScriptedServer::json(200, R"({"success":true,"invoices":[
            {"id":5,"invoice_number":"INV-0005","customer_name":"Aarav Sharma","invoice_date":"2025-03-05","total_amount":1500,"amount_paid":0,"balance_due":1500,"payment_mode":"UPI"}]})"));
        // The details never come: the card stays busy.
        app.server().on("POST", "/institute/get_invoice_details1", [](const ScriptedServer::Request &) {
            // The reply is marked silent inside the handler, so the request arrives and is counted
            // but gets no answer.
            ScriptedServer::Reply reply = ScriptedServer::json(200, "{}");
            reply.silent = true;
            return reply;
        });
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), BusinessKind::Gym));
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && screen->invoices().size() == 1; }));
        QListView *list = screen->list();
        app.settle();
        const QRect column(list->mapTo(screen, QPoint()), list->size());
        // The lower limit makes sure that the column uses the width on offer; the upper one leaves
        // room for margins and a scroll bar within the 900.
        QVERIFY2(column.width() <= 900 && column.width() > 800, qPrintable(QString::number(column.width())));
        // 20 px are allowed off the centre, as a scroll bar at one side can shift the column.
        QVERIFY(qAbs(column.center().x() - screen->width() / 2) <= 20);
        auto *field = screen->searchField();
        QVERIFY(column.left() - 40 <= field->mapTo(screen, QPoint()).x() && field->width() <= 900);

        // The delegate that knows the buttons belongs to the cards' own list type, so the general
        // view is cast and the cast is checked.
        auto *cards = qobject_cast<ListCards::List *>(list);
        QVERIFY(cards);
        const QModelIndex index = list->model()->index(0, 0);
        const QRect cell = list->visualRect(index);
        // Where each button stands, found as a tap finds it.
        const auto where = [&] {
            QMap<QString, QPoint> out;
            QStyleOptionViewItem option;
            option.rect = list->visualRect(index);
            // The card is scanned in steps of 2 px and buttonAt() is asked at each point. The
            // first hit for a key is near that button's upper edge, and 6 px are added both ways
            // to land inside it. Scanning spares the test any knowledge of the delegate's layout.
            for (int y = option.rect.top(); y <= option.rect.bottom(); y += 2)
                for (int x = option.rect.left(); x <= option.rect.right(); x += 2) {
                    const QString key = cards->delegate()->buttonAt(option, index, QPointF(x, y));
                    if (!key.isEmpty() && !out.contains(key))
                        out.insert(key, QPoint(x + 6, y + 6));
                }
            return out;
        };
        const QMap<QString, QPoint> at = where();
        // QMap sorts its keys, so this list is alphabetical and says nothing of the order on
        // screen; the next check compares the positions.
        QCOMPARE(at.keys(), (QStringList{"delete", "download", "share", "view"}));
        QVERIFY(at["view"].x() < at["download"].x() && at["download"].x() < at["share"].x() && at["share"].x() < at["delete"].x());
        QVERIFY(at["view"].x() > cell.left() + cell.width() * 3 / 4); // at the right end, not across the card
        const QMap<QString, QString> tips{{"view", "View"}, {"download", "Download PDF"}, {"share", "Share"}, {"delete", "Delete"}};
        for (auto it = tips.cbegin(); it != tips.cend(); ++it) {
            // The tooltip event is sent straight to the viewport, which avoids hovering and
            // waiting for the tooltip's delay.
            QHelpEvent help(QEvent::ToolTip, at[it.key()], list->viewport()->mapToGlobal(at[it.key()]));
            QApplication::sendEvent(list->viewport(), &help);
            QCOMPARE(QToolTip::text(), it.value());
        }
        // The bin's red shows at the end while idle; busy, the ring's indigo in its place and no red.
        const auto painted = [&] {
            // The delegate paints one card into a picture of its own, on white and from the
            // corner. Nothing else in the window can add colour to it.
            QImage image(cell.size(), QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter p(&image);
            QStyleOptionViewItem option;
            option.rect = QRect(QPoint(), cell.size());
            // The option is built by hand, so the list's font has to be passed on, or the card
            // would be laid out with another one.
            option.font = list->font();
            cards->delegate()->paint(&p, option, index);
            p.end();
            return image;
        };
        const auto count = [](const QImage &image, const QColor &ink, const QRect &area) {
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // The sum of the three channel differences is compared with 60, and the result
                    // adds 1 or 0. The margin lets the softened edges of an icon count along with
                    // its full colour.
                    n += qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green()) + qAbs(c.blue() - ink.blue()) < 60;
                }
            return n;
        };
        // The area runs from 20 px before the first icon to 20 px past the last, moved into the
        // picture's coordinates. Colours elsewhere on the card do not enter the count.
        const QRect end = QRect(at["view"] - cell.topLeft() - QPoint(20, 20), at["delete"] - cell.topLeft() + QPoint(20, 20));
        const QColor red(0xE1, 0x1D, 0x48), indigo(0x4F, 0x46, 0xE5);
        // The idle card is measured first, since the tap below puts it into the busy state for the
        // rest of the test. Without red here, finding none later would prove nothing.
        const int idleRed = count(painted(), red, end);
        QVERIFY(idleRed > 20);
        // The places found while idle are used for the taps, because the icons can no longer be
        // found once the ring has replaced them.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at["view"]);
        QVERIFY(app.waitFor([&] { return screen->isBusy(5); }));
        const QImage busy = painted();
        QCOMPARE(count(busy, red, end), 0);
        QVERIFY(count(busy, indigo, end) > 20);
        QCOMPARE(where().keys(), QStringList{"busy"}); // every place says busy
        // A tap on Delete while busy asks nothing.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at["delete"]);
        app.settle();
        QVERIFY(!app.find<QWidget>(QStringLiteral("confirmDeletePopup")));
        // The single request is the one from the first tap.
        QCOMPARE(app.server().requestsTo(QStringLiteral("/institute/get_invoice_details1")).size(), 1);
        // Narrow, the figures wrap and the card grows with them: its ring stays inside it.
        app.resize({560, 900});
        QVERIFY(app.waitFor([&] { return list->visualRect(index).height() > cell.height(); }));
        // value() gives a null point when no place reports busy, and the next line checks for that
        // before the position is used.
        const QPoint ring = where().value(QStringLiteral("busy"));
        QVERIFY(!ring.isNull());
        // The point lies 6 px inside the ring's top, so the 8 px left below it show that the ring
        // sits within the taller card.
        QVERIFY(list->visualRect(index).bottom() - ring.y() >= 8);
    }

    // The demo invoices suit their business: the gym's bill its members and
    // a firm for training, never the others' customers or lines.
    void demoInvoicesSuitTheirBusiness_data()
    {
        // The last column says whether the kind is the gym, which decides which way round the
        // names are checked.
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("gym");
        QTest::newRow("gym") << BusinessKind::Gym << QStringLiteral("gym") << true;
        QTest::newRow("library") << BusinessKind::Library << QStringLiteral("library") << false;
    }
    void demoInvoicesSuitTheirBusiness()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, category);
        QFETCH(bool, gym);
        AppHarness app({800, 600}, AppHarness::Backend::StandIn);
        app.signIn(kind);
        auto &backend = *app.standIn().backend;
        const auto account = backend.accountByEmail(app.email(kind));
        QVERIFY(account);
        // The seed repeats the signed-in account's e-mail and company, so the demo invoices are
        // made for that same business.
        NewAccount seed;
        seed.email = account->email;
        seed.category = category;
        seed.companyName = account->companyName;
        // A fixed day keeps the demo data the same whenever the test runs.
        QVERIFY(addDemoInvoices(backend.records(), account->id, seed, QDate(2025, 3, 10)));
        QVERIFY(addDemoDashboardRecords(backend.records(), account->id, category, QDate(2025, 3, 10)));
        const QSet<QString> othersCustomers{"Kavya Menon", "Rahul Verma", "Sunrise Traders", "Neha Kapoor", "Green Leaf Cafe"};
        const QSet<QString> othersLines{"Monthly plan", "Personal sessions", "Study material kit", "Registration", "Locker rent",
                                        "Workshop seat", "Late fee", "Printed notes", "Annual plan", "Group workshop"};
        const QList<Record> invoices = backend.records().list(account->id, tessa::backend::RecordKinds::invoice);
        // Both demo calls have run by now, so the 14 invoices are what they leave together.
        QCOMPARE(invoices.size(), 14);
        for (const Record &r : invoices) {
            const QString customer = r.data.value("customer_name").toString();
            // One comparison serves both kinds. For the gym, a customer from the list gives true
            // != true and fails; for the library, a customer outside it gives false != false and
            // fails.
            QVERIFY2(othersCustomers.contains(customer) != gym, qPrintable(customer));
            for (const QJsonValue &item : r.data.value("items").toArray()) {
                const QString line = item.toObject().value("description").toString();
                QVERIFY2(othersLines.contains(line) != gym, qPrintable(line));
            }
        }
    }

    // The details' Download and Share run one at a time: the running one
    // turns its ring, the other takes no taps, the card behind is busy; both
    // come back once the save dialog is answered. A long invoice scrolls
    // with its amounts clear of the scroll bar.
    void detailsActionsOneAtATimeAndClearOfTheBar()
    {
        // The window is kept low so that thirty lines cannot fit and the rows must scroll.
        AppHarness app({1000, 620});
        app.signIn(BusinessKind::Institute);
        app.server().on("POST", "/institute/get_invoices1", ScriptedServer::json(200, R"({"success":true,"invoices":[
            {"id":9,"invoice_number":"INV-0009","customer_name":"Meera","invoice_date":"2025-03-05","total_amount":3000,"amount_paid":0,"balance_due":3000}]})"));
        QJsonArray items;
        for (int i = 0; i < 30; ++i)
            items.append(QJsonObject{{"description", QStringLiteral("Line %1").arg(i + 1)}, {"quantity", 1}, {"unit_price", 100}, {"amount", 100}});
        const QJsonObject invoice{{"id", 9}, {"invoice_number", "INV-0009"}, {"customer_name", "Meera"}, {"invoice_date", "2025-03-05"},
                                  {"payment_mode", "Cash"}, {"subtotal", 3000}, {"total_amount", 3000}, {"amount_paid", 0}, {"items", items}};
        app.server().on("POST", "/institute/get_invoice_details1",
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"invoice", invoice}}).toJson()));
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), BusinessKind::Institute));
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && screen->invoices().size() == 1; }));
        screen->act(0, ViewInvoiceScreen::Action::View);
        QVERIFY(app.waitFor([&] { return screen->detailsPopup() != nullptr; }));
        Popup *details = screen->detailsPopup();
        app.settle();

        auto *scroll = details->findChild<QScrollArea *>();
        // The scroll bar has to be showing, or the distances measured below would mean nothing.
        QVERIFY(scroll && scroll->verticalScrollBar()->isVisible());
        const int bar = scroll->verticalScrollBar()->mapTo(details, QPoint()).x();
        const QList<QLabel *> amounts = details->findChildren<QLabel *>(QStringLiteral("itemAmount"));
        QCOMPARE(amounts.size(), 30);
        // The amounts of the items and the values of the rows are checked together, each for a gap
        // of at least 8 px before the bar.
        for (QLabel *value : amounts + details->findChildren<QLabel *>(QStringLiteral("value"))) {
            const int right = value->mapTo(details, QPoint(value->width(), 0)).x();
            QVERIFY2(right <= bar - 8, qPrintable(QStringLiteral("%1 ends at %2, the bar at %3").arg(value->text()).arg(right).arg(bar)));
        }

        ScriptedFileSelector files; // no answer yet: the save dialog stays open
        auto *download = details->findChild<GlassButton *>(QStringLiteral("detailsDownload"));
        auto *share = details->findChild<GlassButton *>(QStringLiteral("detailsShare"));
        QVERIFY(download && share);
        // Both buttons must take taps at the start; otherwise the refusals below could have
        // another cause.
        QVERIFY(download->reactsToTaps() && share->reactsToTaps());
        QVERIFY(app.click(download));
        QVERIFY(app.waitFor([&] { return files.open() == 1; }));
        QVERIFY(download->params().isLoading);
        QVERIFY(!share->params().isLoading);
        // The running button refuses taps as well as the waiting one. They differ in looks: one
        // turns its ring, the other fades.
        QVERIFY(!share->reactsToTaps() && !download->reactsToTaps());
        QVERIFY(share->paintOpacity() < 1);
        QVERIFY(screen->isBusy(9));
        // click() succeeds because the button is there to be pressed. That the press has no effect
        // shows in the count of dialogs asked for.
        QVERIFY(app.click(share));
        app.settle();
        QCOMPARE(files.asked.size(), 1); // the tap on Share did nothing
        QTemporaryDir dir;
        // Answering the dialog lets the download go on to its end, and this is what frees the
        // buttons and the card.
        files.answer(dir.filePath(QStringLiteral("i.pdf")));
        QVERIFY(app.waitFor([&] { return !screen->isBusy(9); }));
        QVERIFY(!download->params().isLoading);
        QVERIFY(download->reactsToTaps() && share->reactsToTaps());
        QVERIFY(screen->detailsPopup()); // the dialog stays open
    }

    // The details' head and buttons stay where they are while only the rows
    // scroll between them; the dialog keeps 24 from the window's top and
    // bottom and is at most 720 high.
    void detailsHeadAndButtonsStayWhileTheRowsScroll_data()
    {
        // The two sizes reach different limits. In a window 560 high, the margins of 24 leave 512
        // for the dialog; at 1000 they would leave 952, and the 720 applies.
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        QTest::newRow("gym short") << BusinessKind::Gym << QSize(1000, 560);
        QTest::newRow("library tall") << BusinessKind::Library << QSize(1366, 1000);
    }
    void detailsHeadAndButtonsStayWhileTheRowsScroll()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        AppHarness app(size);
        // Thirty lines overflow the dialog in both sizes, so there is something to scroll in each.
        app.server().on("POST", "/institute/get_invoice_details1", ScriptedServer::json(200, detailsAnswer(30)));
        ViewInvoiceScreen *screen = openOneListed(app, kind);
        QVERIFY(screen);
        screen->act(0, ViewInvoiceScreen::Action::View);
        QVERIFY(app.waitFor([&] { return screen->detailsPopup() != nullptr; }));
        Popup *details = screen->detailsPopup();
        app.settle();
        const QRect card(details->panel()->mapTo(app.window(), QPoint()), details->panel()->size());
        // bottom() is the last pixel inside the card, so 1 is taken off to get the free space
        // under it.
        QVERIFY2(card.height() <= 720 && card.top() >= 24 && app.window()->height() - card.bottom() - 1 >= 24,
                 qPrintable(QStringLiteral("%1 high at %2").arg(card.height()).arg(card.top())));
        QVERIFY(card.width() <= 640);
        auto *scroll = details->findChild<QScrollArea *>();
        QVERIFY(scroll && scroll->verticalScrollBar()->isVisible());
        QWidget *head = details->findChild<QWidget *>(QStringLiteral("detailsHead"));
        QWidget *download = details->findChild<QWidget *>(QStringLiteral("detailsDownload"));
        QWidget *share = details->findChild<QWidget *>(QStringLiteral("detailsShare"));
        QVERIFY(head && download && share);
        QVERIFY(scroll->isAncestorOf(details->findChild<QWidget *>(QStringLiteral("detailsRows"))));
        // The places of the head and the button are noted before scrolling and compared with the
        // ones after it.
        const QPoint headAt = head->mapTo(app.window(), QPoint());
        const QPoint downloadAt = download->mapTo(app.window(), QPoint());
        QWidget *balance = detailsRow(details, QStringLiteral("Balance due"));
        QVERIFY(balance);
        QVERIFY(!AppHarness::unseen(balance).isEmpty()); // below, until the rows scroll
        // Jumping to the end brings the last rows up, the balance among them.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        app.settle();
        VERIFY_SEEN(balance);
        for (QWidget *w : {head, download, share}) {
            // Not lying inside the scroll area is what keeps these three in place; the comparison
            // of positions below confirms it.
            QVERIFY(!scroll->isAncestorOf(w));
            VERIFY_SEEN(w);
        }
        QCOMPARE(head->mapTo(app.window(), QPoint()), headAt);
        QCOMPARE(download->mapTo(app.window(), QPoint()), downloadAt);
        // Head and button must also lie within the card. The 1 makes up for bottom() being the
        // last pixel and not the edge after it.
        QVERIFY(card.top() < headAt.y() && downloadAt.y() + download->height() <= card.bottom() + 1);
    }

    // A row's label is grey, medium or (bold rows) bold; its value 14 px
    // semi-bold, or 16 px heavy on a bold row, in its own colour or ink.
    void detailsRowsLook_data()
    {
        // The font weights are kept as plain numbers, so the table needs no column type of its own
        // and a failure prints both values.
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("labelWeight");
        QTest::addColumn<int>("valuePx");
        QTest::addColumn<int>("valueWeight");
        QTest::addColumn<QColor>("valueInk");
        // The four rows pair the two styles with and without a colour of their own, so a mix-up
        // between weight and colour shows up.
        QTest::newRow("plain") << "Payment mode" << int(QFont::Medium) << 14 << int(QFont::DemiBold) << QColor(0x1E, 0x1B, 0x4B);
        QTest::newRow("plain coloured") << "Paid" << int(QFont::Medium) << 14 << int(QFont::DemiBold) << QColor(0x05, 0x96, 0x69);
        QTest::newRow("bold") << "Bill to" << int(QFont::Bold) << 16 << int(QFont::Black) << QColor(0x1E, 0x1B, 0x4B);
        QTest::newRow("bold coloured") << "Total" << int(QFont::Bold) << 16 << int(QFont::Black) << QColor(0x4F, 0x46, 0xE5);
    }
    void detailsRowsLook()
    {
        QFETCH(QString, label);
        QFETCH(int, labelWeight);
        QFETCH(int, valuePx);
        QFETCH(int, valueWeight);
        QFETCH(QColor, valueInk);
        AppHarness app({1000, 800});
        app.server().on("POST", "/institute/get_invoice_details1", ScriptedServer::json(200, detailsAnswer(1)));
        ViewInvoiceScreen *screen = openOneListed(app, BusinessKind::Gym);
        QVERIFY(screen);
        screen->act(0, ViewInvoiceScreen::Action::View);
        QVERIFY(app.waitFor([&] { return screen->detailsPopup() != nullptr; }));
        // The row is picked by its label, and the two labels inside it are then found by object
        // name, which they share with the other rows.
        QWidget *row = detailsRow(screen->detailsPopup(), label);
        QVERIFY(row);
        auto *name = row->findChild<QLabel *>(QStringLiteral("label"));
        auto *value = row->findChild<QLabel *>(QStringLiteral("value"));
        QVERIFY(name && value);
        // Colours are read from the palette, which is where a colour set on the label ends up.
        QCOMPARE(name->palette().color(QPalette::WindowText), Tokens::mutedText);
        QCOMPARE(int(name->font().weight()), labelWeight);
        QCOMPARE(value->font().pixelSize(), valuePx);
        QCOMPARE(int(value->font().weight()), valueWeight);
        QCOMPARE(value->palette().color(QPalette::WindowText), valueInk);
        // The value may carry a vertical alignment too, so only the bit for the right side is
        // tested.
        QVERIFY(value->alignment() & Qt::AlignRight);
    }

    // A details fetch that does not give an invoice says why and opens no
    // dialog; the card takes taps again.
    void detailsFetchFailureOpensNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("error answer") << 404 << QByteArray(R"({"error":"Invoice not found"})") << "Invoice not found";
        // A status of 200 is no success by itself: without an object under "invoice" the fetch
        // counts as failed, and with no words in the answer the message falls back to the status.
        QTest::newRow("no invoice object") << 200 << QByteArray(R"({"success":true})") << "Request failed (HTTP 200)";
        QTest::newRow("invoice not an object") << 200 << QByteArray(R"({"success":true,"invoice":[1]})") << "Request failed (HTTP 200)";
        // When the answer has no "error", its "message" is shown.
        QTest::newRow("refused with message") << 200 << QByteArray(R"({"success":false,"message":"Not yours"})") << "Not yours";
        // With no answer there is no status to name, so the screen uses a sentence of its own.
        QTest::newRow("time-out") << 0 << QByteArray() << "Could not load the invoice. Please try again.";
    }
    void detailsFetchFailureOpensNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        AppHarness app({1000, 800});
        const ScriptedServer::Reply reply = answerOrSilence(status, body);
        app.server().on("POST", "/institute/get_invoice_details1", reply);
        ViewInvoiceScreen *screen = openOneListed(app, BusinessKind::Library);
        QVERIFY(screen);
        screen->act(0, ViewInvoiceScreen::Action::View);
        // The card is busy as soon as act() returns, before the event loop has run; that is what
        // stops a second tap.
        QVERIFY(screen->isBusy(14));
        QVERIFY(app.waitFor([&] { return !screen->isBusy(14); }));
        QCOMPARE(app.snack(), said);
        VERIFY_SNACK_SEEN(app, said);
        QVERIFY(!screen->detailsPopup());
        QCOMPARE(app.top(), static_cast<QWidget *>(screen)); // still the list, not signed out
    }

    // Two quick taps on View ask once and open one dialog.
    void viewTappedTwiceAsksOnce()
    {
        AppHarness app({1000, 800});
        ScriptedServer::Reply held = ScriptedServer::json(200, detailsAnswer(1));
        // The held answer keeps the first request open while the second tap comes.
        held.held = true;
        app.server().on("POST", "/institute/get_invoice_details1", held);
        ViewInvoiceScreen *screen = openOneListed(app, BusinessKind::Gym);
        QVERIFY(screen);
        const QString path = QStringLiteral("/institute/get_invoice_details1");
        screen->act(0, ViewInvoiceScreen::Action::View);
        screen->act(0, ViewInvoiceScreen::Action::View);
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 1; }));
        // A second request would need the event loop to go out. Settling gives it the chance, so
        // the count after it is worth something.
        app.settle();
        QCOMPARE(app.server().requestsTo(path).size(), 1);
        // The request carries the id and nothing else.
        QCOMPARE(app.server().requestsTo(path).first().json(), (QJsonObject{{"id", 14}}));
        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return screen->detailsPopup() != nullptr; }));
        app.settle();
        // After the release both taps have had their effect, and one dialog stands on the screen.
        QCOMPARE(Popup::openOn(screen).size(), 1);
        QCOMPARE(app.server().requestsTo(path).size(), 1);
    }

    // A download or share whose file cannot be kept anywhere says so, in
    // the action's own words, and the card takes taps again.
    void fileActionFailureSaysWhy_data()
    {
        // The action is named by a word and turned into the enum further down.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("download") << "download" << "Could not download the invoice: ";
        QTest::newRow("share") << "share" << "Could not share the invoice: ";
    }
    void fileActionFailureSaysWhy()
    {
        QFETCH(QString, action);
        QFETCH(QString, prefix);
        AppHarness app({1000, 800});
        app.server().on("POST", "/institute/get_invoice_details1", ScriptedServer::json(200, detailsAnswer(1)));
        ViewInvoiceScreen *screen = openOneListed(app, BusinessKind::Gym);
        QVERIFY(screen);
        // Nowhere to write: the chosen file and the home folder (so Downloads) lie under a plain file.
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        // The blocker only has to exist as a plain file. No folder can be made beneath it, so a
        // path that runs through it cannot be written.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", blocker.fileName().toUtf8() + "/home");
        // The guard puts HOME back on any way out, including a QVERIFY that returns early; the
        // tests after this one need the real folder.
        const auto restore = qScopeGuard([&] { qputenv("HOME", home); });
        // This checks the set-up itself: if Downloads could still be created, a share would
        // succeed and the test would say nothing.
        QVERIFY(!QDir().mkpath(ShareService::downloadsFolder()));
        ScriptedFileSelector files;
        // The download gets this path from the dialog, while the share fails on the Downloads
        // folder; both lie under the blocker.
        files.answers = {blocker.fileName() + QStringLiteral("/Invoice.pdf")};
        screen->act(0, action == QLatin1String("download") ? ViewInvoiceScreen::Action::Download : ViewInvoiceScreen::Action::Share);
        QVERIFY(app.waitFor([&] { return !screen->isBusy(14); }));
        const QString said = app.snack();
        // The message must be longer than its prefix, which means that a reason follows it.
        QVERIFY2(said.startsWith(prefix) && said.size() > prefix.size(), qPrintable(said));
        VERIFY_SNACK_SEEN(app, said);
        QVERIFY(!said.contains(QStringLiteral("Saved to")));
    }

    // A delete the back end refuses, or that gets no answer in 30 s, closes
    // the wait, says why and leaves the list as it was.
    void deleteRefusedOrTimedOut_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        QTest::newRow("refused") << 409 << QByteArray(R"({"error":"Invoice is locked"})") << "Invoice is locked";
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false})") << "Request failed (HTTP 200)";
        // The answer has no text, so the general sentence stands in front of the seconds taken
        // from retryAfter.
        QTest::newRow("rate limited") << 429 << QByteArray(R"({"retryAfter":12})") << "Too many requests. Try again in 12s.";
        // Status 0 makes the server keep silent, and the request runs into its own time limit.
        QTest::newRow("time-out") << 0 << QByteArray() << "Error deleting invoice: the request timed out";
    }
    void deleteRefusedOrTimedOut()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        AppHarness app({1000, 800});
        const ScriptedServer::Reply reply = answerOrSilence(status, body);
        app.server().on("POST", "/institute/delete_invoice1", reply);
        ViewInvoiceScreen *screen = openOneListed(app, BusinessKind::Gym);
        QVERIFY(screen);
        const QStringList summary = screen->summaryShown();
        screen->act(0, ViewInvoiceScreen::Action::Delete);
        QVERIFY(app.click(QStringLiteral("confirmDeleteButton")));
        // The wait must first be seen open. The check after it would otherwise pass before the
        // dialog had appeared at all.
        QVERIFY(app.waitFor([&] { return app.find<QWidget>(QStringLiteral("deletingInvoice")) != nullptr; }));
        QVERIFY(app.waitFor([&] { return app.find<QWidget>(QStringLiteral("deletingInvoice")) == nullptr; }));
        QCOMPARE(app.snack(), said);
        VERIFY_SNACK_SEEN(app, said);
        QVERIFY(!app.find<QWidget>(QStringLiteral("invoiceDeletedPopup")));
        QCOMPARE(screen->invoices().size(), 1);
        // The summary is compared with the one noted before the delete, so a figure changed too
        // early would show.
        QCOMPARE(screen->summaryShown(), summary);
        // A failed delete is not sent again by itself.
        QCOMPARE(app.server().requestsTo(QStringLiteral("/institute/delete_invoice1")).size(), 1);
    }

    // The notice after a delete: the invoice's label ("this invoice" with
    // no number), the customer in brackets, and the restore date as the
    // answer gives it (none, a date and time, or a word that is no date).
    void restoreNoticeWords_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("restore");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("restoreLine");
        const QString within = QStringLiteral("You can restore this data within 30 days.");
        // The second column holds raw JSON that is pasted into the answer. Empty leaves the key
        // out, null is the bare word, and a text brings its own quotes.
        QTest::newRow("no restore_before") << "INV-0014" << "" << "INV-0014 (Rahul Verma) has been deleted." << within;
        QTest::newRow("null restore_before") << "INV-0014" << "null" << "INV-0014 (Rahul Verma) has been deleted." << within;
        // The time of day is cut off and the date turned round to day, month and year.
        QTest::newRow("date and time") << "INV-0014" << "\"2025-04-07 10:30:00\"" << "INV-0014 (Rahul Verma) has been deleted."
                                       << within + " Restore before: 07-04-2025.";
        // A word that is no date is passed on as it came.
        QTest::newRow("soon") << "INV-0014" << "\"soon\"" << "INV-0014 (Rahul Verma) has been deleted."
                              << within + " Restore before: soon.";
        // The customer still follows in brackets when the number is missing.
        QTest::newRow("no number") << "" << "" << "this invoice (Rahul Verma) has been deleted." << within;
    }
    void restoreNoticeWords()
    {
        QFETCH(QString, number);
        QFETCH(QString, restore);
        QFETCH(QString, first);
        QFETCH(QString, restoreLine);
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Library);
        const QJsonObject entry{{"id", 14}, {"invoice_number", number}, {"customer_name", "Rahul Verma"}, {"total_amount", 100},
                                {"amount_paid", 0}, {"balance_due", 100}};
        app.server().on("POST", "/institute/get_invoices1",
                        ScriptedServer::json(200, QJsonDocument(QJsonObject{{"success", true}, {"invoices", QJsonArray{entry}}}).toJson()));
        // An empty entry gives an answer without the key, which is a different case from a key
        // holding null.
        const QByteArray answer = restore.isEmpty() ? QByteArray(R"({"success":true})")
                                                    : R"({"success":true,"restore_before":)" + restore.toUtf8() + "}";
        app.server().on("POST", "/institute/delete_invoice1", ScriptedServer::json(200, answer));
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), BusinessKind::Library));
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && screen->invoices().size() == 1; }));
        screen->act(0, ViewInvoiceScreen::Action::Delete);
        QVERIFY(app.click(QStringLiteral("confirmDeleteButton")));
        QVERIFY(app.waitFor([&] { return app.find<QWidget>(QStringLiteral("invoiceDeletedPopup")) != nullptr; }));
        auto *notice = app.find<Popup>(QStringLiteral("invoiceDeletedPopup"));
        QVERIFY2(notice->texts().contains(first), qPrintable(notice->texts().join('|')));
        VERIFY_TEXT_SEEN(notice, first);
        auto *rest = notice->findChild<QLabel *>(QStringLiteral("noteRest"));
        QVERIFY(rest);
        // The first line of the notice is the one that changes with the date.
        QCOMPARE(rest->text().split('\n').value(0), restoreLine);
        // The one invoice listed has been deleted, so the list is left empty.
        QVERIFY(screen->invoices().isEmpty());
    }

    // A failed load of another period, month or search keeps the invoices
    // listed (no error card) and the filter where it was put; the card
    // says nothing until a load fails with nothing listed.
    void failedLoadOfAnotherSelectionKeepsTheInvoices_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("chip") << "chip";
        QTest::newRow("month") << "month";
        QTest::newRow("search") << "search";
    }
    void failedLoadOfAnotherSelectionKeepsTheInvoices()
    {
        QFETCH(QString, change);
        AppHarness app({1000, 800});
        ViewInvoiceScreen *screen = openOneListed(app, BusinessKind::Gym);
        QVERIFY(screen);
        const QStringList summary = screen->summaryShown();
        // The first load has succeeded by now, so the failure scripted here meets the load that
        // the change sets off.
        app.server().on("POST", "/institute/get_invoices1", ScriptedServer::json(500, R"({"error":"Database down"})"));
        QComboBox *month = screen->periodFilter()->monthBox();
        const int monthWas = month->currentIndex();
        if (change == QLatin1String("chip")) {
            screen->setPeriod(QStringLiteral("year"));
        } else if (change == QLatin1String("month")) {
            month->setFocus();
            // From the first month the key goes down, from any other it goes up. The choice
            // changes in every month the clock may show, and no key is pressed against the end of
            // the list.
            QTest::keyClick(month, monthWas == 0 ? Qt::Key_Down : Qt::Key_Up); // as a person picks another month
        } else {
            QTest::keyClicks(screen->searchField(), QStringLiteral("zz"));
            // The return key follows the typing, so the search is asked for by hand here as well
            // as by the pause.
            QTest::keyClick(screen->searchField(), Qt::Key_Return);
        }
        // One request came from opening the screen; the second is the one for the new selection,
        // and its end is awaited next.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(QStringLiteral("/institute/get_invoices1")).size() == 2; }));
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->invoices().size(), 1);
        // The failure is not kept as the screen's error, as that would put the error card in place
        // of the invoices.
        QCOMPARE(screen->error(), QString());
        QVERIFY(screen->states()->showsContent() && screen->list()->isVisible());
        QCOMPARE(screen->summaryShown(), summary);
        // What failed is still said, over the invoices kept.
        VERIFY_SNACK_SEEN(app, QStringLiteral("Database down"));
        // The filter stays on what was chosen.
        if (change == QLatin1String("chip"))
            QCOMPARE(screen->filter(), QStringLiteral("year"));
        else if (change == QLatin1String("month"))
            QCOMPARE(month->currentIndex(), monthWas == 0 ? 1 : monthWas - 1);
        else
            QCOMPARE(screen->searchField()->text(), QStringLiteral("zz"));
    }

    void staleListAnswerDropped()
    {
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Gym);
        // The month's answer never comes in time; the year's comes at once.
        app.server().on("POST", "/institute/get_invoices1", [](const ScriptedServer::Request &r) {
            ScriptedServer::Reply reply = ScriptedServer::json(
                200, R"({"success":true,"invoices":[{"id":7,"invoice_number":"INV-0007","customer_name":"Year","total_amount":10,"amount_paid":0}],"range":{"from":"2025-01-01","to":"2025-12-31"}})");
            if (r.json().value("filter").toString() == QLatin1String("month"))
                reply.silent = true;
            return reply;
        });
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), BusinessKind::Gym));
        app.settle();
        // The month's request is still open at this point, which is the state in which the period
        // is changed.
        QVERIFY(screen->isLoading());
        screen->setPeriod(QStringLiteral("year"));
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->invoices().size(), 1);
        // The month's request ends (its time limit) after the year's answer: nothing changes.
        app.advance(31000);
        app.settle();
        QCOMPARE(screen->error(), QString());
        QCOMPARE(screen->invoices().size(), 1);
        QCOMPARE(screen->filter(), QStringLiteral("year"));
        // The range shown is the one from the year's answer, with its dates written out.
        QCOMPARE(screen->rangeText(), QStringLiteral("Showing 01 Jan 2025 – 31 Dec 2025"));
        const auto requests = app.server().requestsTo(QStringLiteral("/institute/get_invoices1"));
        QCOMPARE(requests.size(), 2);
        const QJsonObject first = requests.first().json();
        // A JSON object gives its keys in sorted order, so this list does not depend on the order
        // they were put in. An extra key would fail it too.
        QCOMPARE(first.keys(), (QStringList{"filter", "month", "search", "year"}));
        QCOMPARE(first.value("month").toInt(), Clock::now().date().month());
        QVERIFY(requests.first().header("authorization").startsWith("Bearer "));
    }

    void failuresAndSessionLoss_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<QString>("shown");
        // An answer of 401 ends the session whatever its body says.
        QTest::newRow("401") << 401 << QByteArray("{}") << true << QString();
        QTest::newRow("403 tokenExpired") << 403 << QByteArray(R"({"tokenExpired":true})") << true << QString();
        // The flag must be the boolean true. As text it does not count, and the answer is treated
        // as an ordinary refusal with its own error.
        QTest::newRow("403 tokenExpired as text") << 403 << QByteArray(R"({"tokenExpired":"true","error":"Forbidden"})")
                                                  << false << QStringLiteral("Forbidden");
        QTest::newRow("500 with error") << 500 << QByteArray(R"({"error":"Database down"})") << false
                                        << QStringLiteral("Database down");
        QTest::newRow("500 empty") << 500 << QByteArray() << false << QStringLiteral("Request failed (HTTP 500)");
        // A null error is passed over and the message behind it is used.
        QTest::newRow("400 message") << 400 << QByteArray(R"({"error":null,"message":"Bad filter"})") << false
                                     << QStringLiteral("Bad filter");
        // The same strictness goes for success: the text "true" is not accepted, so the load fails
        // despite the status 200.
        QTest::newRow("200 success text") << 200 << QByteArray(R"({"success":"true"})") << false
                                          << QStringLiteral("Request failed (HTTP 200)");
    }
    void failuresAndSessionLoss()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, lost);
        QFETCH(QString, shown);
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Gym);
        app.server().on("POST", "/institute/get_invoices1", ScriptedServer::json(status, body));
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), BusinessKind::Gym));
        if (lost) {
            // A depth of 1 means that the login page has replaced the pages before it and nothing
            // is left to go back to.
            QVERIFY(app.waitFor([&] { return app.depth() == 1 && isLogin(app.top()); }));
            QVERIFY(app.snacks().isEmpty());
            // The rest of the test works on the invoice screen, which is no longer open after the
            // session has ended.
            return;
        }
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->error(), shown);
        // Retry is the dialogs' gradient button, indigo to violet, with the refresh icon; the kit's plain one stays hidden.
        GlassButton *retry = screen->retry();
        VERIFY_SEEN(retry);
        QCOMPARE(retry->text(), QStringLiteral("Retry"));
        QCOMPARE(retry->params().icon, Icons::refresh);
        QCOMPARE(retry->params().colors, (QList<QColor>{QColor(0x4F46E5), QColor(0x8B5CF6)}));
        QVERIFY(retry->reactsToTaps());
        // The general list states bring a retry button too. It has to stay hidden, so that the
        // card offers one and not two.
        QVERIFY(screen->states()->retryButton()->isHidden());
        // The failure stands in a white card.
        QWidget *card = retry->parentWidget();
        // The card is reached from the button upwards, which shows at the same time that the
        // button lies inside it.
        while (card && card->objectName() != QLatin1String("emptyCard"))
            card = card->parentWidget();
        QVERIFY(card);
        VERIFY_SEEN(card);
        // Centred in the list's place.
        app.settle();
        // The card's middle is measured inside the area it fills and may be 2 px off half its
        // height, which allows for rounding.
        const int middle = card->mapTo(screen->states(), card->rect().center()).y();
        QVERIFY2(qAbs(middle - screen->states()->height() / 2) <= 2, qPrintable(QString::number(middle)));
        QCOMPARE(app.top(), static_cast<QWidget *>(screen));
        // A tap on it loads again, and what comes now is listed.
        app.server().on("POST", "/institute/get_invoices1",
                        ScriptedServer::json(200, R"({"success":true,"invoices":[{"id":3,"invoice_number":"INV-0003","customer_name":"Asha","total_amount":10,"amount_paid":4}]})"));
        QTest::mouseClick(retry, Qt::LeftButton);
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && screen->invoices().size() == 1; }));
        // The failed load and the one from the tap make two; the tap does not ask twice.
        QCOMPARE(app.server().requestsTo(QStringLiteral("/institute/get_invoices1")).size(), 2);
        QCOMPARE(screen->error(), QString());
        VERIFY_SEEN(screen->list());
    }

    // The list's body, answer by answer held: the first load a centred ring
    // and nothing else; then the summary heading the cards in one scroll
    // (it scrolls away, a pull on it loads again); a reload with invoices
    // listed keeps them, a thin bar running above the summary.
    void bodyWhileLoadingAndListed_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QSize>("size");
        QTest::newRow("gym wide") << BusinessKind::Gym << QSize(1366, 900);
        QTest::newRow("library narrow") << BusinessKind::Library << QSize(420, 800);
    }
    void bodyWhileLoadingAndListed()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QSize, size);
        AppHarness app(size);
        app.signIn(kind);
        QJsonArray many;
        // The numbers are padded to four digits, such as INV-0001 and INV-0012. Twelve cards are
        // more than the taller of the two windows can show.
        for (int i = 1; i <= 12; ++i)
            many.append(QJsonObject{{"id", i}, {"invoice_number", QStringLiteral("INV-%1").arg(i, 4, 10, QLatin1Char('0'))},
                                    {"customer_name", QStringLiteral("Customer %1").arg(i)}, {"invoice_date", "2025-03-05"},
                                    {"total_amount", 100}, {"amount_paid", 40}, {"balance_due", 60},
                                    {"payment_status", "partial"}, {"payment_mode", "Cash"}});
        ScriptedServer::Reply held = ScriptedServer::json(
            200, QJsonDocument(QJsonObject{{"success", true}, {"invoices", many}}).toJson(QJsonDocument::Compact));
        // The held flag applies to each request on this path, so the first load and the later
        // reload both wait for a release of their own.
        held.held = true;
        app.server().on("POST", "/institute/get_invoices1", held);
        const QString path = QStringLiteral("/institute/get_invoices1");
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), kind));
        // The request has to have arrived before anything can be released or said about the
        // loading state.
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 1; }));
        app.settle();
        QVERIFY(screen->isLoading());
        auto *waiting = app.find<QWidget>(QStringLiteral("invoicesLoading"));
        QVERIFY(waiting);
        auto *ring = waiting->findChild<Spinner *>();
        VERIFY_SEEN(ring);
        // Centred in the list's place, with no cards, summary, bar, error or empty card beside it.
        const QPoint middle = ring->mapTo(screen->states(), ring->rect().center());
        // Both axes are checked against the area that the list will fill, with 2 px allowed for
        // rounding.
        QVERIFY2(qAbs(middle.x() - screen->states()->width() / 2) <= 2, qPrintable(QString::number(middle.x())));
        QVERIFY2(qAbs(middle.y() - screen->states()->height() / 2) <= 2, qPrintable(QString::number(middle.y())));
        QVERIFY(!screen->list()->isVisible());
        // The cards for the list may not have been made yet at this point, so a null is as good as
        // a hidden one.
        QVERIFY(!screen->view()->feeCards() || !screen->view()->feeCards()->isVisible());
        QVERIFY(!app.find<QWidget>(QStringLiteral("invoiceSummary"))->isVisible());
        QVERIFY(!screen->reloadBar()->isVisible());
        // The ring is part of the screen's own content, so the list states do not switch to a page
        // of theirs while the first load runs.
        QVERIFY(screen->states()->showsContent());
        QVERIFY(screen->error().isEmpty() && screen->emptyText().isEmpty());

        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && screen->invoices().size() == 12; }));
        QWidget *summary = app.find<QWidget>(QStringLiteral("invoiceSummary"));
        QScrollArea *scroll = screen->listScroll();
        // Summary and cards must lie in the same scroll area; this is what makes them move
        // together further down.
        QVERIFY(scroll && scroll->isAncestorOf(summary) && scroll->isAncestorOf(screen->list()));
        VERIFY_SEEN(summary);
        QVERIFY(!ring->isVisible());
        QVERIFY(!screen->reloadBar()->isVisible());
        // The summary is the list's first item: above the first card, in the same scroll.
        QWidget *inside = scroll->widget();
        // Tops are measured against the scroll area's viewport, so a value of 0 is its visible
        // upper edge and a negative one lies above it.
        const auto topIn = [&](QWidget *w) { return w->mapTo(scroll->viewport(), QPoint()).y(); };
        const int firstCard = screen->list()->mapTo(scroll->viewport(), screen->list()->visualRect(screen->list()->model()->index(0, 0)).topLeft()).y();
        QVERIFY(topIn(summary) < firstCard);
        // The content must be taller than the viewport, or scrolling to the end would move nothing
        // and the next checks would fail for the wrong reason.
        QVERIFY(inside->height() > scroll->viewport()->height()); // twelve cards overflow
        // Scrolled to the end, the summary has gone up out of sight; the filter stays.
        const int filterTop = screen->periodFilter()->mapTo(screen, QPoint()).y();
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        app.settle();
        // The summary is out of sight once its lower edge is at or above the viewport's top.
        QVERIFY(topIn(summary) + summary->height() <= 0);
        QCOMPARE(screen->periodFilter()->mapTo(screen, QPoint()).y(), filterTop);
        // Back at the top, a pull that starts on the summary loads again.
        scroll->verticalScrollBar()->setValue(0);
        app.settle();
        {
            // The drag starts on a label inside the summary and its events are sent to that label.
            // The load that follows shows that the summary passes the gesture on.
            QWidget *on = app.find<QWidget>(QStringLiteral("summaryBilled"));
            const QPoint from = on->rect().center();
            QTest::mousePress(on, Qt::LeftButton, {}, from);
            for (int i = 1; i <= 6; ++i)
                QTest::mouseMove(on, from + QPoint(0, 200 * i / 6));
            QTest::mouseRelease(on, Qt::LeftButton, {}, from + QPoint(0, 200));
        }
        QVERIFY(app.waitFor([&] { return app.server().requestsTo(path).size() == 2; }));
        app.settle();
        // Reloading with invoices listed: they stay, the thin bar runs above the summary, no ring.
        QVERIFY(screen->isLoading());
        VERIFY_SEEN(screen->reloadBar());
        QVERIFY(screen->reloadBar()->height() <= 4);
        // The bar's place is compared while the load is still held, the only time at which it is
        // showing.
        QVERIFY(topIn(screen->reloadBar()) < topIn(summary));
        QVERIFY(summary->isVisible()); // under the pull's ring, which turns until the load ends
        QCOMPARE(screen->invoices().size(), 12);
        QVERIFY(!ring->isVisible());
        // The second release ends the reload, after which the bar has to go and the summary has to
        // be seen in full again.
        QVERIFY(app.server().release(path));
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        QVERIFY(!screen->reloadBar()->isVisible());
        VERIFY_SEEN(summary);
    }

    // A logo that does not come within 10 s: the document is made without it.
    void documentWaitsTenSecondsForTheLogo()
    {
        AppHarness app({800, 600});
        ScriptedServer::Reply silent;
        // The logo's request arrives and gets no answer, as with a server that hangs.
        silent.silent = true;
        app.server().on("GET", "/logo/slow.png", silent);
        InvoiceData d;
        d.invoiceNumber = QStringLiteral("INV-0001");
        d.instituteName = QStringLiteral("Iron Pulse Fitness");
        d.instituteLogoPath = app.server().baseUrl().toString() + QStringLiteral("logo/slow.png");
        QByteArray bytes;
        bool done = false;
        // The coroutine works through the lambda's captures, which live in the lambda object and
        // not in the coroutine. The lambda therefore has a name and stays alive until the work is
        // done; calling a temporary one would leave the captures dangling.
        const auto make = [&]() -> QCoro::Task<> {
            bytes = co_await InvoiceDocument::generate(d);
            done = true;
        };
        // The task is kept in a variable while the clock is moved on, so that the running
        // coroutine is not dropped.
        auto task = make();
        app.advance(9000);
        // After 9 s the document must still be waiting, which shows that the logo is not given up
        // too early.
        QVERIFY(!done);
        // Together 10.5 s have passed, just beyond the limit of ten.
        app.advance(1500);
        QVERIFY(app.waitFor([&] { return done; }, 5000));
        QVERIFY(pdfText(bytes).contains(QStringLiteral("# INV-0001")));
        // One that comes is drawn in the header.
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        ScriptedServer::Reply logo{200, png, "image/png", {}, false};
        app.server().on("GET", "/logo/ok.png", logo);
        d.instituteLogoPath = app.server().baseUrl().toString() + QStringLiteral("logo/ok.png");
        // The flag is still set from the first run. Without this reset the wait below would end at
        // once and the old bytes would be compared.
        done = false;
        auto again = make();
        QVERIFY(app.waitFor([&] { return done; }));
        // pdf() is called directly and fetches nothing, so it gives the same invoice without its
        // logo. The document made with the picture must be the larger one.
        const QByteArray withoutLogo = InvoiceDocument::pdf(d);
        QVERIFY(bytes.size() > withoutLogo.size());
    }

    void fiftyLinesRunToASecondPage()
    {
        InvoiceData d;
        d.invoiceNumber = QStringLiteral("INV-0050");
        d.instituteName = QStringLiteral("Iron Pulse Fitness");
        d.customerName = QStringLiteral("Asha Rao");
        d.invoiceDate = QStringLiteral("2025-03-05");
        d.paymentStatus = QStringLiteral("Paid");
        // The invoice is filled in directly, with no form and no server. Each line shows 1.01 for
        // 1 × 1.005, and fifty of them make the subtotal of 50.50.
        for (int i = 1; i <= 50; ++i)
            d.items.append({QStringLiteral("Line item %1").arg(i), ExactDecimal::parseOr0("1"), ExactDecimal::parseOr0("1.005"),
                            ExactDecimal::parseOr0("1.01")});
        d.subtotal = ExactDecimal::parseOr0("50.50");
        d.totalAmount = d.subtotal;
        d.amountPaid = d.subtotal;
        d.terms = CreateInvoiceScreen::defaultTerms();
        const QString text = pdfText(InvoiceDocument::pdf(d));
        // An empty text means that the PDF could not be read. Checking it here keeps that apart
        // from a line missing in the document.
        QVERIFY(!text.isEmpty());
        // The blank or line break after the number matters: without it, "Line item 1" would also
        // be found in "Line item 10".
        for (int i = 1; i <= 50; ++i)
            QVERIFY2(text.contains(QStringLiteral("Line item %1 ").arg(i)) || text.contains(QStringLiteral("Line item %1\n").arg(i)),
                     qPrintable(QString::number(i)));
        // Both page marks are looked for, as the first already states the count and the second
        // shows that the page was really written.
        QVERIFY(text.contains(QStringLiteral("Page 1/2")));
        QVERIFY(text.contains(QStringLiteral("Page 2/2")));
        // The total and the closing texts come after the items, so finding them shows that the
        // document goes on past the break.
        QVERIFY(text.contains(QStringLiteral("Rs. 50.50")));
        QVERIFY(text.contains(QStringLiteral("TERMS & CONDITIONS")));
        QVERIFY(text.contains(QStringLiteral("This is a computer generated invoice.")));
        // "Paid" in capitals is paid.
        QVERIFY(text.contains(QStringLiteral("PAID")));
        // "PAID" is also part of "UNPAID", so the check above would pass for either word; this one
        // tells them apart.
        QVERIFY(!text.contains(QStringLiteral("UNPAID")));
    }
};

TESSA_TEST_MAIN(TestInvoiceScreens)
#include "test_invoice_screens.moc"
