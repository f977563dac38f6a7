// The hotel's logo from a hub against the stand-in: a real picture goes up,
// comes back through the image store on the hub and on the dashboard, and
// is removed again (the stored file with it); a file that only looks like a
// picture by its name is refused by the back end, and nothing changes.
#include "app_harness.h"
#include "standin.h"
#include "test_main.h"

#include "screens/dashboards/common/dashboard_screen.h"
#include "services/user_data_store.h"
#include "store/account_store.h"
#include "ui/image_store.h"
#include "ui/navigator.h"
#include "ui/records/record_hub.h"
#include "ui/shell/company_logo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kFolder = QStringLiteral("/institute/company_images/");

struct StandInHub
{
    AppHarness app{{1280, 720}, AppHarness::Backend::StandIn};
    QTemporaryDir dir;
    QPointer<RecordHubScreen> hub;
    CompanyLogo *logo = nullptr;

    explicit StandInHub(const QString &screen)
    {
        app.signIn(BusinessKind::Hotel);
        hub = qobject_cast<RecordHubScreen *>(app.open(screen, BusinessKind::Hotel));
        app.settle();
        logo = hub ? hub->findChild<CompanyLogo *>() : nullptr;
    }
    QString storedPath()
    {
        const auto account = app.standIn().backend->accountByEmail(app.email(BusinessKind::Hotel));
        return account ? account->companyImagePath : QStringLiteral("<no account>");
    }
    QStringList storedFiles()
    {
        return QDir(app.standIn().files->filePath(QStringLiteral("uploads/company_images"))).entryList(QDir::Files);
    }
};

CompanyLogo *logoOf(QWidget *page)
{
    return page ? page->findChild<CompanyLogo *>() : nullptr;
}

} // namespace

class HubLogoRoundTripTest : public QObject
{
    Q_OBJECT
private slots:
    void init() { ImageStore::instance().clear(); }
    void pictureUpShownAndRemoved();
    void aNameIsNoPicture();
};

void HubLogoRoundTripTest::pictureUpShownAndRemoved()
{
    StandInHub w("InventoryInfoScreen");
    QVERIFY(w.logo);
    QCOMPARE(w.logo->look(), CompanyLogo::Look::UploadPrompt);
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(0x1565C0));
    const QString file = w.dir.filePath(QStringLiteral("lakeview.png"));
    QVERIFY(picture.save(file));

    w.logo->uploadCompanyImage(file);
    QVERIFY(w.app.waitFor([&] { return !w.logo->isBusy(); }));
    QVERIFY(w.app.waitFor([&] { return w.logo->look() == CompanyLogo::Look::Picture; }));
    QCOMPARE(w.app.snacks().count("Company logo uploaded successfully"), 1);
    VERIFY_SNACK_SEEN(w.app, "Company logo uploaded successfully");
    const QString path = w.storedPath();
    QVERIFY2(path.startsWith(kFolder), qPrintable(path));
    QCOMPARE(w.logo->logoPath(), path);
    QCOMPARE(w.storedFiles().size(), 1);
    // What came back is the picture sent: its colour fills the circle.
    const QImage shown = w.logo->picture();
    QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(0x1565C0));
    QCOMPARE(UserDataStore::instance().getUserData()->companyImagePath, path);

    // The dashboard opened from the hub shows the same logo.
    QPointer<QWidget> dashboard = w.app.open("HotelDashboardOverviewScreen", BusinessKind::Hotel);
    QVERIFY(dashboard);
    QVERIFY(w.app.waitFor([&] { return logoOf(dashboard) && logoOf(dashboard)->look() == CompanyLogo::Look::Picture; }));
    QCOMPARE(logoOf(dashboard)->logoPath(), path);
    w.app.nav().pop();
    w.app.settle();
    QCOMPARE(w.app.top(), w.hub.data());

    // Removed: the prompt again, nothing stored, no file left behind.
    w.logo->removeCompanyImage();
    VERIFY_SNACK_SEEN(w.app, "Company logo removed successfully");
    QVERIFY(w.app.waitFor([&] { return !w.logo->isBusy(); }));
    w.app.settle();
    QCOMPARE(w.logo->look(), CompanyLogo::Look::UploadPrompt);
    QCOMPARE(w.storedPath(), QString());
    QVERIFY(w.storedFiles().isEmpty());
    QCOMPARE(UserDataStore::instance().getUserData()->companyImagePath, QString());
    // A dashboard opened now has no logo to show.
    dashboard = w.app.open("HotelDashboardOverviewScreen", BusinessKind::Hotel);
    QVERIFY(w.app.waitFor([&] { return logoOf(dashboard) && logoOf(dashboard)->look() == CompanyLogo::Look::UploadPrompt; }));
}

void HubLogoRoundTripTest::aNameIsNoPicture()
{
    StandInHub w("GuestInfoScreen");
    QFile fake(w.dir.filePath(QStringLiteral("menu.png")));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("Breakfast 7-10, dinner 19-23\n");
    fake.close();
    w.logo->uploadCompanyImage(fake.fileName());
    QVERIFY(w.app.waitFor([&] { return !w.logo->isBusy(); }));
    w.app.settle();
    VERIFY_SNACK_SEEN(w.app, QStringLiteral("Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed"));
    QCOMPARE(w.app.snacks().last(), QStringLiteral("Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed"));
    QCOMPARE(w.logo->look(), CompanyLogo::Look::UploadPrompt);
    QCOMPARE(w.storedPath(), QString());
    QVERIFY(w.storedFiles().isEmpty());
    QVERIFY(w.hub);
}

TESSA_TEST_MAIN(HubLogoRoundTripTest)
#include "test_hub_logo_round_trip.moc"
