/*
 * Checks the file name of each save or load request, turns it into a path in the save folder and
 * hands it, with the live registry, to the writer or the reader. Both work from the one registry
 * of boxes, so registration comes before the first request. A refused name is logged, and an
 * operation that does no file work carries its callback instead.
 */
#include "savedata/save_data_helper.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/atomic_file.h"
#include "framework/async_operation_manager.h"

namespace Utils {
namespace {

// Nothing a caller passes may reach outside the save folder.
bool IsPlainFileName(const std::string& name) {
    // "slot1" passes; an empty name, "a/b", "../x" and even "a..b" do not. The view is given its
    // length, 3, because the null character would otherwise end the set after the two slashes.
    return !name.empty() && !std::filesystem::path(name).is_absolute() &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::filesystem::path SaveFolder() {
    return engine::Paths::PersistentPath() / "Save";
}

// The request ends at the next fixed step without touching a file.
void RefuseFileName(const std::string& fileName, std::function<void()> actionCompleted) {
    engine::Log::Error("save data: refused file name \"" + fileName +
                       "\": it must be a plain name inside the save folder");
    OperationManager().Add(std::make_shared<BaseAsyncOperation>(nullptr, std::move(actionCompleted)));
}

}  // namespace

void SaveDataHelper::Regist(std::shared_ptr<ISaveData> saveData) {
    dataManager.RegistSaveData(std::move(saveData));
}

void SaveDataHelper::Save(const std::string& fileName, std::function<void()> actionCompleted) {
    // SaveWithOutcome receives a filled callback here even when the caller gave none, so the test
    // for an empty one has to be made inside the wrapper.
    SaveWithOutcome(fileName, [actionCompleted = std::move(actionCompleted)](bool) {
        if (actionCompleted) actionCompleted();
    });
}

void SaveDataHelper::SaveWithOutcome(const std::string& fileName,
                                     std::function<void(bool saved)> actionCompleted) {
    if (!IsPlainFileName(fileName))
        return RefuseFileName(fileName, [actionCompleted = std::move(actionCompleted)] {
            if (actionCompleted) actionCompleted(false);
        });
    writer.Save(dataManager.dataMap(), FileNameToPath(fileName), std::move(actionCompleted));
}

void SaveDataHelper::Load(const std::string& fileName, std::function<void()> actionCompleted) {
    if (!IsPlainFileName(fileName)) return RefuseFileName(fileName, std::move(actionCompleted));
    reader.Load(dataManager.dataMap(), FileNameToPath(fileName), std::move(actionCompleted));
}

void SaveDataHelper::Shutdown() {
    // Both calls wait for their worker, so once this returns neither of them reads the registry or
    // a box.
    reader.Drop();
    writer.Finish();
}

void SaveDataHelper::RemoveInterruptedSaves() {
    engine::AtomicFile::RemoveLeftovers(engine::InSaveFolder(), SaveFolder());
}

std::filesystem::path SaveDataHelper::FileNameToPath(const std::string& filename) {
    const std::filesystem::path folder = SaveFolder();
    // An existing folder is no error. A failure throws here, on the caller's thread, before any
    // worker starts.
    std::filesystem::create_directories(folder);
    return folder / filename;
}

}  // namespace Utils
