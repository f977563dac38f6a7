#pragma once

#include <QString>

#include <functional>

namespace tessa::backend {

class AccountStore;
class Database;
class RecordStore;

// What a demo seed is handed at each start.
struct DemoSeedPlace {
    Database &db;
    AccountStore &accounts;
    RecordStore &records;
    QString uploadsDir;
    qint64 nowMs = 0;
};

// The demo records: each group's seed is added beside its rows, with a
// function made with TESSA_DEMO_SEED, and all run at each start of a demo
// stand-in, after the demo accounts exist.
namespace DemoSeeds {

using Seed = bool (*)(const DemoSeedPlace &place);

// `order` places the seed among the others (a seed that reads another's
// records comes after it); `failure` is printed when it returns false.
bool add(int order, const char *failure, Seed seed);
// Every seed in order; each failure printed, the others still run.
void runAll(const DemoSeedPlace &place, const std::function<void(const QString &)> &print);

}  // namespace DemoSeeds

}  // namespace tessa::backend

// Defines a demo group's seed:
//   TESSA_DEMO_SEED(seedNotesAtStart, 120, "could not add the demo notes")(const DemoSeedPlace &at) { ... }
#define TESSA_DEMO_SEED(function, order, failure)                                                                      \
    static bool function(const ::tessa::backend::DemoSeedPlace &);                                                     \
    [[maybe_unused]] static const bool function##Added = ::tessa::backend::DemoSeeds::add(order, failure, &function);  \
    static bool function
