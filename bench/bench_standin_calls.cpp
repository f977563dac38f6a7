// Calls per second the stand-in answers on loopback: a call refused for want
// of a token and an authenticated list call (token checked, the caller's records read),
// over keep-alive connections, with the time each call took (median and
// 99th percentile). Reported, not asserted; the aim for the authenticated
// list is 5,000 a second. Fails when no call was answered.
//   build/default/bench/bench_standin_calls [seconds per kind] [connections] [members]
#include "backend.h"
#include "store/record_kinds.h"
#include "store/account_store.h"
#include "store/record_store.h"
#include "store/session_store.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <utility>

using namespace tessa::backend;

namespace {

// Keeps one request in flight on each connection for `ms`; the answers
// counted, and the time each took from its request written to its answer read whole.
struct Load {
    int answers = 0;
    int failures = 0;
    QString connectionError;
    std::vector<double> latencyMs;

    double percentile(double q) const
    {
        std::vector<double> sorted = latencyMs;
        std::sort(sorted.begin(), sorted.end());
        return sorted[std::min(sorted.size() - 1, size_t(double(sorted.size()) * q))];
    }
};

Load drive(const QUrl &base, const QByteArray &request, const QByteArray &expected, int connections, int ms)
{
    Load load;
    QElapsedTimer clock;
    bool running = true;
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    static const QRegularExpression lengthHeader(QStringLiteral("\r\nContent-Length: (\\d+)\r\n"),
                                                 QRegularExpression::CaseInsensitiveOption);
    int open = connections;
    for (int i = 0; i < connections; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket *s = socket.get();
        auto buffer = std::make_shared<QByteArray>();
        auto sent = std::make_shared<QElapsedTimer>();
        QObject::connect(s, &QTcpSocket::connected, s, [s, &request, sent] {
            sent->start();
            s->write(request);
        });
        // A connection that ends, or that never came about, is no longer waited for.
        auto counted = std::make_shared<bool>(false);
        const auto closed = [&open, counted] {
            if (!std::exchange(*counted, true))
                --open;
        };
        QObject::connect(s, &QTcpSocket::disconnected, s, closed);
        QObject::connect(s, &QTcpSocket::errorOccurred, s, [s, closed, &load](QAbstractSocket::SocketError) {
            if (load.connectionError.isEmpty())
                load.connectionError = s->errorString();
            if (s->state() != QAbstractSocket::ConnectedState)
                closed();
        });
        QObject::connect(s, &QTcpSocket::readyRead, s, [s, buffer, sent, &load, &running, &request, &expected] {
            *buffer += s->readAll();
            for (;;) {
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const auto match = lengthHeader.match(QString::fromLatin1(buffer->first(end + 2)));
                const qsizetype length = match.hasMatch() ? match.captured(1).toLongLong() : 0;
                if (buffer->size() < end + 4 + length)
                    return;
                const bool ok = buffer->startsWith("HTTP/1.1 " + expected);
                buffer->remove(0, end + 4 + length);
                ok ? ++load.answers : ++load.failures;
                if (ok)
                    load.latencyMs.push_back(sent->nsecsElapsed() / 1e6);
                if (running) {
                    sent->start();
                    s->write(request);
                }
                else
                    s->disconnectFromHost();
            }
        });
        s->connectToHost(base.host(), quint16(base.port()));
        sockets.push_back(std::move(socket));
    }
    clock.start();
    QTimer::singleShot(ms, [&running] { running = false; });
    while (open > 0 && clock.elapsed() < ms + 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return load;
}

// CPU time the calling thread has used, in microseconds.
double threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

}  // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int seconds = argc > 1 ? QByteArray(argv[1]).toInt() : 3;
    const int connections = argc > 2 ? QByteArray(argv[2]).toInt() : 8;
    const int members = argc > 3 ? QByteArray(argv[3]).toInt() : 20;

    QTemporaryDir dir;
    BackendConfig config;
    config.port = 0;
    config.databasePath = dir.filePath(QStringLiteral("stand-in.sqlite"));
    config.outboxDir = dir.filePath(QStringLiteral("outbox"));
    config.uploadsDir = dir.filePath(QStringLiteral("uploads"));
    config.fastPasswordHashing = true;
    config.print = [](const QString &) {};

    // The stand-in answers on a thread of its own, as it would in its own process.
    QThread thread;
    QObject onThread;
    onThread.moveToThread(&thread);
    thread.start();
    std::unique_ptr<Backend> backend;
    QString token;
    QUrl base;
    QMetaObject::invokeMethod(
        &onThread,
        [&] {
            backend = std::make_unique<Backend>(config);
            QString error;
            if (!backend->start(&error)) {
                std::fprintf(stderr, "the stand-in did not start: %s\n", qPrintable(error));
                return;
            }
            NewAccount owner;
            owner.email = QStringLiteral("bench@gym.test");
            owner.password = QStringLiteral("bench-password-1");
            owner.category = QStringLiteral("gym");
            owner.name = QStringLiteral("Bench Owner");
            const qint64 id = backend->createAccount(owner).value_or(0);
            for (int i = 0; i < members; ++i)
                backend->records().insert(id, RecordKinds::gymMember,
                                          QJsonObject{{"member_name", QStringLiteral("Member %1").arg(i)}, {"phone_number", "9000000000"}});
            token = backend->issueToken(id);
            base = backend->baseUrl();
            // What the store's reads cost on their own, per call.
            QElapsedTimer t;
            const int n = 2000;
            t.start();
            for (int i = 0; i < n; ++i)
                backend->sessions().find(token);
            const double find = t.nsecsElapsed() / 1e3 / n;
            t.restart();
            for (int i = 0; i < n; ++i)
                backend->accounts().byId(id);
            const double account = t.nsecsElapsed() / 1e3 / n;
            t.restart();
            for (int i = 0; i < n; ++i)
                backend->records().list(id, RecordKinds::gymMember);
            std::printf("store reads: session %.1f us, account %.1f us, %d members %.1f us\n", find, account, members,
                        t.nsecsElapsed() / 1e3 / n);
        },
        Qt::BlockingQueuedConnection);
    if (token.isEmpty()) {
        thread.quit();
        thread.wait();
        return 1;
    }

    const QByteArray host = "Host: 127.0.0.1\r\n";
    const QByteArray open = "POST /institute/get_members1 HTTP/1.1\r\n" + host + "Content-Length: 0\r\n\r\n";
    const QByteArray list = "POST /institute/get_members1 HTTP/1.1\r\n" + host + "Authorization: Bearer " + token.toLatin1()
                            + "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: 0\r\n\r\n";
    std::printf("stand-in on loopback, %d connections, %d members, %d s per kind\n", connections, members, seconds);
    struct Kind {
        const char *name;
        QByteArray request;
        QByteArray expected;
    };
    // The stand-in's own CPU time per call as well: on a loaded machine the
    // calls per second fall with the share of the CPU the threads get, the
    // time per call does not; 1e6 / that time is what one core would answer.
    const auto serverCpuUs = [&onThread] {
        double us = 0;
        QMetaObject::invokeMethod(&onThread, [&us] { us = threadCpuUs(); }, Qt::BlockingQueuedConnection);
        return us;
    };
    bool failed = false;
    for (const Kind &kind : {Kind{"unauthenticated (no token: 401)", open, "401"},
                             Kind{"authenticated list (members)", list, "200"}}) {
        drive(base, kind.request, kind.expected, connections, 300); // warm-up
        const double before = serverCpuUs();
        const Load load = drive(base, kind.request, kind.expected, connections, seconds * 1000);
        // Nothing answered (no connection, every call refused) is a failure, not "0 calls/s".
        if (load.answers == 0) {
            std::fprintf(stderr, "%s: no call was answered as expected (%d other answers)%s%s\n", kind.name, load.failures,
                         load.connectionError.isEmpty() ? "" : "; ", qPrintable(load.connectionError));
            failed = true;
            break;
        }
        const double perCall = (serverCpuUs() - before) / load.answers;
        std::printf("%-34s %8.0f calls/s  (%d answered, %d failed); time to answer p50 %.2f ms, p99 %.2f ms; "
                    "stand-in CPU %.1f us a call (%.0f a second on one core)\n",
                    kind.name, load.answers / double(seconds), load.answers, load.failures, load.percentile(0.50),
                    load.percentile(0.99), perCall, 1e6 / perCall);
    }

    QMetaObject::invokeMethod(&onThread, [&] { backend.reset(); },
                              Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    return failed ? 1 : 0;
}
