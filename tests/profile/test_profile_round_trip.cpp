// The editor against the stand-in: every detail and the logo saved come
// back as they were typed, the login password changes only with the right
// current one, and the account record the other screens read follows.

#include "app_harness.h"
#include "standin.h"
#include "test_main.h"

#include "screens/dashboards/common/dashboard_screen.h"
#include "screens/profile/business_profile.h"
#include "ui/fees/template_picker.h"
#include "store/account_store.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "ui/forms/form_fields.h"
#include "ui/forms/form_page.h"
#include "scripted_server.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class ProfileRoundTripTest : public QObject
{
    Q_OBJECT
private slots:
    void savedDetailsComeBackWhole();
    void dashboardFollowsTheSavedName();
    void libraryDesignPickerSavesAndClosesToItsOpener();
    void billingPickersSendTheirOwnFields_data();
    void billingPickersSendTheirOwnFields();
    void pickersMarkTheirDesignInTheirOwnColour_data();
    void pickersMarkTheirDesignInTheirOwnColour();
};

void ProfileRoundTripTest::savedDetailsComeBackWhole()
{
    AppHarness app({1000, 760}, AppHarness::Backend::StandIn);
    app.signIn(BusinessKind::Library);
    auto *editor = app.open<BusinessProfileScreen>("EditCompanyDetailsScreen", BusinessKind::Library);
    QVERIFY(editor);
    QVERIFY(app.waitFor([&] { return editor->isLoaded(); }));
    QCOMPARE(editor->detail("email"), app.email(BusinessKind::Library));

    const QList<QPair<QString, QString>> typed{{"name", "Meera Nair"},
                                               {"company_name", "Quiet Pages Library"},
                                               {"address", "21 MG Road, Kochi"},
                                               {"pincode", "682016"},
                                               {"phone_number", "+91 99887 76655"},
                                               {"gst_number", "32AAHCQ3456R1Z1"}};
    for (const auto &[key, value] : typed)
        QVERIFY(app.type(app.find<QLineEdit>(key), value));
    QTemporaryDir dir;
    const QString logo = dir.filePath("shelf.png");
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(0x6A1B9A));
    QVERIFY(picture.save(logo));
    QVERIFY(await(editor->takeLogo({logo, nullptr})));

    // A wrong current password: nothing is saved, the fields keep what was typed.
    QVERIFY(app.type(app.find<QLineEdit>("current_password"), "not my password"));
    QVERIFY(app.type(app.find<QLineEdit>("new_password"), "shelves-and-9"));
    app.click(editor->saveButton());
    VERIFY_SNACK_SEEN(app, "Current password is incorrect");
    QVERIFY(editor->pickedLogo());

    QVERIFY(app.type(app.find<QLineEdit>("current_password"), StandIn::password));
    app.click(editor->saveButton());
    VERIFY_SNACK_SEEN(app, "Profile updated successfully!");
    QVERIFY(app.waitFor([&] { return editor->isLoaded() && !editor->pickedLogo(); }));
    for (const auto &[key, value] : typed)
        QCOMPARE(editor->detail(key), value);
    QVERIFY(app.waitFor([&] { return editor->logoTile()->look() == ProfileLogoTile::Look::Picture; }));
    QCOMPARE(editor->field("current_password")->value(), QString());

    // The account record the dashboards and receipts read has them too.
    const std::optional<UserData> record = UserDataStore::instance().getUserData();
    QVERIFY(record);
    QCOMPARE(record->companyName, QStringLiteral("Quiet Pages Library"));
    QVERIFY(record->companyImagePath.startsWith("/institute/company_images/"));

    // The new password signs in; the old one no longer does.
    const tessa::backend::AccountStore &accounts = app.standIn().backend->accounts();
    QVERIFY(!accounts.signIn(app.email(BusinessKind::Library), StandIn::password));
    QVERIFY(accounts.signIn(app.email(BusinessKind::Library), "shelves-and-9"));
}

// The menu opens the gym's editor by its route and asks for no reload: the
// dashboard still shows the saved name when it is back on top.
void ProfileRoundTripTest::dashboardFollowsTheSavedName()
{
    AppHarness app({1000, 760}, AppHarness::Backend::StandIn);
    app.signIn(BusinessKind::Gym);
    DashboardScreen::setStartupPrompts(DashboardScreen::StartupPrompts([](DashboardScreen *) -> QCoro::Task<> { co_return; }));
    auto *dashboard = app.push(new DashboardScreen(DashboardConfig::of(BusinessKind::Gym)));
    QVERIFY(app.waitFor([&] { return dashboard->stage() == DashboardScreen::Stage::Ready; }));
    dashboard->openDrawer(); // the name shows in the drawer's head
    auto *shownName = dashboard->findChild<QLabel *>("sidebarUserName");
    QVERIFY(shownName);
    dashboard->closeDrawer();
    QVERIFY(shownName->text() != QStringLiteral("Kabir Rao"));

    auto *editor = qobject_cast<BusinessProfileScreen *>(
        ScreenCatalogue::openRoute(dashboard, "/edit_gym_details", ScreenContext::current(BusinessKind::Gym)));
    QVERIFY(editor);
    QVERIFY(app.waitFor([&] { return editor->isLoaded(); }));
    QVERIFY(app.type(app.find<QLineEdit>("name"), "Kabir Rao"));
    app.click(editor->saveButton());
    VERIFY_SNACK_SEEN(app, "Profile updated successfully!");
    QVERIFY(app.waitFor([&] { return editor->isLoaded(); }));
    QVERIFY(app.nav().pop());
    QVERIFY(app.waitFor([&] { return shownName->text() == QStringLiteral("Kabir Rao"); }));
    DashboardScreen::setStartupPrompts(std::nullopt);
}

// The library's picker keeps the design on the stand-in and its way back
// returns to whatever opened it.
void ProfileRoundTripTest::libraryDesignPickerSavesAndClosesToItsOpener()
{
    AppHarness app({1000, 760}, AppHarness::Backend::StandIn);
    app.signIn(BusinessKind::Library);
    auto *opener = new QWidget;
    app.push(opener);
    QPointer<ChangeFeesTemplateScreen> picker = app.open<ChangeFeesTemplateScreen>("LibraryTemplateSelector", BusinessKind::Library);
    QVERIFY(picker);
    QCOMPARE(picker->findChild<QLabel *>("templateHeading")->text(), QString("Choose Template:"));
    // The design in use is marked: a tap on it sends nothing.
    const int before = app.standIn().backend->accounts().byEmail(app.email(BusinessKind::Library))->selectedTemplate;
    app.click(app.find(QStringLiteral("template%1").arg(before)));
    app.settle();
    QCOMPARE(app.top(), picker.data());
    // Another design is sent, and once saved the picker closes to its opener.
    const int chosen = before == 3 ? 4 : 3;
    app.click(app.find(QStringLiteral("template%1").arg(chosen)));
    QVERIFY(app.waitFor([&] { return app.top() == opener; }));
    QVERIFY(!picker || !picker->isVisible());
    const auto stored = app.standIn().backend->accounts().byEmail(app.email(BusinessKind::Library));
    QVERIFY(stored);
    QCOMPARE(stored->selectedTemplate, chosen);
    VERIFY_SNACK_SEEN(app, "Template updated successfully!");
    QCOMPARE(app.depth(), 1);
}

// The gym's and the hotel's pickers: their title, the marked design sent
// again by the gym's only, the hotel's address sent with the choice, a
// refused answer told with its status while the picker stays open.
void ProfileRoundTripTest::billingPickersSendTheirOwnFields_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("resends");
    QTest::addColumn<bool>("email");
    QTest::newRow("gym") << BusinessKind::Gym << "TemplateSelectionScreen" << true << false;
    QTest::newRow("hotel") << BusinessKind::Hotel << "HotelTemplateSelector" << false << true;
}
void ProfileRoundTripTest::billingPickersSendTheirOwnFields()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, screen);
    QFETCH(bool, resends);
    QFETCH(bool, email);
    AppHarness app({1000, 760});
    const SignedInUser user = app.signIn(kind);
    app.server().on("POST", "/institute/update_template1", ScriptedServer::json(500, R"({"success":false})"));
    auto *opener = new QWidget;
    app.push(opener);
    QPointer<ChangeFeesTemplateScreen> picker = app.open<ChangeFeesTemplateScreen>(screen, kind);
    QVERIFY(picker);
    QCOMPARE(picker->findChild<PageHeader *>()->titleLabel()->text(), QString("Select Template"));
    const int marked = picker->selectedTemplate();
    app.click(app.find(QStringLiteral("template%1").arg(marked)));
    app.settle();
    QCOMPARE(app.server().requestsTo("/institute/update_template1").size(), resends ? 1 : 0);
    app.server().clearRequests();
    const int other = marked == 2 ? 5 : 2;
    app.click(app.find(QStringLiteral("template%1").arg(other)));
    app.settle();
    VERIFY_SNACK_SEEN(app, "HTTP Error: 500");
    QCOMPARE(app.top(), picker.data());
    QCOMPARE(picker->selectedTemplate(), marked);
    const QList<ScriptedServer::Request> sent = app.server().requestsTo("/institute/update_template1");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].form().queryItemValue("template_id"), QString::number(other));
    QCOMPARE(sent[0].form().queryItemValue("user_id"), user.userId);
    QCOMPARE(sent[0].form().hasQueryItem("user_email"), email);
    if (email)
        QCOMPARE(sent[0].form().queryItemValue("user_email", QUrl::FullyDecoded), user.email);
    // Saved: the picker closes to its opener.
    app.server().on("POST", "/institute/update_template1", ScriptedServer::json(200, R"({"success":true})"));
    app.click(app.find(QStringLiteral("template%1").arg(other)));
    QVERIFY(app.waitFor([&] { return app.top() == opener; }));
}

// Each kind's picker marks the design in use in its own colour (the
// library's green, the hotel's purple, the gym's navy) and keeps its title on
// one line in a full window.
void ProfileRoundTripTest::pickersMarkTheirDesignInTheirOwnColour_data()
{
    QTest::addColumn<BusinessKind>("kind");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QColor>("rim");
    QTest::newRow("gym") << BusinessKind::Gym << "TemplateSelectionScreen" << QColor(0x02, 0x2F, 0x40);
    QTest::newRow("hotel") << BusinessKind::Hotel << "HotelTemplateSelector" << QColor(0x7B, 0x1F, 0xA2);
    QTest::newRow("library") << BusinessKind::Library << "LibraryTemplateSelector" << QColor(0x2E, 0x7D, 0x32);
}
void ProfileRoundTripTest::pickersMarkTheirDesignInTheirOwnColour()
{
    QFETCH(BusinessKind, kind);
    QFETCH(QString, screen);
    QFETCH(QColor, rim);
    AppHarness app({1280, 720});
    app.signIn(kind);
    QPointer<ChangeFeesTemplateScreen> picker = app.open<ChangeFeesTemplateScreen>(screen, kind);
    QVERIFY(picker);
    app.settle();
    const auto near = [](const QColor &a, const QColor &b) {
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 60;
    };
    for (int id = 1; id <= 6; ++id) {
        auto *tile = app.find<QPushButton>(QStringLiteral("template%1").arg(id));
        const QImage drawn = tile->grab().toImage();
        const QColor edge = drawn.pixelColor(drawn.width() / 2, 3 * drawn.devicePixelRatio());
        QVERIFY2(near(edge, rim) == (id == picker->selectedTemplate()),
                 qPrintable(QStringLiteral("template %1 edge %2").arg(id).arg(edge.name())));
    }
    QLabel *title = picker->findChild<PageHeader *>()->titleLabel();
    QVERIFY(title->isVisible());
    QVERIFY2(title->height() < 2 * title->fontMetrics().lineSpacing(), qPrintable(QString::number(title->height())));
}

TESSA_TEST_MAIN(ProfileRoundTripTest)

#include "test_profile_round_trip.moc"
