/*
 * Holds one account record in memory and emits changed() when it or the refreshing state changes.
 * Construction loads the record from the store and starts the timer, whose ticks call
 * refreshUserData(); a logout only resets the record held here, while clearUserData() also clears
 * the store and stops the timer.
 */
#include "user_data_provider.h"

#include <QPointer>

#include "core/clock.h"
#include "services/auth_service.h"
#include "services/user_data_store.h"

UserDataProvider::UserDataProvider(QObject *parent)
    : QObject(parent)
    , m_store(UserDataStore::instance())
{
    // A logout elsewhere must not leave the old business on screen.
    connect(&SessionEvents::instance(), &SessionEvents::loggedOut, this, [this] {
        m_record.reset();
        emit changed();
    });
    connect(&m_timer, &Timing::Timer::timeout, this, [this] { refreshUserData(); });
    loadUserData();
    startAutoRefresh();
}

UserDataProvider::~UserDataProvider() { m_timer.stop(); }

void UserDataProvider::startAutoRefresh()
{
    m_timer.stop();
    m_timer.start(1200 * 1000);
}

void UserDataProvider::loadUserData()
{
    emit changed();
    m_record = m_store.getUserData();
    emit changed();
}

QCoro::Task<bool> UserDataProvider::refreshUserData(std::optional<qint64> userId, std::optional<QString> userEmail)
{
    if (m_refreshing)
        co_return false;
    m_refreshing = true;
    emit changed();
    // The provider may be deleted while the store is awaited. This guard lives in the coroutine's
    // frame, so it can be tested before any member is touched again.
    QPointer<UserDataProvider> self(this);
    const auto fresh = co_await m_store.refreshUserData(userId, userEmail);
    if (!self)
        co_return false;
    m_refreshing = false;
    if (!fresh) {
        // A failed refresh keeps the record on show; the store is read again only when none is
        // held.
        if (!m_record)
            m_record = m_store.getUserData();
        emit changed();
        co_return false;
    }
    m_record = fresh;
    emit changed();
    co_return true;
}

void UserDataProvider::clearUserData()
{
    m_store.clearUserData();
    m_record.reset();
    m_timer.stop();
    emit changed();
}

namespace {
QPointer<UserDataProvider> g_provider;
}

UserDataProvider &UserDataProvider::instance()
{
    // The QPointer turns null when the provider is deleted, so a later call makes a new one.
    if (!g_provider)
        g_provider = new UserDataProvider;
    return *g_provider;
}

void UserDataProvider::releaseInstance()
{
    delete g_provider.data();
}

#include "moc_user_data_provider.cpp"
