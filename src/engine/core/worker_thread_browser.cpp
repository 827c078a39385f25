/*
 * Queues works in place of starting threads. The constructor puts a weak reference into one shared
 * queue; Join or RunQueued then runs the work, whichever comes first, and RunOnce keeps it from
 * running twice.
 */
#include <deque>

#include "engine/core/worker_thread.h"

namespace engine {

struct WorkerThread::State {
    std::function<void()> work;  // empty once run
};

namespace {
std::deque<std::weak_ptr<WorkerThread::State>>& Queue() {
    static std::deque<std::weak_ptr<WorkerThread::State>> queue;
    return queue;
}

void RunOnce(WorkerThread::State& state) {
    // Emptied before the call, so a work that joins its own WorkerThread finds nothing left to
    // run.
    std::function<void()> work = std::move(state.work);
    state.work = nullptr;
    if (work) work();
}
}  // namespace

WorkerThread::WorkerThread(std::function<void()> work) : m_state(std::make_shared<State>()) {
    m_state->work = std::move(work);
    Queue().push_back(m_state);
}

void WorkerThread::Join() {
    if (!m_state) return;
    const std::shared_ptr<State> state = std::move(m_state);
    RunOnce(*state);
}

void WorkerThread::RunQueued() {
    // Works queued while these run wait for the next frame.
    for (std::size_t n = Queue().size(); n > 0 && !Queue().empty(); --n) {
        const std::shared_ptr<State> state = Queue().front().lock();
        Queue().pop_front();
        if (state) RunOnce(*state);
    }
}

}  // namespace engine
