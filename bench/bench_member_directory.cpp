// Filtering the member directory's cards over 10,000 members: the time of a
// model reset and of each search, reported, not asserted; fails when the
// members did not all load or come back.
//   build/default/bench/bench_member_directory [members]
#include "ui/records/record_cards.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    RecordCardLayout def;
    def.titleKey = "member_name";
    def.missingTitle = "No Name";
    def.lines = {{"Father:", "father_name"}, {"Trainer:", "trainer_name"}};
    def.searchKeys = {"member_name", "father_name", "trainer_name"};
    RecordListModel model(def);
    QList<QJsonObject> records;
    for (int i = 0; i < count; ++i)
        records.append({{"id", i}, {"member_name", QStringLiteral("Member %1 Rao").arg(i)},
                        {"father_name", QStringLiteral("Father %1").arg(i % 97)}, {"trainer_name", i % 3 ? "self" : "Kabir"}});
    QElapsedTimer t;
    t.start();
    model.setRecords(records);
    std::printf("load %d members: %.2f ms\n", count, t.nsecsElapsed() / 1e6);
    if (model.rowCount() != count) {
        std::fprintf(stderr, "the model holds %d of the %d members\n", model.rowCount(), count);
        return 1;
    }

    RecordCardGrid grid;
    grid.resize(1280, 720);
    grid.setSourceModel(&model);
    grid.show();
    app.processEvents();
    for (const char *search : {"member 12", "kabir", "father 5", "rao", "zzz", ""}) {
        t.restart();
        model.setSearch(QString::fromLatin1(search));
        app.processEvents();
        std::printf("search \"%s\": %d shown, %.2f ms\n", search, model.rowCount(), t.nsecsElapsed() / 1e6);
    }
    // The empty search, last, shows them all again: a filter that measured
    // nothing would not.
    return grid.model()->rowCount() == count ? 0 : 1;
}
