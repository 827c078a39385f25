// LevelData.csv as the build writes it (tablec, from tables/levels.csv) reads back into the
// same levels as the binary LevelDef table written beside it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "config/csv/csv_data_cached.h"
#include "config/csv/level_data.h"
#include "config/level_def_manager.h"
#include "config_csv/csv_fixture.h"
#include "engine/core/paths.h"

namespace csv_test {
namespace {

class ShippedLevelData : public CsvFolder {};

TEST_F(ShippedLevelData, MatchesTheBinaryLevelTable) {
    // A path, not string concatenation: GCC 12 at -O2 reports a false -Warray-bounds on the
    // latter for some lengths of the build folder's name.
    const std::string tablec = (std::filesystem::path(MEOWSUM_BUILD_DIR) / "tools" / "tablec").string();
    ASSERT_TRUE(std::filesystem::exists(tablec)) << tablec << " is not built: build the tablec target first";
    const std::filesystem::path sources = std::filesystem::path(MEOWSUM_SOURCE_DIR) / "tables";
    const std::filesystem::path data = engine::Paths::DataPath();
    const std::string command = "'" + tablec + "' build --levels '" + (sources / "levels.csv").string() +
                                "' --shop '" + (sources / "shop.csv").string() + "' --resources '" +
                                (data / "resources").string() + "' --streaming '" + Streaming().string() +
                                "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const auto levels = Utils::CsvDataCached::LoadCsvData<Utils::LevelData>("LevelData.csv");
    Config::LevelDefManager binary;
    binary.LoadFile(false);
    ASSERT_EQ(levels.size(), binary.Data().size());
    ASSERT_FALSE(levels.empty());
    auto row = levels.begin();
    for (const auto& [id, def] : binary.Data()) {
        const Utils::LevelData& level = row->second;
        EXPECT_EQ(row->first, id);
        EXPECT_EQ(level.id, def->id);
        EXPECT_EQ(level.heng, def->heng) << "level " << id;
        EXPECT_EQ(level.shu, def->shu) << "level " << id;
        const int csv[] = {level.ballProbability,  level.catProbability,   level.emptyProbability,
                           level.nullProbability,  level.ball1Probability, level.ball2Probability,
                           level.ball3Probability, level.ballDProbability};
        const int bin[] = {def->ballProbability,  def->catProbability,   def->emptyProbability,
                           def->nullProbability,  def->ball1Probability, def->ball2Probability,
                           def->ball3Probability, def->ballDProbability};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(csv[i], bin[i]) << "level " << id << " weight " << i;
        ++row;
    }
}

}  // namespace
}  // namespace csv_test
