#pragma once
// Reads and validates the two human-edited sources into records, in file order. Reports every
// fault it finds; produces tables only when there is none. Writes nothing.

#include <filesystem>
#include <optional>
#include <vector>

#include "config/level_def.h"
#include "config/shop_def.h"
#include "diagnostics.h"

namespace tablec {

struct CompiledTables {
    std::vector<Config::LevelDef> levels;
    std::vector<Config::ShopDef> shop;
};

std::optional<CompiledTables> CompileTables(const std::filesystem::path& levelsCsv,
                                            const std::filesystem::path& shopCsv, Diagnostics& diagnostics);

}  // namespace tablec
