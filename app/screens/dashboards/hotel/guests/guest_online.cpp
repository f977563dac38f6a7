/*
 * Reduces the connectivity service's list of network kinds to one online flag, for asking once or
 * following changes.
 */
#include "guest_online.h"

#include "core/app_services.h"
#include "platform/connectivity.h"

namespace GuestOnline {

namespace {
bool online(const QList<NetworkKind> &kinds)
{
    return !kinds.isEmpty() && !(kinds.size() == 1 && kinds.first() == NetworkKind::None);
}
} // namespace

bool now() { return online(AppServices::connectivity().current()); }

void follow(QObject *owner, std::function<void(bool)> changed)
{
    // Nothing is reported at connection time; ask now() for the starting state.
    QObject::connect(&AppServices::connectivity(), &Connectivity::changed, owner,
                     [changed = std::move(changed)](const QList<NetworkKind> &kinds) { changed(online(kinds)); });
}

} // namespace GuestOnline
