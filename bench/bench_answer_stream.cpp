// How fast the program reads a list answer as its bytes come: FILE (an
// answer kept by `bench_standin_lists --answers DIR`) fed to AnswerStream
// in 64 KiB pieces on one thread, read as the gym's pending-fees card reads
// it (its reminders totalled, the other two lists checked and counted), or
// with --lists the lists named kept as records. Prints each run's time and
// the median, and the totals, so two builds' readings can be compared.
// Fails when the file is missing, is no JSON or holds none of the lists.
//   bench_answer_stream FILE [runs] [--lists a,b]   (default 5 runs)
#include "net/answer_stream.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_answer_stream FILE [runs] [--lists a,b]\n");
        return 2;
    }
    QFile file(args.at(1));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    const QByteArray text = file.readAll();
    const int runs = args.size() > 2 && !args.at(2).startsWith("--") ? std::max(1, args.at(2).toInt()) : 5;
    const qsizetype listsAt = args.indexOf(QStringLiteral("--lists"));
    const QStringList lists = listsAt > 0 && listsAt + 1 < args.size() ? args.at(listsAt + 1).split(',') : QStringList();
    // As the pending-fees card asks (dashboard_config.cpp, reminders()).
    QHash<QString, QStringList> totals;
    if (lists.isEmpty())
        totals = {{QStringLiteral("reminders"), {QStringLiteral("membership_fee"), QStringLiteral("remaining_balance")}},
                  {QStringLiteral("pending_fees"), {}},
                  {QStringLiteral("due_today"), {}}};
    constexpr qsizetype kPiece = 64 * 1024;
    std::vector<double> times;
    bool measured = false;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        AnswerStream stream(lists, totals);
        bool ok = true;
        for (qsizetype at = 0; ok && at < text.size(); at += kPiece)
            ok = stream.feed(QByteArrayView(text).sliced(at, std::min(kPiece, text.size() - at)));
        ok = ok && stream.finish();
        times.push_back(t.nsecsElapsed() / 1e6);
        if (!ok) {
            std::fprintf(stderr, "no JSON: %s\n", qPrintable(stream.error()));
            return 1;
        }
        if (run > 0)
            continue;
        for (const QString &list : lists) {
            measured |= stream.hasList(list);
            std::printf("%s: %lld records\n", qPrintable(list), qlonglong(stream.list(list).size()));
        }
        const QHash<QString, ListTotals> read = stream.totals();
        for (auto it = read.cbegin(); it != read.cend(); ++it) {
            measured = true;
            std::printf("%s: %lld records, %lld skipped, %lld unreadable, sum %.2f\n", qPrintable(it.key()),
                        qlonglong(it->records), qlonglong(it->skipped), qlonglong(it->unreadable), it->sum);
        }
    }
    for (const double ms : times)
        std::printf("%.1f ms\n", ms);
    std::sort(times.begin(), times.end());
    std::printf("bench_answer_stream: %.1f MB read in %.1f ms (median of %d), %.2f ns a byte\n", text.size() / 1e6,
                times[times.size() / 2], runs, times[times.size() / 2] * 1e6 / double(text.size()));
    return measured ? 0 : 1;
}
