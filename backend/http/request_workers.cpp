#include "http/request_workers.h"

#include "store/database.h"

#include <QThread>

namespace tessa::backend {

RequestWorkers::RequestWorkers(Database &db, int threads, Calls calls)
    : m_db(db)
    , m_calls(calls)
{
    if (!db.isFile())
        return;
    const QString name = calls == Calls::Writing ? QStringLiteral("stand-in writer %1") : QStringLiteral("stand-in reader %1");
    for (int i = 0; i < threads; ++i) {
        std::unique_ptr<QThread> thread(QThread::create([this] { work(); }));
        thread->setObjectName(name.arg(i + 1));
        thread->start();
        m_threads.push_back(std::move(thread));
    }
}

RequestWorkers::~RequestWorkers()
{
    {
        QMutexLocker lock(&m_mutex);
        m_ending = true;
        m_wake.wakeAll();
    }
    for (const std::unique_ptr<QThread> &thread : m_threads)
        thread->wait();
}

void RequestWorkers::run(Job job)
{
    QMutexLocker lock(&m_mutex);
    m_jobs.enqueue(std::move(job));
    m_wake.wakeOne();
}

void RequestWorkers::work()
{
    // Without its own connection a thread would use another thread's.
    const bool writing = m_calls == Calls::Writing;
    const bool connected = writing ? m_db.openWriter() : m_db.openReader();
    for (;;) {
        Job job;
        {
            QMutexLocker lock(&m_mutex);
            while (m_jobs.isEmpty() && !m_ending)
                m_wake.wait(&m_mutex);
            if (m_jobs.isEmpty())
                break;
            job = m_jobs.dequeue();
        }
        if (!connected || writing) {
            job(connected);
            // The answer is on its way: now the log's pages go back to the file.
            if (connected && writing)
                m_db.checkpointLog();
            continue;
        }
        // One state of the store for the whole call, though others write meanwhile.
        const Database::Snapshot snapshot(m_db);
        job(true);
    }
    m_db.closeReader();
}

}  // namespace tessa::backend
