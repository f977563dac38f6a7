#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <type_traits>

class QNetworkReply;

// A loopback HTTP/1.1 server with scripted answers. Every request is
// recorded; a route can answer late or never (to test time limits).
class ScriptedServer : public QObject
{
    Q_OBJECT
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
        QList<QPair<QByteArray, QByteArray>> headers;
        bool silent = false; // never answer
        bool held = false;   // answered only once release() is called for its path
        bool hangUp = false; // the connection closed without an answer
    };
    struct Request
    {
        QByteArray method;
        QString path;
        QUrlQuery query;
        QByteArray target; // the request line's target as sent, still encoded
        QHash<QByteArray, QByteArray> headers; // names lower-cased
        QByteArray body;
        QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
        QUrlQuery form() const;     // the body read as form fields
        QJsonObject json() const;   // the body read as a JSON object
        // A multipart body's text field, as sent (empty: not sent).
        QString part(const QString &name) const;
    };
    // Makes the answer to each request it is given: any callable taking the
    // request, kept and shared by every copy. Not a std::function, which
    // instantiates its whole manager for every lambda of every test; this
    // costs two small functions per lambda.
    class Handler
    {
    public:
        Handler() noexcept = default;
        template<typename F>
            requires(!std::is_same_v<std::remove_cvref_t<F>, Handler>
                     && std::is_invocable_r_v<Reply, std::remove_cvref_t<F> &, const Request &>)
        Handler(F &&answer)
            : m_held(new Held<std::remove_cvref_t<F>>{{1, &call<std::remove_cvref_t<F>>, &drop<std::remove_cvref_t<F>>},
                                                      std::forward<F>(answer)})
        {
        }
        Handler(const Handler &other) noexcept;
        Handler(Handler &&other) noexcept;
        Handler &operator=(Handler other) noexcept;
        ~Handler();

        explicit operator bool() const noexcept { return m_held != nullptr; }
        Reply operator()(const Request &request) const { return m_held->call(m_held, request); }

    private:
        struct Base
        {
            int uses;
            Reply (*call)(Base *held, const Request &request);
            void (*drop)(Base *held);
        };
        template<typename F>
        struct Held : Base
        {
            F answer;
        };
        template<typename F>
        static Reply call(Base *held, const Request &request)
        {
            return static_cast<Held<F> *>(held)->answer(request);
        }
        template<typename F>
        static void drop(Base *held)
        {
            delete static_cast<Held<F> *>(held);
        }
        Base *m_held = nullptr;
    };

    explicit ScriptedServer(QObject *parent = nullptr);
    ~ScriptedServer() override;
    QUrl baseUrl() const; // ends in "/"

    void on(const QByteArray &method, const QString &path, Reply reply);
    void on(const QByteArray &method, const QString &path, Handler handler);
    static Reply json(int status, const QByteArray &body) { return Reply{status, body, "application/json", {}, false}; }

    // Answers the oldest request held at `path` (Reply::held) with its
    // reply, late; whether one was waiting.
    bool release(const QString &path);

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsTo(const QString &path) const;
    void clearRequests() { m_requests.clear(); }
    int connectionsAccepted() const { return m_connectionsAccepted; }
    // Requests kept unanswered on purpose, over every live server, whose
    // clients have not hung up: the test clock counts them as waiting for
    // time, not for I/O.
    static int heldEverywhere();
    // A loopback port nothing answers on, for the whole process: bound but
    // never listening, so no server of a test running beside it takes it
    // (a port closed after listening can be).
    static quint16 refusingPort();
    // Those held for one address (a server's port and a path), so that a
    // request held at one address never hides one on its way to another.
    static int heldFor(const QUrl &address);
    // The program's requests (of Api::network()) that a live server holds:
    // each held request is matched with one that was on its way to that
    // address when it came and is still open. A request whose client gave
    // up is then no longer held even while its connection is still open,
    // and never hides a newer one to the same address.
    static QSet<const QNetworkReply *> heldReplies();

private:
    void onConnection();
    void tryHandle(QTcpSocket *socket);
    // Keeps a request unanswered on `socket`, with the program's requests it may be.
    void hold(QTcpSocket *socket, const QString &path);
    int held(const std::function<bool(const QString &path)> &counts) const;
    QTcpServer m_server;
    QHash<QString, Handler> m_routes; // "METHOD path"
    QList<Request> m_requests;
    int m_connectionsAccepted = 0;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    struct Held
    {
        QString path;
        QList<QPointer<QNetworkReply>> clients; // the program's requests it may be
    };
    QHash<QTcpSocket *, QList<Held>> m_held; // the requests held on each connection
    struct Late
    {
        QTcpSocket *socket;
        QString path;
        QByteArray answer;
    };
    QList<Late> m_late; // held replies, oldest first
};
