// The system key store's jobs (qtkeychain), loaded with the first read or
// write of the secure store.
#include "secure_store.h"

#include <QCoro/QCoroSignal>
#include <qt6keychain/keychain.h>

#include <type_traits>

namespace {

// The key store could not be reached at all, as opposed to a missing entry.
bool isUnavailable(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
        || error == QKeychain::OtherError || error == QKeychain::AccessDenied
        || error == QKeychain::AccessDeniedByUser;
}

QKeychain::Job *jobOf(KeyStoreJob::Kind kind, const QString &service, const QString &value)
{
    switch (kind) {
    case KeyStoreJob::Kind::Read: return new QKeychain::ReadPasswordJob(service);
    case KeyStoreJob::Kind::Write: {
        auto *write = new QKeychain::WritePasswordJob(service);
        write->setTextData(value);
        return write;
    }
    case KeyStoreJob::Kind::Remove: break;
    }
    return new QKeychain::DeletePasswordJob(service);
}

QCoro::Task<KeyStoreJob::Outcome> runJob(KeyStoreJob::Kind kind, QString service, QString key, QString value)
{
    using Status = KeyStoreJob::Outcome::Status;
    QKeychain::Job *job = jobOf(kind, service, value);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    if (job->error() == QKeychain::NoError) {
        if (kind == KeyStoreJob::Kind::Read)
            co_return KeyStoreJob::Outcome{Status::Done, static_cast<QKeychain::ReadPasswordJob *>(job)->textData(), {}};
        co_return KeyStoreJob::Outcome{Status::Done, std::nullopt, {}};
    }
    if (job->error() == QKeychain::EntryNotFound && kind != KeyStoreJob::Kind::Write)
        co_return KeyStoreJob::Outcome{kind == KeyStoreJob::Kind::Remove ? Status::Done : Status::NotFound, std::nullopt, {}};
    co_return KeyStoreJob::Outcome{isUnavailable(job->error()) ? Status::Unavailable : Status::Failed, std::nullopt, job->errorString()};
}

} // namespace

// Not a coroutine itself: g++ names a coroutine's parts after the function,
// and under C linkage they would all have the one name.
extern "C" Q_DECL_EXPORT QCoro::Task<KeyStoreJob::Outcome> tessarivolund_key_store_job(KeyStoreJob::Kind kind, QString service,
                                                                                    QString key, QString value)
{
    static_assert(std::is_same_v<decltype(&tessarivolund_key_store_job), KeyStoreJob::Entry>);
    return runJob(kind, std::move(service), std::move(key), std::move(value));
}
