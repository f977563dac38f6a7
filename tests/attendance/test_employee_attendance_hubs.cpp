// The employee attendance hubs of the gym and the library: their columns on
// either side of each bound and their cards keeping their shape at every
// width; the library's welcome on glass with its waving hand, and its logo
// changes told by a dialog that closes itself (and nothing else) after 2 s;
// with the employee hubs: their cards' pictures while they come and when
// they cannot be had, offline taps, where "Dashboard" leads, and the gym
// hubs' messages in their frame's colours.
#include "test_main.h"
#include "test_pictures.h"
#include "app_harness.h"
#include "business_kind_metatype.h"

#include "services/user_data_store.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_labels.h"
#include "ui/navigator.h"
#include "ui/records/record_hub.h"
#include "ui/placeholder_page.h"
#include "ui/screen_catalogue.h"
#include "ui/tokens.h"
#include "ui/shell/company_logo.h"
#include "ui/theme.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QString kUpload = QStringLiteral("/institute/upload_company_image_mobile1");
const QString kRemoval = QStringLiteral("/institute/remove_company_image1");

RecordHubScreen *openHub(AppHarness &app, BusinessKind kind, const QString &screen = QStringLiteral("AttendanceInfoScreen"))
{
    app.signIn(kind);
    app.server().on("POST", "/institute/get_unread_count1", ScriptedServer::json(200, R"({"success":true,"unread_count":0})"));
    auto *hub = app.open<RecordHubScreen>(screen, kind);
    if (!hub || !app.waitFor([&] { return !hub->isLoading() && hub->cards().size() == 2; }))
        return nullptr;
    return hub;
}

// The one overlay of that name on show, if any.
QWidget *shown(AppHarness &app, const QString &name)
{
    for (QWidget *w : app.window()->findChildren<QWidget *>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

} // namespace

class EmployeeAttendanceHubs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }
    void init() { UserDataStore::instance().clearUserData(); }

    // Columns by the window's width; every card keeps its width to its
    // height (no cap on the height at wide windows), the gap between them
    // the hub's own.
    void columnsAndShape_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<double>>("ratios");
        QTest::addColumn<int>("gap");
        QTest::newRow("gym: above 600, 900, 1200")
            << "AttendanceInfoScreen" << BusinessKind::Gym << QList<int>{600, 601, 900, 901, 1200, 1201, 1366} << QList<int>{1, 2, 2, 3, 3, 4, 4}
            << QList<double>{0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8} << 12;
        QTest::newRow("library: from 600") << "AttendanceInfoScreen" << BusinessKind::Library << QList<int>{420, 599, 600, 1280}
                                           << QList<int>{1, 1, 2, 2} << QList<double>{1.2, 1.2, 1.1, 1.1} << 16;
        QTest::newRow("gym employees: above 800, 1200") << "GymEmployeeInfoScreen" << BusinessKind::Gym
                                                        << QList<int>{800, 801, 1200, 1201} << QList<int>{1, 2, 2, 3}
                                                        << QList<double>{0.85, 0.85, 0.85, 0.85} << 16;
        // The employee hub's grid lies 20 in from each side: 600 of it from 640.
        QTest::newRow("library employees: grid from 600") << "EmployeeInfoScreen" << BusinessKind::Library
                                                          << QList<int>{420, 639, 640, 1280} << QList<int>{1, 1, 2, 2}
                                                          << QList<double>{1.2, 1.2, 1.1, 1.1} << 16;
    }
    void columnsAndShape()
    {
        QFETCH(QString, screen);
        QFETCH(BusinessKind, kind);
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, columns);
        QFETCH(QList<double>, ratios);
        QFETCH(int, gap);
        AppHarness app({1280, 820});
        RecordHubScreen *hub = openHub(app, kind, screen);
        QVERIFY(hub);
        for (int i = 0; i < widths.size(); ++i) {
            app.resize({widths.at(i), 820});
            app.settle();
            const QString at = QString("at %1").arg(widths.at(i));
            QVERIFY2(hub->columns() == columns.at(i), qPrintable(at + QString(": %1 columns").arg(hub->columns())));
            QWidget *first = hub->cards().at(0);
            QWidget *second = hub->cards().at(1);
            const double ratio = double(first->width()) / first->height();
            QVERIFY2(qAbs(ratio - ratios.at(i)) < 0.01, qPrintable(at + QString(": %1").arg(ratio)));
            if (columns.at(i) == 2 && screen == QLatin1String("EmployeeInfoScreen"))
                QVERIFY(second->geometry().right() - first->geometry().left() + 1 >= 600);
            if (columns.at(i) > 1)
                QCOMPARE(second->geometry().left() - first->geometry().right() - 1, gap);
            else
                QCOMPARE(second->geometry().top() - first->geometry().bottom() - 1, gap);
        }
    }

    // The library's welcome: a glass card with the waving hand's tile.
    void libraryWelcomeOnGlass()
    {
        AppHarness app({1280, 820});
        RecordHubScreen *hub = openHub(app, BusinessKind::Library);
        QVERIFY(hub);
        auto *card = hub->findChild<GlassCard *>("welcomePanel");
        QVERIFY(card);
        VERIFY_SEEN(card);
        auto *tile = card->findChild<GlassIconBadge *>("hubWelcomeTile");
        QVERIFY(tile);
        QCOMPARE(tile->params().icon.code(), char32_t(0xe766)); // waving_hand
        QStringList texts;
        for (QLabel *l : card->findChildren<QLabel *>())
            texts << l->text();
        QVERIFY2(texts.contains("Welcome back,") && texts.contains("Manage employee attendance efficiently"), qPrintable(texts.join('|')));
        // The gym's stays the gradient panel.
        AppHarness gym({1280, 820});
        RecordHubScreen *gymHub = openHub(gym, BusinessKind::Gym);
        QVERIFY(gymHub);
        QVERIFY(!gymHub->findChild<GlassCard *>("welcomePanel"));
        QVERIFY(gymHub->findChild<QWidget *>("welcomePanel"));
        QVERIFY(!gymHub->profile().logo.successDialog);
    }

    // The glass welcome's name keeps to one line at a narrow window, cut
    // with an ellipsis and whole in its tooltip; the library's employee hub
    // greets the same way.
    void glassWelcomeNameOnOneLine_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("employee attendance") << "AttendanceInfoScreen";
        QTest::newRow("employees") << "EmployeeInfoScreen";
    }
    void glassWelcomeNameOnOneLine()
    {
        QFETCH(QString, screen);
        AppHarness app({420, 820});
        const QString name = QStringLiteral("Venkatanarasimharajuvaripeta Public Library Trust");
        app.signIn(BusinessKind::Library);
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"id", 42}, {"name", name}}));
        RecordHubScreen *hub = openHub(app, BusinessKind::Library, screen);
        QVERIFY(hub);
        auto *label = hub->findChild<QLabel *>("hubWelcomeName");
        QVERIFY(label && hub->findChild<GlassCard *>("welcomePanel"));
        VERIFY_SEEN(label);
        QVERIFY(app.waitFor([&] { return label->toolTip() == name; }));
        QVERIFY2(label->text().endsWith(QChar(0x2026)) && label->text().size() < name.size(), qPrintable(label->text()));
        QVERIFY(label->height() < 2 * label->fontMetrics().height());
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    }

    // A white card's picture shows a ring while it comes; one that cannot
    // be had shows the card's mark on light grey, with no ring left.
    void cardPictureWhileComingAndWhenMissing()
    {
        AppHarness app({1280, 820});
        ScriptedServer::Reply never;
        never.silent = true;
        app.server().on("GET", "/institute/folder_images/employee-attendance.jpg", never);
        app.server().on("GET", "/institute/folder_images/employee-attednace-view.jpg", ScriptedServer::json(404, "{}"));
        RecordHubScreen *hub = openHub(app, BusinessKind::Gym);
        QVERIFY(hub);
        auto *coming = hub->cards().at(0)->findChild<QWidget *>("hubCardRing");
        auto *missing = hub->cards().at(1)->findChild<QWidget *>("hubCardRing");
        QVERIFY(coming && missing);
        QVERIFY(app.waitFor([&] { return !missing->isVisible(); }));
        VERIFY_SEEN(coming);
        const QImage picture = missing->parentWidget()->grab().toImage();
        int marked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QColor c = picture.pixelColor(x, y);
                if (qAbs(c.red() - c.blue()) > 60 || c.lightness() < 120) // the mark's colour, not grey
                    ++marked;
            }
        QVERIFY2(marked > 40, qPrintable(QString::number(marked)));
        const QColor corner = picture.pixelColor(picture.width() / 2, 6);
        QVERIFY2(qAbs(corner.lightness() - Tokens::Records::pictureFill.lightness()) < 12, qPrintable(corner.name()));
    }

    // An upload refused with another status than 200 or 401 says the status
    // alone, even where the answer carries words of its own.
    void uploadRefusedByItsStatus_data()
    {
        QTest::addColumn<BusinessKind>("kind");
        QTest::newRow("gym") << BusinessKind::Gym;
        QTest::newRow("library") << BusinessKind::Library;
    }
    void uploadRefusedByItsStatus()
    {
        QFETCH(BusinessKind, kind);
        AppHarness app({1280, 820});
        RecordHubScreen *hub = openHub(app, kind);
        QVERIFY(hub);
        auto *logo = hub->findChild<CompanyLogo *>();
        QVERIFY(logo);
        app.server().on("POST", kUpload, ScriptedServer::json(500, R"({"success":false,"error":"disk full"})"));
        QTemporaryDir dir;
        QFile file(dir.filePath("logo.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TestPictures::fileBytes("logo.png", 2048));
        file.close();
        logo->uploadCompanyImage(file.fileName());
        QCOMPARE(app.unseenSnack("Server error: 500", 1000), QString());
        QVERIFY(!app.snacks().contains("disk full"));
    }

    // Offline, the library's hubs open nothing from a card and say why.
    void offlineCardTapsSayWhy_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::newRow("employee attendance") << "AttendanceInfoScreen";
        QTest::newRow("employees") << "EmployeeInfoScreen";
        QTest::newRow("member attendance") << "LibMattenInfoScreen";
    }
    void offlineCardTapsSayWhy()
    {
        QFETCH(QString, screen);
        AppHarness app({1280, 820});
        RecordHubScreen *hub = openHub(app, BusinessKind::Library, screen);
        QVERIFY(hub);
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        const QString offline("No internet connection. Some features may not work.");
        const auto before = app.snacks().count(offline);
        QVERIFY(app.click(hub->cards().at(0)));
        app.settle();
        QCOMPARE(app.top(), hub);
        QCOMPARE(app.snacks().count(offline), before + 1);
        VERIFY_SNACK_SEEN(app, offline);
    }

    // "Dashboard" from a hub: the library's hubs, the gym's attendance and sales hubs put
    // the dashboard in the hub's place, the pages below staying; the gym's
    // employee hub leaves the dashboard the only page.
    // The gym attendance hubs tell in their frame's colours: the return
    // online green #4CAF50, a refused view red #F44336.
    void gymHubMessageColours_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QColor>("ground");
        const QColor green(0x4C, 0xAF, 0x50), red(0xF4, 0x43, 0x36);
        for (const QString screen : {QStringLiteral("AttendanceInfoScreen"), QStringLiteral("MemAttendInfoScreen")}) {
            QTest::addRow("%s back online", qPrintable(screen)) << screen << true << "Internet connection restored!" << green;
            QTest::addRow("%s no logo", qPrintable(screen)) << screen << false << "No image available" << red;
        }
    }
    void gymHubMessageColours()
    {
        QFETCH(QString, screen);
        QFETCH(bool, online);
        QFETCH(QString, said);
        QFETCH(QColor, ground);
        AppHarness app({1280, 820});
        RecordHubScreen *hub = openHub(app, BusinessKind::Gym, screen);
        QVERIFY(hub);
        if (online) {
            app.env.connectivity.set({NetworkKind::None});
            app.settle();
            app.advance(5000);
            app.env.connectivity.set({NetworkKind::Wifi});
        } else {
            auto *logo = hub->findChild<CompanyLogo *>();
            QVERIFY(logo);
            logo->setLogoPath({});
            logo->viewFullImage();
        }
        app.settle();
        VERIFY_SNACK_SEEN(app, said);
        QImage drawn;
        for (QLabel *bar : app.window()->findChildren<QLabel *>(QStringLiteral("snackBar")))
            if (bar->isVisible() && bar->text() == said)
                drawn = bar->grab().toImage();
        QVERIFY(!drawn.isNull());
        const QColor seen = drawn.pixelColor(drawn.width() - 6, drawn.height() / 2);
        QVERIFY2(TestPictures::near(seen.rgb(), ground, 4), qPrintable(seen.name() + " for " + ground.name()));
    }

    void dashboardEntry_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("gym attendance hub") << "AttendanceInfoScreen" << BusinessKind::Gym
                                            << QStringList{"below", "GymDashboardOverviewScreen"};
        QTest::newRow("library attendance hub") << "AttendanceInfoScreen" << BusinessKind::Library
                                                << QStringList{"below", "LibraryDashboardOverviewScreen"};
        QTest::newRow("library employee hub") << "EmployeeInfoScreen" << BusinessKind::Library
                                              << QStringList{"below", "LibraryDashboardOverviewScreen"};
        QTest::newRow("library notes hub") << "NotesInfoScreen" << BusinessKind::Library
                                           << QStringList{"below", "LibraryDashboardOverviewScreen"};
        QTest::newRow("gym sales hub") << "CreateSalesInfoScreen" << BusinessKind::Gym
                                       << QStringList{"below", "GymDashboardOverviewScreen"};
        QTest::newRow("gym employee hub") << "GymEmployeeInfoScreen" << BusinessKind::Gym
                                          << QStringList{"GymDashboardOverviewScreen"};
    }
    void dashboardEntry()
    {
        QFETCH(QString, screen);
        QFETCH(BusinessKind, kind);
        QFETCH(QStringList, stack);
        ScreenCatalogue::Override gym("GymDashboardOverviewScreen", BusinessKind::Gym, AppHarness::standingPage("GymDashboardOverviewScreen"));
        ScreenCatalogue::Override library("LibraryDashboardOverviewScreen", BusinessKind::Library,
                                          AppHarness::standingPage("LibraryDashboardOverviewScreen"));
        AppHarness app({1280, 820});
        auto *below = new PlaceholderPage("Below");
        below->setObjectName("below");
        app.push(below);
        RecordHubScreen *hub = openHub(app, kind, screen);
        QVERIFY(hub);
        QCOMPARE(app.depth(), 2);
        QTest::mouseClick(hub->findChild<QAbstractButton *>(QStringLiteral("menuButton")), Qt::LeftButton);
        QAbstractButton *row = nullptr;
        QVERIFY(app.waitFor([&] { return (row = AppHarness::menuRow(hub, "Dashboard")) && row->isVisible(); }));
        QTest::mouseClick(row, Qt::LeftButton);
        QStringList names;
        QVERIFY2(app.waitFor([&] {
            names.clear();
            for (QWidget *p : app.nav().pages())
                names << p->objectName();
            return names == stack;
        }),
                 qPrintable(names.join('|')));
    }

    // An upload, then a removal, at the library's hub: each told by its
    // dialog, not a snack bar; the dialog goes by itself after 2 s, or at
    // "Continue", and its own close never closes what was opened after it.
    void libraryLogoDialogs()
    {
        AppHarness app({1280, 820});
        RecordHubScreen *hub = openHub(app, BusinessKind::Library);
        QVERIFY(hub);
        auto *logo = hub->findChild<CompanyLogo *>();
        QVERIFY(logo);
        QVERIFY(UserDataStore::instance().saveUserData(QJsonObject{{"id", 42}, {"name", "Ananya Rao"}, {"company_image_path", ""}}));
        const QString path = QStringLiteral("/institute/company_images/0123456789abcdef0123456789abcdef.png");
        app.server().on("POST", kUpload,
                        ScriptedServer::json(200, QStringLiteral(R"({"success":true,"image_path":"%1"})").arg(path).toUtf8()));
        app.server().on("POST", kRemoval, ScriptedServer::json(200, R"({"success":true})"));
        QTemporaryDir dir;
        QFile file(dir.filePath("logo.png"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TestPictures::fileBytes("logo.png", 2048));
        file.close();

        const int snacksBefore = app.snacks().size();
        logo->uploadCompanyImage(file.fileName());
        QVERIFY(app.waitFor([&] { return shown(app, "logoDoneDialog") != nullptr; }, 1000));
        QWidget *done = shown(app, "logoDoneDialog");
        QCOMPARE(done->findChild<QLabel *>("doneTitle")->text(), QString("Upload Successful!"));
        QCOMPARE(done->findChild<QLabel *>("doneText")->text(), QString("Your company logo has been successfully uploaded and saved."));
        auto *proceed = done->findChild<QPushButton *>("doneContinue");
        QCOMPARE(proceed->text(), QString("Continue"));
        VERIFY_SEEN(proceed);
        QWidget *panel = done->findChild<QWidget *>("logoDonePanel");
        QCOMPARE(proceed->width(), panel->width() - panel->layout()->contentsMargins().left() - panel->layout()->contentsMargins().right());
        QCOMPARE(app.snacks().size(), snacksBefore); // no snack bar for it
        // The new path is kept before the dialog says so.
        QCOMPARE(UserDataStore::instance().getUserData()->companyImagePath, path);
        QCOMPARE(logo->logoPath(), path);
        app.advance(1900);
        QVERIFY(shown(app, "logoDoneDialog"));
        app.advance(200);
        QVERIFY(!shown(app, "logoDoneDialog"));

        logo->removeCompanyImage();
        QVERIFY(app.waitFor([&] { return shown(app, "logoDoneDialog") != nullptr; }, 1000));
        done = shown(app, "logoDoneDialog");
        QCOMPARE(done->findChild<QLabel *>("doneTitle")->text(), QString("Image Removed!"));
        QCOMPARE(done->findChild<QLabel *>("doneText")->text(), QString("Your company logo has been successfully removed from the system."));
        VERIFY_TEXT_SEEN(done, QString("Your company logo has been successfully removed from the system."));
        QCOMPARE(logo->logoPath(), QString());
        QCOMPARE(UserDataStore::instance().getUserData()->companyImagePath, QString());
        QVERIFY(app.click(done->findChild<QPushButton *>("doneContinue")));
        app.settle();
        QVERIFY(!shown(app, "logoDoneDialog"));
        // What opens next stays when the first dialog's 2 s are over.
        logo->showImageOptions();
        QVERIFY(shown(app, "logoOptionsSheet"));
        app.advance(2500);
        QVERIFY(shown(app, "logoOptionsSheet"));
        QCOMPARE(app.snacks().size(), snacksBefore);
        QVERIFY(app.top() == hub);

        // Offline: refused after the file's checks, before any dialog.
        app.env.connectivity.set({NetworkKind::None});
        app.settle();
        const QString offline("No internet connection. Some features may not work.");
        const auto told = app.snacks().count(offline);
        logo->uploadCompanyImage(file.fileName());
        QVERIFY(!shown(app, "logoProgressDialog"));
        app.settle();
        QCOMPARE(app.snacks().count(offline), told + 1);
        VERIFY_SNACK_SEEN(app, offline);
        QCOMPARE(app.server().requestsTo(kUpload).size(), 1);
    }
};

TESSA_TEST_MAIN(EmployeeAttendanceHubs)
#include "test_employee_attendance_hubs.moc"
