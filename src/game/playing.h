#pragma once
// What the board in play is: the current level (whose win pays and raises the level), a won
// level played again (stars only), or the day's board. Plain data the controller keeps.

namespace game {

struct Playing {
    enum class Kind { Level, Replay, Daily };
    Kind kind = Kind::Level;
    int level = 0;      // a replay's or the daily board's level record; the current level's is LevelId
    int day = 0;        // the daily board's day (engine::DayNumber)
    bool lost = false;  // a replay's: a board of it lost or left since it began
};

}  // namespace game
