// What both sides of the worker seam share: a worker is joined when it goes or is replaced.

#include "engine/core/worker_thread.h"

#include <utility>

namespace engine {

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

}  // namespace engine
