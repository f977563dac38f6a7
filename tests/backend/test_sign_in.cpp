// Captcha and login calls of the stand-in back end, over real HTTP.

#include "backend_test_kit.h"
#include "captcha/captcha_store.h"
#include "store/database.h"
#include "test_main.h"

#include <QImage>
#include <QSet>
#include <QSqlQuery>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Stored in lower case without blanks. loginSucceeds() types a different spelling and expects
// exactly this form back in the answer.
const QString kEmail = QStringLiteral("owner@gym.test");
// Milliseconds, the unit f.advance() takes. Config lifetimes and windows are in seconds, so 5 *
// kMinute (300,000) matches a lifetime of 300.
constexpr qint64 kMinute = 60'000;

}  // namespace

// Qt Test runs the private slots as test cases and feeds each row of a _data slot to the slot of
// the same name without that suffix. The HTTP tests build their own Fixture, so accounts, failure
// counts and rate windows do not carry over from one test or row to the next. Time is moved with
// f.advance(), which lets the tests hit limits to the millisecond without sleeping.
class SignInTest : public QObject {
    Q_OBJECT
private slots:
    void captchaAnswerShape();
    void captchaAnswersAreUnambiguous();
    void captchaChecks_data();
    void captchaChecks();
    void captchaIsSingleUse();
    void captchaExpiry_data();
    void captchaExpiry();
    void captchaRateLimit();
    void loginSucceeds_data();
    void loginSucceeds();
    void loginRefusals_data();
    void loginRefusals();
    void blockedAccountSignsIn();
    void lockoutAndItsEnd();
    void failureCountResets_data();
    void failureCountResets();
    void loginRateLimit();
    void loginWithoutJsonBody();
};

void SignInTest::captchaAnswerShape()
{
    Fixture f([](BackendConfig &c) { c.testCaptchaAnswer.clear(); });
    QVERIFY2(f.started(), qPrintable(f.startError()));

    const Answer answer = f.client->get(QStringLiteral("/mobile/captcha.php"));
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    QVERIFY(answer.isObject);
    // The whole key set is compared, so an extra key fails the test just as a missing one does.
    QCOMPARE(keySet(answer.json),
             (QSet<QString>{"success", "captchaId", "image"}));
    QVERIFY(answer.json.value("success").isBool());
    QCOMPARE(answer.json.value("success").toBool(), true);
    QVERIFY(answer.json.value("captchaId").isString());
    QVERIFY(!answer.json.value("captchaId").toString().isEmpty());
    QVERIFY(answer.json.value("image").isString());

    // Plain base64 (no "data:" prefix), decoding to a PNG.
    const auto decoded = QByteArray::fromBase64Encoding(answer.json.value("image").toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // True only if decoding succeeded. Without AbortOnBase64DecodingErrors Qt skips characters
    // that are not base64, and a "data:" prefix would go unnoticed here; with it the colon ends
    // the decoding with an error.
    QVERIFY(decoded);
    QImage image;
    QVERIFY(image.loadFromData(*decoded, "PNG"));
    QVERIFY(image.width() >= 120 && image.height() >= 40);
    // Every second pixel in both directions is enough to tell a drawn picture from a flat one: the
    // smallest size allowed above, 120 x 40, still gives 60 * 20 = 1200 samples. A picture in one
    // or two plain colours stays far below the 20 distinct values asked for.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 20, "the picture is (nearly) blank");

    const Answer second = f.client->get(QStringLiteral("/mobile/captcha.php"));
    QVERIFY(second.json.value("captchaId").toString() != answer.json.value("captchaId").toString());
}

void SignInTest::captchaAnswersAreUnambiguous()
{
    qint64 now = 0;
    // The store reads its clock through this lambda, which holds a reference to now. So now has to
    // be declared first and outlive the store. It stays at 0 here, and nothing expires during the
    // loop.
    CaptchaStore store([&now] { return now; }, 300);
    // Pairs that look alike in a picture: 0 and O, 1 and I, 5 and S, 8 and B. Both halves of each
    // pair are banned, so a reader never has to choose between them.
    const QString confusable = QStringLiteral("0O1I5S8B");
    // 360 characters: each of the 8 would be expected about 12 times.
    for (int i = 0; i < 60; ++i) {
        // The check is statistical. With about 12 appearances expected, the chance that an allowed
        // character never turns up in the 360 is roughly e^-12, or six in a million.
        const CaptchaStore::Challenge challenge = store.create();
        QCOMPARE(challenge.answer.size(), 6);
        for (const QChar c : challenge.answer) {
            QVERIFY2((c.isUpper() && c.isLetter()) || c.isDigit(), qPrintable(challenge.answer));
            QVERIFY2(!confusable.contains(c), qPrintable(challenge.answer));
        }
    }
}

void SignInTest::captchaChecks_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<int>("expected");

    // RIGHT and " right " are keys, not answers: the real answer exists only once captchaChecks()
    // has created a challenge, and it swaps these two texts for it. The spelling has to match
    // there exactly, or the text is submitted as it stands.
    QTest::newRow("right") << "RIGHT" << int(CaptchaStore::Check::Passed);
    QTest::newRow("right, lower case, blanks") << " right " << int(CaptchaStore::Check::Passed);
    // Five characters, while real answers have six, so this can never be right by chance.
    QTest::newRow("wrong") << "WRONG" << int(CaptchaStore::Check::Wrong);
    QTest::newRow("empty") << "" << int(CaptchaStore::Check::Wrong);
}

void SignInTest::captchaChecks()
{
    QFETCH(QString, given);
    QFETCH(int, expected);

    qint64 now = 0;
    CaptchaStore store([&now] { return now; }, 300);
    const CaptchaStore::Challenge challenge = store.create();
    // For an answer such as K7M2QX the key RIGHT submits K7M2QX and the key " right " submits "
    // k7m2qx ". Both must pass, so consume() has to ignore case and surrounding blanks. Other rows
    // go in unchanged.
    const QString answer = given == QLatin1String("RIGHT") ? challenge.answer
        : given == QLatin1String(" right ")                ? QLatin1Char(' ') + challenge.answer.toLower() + QLatin1Char(' ')
                                                           : given;
    QCOMPARE(int(store.consume(challenge.id, answer)), expected);
    // One try per challenge, whatever the first gave.
    QCOMPARE(store.consume(challenge.id, challenge.answer), CaptchaStore::Check::Unknown);
    // A used challenge is removed, not just marked as used, and that holds after a wrong answer
    // too.
    QCOMPARE(store.pendingCount(), 0);
    // An id that was never issued gets the same result as one already used up.
    QCOMPARE(store.consume(QStringLiteral("never-issued"), challenge.answer), CaptchaStore::Check::Unknown);
}

void SignInTest::captchaIsSingleUse()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QVERIFY(f.addAccount(kEmail) > 0);

    const QString id = f.client->captchaId();
    QVERIFY(!id.isEmpty());
    // The captcha is right and only the password is wrong. The missing captchaFailed shows that
    // the captcha passed, so it is used up although the sign-in failed.
    const Answer first = f.client->login(kEmail, QStringLiteral("wrong-password-1"), id);
    QCOMPARE(first.status, 200);
    QVERIFY(!first.json.contains("captchaFailed"));

    // Now the password is right, which leaves the used captcha id as the only reason to refuse.
    const Answer again = f.client->login(kEmail, kPassword, id);
    QCOMPARE(again.status, 200);
    QCOMPARE(again.json.value("success"), QJsonValue(false));
    QCOMPARE(again.json.value("captchaFailed"), QJsonValue(true));
    QVERIFY(!again.json.contains("token"));

    // The same address and password get in with another captcha, so the refusal above did not come
    // from the account or from the earlier failure.
    const Answer fresh = f.client->loginFresh(kEmail, kPassword);
    QCOMPARE(fresh.json.value("success"), QJsonValue(true));
}

void SignInTest::captchaExpiry_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("at once") << qint64(0) << true;
    // The lifetime is half open: with 300 s a captcha is good at 299,999 ms and gone at 300,000
    // ms.
    QTest::newRow("last millisecond") << qint64(5 * kMinute - 1) << true;
    QTest::newRow("at its lifetime") << qint64(5 * kMinute) << false;
    QTest::newRow("an hour later") << qint64(65 * kMinute) << false;
}

void SignInTest::captchaExpiry()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(bool, accepted);

    // Set here so that the rows, which are built around five minutes, do not depend on a default.
    Fixture f([](BackendConfig &c) { c.captchaLifetimeSeconds = 300; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QVERIFY(f.addAccount(kEmail) > 0);

    // The captcha has to be fetched before the clock moves, since its age is what is being tested.
    const QString id = f.client->captchaId();
    f.advance(elapsedMs);
    const Answer answer = f.client->login(kEmail, kPassword, id);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.json.value("success"), QJsonValue(accepted));
    // toBool() gives false for a missing key, so the accepted rows pass whether captchaFailed is
    // absent or sent as false.
    QCOMPARE(answer.json.value("captchaFailed").toBool(), !accepted);
}

void SignInTest::captchaRateLimit()
{
    // Three requests in any 60 s. The window slides with each request; it does not restart on
    // fixed minutes.
    Fixture f([](BackendConfig &c) { c.captchaRateLimit = {3, 60}; });
    QVERIFY2(f.started(), qPrintable(f.startError()));

    for (int i = 0; i < 3; ++i) {
        QCOMPARE(f.client->get(QStringLiteral("/mobile/captcha.php")).status, 200);
        // Puts the three requests at 0, 1 and 2 s and the refused one at 3 s, so each leaves the
        // window at a different moment.
        f.advance(1000);
    }
    Answer refused = f.client->get(QStringLiteral("/mobile/captcha.php"));
    QCOMPARE(refused.status, 429);
    QCOMPARE(refused.contentType, QByteArray("application/json; charset=utf-8"));
    QCOMPARE(refused.json.value("success"), QJsonValue(false));
    QVERIFY(refused.json.value("message").toString().contains(QLatin1String("Too many")));
    // Looked up in the raw body because toInt() on the parsed value would accept 57.0 as well as
    // 57.
    QVERIFY(rawInteger(refused.body, QStringLiteral("retry_after")));
    // The first request left the window 60 s after it was made, 57 s from now.
    QCOMPARE(refused.json.value("retry_after").toInt(), 57);
    // The same wait is given twice, and the two have to agree.
    QCOMPARE(refused.retryAfter, QByteArray("57"));

    // The clock is now at 59.5 s and half a second is left. The wait is rounded up to 1; rounding
    // down would tell the client to retry at once and be refused again.
    f.advance(56'500);
    refused = f.client->get(QStringLiteral("/mobile/captcha.php"));
    QCOMPARE(refused.status, 429);
    QCOMPARE(refused.json.value("retry_after").toInt(), 1);

    // At exactly 60 s the request made at 0 s no longer counts. The two refused requests must not
    // count either: with them the window would hold those of 1, 2, 3 and 59.5 s, and this one
    // would be refused too.
    f.advance(500);
    QCOMPARE(f.client->get(QStringLiteral("/mobile/captcha.php")).status, 200);
}

void SignInTest::loginSucceeds_data()
{
    QTest::addColumn<QString>("typed");

    QTest::newRow("as stored") << kEmail;
    // Must find the same account, so the address is matched without regard to case or surrounding
    // blanks.
    QTest::newRow("capitals and blanks") << QStringLiteral("  Owner@GYM.test ");
}

void SignInTest::loginSucceeds()
{
    QFETCH(QString, typed);

    // The value comes back as expiresIn below, in seconds, which ties the answer to the
    // configuration.
    Fixture f([](BackendConfig &c) { c.tokenLifetimeSeconds = 7200; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // The lambda edits the account before it is stored. Both values are looked for again in the
    // user object of the answer.
    const qint64 id = f.addAccount(kEmail, [](NewAccount &a) {
        a.category = QStringLiteral("hotel");
        a.name = QStringLiteral("Asha Verma");
    });
    QVERIFY(id > 0);

    const Answer answer = f.client->loginFresh(typed, kPassword);
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    const QJsonObject &json = answer.json;
    QCOMPARE(json.value("success"), QJsonValue(true));
    QCOMPARE(json.value("message"), QJsonValue("Login successful"));
    QVERIFY(json.value("token").isString());
    QVERIFY(json.value("token").toString().size() >= 32);
    QVERIFY(rawInteger(answer.body, QStringLiteral("expiresIn")));
    QCOMPARE(json.value("expiresIn").toInteger(), 7200);
    // A successful answer carries none of these keys, not even as false. loginRefusals() is more
    // lenient and lets an unrelated flag be present as false.
    for (const char *absent : {"locked", "inactive", "attempts", "captchaFailed", "emailNotFound"})
        QVERIFY2(!json.contains(QLatin1String(absent)), absent);

    const QJsonObject user = json.value("user").toObject();
    // Comparing the full set means that any further account field that slips into the answer fails
    // the test.
    QCOMPARE(keySet(user),
             (QSet<QString>{"id", "email", "category", "name"}));
    QVERIFY(rawInteger(answer.body, QStringLiteral("id")));
    QCOMPARE(user.value("id").toInteger(), id);
    QCOMPARE(user.value("email"), QJsonValue(kEmail));
    QCOMPARE(user.value("category"), QJsonValue("hotel"));
    QCOMPARE(user.value("name"), QJsonValue("Asha Verma"));

    const QString token = json.value("token").toString();
    // Uses the token for a real call, to show that it opens a session and is not merely well
    // formed.
    const Answer record = f.client->postForm(QStringLiteral("/institute/get_user_data1"),
                                             {{"user_id", QString::number(id)}}, token);
    QCOMPARE(record.status, 200);

    // The store keeps only a digest of the token.
    QSqlQuery query(f.backend->database().handle());
    // Reads the table directly, since the answers alone cannot show what is stored.
    QVERIFY(query.exec(QStringLiteral("SELECT token_hash, account_id FROM sessions")));
    int rows = 0;
    while (query.next()) {
        ++rows;
        QVERIFY(query.value(0).toString() != token);
        QVERIFY(!query.value(0).toString().contains(token));
    }
    // One sign-in on a new back end leaves exactly one session. The count also guards the loop
    // above, which would check nothing on an empty table.
    QCOMPARE(rows, 1);
}

void SignInTest::loginRefusals_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("captchaAnswer");
    // A QJsonValue and not a bool, so that rows can send text or leave the key out.
    QTest::addColumn<QJsonValue>("age");
    QTest::addColumn<QString>("flag");      // the boolean that must be true; "" for none
    QTest::addColumn<int>("attempts");      // -1: not in the answer

    const QString gym = QStringLiteral("gym");
    const QString active = QStringLiteral("active");
    const QString right = kCaptchaAnswer;
    // A wrong captcha or a missing age confirmation is refused without counting as a failed
    // password, hence 0 attempts in these rows.
    QTest::newRow("wrong captcha") << gym << active << kEmail << kPassword << "ZZZ999" << QJsonValue(true)
                                   << "captchaFailed" << 0;
    QTest::newRow("age not confirmed") << gym << active << kEmail << kPassword << right << QJsonValue(false)
                                       << "ageRequired" << 0;
    // Only the JSON value true confirms the age; the text "true" does not.
    QTest::newRow("age as text") << gym << active << kEmail << kPassword << right << QJsonValue("true")
                                 << "ageRequired" << 0;
    // Inserting an Undefined value into a QJsonObject removes the key, so the request is sent
    // without it.
    QTest::newRow("age missing") << gym << active << kEmail << kPassword << right << QJsonValue(QJsonValue::Undefined)
                                 << "ageRequired" << 0;
    // An unknown address is answered like a wrong password.
    QTest::newRow("unknown e-mail") << gym << active << "nobody@gym.test" << kPassword << right << QJsonValue(true)
                                    << "" << 1;
    // The quotes have to reach the lookup as plain data. The address then matches no account and
    // is counted like any unknown one.
    QTest::newRow("quote in e-mail") << gym << active << "x' OR '1'='1" << kPassword << right << QJsonValue(true)
                                     << "" << 1;
    QTest::newRow("wrong password") << gym << active << kEmail << "not-it-9" << right << QJsonValue(true) << ""
                                    << 1;
    // The password is right here, so no failure is counted and the answer leaves the counters out.
    QTest::newRow("no category") << "" << active << kEmail << kPassword << right << QJsonValue(true) << "inactive"
                                 << -1;
    QTest::newRow("pending registration") << gym << "pending" << kEmail << kPassword << right << QJsonValue(true)
                                          << "inactive" << -1;
    // Whether the registration is finished is told only to the right password.
    QTest::newRow("pending, wrong password") << gym << "pending" << kEmail << "not-it-9" << right
                                             << QJsonValue(true) << "" << 1;
}

void SignInTest::loginRefusals()
{
    QFETCH(QString, category);
    QFETCH(QString, status);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, captchaAnswer);
    QFETCH(QJsonValue, age);
    QFETCH(QString, flag);
    QFETCH(int, attempts);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // The account is added for every row, including those that sign in with an address that does
    // not belong to it.
    QVERIFY(f.addAccount(kEmail, [&](NewAccount &a) {
        a.category = category;
        a.status = status;
    }) > 0);

    const Answer answer = f.client->login(email, password, f.client->captchaId(), captchaAnswer, age);
    // Refusals come as 200, so the client counts them.
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    const QJsonObject &json = answer.json;
    QCOMPARE(json.value("success"), QJsonValue(false));
    QVERIFY(json.value("message").isString());
    QVERIFY(!json.value("message").toString().isEmpty());
    QVERIFY(!json.contains("token"));
    QVERIFY(!json.contains("user"));

    // Exactly the expected flag may be true. An empty flag matches no name, so a wrong password
    // and an unknown address must both come without any. No row expects emailNotFound, which keeps
    // the answer from telling whether an address exists.
    for (const char *key : {"captchaFailed", "ageRequired", "emailNotFound", "inactive", "locked", "rateLimited"}) {
        const QString name = QLatin1String(key);
        if (name == flag)
            QCOMPARE(json.value(name), QJsonValue(true));
        else
            QVERIFY2(!json.contains(name) || json.value(name) == QJsonValue(false), key);
    }
    if (attempts < 0) {
        QVERIFY(!json.contains("attempts"));
    } else {
        QVERIFY(rawInteger(answer.body, QStringLiteral("attempts")));
        QVERIFY(rawInteger(answer.body, QStringLiteral("remainingAttempts")));
        QCOMPARE(json.value("attempts").toInt(), attempts);
        // The limit of 5 is not set in this fixture, so this number has to follow the value it
        // starts with. A wrong password gives 1 attempt and 4 remaining, a wrong captcha 0 and 5.
        QCOMPARE(json.value("remainingAttempts").toInt(), 5 - attempts);
    }
}

void SignInTest::blockedAccountSignsIn()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // Unlike a pending account, a blocked one still gets a token.
    QVERIFY(f.addAccount(kEmail, [](NewAccount &a) { a.status = QStringLiteral("blocked"); }) > 0);

    const Answer answer = f.client->loginFresh(kEmail, kPassword);
    QCOMPARE(answer.json.value("success"), QJsonValue(true));
    QVERIFY(!answer.json.value("token").toString().isEmpty());
}

void SignInTest::lockoutAndItsEnd()
{
    // The failure window is much longer than the lock on purpose. All failures are still inside it
    // when the lock ends, so a count that starts again at 1 can only come from the end of the
    // lock.
    Fixture f([](BackendConfig &c) {
        c.loginMaxFailures = 5;
        c.loginLockSeconds = 600;
        c.loginFailureWindowSeconds = 3600;
    });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QVERIFY(f.addAccount(kEmail) > 0);
    const QString other = QStringLiteral("other@gym.test");
    QVERIFY(f.addAccount(other) > 0);

    // Failures at 0, 1, 2 and 3 s count up to 4 of 5 without locking; the fifth, at 4 s, locks
    // until 604 s.
    for (int i = 1; i <= 4; ++i) {
        const Answer answer = f.client->loginFresh(kEmail, QStringLiteral("bad-%1").arg(i));
        QCOMPARE(answer.json.value("attempts").toInt(), i);
        QCOMPARE(answer.json.value("remainingAttempts").toInt(), 5 - i);
        QVERIFY(!answer.json.value("locked").toBool());
        f.advance(1000);
    }
    const Answer fifth = f.client->loginFresh(kEmail, QStringLiteral("bad-5"));
    QCOMPARE(fifth.status, 200);
    QCOMPARE(fifth.json.value("success"), QJsonValue(false));
    QCOMPARE(fifth.json.value("locked"), QJsonValue(true));
    QCOMPARE(fifth.json.value("remainingAttempts").toInt(), 0);
    QVERIFY(rawInteger(fifth.body, QStringLiteral("retry_after")));
    QCOMPARE(fifth.json.value("retry_after").toInt(), 600);

    // Locked means locked: the right password does not get in either.
    f.advance(599'000);
    // At 603 s one second of the lock is left. This attempt must not prolong it, because the lock
    // has to be over just 1000 ms later.
    Answer answer = f.client->loginFresh(kEmail, kPassword);
    QCOMPARE(answer.json.value("locked"), QJsonValue(true));
    QVERIFY(!answer.json.contains("token"));
    QCOMPARE(answer.json.value("retry_after").toInt(), 1);

    // The lock is the address's, not everyone's.
    QCOMPARE(f.client->loginFresh(other, kPassword).json.value("success"), QJsonValue(true));

    f.advance(1000);
    // A wrong password comes first, as only a failure reports the count: 1 means that the five old
    // failures are forgotten. The right password then shows that the account is open again.
    answer = f.client->loginFresh(kEmail, QStringLiteral("bad-6"));
    QVERIFY(!answer.json.value("locked").toBool());
    QCOMPARE(answer.json.value("attempts").toInt(), 1);
    QCOMPARE(f.client->loginFresh(kEmail, kPassword).json.value("success"), QJsonValue(true));
}

void SignInTest::failureCountResets_data()
{
    QTest::addColumn<bool>("succeedBetween");
    QTest::addColumn<qint64>("pauseMs");
    QTest::addColumn<int>("expectedAttempts");

    // Three failures come before the optional success and the pause, and one after. The last one
    // therefore reports 4 if the earlier ones still count and 1 if they were dropped.
    QTest::newRow("failures add up") << false << qint64(0) << 4;
    QTest::newRow("a success clears them") << true << qint64(0) << 1;
    // As with the captcha, the limit itself is already outside: after 900,000 ms the failures are
    // gone, after 899,999 ms they still count.
    QTest::newRow("forgotten after the window") << false << qint64(15 * kMinute) << 1;
    QTest::newRow("kept just inside the window") << false << qint64(15 * kMinute - 1) << 4;
}

void SignInTest::failureCountResets()
{
    QFETCH(bool, succeedBetween);
    QFETCH(qint64, pauseMs);
    QFETCH(int, expectedAttempts);

    Fixture f([](BackendConfig &c) { c.loginFailureWindowSeconds = 15 * 60; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QVERIFY(f.addAccount(kEmail) > 0);

    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.client->loginFresh(kEmail, QStringLiteral("bad")).json.value("attempts").toInt(), i + 1);
    // The success has to come after the failures, or there would be nothing to clear.
    if (succeedBetween)
        QCOMPARE(f.client->loginFresh(kEmail, kPassword).json.value("success"), QJsonValue(true));
    f.advance(pauseMs);
    QCOMPARE(f.client->loginFresh(kEmail, QStringLiteral("bad")).json.value("attempts").toInt(), expectedAttempts);
}

void SignInTest::loginRateLimit()
{
    Fixture f([](BackendConfig &c) { c.loginRateLimit = {3, 60}; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QVERIFY(f.addAccount(kEmail) > 0);

    // Three failures stay below the five that lock an address, so the refusal that follows comes
    // from the rate limit and not from the lock.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.client->loginFresh(kEmail, QStringLiteral("bad")).status, 200);
    // Sent with the right password, to show that the limit is applied whatever the credentials
    // are. It comes as 429, where the other login refusals come as 200.
    const Answer refused = f.client->loginFresh(kEmail, kPassword);
    QCOMPARE(refused.status, 429);
    QCOMPARE(refused.contentType, QByteArray("application/json; charset=utf-8"));
    QCOMPARE(refused.json.value("success"), QJsonValue(false));
    QCOMPARE(refused.json.value("rateLimited"), QJsonValue(true));
    QVERIFY(refused.json.value("message").toString().contains(QLatin1String("Too many")));
    QVERIFY(rawInteger(refused.body, QStringLiteral("retry_after")));
    // The clock has not moved since the first attempt, so the full window is left.
    QCOMPARE(refused.json.value("retry_after").toInt(), 60);
    QVERIFY(!refused.json.contains("token"));

    f.advance(60'000);
    QCOMPARE(f.client->loginFresh(kEmail, kPassword).json.value("success"), QJsonValue(true));
}

void SignInTest::loginWithoutJsonBody()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // Correct credentials, but form encoded. Without a JSON body the call is refused as malformed
    // with 400 and not as a failed sign-in.
    const Answer answer = f.client->postForm(QStringLiteral("/mobile/login.php"),
                                             {{"email", kEmail}, {"password", kPassword}});
    QCOMPARE(answer.status, 400);
    QCOMPARE(answer.json.value("success"), QJsonValue(false));
    QVERIFY(!answer.json.value("message").toString().isEmpty());
}

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it, or its meta-object code would be missing at link time.
TESSA_TEST_CLASS(SignInTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_sign_in.moc"
