#pragma once
// The worker thread of a save-data writer or reader: one work at a time, each on a new thread
// (in the web build, run after a frame: engine/core/worker_thread.h), its completion delivered
// on the main thread by the operation manager. Every accepted request has its own done flag, so
// a request accepted while an earlier completion is still waiting gets its own completion, and
// each is delivered exactly once. Before the program ends, Close waits for the running work;
// nothing starts after it.

#include <atomic>
#include <functional>

#include "engine/core/worker_thread.h"

namespace Utils {

class AsyncOperationManager;

// The running engine's operation manager; throws SaveDataError when no engine runs.
AsyncOperationManager& OperationManager();

class SaveDataWorker {
public:
    SaveDataWorker() = default;
    ~SaveDataWorker();  // waits for a running work
    SaveDataWorker(const SaveDataWorker&) = delete;
    SaveDataWorker& operator=(const SaveDataWorker&) = delete;

    // True from Start until the work has ended; main thread.
    bool IsWorking() const { return m_working.load(std::memory_order_acquire); }
    bool IsClosed() const { return m_closed; }

    // Runs `work` on a new thread; once it has ended, a later fixed step calls `actionCompleted`
    // (may be empty) with what the work returned (false when it threw). Only when not working and
    // not closed; main thread.
    void Start(std::function<bool()> work, std::function<void(bool succeeded)> actionCompleted);

    // Waits for the running work, if any; later Starts are refused. Main thread.
    void Close();

private:
    engine::WorkerThread m_thread;
    std::atomic<bool> m_working{false};
    bool m_closed = false;
};

}  // namespace Utils
