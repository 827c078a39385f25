#pragma once
// The coins a save earned from wins and videos, as a running total kept from the first coins
// this version pays on. A save that began before it was kept knows only a floor: every level
// below its current one was won once and paid its coins (videos and what they paid are not
// known), so its total is "at least". A save still on level 1 never won, so its total is exact.
// Rules and the stored form only: no store, no scene.

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "config/level_def.h"

namespace game {

struct CoinsEarned {
    int total = 0;
    bool exact = true;  // counted from the first start; else a floor
    friend bool operator==(const CoinsEarned&, const CoinsEarned&) = default;
};

// The record a level number is built from (the table's last past its end).
using LevelRecordOf = std::function<std::shared_ptr<const Config::LevelDef>(int level)>;

// What the wins of the levels below `levelId` paid, from the table: the coins that much play
// earned at the least. `lastId` is the table's last level, whose coins every later level pays.
int WinsPaidBelow(int levelId, int lastId, const LevelRecordOf& recordOf);

// The total a save without one starts from, before `levelId`'s coins are added.
CoinsEarned StartedTotal(int levelId, int lastId, const LevelRecordOf& recordOf);
void AddEarned(CoinsEarned& earned, int coins);

// Stored as {"total": N, "exact": true}.
nlohmann::json EncodeCoinsEarned(const CoinsEarned& earned);
struct ReadEarned {
    CoinsEarned earned;
    std::optional<std::string> fault;
};
// A total that cannot be read keeps what can be known: the floor, and "at least".
ReadEarned ReadCoinsEarned(const nlohmann::json& stored, int floor);

}  // namespace game
