// The company logo in the hotel hubs' drawer: a file is checked (size, type)
// and the connection looked at before anything shows, by the hubs' own rule
// of what counts as online; the upload goes without a type of its own and
// the account record is fetched again; a removal says it removes, the rooms
// hub asks its own question and removes nothing offline; a refused session
// ends at the login screen alone, with the cached account record gone.
#include "hub_session.h"
#include "test_main.h"
#include "test_pictures.h"

#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "ui/image_viewer.h"
#include "ui/shell/company_logo.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the logo widget inside an opened hub against a scripted server, then checks what was
// sent, what the user saw and what was stored. A LogoHub sets the stage for a test: it saves the
// account record, scripts the account answer and the network, and then opens the screen. Replies
// to an upload or a removal have to be scripted before the call that sends it. UserDataStore is
// one shared instance, so without init() a record left by one test would reach the next.
const QString kLogoUpload = QStringLiteral("/institute/upload_company_image_mobile1");
const QString kLogoRemoval = QStringLiteral("/institute/remove_company_image1");
const QString kAccount = QStringLiteral("/institute/get_user_data1");
const QString kOldLogo = QStringLiteral("/institute/company_images/0123456789abcdef0123456789abcdef.png");

// A hub whose account has a logo (or none), with its drawer's logo.
struct LogoHub
{
    HubSession s;
    // Turns null when the screen is destroyed; refusedSessionEndsEverything relies on this to
    // prove that the hub is gone.
    QPointer<RecordHubScreen> hub;
    // A plain pointer to a child of the hub, so it dangles once the hub is destroyed. After a
    // refused session a test must wait on the session's state and not on logo->isBusy().
    CompanyLogo *logo = nullptr;
    QTemporaryDir dir;

    // The record and the network are set before the hub opens, so that the screen starts with
    // them. An empty path means an account without a logo.
    LogoHub(const QString &screen, const QString &path, QList<NetworkKind> network = {NetworkKind::Wifi})
    {
        QVERIFY(UserDataStore::instance().saveUserData(
            QJsonObject{{"id", 42}, {"name", "Ananya Rao"}, {"email", s.h.email(BusinessKind::Hotel)}, {"company_image_path", path}}));
        // The answer to the account fetch that follows a change. It carries no logo, which suits a
        // removal; uploadAtAHub scripts the same address again with its new path.
        s.h.server().on("POST", kAccount, ScriptedServer::json(200, R"({"success":true,"id":42,"company_image_path":""})"));
        s.h.env.connectivity.set(network);
        hub = s.hub(screen);
        logo = hub ? hub->findChild<CompanyLogo *>() : nullptr;
    }
    // Gives the path of a new file in the temporary folder, or an empty string if it can't be
    // opened. The QFile closes as it leaves scope, so the bytes are written out before the caller
    // uses the path.
    QString file(const QString &name, qsizetype size)
    {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(TestPictures::fileBytes(name, size));
        return f.fileName();
    }
    // Looks past hidden widgets of the same name, because a closed dialog may still exist as a
    // child of the window. Null means that none is showing.
    QWidget *visible(const QString &name) const
    {
        for (QWidget *w : s.h.window()->findChildren<QWidget *>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
};

} // namespace

class HubLogoTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before each test function and again before each data row, so rows don't
    // see each other's record.
    void init() { UserDataStore::instance().clearUserData(); }
    void checksBeforeAnythingShows_data();
    void checksBeforeAnythingShows();
    void uploadAtAHub();
    void removalAtEachHub_data();
    void removalAtEachHub();
    void offlineRemoval_data();
    void offlineRemoval();
    void refusedSessionEndsEverything_data();
    void refusedSessionEndsEverything();
};

void HubLogoTest::checksBeforeAnythingShows_data()
{
    QTest::addColumn<QList<NetworkKind>>("network");
    QTest::addColumn<QString>("name");
    QTest::addColumn<qsizetype>("size");
    QTest::addColumn<QString>("message");
    const QList<NetworkKind> none{NetworkKind::None}, wifi{NetworkKind::Wifi};
    // The limit is 5 * 1024 * 1024 = 5'242'880 bytes. This file is one byte over and the device is
    // offline too, so the size message proves which check comes first.
    QTest::newRow("too big, offline: the size first") << none << "logo.png" << qsizetype(5'242'881)
                                                       << "File size too large. Maximum 5MB allowed";
    // Exactly at the limit the size passes, and the connection check is the one that answers.
    QTest::newRow("a fitting file offline") << none << "logo.png" << qsizetype(5'242'880) << "No internet connection";
    // What counts is the last extension, here txt, although png appears in the name.
    QTest::newRow("not a picture's name") << wifi << "logo.png.txt" << qsizetype(100)
                                          << "Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed";
    QTest::newRow("no extension at all") << wifi << "logo" << qsizetype(100)
                                         << "Invalid file type. Only JPG, JPEG, PNG, GIF, WEBP are allowed";
}

void HubLogoTest::checksBeforeAnythingShows()
{
    QFETCH(QList<NetworkKind>, network);
    QFETCH(QString, name);
    QFETCH(qsizetype, size);
    QFETCH(QString, message);
    LogoHub w("GuestInfoScreen", {}, network);
    QVERIFY(w.logo);
    w.logo->uploadCompanyImage(w.file(name, size));
    // Refused at once: no progress ever shows.
    QVERIFY(!w.visible("logoProgressDialog"));
    w.s.h.settle();
    VERIFY_SNACK_SEEN(w.s.h, message);
    QCOMPARE(w.s.h.snacks().last(), message);
    QVERIFY(w.s.h.server().requestsTo(kLogoUpload).isEmpty());
    QVERIFY(!w.logo->isBusy());
}

void HubLogoTest::uploadAtAHub()
{
    // Bluetooth as the first kind is a connection to the hubs (not to the
    // hotel's dashboard): the upload goes.
    LogoHub w("SalesInfoScreen", {}, {NetworkKind::Bluetooth, NetworkKind::Wifi});
    const QString path = QStringLiteral("/institute/company_images/fedcba9876543210fedcba9876543210.png");
    w.s.h.server().on("POST", kLogoUpload,
                      ScriptedServer::json(200, QStringLiteral(R"({"success":true,"image_path":"%1"})").arg(path).toUtf8()));
    w.s.h.server().on("POST", kAccount,
                      ScriptedServer::json(200, QStringLiteral(R"({"success":true,"id":42,"company_image_path":"%1"})").arg(path).toUtf8()));
    // The capital extension must pass the type check, and the name must reach the server
    // unchanged.
    w.logo->uploadCompanyImage(w.file("IMG_0042.PNG", 2048));
    QWidget *progress = w.visible("logoProgressDialog");
    QVERIFY(progress);
    QCOMPARE(progress->findChild<QLabel *>("progressTitle")->text(), QStringLiteral("Uploading Image"));
    // The account fetch comes after the upload itself; waiting for its request as well keeps the
    // checks below from running between the two steps.
    QVERIFY(w.s.h.waitFor([&] { return !w.logo->isBusy() && w.s.h.server().requestsTo(kAccount).size() == 1; }));
    const auto sent = w.s.h.server().requestsTo(kLogoUpload);
    QCOMPARE(sent.size(), 1);
    QVERIFY(sent[0].body.contains("filename=\"IMG_0042.PNG\""));
    // The file's part goes out with the general binary type, and image/png may appear nowhere in
    // the body.
    QVERIFY(sent[0].body.contains("Content-Type: application/octet-stream"));
    QVERIFY(!sent[0].body.contains("image/png"));
    VERIFY_SNACK_SEEN(w.s.h, QStringLiteral("Company logo uploaded successfully"));
    QCOMPARE(w.s.h.snacks().last(), QStringLiteral("Company logo uploaded successfully"));
    QCOMPARE(w.logo->logoPath(), path);
    QCOMPARE(UserDataStore::instance().getUserData()->companyImagePath, path);
}

void HubLogoTest::removalAtEachHub_data()
{
    QTest::addColumn<QString>("hub");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("done");
    QTest::newRow("guest") << "GuestInfoScreen" << "Remove Image?" << "Company logo removed successfully";
    // This hub differs twice: no question mark in the title, and an exclamation mark in the
    // closing message.
    QTest::newRow("rooms: its own alert") << "RoomInfoScreen" << "Remove Image" << "Company logo removed successfully!";
    QTest::newRow("bill") << "CreateBillScreen" << "Remove Image?" << "Company logo removed successfully";
}

void HubLogoTest::removalAtEachHub()
{
    QFETCH(QString, hub);
    QFETCH(QString, question);
    QFETCH(QString, done);
    LogoHub w(hub, kOldLogo);
    w.s.h.server().on("POST", kLogoRemoval, ScriptedServer::json(200, R"({"success":true})"));
    QCOMPARE(w.logo->logoPath(), kOldLogo);
    // The logo sits in the drawer, which has to be open for a click to reach it.
    w.hub->openDrawer();
    QVERIFY(w.s.h.click(w.logo));
    QVERIFY(w.s.h.click(w.visible("logoOptionsSheet")->findChild<QPushButton *>("logoOptionRemove")));
    QWidget *dialog = w.visible("logoRemoveDialog");
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel *>("removeTitle")->text(), question);
    VERIFY_SEEN_SOON(dialog->findChild<QLabel *>("removeTitle"));
    QVERIFY(w.s.h.click(dialog->findChild<QPushButton *>("removeConfirm")));
    // The progress says what is being done.
    QWidget *progress = w.visible("logoProgressDialog");
    QVERIFY(progress);
    QCOMPARE(progress->findChild<QLabel *>("progressTitle")->text(), QStringLiteral("Removing Image"));
    QCOMPARE(progress->findChild<QLabel *>("progressText")->text(), QStringLiteral("Please wait while we remove your image..."));
    VERIFY_SEEN(progress->findChild<QLabel *>("progressText"));
    QVERIFY(w.s.h.waitFor([&] { return w.s.h.server().requestsTo(kAccount).size() == 1 && !w.logo->isBusy(); }));
    VERIFY_SNACK_SEEN(w.s.h, done);
    QCOMPARE(w.s.h.snacks().last(), done);
    QCOMPARE(w.logo->logoPath(), QString());
    QCOMPARE(w.logo->look(), CompanyLogo::Look::UploadPrompt);
    const auto sent = w.s.h.server().requestsTo(kLogoRemoval);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent[0].form().queryItemValue("user_id"), QStringLiteral("42"));
}

void HubLogoTest::offlineRemoval_data()
{
    QTest::addColumn<QString>("hub");
    QTest::addColumn<bool>("sent");
    QTest::newRow("rooms sends nothing") << "RoomInfoScreen" << false;
    QTest::newRow("guest asks the back end all the same") << "GuestInfoScreen" << true;
}

void HubLogoTest::offlineRemoval()
{
    QFETCH(QString, hub);
    QFETCH(bool, sent);
    LogoHub w(hub, kOldLogo, {NetworkKind::None});
    // The scripted server answers although the network is set to None, which is how the guest
    // hub's request can succeed.
    w.s.h.server().on("POST", kLogoRemoval, ScriptedServer::json(200, R"({"success":true})"));
    // Opening the hub offline may already have shown this notice, so the test counts from here and
    // expects one more or none.
    const int offlineNotices = w.s.h.snacks().count("No internet connection");
    w.logo->removeCompanyImage();
    // Read right after the call: the rooms hub must not even start, while the guest hub already
    // shows its progress.
    QCOMPARE(w.visible("logoProgressDialog") != nullptr, sent);
    QVERIFY(w.s.h.waitFor([&] { return !w.logo->isBusy(); }));
    w.s.h.settle();
    QCOMPARE(w.s.h.server().requestsTo(kLogoRemoval).size(), sent ? 1 : 0);
    QCOMPARE(w.s.h.snacks().count("No internet connection"), offlineNotices + (sent ? 0 : 1));
    if (!sent)
        VERIFY_SNACK_SEEN(w.s.h, "No internet connection");
    QCOMPARE(w.logo->logoPath(), sent ? QString() : kOldLogo);
}

void HubLogoTest::refusedSessionEndsEverything_data()
{
    QTest::addColumn<QString>("hub");
    QTest::addColumn<bool>("removal");
    QTest::newRow("guest upload") << "GuestInfoScreen" << false;
    QTest::newRow("notes removal") << "NotesInfoScreen" << true;
    QTest::newRow("rooms removal") << "RoomInfoScreen" << true;
}

void HubLogoTest::refusedSessionEndsEverything()
{
    QFETCH(QString, hub);
    QFETCH(bool, removal);
    LogoHub w(hub, kOldLogo);
    // Makes sure there is a record to lose; without this the last check on the store would prove
    // nothing.
    QVERIFY(UserDataStore::instance().getUserData());
    w.s.h.server().on("POST", kLogoUpload, ScriptedServer::json(401, R"({"error":"Token expired"})"));
    w.s.h.server().on("POST", kLogoRemoval, ScriptedServer::json(401, R"({"error":"Token expired"})"));
    // Another hub over this one: nothing of the session may stay below the login.
    w.s.hub("SalesInfoScreen");
    if (removal)
        w.logo->removeCompanyImage();
    else
        w.logo->uploadCompanyImage(w.file("logo.jpg", 1000));
    QVERIFY(w.s.h.waitFor([&] { return w.s.atLoginOnly(); }));
    QVERIFY(!w.hub);
    QVERIFY(!AuthService::getCurrentUser());
    // Logging out has to clear the token in secure storage as well as the signed-in user.
    QVERIFY(!w.s.h.env.secure.entries().contains("access_token"));
    QVERIFY(!UserDataStore::instance().getUserData());
    // The logout takes the message bar with it: the login screen says why, in the logo's words.
    QCOMPARE(w.s.h.loginNotice(), QStringLiteral("Session expired. Please login again."));
    QCOMPARE(w.s.h.snacks(), QStringList());
}

TESSA_TEST_MAIN(HubLogoTest)
#include "test_hub_logo.moc"
