#pragma once

#include <QMutex>
#include <QQueue>
#include <QWaitCondition>

#include <functional>
#include <memory>
#include <vector>

class QThread;

namespace tessa::backend {

class Database;

// Threads that answer the calls which only read, each over a reader
// connection of its own to the store, so a long list does not hold back
// the calls that come beside it.
class RequestWorkers {
public:
    // Fewer than one thread, or a store that is not a file: none run.
    RequestWorkers(Database &db, int threads);
    // Runs the jobs already given, then ends the threads.
    ~RequestWorkers();
    RequestWorkers(const RequestWorkers &) = delete;
    RequestWorkers &operator=(const RequestWorkers &) = delete;

    bool isRunning() const { return !m_threads.empty(); }
    // Runs `job` on the first thread free; `reading` false when that
    // thread could not open its connection (the job must not read then).
    using Job = std::function<void(bool reading)>;
    void run(Job job);

private:
    void work();

    Database &m_db;
    QMutex m_mutex;
    QWaitCondition m_wake;
    QQueue<Job> m_jobs;
    bool m_ending = false;
    std::vector<std::unique_ptr<QThread>> m_threads;
};

}  // namespace tessa::backend
