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
#include "ui/visibility.h"

#include <QBuffer>
#include <QCalendarWidget>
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

#include "business_kind_metatype.h"

using namespace tessa::backend;

namespace {

QString pdfText(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("i.pdf"));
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
    std::optional<QJsonObject> invoice = InvoiceBook::make(*account, form, &error);
    if (!invoice)
        return -1;
    invoice->insert("invoice_number", InvoiceBook::nextNumber(backend.records(), account->id));
    return backend.records().insert(account->id, tessa::backend::RecordKinds::invoice, *invoice).value_or(-1);
}

} // namespace

class TestInvoiceScreens : public QObject
{
    Q_OBJECT
private slots:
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
        QVERIFY(ScreenCatalogue::isBuilt(QStringLiteral("CreateInvoiceScreen"), kind));
        QVERIFY(ScreenCatalogue::isBuilt(QStringLiteral("ViewInvoiceScreen"), kind));
    }

    void invoiceWrittenSavedAndDownloaded()
    {
        AppHarness app({1100, 900}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Gym);
        auto *screen = static_cast<CreateInvoiceScreen *>(app.open(QStringLiteral("CreateInvoiceScreen"), BusinessKind::Gym));
        QVERIFY(app.waitFor([&] { return !screen->isLoadingInstitute(); }));
        QVERIFY(app.find<QLabel>(QStringLiteral("headerName")));
        // A new form: one line, everything 0, no discount or GST row.
        QCOMPARE(screen->itemCount(), 1);
        QVERIFY(!app.find<QWidget>(QStringLiteral("removeItem0"))->isEnabled());
        QCOMPARE(screen->totalsShown().first(), (QPair<QString, QString>{"Subtotal", "₹0.00"}));
        QCOMPARE(screen->totalsShown().size(), 4);
        app.type(QStringLiteral("customerName"), QStringLiteral("Asha Rao"));
        app.type(QStringLiteral("customerPhone"), QStringLiteral("(98) 765-43"));
        QCOMPARE(app.find<QLineEdit>(QStringLiteral("customerPhone"))->text(), QStringLiteral("98 765-43"));
        app.type(QStringLiteral("description0"), QStringLiteral("Monthly plan"));
        app.find<QLineEdit>(QStringLiteral("quantity0"))->clear();
        app.type(QStringLiteral("quantity0"), QStringLiteral("3"));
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
        const QList<QPair<QString, QString>> expected{{"Subtotal", "₹120.99"}, {"Discount", "- ₹5.00"},
                                                      {"GST (18%)", "₹20.88"},   {"Total", "₹136.87"},
                                                      {"Paid", "₹50.00"},        {"Balance due", "₹86.87"}};
        QCOMPARE(screen->totalsShown(), expected);
        // Every number goes as the back end reads it: a decimal, whole ones with ".0".
        const QByteArray sent = Calls::request(InvoiceCalls::create, screen->body()).json.value_or(QByteArray());
        for (const char *part : {R"("quantity":3.0,"unit_price":33.33})", R"("quantity":2.0,"unit_price":10.5})",
                                 R"("discount_amount":5.0,"tax_percent":18.0,"amount_paid":50.0,)"})
            QVERIFY2(sent.contains(part), sent.constData());
        screen->save();
        QVERIFY(app.waitFor([&] { return screen->savedInvoice().has_value(); }));
        QCOMPARE(app.snack(), QStringLiteral("Invoice INV-0001 created"));
        const InvoiceData saved = *screen->savedInvoice();
        QCOMPARE(saved.totalAmount.paise(), qint64(13687));
        QCOMPARE(saved.paymentStatus, QStringLiteral("partial"));
        QCOMPARE(saved.items.size(), 2);
        QVERIFY(app.find<QWidget>(QStringLiteral("invoiceSuccess"))->isVisible());
        // The PDF, saved where the dialog says.
        QTemporaryDir dir;
        ScriptedFileSelector files;
        files.saveInto(dir.path());
        QVERIFY(app.click(QStringLiteral("downloadPdf")));
        QVERIFY(app.waitFor([&] { return screen->fileBusy().isEmpty() && QFile::exists(dir.filePath("Invoice_INV-0001.pdf")); }));
        QFile pdf(dir.filePath("Invoice_INV-0001.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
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
        const auto top = [&](const char *name) {
            return app.find<QWidget>(QString::fromLatin1(name))->mapTo(app.window(), QPoint()).y();
        };
        // An item line stacks: its quantity under its description.
        QVERIFY(app.waitFor([&] { return top("quantity0") > top("description0") + 20; }));
        app.resize({1100, 900});
        QVERIFY(app.waitFor([&] { return screen->totalsBesideFields(); }));
        QVERIFY(app.waitFor([&] { return qAbs(top("quantity0") - top("description0")) < 4; }));
        QCOMPARE(screen->itemCount(), 1);
        QCOMPARE(app.find<QLineEdit>(QStringLiteral("customerName"))->text(), QString());
        QVERIFY(app.find<QWidget>(QStringLiteral("invoiceForm"))->isVisible());
        QCOMPARE(app.find<QPlainTextEdit>(QStringLiteral("terms"))->toPlainText(), CreateInvoiceScreen::defaultTerms());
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
        const QDate day = Clock::now().date().addDays(5);
        invoiceDate->setDate(day);
        QCalendarWidget *calendar = due->calendarWidget();
        for (const bool set : {false, true}) {
            if (set)
                due->setDate(day.addDays(3));
            const QDate before = due->date();
            QTest::mouseClick(due, Qt::LeftButton, {}, QPoint(due->width() - 8, due->height() / 2)); // its arrow
            QVERIFY(app.waitFor([&] { return calendar->isVisible(); }));
            QCOMPARE(calendar->minimumDate(), day);
            QCOMPARE(due->date(), before);
            QCOMPARE(due->text() == QStringLiteral("Not set"), !set);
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
        app.server().on("POST", "/institute/get_user_data1",
                        ScriptedServer::json(200, R"({"success":true,"company_name":"Iron Pulse Fitness"})"));
        app.server().on("POST", "/institute/create_invoice1",
                        ScriptedServer::json(429, R"({"success":false,"error":"Too many invoices.","retryAfter":30})"));
        auto *screen = static_cast<CreateInvoiceScreen *>(app.open(QStringLiteral("CreateInvoiceScreen"), BusinessKind::Gym));
        QVERIFY(app.waitFor([&] { return !screen->isLoadingInstitute(); }));
        app.type(QStringLiteral("customerName"), QStringLiteral("Asha Rao"));
        app.type(QStringLiteral("description0"), QStringLiteral("Monthly plan"));
        app.type(QStringLiteral("rate0"), QStringLiteral("100"));
        auto *save = app.find<QWidget>(QStringLiteral("saveInvoice"));
        QVERIFY(app.click(save));
        QVERIFY(app.waitFor([&] { return app.server().requestsTo("/institute/create_invoice1").size() == 1 && !screen->isSaving(); }));
        QCOMPARE(app.snack(), QStringLiteral("Too many invoices. Try again in 30s."));
        app.advance(19000);
        QVERIFY(!save->isEnabled());
        app.click(save);
        screen->save();
        app.settle();
        QCOMPARE(app.server().requestsTo("/institute/create_invoice1").size(), 1);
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
        app.type(QStringLiteral("customerEmail"), QStringLiteral("not-an-address"));
        app.find<QLineEdit>(QStringLiteral("quantity0"))->clear();
        app.type(QStringLiteral("rate0"), QStringLiteral("100"));
        app.type(QStringLiteral("paid"), QStringLiteral("100.01"));
        screen->save();
        app.settle();
        QCOMPARE(app.snack(), QStringLiteral("Please fix the highlighted fields"));
        QCOMPARE(app.find<QLabel>(QStringLiteral("customerNameError"))->text(), QStringLiteral("Name is required"));
        VERIFY_SEEN(app.find<QLabel>(QStringLiteral("customerNameError")));
        QCOMPARE(app.find<QLabel>(QStringLiteral("quantityError"))->text(), QStringLiteral("Must be > 0"));
        // Lower down the form the bar may cover it for its 4 s; in view once it has gone.
        {
            const QString why = AppHarness::unseenSoon(app.find<QLabel>(QStringLiteral("quantityError")), 5000);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        // Twenty digits are too large, not nothing.
        app.type(QStringLiteral("quantity0"), QStringLiteral("99999999999999999999"));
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
        QCOMPARE(screen->itemCount(), 50);
        QVERIFY(!app.find<QWidget>(QStringLiteral("addItem"))->isEnabled());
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
        const QString today = Clock::now().date().toString(Qt::ISODate);
        QVERIFY(addInvoice(app, BusinessKind::Gym, "Asha Rao", today, 1000.5, 13751.78) > 0);
        QVERIFY(addInvoice(app, BusinessKind::Gym, "Ravi Kumar", today, 20000, 41255.79) > 0);
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), BusinessKind::Gym));
        QVERIFY(app.waitFor([&] { return !screen->isLoading() && screen->invoices().size() == 2; }));
        QCOMPARE(screen->summaryShown(), (QStringList{"2", "₹1,10,015.14", "₹21,000.50", "₹89,014.64"}));
        const auto wholeAndSeen = [&] {
            for (const char *name : {"summaryInvoices", "summaryBilled", "summaryCollected", "summaryPending"}) {
                const QLabel *value = app.find<QLabel>(QString::fromLatin1(name));
                if (!value || value->width() < value->sizeHint().width() || !Visibility::of(value).whole())
                    return false;
            }
            return true;
        };
        QVERIFY(app.waitFor(wholeAndSeen));
        const QLabel *billed = app.find<QLabel>(QStringLiteral("summaryBilled"));
        const QLabel *pending = app.find<QLabel>(QStringLiteral("summaryPending"));
        QVERIFY(pending->mapTo(screen, QPoint()).y() > billed->mapTo(screen, QPoint()).y()); // two by two
        app.resize({1100, 800});
        QVERIFY(app.waitFor([&] { return pending->mapTo(screen, QPoint()).y() == billed->mapTo(screen, QPoint()).y(); }));
        QVERIFY(wholeAndSeen());
    }

    void listSummarySearchDetailsAndDelete()
    {
        AppHarness app({1100, 900}, AppHarness::Backend::StandIn);
        app.signIn(BusinessKind::Hotel);
        const QString today = Clock::now().date().toString(Qt::ISODate);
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
        app.advance(150);
        QVERIFY(app.waitFor([&] { return loads.size() == 1; }));
        QCOMPARE(screen->invoices().size(), 1);
        QCOMPARE(screen->summaryShown().first(), QStringLiteral("1"));
        screen->searchField()->clear();
        QVERIFY(app.waitFor([&] { return loads.size() == 2 && screen->invoices().size() == 2; }));
        // Pulling the cards down loads again, and opens no card.
        {
            QWidget *vp = screen->list()->viewport();
            const QPoint from(120, 30);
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
        // Its PDF, made from the fetched invoice; the dialog stays open.
        QTemporaryDir dir;
        ScriptedFileSelector files;
        files.saveInto(dir.path());
        QVERIFY(app.click(QStringLiteral("detailsDownload")));
        QVERIFY(app.waitFor([&] { return !QDir(dir.path()).entryList({"Invoice_*.pdf"}).isEmpty(); }));
        QVERIFY(app.waitFor([&] { return !screen->isBusy(screen->invoices().first().value("id").toInteger()); }));
        QVERIFY(app.snack().startsWith(QStringLiteral("Saved to ")));
        VERIFY_SNACK_SEEN(app, app.snack()); // a hidden bar reads "… [unseen: …]"
        QVERIFY(app.find<QWidget>(QStringLiteral("invoiceDetailsPopup")));
        // Shared where there is no share sheet (nor a file manager): the
        // message names the copy in Downloads, and sharing again keeps one copy.
        const QString fileName = QDir(dir.path()).entryList({"Invoice_*.pdf"}).value(0);
        const QString kept = QDir(ShareService::downloadsFolder()).filePath(fileName);
        QFile::remove(kept);
        const QString told = QStringLiteral("Sharing is not available here. Saved to %1; no file manager could be opened to show it.")
                                 .arg(QDir::toNativeSeparators(kept));
        for (int press = 1; press <= 2; ++press) {
            QVERIFY(app.click(QStringLiteral("detailsShare")));
            QVERIFY(app.waitFor([&] { return app.snacks().count(told) == press; }));
            VERIFY_SNACK_SEEN(app, told);
        }
        const QString stem = QFileInfo(fileName).completeBaseName();
        QCOMPARE(QDir(ShareService::downloadsFolder()).entryList({stem + "*"}), QStringList{fileName});
        QFile copy(kept);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QVERIFY(pdfText(copy.readAll()).contains(QStringLiteral("INVOICE")));
        copy.close();
        QFile::remove(kept);
        app.click(QStringLiteral("closeDetails"));
        QVERIFY(app.waitFor([&] { return app.find<QWidget>(QStringLiteral("invoiceDetailsPopup")) == nullptr; }));
        // Delete, confirmed, with the restore date.
        const QString number = screen->invoices().first().value("invoice_number").toString();
        const QString customer = screen->invoices().first().value("customer_name").toString();
        screen->act(0, ViewInvoiceScreen::Action::Delete);
        QVERIFY(app.find<QWidget>(QStringLiteral("confirmDeletePopup")));
        app.click(QStringLiteral("confirmDeleteButton"));
        QVERIFY(app.waitFor([&] { return app.find<QWidget>(QStringLiteral("invoiceDeletedPopup")) != nullptr; }));
        QVERIFY(!app.find<QWidget>(QStringLiteral("deletingInvoice")));
        const QString restore = Clock::now().date().addDays(30).toString(QStringLiteral("dd-MM-yyyy"));
        const QStringList note = app.find<Popup>(QStringLiteral("invoiceDeletedPopup"))->texts();
        QVERIFY2(note.contains(QStringLiteral("You can restore this data within 30 days. Restore before: ") + restore + "."),
                 qPrintable(note.join('|')));
        QVERIFY2(note.contains(number + " (" + customer + ") has been deleted."), qPrintable(note.join('|')));
        QCOMPARE(screen->invoices().size(), 1);
        QCOMPARE(screen->summaryShown().first(), QStringLiteral("1"));
        QCOMPARE(loads.size(), 3); // no reload
        app.click(QStringLiteral("restoreOk"));
        QVERIFY(app.waitFor([&] { return app.find<QWidget>(QStringLiteral("invoiceDeletedPopup")) == nullptr; }));
    }

    // A field an invoice does not hold leaves its label out: no bare "Mode:"
    // on the card, no empty "Payment mode" row in the details.
    void missingFieldsShowNoBareLabel()
    {
        AppHarness app({1000, 800});
        app.signIn(BusinessKind::Library);
        app.server().on("POST", "/institute/get_invoices1", ScriptedServer::json(200, R"({"success":true,"invoices":[
            {"id":1,"invoice_number":"INV-0001","customer_name":"Kavya","invoice_date":"2025-03-05","total_amount":100,"amount_paid":0,"payment_mode":"UPI"},
            {"id":2,"invoice_number":"INV-0002","customer_name":"Rahul","invoice_date":"2025-03-06","total_amount":100,"amount_paid":0,"payment_mode":" "},
            {"id":3,"invoice_number":"INV-0003","customer_name":"Neha","total_amount":100,"amount_paid":0}]})"));
        app.server().on("POST", "/institute/get_invoice_details1", ScriptedServer::json(200, R"({"success":true,"invoice":{
            "id":3,"invoice_number":"INV-0003","customer_name":"Neha","invoice_date":"2025-03-07","subtotal":100,"total_amount":100,
            "amount_paid":0,"items":[{"description":"Reading room","quantity":1,"unit_price":100,"amount":100}]}})"));
        auto *screen = static_cast<ViewInvoiceScreen *>(app.open(QStringLiteral("ViewInvoiceScreen"), BusinessKind::Library));
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->list()->model()->rowCount(), 3);
        const auto lines = [&](int row) {
            return screen->list()->model()->index(row, 0).data(ListCards::LinesRole).toStringList();
        };
        QCOMPARE(lines(0), (QStringList{"INV-0001", "Date: 05 Mar 2025  ·  Mode: UPI", "Paid: ₹0.00"}));
        QCOMPARE(lines(1), (QStringList{"INV-0002", "Date: 06 Mar 2025", "Paid: ₹0.00"}));
        QCOMPARE(lines(2), (QStringList{"INV-0003", "Paid: ₹0.00"}));

        screen->act(2, ViewInvoiceScreen::Action::View);
        QVERIFY(app.waitFor([&] { return screen->detailsPopup() != nullptr; }));
        const QStringList shown = screen->detailsPopup()->texts();
        QVERIFY2(shown.contains(QStringLiteral("Reading room\n1 × ₹100.00")), qPrintable(shown.join('|')));
        QCOMPARE(shown.value(shown.indexOf(QStringLiteral("Bill to")) + 1), QStringLiteral("Neha"));
        QCOMPARE(shown.value(shown.indexOf(QStringLiteral("Invoice date")) + 1), QStringLiteral("07 Mar 2025"));
        for (const char *bare : {"Payment mode", "Due date", "Phone", "Email", "Address"})
            QVERIFY2(!shown.contains(QLatin1String(bare)), bare);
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
        QCOMPARE(screen->rangeText(), QStringLiteral("Showing 01 Jan 2025 – 31 Dec 2025"));
        const auto requests = app.server().requestsTo(QStringLiteral("/institute/get_invoices1"));
        QCOMPARE(requests.size(), 2);
        const QJsonObject first = requests.first().json();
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
        QTest::newRow("401") << 401 << QByteArray("{}") << true << QString();
        QTest::newRow("403 tokenExpired") << 403 << QByteArray(R"({"tokenExpired":true})") << true << QString();
        QTest::newRow("403 tokenExpired as text") << 403 << QByteArray(R"({"tokenExpired":"true","error":"Forbidden"})")
                                                  << false << QStringLiteral("Forbidden");
        QTest::newRow("500 with error") << 500 << QByteArray(R"({"error":"Database down"})") << false
                                        << QStringLiteral("Database down");
        QTest::newRow("500 empty") << 500 << QByteArray() << false << QStringLiteral("Request failed (HTTP 500)");
        QTest::newRow("400 message") << 400 << QByteArray(R"({"error":null,"message":"Bad filter"})") << false
                                     << QStringLiteral("Bad filter");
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
            QVERIFY(app.waitFor([&] { return app.depth() == 1 && isLogin(app.top()); }));
            QVERIFY(app.snacks().isEmpty());
            return;
        }
        QVERIFY(app.waitFor([&] { return !screen->isLoading(); }));
        QCOMPARE(screen->error(), shown);
        VERIFY_SEEN(screen->states()->retryButton());
        QCOMPARE(app.top(), static_cast<QWidget *>(screen));
    }

    // A logo that does not come within 10 s: the document is made without it.
    void documentWaitsTenSecondsForTheLogo()
    {
        AppHarness app({800, 600});
        ScriptedServer::Reply silent;
        silent.silent = true;
        app.server().on("GET", "/logo/slow.png", silent);
        InvoiceData d;
        d.invoiceNumber = QStringLiteral("INV-0001");
        d.instituteName = QStringLiteral("Iron Pulse Fitness");
        d.instituteLogoPath = app.server().baseUrl().toString() + QStringLiteral("logo/slow.png");
        QByteArray bytes;
        bool done = false;
        const auto make = [&]() -> QCoro::Task<> {
            bytes = co_await InvoiceDocument::generate(d);
            done = true;
        };
        auto task = make();
        app.advance(9000);
        QVERIFY(!done);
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
        done = false;
        auto again = make();
        QVERIFY(app.waitFor([&] { return done; }));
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
        for (int i = 1; i <= 50; ++i)
            d.items.append({QStringLiteral("Line item %1").arg(i), ExactDecimal::parseOr0("1"), ExactDecimal::parseOr0("1.005"),
                            ExactDecimal::parseOr0("1.01")});
        d.subtotal = ExactDecimal::parseOr0("50.50");
        d.totalAmount = d.subtotal;
        d.amountPaid = d.subtotal;
        d.terms = CreateInvoiceScreen::defaultTerms();
        const QString text = pdfText(InvoiceDocument::pdf(d));
        QVERIFY(!text.isEmpty());
        for (int i = 1; i <= 50; ++i)
            QVERIFY2(text.contains(QStringLiteral("Line item %1 ").arg(i)) || text.contains(QStringLiteral("Line item %1\n").arg(i)),
                     qPrintable(QString::number(i)));
        QVERIFY(text.contains(QStringLiteral("Page 1/2")));
        QVERIFY(text.contains(QStringLiteral("Page 2/2")));
        QVERIFY(text.contains(QStringLiteral("Rs. 50.50")));
        QVERIFY(text.contains(QStringLiteral("TERMS & CONDITIONS")));
        QVERIFY(text.contains(QStringLiteral("This is a computer generated invoice.")));
        // "Paid" in capitals is paid.
        QVERIFY(text.contains(QStringLiteral("PAID")));
        QVERIFY(!text.contains(QStringLiteral("UNPAID")));
    }
};

TESSA_TEST_MAIN(TestInvoiceScreens)
#include "test_invoice_screens.moc"
