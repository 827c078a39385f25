#pragma once
// Reads a stored list of owned items of one shop kind with its memory bounded by the shop: a
// list longer than any shop holds (a tool's or a damaged write) is read keeping only the items
// the shop has, never built whole, and reported as a fault to repair.

#include <optional>
#include <string>
#include <string_view>

#include "game/player_item.h"
#include "game/progress_rules.h"

namespace engine {
class SaveStore;
}

namespace game {

// Far beyond any shop table of one kind, so a table that shrinks never costs a player a record.
inline constexpr std::size_t kOwnedItemsBound = 1000;

struct StoredItems {
    PlayerItems items;
    // Why the list as stored cannot be played with; `items` then holds what is kept of it.
    std::optional<std::string> fault;
};

// Throws SaveStoreError when the key is missing or its value is unreadable, as Load does.
StoredItems LoadStoredItems(engine::SaveStore& store, std::string_view key, int kind, const ShopTable& shop);

// The kept list: a record the player has not bought (isBuy false) owns nothing.
std::optional<std::string> UnboughtFault(const PlayerItems& items);
PlayerItems WithoutUnbought(PlayerItems items);

}  // namespace game
