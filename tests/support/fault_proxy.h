#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <functional>

class QTcpSocket;

// A loopback HTTP/1.1 proxy in front of a server that breaks exchanges as a
// poor link does: a request it picks is passed on whole and answered by the
// server (a save is stored), and then the client's connection is closed
// without that answer. Every other exchange passes as it is. Each request
// goes to the server on a connection of its own, once.
class FaultProxy : public QObject
{
    Q_OBJECT
public:
    struct Exchange
    {
        QByteArray method;
        QString path;
        bool cut = false; // its answer was dropped
        QByteArray body;  // what the request carried after its head
    };

    // `upstream`: the server's address ("http://127.0.0.1:8766/").
    explicit FaultProxy(QUrl upstream, QObject *parent = nullptr);
    ~FaultProxy() override;
    // Listens on loopback (0: a free port); false when the port is taken.
    bool listen(quint16 port = 0, const QHostAddress &address = QHostAddress::LocalHost);
    QUrl baseUrl() const; // ends in "/"

    // The answer of each request `when` holds for is dropped, the request
    // having reached the server. Cleared by passAll().
    void dropAnswersWhen(std::function<bool(const Exchange &)> when);
    // The answer of the first request with this method and path is dropped.
    void dropFirstAnswer(const QByteArray &method, const QString &path);
    // The answer of every nth request (the nth, 2nth ... over all requests
    // through the proxy from now) is dropped, its connection closed.
    void cutEvery(int n);
    // Every exchange passes again.
    void passAll();

    // Every request passed on, oldest first, and whether its answer came back.
    const QList<Exchange> &exchanges() const { return m_exchanges; }
    int cutCount() const;
    // Said for each exchange as it ends ("POST /path: answer dropped"), for the tool.
    std::function<void(const QString &line)> log;

private:
    struct Link;
    void onConnection();
    void readRequest(Link *link);
    void pass(Link *link, QByteArray request, Exchange exchange);
    void end(Link *link);
    bool picks(const Exchange &exchange);

    QUrl m_upstream;
    QTcpServer m_server;
    QList<Link *> m_links;
    QList<Exchange> m_exchanges;
    std::function<bool(const Exchange &)> m_when;
    int m_every = 0;
    int m_counted = 0;
};
