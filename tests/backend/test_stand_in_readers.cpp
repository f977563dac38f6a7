// Calls that only read are answered beside one another, each on a reader
// connection of its own to the store file: a slow list holds back neither
// another list nor a dashboard card, and a list that finds it must add
// records first is answered again alone, once. The calls that write go
// one at a time on a thread of their own: one held at work holds back no
// call that only reads.

#include "backend_test_kit.h"
#include "handlers/services.h"
#include "http/router.h"
#include "store/database.h"
#include "store/record_kinds.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QNetworkReply>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

const QString kSlowList = QStringLiteral("/test/slow_list");
const QString kHeldWrite = QStringLiteral("/test/held_write");
const QString kHeldListWrite = QStringLiteral("/test/held_list_write");

// A store in a file (readers need one), with calls that answer only once the
// test lets them: a list, a call that adds a note, and one that reads first
// and finds it must add the note after all (as a first reminder list does).
std::unique_ptr<Fixture> fileFixture(QTemporaryDir &dir, const std::shared_ptr<QSemaphore> &gate)
{
    return std::make_unique<Fixture>([&dir, gate](BackendConfig &c) {
        c.databasePath = dir.filePath(QStringLiteral("store.sqlite"));
        c.readerThreads = 2;
        c.extraRoutes = [gate](Router &router, Services &s) {
            router.addBusiness(HttpMethod::Post, kSlowList, [gate](const ApiRequest &, const Account &) {
                // Bounded, so a fault here fails the test instead of hanging it.
                const bool let = gate->tryAcquire(1, 30000);
                return Reply::json({{"success", let}});
            });
            router.setReadsOnly(HttpMethod::Post, kSlowList);
            Services *sp = &s;
            const auto held = [gate, sp](const ApiRequest &, const Account &caller) {
                if (!sp->db.writes())
                    return Router::writeAlone();
                const bool let = gate->tryAcquire(1, 30000);
                const bool stored = let && sp->records.insert(caller.id, RecordKinds::note, {{"title", "held"}}).has_value();
                return Reply::json({{"success", stored}});
            };
            router.addBusiness(HttpMethod::Post, kHeldWrite, held);
            router.addBusiness(HttpMethod::Post, kHeldListWrite, held);
            router.setReadsOnly(HttpMethod::Post, kHeldListWrite);
        };
    });
}

}  // namespace

class StandInReadersTest : public QObject {
    Q_OBJECT

private slots:
    // What a start writes (the demo's accounts and records) is in the store
    // file once it listens, its log empty: the writer's first calls do not
    // wait while the start's pages are copied back.
    void startLeavesTheLogEmpty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("store.sqlite"));
        const auto f = std::make_unique<Fixture>([&path](BackendConfig &c) {
            c.databasePath = path;
            c.readerThreads = 2;
            c.demo = true;
        });
        QVERIFY2(f->started(), qPrintable(f->startError()));
        QVERIFY(f->backend->accountByEmail(QStringLiteral("gym@demo.tessarivolund.test")).has_value());
        QVERIFY(QFileInfo(path).size() > 0);
        QCOMPARE(QFileInfo(path + QStringLiteral("-wal")).size(), qint64(0));
    }

    // While one reader is held at work, the other calls are answered: those
    // that only read, and those that write. While a call that writes is held
    // (a long list's first records being added), those that only read are.
    void slowCallHoldsNoOtherBack_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("more");
        QTest::addColumn<QString>("answerKey");
        const QList<QPair<QByteArray, QString>> helds{
            {"a reader, ", kSlowList}, {"a write, ", kHeldWrite}, {"a list that must write, ", kHeldListWrite}};
        for (const auto &[name, held] : helds) {
            QTest::newRow(name + "dashboard card") << held << QStringLiteral("/institute/get_employees_count") << QStringList()
                                                   << QStringLiteral("employee_count");
            QTest::newRow(name + "record list") << held << QStringLiteral("/institute/get_members1") << QStringList()
                                                << QStringLiteral("members");
            QTest::newRow(name + "pending fees") << held << QStringLiteral("/institute/get_gym_fee_reminders1") << QStringList()
                                                 << QStringLiteral("pending_fees");
        }
        // Writes go one at a time: only a held reader leaves them room.
        QTest::newRow("a reader, a write") << kSlowList << QStringLiteral("/institute/get_user_data1")
                                           << QStringList{"action", "save_consent", "consent_terms", "1", "consent_privacy", "1"}
                                           << QStringLiteral("message");
    }
    void slowCallHoldsNoOtherBack()
    {
        QFETCH(QString, held);
        QFETCH(QString, path);
        QFETCH(QStringList, more);
        QFETCH(QString, answerKey);
        QTemporaryDir dir;
        const auto gate = std::make_shared<QSemaphore>();
        const auto f = fileFixture(dir, gate);
        QVERIFY2(f->started(), qPrintable(f->startError()));
        const Owner gym = addOwner(*f, QStringLiteral("owner@gym.test"));
        QList<QPair<QString, QString>> fields{{"user_id", QString::number(gym.id)}};
        for (qsizetype i = 0; i + 1 < more.size(); i += 2)
            fields.append({more[i], more[i + 1]});

        QNetworkAccessManager net;
        QNetworkRequest slow(f->backend->baseUrl().resolved(QUrl(held.mid(1))));
        slow.setRawHeader("Authorization", "Bearer " + gym.token.toLatin1());
        slow.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        std::unique_ptr<QNetworkReply> heldReply(net.post(slow, QByteArray("user_id=") + QByteArray::number(gym.id)));
        QSignalSpy heldDone(heldReply.get(), &QNetworkReply::finished);

        const Answer quick = f->client->postForm(path, fields, gym.token);
        QCOMPARE(quick.status, 200);
        QVERIFY2(quick.json.value("success").toBool(), quick.body.constData());
        QVERIFY2(quick.json.contains(answerKey), quick.body.constData());
        QVERIFY2(!heldReply->isFinished(), "the held call was answered before it was let go");
        QVERIFY(f->backend->records().list(gym.id, RecordKinds::note).isEmpty());

        gate->release();
        QVERIFY(heldReply->isFinished() || heldDone.wait(30000));
        QCOMPARE(heldReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(QJsonDocument::fromJson(heldReply->readAll()).object().value("success").toBool(), true);
        QCOMPARE(f->backend->records().list(gym.id, RecordKinds::note).size(), held == kSlowList ? 0 : 1);
    }

    // A pending-fees list that finds a member due adds the member's record
    // once, answered alone; the next call reads it beside the others.
    void listThatMustWriteIsAnsweredAlone()
    {
        QTemporaryDir dir;
        const auto gate = std::make_shared<QSemaphore>();
        const auto f = fileFixture(dir, gate);
        QVERIFY2(f->started(), qPrintable(f->startError()));
        const Owner gym = addOwner(*f, QStringLiteral("owner@gym.test"));
        QVERIFY(f->backend->records().insert(gym.id, RecordKinds::gymMember,
                                             {{"member_name", "Asha Rao"},
                                              {"joining_date", "2020-01-01"},
                                              {"reminder_days", 30},
                                              {"membership_fee", "1500"},
                                              {"remaining_balance", "0"}}));
        const QList<QPair<QString, QString>> fields{{"user_id", QString::number(gym.id)}};
        for (int call = 0; call < 2; ++call) {
            const Answer a = f->client->postForm(QStringLiteral("/institute/get_gym_fee_reminders1"), fields, gym.token);
            QCOMPARE(a.status, 200);
            const QJsonArray reminders = a.json.value("reminders").toArray();
            QCOMPARE(reminders.size(), 1);
            QCOMPARE(reminders.first().toObject().value("member_name").toString(), QStringLiteral("Asha Rao"));
            QCOMPARE(f->backend->records().list(gym.id, RecordKinds::gymFeeDue).size(), 1);
        }
    }

    // A reader that may have members to give their first records (an
    // owner's first call) reads the members named first:
    // a member named by a deleted record or by digits in a text is known
    // there as in the whole reading, so such a call is answered on a reader
    // while a write is held, and every call answers the same text.
    void pendingFeesTheSameWhereverRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("action");
        QTest::newRow("the pending fees") << QStringLiteral("/institute/get_gym_fee_reminders1") << QString();
        QTest::newRow("the reminder records") << QStringLiteral("/institute/gym_view_reminderapi1") << QStringLiteral("get");
    }
    void pendingFeesTheSameWhereverRead()
    {
        QFETCH(QString, path);
        QFETCH(QString, action);
        QTemporaryDir dir;
        const auto gate = std::make_shared<QSemaphore>();
        const auto f = fileFixture(dir, gate);
        QVERIFY2(f->started(), qPrintable(f->startError()));
        const Owner gym = addOwner(*f, QStringLiteral("owner@gym.test"));
        RecordStore &records = f->backend->records();
        const auto member = [&](const QString &name, const QString &joined) {
            return records.insert(gym.id, RecordKinds::gymMember,
                                  {{"member_name", name}, {"joining_date", joined}, {"reminder_days", 30},
                                   {"membership_fee", "1500"}, {"remaining_balance", "0"}}).value_or(0);
        };
        const qint64 deletedOnes = member(QStringLiteral("Asha Rao"), QStringLiteral("2020-01-01"));
        const qint64 textNamed = member(QStringLiteral("Ravi Kumar"), QStringLiteral("2020-01-01"));
        QVERIFY(member(QStringLiteral("Not Due"), QStringLiteral("2999-01-01")) > 0);
        const std::optional<qint64> dropped = records.insert(gym.id, RecordKinds::gymFeeDue, {{"member_id", deletedOnes}});
        QVERIFY(dropped && records.softDelete(gym.id, *dropped));
        QVERIFY(records.insert(gym.id, RecordKinds::gymFeeDue,
                               {{"member_id", QString::number(textNamed)}, {"member_name", "Ravi Kumar"},
                                {"membership_fee", "1500.00"}, {"remaining_balance", "0.00"}, {"due_date", "2020-01-31"}}));
        QList<QPair<QString, QString>> fields{{"user_id", QString::number(gym.id)}};
        if (!action.isEmpty())
            fields.append({QStringLiteral("action"), action});
        const auto pending = [&] { return f->client->postForm(path, fields, gym.token); };
        const auto stored = [&] { return records.list(gym.id, RecordKinds::gymFeeDue, RecordStore::Which::All).size(); };
        // Answered while a write is held: read, nothing to add.
        const auto whileWriteHeld = [&](const std::function<void()> &check) {
            QNetworkAccessManager net;
            QNetworkRequest held(f->backend->baseUrl().resolved(QUrl(kHeldWrite.mid(1))));
            held.setRawHeader("Authorization", "Bearer " + gym.token.toLatin1());
            held.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
            std::unique_ptr<QNetworkReply> heldReply(net.post(held, QByteArray("user_id=") + QByteArray::number(gym.id)));
            QSignalSpy heldDone(heldReply.get(), &QNetworkReply::finished);
            check();
            QVERIFY2(!heldReply->isFinished(), "the held write was answered before it was let go");
            gate->release();
            QVERIFY(heldReply->isFinished() || heldDone.wait(30000));
        };
        whileWriteHeld([&] {
            const Answer first = pending();
            QCOMPARE(first.status, 200);
            const QJsonArray reminders = first.json.value("reminders").toArray();
            QCOMPARE(reminders.size(), 1);
            QCOMPARE(reminders.first().toObject().value("member_name").toString(), QStringLiteral("Ravi Kumar"));
            QCOMPARE(stored(), 2);
        });
        if (QTest::currentTestFailed())
            return;

        QVERIFY(member(QStringLiteral("Dev Patel"), QStringLiteral("2020-02-01")) > 0);
        const Answer added = pending(); // handed to the writer, which adds Dev's
        QCOMPARE(added.status, 200);
        QCOMPARE(added.json.value("reminders").toArray().size(), 2);
        QCOMPARE(added.json.value("reminders").toArray().last().toObject().value("member_name").toString(),
                 QStringLiteral("Dev Patel"));
        QCOMPARE(stored(), 3);
        // Read again, beside the held write: the same text.
        for (int call = 0; call < 2; ++call) {
            whileWriteHeld([&] {
                const Answer again = pending();
                QCOMPARE(again.status, 200);
                QCOMPARE(again.body, added.body);
                QCOMPARE(stored(), 3);
            });
            if (QTest::currentTestFailed())
                return;
        }
    }

    // The writer's commits leave the log's pages, copied back into the file
    // once the call is answered: the next call's write starts the log again
    // from its beginning, so the log holds one call's pages, not every call's.
    void writerLogCopiedBackBetweenCalls()
    {
        QTemporaryDir dir;
        const QString add = QStringLiteral("/test/add_texts");
        const auto f = std::make_unique<Fixture>([&dir, add](BackendConfig &c) {
            c.databasePath = dir.filePath(QStringLiteral("store.sqlite"));
            c.readerThreads = 2;
            c.extraRoutes = [add](Router &router, Services &s) {
                Services *sp = &s;
                router.addBusiness(HttpMethod::Post, add, [sp](const ApiRequest &request, const Account &caller) {
                    const int count = request.param(QStringLiteral("count")).value_or(QString()).toInt();
                    const QList<QByteArray> texts(count, "{\"note\":\"" + QByteArray(1500, 'x') + "\"}");
                    const Database::Batch batch(sp->db);
                    return Reply::json({{"success", sp->records.insertTexts(caller.id, RecordKinds::note, texts)}});
                });
            };
        });
        QVERIFY2(f->started(), qPrintable(f->startError()));
        const Owner o = addOwner(*f, QStringLiteral("owner@gym.test"));
        const QString log = dir.filePath(QStringLiteral("store.sqlite-wal"));
        const auto addTexts = [&](int count) {
            const Answer a = f->client->postForm(add, {{"user_id", QString::number(o.id)}, {"count", QString::number(count)}}, o.token);
            return a.status == 200 && a.json.value("success").toBool();
        };
        QVERIFY(addTexts(1500));
        const qint64 afterMany = QFileInfo(log).size();
        QVERIFY(afterMany > 1500 * 1500);
        for (int call = 0; call < 3; ++call) {
            QVERIFY(addTexts(10));
            QCOMPARE(QFileInfo(log).size(), afterMany);
        }
        QCOMPARE(f->backend->records().list(o.id, RecordKinds::note).size(), 1530);
    }

    // One route that reads and writes by its `action`: the gym's sales call
    // edits and deletes a sale alone, while its lists go beside the others.
    void readingRouteStillWrites()
    {
        QTemporaryDir dir;
        const auto gate = std::make_shared<QSemaphore>();
        const auto f = fileFixture(dir, gate);
        QVERIFY2(f->started(), qPrintable(f->startError()));
        const Owner gym = addOwner(*f, QStringLiteral("owner@gym.test"));
        const std::optional<qint64> id = f->backend->records().insert(gym.id, RecordKinds::sale,
                                                                      {{"customer_name", "Asha"}, {"grand_total", "100.00"}});
        QVERIFY(id);
        const QString path = QStringLiteral("/institute/sales_mobile_api1");
        const auto call = [&](QList<QPair<QString, QString>> more) {
            QList<QPair<QString, QString>> fields{{"user_id", QString::number(gym.id)}, {"user_email", "owner@gym.test"}};
            fields += more;
            return f->client->postForm(path, fields, gym.token);
        };
        const Answer listed = call({{"action", "get_sales"}, {"filter", "all"}});
        QCOMPARE(listed.status, 200);
        QCOMPARE(listed.json.value("sales").toArray().size(), 1);

        const Answer edited = call({{"action", "update_sale"}, {"sale_id", QString::number(*id)}, {"customer_name", "Asha Rao"},
                                    {"customer_phone", "98"}, {"notes", ""}, {"current_customer_name", "Asha"}});
        QCOMPARE(edited.status, 200);
        QVERIFY2(edited.json.value("success").toBool(), edited.body.constData());
        QCOMPARE(f->backend->records().get(gym.id, *id)->data.value("customer_name").toString(), QStringLiteral("Asha Rao"));

        const Answer deleted = call({{"action", "delete_sale"}, {"sale_id", QString::number(*id)}, {"customer_name", "Asha Rao"}});
        QCOMPARE(deleted.status, 200);
        QVERIFY2(deleted.json.value("success").toBool(), deleted.body.constData());
        QVERIFY(f->backend->records().list(gym.id, RecordKinds::sale).isEmpty());
    }

    // A reader's connection refuses writes: a call marked as reading that
    // writes fails instead of writing beside the others.
    void readerRefusesWrites()
    {
        QTemporaryDir dir;
        const auto f = std::make_unique<Fixture>([&dir](BackendConfig &c) {
            c.databasePath = dir.filePath(QStringLiteral("store.sqlite"));
            c.readerThreads = 1;
            c.extraRoutes = [](Router &router, Services &s) {
                Services *sp = &s;
                router.addBusiness(HttpMethod::Post, QStringLiteral("/test/writes"), [sp](const ApiRequest &, const Account &caller) {
                    const bool stored = sp->records.insert(caller.id, RecordKinds::note, {{"title", "x"}}).has_value();
                    return Reply::json({{"success", stored}});
                });
                router.setReadsOnly(HttpMethod::Post, QStringLiteral("/test/writes"));
            };
        });
        QVERIFY2(f->started(), qPrintable(f->startError()));
        const Owner gym = addOwner(*f, QStringLiteral("owner@gym.test"));
        const Answer a = f->client->postForm(QStringLiteral("/test/writes"), {{"user_id", QString::number(gym.id)}}, gym.token);
        QCOMPARE(a.status, 200);
        QCOMPARE(a.json.value("success").toBool(), false);
        QVERIFY(f->backend->records().list(gym.id, RecordKinds::note).isEmpty());
    }
};

TESSA_TEST_CLASS(StandInReadersTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_stand_in_readers.moc"
