#pragma once
// The player's progress as one record: the five values the store keeps under the progress keys,
// and the optional parts a store may lack (progress_parts.h). It is stored whole in one commit,
// so no part of it ever runs ahead of another in the store.

#include <cstdint>
#include <optional>

#include "game/coins_earned.h"
#include "game/daily_record.h"
#include "game/level_stars.h"
#include "game/player_item.h"

namespace game {

struct Progress {
    int level = 0;
    int gold = 0;
    PlayerItems cats;
    PlayerItems toys;
    PlayerItems backgrounds;
    // Absent until the player first earns what they hold.
    std::optional<LevelStars> stars;
    std::optional<int> lostLevel;  // the level whose third star is lost (level_stars.h)
    std::optional<DailyRecord> daily;
    std::optional<CoinsEarned> earned;
    friend bool operator==(const Progress&, const Progress&) = default;
};

// A sum of coins or levels, held at the int range's end it would pass: they never wrap.
int Saturated(std::int64_t value);
inline int SaturatedAdd(int a, int b) {
    return Saturated(std::int64_t{a} + b);
}

}  // namespace game
