#include "engine/io/bundle_worker.h"

#include <deque>
#include <mutex>
#include <system_error>

#include "engine/core/worker_thread.h"

namespace engine::BundleWorker {
namespace {

// A drain runs the queue until it is empty and then ends; the next job starts another. One drain
// at a time keeps the jobs in order.
class Worker {
public:
    ~Worker() { Stop(); }

    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_jobs.clear();
        }
        m_drain.Join();
    }

    bool Post(std::function<void()> job) {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return false;
        m_jobs.push_back(std::move(job));
        if (m_draining) return true;
        // The last drain has left its loop; only its return is left to wait for.
        m_drain.Join();
        try {
            m_drain = WorkerThread([this] { Drain(); });
        } catch (const std::system_error&) {
            m_jobs.pop_back();
            return false;
        }
        m_draining = true;
        return true;
    }

private:
    void Drain() {
        std::unique_lock lock(m_mutex);
        while (!m_stopping && !m_jobs.empty()) {
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            job = nullptr;  // drop what the job holds before taking the next
            lock.lock();
        }
        m_draining = false;
    }

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_jobs;
    WorkerThread m_drain;
    bool m_draining = false;
    bool m_stopping = false;
};

Worker& Instance() {
    static Worker worker;
    return worker;
}

}  // namespace

bool Post(std::function<void()> job) {
    return Instance().Post(std::move(job));
}

void Stop() {
    Instance().Stop();
}

}  // namespace engine::BundleWorker
