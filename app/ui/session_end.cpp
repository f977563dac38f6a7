/*
 * Ends the session through AuthService and then leaves the login page alone on the navigator; both
 * coroutines recheck their widget after the wait.
 */
#include "session_end.h"

#include "navigator.h"
#include "services/auth_service.h"

namespace SessionEnd {

void showLoginOnly(Navigator *nav)
{
    static const QString login = QStringLiteral("/login");
    if (!nav || (nav->depth() == 1 && Navigator::routeNameOf(nav->top()) == login))
        return;
    nav->resetToNamed(login);
}

QCoro::Task<> logoutAndShowLogin(QPointer<QWidget> screen)
{
    co_await AuthService::logout();
    if (!screen || !Navigator::isMounted(screen))
        co_return;
    showLoginOnly(Navigator::of(screen));
}

QCoro::Task<> loseSession(QPointer<QWidget> from, QString reason)
{
    // Taken before the wait: `from` may be gone afterwards while its navigator still needs the
    // login page.
    QPointer<Navigator> nav = from ? Navigator::of(from) : nullptr;
    co_await AuthService::loseSession(std::move(reason));
    if (nav)
        showLoginOnly(nav);
}

} // namespace SessionEnd
