// The items in use dress play: skin names for the cats, pictures for the balls of each kind.

#include <unordered_map>

#include "engine/io/resources.h"
#include "game/main.h"

namespace game {

// Rebuilds catsName from scratch: the shop pool gives a picture name for each skin's sid, and the
// owned cats in use pick theirs from it.
void main::loadCatsSkin() {
    catsName.clear();
    std::unordered_map<int, std::string> skins;
    for (auto& [id, def] : *allShopPool)
        if (def->type == Config::ShopKind::kCatSkin) skins.emplace(def->sid, def->bgpic);
    // For a sid the shop pool lacks, operator[] creates an empty name, and that is what gets
    // pushed.
    for (auto& [sid, item] : playerHadCats)
        if (item.isUse) catsName.push_back(skins[sid]);
}

void main::loadToyPic() {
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
        if (it == toys.end()) continue;
        const int kind = it->second->toyNum;
        // toyNum 1 selects lists[0], which is Ball_1, and 3 selects Ball_3; other kinds are
        // skipped.
        if (kind >= 1 && kind <= 3)
            lists[kind - 1]->push_back(engine::Resources::LoadSprite(it->second->spic));
    }
}

}  // namespace game
