/*
 * Offers two stores behind one asynchronous interface: one keeps its entries in a hash, the other
 * runs a job on the system's key store for each operation. The first job that comes back
 * `Unavailable` switches the second store to a memory store it holds; the same operation is then
 * repeated there, and later ones go straight to it. A job that merely failed returns its error and
 * leaves the system store in use.
 */
#include "secure_store.h"

#include "late_library.h"

#include <QDebug>

QCoro::Task<SecureRead> MemorySecureStore::read(QString key)
{
    if (!m_failure.isEmpty())
        co_return SecureRead{std::nullopt, m_failure};
    // A missing key is a read that worked: no value and no error.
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
    // Several operations may be waiting on jobs when the store proves unavailable; only the first
    // to return logs the switch.
    if (m_sessionOnly)
        return;
    m_sessionOnly = true;
    qWarning().noquote() << "No system key store (" + reason + "); the session lasts for this run only.";
}

namespace {

using KeyStoreJob::Kind;
using Status = KeyStoreJob::Outcome::Status;

// The texts are taken by value so that they live in the coroutine while it is suspended. A library
// that cannot be loaded is reported as `Unavailable`, just like a store that cannot be reached.
QCoro::Task<KeyStoreJob::Outcome> keyStoreJob(Kind kind, QString service, QString key, QString value)
{
    QString problem;
    const auto job = reinterpret_cast<KeyStoreJob::Entry>(LateLibrary::resolve(KeyStoreJob::kLibrary, KeyStoreJob::kEntry, &problem));
    if (!job)
        co_return KeyStoreJob::Outcome{Status::Unavailable, std::nullopt, problem};
    co_return co_await job(kind, std::move(service), std::move(key), std::move(value));
}

} // namespace

QCoro::Task<SecureRead> KeychainSecureStore::read(QString key)
{
    if (m_sessionOnly)
        co_return co_await m_fallback.read(key);
    const KeyStoreJob::Outcome out = co_await keyStoreJob(Kind::Read, m_service, key, {});
    switch (out.status) {
    case Status::Done: co_return SecureRead{out.value, {}};
    case Status::NotFound: co_return SecureRead{std::nullopt, {}};
    // The memory store starts empty and nothing is copied into it, so a key not written since the
    // switch reads as missing, without an error.
    case Status::Unavailable: switchToSessionOnly(out.error); co_return co_await m_fallback.read(key);
    case Status::Failed: break;
    }
    co_return SecureRead{std::nullopt, out.error};
}

QCoro::Task<QString> KeychainSecureStore::write(QString key, QString value)
{
    if (m_sessionOnly)
        co_return co_await m_fallback.write(key, value);
    // The job gets copies of `key` and `value`, so both are still intact for the fallback below.
    const KeyStoreJob::Outcome out = co_await keyStoreJob(Kind::Write, m_service, key, value);
    if (out.status == Status::Done)
        co_return QString();
    if (out.status == Status::Unavailable) {
        switchToSessionOnly(out.error);
        co_return co_await m_fallback.write(key, value);
    }
    co_return QString(out.error);
}

QCoro::Task<QString> KeychainSecureStore::remove(QString key)
{
    if (m_sessionOnly)
        co_return co_await m_fallback.remove(key);
    const KeyStoreJob::Outcome out = co_await keyStoreJob(Kind::Remove, m_service, key, {});
    // `NotFound` is not handled apart here: like a failure, it returns the text the job gave.
    if (out.status == Status::Done)
        co_return QString();
    if (out.status == Status::Unavailable) {
        switchToSessionOnly(out.error);
        co_return co_await m_fallback.remove(key);
    }
    co_return QString(out.error);
}

#include "moc_secure_store.cpp"
