/*
 * Runs one work at a time on a thread and brings its result to the main thread through two shared
 * flags. Start adds an operation that polls the done flag, then launches the thread, which stores
 * the result, raises the done flag and clears m_working. After Close has joined the thread, Start
 * logs and returns.
 */
#include "savedata/save_data_worker.h"

#include <memory>

#include "engine/core/log.h"
#include "framework/async_operation_manager.h"
#include "savedata/save_data_error.h"

namespace Utils {
AsyncOperationManager& OperationManager() {
    AsyncOperationManager* manager = AsyncOperationManager::instance();
    if (!manager) throw SaveDataError("save data: no engine is running to deliver the completion");
    return *manager;
}

SaveDataWorker::~SaveDataWorker() {
    m_thread.Join();
}

void SaveDataWorker::Close() {
    m_closed = true;
    m_thread.Join();
}

void SaveDataWorker::Start(std::function<bool()> work, std::function<void(bool succeeded)> actionCompleted) {
    if (m_closed) {
        engine::Log::Error("save data: the store has shut down; the request is dropped");
        return;
    }
    // The previous worker has ended its work; only its return is left to wait for.
    m_thread.Join();

    // The operation and the thread share ownership of both flags, so a completion can still be
    // delivered after this worker object is gone.
    auto marked = std::make_shared<std::atomic<bool>>(false);
    auto succeeded = std::make_shared<std::atomic<bool>>(false);
    auto operation = std::make_shared<BaseAsyncOperation>(
        [marked] { return marked->load(std::memory_order_acquire); },
        [succeeded, actionCompleted = std::move(actionCompleted)] {
            if (actionCompleted) actionCompleted(succeeded->load(std::memory_order_acquire));
        });
    // Fetched before the thread exists, so a missing engine throws while nothing is running.
    AsyncOperationManager& manager = OperationManager();
    manager.Add(operation);

    m_working.store(true, std::memory_order_release);
    try {
        m_thread = engine::WorkerThread([this, work = std::move(work), marked, succeeded] {
            bool ok = false;
            try {
                ok = work();
            } catch (...) {
                engine::Log::Error("save data: the worker ended with an unknown exception");
            }
            // The result is stored before the done flag: whoever sees the flag through its acquire
            // load also sees the result.
            succeeded->store(ok, std::memory_order_release);
            marked->store(true, std::memory_order_release);
            m_working.store(false, std::memory_order_release);
        });
    } catch (...) {
        m_working.store(false, std::memory_order_release);
        // Without a thread the done flag would never rise, so the operation is taken back.
        manager.Remove(operation);
        throw;
    }
}

}  // namespace Utils
