#pragma once
// The level table read as chapters: a chapter starts at the first level, and wherever the
// picker's kinds change or the board gets smaller, since each idea comes in on a small board.
// Pure rules over level records; the balance report and the home screen both read them.

#include <vector>

#include "config/level_def.h"

namespace game {

// One flag per level, in the order given: true where a chapter starts.
std::vector<bool> ChapterStarts(const std::vector<Config::LevelDef>& levels);

struct ChapterPlace {
    int chapter = 0;  // from 1
    int place = 0;    // the level's place in its chapter, from 1
    int length = 0;   // levels in the chapter
};

// Where level `id` stands among `levels` (in table order, ids rising); past the end, on the
// last level, before the start on the first; all zero for an empty table.
ChapterPlace PlaceOf(const std::vector<Config::LevelDef>& levels, int id);

}  // namespace game
