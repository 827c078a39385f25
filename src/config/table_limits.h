#pragma once
// The limits of the two tables, in one place for the table compiler (which reports every fault
// with its source line) and the game at start-up. Levels: ids 1..N in file order, board 1..9 x
// 1..9, weights not negative, a weight for ball kind 1, coins not negative, isDouble 0 or 1.
// Shop: ids and per-kind sids unique, kinds 1..3, toys on ball kind 1..3, prices not negative,
// the first-start items present. The game refuses only a fault that would crash or hang it; the
// others are authoring mistakes it plays through as the tables' rules say. Checks only.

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
    // An authoring mistake with a defined play (a flag other than 0/1, negative coins or price, a
    // kind no screen lists, ids out of order): the compiler refuses it, the game plays on.
    bool playable = false;
};

// How a message names another record: "line 3" in a source, "record 3" in a table file.
using RecordName = std::function<std::string(std::size_t index)>;

std::vector<LimitFault> CheckLevelLimits(std::span<const LevelDef* const> levels, const RecordName& name);
std::vector<LimitFault> CheckShopLimits(std::span<const ShopDef* const> items, const RecordName& name);

// Throws TableError naming the table and the record (its place and id) of the first fault that
// is not playable.
void RequireTableLimits(const LevelDefManager& levels, const ShopDefManager& shop);

}  // namespace Config
