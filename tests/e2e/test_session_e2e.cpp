// The session core against the real stand-in back end.
#include "core/app_services.h"
#include "core/clock.h"
#include "core/json_read.h"
#include "net/api_client.h"
#include "net/api_errors.h"
#include "services/api_service.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"
#include "standin.h"
#include "test_env.h"
#include "test_main.h"

#include <QSignalSpy>
#include <QTest>

class TestSessionE2e : public QObject
{
    Q_OBJECT
private slots:
    void signInThenAccountRecord()
    {
        TestEnv env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        const qint64 id = standIn.addAccount("owner@gym.test", "gym");
        QVERIFY(standIn.signIn("owner@gym.test"));
        QCOMPARE(AuthService::getCurrentUser()->id, id);
        QVERIFY(await(AuthService::isLoggedIn()));

        const auto record = await(UserDataStore::instance().refreshUserData());
        QVERIFY(record);
        QCOMPARE(record->id, std::optional<qint64>(id));
        QCOMPARE(record->companyName, QStringLiteral("Demo gym"));
        QCOMPARE(record->gstNumber, QStringLiteral("29ABCDE1234F1Z5"));

        const auto update = await(ApiService().authenticatedRequest("/institute/check_app_update", "POST",
                                                                    {{"platform", "windows"}, {"current_version", AppServices::appVersion()}}));
        QVERIFY(update.ok());
        QCOMPARE(update->status, 200);
        QVERIFY(JsonRead::isTrue(update->object()->value("success")));
    }

    void wrongCaptchaIsRefusedAsAnswer()
    {
        TestEnv env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        standIn.addAccount("owner@gym.test", "gym");
        ApiService api;
        const auto captcha = await(api.fetchCaptcha());
        QVERIFY(captcha.ok());
        QVERIFY(!QByteArray::fromBase64(captcha->value("image").toString().toLatin1()).isEmpty());
        const auto r = await(api.login("owner@gym.test", StandIn::password, true, "ZZZZZZ",
                                       JsonRead::textForm(captcha->value("captchaId")).value_or("")));
        QVERIFY(r.ok());
        QVERIFY(!r->success);
        QVERIFY(!r->message.isEmpty());
    }

    void standInRefusesMissingExpiredAndForeignTokens()
    {
        TestEnv env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        const qint64 mine = standIn.addAccount("mine@lib.test", "library");
        const qint64 theirs = standIn.addAccount("theirs@lib.test", "library");
        const QString token = standIn.backend->issueToken(mine, 60);
        auto call = [&](const QString &bearer, qint64 userId) {
            auto request = ApiRequest::post("/institute/get_user_data1").withForm({{"user_id", QString::number(userId)}});
            request.withAuth(bearer.isEmpty() ? ApiRequest::Auth::None : ApiRequest::Auth::Token, bearer);
            return await(Api::send(request));
        };
        QCOMPARE(call(QString(), mine).status, 401);
        QCOMPARE(call(QStringLiteral("made-up"), mine).status, 401);
        QCOMPARE(call(token, theirs).status, 403);
        QCOMPARE(call(token, mine).status, 200);
        Clock::advance(60'000);
        QCOMPARE(call(token, mine).status, 200); // valid up to its last instant
        Clock::advance(1);
        QCOMPARE(call(token, mine).status, 401);
    }

    // An upload whose token the stand-in refuses gets that answer, not a
    // broken connection: the refusal comes on the request's head while the
    // file is still being sent.
    void uploadWithARefusedTokenIsAnsweredNotCut()
    {
        TestEnv env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        const qint64 mine = standIn.addAccount("mine@inst.test", "institute");
        for (int round = 0; round < 3; ++round) {
            auto request = ApiRequest::post("/institute/submit_notes_mobile1");
            request.withAuth(ApiRequest::Auth::Token, QStringLiteral("made-up"));
            request.parts = {{QStringLiteral("user_id"), QByteArray::number(mine), {}, {}},
                             {QStringLiteral("file"), QByteArray(1024 * 1024, 'n'), QStringLiteral("notes.png"), "image/png"}};
            const auto answer = await(Api::send(request));
            QCOMPARE(answer.status, 401);
        }
    }

    void blockedAccountSignsInButBusinessCallsAreRefused()
    {
        TestEnv env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        standIn.addAccount("blocked@hotel.test", "hotel", "blocked");
        QVERIFY(standIn.signIn("blocked@hotel.test"));
        const auto record = await(UserDataStore::instance().refreshUserData());
        QVERIFY(record);
        QVERIFY(record->isBlocked());
        const auto update = await(ApiService().authenticatedRequest("/institute/check_app_update", "POST", {}));
        QVERIFY(update.ok()); // 403 with tokenExpired false comes back to the caller
        QCOMPARE(update->status, 403);
        QVERIFY(AuthService::getCurrentUser());
    }

    // After a logout the token no longer opens anything on the stand-in.
    void logoutEndsTheSessionOnTheStandIn()
    {
        TestEnv env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        const qint64 id = standIn.addAccount("owner@gym.test", "gym");
        QVERIFY(standIn.signIn("owner@gym.test"));
        const QString token = *await(AuthService::getAccessToken()).value;
        auto record = [&] {
            auto request = ApiRequest::post("/institute/get_user_data1").withForm({{"user_id", QString::number(id)}});
            request.withAuth(ApiRequest::Auth::Token, token);
            return await(Api::send(request)).status;
        };
        QCOMPARE(record(), 200);
        QVERIFY(await(AuthService::logout()).isEmpty());
        TestTime::settle();
        QCOMPARE(record(), 401);
    }

    void expiredSessionIsNotSentAndEndsTheSession()
    {
        TestEnv env;
        StandIn standIn;
        env.setServiceHost(standIn.backend->baseUrl());
        standIn.addAccount("owner@inst.test", "institute");
        QVERIFY(standIn.signIn("owner@inst.test"));
        Clock::advance(31LL * 24 * 3600 * 1000);
        QSignalSpy lost(&SessionEvents::instance(), &SessionEvents::sessionLost);
        const auto update = await(ApiService().authenticatedRequest("/institute/check_app_update"));
        QCOMPARE(update.error(), QStringLiteral("Not authenticated. Please log in again."));
        QCOMPARE(lost.count(), 1);
        QVERIFY(!AuthService::getCurrentUser());
    }
};

TESSA_TEST_MAIN(TestSessionE2e)
#include "test_session_e2e.moc"
