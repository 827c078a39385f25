#pragma once
// The optional parts of the progress, each under a key of its own: the stars of won levels, the
// level whose third star is lost, the daily boards won, the coins earned. A store that never had
// one plays as before and is not written it; once held, a part goes with every commit of the
// progress, in the same record as the win it belongs to. Read at start, a part that cannot be
// used keeps what of it can be, and is reported for the repair every progress key gets.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/coins_earned.h"
#include "game/progress.h"

namespace engine {
class SaveStore;
}

namespace game {

inline constexpr const char* kLevelStarsKey = "levelStars";
inline constexpr const char* kLevelLostKey = "levelLost";
inline constexpr const char* kDailyRecordKey = "dailyRecord";
inline constexpr const char* kCoinsEarnedKey = "coinsEarned";

void SaveProgressParts(engine::SaveStore& store, const Progress& progress);

// What the parts are checked against: the table's levels, its last one's record source, today.
struct PartsCheck {
    std::set<int> tableLevels;
    int lastLevel = 0;
    LevelRecordOf recordOf;
    int today = 0;  // engine::DayNumber
};

using Faults = std::vector<std::pair<std::string, std::string>>;
// Reads each part the store holds into `progress` (whose level is already read); a part it
// lacks stays absent. Each fault goes to `faults` with its key.
void LoadProgressParts(engine::SaveStore& store, Progress& progress, const PartsCheck& check, Faults& faults);

}  // namespace game
