/*
 * Gives each work its own std::thread; Join drops the state afterwards, so joining again, as the
 * destructor does, returns at once.
 */
#include <thread>

#include "engine/core/worker_thread.h"

namespace engine {

struct WorkerThread::State {
    std::thread thread;
};

WorkerThread::WorkerThread(std::function<void()> work) : m_state(std::make_shared<State>()) {
    m_state->thread = std::thread(std::move(work));
}

void WorkerThread::Join() {
    if (!m_state) return;
    m_state->thread.join();
    m_state.reset();
}

void WorkerThread::RunQueued() {}

}  // namespace engine
