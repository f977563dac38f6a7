// The dashboards of every kind over a slow link: the real program (its
// module in its own window, in a process of its own) talks to the demo
// stand-in through a proxy of this benchmark on loopback that holds every
// byte 150 ms each way (300 ms a round trip) and a new connection's first
// bytes one round trip more (its handshake). From the press of Login it
// prints when the month overview, every card and the special offer's popup
// came, and the rounds: bursts of requests, a new one after a quiet 150 ms.
//
//   bench_slow_link [runs]
// Fails when a run measured nothing (no dashboard, no proxy traffic).
#include "background_work.h"
#include "bench_goal.h"
#include "bench_process.h"
#include "bench_walk.h"
#include "engine_window.h"
#include "first_frame_report.h"
#include "native_layer.h"
#include "core/app_services.h"
#include "screens/dashboards/common/card_engine.h"
#include "screens/dashboards/common/dashboard_screen.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using BenchWalk::runUntil;
using BenchWalk::visible;

const QString kCaptcha = QStringLiteral("ABC234");
constexpr int kOneWayMs = 150;

// ---- the program's side ----

int walk(const QUrl &backEnd, const QString &password, const QString &kind)
{
    BenchWalk::asTheProgram(backEnd);
    const QString data = QDir(QCoreApplication::applicationDirPath()).relativeFilePath(QStringLiteral(TESSA_DATA_DIR));
    EngineWindow window{EngineProject(data)};
    if (!window.Open(QStringLiteral("tessarivolund"), QPoint(10, 10), QSize(1280, 720)))
        return 1;
    QElapsedTimer clock;
    if (const char *failed = BenchWalk::logIn(window, kind + QStringLiteral("@demo.tessarivolund.test"), password, kCaptcha,
                                              [&clock] {
                                                  std::printf("pressed\n");
                                                  std::fflush(stdout);
                                                  clock.start();
                                              })) {
        std::fprintf(stderr, "no dashboard: %s\n", failed);
        return 1;
    }
    qint64 overview = -1, cards = -1, offer = -1;
    const auto seen = [&] {
        auto *dashboard = window.findChild<DashboardScreen *>();
        if (!dashboard || !dashboard->isVisible())
            return false;
        if (overview < 0 && !dashboard->isOverviewLoading() && dashboard->stage() == DashboardScreen::Stage::Ready)
            overview = clock.elapsed();
        const QStringList keys = dashboard->config().keys();
        if (cards < 0 && dashboard->engine()->cardsReady()
            && std::all_of(keys.begin(), keys.end(), [&](const QString &k) { return dashboard->engine()->fetchedAt(k).has_value(); }))
            cards = clock.elapsed();
        if (offer < 0 && visible(&window, QStringLiteral("specialOfferPopup")))
            offer = clock.elapsed();
        return overview >= 0 && cards >= 0 && offer >= 0;
    };
    // Looked at every 5 ms: the figures are in tens of milliseconds.
    QElapsedTimer limit;
    limit.start();
    while (!seen() && limit.elapsed() < 30000) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    std::printf("overview %lld\ncards %lld\noffer %lld\n", overview, cards, offer);
    std::fflush(stdout);
    return overview >= 0 && cards >= 0 ? 0 : 1;
}

// ---- the benchmark's side: the delaying proxy ----

class SlowLink : public QObject
{
public:
    explicit SlowLink(quint16 upstream) : m_upstream(upstream)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *client = m_server.nextPendingConnection())
                carry(client);
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_server.serverPort(); }
    void startClock() { m_clock.start(); m_sends.clear(); }
    void newProgram() { m_connections = 0; m_clock.invalidate(); }
    // Times (from the clock's start) at which the program sent bytes.
    const std::vector<qint64> &sends() const { return m_sends; }
    int connections() const { return m_connections; }

private:
    void carry(QTcpSocket *client)
    {
        ++m_connections;
        auto *server = new QTcpSocket(client);
        server->connectToHost(QHostAddress::LocalHost, m_upstream);
        // The handshake takes a round trip before the first request goes.
        auto *opened = new QElapsedTimer;
        opened->start();
        QPointer<QTcpSocket> to(server), back(client);
        connect(client, &QTcpSocket::readyRead, this, [this, client, to, opened] {
            const QByteArray bytes = client->readAll();
            if (m_clock.isValid())
                m_sends.push_back(m_clock.elapsed());
            const qint64 wait = std::max<qint64>(kOneWayMs, 3 * kOneWayMs - opened->elapsed());
            QTimer::singleShot(int(wait), Qt::PreciseTimer, this, [to, bytes] {
                if (to)
                    to->write(bytes);
            });
        });
        connect(server, &QTcpSocket::readyRead, this, [this, server, back] {
            const QByteArray bytes = server->readAll();
            QTimer::singleShot(kOneWayMs, Qt::PreciseTimer, this, [back, bytes] {
                if (back)
                    back->write(bytes);
            });
        });
        connect(client, &QTcpSocket::disconnected, client, [client, opened] {
            delete opened;
            client->deleteLater();
        });
        connect(server, &QTcpSocket::disconnected, this, [back] {
            if (back)
                QTimer::singleShot(kOneWayMs, back.data(), [back] { if (back) back->disconnectFromHost(); });
        });
    }
    QTcpServer m_server;
    quint16 m_upstream;
    QElapsedTimer m_clock;
    std::vector<qint64> m_sends;
    int m_connections = 0;
};

// Bursts of sends: a new round after a quiet half round trip.
int roundsOf(std::vector<qint64> sends)
{
    std::sort(sends.begin(), sends.end());
    int rounds = 0;
    qint64 last = -1000000;
    for (qint64 t : sends) {
        if (t - last > kOneWayMs)
            ++rounds;
        last = t;
    }
    return rounds;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 5 && QByteArray(argv[1]) == "--walk") {
        return BenchWalk::asTheProgramDoes(argc, argv, [argv] { return walk(QUrl(QString::fromLocal8Bit(argv[2])), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4])); });
    }
    BenchWalk::offscreenUnlessTold();
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTextStream out(stdout);
    QTemporaryDir dir;
    BenchWalk::StandIn standIn;
    if (!BenchWalk::startStandIn(standIn, dir, kCaptcha))
        return 1;
    SlowLink link(quint16(standIn.url.port()));
    const QString through = QStringLiteral("http://127.0.0.1:%1/").arg(link.port());
    out << "bench_slow_link: " << 2 * kOneWayMs << " ms a round trip, " << runs << " runs a kind, platform "
        << qgetenv("QT_QPA_PLATFORM") << "\n";
    out.flush();
    double worstOverview = 0, worstRest = 0;
    for (const QString &kind : {QStringLiteral("gym"), QStringLiteral("hotel"), QStringLiteral("institute"), QStringLiteral("library")}) {
        std::vector<double> overview, cards, offer, rounds, connections;
        for (int i = 0; i < runs; ++i) {
            QTemporaryDir home;
            QProcess program;
            program.setProcessEnvironment(BenchProcess::firstStart(home, home.filePath(QStringLiteral("first-frame")), kFirstFrameFileVariable));
            program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            link.newProgram();
            program.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--walk"), through, standIn.password, kind});
            QByteArray said;
            bool started = false;
            runUntil(
                [&] {
                    said += program.readAllStandardOutput();
                    if (!started && said.contains("pressed\n")) {
                        started = true; // the rounds are counted from the press of Login
                        link.startClock();
                    }
                    return program.state() == QProcess::NotRunning;
                },
                60000);
            said += program.readAllStandardOutput();
            program.kill();
            program.waitForFinished();
            const auto figure = [&said](const char *name) {
                const qsizetype at = said.indexOf(QByteArray(name) + ' ');
                return at < 0 ? -1.0 : said.mid(at + qstrlen(name) + 1).split('\n').first().toDouble();
            };
            const double o = figure("overview"), c = figure("cards"), f = figure("offer");
            if (o < 0 || c < 0) {
                out << kind << " run " << i + 1 << " measured nothing:\n" << said << "\n";
                return 1;
            }
            rounds.push_back(roundsOf(link.sends()));
            connections.push_back(link.connections());
            overview.push_back(o);
            cards.push_back(c);
            offer.push_back(f);
        }
        const double mo = BenchProcess::median(overview), mc = BenchProcess::median(cards), mf = BenchProcess::median(offer);
        out << QStringLiteral("%1: %5 rounds over %6 connections; overview %2 ms, every card %3 ms, the offer's popup %4 ms "
                              "after Login (medians)\n")
                   .arg(kind)
                   .arg(mo, 0, 'f', 0)
                   .arg(mc, 0, 'f', 0)
                   .arg(mf, 0, 'f', 0)
                   .arg(BenchProcess::median(rounds), 0, 'f', 0)
                   .arg(BenchProcess::median(connections), 0, 'f', 0);
        out.flush();
        worstOverview = std::max(worstOverview, mo);
        worstRest = std::max({worstRest, mc, mf});
    }
    BenchGoal::report("slow-link-overview", "month overview after Login, 300 ms round trips, the slowest kind", worstOverview, " ms",
                      1000, 0);
    BenchGoal::report("slow-link-cards", "every card and prompt after Login, the slowest kind", worstRest, " ms", 1500, 0);
    standIn.process.kill();
    standIn.process.waitForFinished();
    return 0;
}
