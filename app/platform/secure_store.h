#pragma once
#include "platform_export.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

// Outcome of a secure-store read: ok with a value or none, or a failure text.
struct SecureRead
{
    std::optional<QString> value;
    QString error; // empty when the read worked
    bool ok() const { return error.isEmpty(); }
};

// Encrypted store for the token and the user's identity. Every operation is
// asynchronous, as the system key store answers through jobs.
class TESSA_PLATFORM_EXPORT SecureStore : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QCoro::Task<SecureRead> read(QString key) = 0;
    // Write and remove give an empty text on success, else the failure.
    virtual QCoro::Task<QString> write(QString key, QString value) = 0;
    virtual QCoro::Task<QString> remove(QString key) = 0;
};

// Lives for the run only. Used by tests, and when the machine has no key store.
class TESSA_PLATFORM_EXPORT MemorySecureStore : public SecureStore
{
    Q_OBJECT
public:
    using SecureStore::SecureStore;
    QCoro::Task<SecureRead> read(QString key) override;
    QCoro::Task<QString> write(QString key, QString value) override;
    QCoro::Task<QString> remove(QString key) override;

    // Test hooks: see what is stored, and make operations fail.
    QHash<QString, QString> entries() const { return m_entries; }
    void setFailure(const QString &error) { m_failure = error; }

private:
    QHash<QString, QString> m_entries;
    QString m_failure;
};

// The operating system's key store (Secret Service on Linux, Credential
// Manager on Windows). Where none answers, it switches once, for the rest of the
// run, to a session-only store: the token is never written to a plain file.
// Its jobs come from a library of their own (late/key_store.cpp), loaded with
// the first read: the first frame needs none of it.
class TESSA_PLATFORM_EXPORT KeychainSecureStore : public SecureStore
{
    Q_OBJECT
public:
    explicit KeychainSecureStore(QString serviceName, QObject *parent = nullptr);
    QCoro::Task<SecureRead> read(QString key) override;
    QCoro::Task<QString> write(QString key, QString value) override;
    QCoro::Task<QString> remove(QString key) override;
    bool sessionOnly() const { return m_sessionOnly; }

private:
    void switchToSessionOnly(const QString &reason);
    QString m_service;
    bool m_sessionOnly = false;
    MemorySecureStore m_fallback;
};

// The entry of the key store's library: one job on the system's store.
namespace KeyStoreJob {
enum class Kind { Read, Write, Remove };
struct Outcome
{
    // Unavailable: the store could not be reached at all (as opposed to a
    // missing entry, or a job that failed).
    enum class Status { Done, NotFound, Unavailable, Failed };
    Status status = Status::Failed;
    std::optional<QString> value; // what a read found
    QString error;                // why not, when not done
};
inline constexpr char kLibrary[] = "keystore";
inline constexpr char kEntry[] = "tessarivolund_key_store_job";
using Entry = QCoro::Task<Outcome> (*)(Kind kind, QString service, QString key, QString value);
} // namespace KeyStoreJob
