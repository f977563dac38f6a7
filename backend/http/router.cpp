/*
 * Picks the handler for a request by path and method and runs it, after the guard's check where
 * the handler needs a caller. Registration fills three tables, for exact paths, folders and trees,
 * which route() tries in that order. dispatch() answers under m_writing and then runs m_afterEach,
 * while dispatchReading() does neither; both note the request in t_current for current(). admit()
 * gives the body limit and may refuse a token early, on exact routes only.
 */
#include "http/router.h"

#include "security/auth_guard.h"

namespace tessa::backend {

namespace {

// The request each thread is answering, with the router answering it.
struct Current {
    const void *router = nullptr;
    const ApiRequest *request = nullptr;
};
thread_local Current t_current;

}  // namespace

Router::Router(const AuthGuard &guard, qint64 defaultMaxBody)
    : m_guard(guard)
    , m_defaultMaxBody(defaultMaxBody)
{
}

void Router::addPublic(HttpMethod method, const QString &path, PublicHandler handler, qint64 maxBody)
{
    Q_ASSERT(!m_routes.value(path).contains(int(method)));
    // The empty second slot marks the route as public: route() calls `open` when it is set and
    // asks the guard otherwise. A negative maxBody leaves the router's default in force.
    m_routes[path].insert(int(method), Route{std::move(handler), {}, maxBody});
}

void Router::addBusiness(HttpMethod method, const QString &path, BusinessHandler handler, qint64 maxBody)
{
    Q_ASSERT(!m_routes.value(path).contains(int(method)));
    m_routes[path].insert(int(method), Route{{}, std::move(handler), maxBody});
}

void Router::setMaxBody(HttpMethod method, const QString &path, qint64 maxBody)
{
    const auto byPath = m_routes.find(path);
    Q_ASSERT(byPath != m_routes.end() && byPath->contains(int(method)));
    if (byPath != m_routes.end() && byPath->contains(int(method)))
        (*byPath)[int(method)].maxBody = maxBody;
}

Router::Admission Router::admit(HttpMethod method, const QString &path, const QString &bearer, qint64 bodyLength) const
{
    Admission admission{m_defaultMaxBody, std::nullopt};
    const auto byPath = m_routes.constFind(path);
    if (byPath == m_routes.constEnd())
        return admission; // folders and trees take no bodies of their own
    const auto route = byPath->constFind(int(method));
    if (route == byPath->constEnd())
        return admission;
    if (route->maxBody >= 0)
        admission.maxBodyBytes = route->maxBody;
    // Only a body above kSmallBody yet within the limit has its token checked this early. A length
    // of 5000 against a maximum of 4000 gets no check, being over the limit already; smaller
    // bodies meet the guard in route().
    if (route->business && bodyLength > kSmallBody && bodyLength <= admission.maxBodyBytes)
        admission.refusal = m_guard.refuseToken(bearer);
    return admission;
}

void Router::addPublicFolder(HttpMethod method, const QString &prefix, FileHandler handler)
{
    // route() looks a folder up by the path through its last slash, so a prefix without one would
    // never match: /files/a.txt finds /files/ and hands over a.txt.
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
    // Matched by how the path starts, so the rest may hold slashes: under /app/, the path
    // /app/js/main.js gives js/main.js.
    m_trees[prefix].insert(int(method), std::move(handler));
}

void Router::setReadsOnly(HttpMethod method, const QString &path, Picks picks)
{
    const auto byPath = m_routes.find(path);
    Q_ASSERT(byPath != m_routes.end() && byPath->contains(int(method)));
    if (byPath == m_routes.end() || !byPath->contains(int(method)))
        return;
    Route &route = (*byPath)[int(method)];
    route.readsOnly = true;
    route.readers = std::move(picks);
}

bool Router::readsOnly(const ApiRequest &request) const
{
    const auto byPath = m_routes.constFind(request.path());
    if (byPath == m_routes.constEnd())
        return false;
    const auto route = byPath->constFind(int(request.method()));
    // Without `readers`, every request to a route marked as reading counts; with it, the function
    // decides request by request.
    return route != byPath->constEnd() && route->readsOnly && (!route->readers || route->readers(request));
}

const ApiRequest *Router::current() const
{
    return t_current.router == this ? t_current.request : nullptr;
}

Reply Router::dispatch(const ApiRequest &request) const
{
    const Current outer = t_current;
    // When the outer call came through dispatch(), this thread already holds m_writing, so it is
    // not taken again, and m_afterEach runs once, after the outermost call.
    if (outer.router == this) {
        // A call made inside another answers under its lock.
        t_current.request = &request;
        Reply reply = route(request);
        t_current = outer;
        return reply;
    }
    t_current = {this, &request};
    Reply reply;
    {
        const QMutexLocker alone(&m_writing);
        reply = route(request);
        // Runs whatever the reply's status and still under the lock, so no other thread's
        // dispatch() comes between a call and its hook.
        if (m_afterEach)
            m_afterEach();
    }
    t_current = outer;
    return reply;
}

Reply Router::dispatchReading(const ApiRequest &request) const
{
    const Current outer = t_current;
    t_current = {this, &request};
    // No lock is held, so calls on several threads may overlap and a handler reached this way
    // cannot count on being alone.
    const Reply reply = route(request);
    t_current = outer;
    return reply;
}

Reply Router::writeAlone()
{
    Reply reply;
    reply.status = kWriteAlone;
    return reply;
}

Reply Router::route(const ApiRequest &request) const
{
    const auto byPath = m_routes.constFind(request.path());
    if (byPath == m_routes.constEnd()) {
        const QString path = request.path();
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        const auto folder = m_folders.constFind(path.left(slash + 1));
        // A matching folder settles the answer, even as a 405 for the method; trees are tried only
        // when there is none. The first tree that matches settles it in the same way, and no later
        // one is tried.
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
    // Runs even when admit() has already looked at the token; `caller` is read only once it is
    // known to be set.
    const AuthGuard::Outcome outcome = m_guard.check(request);
    if (!outcome.caller)
        return outcome.refusal;
    return route->business(request, *outcome.caller);
}

}  // namespace tessa::backend
