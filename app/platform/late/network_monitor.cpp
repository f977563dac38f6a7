// The system's network monitor, loaded once the first frame is on screen.
// On Linux our own: the kernel's route and address changes over a netlink
// socket, the state read from its files (network_state.h). Qt's monitor
// would load every network-information plugin it has to ask each, and with
// them glib's gio and a connection to the system bus. Elsewhere Qt's.
#include "connectivity.h"

#include <type_traits>

#ifdef Q_OS_LINUX
#include "network_state.h"

#include <QFile>
#include <QSocketNotifier>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace {

// What one wake-up drains at most; the rest wakes the notifier again.
constexpr int kMostMessagesAtOnce = 64;

int changesSocket()
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return -1;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The messages only say that something changed; the state is read afresh.
void drain(int fd)
{
    char buffer[8192];
    for (int i = 0; i < kMostMessagesAtOnce; ++i) {
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        // ENOBUFS: some were lost, which matters not: the state is read afresh.
        if (got <= 0 && !(got < 0 && (errno == EINTR || errno == ENOBUFS)))
            return;
    }
}

} // namespace

extern "C" Q_DECL_EXPORT bool tessarivolund_network_monitor(QObject *context, std::function<void(const QList<NetworkKind> &)> report)
{
    static_assert(std::is_same_v<decltype(&tessarivolund_network_monitor), NetworkMonitor::Entry>);
    if (!QFile::exists(QStringLiteral("/proc/net/dev")))
        return false;
    const int fd = changesSocket();
    if (fd < 0)
        return false;
    auto *changes = new QSocketNotifier(fd, QSocketNotifier::Read, context);
    QObject::connect(changes, &QObject::destroyed, [fd] { ::close(fd); });
    // Where it cannot be told (loopback alone), online with the kind unknown, as without a monitor.
    const auto tell = [report = std::move(report)] { report(NetworkState::read().value_or(QList<NetworkKind>{NetworkKind::Other})); };
    QObject::connect(changes, &QSocketNotifier::activated, context, [fd, tell] {
        drain(fd);
        tell();
    });
    tell();
    return true;
}

#else
#include <QNetworkInformation>

namespace {

QList<NetworkKind> kindsNow(const QNetworkInformation &info)
{
    if (info.reachability() == QNetworkInformation::Reachability::Disconnected)
        return {NetworkKind::None};
    switch (info.transportMedium()) {
    case QNetworkInformation::TransportMedium::WiFi: return {NetworkKind::Wifi};
    case QNetworkInformation::TransportMedium::Ethernet: return {NetworkKind::Ethernet};
    case QNetworkInformation::TransportMedium::Cellular: return {NetworkKind::Mobile};
    case QNetworkInformation::TransportMedium::Bluetooth: return {NetworkKind::Bluetooth};
    default: return {NetworkKind::Other};
    }
}

} // namespace

extern "C" Q_DECL_EXPORT bool tessarivolund_network_monitor(QObject *context, std::function<void(const QList<NetworkKind> &)> report)
{
    static_assert(std::is_same_v<decltype(&tessarivolund_network_monitor), NetworkMonitor::Entry>);
    if (!QNetworkInformation::loadDefaultBackend() || !QNetworkInformation::instance())
        return false;
    QNetworkInformation *info = QNetworkInformation::instance();
    const auto tell = [info, report = std::move(report)] { report(kindsNow(*info)); };
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, context, tell);
    QObject::connect(info, &QNetworkInformation::transportMediumChanged, context, tell);
    tell();
    return true;
}
#endif
