// The day's board: one board per date, the same for every player, its row harder as the week
// goes on; its first win of each day pays once, and the streak counts only the days won, over a
// clock set back or forward.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/board_fixture.h"
#include "game/daily_board.h"
#include "game/daily_record.h"
#include "game/level_draw.h"
#include "support/level_records.h"

namespace {

using engine::Date;
using testing_support::BoardTest;
using testing_support::LevelRecord;

// Three levels that teach, then fourteen with a second kind, growing.
std::vector<Config::LevelDef> Table() {
    // Integer division makes the boards grow in steps: level 6 gets 3 + 6/4 = 4 and 3 + 6/5 = 4, a
    // board of 16 cells.
    std::vector<Config::LevelDef> levels;
    for (int id = 1; id <= 17; ++id)
        levels.push_back(
            LevelRecord(id, 3 + id / 4, 3 + id / 5, {40, 40, 10, 10}, {70, id > 3 ? 30 : 0, 0, 0}));
    return levels;
}

std::string Cells(const game::DrawnBoard& board) {
    std::string out;
    for (const game::DrawnCell& c : board.cells)
        out += c.type == game::CellKind::Cat    ? 'C'
               : c.type == game::CellKind::Hole ? 'H'
               : c.ballCell                     ? 'B'
                                                : 'S';
    return out;
}

TEST(DailyBoardTest, AFixedDateGivesAFixedBoardOnEveryMachine) {
    // This day is a Tuesday, so its level comes from the second band, 6 or 7.
    const Date day{2027, 1, 5};
    EXPECT_EQ(game::DailySeed(day), 1387906065601173613u);
    const std::vector<Config::LevelDef> table = Table();
    const int level = game::DailyLevel(day, table);
    EXPECT_EQ(level, 6);
    // The shared generator is seeded just before the draw, as the board depends on the numbers
    // drawn from it. The level is counted from 1 and the table from 0, hence the - 1 below.
    engine::Random::Seed(game::DailySeed(day));
    EXPECT_EQ(Cells(game::DrawBoard(table[static_cast<std::size_t>(level - 1)], 1, 0)), "CSCCCHCCBBBBBBCB");
}

// Past the first chapter the rows are cut in seven bands in table order: Monday's first.
TEST(DailyBoardTest, TheWeekGoesFromTheEasiestRowsToTheHardest) {
    const std::vector<Config::LevelDef> table = Table();
    std::vector<int> seen;
    // Eight whole weeks from a Monday. The fourteen rows after the third give two to each weekday:
    // Monday (band 0) has levels 4 and 5, Sunday (band 6) has 16 and 17.
    for (int day = engine::DayNumber({2027, 1, 4}); day < engine::DayNumber({2027, 3, 1}); ++day) {
        const Date date = engine::DateOfDay(day);
        const int level = game::DailyLevel(date, table);
        const int band = engine::Weekday(date);
        EXPECT_GE(level, 4 + 2 * band) << engine::FormatDate(date);
        EXPECT_LE(level, 5 + 2 * band) << engine::FormatDate(date);
        seen.push_back(level);
    }
    EXPECT_GT(std::count(seen.begin(), seen.end(), 4), 0) << "the date picks within the band";
    EXPECT_GT(std::count(seen.begin(), seen.end(), 5), 0);
}

class DailyTest : public BoardTest {};

// Whatever a player owns and however their own boards were drawn, the day's board is the same.
TEST_F(DailyTest, TheDaysBoardIsTheSameForEveryPlayer) {
    const auto board = [this] {
        Main().playDaily({2027, 1, 5});
        std::string cells;
        for (auto& cell : Main().hadOnes)
            cells += std::to_string(cell->Type) + ":" + std::to_string(cell->TypeNum) + " ";
        return cells;
    };
    const std::string first = board();
    // A new boot, more owned items and a board of level 3 drawn first all change what came before
    // the day's draw, and none of it may show in the board.
    Boot(99);
    Main().playerHadCats[2] = game::PlayerItem{true, true};
    Main().playerHadToys[2] = game::PlayerItem{true, true};
    Main().CreateLevel(3);  // another board drawn first
    EXPECT_EQ(board(), first);
    Main().Btn_reStartLevel();
    std::string again;
    for (auto& cell : Main().hadOnes)
        again += std::to_string(cell->Type) + ":" + std::to_string(cell->TypeNum) + " ";
    EXPECT_EQ(again, first) << "a new board of the day is the day's board";
}

TEST_F(DailyTest, EachDayPaysOnceAndTheStreakCountsOnlyTheDaysWon) {
    // One win played on a given day: the streak expected before it, the coins it pays, and both
    // streaks expected after it.
    struct Step {
        const char* what;
        Date today;
        int streakBefore;
        int paid;
        int streak, longest;
    };
    // A win pays when its day is later than the last day won. After the 6th, the 4th pays nothing
    // and leaves the streak at 2. The 9th pays, but the 7th and 8th were not won, so the streak
    // restarts at 1 while the longest stays 2. The 7th then comes too late to pay, and the 10th
    // follows the 9th and makes 2.
    const Step steps[] = {
        {"the first day", {2027, 1, 5}, 0, game::kDailyCoins, 1, 1},
        {"the same day again", {2027, 1, 5}, 1, 0, 1, 1},
        {"the next day", {2027, 1, 6}, 1, game::kDailyCoins, 2, 2},
        {"the clock set back", {2027, 1, 4}, 2, 0, 2, 2},
        {"the clock set forward", {2027, 1, 9}, 0, game::kDailyCoins, 1, 2},
        {"back to the real day", {2027, 1, 7}, 1, 0, 1, 2},
        {"the day after the last won", {2027, 1, 10}, 1, game::kDailyCoins, 2, 2},
    };
    Main().LevelId = 6;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        SetToday(s.today);
        const int day = engine::DayNumber(s.today);
        EXPECT_EQ(game::StreakOn(Main().heldDaily(), day).current, s.streakBefore);
        const int gold = Main().playerGold;
        Main().playDaily(s.today);
        // A one-cat board takes the place of the drawn one so that a single ball wins it; the win
        // still counts as the day's, as the caption below shows.
        Build({"CS"}, {1}, {1});
        Drop(1, 2, 1);
        Advance(3.5);
        ASSERT_TRUE(Main().UI_Win->ActiveSelf());
        EXPECT_EQ(Main().playerGold, gold + s.paid);
        EXPECT_EQ(Main().win_textgetgold->text, std::to_string(s.paid));
        EXPECT_EQ(Main().win_caption->text, "每日挑战");
        EXPECT_EQ(Main().win_dailyStreak->text, "连胜 " + std::to_string(s.streak) + " 天");
        EXPECT_EQ(Main().LevelId, 6) << "the day's board never moves the level";
        const game::Streak streak = game::StreakOn(Main().heldDaily(), day);
        EXPECT_EQ(streak.current, s.streak);
        EXPECT_EQ(streak.longest, s.longest);
        Main().btn_UI_win_Back();
        // The main screen gets a frame to run before its daily strip is read.
        Frame();
        EXPECT_EQ(TextAt("/Canvas/UI_main/DailyStrip/Status"),
                  std::string(game::WonOn(Main().heldDaily(), day) ? "今日已完成" : "今日未完成") +
                      " · 连胜 " + std::to_string(s.streak) + " 天");
    }
    // The 4th and the 7th are not in the list although a win was played on each, because both came
    // before a day already won.
    EXPECT_EQ(nlohmann::json::parse(Store().LoadText("dailyRecord"))["won"],
              (nlohmann::json{"2027-01-05", "2027-01-06", "2027-01-09", "2027-01-10"}));
    EXPECT_EQ(Store().Load<int>("playerGold"), Main().playerGold) << "the days go with their coins";
}

}  // namespace
