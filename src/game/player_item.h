#pragma once
// The player's flags for one cosmetic item, and the insertion-ordered maps that hold them.

#include <tsl/ordered_map.h>

#include <nlohmann/json.hpp>

namespace game {

struct PlayerItem {
    bool isBuy = false;
    bool isUse = false;
    friend bool operator==(const PlayerItem&, const PlayerItem&) = default;
};

// Both flags must be present and boolean, so a damaged record reads as unreadable.
inline void to_json(nlohmann::json& j, const PlayerItem& p) {
    j = {{"isBuy", p.isBuy}, {"isUse", p.isUse}};
}
inline void from_json(const nlohmann::json& j, PlayerItem& p) {
    p.isBuy = j.at("isBuy").get<bool>();
    p.isUse = j.at("isUse").get<bool>();
}

using PlayerItems = tsl::ordered_map<int, PlayerItem>;

}  // namespace game
