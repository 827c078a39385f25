/*
 * Works out, adds to and stores a save's earned coins. WinsPaidBelow gives the least that past
 * wins paid, StartedTotal makes a first total of it, and ReadCoinsEarned falls back on such a
 * floor when the stored form is broken.
 */
#include "game/coins_earned.h"

#include <algorithm>
#include <cstdint>

#include "game/progress.h"
#include "game/progress_rules.h"

namespace game {

namespace {
int PaidBy(const std::shared_ptr<const Config::LevelDef>& record) {
    return record && record->getGold >= 1 ? record->getGold : 0;  // a win pays only a positive amount
}
}  // namespace

int WinsPaidBelow(int levelId, int lastId, const LevelRecordOf& recordOf) {
    std::int64_t paid = 0;
    const int inTable = std::min(levelId - 1, lastId);
    for (int level = 1; level <= inTable; ++level) paid += PaidBy(recordOf(level));
    // With lastId 10 and levelId 13, the loop pays levels 1 to 10 and this adds levels 11 and 12
    // at level 10's amount. The sum is kept in 64 bits until it is capped.
    if (levelId - 1 > lastId) paid += std::int64_t{levelId - 1 - lastId} * PaidBy(recordOf(lastId));
    return std::min(Saturated(paid), kProgressBound);
}

CoinsEarned StartedTotal(int levelId, int lastId, const LevelRecordOf& recordOf) {
    return CoinsEarned{WinsPaidBelow(levelId, lastId, recordOf), levelId <= 1};
}

void AddEarned(CoinsEarned& earned, int coins) {
    earned.total = CappedAdd(earned.total, std::max(0, coins));
}

nlohmann::json EncodeCoinsEarned(const CoinsEarned& earned) {
    return {{"total", earned.total}, {"exact", earned.exact}};
}

ReadEarned ReadCoinsEarned(const nlohmann::json& stored, int floor) {
    ReadEarned read;
    const auto total = stored.is_object() ? stored.find("total") : stored.end();
    const auto exact = stored.is_object() ? stored.find("exact") : stored.end();
    // The range is checked in 64 bits before the total is narrowed to int.
    const bool totalGood = total != stored.end() && total->is_number_integer() &&
                           total->get<std::int64_t>() >= 0 && total->get<std::int64_t>() <= kProgressBound;
    const bool exactGood = exact != stored.end() && exact->is_boolean();
    if (totalGood && exactGood && stored.size() == 2) {
        read.earned = CoinsEarned{total->get<int>(), exact->get<bool>()};
        return read;
    }
    read.fault = "the coins earned are not {\"total\": 0 or more, \"exact\": true or false}";
    // A good total survives a bad flag, but never below the floor: with floor 120, a stored 300
    // gives 300 and a stored -5 gives 120, both inexact.
    read.earned = CoinsEarned{std::max(floor, totalGood ? total->get<int>() : 0), false};
    return read;
}

}  // namespace game
