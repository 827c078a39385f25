#pragma once
// The player's progress as one record: the five values the store keeps under the progress keys.
// It is stored whole in one commit, so no part of it ever runs ahead of another in the store.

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

// a + b, held at the int range's end it would pass: coins and levels never wrap.
int SaturatedAdd(int a, int b);

}  // namespace game
