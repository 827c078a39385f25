#pragma once
// Repairs of stored progress values the game cannot play with (see progress_rules.h), each
// keeping every record the player owns: what is missing is added or put in use, nothing is
// removed. Knows nothing of the store.

#include "game/progress_rules.h"

namespace game {

// What a first start puts in use: the cat skin, the toys for ball kinds 1, 2 and 3, the background.
inline constexpr int kFirstCat = 1;
inline constexpr int kFirstToyOfKind[] = {1, 10, 19};
inline constexpr int kFirstBackground = 1;

// Levels and coins far beyond any play are held at that bound; a level below 1 is level 1.
int RepairedLevel(int levelId);
int RepairedGold(int gold);
// The first-start cat skin is put in use (and owned).
PlayerItems RepairedCats(PlayerItems cats);
// Each ball kind without a toy in use gets its first-start toy in use (and owned).
PlayerItems RepairedToys(PlayerItems toys, const ShopTable& shop);
// Of several backgrounds in use, the one shown (the last in the map's order) stays in use.
PlayerItems RepairedBackgrounds(PlayerItems backgrounds);

}  // namespace game
