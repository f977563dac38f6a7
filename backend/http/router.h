#pragma once

#include "http/api_request.h"
#include "http/reply.h"
#include "store/account_store.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>

namespace tessa::backend {

class AuthGuard;

// Exact path and method to one handler. Business routes run behind the
// AuthGuard and get the caller's account from it.
class Router {
public:
    using PublicHandler = std::function<Reply(const ApiRequest &)>;
    using BusinessHandler = std::function<Reply(const ApiRequest &, const Account &caller)>;

    // `defaultMaxBody`: the most a request body may be on a route that names
    // no maximum of its own.
    explicit Router(const AuthGuard &guard, qint64 defaultMaxBody = 1024 * 1024);

    // `maxBody` (bytes; negative: the default) bounds the requests' bodies;
    // a larger one is refused before it is read.
    void addPublic(HttpMethod method, const QString &path, PublicHandler handler, qint64 maxBody = -1);
    void addBusiness(HttpMethod method, const QString &path, BusinessHandler handler, qint64 maxBody = -1);
    // A route's own maximum, added after the route (a path shared by several calls).
    void setMaxBody(HttpMethod method, const QString &path, qint64 maxBody);
    // Every path below `prefix` (which ends in "/") that no exact route
    // takes; the handler gets the rest of the path, which it must check.
    using FileHandler = std::function<Reply(const ApiRequest &, const QString &rest)>;
    void addPublicFolder(HttpMethod method, const QString &prefix, FileHandler handler);
    // A folder behind the AuthGuard: the handler also gets the caller's
    // account (protected files, served only to their owner).
    using BusinessFileHandler = std::function<Reply(const ApiRequest &, const Account &caller, const QString &rest)>;
    void addBusinessFolder(HttpMethod method, const QString &prefix, BusinessFileHandler handler);
    // As a folder, but deeper paths below `prefix` reach the handler too
    // (the rest may hold "/"; the handler must check all of it).
    void addPublicTree(HttpMethod method, const QString &prefix, FileHandler handler);

    // What a request may bring, known from its head alone: the largest body
    // its route takes, and, for a large body on a route behind the guard, the
    // refusal of a token that is no good (a small body is cheaper to read
    // than to check the token twice).
    struct Admission {
        qint64 maxBodyBytes = 0;
        std::optional<Reply> refusal;
    };
    static constexpr qint64 kSmallBody = 64 * 1024;
    Admission admit(HttpMethod method, const QString &path, const QString &bearer, qint64 bodyLength) const;

    // The route's requests that `picks` takes (every one when it is empty)
    // only read: they may be answered beside one another and beside the
    // calls that write, each on a connection of its own that refuses writes
    // and reads one state of the store. The calls that write are answered
    // one at a time.
    using Picks = std::function<bool(const ApiRequest &)>;
    void setReadsOnly(HttpMethod method, const QString &path, Picks picks = {});
    bool readsOnly(const ApiRequest &request) const;

    // 404 for an unknown path, 405 for a known path with another method.
    // One at a time: no other call that writes is answered meanwhile.
    Reply dispatch(const ApiRequest &request) const;
    // A request readsOnly() takes, answered beside the others (from any
    // thread). It may answer writeAlone(): dispatch it then.
    Reply dispatchReading(const ApiRequest &request) const;
    // What a reader's call answers when it finds it must write after all
    // (a list that first adds the records it lacks).
    static Reply writeAlone();
    static bool isWriteAlone(const Reply &reply) { return reply.status == kWriteAlone; }
    // Run once each request's answer is made, before it is written (what a
    // request left undone, as uploads no record names).
    void setAfterEach(std::function<void()> afterEach) { m_afterEach = std::move(afterEach); }
    // The request being dispatched (none between requests), for the parts
    // that key a limit by the calling client without being handed the
    // request. The calling thread's request.
    const ApiRequest *current() const;

private:
    static constexpr int kWriteAlone = -1;
    struct Route {
        PublicHandler open;
        BusinessHandler business;
        qint64 maxBody = -1;
        bool readsOnly = false;
        Picks readers; // the requests that only read, when not all do
    };
    const AuthGuard &m_guard;
    qint64 m_defaultMaxBody;
    QHash<QString, QHash<int, Route>> m_routes;  // path -> method -> route
    QHash<QString, QHash<int, FileHandler>> m_folders;  // prefix -> method -> handler
    QHash<QString, QHash<int, FileHandler>> m_trees;  // prefix -> method -> handler
    mutable QMutex m_writing; // the calls that write, one at a time
    std::function<void()> m_afterEach;
    Reply route(const ApiRequest &request) const;
};

}  // namespace tessa::backend
