// The deleted-records bins of the four businesses over real HTTP: every
// tab of every bin lists the account's records deleted within 30 days and
// restores one (a table of all of them), another account's are neither
// listed nor restored, no restore without a usable id, an expense only from
// its own table, a restored record back in its own list, and the demo
// accounts' bins.

#include "backend_test_kit.h"
#include "handlers/deleted_data.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QJsonArray>
#include <QTest>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

using Fields = QList<QPair<QString, QString>>;

Fields identity(const Owner &o)
{
    return {{"user_id", QString::number(o.id)}, {"user_email", o.email}};
}

Answer listOf(Fixture &f, const Owner &o, const QString &path, const DeletedData::Tab &t)
{
    Fields fields = identity(o);
    fields.append({"action", t.listAction});
    return f.client->postForm(path, fields, o.token);
}

Answer restoreOf(Fixture &f, const Owner &o, const QString &path, const DeletedData::Tab &t, const QString &id,
                 const QString &table = QStringLiteral("expenses"))
{
    Fields fields{{t.idField, id}};
    if (t.kind == QLatin1String("expense"))
        fields.append({"expense_table", table});
    fields.append(identity(o));
    fields.append({"action", t.restoreAction});
    return f.client->postForm(path, fields, o.token);
}

qint64 deletedRecord(Fixture &f, const Owner &o, const QString &kind, const QJsonObject &data)
{
    const std::optional<qint64> id = f.backend->records().insert(o.id, kind, data);
    if (!id || !f.backend->records().softDelete(o.id, *id))
        return 0;
    return *id;
}

} // namespace

class DeletedDataCallsTest : public QObject {
    Q_OBJECT
private slots:
    void everyTab_data();
    void everyTab();
    void anotherAccountsNeitherListedNorRestored_data();
    void anotherAccountsNeitherListedNorRestored();
    void restoreNeedsAUsableId_data();
    void restoreNeedsAUsableId();
    void expenseOnlyFromItsTable();
    void pastTheWindowGone();
    void restoredBackInItsOwnList();
    void guarded();
    void demoBinsHoldSeveralKinds();
};

void DeletedDataCallsTest::everyTab_data()
{
    QTest::addColumn<int>("bin");
    QTest::addColumn<int>("tab");
    for (int b = 0; b < DeletedData::bins().size(); ++b)
        for (int t = 0; t < DeletedData::bins()[b].tabs.size(); ++t)
            QTest::addRow("%s %s", qPrintable(DeletedData::bins()[b].path.section('/', -1)),
                          qPrintable(DeletedData::bins()[b].tabs[t].listAction))
                << b << t;
}

// Listed with its id, its days and the names its card reads; restored once;
// gone from the bin and live again.
void DeletedDataCallsTest::everyTab()
{
    QFETCH(int, bin);
    QFETCH(int, tab);
    const DeletedData::Bin &b = DeletedData::bins()[bin];
    const DeletedData::Tab &t = b.tabs[tab];
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    const qint64 live = *f.backend->records().insert(me.id, t.kind, {{"label", "still here"}});
    const qint64 id = deletedRecord(f, me, t.kind, {{"label", "deleted one"}});
    QVERIFY(id > 0);

    const Answer listed = listOf(f, me, b.path, t);
    QCOMPARE(listed.status, 200);
    QCOMPARE(listed.json.value("success"), QJsonValue(true));
    const QJsonArray records = listed.json.value(t.answerKey).toArray();
    QCOMPARE(records.size(), 1); // the live record is not in the bin
    const QJsonObject record = records[0].toObject();
    QCOMPARE(record.value("id").toInteger(), id);
    QCOMPARE(record.value("label").toString(), QString("deleted one"));
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QDateTime deleted = QDateTime::fromString(record.value("delete_date").toString(), format);
    const QDateTime permanent = QDateTime::fromString(record.value("permanent_delete_date").toString(), format);
    QVERIFY(deleted.isValid());
    // 30 days later (an hour either way where the clocks change).
    QVERIFY(qAbs(deleted.msecsTo(permanent) - RecordStore::kRestoreWindowMs) <= 3600 * 1000);
    for (auto it = t.fixed.begin(); it != t.fixed.end(); ++it)
        QCOMPARE(record.value(it.key()), it.value());

    const Answer back = restoreOf(f, me, b.path, t, QString::number(id));
    QCOMPARE(back.status, 200);
    QCOMPARE(back.json.value("success"), QJsonValue(true));
    QVERIFY(f.backend->records().get(me.id, id).has_value());
    QVERIFY(f.backend->records().get(me.id, live).has_value());
    QVERIFY(listOf(f, me, b.path, t).json.value(t.answerKey).toArray().isEmpty());
    QCOMPARE(restoreOf(f, me, b.path, t, QString::number(id)).status, 404); // once only
}

void DeletedDataCallsTest::anotherAccountsNeitherListedNorRestored_data()
{
    everyTab_data();
}

void DeletedDataCallsTest::anotherAccountsNeitherListedNorRestored()
{
    QFETCH(int, bin);
    QFETCH(int, tab);
    const DeletedData::Bin &b = DeletedData::bins()[bin];
    const DeletedData::Tab &t = b.tabs[tab];
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    const Owner other = addOwner(f, "other@bin.test");
    const qint64 theirs = deletedRecord(f, other, t.kind, {{"label", "theirs"}});
    QVERIFY(theirs > 0);

    const Answer listed = listOf(f, me, b.path, t);
    QCOMPARE(listed.status, 200);
    QVERIFY(listed.json.value(t.answerKey).toArray().isEmpty());
    QCOMPARE(restoreOf(f, me, b.path, t, QString::number(theirs)).status, 404);
    QVERIFY(!f.backend->records().get(other.id, theirs).has_value()); // still deleted
    // Naming the other account in the fields changes nothing.
    Fields asOther{{"user_id", QString::number(other.id)}, {"user_email", other.email}, {"action", t.listAction}};
    QCOMPARE(f.client->postForm(b.path, asOther, me.token).status, 403);
}

void DeletedDataCallsTest::restoreNeedsAUsableId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("status");
    QTest::newRow("none") << QString() << 400;
    QTest::newRow("zero") << "0" << 400;
    QTest::newRow("negative") << "-3" << 400;
    QTest::newRow("letters") << "abc" << 400;
    QTest::newRow("fraction") << "12.5" << 400;
    QTest::newRow("unknown") << "987654" << 404;
}

void DeletedDataCallsTest::restoreNeedsAUsableId()
{
    QFETCH(QString, id);
    QFETCH(int, status);
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    const DeletedData::Bin &gym = DeletedData::bins().first();
    const DeletedData::Tab &notes = *std::find_if(gym.tabs.begin(), gym.tabs.end(),
                                                  [](const DeletedData::Tab &t) { return t.answerKey == "notes"; });
    QVERIFY(deletedRecord(f, me, notes.kind, {{"title", "kept"}}) > 0);
    const Answer a = restoreOf(f, me, gym.path, notes, id);
    QCOMPARE(a.status, status);
    QCOMPARE(listOf(f, me, gym.path, notes).json.value("notes").toArray().size(), 1);
}

void DeletedDataCallsTest::expenseOnlyFromItsTable()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    for (const DeletedData::Bin &b : DeletedData::bins()) {
        const DeletedData::Tab &t = *std::find_if(b.tabs.begin(), b.tabs.end(),
                                                  [](const DeletedData::Tab &x) { return x.answerKey == "expenses"; });
        const qint64 id = deletedRecord(f, me, t.kind, {{"payee_name", "Sharma"}});
        QCOMPARE(listOf(f, me, b.path, t).json.value("expenses").toArray()[0].toObject().value("table").toString(),
                 QString("expenses"));
        QCOMPARE(restoreOf(f, me, b.path, t, QString::number(id), "rent_payments").status, 404);
        QVERIFY(!f.backend->records().get(me.id, id).has_value());
        QCOMPARE(restoreOf(f, me, b.path, t, QString::number(id)).status, 200);
    }
}

void DeletedDataCallsTest::pastTheWindowGone()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    Owner me = addOwner(f, "me@bin.test");
    const DeletedData::Bin &hotel = DeletedData::bins()[2];
    const DeletedData::Tab &rooms = hotel.tabs[3];
    QCOMPARE(rooms.answerKey, QString("rooms"));
    const qint64 old = deletedRecord(f, me, rooms.kind, {{"room_number", "101"}});
    f.advance(29LL * 24 * 3600 * 1000);
    const qint64 recent = deletedRecord(f, me, rooms.kind, {{"room_number", "102"}});
    f.advance(2LL * 24 * 3600 * 1000);
    me.token = f.backend->issueToken(me.id);
    const QJsonArray listed = listOf(f, me, hotel.path, rooms).json.value("rooms").toArray();
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed[0].toObject().value("id").toInteger(), recent);
    QCOMPARE(restoreOf(f, me, hotel.path, rooms, QString::number(old)).status, 404);
    QCOMPARE(restoreOf(f, me, hotel.path, rooms, QString::number(recent)).status, 200);
}

// Deleted through their own calls, restored from the bin, listed again by those calls.
void DeletedDataCallsTest::restoredBackInItsOwnList()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    Fields member = identity(me);
    member.append({{"member_name", "Asha Rao"}, {"phone", "98200"}, {"city", "Pune"}});
    const Answer added = f.client->postMultipart("/institute/submit_member1", member, QString(), {}, {}, {}, me.token);
    QCOMPARE(added.status, 200);
    const QString id = QString::number(added.json.value("member_id").toInteger());
    const auto members = [&] {
        return f.client->postForm("/institute/get_members1", identity(me), me.token).json.value("members").toArray();
    };
    QCOMPARE(members().size(), 1);
    Fields remove = identity(me);
    remove.append({"member_id", id});
    QCOMPARE(f.client->postForm("/institute/delete_member_api1", remove, me.token).status, 200);
    QCOMPARE(members().size(), 0);

    const DeletedData::Bin &gym = DeletedData::bins().first();
    const QJsonArray bin = listOf(f, me, gym.path, gym.tabs[0]).json.value("members").toArray();
    QCOMPARE(bin.size(), 1);
    QCOMPARE(bin[0].toObject().value("member_name").toString(), QString("Asha Rao"));
    QCOMPARE(restoreOf(f, me, gym.path, gym.tabs[0], id).status, 200);
    QCOMPARE(members().size(), 1);
    QCOMPARE(members()[0].toObject().value("member_name").toString(), QString("Asha Rao"));
}

void DeletedDataCallsTest::guarded()
{
    Fixture f;
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const Owner me = addOwner(f, "me@bin.test");
    for (const DeletedData::Bin &b : DeletedData::bins()) {
        QCOMPARE(f.client->postForm(b.path, {{"user_id", QString::number(me.id)}, {"action", b.tabs[0].listAction}}).status,
                 401);
        QCOMPARE(f.client->postForm(b.path, {{"user_id", QString::number(me.id)}, {"action", "empty_bin"}}, me.token).status,
                 400);
    }
}

void DeletedDataCallsTest::demoBinsHoldSeveralKinds()
{
    Fixture f([](BackendConfig &c) { c.demo = true; });
    QVERIFY2(f.started(), qPrintable(f.startError()));
    const QStringList categories{"gym", "library", "hotel", "institute"}; // in the order of the bins
    for (int i = 0; i < categories.size(); ++i) {
        const auto account = f.backend->accountByEmail(categories[i] + "@demo.tessarivolund.test");
        QVERIFY(account);
        const Owner o{account->id, account->email, f.backend->issueToken(account->id)};
        const DeletedData::Bin &b = DeletedData::bins()[i];
        int kinds = 0;
        bool withFile = false;
        for (const DeletedData::Tab &t : b.tabs) {
            const QJsonArray records = listOf(f, o, b.path, t).json.value(t.answerKey).toArray();
            kinds += records.isEmpty() ? 0 : 1;
            for (const QJsonValue &r : records)
                withFile = withFile || !r.toObject().value("file_path").toString().isEmpty();
        }
        QVERIFY2(kinds >= 3, qPrintable(categories[i]));
        QVERIFY2(withFile, qPrintable(categories[i]));
    }
}

TESSA_TEST_CLASS(DeletedDataCallsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_deleted_data_calls.moc"
