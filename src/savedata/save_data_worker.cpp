#include "savedata/save_data_worker.h"

#include <memory>

#include "engine/core/log.h"
#include "framework/async_operation_manager.h"
#include "savedata/errors.h"

namespace Utils {
AsyncOperationManager& OperationManager() {
    AsyncOperationManager* manager = AsyncOperationManager::instance();
    if (!manager) throw SaveDataError("save data: no engine is running to deliver the completion");
    return *manager;
}

SaveDataWorker::~SaveDataWorker() {
    thread.Join();
}

void SaveDataWorker::Start(std::function<void()> work, std::function<void()> actionCompleted) {
    // The previous worker has ended its work; only its return is left to wait for.
    thread.Join();

    auto marked = std::make_shared<std::atomic<bool>>(false);
    auto operation = std::make_shared<BaseAsyncOperation>(
        [marked] { return marked->load(std::memory_order_acquire); }, std::move(actionCompleted));
    AsyncOperationManager& manager = OperationManager();
    manager.Add(operation);

    m_working.store(true, std::memory_order_release);
    try {
        thread = engine::WorkerThread([this, work = std::move(work), marked] {
            try {
                work();
            } catch (...) {
                engine::Log::Error("save data: the worker ended with an unknown exception");
            }
            marked->store(true, std::memory_order_release);
            m_working.store(false, std::memory_order_release);
        });
    } catch (...) {
        m_working.store(false, std::memory_order_release);
        manager.Remove(operation);
        throw;
    }
}

}  // namespace Utils
