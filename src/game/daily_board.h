#pragma once
// The board of the day: the same for every player on a date with the same level table. Its
// seed comes from the date alone; its level row from the table and the weekday: the rows past
// the first chapter (which teaches) are cut into seven bands in table order, Monday's the
// easiest and Sunday's the hardest, and the date picks one row of its weekday's band. The
// board is then drawn from that row as any level's, through the fair draw.

#include <cstdint>
#include <vector>

#include "config/level_def.h"
#include "engine/core/calendar.h"

namespace game {

// Paid for the first win of each day's board.
inline constexpr int kDailyCoins = 50;

std::uint64_t DailySeed(const engine::Date& date);
// The level id of the date's row; 0 for an empty table. `levels` in table order.
int DailyLevel(const engine::Date& date, const std::vector<Config::LevelDef>& levels);

}  // namespace game
