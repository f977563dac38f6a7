/*
 * Answers HTTP requests on a loopback port from a table of routes and records each request it
 * reads. Bytes gather in one buffer per socket until tryHandle() can cut out a whole request, look
 * up its handler and then write the reply, hold it or hang up. Held requests are noted under their
 * socket, and release() sends the answer of one that has it ready. A list of the live servers lets
 * the static queries ask across all of them what is still waiting.
 */
#include "scripted_server.h"

#include "test_time.h"

#include "net/api_client.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <algorithm>
#include <cerrno>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

// Looks for the field's name in the raw multipart body, skips the blank line that ends that part's
// headers (4 bytes) and reads up to the next line break, so only the first line of a value is
// returned.
QString ScriptedServer::Request::part(const QString &name) const
{
    const QByteArray head = "name=\"" + name.toUtf8() + "\"";
    const qsizetype at = body.indexOf(head);
    if (at < 0)
        return {};
    const qsizetype start = body.indexOf("\r\n\r\n", at) + 4;
    return QString::fromUtf8(body.mid(start, body.indexOf("\r\n", start) - start));
}

QUrlQuery ScriptedServer::Request::form() const
{
    // QUrlQuery does not take a plus for a space, so that is done first. An encoded plus is still
    // %2B at this point and survives: `a+b%2Bc` reads as `a b+c` once fully decoded.
    QByteArray text = body;
    text.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(text));
}

QJsonObject ScriptedServer::Request::json() const { return QJsonDocument::fromJson(body).object(); }

namespace {
// Shared by the whole process. The constructor adds a server and the destructor takes it out first
// thing, so the static queries do not meet one half torn down.
QList<ScriptedServer *> &liveServers()
{
    static QList<ScriptedServer *> servers;
    return servers;
}

// A client that gave a held request up (a time limit) closes its connection
// before this server's events say so.
bool hungUp(const QTcpSocket *socket)
{
    if (socket->state() != QAbstractSocket::ConnectedState || socket->socketDescriptor() < 0)
        return true;
    char byte;
    // Peeks without taking the byte, which tryHandle() still has to read, and without blocking.
    // Zero means the other end closed; EAGAIN or EWOULDBLOCK means it is open with nothing to
    // read.
    const ssize_t n = ::recv(int(socket->socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}
} // namespace

int ScriptedServer::held(const std::function<bool(const QString &path)> &counts) const
{
    int n = 0;
    for (auto it = m_held.cbegin(); it != m_held.cend(); ++it)
        if (!hungUp(it.key()))
            n += int(std::count_if(it.value().cbegin(), it.value().cend(), [&](const Held &h) { return counts(h.path); }));
    return n;
}

// Matches held requests to the client's replies. Several replies may share an address, so each
// held request takes the first one not yet taken: with two requests to one path, both may list
// replies A and B, and the first takes A, the second B.
QSet<const QNetworkReply *> ScriptedServer::heldReplies()
{
    QSet<const QNetworkReply *> out;
    for (const ScriptedServer *server : liveServers())
        for (auto it = server->m_held.cbegin(); it != server->m_held.cend(); ++it) {
            if (hungUp(it.key()))
                continue;
            for (const Held &held : it.value())
                for (const QPointer<QNetworkReply> &client : held.clients)
                    if (client && !client->isFinished() && !out.contains(client.data())) {
                        out.insert(client.data());
                        break;
                    }
        }
    return out;
}

int ScriptedServer::heldEverywhere()
{
    int n = 0;
    for (const ScriptedServer *server : liveServers())
        n += server->held([](const QString &) { return true; });
    return n;
}

int ScriptedServer::heldFor(const QUrl &address)
{
    int n = 0;
    for (const ScriptedServer *server : liveServers())
        if (address.port() == server->m_server.serverPort() && QHostAddress(address.host()) == server->m_server.serverAddress())
            n += server->held([&](const QString &path) { return path == address.path(); });
    return n;
}

ScriptedServer::ScriptedServer(QObject *parent)
    : QObject(parent)
{
    liveServers().append(this);
    // Port 0 lets the system choose a free one, which baseUrl() then reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedServer::onConnection);
}

ScriptedServer::~ScriptedServer()
{
    liveServers().removeAll(this);
    // The requests still on their way here end with the server, also one
    // sent into the listening queue that nobody accepted: left to Qt, such
    // a request was seen to stay open long after the port closed.
    const QUrl address = baseUrl();
    // The address was read before close(), after which serverPort() would give 0.
    TestTime::abortRequests(address);
    // Close the connections before the members their handlers use go away.
    m_server.close();
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>()) {
        // Cut off from this object first, or abort() would run the disconnected handler and queue
        // a second deletion of a socket deleted right here.
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
    // Whatever an aborted request's owner sent in its place.
    TestTime::abortRequests(address);
}

// Copies share one callable and count its uses; the last one to go drops it.
ScriptedServer::Handler::Handler(const Handler &other) noexcept
    : m_held(other.m_held)
{
    if (m_held)
        ++m_held->uses;
}

ScriptedServer::Handler::Handler(Handler &&other) noexcept
    : m_held(std::exchange(other.m_held, nullptr))
{
}

// Taking `other` by value serves copy and move alike and makes self-assignment harmless. The
// callable held before leaves with `other` at the end of the call.
ScriptedServer::Handler &ScriptedServer::Handler::operator=(Handler other) noexcept
{
    std::swap(m_held, other.m_held);
    return *this;
}

ScriptedServer::Handler::~Handler()
{
    if (m_held && --m_held->uses == 0)
        m_held->drop(m_held);
}

QUrl ScriptedServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()));
}

void ScriptedServer::on(const QByteArray &method, const QString &path, Reply reply)
{
    // Wrapped as a handler that returns the same reply to every request.
    on(method, path, Handler([reply](const Request &) { return reply; }));
}

void ScriptedServer::on(const QByteArray &method, const QString &path, Handler handler)
{
    // Keyed as in `GET /path`, without a query, since tryHandle() looks up by the path alone. A
    // later route for the same key takes over from the earlier one.
    m_routes.insert(QString::fromLatin1(method) + QLatin1Char(' ') + path, std::move(handler));
}

QList<ScriptedServer::Request> ScriptedServer::requestsTo(const QString &path) const
{
    QList<Request> out;
    for (const auto &r : m_requests)
        if (r.path == path)
            out.append(r);
    return out;
}

// Sends one delayed answer per call, so two requests held for the same path need two calls.
// Requests held as silent have no answer stored and are not released here.
bool ScriptedServer::release(const QString &path)
{
    for (qsizetype i = 0; i < m_late.size(); ++i) {
        const Late late = m_late.at(i);
        if (late.path != path)
            continue;
        m_late.removeAt(i);
        // A client that hung up meanwhile took its socket with it.
        if (!m_held.contains(late.socket))
            continue;
        QList<Held> &held = m_held[late.socket];
        for (qsizetype at = 0; at < held.size(); ++at)
            if (held.at(at).path == path) {
                // Only one entry goes, as only one answer is sent; others for this path on the
                // same connection still count as held.
                held.removeAt(at);
                break;
            }
        late.socket->write(late.answer);
        return true;
    }
    return false;
}

void ScriptedServer::hold(QTcpSocket *socket, const QString &path)
{
    Held held{path, {}};
    const QUrl address = baseUrl().resolved(QUrl(path));
    // The server cannot tell which reply object a request came from, so every unfinished one with
    // this address, query aside, is kept as a candidate. heldReplies() sorts them out.
    for (QNetworkReply *client : Api::network().findChildren<QNetworkReply *>())
        if (!client->isFinished() && client->url().adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) == address)
            held.clients.append(client);
    m_held[socket].append(held);
}

void ScriptedServer::onConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_connectionsAccepted;
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { tryHandle(socket); });
        // The tables are keyed by the socket's pointer, so all three must forget it before it is
        // deleted. deleteLater() is needed because the socket is still emitting this signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            m_held.remove(socket);
            m_late.removeIf([socket](const Late &late) { return late.socket == socket; });
            socket->deleteLater();
        });
    }
}

void ScriptedServer::tryHandle(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    // One read may bring several requests, or part of one. Each turn takes one whole request off
    // the front, and the rest stays in the buffer for the next readyRead.
    for (;;) {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        Request request;
        request.method = first.value(0);
        request.target = first.value(1);
        const QUrl target(QString::fromUtf8(first.value(1)));
        request.path = target.path();
        request.query = QUrlQuery(target.query());
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            // Names are stored in lower case, so look them up that way, as the length is just
            // below.
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        const int length = request.headers.value("content-length", "0").toInt();
        // With the header text ending at 120 and a body of 30, 154 bytes must be there: the 4 are
        // the blank line's.
        if (buffer.size() < headerEnd + 4 + length)
            return; // wait for the rest of the body
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        // Recorded before the handler runs, so requests without a route, held or hung up on are
        // listed too.
        m_requests.append(request);

        // A copy of the handler, which keeps it alive even if its route is replaced while it runs.
        const auto handler = m_routes.value(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
        Reply reply = handler ? handler(request) : json(404, R"({"success":false,"message":"no such route"})");
        if (reply.silent) {
            hold(socket, request.path);
            continue;
        }
        if (reply.hangUp) {
            // Aborting can run the disconnected handler, which removes the entry `buffer` refers
            // to, so the loop must not go round again.
            socket->abort();
            return;
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n";
        if (!reply.contentType.isEmpty())
            out += "Content-Type: " + reply.contentType + "\r\n";
        for (const auto &h : reply.headers)
            out += h.first + ": " + h.second + "\r\n";
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body;
        // The finished bytes are stored for release(). Later requests on the same connection are
        // still answered meanwhile.
        if (reply.held) {
            hold(socket, request.path);
            m_late.append({socket, request.path, out});
            continue;
        }
        socket->write(out);
    }
}

quint16 ScriptedServer::refusingPort()
{
    // The socket is bound but never listens, so connections to its port are refused. It stays open
    // for the life of the process, which keeps the system from giving the port to someone else.
    // The result is 0 if no port could be had.
    static const quint16 port = [] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            return quint16(0);
        return quint16(ntohs(address.sin_port));
    }();
    return port;
}

#include "moc_scripted_server.cpp"
