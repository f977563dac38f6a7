#include "http/router.h"

#include "security/auth_guard.h"

namespace tessa::backend {

Router::Router(const AuthGuard &guard)
    : m_guard(guard)
{
}

void Router::addPublic(HttpMethod method, const QString &path, PublicHandler handler)
{
    Q_ASSERT(!m_routes.value(path).contains(int(method)));
    m_routes[path].insert(int(method), Route{std::move(handler), {}});
}

void Router::addBusiness(HttpMethod method, const QString &path, BusinessHandler handler)
{
    Q_ASSERT(!m_routes.value(path).contains(int(method)));
    m_routes[path].insert(int(method), Route{{}, std::move(handler)});
}

void Router::addPublicFolder(HttpMethod method, const QString &prefix, FileHandler handler)
{
    Q_ASSERT(prefix.endsWith(QLatin1Char('/')));
    m_folders[prefix].insert(int(method), std::move(handler));
}

void Router::addBusinessFolder(HttpMethod method, const QString &prefix, BusinessFileHandler handler)
{
    addPublicFolder(method, prefix, [this, handler = std::move(handler)](const ApiRequest &request, const QString &rest) {
        const AuthGuard::Outcome outcome = m_guard.check(request);
        if (!outcome.caller)
            return outcome.refusal;
        return handler(request, *outcome.caller, rest);
    });
}

void Router::addPublicTree(HttpMethod method, const QString &prefix, FileHandler handler)
{
    Q_ASSERT(prefix.endsWith(QLatin1Char('/')));
    m_trees[prefix].insert(int(method), std::move(handler));
}

Reply Router::dispatch(const ApiRequest &request) const
{
    const auto byPath = m_routes.constFind(request.path());
    if (byPath == m_routes.constEnd()) {
        const QString path = request.path();
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const auto folder = m_folders.constFind(path.left(slash + 1));
        if (slash < 0 || folder == m_folders.constEnd()) {
            for (auto tree = m_trees.constBegin(); tree != m_trees.constEnd(); ++tree) {
                if (!path.startsWith(tree.key()))
                    continue;
                const auto handler = tree->constFind(int(request.method()));
                if (handler == tree->constEnd())
                    return Reply::failure(405, QStringLiteral("Method not allowed"));
                return (*handler)(request, path.mid(tree.key().size()));
            }
            return Reply::failure(404, QStringLiteral("Not found"));
        }
        const auto handler = folder->constFind(int(request.method()));
        if (handler == folder->constEnd())
            return Reply::failure(405, QStringLiteral("Method not allowed"));
        return (*handler)(request, path.mid(slash + 1));
    }
    const auto route = byPath->constFind(int(request.method()));
    if (route == byPath->constEnd())
        return Reply::failure(405, QStringLiteral("Method not allowed"));

    if (route->open)
        return route->open(request);
    const AuthGuard::Outcome outcome = m_guard.check(request);
    if (!outcome.caller)
        return outcome.refusal;
    return route->business(request, *outcome.caller);
}

}  // namespace tessa::backend
