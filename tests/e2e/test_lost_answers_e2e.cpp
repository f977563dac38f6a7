// Saves whose answers are lost on the way back, through the real screens
// against the stand-in behind a fault proxy: the back end stores each one,
// the connection closes before its answer, and the program must neither
// store it twice nor call it saved without knowing.
#include "app_harness.h"
#include "business_kind_metatype.h"
#include "proxied_stand_in.h"
#include "still_places.h"
#include "test_main.h"
#include "test_time.h"

#include "documents/spreadsheet.h"
#include "net/api_errors.h"
#include "screens/dashboards/gym/members/member_import_rows.h"
#include "screens/dashboards/hotel/guests/advance_booking_screen.h"
#include "screens/dashboards/hotel/guests/guest_entry_form.h"
#include "screens/dashboards/hotel/guests/new_guest_form_screen.h"
#include "screens/dashboards/institute/schedules/create_schedule_screen.h"
#include "screens/dashboards/institute/tests/create_test_record_screen.h"
#include "screens/dashboards/library/books/lending_screens.h"
#include "screens/invoices/create_invoice_screen.h"
#include "screens/salaries/salary_screens.h"
#include "screens/expenses/expense_entry_screen.h"
#include "screens/expenses/expense_kinds.h"
#include "screens/notes/note_desks.h"
#include "screens/attendance/attendance_uses.h"
#include "screens/attendance/employee_attendance_page.h"
#include "core/clock.h"
#include "screens/support/customer_support_screen.h"
#include "ui/forms/form_fields.h"
#include "screens/dashboards/institute/visitors/student_visitor_form.h"
#include "screens/dashboards/institute/students/student_pages.h"
#include "screens/dashboards/library/members/library_member_import.h"
#include "core/formats.h"
#include "ui/records/record_import.h"
#include "store/record_store.h"
#include "ui/fees/receipt_form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_details.h"
#include "ui/records/record_entry_page.h"
#include "ui/records/record_import_tab.h"
#include "ui/records/record_self_list.h"
#include "ui/records/product_expense.h"
#include "ui/records/record_form.h"
#include "ui/snack_bar.h"
#include "ui/theme.h"

#include <QImage>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The words of every dialog open over the window.
QString dialogWords(AppHarness &app)
{
    QStringList words;
    for (GlassDialog *dialog : GlassDialog::openOn(app.window()))
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->isVisibleTo(dialog))
                words << label->text();
    return words.join(QLatin1Char('\n'));
}

// Runs an import to its end: a report dialog it opens is read and closed.
// A workbook of `count` rows made of `cells` ("%1": the row's number) under
// `headings` (none: the import's own column labels), read into the tab.
QString loadRows(AppHarness &app, RecordImportTab *tab, QStringList headings, const QStringList &cells, int count)
{
    if (headings.isEmpty())
        for (const RecordImportColumn &c : tab->shape().columns)
            headings.append(c.label);
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i) {
        QStringList row;
        for (const QString &cell : cells)
            row.append(QString(cell).replace(QLatin1String("%1"), QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))));
        rows.append(row);
    }
    const QString sheet = app.env.dir.filePath("rows.xlsx");
    const QString written = Spreadsheet::writeTemplate(sheet, "Sheet1", headings, rows);
    if (!written.isEmpty())
        qFatal("the workbook was not written: %s", qPrintable(written));
    await(tab->parseExcelFile(sheet));
    return sheet;
}

// `press`: the button to press where a dialog holds one (else it is accepted).
QString runImport(AppHarness &app, RecordImportTab *tab, const QString &press = {})
{
    bool ended = false;
    auto run = [&]() -> QCoro::Task<> {
        co_await tab->submitRows();
        ended = true;
    }();
    // The progress dialog stays while the run goes on; the others are answered.
    auto answerable = [&]() -> GlassDialog * {
        for (GlassDialog *dialog : GlassDialog::openOn(tab))
            if (!dialog->findChild<QWidget *>(QStringLiteral("importProgress")))
                return dialog;
        return nullptr;
    };
    QString words;
    while (!ended) {
        app.waitFor([&] { return ended || answerable(); });
        if (ended)
            break;
        words += dialogWords(app) + QLatin1Char('\n');
        GlassDialog *dialog = answerable();
        if (!dialog)
            qFatal("the import waits on a dialog it cannot be answered in: %s", qPrintable(words));
        if (auto *button = press.isEmpty() ? nullptr : dialog->findChild<QPushButton *>(press))
            button->click();
        else
            dialog->done(true);
    }
    await(std::move(run));
    app.settle();
    return words;
}

} // namespace

class TestLostAnswers : public QObject
{
    Q_OBJECT
    // What an import finds in its list once a run is done: its rows without
    // an answer stored, the list unreadable, or those rows not stored.
    enum ImportAfter { Found, ListCut, NotStored };
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // A new record whose answer is lost is stored once: the form says it may
    // be saved and keeps its note. Pressing save again looks in the list and
    // says it is there, sending nothing more; a kind whose list cannot be
    // looked at asks first, and Cancel sends nothing.
    void newRecordWhoseAnswerIsLost_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storeKind");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<bool>("looked"); // found in the list; else asked
        const auto gym = BusinessKind::Gym, hotel = BusinessKind::Hotel, institute = BusinessKind::Institute,
                   library = BusinessKind::Library;
        const QVariantMap employee{{"employee_name", "Ravi Kumar"}, {"employee_city", "Jaipur"}};
        QTest::newRow("gym member") << gym << "NewMemberScreen" << "/institute/submit_member1" << "gym_member"
                                    << QVariantMap{{"member_name", "Asha Rao"}, {"phone", "9820012345"}, {"city", "Pune"}, {"gender", "female"}}
                                    << true;
        QTest::newRow("gym employee") << gym << "NewEmployeeScreen" << "/institute/submit_employee1" << "employee" << employee << true;
        QTest::newRow("gym product") << gym << "ProductInventoryScreen" << "/institute/gym/submit_inventory1" << "inventory_item"
                                     << QVariantMap{{"product_name", "Whey 2 kg"}, {"product_category", "supplement"}, {"quantity", "5"}, {"price", "250"}}
                                     << true;
        QTest::newRow("hotel room") << hotel << "HotelAddRoomScreen" << "/institute/process_room_mobile1" << "hotel_room"
                                    << QVariantMap{{"room_number", "101"}, {"room_type", "Deluxe"}, {"status", "Available"}, {"beds", "2"}, {"price_per_night", "2500"}}
                                    << true;
        QTest::newRow("hotel item") << hotel << "InventoryManagementScreen" << "/institute/process_inventory_mobile1" << "inventory_item"
                                    << QVariantMap{{"item_name", "Ironing board"}, {"category", "Other"}, {"quantity", "4"}} << true;
        QTest::newRow("institute student") << institute << "StudentManagementScreen" << "/institute/submit_student1" << "student"
                                           << QVariantMap{{"name", "Asha Rao"}, {"city", "Pune"}, {"fee_amount", "4500"}, {"gender", "Female"}, {"course_name", "JEE Foundation"}}
                                           << true;
        QTest::newRow("institute employee") << institute << "EmployeeManagementScreen" << "/institute/submit_employee1" << "employee" << employee << true;
        QTest::newRow("institute item") << institute << "InstituteInventoryScreen" << "/institute/institute_inventory" << "inventory_item"
                                        << QVariantMap{{"item_name", "Projector"}, {"category", "Electronics"}, {"quantity", "2"}} << true;
        QTest::newRow("library member") << library << "LibraryNewMemberScreen" << "/institute/submit_library_member_api1" << "library_member"
                                        << QVariantMap{{"member_name", "Rahul Menon"}, {"city", "Kochi"}, {"phone", "9895012345"}, {"membership_fee", "1200"}}
                                        << true;
        QTest::newRow("library book") << library << "BookInventoryScreen" << "/institute/submit_librarybook_inventory_api1" << "book"
                                      << QVariantMap{{"book_title", "Godan"}, {"author", "Premchand"}, {"quantity", "3"}} << true;
        QTest::newRow("library employee") << library << "LibraryEmployeeScreen" << "/institute/submit_employee1" << "employee" << employee << true;
        QTest::newRow("library item") << library << "LibraryInventoryScreen" << "/institute/submit_library_inventory_api1" << "inventory_item"
                                      << QVariantMap{{"item_name", "Reading lamp"}, {"category", "Furniture"}, {"quantity", "6"}} << true;
        // A note of text (the institute's is a file, picked by hand); found in the kind's notes list.
        for (BusinessKind k : BusinessKinds::all()) {
            const Notes::Desk desk = Notes::desk(k);
            if (!desk.kind.form(QStringLiteral("create")).field(QStringLiteral("content")))
                continue;
            QTest::newRow(qPrintable(BusinessKinds::category(k) + QStringLiteral(" note")))
                << k << desk.entryScreen << desk.kind.create.shape.path << "note"
                << QVariantMap{{desk.titleKey, "Opening hours"}, {"content", "Open 9 to 6 on weekdays."}} << true;
        }
    }
    void newRecordWhoseAnswerIsLost()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, storeKind);
        QFETCH(QVariantMap, values);
        QFETCH(bool, looked);
        ProxiedStandIn world(kind);
        AppHarness &app = world.app;
        auto *form = qobject_cast<RecordFormPage *>(app.open(screen, kind));
        QVERIFY(form);
        QVERIFY(app.waitFor([&] { return !form->isStarting(); }));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            form->setValue(it.key(), it.value().toString());
        // Scrolled down to Save, as the user is when pressing it.
        PressedPlace::scrollToTheEnd(form->submitButton());
        VERIFY_SEEN(form->submitButton());

        world.proxy.dropFirstAnswer("POST", path);
        await(form->submit());
        app.settle();
        QCOMPARE(world.exchangesTo(path), 1);
        QCOMPARE(world.live(storeKind), 1);
        QVERIFY(form->unanswered()->isUnanswered());
        const FailureTexts &said = form->setup().submit.texts;
        VERIFY_SNACK_SEEN(app, said.networkDetail ? said.networkPrefix + said.answerLost : said.answerLost);
        // The message keeps clear of the buttons the user needs next, once
        // the form has brought its note into view.
        app.settle();
        for (QPushButton *b : form->findChildren<QPushButton *>())
            if (b->isVisible() && (b == form->submitButton() || b->objectName() == QLatin1String("clearForm")))
                VERIFY_SEEN(b);
        // And of the note, read while the message is still on show.
        QVERIFY(!SnackBar::current(form).isEmpty());
        VERIFY_SEEN(form->unanswered()->note());
        // Once the message has gone the note stays where the user is looking:
        // by Save, which stays in view.
        app.advance(10000);
        VERIFY_SEEN(form->unanswered()->note());
        VERIFY_SEEN(form->submitButton());
        if (qEnvironmentVariableIsSet("LOST_SHOTS"))
            app.window()->grab().save(qEnvironmentVariable("LOST_SHOTS") + "/" + QTest::currentDataTag() + "-lost.png");

        bool ended = false;
        // Found, the form may leave as after a save: its words are taken now.
        const QString foundStored = form->unanswered()->foundStored();
        QPointer<RecordFormPage> open(form);
        auto again = [&]() -> QCoro::Task<> {
            co_await form->submit();
            ended = true;
        }();
        if (looked) {
            // Found: the form goes on as after a save (which may offer a next step, as a book's purchase).
            QVERIFY(app.waitFor([&] { return ended || !open || !open->unanswered()->isUnanswered() || app.find<QWidget>("recordAgainDialog"); }));
            QVERIFY2(!app.find<QWidget>("recordAgainDialog"), "asked though the list holds it");
            VERIFY_SNACK_SEEN(app, foundStored);
            if (auto *offer = app.find<ProductExpenseForm>("productExpenseForm"))
                offer->answerNo();
            await(std::move(again));
        } else {
            QVERIFY(app.waitFor([&] { return ended || app.find<QWidget>("recordAgainDialog"); }));
            QVERIFY2(!ended, "sent again without asking");
            VERIFY_SEEN(app.find<QWidget>("recordAgainText"));
            QVERIFY(app.click("recordAgainCancel"));
            await(std::move(again));
            QVERIFY(form->unanswered()->isUnanswered());
        }
        QCOMPARE(world.exchangesTo(path), 1);
        QCOMPARE(world.live(storeKind), 1);
    }

    // A change or a delete whose answer is lost is done once and said as
    // such; nothing goes again by itself.
    void changeWhoseAnswerIsLost_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storeKind");
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QString>("key"); // the value changed; none: deleted
        QTest::addColumn<QString>("value");
        const auto gym = BusinessKind::Gym, institute = BusinessKind::Institute, library = BusinessKind::Library;
        const QVariantMap member = LostAnswerRecords::member(), student = LostAnswerRecords::student();
        QTest::newRow("gym member changed") << gym << "EditMemberFormScreen" << "/institute/update_member1" << "gym_member" << member
                                            << "phone" << "9999900000";
        QTest::newRow("gym member deleted") << gym << "SeeMemberScreen" << "/institute/delete_member_api1" << "gym_member" << member
                                            << QString() << QString();
        QTest::newRow("institute student changed") << institute << "EditStudentFormScreen" << "/institute/update_student1" << "student"
                                                   << student << "city" << "Nashik";
        QTest::newRow("institute student deleted") << institute << "SeeStudentScreen" << "/institute/student_operations" << "student"
                                                   << student << QString() << QString();
        QTest::newRow("library member changed") << library << "EditLibraryMemberForm" << "/institute/update_library_member_api1"
                                                << "library_member" << member << "city" << "Kochi";
        QTest::newRow("library member deleted") << library << "SeeLibraryMemberScreen" << "/library/delete_library_member_mobile1"
                                                << "library_member" << member << QString() << QString();
    }
    void changeWhoseAnswerIsLost()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, storeKind);
        QFETCH(QVariantMap, stored);
        QFETCH(QString, key);
        QFETCH(QString, value);
        ProxiedStandIn world(kind);
        AppHarness &app = world.app;
        auto &records = app.standIn().backend->records();
        const qint64 id = *records.insert(world.owner, storeKind, QJsonObject::fromVariantMap(stored));
        app.push(new QWidget);
        QWidget *page = app.open(screen, kind, {{"id", id}});
        QString expected, unexpected;
        int before = 0;
        std::optional<PressedPlace> pressed;
        // What the page sent of its own to the path (a delete's path may also read).
        const auto sent = [&] { return key.isEmpty() ? world.deletesTo(path) : world.exchangesTo(path); };
        if (!key.isEmpty()) {
            auto *form = qobject_cast<RecordFormPage *>(page);
            QVERIFY(form);
            QVERIFY(app.waitFor([&] { return form->isLoaded(); }));
            before = sent();
            world.proxy.dropFirstAnswer("POST", path);
            form->setValue(key, value);
            // Pressed where Save is: the page neither scrolls to the note nor moves Save.
            PressedPlace::scrollToTheEnd(form->submitButton());
            app.settle();
            VERIFY_SEEN(form->submitButton());
            pressed.emplace(form->submitButton());
            await(form->submit());
            expected = form->setup().submit.texts.networkPrefix + FailureTexts().answerLost;
            QVERIFY2(records.get(world.owner, id)->data.value(key).toString() == value, qPrintable(app.snacks().join(" | ")));
        } else {
            auto *details = qobject_cast<RecordDetailsPage *>(page);
            QVERIFY(details);
            QVERIFY(app.waitFor([&] { return !details->isLoading(); }));
            QVERIFY(details->record());
            before = sent();
            world.proxy.dropFirstAnswer("POST", path);
            // Read again and found gone, it is done as a delete that was
            // answered: its note, and not a word of the lost answer.
            QVERIFY(await(details->deleteRecord()));
            expected = details->setup().kind->details.deletedTitle;
            unexpected = details->setup().remove.texts.networkPrefix + FailureTexts().answerLost;
            QVERIFY(!records.get(world.owner, id));
        }
        app.settle();
        QCOMPARE(sent(), before + 1);
        QCOMPARE(world.proxy.cutCount(), 1);
        const QString said = app.snacks().join(QLatin1Char('\n')) + QLatin1Char('\n') + dialogWords(app);
        QVERIFY(!expected.isEmpty());
        QVERIFY2(said.contains(expected), qPrintable(said));
        QVERIFY2(unexpected.isEmpty() || !said.contains(unexpected), qPrintable(said));
        QCOMPARE(world.live(storeKind), key.isEmpty() ? 0 : 1);
        if (key.isEmpty())
            return;
        // The change's note stays by its button, in sight; saving again
        // sends it once more at once (nothing to ask: a change sent twice
        // leaves one record as once), and the note goes with the answer.
        auto *form = qobject_cast<RecordFormPage *>(page);
        QPointer<QLabel> note = form->findChild<QLabel *>(QStringLiteral("changeUnansweredNote"));
        QVERIFY(note);
        app.advance(500);
        QVERIFY2(pressed->moved().isEmpty(), qPrintable(pressed->moved()));
        VERIFY_SEEN(note.data());
        QVERIFY2(note->text().contains(QStringLiteral("may already be saved")), qPrintable(note->text()));
        bool ended = false;
        auto again = [&]() -> QCoro::Task<> {
            co_await form->submit();
            ended = true;
        }();
        QVERIFY(app.waitFor([&] { return ended || !GlassDialog::openOn(app.window()).isEmpty(); }));
        QVERIFY2(ended, qPrintable(dialogWords(app)));
        await(std::move(again));
        app.settle();
        QCOMPARE(sent(), before + 2);
        QVERIFY(!note || !note->isVisible());
        QCOMPARE(records.get(world.owner, id)->data.value(key).toString(), value);
        QCOMPARE(world.live(storeKind), 1);
    }

    // A receipt whose answer is lost is stored once: the form keeps it open
    // with its note; saving again finds it in the month's receipts and goes
    // on as saved (frozen, its share offered), sending no second receipt.
    void receiptWhoseAnswerIsLost_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storeKind");
        QTest::addColumn<QVariantMap>("values");
        QTest::newRow("gym receipt") << BusinessKind::Gym << "GymFeesCreateScreen" << "/institute/savegym_receipts1" << "fee_receipt"
                                     << QVariantMap{{"member_name", "Vikram Singh"}, {"contact", "9820011223"}, {"base_amount", "4000"},
                                                    {"amount_paid", "4000"}, {"received_by", "Desk"}};
        QTest::newRow("institute receipt") << BusinessKind::Institute << "StudentFeesCreate" << "/institute/submit_student_feescreate" << "fee_receipt"
                                           << QVariantMap{{"student_name", "Asha Rao"}, {"contact", "9820012345"}, {"parent_name", "Mohan Rao"},
                                                          {"course_name", "JEE Foundation"}, {"payment_method", "Cash"}, {"fee_type", "EMI"},
                                                          {"month", "01"}, {"total_amount", "4500"}, {"amount_paid", "4500"}, {"collected_by", "Desk"}};
        QTest::newRow("library receipt") << BusinessKind::Library << "LibraryFeesCreateScreen" << "/institute/savelibrary_receipts_api1" << "fee_receipt"
                                         << QVariantMap{{"member_name", "Rahul Menon"}, {"phone", "9895012345"}, {"base_amount", "1200"},
                                                        {"amount_paid", "1200"}, {"received_by", "Desk"}};
        QTest::newRow("hotel bill") << BusinessKind::Hotel << "HotelFeesCreateScreen" << "/institute/save_hotel_bill_mobile1" << "hotel_bill"
                                    << QVariantMap{{"guest_name", "Lata Iyer"}, {"contact", "9820033445"}, {"room_number", "101"}, {"checkin_date", "2027-01-14"},
                                                   {"total_amount", "2500"}, {"amount_paid", "2500"}, {"received_by", "Desk"}};
    }
    void receiptWhoseAnswerIsLost()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, storeKind);
        QFETCH(QVariantMap, values);
        ProxiedStandIn world(kind);
        AppHarness &app = world.app;
        auto *form = qobject_cast<ReceiptFormPage *>(app.open(screen, kind));
        QVERIFY(form);
        QVERIFY(app.waitFor([&] { return !form->isLoading(); }));
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            form->setValue(it.key(), it.value().toString());
        // Scrolled down to Save, as the user is when pressing it.
        PressedPlace::scrollToTheEnd(form->saveButton());
        VERIFY_SEEN(form->saveButton());

        world.proxy.dropFirstAnswer("POST", path);
        await(form->saveReceipt());
        app.settle();
        QVERIFY2(world.exchangesTo(path) == 1, qPrintable(app.snacks().join(" | ")));
        QCOMPARE(world.live(storeKind), 1);
        QVERIFY(!form->isSaved());
        QVERIFY(form->unanswered()->isUnanswered());
        VERIFY_SNACK_SEEN(app, form->kind().save.texts.networkPrefix + FailureTexts().answerLost);
        // The message over neither button.
        VERIFY_SEEN(form->saveButton());
        VERIFY_SEEN(form->findChild<QPushButton *>(QStringLiteral("reset") + form->kind().buttons.noun));
        app.advance(10000);
        VERIFY_SEEN(form->unanswered()->note());
        VERIFY_SEEN(form->saveButton());
        if (qEnvironmentVariableIsSet("LOST_SHOTS"))
            app.window()->grab().save(qEnvironmentVariable("LOST_SHOTS") + "/" + QTest::currentDataTag() + "-lost.png");

        await(form->saveReceipt());
        app.settle();
        VERIFY_SNACK_SEEN(app, form->unanswered()->foundStored());
        QCOMPARE(world.exchangesTo(path), 1);
        QCOMPARE(world.live(storeKind), 1);
        QVERIFY(form->isSaved());
        QCOMPARE(form->receiptId(), QString::number(app.standIn().backend->records().list(world.owner, storeKind).first().id));
        QVERIFY(!form->unanswered()->isUnanswered());
    }

    // A screen with a create call of its own: a lost answer stores the
    // record once, the screen says it may be saved, and the next press asks
    // first; Cancel sends nothing, "Send Again" sends it once more.
    void ownCreateAsksBeforeSendingAgain_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storeKind");
        QTest::addColumn<bool>("storedAgain"); // sent again, a second is stored (a room once taken is not)
        const auto gym = BusinessKind::Gym, hotel = BusinessKind::Hotel, institute = BusinessKind::Institute,
                   library = BusinessKind::Library;
        QTest::newRow("hotel advance booking") << hotel << "AdvanceBookingScreen" << "/institute/advancebooking_mobileapi1" << "hotel_booking" << true;
        QTest::newRow("hotel check-in") << hotel << "NewGuestFormScreen" << "/institute/process_guest_mobile1" << "hotel_guest" << false;
        QTest::newRow("institute visitor") << institute << "StudentVisitorForm" << "/institute/submit_visitor1" << "visitor" << true;
        QTest::newRow("institute test record") << institute << "CreateTestRecordScreen" << "/institute/submit_testrecord_api1" << "test_record" << true;
        QTest::newRow("institute schedule") << institute << "CreateScheduleScreen" << "/institute/create_schedule1" << "schedule" << true;
        QTest::newRow("gym invoice") << gym << "CreateInvoiceScreen" << "/institute/create_invoice1" << "invoice" << true;
        QTest::newRow("library book issue") << library << "IssueBookScreen" << "/institute/issue_books_api1" << "book_issue" << true;
        QTest::newRow("library support ticket") << library << "CustomerSupportScreen" << "/institute/submit_ticket_app1" << "support_ticket" << true;
        // A purchase recorded as an expense, offered once the item is stored.
        const QString expense = QStringLiteral("/institute/process_expense1");
        for (BusinessKind k : BusinessKinds::all())
            QTest::newRow(qPrintable(BusinessKinds::category(k) + QStringLiteral(" expense"))) << k << Expenses::Desk::of(k).screenName
                                                                                           << expense << "expense" << true;
        QTest::newRow("library book expense") << library << "BookInventoryScreen" << expense << "expense" << true;
        QTest::newRow("library item expense") << library << "LibraryInventoryScreen" << expense << "expense" << true;
        // A salary sent again finds its period paid by the first: refused.
        QTest::newRow("institute salary") << institute << "CreateSalaryScreen" << "/institute/save_salary1" << "salary" << false;
        QTest::newRow("library salary") << library << "CreateSalaryScreen" << "/institute/save_salary1" << "salary" << false;
    }
    void ownCreateAsksBeforeSendingAgain()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, storeKind);
        QFETCH(bool, storedAgain);
        ProxiedStandIn world(kind);
        AppHarness &app = world.app;
        auto &records = app.standIn().backend->records();
        // What the screens pick from: a room, a book and a member.
        records.insert(world.owner, "hotel_room", {{"room_number", "102"}, {"room_type", "Deluxe"}, {"price", 3500}});
        records.insert(world.owner, "book", {{"title", "Godan"}, {"author", "Premchand"}, {"quantity", 3}});
        records.insert(world.owner, "library_member", {{"member_name", "Aditi Iyer"}, {"city", "Kochi"}});
        app.push(new QWidget); // a page to go back to
        QWidget *page = app.open(screen, kind);
        QVERIFY(page);
        app.settle();
        std::function<QCoro::Task<>()> submit;
        QWidget *button = nullptr; // the one the user presses
        QPointer<UnansweredSend> unanswered;
        QString firstAnswer; // a question the first press asks, answered yes
        if (auto *expenses = qobject_cast<ExpenseEntryScreen *>(page)) {
            QVERIFY(app.waitFor([&] { return expenses->accountLoaded(); }));
            expenses->openKind(QStringLiteral("other"));
            RecordFormView *form = expenses->form(QStringLiteral("other"));
            QVERIFY(form);
            for (const auto &[field, text] : QList<QPair<QString, QString>>{{"payee_name_other", "Print Point"}, {"description", "Flyers"},
                                                                            {"total_amount_other", "2.03"}})
                if (form->field(field))
                    form->setValue(field, text);
            if (auto *method = qobject_cast<ChoiceField *>(form->field(QStringLiteral("payment_method_other"))))
                method->choose(0);
            submit = [expenses] { return expenses->submit(QStringLiteral("other")); };
            button = expenses->submitButton(QStringLiteral("other"));
            // The note of the kind sent (each kind of expense has its own).
            if (auto *card = expenses->findChild<QWidget *>(QStringLiteral("otherExpenseForm")))
                unanswered = card->findChild<UnansweredSend *>();
        } else if (path.endsWith(QLatin1String("process_expense1"))) {
            // The item saved as the user would, then Yes to the offer.
            auto *entry = qobject_cast<RecordFormPage *>(page);
            QVERIFY(entry);
            QVERIFY(app.waitFor([&] { return !entry->isStarting(); }));
            const bool book = screen == QLatin1String("BookInventoryScreen");
            const QVariantMap item = screen == QLatin1String("ProductInventoryScreen")
                                         ? QVariantMap{{"product_name", "Whey 2 kg"}, {"product_category", "supplement"}, {"quantity", "5"}, {"price", "250"}, {"supplier", "FitCo"}}
                                     : book ? QVariantMap{{"book_title", "Malgudi Days"}, {"author", "R. K. Narayan"}, {"quantity", "3"}}
                                            : QVariantMap{{"item_name", "Reading lamp"}, {"category", "Furniture"}, {"quantity", "4"}, {"location", "Hall B"},
                                                          {"purchase_date", "2026-12-30"}, {"purchase_cost", "1250.5"}};
            for (auto it = item.cbegin(); it != item.cend(); ++it)
                entry->setValue(it.key(), it.value().toString());
            await(entry->submit());
            QVERIFY(app.waitFor([&] { return app.find<ProductExpenseForm>("productExpenseForm") != nullptr; }));
            auto *offer = app.find<ProductExpenseForm>("productExpenseForm");
            offer->answerYes();
            RecordFormView *fields = offer->form();
            for (const auto &[key, value] : QList<QPair<QString, QString>>{{"payee_name_product", "FitCo"}, {"total_amount_product", "1250.50"},
                                                                          {"payment_date_product", "2026-12-30"}, {"payment_method_product", "Cash"}})
                if (fields->field(key))
                    fields->setValue(key, value);
            submit = [offer = QPointer<ProductExpenseForm>(offer)]() -> QCoro::Task<> {
                if (offer)
                    co_await offer->saveExpense();
            };
            button = offer->findChild<QPushButton *>("saveExpense");
            unanswered = offer->findChild<UnansweredSend *>();
        } else if (auto *picker = qobject_cast<CreateSalaryScreen *>(page)) {
            // A month of full days, worked out, then saved and confirmed.
            const qint64 asha = *records.insert(world.owner, "employee",
                                                {{"employee_name", "Asha Rao"}, {"employee_id", "T-1"}, {"position", "Teacher"},
                                                 {"salary_type", "monthly"}, {"salary_amount", 30000}, {"work_start_time", "09:00"},
                                                 {"work_end_time", "18:00"}, {"weekly_off_days", ""}, {"employee_image_path", ""}});
            const QDate today = Clock::now().toLocalTime().date();
            const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
            for (QDate d = first; d.month() == first.month(); d = d.addDays(1))
                records.insert(world.owner, "employee_attendance",
                               {{"employee_id", asha}, {"date", d.toString(Qt::ISODate)}, {"status", "present"},
                                {"check_in_time", "09:00:00"}, {"check_out_time", "18:00:00"}});
            await(picker->load());
            QVERIFY(app.waitFor([&] { return picker->filtered().size() == 1; }));
            picker->select(picker->filtered().first());
            QVERIFY(app.waitFor([&] { return app.find("last_month") != nullptr; }));
            app.click("last_month");
            app.click("calculateSalary");
            QVERIFY(app.waitFor([&] { return app.top<SalaryCalculationScreen>() != nullptr; }));
            auto *calc = app.top<SalaryCalculationScreen>();
            QVERIFY(app.waitFor([&] { return app.find<QPushButton>("saveSalary") && app.find<QPushButton>("saveSalary")->isVisible()
                                             && app.find<QPushButton>("saveSalary")->isEnabled(); }));
            page = calc;
            firstAnswer = QStringLiteral("confirmSave"); // "Save salary?"
            submit = [calc] { return calc->save(); };
            button = app.find<QPushButton>("saveSalary");
        } else if (auto *booking = qobject_cast<AdvanceBookingScreen *>(page)) {
            for (const auto &[key, value] : QList<QPair<QString, QString>>{{"customer_name", "Lata Iyer"}, {"customer_phone", "9820033445"},
                                                                          {"room_number", "101"}, {"advance_payment_amount", "1500"},
                                                                          {"payment_type", "Cash"}})
                booking->setValue(key, value);
            submit = [booking] { return booking->submitBooking(); };
            button = booking->submitButton();
        } else if (auto *visitor = qobject_cast<StudentVisitorForm *>(page)) {
            visitor->setText(QStringLiteral("student_name"), QStringLiteral("Asha Rao"));
            visitor->setText(QStringLiteral("phone"), QStringLiteral("9820012345"));
            submit = [visitor] { return visitor->submit(); };
            button = visitor->submitButton();
        } else if (auto *guests = qobject_cast<NewGuestFormScreen *>(page)) {
            QVERIFY(app.waitFor([&] { return !guests->isLoadingRooms(); }));
            GuestEntryForm *form = guests->form();
            form->field("customerName")->setValue("Lata Iyer");
            form->field("contactNumber")->setValue("9820033445");
            auto *proof = static_cast<ChoiceField *>(form->field("idProof"));
            for (int i = 0; i < proof->entries().size(); ++i)
                if (proof->entries().at(i).value == QLatin1String("PAN Card"))
                    proof->choose(i);
            const QString id = app.env.dir.filePath("id.png");
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(id));
            form->setDocument(0, id);
            ChoiceField *room = form->roomChoice(0);
            for (int i = 0; i < room->entries().size(); ++i)
                if (room->entries().at(i).value == QLatin1String("102"))
                    room->choose(i);
            form->setMember(0, {"Ritu", "34", "Female"});
            app.settle();
            submit = [guests] { return guests->submitCustomerForm(); };
            button = app.find<QPushButton>("submitGuest");
        } else if (auto *test = qobject_cast<CreateTestRecordScreen *>(page)) {
            app.type(test->subject(), "Mathematics");
            app.type(test->course(), "Class 12");
            app.type(test->totalMarks(), "50");
            app.type(test->preparedBy(), "Ritu Sen");
            app.type(test->checkedBy(), "Arun Bose");
            app.type(test->rows()[0].name, "Asha");
            app.type(test->rows()[0].score, "40");
            submit = [test] { return test->submit(); };
            button = test->saveButton();
        } else if (auto *day = qobject_cast<CreateScheduleScreen *>(page)) {
            day->pickStart(0, QTime(9, 0));
            app.type(day->slotCards()[0].title, "Maths");
            submit = [day] { return day->save(); };
            button = day->saveButton();
        } else if (auto *invoice = qobject_cast<CreateInvoiceScreen *>(page)) {
            QVERIFY(app.waitFor([&] { return !invoice->isLoadingInstitute(); }));
            app.type(QStringLiteral("customerName"), QStringLiteral("Asha Rao"));
            app.type(QStringLiteral("description0"), QStringLiteral("Monthly plan"));
            app.type(QStringLiteral("rate0"), QStringLiteral("1500"));
            submit = [invoice] { return invoice->save(); };
            button = app.find<QWidget>(QStringLiteral("saveInvoice"));
        } else if (auto *issue = qobject_cast<IssueBookScreen *>(page)) {
            QVERIFY(app.waitFor([&] { return issue->books().size() == 1 && !issue->isSearching(); }));
            issue->setValue("member_name", "Aditi Iyer");
            issue->selectBook(0);
            issue->setValue("quantity", "1");
            submit = [issue] { return issue->submitIssueBook(); };
            button = issue->issueButton();
        } else if (auto *support = qobject_cast<CustomerSupportScreen *>(page)) {
            support->openTicketPanel();
            support->chooseOther();
            support->form()->setValue("ticketType", "Billing");
            support->form()->setValue("description", "The receipt shows the wrong month");
            app.advance(1000); // the panel has risen
            submit = [support] { return support->submit(); };
            button = support->submitButton();
        }
        QVERIFY(submit);
        QVERIFY(button);
        // Pressed where it is: the page taken down to it.
        PressedPlace::scrollToTheEnd(button);
        VERIFY_SEEN(button);
        app.settle();
        // The page it lies in stays where it was too (not the page scrolled
        // to keep the button in place while the form above moves up).
        const PressedPlace pressed(button);
        if (!unanswered)
            unanswered = page->findChild<UnansweredSend *>();
        QVERIFY(unanswered);
        const QString stem = unanswered->objectName();

        // A screen that says what happened in a dialog of its own: read, then closed.
        QString told;
        const auto closeOutcomes = [&](const bool &ended) {
            app.waitFor([&] {
                if (!ended)
                    for (GlassDialog *d : GlassDialog::openOn(app.window()))
                        if (!unanswered || !d->isAncestorOf(unanswered->note())) { // not the form's own
                            told += dialogWords(app) + QLatin1Char('\n');
                            d->done(false);
                        }
                return ended;
            });
        };
        world.proxy.dropFirstAnswer("POST", path);
        bool firstEnded = false;
        auto first = [&]() -> QCoro::Task<> {
            co_await submit();
            firstEnded = true;
        }();
        if (!firstAnswer.isEmpty()) {
            QVERIFY(app.waitFor([&] { return app.find<QWidget>(firstAnswer) != nullptr; }));
            QVERIFY(app.click(firstAnswer));
        }
        closeOutcomes(firstEnded);
        await(std::move(first));
        app.settle();
        QVERIFY2(world.exchangesTo(path) == 1, qPrintable(app.snacks().join(" | ")));
        QCOMPARE(world.live(storeKind), 1);
        QVERIFY(unanswered->isUnanswered());
        // Said in a message, or in the words the form shows by its button.
        const QString said = app.snacks().join('\n') + '\n' + told + dialogWords(app);
        QVERIFY2(said.contains(FailureTexts().answerLost), qPrintable(said));
        QVERIFY2(!said.contains(QStringLiteral("failed")), qPrintable(said)); // it may have gone through
        // The message keeps clear of the button pressed, and the note took
        // room kept for it: the button is where it was pressed, the page
        // not scrolled to the note.
        VERIFY_SEEN(button);
        QVERIFY2(pressed.moved().isEmpty(), qPrintable(pressed.moved()));
        // The note stays once the message has gone, by the button, where the user looks.
        app.advance(10000);
        VERIFY_SEEN(unanswered->note());
        VERIFY_SEEN(button);
        QVERIFY2(pressed.moved().isEmpty(), qPrintable(pressed.moved()));

        for (const QString &answer : {QStringLiteral("Cancel"), QStringLiteral("Confirm")}) {
            bool ended = false;
            auto again = [&]() -> QCoro::Task<> {
                co_await submit();
                ended = true;
            }();
            QVERIFY(app.waitFor([&] { return ended || app.find<QWidget>(stem + "AgainDialog"); }) && !ended);
            QVERIFY(app.click(app.find<QWidget>(stem + "Again" + answer)));
            closeOutcomes(ended);
            await(std::move(again));
            app.settle();
            QCOMPARE(world.exchangesTo(path), answer == "Cancel" ? 1 : 2);
        }
        // Sent again by the user's choice, and answered: the note goes.
        // A check-in sent again finds its room taken by the first: refused.
        QCOMPARE(world.live(storeKind), storedAgain ? 2 : 1);
        // An offer answered closes with its form.
        QCOMPARE(unanswered && unanswered->isUnanswered(), !storedAgain);
    }

    // The gym's and the institute's offers of a purchase as an expense end
    // with their first sending: one whose answer was lost is stored once,
    // said as one that may have gone through, and nothing goes again. The
    // gym's words lead with the product being saved; the institute's never
    // call it failed.
    void expenseOfferEndedByALostAnswer_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QVariantMap>("item");
        QTest::addColumn<QString>("lead");
        QTest::newRow("gym") << BusinessKind::Gym << "ProductInventoryScreen"
                             << QVariantMap{{"product_name", "Whey 2 kg"}, {"product_category", "supplement"}, {"quantity", "5"},
                                            {"price", "250"}, {"supplier", "FitCo"}}
                             << "Product was saved to inventory, but adding the expense failed: ";
        QTest::newRow("institute") << BusinessKind::Institute << "InstituteInventoryScreen"
                                   << QVariantMap{{"item_name", "Projector"}, {"category", "Electronics"}, {"quantity", "2"}}
                                   << "";
    }
    void expenseOfferEndedByALostAnswer()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QVariantMap, item);
        QFETCH(QString, lead);
        ProxiedStandIn world(kind);
        AppHarness &app = world.app;
        auto *entry = qobject_cast<RecordFormPage *>(app.open(screen, kind));
        QVERIFY(entry);
        QVERIFY(app.waitFor([&] { return !entry->isStarting(); }));
        for (auto it = item.cbegin(); it != item.cend(); ++it)
            entry->setValue(it.key(), it.value().toString());
        await(entry->submit());
        QVERIFY(app.waitFor([&] { return app.find<ProductExpenseForm>("productExpenseForm") != nullptr; }));
        const QString path = QStringLiteral("/institute/process_expense1");
        world.proxy.dropFirstAnswer("POST", path);
        await(app.find<ProductExpenseForm>("productExpenseForm")->saveExpense());
        app.settle();
        QCOMPARE(world.exchangesTo(path), 1);
        QCOMPARE(world.live("expense"), 1);
        QVERIFY(!app.find<ProductExpenseForm>("productExpenseForm"));
        const QString said = app.snacks().join('\n');
        QVERIFY2(said.contains(lead + FailureTexts().answerLost), qPrintable(said));
        if (lead.isEmpty())
            QVERIFY2(!said.contains("failed"), qPrintable(said));
        app.advance(60'000);
        QCOMPARE(world.exchangesTo(path), 1);
    }

    // An employee's check-in, then check-out, each through a link that drops
    // the answer: each is stored once, the page says it may have gone
    // through and reads the day again, so the card shows what is stored and
    // the form offers the next step; a press of Check In on the day now
    // finished names its times and, kept, leaves them stored.
    void employeeCheckInAndOutWhoseAnswerIsLost_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        for (BusinessKind kind : AttendanceUses::employeeKinds())
            QTest::newRow(qPrintable(BusinessKinds::category(kind))) << kind;
    }
    void employeeCheckInAndOutWhoseAnswerIsLost()
    {
        QFETCH(BusinessKind, kind);
        ProxiedStandIn world(kind);
        AppHarness &app = world.app;
        const qint64 asha = *app.standIn().backend->records().insert(
            world.owner, "employee", {{"employee_name", "Asha Rao"}, {"employee_id", "E-7"}, {"position", "Trainer"}});
        const QString checkInPath = QStringLiteral("/institute/employee_check_in1"),
                      checkOutPath = QStringLiteral("/institute/employee_check_out1");
        const auto marks = [&] {
            QList<QJsonObject> out;
            for (const auto &r : app.standIn().backend->records().list(world.owner, "employee_attendance"))
                if (r.data.value("employee_id").toInteger() == asha)
                    out.append(r.data);
            return out;
        };
        const auto said = [&] { return app.snacks().join('\n'); };
        auto *page = app.open<EmployeeAttendancePage>("EmployeeAttendance", kind);
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return !page->isLoading() && page->grid()->count() == 1; }));
        const QPoint card = page->grid()->cardRect(0).center().toPoint();
        QTest::mouseClick(page->grid(), Qt::LeftButton, {}, card);
        QVERIFY(page->formLayer()->isVisible());
        VERIFY_SEEN(page->checkInButton());

        const QString inAt = Clock::now().toLocalTime().time().toString("HH:mm:ss");
        world.proxy.dropFirstAnswer("POST", checkInPath);
        app.click(page->checkInButton());
        QVERIFY(app.waitFor([&] { return world.proxy.cutCount() == 1 && !page->isActionLoading(); }));
        app.settle();
        QCOMPARE(world.exchangesTo(checkInPath), 1);
        QCOMPARE(marks().size(), 1);
        QCOMPARE(marks().first().value("check_in_time").toString(), inAt);
        QVERIFY2(said().contains(FailureTexts().answerLost), qPrintable(said()));
        QVERIFY2(!said().contains("Successfully checked in"), qPrintable(said()));
        // Read again: the card and the form as stored.
        QCOMPARE(page->grid()->badgeText(0), QString("Checked In"));
        VERIFY_SEEN(page->checkOutButton());
        QVERIFY(!page->checkInButton()->isVisible());
        if (qEnvironmentVariableIsSet("LOST_SHOTS"))
            app.window()->grab().save(qEnvironmentVariable("LOST_SHOTS") + "/" + QTest::currentDataTag() + "-checkin-lost.png");

        app.advance(65 * 60'000);
        const QString outAt = Clock::now().toLocalTime().time().toString("HH:mm:ss");
        world.proxy.dropFirstAnswer("POST", checkOutPath);
        app.click(page->checkOutButton());
        QVERIFY(app.waitFor([&] { return world.proxy.cutCount() == 2 && !page->isActionLoading(); }));
        app.settle();
        QCOMPARE(world.exchangesTo(checkOutPath), 1);
        QCOMPARE(marks().size(), 1);
        QCOMPARE(marks().first().value("check_in_time").toString(), inAt);
        QCOMPARE(marks().first().value("check_out_time").toString(), outAt);
        QVERIFY2(!said().contains("Successfully checked out"), qPrintable(said()));
        QCOMPARE(page->grid()->badgeText(0), QString("Checked Out"));

        // The finished day offered again: the press names its times first.
        VERIFY_SEEN(page->checkInButton());
        app.click(page->checkInButton());
        QVERIFY(app.waitFor([&] { return app.find<QWidget>("keepStored") != nullptr; }));
        auto *question = app.find<QLabel>("replaceQuestion");
        QVERIFY(question);
        const auto shown = [](const QString &hms) {
            const QTime t = QTime::fromString(hms, "HH:mm:ss");
            return t.toString(t.second() ? "h:mm:ss AP" : "h:mm AP");
        };
        QVERIFY2(question->text().contains(shown(inAt)) && question->text().contains(shown(outAt)), qPrintable(question->text()));
        app.click(app.find<QWidget>("keepStored"));
        app.settle();
        QCOMPARE(world.exchangesTo(checkInPath), 1);
        QCOMPARE(marks().size(), 1);
        QCOMPARE(marks().first().value("check_in_time").toString(), inAt);
        QCOMPARE(marks().first().value("check_out_time").toString(), outAt);
        QCOMPARE(page->grid()->badgeText(0), QString("Checked Out"));
    }

    // A self-registration completed through a link that drops the answer:
    // the member is made once, the page says it may have gone through, and
    // pressing again looks in the list first: the registration waits no
    // more, so nothing goes again and the card goes.
    void selfRegistrationCompletedOnce_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path"); // the list's and the completion's
        QTest::addColumn<QString>("waitingKind");
        QTest::addColumn<QString>("memberKind");
        QTest::newRow("gym") << BusinessKind::Gym << "GymSelfResultScreen" << "/institute/gymself_mobile1" << "gym_pre_member"
                             << "gym_member";
        QTest::newRow("library") << BusinessKind::Library << "LibrarySelfResultScreen" << "/institute/get_preregistered_members1"
                                 << "library_preregistration" << "library_member";
    }
    void selfRegistrationCompletedOnce()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, waitingKind);
        QFETCH(QString, memberKind);
        ProxiedStandIn world(kind);
        AppHarness &app = world.app;
        auto &records = app.standIn().backend->records();
        const qint64 id = *records.insert(world.owner, waitingKind,
                                          {{"member_name", "Kavya Nair"}, {"phone", "9820044556"}, {"city", "Pune"}});
        const int members = world.live(memberKind);
        app.push(new QWidget);
        // Held weakly: a page gone meanwhile fails the test, never crashes it.
        const QPointer<SelfRegistrationPage> page = app.open<SelfRegistrationPage>(screen, kind);
        QVERIFY(page);
        QVERIFY(app.waitFor([&] { return !page || !page->isLoading(); }) && page);
        QVERIFY(page->shownIds().contains(id));
        QVERIFY(app.waitFor([&] { return !page || page->formOf(id); }) && page);
        for (const auto &[key, value] : QList<QPair<QString, QString>>{{"table_number", "12"}, {"joining_date", "2027-01-01"}})
            if (FormField *field = page->formOf(id)->field(key))
                field->setValue(value);

        world.proxy.dropFirstAnswer("POST", path);
        await(page->submitMember(id));
        app.settle();
        QCOMPARE(world.proxy.cutCount(), 1);
        QCOMPARE(world.live(memberKind), members + 1);
        QVERIFY2(app.snacks().join('\n').contains(FailureTexts().answerLost), qPrintable(app.snacks().join('\n')));
        QVERIFY(page);
        QVERIFY(page->shownIds().contains(id)); // nothing said it went

        const int sent = world.exchangesTo(path);
        QVERIFY(page);
        await(page->submitMember(id));
        app.settle();
        QCOMPARE(world.exchangesTo(path), sent + 1); // the list, looked at
        QCOMPARE(world.live(memberKind), members + 1);
        VERIFY_SNACK_SEEN(app, SelfRegistrationSetup().doneBefore);
        // Its card goes; the gym's page leaves once its last card has.
        QVERIFY(!page || !page->shownIds().contains(id));
    }

    // An import through a link that drops every third of its sends after the
    // back end stored it: every row is stored once. The rows that got no
    // answer are looked for in the list: found, they count as saved and
    // leave the table. Where the list cannot be read either, the summary
    // counts them as ones that may already be saved, never among the failed,
    // sending again leaves them out, and the same workbook read again says
    // they got no answer (looked for once more, found: saved). Every import.
    void importWithEveryThirdSendCut_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storeKind");
        QTest::addColumn<QStringList>("headings"); // none: the import's own column labels
        QTest::addColumn<QStringList>("cells");    // "%1": the row's number
        QTest::addColumn<bool>("photos");          // each row needs one
        QTest::addColumn<int>("after");            // what the list says once the run is done (ImportAfter)
        const auto gym = BusinessKind::Gym, hotel = BusinessKind::Hotel, institute = BusinessKind::Institute,
                   library = BusinessKind::Library;
        auto at = [](int count, QList<QPair<int, QString>> cells) {
            QStringList row(count);
            for (const auto &[i, text] : cells)
                row[i] = text;
            return row;
        };
        // Rooms: where the list is cut too, their rows stay unsure.
        QTest::newRow("hotel rooms") << hotel << "HotelAddRoomScreen" << "/institute/process_room_mobile1" << "hotel_room"
                                     << QStringList{"Room Number", "Floor", "Room Type", "Beds", "Price", "Description", "Status"}
                                     << QStringList{"R%1", "1", "Deluxe", "2", "2500", "", "Available"} << false << int(ListCut);
        for (const int after : {Found, ListCut, NotStored}) {
            const QString cut = after == ListCut ? QStringLiteral(", list cut") : after == NotStored ? QStringLiteral(", not stored") : QString();
            QTest::newRow(qPrintable(QStringLiteral("gym members") + cut)) << gym << "NewMemberScreen" << "/institute/submit_member1" << "gym_member" << QStringList()
                                         << at(MemberImport::columnCount, {{0, "Member %1"}, {7, "Pune"}, {10, "98200%1"}}) << false << after;
            QTest::newRow(qPrintable(QStringLiteral("gym products") + cut)) << gym << "ProductInventoryScreen" << "/institute/gym/submit_inventory1" << "inventory_item"
                                          << QStringList{"Product Name", "Category", "Quantity", "Price", "Supplier", "Purchase Date", "Description"}
                                          << QStringList{"Product %1", "Supplement", "3", "1200", "", "", ""} << false << after;
            QTest::newRow(qPrintable(QStringLiteral("hotel staff") + cut)) << hotel << "StaffManagementScreen" << "/institute/process_staff_mobile1" << "employee"
                                         << QStringList{"Name *", "Position *", "Phone"} << QStringList{"Staff %1", "Porter", "98200%1"} << true << after;
            QTest::newRow(qPrintable(QStringLiteral("hotel inventory") + cut)) << hotel << "InventoryManagementScreen" << "/institute/process_inventory_mobile1" << "inventory_item"
                                             << QStringList{"Item Name", "Category", "Quantity", "Unit", "Location", "Description"}
                                             << QStringList{"Item %1", "Other", "4", "", "", ""} << false << after;
            QTest::newRow(qPrintable(QStringLiteral("institute students") + cut)) << institute << "StudentManagementScreen" << "/institute/submit_student1" << "student"
                                                << QStringList() << at(int(StudentPages::importPlan().columns.size()), {{0, "Student %1"}, {6, "Pune"}}) << false << after;
            QTest::newRow(qPrintable(QStringLiteral("library members") + cut)) << library << "LibraryNewMemberScreen" << "/institute/submit_library_member_api1" << "library_member"
                                             << QStringList() << at(int(LibraryMemberImport::shape().columns.size()), {{0, "Member %1"}, {7, "Kochi"}, {10, "98950%1"}}) << false << after;
            QTest::newRow(qPrintable(QStringLiteral("library books") + cut)) << library << "BookInventoryScreen" << "/institute/submit_librarybook_inventory_bulk_api1" << "book"
                                           << QStringList() << QStringList{"Book %1", "Author %1", "978-%1", "Poetry", "2", "A-1", "", ""} << false << after;
            QTest::newRow(qPrintable(QStringLiteral("library inventory") + cut)) << library << "LibraryInventoryScreen" << "/institute/submit_library_inventory_bulk_api1" << "inventory_item"
                                               << QStringList{"Item Name", "Category", "Quantity", "Location", "Condition", "Purchase Date",
                                                              "Purchase Cost", "Supplier", "Description", "Notes"}
                                               << QStringList{"Item %1", "Furniture", "2", "Hall A", "Good", "", "450", "Woodcraft", "", ""} << false << after;
        }
    }
    void importWithEveryThirdSendCut()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, storeKind);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, cells);
        QFETCH(bool, photos);
        ProxiedStandIn world(kind);
        AppHarness &app = world.app;
        QWidget *page = app.open(screen, kind);
        QVERIFY(page);
        app.settle();
        auto *tab = page->findChild<RecordImportTab *>();
        QVERIFY(tab);
        const RecordImportTexts &t = tab->shape().texts;
        const bool looksAfterRun = tab->shape().lookAfterRun;
        constexpr int count = 30;
        const QString sheet = loadRows(app, tab, headings, cells, count);
        QCOMPARE(tab->rows().size(), count);
        if (photos) {
            const QString photo = app.env.dir.filePath("face.png");
            QImage face(40, 40, QImage::Format_RGB32);
            face.fill(Qt::darkCyan);
            QVERIFY(face.save(photo));
            for (int i = 0; i < count; ++i)
                QVERIFY(tab->setRowPhoto(i, photo));
        }

        QFETCH(int, after);
        const bool listCut = after == ListCut;
        const QString listPath = tab->shape().kind->list.isSet() ? tab->shape().kind->list.shape.path : QString();
        QVERIFY(listCut || !listPath.isEmpty());
        int sends = 0;
        // Not stored: the records of the rows without an answer are gone by the
        // time the list is read, as if their sends had never reached the store.
        auto &records = app.standIn().backend->records();
        const QString sentTitle = tab->shape().titleKey.isEmpty() ? tab->shape().kind->titleKey : tab->shape().titleKey;
        int removed = 0;
        const auto cutList = [&](const FaultProxy::Exchange &e) {
            if (after == NotStored && e.path == listPath && removed == 0) {
                QSet<QString> unanswered;
                for (const RecordImportRow &r : tab->rows())
                    if (tab->runner().outcome(r.id).state == BulkRowOutcome::State::Uncertain)
                        unanswered.insert(r.value(sentTitle).trimmed());
                // Stored under a name of the back end's own: the record holding the row's name.
                for (const auto &stored : records.list(world.owner, storeKind)) {
                    const bool held = std::any_of(stored.data.begin(), stored.data.end(), [&](const QJsonValue &v) {
                        return v.isString() && unanswered.contains(v.toString().trimmed());
                    });
                    if (held && records.remove(world.owner, stored.id))
                        ++removed;
                }
            }
            return listCut && e.path == listPath;
        };
        world.proxy.dropAnswersWhen([&](const FaultProxy::Exchange &e) { return (e.path == path && ++sends % 3 == 1) || cutList(e); });
        // A page whose rows are all stored may leave, its tab with it.
        const QPointer<RecordImportTab> open(tab);
        const QString report = runImport(app, tab);
        const int cut = world.proxy.cutCount();
        QVERIFY2(cut > 0, qPrintable(report + app.snacks().join(QLatin1Char('\n'))));
        QCOMPARE(world.live(storeKind), count - removed);
        // What the user reads: the reports, the messages, the tab itself.
        const auto shownWords = [&](const QString &reported) {
            QStringList shown{reported};
            shown += app.snacks();
            if (open)
                for (QLabel *l : open->findChildren<QLabel *>())
                    if (l->isVisibleTo(open))
                        shown.append(l->text());
            return shown.join(QLatin1Char('\n'));
        };
        const QString words = shownWords(report);
        if (qEnvironmentVariableIsSet("LOST_SHOTS"))
            qInfo().noquote() << "report:" << words;
        if (!looksAfterRun && !listCut) {
            // Looked for only as the rows go again: after the run they may be saved.
            QVERIFY(open);
            QCOMPARE(world.exchangesTo(listPath), 0);
            QVERIFY(!tab->failures().isEmpty());
            for (const RecordImportFailure &f : tab->failures())
                QVERIFY2(f.unsure, qPrintable(f.reason));
            // Sent again: found, they stay out; not stored, they go once more.
            const int sent = world.exchangesTo(path);
            world.proxy.dropAnswersWhen(cutList);
            runImport(app, tab);
            QVERIFY(world.exchangesTo(listPath) > 0);
            QCOMPARE(after == NotStored, removed > 0);
            QCOMPARE(world.exchangesTo(path) - sent, removed);
            QCOMPARE(world.live(storeKind), count);
            QVERIFY(!open || open->rows().isEmpty());
            return;
        }
        if (after == NotStored) {
            // Not in the list: not saved, said so, and sent again with the next run.
            QVERIFY(removed > 0);
            QVERIFY(open);
            QCOMPARE(int(tab->failures().size()), removed);
            const BulkImportPolicy &policy = tab->shape().policy;
            for (const RecordImportFailure &f : tab->failures()) {
                QVERIFY(!f.unsure);
                if (!t.unansweredAbsent.isEmpty()) {
                    QCOMPARE(f.reason, t.unansweredAbsent);
                    continue;
                }
                // The row's own reason for the cut, without the note that it may be saved.
                if (policy.connectionLost.isEmpty())
                    QVERIFY2(f.reason.startsWith(policy.otherFailure) && f.reason.size() > policy.otherFailure.size(),
                             qPrintable(f.reason));
                else
                    QCOMPARE(f.reason, policy.connectionLost);
                QVERIFY2(!f.reason.contains(policy.uncertainNote), qPrintable(f.reason));
            }
            QVERIFY2(!words.contains(t.unsureTile), qPrintable(words));
            const int sent = world.exchangesTo(path);
            world.proxy.passAll();
            runImport(app, tab);
            QVERIFY(world.exchangesTo(path) > sent);
            QCOMPARE(world.live(storeKind), count);
            QVERIFY(!open || open->rows().isEmpty());
            return;
        }
        if (!listCut) {
            // Every row found in the list: stored, none left in the table, none said unsure.
            QVERIFY2(world.exchangesTo(listPath) > 0, "the list was not looked at");
            QVERIFY2(!open || open->rows().isEmpty(), qPrintable(words));
            QVERIFY2(!open || open->failures().isEmpty(), qPrintable(words));
            QVERIFY2(!words.contains(RecordImport::unsureSaid(t, 1).section(QLatin1Char(' '), 1)), qPrintable(words));
            QVERIFY2(!words.contains(t.unsureTile), qPrintable(words));
            return;
        }
        QVERIFY(open); // rows are left to look at
        const int unsure = int(tab->failures().size());
        QVERIFY(unsure > 0 && unsure < count);
        for (const RecordImportFailure &f : tab->failures()) {
            QVERIFY(f.unsure);
            QVERIFY2(f.reason.contains(QRegularExpression(QStringLiteral("may (already be|have been)"))), qPrintable(f.reason));
        }
        const QStringList saidUnsure{RecordImport::unsureSaid(t, unsure), Formats::counted(t.unsurePanel, unsure),
                                     t.unsureCounter.arg(unsure), t.unsureTile + QLatin1Char(' ') + QString::number(unsure)};
        QVERIFY2(std::any_of(saidUnsure.cbegin(), saidUnsure.cend(), [&](const QString &w) { return words.contains(w); }),
                 qPrintable(words));
        QVERIFY2(words.contains(QStringLiteral("Check ") + t.listName), qPrintable(words));
        // Nothing counts them as failed, nor asks to fix them.
        QStringList saidFailed{QStringLiteral("Failed: %1").arg(unsure), Formats::counted(t.failedCount, unsure),
                               Formats::counted(t.resultFailed, unsure), t.dialogSkipped.arg(unsure), t.finishedSkipped.arg(unsure),
                               t.summarySkippedCount.arg(unsure), QStringLiteral("Fix them and tap")};
        if (!t.failedSaid.isEmpty())
            saidFailed.append(Formats::counted(t.failedSaid, unsure));
        for (const QString &w : std::as_const(saidFailed))
            QVERIFY2(!words.contains(w), qPrintable(w + QStringLiteral(" in:\n") + words));

        // Sent again, the list still unread: the rows that may be stored stay out.
        const int sent = world.exchangesTo(path);
        world.proxy.dropAnswersWhen(cutList);
        runImport(app, tab);
        QCOMPARE(world.exchangesTo(path), sent);
        QCOMPARE(world.live(storeKind), count);

        // The same workbook read again: its rows that got no answer are named
        // as such (the import finished), then looked for once the list reads.
        const auto readAgain = [&]() -> QString {
            tab->clearAll();
            QString asked;
            bool ended = false;
            auto read = [&]() -> QCoro::Task<> {
                co_await tab->parseExcelFile(sheet);
                ended = true;
            }();
            app.waitFor([&] { return ended || app.find<QPushButton>("journalLeave"); });
            if (auto *question = app.find<QLabel>("journalQuestion"))
                asked = question->text();
            if (!ended)
                app.click("journalLeave");
            await(std::move(read));
            app.settle();
            return asked;
        };
        const QString unanswered = readAgain();
        QVERIFY2(unanswered.contains(unsure == 1 ? t.journalSentOne : t.journalSent.arg(unsure)), qPrintable(unanswered));
        QVERIFY2(!unanswered.contains(QStringLiteral("cut short")), qPrintable(unanswered));
        QCOMPARE(tab->rows().size(), unsure); // those stored with an answer left out
        if (listPath.isEmpty())
            return;
        world.proxy.passAll();
        const QString found = readAgain();
        QVERIFY2(found.contains(t.journalSaved.arg(count)), qPrintable(found));
        QVERIFY(tab->rows().isEmpty());
        QCOMPARE(world.exchangesTo(path), sent);
        QCOMPARE(world.live(storeKind), count);
    }

    // Sent again by the user's own choice once the link is sound: the rows
    // that got no answer are looked for first, so one already stored is not
    // sent twice whatever the user answers.
    void retryLooksForUnansweredRowsFirst_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storeKind");
        QTest::addColumn<QStringList>("cells");
        auto at = [](int count, QList<QPair<int, QString>> cells) {
            QStringList row(count);
            for (const auto &[i, text] : cells)
                row[i] = text;
            return row;
        };
        QTest::newRow("institute students") << BusinessKind::Institute << "StudentManagementScreen" << "/institute/submit_student1" << "student"
                                            << at(int(StudentPages::importPlan().columns.size()), {{0, "Student %1"}, {6, "Pune"}});
        QTest::newRow("library members") << BusinessKind::Library << "LibraryNewMemberScreen" << "/institute/submit_library_member_api1" << "library_member"
                                         << at(int(LibraryMemberImport::shape().columns.size()), {{0, "Member %1"}, {7, "Kochi"}, {10, "98950%1"}});
    }
    void retryLooksForUnansweredRowsFirst()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, storeKind);
        QFETCH(QStringList, cells);
        ProxiedStandIn world(kind);
        AppHarness &app = world.app;
        QWidget *page = app.open(screen, kind);
        QVERIFY(page);
        app.settle();
        auto *tab = page->findChild<RecordImportTab *>();
        QVERIFY(tab);
        QVERIFY(!tab->shape().texts.resendAsk.isEmpty());
        constexpr int count = 5;
        loadRows(app, tab, {}, cells, count);
        QCOMPARE(tab->rows().size(), count);
        const QString listPath = tab->shape().kind->list.shape.path;
        QVERIFY(!listPath.isEmpty());
        // The third send's answer lost, and the list read after the run too.
        int sends = 0;
        world.proxy.dropAnswersWhen([&](const FaultProxy::Exchange &e) { return (e.path == path && ++sends == 3) || e.path == listPath; });
        runImport(app, tab);
        QCOMPARE(world.live(storeKind), count);
        QCOMPARE(tab->rows().size(), 1);
        QCOMPARE(tab->runner().outcome(tab->rows().first().id).state, BulkRowOutcome::State::Uncertain);

        // The link sound again; the user presses send and, if asked, says send again.
        world.proxy.passAll();
        const int sent = world.exchangesTo(path);
        const QPointer<RecordImportTab> open(tab); // a page with every row saved may leave
        runImport(app, tab, QStringLiteral("dialogResend"));
        QCOMPARE(world.exchangesTo(path), sent); // found in the list: not sent again
        QCOMPARE(world.live(storeKind), count);
        QVERIFY(!open || open->rows().isEmpty());
        QVERIFY(!open || open->failures().isEmpty());
    }
};

TESSA_TEST_MAIN(TestLostAnswers)
#include "test_lost_answers_e2e.moc"
