#pragma once
// Writes the strings of every registered box to one save file on a worker thread. A request
// made while the previous one is still being written is dropped: nothing is written and its
// callback never runs. Failures are logged, never thrown; the callback runs either way and is
// told whether the file was written.

#include <filesystem>
#include <functional>

#include "savedata/save_data.h"
#include "savedata/save_data_worker.h"

namespace Utils {

class SaveDataWriter {
public:
    // `_dataMap` is the live registry, read by the worker.
    void Save(const SaveDataMap& _dataMap, std::filesystem::path _path,
              std::function<void(bool saved)> actionCompleted);
    // Waits until a save in progress is written whole; later requests are refused.
    void Finish();

private:
    bool SaveByPath();

    const SaveDataMap* dataMap = nullptr;
    std::filesystem::path path;
    SaveDataWorker worker;  // declared last: its destructor waits for the work that reads the fields above
};

}  // namespace Utils
