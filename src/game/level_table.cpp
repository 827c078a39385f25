#include "game/level_table.h"

#include <algorithm>

#include "config/level_def_manager.h"
#include "framework/single_instance.h"

namespace game {

// Copies the records out, so a caller may keep or change its list without touching the loaded
// table.
std::vector<Config::LevelDef> TableLevels() {
    std::vector<Config::LevelDef> levels;
    for (auto& [id, record] : Utils::SingleInstance<Config::LevelDefManager>::instance()->Data())
        levels.push_back(*record);
    return levels;
}

// Compares the ids in the records and does not count them, so gaps in the numbering do no harm.
int LastLevelId() {
    int last = 0;
    for (auto& [id, record] : Utils::SingleInstance<Config::LevelDefManager>::instance()->Data())
        last = std::max(last, record->id);
    return last;
}

}  // namespace game
