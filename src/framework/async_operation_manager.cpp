/*
 * Polls operations in one pass per FixedUpdate: waiting ones move to the working list, each is
 * checked, and finished ones are queued in removeList and erased once the pass is over.
 * workingState marks the pass, so Remove knows when erasing must wait. Add and Update both ask for
 * another frame while either list holds something.
 */
#include "framework/async_operation_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace Utils {
namespace {
using List = std::vector<std::shared_ptr<IAsyncOperation>>;

bool Contains(const List& list, const std::shared_ptr<IAsyncOperation>& op) {
    return std::find(list.begin(), list.end(), op) != list.end();
}

void RemoveFirst(List& list, const std::shared_ptr<IAsyncOperation>& op) {
    if (auto it = std::find(list.begin(), list.end(), op); it != list.end()) list.erase(it);
}
}  // namespace

void AsyncOperationManager::Add(std::shared_ptr<IAsyncOperation> operation) {
    waitingList.push_back(std::move(operation));
    KeepPolling();
}

void AsyncOperationManager::KeepPolling() {
    engine::Engine* eng = GetObject() ? GetObject()->GetEngine() : nullptr;
    if (eng && !(waitingList.empty() && workingList.empty())) eng->RequestFrameWithin(0);
}

void AsyncOperationManager::Update(float) {
    KeepPolling();
}

void AsyncOperationManager::Remove(const std::shared_ptr<IAsyncOperation>& operation) {
    if (Contains(removeList, operation)) return;
    if (Contains(waitingList, operation)) RemoveFirst(waitingList, operation);
    if (Contains(workingList, operation)) {
        // Erasing now would shift the indexes of the running loop and leave fewer entries than its
        // count.
        if (workingState) {
            removeList.push_back(operation);
            return;
        }
        RemoveFirst(workingList, operation);
    }
}

void AsyncOperationManager::FixedUpdate() {
    if (!waitingList.empty()) {
        workingList.insert(workingList.end(), waitingList.begin(), waitingList.end());
        waitingList.clear();
    }
    workingState = true;
    const std::size_t count = workingList.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<IAsyncOperation> op = workingList[i];
        try {
            if (op->Check()) {
                op->Finish();
                removeList.push_back(op);
            }
        } catch (...) {
            // Catching here lets the remaining operations be checked and workingState be reset.
            removeList.push_back(op);
        }
    }
    workingState = false;
    const std::size_t removals = removeList.size();
    // Each entry erases one copy: an operation added twice and done twice is queued twice, so both
    // go. One added once that removes itself in Finish is also queued twice, but the second erase
    // finds nothing.
    for (std::size_t i = 0; i < removals; ++i) RemoveFirst(workingList, removeList[i]);
    removeList.clear();
}

void AsyncOperationManager::Fields(engine::FieldVisitor& v) {
    v.Show("workingList", [this] { return nlohmann::json(workingList.size()); });
    v.Show("waitingList", [this] { return nlohmann::json(waitingList.size()); });
    v.Show("workingState", [this] { return nlohmann::json(workingState); });
}

}  // namespace Utils
