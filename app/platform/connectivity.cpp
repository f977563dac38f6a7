/*
 * Turns reports of network kinds into a change signal without repeats. The system's version gets
 * them from a monitor that `start` loads, the manual one from its caller; both store the kinds
 * before they signal, so `current()` already agrees.
 */
#include "connectivity.h"

#include "late_library.h"

#include <QDebug>

SystemConnectivity::SystemConnectivity(QObject *parent)
    : Connectivity(parent)
{
}

void SystemConnectivity::start()
{
    if (m_started)
        return;
    // Set before loading, so a failed load is not tried again.
    m_started = true;
    const auto follow = reinterpret_cast<NetworkMonitor::Entry>(LateLibrary::resolve(NetworkMonitor::kLibrary, NetworkMonitor::kEntry));
    // Without a monitor the program stays "online, kind unknown": calls are never held back on a guess.
    if (!follow)
        qInfo().noquote() << "Error checking connectivity: the network monitor could not be loaded";
    else if (!follow(this, [this](const QList<NetworkKind> &kinds) { update(kinds); }))
        qInfo().noquote() << "Error checking connectivity: this system has no network monitor";
}

void SystemConnectivity::update(const QList<NetworkKind> &kinds)
{
    // Order counts: the same kinds listed differently are a change.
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
