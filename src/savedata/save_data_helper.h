#pragma once
// The save-data facade: boxes register once; Save and Load write or read one enciphered file
// named by the caller in <persistent data folder>/Save/, on worker threads, and run the callback
// on the main thread when the request has ended (success or not). A file name must be a plain
// name inside that folder; any other is refused with an error line and the callback still runs.
// Shutdown, before the program ends, writes a save in progress whole and drops a load.
// All calls on the main thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/single_instance.h"
#include "savedata/save_data.h"
#include "savedata/save_data_manager.h"
#include "savedata/save_data_reader.h"
#include "savedata/save_data_writer.h"

namespace Utils {

class SaveDataHelper {
public:
    void Regist(std::shared_ptr<ISaveData> saveData);
    void Save(const std::string& fileName, std::function<void()> actionCompleted = {});
    void Load(const std::string& fileName, std::function<void()> actionCompleted = {});
    // Save, with a callback told whether the file was written.
    void SaveWithOutcome(const std::string& fileName, std::function<void(bool saved)> actionCompleted);

    // Waits for a save in progress to be written, drops a load in progress; later requests are
    // refused with an error line. Call before the program ends, while the libraries still stand.
    void Shutdown();
    // Removes the temporary files that saves interrupted by the end of a process left in the save
    // folder. Call at start-up, before any save.
    static void RemoveInterruptedSaves();

private:
    std::filesystem::path FileNameToPath(const std::string& filename);

    // Declared first, destroyed last: the workers read the registry until they have ended.
    SaveDataManager dataManager;
    SaveDataReader reader;
    SaveDataWriter writer;
};

class SaveDataHelperInstance : public SingleInstance<SaveDataHelper> {};

}  // namespace Utils
