// Fills a demo stand-in's database with many records of each kind, for the
// scale benchmark and for walking the program at real sizes by hand. The
// stand-in must not be running on it meanwhile.
//   bench_scale_fill DATABASE COUNT [--kinds a,b,...] [--accounts gym,hotel,...]
// Default kinds: every kind an account has, but single records and marks by day.
#include "scale_fill.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bench_scale_fill DATABASE COUNT [--kinds a,b] [--accounts gym,hotel]\n");
        return 2;
    }
    const auto listAfter = [&args](const char *flag) {
        const qsizetype at = args.indexOf(QLatin1String(flag));
        return at > 0 && at + 1 < args.size() ? args.at(at + 1).split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
    };
    QElapsedTimer t;
    t.start();
    const bool ok = ScaleFill::fill(args.at(1), args.at(2).toLongLong(), listAfter("--kinds"), listAfter("--accounts"),
                                    [](const QString &line) { std::printf("%s\n", qPrintable(line)); });
    std::printf("%s in %.1f s\n", ok ? "filled" : "failed", t.elapsed() / 1000.0);
    return ok ? 0 : 1;
}
