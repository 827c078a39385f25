#pragma once
// The player's progress as one record: the five values the store keeps under the progress keys.
// It is stored whole in one commit, so no part of it ever runs ahead of another in the store.

#include <cstdint>

#include "game/player_item.h"

namespace game {

struct Progress {
    int level = 0;
    int gold = 0;
    PlayerItems cats;
    PlayerItems toys;
    PlayerItems backgrounds;
    friend bool operator==(const Progress&, const Progress&) = default;
};

// A sum of coins or levels, held at the int range's end it would pass: they never wrap.
int Saturated(std::int64_t value);
inline int SaturatedAdd(int a, int b) {
    return Saturated(std::int64_t{a} + b);
}

}  // namespace game
