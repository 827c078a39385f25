#pragma once
// The level table as the screens read it: its records in table order, and its last level, past
// which play goes on without end on the last record. Reads the loaded table; changes nothing.

#include <vector>

#include "config/level_def.h"

namespace game {

std::vector<Config::LevelDef> TableLevels();
// 0 for an empty table.
int LastLevelId();

}  // namespace game
