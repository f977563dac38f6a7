#include "demo/demo_seeds.h"

#include "store/database.h"

#include <QList>

#include <algorithm>

namespace tessa::backend {

namespace {

struct AddedSeed {
    int order;
    QString failure;
    DemoSeeds::Seed seed;
};

QList<AddedSeed> &addedSeeds()
{
    static QList<AddedSeed> seeds;
    return seeds;
}

}  // namespace

bool DemoSeeds::add(int order, const char *failure, Seed seed)
{
    auto &seeds = addedSeeds();
    const AddedSeed added{order, QString::fromUtf8(failure), seed};
    seeds.insert(std::upper_bound(seeds.begin(), seeds.end(), added,
                                  [](const AddedSeed &a, const AddedSeed &b) { return a.order < b.order; }),
                 added);
    return true;
}

void DemoSeeds::runAll(const DemoSeedPlace &place, const std::function<void(const QString &)> &print)
{
    for (const AddedSeed &added : addedSeeds()) {
        // Each seed's rows in one transaction: a database filled with many
        // records (the scale benchmark's) may have many to add at a start.
        const Database::Batch batch(place.db);
        if (!added.seed(place))
            print(added.failure);
    }
}

}  // namespace tessa::backend
