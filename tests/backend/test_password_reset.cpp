// Forgotten password over real HTTP: code by e-mail, reset token, new
// password; the limits on codes and their checks; unknown addresses.

#include "backend_test_kit.h"
#include "test_main.h"

#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Walks through the forgotten-password flow, in which one endpoint serves every step and the
// action field picks it. A code is requested and read from the backend's recorded mails, verifying
// it yields a reset token, and the token with a new password completes the reset. Each test starts
// its own Fixture, so failure counts, cooldowns and locks do not carry over. Time moves by
// f.advance() in milliseconds, while the limits in the backend's config are in seconds, hence the
// factors of 1000. Results are checked in the answers and, where it matters, in the mails and the
// stored passwords.
const QString kPath = QStringLiteral("/mobile/forgot-password_mobile1");
const QString kResetEmail = QStringLiteral("owner@gym.test");
const QString kUnknown = QStringLiteral("nobody@gym.test");
const QString kChosen = QStringLiteral("fresh-secret-2024");
constexpr qint64 kResetMinute = 60'000;

// Also used for resend_otp and for actions that do not exist. No token is passed, as the caller is
// not signed in at this point.
Answer send(Fixture &f, const QString &email, const QString &action = QStringLiteral("send_otp"))
{
    return f.client->postForm(kPath, {{"email", email}, {"action", action}});
}

// On success the answer's token field holds what reset() needs; a failed check gives an answer
// that checkError accepts.
Answer verify(Fixture &f, const QString &email, const QString &otp)
{
    return f.client->postForm(kPath, {{"email", email}, {"otp", otp}, {"action", "verify_otp"}});
}

// The reset token travels as a form field, not as the session token that postForm takes as its
// last argument.
Answer reset(Fixture &f, const QString &email, const QString &token, const QString &password)
{
    return f.client->postForm(kPath,
                              {{"email", email}, {"token", token}, {"new_password", password}, {"action", "reset_password"}});
}

// Gives a code that is sure to differ from the right one: "000000" in general, and "111111" if the
// right code happens to be "000000". A fixed wrong code could match by chance.
QString wrongResetCode(const QString &right)
{
    return right == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
}

// Judges the JSON status and not the HTTP status, which callers compare themselves if they need
// it. A failed QVERIFY in here marks the test as failed but returns only from this helper, so the
// calling test runs on.
void checkError(const Answer &answer)
{
    QVERIFY(answer.isObject);
    QVERIFY(answer.contentType.contains("application/json"));
    QCOMPARE(answer.json.value("status"), QJsonValue("error"));
    QVERIFY(answer.json.value("message").isString());
    QVERIFY(!answer.json.value("message").toString().trimmed().isEmpty());
    QVERIFY(!answer.json.contains("token"));
}

// `locked` is a boolean whenever present; `remaining_time` a whole number.
void checkTypes(const Answer &answer)
{
    // Absent fields pass, so tests that need a field also compare its value.
    if (answer.json.contains("locked"))
        QVERIFY(answer.json.value("locked").isBool());
    // Looks at the body as sent, because toInt() on the parsed value would not show how the number
    // was written.
    if (answer.json.contains("remaining_time"))
        QVERIFY(rawInteger(answer.body, QStringLiteral("remaining_time")));
}

}  // namespace

// The slots whose names have a _data partner run once for each row that the partner adds; the
// others run once.
class PasswordResetTest : public QObject {
    Q_OBJECT
private slots:
    void resetToSignIn();
    void unknownAddressLooksKnown();
    void wrongCodesLockTheAddress();
    void resendLimits();
    void codeExpiry();
    void resetRules_data();
    void resetRules();
    void badRequests_data();
    void badRequests();
};

// Follows one account from the first code to signing in with the new password, with a refused
// attempt placed before each successful step. The refusals show that a wrong try does not spoil
// the code or the token.
void PasswordResetTest::resetToSignIn()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = f.addAccount(kResetEmail);

    const Answer sent = send(f, QStringLiteral(" Owner@GYM.test "));
    QCOMPARE(sent.status, 200);
    QCOMPARE(sent.json.value("status"), QJsonValue("success"));
    QVERIFY(sent.json.value("message").isString());
    // The request used spaces and capitals around the address, yet the mail is found under the
    // plain lower-case form: the address is trimmed and its case ignored.
    const auto mails = f.backend->mails(kResetEmail);
    QCOMPARE(mails.size(), 1);
    QVERIFY(mails.first().subject.contains(QLatin1String("reset")));
    const QString code = f.backend->lastCodeSentTo(kResetEmail);
    QCOMPARE(code.size(), 6);

    // A single wrong code is well under the limit of six, so the address is not locked and the
    // right code must still work afterwards.
    const Answer wrong = verify(f, kResetEmail, wrongResetCode(code));
    checkError(wrong);
    checkTypes(wrong);
    QCOMPARE(wrong.json.value("locked"), QJsonValue(false));

    const Answer verified = verify(f, kResetEmail, code);
    QCOMPARE(verified.status, 200);
    QCOMPARE(verified.json.value("status"), QJsonValue("success"));
    QVERIFY(verified.json.value("message").isString());
    QVERIFY(verified.json.value("token").isString());
    const QString token = verified.json.value("token").toString();
    QVERIFY(token.size() >= 32);
    // The code was used up.
    checkError(verify(f, kResetEmail, code));

    // The password rules come first; the token survives a refused password.
    const Answer tooShort = reset(f, kResetEmail, token, QStringLiteral("seven77"));
    checkError(tooShort);
    QCOMPARE(tooShort.json.value("message"), QJsonValue("Password must be at least 8 characters long"));
    // The token is the address's own.
    checkError(reset(f, QStringLiteral("other@gym.test"), token, kChosen));

    // Same token as in the two refused calls before it. That it works now shows that neither a
    // short password nor a wrong address uses it up.
    const Answer done = reset(f, kResetEmail, token, kChosen);
    QCOMPARE(done.status, 200);
    QCOMPARE(done.json.value("status"), QJsonValue("success"));
    QVERIFY(done.json.value("message").isString());

    // Both sides are needed: the old password must stop working, and the new one must work through
    // the real sign-in call.
    QCOMPARE(f.client->loginFresh(kResetEmail, kPassword).json.value("success"), QJsonValue(false));
    QCOMPARE(f.client->loginFresh(kResetEmail, kChosen).json.value("success"), QJsonValue(true));
    QVERIFY(f.backend->accounts().checkPassword(id, kChosen));

    // One use only.
    checkError(reset(f, kResetEmail, token, QStringLiteral("another-secret-9")));
    QVERIFY(f.backend->accounts().checkPassword(id, kChosen));
    // A reset token is no session, and no registration token.
    QCOMPARE(f.client->postForm(QStringLiteral("/institute/get_user_data1"), {}, token).status, 401);
    QCOMPARE(f.client->postJson(QStringLiteral("/mobile/register_mobile/business_types"), {}, token).status, 401);
}

// An outsider must not learn from the answers which addresses have accounts. The calls come in
// pairs, one for each address, and the whole JSON is compared, so a different text, count or extra
// field fails the test.
void PasswordResetTest::unknownAddressLooksKnown()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    f.addAccount(kResetEmail);

    const Answer known = send(f, kResetEmail);
    const Answer unknown = send(f, kUnknown);
    QCOMPARE(unknown.status, known.status);
    QCOMPARE(unknown.json, known.json);
    QCOMPARE(f.backend->mails(kUnknown).size(), 0);
    // Counts the mails to all addresses: the only one is the code for the known account.
    QCOMPARE(f.backend->mails().size(), 1);

    // A guess is refused the same way, and counted the same way.
    const QString code = f.backend->lastCodeSentTo(kResetEmail);
    const Answer knownWrong = verify(f, kResetEmail, wrongResetCode(code));
    // No code was ever mailed to this address, so any six digits serve as a wrong guess. Each
    // address has had one failure by now, so the counts in both answers must agree.
    const Answer unknownWrong = verify(f, kUnknown, QStringLiteral("123456"));
    QCOMPARE(unknownWrong.status, knownWrong.status);
    QCOMPARE(unknownWrong.json, knownWrong.json);

    // And so is a new code asked too soon.
    const Answer knownSoon = send(f, kResetEmail, QStringLiteral("resend_otp"));
    const Answer unknownSoon = send(f, kUnknown, QStringLiteral("resend_otp"));
    QCOMPARE(unknownSoon.status, knownSoon.status);
    QCOMPARE(unknownSoon.json, knownSoon.json);
}

// Time moves in two steps here, 60 seconds into the lock and then exactly to its end, so that the
// remaining time and the moment of release can both be checked.
void PasswordResetTest::wrongCodesLockTheAddress()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    f.addAccount(kResetEmail);
    const BackendConfig &config = f.backend->config();
    QCOMPARE(send(f, kResetEmail).json.value("status"), QJsonValue("success"));
    const QString code = f.backend->lastCodeSentTo(kResetEmail);

    // The code page locks itself after six failed checks; the stand-in
    // locks at the same count, not earlier.
    QCOMPARE(config.resetCodeMaxFailures, 6);
    // Failures one to five leave 6 - i attempts: 5 after the first, 1 after the fifth. None of
    // them may lock the address yet.
    for (int i = 1; i < 6; ++i) {
        const Answer wrong = verify(f, kResetEmail, wrongResetCode(code));
        checkError(wrong);
        QCOMPARE(wrong.json.value("locked"), QJsonValue(false));
        QCOMPARE(wrong.json.value("attempts_remaining").toInt(), 6 - i);
    }
    // The sixth failure is the one that locks.
    const Answer locked = verify(f, kResetEmail, wrongResetCode(code));
    checkError(locked);
    checkTypes(locked);
    QCOMPARE(locked.json.value("locked"), QJsonValue(true));
    // No time has passed since the lock began, so the full length is reported.
    QCOMPARE(locked.json.value("remaining_time").toInt(), int(config.resetLockSeconds));

    // While locked: not even the right code, and no new code.
    f.advance(60'000);
    const Answer stillLocked = verify(f, kResetEmail, code);
    checkError(stillLocked);
    QCOMPARE(stillLocked.json.value("locked"), QJsonValue(true));
    // The lock counts down from when it started: after 60 seconds exactly 60 fewer remain.
    QCOMPARE(stillLocked.json.value("remaining_time").toInt(), int(config.resetLockSeconds) - 60);
    for (const char *action : {"resend_otp", "send_otp"}) {
        const Answer refused = send(f, kResetEmail, QLatin1String(action));
        checkError(refused);
        checkTypes(refused);
        QCOMPARE(refused.json.value("cooldown_type"), QJsonValue("long"));
        // Still only 60 seconds less, although a check was refused in between: attempts during the
        // lock do not start it again.
        QCOMPARE(refused.json.value("remaining_time").toInt(), int(config.resetLockSeconds) - 60);
    }
    // The one mail is from the first request; the refused requests sent nothing.
    QCOMPARE(f.backend->mails(kResetEmail).size(), 1);

    // After the lock the old code is gone; a new one works.
    f.advance(config.resetLockSeconds * 1000 - 60'000);
    // The two advances add up to exactly resetLockSeconds, so the lock has to be over at that
    // moment and not a moment later.
    const Answer gone = verify(f, kResetEmail, code);
    checkError(gone);
    // The old code is refused, but this failure does not bring the lock back, which leaves the way
    // open for a new code.
    QCOMPARE(gone.json.value("locked"), QJsonValue(false));
    QCOMPARE(send(f, kResetEmail, QStringLiteral("resend_otp")).json.value("status"), QJsonValue("success"));
    const Answer fresh = verify(f, kResetEmail, f.backend->lastCodeSentTo(kResetEmail));
    QCOMPARE(fresh.json.value("status"), QJsonValue("success"));
    QVERIFY(!fresh.json.value("token").toString().isEmpty());
}

// Covers two limits in turn: the short cooldown between two codes, and the cap on codes within a
// longer window, which is reported as cooldown_type "long".
void PasswordResetTest::resendLimits()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    f.addAccount(kResetEmail);
    const BackendConfig &config = f.backend->config();
    QCOMPARE(send(f, kResetEmail).json.value("status"), QJsonValue("success"));

    f.advance(15'000);
    const Answer soon = send(f, kResetEmail, QStringLiteral("resend_otp"));
    checkError(soon);
    checkTypes(soon);
    // 15 seconds of the cooldown have passed, so the answer must give exactly the rest.
    QCOMPARE(soon.json.value("remaining_time").toInt(), config.codeResendCooldownSeconds - 15);
    QVERIFY(soon.json.value("cooldown_type") != QJsonValue("long"));

    // Starts at 1 because the first send_otp counts towards the cap. With a cap of 3, for example,
    // the loop would send two more.
    for (int sent = 1; sent < config.codeMaxSends; ++sent) {
        f.advance(config.codeResendCooldownSeconds * 1000LL);
        QCOMPARE(send(f, kResetEmail, QStringLiteral("resend_otp")).json.value("status"), QJsonValue("success"));
    }
    f.advance(config.codeResendCooldownSeconds * 1000LL);
    // The cooldown has run out again by now, so this refusal can only come from the cap on sends.
    const Answer tooMany = send(f, kResetEmail, QStringLiteral("resend_otp"));
    checkError(tooMany);
    checkTypes(tooMany);
    QCOMPARE(tooMany.json.value("cooldown_type"), QJsonValue("long"));
    const int wait = tooMany.json.value("remaining_time").toInt();
    // The wait must be longer than an ordinary cooldown, but it cannot exceed the window in which
    // sends are counted.
    QVERIFY(wait > config.codeResendCooldownSeconds && wait <= config.codeSendWindowSeconds);
    QCOMPARE(f.backend->mails(kResetEmail).size(), config.codeMaxSends);

    // Waits precisely as long as the answer said; a caller who trusts remaining_time must then get
    // a code.
    f.advance(wait * 1000LL);
    QCOMPARE(send(f, kResetEmail, QStringLiteral("resend_otp")).json.value("status"), QJsonValue("success"));
}

void PasswordResetTest::codeExpiry()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    f.addAccount(kResetEmail);
    send(f, kResetEmail);
    const QString code = f.backend->lastCodeSentTo(kResetEmail);
    // One millisecond past the lifetime, the smallest step that puts the code beyond it.
    f.advance(f.backend->config().codeLifetimeSeconds * 1000 + 1);
    const Answer expired = verify(f, kResetEmail, code);
    checkError(expired);
    // The right code entered too late is refused with its own message and does not lock the
    // address.
    QCOMPARE(expired.json.value("locked"), QJsonValue(false));
    QVERIFY(expired.json.value("message").toString().contains(QLatin1String("expired")));
}

// The token column names a kind of token, not its value; resetRules obtains a real one for each
// kind.
void PasswordResetTest::resetRules_data()
{
    QTest::addColumn<QString>("token");     // "own", "expired", "garbage", "registration", "other"
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("eight characters") << "own" << "abcdefgh" << true;
    // Both limits are inclusive: 8 and 128 characters pass, while 7 and 129, one step outside, are
    // refused.
    QTest::newRow("128 characters") << "own" << QString(128, QLatin1Char('p')) << true;
    QTest::newRow("129 characters") << "own" << QString(129, QLatin1Char('p')) << false;
    QTest::newRow("seven characters") << "own" << "abcdefg" << false;
    QTest::newRow("empty") << "own" << "" << false;
    QTest::newRow("expired token") << "expired" << "abcdefgh" << false;
    QTest::newRow("unknown token") << "garbage" << "abcdefgh" << false;
    QTest::newRow("no token") << "" << "abcdefgh" << false;
    QTest::newRow("registration token") << "registration" << "abcdefgh" << false;
    QTest::newRow("another address's token") << "other" << "abcdefgh" << false;
}

void PasswordResetTest::resetRules()
{
    QFETCH(QString, token);
    QFETCH(QString, password);
    QFETCH(bool, accepted);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = f.addAccount(kResetEmail);
    const QString other = QStringLiteral("other@gym.test");
    f.addAccount(other);

    QString used;
    // These three kinds go through the real send and verify steps. "other" yields a valid token
    // for the second account, which is then used with the first account's address.
    if (token == QLatin1String("own") || token == QLatin1String("expired") || token == QLatin1String("other")) {
        const QString address = token == QLatin1String("other") ? other : kResetEmail;
        send(f, address);
        used = verify(f, address, f.backend->lastCodeSentTo(address)).json.value("token").toString();
        QVERIFY(!used.isEmpty());
        // The clock moves only after the token has been issued, so it is the token that expires
        // and not the code.
        if (token == QLatin1String("expired"))
            f.advance(f.backend->config().resetTokenLifetimeSeconds * 1000 + 1);
    } else if (token == QLatin1String("garbage")) {
        // 32 characters, the least that resetToSignIn accepts for a real token, so its length
        // alone does not give it away.
        used = QStringLiteral("0123456789abcdef0123456789abcdef");
    } else if (token == QLatin1String("registration")) {
        // A registration in progress hands out a token of its own kind; it must not open the
        // password reset.
        QJsonObject details{{"name", "New Owner"}, {"company_name", "New Gym"}, {"address", "1 Road"},
                            {"pincode", "411001"}, {"email", "new@gym.test"}, {"phone_number", "9876543210"},
                            {"password", "secret123"}, {"referral_code", ""}};
        used = f.client->postJson(QStringLiteral("/mobile/register_mobile/register"), details)
                   .json.value("registrationToken")
                   .toString();
        QVERIFY(!used.isEmpty());
    }

    const Answer answer = reset(f, kResetEmail, used, password);
    QCOMPARE(answer.json.value("status"), QJsonValue(accepted ? "success" : "error"));
    QVERIFY(answer.json.value("message").isString());
    // The two checks mirror each other: an accepted reset swaps the passwords, and a refused one
    // must leave the old password working.
    QCOMPARE(f.backend->accounts().checkPassword(id, password), accepted);
    QCOMPARE(f.backend->accounts().checkPassword(id, kPassword), !accepted);
    // The second account keeps its password in every row, even where its own token was used.
    QVERIFY(f.backend->accounts().checkPassword(f.backend->accountByEmail(other)->id, kPassword));
}

void PasswordResetTest::badRequests_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("action");

    // The domain has no dot; further down, a last label of one letter is refused as well.
    QTest::newRow("not an address") << "owner@gym" << "send_otp";
    QTest::newRow("two addresses") << "owner@gym.test,b@gym.test" << "send_otp";
    QTest::newRow("one-letter ending") << "owner@gym.t" << "send_otp";
    QTest::newRow("no address") << "" << "verify_otp";
    // The address belongs to an account, so a backend that treated an unknown action as send_otp
    // would send a mail, and badRequests would notice.
    QTest::newRow("unknown action") << "owner@gym.test" << "delete_account";
    QTest::newRow("no action") << "owner@gym.test" << "";
}

void PasswordResetTest::badRequests()
{
    QFETCH(QString, email);
    QFETCH(QString, action);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    f.addAccount(kResetEmail);
    checkError(send(f, email, action));
    // Checks all recorded mails, not just those for one address, so a partly accepted list of
    // addresses would show up too.
    QVERIFY(f.backend->mails().isEmpty());
}

TESSA_TEST_CLASS(PasswordResetTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_password_reset.moc"
