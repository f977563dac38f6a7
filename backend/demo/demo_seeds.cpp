#include "demo/demo_seeds.h"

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
    for (const AddedSeed &added : addedSeeds())
        if (!added.seed(place))
            print(added.failure);
}

}  // namespace tessa::backend
