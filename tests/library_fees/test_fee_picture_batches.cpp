// The pending-fee list's member pictures asked of the back end in batches of
// ten, in list order, each member once; what a failed batch leaves to ask
// again, over real HTTP on loopback.
#include "scripted_server.h"
#include "test_env.h"
#include "test_main.h"

#include "screens/dashboards/library/fees/library_fee_lists.h"
#include "ui/call_runner.h"
#include "ui/fees/fee_pictures.h"
#include "ui/image_store.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QUrlQuery>

namespace {

const QString kPending = QStringLiteral("/institute/library_fees_reminder_mobile1");

QList<QJsonObject> pendingMembers(int count)
{
    QList<QJsonObject> out;
    for (int i = 1; i <= count; ++i)
    {
        // The flag in each of the ways the back end writes it.
        const QJsonValue flags[] = {true, 1, "1", "true"};
        out.append({{"member_id", i}, {"member_name", QStringLiteral("Member %1").arg(i)}, {"has_image", flags[i % 4]}});
    }
    return out;
}

QStringList keysUpTo(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QString::number(i));
    return out;
}

QByteArray redSquare()
{
    // Shaded so that it never packs below the length of a short text.
    QImage square(24, 24, QImage::Format_RGB32);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            square.setPixel(x, y, qRgb(x * 10, y * 10, 255 - x * 5));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    return png;
}

} // namespace

class FeePictureBatches : public QObject
{
    Q_OBJECT

private slots:
    // 23 members with pictures: batches of 10, 10 and 3 in list order. The
    // answers of the batches (first, second, third) decide what stays asked:
    // a refusal within a 200 and a 403 keep theirs (the 403 ends the run),
    // another status and an unreadable body give theirs back for a later run.
    void batchesAndWhatTheyLeave_data()
    {
        QTest::addColumn<QList<int>>("statuses");  // 0: a body that is no JSON
        QTest::addColumn<QList<bool>>("succeeds"); // the 200 answer's `success`
        QTest::addColumn<int>("sent");             // batches that went out
        QTest::addColumn<QStringList>("askedAfter");
        const QStringList all = keysUpTo(1, 23);
        QTest::newRow("all answered") << QList<int>{200, 200, 200} << QList<bool>{true, true, true} << 3 << all;
        QTest::newRow("refused in a 200") << QList<int>{200, 200, 200} << QList<bool>{true, false, true} << 3 << all;
        QTest::newRow("500 gives its keys back")
            << QList<int>{200, 500, 200} << QList<bool>{true, true, true} << 3 << keysUpTo(1, 10) + keysUpTo(21, 23);
        QTest::newRow("unreadable gives its keys back")
            << QList<int>{0, 200, 200} << QList<bool>{true, true, true} << 3 << keysUpTo(11, 23);
        QTest::newRow("403 ends the run, keys kept") << QList<int>{200, 403, 200} << QList<bool>{true, true, true} << 2 << all;
    }
    void batchesAndWhatTheyLeave()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(QList<bool>, succeeds);
        QFETCH(int, sent);
        QFETCH(QStringList, askedAfter);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(42, QStringLiteral("owner@library.test"), QStringLiteral("library"), QStringLiteral("tok"));
        int batch = 0;
        server.on("POST", kPending, [&](const ScriptedServer::Request &r) {
            const int at = batch++;
            const QString first = r.form().queryItemValue(QStringLiteral("member_ids")).section(',', 0, 0);
            const int status = statuses.value(at, 200);
            if (status == 0)
                return ScriptedServer::Reply{200, "<html>busy</html>", "text/html", {}, false};
            QJsonObject images{{first, QStringLiteral("/institute/library_member_image/%1.png").arg(first)}};
            const QJsonObject answer{{"success", succeeds.value(at, true)}, {"images", images}};
            return ScriptedServer::json(status, QJsonDocument(answer).toJson(QJsonDocument::Compact));
        });
        const std::optional<FeePictureBatch> pictures = LibraryFeeLists::reminderList().cards.pictures;
        QVERIFY(pictures);
        QList<QJsonObject> members = pendingMembers(23);
        // Neither a member without a picture nor one without a key is asked for.
        members.insert(4, {{"member_id", 99}, {"member_name", "No photo"}, {"has_image", 2}});
        members.insert(7, {{"member_id", "null"}, {"member_name", "No key"}, {"has_image", true}});
        CallRunner runner(nullptr);
        QSet<QString> asked;
        QHash<QString, QString> paths;
        await(FeePictures::fetch(runner, *pictures, QStringLiteral("42"), members, &asked, &paths));
        const auto requests = server.requestsTo(kPending);
        QCOMPARE(requests.size(), sent);
        const QList<QStringList> batches{keysUpTo(1, 10), keysUpTo(11, 20), keysUpTo(21, 23)};
        for (int i = 0; i < sent; ++i) {
            const QUrlQuery form = requests.at(i).form();
            QCOMPARE(form.queryItemValue(QStringLiteral("member_ids")), batches.at(i).join(','));
            QCOMPARE(form.queryItemValue(QStringLiteral("action")), QString("images"));
            QCOMPARE(form.queryItemValue(QStringLiteral("user_id")), QString("42"));
        }
        QStringList stillAsked = asked.values();
        std::sort(stillAsked.begin(), stillAsked.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        QCOMPARE(stillAsked, askedAfter);

        // A later run asks only for those given back, in batches of ten again.
        server.clearRequests();
        batch = 0;
        statuses = {200, 200, 200};
        await(FeePictures::fetch(runner, *pictures, QStringLiteral("42"), members, &asked, &paths));
        QStringList again;
        for (const ScriptedServer::Request &r : server.requestsTo(kPending))
            again.append(r.form().queryItemValue(QStringLiteral("member_ids")));
        QStringList expected;
        QStringList missing;
        for (const QString &k : keysUpTo(1, 23))
            if (!askedAfter.contains(k))
                missing.append(k);
        for (qsizetype from = 0; from < missing.size(); from += 10)
            expected.append(missing.mid(from, 10).join(','));
        QCOMPARE(again, expected);
    }

    // Each way the answer gives a member's picture, and where it is then
    // looked for: a path (also a bare one) below the service host, another
    // host's address as it is, inline base64 (bare or a "data:" address,
    // broken over lines) as a "data:" address; nothing for the rest.
    void answerValuesAndWhereTheirPicturesAre_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("where");
        const QString b64 = QString::fromLatin1(redSquare().toBase64());
        QString lines;
        for (qsizetype at = 0; at < b64.size(); at += 76)
            lines += b64.mid(at, 76) + QStringLiteral("\r\n");
        const QString inlined = QStringLiteral("data:image;base64,") + b64;
        QTest::newRow("path") << " /institute/library_member_image/7.png " << "/institute/library_member_image/7.png";
        QTest::newRow("bare path") << "uploads/7.png" << "/uploads/7.png";
        QTest::newRow("service host's address") << "SERVICE/institute/library_member_image/7.png"
                                                << "/institute/library_member_image/7.png";
        QTest::newRow("another host's address") << "https://pictures.example.com/7.png" << "https://pictures.example.com/7.png";
        QTest::newRow("data address") << "data:image/png;base64," + b64 << inlined;
        QTest::newRow("bare base64 over lines") << lines << inlined;
        QTest::newRow("short text is a path") << "abc123" << "/abc123";
        QTest::newRow("data without base64") << "data:image/png,abc" << "";
        QTest::newRow("empty data") << "data:image/png;base64,  " << "";
        QTest::newRow("blank") << "   " << "";
        QTest::newRow("no scheme, another host") << "//pictures.example.com/7.png" << "";
    }
    void answerValuesAndWhereTheirPicturesAre()
    {
        QFETCH(QString, value);
        QFETCH(QString, where);
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        value.replace(QStringLiteral("SERVICE"), server.baseUrl().toString().chopped(server.baseUrl().toString().endsWith('/') ? 1 : 0));
        QCOMPARE(FeePictures::pictureOf(value), where);
        if (!where.startsWith(QStringLiteral("data:")))
            return;
        // The picture store draws it as sent.
        const ImageStore::Source source = ImageStore::Source::protectedFile(where);
        ImageStore::instance().request(source);
        QVERIFY(waitUntil([&] { return ImageStore::instance().state(source) == ImageStore::State::Ready; }));
        const QImage drawn = ImageStore::instance().image(source);
        QCOMPARE(drawn.size(), QSize(24, 24));
        QCOMPARE(drawn.pixel(5, 7), qRgb(50, 70, 230));
    }
};

TESSA_TEST_MAIN(FeePictureBatches)
#include "test_fee_picture_batches.moc"
