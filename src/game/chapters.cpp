/*
 * Flags chapter starts by comparing each level with the one before it, then places a level by
 * counting the flags up to it and measuring between the flags around it.
 */
#include "game/chapters.h"

#include <algorithm>

#include "game/level_draw.h"

namespace game {

std::vector<bool> ChapterStarts(const std::vector<Config::LevelDef>& levels) {
    std::vector<bool> starts;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const bool first = i == 0;
        // Size is the number of cells: 5 × 6 after 6 × 6 starts a chapter, 4 × 9 after 6 × 6 does
        // not.
        starts.push_back(first || OfferedKinds(levels[i]) != OfferedKinds(levels[i - 1]) ||
                         levels[i].heng * levels[i].shu < levels[i - 1].heng * levels[i - 1].shu);
    }
    return starts;
}

ChapterPlace PlaceOf(const std::vector<Config::LevelDef>& levels, int id) {
    if (levels.empty()) return {};
    std::size_t at = 0;  // the last level at or before `id`, else the first
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].id <= id) at = i;
    const std::vector<bool> starts = ChapterStarts(levels);
    ChapterPlace p;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= at; ++i)
        if (starts[i]) {
            ++p.chapter;
            begin = i;
        }
    std::size_t end = at + 1;
    while (end < levels.size() && !starts[end]) ++end;
    // With starts at indices 0, 4 and 9 and the level at index 6, begin is 4 and end is 9: chapter
    // 2, place 3, length 5.
    p.place = static_cast<int>(at - begin) + 1;
    p.length = static_cast<int>(end - begin);
    return p;
}

}  // namespace game
