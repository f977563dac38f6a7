#include "connectivity.h"

#include "late_library.h"

SystemConnectivity::SystemConnectivity(QObject *parent)
    : Connectivity(parent)
{
}

void SystemConnectivity::start()
{
    if (m_started)
        return;
    m_started = true;
    const auto follow = reinterpret_cast<NetworkMonitor::Entry>(LateLibrary::resolve(NetworkMonitor::kLibrary, NetworkMonitor::kEntry));
    if (follow)
        follow(this, [this](const QList<NetworkKind> &kinds) { update(kinds); });
    // else no monitor here: stay "online, kind unknown"
}

void SystemConnectivity::update(const QList<NetworkKind> &kinds)
{
    if (kinds == m_kinds)
        return;
    m_kinds = kinds;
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
