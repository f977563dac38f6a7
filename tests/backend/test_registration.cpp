// Registration of a new account and completion of an unfinished one, over
// real HTTP: tokens and their stages, e-mail codes and their limits, the
// live checks, referrals, and signing in afterwards.

#include "backend_test_kit.h"
#include "store/database.h"
#include "store/referral_store.h"
#include "test_main.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// The token, stage and type calls go through these constants, and tokensAndStages() compares a
// row's path with them to choose the request body. A path written out as a different string there
// would get the empty body.
const QString kRegister = QStringLiteral("/mobile/register_mobile/register");
const QString kVerify = QStringLiteral("/mobile/register_mobile/verify_otp");
const QString kResend = QStringLiteral("/mobile/register_mobile/resend_otp");
// The business type calls belong to both flows: a token verified through the completion calls is
// accepted here as well, so the completion group below has no types or category path of its own.
const QString kTypes = QStringLiteral("/mobile/register_mobile/business_types");
const QString kCategory = QStringLiteral("/mobile/register_mobile/update_category");
const QString kSendIncomplete = QStringLiteral("/mobile/register_incomplete_mobile/send_otp");
const QString kVerifyIncomplete = QStringLiteral("/mobile/register_incomplete_mobile/verify_otp");
const QString kResendIncomplete = QStringLiteral("/mobile/register_incomplete_mobile/resend_otp");
const QString kDetails = QStringLiteral("/mobile/get_user_details");
const QString kReferral = QStringLiteral("/mobile/update_referral_silent");

// Written trimmed and in lower case, the form in which the address is stored. The tests look up
// accounts and mails with this exact string even where the request carried blanks or capitals.
const QString kRegistrationEmail = QStringLiteral("asha@pulse.test");
// Has to differ from kPassword, the password of accounts added by the fixture:
// addressAlreadyRegistered() tells a replaced password from an untouched one by checking both.
// With 14 characters, letters and digits it also meets the password rules.
const QString kNewPassword = QStringLiteral("Strong pass 42");
// In milliseconds, the unit that Fixture::advance() is given.
constexpr qint64 kRegistrationMinute = 60'000;

// A body that passes the checks, so a test can replace one field and know that this field caused
// the answer. The company name leads to the suggestion "gym", and the empty referral code counts
// as no code, not as a wrong one.
QJsonObject details(const QString &email = kRegistrationEmail)
{
    return {
        {"name", "Asha Verma"},
        {"company_name", "Iron Pulse Fitness"},
        {"address", "12 Hill Road, Pune"},
        {"pincode", "411001"},
        {"email", email},
        {"phone_number", "9876543210"},
        {"password", kNewPassword},
        {"referral_code", ""},
    };
}

// A code's answer may be read only from the mail.
QString codeFrom(Fixture &f, const QString &email)
{
    // Gives the newest code for the address, whichever flow sent it. Where two flows send to one
    // address, the first code has to be read before the second flow starts.
    return f.backend->lastCodeSentTo(email);
}

// Still six digits, so the backend counts it as a wrong try instead of refusing it as no code at
// all. For 482913 the result is 000000; for 000000 itself it is 111111, so it differs from the
// right code in either case.
QString wrongCode(const QString &right)
{
    return right == QLatin1String("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
}

// The unfinished account the completion flow starts from: registered, never
// verified, no business type.
qint64 addUnfinished(Fixture &f, const QString &email = kRegistrationEmail)
{
    // Starts from the fixture's usual account and undoes what a finished registration would have
    // set. The password is left alone, so it stays the fixture's and not kNewPassword. The return
    // value is the account's id.
    return f.addAccount(email, [](NewAccount &a) {
        a.category.clear();
        a.status = QStringLiteral("pending");
        a.emailVerified = false;
        a.companyName = QStringLiteral("Bright Path Academy");
        a.address = QStringLiteral("88 College Street, Kolkata");
        a.pincode = QStringLiteral("700073");
        a.phoneNumber = QStringLiteral("9123456780");
    });
}

// The token of a flow right after its code was sent ("register" or
// "complete"); empty on failure.
QString startFlow(Fixture &f, const QString &flow, const QString &email = kRegistrationEmail)
{
    // A refused request has no registrationToken, and toString() on the missing value gives an
    // empty string. That is why callers can test for failure with isEmpty().
    if (flow == QLatin1String("register"))
        return f.client->postJson(kRegister, details(email)).json.value("registrationToken").toString();
    // An account is added just when the address has none, so the completion can also follow a
    // registration made in the same fixture and then works on that registration's account.
    if (!f.backend->accountByEmail(email))
        addUnfinished(f, email);
    return f.client->postJson(kSendIncomplete, {{"email", email}}).json.value("registrationToken").toString();
}

QString verifyPath(const QString &flow)
{
    return flow == QLatin1String("register") ? kVerify : kVerifyIncomplete;
}

QString resendPath(const QString &flow)
{
    return flow == QLatin1String("register") ? kResend : kResendIncomplete;
}

// The token after the code check; empty on failure.
QString verifiedToken(Fixture &f, const QString &flow, const QString &email = kRegistrationEmail)
{
    // The order matters: the code exists only after startFlow() has had it mailed. The token from
    // this step is used up by the check below, and the one returned is its replacement, at the
    // verified stage.
    const QString token = startFlow(f, flow, email);
    return f.client->postJson(verifyPath(flow), {{"otp", codeFrom(f, email)}}, token)
        .json.value("registrationToken")
        .toString();
}

// A failed check here returns from this helper and not from the test that called it. The test is
// marked as failed but keeps running, so callers whose next steps depend on the answer must look
// at QTest::currentTestFailed().
void checkFailure(const Answer &answer, int status, const QString &code)
{
    QCOMPARE(answer.status, status);
    QCOMPARE(answer.contentType, QByteArray("application/json; charset=utf-8"));
    // Compared as a JSON value and not with toBool(), because toBool() also gives false when the
    // key is missing or holds a string. Here the answer must really contain false.
    QCOMPARE(answer.json.value("success"), QJsonValue(false));
    QVERIFY(answer.json.value("message").isString());
    QVERIFY(!answer.json.value("message").toString().trimmed().isEmpty());
    QCOMPARE(answer.json.value("code").toString(), code);
}

// 429 with a `retryAfter` the screen accepts, also as the Retry-After header.
void checkRefusal(const Answer &refused, const QString &code, int maxRetryAfter)
{
    checkFailure(refused, 429, code);
    // The raw body is examined because the parsed value hides how the number was written: toInt()
    // gives 30 for both 30 and 30.0.
    QVERIFY(rawInteger(refused.body, QStringLiteral("retryAfter")));
    // A missing or non-numeric value becomes 0 here and then fails the lower bound of 1, so a
    // refusal without a usable wait cannot pass.
    const int wait = refused.json.value("retryAfter").toInt();
    QVERIFY2(wait >= 1 && wait <= maxRetryAfter, qPrintable(QString::number(wait)));
    QCOMPARE(refused.retryAfter, QByteArray::number(wait));
}

}  // namespace

// Each test slot builds its own Fixture, so no accounts, mails or clock changes carry over and the
// slots may run alone or in another order. A slot ending in _data fills the table for the slot of
// the same name, which runs once per row.
class RegistrationTest : public QObject {
    Q_OBJECT
private slots:
    void newAccountFromDetailsToSignIn();
    void businessTypeSuggestion_data();
    void businessTypeSuggestion();
    void detailsAreChecked_data();
    void detailsAreChecked();
    void edgeDetailsAreAccepted();
    void addressAlreadyRegistered_data();
    void addressAlreadyRegistered();
    void liveChecks_data();
    void liveChecks();
    void tokensAndStages_data();
    void tokensAndStages();
    void wrongCodesLock_data();
    void wrongCodesLock();
    void codeExpiry_data();
    void codeExpiry();
    void resendLimits_data();
    void resendLimits();
    void codeMails();
    void mailOrderAcrossRestarts();
    void flowsKeepTheirOwnCodes_data();
    void flowsKeepTheirOwnCodes();
    void completionToSignIn();
    void completionRefusals_data();
    void completionRefusals();
    void completionAfterFinishingElsewhere();
    void demoReferralCodes();
};

// Follows one registration through its stages: details, code, business type, sign-in. Each step
// uses what the step before returned, and on the way the test confirms that a spent token or a
// finished stage is refused.
void RegistrationTest::newAccountFromDetailsToSignIn()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // The referrer must exist before the registration is sent, because an unknown referral code is
    // refused along with the other details.
    const qint64 referrer = f.addAccount(QStringLiteral("friend@gym.test"));
    const QString friendsCode = f.backend->referralCodeOf(referrer);
    QVERIFY(!friendsCode.isEmpty());

    QJsonObject body = details();
    // Sent in lower case with blanks around it. That the code was still recognised shows at the
    // end, where the new account has this referrer.
    body.insert("referral_code", QStringLiteral("  ") + friendsCode.toLower() + QStringLiteral(" "));
    const Answer registered = f.client->postJson(kRegister, body);
    QCOMPARE(registered.status, 200);
    QVERIFY(registered.contentType.contains("application/json"));
    QCOMPARE(registered.json.value("success"), QJsonValue(true));
    QVERIFY(registered.json.value("message").isString());
    QVERIFY(registered.json.value("registrationToken").isString());
    QVERIFY(registered.json.value("registrationToken").toString().size() >= 32);
    QVERIFY(rawInteger(registered.body, QStringLiteral("resendCooldownSeconds")));
    QVERIFY(registered.json.value("resendCooldownSeconds").toInt() > 0);
    const QString first = registered.json.value("registrationToken").toString();

    // Exists now, but cannot sign in yet.
    const auto pending = f.backend->accountByEmail(kRegistrationEmail);
    QVERIFY(pending);
    QVERIFY(!pending->canSignIn());
    QVERIFY(!pending->emailVerified);
    // The password is the right one, so the refusal must come from the unfinished registration;
    // the inactive flag is what sets this answer apart from a plain failed sign-in.
    const Answer early = f.client->loginFresh(kRegistrationEmail, kNewPassword);
    QCOMPARE(early.json.value("success"), QJsonValue(false));
    QCOMPARE(early.json.value("inactive"), QJsonValue(true));

    const QString code = codeFrom(f, kRegistrationEmail);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{6}$")).match(code).hasMatch(), qPrintable(code));
    const Answer verified = f.client->postJson(kVerify, {{"otp", code}}, first);
    QCOMPARE(verified.status, 200);
    QCOMPARE(verified.json.value("success"), QJsonValue(true));
    const QString second = verified.json.value("registrationToken").toString();
    QVERIFY(second.size() >= 32);
    // Verifying hands out a new token instead of raising the stage of the old one, so a client
    // that keeps sending the first token is locked out from here on.
    QVERIFY(second != first);
    QVERIFY(f.backend->accountByEmail(kRegistrationEmail)->emailVerified);
    // The first token is spent.
    checkFailure(f.client->postJson(kTypes, {}, first), 401, "SESSION_EXPIRED");

    const Answer types = f.client->postJson(kTypes, {}, second);
    QCOMPARE(types.status, 200);
    QCOMPARE(types.json.value("success"), QJsonValue(true));
    QCOMPARE(types.json.value("hasMatch"), QJsonValue(true));
    const QJsonObject matched = types.json.value("matched").toObject();
    QCOMPARE(matched.value("type"), QJsonValue("gym"));
    QVERIFY(types.json.value("others").isArray());
    // The list starts with the matched type, and the loop adds the types of the remaining entries.
    // Here it begins as "gym" and receives three more.
    QStringList kinds{matched.value("type").toString()};
    QJsonArray all = types.json.value("others").toArray();
    // The matched type goes in front of the others so that one loop puts all offered types through
    // the same checks.
    all.prepend(matched);
    for (const QJsonValue &value : all) {
        const QJsonObject kind = value.toObject();
        // Compares the whole set of keys, so an additional key in the answer fails the test just
        // as a missing one does.
        QCOMPARE(keySet(kind), (QSet<QString>{"type", "name", "title", "imageUrl", "features"}));
        for (const char *key : {"type", "name", "title", "imageUrl"})
            QVERIFY2(kind.value(QLatin1String(key)).isString() && !kind.value(QLatin1String(key)).toString().isEmpty(),
                     key);
        QVERIFY(kind.value("features").isArray());
        QVERIFY(!kind.value("features").toArray().isEmpty());
        for (const QJsonValue &feature : kind.value("features").toArray())
            QVERIFY(feature.isString());
        // The matched type is already in the list from its initialisation; without this condition
        // "gym" would appear twice and the comparison with four names would fail.
        if (kind != matched)
            kinds.append(kind.value("type").toString());

        // The picture is served where the answer says.
        const QUrl url(kind.value("imageUrl").toString());
        // The address must name the port the backend really listens on. QUrl::port() gives -1 when
        // there is no port in the address, so leaving it out fails here too.
        QCOMPARE(url.port(), int(f.backend->port()));
        // The picture is fetched with the path alone and without a token, so it has to be
        // available before anyone has signed in.
        const Answer picture = f.client->get(url.path());
        QCOMPARE(picture.status, 200);
        QCOMPARE(picture.contentType, QByteArray("image/png"));
        QImage image;
        QVERIFY(image.loadFromData(picture.body, "PNG"));
        QVERIFY(image.width() >= 320);
    }
    // Sorted because the matched type comes first and the order of the others is not what is being
    // tested.
    kinds.sort();
    QCOMPARE(kinds, (QStringList{"gym", "hotel", "institute", "library"}));

    // This call ends the registration: from here the account is active, sign-in works and the
    // referral is counted. The token itself stays known, which is why the second choice below gets
    // 409 and not 401.
    const Answer chosen = f.client->postJson(kCategory, {{"category", "gym"}}, second);
    QCOMPARE(chosen.status, 200);
    QCOMPARE(chosen.json.value("success"), QJsonValue(true));
    QVERIFY(chosen.json.value("message").isString());
    // Chosen once; the stage is over.
    checkFailure(f.client->postJson(kCategory, {{"category", "hotel"}}, second), 409, "INVALID_STAGE");

    const Answer login = f.client->loginFresh(kRegistrationEmail, kNewPassword);
    QCOMPARE(login.json.value("success"), QJsonValue(true));
    const QJsonObject user = login.json.value("user").toObject();
    QCOMPARE(user.value("category"), QJsonValue("gym"));
    QCOMPARE(user.value("name"), QJsonValue("Asha Verma"));
    // The stored record is read with the session token from the sign-in. It shows that the details
    // sent in the first step reached the account, and that its status changed from pending to
    // active.
    const Answer record = f.client->postForm(QStringLiteral("/institute/get_user_data1"),
                                             {{"user_id", QString::number(user.value("id").toInteger())}},
                                             login.json.value("token").toString());
    QCOMPARE(record.json.value("company_name"), QJsonValue("Iron Pulse Fitness"));
    QCOMPARE(record.json.value("phone_number"), QJsonValue("9876543210"));
    QCOMPARE(record.json.value("pincode"), QJsonValue("411001"));
    QCOMPARE(record.json.value("status"), QJsonValue("active"));

    // The referral counted when the registration finished; the new account
    // has a code of its own to hand out.
    ReferralStore referrals(f.backend->database(), [&f] { return *f.now; });
    // The expected value is wrapped in an optional so that "no referrer applied" is a plain
    // mismatch. The store works on the backend's own database and reads the fixture's clock by
    // reference, so it must not outlive the fixture.
    QCOMPARE(referrals.appliedReferrerOf(user.value("id").toInteger()), std::optional<qint64>(referrer));
    const QString ownCode = referrals.codeOf(user.value("id").toInteger());
    QVERIFY(!ownCode.isEmpty());
    QCOMPARE(f.client->get(QStringLiteral("/mobile/register_mobile/check_referral?code=") + ownCode)
                 .json.value("valid"),
             QJsonValue(true));
    // A registration token is no session.
    QCOMPARE(f.client->postForm(QStringLiteral("/institute/get_user_data1"), {}, second).status, 401);
}

void RegistrationTest::businessTypeSuggestion_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("matched");  // "" for no suggestion

    QTest::newRow("gym") << "Iron Pulse Fitness" << "gym";
    QTest::newRow("hotel") << "Lakeview Residency" << "hotel";
    QTest::newRow("institute") << "Bright Path Academy" << "institute";
    QTest::newRow("library") << "Quiet Pages Library" << "library";
    QTest::newRow("capitals") << "SUNRISE HOTEL" << "hotel";
    // Begins with the letters "fit" and still expects no suggestion: part of a longer word must
    // not decide the type.
    QTest::newRow("word inside another word") << "Fitzgerald Traders" << "";
    QTest::newRow("nothing to go by") << "Acme Traders" << "";
}

// Goes through the code check first, because the types are refused to a token that has not passed
// it. Each row changes nothing but the company name, the detail the suggestion is meant to follow.
void RegistrationTest::businessTypeSuggestion()
{
    QFETCH(QString, company);
    QFETCH(QString, matched);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QJsonObject body = details();
    body.insert("company_name", company);
    const QString token = f.client->postJson(kRegister, body).json.value("registrationToken").toString();
    const QString verified =
        f.client->postJson(kVerify, {{"otp", codeFrom(f, kRegistrationEmail)}}, token).json.value("registrationToken").toString();
    const Answer types = f.client->postJson(kTypes, {}, verified);
    QCOMPARE(types.json.value("success"), QJsonValue(true));
    QCOMPARE(types.json.value("hasMatch"), QJsonValue(!matched.isEmpty()));
    // Four types exist in total and the suggested one is not repeated among the others: one
    // matched and three others, or no match and all four.
    QCOMPARE(types.json.value("others").toArray().size(), matched.isEmpty() ? 4 : 3);
    // Tests for "not an object", so the answer may carry null or leave the key out when nothing
    // fits.
    if (matched.isEmpty())
        QVERIFY(!types.json.value("matched").isObject());
    else
        QCOMPARE(types.json.value("matched").toObject().value("type").toString(), matched);
}

// Each row spoils one field of a body that is otherwise valid. The message is compared word for
// word, so changing a text in the backend means changing it here.
void RegistrationTest::detailsAreChecked_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("message");

    QTest::newRow("name with a digit") << "name" << QJsonValue("Asha 2") << "Only letters and spaces are allowed";
    QTest::newRow("name with a hyphen") << "name" << QJsonValue("Asha-Rani") << "Only letters and spaces are allowed";
    // Blanks alone count as no name: the message asks for a name instead of complaining about the
    // characters.
    QTest::newRow("name of blanks") << "name" << QJsonValue("   ") << "Please enter your name";
    QTest::newRow("no company") << "company_name" << QJsonValue("") << "Please enter company name";
    QTest::newRow("no address") << "address" << QJsonValue("") << "Please enter address";
    QTest::newRow("pin code of five digits") << "pincode" << QJsonValue("41100") << "6-digit pin code required";
    // Six characters long, so a check of the length alone would let it through; the blank has to
    // be refused for not being a digit.
    QTest::newRow("pin code with a blank") << "pincode" << QJsonValue("411 01") << "6-digit pin code required";
    QTest::newRow("e-mail without a dot") << "email" << QJsonValue("asha@pulse") << "Invalid email format";
    QTest::newRow("two addresses") << "email" << QJsonValue("a@b.test,c@d.test") << "Invalid email format";
    // Ten digits, so the length is right and the first digit is the reason for the refusal.
    // edgeDetailsAreAccepted() covers the other side with a number that starts with 6.
    QTest::newRow("phone starting with 5") << "phone_number" << QJsonValue("5876543210")
                                           << "Enter a valid 10-digit mobile number";
    QTest::newRow("phone with country code") << "phone_number" << QJsonValue("+919876543210")
                                             << "Enter a valid 10-digit mobile number";
    QTest::newRow("phone of nine digits") << "phone_number" << QJsonValue("987654321")
                                          << "Enter a valid 10-digit mobile number";
    // Contains letters and digits, so nothing but the length of seven can be at fault.
    QTest::newRow("password of seven") << "password" << QJsonValue("abc1234") << "Password must be at least 8 characters";
    // 72 letters and one digit make 73 characters, one more than allowed. The accepted counterpart
    // in edgeDetailsAreAccepted() has 71 and one, exactly 72.
    QTest::newRow("password of 73") << "password" << QJsonValue(QString(72, QLatin1Char('a')) + QLatin1Char('1'))
                                    << "Password must be at most 72 characters";
    // Eight characters, just long enough, so this row and the next one reach the rule about
    // letters and digits instead of stopping at the length.
    QTest::newRow("password without a digit") << "password" << QJsonValue("abcdefgh")
                                              << "Use at least one letter and one number";
    QTest::newRow("password without a letter") << "password" << QJsonValue("12345678")
                                               << "Use at least one letter and one number";
    QTest::newRow("unknown referral code") << "referral_code" << QJsonValue("NOPE1234") << "Invalid referral code";
}

void RegistrationTest::detailsAreChecked()
{
    QFETCH(QString, field);
    QFETCH(QJsonValue, value);
    QFETCH(QString, message);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QJsonObject body = details();
    // QJsonObject::insert() overwrites the value already stored under the key, so the body keeps
    // its other fields unchanged.
    body.insert(field, value);
    const Answer answer = f.client->postJson(kRegister, body);
    checkFailure(answer, 400, "VALIDATION_ERROR");
    QCOMPARE(answer.json.value("message").toString(), message);
    // The answer must also name the field at fault, under the same key as in the request.
    QCOMPARE(answer.json.value("field").toString(), field);
    // A refused registration leaves nothing behind: no token, no account and no mail.
    QVERIFY(!answer.json.contains("registrationToken"));
    QVERIFY(!f.backend->accountByEmail(kRegistrationEmail));
    QVERIFY(f.backend->mails().isEmpty());
}

// Puts several values at the edge of what is allowed into one request. If it fails, the message in
// the answer tells which of them was refused.
void RegistrationTest::edgeDetailsAreAccepted()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QJsonObject body = details();
    // 71 letters and one digit are 72 characters, the longest password accepted.
    body.insert("password", QString(71, QLatin1Char('a')) + QLatin1Char('1'));
    body.insert("phone_number", "6000000000");
    body.insert("email", " Asha@Pulse.Test ");
    const Answer answer = f.client->postJson(kRegister, body);
    QCOMPARE(answer.json.value("success"), QJsonValue(true));
    // Stored as the address is compared: trimmed, lower case.
    QCOMPARE(f.backend->accountByEmail(kRegistrationEmail)->email, kRegistrationEmail);
}

void RegistrationTest::addressAlreadyRegistered_data()
{
    QTest::addColumn<QString>("state");  // of the account that has the address
    QTest::addColumn<bool>("available");

    // The three refused states have a verified address in common. Neither a missing business type
    // nor a block frees the address again.
    QTest::newRow("finished account") << "finished" << false;
    QTest::newRow("verified, no business type") << "verified" << false;
    QTest::newRow("blocked account") << "blocked" << false;
    // Nobody proved the address: it may be registered anew.
    QTest::newRow("never verified") << "unverified" << true;
}

// Asks the live check and the registration itself about the same address, because the two must
// agree: what check_email calls available has to be accepted, and what it calls taken has to be
// refused.
void RegistrationTest::addressAlreadyRegistered()
{
    QFETCH(QString, state);
    QFETCH(bool, available);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QVERIFY(f.addAccount(kRegistrationEmail, [&](NewAccount &a) {
        if (state == QLatin1String("blocked"))
            a.status = QStringLiteral("blocked");
        if (state == QLatin1String("verified") || state == QLatin1String("unverified")) {
            a.category.clear();
            a.status = QStringLiteral("pending");
        }
        // The one setting in which "verified" and "unverified" differ; both are pending and
        // without a business type. So the different outcome of these two rows comes from this flag
        // alone.
        a.emailVerified = state != QLatin1String("unverified");
    }) > 0);

    // Asked in capitals with %40 for the @ sign, while the account holds the lower case form, so
    // the check must compare addresses without regard to case.
    const Answer check = f.client->get(QStringLiteral("/mobile/register_mobile/check_email?email=ASHA%40pulse.test"));
    QCOMPARE(check.status, 200);
    QCOMPARE(check.json.value("success"), QJsonValue(true));
    QCOMPARE(check.json.value("available"), QJsonValue(available));

    const Answer answer = f.client->postJson(kRegister, details());
    if (!available) {
        // The account in the database uses the fixture's password and the request carries
        // kNewPassword. The check below would therefore notice a registration that is refused but
        // has already overwritten the password.
        checkFailure(answer, 409, "EMAIL_TAKEN");
        QVERIFY(f.backend->mails().isEmpty());
        // The stored password is untouched.
        QVERIFY(f.backend->accounts().checkPassword(f.backend->accountByEmail(kRegistrationEmail)->id, kPassword));
        return;
    }
    QCOMPARE(answer.json.value("success"), QJsonValue(true));
    const auto account = f.backend->accountByEmail(kRegistrationEmail);
    // The old entry is taken over with the new details. The new password works, the old one does
    // not, and the count of one shows that no second account was added beside it.
    QCOMPARE(account->companyName, QStringLiteral("Iron Pulse Fitness"));
    QVERIFY(f.backend->accounts().checkPassword(account->id, kNewPassword));
    QVERIFY(!f.backend->accounts().checkPassword(account->id, kPassword));
    QCOMPARE(f.backend->accounts().count(), 1);
}

void RegistrationTest::liveChecks_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("key");
    // An undefined value marks the rows where the request itself is refused. For those the test
    // checks success and leaves the key alone.
    QTest::addColumn<QJsonValue>("expected");  // Undefined: success false

    const QString email = QStringLiteral("/mobile/register_mobile/check_email?email=");
    const QString referral = QStringLiteral("/mobile/register_mobile/check_referral?code=");
    QTest::newRow("free address") << email + "new%40owner.test" << 200 << "available" << QJsonValue(true);
    QTest::newRow("taken address") << email + "taken%40gym.test" << 200 << "available" << QJsonValue(false);
    QTest::newRow("taken address, blanks and capitals") << email + "%20Taken%40GYM.test%20" << 200 << "available"
                                                        << QJsonValue(false);
    // The two checks treat bad input differently: text that is no address gives 400, while a
    // referral code that is too short or unknown is an ordinary 200 with valid set to false.
    QTest::newRow("not an address") << email + "taken" << 400 << "available" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("no address") << email << 400 << "available" << QJsonValue(QJsonValue::Undefined);
    // CODE stands for the code of the account created in the test, which is not known while the
    // table is being built. liveChecks() puts the real one in.
    QTest::newRow("valid code") << referral + "CODE" << 200 << "valid" << QJsonValue(true);
    QTest::newRow("valid code, lower case, blanks") << referral + "%20code%20" << 200 << "valid" << QJsonValue(true);
    QTest::newRow("unknown code") << referral + "ZZZZ9999" << 200 << "valid" << QJsonValue(false);
    QTest::newRow("too short") << referral + "AB" << 200 << "valid" << QJsonValue(false);
    // Decodes to x' OR '1'='1. It has to be treated as a code that nobody has, not as part of a
    // query.
    QTest::newRow("quote in code") << referral + "x'%20OR%20'1'%3D'1" << 200 << "valid" << QJsonValue(false);
}

void RegistrationTest::liveChecks()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QString, key);
    QFETCH(QJsonValue, expected);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 taken = f.addAccount(QStringLiteral("taken@gym.test"));
    const QString code = f.backend->referralCodeOf(taken);
    QVERIFY(!code.isEmpty());
    // Both replacements are case sensitive and so miss the parameter name: in "?code=%20code%20"
    // the first "code" is followed by "=" and stays, while the second, followed by %20, becomes
    // the real code in lower case.
    path.replace(QLatin1String("CODE"), code).replace(QLatin1String("code%20"), code.toLower() + "%20");

    const Answer answer = f.client->get(path);
    QCOMPARE(answer.status, status);
    QVERIFY(answer.contentType.contains("application/json"));
    if (expected.isUndefined()) {
        QCOMPARE(answer.json.value("success"), QJsonValue(false));
        return;
    }
    QCOMPARE(answer.json.value("success"), QJsonValue(true));
    QCOMPARE(answer.json.value(key), expected);
}

// The rows keep two refusals apart. A token the flow calls do not know, or no longer accept, gives
// 401 SESSION_EXPIRED; a live token at the wrong stage or from the wrong flow gives 409
// INVALID_STAGE.
void RegistrationTest::tokensAndStages_data()
{
    // The token: "none", "garbage", "expired" (a code-sent token past its
    // lifetime), "sent" / "verified" / "chosen" (a registration token at that
    // stage), "complete-sent" / "complete-verified" (completion flow),
    // "session" (a sign-in token).
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");  // "" for success

    const QString post = QStringLiteral("POST");
    QTest::newRow("verify, no token") << post << kVerify << "none" << 401 << "SESSION_EXPIRED";
    QTest::newRow("verify, unknown token") << post << kVerify << "garbage" << 401 << "SESSION_EXPIRED";
    QTest::newRow("verify, expired token") << post << kVerify << "expired" << 401 << "SESSION_EXPIRED";
    QTest::newRow("verify, sign-in token") << post << kVerify << "session" << 401 << "SESSION_EXPIRED";
    QTest::newRow("verify, already verified") << post << kVerify << "verified" << 409 << "INVALID_STAGE";
    // The token is alive and its code has been sent, but it belongs to the completion flow. Each
    // flow's verify call takes its own tokens only, and the row "completion verify, registration
    // token" tests the opposite direction.
    QTest::newRow("verify, completion token") << post << kVerify << "complete-sent" << 409 << "INVALID_STAGE";
    QTest::newRow("resend, verified") << post << kResend << "verified" << 409 << "INVALID_STAGE";
    QTest::newRow("resend, expired token") << post << kResend << "expired" << 401 << "SESSION_EXPIRED";
    QTest::newRow("types before the code") << post << kTypes << "sent" << 409 << "INVALID_STAGE";
    QTest::newRow("types, no token") << post << kTypes << "none" << 401 << "SESSION_EXPIRED";
    // Once the code is verified the two flows meet: types, category and details each answer a
    // verified token from either one, as far as the rows cover them.
    QTest::newRow("types, verified") << post << kTypes << "verified" << 200 << "";
    QTest::newRow("types, completion verified") << post << kTypes << "complete-verified" << 200 << "";
    QTest::newRow("types, completion before the code") << post << kTypes << "complete-sent" << 409 << "INVALID_STAGE";
    QTest::newRow("category before the code") << post << kCategory << "sent" << 409 << "INVALID_STAGE";
    QTest::newRow("category, chosen") << post << kCategory << "chosen" << 409 << "INVALID_STAGE";
    QTest::newRow("category, expired") << post << kCategory << "expired" << 401 << "SESSION_EXPIRED";
    QTest::newRow("category, completion verified") << post << kCategory << "complete-verified" << 200 << "";
    QTest::newRow("completion verify, registration token") << post << kVerifyIncomplete << "sent" << 409
                                                           << "INVALID_STAGE";
    QTest::newRow("completion verify, none") << post << kVerifyIncomplete << "none" << 401 << "SESSION_EXPIRED";
    QTest::newRow("completion resend, garbage") << post << kResendIncomplete << "garbage" << 401
                                                << "SESSION_EXPIRED";
    QTest::newRow("details before the code") << "GET" << kDetails << "complete-sent" << 409 << "INVALID_STAGE";
    QTest::newRow("details, no token") << "GET" << kDetails << "none" << 401 << "SESSION_EXPIRED";
    QTest::newRow("details, registration verified") << "GET" << kDetails << "verified" << 200 << "";
    // The referral call comes after the business type, so a verified token is still too early and
    // one with a chosen type is right. This is also why a token must outlive the choice of the
    // type.
    QTest::newRow("referral before the type") << post << kReferral << "verified" << 409 << "INVALID_STAGE";
    QTest::newRow("referral, chosen") << post << kReferral << "chosen" << 200 << "";
    QTest::newRow("referral, expired") << post << kReferral << "expired" << 401 << "SESSION_EXPIRED";
}

void RegistrationTest::tokensAndStages()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, token);
    QFETCH(int, status);
    QFETCH(QString, code);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QString bearer;
    if (token == QLatin1String("garbage")) {
        // As long as the shortest token the backend may issue, 32 characters, so it is refused for
        // being unknown and not for its length.
        bearer = QStringLiteral("0123456789abcdef0123456789abcdef");
    } else if (token == QLatin1String("expired")) {
        bearer = startFlow(f, QStringLiteral("register"));
        // One millisecond past thirty minutes. A code expires after ten, so between the two a
        // token is still good for requesting a new code, which codeExpiry() relies on.
        f.advance(30 * kRegistrationMinute + 1);
    } else if (token == QLatin1String("sent")) {
        bearer = startFlow(f, QStringLiteral("register"));
    } else if (token == QLatin1String("verified")) {
        bearer = verifiedToken(f, QStringLiteral("register"));
    } else if (token == QLatin1String("chosen")) {
        bearer = verifiedToken(f, QStringLiteral("register"));
        // The row wants a token whose type is already chosen, so the choice is made here. If it
        // failed, the row would test a verified token under the wrong name.
        QCOMPARE(f.client->postJson(kCategory, {{"category", "library"}}, bearer).status, 200);
    } else if (token == QLatin1String("complete-sent")) {
        bearer = startFlow(f, QStringLiteral("complete"));
    } else if (token == QLatin1String("complete-verified")) {
        bearer = verifiedToken(f, QStringLiteral("complete"));
    } else if (token == QLatin1String("session")) {
        bearer = f.backend->issueToken(f.addAccount(QStringLiteral("owner@gym.test")));
    }
    // An empty bearer would turn any row into the "none" case, and the rows that expect 401 could
    // then pass without testing their own token.
    QVERIFY(token == QLatin1String("none") || !bearer.isEmpty());

    // The bodies are well formed, so a refusal comes from the token and not from the content. The
    // code need not be the right one, because no row expects a verify call to succeed.
    const QJsonObject body = path == kVerify || path == kVerifyIncomplete ? QJsonObject{{"otp", "123456"}}
                           : path == kCategory                        ? QJsonObject{{"category", "gym"}}
                           : path == kReferral                        ? QJsonObject{{"action", "update_referral"}}
                                                                      : QJsonObject{};
    const Answer answer = method == QLatin1String("GET") ? f.client->get(path, bearer)
                                                         : f.client->postJson(path, body, bearer);
    if (code.isEmpty()) {
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.json.value("success"), QJsonValue(true));
        return;
    }
    checkFailure(answer, status, code);
}

void RegistrationTest::wrongCodesLock_data()
{
    QTest::addColumn<QString>("flow");
    QTest::newRow("registration") << "register";
    QTest::newRow("completion") << "complete";
}

// Five wrong codes lock the code in either flow. The test goes on to show what does not lift the
// lock, and then the one thing that does: a new code requested with the same token.
void RegistrationTest::wrongCodesLock()
{
    QFETCH(QString, flow);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const QString token = startFlow(f, flow);
    QVERIFY(!token.isEmpty());
    const QString right = codeFrom(f, kRegistrationEmail);

    // Four wrong tries are answered with 4, 3, 2 and 1 attempts left. The fifth, after the loop,
    // is the one that locks.
    for (int remaining = 4; remaining >= 1; --remaining) {
        const Answer wrong = f.client->postJson(verifyPath(flow), {{"otp", wrongCode(right)}}, token);
        checkFailure(wrong, 400, "OTP_INVALID");
        QCOMPARE(wrong.json.value("attemptsRemaining").toInt(), remaining);
    }
    checkFailure(f.client->postJson(verifyPath(flow), {{"otp", wrongCode(right)}}, token), 429, "OTP_LOCKED");
    // Locked: even the right code no longer passes.
    checkFailure(f.client->postJson(verifyPath(flow), {{"otp", right}}, token), 429, "OTP_LOCKED");
    // Not a code at all is refused without counting or unlocking anything.
    checkFailure(f.client->postJson(verifyPath(flow), {{"otp", "12a456"}}, token), 400, "OTP_INVALID");

    // A new code is the way out, after the cooldown.
    f.advance(f.backend->config().codeResendCooldownSeconds * 1000LL);
    const Answer resent = f.client->postJson(resendPath(flow), {}, token);
    QCOMPARE(resent.json.value("success"), QJsonValue(true));
    // The code must be read again: the one in "right" belongs to the locked code that the resend
    // has replaced.
    const QString fresh = codeFrom(f, kRegistrationEmail);
    const Answer passed = f.client->postJson(verifyPath(flow), {{"otp", fresh}}, token);
    QCOMPARE(passed.json.value("success"), QJsonValue(true));
    QVERIFY(!passed.json.value("registrationToken").toString().isEmpty());
}

// Both sides of the limit are tested for each flow. After exactly 600,000 ms the code still
// passes, after 600,001 ms it does not, so the expiry instant itself belongs to the valid time.
void RegistrationTest::codeExpiry_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<bool>("passes");

    for (const char *flow : {"register", "complete"}) {
        QTest::addRow("%s, at the expiry instant", flow) << QString::fromLatin1(flow) << qint64(10 * kRegistrationMinute) << true;
        QTest::addRow("%s, one millisecond later", flow) << QString::fromLatin1(flow) << qint64(10 * kRegistrationMinute + 1)
                                                        << false;
    }
}

void RegistrationTest::codeExpiry()
{
    QFETCH(QString, flow);
    QFETCH(qint64, elapsedMs);
    QFETCH(bool, passes);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const QString token = startFlow(f, flow);
    const QString code = codeFrom(f, kRegistrationEmail);
    // Moves the fixture's clock instead of waiting, which is what makes a limit of a single
    // millisecond testable.
    f.advance(elapsedMs);
    const Answer answer = f.client->postJson(verifyPath(flow), {{"otp", code}}, token);
    if (passes) {
        QCOMPARE(answer.json.value("success"), QJsonValue(true));
        return;
    }
    checkFailure(answer, 400, "OTP_EXPIRED");
    // A new code brings it back.
    QCOMPARE(f.client->postJson(resendPath(flow), {}, token).json.value("success"), QJsonValue(true));
    // The code is looked up after the resend above and is therefore the new one. The token is the
    // one from the start of the flow: an expired code does not end it.
    QCOMPARE(f.client->postJson(verifyPath(flow), {{"otp", codeFrom(f, kRegistrationEmail)}}, token).json.value("success"),
             QJsonValue(true));
}

void RegistrationTest::resendLimits_data()
{
    QTest::addColumn<QString>("flow");
    // A refusal may not name a longer wait than this, and the bound differs by flow: 120 seconds
    // for a registration, 3600 for a completion.
    QTest::addColumn<int>("maxRetryAfter");  // the widest wait the screen accepts

    QTest::newRow("registration") << "register" << 120;
    QTest::newRow("completion") << "complete" << 3600;
}

// Two limits apply to resending: a pause between any two codes, and a number of codes per window.
// The test triggers the first, then keeps to it so that the second is the only one left to refuse.
void RegistrationTest::resendLimits()
{
    QFETCH(QString, flow);
    QFETCH(int, maxRetryAfter);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const BackendConfig &config = f.backend->config();
    const QString token = startFlow(f, flow);
    const QString firstCode = codeFrom(f, kRegistrationEmail);


    // At once: the cooldown.
    f.advance(10'000);
    const Answer soon = f.client->postJson(resendPath(flow), {}, token);
    checkRefusal(soon, QStringLiteral("RESEND_COOLDOWN"), maxRetryAfter);
    // checkRefusal() cannot end this test by itself. Without this return the steps below would go
    // on with a wait that has just been found wrong.
    if (QTest::currentTestFailed())
        return;
    const int wait = soon.json.value("retryAfter").toInt();
    // Ten of the cooldown's seconds have passed, so the rest must be reported exactly: with a
    // cooldown of 60, the wait is 50.
    QCOMPARE(wait, config.codeResendCooldownSeconds - 10);
    // Still the one mail from the start of the flow: a refused resend sends nothing.
    QCOMPARE(f.backend->mails(kRegistrationEmail).size(), 1);

    // After it: a new code, and the old one is gone.
    f.advance(wait * 1000LL);
    // The clock now stands exactly one cooldown after the first code. The resend has to work at
    // that instant, so a client that waits precisely retryAfter seconds is not refused again.
    const Answer resent = f.client->postJson(resendPath(flow), {}, token);
    QCOMPARE(resent.status, 200);
    QCOMPARE(resent.json.value("success"), QJsonValue(true));
    QVERIFY(resent.json.value("message").isString());
    QVERIFY(rawInteger(resent.body, QStringLiteral("resendCooldownSeconds")));
    QCOMPARE(resent.json.value("resendCooldownSeconds").toInt(), config.codeResendCooldownSeconds);
    QCOMPARE(f.backend->mails(kRegistrationEmail).size(), 2);

    // Then the number of codes per window; the wait is kept within what the
    // screen accepts.
    for (int sent = 2; sent < config.codeMaxSends; ++sent) {
        f.advance(config.codeResendCooldownSeconds * 1000LL);
        QCOMPARE(f.client->postJson(resendPath(flow), {}, token).json.value("success"), QJsonValue(true));
    }
    // The cooldown is waited out once more, so that the refusal that follows can only be due to
    // the number of codes.
    f.advance(config.codeResendCooldownSeconds * 1000LL);
    checkRefusal(f.client->postJson(resendPath(flow), {}, token), QStringLiteral("RESEND_LIMIT"), maxRetryAfter);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.backend->mails(kRegistrationEmail).size(), config.codeMaxSends);

    const QString lastCode = codeFrom(f, kRegistrationEmail);
    // Codes are random, so the first and the last may happen to be equal. In that case the first
    // would rightly pass, and the check is skipped.
    if (firstCode != lastCode)
        checkFailure(f.client->postJson(verifyPath(flow), {{"otp", firstCode}}, token), 400, "OTP_INVALID");
    // Neither the refused resend nor a wrong try with the first code has harmed the last code; it
    // still completes the check.
    QCOMPARE(f.client->postJson(verifyPath(flow), {{"otp", lastCode}}, token).json.value("success"), QJsonValue(true));
}

// Reads the mail as the file it was written to, and then looks for the code and the token in the
// places where they must not appear in readable form.
void RegistrationTest::codeMails()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QCOMPARE(f.client->postJson(kRegister, details()).json.value("success"), QJsonValue(true));

    const QDir outbox(f.outbox->path());
    const QStringList files = outbox.entryList({QStringLiteral("*.eml")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile file(outbox.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    const auto mail = Outbox::parse(raw);
    QVERIFY(mail);
    QCOMPARE(mail->to, kRegistrationEmail);
    QVERIFY(mail->subject.contains(QLatin1String("code")));
    const QDateTime date = QDateTime::fromString(mail->date, Qt::RFC2822Date);
    QVERIFY2(date.isValid(), qPrintable(mail->date));
    // A date in a mail header has no milliseconds, so they are cut from the clock before
    // comparing: 1,234,567 becomes 1,234,000.
    QCOMPARE(date.toMSecsSinceEpoch(), *f.now / 1000 * 1000);
    const QString code = f.backend->lastCodeSentTo(kRegistrationEmail);
    QVERIFY(mail->body.contains(code));
    // The header of a mail ends with an empty line, and its line ends have to be CRLF. The raw
    // bytes are searched because the parsed mail no longer shows them.
    QVERIFY(raw.contains("\r\n\r\n"));

    // The code is nowhere but in the mail: not on the console, not in the store.
    QVERIFY(!f.printed->join(QLatin1Char('\n')).contains(code));
    QSqlQuery query(f.backend->database().handle());
    QVERIFY(query.exec(QStringLiteral("SELECT code_hash FROM one_time_codes")));
    QVERIFY(query.next());
    // The prefix marks the text as an Argon2id hash, so the store can check a code without being
    // able to show it.
    QVERIFY(query.value(0).toString().startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!query.value(0).toString().contains(code));
    // Nor is a registration token stored as it is.
    const QString token = f.client->postJson(kRegister, details(QStringLiteral("other@pulse.test")))
                              .json.value("registrationToken")
                              .toString();
    QVERIFY(query.exec(QStringLiteral("SELECT token_hash FROM flow_tokens")));
    // Goes through the tokens of both registrations made so far, since the second one has just
    // added its own row.
    while (query.next())
        QVERIFY(query.value(0).toString() != token);

    // Codes are random: two registrations rarely share one, ten never all do.
    QSet<QString> codes{code};
    for (int i = 0; i < 10; ++i) {
        const QString email = QStringLiteral("owner%1@pulse.test").arg(i);
        f.advance(60 * 1000); // one client registers only so often
        QCOMPARE(f.client->postJson(kRegister, details(email)).json.value("success"), QJsonValue(true));
        codes.insert(f.backend->lastCodeSentTo(email));
    }
    QVERIFY(codes.size() > 1);
}

// A registration and the completion of the same unfinished account each
// have their own code and cooldown: starting one right after the other is
// not refused, and neither replaces the other's code.
void RegistrationTest::flowsKeepTheirOwnCodes_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // A new registration ends an earlier completion's token (its own rule);
    // a completion leaves the registration's alone.
    QTest::addColumn<bool>("firstLives");
    QTest::addRow("registration, then completion") << QStringLiteral("register") << QStringLiteral("complete") << true;
    QTest::addRow("completion, then registration") << QStringLiteral("complete") << QStringLiteral("register") << false;
}

// Starts both flows for one address without moving the clock, then tries each flow's cooldown,
// failed tries and code against the other's.
void RegistrationTest::flowsKeepTheirOwnCodes()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, firstLives);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const QString firstToken = startFlow(f, first);
    QVERIFY(!firstToken.isEmpty());
    // Has to be read now. After the second flow starts, the newest mail for the address is the
    // second flow's, and this code could no longer be looked up.
    const QString firstCode = codeFrom(f, kRegistrationEmail);

    // At once, with no wait for the other flow's cooldown.
    const QString secondToken = startFlow(f, second);
    QVERIFY(!secondToken.isEmpty());
    const QString secondCode = codeFrom(f, kRegistrationEmail);
    QCOMPARE(f.backend->mails(kRegistrationEmail).size(), 2);

    // Each flow's own resend is still held by its own cooldown.
    checkFailure(f.client->postJson(resendPath(second), {}, secondToken), 429, "RESEND_COOLDOWN");
    // Asked only while the first token is alive. Otherwise the answer would be about the ended
    // token and would say nothing of the cooldown.
    if (firstLives)
        checkFailure(f.client->postJson(resendPath(first), {}, firstToken), 429, "RESEND_COOLDOWN");

    // A wrong try in one flow counts nothing in the other.
    if (firstCode != secondCode) {
        const Answer crossed = f.client->postJson(verifyPath(second), {{"otp", firstCode}}, secondToken);
        checkFailure(crossed, 400, "OTP_INVALID");
        // This is the second flow's first failure, so exactly one attempt may be missing from the
        // full number.
        QCOMPARE(crossed.json.value("attemptsRemaining").toInt(), f.backend->config().codeMaxFailures - 1);
    }
    const Answer secondPassed = f.client->postJson(verifyPath(second), {{"otp", secondCode}}, secondToken);
    QCOMPARE(secondPassed.json.value("success"), QJsonValue(true));
    if (firstLives) {
        // The second flow has already verified the address by now, and the registration's own
        // token and code must still work after that.
        const Answer firstPassed = f.client->postJson(verifyPath(first), {{"otp", firstCode}}, firstToken);
        QCOMPARE(firstPassed.json.value("success"), QJsonValue(true));
    }
}

// Covers the way back for someone who left a registration before the code check: request a code by
// address alone, verify it, see the stored details, then choose the type and sign in.
void RegistrationTest::completionToSignIn()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 referrer = f.addAccount(QStringLiteral("friend@gym.test"));
    // Registered with a friend's code, then left before the code check.
    QJsonObject body = details();
    body.insert("referral_code", f.backend->referralCodeOf(referrer));
    // A name that leads to "institute" instead of the usual "gym", so that the suggestion below
    // can be seen to come from the stored account.
    body.insert("company_name", "Bright Path Academy");
    QCOMPARE(f.client->postJson(kRegister, body).json.value("success"), QJsonValue(true));

    const Answer inactive = f.client->loginFresh(kRegistrationEmail, kNewPassword);
    QCOMPARE(inactive.json.value("inactive"), QJsonValue(true));

    // The cooldown of the first code applies to the same address.
    f.advance(f.backend->config().codeResendCooldownSeconds * 1000LL);
    const Answer sent = f.client->postJson(kSendIncomplete, {{"email", QStringLiteral(" ASHA@pulse.test ")}});
    QCOMPARE(sent.status, 200);
    QCOMPARE(sent.json.value("success"), QJsonValue(true));
    QVERIFY(sent.json.value("message").isString());
    QVERIFY(sent.json.value("registrationToken").isString());
    QVERIFY(rawInteger(sent.body, QStringLiteral("resendCooldownSeconds")));
    const QString first = sent.json.value("registrationToken").toString();
    // One mail comes from the registration and one from this request. The verify call below reads
    // the newest, which is the completion's.
    QCOMPARE(f.backend->mails(kRegistrationEmail).size(), 2);

    const Answer verified = f.client->postJson(kVerifyIncomplete, {{"otp", codeFrom(f, kRegistrationEmail)}}, first);
    QCOMPARE(verified.json.value("success"), QJsonValue(true));
    const QString token = verified.json.value("registrationToken").toString();
    QVERIFY(token.size() >= 32 && token != first);

    const Answer stored = f.client->get(kDetails, token);
    QCOMPARE(stored.status, 200);
    QCOMPARE(stored.json.value("success"), QJsonValue(true));
    // These details were sent with the registration and not with this flow, so the answer shows
    // that they were kept while the account was unfinished.
    const QJsonObject user = stored.json.value("user").toObject();
    QCOMPARE(user.value("name"), QJsonValue("Asha Verma"));
    QCOMPARE(user.value("company_name"), QJsonValue("Bright Path Academy"));
    QCOMPARE(user.value("address"), QJsonValue("12 Hill Road, Pune"));
    QCOMPARE(user.value("pincode"), QJsonValue("411001"));
    QCOMPARE(user.value("phone_number"), QJsonValue("9876543210"));

    // The business type through the registration calls, with this flow's token.
    const Answer types = f.client->postJson(kTypes, {}, token);
    QCOMPARE(types.json.value("success"), QJsonValue(true));
    QCOMPARE(types.json.value("matched").toObject().value("type"), QJsonValue("institute"));
    // Sent with a capital letter on purpose. The sign-in further down returns "institute", so the
    // type is accepted in any case and kept in lower case.
    QCOMPARE(f.client->postJson(kCategory, {{"category", "Institute"}}, token).json.value("success"), QJsonValue(true));

    const Answer referral = f.client->postJson(kReferral, {{"action", "update_referral"}}, token);
    QCOMPARE(referral.status, 200);
    QCOMPARE(referral.json.value("success"), QJsonValue(true));
    // Already counted with the business type; nothing was left to do.
    QCOMPARE(referral.json.value("applied"), QJsonValue(false));
    ReferralStore referrals(f.backend->database(), [&f] { return *f.now; });
    const qint64 id = f.backend->accountByEmail(kRegistrationEmail)->id;
    // The referral code was given with the registration and the account was finished through the
    // other flow; the referrer has to survive that change.
    QCOMPARE(referrals.appliedReferrerOf(id), std::optional<qint64>(referrer));

    const Answer login = f.client->loginFresh(kRegistrationEmail, kNewPassword);
    QCOMPARE(login.json.value("success"), QJsonValue(true));
    QCOMPARE(login.json.value("user").toObject().value("category"), QJsonValue("institute"));

    // Finished: the flow cannot start again.
    checkFailure(f.client->postJson(kSendIncomplete, {{"email", kRegistrationEmail}}), 409, "ACCOUNT_ACTIVE");
}

// In the first three rows the account's state is at fault, in the last two the address. Those two
// have a pending account, which the flow would accept, so the refusal can come from nothing else.
void RegistrationTest::completionRefusals_data()
{
    QTest::addColumn<QString>("state");  // of the account, "none" for no account
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("code");

    QTest::newRow("no account") << "none" << "asha@pulse.test" << 404 << "ACCOUNT_NOT_FOUND";
    QTest::newRow("finished account") << "active" << "asha@pulse.test" << 409 << "ACCOUNT_ACTIVE";
    QTest::newRow("blocked account") << "blocked" << "asha@pulse.test" << 403 << "ACCOUNT_BLOCKED";
    QTest::newRow("not an address") << "pending" << "asha@pulse" << 400 << "INVALID_EMAIL";
    QTest::newRow("two addresses") << "pending" << "asha@pulse.test;b@c.test" << 400 << "INVALID_EMAIL";
}

void RegistrationTest::completionRefusals()
{
    QFETCH(QString, state);
    QFETCH(QString, email);
    QFETCH(int, status);
    QFETCH(QString, code);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    if (state == QLatin1String("pending"))
        addUnfinished(f);
    else if (state != QLatin1String("none"))
        QVERIFY(f.addAccount(kRegistrationEmail, [&](NewAccount &a) { a.status = state; }) > 0);

    // No refused request may give a token or send a mail, so the same two checks below hold for
    // each row.
    const Answer answer = f.client->postJson(kSendIncomplete, {{"email", email}});
    checkFailure(answer, status, code);
    QVERIFY(!answer.json.contains("registrationToken"));
    QVERIFY(f.backend->mails().isEmpty());
}

// The state of the account can change between sending the code and checking it, so the state from
// when the code was sent must not be relied on.
void RegistrationTest::completionAfterFinishingElsewhere()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = addUnfinished(f);
    // The account was added above to have its id at hand. startFlow() finds it there and does not
    // add another.
    const QString token = startFlow(f, QStringLiteral("complete"));
    QVERIFY(!token.isEmpty());
    const QString code = codeFrom(f, kRegistrationEmail);

    // Finished by another way meanwhile.
    QVERIFY(f.backend->accounts().completeRegistration(id, QStringLiteral("gym")));
    // The code is right and in time, and is still refused because the account is finished now.
    // This answer also uses up the token, so the same request fails differently the second time.
    checkFailure(f.client->postJson(kVerifyIncomplete, {{"otp", code}}, token), 409, "ACCOUNT_ACTIVE");
    // The token is spent with it.
    checkFailure(f.client->postJson(kVerifyIncomplete, {{"otp", code}}, token), 401, "SESSION_EXPIRED");
}

void RegistrationTest::demoReferralCodes()
{
    // The function changes the configuration handed to the fixture's constructor, so demo mode is
    // on when the backend starts and the codes are printed then.
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    QString line;
    for (const QString &printed : *f.printed) {
        // The prefix is 21 characters long including the blank at its end, which is the number cut
        // off below. A change to the printed text needs both adjusted.
        if (printed.startsWith(QLatin1String("demo referral codes: ")))
            line = printed.mid(21);
    }
    const QStringList entries = line.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    // If the line was not printed, the text stays empty, splitting it yields no entries, and the
    // test stops here instead of passing over an empty loop.
    QCOMPARE(entries.size(), 4);
    for (const QString &entry : entries) {
        // Takes what follows the first blank of an entry, so "name CODE1234" gives CODE1234. An
        // entry without a blank gives an empty text and fails the length check.
        const QString code = entry.section(QLatin1Char(' '), 1);
        QVERIFY2(code.size() >= 4, qPrintable(entry));
        QCOMPARE(f.client->get(QStringLiteral("/mobile/register_mobile/check_referral?code=") + code)
                     .json.value("valid"),
                 QJsonValue(true));
    }
}

void RegistrationTest::mailOrderAcrossRestarts()
{
    // Declared before both fixtures so that it is removed after them; the two backends use this
    // directory one after the other.
    QTemporaryDir outbox;
    QVERIFY(outbox.isValid());
    const auto shared = [&](BackendConfig &c) { c.outboxDir = outbox.path(); };
    {
        // Lives only inside this block, so the first backend is gone before the second one opens
        // the same outbox.
        Fixture first(shared);
        QVERIFY2(first.started(), qPrintable(first.startError()));
        QCOMPARE(first.client->postJson(kRegister, details()).json.value("success"), QJsonValue(true));
    }
    // A later start whose clock reads earlier still finds its own mail newest:
    // the code it reads is the one that passes.
    Fixture second(shared);
    QVERIFY2(second.started(), qPrintable(second.startError()));
    // Sets the clock back by 3,600,000 ms, one hour. The new mail then bears an earlier time than
    // the one left by the first run, so sorting by time alone would pick the old code.
    second.advance(-3'600'000);
    const QString token = second.client->postJson(kRegister, details()).json.value("registrationToken").toString();
    QVERIFY(!token.isEmpty());
    // The mail of the first run is still there and counts, which gives lastCodeSentTo() a wrong
    // candidate to avoid.
    QCOMPARE(second.backend->mails(kRegistrationEmail).size(), 2);
    const Answer verified = second.client->postJson(kVerify, {{"otp", second.backend->lastCodeSentTo(kRegistrationEmail)}}, token);
    QCOMPARE(verified.json.value("success"), QJsonValue(true));
}

// Because the class uses Q_OBJECT inside a .cpp file, the moc output has to be included after its
// definition, as the last line does; without it the class's meta-object code would be missing when
// linking.
TESSA_TEST_CLASS(RegistrationTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_registration.moc"
