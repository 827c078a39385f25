#pragma once
// Work off the frame, behind one seam. On the desktop a WorkerThread is a real thread. The web
// build has no threads (then any static host serves it, without cross-origin isolation): its
// works wait in one queue that the engine runs after each frame, first started first run, so
// completions still reach the main thread in the order they would on the desktop.
// Owners and completion flags stay as they are; only where the work runs differs.

#include <functional>
#include <memory>

namespace engine {

class WorkerThread {
public:
    WorkerThread() = default;
    // Starts `work`; throws std::system_error when no thread can be started.
    explicit WorkerThread(std::function<void()> work);
    ~WorkerThread();  // joins
    WorkerThread(WorkerThread&&) noexcept;
    WorkerThread& operator=(WorkerThread&&) noexcept;  // joins the work it held

    bool Joinable() const { return m_state != nullptr; }
    // Waits for the work to end; where works are queued, runs it now if it has not run yet.
    void Join();

    // Runs the works queued so far; nothing where works have threads. Main thread.
    static void RunQueued();

    struct State;  // what the build's side of the seam keeps of a work

private:
    std::shared_ptr<State> m_state;
};

}  // namespace engine
