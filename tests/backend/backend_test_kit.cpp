/*
 * Drives a back end running inside the test process over real loopback sockets, so requests pass
 * through the same HTTP layer an outside client would use. A Fixture fills in the configuration,
 * starts the Backend and only then makes the Client, because the address to call is known once the
 * server listens. Server and test share one thread, so waiting for an answer has to turn the event
 * loop; a blocking read would keep the server from replying. Client serves ordinary requests,
 * while its rawGet and RawConnection write exact bytes to a bare socket. A request that gets no
 * answer is not reported as an error here: it shows as status 0 and an empty body or object.
 */
#include "backend_test_kit.h"

#include "scratch_folder.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QTest>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QUrlQuery>

#include <cmath>

namespace tessa::backend::testkit {

RawConnection::RawConnection(const QUrl &base, const QHostAddress &from)
{
    // Connected before connectToHost, so nothing that arrives early is missed. The lambdas hold
    // `this`, which stays put because the QTcpSocket member makes the struct neither copyable nor
    // movable.
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] { received += socket.readAll(); });
    QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [this] { closed = true; });
    // The source address has to be bound before connecting; a null address leaves the choice to
    // the system.
    if (!from.isNull())
        socket.bind(from);
    socket.connectToHost(base.host(), quint16(base.port()));
    // Blocking works here although the server shares this thread: the system completes a loopback
    // handshake for a listening port before the server accepts it. The result is not checked, so a
    // failed connection shows as nothing received.
    socket.waitForConnected(5000);
}

bool RawConnection::waitForClose(int boundMs)
{
    // Turns the event loop, so the server can work while the test waits; false when the bound
    // passes first.
    return QTest::qWaitFor([this] { return closed; }, boundMs);
}

bool RawConnection::waitForAnswers(int answers, int boundMs)
{
    // Counts status lines in everything received so far, which covers several answers on one
    // connection. The last answer counted may still lack part of its body.
    return QTest::qWaitFor([&] { return received.count("HTTP/1.1 ") >= answers; }, boundMs);
}

QJsonObject RawConnection::firstJson() const
{
    // Takes all bytes after the first blank line as the body, so it suits a connection that
    // carried one complete answer. Bytes of a second answer, or no blank line at all, make the
    // parse fail and give an empty object.
    const qsizetype end = received.indexOf("\r\n\r\n");
    return QJsonDocument::fromJson(received.mid(end + 4)).object();
}

std::pair<int, QJsonObject> postFrom(Fixture &f, const QHostAddress &from, const QString &path, const QByteArray &contentType,
                                     const QByteArray &body)
{
    RawConnection c(f.backend->baseUrl(), from);
    // "Connection: close" asks the server to hang up after its answer, and that is the event
    // waitForClose needs; without it the wait could run to its bound.
    c.send("POST " + path.toLatin1() + " HTTP/1.1\r\nHost: stand-in\r\nContent-Type: " + contentType
           + "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    c.waitForClose();
    return {c.firstStatus(), c.firstJson()};
}

Client::Client(QUrl base)
    : m_base(std::move(base))
{
    // Keeps a proxy set for the system or the application from taking the loopback requests.
    m_nam.setProxy(QNetworkProxy::NoProxy);
}

QNetworkRequest Client::request(const QString &path, const QString &bearer) const
{
    // setPath would encode a "?" as part of the path, so the text is split at the first one:
    // "/a.php?x=1" becomes path "/a.php" and query "x=1".
    QUrl url = m_base;
    const qsizetype query = path.indexOf(QLatin1Char('?'));
    url.setPath(query < 0 ? path : path.left(query));
    if (query >= 0)
        url.setQuery(path.mid(query + 1));
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    if (!bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toLatin1());
    return request;
}

Answer Client::send(QNetworkRequest request, const QByteArray &verb, const QByteArray &body)
{
    // One call for any verb. isFinished is asked before waiting because a reply that is already
    // done does not signal again, and the wait would then last the full bound.
    QNetworkReply *reply = m_nam.sendCustomRequest(request, verb, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A bound against a hung server only; every answer comes at once.
    if (!reply->isFinished())
        finished.wait(30000);
    Answer answer;
    // Without an HTTP answer the attribute is an invalid variant, which toInt turns into 0. Error
    // statuses such as 404 still have their body read below.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.retryAfter = reply->rawHeader("Retry-After");
    // A body that is no JSON, or is an array, leaves `json` empty; isObject tells that apart from
    // a real "{}".
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    answer.isObject = document.isObject();
    answer.json = document.object();
    reply->deleteLater();
    return answer;
}

Answer Client::postMultipart(const QString &path, const QList<QPair<QString, QString>> &fields,
                             const QString &fileField, const QString &fileName, const QByteArray &contentType,
                             const QByteArray &data, const QString &bearer)
{
    QList<FilePart> files;
    if (!fileField.isEmpty())
        files.append({fileField, fileName, contentType, data});
    return postMultipart(path, fields, files, bearer);
}

Answer Client::postMultipart(const QString &path, const QList<QPair<QString, QString>> &fields,
                             const QList<FilePart> &files, const QString &bearer)
{
    // With this type Qt writes the multipart/form-data header and its boundary itself, so the
    // request sets no content type.
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const auto &[key, value] : fields) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(key));
        part.setBody(value.toUtf8());
        multi->append(part);
    }
    for (const FilePart &file : files) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(file.field, file.fileName));
        // The declared type is the caller's and is not derived from the data, so a test can send a
        // type that does not match the bytes.
        part.setHeader(QNetworkRequest::ContentTypeHeader, file.contentType);
        part.setBody(file.data);
        multi->append(part);
    }
    QNetworkReply *reply = m_nam.post(request(path, bearer), multi);
    // The manager does not take ownership of the parts, which must live until the upload ends; as
    // a child of the reply they are freed with it.
    multi->setParent(reply);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(30000);
    Answer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const QJsonDocument document = QJsonDocument::fromJson(answer.body);
    answer.isObject = document.isObject();
    answer.json = document.object();
    reply->deleteLater();
    return answer;
}

Answer Client::rawGet(const QByteArray &target)
{
    // Raw, so the target reaches the server exactly as written (no path
    // normalising). The server runs on this thread: wait through the event loop.
    QTcpSocket socket;
    QByteArray raw;
    // True once the headers and as many body bytes as Content-Length names are in. With the blank
    // line at 100 and a length of 20, that takes 124 bytes. Without the header it stays false and
    // the wait ends on the close instead.
    const auto complete = [&raw] {
        const qsizetype end = raw.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        static const QRegularExpression length(QStringLiteral("(?im)^content-length:\\s*(\\d+)"));
        const auto match = length.match(QString::fromLatin1(raw.left(end)));
        return match.hasMatch() && raw.size() - end - 4 >= match.captured(1).toLongLong();
    };
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] {
        socket.write("GET " + target + " HTTP/1.1\r\nHost: " + m_base.host().toLatin1()
                     + "\r\nConnection: close\r\n\r\n");
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { raw += socket.readAll(); });
    bool closed = false;
    QObject::connect(&socket, &QTcpSocket::disconnected, &socket, [&] { closed = true; });
    // A refused connection raises an error but no disconnected signal, so without this the wait
    // would run its full bound.
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &socket, [&] { closed = true; });
    socket.connectToHost(m_base.host(), quint16(m_base.port()));
    // A bound against a hung server only.
    [[maybe_unused]] const bool done = QTest::qWaitFor([&] { return closed || complete(); }, 30000);
    raw += socket.readAll();
    Answer answer;
    // "HTTP/1.1 404 Not Found" split at spaces has 404 second. An empty answer gives fewer than
    // two pieces, and the status stays 0.
    const qsizetype lineEnd = raw.indexOf("\r\n");
    const QList<QByteArray> statusLine = raw.left(lineEnd).split(' ');
    if (statusLine.size() >= 2)
        answer.status = statusLine.at(1).toInt();
    const qsizetype headersEnd = raw.indexOf("\r\n\r\n");
    if (headersEnd >= 0)
        answer.body = raw.mid(headersEnd + 4);
    return answer;
}

Answer Client::get(const QString &path, const QString &bearer)
{
    return send(request(path, bearer), "GET");
}

Answer Client::get(const QString &path, const QList<QPair<QString, QString>> &fields, const QString &bearer)
{
    QUrlQuery query;
    for (const auto &[key, value] : fields)
        query.addQueryItem(key, value);
    // The joined text is split again at its first "?" in request(), so `path` must bring no query
    // of its own.
    return get(path + QLatin1Char('?') + query.toString(QUrl::FullyEncoded), bearer);
}

Answer Client::postJson(const QString &path, const QJsonObject &body, const QString &bearer)
{
    QNetworkRequest r = request(path, bearer);
    r.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return send(r, "POST", QJsonDocument(body).toJson(QJsonDocument::Compact));
}

Answer Client::postForm(const QString &path, const QList<QPair<QString, QString>> &fields, const QString &bearer)
{
    QUrlQuery form;
    // Encoded first because QUrlQuery leaves a "+" as it is, and a form reader takes "+" for a
    // space: "a+b" has to travel as "a%2Bb".
    for (const auto &[key, value] : fields)
        form.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(key)),
                          QString::fromLatin1(QUrl::toPercentEncoding(value)));
    QNetworkRequest r = request(path, bearer);
    r.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    return send(r, "POST", form.toString(QUrl::FullyEncoded).toLatin1());
}

QString Client::captchaId()
{
    const Answer answer = get(QStringLiteral("/mobile/captcha.php"));
    return answer.json.value("captchaId").toString();
}

Answer Client::login(const QString &email, const QString &password, const QString &captchaId,
                     const QString &captchaAnswer, const QJsonValue &ageConfirmed)
{
    QJsonObject body{
        {"email", email},
        {"password", password},
        {"login_type", "desktop"},
        {"captcha_id", captchaId},
        {"captcha_answer", captchaAnswer},
    };
    // Passing Undefined leaves the member out, so a test can tell a missing confirmation from
    // false or null, which are sent as given.
    if (!ageConfirmed.isUndefined())
        body.insert("age_confirmed", ageConfirmed);
    return postJson(QStringLiteral("/mobile/login.php"), body);
}

Answer Client::loginFresh(const QString &email, const QString &password)
{
    return login(email, password, captchaId());
}

BackendConfig Fixture::config(const std::shared_ptr<qint64> &now, const std::shared_ptr<QStringList> &printed)
{
    BackendConfig config;
    // Port 0 lets the system pick a free port, so test processes running side by side do not
    // collide; the real one is read from baseUrl().
    config.port = 0;
    config.databasePath = QStringLiteral(":memory:");
    config.testCaptchaAnswer = kCaptchaAnswer;
    config.fastPasswordHashing = true;
    // The lambdas hold the shared pointers by value, so clock and printed lines stay valid for as
    // long as the back end keeps the configuration. Time moves only when a test changes `*now`.
    config.nowMs = [now] { return *now; };
    config.print = [printed](const QString &line) { printed->append(line); };
    return config;
}

Fixture::Fixture(const std::function<void(BackendConfig &)> &adjust)
    : now(std::make_shared<qint64>(1'700'000'000'000LL))
    , printed(std::make_shared<QStringList>())
    , outbox(newScratchFolder())
    , uploads(newScratchFolder())
{
    BackendConfig c = config(now, printed);
    c.outboxDir = outbox->path();
    c.uploadsDir = uploads->path();
    // Runs last, so a test can override any default, the folders included.
    if (adjust)
        adjust(c);
    backend = std::make_unique<Backend>(c);
    // The outcome is kept, not asserted: tests check started() first and show startError().
    m_started = backend->start(&m_error);
    client = std::make_unique<Client>(backend->baseUrl());
}

Owner addOwner(Fixture &f, const QString &email, const std::function<void(NewAccount &)> &adjust)
{
    Owner o;
    o.email = email;
    o.id = f.addAccount(email, adjust);
    o.token = f.backend->issueToken(o.id, 3600);
    return o;
}

qint64 Fixture::addAccount(const QString &email, const std::function<void(NewAccount &)> &adjust)
{
    NewAccount account;
    account.email = email;
    account.password = kPassword;
    account.category = QStringLiteral("gym");
    account.name = QStringLiteral("Test Owner");
    if (adjust)
        adjust(account);
    // A refused account reads as -1, so callers get a plain id without unwrapping an optional.
    return backend->createAccount(account).value_or(-1);
}

QSet<QString> keySet(const QJsonObject &object)
{
    const QStringList keys = object.keys();
    // A set compares without regard to order, so a test states which keys an answer has and
    // nothing more.
    return QSet<QString>(keys.begin(), keys.end());
}

bool isWholeNumber(const QJsonValue &value)
{
    // Texts such as "5" are turned away first; then 2.0 passes, since its floor equals it, and 2.5
    // does not.
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    return std::floor(d) == d;
}

bool rawInteger(const QByteArray &body, const QString &key)
{
    // Looks at the raw bytes because parsed JSON no longer tells 7.0 from 7. `"id":7,` matches,
    // while `"id":"7"` and `"id":7.5` do not, as only a comma or brace may follow the digits.
    const QRegularExpression pattern(QStringLiteral("\"%1\"\\s*:\\s*-?\\d+\\s*[,}]").arg(QRegularExpression::escape(key)));
    return pattern.match(QString::fromUtf8(body)).hasMatch();
}

}  // namespace tessa::backend::testkit

void tessa::backend::testkit::prepareProcess()
{
    // Sends the standard locations to test folders, so a run leaves the user's own data and
    // settings alone; paths asked for earlier would still be the real ones.
    QStandardPaths::setTestModeEnabled(true);
}

