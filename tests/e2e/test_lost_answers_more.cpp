// More saves, changes and deletes whose answers are lost on the way back:
// the hotel's changes and deletes, invoices, tickets, counter sales, the
// hotel's staff and the institute's note of a file. The stand-in stores
// each one behind a fault proxy that then closes the connection, and the
// screen must do it once and say that it may have gone through.
#include "app_harness.h"
#include "business_kind_metatype.h"
#include "proxied_stand_in.h"
#include "still_places.h"
#include "test_main.h"
#include "test_time.h"

#include "core/clock.h"
#include "core/json_read.h"
#include "net/api_errors.h"
#include "screens/expenses/expense_kinds.h"
#include "screens/dashboards/hotel/guests/advance_result_screen.h"
#include "screens/dashboards/hotel/guests/exit_entry_screen.h"
#include "screens/dashboards/hotel/guests/guest_data_screen.h"
#include "screens/dashboards/hotel/rooms/room_screens.h"
#include "screens/employees/employee_pages.h"
#include "screens/employees/staff_pages.h"
#include "screens/inventory/inventory_pages.h"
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
#include "ui/popup/popup.h"
#include "ui/records/record_details.h"
#include "ui/snack_bar.h"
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

// A record stored for the test, "{today}" in its values the test's day.
qint64 storedToday(ProxiedStandIn &link, const QString &storeKind, QVariantMap values)
{
    const QString today = Clock::now().toLocalTime().date().toString(Qt::ISODate);
    for (auto it = values.begin(); it != values.end(); ++it)
        if (it.value() == QStringLiteral("{today}"))
            it.value() = today;
    return *link.app.standIn().backend->records().insert(link.owner, storeKind, QJsonObject::fromVariantMap(values));
}

// The record of this id in a list a page shows.
std::optional<QJsonObject> recordIn(const RecordList &list, qint64 id)
{
    for (const QJsonObject &r : list)
        if (JsonRead::numberOrDigits(r.value(QStringLiteral("id"))) == id)
            return r;
    return std::nullopt;
}

QString pictureFile(AppHarness &app, const QString &name)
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
        QWidget *button = nullptr; // the one the user presses
        bool shared = false;
        // Counted by what the stand-in holds: records of a kind, or the stock sold.
        std::function<int()> stored = [&] { return link.live(storeKind); };
        if (auto *invoice = qobject_cast<CreateInvoiceScreen *>(page)) {
            QVERIFY(app.waitFor([&] { return !invoice->isLoadingInstitute(); }));
            app.type(QStringLiteral("customerName"), QStringLiteral("Asha Rao"));
            app.type(QStringLiteral("description0"), QStringLiteral("Room service"));
            app.type(QStringLiteral("rate0"), QStringLiteral("1500"));
            submit = [invoice] { return invoice->save(); };
            button = app.find<QWidget>(QStringLiteral("saveInvoice"));
        } else if (auto *support = qobject_cast<CustomerSupportScreen *>(page)) {
            support->openTicketPanel();
            support->chooseOther();
            support->form()->setValue("ticketType", "Billing");
            support->form()->setValue("description", "The receipt shows the wrong month");
            app.advance(1000); // the panel has risen
            submit = [support] { return support->submit(); };
            button = support->submitButton();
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
            button = sale->completeButton();
        } else if (auto *note = qobject_cast<NoteEntryPage *>(page)) {
            QVERIFY(app.waitFor([&] { return !note->isStarting(); }));
            note->setValue(Notes::desk(kind).titleKey, QStringLiteral("Timetable"));
            auto *file = qobject_cast<AttachmentField *>(note->form()->field(QStringLiteral("note_file")));
            QVERIFY(file);
            QVERIFY(await(file->take(pictureFile(app, "timetable.png"))));
            submit = [note] { return note->submit(); };
            button = note->submitButton();
        } else if (auto *staff = qobject_cast<RecordFormPage *>(page)) {
            QVERIFY(app.waitFor([&] { return !staff->isStarting(); }));
            for (const auto &[key, value] : QList<QPair<QString, QString>>{{"name", "Ravi Kumar"}, {"position", "Porter"}, {"phone", "9820012345"}})
                staff->setValue(key, value);
            auto *photo = qobject_cast<AttachmentField *>(staff->form()->field(QStringLiteral("image_path")));
            QVERIFY(photo);
            QVERIFY(await(photo->take(pictureFile(app, "face.png"))));
            path = staff->setup().kind->create.shape.path;
            submit = [staff] { return staff->submit(); };
            button = staff->submitButton();
        }
        QVERIFY(submit);
        QVERIFY(button);
        QVERIFY(!path.isEmpty());
        // Pressed where it is: the page taken down to it, and neither the
        // page nor the button moves when the time-out comes.
        PressedPlace::scrollToTheEnd(button);
        app.settle();
        VERIFY_SEEN(button);
        const PressedPlace pressed(button);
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
        QVERIFY2(pressed.moved().isEmpty(), qPrintable(pressed.moved()));
        // The note stays where the user looks once the message has gone, by the button.
        app.advance(10000);
        VERIFY_SEEN(unanswered->note());
        QVERIFY2(pressed.moved().isEmpty(), qPrintable(pressed.moved()));
        QCOMPARE(sends(), 1); // nothing went again by itself

        // Pressed again: looked for and found, or asked first (Cancel).
        const QString stem = unanswered->objectName();
        answerThrough(app, submit(), {stem + QStringLiteral("AgainCancel")}, &read, unanswered->note());
        QCOMPARE(sends(), 1);
        QCOMPARE(stored(), 1);
    }

    // A change or a delete whose answer is lost is done once: the screen
    // says it may have gone through, never that it was done nor that it
    // failed, and nothing goes again by itself.
    void changeWhoseAnswerIsLost_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("storeKind");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("key"); // the value changed; none: deleted
        QTest::addColumn<QString>("value");
        const auto hotel = BusinessKind::Hotel, institute = BusinessKind::Institute;
        const QString today = QStringLiteral("{today}"); // the test's day, known once its clock runs
        const QVariantMap room{{"room_number", 101}, {"floor", "1"}, {"room_type", "Deluxe"}, {"beds", 2},
                               {"price_per_night", 2500}, {"status", "Available"}, {"description", ""}};
        const QVariantMap staff{{"name", "Ravi Kumar"}, {"position", "Porter"}, {"phone", "9820012345"}, {"join_date", today}};
        const QVariantMap guest{{"name", "Lata Iyer"}, {"customer_name", "Lata Iyer"}, {"contact_number", "9820033445"},
                                {"room_number", "102"}, {"status", "checked_in"}, {"checkin_date", today},
                                {"check_in_date", today}};
        const QVariantMap booking{{"customer_name", "Lata Iyer"}, {"customer_phone", "9820033445"}, {"room_number", "101"},
                                  {"advance_payment_amount", 1500}, {"payment_type", "Cash"}, {"status", "pending"},
                                  {"booking_date", today}, {"checkin_date", today}};
        const QVariantMap bill{{"guest_name", "Lata Iyer"}, {"contact", "9820033445"}, {"room_number", "101"}, {"checkin_date", today},
                               {"total_amount", 2500}, {"amount_paid", 2500}, {"received_by", "Desk"}, {"receipt_date", today}};
        const QVariantMap expense{{"expense_type", "other"}, {"payee_name", "Print Point"}, {"description", "Flyers"},
                                  {"total_amount", 203}, {"payment_method", "Cash"}, {"payment_date", today}};
        QTest::newRow("hotel room changed") << hotel << "HotelRoomDataScreen" << "hotel_room" << room << "price_per_night" << "3200";
        QTest::newRow("hotel room deleted") << hotel << "HotelRoomDataScreen" << "hotel_room" << room << "" << "";
        QTest::newRow("hotel staff changed") << hotel << "HotelStaffViewScreen" << "employee" << staff << "position" << "Chef";
        QTest::newRow("hotel staff deleted") << hotel << "HotelStaffViewScreen" << "employee" << staff << "" << "";
        QTest::newRow("hotel guest checked out") << hotel << "ExitEntryScreen" << "hotel_guest" << guest << "status" << "checked_out";
        QTest::newRow("hotel guest deleted") << hotel << "GuestDataScreen" << "hotel_guest" << guest << "" << "";
        QTest::newRow("hotel booking confirmed") << hotel << "AdvanceResultScreen" << "hotel_booking" << booking << "status" << "confirmed";
        QTest::newRow("hotel booking deleted") << hotel << "AdvanceResultScreen" << "hotel_booking" << booking << "" << "";
        QTest::newRow("hotel bill deleted") << hotel << "HotelBillReceiptListScreen" << "hotel_bill" << bill << "" << "";
        for (BusinessKind k : BusinessKinds::all()) {
            const QString kindName = BusinessKinds::category(k);
            QTest::newRow(qPrintable(kindName + QStringLiteral(" expense deleted")))
                << k << Expenses::Desk::of(k).listScreen << "expense" << expense << "" << "";
            QTest::newRow(qPrintable(kindName + QStringLiteral(" invoice deleted")))
                << k << "ViewInvoiceScreen" << "invoice"
                << QVariantMap{{"invoice_number", "INV-7"}, {"customer_name", "Asha Rao"}, {"invoice_date", today},
                               {"total_amount", 1500}, {"items", "[]"}}
                << "" << "";
            QTest::newRow(qPrintable(kindName + QStringLiteral(" note deleted")))
                << k << Notes::desk(k).listScreen << "note"
                << QVariantMap{{Notes::desk(k).titleKey, "Opening hours"}, {"content", "Open 9 to 6."}} << "" << "";
        }
        for (BusinessKind k : SaleDesks::kinds())
            QTest::newRow(qPrintable(BusinessKinds::category(k) + QStringLiteral(" sale deleted")))
                << k << SaleDesks::of(k).listScreen << "sale"
                << QVariantMap{{"customer_name", "Meera Iyer"}, {"sale_date", today}, {"total_amount", 250}, {"grand_total", 250},
                               {"payment_method", "Cash"}, {"items", QVariantList{}}}
                << "" << "";
        for (BusinessKind k : BusinessKinds::all()) {
            const QString kindName = BusinessKinds::category(k);
            const QVariantMap item{{"item_name", "Reading lamp"}, {"product_name", "Reading lamp"}, {"category", "Furniture"},
                                   {"product_category", "supplement"}, {"quantity", 4}, {"price", 250}, {"unit_price", 250}};
            QTest::newRow(qPrintable(kindName + QStringLiteral(" stock item changed")))
                << k << InventoryPages::namesOf(k).list << "inventory_item" << item << "quantity" << "9";
            QTest::newRow(qPrintable(kindName + QStringLiteral(" stock item deleted")))
                << k << InventoryPages::namesOf(k).list << "inventory_item" << item << "" << "";
        }
        const QVariantMap employee{{"employee_name", "Asha Rao"}, {"employee_id", "E-7"}, {"position", "Trainer"},
                                   {"employee_city", "Pune"}, {"salary_type", "monthly"}, {"salary_amount", 30000}, {"joining_date", "2026-06-01"}};
        for (BusinessKind k : EmployeePages::Desk::kinds()) {
            const QString kindName = BusinessKinds::category(k);
            QTest::newRow(qPrintable(kindName + QStringLiteral(" employee changed")))
                << k << "EmployeeViewScreen" << "employee" << employee << "position" << "Manager";
            QTest::newRow(qPrintable(kindName + QStringLiteral(" employee deleted")))
                << k << "EmployeeViewScreen" << "employee" << employee << "" << "";
        }
        const QVariantMap receipt{{"member_name", "Vikram Singh"}, {"student_name", "Vikram Singh"}, {"contact", "9820011223"},
                                  {"amount", 4000}, {"amount_paid", 4000}, {"total_amount", 4000}, {"base_amount", 4000},
                                  {"date", today}, {"receipt_date", today}, {"payment_date", today}, {"received_by", "Desk"}};
        QTest::newRow("gym receipt deleted") << BusinessKind::Gym << "GymReceiptListScreen" << "fee_receipt" << receipt << "" << "";
        QTest::newRow("institute receipt deleted") << institute << "ReceiptListScreen" << "fee_receipt" << receipt << "" << "";
        QVariantMap libraryReceipt = receipt; // the library's own: a purpose and a table
        libraryReceipt.insert({{"purpose", "Membership"}, {"table_number", "12"}, {"phone", "9820011223"}});
        QTest::newRow("library receipt deleted") << BusinessKind::Library << "LibraryReceiptListScreen" << "fee_receipt" << libraryReceipt
                                                 << "" << "";
        QTest::newRow("institute visitor deleted") << institute << "ViewVisitorsScreen" << "visitor"
                                                   << QVariantMap{{"student_name", "Asha Rao"}, {"phone", "9820012345"}, {"visit_date", today}}
                                                   << "" << "";
        QTest::newRow("institute test record deleted") << institute << "TestResultScreen" << "test_record"
                                                       << QVariantMap{{"subject", "Mathematics"}, {"course", "Class 12"}, {"total_marks", 50},
                                                                      {"test_date", today}, {"students", "[]"}}
                                                       << "" << "";
    }
    void changeWhoseAnswerIsLost()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, storeKind);
        QFETCH(QVariantMap, stored);
        QFETCH(QString, key);
        QFETCH(QString, value);
        ProxiedStandIn link(kind);
        AppHarness &app = link.app;
        auto &records = app.standIn().backend->records();
        const qint64 id = storedToday(link, storeKind, stored);
        app.push(new QWidget);
        QWidget *page = app.open(screen, kind, {{"id", id}});
        QVERIFY(page);
        app.settle();
        // The record as the page shows it, once it has come.
        const auto shownIn = [id](const RecordList &list) { return recordIn(list, id); };
        std::optional<QJsonObject> shown;
        std::function<QCoro::Task<>()> act;
        std::function<bool()> showing; // the record still on show, as it was
        const bool removing = key.isEmpty();
        bool noted = false; // a form of the kit's, which notes a change whose answer was lost
        QPointer<QWidget> changeButton; // the one that sends the change, pressed where it is
        if (auto *rooms = qobject_cast<HotelRoomDataScreen *>(page); rooms && !removing) {
            QVERIFY(app.waitFor([&] { return (shown = shownIn(rooms->rooms())).has_value(); }));
            rooms->openEditPanel(*shown);
            rooms->editForm()->setValue(key, value);
            noted = true;
            changeButton = app.find<QWidget>(QStringLiteral("updateRoom"));
            act = [rooms] { return rooms->updateRoom(); };
            showing = [rooms] { return rooms->editForm() != nullptr; };
        } else if (auto *list = qobject_cast<ListPage *>(page)) {
            QVERIFY2(app.waitFor([&] { return !list->isLoading() && (shown = shownIn(list->model()->records())).has_value(); }, 60'000),
                     qPrintable(told(app)));
            act = [list, record = *shown]() -> QCoro::Task<> { co_await list->deleteRecord(record); };
            showing = [&, list] { return shownIn(list->model()->records()).has_value(); };
        } else if (auto *directory = qobject_cast<RecordDirectoryPage *>(page)) {
            QVERIFY(app.waitFor([&] { return !directory->isLoading() && (shown = shownIn(directory->model()->records())).has_value(); }));
            showing = [&, directory] { return shownIn(directory->model()->records()).has_value(); };
            if (removing) {
                act = [directory, record = *shown]() -> QCoro::Task<> { co_await directory->deleteRecord(record); };
            } else {
                RecordFormPage *form = screen == QLatin1String("HotelStaffViewScreen")
                                           ? StaffPages::openStaffEdit(directory, *shown)
                                           : InventoryPages::openEdit(directory, kind, *shown);
                QVERIFY(form);
                QVERIFY(app.waitFor([&] { return form->isLoaded(); }));
                form->setValue(key, value);
                noted = true;
                changeButton = form->submitButton();
                act = [form = QPointer<RecordFormPage>(form)]() -> QCoro::Task<> {
                    if (form)
                        co_await form->submit();
                };
                showing = [form = QPointer<RecordFormPage>(form)] { return form && form->isVisible(); };
            }
        } else if (auto *form = qobject_cast<RecordFormPage *>(page)) {
            QVERIFY(app.waitFor([&] { return form->isLoaded(); }));
            if (!removing) {
                form->setValue(key, value);
                changeButton = form->submitButton();
            }
            noted = !removing;
            act = [form = QPointer<RecordFormPage>(form), removing]() -> QCoro::Task<> {
                if (form && removing)
                    co_await form->deleteRecord();
                else if (form)
                    co_await form->submit();
            };
            showing = [form = QPointer<RecordFormPage>(form)] { return form && form->isVisible(); };
        } else if (auto *guests = qobject_cast<GuestDataScreen *>(page)) {
            QVERIFY(app.waitFor([&] { return !guests->isLoading() && (shown = shownIn(guests->guestRecords())).has_value(); }));
            act = [guests, record = *shown] { return guests->deleteGuest(record); };
            showing = [&, guests] { return shownIn(guests->guestRecords()).has_value(); };
        } else if (auto *exits = qobject_cast<ExitEntryScreen *>(page)) {
            QVERIFY(app.waitFor([&] { return !exits->isLoading() && (shown = shownIn(exits->activeGuests())).has_value(); }));
            act = [exits, record = *shown] { return exits->checkoutGuest(record); };
            showing = [&, exits] { return shownIn(exits->activeGuests()).has_value(); };
        } else if (auto *bookings = qobject_cast<AdvanceResultScreen *>(page)) {
            QVERIFY(app.waitFor([&] { return !bookings->isLoading() && (shown = shownIn(bookings->allBookings())).has_value(); }));
            if (removing)
                act = [bookings, id] { return bookings->deleteBooking(id, QStringLiteral("Lata Iyer")); };
            else
                act = [bookings, id]() -> QCoro::Task<> { co_await bookings->updateBookingStatus(id); };
            // Pending, it is offered again.
            showing = [&, bookings] {
                const auto b = shownIn(bookings->allBookings());
                return b && (removing || b->value(QStringLiteral("status")).toString() == QLatin1String("pending"));
            };
        }
        QVERIFY(act);
        // The page's own reads done first (a probe of the link, a list read again once it is known to be up).
        for (qsizetype seen = -1; seen != link.proxy.exchanges().size();) {
            seen = link.proxy.exchanges().size();
            app.advance(2000);
        }
        const int before = int(link.proxy.exchanges().size());
        QVERIFY(!noted || changeButton);
        std::optional<PressedPlace> pressed;
        if (changeButton) {
            // Pressed where it is: neither the page nor the button moves when the time-out comes.
            PressedPlace::scrollToTheEnd(changeButton);
            app.settle();
            VERIFY_SEEN(changeButton.data());
            pressed.emplace(changeButton);
        }
        // Where the change's note waits, hidden in the room kept for it.
        QList<PressedPlace> notePlaces;
        for (QLabel *l : app.window()->findChildren<QLabel *>(QStringLiteral("changeUnansweredNote")))
            notePlaces.append(PressedPlace(l));
        // The first sending is cut; what follows (a reload) passes. Reads
        // sent as POST on their way (a probe of the link, a record's
        // details) pass too.
        link.proxy.dropAnswersWhen([n = 0](const FaultProxy::Exchange &e) mutable {
            const bool read = e.method == "GET" || e.path == QLatin1String("/");
            return !read && n++ == 0;
        });
        QString read;
        answerThrough(app, act(), {QStringLiteral("dialogConfirm"), QStringLiteral("confirmDelete")}, &read);
        QVERIFY2(link.proxy.cutCount() == 1, qPrintable(told(app) + read));
        if (removing)
            QVERIFY2(!records.get(link.owner, id) || records.list(link.owner, storeKind).isEmpty(), "not deleted by the back end");
        else
            QCOMPARE(records.get(link.owner, id)->data.value(key).toVariant().toString(), value);
        const QString said = told(app) + QLatin1Char('\n') + read;
        if (qEnvironmentVariableIsSet("LOST_SHOTS"))
            qInfo().noquote() << "said:" << said;
        // The guests', exits' and bookings' pages read their lists again and
        // say what they find there (lostDeleteIsReadAgain): gone, as done.
        QString doneWords;
        if (removing && qobject_cast<GuestDataScreen *>(page))
            doneWords = QStringLiteral("Guest deleted successfully!");
        else if (qobject_cast<ExitEntryScreen *>(page))
            doneWords = QStringLiteral("Guest checked out successfully!");
        else if (removing && qobject_cast<AdvanceResultScreen *>(page))
            doneWords = QStringLiteral("Booking deleted successfully!");
        if (!doneWords.isEmpty())
            QVERIFY2(said.contains(doneWords), qPrintable(said));
        else
            QVERIFY2(saysMayHaveGone(said), qPrintable(said));
        if (doneWords.isEmpty())
            QVERIFY2(!said.contains(QStringLiteral("successfully"), Qt::CaseInsensitive), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("failed"), Qt::CaseInsensitive), qPrintable(said));
        // The change's note by its button, in sight (a message on show keeps clear of it).
        const auto changeNote = [&app]() -> QLabel * {
            for (QLabel *l : app.window()->findChildren<QLabel *>(QStringLiteral("changeUnansweredNote")))
                if (l->isVisible())
                    return l;
            return nullptr;
        };
        if (noted) {
            QVERIFY2(changeNote(), qPrintable(said));
            // A form that says failures on a popup: read and closed first.
            for (Popup *popup : app.window()->findChildren<Popup *>(QStringLiteral("errorPopup")))
                if (popup->isVisible())
                    popup->finish();
            app.settle();
            QVERIFY2(pressed->moved().isEmpty(), qPrintable(pressed->moved()));
            // Shown where it is, nothing scrolled to it: by the button where
            // they scroll together; under the fields of a panel whose button
            // stands in a foot of its own (the message said it).
            const auto place = std::find_if(notePlaces.cbegin(), notePlaces.cend(), [&](const PressedPlace &p) { return p.control == changeNote(); });
            QVERIFY(place != notePlaces.cend());
            QVERIFY2(place->moved().isEmpty(), qPrintable(place->moved()));
            if (PressedPlace::scrollOf(changeNote()) == pressed->page)
                VERIFY_SEEN(changeNote());
            QVERIFY(changeNote()->text().contains(QStringLiteral("may already be saved")));
        }
        // Nothing goes again by itself.
        const QString path = link.proxy.exchanges().at(before).path;
        const int sent = sentTo(link, path);
        app.advance(60'000);
        QCOMPARE(sentTo(link, path), sent);

        // Done again by the user, as the words ask to check: what the
        // first did is found done, never told as a failure.
        if (!showing())
            return; // the page shows it gone: nothing to press
        read.clear();
        QStringList earlier = told(app).split(QLatin1Char('\n'));
        answerThrough(app, act(), {QStringLiteral("dialogConfirm"), QStringLiteral("confirmDelete")}, &read);
        QStringList now;
        for (const QString &line : told(app).split(QLatin1Char('\n')))
            if (!earlier.removeOne(line))
                now.append(line); // told since
        const QString again = now.join(QLatin1Char('\n')) + QLatin1Char('\n') + read;
        if (qEnvironmentVariableIsSet("LOST_SHOTS"))
            qInfo().noquote() << "again:" << again;
        for (const QString &failed : {QStringLiteral("not found"), QStringLiteral("failed"), QStringLiteral("Error")})
            QVERIFY2(!again.contains(failed, Qt::CaseInsensitive), qPrintable(again));
        if (removing)
            QVERIFY(!records.get(link.owner, id) || records.list(link.owner, storeKind).isEmpty());
        else
            QCOMPARE(records.get(link.owner, id)->data.value(key).toVariant().toString(), value);
        if (noted) {
            QVERIFY2(!changeNote(), qPrintable(again)); // answered: nothing is in doubt any more
            QCOMPARE(link.live(storeKind), 1);
        }
    }

    // A delete whose answer is lost, on a page that shows the one record:
    // the record is read again. Gone, the page ends as after a delete that
    // was answered; still there (the back end undid it), the page stays and
    // says the delete may not have gone through. Nothing goes again.
    void lostDeleteIsReadAgain_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storeKind");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<bool>("gone");
        const QVariantMap member = LostAnswerRecords::member(), student = LostAnswerRecords::student();
        const QVariantMap guest{{"name", "Lata Iyer"}, {"customer_name", "Lata Iyer"}, {"contact_number", "9820033445"},
                                {"room_number", "102"}, {"status", "checked_in"}, {"checkin_date", "{today}"},
                                {"check_in_date", "{today}"}};
        struct Page
        {
            const char *name;
            BusinessKind kind;
            const char *screen, *path, *storeKind;
            QVariantMap stored;
        };
        const QList<Page> pages{
            {"gym member", BusinessKind::Gym, "SeeMemberScreen", "/institute/delete_member_api1", "gym_member", member},
            {"institute student", BusinessKind::Institute, "SeeStudentScreen", "/institute/student_operations", "student", student},
            {"library member", BusinessKind::Library, "SeeLibraryMemberScreen", "/library/delete_library_member_mobile1",
             "library_member", member},
            {"hotel guest", BusinessKind::Hotel, "GuestDataScreen", "/institute/guest_data_mobile1", "hotel_guest", guest},
        };
        for (const Page &p : pages)
            for (const bool gone : {true, false})
                QTest::newRow(qPrintable(QString::fromLatin1(p.name) + (gone ? QStringLiteral(" gone") : QStringLiteral(" still there"))))
                    << p.kind << p.screen << p.path << p.storeKind << p.stored << gone;
    }
    void lostDeleteIsReadAgain()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, storeKind);
        QFETCH(QVariantMap, stored);
        QFETCH(bool, gone);
        ProxiedStandIn link(kind);
        AppHarness &app = link.app;
        auto &records = app.standIn().backend->records();
        const qint64 id = storedToday(link, storeKind, stored);
        app.push(new QWidget);
        QPointer<QWidget> page = app.open(screen, kind, {{"id", id}});
        QVERIFY(page);
        std::function<QCoro::Task<>()> act;
        std::function<bool()> showing; // the page shows the record
        if (auto *details = qobject_cast<RecordDetailsPage *>(page.data())) {
            QVERIFY(app.waitFor([&] { return !details->isLoading() && details->record(); }));
            act = [details]() -> QCoro::Task<> { co_await details->deleteRecord(); };
            showing = [&] { return page && app.top() == page && qobject_cast<RecordDetailsPage *>(page)->record(); };
        } else if (auto *guests = qobject_cast<GuestDataScreen *>(page.data())) {
            std::optional<QJsonObject> shown;
            const auto shownIn = [id](const RecordList &list) { return recordIn(list, id); };
            QVERIFY(app.waitFor([&] { return !guests->isLoading() && (shown = shownIn(guests->guestRecords())).has_value(); }));
            act = [guests, record = *shown] { return guests->deleteGuest(record); };
            showing = [&, shownIn] { return page && shownIn(qobject_cast<GuestDataScreen *>(page)->guestRecords()).has_value(); };
        }
        QVERIFY(act);
        app.settle();
        const int before = link.deletesTo(path);
        // The delete reaches the back end and its answer is dropped; kept,
        // the back end brings the record back before the answer would have come.
        link.proxy.log = [&, first = true](const QString &line) mutable {
            if (first && line.endsWith(QStringLiteral("answer dropped"))) {
                first = false;
                if (!gone)
                    records.restore(link.owner, id);
            }
        };
        link.proxy.dropFirstAnswer("POST", path);
        QString read;
        answerThrough(app, act(), {QStringLiteral("dialogConfirm"), QStringLiteral("confirmDelete")}, &read);
        // A note left open once the delete is done is read and closed, as the user does.
        for (GlassDialog *d : GlassDialog::openOn(app.window())) {
            for (QLabel *l : d->findChildren<QLabel *>())
                if (l->isVisibleTo(d))
                    read += l->text() + QLatin1Char('\n');
            d->done(true);
        }
        app.advance(5000);
        app.settle();
        QCOMPARE(link.proxy.cutCount(), 1);
        QCOMPARE(link.deletesTo(path) - before, 1);
        QCOMPARE(link.live(storeKind), gone ? 0 : 1);
        const QString said = told(app) + QLatin1Char('\n') + read + app.snacks().join(QLatin1Char('\n'));
        if (gone) {
            QVERIFY2(!showing(), qPrintable(said));
            QVERIFY2(!said.contains(QStringLiteral("still there")), qPrintable(said));
            // Said as any delete: no failure on show or waiting once the record is known gone.
            const QString onShow = SnackBar::current(app.window()) + SnackBar::queued(app.window()).join(QLatin1Char('\n'));
            QVERIFY2(!onShow.contains(FailureTexts().answerLost), qPrintable(onShow));
        } else {
            QVERIFY2(showing(), qPrintable(said));
            QVERIFY2(said.contains(QStringLiteral("is still there: the delete may not have gone through")), qPrintable(said));
            QVERIFY2(!said.contains(QStringLiteral("successfully"), Qt::CaseInsensitive), qPrintable(said));
        }
        // Nothing goes again by itself.
        app.advance(60'000);
        QCOMPARE(link.deletesTo(path) - before, 1);
    }

    // A record deleted on the page its directory opened, answered or read
    // again after a lost answer: back on the directory, it is no longer listed.
    void directoryDropsARecordDeletedOnItsPage_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storeKind");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<bool>("lost");
        for (const bool lost : {false, true}) {
            const QString how = lost ? QStringLiteral(", answer lost") : QStringLiteral(", answered");
            QTest::newRow(qPrintable(QStringLiteral("institute student") + how))
                << BusinessKind::Institute << "ShowStudentScreen" << "/institute/student_operations" << "student"
                << LostAnswerRecords::student() << lost;
            QTest::newRow(qPrintable(QStringLiteral("library member") + how))
                << BusinessKind::Library << "ShowLibraryMembersScreen" << "/library/delete_library_member_mobile1" << "library_member"
                << LostAnswerRecords::member() << lost;
        }
    }
    void directoryDropsARecordDeletedOnItsPage()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, storeKind);
        QFETCH(QVariantMap, stored);
        QFETCH(bool, lost);
        ProxiedStandIn link(kind);
        AppHarness &app = link.app;
        const qint64 id = storedToday(link, storeKind, stored);
        auto *directory = qobject_cast<RecordDirectoryPage *>(app.open(screen, kind));
        QVERIFY(directory);
        std::optional<QJsonObject> shown;
        QVERIFY(app.waitFor([&] { return !directory->isLoading() && (shown = recordIn(directory->model()->records(), id)).has_value(); }));
        directory->openRecord(*shown);
        auto *details = qobject_cast<RecordDetailsPage *>(app.top());
        QVERIFY(details);
        QVERIFY(app.waitFor([&] { return !details->isLoading() && details->record(); }));
        app.settle();
        if (lost)
            link.proxy.dropFirstAnswer("POST", path);
        QString read;
        answerThrough(app, [](QPointer<RecordDetailsPage> page) -> QCoro::Task<> {
            if (page)
                co_await page->deleteRecord();
        }(details), {}, &read);
        for (GlassDialog *d : GlassDialog::openOn(app.window()))
            d->done(true);
        app.advance(5000);
        app.settle();
        QCOMPARE(link.proxy.cutCount(), lost ? 1 : 0);
        QCOMPARE(link.live(storeKind), 0);
        QVERIFY2(app.top() == directory, qPrintable(told(app) + read));
        QVERIFY(app.waitFor([&] { return !directory->isLoading(); }));
        QVERIFY2(!recordIn(directory->model()->records(), id), qPrintable(told(app)));
    }
};

TESSA_TEST_MAIN(TestLostAnswersMore)
#include "test_lost_answers_more.moc"
