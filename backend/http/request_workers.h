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
// the calls that come beside it. Or one thread that answers the calls that
// write, one after the other, over a connection of its own that writes, so
// the thread serving the connections goes on meanwhile.
class RequestWorkers {
public:
    enum class Calls { Reading, Writing };
    // Fewer than one thread, or a store that is not a file: none run.
    RequestWorkers(Database &db, int threads, Calls calls = Calls::Reading);
    // Runs the jobs already given, then ends the threads.
    ~RequestWorkers();
    RequestWorkers(const RequestWorkers &) = delete;
    RequestWorkers &operator=(const RequestWorkers &) = delete;

    bool isRunning() const { return !m_threads.empty(); }
    // Runs `job` on the first thread free; `connected` false when that
    // thread could not open its connection (the job must not use it then).
    using Job = std::function<void(bool connected)>;
    void run(Job job);

private:
    void work();

    Database &m_db;
    Calls m_calls;
    QMutex m_mutex;
    QWaitCondition m_wake;
    QQueue<Job> m_jobs;
    bool m_ending = false;
    std::vector<std::unique_ptr<QThread>> m_threads;
};

}  // namespace tessa::backend
