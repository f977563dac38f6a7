#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tessa::backend {

class AccountStore;
class Database;

// One demo account per business kind. The password is made on the first
// start, shown once through `print` and kept only as a hash; later starts
// only say that the accounts exist.
class DemoSeed {
public:
    static QStringList emails();

    // False when the accounts could not be created.
    static bool run(Database &db, AccountStore &accounts, const std::function<void(const QString &)> &print);
};

}  // namespace tessa::backend
