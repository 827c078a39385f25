/*
 * Fills the level table at start and proves it usable by fetching one record, using the typed
 * cache in the header.
 */
#include "config/csv/csv_data_cached.h"

#include <string>

#include "config/csv/level_data.h"
#include "engine/io/save_store.h"

namespace Utils {
namespace {
constexpr std::string_view kLevelDataFile = "LevelData.csv";
}

void CsvDataCached::Start() {
    CachedCsvFile<LevelData>(kLevelDataFile);
    const auto first = GetCsvLineData<LevelData>(1);
    if (!first) throw CsvError(std::string(kLevelDataFile), "has no record with id 1");
    engine::Log::Info(std::to_string(first->heng));
}

void CsvDataCached::Fields(engine::FieldVisitor& v) {
    // Shows how many tables are cached, not their contents.
    v.Show("csvDatas", [this] { return nlohmann::json(csvDatas.size()); });
}

bool CsvDataCached::InfoLogEnabled() {
    // Read anew for each table load, so a changed preference applies from the next load.
    engine::SaveStore& preferences = engine::PlayerStore();
    return preferences.KeyExists("InfoLog") && preferences.Load<int>("InfoLog") == 1;
}

}  // namespace Utils
