#pragma once
// The limits the game relies on for every level: board 1..9 x 1..9, weights not negative, a
// ball kind the picker can offer, ids running 1..N in file order. Reports faults, changes nothing.

#include <string_view>
#include <vector>

#include "config/level_def.h"
#include "diagnostics.h"
#include "sheet_records.h"

namespace tablec {

void CheckLevels(const std::vector<SourceRecord<Config::LevelDef>>& levels, std::string_view file,
                 int headerLine, Diagnostics& diagnostics);

}  // namespace tablec
