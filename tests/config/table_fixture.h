#pragma once
// Test helpers for the config tables: a temporary data folder that engine::Paths points at while
// a test runs, and builders for table bytes. Restores the previous data path afterwards.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/level_def.h"
#include "config/shop_def.h"

namespace config_test {

using Bytes = std::vector<std::uint8_t>;

// A level whose every field differs from the others and from other ids.
Config::LevelDef MakeLevel(std::int32_t id);
Config::ShopDef MakeItem(std::int32_t id, std::string name = "item");

Bytes LevelBytes(const std::vector<std::int32_t>& ids);
Bytes ShopBytes(const std::vector<Config::ShopDef>& items);

// All thirteen fields, for comparing records.
std::vector<std::int32_t> Fields(const Config::LevelDef& level);

std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

class TempDataFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // <data>/resources/<name>
    void WriteResource(std::string_view name, const Bytes& bytes);
    void RemoveResource(std::string_view name);
    const std::filesystem::path& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_previousDataPath;
};

}  // namespace config_test
