// Saves whose answers are lost on the way back, through the real screens
// against the stand-in behind a fault proxy: the back end stores each one,
// the connection closes before its answer, and the program must neither
// store it twice nor call it saved without knowing.
#include "app_harness.h"
#include "business_kind_metatype.h"
#include "fault_proxy.h"
#include "standin.h"
#include "test_main.h"
#include "test_time.h"

#include "documents/spreadsheet.h"
#include "net/api_errors.h"
#include "screens/dashboards/gym/members/member_import_rows.h"
#include "screens/dashboards/hotel/guests/advance_booking_screen.h"
#include "screens/dashboards/institute/visitors/student_visitor_form.h"
#include "screens/dashboards/institute/students/student_pages.h"
#include "store/record_store.h"
#include "ui/fees/receipt_form_page.h"
#include "ui/forms/unanswered_send.h"
#include "ui/glass/glass_dialog.h"
#include "ui/records/record_details.h"
#include "ui/records/record_entry_page.h"
#include "ui/records/record_import_tab.h"
#include "ui/records/product_expense.h"
#include "ui/records/record_form.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The stand-in behind a fault proxy, the program's calls going through it.
struct ProxiedStandIn
{
    AppHarness app;
    FaultProxy proxy;
    qint64 owner = 0;
    explicit ProxiedStandIn(BusinessKind kind, QSize size = {1280, 860})
        : app(size, AppHarness::Backend::StandIn), proxy(app.standIn().backend->baseUrl())
    {
        if (!proxy.listen())
            qFatal("the fault proxy found no port");
        app.env.setServiceHost(proxy.baseUrl());
        app.signIn(kind);
        owner = app.standIn().backend->accountByEmail(app.email(kind))->id;
    }
    int live(const QString &storeKind) { return int(app.standIn().backend->records().list(owner, storeKind).size()); }
    int exchangesTo(const QString &path) const
    {
        int n = 0;
        for (const FaultProxy::Exchange &e : proxy.exchanges())
            n += e.path == path;
        return n;
    }
};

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
QString runImport(AppHarness &app, RecordImportTab *tab)
{
    bool ended = false;
    auto run = [&]() -> QCoro::Task<> {
        co_await tab->submitRows();
        ended = true;
    }();
    QString words;
    while (!ended) {
        app.waitFor([&] { return ended || !GlassDialog::openOn(tab).isEmpty(); });
        if (ended)
            break;
        words += dialogWords(app) + QLatin1Char('\n');
        GlassDialog::openOn(tab).first()->done(true);
    }
    await(std::move(run));
    app.settle();
    return words;
}

} // namespace

class TestLostAnswers : public QObject
{
    Q_OBJECT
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
                                    << false;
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

        world.proxy.dropFirstAnswer("POST", path);
        await(form->submit());
        app.settle();
        QCOMPARE(world.exchangesTo(path), 1);
        QCOMPARE(world.live(storeKind), 1);
        QVERIFY(form->unanswered()->isUnanswered());
        VERIFY_SEEN(form->unanswered()->note());
        VERIFY_SNACK_SEEN(app, form->setup().submit.texts.networkPrefix + FailureTexts().answerLost);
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
        const QVariantMap member{{"member_name", "Asha Rao"}, {"phone", "9820012345"}, {"city", "Pune"}, {"joining_date", "2026-12-01"},
                                 {"reminder_days", "30"}, {"membership_fee", "1500"}};
        const QVariantMap student{{"name", "Asha Rao"}, {"city", "Pune"}, {"phone", "9820012345"}, {"fee_amount", "4500"},
                                  {"course_name", "JEE Foundation"}, {"joining_date", "2026-12-01"}, {"status", "active"}};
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
        QString expected;
        int before = 0;
        if (!key.isEmpty()) {
            auto *form = qobject_cast<RecordFormPage *>(page);
            QVERIFY(form);
            QVERIFY(app.waitFor([&] { return form->isLoaded(); }));
            before = world.exchangesTo(path);
            world.proxy.dropFirstAnswer("POST", path);
            form->setValue(key, value);
            await(form->submit());
            expected = form->setup().submit.texts.networkPrefix + FailureTexts().answerLost;
            QVERIFY2(records.get(world.owner, id)->data.value(key).toString() == value, qPrintable(app.snacks().join(" | ")));
        } else {
            auto *details = qobject_cast<RecordDetailsPage *>(page);
            QVERIFY(details);
            QVERIFY(app.waitFor([&] { return !details->isLoading(); }));
            QVERIFY(details->record());
            before = world.exchangesTo(path);
            world.proxy.dropFirstAnswer("POST", path);
            QVERIFY(!await(details->deleteRecord()));
            expected = details->setup().remove.texts.networkPrefix + FailureTexts().answerLost;
            QVERIFY(!records.get(world.owner, id));
        }
        app.settle();
        QCOMPARE(world.exchangesTo(path), before + 1);
        QCOMPARE(world.proxy.cutCount(), 1);
        const QString said = app.snacks().join(QLatin1Char('\n')) + QLatin1Char('\n') + dialogWords(app);
        QVERIFY2(said.contains(expected), qPrintable(said));
        QCOMPARE(world.live(storeKind), key.isEmpty() ? 0 : 1);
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

        world.proxy.dropFirstAnswer("POST", path);
        await(form->saveReceipt());
        app.settle();
        QVERIFY2(world.exchangesTo(path) == 1, qPrintable(app.snacks().join(" | ")));
        QCOMPARE(world.live(storeKind), 1);
        QVERIFY(!form->isSaved());
        QVERIFY(form->unanswered()->isUnanswered());
        VERIFY_SEEN(form->unanswered()->note());
        VERIFY_SNACK_SEEN(app, form->kind().save.texts.networkPrefix + FailureTexts().answerLost);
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
        QTest::newRow("hotel advance booking") << BusinessKind::Hotel << "AdvanceBookingScreen" << "/institute/advancebooking_mobileapi1" << "hotel_booking";
        QTest::newRow("institute visitor") << BusinessKind::Institute << "StudentVisitorForm" << "/institute/submit_visitor1" << "visitor";
    }
    void ownCreateAsksBeforeSendingAgain()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(QString, storeKind);
        ProxiedStandIn world(kind);
        AppHarness &app = world.app;
        QWidget *page = app.open(screen, kind);
        QVERIFY(page);
        app.settle();
        std::function<QCoro::Task<>()> submit;
        if (auto *booking = qobject_cast<AdvanceBookingScreen *>(page)) {
            for (const auto &[key, value] : QList<QPair<QString, QString>>{{"customer_name", "Lata Iyer"}, {"customer_phone", "9820033445"},
                                                                          {"room_number", "101"}, {"advance_payment_amount", "1500"},
                                                                          {"payment_type", "Cash"}})
                booking->setValue(key, value);
            submit = [booking] { return booking->submitBooking(); };
        } else if (auto *visitor = qobject_cast<StudentVisitorForm *>(page)) {
            visitor->setText(QStringLiteral("student_name"), QStringLiteral("Asha Rao"));
            visitor->setText(QStringLiteral("phone"), QStringLiteral("9820012345"));
            submit = [visitor] { return visitor->submit(); };
        }
        QVERIFY(submit);
        auto *unanswered = page->findChild<UnansweredSend *>();
        QVERIFY(unanswered);

        world.proxy.dropFirstAnswer("POST", path);
        await(submit());
        app.settle();
        QVERIFY2(world.exchangesTo(path) == 1, qPrintable(app.snacks().join(" | ")));
        QCOMPARE(world.live(storeKind), 1);
        QVERIFY(unanswered->isUnanswered());
        QVERIFY2(app.snacks().join('\n').contains(FailureTexts().answerLost), qPrintable(app.snacks().join('\n')));
        // The note stays once the message has gone.
        app.advance(10000);
        VERIFY_SEEN(unanswered->note());

        for (const QString &answer : {QStringLiteral("Cancel"), QStringLiteral("Confirm")}) {
            bool ended = false;
            auto again = [&]() -> QCoro::Task<> {
                co_await submit();
                ended = true;
            }();
            QVERIFY(app.waitFor([&] { return ended || app.find<QWidget>(unanswered->objectName() + "AgainDialog"); }) && !ended);
            QVERIFY(app.click(app.find<QWidget>(unanswered->objectName() + "Again" + answer)));
            await(std::move(again));
            app.settle();
            QCOMPARE(world.exchangesTo(path), answer == "Cancel" ? 1 : 2);
        }
        // Sent again by the user's choice, and answered: the note goes.
        QCOMPARE(world.live(storeKind), 2);
        QVERIFY(!unanswered->isUnanswered());
    }

    // An import through a link that cuts every third exchange after the back
    // end stored it: every row is stored once, each cut row is said to need
    // a look (it may be saved), and sending again leaves those rows out.
    void importWithEveryThirdExchangeCut_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("storeKind");
        QTest::newRow("gym members") << BusinessKind::Gym << "/institute/submit_member1" << "gym_member";
        QTest::newRow("institute students") << BusinessKind::Institute << "/institute/submit_student1" << "student";
    }
    void importWithEveryThirdExchangeCut()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QString, path);
        QFETCH(QString, storeKind);
        ProxiedStandIn world(kind);
        AppHarness &app = world.app;
        constexpr int count = 30;
        const QString sheet = app.env.dir.filePath("people.xlsx");
        RecordImportTab *tab = nullptr;
        if (kind == BusinessKind::Gym) {
            QList<QStringList> rows;
            for (int i = 1; i <= count; ++i) {
                QStringList cells(MemberImport::columnCount);
                cells[0] = QStringLiteral("Member %1").arg(i, 2, 10, QLatin1Char('0'));
                cells[7] = QStringLiteral("Pune");
                cells[10] = QStringLiteral("98200%1").arg(i, 5, 10, QLatin1Char('0'));
                rows.append(cells);
            }
            QCOMPARE(Spreadsheet::writeTemplate(sheet, "Members", MemberImport::columnLabels(), rows), QString());
            auto *form = app.open<RecordFormPage>("NewMemberScreen", kind);
            QVERIFY(form);
            tab = form->findChild<RecordImportTab *>();
        } else {
            QStringList labels;
            for (const RecordImportColumn &c : StudentPages::importPlan().columns)
                labels.append(c.label);
            QList<QStringList> rows;
            for (int i = 1; i <= count; ++i) {
                QStringList cells(int(labels.size()));
                cells[0] = QStringLiteral("Student %1").arg(i, 2, 10, QLatin1Char('0'));
                cells[6] = QStringLiteral("Pune");
                rows.append(cells);
            }
            QCOMPARE(Spreadsheet::writeTemplate(sheet, "Students", labels, rows), QString());
            auto *page = app.open<RecordEntryPage>("StudentManagementScreen", kind);
            QVERIFY(page);
            tab = page->importTab();
        }
        QVERIFY(tab);
        await(tab->parseExcelFile(sheet));
        QCOMPARE(tab->rows().size(), count);

        world.proxy.cutEvery(3);
        const QString report = runImport(app, tab);
        const int cut = world.proxy.cutCount();
        QVERIFY(cut >= count / 3 - 1);
        QCOMPARE(world.exchangesTo(path), count);
        QCOMPARE(world.live(storeKind), count);
        QCOMPARE(tab->failures().size(), cut);
        for (const RecordImportFailure &f : tab->failures())
            QVERIFY2(f.reason.contains(QStringLiteral("may already be saved")), qPrintable(f.reason));
        if (qEnvironmentVariableIsSet("LOST_SHOTS"))
            qInfo().noquote() << "report:" << report << "snacks:" << app.snacks().join(" | ");

        // Sent again: the rows that may be stored stay out.
        world.proxy.passAll();
        runImport(app, tab);
        QCOMPARE(world.exchangesTo(path), count);
        QCOMPARE(world.live(storeKind), count);
    }
};

TESSA_TEST_MAIN(TestLostAnswers)
#include "test_lost_answers_e2e.moc"
