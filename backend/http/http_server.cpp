#include "http/http_server.h"

#include "http/request_workers.h"
#include "http/router.h"

#include <QMutex>

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace tessa::backend {

namespace {

QByteArray reasonOf(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 505: return "HTTP Version Not Supported";
    default: return status < 400 ? "OK" : "Error";
    }
}

HttpMethod methodOf(const QByteArray &name)
{
    if (name == "GET") return HttpMethod::Get;
    if (name == "POST") return HttpMethod::Post;
    if (name == "PUT") return HttpMethod::Put;
    if (name == "DELETE") return HttpMethod::Delete;
    if (name == "PATCH") return HttpMethod::Patch;
    if (name == "HEAD") return HttpMethod::Head;
    if (name == "OPTIONS") return HttpMethod::Options;
    return HttpMethod::Other;
}

bool hasToken(const QByteArray &headerValue, const QByteArray &token)
{
    for (const QByteArray &piece : headerValue.split(','))
        if (piece.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The request line and headers of one request, as sent.
struct Head {
    QByteArray method;
    QByteArray target;
    bool http10 = false;
    QList<QPair<QByteArray, QByteArray>> headers;

    QByteArray header(const QByteArray &name) const
    {
        QByteArray joined;
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (!joined.isEmpty())
                joined += ',';
            joined += value;
        }
        return joined;
    }
};

// Parses the head; an HTTP status to refuse it with, else 0.
int parseHead(const QByteArray &text, Head &head)
{
    const QList<QByteArray> lines = text.split('\n');
    QByteArray first = lines.value(0);
    if (first.endsWith('\r'))
        first.chop(1);
    const QList<QByteArray> words = first.split(' ');
    if (words.size() != 3 || words[0].isEmpty() || words[1].isEmpty())
        return 400;
    if (words[2] == "HTTP/1.0")
        head.http10 = true;
    else if (words[2] != "HTTP/1.1")
        return words[2].startsWith("HTTP/") ? 505 : 400;
    head.method = words[0];
    head.target = words[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        // No folded lines, no blanks in names: each header is read one way only.
        if (colon <= 0 || line.startsWith(' ') || line.startsWith('\t') || line.first(colon).contains(' '))
            return 400;
        head.headers.append({line.first(colon), line.mid(colon + 1).trimmed()});
    }
    return 0;
}

// The announced body length; -1 when it is malformed or contradicts itself.
qint64 contentLength(const Head &head)
{
    const QByteArray value = head.header("Content-Length");
    if (value.isEmpty())
        return 0;
    qint64 length = -1;
    for (const QByteArray &piece : value.split(',')) {
        const QByteArray digits = piece.trimmed();
        if (digits.isEmpty() || digits.size() > 18)
            return -1;
        for (char c : digits)
            if (c < '0' || c > '9')
                return -1;
        const qint64 n = digits.toLongLong();
        if (length >= 0 && n != length)
            return -1;
        length = n;
    }
    return length;
}

QUrl urlOf(const QByteArray &target)
{
    // Origin form ("/path?query") under a placeholder host, so "//x" stays a path.
    if (target.startsWith('/'))
        return QUrl(QStringLiteral("http://stand-in") + QString::fromLatin1(target));
    return QUrl(QString::fromLatin1(target));
}

}  // namespace

// Where a worker hands a connection its answer: the connection may be gone by then.
struct AnswerTo {
    QMutex mutex;
    QObject *receiver = nullptr; // lives on the server's thread; null once the connection is gone
    HttpConnection *connection = nullptr;
};

// One client connection: reads requests one after the other, answers each.
class HttpConnection {
public:
    HttpConnection(QTcpSocket *socket, const Router &router, const HttpLimits &limits, RequestWorkers *workers,
                   RequestWorkers *writer)
        : m_socket(socket)
        , m_router(router)
        , m_limits(limits)
        , m_workers(workers)
        , m_writer(writer)
        , m_answerTo(std::make_shared<AnswerTo>())
    {
        m_answerTo->receiver = &m_timer;
        m_answerTo->connection = this;
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, socket, [this] { timeOut(); });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this] { read(); });
        // A connection that sends nothing is closed like one that stops half-way.
        m_timer.start(m_limits.requestTimeoutMs);
    }

    ~HttpConnection()
    {
        QMutexLocker lock(&m_answerTo->mutex);
        m_answerTo->receiver = nullptr;
    }

private:
    enum class State { Head, Body, Answering, Draining, Closing };

    void read()
    {
        if (m_state == State::Closing) {
            m_socket->readAll(); // nothing more is read from a connection being closed
            return;
        }
        if (m_state == State::Draining) {
            m_drainLeft -= m_socket->readAll().size();
            if (m_drainLeft <= 0)
                closeNow();
            return;
        }
        if (m_buffer.isEmpty() && m_state == State::Head)
            m_timer.start(m_limits.requestTimeoutMs); // the request's time starts with its first byte
        m_buffer += m_socket->readAll();
        if (m_state != State::Answering)
            stepAll();
    }

    void stepAll()
    {
        while (m_state != State::Closing && m_state != State::Answering && step()) {
        }
    }

    // Makes one step with what is buffered; false when more bytes are needed.
    bool step()
    {
        if (m_state == State::Head)
            return readHead();
        if (m_buffer.size() < m_bodyLength)
            return false;
        const QByteArray body = m_buffer.first(m_bodyLength);
        m_buffer.remove(0, m_bodyLength);
        answer(body);
        return true;
    }

    bool readHead()
    {
        while (m_buffer.startsWith("\r\n"))
            m_buffer.remove(0, 2); // blank lines between requests are allowed
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if ((end < 0 && m_buffer.size() > m_limits.maxHeaderBytes) || end + 4 > m_limits.maxHeaderBytes) {
            refuse(431, QStringLiteral("Request headers too large"));
            return false;
        }
        if (end < 0)
            return false;
        m_head = {};
        if (const int status = parseHead(m_buffer.first(end), m_head)) {
            refuse(status, QStringLiteral("Malformed request"));
            return false;
        }
        m_buffer.remove(0, end + 4);
        if (!m_head.header("Transfer-Encoding").isEmpty()) {
            refuse(411, QStringLiteral("A request body needs a Content-Length"));
            return false;
        }
        m_bodyLength = contentLength(m_head);
        if (m_bodyLength < 0) {
            refuse(400, QStringLiteral("Malformed Content-Length"));
            return false;
        }
        m_url = urlOf(m_head.target);
        if (!m_url.isValid()) {
            refuse(400, QStringLiteral("Malformed request target"));
            return false;
        }
        // Decided from the head alone, before any of the body is read.
        const Router::Admission admission =
            m_router.admit(methodOf(m_head.method), ApiRequest::normalisedPath(m_url.path()),
                           ApiRequest::bearerOf(m_head.header("Authorization")), m_bodyLength);
        if (m_bodyLength > admission.maxBodyBytes) {
            refuse(413, QStringLiteral("Request body too large"));
            return false;
        }
        if (admission.refusal) {
            // The body on its way (within the route's limit) is read and dropped before the close:
            // closing on a client still sending resets the connection, and the answer is lost with it.
            const qint64 pending = m_bodyLength - qMin<qint64>(m_bodyLength, m_buffer.size());
            write(*admission.refusal, m_bodyLength > 0 || wantsClose(), pending);
            return false;
        }
        if (m_bodyLength > 0 && hasToken(m_head.header("Expect"), "100-continue"))
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        m_state = State::Body;
        return true;
    }

    bool wantsClose() const
    {
        const QByteArray connection = m_head.header("Connection");
        return m_head.http10 ? !hasToken(connection, "keep-alive") : hasToken(connection, "close");
    }

    void answer(const QByteArray &body)
    {
        QHostAddress peer = m_socket->peerAddress();
        ApiRequest request(methodOf(m_head.method) == HttpMethod::Head ? HttpMethod::Get : methodOf(m_head.method),
                           m_url.path(), QUrlQuery(m_url), m_head.headers, body, peer);
        if (m_workers && m_workers->isRunning() && m_router.readsOnly(request))
            handOver(*m_workers, std::move(request), false);
        else if (m_writer && m_writer->isRunning())
            handOver(*m_writer, std::move(request), true);
        else
            write(m_router.dispatch(request), wantsClose());
    }

    // Answered on a worker; this connection reads nothing more until the answer is out.
    void handOver(RequestWorkers &workers, ApiRequest request, bool writing)
    {
        m_state = State::Answering;
        m_timer.stop();
        workers.run([router = &m_router, request = std::move(request), answerTo = m_answerTo, writing](bool connected) {
            // Without its own connection the call is answered here, as any other.
            Reply reply = !connected ? Router::writeAlone()
                          : writing  ? router->dispatch(request)
                                     : router->dispatchReading(request);
            QMutexLocker lock(&answerTo->mutex);
            if (!answerTo->receiver)
                return;
            // Posted while the receiver is known to live; its posted calls go with it.
            QMetaObject::invokeMethod(
                answerTo->receiver,
                [answerTo, request, reply = std::move(reply), writing] {
                    if (auto *connection = answerTo->receiver ? answerTo->connection : nullptr)
                        connection->answered(request, reply, writing);
                },
                Qt::QueuedConnection);
        });
    }

    void answered(const ApiRequest &request, const Reply &reply, bool written)
    {
        if (m_state != State::Answering)
            return;
        if (!Router::isWriteAlone(reply)) {
            write(reply, wantsClose());
        } else if (!written && m_writer && m_writer->isRunning()) {
            handOver(*m_writer, request, true); // a reader's call that must write after all
            return;
        } else {
            write(m_router.dispatch(request), wantsClose());
        }
        if (m_state == State::Head && m_socket->bytesAvailable() > 0)
            m_buffer += m_socket->readAll();
        stepAll();
    }

    void refuse(int status, const QString &message)
    {
        m_head = {};
        write(Reply::failure(status, message), true);
    }

    void write(const Reply &reply, bool close, qint64 drain = 0)
    {
        const bool head = m_head.method == "HEAD";
        QByteArray out = (m_head.http10 ? "HTTP/1.0 " : "HTTP/1.1 ") + QByteArray::number(reply.status) + ' '
                         + reasonOf(reply.status) + "\r\n";
        if (!reply.contentType.isEmpty())
            out += "Content-Type: " + reply.contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        for (const auto &[name, value] : reply.headers)
            out += name + ": " + value + "\r\n";
        if (close)
            out += "Connection: close\r\n";
        else if (m_head.http10)
            out += "Connection: keep-alive\r\n";
        out += "\r\n";
        m_socket->write(out);
        // The body apart: the socket keeps it as it is, a long list is not copied behind the head.
        if (!head && !reply.body.isEmpty())
            m_socket->write(reply.body);
        m_head = {};
        m_bodyLength = 0;
        if (close) {
            m_buffer.clear();
            // The whole body still has to arrive in the request's time.
            m_timer.start(m_limits.requestTimeoutMs);
            if (drain > 0) {
                m_state = State::Draining;
                m_drainLeft = drain;
                return;
            }
            closeNow();
            return;
        }
        m_state = State::Head;
        // Waiting for the next request: idle until its first byte.
        m_timer.start(m_buffer.isEmpty() ? m_limits.idleTimeoutMs : m_limits.requestTimeoutMs);
    }

    // Closed once the answer is out; a client that never takes it is cut off.
    void closeNow()
    {
        m_state = State::Closing;
        m_socket->disconnectFromHost();
    }

    void timeOut()
    {
        if (m_state == State::Closing || m_state == State::Draining) {
            m_socket->abort();
            return;
        }
        if (m_buffer.isEmpty() && m_state == State::Head) {
            m_state = State::Closing;
            m_socket->disconnectFromHost(); // idle: nothing to say
            return;
        }
        refuse(408, QStringLiteral("The request did not arrive in time"));
    }

    QTcpSocket *m_socket;
    const Router &m_router;
    const HttpLimits &m_limits;
    RequestWorkers *m_workers;
    RequestWorkers *m_writer;
    std::shared_ptr<AnswerTo> m_answerTo;
    QTimer m_timer;
    State m_state = State::Head;
    QByteArray m_buffer;
    Head m_head;
    QUrl m_url;
    qint64 m_bodyLength = 0;
    qint64 m_drainLeft = 0;
};

HttpServer::HttpServer(const Router &router, HttpLimits limits, RequestWorkers *workers, RequestWorkers *writer,
                       QObject *parent)
    : QObject(parent)
    , m_router(router)
    , m_limits(limits)
    , m_workers(workers)
    , m_writer(writer)
{
    connect(&m_tcp, &QTcpServer::newConnection, this, &HttpServer::accept);
}

HttpServer::~HttpServer()
{
    m_tcp.close();
    const auto sockets = m_connections.keys();
    for (QTcpSocket *socket : sockets) {
        socket->disconnect(this);
        delete m_connections.take(socket);
        socket->abort();
        delete socket;
    }
}

bool HttpServer::listen(const QHostAddress &address, quint16 port)
{
    return m_tcp.listen(address, port);
}

void HttpServer::accept()
{
    while (QTcpSocket *socket = m_tcp.nextPendingConnection()) {
        const QString client = ApiRequest::clientKeyOf(socket->peerAddress());
        int &open = m_perClient[client];
        if (m_connections.size() >= m_limits.maxConnections || open >= m_limits.maxConnectionsPerClient) {
            if (open == 0)
                m_perClient.remove(client);
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++open;
        m_clientOf.insert(socket, client);
        // Answers go out whole at once: with Nagle's rule the tail of a large
        // answer waited for the client's delayed acknowledgement.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_connections.insert(socket, new HttpConnection(socket, m_router, m_limits, m_workers, m_writer));
        // Queued: a socket may report its end while its connection is still at work.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { drop(socket); }, Qt::QueuedConnection);
    }
}

void HttpServer::drop(QTcpSocket *socket)
{
    const QString client = m_clientOf.take(socket);
    if (auto open = m_perClient.find(client); open != m_perClient.end() && --*open <= 0)
        m_perClient.erase(open);
    socket->disconnect();
    delete m_connections.take(socket);
    socket->deleteLater();
}

}  // namespace tessa::backend

#include "moc_http_server.cpp"
