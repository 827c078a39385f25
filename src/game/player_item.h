#pragma once
// The player's flags for one cosmetic item, and the insertion-ordered maps that hold them.

#include <tsl/ordered_map.h>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct PlayerItem {
    bool isBuy = false;
    bool isUse = false;
    friend bool operator==(const PlayerItem&, const PlayerItem&) = default;
};

// Both flags must be present and boolean, so a damaged record reads as unreadable.
void to_json(nlohmann::json& j, const PlayerItem& p);
void from_json(const nlohmann::json& j, PlayerItem& p);

using PlayerItems = tsl::ordered_map<int, PlayerItem>;

}  // namespace game
