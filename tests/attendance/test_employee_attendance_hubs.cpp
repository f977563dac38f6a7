// The employee attendance hubs of the gym and the library: their columns on
// either side of each bound and their cards keeping their shape at every
// width; the library's welcome on glass with its waving hand, and its logo
// changes told by a dialog that closes itself (and nothing else) after 2 s.
#include "test_main.h"
#include "app_harness.h"

#include "services/user_data_store.h"
#include "ui/glass/glass_card.h"
#include "ui/glass/glass_labels.h"
#include "ui/records/record_hub.h"
#include "ui/shell/company_logo.h"
#include "ui/theme.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QString kUpload = QStringLiteral("/institute/upload_company_image_mobile1");
const QString kRemoval = QStringLiteral("/institute/remove_company_image1");

RecordHubScreen *openHub(AppHarness &app, BusinessKind kind)
{
    app.signIn(kind);
    app.server().on("POST", "/institute/get_unread_count1", ScriptedServer::json(200, R"({"success":true,"unread_count":0})"));
    auto *hub = app.open<RecordHubScreen>("AttendanceInfoScreen", kind);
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
        QTest::addColumn<BusinessKind>("kind");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<double>>("ratios");
        QTest::addColumn<int>("gap");
        QTest::newRow("gym: above 600, 900, 1200")
            << BusinessKind::Gym << QList<int>{600, 601, 900, 901, 1200, 1201, 1366} << QList<int>{1, 2, 2, 3, 3, 4, 4}
            << QList<double>{0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8} << 12;
        QTest::newRow("library: from 600") << BusinessKind::Library << QList<int>{420, 599, 600, 1280}
                                           << QList<int>{1, 1, 2, 2} << QList<double>{1.2, 1.2, 1.1, 1.1} << 16;
    }
    void columnsAndShape()
    {
        QFETCH(BusinessKind, kind);
        QFETCH(QList<int>, widths);
        QFETCH(QList<int>, columns);
        QFETCH(QList<double>, ratios);
        QFETCH(int, gap);
        AppHarness app({1280, 820});
        RecordHubScreen *hub = openHub(app, kind);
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
        file.write(QByteArray(2048, 'x'));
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
        QCOMPARE(app.server().requestsTo(kUpload).size(), 1);
    }
};

TESSA_TEST_MAIN(EmployeeAttendanceHubs)
#include "test_employee_attendance_hubs.moc"
