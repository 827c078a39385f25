#include "engine/core/services.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine::Services {

namespace {
struct Table {
    std::mutex mutex;
    std::vector<std::function<void()>> resets;
};
// Never destroyed: registrations are statics of other files, made and torn down in any order.
Table& TheTable() {
    static Table* table = new Table;
    return *table;
}
}  // namespace

Registration::Registration(std::function<void()> reset) {
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    table.resets.push_back(std::move(reset));
}

void ResetAll() {
    std::vector<std::function<void()>> resets;
    {
        Table& table = TheTable();
        std::lock_guard lock(table.mutex);
        resets = table.resets;
    }
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace engine::Services
