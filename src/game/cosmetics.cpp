// The items in use dress play: skin names for the cats, pictures for the balls of each kind.

#include "game/cosmetics.h"

#include <unordered_map>

#include "engine/io/resources.h"
#include "game/main.h"

namespace game {

std::vector<std::string> SkinsInUse(const main::ShopPool& shop, const PlayerItems& cats) {
    std::unordered_map<int, std::string> skins;
    // emplace keeps the first shop entry for a sid; later ones with the same sid are ignored.
    for (auto& [id, def] : shop)
        if (def->type == Config::ShopKind::kCatSkin) skins.emplace(def->sid, def->bgpic);
    std::vector<std::string> names;
    for (auto& [sid, item] : cats)
        if (item.isUse) names.push_back(skins[sid]);
    return names;
}

void main::loadCatsSkin() {
    catsName = SkinsInUse(*allShopPool, playerHadCats);
}

void main::loadToyPic() {
    // The lists are emptied and refilled in place, so a pointer to one, such as a picker slot's
    // piczu, stays valid. A kind with no toy in use ends up with an empty list.
    Ball_1.clear();
    Ball_2.clear();
    Ball_3.clear();
    std::unordered_map<int, const Config::ShopDef*> toys;
    for (auto& [id, def] : *allShopPool)
        if (def->type == Config::ShopKind::kToy) toys.emplace(def->sid, def.get());
    std::vector<engine::Sprite>* lists[] = {&Ball_1, &Ball_2, &Ball_3};
    for (auto& [sid, item] : playerHadToys) {
        if (!item.isUse) continue;
        auto it = toys.find(sid);
        // An item in use that the shop does not list as a toy adds no picture.
        if (it == toys.end()) continue;
        const int kind = it->second->toyNum;
        // Kinds count from 1 and the array from 0, so toyNum 2 fills Ball_2 through lists[1];
        // numbers outside 1 to 3 are left out.
        if (kind >= 1 && kind <= 3)
            lists[kind - 1]->push_back(engine::Resources::LoadSprite(it->second->spic));
    }
}

}  // namespace game
