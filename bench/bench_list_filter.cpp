// The list kit's search on the device over a directory of 100,000 records
// shown as the record kit's card grid: every keystroke of typing a name and
// deleting it again, each timed until the grid is laid out again and its
// cards painted; the worst keystroke is reported. Exits non-zero when it measured nothing (no
// records loaded, or the typed name never found).
//   build/default/bench/bench_list_filter [records]
#include "bench_goal.h"
#include "ui/records/record_cards.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const char *first[] = {"Asha", "Ravi", "Imran", "Meera", "Arjun", "Kabir", "Priya", "Sanjay", "Lata", "Vikram"};
    const char *last[] = {"Rao", "Iyer", "Khan", "Shah", "Das", "Nair", "Singh", "Menon", "Patil", "Joshi"};
    QList<QJsonObject> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records.append({{"id", i},
                        {"member_name", QStringLiteral("%1 %2 %3").arg(QLatin1String(first[i % 10]), QLatin1String(last[(i / 10) % 10])).arg(i)},
                        {"father_name", QStringLiteral("%1 %2").arg(QLatin1String(first[(i / 7) % 10]), QLatin1String(last[(i / 10) % 10]))},
                        {"trainer_name", i % 3 ? "self" : "Kabir"}});
    RecordCardLayout layout;
    layout.titleKey = "member_name";
    layout.missingTitle = "No Name";
    layout.lines = {{"Father:", "father_name"}, {"Trainer:", "trainer_name"}};
    layout.searchKeys = {"member_name", "father_name", "trainer_name"};
    RecordListModel model(layout);
    QElapsedTimer t;
    t.start();
    model.setRecords(records);
    std::printf("load %d records: %.1f ms\n", count, t.nsecsElapsed() / 1e6);

    RecordCardGrid grid;
    grid.resize(1280, 720);
    grid.setSourceModel(&model);
    grid.show();
    app.processEvents();

    const QString name = QStringLiteral("priya singh 4");
    QStringList keystrokes;
    for (int n = 1; n <= name.size(); ++n)
        keystrokes << name.left(n);
    for (int n = int(name.size()) - 1; n >= 0; --n)
        keystrokes << name.left(n);
    QList<double> times;
    int found = 0;
    QString worstAt;
    // The worst keystroke's parts: the search, the layout, the painting.
    double parts[3] = {};
    for (const QString &typed : std::as_const(keystrokes)) {
        t.restart();
        model.setSearch(typed);
        const qint64 searched = t.nsecsElapsed();
        grid.doItemsLayout();
        const qint64 laidOut = t.nsecsElapsed();
        app.processEvents();
        const double ms = t.nsecsElapsed() / 1e6;
        if (times.isEmpty() || ms > *std::max_element(times.cbegin(), times.cend())) {
            worstAt = typed;
            parts[0] = searched / 1e6;
            parts[1] = (laidOut - searched) / 1e6;
            parts[2] = ms - laidOut / 1e6;
        }
        if (qEnvironmentVariableIsSet("BENCH_EACH"))
            std::printf("  \"%s\": %.2f ms (search %.2f, layout %.2f, paint %.2f), %d rows\n", qPrintable(typed), ms,
                        searched / 1e6, (laidOut - searched) / 1e6, ms - laidOut / 1e6, model.rowCount());
        times << ms;
        if (typed == name)
            found = model.rowCount();
    }
    if (model.loadedCount() != count || found == 0 || times.isEmpty()) {
        std::fprintf(stderr, "nothing measured: %d records loaded, \"%s\" found %d times\n", model.loadedCount(),
                     qPrintable(name), found);
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf("%lld keystrokes typing and deleting \"%s\" (%d matches): median %.1f ms, worst %.1f ms (at \"%s\")\n",
                qint64(times.size()), qPrintable(name), found, times.at(times.size() / 2), times.last(), qPrintable(worstAt));
    std::printf("worst keystroke: search %.1f ms, layout %.1f ms, paint %.1f ms\n", parts[0], parts[1], parts[2]);
    BenchGoal::report("filter", "filter over the records, worst keystroke", times.last(), " ms", 16, 1);
    return 0;
}
