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

#include "net/api_errors.h"
#include "store/record_store.h"
#include "ui/forms/unanswered_send.h"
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
};

TESSA_TEST_MAIN(TestLostAnswers)
#include "test_lost_answers_e2e.moc"
