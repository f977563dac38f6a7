#include "secure_store.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <qt6keychain/keychain.h>

QCoro::Task<SecureRead> MemorySecureStore::read(QString key)
{
    if (!m_failure.isEmpty())
        co_return SecureRead{std::nullopt, m_failure};
    const auto it = m_entries.constFind(key);
    co_return SecureRead{it == m_entries.constEnd() ? std::nullopt : std::optional<QString>(*it), {}};
}

QCoro::Task<QString> MemorySecureStore::write(QString key, QString value)
{
    if (!m_failure.isEmpty())
        co_return QString(m_failure); // a copy: the member would be moved from
    m_entries.insert(key, value);
    co_return QString();
}

QCoro::Task<QString> MemorySecureStore::remove(QString key)
{
    if (!m_failure.isEmpty())
        co_return QString(m_failure); // a copy: the member would be moved from
    m_entries.remove(key);
    co_return QString();
}

KeychainSecureStore::KeychainSecureStore(QString serviceName, QObject *parent)
    : SecureStore(parent)
    , m_service(std::move(serviceName))
{
}

void KeychainSecureStore::switchToSessionOnly(const QString &reason)
{
    if (m_sessionOnly)
        return;
    m_sessionOnly = true;
    qWarning().noquote() << "No system key store (" + reason + "); the session lasts for this run only.";
}

namespace {
// The key store could not be reached at all, as opposed to a missing entry.
bool isUnavailable(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
        || error == QKeychain::OtherError || error == QKeychain::AccessDenied
        || error == QKeychain::AccessDeniedByUser;
}
} // namespace

QCoro::Task<SecureRead> KeychainSecureStore::read(QString key)
{
    if (m_sessionOnly)
        co_return co_await m_fallback.read(key);
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() == QKeychain::NoError)
        co_return SecureRead{job->textData(), {}};
    if (job->error() == QKeychain::EntryNotFound)
        co_return SecureRead{std::nullopt, {}};
    if (isUnavailable(job->error())) {
        switchToSessionOnly(job->errorString());
        co_return co_await m_fallback.read(key);
    }
    co_return SecureRead{std::nullopt, job->errorString()};
}

QCoro::Task<QString> KeychainSecureStore::write(QString key, QString value)
{
    if (m_sessionOnly)
        co_return co_await m_fallback.write(key, value);
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() == QKeychain::NoError)
        co_return QString();
    if (isUnavailable(job->error())) {
        switchToSessionOnly(job->errorString());
        co_return co_await m_fallback.write(key, value);
    }
    co_return job->errorString();
}

QCoro::Task<QString> KeychainSecureStore::remove(QString key)
{
    if (m_sessionOnly)
        co_return co_await m_fallback.remove(key);
    auto *job = new QKeychain::DeletePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound)
        co_return QString();
    if (isUnavailable(job->error())) {
        switchToSessionOnly(job->errorString());
        co_return co_await m_fallback.remove(key);
    }
    co_return job->errorString();
}

#include "moc_secure_store.cpp"
