#pragma once
// Checks registered operations on every fixed step and runs the finish callback of those that
// are done. Added during a pass waits for the next one; removed during a pass is still checked
// in it; an operation that throws is dropped without a word. While any is registered it keeps
// the engine's frames coming, since a worker's result is polled, not announced.

#include <memory>
#include <vector>

#include "framework/async_operation.h"
#include "framework/mono_singleton.h"

namespace Utils {

class AsyncOperationManager : public MonoSingleton<AsyncOperationManager> {
    ENGINE_COMPONENT(AsyncOperationManager)
public:
    static constexpr const char* kFullName = "Utils.AsyncOperationManager";

    void Add(std::shared_ptr<IAsyncOperation> operation);
    void Remove(const std::shared_ptr<IAsyncOperation>& operation);
    void FixedUpdate() override;
    void Update(float dt) override;
    void Fields(engine::FieldVisitor& v) override;

    std::size_t WorkingCount() const { return workingList.size(); }
    std::size_t WaitingCount() const { return waitingList.size(); }

protected:
    void Init() override { MonoSingleton<AsyncOperationManager>::Init(); }

private:
    using List = std::vector<std::shared_ptr<IAsyncOperation>>;
    void KeepPolling();
    List workingList;
    List removeList;
    List waitingList;
    bool workingState = false;
};

}  // namespace Utils
