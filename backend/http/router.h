#pragma once

#include "http/api_request.h"
#include "http/reply.h"
#include "store/account_store.h"

#include <QHash>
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

    // 404 for an unknown path, 405 for a known path with another method.
    Reply dispatch(const ApiRequest &request) const;
    // Run once each request's answer is made, before it is written (what a
    // request left undone, as uploads no record names).
    void setAfterEach(std::function<void()> afterEach) { m_afterEach = std::move(afterEach); }
    // The request being dispatched (none between requests), for the parts
    // that key a limit by the calling client without being handed the
    // request. Requests are answered one at a time, on one thread.
    const ApiRequest *current() const { return m_current; }

private:
    struct Route {
        PublicHandler open;
        BusinessHandler business;
        qint64 maxBody = -1;
    };
    const AuthGuard &m_guard;
    qint64 m_defaultMaxBody;
    QHash<QString, QHash<int, Route>> m_routes;  // path -> method -> route
    QHash<QString, QHash<int, FileHandler>> m_folders;  // prefix -> method -> handler
    QHash<QString, QHash<int, FileHandler>> m_trees;  // prefix -> method -> handler
    mutable const ApiRequest *m_current = nullptr;
    std::function<void()> m_afterEach;
    Reply route(const ApiRequest &request) const;
};

}  // namespace tessa::backend
