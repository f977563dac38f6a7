// Storage, secrets and limits of the stand-in back end, and its demo seed.

#include "backend_test_kit.h"
#include "security/rate_limiter.h"
#include "security/secrets.h"
#include "store/business_categories.h"
#include "store/database.h"
#include "store/record_store.h"
#include "store/session_store.h"
#include "fresh_run.h"
#include "test_main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {
// A day in milliseconds, 86,400,000. The 64-bit type matters to the restore rows: 30 * kDay is
// 2,592,000,000, which no longer fits a 32-bit int.
constexpr qint64 kDay = 24LL * 3600 * 1000;
}

// Drives the secrets, the stores, the rate limiter and the demo seed through their own calls,
// checking both what is answered and what is left in the store. The class has no fields: a test
// that needs a back end builds its own Fixture, asks started() before touching it, and makes the
// accounts whose ids own its records, so the tests can run in any order. Time is the fixture's
// clock, moved by hand through `now` or advance(), so nothing waits. Qt Test runs the private
// slots by name and runs a slot once for each row of its `_data` partner.
class StoresTest : public QObject {
    Q_OBJECT
private slots:
    void passwordHashes();
    void categoryOfNoKindStops();
    void emailIsUniqueWhateverItsCase();
    void signInChecksThePassword();
    void recordsBelongToTheirOwner();
    void textsAddedTogether();
    void valueTextsReadByTheStore();
    void listsReadAsStored();
    void recordRestoreWindow_data();
    void recordRestoreWindow();
    void rateLimiterSlidingWindow();
    void storeSurvivesRestart();
    void demoSeedShowsPasswordOnce();
};

// Hashes one password twice and checks each hash against right, wrong and empty input. The two
// hashes must differ and yet both verify, which holds only if verifying takes the salt from the
// hash text it is given.
void StoresTest::passwordHashes()
{
    QVERIFY(secrets::initialise());
    // The cheapest cost keeps the test quick; the checks below are on the hash's form and on
    // matching, not on how long hashing takes.
    const auto first = secrets::hashPassword(kPassword, secrets::HashCost::Fastest);
    const auto second = secrets::hashPassword(kPassword, secrets::HashCost::Fastest);
    QVERIFY(first && second);
    // The prefix names the algorithm inside the stored text, so a change of algorithm shows here.
    QVERIFY(first->startsWith(QLatin1String("$argon2id$")));
    QVERIFY(!first->contains(kPassword));
    QVERIFY2(*first != *second, "each hash has its own salt");
    QVERIFY(secrets::verifyPassword(*first, kPassword));
    QVERIFY(secrets::verifyPassword(*second, kPassword));
    QVERIFY(!secrets::verifyPassword(*first, kPassword + QLatin1Char('x')));
    QVERIFY(!secrets::verifyPassword(*first, QString()));
    // An empty stored hash matches no password, not even the right one.
    QVERIFY(!secrets::verifyPassword(QString(), kPassword));
}

// A value that is none of the kinds is never stored or answered as a
// category (an empty one would read as no business): the stand-in stops,
// saying why. Asked in a copy of this test program, which is to end so.
void StoresTest::categoryOfNoKindStops()
{
    // This branch runs in the child process alone and has to come first: without it the child
    // would go on to start a child of its own. QFAIL is reached only if of() returns, and then the
    // child ends as a failed test and not as a crash, which the parent tells apart by the exit
    // status.
    if (qEnvironmentVariableIsSet("TESSA_CATEGORY_CHILD")) {
        const QLatin1String spelt = BusinessCategories::of(Business(qEnvironmentVariableIntValue("TESSA_CATEGORY_CHILD")));
        QFAIL(qPrintable(QStringLiteral("a kind that is none was spelt \"%1\"").arg(spelt)));
    }
    // The test and the slot are named as strings, so renaming either means changing them here too.
    // The value handed over is the number of kinds plus 3: with four kinds that is 7, the number
    // the message is searched for below. Adding a kind would make it 8, and the expected text has
    // to follow.
    const FreshRun run = runAgainAlone(QStringLiteral("StoresTest"), QStringLiteral("categoryOfNoKindStops"),
                                       QStringLiteral("TESSA_CATEGORY_CHILD"), QString::number(BusinessCategories::all.size() + 3));
    QVERIFY(run.finished);
    const QByteArray &said = run.said;
    // Stopping has to be an abnormal end; a child that exits by itself, with whatever code, does
    // not pass.
    QCOMPARE(run.exitStatus, QProcess::CrashExit);
    QVERIFY2(said.contains("A business kind that is none of the kinds: 7"), said.constData());
}

// Adds one address in two spellings. The second is refused with -1, a lookup in a third spelling
// finds the first account, and the address is read back in lower case, so comparing without case
// rests on the stored form as well as on the lookup.
void StoresTest::emailIsUniqueWhateverItsCase()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = f.addAccount(QStringLiteral("Owner@Gym.test"));
    QVERIFY(id > 0);
    QCOMPARE(f.addAccount(QStringLiteral("owner@GYM.TEST")), qint64(-1));
    QCOMPARE(f.backend->accountByEmail(QStringLiteral("OWNER@gym.test"))->id, id);
    QCOMPARE(f.backend->account(id)->email, QStringLiteral("owner@gym.test"));
}

// Signs in through the account store directly, without a request. The address is matched whatever
// its case, while the password has to match exactly and an empty one is refused.
void StoresTest::signInChecksThePassword()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 id = f.addAccount(QStringLiteral("owner@gym.test"));
    const AccountStore &accounts = f.backend->accounts();
    const auto right = accounts.signIn(QStringLiteral("Owner@GYM.test"), kPassword);
    QVERIFY(right);
    // The account handed back has to be the one added, not merely some account.
    QCOMPARE(right->id, id);
    QVERIFY(!accounts.signIn(QStringLiteral("owner@gym.test"), kPassword + QLatin1Char('x')));
    QVERIFY(!accounts.signIn(QStringLiteral("owner@gym.test"), QString()));
    // An unknown address is checked against a hash of its own, which no password passes.
    for (const QString &password : {kPassword, QString(), QStringLiteral("x")})
        QVERIFY(!accounts.signIn(QStringLiteral("nobody@gym.test"), password));
}

// Many texts added by one statement are stored byte for byte as each added
// alone would be, in their order, and read by the store's JSON functions.
void StoresTest::textsAddedTogether()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 owner = f.addAccount(QStringLiteral("owner@gym.test"));
    RecordStore &records = f.backend->records();
    QList<QByteArray> texts;
    // Each object tries one thing the joined statement could spoil: quotes and backslashes,
    // characters beyond ASCII, control characters, nested containers with a null, a long text and
    // an empty object. The long one holds 6,000 characters that JSON writes as two each, so its
    // text is over 12,000 bytes before it is escaped again for the statement.
    for (const QJsonObject &data : {QJsonObject{{"member_name", "Asha"}, {"remaining_balance", "0.00"}},
                                    QJsonObject{{"member_name", "Ravi \"RK\" Kumar"}, {"note", "C:\\gym\\a.png"}},
                                    QJsonObject{{"member_name", QStringLiteral("Şevval Öztürk 🏋")}, {"due_date", "2026-12-01"}},
                                    QJsonObject{{"member_name", QStringLiteral("tab\there, line\nend, \u0001")}, {"fee", 1500}},
                                    QJsonObject{{"list", QJsonArray{1, "two", QJsonObject{{"three", true}}}}, {"none", QJsonValue::Null}},
                                    // Escaped, it takes twice its room: more than made ahead for it.
                                    QJsonObject{{"quotes", QString(3000, QLatin1Char('"')) + QString(3000, QLatin1Char('\\'))}},
                                    QJsonObject{}})
        texts.append(QJsonDocument(data).toJson(QJsonDocument::Compact));
    // All seven texts go in by one call under one kind, then one call each under another kind, so
    // the two lists can be compared place by place.
    QVERIFY(records.insertTexts(owner, QStringLiteral("together"), texts));
    for (const QByteArray &text : texts)
        QVERIFY(records.insertText(owner, QStringLiteral("alone"), text));
    const QList<Record> together = records.list(owner, QStringLiteral("together"));
    const QList<Record> alone = records.list(owner, QStringLiteral("alone"));
    QCOMPARE(together.size(), texts.size());
    QCOMPARE(alone.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QCOMPARE(together[i].text, texts[i]);
        QCOMPARE(together[i].text, alone[i].text);
        // Ids rise by exactly one within a call. Code that works out ids from the first or last
        // one of a batch depends on there being no gap and no reordering.
        if (i > 0)
            QCOMPARE(together[i].id, together[i - 1].id + 1);
    }
    // Stored as text, as the store's own reading of a value needs.
    QCOMPARE(records.texts(owner, QStringLiteral("together"), {QStringLiteral("member_name")}).at(1).first(),
             QStringLiteral("Ravi \"RK\" Kumar"));
    // An empty list counts as success and adds nothing; the size below is still that of the first
    // call.
    QVERIFY(records.insertTexts(owner, QStringLiteral("together"), {}));
    QCOMPARE(records.list(owner, QStringLiteral("together")).size(), texts.size());
    // The records added handed back as stored, each as reading it back gives
    // it, after records of other kinds and one deleted took ids of their own.
    QVERIFY(records.insertText(owner, QStringLiteral("other"), texts[0]));
    // This record takes an id under the very kind used next and is then deleted. The list read
    // later leaves it out, so it holds seven records and not eight, and handed ids that were
    // counted from the wrong start would not match.
    const std::optional<qint64> dropped = records.insertText(owner, QStringLiteral("handed"), texts[1]);
    QVERIFY(dropped && records.softDelete(owner, *dropped));
    QList<Record> handed;
    // The last argument is filled with the records as added, which saves the caller a second
    // reading. The loop below holds every field of them against what list() reads, so a field
    // added to Record wants a line there.
    QVERIFY(records.insertTexts(owner, QStringLiteral("handed"), texts, &handed));
    const QList<Record> stored = records.list(owner, QStringLiteral("handed"));
    QCOMPARE(handed.size(), texts.size());
    QCOMPARE(stored.size(), texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QCOMPARE(handed[i].id, stored[i].id);
        QCOMPARE(handed[i].ownerId, owner);
        QCOMPARE(handed[i].kind, QStringLiteral("handed"));
        QCOMPARE(handed[i].text, stored[i].text);
        QCOMPARE(handed[i].data.object(), stored[i].data.object());
        QCOMPARE(handed[i].createdAtMs, stored[i].createdAtMs);
        QCOMPARE(handed[i].updatedAtMs, stored[i].updatedAtMs);
        QVERIFY(!handed[i].deletedAtMs.has_value());
    }
}

// A value of every record read by the store as the text it is stored as:
// what reading each record's text gives (a number, a text with its escapes
// as stored, null, a container, the first of a key given twice, none where
// it is missing or only further down), of the owner's kind alone, deleted
// records read only when asked for, in no order of their own.
void StoresTest::valueTextsReadByTheStore()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 owner = f.addAccount(QStringLiteral("owner@gym.test"));
    const qint64 other = f.addAccount(QStringLiteral("other@gym.test"));
    RecordStore &records = f.backend->records();
    const QString kind = QStringLiteral("gym_fee_due");
    // The key also turns up where it must not be taken: inside a nested object, as a value
    // ("x":"member_id") and twice in one object. Of the fourth text the answer is the outer null,
    // not the inner 5.
    const QList<QByteArray> texts{
        R"({"member_id":12,"x":1})", R"({"member_id":"34"})", R"({"member_id":"1\u0032 \"q\" \\"})",
        R"({"a":{"member_id":5},"member_id":null})", R"({"member_id":{"b":[1,"]"]},"c":2})", R"({"x":"member_id"})",
        R"({"member_id":7,"member_id":8})", "{\"member_id\":\"\xc5\x9e 9\"}", R"({"member_id":-3.5e1})", R"({})",
    };
    QList<qint64> ids;
    for (const QByteArray &text : texts)
        ids.append(records.insertText(owner, kind, text).value_or(0));
    // Neither this value 1 nor the 2 of the next line may be read: one belongs to another owner,
    // the other to another kind.
    QVERIFY(records.insertText(other, kind, R"({"member_id":1})"));
    QVERIFY(records.insertText(owner, QStringLiteral("gym_member"), R"({"member_id":2})"));
    // Deletes the record holding "34", so reading All gives ten values and reading Live gives
    // nine.
    QVERIFY(records.softDelete(owner, ids[1]));
    for (const RecordStore::Which which : {RecordStore::Which::All, RecordStore::Which::Live}) {
        QList<QByteArray> read;
        // The callback gets a view, which owns no bytes, so each text is copied before it is kept.
        records.forEachValueText(owner, kind, QStringLiteral("member_id"), [&read](QByteArrayView text) { read.append(text.toByteArray()); }, which);
        QList<QByteArray> want;
        for (qsizetype i = 0; i < texts.size(); ++i)
            if (which == RecordStore::Which::All || i != 1)
                want.append(RecordData::fromText(texts[i]).valueTexts({"member_id"}).first());
        // In no order of their own: compared sorted (a missing value is empty either way).
        for (QByteArray &text : want)
            text = text.isNull() ? QByteArray("") : QByteArray(text.constData(), text.size());
        // Sorting both sides leaves the order out of the comparison but still counts repeats, so a
        // value read twice or left out shows.
        std::sort(read.begin(), read.end());
        std::sort(want.begin(), want.end());
        QCOMPARE(read, want);
    }
}

// Lists and months are read through SQLite's own calls, one record at a time:
// each as reading it alone gives it, a list read inside another's reading
// whole, and a reading stopped half way read again from its start.
void StoresTest::listsReadAsStored()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 owner = f.addAccount(QStringLiteral("owner@gym.test"));
    const qint64 other = f.addAccount(QStringLiteral("other@gym.test"));
    RecordStore &records = f.backend->records();
    const QString kind = QStringLiteral("sale");
    QList<qint64> ids;
    for (const QJsonObject &data : {QJsonObject{{"sale_date", "2026-03-01"}, {"name", QStringLiteral("Şevval 🏋 \"x\"")}},
                                    QJsonObject{{"sale_date", "2026-03-31"}, {"name", "tab\there\n\u0001"}, {"n", 1.5}},
                                    QJsonObject{{"sale_date", "2026-04-01"}, {"list", QJsonArray{1, "two"}}},
                                    QJsonObject{}}) {
        const std::optional<qint64> id = records.insert(owner, kind, data);
        QVERIFY(id);
        ids.append(*id);
        *f.now += 1000;
    }
    QVERIFY(records.insert(other, kind, {{"sale_date", "2026-03-02"}}));
    // The clock has moved on a second after each insert, so this edit falls later than the
    // record's creation and the two times can be told apart below. The deletion that follows
    // happens at the same clock reading, which is why deletedAtMs is later compared with the clock
    // itself.
    QVERIFY(records.update(owner, ids[1], {{"sale_date", "2026-03-31"}, {"name", "changed"}}));
    QVERIFY(records.softDelete(owner, ids[2]));

    // Holds a record read in a list or a month against the same record read by its id. It asks for
    // All because the full list includes the deleted one, which a plain get() would not find. A
    // failing QVERIFY or QCOMPARE returns from this lambda only: the test is marked failed, but
    // the loop calling it goes on.
    const auto sameAsAlone = [&](const Record &r) {
        const std::optional<Record> alone = records.get(owner, r.id, RecordStore::Which::All);
        QVERIFY(alone);
        QCOMPARE(r.ownerId, owner);
        QCOMPARE(r.kind, kind);
        QCOMPARE(r.text, alone->text);
        QCOMPARE(r.data.object(), alone->data.object());
        QCOMPARE(r.createdAtMs, alone->createdAtMs);
        QCOMPARE(r.updatedAtMs, alone->updatedAtMs);
        QCOMPARE(r.deletedAtMs, alone->deletedAtMs);
    };
    const QList<Record> all = records.list(owner, kind, RecordStore::Which::All);
    QCOMPARE(all.size(), 4);
    for (const Record &r : all)
        sameAsAlone(r);
    QVERIFY(all[1].updatedAtMs > all[1].createdAtMs);
    QCOMPARE(all[2].deletedAtMs, std::optional<qint64>(*f.now));
    QCOMPARE(records.list(owner, kind).size(), 3);
    QCOMPARE(records.list(owner, kind, RecordStore::Which::Deleted).size(), 1);

    // Read inside the reading of the same list: each inner reading whole.
    QList<qint64> outer;
    int inner = 0;
    // The outer reading passes three live records, and each step lists the same three again, so
    // the inner count is 3 * 3 = 9. A reading shared between the two would lose its place: the
    // outer ids would be cut short or the count would differ. Returning true asks for the next
    // record.
    records.forEach(owner, kind, [&](Record &&r) {
        outer.append(r.id);
        inner += int(records.list(owner, kind).size());
        return true;
    });
    QCOMPARE(outer, (QList<qint64>{ids[0], ids[1], ids[3]}));
    QCOMPARE(inner, 9);
    // Stopped at its first record, then read again from the start; later ids only.
    records.forEach(owner, kind, [&](Record &&) { return false; });
    QCOMPARE(records.list(owner, kind).first().id, ids[0]);
    QList<qint64> later;
    // The last argument is an id to start after, itself left out: past ids[1] come ids[2] and
    // ids[3]. ids[2] is deleted and appears only because All is asked for.
    records.forEach(owner, kind, [&](Record &&r) { later.append(r.id); return true; }, RecordStore::Which::All, ids[1]);
    QCOMPARE(later, (QList<qint64>{ids[2], ids[3]}));

    // A month: its live records of the owner, as read alone.
    const QList<Record> march = records.listInMonth(owner, kind, QStringLiteral("sale_date"), 2026, 3);
    // The first and the last day of March both count. The other owner's record of 2 March does
    // not.
    QCOMPARE(march.size(), 2);
    for (const Record &r : march)
        sameAsAlone(r);
    QCOMPARE(march[1].data.value("name").toString(), QStringLiteral("changed"));
    // The one April record was deleted above, so the month is empty though its date still matches.
    QVERIFY(records.listInMonth(owner, kind, QStringLiteral("sale_date"), 2026, 4).isEmpty());
    // A kind the statement cannot name as it is: bound, read without an index.
    const QString unplain = QStringLiteral("sale's");
    QVERIFY(records.insert(owner, unplain, {{"sale_date", "2026-03-05"}, {"name", "bound"}}));
    const QList<Record> bound = records.listInMonth(owner, unplain, QStringLiteral("sale_date"), 2026, 3);
    QCOMPARE(bound.size(), 1);
    QCOMPARE(bound.first().kind, unplain);
    QCOMPARE(bound.first().data.value("name").toString(), QStringLiteral("bound"));
}

// Two owners with records of the same kind. An id alone opens nothing: each call names the owner
// too, and a refused call answers with nothing or false and changes nothing. The second half
// follows one record through edit, deletion and the bin.
void StoresTest::recordsBelongToTheirOwner()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 alice = f.addAccount(QStringLiteral("alice@gym.test"));
    const qint64 bob = f.addAccount(QStringLiteral("bob@gym.test"));
    RecordStore &records = f.backend->records();

    const auto member = records.insert(alice, QStringLiteral("member"), {{"name", "Ravi"}, {"fee_paise", 150000}});
    const auto receipt = records.insert(alice, QStringLiteral("receipt"), {{"no", 1}});
    const auto bobs = records.insert(bob, QStringLiteral("member"), {{"name", "Sita"}});
    QVERIFY(member && receipt && bobs);

    QCOMPARE(records.get(alice, *member)->data.value("fee_paise").toInteger(), 150000);
    QCOMPARE(records.list(alice, QStringLiteral("member")).size(), 1);
    QCOMPARE(records.list(alice, QStringLiteral("member")).first().data.value("name"), QJsonValue("Ravi"));

    // Bob reaches none of Alice's records, by any operation.
    QVERIFY(!records.get(bob, *member));
    QVERIFY(!records.update(bob, *member, {{"name", "changed"}}));
    QVERIFY(!records.softDelete(bob, *member));
    // Read again as Alice, to show that Bob's refused calls left the record as it was and still
    // live.
    QCOMPARE(records.get(alice, *member)->data.value("name"), QJsonValue("Ravi"));

    QVERIFY(records.update(alice, *member, {{"name", "Ravi K"}}));
    QVERIFY(records.softDelete(alice, *member));
    // Deleting twice is refused the second time. A deleted record can be neither read by default
    // nor edited, so the bin below still shows "Ravi K" and not "ghost".
    QVERIFY(!records.softDelete(alice, *member));
    QVERIFY(!records.get(alice, *member));
    QVERIFY(!records.update(alice, *member, {{"name", "ghost"}}));
    QVERIFY(records.list(alice, QStringLiteral("member")).isEmpty());
    const QList<Record> bin = records.list(alice, QStringLiteral("member"), RecordStore::Which::Deleted);
    QCOMPARE(bin.size(), 1);
    QCOMPARE(bin.first().data.value("name"), QJsonValue("Ravi K"));
    QCOMPARE(bin.first().deletedAtMs.value_or(0), *f.now);
    // The clock has not moved since the deletion, so the restore is refused for the owner and not
    // for the time.
    QVERIFY(!records.restore(bob, *member));
    QCOMPARE(records.list(bob, QStringLiteral("member")).size(), 1);
}

// Rows on both sides of the limit. The window is open at its far end: one millisecond short of 30
// days can still be restored, exactly 30 days cannot.
void StoresTest::recordRestoreWindow_data()
{
    QTest::addColumn<qint64>("deletedAgoMs");
    QTest::addColumn<bool>("restorable");

    QTest::newRow("a day") << kDay << true;
    QTest::newRow("one millisecond short of 30 days") << 30 * kDay - 1 << true;
    QTest::newRow("30 days") << 30 * kDay << false;
    QTest::newRow("a year") << 365 * kDay << false;
}

// Deletes one of two records, moves the clock by the row's age and tries to restore. Restoring and
// purging have to agree on the limit: what restore() refuses for age is what purgeExpired()
// removes.
void StoresTest::recordRestoreWindow()
{
    QFETCH(qint64, deletedAgoMs);
    QFETCH(bool, restorable);

    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const qint64 owner = f.addAccount(QStringLiteral("owner@gym.test"));
    RecordStore &records = f.backend->records();
    const auto id = records.insert(owner, QStringLiteral("member"), {{"name", "Ravi"}});
    const auto kept = records.insert(owner, QStringLiteral("member"), {{"name", "Kept"}});
    QVERIFY(id && kept);
    QVERIFY(records.softDelete(owner, *id));

    // The clock is moved after the deletion, so the age counted is the row's value exactly.
    f.advance(deletedAgoMs);
    QCOMPARE(records.restore(owner, *id), restorable);
    QCOMPARE(bool(records.get(owner, *id)), restorable);
    if (!restorable) {
        // The purge reports how many records it removed, and the record is then gone even when All
        // is asked for. Until the purge it is merely hidden and past restoring.
        QCOMPARE(records.purgeExpired(), 1);
        QVERIFY(!records.get(owner, *id, RecordStore::Which::All));
    }
    // Nothing is left to purge in either case: the record was restored, or the purge above took
    // it. The record never deleted stays, however long it has been in the store.
    QCOMPARE(records.purgeExpired(), 0);
    QVERIFY(records.get(owner, *kept));
}

// Walks a limit of two hits in ten seconds along a clock set by hand. hit() gives 0 for a hit let
// through, otherwise the whole seconds to wait, and each key is counted by itself.
void StoresTest::rateLimiterSlidingWindow()
{
    qint64 now = 0;
    // The clock is a lambda that reads `now` by reference, so setting the variable moves the
    // limiter's time.
    RateLimiter limiter({2, 10}, [&now] { return now; });
    const QString a = QStringLiteral("10.0.0.1");
    const QString b = QStringLiteral("10.0.0.2");

    QCOMPARE(limiter.hit(a), 0);
    now = 5000;
    QCOMPARE(limiter.hit(a), 0);
    now = 6000;
    QCOMPARE(limiter.hit(a), 4);  // the hit at 0 leaves at 10 s
    QCOMPARE(limiter.hit(b), 0);  // one client's limit is not another's
    now = 10'000;
    // The hit at 0 is exactly ten seconds old and no longer counts. This also shows that the
    // refused hit at 6 s was not recorded: with it, those at 5 s and 6 s would fill the limit.
    QCOMPARE(limiter.hit(a), 0);
    now = 10'500;
    QCOMPARE(limiter.hit(a), 5);  // the hit at 5 s leaves at 15 s: 4.5 s, rounded up
    now = 15'000;
    // The hit at 5 s has left and the one at 10 s remains, so there is room for one more.
    QCOMPARE(limiter.hit(a), 0);

    // A limit of 0 means no limit, not that every hit is refused.
    RateLimiter off({0, 10}, [&now] { return now; });
    for (int i = 0; i < 100; ++i)
        QCOMPARE(off.hit(a), 0);
}

// Writes through one back end, lets it go, and opens a second on the same file. Account, record,
// token and password all have to work from what the file holds.
void StoresTest::storeSurvivesRestart()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder "nested" does not exist yet, so opening the store has to create it.
    const QString file = dir.filePath(QStringLiteral("nested/store.sqlite"));
    qint64 id = 0;
    QString token;
    {
        // The inner block ends the first back end before the second opens the file. Only the path,
        // the id and the token are carried across.
        Fixture f([&](BackendConfig &c) { c.databasePath = file; });
        QVERIFY2(f.started(), qPrintable(f.startError()));
        id = f.addAccount(QStringLiteral("owner@gym.test"));
        token = f.backend->issueToken(id);
        QVERIFY(f.backend->records().insert(id, QStringLiteral("note"), {{"text", "hello"}}));
    }
    Fixture again([&](BackendConfig &c) { c.databasePath = file; });
    QVERIFY2(again.started(), qPrintable(again.startError()));
    // Opening an existing file has to leave it at the current schema version; a new version means
    // changing this number.
    QCOMPARE(again.backend->database().schemaVersion(), 5);
    QCOMPARE(again.backend->accountByEmail(QStringLiteral("owner@gym.test"))->id, id);
    QCOMPARE(again.backend->records().list(id, QStringLiteral("note")).size(), 1);
    // The token was issued before the restart and is sent to the new back end, which has to accept
    // it without a fresh sign-in.
    const Answer answer = again.client->postForm(QStringLiteral("/institute/get_user_data1"),
                                                 {{"user_id", QString::number(id)}}, token);
    QCOMPARE(answer.status, 200);
    QCOMPARE(again.client->loginFresh(QStringLiteral("owner@gym.test"), kPassword).json.value("success"),
             QJsonValue(true));
}

// Starts the demo twice on one file. The first start makes the accounts and prints their password;
// the second finds them there and prints no password, so whoever runs it has to keep the first
// output.
void StoresTest::demoSeedShowsPasswordOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("demo.sqlite"));
    const auto demo = [&](BackendConfig &c) {
        c.databasePath = file;
        c.demo = true;
    };
    // Takes the last word of a line that mentions a password and ends in a colon, a space and that
    // word. Rewording the printed line can break this match.
    const QRegularExpression passwordLine(QStringLiteral("password.*: (\\S+)$"));

    // Declared outside the block, since the second run's output is searched for it.
    QString password;
    {
        Fixture first(demo);
        QVERIFY2(first.started(), qPrintable(first.startError()));
        for (const QString &line : *first.printed) {
            const auto match = passwordLine.match(line);
            if (match.hasMatch())
                password = match.captured(1);
        }
        // An empty password, meaning that no line matched, fails here with the whole output shown.
        QVERIFY2(password.size() >= 8, qPrintable(first.printed->join(QLatin1Char('\n'))));

        const QStringList kinds{"gym", "hotel", "institute", "library"};
        // One printed password opens all four accounts, one for each category, and the category in
        // the sign-in answer has to be that of the account.
        for (const QString &kind : kinds) {
            const QString email = kind + QStringLiteral("@demo.tessarivolund.test");
            const auto account = first.backend->accountByEmail(email);
            QVERIFY2(account, qPrintable(email));
            QCOMPARE(account->category, kind);
            QVERIFY(account->canSignIn());
            QVERIFY(!account->companyName.isEmpty());
            QVERIFY(!account->gstNumber.isEmpty());
            const Answer login = first.client->loginFresh(email, password);
            QCOMPARE(login.json.value("success"), QJsonValue(true));
            QCOMPARE(login.json.value("user").toObject().value("category"), QJsonValue(kind));
        }

        // Only a hash is stored.
        QSqlQuery query(first.backend->database().handle());
        // Reads the column directly, past the account store. The query is declared inside the
        // block and after the back end, so it is destroyed before the database it reads from.
        QVERIFY(query.exec(QStringLiteral("SELECT password_hash FROM accounts")));
        while (query.next())
            QVERIFY(!query.value(0).toString().contains(password));
    }

    // The same configuration and file as the first run, with demo still on: the seed itself has to
    // notice the accounts.
    Fixture second(demo);
    QVERIFY2(second.started(), qPrintable(second.startError()));
    const QString said = second.printed->join(QLatin1Char('\n'));
    QVERIFY2(said.contains(QLatin1String("exist")), qPrintable(said));
    QVERIFY(!said.contains(password));
    // Still four accounts, so the second start added none.
    QCOMPARE(second.backend->accounts().count(), 4);
}

TESSA_TEST_CLASS(StoresTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_stores.moc"
