// Every record kind a handlers file says it serves is listed, for each
// business that keeps it, by the call it names, from the demo records; and
// every kind the demo seeds is one of them. Each listing answers the same
// from a store in a file, where the calls that only read are answered by
// the reader threads.

#include "backend_test_kit.h"
#include "handlers/served_kinds.h"
#include "store/database.h"
#include "store/record_store.h"
#include "test_main.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace tessa::backend;
using namespace tessa::backend::testkit;

namespace {

QJsonValue servedAt(const QJsonObject &answer, const QString &path)
{
    QJsonValue v = answer;
    for (const QString &part : path.split('.'))
        v = v.toObject().value(part);
    return v;
}

// Records listed, one record, or what a kind kept as one value answers
// (a consent given, a QR code's picture).
bool holdsRecords(const QJsonValue &v)
{
    return (v.isArray() && !v.toArray().isEmpty()) || (v.isObject() && !v.toObject().isEmpty())
           || (v.isString() && !v.toString().isEmpty()) || v == QJsonValue(true);
}

QString demoEmail(Business business)
{
    return QString(BusinessCategories::of(business)) + "@demo.tessarivolund.test";
}

}  // namespace

class ServedKindsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Fixture> f;
    QTemporaryDir m_folder;
    std::unique_ptr<Fixture> inFile; // the same demo, read by the reader threads

private slots:
    void initTestCase()
    {
        // The demo as the program seeds it: today, at noon.
        const qint64 noon = QDateTime(QDate::currentDate(), QTime(12, 0)).toMSecsSinceEpoch();
        f = std::make_unique<Fixture>([noon](BackendConfig &c) {
            c.demo = true;
            c.nowMs = [noon] { return noon; };
        });
        QVERIFY2(f->started(), qPrintable(f->startError()));
        inFile = std::make_unique<Fixture>([this, noon](BackendConfig &c) {
            c.demo = true;
            c.nowMs = [noon] { return noon; };
            c.databasePath = m_folder.filePath(QStringLiteral("demo.sqlite"));
            c.readerThreads = 3;
        });
        QVERIFY2(inFile->started(), qPrintable(inFile->startError()));
    }
    void cleanupTestCase()
    {
        f.reset();
        inFile.reset();
    }

    void servedAndSeeded_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("business");
        QTest::addColumn<int>("listing");
        QVERIFY(!ServedKinds::all().isEmpty());
        for (const ServedKinds::Kind &kind : ServedKinds::all())
            for (int i = 0; i < kind.listings.size(); ++i)
                for (const Business business : kind.listings[i].businesses)
                    QTest::addRow("%s %s", qPrintable(kind.kind), BusinessCategories::of(business).data())
                        << kind.kind << int(business) << i;
    }
    void servedAndSeeded()
    {
        QFETCH(QString, kind);
        QFETCH(int, business);
        QFETCH(int, listing);
        const auto served = std::find_if(ServedKinds::all().cbegin(), ServedKinds::all().cend(),
                                         [&](const ServedKinds::Kind &k) { return k.kind == kind; });
        const ServedKinds::Listing &call = served->listings[listing];
        const auto ask = [&](Fixture &at) -> std::optional<Answer> {
            const auto account = at.backend->accountByEmail(demoEmail(Business(business)));
            if (!account || at.backend->records().list(account->id, kind).isEmpty())
                return std::nullopt;
            const QDate today = QDateTime::fromMSecsSinceEpoch(at.backend->nowMs()).date();
            QStringList missing;
            QJsonObject json = ServedKinds::fieldsOn(call, today, [&](const QString &of) {
                const QList<Record> first = at.backend->records().list(account->id, of);
                if (first.isEmpty())
                    missing << of;
                return first.isEmpty() ? QString() : QString::number(first.first().id);
            });
            if (!missing.isEmpty())
                return std::nullopt;
            QList<QPair<QString, QString>> fields{{"user_id", QString::number(account->id)}, {"user_email", account->email}};
            fields += ServedKinds::fieldTexts(json);
            json.insert("user_id", account->id);
            json.insert("user_email", account->email);
            const QString token = at.backend->issueToken(account->id, 3600);
            return call.sent == ServedKinds::Sent::Query  ? at.client->get(call.path, fields, token)
                   : call.sent == ServedKinds::Sent::Json ? at.client->postJson(call.path, json, token)
                                                          : at.client->postForm(call.path, fields, token);
        };
        const std::optional<Answer> answer = ask(*f);
        QVERIFY2(answer, "no demo record of the kind, or of a kind its call names");
        QVERIFY2(answer->status == 200, answer->body.constData());
        QVERIFY2(holdsRecords(servedAt(answer->json, call.answerKey)), answer->body.left(400).constData());

        // The same demo (its stored names and ids differ): as many records, with the same keys.
        const std::optional<Answer> fromFile = ask(*inFile);
        QVERIFY(fromFile);
        QVERIFY2(fromFile->status == 200, fromFile->body.constData());
        const QJsonValue listed = servedAt(answer->json, call.answerKey);
        const QJsonValue listedFromFile = servedAt(fromFile->json, call.answerKey);
        QCOMPARE(keySet(fromFile->json), keySet(answer->json));
        QCOMPARE(listedFromFile.type(), listed.type());
        if (listed.isArray()) {
            QCOMPARE(listedFromFile.toArray().size(), listed.toArray().size());
            QCOMPARE(keySet(listedFromFile.toArray().first().toObject()), keySet(listed.toArray().first().toObject()));
        }
    }

    // Every kind the demo seeds is one a handlers file serves.
    void seededKindsAreServed()
    {
        QSqlQuery rows(f->backend->database().handle());
        QVERIFY(rows.exec("select distinct kind from records"));
        int seen = 0;
        while (rows.next()) {
            ++seen;
            const QString kind = rows.value(0).toString();
            QVERIFY2(std::any_of(ServedKinds::all().cbegin(), ServedKinds::all().cend(),
                                 [&](const ServedKinds::Kind &k) { return k.kind == kind; }),
                     qPrintable(kind + " is seeded but no handlers file serves it"));
        }
        QVERIFY(seen > 0);
    }
};

TESSA_TEST_CLASS(ServedKindsTest, Gui, tessa::backend::testkit::prepareProcess)
#include "test_served_kinds.moc"
