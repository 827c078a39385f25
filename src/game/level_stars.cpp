/*
 * Works out the stars of a win, keeps the best for each level, and turns the held stars into JSON
 * and back. Reading trusts nothing in the stored object: an entry that breaks a rule is dropped by
 * itself and the rest are kept. The fault text holds only the last reason met, so it tells that
 * something was dropped, not how much.
 */
#include "game/level_stars.h"

#include <algorithm>

#include "engine/core/text.h"

namespace game {

int StarsFor(bool hintShown, bool lostBefore) {
    return 1 + (hintShown ? 0 : 1) + (lostBefore ? 0 : 1);
}

int KeepBest(LevelStars& stars, int level, int earned) {
    // A level not held yet is entered here with 0. Holding 2 and earning 3 adds 1; earning 1 after
    // that adds 0 and leaves 3.
    int& best = stars[level];
    const int added = std::max(0, earned - best);
    best = std::max(best, earned);
    return added;
}

int TotalStars(const LevelStars& stars) {
    int total = 0;
    for (auto& [level, count] : stars) total += count;
    return total;
}

nlohmann::json EncodeLevelStars(const LevelStars& stars) {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [level, count] : stars) out[std::to_string(level)] = count;
    return out;
}

ReadStars ReadLevelStars(const nlohmann::json& stored, const std::set<int>& tableLevels, int levelId) {
    ReadStars read;
    if (!stored.is_object()) {
        read.fault = "the stars are not an object of level -> stars";
        return read;
    }
    for (auto& [key, value] : stored.items()) {
        const std::optional<int> level = engine::ParseInt(key);
        // Only the plain spelling of a number: "07" or "+7" would name a level twice.
        if (!level || std::to_string(*level) != key || !tableLevels.count(*level)) {
            read.fault = "stars for \"" + key + "\", which is no level of the table";
            continue;
        }
        if (*level >= levelId) {
            read.fault = "stars for level " + key + ", which is not won yet";
            continue;
        }
        // The range is tested in 64 bits, before the value is narrowed to int below, so a huge
        // number cannot wrap round into 1 to 3.
        if (!value.is_number_integer() || value.get<std::int64_t>() < 1 ||
            value.get<std::int64_t>() > kMaxStars) {
            read.fault = "level " + key + " has " + value.dump() + " stars, not 1 to 3";
            continue;
        }
        read.stars[*level] = value.get<int>();
    }
    return read;
}

std::optional<std::string> LostLevelFault(int lostLevel, int levelId) {
    if (lostLevel < 0 || lostLevel > levelId)
        return "a lost board of level " + std::to_string(lostLevel) + ", which is not reached";
    return std::nullopt;
}

}  // namespace game
