// Lists of records read as the answer arrives: the reader that splits an
// answer into compact records and the rest (checked against Qt's own
// parser on every way of cutting the text into pieces), the records kept as
// text, and the request layer reading a list of 100,000 records from a
// loopback server that sends it in small pieces, or refusing one too large
// while its memory stays bounded.

#include "test_main.h"
#include "core/record_list.h"
#include "net/answer_stream.h"
#include "net/api_client.h"
#include "net/call.h"
#include "scripted_server.h"
#include "services/auth_service.h"
#include "test_env.h"
#include "ui/call_runner.h"
#include "ui/navigator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cmath>
#include <malloc.h>
#include <memory>

namespace {

// The answer with the list at `path` replaced by [] (where it is a list),
// and that list's objects: what the reader should make of it.
struct Expected
{
    QJsonValue rest;
    QList<QList<QJsonObject>> lists;
    QList<bool> had;
    QList<qsizetype> others; // entries that are no objects
};

QJsonValue emptied(const QJsonValue &at, const QStringList &keys, qsizetype level, QList<QJsonObject> &found, bool &had,
                   qsizetype &others)
{
    if (level == keys.size()) {
        if (!at.isArray())
            return at;
        had = true;
        for (const QJsonValue &v : at.toArray()) {
            if (v.isObject())
                found.append(v.toObject());
            else
                ++others;
        }
        return QJsonArray();
    }
    if (!at.isObject() || !at.toObject().contains(keys[level]))
        return at;
    QJsonObject o = at.toObject();
    o.insert(keys[level], emptied(o.value(keys[level]), keys, level + 1, found, had, others));
    return o;
}

Expected expected(const QJsonDocument &doc, const QStringList &paths)
{
    Expected e;
    e.rest = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    for (const QString &path : paths) {
        QList<QJsonObject> found;
        bool had = false;
        qsizetype others = 0;
        e.rest = emptied(e.rest, path.isEmpty() ? QStringList() : path.split('.'), 0, found, had, others);
        e.lists.append(found);
        e.had.append(had);
        e.others.append(others);
    }
    return e;
}

QJsonValue parsedValue(const QByteArray &text)
{
    const QJsonDocument d = QJsonDocument::fromJson(text);
    return d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object());
}

// A pseudo-random piece size, the same every run.
struct Pieces
{
    quint32 seed;
    qsizetype next(qsizetype most)
    {
        seed = seed * 1103515245u + 12345u;
        return 1 + qsizetype((seed >> 8) % quint32(most));
    }
};

// A loopback server that answers every request with a head and then a body
// made piece by piece: each piece is written once the one before has gone
// out (never on a clock), so the answer arrives in small pieces however fast
// the machine is. `piece(n)` gives the body's next bytes (empty: the end).
// With `holdAfter`, no more than that many pieces go: the rest is held
// until the client goes, whatever the client's thread had time to read.
class PieceServer : public QObject
{
public:
    using Piece = std::function<QByteArray(qint64 n)>;
    PieceServer(QByteArray head, Piece piece, qint64 holdAfter = -1)
        : m_head(std::move(head)), m_piece(std::move(piece)), m_holdAfter(holdAfter)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                auto *request = new QByteArray;
                connect(socket, &QObject::destroyed, this, [request] { delete request; });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
                    const bool started = request->contains("\r\n\r\n");
                    *request += socket->readAll();
                    if (started || !request->contains("\r\n\r\n"))
                        return;
                    ++m_requests;
                    socket->write(m_head);
                    auto n = std::make_shared<qint64>(0);
                    const auto more = [this, socket, n] {
                        if (socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState)
                            return;
                        if (m_holdAfter >= 0 && *n >= m_holdAfter) {
                            m_held = true;
                            return;
                        }
                        const QByteArray bytes = m_piece((*n)++);
                        if (bytes.isEmpty())
                            return socket->disconnectFromHost();
                        socket->write(bytes);
                        ++m_pieces;
                        m_bytes += bytes.size();
                    };
                    connect(socket, &QTcpSocket::bytesWritten, socket, more, Qt::QueuedConnection);
                    more();
                });
            }
        });
    }
    QUrl baseUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort())); }
    int requests() const { return m_requests; }
    qint64 pieces() const { return m_pieces; }
    qint64 bytes() const { return m_bytes; }
    bool held() const { return m_held; }

private:
    QTcpServer m_server;
    QByteArray m_head;
    Piece m_piece;
    qint64 m_holdAfter = -1;
    bool m_held = false;
    int m_requests = 0;
    qint64 m_pieces = 0;
    qint64 m_bytes = 0; // of bodies, written
};

// A server that sends `whole` in pieces of up to 4 KiB, every fifth of one
// byte, so pieces end inside escapes, characters and numbers.
std::unique_ptr<PieceServer> inSmallPieces(const QByteArray &whole, quint32 seed)
{
    auto sizes = std::make_shared<Pieces>(Pieces{seed});
    auto sent = std::make_shared<qint64>(0);
    return std::make_unique<PieceServer>("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                             + QByteArray::number(whole.size()) + "\r\n\r\n",
                                         [whole, sizes, sent](qint64 n) {
                                             const qsizetype size = n % 5 == 0 ? 1 : sizes->next(4096);
                                             const QByteArray piece = whole.mid(*sent, size);
                                             *sent += piece.size();
                                             return piece;
                                         });
}

QByteArray member(qint64 i)
{
    return "{\"id\":" + QByteArray::number(i) + ",\"member_name\":\"Member " + QByteArray::number(i)
           + " \\\"A\\\" \xc3\xa9\xe0\xa4\x9c\",\"phone\":\"98" + QByteArray::number(10000000 + i)
           + "\",\"fee\":\"1200.50\",\"tags\":[\"a\",{\"b\":null}],\"due\":" + QByteArray::number(i % 7 - 3) + "}";
}

qint64 heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

// The texts every way of reading must agree on, with the lists named.
void readTexts()
{
    const QStringList members{"members"};
    QTest::newRow("a list and the rest")
        << QByteArray(R"({"success":true,"members":[{"id":1,"name":"A"},{"id":2,"name":"B \"q\" \u00e9 \\ \/"}],"total":2})")
        << members;
    QTest::newRow("blanks everywhere")
        << QByteArray(" {\n \"members\" : [ { \"id\" : 1 , \"n\" : \" a b \" } ,\r\n\t{ } ] , \"x\" : [ 1 , 2 ] } \n")
        << members;
    QTest::newRow("a path two keys down, and the same key above it")
        << QByteArray(R"({"data":{"rooms":[{"n":1},{"n":2}],"x":1},"rooms":[{"n":9}]})") << QStringList{"data.rooms"};
    QTest::newRow("two lists") << QByteArray(R"({"a":[{"v":1}],"b":{"c":[{"v":2},{"v":3}]},"d":[]})")
                               << QStringList{"a", "b.c", "d"};
    QTest::newRow("the answer itself a list") << QByteArray(R"([{"a":1},2,"x",{"b":[1,2,{"c":3}]},null])")
                                              << QStringList{""};
    QTest::newRow("entries that are no objects")
        << QByteArray(R"({"members":[1,null,{"a":1},[2,{"z":1}],"s",true,{"b":"}"}]})") << members;
    QTest::newRow("no list there: null") << QByteArray(R"({"members":null,"ok":1})") << members;
    QTest::newRow("no list there: an object") << QByteArray(R"({"members":{"a":[{"b":1}]}})") << members;
    QTest::newRow("the key further down") << QByteArray(R"({"x":{"members":[{"a":1}]}})") << members;
    QTest::newRow("an escaped key") << QByteArray(R"({"mem\u0062ers":[{"a":1}],"m\"":2})") << members;
    QTest::newRow("characters of every width")
        << QByteArray("{\"members\":[{\"n\":\"\xe0\xa4\x9c\xe0\xa5\x8d\xe0\xa4\x9e \xf0\x9f\x98\x80 \xc2\xa9\"}]}")
        << members;
    QTest::newRow("numbers") << QByteArray(R"({"members":[{"a":-0.5e+10,"b":0,"c":12345678901234,"d":1E-3,"e":-0}]})")
                             << members;
    QTest::newRow("nested records") << QByteArray(R"({"members":[{"a":{"b":[{"c":[[],{}]}]},"d":"]}"}]})") << members;
    // Taken as Qt's reader takes them, though the standard does not.
    QTest::newRow("a raw control character, an unknown escape, loose numbers")
        << QByteArray("{\"members\":[{\"a\":\"\x01\t\",\"b\":\"\\q\",\"c\":1.,\"d\":.5,\"e\":-.5e3}]}") << members;
    QTest::newRow("a list never asked for") << QByteArray(R"({"members":[{"a":1}]})") << QStringList{};
}

QList<QByteArray> refusedTexts()
{
    return {
            R"({"members":[{"a":1},]})", R"({"members":[{"a":01}]})", R"({"a":tru})",
            "{\"a\":\"\xff\"}", "{\"a\":\"\xc0\xaf\"}", "{\"a\":\"\xed\xa0\x80\"}", "{\"a\":\"\xe0\xa4\"}",
            R"({"a":1}})", R"({"a":1} x)", R"({"a" 1})", R"({"a":1 "b":2})", "", "   ", R"({"a":[1,2)",
            R"({"a":-})", R"({"a":1e})", R"({"a":"abc)", R"({"a":"\u12"})", R"({,})", R"([1 2])",
            R"({"members":[{"a":1}{"b":2}]})", R"({"a":nulll})", R"({"a":+1})", R"({a:1})", R"(["a",])", R"({"a":1e+})", "{\"a\":\"\\\xc3\xa9\"}",
        };
}

QList<QByteArray> recordTexts()
{
    return {
            R"({"id":7,"name":"Asha \"Rao\" \u00e9","fee":"1,200.50","paid":12.5,"big":12345678901234567890,"neg":-3})",
            R"({"a":{"b":[1,{"c":"]}"}]},"t":true,"f":false,"n":null,"e":"","arr":[]})",
            R"({"dup":1,"x":2,"dup":"second"})",
            R"({"k\u0065y":"escaped key","key2":"\\\/\b\f\n\r\t"})",
            "{\"h\":\"\xe0\xa4\x9c \xf0\x9f\x98\x80\"}",
            R"({})",
        };
}

// Of the list at `key` of a parsed answer, what reading it for its totals
// gives: its objects, the other entries, and the sum of `summed` over the
// objects whose members are all numbers or texts holding one.
struct WantTotals
{
    bool had = false;
    ListTotals totals;
};

WantTotals totalsOf(const QJsonDocument &doc, const QString &key, const QStringList &summed)
{
    WantTotals want;
    const QJsonValue list = doc.object().value(key);
    want.had = list.isArray();
    for (const QJsonValue &entry : list.toArray()) {
        if (!entry.isObject()) {
            ++want.totals.skipped;
            continue;
        }
        ++want.totals.records;
        double sum = want.totals.sum;
        bool readable = true;
        for (const QString &name : summed) {
            const QJsonValue v = entry.toObject().value(name);
            bool ok = v.isDouble();
            double n = v.toDouble();
            if (v.isString())
                n = v.toString().trimmed().toDouble(&ok);
            if (!ok || !std::isfinite(n)) {
                readable = false;
                break;
            }
            sum += n;
        }
        if (readable)
            want.totals.sum = sum;
        else
            ++want.totals.unreadable;
    }
    return want;
}

} // namespace

class TestAnswerStream : public QObject
{
    Q_OBJECT

private slots:
    // Each text, cut into pieces of every small size and whole, reads as
    // Qt's parser reads it: the same texts refused, the same records, the
    // same rest with each list left empty.
    void readsAsTheParserDoes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("lists");
        readTexts();
        const QList<QByteArray> refused = refusedTexts();
        for (const QByteArray &text : refused)
            QTest::addRow("refused: %s", text.toPercentEncoding(" {}[]\":,").constData()) << text << QStringList{"members"};
    }
    void readsAsTheParserDoes()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, lists);
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
        const bool valid = error.error == QJsonParseError::NoError;
        const Expected want = valid ? expected(doc, lists) : Expected{};
        for (const qsizetype size : {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(7), qsizetype(0)}) {
            AnswerStream stream(lists);
            bool ok = true;
            const qsizetype step = size == 0 ? qMax<qsizetype>(1, text.size()) : size;
            for (qsizetype at = 0; at < text.size() && ok; at += step)
                ok = stream.feed(QByteArrayView(text).sliced(at, qMin(step, text.size() - at)));
            ok = ok && stream.finish();
            QVERIFY2(ok == valid, qPrintable(QStringLiteral("pieces of %1: %2").arg(size).arg(ok ? "read" : stream.error())));
            if (!valid) {
                QVERIFY(!stream.error().isEmpty());
                continue;
            }
            QCOMPARE(parsedValue(stream.rest()), want.rest);
            for (qsizetype i = 0; i < lists.size(); ++i) {
                QCOMPARE(stream.hasList(lists[i]), want.had[i]);
                QCOMPARE(stream.list(lists[i]).toList(), want.lists[i]);
                QCOMPARE(stream.list(lists[i]).skipped(), want.others[i]);
            }
        }
    }

    // A list read for its totals gives what summing the parsed list gives:
    // its records counted, other entries apart, records with a summed member
    // missing or no number apart (a later member of the same name counts,
    // one further down does not), a list only counted, a kept list beside
    // them, and the rest with those lists left empty; the text cut in two at
    // every place, and in pieces of a few sizes.
    void totalsAreThoseOfTheWholeList_data()
    {
        QTest::addColumn<QByteArray>("text");
        const auto row = [](const char *name, const QByteArray &text) { QTest::newRow(name) << text; };
        row("texts and numbers, a counted list and a kept one beside",
            R"({"due":[{"fee":"1"},{}],"members":[{"id":1}],"reminders":[{"fee":"100.50","bal":"20"},{"bal":3,"fee":-0.5e1},{"fee":" 7 ","bal":"0"}],"success":true})");
        row("escapes in keys and values, texts of every width",
            "{\"reminders\":[{\"f\\u0065e\":\"12\",\"bal\":\"\\u0033\",\"name\":\"\xe0\xa4\x9c \\\"x\\\" \xf0\x9f\x98\x80\"},"
            "{\"fee\":\"\xd9\xa3\",\"bal\":1},{\"b\\u0061l\":\"2\",\"fee\":\"0.25\",\"\xc3\xa9\":\"]}\"}]}");
        row("a member twice", R"({"reminders":[{"fee":"1","bal":"2","fee":"10"},{"fee":"x","bal":"2","fee":"3"}]})");
        row("a member missing", R"({"reminders":[{"fee":"1"},{"fee":"1","bal":"2"},{}]})");
        row("members that are no numbers",
            R"({"reminders":[{"fee":"abc","bal":1},{"fee":null,"bal":1},{"fee":{"v":1},"bal":1},{"fee":[1],"bal":1},{"fee":true,"bal":1},{"fee":"","bal":"1"},{"fee":"1","bal":"2"}]})");
        row("members of the same names further down",
            R"({"reminders":[{"x":{"fee":"99","bal":"99"},"fee":"1","bal":"2","y":[{"fee":5}]},{"x":{"fee":"1","bal":"1"}}]})");
        row("entries that are no records", R"({"reminders":[1,"a",null,[{"fee":1,"bal":1}],{"fee":"1","bal":"1"},true]})");
        row("an empty list", R"({"reminders":[],"due":[],"x":1})");
        row("no list: null", R"({"reminders":null,"due":{"fee":1}})");
        row("no list: an object", R"({"reminders":{"fee":1,"bal":2}})");
        row("the list further down only", R"({"a":{"reminders":[{"fee":1,"bal":2}]}})");
        row("small and large numbers", R"({"reminders":[{"fee":1e300,"bal":"-1e300"},{"fee":"1e-300","bal":0},{"fee":12345678901234567,"bal":"0.1"}]})");
        row("plain amounts, each nearest its decimal",
            R"({"reminders":[{"fee":"0.3","bal":"-0.1"},{"fee":"-0","bal":-0},{"fee":"00012","bal":"-12.75"},{"fee":"2.675","bal":-1.15},{"fee":"0.000000000000001","bal":"-0.7"}]})");
        row("amounts nearly plain",
            R"({"reminders":[{"fee":"123456789012345","bal":"12."},{"fee":"1234567890123456","bal":"9007199254740993"},)"
            R"({"fee":"1.5e2","bal":12.75},{"fee":"-12.75","bal":"- 1"},{"fee":"+1","bal":".5"},{"fee":"1.2.3","bal":"1"},{"fee":"0.3","bal":"-"}]})");
    }
    void totalsAreThoseOfTheWholeList()
    {
        QFETCH(QByteArray, text);
        const QStringList summed{"fee", "bal"};
        const QHash<QString, QStringList> totalled{{"reminders", summed}, {"due", {}}};
        const QJsonDocument doc = QJsonDocument::fromJson(text);
        QVERIFY(doc.isObject());
        const Expected want = expected(doc, {"members", "reminders", "due"});
        const WantTotals reminders = totalsOf(doc, "reminders", summed);
        const WantTotals due = totalsOf(doc, "due", {});
        QList<QList<qsizetype>> cuttings;
        for (qsizetype at = 0; at <= text.size(); ++at)
            cuttings.append({at, text.size() - at});
        for (const qsizetype size : {qsizetype(1), qsizetype(3), qsizetype(7)}) {
            QList<qsizetype> pieces;
            for (qsizetype at = 0; at < text.size(); at += size)
                pieces.append(qMin(size, text.size() - at));
            cuttings.append(pieces);
        }
        for (const QList<qsizetype> &pieces : std::as_const(cuttings)) {
            AnswerStream stream({"members"}, totalled);
            qsizetype at = 0;
            for (const qsizetype n : pieces) {
                QVERIFY(stream.feed(QByteArrayView(text).sliced(at, n)));
                at += n;
            }
            QVERIFY2(stream.finish(), qPrintable(stream.error()));
            QCOMPARE(parsedValue(stream.rest()), want.rest);
            QCOMPARE(stream.list("members").toList(), want.lists[0]);
            const QHash<QString, ListTotals> totals = stream.totals();
            QCOMPARE(totals.contains("reminders"), reminders.had);
            QCOMPARE(totals.contains("due"), due.had);
            QVERIFY(!stream.takeLists().contains("reminders"));
            for (const auto &[key, wanted] : {std::pair{QStringLiteral("reminders"), reminders}, std::pair{QStringLiteral("due"), due}}) {
                const ListTotals got = totals.value(key);
                const QString where = QStringLiteral("%1 cut %2 ways").arg(key).arg(pieces.size());
                QVERIFY2(got.records == wanted.totals.records, qPrintable(where));
                QVERIFY2(got.skipped == wanted.totals.skipped, qPrintable(where));
                QVERIFY2(got.unreadable == wanted.totals.unreadable, qPrintable(where));
                QVERIFY2(got.sum == wanted.totals.sum, qPrintable(where + QStringLiteral(": %1 against %2").arg(got.sum).arg(wanted.totals.sum)));
            }
        }
    }

    // A list's entries read at once where they end within the bytes at hand
    // read as they do a byte at a time: the same entries kept, counted and
    // summed, and the same refusal at the same byte, for entries plain,
    // with blanks, nested deeper than read at once, and refused for every
    // reason, in a kept list and in a totalled one.
    void entriesReadWholeAsByteByByte_data()
    {
        QTest::addColumn<QByteArray>("entry");
        const QList<QByteArray> entries = recordTexts() + QList<QByteArray>{
            R"({"fee":"1200.50","bal":"20","a":[1,{"b":"x"}]})", R"({"fee":1e3,"bal":"-0","a":-0.5E-2})",
            " { \"fee\" : \"1\" , \"a\" : [ 1 , { } ] } ", R"("a text")", "17", "-2.5e3", "true", "null", "[]",
            QByteArray(70, '[') + QByteArray(70, ']'), "{\"a\":" + QByteArray(70, '[') + QByteArray(70, ']') + "}",
        };
        for (const QByteArray &entry : entries)
            QTest::addRow("read: %s", entry.left(40).toPercentEncoding(" {}[]\":,").constData()) << entry;
        const QList<QByteArray> refused{
            R"({"a":01})", "{\"a\":\"\xff\"}", "{\"a\":\"\xc0\xaf\"}", "{\"a\":\"\xed\xa0\x80\"}",
            "{\"a\":\"\xe0\xa4\"}", "{\"a\":\"\xf4\x90\x80\x80\"}", R"({"a" 1})", R"({"a":1 "b":2})", R"({"a":-})",
            R"({"a":1e})", R"({"a":1e+})", R"({"a":"\u12"})", "{\"a\":\"\\\xc3\xa9\"}", R"({,})", R"([1 2])",
            R"({"a":tru})", R"({"a":nulll})", R"({"a":+1})", R"({a:1})", R"(["a",])", R"({"a":[1,2})", R"({"fee":"1",})",
            R"({"fee":})", "{\"fee\":\"1\"\x01}", R"(-)", R"(01)", R"(.)", R"(1.e)",
        };
        for (const QByteArray &entry : refused)
            QTest::addRow("refused: %s", entry.toPercentEncoding(" {}[]\":,").constData()) << entry;
    }
    void entriesReadWholeAsByteByByte()
    {
        QFETCH(QByteArray, entry);
        const QByteArray text = "{\"members\":[" + entry + "," + entry + "],\"reminders\":[{\"fee\":\"2\",\"bal\":1}," + entry
                                + "," + entry + "],\"x\":1}";
        const auto read = [&text](qsizetype step) {
            auto stream = std::make_unique<AnswerStream>(QStringList{"members"}, QHash<QString, QStringList>{{"reminders", {"fee", "bal"}}});
            bool ok = true;
            for (qsizetype at = 0; at < text.size() && ok; at += step)
                ok = stream->feed(QByteArrayView(text).sliced(at, qMin(step, text.size() - at)));
            ok = ok && stream->finish();
            return std::pair{ok, std::move(stream)};
        };
        const auto [wholeRead, whole] = read(text.size());
        const auto [bytesRead, bytes] = read(1);
        QCOMPARE(wholeRead, bytesRead);
        QCOMPARE(whole->error(), bytes->error());
        QCOMPARE(wholeRead, QJsonDocument::fromJson(text).isObject());
        if (!wholeRead)
            return;
        QCOMPARE(whole->rest(), bytes->rest());
        QCOMPARE(whole->list("members").size(), bytes->list("members").size());
        QCOMPARE(whole->list("members").skipped(), bytes->list("members").skipped());
        for (qsizetype i = 0; i < whole->list("members").size(); ++i)
            QCOMPARE(whole->list("members").text(i), bytes->list("members").text(i));
        const ListTotals a = whole->totals().value("reminders");
        const ListTotals b = bytes->totals().value("reminders");
        QCOMPARE(a.records, b.records);
        QCOMPARE(a.skipped, b.skipped);
        QCOMPARE(a.unreadable, b.unreadable);
        QCOMPARE(a.sum, b.sum);
    }

    // A text that is no JSON is refused when its lists are read for their
    // totals too, whole and a byte at a time.
    void totalledTextsRefusedAsTheParserRefuses()
    {
        for (const QByteArray &text : refusedTexts()) {
            for (const qsizetype step : {qsizetype(1), qMax<qsizetype>(1, text.size())}) {
                AnswerStream stream({}, {{"members", {"a"}}, {"a", {}}});
                bool ok = true;
                for (qsizetype at = 0; at < text.size() && ok; at += step)
                    ok = stream.feed(QByteArrayView(text).sliced(at, qMin(step, text.size() - at)));
                ok = ok && stream.finish();
                QVERIFY2(!ok, text.constData());
                QVERIFY(!stream.error().isEmpty());
            }
        }
    }

    // A text nested deeper than any answer is refused, not followed down.
    void deepNestingIsRefused()
    {
        AnswerStream stream({"members"});
        const QByteArray deep = QByteArray(100000, '[');
        QVERIFY(!stream.feed(deep));
        QVERIFY(stream.error().contains("deep"));
    }

    // A record's value read from its text is what parsing the record gives,
    // for every key of every record, and none for a key it lacks.
    void recordValuesReadFromTheirText()
    {
        const QList<QByteArray> texts = recordTexts();
        RecordList list;
        for (const QByteArray &t : texts) {
            AnswerStream one({""});
            QVERIFY(one.feed("[" + t + "]") && one.finish());
            list.append(one.list(""));
        }
        QCOMPARE(list.size(), texts.size());
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QJsonObject parsed = QJsonDocument::fromJson(texts[i]).object();
            QCOMPARE(list.at(i), parsed);
            for (const QString &key : parsed.keys())
                QCOMPARE(list.field(i, key), parsed.value(key));
            QVERIFY(list.field(i, u"missing").isUndefined());
        }
        // Copies share the text; a change to one leaves the other as it was.
        RecordList copy = list;
        copy.removeAt(0);
        copy.append(QJsonObject{{"added", 1}});
        QCOMPARE(list.size(), texts.size());
        QCOMPARE(copy.size(), texts.size());
        QCOMPARE(copy.last().value("added").toInt(), 1);
        QCOMPARE(list.at(0).value("id").toInt(), 7);
        QCOMPARE(list.mid(1, 2).toList(), (QList<QJsonObject>{list.at(1), list.at(2)}));
    }
};

class TestStreamedAnswers : public QObject
{
    Q_OBJECT

private slots:
    // 100,000 members sent in pieces of up to a few kilobytes (one byte at a
    // time now and then, so pieces end inside escapes and characters):
    // every record arrives whole and in order, and the call's answer is
    // the rest of it alone.
    void aListOfAHundredThousandReadAsItComesInPieces()
    {
        TestEnv env;
        constexpr qint64 count = 100000;
        QByteArray whole = "{\"success\":true,\"members\":[";
        for (qint64 i = 0; i < count; ++i)
            whole += (i ? "," : "") + member(i);
        whole += "],\"total\":" + QByteArray::number(count) + "}";
        const std::unique_ptr<PieceServer> served = inSmallPieces(whole, 7);
        PieceServer &server = *served;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("desk@example.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        ApiRequest request = ApiRequest::post(QStringLiteral("/institute/get_members1"));
        request.lists = {QStringLiteral("members")};
        request.maxAnswerBytes = Api::kListAnswerBytes;
        const ApiResult result = await(Api::send(std::move(request)));
        QCOMPARE(result.error, ApiResult::Error::None);
        QCOMPARE(result.status, 200);
        QVERIFY2(server.pieces() > 1000, "the answer came in few pieces");
        QCOMPARE(result.body, QByteArray(R"({"success":true,"members":[],"total":100000})"));
        QCOMPARE(result.object()->value("total").toInt(), int(count));
        const RecordList members = result.lists.value(QStringLiteral("members"));
        QCOMPARE(members.size(), count);
        for (qint64 i = 0; i < count; ++i) {
            if (members.field(i, u"id").toInteger() != i)
                QFAIL(qPrintable(QStringLiteral("record %1 has id %2").arg(i).arg(members.field(i, u"id").toInteger())));
        }
        for (const qint64 i : {qint64(0), qint64(1), qint64(4567), count - 1})
            QCOMPARE(members.at(i), QJsonDocument::fromJson(member(i)).object());
        // Kept as text, the list takes about what its text took.
        QVERIFY(members.textBytes() < whole.size());
    }

    // A reminder list of 100,000 records (and the same rows again beside it)
    // sent in pieces of up to a few kilobytes, one byte at a time now and
    // then, so pieces end inside escapes, characters and numbers, read for
    // its totals: the count and the sum over the whole list, no record kept,
    // the rest of the answer as it came.
    void aListTotalledAsItComesInPieces()
    {
        TestEnv env;
        constexpr qint64 count = 100000;
        QByteArray rows;
        double sum = 0;
        for (qint64 i = 0; i < count; ++i) {
            const QByteArray fee = QByteArray::number(500 + i % 1000) + (i % 2 ? ".50" : "");
            const QByteArray balance = QByteArray::number(i % 37) + ".25";
            sum += fee.toDouble();
            sum += balance.toDouble();
            // Some fees as numbers, some as texts; every name with escapes and non-Latin letters.
            rows += (i ? "," : "") + QByteArray("{\"contact\":\"98") + QByteArray::number(i) + "\",\"membership_fee\":"
                    + (i % 3 ? "\"" + fee + "\"" : fee) + ",\"member_name\":\"Member \\\"" + QByteArray::number(i)
                    + "\\\" \xe0\xa4\x9c\xc3\xa9\\u00e9\",\"remaining_balance\":\"" + balance + "\",\"days_diff\":-" + QByteArray::number(i % 9) + "}";
        }
        const QByteArray whole = "{\"due_today\":[],\"pending_fees\":[" + rows + "],\"reminders\":[" + rows + "],\"success\":true}";
        const std::unique_ptr<PieceServer> served = inSmallPieces(whole, 11);
        PieceServer &server = *served;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("desk@example.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        const CallShape shape = CallShape::post(QStringLiteral("/institute/get_gym_fee_reminders1"))
                                    .totalling(QStringLiteral("reminders"), {QStringLiteral("membership_fee"), QStringLiteral("remaining_balance")})
                                    .totalling(QStringLiteral("pending_fees"))
                                    .totalling(QStringLiteral("due_today"));
        QCOMPARE(shape.maxAnswerBytes, Api::kListAnswerBytes);
        const CallReply<QJsonObject> reply = await(Calls::perform(shape, {}, {}));
        QVERIFY(reply);
        QVERIFY2(server.pieces() > 1000, "the answer came in few pieces");
        QCOMPARE(reply.result.body, QByteArray(R"({"due_today":[],"pending_fees":[],"reminders":[],"success":true})"));
        QVERIFY(reply.lists.isEmpty());
        const ListTotals reminders = reply.totals.value(QStringLiteral("reminders"));
        QCOMPARE(reminders.records, count);
        QCOMPARE(reminders.skipped, 0);
        QCOMPARE(reminders.unreadable, 0);
        QCOMPARE(reminders.sum, sum);
        QCOMPARE(reply.totals.value(QStringLiteral("pending_fees")).records, count);
        QVERIFY(reply.totals.contains(QStringLiteral("due_today")));
        QCOMPARE(reply.totals.value(QStringLiteral("due_today")).records, 0);
    }

    // A list answer past its call's cap is refused with the screen's words,
    // whether its length is said (a gigabyte: nothing of it is read) or it
    // just keeps coming (read until the cap, the memory held to about it).
    void aListTooLargeIsRefusedWithItsMemoryBounded_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::addColumn<bool>("totalled"); // read for its totals, not kept
        QTest::newRow("a gigabyte announced") << true << false;
        QTest::newRow("a list that never ends") << false << false;
        QTest::newRow("a gigabyte announced, totalled") << true << true;
        QTest::newRow("a totalled list that never ends") << false << true;
    }
    void aListTooLargeIsRefusedWithItsMemoryBounded()
    {
        QFETCH(bool, announced);
        QFETCH(bool, totalled);
        TestEnv env;
        Navigator nav;
        QPointer<QWidget> page = new QWidget;
        nav.push(new QWidget);
        nav.push(page);
        nav.show();
        // The list calls' own cap for the gigabyte; a small one to be reached soon.
        const qint64 cap = announced ? Api::kListAnswerBytes : 8LL * 1024 * 1024;
        const qint64 start = heapInUse();
        qint64 most = 0;
        const QByteArray head = announced ? QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1073741824\r\n\r\n")
                                          : QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
        PieceServer server(head, [&](qint64 n) {
            most = qMax(most, heapInUse() - start);
            QByteArray piece = n == 0 ? QByteArray("{\"success\":true,\"members\":[") : QByteArray(",");
            for (int i = 0; i < 200; ++i)
                piece += (i ? "," : "") + member(n * 200 + i);
            return piece;
        },
                            // The gigabyte's body stops at its sixteenth piece: a client that waited
                            // for it would wait until its time limit (a time-out, not the refusal).
                            announced ? 16 : -1);
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("desk@example.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        FailureTexts texts;
        texts.tooLarge = QStringLiteral("Members could not be loaded: the answer is too large.");
        CallRunner runner(page, texts);
        QStringList shown;
        runner.setErrorPresenter([&](const QString &m) { shown << m; });
        CallShape shape = CallShape::post(QStringLiteral("/institute/get_members1"), 600000);
        if (totalled)
            shape.totalling("members", {"fee"});
        else
            shape.readingLists({"members"});
        QCOMPARE(shape.maxAnswerBytes, Api::kListAnswerBytes);
        shape.withAnswerCap(cap);
        const auto outcome = await(runner.run(shape, {}));
        QCOMPARE(outcome.failure.kind, Failure::Kind::Unreadable);
        QCOMPARE(shown, QStringList{texts.tooLarge});
        QVERIFY(outcome.lists.isEmpty());
        QVERIFY(outcome.totals.isEmpty());
        const qint64 bound = announced ? 16LL * 1024 * 1024 : 4 * cap;
        QVERIFY2(most < bound, qPrintable(QStringLiteral("%1 MB held while it was read").arg(most / 1e6)));
        // The gigabyte was refused on its head: its body was held (above).
        if (!announced)
            QVERIFY(server.bytes() > cap);
        QVERIFY(AuthService::getCurrentUser().has_value());
    }

    // A list call whose answer is no JSON fails as unreadable, with what
    // the text was not (never its content); a short error answer that is
    // JSON is judged as any answer is.
    void aListAnswerThatIsNoJson()
    {
        TestEnv env;
        ScriptedServer server;
        env.setServiceHost(server.baseUrl());
        env.signIn(7, QStringLiteral("desk@example.in"), QStringLiteral("gym"), QStringLiteral("tok"));
        server.on("POST", "/html", ScriptedServer::Reply{200, "<html>Maintenance</html>", "text/html", {}, false});
        server.on("POST", "/cut", ScriptedServer::json(200, R"({"success":true,"members":[{"id":1},{"id":)"));
        server.on("POST", "/refused", ScriptedServer::json(403, R"({"success":false,"message":"Not yours"})"));
        for (const char *path : {"/html", "/cut"}) {
            ApiRequest request = ApiRequest::post(path);
            request.lists = {QStringLiteral("members")};
            const ApiResult result = await(Api::send(std::move(request)));
            QCOMPARE(result.status, 200);
            QVERIFY(!result.json());
            QVERIFY2(result.jsonError().startsWith("the answer is not JSON"), qPrintable(result.jsonError()));
            QVERIFY(result.lists.isEmpty());
        }
        ApiRequest request = ApiRequest::post("/refused");
        request.lists = {QStringLiteral("members")};
        const ApiResult refused = await(Api::send(std::move(request)));
        QCOMPARE(refused.status, 403);
        QCOMPARE(refused.object()->value("message").toString(), QStringLiteral("Not yours"));
    }
};

TESSA_TEST_GUILESS_MAIN(TestAnswerStream)
TESSA_TEST_MAIN(TestStreamedAnswers)
#include "test_streamed_answers.moc"
