// The notification feed's six actions and the referral calls, over real
// HTTP: each acts on the signed-in account's own data only.

#include "backend_test_kit.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

// Drives the notification feed and the referral calls as signed-in accounts and checks the answers
// against what the accounts can then see. Each test starts its own Fixture, adds accounts that
// differ in address and phone, and seeds notifications straight into the record store where it
// needs them. The action under test goes over HTTP, and its effect is read back with further HTTP
// calls for the feed, the unread count or the referral history. Tests with a second account read
// that account back too, so an action that reaches too far shows up.
const QString kFeed = QStringLiteral("/institute/notification_get?action=");

// The default phone is the same on each call, so a test that adds a second account passes another
// number. referralFlow relies on the two numbers being different when it checks for self-referral.
Owner ownerWithPhone(Fixture &f, const QString &email, const QString &phone = QStringLiteral("9000000001"))
{
    return addOwner(f, email, [&](NewAccount &a) { a.phoneNumber = phone; });
}

// Two unread and one read notification; gives their ids, oldest first.
QList<qint64> seed(Fixture &f, const Owner &o)
{
    QList<qint64> ids;
    // Unread, read, unread: index 1 is the only read row. The expected counts in feedActions_data
    // are worked out from this pattern, so changing a flag here means changing them as well.
    const QJsonObject rows[] = {{{"message", "one"}, {"is_read", false}},
                                {{"message", "two"}, {"is_read", true}},
                                {{"message", "three"}, {"is_read", false}}};
    for (const QJsonObject &row : rows) {
        // Rows bypass the HTTP calls, so the seed does not depend on the actions being tested.
        // is_read goes in as a boolean, while feedActions expects a number back.
        ids.append(*f.backend->records().insert(o.id, QStringLiteral("notification"), row));
        // One second passes between rows, so they differ in age and "newest first" has a single
        // right answer.
        f.advance(1000);
    }
    return ids;
}

// A missing or non-array value becomes an empty array, so a refused call and an empty feed look
// alike here. Callers that expect rows compare sizes or ids.
QJsonArray feed(Fixture &f, const Owner &o)
{
    const Answer a = f.client->postForm(kFeed + "get_notifications", {{"user_id", QString::number(o.id)}}, o.token);
    return a.json.value("notifications").toArray();
}

// Keeps the order of the feed, so comparing the result with a list checks the sorting as well as
// the contents. toInteger() reads the id as 64 bits, without a detour through double.
QList<qint64> idsOf(const QJsonArray &items)
{
    QList<qint64> ids;
    for (const QJsonValue &v : items)
        ids.append(v.toObject().value("id").toInteger());
    return ids;
}

// The form is empty: the account is known from the token alone. A missing count reads as 0.
int unread(Fixture &f, const Owner &o)
{
    return f.client->postForm(QStringLiteral("/institute/get_unread_count1"), {}, o.token).json.value("unread_count").toInt();
}

// The referrer fields always belong to the account whose token is sent. Either email or phone may
// be empty, which lets a test check one of them alone.
Answer check(Fixture &f, const Owner &o, const QString &email, const QString &phone)
{
    return f.client->postForm(QStringLiteral("/institute/check_referral_exists"),
                              {{"email", email}, {"phone", phone}, {"referrer_email", o.email}, {"referrer_id", QString::number(o.id)}},
                              o.token);
}

// Referrer and token match here too; the case where they differ is built by hand in referralFlow.
Answer submit(Fixture &f, const Owner &o, const QString &name, const QString &phone, const QString &email)
{
    return f.client->postForm(QStringLiteral("/institute/submit_referral"),
                              {{"referrer_id", QString::number(o.id)}, {"referrer_email", o.email}, {"referrer_name", "Owner"},
                               {"referee_name", name}, {"referee_phone", phone}, {"referee_email", email}},
                              o.token);
}

}  // namespace

class NotificationCallsTest : public QObject {
    Q_OBJECT
private slots:
    void feedActions_data();
    void feedActions();
    void foreignNotificationsAreOutOfReach_data();
    void foreignNotificationsAreOutOfReach();
    void referralFlow();
};

// target and remaining are indexes into the list from seed(), which is oldest first, so the full
// feed, newest first, is {2, 1, 0}.
void NotificationCallsTest::feedActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("json");
    QTest::addColumn<int>("target");  // index of the seeded record the call names, -1: none
    QTest::addColumn<QList<int>>("remaining");  // seeded indexes left, newest first
    QTest::addColumn<int>("unreadAfter");

    QTest::newRow("load") << "get_notifications" << false << -1 << QList<int>{2, 1, 0} << 2;
    // Rows 0 and 2 start unread; marking 0 leaves one unread and removes nothing from the feed.
    QTest::newRow("mark one read") << "mark_read" << true << 0 << QList<int>{2, 1, 0} << 1;
    QTest::newRow("mark all read") << "mark_all_read" << false << -1 << QList<int>{2, 1, 0} << 0;
    // Row 2 is unread, so deleting it lowers the count from 2 to 1; the read row 1 and the unread
    // row 0 stay.
    QTest::newRow("delete one") << "delete_notification" << true << 2 << QList<int>{1, 0} << 1;
    QTest::newRow("delete all") << "delete_all" << true << -1 << QList<int>{} << 0;
    // Only row 1 is read. It goes, and the unread count stays at 2.
    QTest::newRow("delete read") << "delete_read" << true << -1 << QList<int>{2, 0} << 2;
}

// Runs once per data row with a new backend. Both accounts get the same seed, so an action applied
// without regard to the account would change the other feed too.
void NotificationCallsTest::feedActions()
{
    QFETCH(QString, action);
    QFETCH(bool, json);
    QFETCH(int, target);
    QFETCH(QList<int>, remaining);
    QFETCH(int, unreadAfter);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner owner = ownerWithPhone(f, "owner@example.in");
    const Owner other = ownerWithPhone(f, "other@example.in", "9000000002");
    const QList<qint64> ids = seed(f, owner);
    const QList<qint64> otherIds = seed(f, other);

    Answer a;
    if (json) {
        QJsonObject body;
        // A call that names one record sends its id and no user_id; a call on the whole feed sends
        // the account's id instead.
        if (target >= 0)
            body.insert("id", ids.at(target));
        else
            body.insert("user_id", owner.id);
        a = f.client->postJson(kFeed + action, body, owner.token);
    } else {
        a = f.client->postForm(kFeed + action, {{"user_id", QString::number(owner.id)}}, owner.token);
    }
    QCOMPARE(a.status, 200);
    QCOMPARE(a.json.value("success"), QJsonValue(true));

    const QJsonArray items = feed(f, owner);
    QList<qint64> expected;
    for (int index : remaining)
        expected.append(ids.at(index));
    QCOMPARE(idsOf(items), expected);
    for (const QJsonValue &v : items) {
        const QJsonObject item = v.toObject();
        // rawInteger works on JSON text, so the item is written out again to check how its id
        // appears as a number.
        QVERIFY(rawInteger(QJsonDocument(item).toJson(QJsonDocument::Compact), "id"));
        // QJsonValue compares types as well, so a true or false in the feed would fail here: only
        // the numbers 0 and 1 pass.
        QVERIFY(item.value("is_read") == QJsonValue(0) || item.value("is_read") == QJsonValue(1));
        QVERIFY(!item.value("created_at").toString().isEmpty());
    }
    QCOMPARE(unread(f, owner), unreadAfter);
    // The other account's feed is untouched.
    QCOMPARE(idsOf(feed(f, other)), (QList<qint64>{otherIds[2], otherIds[1], otherIds[0]}));
    QCOMPARE(unread(f, other), 2);
}

void NotificationCallsTest::foreignNotificationsAreOutOfReach_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("mark read") << "mark_read";
    QTest::newRow("delete") << "delete_notification";
}

void NotificationCallsTest::foreignNotificationsAreOutOfReach()
{
    QFETCH(QString, action);
    Fixture f;
    QVERIFY(f.started());
    const Owner owner = ownerWithPhone(f, "owner@example.in");
    const Owner other = ownerWithPhone(f, "other@example.in", "9000000002");
    const QList<qint64> otherIds = seed(f, other);

    const Answer a = f.client->postJson(kFeed + action, {{"id", otherIds[0]}}, owner.token);
    QCOMPARE(a.status, 404);
    QCOMPARE(a.json.value("success"), QJsonValue(false));
    // The two checks cover both actions: a delete that got through would change the size, and a
    // mark_read would lower the unread count, since record 0 is seeded unread.
    QCOMPARE(feed(f, other).size(), 3);
    QCOMPARE(unread(f, other), 2);

    // Another account's user_id is refused by the guard; without a token nothing happens.
    QCOMPARE(f.client->postJson(kFeed + "delete_all", {{"user_id", other.id}}, owner.token).status, 403);
    QCOMPARE(f.client->postJson(kFeed + action, {{"id", otherIds[0]}}).status, 401);
    QCOMPARE(feed(f, other).size(), 3);
    // The token is valid, so the 400 comes from the action's name and not from the sign-in.
    QCOMPARE(f.client->postJson(kFeed + "unknown", {}, owner.token).status, 400);
}

// One long scenario whose steps build on each other: the referral must be recorded before the
// duplicate check, the invitation and the history can find it.
void NotificationCallsTest::referralFlow()
{
    Fixture f;
    QVERIFY(f.started());
    const Owner owner = ownerWithPhone(f, "owner@example.in", "9000000001");
    const Owner other = ownerWithPhone(f, "other@example.in", "9000000002");

    // Pre-check: self by address or phone, a customer already, or fine.
    QCOMPARE(check(f, owner, "OWNER@example.in", "").json.value("self_referral"), QJsonValue(true));
    // Spaces in a phone number do not count: "90000 00001" matches the account's 9000000001. The
    // address in the check before this one matches despite its capitals.
    QCOMPARE(check(f, owner, "", "90000 00001").json.value("self_referral"), QJsonValue(true));
    QCOMPARE(check(f, owner, "other@example.in", "").json.value("exists"), QJsonValue(true));
    const Answer fresh = check(f, owner, "asha+gym@fit.studio", "9811122233");
    QCOMPARE(fresh.json.value("success"), QJsonValue(true));
    QCOMPARE(fresh.json.value("exists"), QJsonValue(false));

    // A "+" in the local part and a long last label are fine.
    const Answer made = submit(f, owner, "Asha Verma", "9811122233", "asha+gym@fit.studio");
    QCOMPARE(made.status, 200);
    QCOMPARE(made.json.value("success"), QJsonValue(true));
    QCOMPARE(check(f, other, "ASHA+gym@fit.studio", "").json.value("exists"), QJsonValue(true));
    // The phone is new and only the address repeats, so the address alone is enough for a 409,
    // even from a different referrer.
    QCOMPARE(submit(f, other, "Asha V", "9811122239", "asha+gym@fit.studio").status, 409);
    // The address is new here, so the refusal rests on the phone being the caller's own.
    QCOMPARE(submit(f, owner, "Self", "9000000001", "new@example.in").status, 400);
    QCOMPARE(submit(f, owner, "Bad", "9811122244", "not-an-address").status, 400);
    // Naming someone else as the referrer is refused.
    const Answer foreign = f.client->postForm(QStringLiteral("/institute/submit_referral"),
                                              {{"referrer_id", QString::number(other.id)}, {"referee_name", "X Y"},
                                               {"referee_phone", "9811122255"}, {"referee_email", "x@y.in"}},
                                              owner.token);
    QCOMPARE(foreign.status, 403);

    // The invitation goes to the recorded referral once, with the recorded name.
    const QJsonObject mail{{"referee_email", "asha+gym@fit.studio"}, {"referee_name", "Injected\r\nBcc: x@y.z"},
                           {"referrer_name", "Owner"}, {"referrer_email", owner.email}, {"referrer_id", QString::number(owner.id)}};
    const Answer sent = f.client->postJson(QStringLiteral("/institute/send_referral_email"), mail, owner.token);
    QCOMPARE(sent.status, 200);
    QCOMPARE(sent.json.value("success"), QJsonValue(true));
    const auto mails = f.backend->mails("asha+gym@fit.studio");
    QCOMPARE(mails.size(), 1);
    // The name in the mail must be the one stored by submit_referral. The request carries a
    // different name with a line break in it, and none of that may reach the body.
    QVERIFY(mails[0].body.contains("Asha Verma"));
    QVERIFY(!mails[0].body.contains("Injected"));
    QCOMPARE(f.client->postJson(QStringLiteral("/institute/send_referral_email"), mail, owner.token).status, 409);
    // Same request but for an address that has no referral: it gets 404 and no mail is sent.
    QJsonObject stranger = mail;
    stranger.insert("referee_email", "someone@else.in");
    QCOMPARE(f.client->postJson(QStringLiteral("/institute/send_referral_email"), stranger, owner.token).status, 404);
    QCOMPARE(f.backend->mails("someone@else.in").size(), 0);

    // History: the caller's own referrals only.
    const Answer history = f.client->postForm(QStringLiteral("/institute/get_referral_history"),
                                              {{"user_id", QString::number(owner.id)}, {"user_email", owner.email}}, owner.token);
    QCOMPARE(history.status, 200);
    const QJsonArray referrals = history.json.value("referrals").toArray();
    // The owner's two refused submissions left no record, so only the first one is listed.
    QCOMPARE(referrals.size(), 1);
    const QJsonObject r = referrals[0].toObject();
    QCOMPARE(r.value("referee_name").toString(), QStringLiteral("Asha Verma"));
    QCOMPARE(r.value("referee_email").toString(), QStringLiteral("asha+gym@fit.studio"));
    QCOMPARE(r.value("status").toString(), QStringLiteral("pending"));
    QVERIFY(r.value("created_at").toString().endsWith('Z'));
    // toString() gives an empty string for a missing, null or empty value, so each of these passes
    // for a pending referral.
    QCOMPARE(r.value("onboarddate").toString(), QString());
    const Answer otherHistory = f.client->postForm(QStringLiteral("/institute/get_referral_history"),
                                                   {{"user_id", QString::number(owner.id)}}, other.token);
    QCOMPARE(otherHistory.status, 403);
}

// The Q_OBJECT class lives in a .cpp file, so its moc output has to be included here, after the
// class definition.
TESSA_TEST_CLASS(NotificationCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_notification_calls.moc"
