/*
 * Reads the built LevelDef and LevelFair tables from the build directory and joins them by level
 * id, giving tests plain copies of the levels with their deduction rule filled in.
 */
#pragma once
// The shipped level table with its fairness rules, as the balance tool reads it, for the
// deduction models' tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "config/level_def_manager.h"
#include "config/level_fair.h"

namespace balance_test {

// A file that cannot be opened gives an empty vector, not an error.
inline std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline const std::vector<Config::LevelDef>& Shipped() {
    // Built on the first call and constant afterwards, so callers may keep pointers to the levels,
    // as the every-line test's jobs do across threads.
    static const std::vector<Config::LevelDef> levels = [] {
        const std::filesystem::path resources = std::filesystem::path(MEOWSUM_BUILD_DIR) / "data/resources";
        Config::LevelDefManager table;
        table.LoadFromBytes(Bytes(resources / "LevelDef"));
        Config::LevelFairManager fair;
        fair.LoadFromBytes(Bytes(resources / "LevelFair"));
        std::vector<Config::LevelDef> out;
        for (const auto& [id, level] : table.Data()) {
            out.push_back(*level);
            out.back().deduction = fair.DeductionOf(id);
        }
        return out;
    }();
    return levels;
}

}  // namespace balance_test
