/*
 * Relays HTTP between clients and one upstream server, and can drop an answer after the server has
 * given it, which leaves the client cut off from a request that was carried out. A client's bytes
 * gather in its Link until they hold a full request; pass() then picks its fate and sends it over
 * a new upstream socket. A link runs one exchange at a time, and bytes that arrive meanwhile wait
 * in its buffer.
 */
#include "fault_proxy.h"

#include <QTcpSocket>

#include <memory>

namespace {

qsizetype headEnd(const QByteArray &bytes)
{
    const qsizetype at = bytes.indexOf("\r\n\r\n");
    return at < 0 ? -1 : at + 4;
}

// A header's value from a message's head, its name in any case.
QByteArray headerOf(const QByteArray &head, const QByteArray &name)
{
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// The length of a chunked body from `from`, or -1 while it is not whole.
qsizetype chunkedLength(const QByteArray &bytes, qsizetype from)
{
    qsizetype at = from;
    while (true) {
        const qsizetype lineEnd = bytes.indexOf("\r\n", at);
        if (lineEnd < 0)
            return -1;
        bool ok = false;
        const qint64 size = bytes.mid(at, lineEnd - at).split(';').first().trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return -1;
        at = lineEnd + 2;
        if (size == 0) {
            // The search starts two bytes back because, without trailers, the size line's own CRLF
            // is the first half of the end mark: for "3\r\nabc\r\n0\r\n\r\n" from 0 it is found at
            // 9, which gives 13.
            const qsizetype end = bytes.indexOf("\r\n\r\n", at - 2);
            return end < 0 ? -1 : end + 4 - from;
        }
        if (bytes.size() < at + size + 2)
            return -1;
        at += size + 2;
    }
}

// The length of the first whole message in `bytes`, or -1 while it is not
// whole. `closed`: the peer closed, which ends a body without a length.
qsizetype wholeMessage(const QByteArray &bytes, bool isResponse, bool bodiless, bool closed)
{
    const qsizetype head = headEnd(bytes);
    if (head < 0)
        return -1;
    const QByteArray headText = bytes.first(head);
    if (isResponse) {
        const int status = headText.split(' ').value(1).toInt();
        // These answers end with the head even when it states a length, as one to HEAD may;
        // waiting for that body would never end.
        if (bodiless || status / 100 == 1 || status == 204 || status == 304)
            return head;
    }
    if (headerOf(headText, "transfer-encoding").toLower().contains("chunked")) {
        const qsizetype body = chunkedLength(bytes, head);
        return body < 0 ? -1 : head + body;
    }
    const QByteArray length = headerOf(headText, "content-length");
    if (!length.isEmpty()) {
        const qsizetype whole = head + length.toLongLong();
        // A close before the stated length is reached still gives -1, so a short answer counts as
        // none.
        return bytes.size() >= whole ? whole : -1;
    }
    if (!isResponse)
        return head;
    return closed ? bytes.size() : -1;
}

} // namespace

// One client connection. While `busy` is set it must outlive the client's leaving, since the
// running exchange holds a bare pointer to it.
struct FaultProxy::Link
{
    QTcpSocket *client = nullptr;
    QByteArray fromClient;
    bool busy = false; // an exchange is with the server
    bool gone = false; // the client went or was cut off
};

FaultProxy::FaultProxy(QUrl upstream, QObject *parent) : QObject(parent), m_upstream(std::move(upstream))
{
    connect(&m_server, &QTcpServer::newConnection, this, &FaultProxy::onConnection);
}

FaultProxy::~FaultProxy()
{
    // Signals are disconnected first, since abort() emits disconnected, which would run the
    // exchange's finish or end() and delete links during this walk. Client sockets are children of
    // the QTcpServer, so these are the upstream ones.
    for (QTcpSocket *server : findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly)) {
        server->disconnect(this);
        server->abort();
    }
    for (Link *link : std::as_const(m_links)) {
        link->client->disconnect(this);
        link->client->abort();
        delete link;
    }
}

bool FaultProxy::listen(quint16 port, const QHostAddress &address)
{
    return m_server.listen(address, port);
}

QUrl FaultProxy::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()));
}

void FaultProxy::dropAnswersWhen(std::function<bool(const Exchange &)> when)
{
    m_when = std::move(when);
}

void FaultProxy::dropFirstAnswer(const QByteArray &method, const QString &path)
{
    auto done = std::make_shared<bool>(false);
    // The flag is shared because std::function may copy the lambda; it is set last, so a request
    // that does not match leaves it unspent.
    m_when = [done, method, path](const Exchange &e) { return !*done && e.method == method && e.path == path && (*done = true); };
}

void FaultProxy::cutEvery(int n)
{
    m_every = n;
    m_counted = 0;
}

void FaultProxy::passAll()
{
    m_when = {};
    m_every = 0;
}

int FaultProxy::cutCount() const
{
    // Exchanges that got no whole answer from the server count too, as they are also marked cut.
    return int(std::count_if(m_exchanges.cbegin(), m_exchanges.cend(), [](const Exchange &e) { return e.cut; }));
}

bool FaultProxy::picks(const Exchange &exchange)
{
    // Both tests run for every exchange, so the predicate also sees those the count already picks;
    // cutEvery(3) takes the 3rd, 6th and 9th.
    ++m_counted;
    const bool nth = m_every > 0 && m_counted % m_every == 0;
    const bool asked = m_when && m_when(exchange);
    return nth || asked;
}

void FaultProxy::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto *link = new Link;
        link->client = socket;
        m_links.append(link);
        connect(socket, &QTcpSocket::readyRead, this, [this, link] { readRequest(link); });
        connect(socket, &QTcpSocket::disconnected, this, [this, link] {
            link->gone = true;
            if (!link->busy)
                end(link);
        });
    }
}

void FaultProxy::readRequest(Link *link)
{
    if (link->gone)
        return;
    link->fromClient += link->client->readAll();
    if (link->busy)
        return;
    const qsizetype length = wholeMessage(link->fromClient, false, false, false);
    if (length < 0)
        return;
    QByteArray request = link->fromClient.first(length);
    link->fromClient.remove(0, length);
    const QList<QByteArray> line = request.first(request.indexOf("\r\n")).split(' ');
    // path() leaves out the query, so "/a?b=1" is matched as "/a"; the body is copied before the
    // request is moved away.
    Exchange exchange{line.value(0), QUrl(QString::fromLatin1(line.value(1))).path(), false, request.mid(headEnd(request))};
    pass(link, std::move(request), std::move(exchange));
}

void FaultProxy::pass(Link *link, QByteArray request, Exchange exchange)
{
    link->busy = true;
    const bool cut = picks(exchange);
    // An index, because other links may append to the list before the answer arrives and move its
    // elements.
    const qsizetype index = m_exchanges.size();
    m_exchanges.append(exchange);
    auto *server = new QTcpSocket(this);
    auto answer = std::make_shared<QByteArray>();
    const bool bodiless = exchange.method == "HEAD";
    const QString said = QString::fromLatin1(exchange.method) + QLatin1Char(' ') + exchange.path;
    // Once the server's answer is whole (or the server went): passed back, or dropped.
    const auto finish = [this, link, server, answer, cut, bodiless, index, said](bool closed) {
        const qsizetype length = wholeMessage(*answer, true, bodiless, closed);
        if (length < 0 && !closed)
            return;
        // Disconnected first, or abort() would call this again through the disconnected signal.
        server->disconnect(this);
        server->abort();
        server->deleteLater();
        link->busy = false;
        const bool whole = length >= 0;
        if (cut || !whole) {
            m_exchanges[index].cut = true;
            if (log)
                log(said + (whole ? QStringLiteral(": answered, answer dropped") : QStringLiteral(": no answer from the server")));
            link->gone = true;
            link->client->abort();
            end(link);
            return;
        }
        if (log)
            log(said + QStringLiteral(": passed"));
        if (link->gone) {
            end(link);
            return;
        }
        const QByteArray passed = answer->first(length);
        link->client->write(passed);
        // A link kept open is read again at once, since the next request may already lie in the
        // buffer with no further readyRead to announce it.
        if (headerOf(passed.first(headEnd(passed)), "connection").toLower() == "close")
            link->client->disconnectFromHost();
        else
            readRequest(link);
    };
    connect(server, &QTcpSocket::connected, this, [server, request] { server->write(request); });
    connect(server, &QTcpSocket::readyRead, this, [server, answer, finish] {
        *answer += server->readAll();
        finish(false);
    });
    connect(server, &QTcpSocket::disconnected, this, [server, answer, finish] {
        *answer += server->readAll();
        finish(true);
    });
    // A server that cannot be reached: the client is cut off as the server would have.
    connect(server, &QTcpSocket::errorOccurred, this, [finish](QAbstractSocket::SocketError error) {
        // A peer's close also comes as disconnected, which reads the last bytes first and may
        // complete a body that has no length.
        if (error != QAbstractSocket::RemoteHostClosedError)
            finish(true);
    });
    server->connectToHost(m_upstream.host(), quint16(m_upstream.port(80)));
}

void FaultProxy::end(Link *link)
{
    // A cut gets here twice when the client's abort() emits disconnected; the pointer is just
    // compared, so the second call leaves the deleted link alone.
    if (!m_links.removeOne(link))
        return;
    link->client->disconnect(this);
    link->client->deleteLater();
    delete link;
}
