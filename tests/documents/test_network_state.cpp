// The network as Linux's files tell it: a default route through a link that
// is up makes the program online, with that link's medium; the system's own
// monitor follows the kernel without Qt's plugins or glib.
#include "platform/connectivity.h"
#include "platform/late_library.h"
#include "platform/network_state.h"
#include "process_maps.h"
#include "test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

using Kinds = QList<NetworkKind>;
using Answer = std::optional<Kinds>;

// The table opens with two heading lines that name no interface, so a reader has to pass over both
// before the first link.
const QByteArray kDevHead = "Inter-|   Receive                            |  Transmit\n"
                            " face |bytes    packets errs drop fifo frame|bytes    packets errs\n";
const QByteArray kRouteHead = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
// The IPv6 address of all zeros, 32 hex digits without colons as the kernel writes it. With the
// prefix length 00 it makes a default route.
const QByteArray kZero128 = "00000000000000000000000000000000";

// A destination and mask of zero make the row a default route. The flags are hexadecimal: 0003 has
// the lowest bit, which marks a route as up, and 0002 lacks it. The metric in this table is
// decimal.
QByteArray v4Default(const QByteArray &link, const QByteArray &flags = "0003", const QByteArray &metric = "0")
{
    return link + "\t00000000\t010200C0\t" + flags + "\t0\t0\t" + metric + "\t00000000\t0\t0\t0\n";
}
// A route that is up but has a destination and mask of its own, so it reaches the local network
// only and must not count as being online.
QByteArray v4Subnet(const QByteArray &link) { return link + "\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"; }
// Unlike the IPv4 table, the columns are parted by blanks, the metric is hexadecimal and the
// link's name comes last. Flags of 00200201 have the up bit too, yet mark a refusal, so that bit
// alone does not prove a usable route.
QByteArray v6Default(const QByteArray &link, const QByteArray &flags = "00450003", const QByteArray &metric = "00000400")
{
    return kZero128 + " 00 " + kZero128 + " 00 fe80000000000000021122fffe334455 " + metric + " 00000001 00000000 " + flags
           + "     " + link + "\n";
}
// What every Linux has: loopback's refusal of a default route for IPv6.
const QByteArray kLoopbackRefusal = kZero128 + " 00 " + kZero128 + " 00 " + kZero128 + " ffffffff 00000001 00000000 00200200       lo\n";

// The defaults describe a plain wired link that is up, so a case spells out only what differs from
// that.
struct Link
{
    QByteArray name;
    QByteArray operstate = "up";
    // Wi-Fi, Bluetooth and bridge links in the cases carry type 1 as well, so this number alone
    // cannot tell the medium; the device type or the wireless folder has to settle it.
    QByteArray type = "1";
    QByteArray deviceType; // uevent's DEVTYPE
    bool wireless = false;
    // When false, the link is still listed in the interface table but gets no folder under sys.
    // Its default route still makes the program online, with the medium given as Other.
    bool inSys = true;     // another namespace's /sys may not have it
};

struct Case
{
    const char *name;
    QList<Link> links;      // beside loopback, which every system has
    QByteArray routes;      // /proc/net/route rows
    QByteArray routes6;     // /proc/net/ipv6_route rows
    // No value means the files cannot tell; a list holding None means they were read and the
    // program is offline. The two must not be mixed up.
    Answer expected;
    bool noDevices = false; // /proc/net/dev missing
};

const Link eth0{"eth0"};
const Link wlan0{"wlan0", "up", "1", "wlan", true};

// Both the data slot and the test take their rows from here by index, so the list is built once
// and stays fixed. A lower metric wins whichever row comes first: 100 beats 600. If the link
// behind 100 is down, its route is passed over and the one with 600 is taken. An operstate of
// unknown still counts as up, as for ppp0 and tun0, while dormant does not.
const QList<Case> &cases()
{
    static const QList<Case> all{
        {"ethernet", {eth0}, v4Default("eth0"), kLoopbackRefusal, Kinds{NetworkKind::Ethernet}},
        {"wifi by its wireless folder", {{"wlp2s0", "up", "1", "", true}}, v4Default("wlp2s0"), {}, Kinds{NetworkKind::Wifi}},
        {"wifi by its device type", {{"wlan0", "up", "1", "wlan"}}, v4Default("wlan0"), {}, Kinds{NetworkKind::Wifi}},
        {"mobile modem", {{"wwan0", "up", "519", "wwan"}}, v4Default("wwan0"), {}, Kinds{NetworkKind::Mobile}},
        {"point to point", {{"ppp0", "unknown", "512"}}, v4Default("ppp0"), {}, Kinds{NetworkKind::Mobile}},
        {"bluetooth tether", {{"bnep0", "up", "1", "bluetooth"}}, v4Default("bnep0"), {}, Kinds{NetworkKind::Bluetooth}},
        {"tunnel, state unknown", {{"tun0", "unknown", "65534"}}, v4Default("tun0"), {}, Kinds{NetworkKind::Other}},
        {"bridge", {{"br0", "up", "1", "bridge"}}, v4Default("br0"), {}, Kinds{NetworkKind::Other}},
        {"link not in this /sys", {{"veth1", "up", "1", "", false, false}}, v4Default("veth1"), {}, Kinds{NetworkKind::Other}},
        {"no default route", {eth0}, v4Subnet("eth0"), kLoopbackRefusal, Kinds{NetworkKind::None}},
        {"default route on a link that is down", {{"eth0", "down"}}, v4Default("eth0"), {}, Kinds{NetworkKind::None}},
        {"wifi not associated", {{"wlan0", "dormant", "1", "wlan", true}}, v4Default("wlan0"), {}, Kinds{NetworkKind::None}},
        {"route not up", {eth0}, v4Default("eth0", "0002"), {}, Kinds{NetworkKind::None}},
        {"IPv6 only", {eth0}, {}, kLoopbackRefusal + v6Default("eth0"), Kinds{NetworkKind::Ethernet}},
        {"IPv6 refused", {eth0}, {}, v6Default("eth0", "00200201"), Kinds{NetworkKind::None}},
        {"lowest metric wins", {wlan0, eth0}, v4Default("wlan0", "0003", "600") + v4Default("eth0", "0003", "100"), {},
         Kinds{NetworkKind::Ethernet}},
        {"lowest metric wins, other order", {eth0, wlan0}, v4Default("eth0", "0003", "100") + v4Default("wlan0", "0003", "600"), {},
         Kinds{NetworkKind::Ethernet}},
        {"the better link down, the other taken", {{"eth0", "lowerlayerdown"}, wlan0},
         v4Default("eth0", "0003", "100") + v4Default("wlan0", "0003", "600"), {}, Kinds{NetworkKind::Wifi}},
        {"damaged rows skipped", {eth0},
         "eth0\t00000000\n\n  \nwlan0\t00000000\t0\tzz\t0\t0\t0\t00000000\neth0\t00000000\t0\t0003\t0\t0\tx\t00000000\n" + v4Default("eth0"),
         kZero128 + " zz\n" + kZero128 + " 00 " + kZero128 + "\n", Kinds{NetworkKind::Ethernet}},
        {"a name that climbs out of /sys", {eth0}, v4Default("../../x"), {}, Kinds{NetworkKind::None}},
        {"loopback alone cannot tell", {}, {}, kLoopbackRefusal, std::nullopt},
        {"no interface table", {eth0}, v4Default("eth0"), {}, std::nullopt, true},
    };
    return all;
}

// QFile does not create missing folders, so the path is made first. A failed QVERIFY2 leaves only
// this helper: the test is marked as failed, but its caller carries on.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// The files mapped into the process now. A mapping's path starts at the first slash of its line;
// anonymous memory has none and is skipped. A library is mapped in several pieces, hence the
// removal of duplicates.
QStringList mapped()
{
    QStringList out;
    for (const QByteArray &line : processMappings()) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0)
            out.append(QString::fromLocal8Bit(line.mid(slash)));
    }
    out.removeDuplicates();
    return out;
}

} // namespace

class TestNetworkState : public QObject
{
    Q_OBJECT

private slots:
    // Only the index travels through the test table, as a plain int needs no metatype
    // registration, which Case would.
    void kindsFromTheSystemsFiles_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < cases().size(); ++i)
            QTest::newRow(cases()[i].name) << i;
    }

    // Builds a small proc and sys tree for one case in a temporary folder and has the reader take
    // that folder as its root, so the machine's own network plays no part.
    void kindsFromTheSystemsFiles()
    {
        QFETCH(int, index);
        const Case &c = cases()[index];
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QByteArray devices = kDevHead + "    lo: 100 1 0 0 0 0|100 1 0\n";
        for (const Link &link : c.links) {
            devices += "  " + link.name + ": 5 1 0 0 0 0|5 1 0\n";
            // The link's row in the device table is already written by now; only its sys folder is
            // left out.
            if (!link.inSys)
                continue;
            const QString sys = root.filePath(QStringLiteral("sys/class/net/") + QString::fromLatin1(link.name));
            write(sys + QStringLiteral("/operstate"), link.operstate + "\n");
            write(sys + QStringLiteral("/type"), link.type + "\n");
            write(sys + QStringLiteral("/uevent"),
                  "INTERFACE=" + link.name + "\n" + (link.deviceType.isEmpty() ? QByteArray() : "DEVTYPE=" + link.deviceType + "\n"));
            if (link.wireless)
                QVERIFY(QDir().mkpath(sys + QStringLiteral("/wireless")));
        }
        // Leaving the file out, rather than writing it empty, is what the case without an
        // interface table needs.
        if (!c.noDevices)
            write(root.filePath(QStringLiteral("proc/net/dev")), devices);
        write(root.filePath(QStringLiteral("proc/net/route")), kRouteHead + c.routes);
        write(root.filePath(QStringLiteral("proc/net/ipv6_route")), c.routes6);

        QCOMPARE(NetworkState::read(root.path()), c.expected);
    }

    // The program's monitor reports the system's state at once, as the
    // files give it, and brings neither Qt's network-information plugins
    // nor glib with it.
    void theSystemsMonitorReportsWithoutQtsPlugins()
    {
        // Taken before resolve, which loads the monitor's library, so that whatever comes in with
        // it shows up as new.
        const QStringList before = mapped();
        QString problem;
        const auto follow =
            reinterpret_cast<NetworkMonitor::Entry>(LateLibrary::resolve(NetworkMonitor::kLibrary, NetworkMonitor::kEntry, &problem));
        QVERIFY2(follow, qPrintable(problem));
        // Declared outside the block, so the list the callback refers to outlives the context
        // object that the monitor is given.
        QList<Kinds> reports;
        {
            QObject context;
            QVERIFY(follow(&context, [&reports](const Kinds &kinds) { reports.append(kinds); }));
            // No event loop has run yet, so the single report must have been made during the call
            // itself. It is compared with a fresh reading of this machine's files; where those
            // cannot tell, the monitor is expected to say Other.
            QCOMPARE(reports, QList<Kinds>{NetworkState::read().value_or(Kinds{NetworkKind::Other})});
        }
        // Libraries mapped beforehand are passed over, since the test program may have brought
        // them in itself; only those that came with the monitor are judged.
        for (const QString &library : mapped()) {
            if (before.contains(library))
                continue;
            QVERIFY2(!library.contains(QLatin1String("libgio")) && !library.contains(QLatin1String("networkinformation"))
                         && !library.contains(QLatin1String("libQt6DBus")),
                     qPrintable(library));
        }
    }
};

TESSA_TEST_MAIN(TestNetworkState)
#include "test_network_state.moc"
