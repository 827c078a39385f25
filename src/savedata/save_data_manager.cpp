/*
 * Keeps boxes in an ordered map under the key derived from their class, so a second box of the
 * same class is refused.
 */
#include "savedata/save_data_manager.h"

#include "engine/core/log.h"

namespace Utils {

void SaveDataManager::RegistSaveData(std::shared_ptr<ISaveData> box) {
    // Dereferences the box at once, so it must not be null.
    std::string code = DataCodeOf(*box);
    if (dataBoxes.contains(code)) {
        engine::Log::Error("DataBox注册失败，存在相同的key = " + code);
        return;
    }
    dataBoxes.emplace(std::move(code), std::move(box));
}

}  // namespace Utils
