#include "config/level_fair.h"

#include "engine/io/resources.h"

namespace Config {

void LevelFair::LoadPublicData(BinaryReader& reader) {
    id = reader.ReadInt32();
    deduction = reader.ReadInt32();
}

void LevelFair::SavePublicData(BinaryWriter& writer) const {
    writer.WriteInt32(id);
    writer.WriteInt32(deduction);
}

void LevelFairManager::LoadIfPresent() {
    if (engine::Resources::LoadBytes(path))
        LoadFile(false);
    else
        LoadFromBytes({});  // a table left from an earlier data folder must not stay
}

int LevelFairManager::DeductionOf(int id) const {
    const auto record = GetDataByID(id);
    return record ? record->deduction : 0;
}

}  // namespace Config
