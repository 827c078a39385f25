#pragma once
// What the game can play with: the limits a stored progress value must keep for level building
// and the shop to work (a level of 1 or more, levels and coins within a bound no win can push
// past the int range, a cat skin in use, a toy in use for each ball kind, at most one background
// in use). Coins below zero and owning no background are plain values the game plays with.
// Checks only; repairs nothing.

#include <array>
#include <optional>
#include <string>

#include "config/definition_table.h"
#include "config/shop_def.h"
#include "game/player_item.h"

namespace game {

using ShopTable = Config::DefinitionTable<Config::ShopDef>::Map;

// The keys of the player's progress, in the order they are saved and loaded. Only these (and
// the first-start marker) decide whether a store is a first start or damaged: other keys a
// store may hold, such as settings, never count and are left as they are.
inline constexpr std::array<const char*, 5> kProgressKeys = {"LevelId", "playerGold", "playerHadCats",
                                                             "playerHadToys", "playerHadBg"};

// Far beyond any real play, and far enough below the int limit that paying or winning on top
// of it never overflows.
inline constexpr int kProgressBound = 1'000'000'000;

// Coins or a level after adding `amount`, held at kProgressBound: what is paid never passes
// what the loader accepts.
int CappedAdd(int held, int amount);

bool ToyInUseForKind(const PlayerItems& toys, const ShopTable& shop, int kind);

// Each answers why the value cannot be played with, or absent when it can.
std::optional<std::string> LevelFault(int levelId);
std::optional<std::string> GoldFault(int gold);
std::optional<std::string> CatsFault(const PlayerItems& cats, const ShopTable& shop);
std::optional<std::string> ToysFault(const PlayerItems& toys, const ShopTable& shop);
std::optional<std::string> BackgroundsFault(const PlayerItems& backgrounds);

}  // namespace game
