#pragma once
// The registry of save-data boxes, one per data code, in registration order. Boxes are never
// unregistered; registration happens on the main thread before any save or load runs.

#include <memory>

#include "savedata/save_data.h"

namespace Utils {

class SaveDataManager {
public:
    // Logs an error and keeps the earlier box when the data code is already registered.
    void RegistSaveData(std::shared_ptr<ISaveData> box);
    const SaveDataMap& dataMap() const { return dataBoxes; }

private:
    SaveDataMap dataBoxes;
};

}  // namespace Utils
