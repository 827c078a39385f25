#pragma once
// The limits the game relies on in its two tables, in one place for the table compiler (which
// reports every fault with its source line) and the game at start-up (which refuses a table
// that breaks one). Levels: ids 1..N in file order, board 1..9 x 1..9, weights not negative, a
// weight for ball kind 1, coins not negative, isDouble 0 or 1. Shop: ids and per-kind sids
// unique, kinds 1..3, toys on ball kind 1..3, prices not negative, the first-start items present.
// Checks only; changes nothing.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/level_def.h"
#include "config/shop_def.h"

namespace Config {

class LevelDefManager;
class ShopDefManager;

// A broken limit: of the record at that index in file order, or of the table as a whole.
struct LimitFault {
    std::optional<std::size_t> record;
    std::string reason;
};

// How a message names another record: "line 3" in a source, "record 3" in a table file.
using RecordName = std::function<std::string(std::size_t index)>;

std::vector<LimitFault> CheckLevelLimits(std::span<const LevelDef* const> levels, const RecordName& name);
std::vector<LimitFault> CheckShopLimits(std::span<const ShopDef* const> items, const RecordName& name);

// Throws TableError naming the table and the record (its place and id) of the first fault.
void RequireTableLimits(const LevelDefManager& levels, const ShopDefManager& shop);

}  // namespace Config
