/*
 * Corrects progress values one by one; the item maps are taken by value and returned changed.
 */
#include "game/progress_repair.h"

#include <algorithm>

namespace game {

namespace {
void PutInUse(PlayerItems& items, int sid) {
    // Adds the item if missing, otherwise overwrites both flags.
    items[sid] = PlayerItem{true, true};
}
}  // namespace

int RepairedLevel(int levelId) {
    return std::clamp(levelId, 1, kProgressBound);
}

int RepairedGold(int gold) {
    return std::min(gold, kProgressBound);
}

PlayerItems RepairedCats(PlayerItems cats) {
    PutInUse(cats, kFirstCat);
    return cats;
}

PlayerItems RepairedToys(PlayerItems toys, const ShopTable& shop) {
    // Kinds run from 1 and the array from 0; a kind with a toy in use is left alone.
    for (int kind = 1; kind <= 3; ++kind)
        if (!ToyInUseForKind(toys, shop, kind)) PutInUse(toys, kFirstToyOfKind[kind - 1]);
    return toys;
}

PlayerItems RepairedBackgrounds(PlayerItems backgrounds) {
    bool shownFound = false;
    // Walks from the last inserted back, so the latest one in use wins: with 2, 5 and 7 in use in
    // that order, only 7 stays.
    for (auto it = backgrounds.rbegin(); it != backgrounds.rend(); ++it) {
        if (!it->second.isUse) continue;
        // Written through the map because its iterators give const values; the key exists, so
        // nothing is inserted mid-walk.
        if (shownFound) backgrounds[it->first].isUse = false;
        shownFound = true;
    }
    return backgrounds;
}

}  // namespace game
