// More saves, changes and deletes whose answers are lost on the way back:
// the hotel's changes and deletes, invoices, tickets, counter sales, the
// hotel's staff and the institute's note of a file. The stand-in stores
// each one behind a fault proxy that then closes the connection, and the
// screen must do it once and say that it may have gone through.
#include "app_harness.h"
#include "business_kind_metatype.h"
#include "proxied_stand_in.h"
#include "test_main.h"
#include "test_time.h"

#include "net/api_errors.h"
#include "screens/dashboards/hotel/guests/advance_result_screen.h"
#include "screens/dashboards/hotel/guests/exit_entry_screen.h"
#include "screens/dashboards/hotel/guests/guest_data_screen.h"
#include "screens/dashboards/hotel/rooms/room_screens.h"
#include "screens/employees/staff_pages.h"
#include "screens/invoices/create_invoice_screen.h"
#include "screens/notes/note_desks.h"
#include "screens/notes/note_entry_page.h"
#include "screens/sales/counter_sale_page.h"
#include "screens/sales/sale_lines.h"
#include "screens/support/customer_support_screen.h"
#include "ui/forms/attachment_field.h"
#include "ui/forms/unanswered_send.h"
#include "ui/glass/glass_dialog.h"
#include "ui/lists/list_page.h"
#include "ui/records/record_directory.h"
#include "ui/records/record_form.h"
#include "ui/theme.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTest>

namespace {

// Sends of the screen's (any method but a read) to `path`.
int sentTo(const ProxiedStandIn &link, const QString &path)
{
    int n = 0;
    for (const FaultProxy::Exchange &e : link.proxy.exchanges())
        n += e.path == path && e.method != "GET";
    return n;
}

// Everything the window tells now: messages, the page's own lines.
QString told(AppHarness &app)
{
    QStringList words = app.snacks();
    for (QLabel *label : app.window()->findChildren<QLabel *>())
        if (label->isVisible() && !label->text().isEmpty())
            words << label->text();
    return words.join(QLatin1Char('\n'));
}

// Runs `task` to its end, answering what it asks on the way: a question
// with a button in `yes` is answered by it; any other dialog is read (into
// `read`) and closed. A dialog of the form's own (the one holding `keep`) stays.
void answerThrough(AppHarness &app, QCoro::Task<> task, const QStringList &yes, QString *read, QWidget *keep = nullptr)
{
    bool ended = false;
    auto run = [&](QCoro::Task<> t) -> QCoro::Task<> {
        co_await std::move(t);
        ended = true;
    }(std::move(task));
    const auto open = [&]() -> GlassDialog * {
        for (GlassDialog *d : GlassDialog::openOn(app.window()))
            if (!keep || !d->isAncestorOf(keep))
                return d;
        return nullptr;
    };
    while (!ended) {
        app.waitFor([&] { return ended || open(); });
        if (ended)
            break;
        GlassDialog *dialog = open();
        QPushButton *answer = nullptr;
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (yes.contains(b->objectName()) && b->isVisible())
                answer = b;
        if (answer) {
            app.click(answer);
        } else {
            if (read)
                for (QLabel *l : dialog->findChildren<QLabel *>())
                    if (l->isVisibleTo(dialog))
                        *read += l->text() + QLatin1Char('\n');
            dialog->done(false);
        }
        app.settle();
    }
    await(std::move(run));
    app.settle();
}

// Words that say a sending may have done what it asked: the common ones,
// or a screen's own ("the sale may have been saved").
bool saysMayHaveGone(const QString &said)
{
    static const QRegularExpression own(QStringLiteral("may (already )?have (been \\w+|gone through)"));
    return said.contains(FailureTexts().answerLost) || said.contains(own);
}

QString picture(AppHarness &app, const QString &name)
{
    const QString path = app.env.dir.filePath(name);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(path))
        qFatal("no picture written");
    return path;
}

// One stock entry on the sale's form: a row's box, or the basket's picker.
bool sellOne(AppHarness &app, CounterSalePage *page, const QString &name)
{
    if (SaleBasket *basket = page->basket()) {
        SalePickerSheet *sheet = basket->openPicker();
        const int row = sheet ? int(sheet->shownNames().indexOf(name)) : -1;
        if (row < 0 || !sheet->choose(row))
            return false;
        basket->quantityEdit()->setText(QStringLiteral("1"));
        basket->priceEdit()->setText(QStringLiteral("250"));
        app.click(basket->addButton());
        return basket->picked() == std::nullopt;
    }
    QComboBox *box = page->itemBox(0);
    for (int i = 0; box && i < box->count(); ++i)
        if (box->itemText(i).contains(name)) {
            box->setCurrentIndex(i);
            page->quantityBox(0)->setValue(1);
            if (!page->desk().priceFromStock)
                page->priceEdit(0)->setText(QStringLiteral("250"));
            return true;
        }
    return false;
}

} // namespace

class TestLostAnswersMore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A new record of a screen with a save of its own, whose answer is
    // lost: stored once, said as one that may have gone through (never as
    // saved nor as failed), the note left over the form; the next press
    // looks for it or asks first, and nothing more is stored.
    void ownSaveWhoseAnswerIsLost_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storeKind");
        const auto gym = BusinessKind::Gym, hotel = BusinessKind::Hotel, institute = BusinessKind::Institute,
                   library = BusinessKind::Library;
        for (BusinessKind k : {hotel, institute, library})
            QTest::newRow(qPrintable(BusinessKinds::category(k) + QStringLiteral(" invoice")))
                << k << "CreateInvoiceScreen" << "/institute/create_invoice1" << "invoice";
        for (BusinessKind k : {gym, hotel, institute})
            QTest::newRow(qPrintable(BusinessKinds::category(k) + QStringLiteral(" support ticket")))
                << k << "CustomerSupportScreen" << "/institute/submit_ticket_app1" << "support_ticket";
        for (BusinessKind k : SaleDesks::kinds())
            QTest::newRow(qPrintable(BusinessKinds::category(k) + QStringLiteral(" counter sale")))
                << k << SaleDesks::of(k).saleScreen << SaleDesks::of(k).submit.path << "";
        QTest::newRow("hotel staff") << hotel << "StaffManagementScreen" << "" << "employee";
        QTest::newRow("institute note") << institute << Notes::desk(institute).entryScreen
                                        << Notes::desk(institute).kind.create.shape.path << "note";
    }
    void ownSaveWhoseAnswerIsLost()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, storeKind);
        ProxiedStandIn link(kind);
        AppHarness &app = link.app;
        auto &records = app.standIn().backend->records();
        records.insert(link.owner, "inventory_item", {{"item_name", "Towel"}, {"quantity", 5}, {"unit_price", 250}, {"unit", "pcs"}});
        app.push(new QWidget); // a page to go back to
        QWidget *page = app.open(screen, kind);
        QVERIFY(page);
        app.settle();
        std::function<QCoro::Task<>()> submit;
        bool shared = false;
        // Counted by what the stand-in holds: records of a kind, or the stock sold.
        std::function<int()> stored = [&] { return link.live(storeKind); };
        if (auto *invoice = qobject_cast<CreateInvoiceScreen *>(page)) {
            QVERIFY(app.waitFor([&] { return !invoice->isLoadingInstitute(); }));
            app.type(QStringLiteral("customerName"), QStringLiteral("Asha Rao"));
            app.type(QStringLiteral("description0"), QStringLiteral("Room service"));
            app.type(QStringLiteral("rate0"), QStringLiteral("1500"));
            submit = [invoice] { return invoice->save(); };
        } else if (auto *support = qobject_cast<CustomerSupportScreen *>(page)) {
            support->openTicketPanel();
            support->chooseOther();
            support->form()->setValue("ticketType", "Billing");
            support->form()->setValue("description", "The receipt shows the wrong month");
            app.advance(1000); // the panel has risen
            submit = [support] { return support->submit(); };
        } else if (auto *sale = qobject_cast<CounterSalePage *>(page)) {
            QVERIFY(app.waitFor([&] { return sale->stock().size() == 1; }));
            QVERIFY(sellOne(app, sale, QStringLiteral("Towel")));
            sale->customerEdit()->setText(QStringLiteral("Meera Iyer"));
            if (QComboBox *method = sale->methodBox(); method && method->currentIndex() < 0)
                method->activated(method->findText("Cash"));
            QCOMPARE(sale->problem(), QString());
            const qint64 towel = records.list(link.owner, "inventory_item").first().id;
            shared = sale->desk().stock.path == path;
            stored = [&records, &link, towel] { return 5 - records.get(link.owner, towel)->data.value("quantity").toInt(); };
            submit = [sale] { return sale->submit(); };
        } else if (auto *note = qobject_cast<NoteEntryPage *>(page)) {
            QVERIFY(app.waitFor([&] { return !note->isStarting(); }));
            note->setValue(Notes::desk(kind).titleKey, QStringLiteral("Timetable"));
            auto *file = qobject_cast<AttachmentField *>(note->form()->field(QStringLiteral("note_file")));
            QVERIFY(file);
            QVERIFY(await(file->take(picture(app, "timetable.png"))));
            submit = [note] { return note->submit(); };
        } else if (auto *staff = qobject_cast<RecordFormPage *>(page)) {
            QVERIFY(app.waitFor([&] { return !staff->isStarting(); }));
            for (const auto &[key, value] : QList<QPair<QString, QString>>{{"name", "Ravi Kumar"}, {"position", "Porter"}, {"phone", "9820012345"}})
                staff->setValue(key, value);
            auto *photo = qobject_cast<AttachmentField *>(staff->form()->field(QStringLiteral("image_path")));
            QVERIFY(photo);
            QVERIFY(await(photo->take(picture(app, "face.png"))));
            path = staff->setup().kind->create.shape.path;
            submit = [staff] { return staff->submit(); };
        }
        QVERIFY(submit);
        QVERIFY(!path.isEmpty());
        auto *unanswered = page->findChild<UnansweredSend *>();
        QVERIFY(unanswered);
        const QStringList yes{QStringLiteral("confirmSave")};

        link.proxy.dropFirstAnswer("POST", path);
        QString read;
        answerThrough(app, submit(), yes, &read, unanswered->note());
        // A path the screen also reads by (the hotel's stock and sales):
        // what is stored tells what was sent.
        const auto sends = [&] { return shared ? 1 : sentTo(link, path); };
        QVERIFY2(sends() == 1, qPrintable(told(app) + read));
        QCOMPARE(link.proxy.cutCount(), 1);
        QCOMPARE(stored(), 1);
        QVERIFY(unanswered->isUnanswered());
        QString said = told(app) + QLatin1Char('\n') + read;
        QVERIFY2(saysMayHaveGone(said), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("successfully"), Qt::CaseInsensitive), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("failed"), Qt::CaseInsensitive), qPrintable(said));
        // The note stays where the user looks once the message has gone.
        app.advance(10000);
        VERIFY_SEEN(unanswered->note());
        QCOMPARE(sends(), 1); // nothing went again by itself

        // Pressed again: looked for and found, or asked first (Cancel).
        const QString stem = unanswered->objectName();
        answerThrough(app, submit(), {stem + QStringLiteral("AgainCancel")}, &read, unanswered->note());
        QCOMPARE(sends(), 1);
        QCOMPARE(stored(), 1);
    }
};

TESSA_TEST_MAIN(TestLostAnswersMore)
#include "test_lost_answers_more.moc"
