#include "game/progress_rules.h"

#include <algorithm>

#include "game/progress.h"

namespace game {

namespace {
constexpr int kAbsurd = kProgressBound;

bool InUse(const PlayerItems& items, int sid) {
    const auto it = items.find(sid);
    return it != items.end() && it->second.isUse;
}
}  // namespace

int CappedAdd(int held, int amount) {
    return std::min(SaturatedAdd(held, amount), std::max(held, kProgressBound));
}

std::optional<std::string> LevelFault(int levelId) {
    if (levelId < 1) return "level " + std::to_string(levelId) + " is below 1";
    if (levelId > kAbsurd) return "level " + std::to_string(levelId) + " is beyond any play";
    return std::nullopt;
}

std::optional<std::string> GoldFault(int gold) {
    if (gold > kAbsurd) return std::to_string(gold) + " coins is beyond any play";
    return std::nullopt;
}

// A level dresses its cats in the skins in use; with none it has no cat to show.
std::optional<std::string> CatsFault(const PlayerItems& cats, const ShopTable& shop) {
    if (cats.empty()) return std::string("no cat skin is owned");
    for (auto& [id, def] : shop)
        if (def->type == Config::ShopKind::kCatSkin && InUse(cats, def->sid)) return std::nullopt;
    return std::string("no cat skin of the shop is in use");
}

bool ToyInUseForKind(const PlayerItems& toys, const ShopTable& shop, int kind) {
    for (auto& [id, def] : shop)
        if (def->type == Config::ShopKind::kToy && def->toyNum == kind && InUse(toys, def->sid)) return true;
    return false;
}

// Every ball kind the picker offers needs a picture from a toy in use.
std::optional<std::string> ToysFault(const PlayerItems& toys, const ShopTable& shop) {
    if (toys.empty()) return std::string("no toy is owned");
    for (int kind = 1; kind <= 3; ++kind)
        if (!ToyInUseForKind(toys, shop, kind))
            return "no toy of the shop is in use for ball kind " + std::to_string(kind);
    return std::nullopt;
}

// The shop turns one background off for each it puts in use; with two in use it never could.
std::optional<std::string> BackgroundsFault(const PlayerItems& backgrounds) {
    const auto inUse = std::count_if(backgrounds.begin(), backgrounds.end(),
                                     [](const auto& entry) { return entry.second.isUse; });
    if (inUse > 1) return std::to_string(inUse) + " backgrounds are in use";
    return std::nullopt;
}

}  // namespace game
