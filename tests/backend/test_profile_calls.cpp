// The business details editor's calls and the page-security password over
// real HTTP: the profile's round trip, the login password change, the page
// switches, the security password's proof and reset, the guarded pages'
// calls and another account's profile.

#include "backend_test_kit.h"
#include "http/router.h"
#include "test_main.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// One path serves the whole editor. A GET loads the profile; a POST is told apart by a flag field
// set to "1": verify_password, forget_security_password or update_page_security. A POST with none
// of them is a plain save.
const QString kEdit = QStringLiteral("/institute/mobile_edit_api1");
const QString kGate = QStringLiteral("/institute/verify_security_password_api1");
// These two are the values of reset_method and say which stored password current_value is checked
// against. The second text is also the gate's field name, and a key that a loaded profile must not
// contain.
const QString kUserPassword = QStringLiteral("user_password");
const QString kSecurityPassword = QStringLiteral("security_password");
// A guarded page's data call; the fixture answers it once the guard lets it
// through (as a GET: the page's own POST is its handlers' to answer).
const QString kProfitLoss = QStringLiteral("/institute/get_profitloss_data1");
// The gym dashboard's finance overview: the dashboard's, never guarded.
const QString kOverview = QStringLiteral("/institute/gym_profitloss_api1");

// The image is encoded in memory, so the upload carries a real PNG without needing a file on disk.
// The buffer writes straight into bytes, which is why bytes can be returned as soon as save() is
// done.
QByteArray logoPng()
{
    QImage image(20, 12, QImage::Format_RGB32);
    image.fill(QColor(0x43A047));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

// The stub route always answers success, so a 200 from it shows only that the guard let the
// request through, and no stored figures are needed. The tests that read no guarded page use the
// same fixture.
Fixture profileFixture()
{
    return Fixture([](BackendConfig &c) {
        c.extraRoutes = [](Router &router, Services &) {
            router.addBusiness(HttpMethod::Get, kProfitLoss,
                               [](const ApiRequest &, const Account &) { return Reply::json({{"success", true}}); });
        };
    });
}

QString idOf(const Owner &o)
{
    return QString::number(o.id);
}

// The list is taken by value because user_id is added to it here. The id and the token come from
// the same owner, so this helper cannot ask for another account's profile; the last test builds
// its own request for that.
Answer post(Fixture &f, const Owner &o, QList<QPair<QString, QString>> fields)
{
    fields.append({"user_id", idOf(o)});
    return f.client->postForm(kEdit, fields, o.token);
}

// Proof and new password travel in one request, so the server can judge the reset by this call
// alone.
Answer resetSecurity(Fixture &f, const Owner &o, const QString &method, const QString &proof, const QString &fresh)
{
    return post(f, o, {{"forget_security_password", "1"}, {"reset_method", method}, {"current_value", proof},
                       {"new_security_password", fresh}});
}

// All three switches are sent on every call. Naming only profitLoss therefore also sends "no" for
// expenses and sales.
Answer setPages(Fixture &f, const Owner &o, const QString &password, const QString &profitLoss,
                const QString &expense = "no", const QString &sales = "no")
{
    return post(f, o, {{"update_page_security", "1"}, {"security_password_for_update", password},
                       {"can_view_profitloss", profitLoss}, {"can_view_expense", expense}, {"can_view_sales", sales}});
}

// The screen type decides which page the pass is for. The default is the one readProfitLoss()
// needs; "expenses" earns a pass that leaves that page shut.
Answer gate(Fixture &f, const Owner &o, const QString &password, const QString &screenType = "profit_loss")
{
    return f.client->postForm(kGate, {{"user_id", idOf(o)}, {"screen_type", screenType}, {"security_password", password}},
                              o.token);
}

// An empty token stands for the owner's own session. Passing another token of the same account
// keeps the user_id and changes only the session, which is how the tests tell a session's pass
// from an account's.
Answer readProfitLoss(Fixture &f, const Owner &o, const QString &token = {})
{
    return f.client->get(kProfitLoss, {{"user_id", idOf(o)}, {"month", "01"}, {"year", "2025"}},
                         token.isEmpty() ? o.token : token);
}

// A refusal by the editor or the gate is a 200 with success false and a text in error. A 401, 403,
// 423 or 429 is not a refusal in this sense, and neither is a reply that lacks success, since an
// absent key does not compare equal to false.
bool refused(const Answer &a)
{
    return a.status == 200 && a.json.value("success") == QJsonValue(false) && !a.json.value("error").toString().isEmpty();
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the slot of the same name. Each slot builds its own fixture, so no account, lock
// or clock setting carries over.
class ProfileCallsTest : public QObject {
    Q_OBJECT
private slots:
    void loadAndSaveKeepEveryField();
    void saveNeverChangesTheSecurityPassword();
    void loginPasswordChange();
    void securityPasswordReset_data();
    void securityPasswordReset();
    void pageSwitchesNeedTheSecurityPassword();
    void guardedPagesNeedARecentPass();
    void wrongPasswordsLockTheAccountsTries();
    void anotherAccountsProfileIsRefused_data();
    void anotherAccountsProfileIsRefused();
};

void ProfileCallsTest::loadAndSaveKeepEveryField()
{
    Fixture f = profileFixture();
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("owner@gym.test"));

    // The same list is sent and then used for the comparison, so a field added here is checked
    // both ways. The values hold an ampersand, a plus sign, commas and spaces, which must survive
    // the trip, and an email that differs from the owner's on purpose.
    const QList<QPair<QString, QString>> profile{
        {"name", "Asha Verma"}, {"company_name", "Peak Fitness & Yoga"}, {"address", "7 Ring Road, Pune"},
        {"pincode", "411001"}, {"email", "someone-else@gym.test"}, {"phone_number", "+91 98220 12345"},
        {"gst_number", ""}};
    // The multipart call does not go through post(), so the account's id has to be put in by hand.
    QList<QPair<QString, QString>> fields{{"user_id", idOf(o)}};
    fields += profile;
    const Answer saved = f.client->postMultipart(kEdit, fields, QStringLiteral("company_image"), QStringLiteral("logo.png"),
                                                 QByteArray(), logoPng(), o.token);
    QCOMPARE(saved.status, 200);
    QCOMPARE(saved.json.value("success"), QJsonValue(true));
    QCOMPARE(saved.json.value("message").toString(), QStringLiteral("Profile updated successfully!"));

    const Answer loaded = f.client->get(kEdit, {{"user_id", idOf(o)}}, o.token);
    QCOMPARE(loaded.status, 200);
    QCOMPARE(loaded.json.value("success"), QJsonValue(true));
    for (const auto &[key, value] : profile) {
        // The address is the account's name: a save does not change it.
        const QString expected = key == QLatin1String("email") ? o.email : value;
        QCOMPARE(loaded.json.value(key).toString(), expected);
    }
    // The stored path must work as an address as it stands: it is fetched with neither a query nor
    // a token passed along.
    const QString logo = loaded.json.value("company_image").toString();
    QVERIFY(logo.startsWith(QStringLiteral("/institute/company_images/")));
    QCOMPARE(f.client->get(logo).status, 200);
    // Whether a security password is set, never the password itself.
    QCOMPARE(loaded.json.value("has_security_password"), QJsonValue(false));
    QVERIFY(!loaded.json.contains("security_password"));

    // A save without a new logo keeps the stored one.
    const Answer again = post(f, o, profile);
    // This save goes out as a plain form with no file part at all. The path is compared in full
    // with the one loaded before, so storing the logo again under another name would fail too.
    QCOMPARE(again.json.value("success"), QJsonValue(true));
    QCOMPARE(f.backend->account(o.id)->companyImagePath, logo);

    // A blank business name is not stored over the real one.
    const Answer blank = post(f, o, {{"name", "Asha Verma"}, {"company_name", "  "}});
    // The name sent is two spaces, so a check for an empty text alone would let it through. The
    // store is read as well, because a refusal must also leave the old name in place.
    QVERIFY(refused(blank));
    QCOMPARE(f.backend->account(o.id)->companyName, QStringLiteral("Peak Fitness & Yoga"));
}

// The field new_security_password is the one a reset reads. Here it comes with an ordinary save,
// without the reset's flag or any proof, and must be ignored. Both passwords are then tried: the
// one sent is refused and the old one still passes.
void ProfileCallsTest::saveNeverChangesTheSecurityPassword()
{
    Fixture f = profileFixture();
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("owner@hotel.test"),
                             [](NewAccount &a) { a.securityPassword = QStringLiteral("guard-1"); });

    const Answer saved = post(f, o, {{"name", "N"}, {"company_name", "C"}, {"new_security_password", "changed-by-save"}});
    QCOMPARE(saved.json.value("success"), QJsonValue(true));
    QVERIFY(refused(post(f, o, {{"verify_password", "1"}, {"reset_method", kSecurityPassword}, {"current_value", "changed-by-save"}})));
    QCOMPARE(post(f, o, {{"verify_password", "1"}, {"reset_method", kSecurityPassword}, {"current_value", "guard-1"}})
                 .json.value("success"),
             QJsonValue(true));
}

// The steps build on each other: the login password stays kPassword through the first three
// attempts, and only the fourth replaces it.
void ProfileCallsTest::loginPasswordChange()
{
    Fixture f = profileFixture();
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("owner@library.test"));
    // This session has to exist before the password changes, because the last check is that the
    // change ends it.
    const QString otherSession = f.backend->issueToken(o.id, 3600);

    // A wrong current password changes nothing, not even the details sent with it.
    const Answer wrong = post(f, o, {{"name", "Changed"}, {"company_name", "Changed"}, {"current_password", "guess"},
                                     {"new_password", "new-secret-9"}});
    QVERIFY(refused(wrong));
    QCOMPARE(wrong.json.value("error").toString(), QStringLiteral("Current password is incorrect"));
    QVERIFY(f.backend->account(o.id)->name != QStringLiteral("Changed"));
    // A fresh login tests the stored password itself; the token in use would go on working either
    // way.
    QCOMPARE(f.client->loginFresh(o.email, kPassword).json.value("success"), QJsonValue(true));

    // Only one of the pair: no change of password, the details are saved.
    const Answer half = post(f, o, {{"name", "Half"}, {"company_name", "Half"}, {"new_password", "new-secret-9"}});
    QCOMPARE(half.json.value("success"), QJsonValue(true));
    QCOMPARE(f.client->loginFresh(o.email, kPassword).json.value("success"), QJsonValue(true));

    // The current password is right here, so the refusal can only come from the new one, which has
    // five characters. The twelve characters of "new-secret-9" are accepted just below.
    QVERIFY(refused(post(f, o, {{"name", "N"}, {"company_name", "C"}, {"current_password", kPassword}, {"new_password", "short"}})));

    const Answer changed = post(f, o, {{"name", "N"}, {"company_name", "C"}, {"current_password", kPassword},
                                       {"new_password", "new-secret-9"}});
    QCOMPARE(changed.json.value("success"), QJsonValue(true));
    // Both logins are needed: the first shows that the new password works, the second that it
    // replaced the old one.
    QCOMPARE(f.client->loginFresh(o.email, "new-secret-9").json.value("success"), QJsonValue(true));
    QCOMPARE(f.client->loginFresh(o.email, kPassword).json.value("success"), QJsonValue(false));
    // The session that changed it goes on; the others end.
    QCOMPARE(f.client->get(kEdit, {{"user_id", idOf(o)}}, o.token).status, 200);
    QCOMPARE(f.client->get(kEdit, {{"user_id", idOf(o)}}, otherSession).status, 401);
}

// The accepted column holds for the verification and for the reset alike, since both get the same
// method and proof.
void ProfileCallsTest::securityPasswordReset_data()
{
    QTest::addColumn<bool>("hasOne");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("proof");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("first one, proved by the user password") << false << kUserPassword << kPassword << true;
    QTest::newRow("first one, wrong user password") << false << kUserPassword << "nope" << false;
    // An empty proof meets an account with no security password. Comparing the two as plain texts
    // would find them equal, so a missing password has to be refused before any comparison.
    QTest::newRow("first one, no security password to prove with") << false << kSecurityPassword << "" << false;
    QTest::newRow("replaced, proved by the old one") << true << kSecurityPassword << "old-guard" << true;
    // The proof differs from the real password by two swapped letters.
    QTest::newRow("replaced, wrong old one") << true << kSecurityPassword << "old-gaurd" << false;
    QTest::newRow("replaced, proved by the user password") << true << kUserPassword << kPassword << true;
    // The proof is the right login password, so only the method's name can cause the refusal.
    QTest::newRow("unknown method") << true << "sms" << kPassword << false;
}

void ProfileCallsTest::securityPasswordReset()
{
    QFETCH(bool, hasOne);
    QFETCH(QString, method);
    QFETCH(QString, proof);
    QFETCH(bool, accepted);

    Fixture f = profileFixture();
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("owner@institute.test"), [hasOne](NewAccount &a) {
        if (hasOne)
            a.securityPassword = QStringLiteral("old-guard");
    });

    // A failing row spends at most two tries, here and in the reset. That is below the five that
    // lock the account, so the later calls are still judged on their content and not answered with
    // 429.
    const Answer verified = post(f, o, {{"verify_password", "1"}, {"reset_method", method}, {"current_value", proof}});
    QCOMPARE(verified.json.value("success"), QJsonValue(accepted));
    // The reset proves again: a verification before it counts for nothing.
    const Answer reset = resetSecurity(f, o, method, proof, QStringLiteral("new-guard"));
    QCOMPARE(reset.json.value("success"), QJsonValue(accepted));
    // The flag must be true after an accepted reset, or when there was a password to begin with. A
    // refused first reset leaves it false.
    QCOMPARE(f.backend->account(o.id)->hasSecurityPassword, accepted || hasOne);
    // A refused reset must leave the old password working. For "replaced, wrong old one", accepted
    // is false and hasOne is true, so "old-guard" is tried and has to pass. With neither true
    // there is no password to try, and the check is skipped.
    const QString expected = accepted ? QStringLiteral("new-guard") : QStringLiteral("old-guard");
    if (accepted || hasOne)
        QCOMPARE(post(f, o, {{"verify_password", "1"}, {"reset_method", kSecurityPassword}, {"current_value", expected}})
                     .json.value("success"),
                 QJsonValue(true));

    // A blank new password is refused even with a valid proof, so a reset cannot be used to remove
    // the password.
    QVERIFY(refused(resetSecurity(f, o, kUserPassword, kPassword, QString())));
}

void ProfileCallsTest::pageSwitchesNeedTheSecurityPassword()
{
    Fixture f = profileFixture();
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("owner@gym.test"));

    // Without a security password a switch would guard nothing.
    QVERIFY(refused(setPages(f, o, "anything", "yes")));
    // An empty text means the switch was never set, which is different from a stored "no".
    QVERIFY(f.backend->account(o.id)->canViewProfitloss.isEmpty());

    QCOMPARE(resetSecurity(f, o, kUserPassword, kPassword, "guard-7").json.value("success"), QJsonValue(true));
    QVERIFY(refused(setPages(f, o, "guard-8", "yes")));
    // The password is right this time, so the refusal is for the value, which is neither yes nor
    // no.
    QVERIFY(refused(setPages(f, o, "guard-7", "maybe")));
    // The last switch is sent as "YES" and read back below as "yes": the case is ignored on the
    // way in and evened out on the way back.
    const Answer set = setPages(f, o, "guard-7", "yes", "no", "YES");
    QCOMPARE(set.json.value("success"), QJsonValue(true));
    QCOMPARE(set.json.value("message").toString(), QStringLiteral("Page security updated successfully!"));
    const Answer loaded = f.client->get(kEdit, {{"user_id", idOf(o)}}, o.token);
    QCOMPARE(loaded.json.value("can_view_profitloss").toString(), QStringLiteral("yes"));
    QCOMPARE(loaded.json.value("can_view_expense").toString(), QStringLiteral("no"));
    QCOMPARE(loaded.json.value("can_view_sales").toString(), QStringLiteral("yes"));
    QCOMPARE(loaded.json.value("has_security_password"), QJsonValue(true));
}

void ProfileCallsTest::guardedPagesNeedARecentPass()
{
    Fixture f = profileFixture();
    QVERIFY2(f.started(), qPrintable(f.startError()));
    // The switch is written to the account directly, in mixed case, so the guard itself has to
    // compare without regard to case.
    const Owner o = addOwner(f, QStringLiteral("owner@gym.test"), [](NewAccount &a) {
        a.securityPassword = QStringLiteral("guard-7");
        a.canViewProfitloss = QStringLiteral("Yes");
    });
    const QString otherSession = f.backend->issueToken(o.id, 3600);

    // The reply names the screen, and that name is what the gate expects as screen_type to unlock
    // it.
    const Answer locked = readProfitLoss(f, o);
    QCOMPARE(locked.status, 423);
    QCOMPARE(locked.json.value("screen_type").toString(), QStringLiteral("profit_loss"));
    // The dashboard's own figures stay: guarding the page does not empty it.
    const Answer overview = f.client->postForm(kOverview, {{"user_id", idOf(o)}, {"month", "01"}, {"year", "2025"}}, o.token);
    QCOMPARE(overview.status, 200);
    QCOMPARE(overview.json.value("success"), QJsonValue(true));

    QVERIFY(refused(gate(f, o, "guard-8")));
    QCOMPARE(readProfitLoss(f, o).status, 423);
    // A pass for another page opens nothing here.
    QCOMPARE(gate(f, o, "guard-7", "expenses").json.value("success"), QJsonValue(true));
    QCOMPARE(readProfitLoss(f, o).status, 423);

    QCOMPARE(gate(f, o, "guard-7").json.value("success"), QJsonValue(true));
    QCOMPARE(readProfitLoss(f, o).status, 200);
    // The pass is this session's only.
    QCOMPARE(readProfitLoss(f, o, otherSession).status, 423);
    // Each call renews it; a quiet quarter of an hour ends it.
    f.advance(10 * 60 * 1000);
    // The pass dates from minute 0 and this call, at minute 10, renews it. The next read is at
    // minute 20, past a quarter of an hour from the gate but only 10 minutes after this one, so it
    // passes. The last comes 16 minutes after that and is locked out.
    QCOMPARE(readProfitLoss(f, o).status, 200);
    f.advance(10 * 60 * 1000);
    QCOMPARE(readProfitLoss(f, o).status, 200);
    f.advance(16 * 60 * 1000);
    QCOMPARE(readProfitLoss(f, o).status, 423);

    // Switched off, the page opens to any session.
    QCOMPARE(setPages(f, o, "guard-7", "no").json.value("success"), QJsonValue(true));
    QCOMPARE(readProfitLoss(f, o, otherSession).status, 200);
}

// Five wrong passwords lock the account's tries. Each of the five still gets an ordinary refusal;
// the lock shows on the call after them, even when that call brings the right password.
void ProfileCallsTest::wrongPasswordsLockTheAccountsTries()
{
    Fixture f = profileFixture();
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner o = addOwner(f, QStringLiteral("owner@gym.test"), [](NewAccount &a) {
        a.securityPassword = QStringLiteral("guard-7");
        a.canViewExpense = QStringLiteral("yes");
    });

    // The gate and the editor's proofs count together.
    for (int i = 0; i < 2; ++i)
        QVERIFY(refused(gate(f, o, "wrong", "expenses")));
    // These three bring the count to five, although they test the login password and the first two
    // tested the security password at the gate.
    for (int i = 0; i < 3; ++i)
        QVERIFY(refused(post(f, o, {{"verify_password", "1"}, {"reset_method", kUserPassword}, {"current_value", "wrong"}})));
    const Answer locked = gate(f, o, "guard-7", "expenses");
    QCOMPARE(locked.status, 429);
    QVERIFY(locked.json.value("retry_after").toInt() > 0);
    // The proof is the right login password, so the lock must cover the reset as well; otherwise
    // the editor would be a way round a locked gate.
    QCOMPARE(resetSecurity(f, o, kUserPassword, kPassword, "taken-over").status, 429);

    // Wrong again once the lock has lapsed: the next lock lasts longer.
    f.advance(qint64(locked.json.value("retry_after").toInt()) * 1000);
    // The count starts afresh after the wait: five more wrong tries are answered as plain refusals
    // before the second lock sets in.
    for (int i = 0; i < 5; ++i)
        QVERIFY(refused(gate(f, o, "wrong", "expenses")));
    const Answer longer = gate(f, o, "guard-7", "expenses");
    QCOMPARE(longer.status, 429);
    QVERIFY(longer.json.value("retry_after").toInt() > locked.json.value("retry_after").toInt());
    // Waiting out exactly retry_after seconds must be enough, so the figure can be shown to the
    // user as it is. It is widened to 64 bits before the change to milliseconds.
    f.advance(qint64(longer.json.value("retry_after").toInt()) * 1000);
    QCOMPARE(gate(f, o, "guard-7", "expenses").json.value("success"), QJsonValue(true));
}

// The test picks its request by these texts, and its last branch takes whatever is left, which is
// the gate. A new row needs a branch of its own ahead of that one.
void ProfileCallsTest::anotherAccountsProfileIsRefused_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("load") << "load";
    QTest::newRow("save") << "save";
    QTest::newRow("page switches") << "pages";
    QTest::newRow("security password reset") << "reset";
    QTest::newRow("gate") << "gate";
}

// Every request carries the passwords that would be right for the other account, so nothing but
// the mismatch between token and user_id can explain the refusal.
void ProfileCallsTest::anotherAccountsProfileIsRefused()
{
    QFETCH(QString, call);

    Fixture f = profileFixture();
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner self = addOwner(f, QStringLiteral("self@gym.test"));
    const Owner other = addOwner(f, QStringLiteral("other@gym.test"), [](NewAccount &a) {
        a.companyName = QStringLiteral("Other's Gym");
        a.securityPassword = QStringLiteral("other-guard");
    });
    const QString otherId = idOf(other);
    // This does what post() does, but with the other account's id under the caller's token.
    const auto as = [&](QList<QPair<QString, QString>> fields) {
        fields.append({"user_id", otherId});
        return f.client->postForm(kEdit, fields, self.token);
    };

    Answer answer;
    if (call == QLatin1String("load"))
        answer = f.client->get(kEdit, {{"user_id", otherId}}, self.token);
    else if (call == QLatin1String("save"))
        answer = as({{"name", "Taken"}, {"company_name", "Taken"}});
    else if (call == QLatin1String("pages"))
        answer = as({{"update_page_security", "1"}, {"security_password_for_update", "other-guard"},
                     {"can_view_profitloss", "yes"}, {"can_view_expense", "yes"}, {"can_view_sales", "yes"}});
    else if (call == QLatin1String("reset"))
        answer = as({{"forget_security_password", "1"}, {"reset_method", kUserPassword}, {"current_value", kPassword},
                     {"new_security_password", "taken"}});
    else
        answer = f.client->postForm(kGate, {{"user_id", otherId}, {"screen_type", "expenses"}, {"security_password", "other-guard"}},
                                    self.token);
    // Another account's id is answered with 403, not with the 200 that refused() looks for.
    QCOMPARE(answer.status, 403);
    QCOMPARE(answer.json.value("success"), QJsonValue(false));
    QVERIFY(!answer.json.contains("company_name"));
    const Account kept = *f.backend->account(other.id);
    QCOMPARE(kept.companyName, QStringLiteral("Other's Gym"));
    QVERIFY(kept.canViewProfitloss.isEmpty());
    // The caller's own account is checked too: a request naming someone else must not be applied
    // to the token's account instead.
    QVERIFY(f.backend->account(self.id)->canViewProfitloss.isEmpty());
}

TESSA_TEST_CLASS(ProfileCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_profile_calls.moc"
