#include "register_test_kit.h"
#include "screens/account/account_screens.h"
#include "services/auth_service.h"
#include "standin.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The code of the newest mail to `email` in the stand-in's outbox.
QString codeMailedTo(const StandIn &standIn, const QString &email)
{
    QDir outbox(standIn.backend->outboxDir());
    const QStringList names = outbox.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        QFile file(outbox.filePath(*it));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString mail = QString::fromUtf8(file.readAll());
        if (!mail.contains(email, Qt::CaseInsensitive))
            continue;
        const auto match = QRegularExpression(QStringLiteral("\\b(\\d{6})\\b")).match(mail.mid(mail.indexOf(QStringLiteral("\r\n\r\n"))));
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

} // namespace

// The registration screens end to end against the real stand-in back end.
class TestRegisterStandIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { applyTheme(); }

    void registersAndChoosesABusinessType()
    {
        TestEnv env;
        StandIn standIn;
        env.setServiceHost(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(standIn.backend->port())));
        Navigator nav;
        nav.push(AccountScreens::createLoginScreen());
        QWidget *page = AccountScreens::createRegisterPage();
        nav.push(page);
        nav.resize(1280, 720);
        nav.show();
        SnackSpy spy(&nav);

        const QString email = QStringLiteral("new.owner@acme.in");
        const QList<QPair<QString, QString>> values = {
            {"name", "Asha Rao"}, {"companyName", "Acme Fitness Studio"}, {"address", "12 MG Road, Bengaluru"},
            {"pincode", "560001"}, {"email", email}, {"phone", "9876543210"},
            {"password", StandIn::password}, {"confirmPassword", StandIn::password},
        };
        for (const auto &[name, value] : values)
            QTest::keyClicks(child<QLineEdit>(page, name + "Field"), value);
        QTest::mouseClick(child<QPushButton>(page, "registerButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return child(page, "otpDialog")->isVisible() && !child(page, "loadingLayer")->isVisible(); }));

        const QString code = codeMailedTo(standIn, email);
        QVERIFY2(!code.isEmpty(), "no code in the outbox");
        QTest::keyClicks(child<QLineEdit>(page, "otpField"), code);
        QTest::mouseClick(child<QPushButton>(page, "verifyButton"), Qt::LeftButton);
        QVERIFY(spy.waitFor("OTP verified successfully!"));
        QWidget *stage = child(page, "businessStage");
        QVERIFY(waitUntil([&] { return stage->isVisibleTo(page) && !child(page, "loadingLayer")->isVisible(); }));

        // Whatever the stand-in recommends, the owner picks the gym dashboard.
        QPushButton *gymSelect = nullptr;
        if (auto *recommended = child(stage, "recommendedCard"); recommended && recommended->property("typeKey") == "gym")
            gymSelect = child<QPushButton>(recommended, "selectButton");
        if (!gymSelect) {
            if (auto *toggle = child<QPushButton>(stage, "othersToggle"))
                QTest::mouseClick(toggle, Qt::LeftButton);
            gymSelect = child<QPushButton>(child(stage, "typeCard_gym"), "selectButton");
        }
        QVERIFY(gymSelect);
        QTest::mouseClick(gymSelect, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return nav.depth() == 1 && isLoginScreen(nav.top()); }));
        QVERIFY(spy.waitFor("Registration complete. Please log in to continue."));

        // The account now signs in as a gym.
        QVERIFY(standIn.signIn(email));
        QCOMPARE(AuthService::getCurrentUser()->category.toLower(), QString("gym"));
    }

    void completesAnIncompleteRegistration()
    {
        TestEnv env;
        StandIn standIn;
        env.setServiceHost(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(standIn.backend->port())));
        const QString email = QStringLiteral("half.done@acme.in");
        QVERIFY(standIn.addAccount(email, QString(), QStringLiteral("inactive")) > 0);
        Navigator nav;
        QWidget *screen = AccountScreens::createRegisterIncompleteScreen(email);
        nav.push(screen);
        nav.resize(1280, 720);
        nav.show();
        SnackSpy spy(&nav);

        QTest::mouseClick(child<QPushButton>(screen, "sendOtpButton"), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return child(screen, "otpDialog")->isVisible() && !child(screen, "loadingLayer")->isVisible(); }));
        const QString code = codeMailedTo(standIn, email);
        QVERIFY2(!code.isEmpty(), "no code in the outbox");
        QTest::keyClicks(child<QLineEdit>(screen, "otpField"), code);
        QTest::mouseClick(child<QPushButton>(screen, "verifyButton"), Qt::LeftButton);
        QWidget *stage = child(screen, "businessStage");
        QVERIFY(waitUntil([&] { return stage->isVisibleTo(screen) && !child(screen, "loadingLayer")->isVisible(); }));
        QVERIFY(spy.waitFor("OTP verified successfully!"));

        QPushButton *librarySelect = nullptr;
        if (auto *recommended = child(stage, "recommendedCard"); recommended && recommended->property("typeKey") == "library")
            librarySelect = child<QPushButton>(recommended, "selectButton");
        if (!librarySelect) {
            if (auto *toggle = child<QPushButton>(stage, "othersToggle"))
                QTest::mouseClick(toggle, Qt::LeftButton);
            librarySelect = child<QPushButton>(child(stage, "typeCard_library"), "selectButton");
        }
        QVERIFY(librarySelect);
        QTest::mouseClick(librarySelect, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return nav.depth() == 1 && isLoginScreen(nav.top()); }));
        QVERIFY(spy.waitFor("Registration complete. Please log in to continue."));

        QVERIFY(standIn.signIn(email));
        QCOMPARE(AuthService::getCurrentUser()->category.toLower(), QString("library"));
    }
};

TESSA_TEST_MAIN(TestRegisterStandIn)
#include "test_register_standin.moc"
