#pragma once

#include <QAbstractHttpServer>

namespace tessa::backend {

class Router;

// Hands every complete request to the router and writes its reply.
class HttpServer final : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit HttpServer(const Router &router, QObject *parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    const Router &m_router;
};

}  // namespace tessa::backend
