#include "game/daily_board.h"

#include <algorithm>

#include "game/chapters.h"

namespace game {

namespace {
// A fixed mix of the bits (splitmix64's), the same on every machine.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}
}  // namespace

std::uint64_t DailySeed(const engine::Date& date) {
    return Mix(static_cast<std::uint64_t>(engine::DayNumber(date)) + 0x6d656f77ULL);
}

int DailyLevel(const engine::Date& date, const std::vector<Config::LevelDef>& levels) {
    if (levels.empty()) return 0;
    const std::vector<bool> starts = ChapterStarts(levels);
    std::size_t first = 1;
    while (first < levels.size() && !starts[first]) ++first;
    if (first >= levels.size()) first = 0;  // one chapter only: every row takes part
    const std::size_t count = levels.size() - first;
    constexpr std::size_t kBands = 7;
    const auto weekday = static_cast<std::size_t>(engine::Weekday(date));
    std::size_t begin = first + count * weekday / kBands;
    std::size_t end = first + count * (weekday + 1) / kBands;
    if (end <= begin) end = std::min(levels.size(), begin + 1);  // fewer rows than bands
    begin = std::min(begin, end - 1);
    const std::uint64_t pick = Mix(DailySeed(date)) % (end - begin);
    return levels[begin + static_cast<std::size_t>(pick)].id;
}

}  // namespace game
