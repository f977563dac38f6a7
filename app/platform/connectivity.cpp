#include "connectivity.h"

#include <QNetworkInformation>

SystemConnectivity::SystemConnectivity(QObject *parent)
    : Connectivity(parent)
{
}

void SystemConnectivity::start()
{
    if (m_started)
        return;
    m_started = true;
    if (!QNetworkInformation::loadDefaultBackend() || !QNetworkInformation::instance())
        return; // no monitor here: stay "online, kind unknown"
    auto *info = QNetworkInformation::instance();
    connect(info, &QNetworkInformation::reachabilityChanged, this, &SystemConnectivity::update);
    connect(info, &QNetworkInformation::transportMediumChanged, this, &SystemConnectivity::update);
    update();
}

void SystemConnectivity::update()
{
    auto *info = QNetworkInformation::instance();
    QList<NetworkKind> next;
    if (info->reachability() == QNetworkInformation::Reachability::Disconnected) {
        next = {NetworkKind::None};
    } else {
        switch (info->transportMedium()) {
        case QNetworkInformation::TransportMedium::WiFi: next = {NetworkKind::Wifi}; break;
        case QNetworkInformation::TransportMedium::Ethernet: next = {NetworkKind::Ethernet}; break;
        case QNetworkInformation::TransportMedium::Cellular: next = {NetworkKind::Mobile}; break;
        case QNetworkInformation::TransportMedium::Bluetooth: next = {NetworkKind::Bluetooth}; break;
        default: next = {NetworkKind::Other}; break;
        }
    }
    if (next == m_kinds)
        return;
    m_kinds = next;
    emit changed(m_kinds);
}

void ManualConnectivity::set(const QList<NetworkKind> &kinds)
{
    if (kinds == m_kinds)
        return;
    m_kinds = kinds;
    emit changed(m_kinds);
}

#include "moc_connectivity.cpp"
