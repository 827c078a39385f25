/*
 * Reads a save file on a worker thread and passes its strings to the registered boxes. The path
 * and the registry pointer are stored before the worker starts, and no new request replaces them
 * while it is working. A drop flag, tested before each box, lets shutdown cut the pass short.
 */
#include "savedata/save_data_reader.h"

#include "engine/core/log.h"
#include "savedata/save_file.h"

namespace Utils {

void SaveDataReader::Load(const SaveDataMap& _dataMap, std::filesystem::path _path,
                          std::function<void()> actionCompleted) {
    if (worker.IsWorking()) return;
    dataMap = &_dataMap;
    path = std::move(_path);
    worker.Start(
        [this] {
            LoadByPath();
            // The completion ignores this value; failures are logged in LoadByPath.
            return true;
        },
        [actionCompleted = std::move(actionCompleted)](bool) {
            if (actionCompleted) actionCompleted();
        });
}

void SaveDataReader::Drop() {
    // Set before the wait, so the worker stops at the next box instead of going through all of
    // them.
    m_dropped.store(true, std::memory_order_release);
    worker.Close();
}

// Boxes loaded before a failure keep their new state; entries without a box are ignored.
void SaveDataReader::LoadByPath() {
    try {
        const SaveDataText text = SaveFile::Read(path);
        for (const auto& [code, box] : *dataMap) {
            if (m_dropped.load(std::memory_order_acquire)) return;
            const auto stored = text.dataMapText.find(code);
            if (stored == text.dataMapText.end()) {
                engine::Log::Error("DataCode = " + code + " 读取数据失败");
                // A missing entry does not fail the load: this box keeps its state and the
                // remaining ones still get their strings.
                continue;
            }
            box->LoadData(stored->second);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

}  // namespace Utils
