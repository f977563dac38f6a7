#pragma once
#include "connectivity.h"

#include <QList>
#include <QString>

#include <optional>

// Linux's view of the network, read from its files under `root` ("" for the
// system's own; tests pass a folder laid out the same way): online when a
// default route goes out through an interface that is up, its medium that
// interface's. Interfaces come from /proc/net/dev and routes from
// /proc/net/route and /proc/net/ipv6_route, which follow the process's own
// network namespace; /sys/class/net only names the medium and the link's
// state, and may be another namespace's, so what it lacks counts for
// nothing. Nothing where it cannot be told: no interface but loopback (a
// sandbox whose only server is on loopback), or the files unreadable.
namespace NetworkState {

TESSA_PLATFORM_EXPORT std::optional<QList<NetworkKind>> read(const QString &root = {});

} // namespace NetworkState
