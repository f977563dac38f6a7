#pragma once
#include "core/clock.h"
#include "models/user_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <optional>

class UserDataStore;

// The change-notifying holder of the account record that the root offers to
// every screen: loads the cached record, refreshes it every 20 minutes and on
// request, and tells listeners whenever it changes.
class UserDataProvider : public QObject
{
    Q_OBJECT
public:
    explicit UserDataProvider(QObject *parent = nullptr);
    ~UserDataProvider() override;

    // The one the root offers every screen: created the first time it is
    // asked for, deleted with the root.
    static UserDataProvider &instance();
    static void releaseInstance();

    const std::optional<UserData> &userData() const { return m_record; }
    bool isRefreshing() const { return m_refreshing; }
    bool autoRefreshActive() const { return m_timer.isActive(); }

    void loadUserData();
    // Gives true when a new record came. At most one refresh runs at a time.
    QCoro::Task<bool> refreshUserData(std::optional<qint64> userId = {}, std::optional<QString> userEmail = {});
    // Clears the store and the record and stops the automatic refresh for the rest of the run.
    void clearUserData();

signals:
    void changed();

private:
    void startAutoRefresh();
    UserDataStore &m_store;
    std::optional<UserData> m_record;
    bool m_refreshing = false;
    Timing::Timer m_timer;
};
