#include "game/progress_rules.h"

namespace game {

namespace {
// Far beyond any real play, and far enough below the int limit that paying or winning on top
// of it never overflows.
constexpr int kAbsurd = 1'000'000'000;

bool InUse(const PlayerItems& items, int sid) {
    const auto it = items.find(sid);
    return it != items.end() && it->second.isUse;
}
}  // namespace

std::optional<std::string> LevelFault(int levelId) {
    if (levelId < 1) return "level " + std::to_string(levelId) + " is below 1";
    if (levelId > kAbsurd) return "level " + std::to_string(levelId) + " is beyond any play";
    return std::nullopt;
}

std::optional<std::string> GoldFault(int gold) {
    if (gold < 0) return std::to_string(gold) + " coins is negative";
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

// Every ball kind the picker offers needs a picture from a toy in use.
std::optional<std::string> ToysFault(const PlayerItems& toys, const ShopTable& shop) {
    if (toys.empty()) return std::string("no toy is owned");
    for (int kind = 1; kind <= 3; ++kind) {
        bool dressed = false;
        for (auto& [id, def] : shop)
            if (def->type == Config::ShopKind::kToy && def->toyNum == kind && InUse(toys, def->sid))
                dressed = true;
        if (!dressed) return "no toy of the shop is in use for ball kind " + std::to_string(kind);
    }
    return std::nullopt;
}

std::optional<std::string> BackgroundsFault(const PlayerItems& backgrounds) {
    if (backgrounds.empty()) return std::string("no background is owned");
    return std::nullopt;
}

}  // namespace game
