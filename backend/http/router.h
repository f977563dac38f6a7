#pragma once

#include "http/api_request.h"
#include "http/reply.h"
#include "store/account_store.h"

#include <QHash>
#include <QString>

#include <functional>

namespace tessa::backend {

class AuthGuard;

// Exact path and method to one handler. Business routes run behind the
// AuthGuard and get the caller's account from it.
class Router {
public:
    using PublicHandler = std::function<Reply(const ApiRequest &)>;
    using BusinessHandler = std::function<Reply(const ApiRequest &, const Account &caller)>;

    explicit Router(const AuthGuard &guard);

    void addPublic(HttpMethod method, const QString &path, PublicHandler handler);
    void addBusiness(HttpMethod method, const QString &path, BusinessHandler handler);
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

    // 404 for an unknown path, 405 for a known path with another method.
    Reply dispatch(const ApiRequest &request) const;

private:
    struct Route {
        PublicHandler open;
        BusinessHandler business;
    };
    const AuthGuard &m_guard;
    QHash<QString, QHash<int, Route>> m_routes;  // path -> method -> route
    QHash<QString, QHash<int, FileHandler>> m_folders;  // prefix -> method -> handler
    QHash<QString, QHash<int, FileHandler>> m_trees;  // prefix -> method -> handler
};

}  // namespace tessa::backend
