#pragma once
// Reads one save file on a worker thread and hands each registered box its strings. A request
// made while the previous one is still being read is dropped: nothing is read and its callback
// never runs. Failures are logged, never thrown; the callback runs either way.

#include <atomic>
#include <filesystem>
#include <functional>

#include "savedata/save_data.h"
#include "savedata/save_data_worker.h"

namespace Utils {

class SaveDataReader {
public:
    // `_dataMap` is the live registry, read by the worker.
    void Load(const SaveDataMap& _dataMap, std::filesystem::path _path,
              std::function<void()> actionCompleted);
    // Drops a load in progress: no further box is handed its strings. Waits for the worker to end;
    // later requests are refused.
    void Drop();

private:
    void LoadByPath();

    std::filesystem::path path;
    const SaveDataMap* dataMap = nullptr;
    std::atomic<bool> m_dropped{false};
    SaveDataWorker worker;  // declared last: its destructor waits for the work that reads the fields above
};

}  // namespace Utils
