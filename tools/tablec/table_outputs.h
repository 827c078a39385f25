#pragma once
// The files the game reads, made from validated tables: the binary LevelDef, LevelFair and ShopDef of the
// built-in resource folder and the streaming LevelData.csv ("\r\n" line ends, a header line, a
// description line, then one row per level without getGold and isDouble).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "table_compiler.h"

namespace tablec {

std::vector<std::uint8_t> EncodeLevels(const std::vector<Config::LevelDef>& levels);
// Per level its id and fairness rule, a record even where the rule is 0.
std::vector<std::uint8_t> EncodeLevelFair(const std::vector<Config::LevelDef>& levels);
std::vector<std::uint8_t> EncodeShop(const std::vector<Config::ShopDef>& items);
std::string LevelDataCsv(const std::vector<Config::LevelDef>& levels);

// Each file is written beside its final name and then renamed over it. Throws
// std::runtime_error naming the file when it cannot be written.
void WriteOutputs(const CompiledTables& tables, const std::filesystem::path& resourcesDir,
                  const std::filesystem::path& streamingDir);

}  // namespace tablec
