#pragma once
#include "platform_export.h"

#include <QList>
#include <QObject>

#include <functional>

enum class NetworkKind { Wifi, Ethernet, Mobile, Vpn, Bluetooth, Satellite, Other, None };

// Network connectivity: the current kinds and a change stream with repeats
// suppressed. Where the system offers no monitor it reports "online, kind
// unknown" and never reports offline.
class TESSA_PLATFORM_EXPORT Connectivity : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QList<NetworkKind> current() const = 0;
signals:
    void changed(const QList<NetworkKind> &kinds);
};

// The system's monitor is Qt Network's, a plugin and a connection to the
// system bus, none of which the first frame needs: start() loads it (the
// program calls it once its first frame is on screen) from a library of its
// own (late/network_monitor.cpp). Until then, and where it cannot be loaded,
// it reports "online, kind unknown".
class TESSA_PLATFORM_EXPORT SystemConnectivity : public Connectivity
{
    Q_OBJECT
public:
    explicit SystemConnectivity(QObject *parent = nullptr);
    QList<NetworkKind> current() const override { return m_kinds; }
    // Loads the system's monitor and follows it; later calls do nothing.
    void start();
    bool started() const { return m_started; }

private:
    void update(const QList<NetworkKind> &kinds);
    QList<NetworkKind> m_kinds{NetworkKind::Other};
    bool m_started = false;
};

// The entry of the monitor's library: follows the system's monitor while
// `context` lives, telling `report` the kinds now and at each change; false
// where the system has none.
namespace NetworkMonitor {
inline constexpr char kLibrary[] = "network";
inline constexpr char kEntry[] = "tessarivolund_network_monitor";
using Entry = bool (*)(QObject *context, std::function<void(const QList<NetworkKind> &)> report);
} // namespace NetworkMonitor

// Set by hand: tests, and screens rendered without a program around them.
class TESSA_PLATFORM_EXPORT ManualConnectivity : public Connectivity
{
    Q_OBJECT
public:
    using Connectivity::Connectivity;
    QList<NetworkKind> current() const override { return m_kinds; }
    void set(const QList<NetworkKind> &kinds);

private:
    QList<NetworkKind> m_kinds{NetworkKind::Other};
};
