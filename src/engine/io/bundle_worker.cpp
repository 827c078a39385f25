#include "engine/io/bundle_worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine::BundleWorker {
namespace {

class Worker {
public:
    ~Worker() { Stop(); }

    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
            m_jobs.clear();
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }

    bool Post(std::function<void()> job) {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return false;
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread([this] { Run(); });
            } catch (const std::system_error&) {
                return false;
            }
        }
        m_jobs.push_back(std::move(job));
        m_wake.notify_one();
        return true;
    }

private:
    void Run() {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping) return;
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            job = nullptr;  // drop what the job holds before waiting again
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::thread m_thread;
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
