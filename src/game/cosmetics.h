#pragma once
// The cat skins in use, as skin names, in the order the player took them up: what every new
// board draws its cats from and what the home screen's cat wears first.

#include <string>
#include <vector>

#include "game/main.h"

namespace game {

std::vector<std::string> SkinsInUse(const main::ShopPool& shop, const PlayerItems& cats);

}  // namespace game
