/*
 * Works out which medium carries the default route, from text files under a root folder. `read`
 * first looks in the device table for anything beyond loopback, then gathers the default routes of
 * both IP versions, passes over those whose link is down and takes the one with the lowest metric,
 * whose interface `medium` classifies. The answer has no value when the device table cannot be
 * opened or lists only loopback, holds `None` when no route is usable, and otherwise holds one
 * medium. Nothing is kept between calls.
 */
#include "network_state.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A system's tables are a few KiB; what is beyond this is not read.
constexpr qint64 kMostRead = 1 << 20;
constexpr uint kRouteUp = 0x0001;
constexpr uint kRouteReject = 0x0200;
constexpr int kLinkEthernet = 1;
constexpr int kLinkPpp = 512;
constexpr int kLinkRawIp = 519; // mobile modems without a link layer

// No value means the file could not be opened; an empty file gives an empty array, so a caller can
// tell the two apart.
std::optional<QByteArray> contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(kMostRead);
}

// Cuts the lines after the first `skip` into cells. `simplified` folds tabs and padding into
// single spaces, so column numbers hold however the table is aligned. A blank line is left out, so
// a row has at least one cell and `first()` may be called on it.
QList<QByteArrayList> rows(const QByteArray &text, int skip)
{
    QList<QByteArrayList> out;
    const QByteArrayList lines = text.split('\n');
    for (qsizetype i = skip; i < lines.size(); ++i) {
        QByteArrayList cells = lines[i].simplified().split(' ');
        if (!cells.first().isEmpty())
            out.append(std::move(cells));
    }
    return out;
}

// An empty cell must not pass for zero, though its count of '0' equals its size.
bool allZero(const QByteArray &hex) { return !hex.isEmpty() && hex.count('0') == hex.size(); }

struct Route
{
    QByteArray interface;
    qint64 metric = 0;
};

// The default routes that can carry traffic: up, not a refusal, not loopback.
QList<Route> defaultRoutes(const QByteArray &v4, const QByteArray &v6)
{
    QList<Route> out;
    const auto take = [&out](const QByteArray &interface, uint flags, bool metricRead, qint64 metric) {
        if (metricRead && (flags & kRouteUp) && !(flags & kRouteReject) && interface != "lo")
            out.append({interface, metric});
    };
    bool ok = false, metricOk = false;
    // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
    for (const QByteArrayList &r : rows(v4, 1)) {
        // A default route has both destination and mask zero. The size test comes first because
        // cells up to the eighth are read.
        if (r.size() < 8 || !allZero(r[1]) || !allZero(r[7]))
            continue;
        const uint flags = r[3].toUInt(&ok, 16);
        const qint64 metric = r[6].toLongLong(&metricOk);
        if (ok)
            take(r[0], flags, metricOk, metric);
    }
    // Destination Length Source Length NextHop Metric RefCnt Use Flags Iface
    for (const QByteArrayList &r : rows(v6, 0)) {
        // `toInt` gives 0 on failure too, so `ok` is looked at after the comparison, once this
        // call has set it.
        if (r.size() < 10 || !allZero(r[0]) || r[1].toInt(&ok, 16) != 0 || !ok)
            continue;
        const uint flags = r[8].toUInt(&ok, 16);
        // The metric is hexadecimal here but decimal in the IPv4 table: `00000400` is 1024. Both
        // end up as plain numbers that `read` compares with each other.
        const qint64 metric = r[5].toLongLong(&metricOk, 16);
        if (ok)
            take(r[9], flags, metricOk, metric);
    }
    return out;
}

QByteArray firstLine(const QString &path) { return contents(path).value_or(QByteArray()).trimmed(); }

bool linkIsDown(const QDir &link)
{
    // A state not listed, or a missing file (read as an empty line), does not count as down.
    static const QByteArrayList down{"down", "lowerlayerdown", "notpresent", "dormant", "testing"};
    return down.contains(firstLine(link.filePath(QStringLiteral("operstate"))));
}

// The order matters: a Wi-Fi interface also has the Ethernet link type, so the signs of Wi-Fi are
// looked for before the type number is.
NetworkKind medium(const QDir &link)
{
    if (QFileInfo::exists(link.filePath(QStringLiteral("wireless"))) || QFileInfo::exists(link.filePath(QStringLiteral("phy80211"))))
        return NetworkKind::Wifi;
    QByteArray deviceType;
    for (const QByteArray &line : contents(link.filePath(QStringLiteral("uevent"))).value_or(QByteArray()).split('\n')) {
        if (line.startsWith("DEVTYPE="))
            deviceType = line.mid(8).trimmed();
    }
    if (deviceType == "wlan")
        return NetworkKind::Wifi;
    if (deviceType == "wwan")
        return NetworkKind::Mobile;
    if (deviceType == "bluetooth")
        return NetworkKind::Bluetooth;
    if (!deviceType.isEmpty()) // bridges, bonds, tunnels of their own kinds
        return NetworkKind::Other;
    bool ok = false;
    const int type = firstLine(link.filePath(QStringLiteral("type"))).toInt(&ok);
    if (!ok)
        return NetworkKind::Other;
    if (type == kLinkEthernet)
        return NetworkKind::Ethernet;
    if (type == kLinkPpp || type == kLinkRawIp)
        return NetworkKind::Mobile;
    return NetworkKind::Other;
}

} // namespace

namespace NetworkState {

std::optional<QList<NetworkKind>> read(const QString &root)
{
    const QDir base(root.isEmpty() ? QStringLiteral("/") : root);
    const std::optional<QByteArray> devices = contents(base.filePath(QStringLiteral("proc/net/dev")));
    if (!devices)
        return std::nullopt;
    bool beyondLoopback = false;
    for (const QByteArrayList &r : rows(*devices, 2)) {
        // The counters may follow the colon without a space: `eth0:1234` gives `eth0`.
        const QByteArray name = r.first().left(r.first().indexOf(':'));
        beyondLoopback = beyondLoopback || (!name.isEmpty() && name != "lo");
    }
    if (!beyondLoopback)
        return std::nullopt;
    // A table that cannot be read counts as empty, so a system without IPv6 is judged by its IPv4
    // routes alone.
    const QList<Route> routes = defaultRoutes(contents(base.filePath(QStringLiteral("proc/net/route"))).value_or(QByteArray()),
                                              contents(base.filePath(QStringLiteral("proc/net/ipv6_route"))).value_or(QByteArray()));
    const Route *best = nullptr;
    QDir bestLink;
    for (const Route &route : routes) {
        // A name from the table, used as one folder's name and nothing more.
        if (route.interface.contains('/') || route.interface.startsWith('.'))
            continue;
        const QDir link(base.filePath(QStringLiteral("sys/class/net/") + QString::fromLatin1(route.interface)));
        // On equal metrics the earlier route stays, and IPv4 routes come first. With metrics 100
        // and 600 the first wins, unless its link is down.
        if (linkIsDown(link) || (best && best->metric <= route.metric))
            continue;
        best = &route;
        bestLink = link;
    }
    if (!best)
        return QList<NetworkKind>{NetworkKind::None};
    return QList<NetworkKind>{medium(bestLink)};
}

} // namespace NetworkState
