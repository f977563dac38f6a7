#pragma once

#include "backend_config.h"

#include <QHash>
#include <QObject>
#include <QTcpServer>

class QTcpSocket;

namespace tessa::backend {

class Router;
class HttpConnection;
class RequestWorkers;

// HTTP/1.1 on plain TCP, with the limits a server facing strangers needs:
// the request line and headers are bounded; a body is admitted only when
// its announced length is within its route's own maximum (and, on a route
// behind the guard, only with a valid token), before any of it is read;
// a connection that does not complete its request in time, or sits idle
// between requests, is closed; `Connection: close` is honoured. Bodies
// come with Content-Length only (chunked bodies: 411). One client address
// holds at most its share of the connections; more from it are closed at once.
// With `workers`, the calls the router knows only read are answered on them,
// beside the others; the rest one at a time, on `writer` where it runs, else
// here. A connection's answers go out in the order of its requests.
class HttpServer final : public QObject {
    Q_OBJECT
public:
    HttpServer(const Router &router, HttpLimits limits, RequestWorkers *workers = nullptr,
               RequestWorkers *writer = nullptr, QObject *parent = nullptr);
    ~HttpServer() override;

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const { return m_tcp.serverPort(); }
    QString errorString() const { return m_tcp.errorString(); }
    int connectionCount() const { return int(m_connections.size()); }

private:
    void accept();
    void drop(QTcpSocket *socket);

    const Router &m_router;
    HttpLimits m_limits;
    RequestWorkers *m_workers;
    RequestWorkers *m_writer;
    QTcpServer m_tcp;
    QHash<QTcpSocket *, HttpConnection *> m_connections;
    QHash<QTcpSocket *, QString> m_clientOf;
    QHash<QString, int> m_perClient; // open connections by client address
};

}  // namespace tessa::backend
