#include <thread>

#include "engine/core/worker_thread.h"

namespace engine {

struct WorkerThread::State {
    std::thread thread;
};

WorkerThread::WorkerThread(std::function<void()> work) : m_state(std::make_shared<State>()) {
    m_state->thread = std::thread(std::move(work));
}

WorkerThread::~WorkerThread() {
    Join();
}

WorkerThread::WorkerThread(WorkerThread&&) noexcept = default;

WorkerThread& WorkerThread::operator=(WorkerThread&& other) noexcept {
    if (this != &other) {
        Join();
        m_state = std::move(other.m_state);
    }
    return *this;
}

void WorkerThread::Join() {
    if (!m_state) return;
    m_state->thread.join();
    m_state.reset();
}

void WorkerThread::RunQueued() {}

}  // namespace engine
