// The system's network monitor (Qt Network's), loaded once the first frame
// is on screen.
#include "connectivity.h"

#include <QNetworkInformation>

#include <type_traits>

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
