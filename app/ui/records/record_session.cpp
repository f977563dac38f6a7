/*
 * Helpers for a page that acts on behalf of the signed-in user: they read the identity, end the
 * session with a message when there is none, show timed bars and move away afterwards. The bars
 * and a delayed departure first ask stillShown(), so a page that has gone or been unmounted gets
 * neither.
 */
#include "record_session.h"

#include "core/clock.h"
#include "services/auth_service.h"
#include "ui/navigator.h"
#include "ui/screen_catalogue.h"
#include "ui/snack_bar.h"

#include <QPointer>
#include <QWidget>

namespace RecordSession {

std::optional<Identity> current()
{
    const auto user = AuthService::getCurrentUser();
    if (!user)
        return std::nullopt;
    return Identity{QString::number(user->id), user->email};
}

QCoro::Task<std::optional<Identity>> orLoseSession(QWidget *page, QString message)
{
    auto identity = current();
    if (!identity) {
        // The bar needs a mounted page, so it is asked for before the wait. The caller then gets
        // nullopt and must stop.
        showError(page, message);
        co_await AuthService::loseSession();
    }
    co_return identity;
}

bool stillShown(const QWidget *page)
{
    // A page in no navigator counts as shown for as long as it exists.
    return page && (Navigator::of(page) ? Navigator::isMounted(page) : true);
}

void showError(QWidget *page, const QString &text)
{
    if (stillShown(page))
        SnackBar::show(page, text, {SnackBar::errorColor, 4000});
}

void showSuccess(QWidget *page, const QString &text)
{
    if (stillShown(page))
        SnackBar::show(page, text, {SnackBar::successColor, 4000});
}

QCoro::Task<> leave(QWidget *page, RecordLeave how, BusinessKind kind)
{
    QPointer<QWidget> self(page);
    if (how.how == RecordLeave::How::Stay)
        co_return;
    if (how.delayMs > 0) {
        co_await Timing::sleep(how.delayMs);
        if (!self || !stillShown(self))
            co_return;
    }
    Navigator *nav = Navigator::of(self);
    if (!nav)
        co_return;
    if (how.how == RecordLeave::How::Pop) {
        // With another page on top, a pop would close that one instead.
        if (nav->top() == self)
            nav->pop();
        co_return;
    }
    nav->resetTo(ScreenCatalogue::build(how.screen, ScreenContext::current(kind)));
}

} // namespace RecordSession
