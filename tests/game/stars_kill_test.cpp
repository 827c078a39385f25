// A kill at any moment leaves the stars, the days won, the coins, the coins earned and the level
// from one and the same save: the child wins the table's levels (every other one with a hint,
// for two stars) and replays those for their third star, then wins a day's board each day,
// through the game's own paths, until it is killed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "engine/core/calendar.h"
#include "game/board_fixture.h"
#include "game/daily_board.h"
#include "game/level_table.h"
#include "support/kill_child.h"

namespace {

constexpr const char* kChildEnv = "MEOWSUM_TEST_SAVE_DIR";
constexpr int kWinGold = 25;

class StarsChild : public testing_support::BoardTest {
protected:
    void SetUp() override {
        if (!std::getenv(kChildEnv)) GTEST_SKIP() << "runs only as the child of the kill test";
        BoardTest::SetUp();
    }
    void WinBoard() {
        Build({"CS"}, {1}, {1}, kWinGold, 1);
        if (Main().playing().kind == game::Playing::Kind::Level && Main().LevelId % 2 == 0) Main().btn_hint();
        Drop(1, 2, 1);
    }
};

const engine::Date kFirstDay{2030, 1, 1};

TEST_F(StarsChild, DISABLED_WinsAndReplaysForever) {
    game::main& m = Main();
    const int last = game::LastLevelId();  // before a hand-made table replaces it
    Build({"CS"}, {1}, {1}, kWinGold, 1);  // from here on every board is a small one
    testing_support::SignalReady();
    for (;;) {
        if (m.LevelId <= last) {
            m.playLevel();
            WinBoard();
            const int won = m.LevelId - 1;
            if (won % 2 == 0) {
                m.playReplay(won);
                WinBoard();
            }
            Advance(0.2);  // the levels at a pace that lets most kills fall among them
            continue;
        }
        const engine::Date day =
            engine::DateOfDay(engine::DayNumber(kFirstDay) + static_cast<int>(m.heldDaily().won.size()));
        engine::SetToday(day);
        m.playDaily(day);
        WinBoard();
    }
}

struct Save {
    bool started = false;
    int level = 0, gold = 0;
    nlohmann::json stars, earned, daily;
};

Save Read(const std::filesystem::path& file) {
    Save s;
    if (!std::filesystem::exists(file)) return s;
    engine::SaveStore db(file);
    if (!db.KeyExists("firstStart")) return s;
    s.started = true;
    s.level = db.Load<int>("LevelId");
    s.gold = db.Load<int>("playerGold");
    s.stars = db.KeyExists("levelStars") ? nlohmann::json::parse(db.LoadText("levelStars"))
                                         : nlohmann::json::object();
    if (db.KeyExists("coinsEarned")) s.earned = nlohmann::json::parse(db.LoadText("coinsEarned"));
    s.daily = db.KeyExists("dailyRecord") ? nlohmann::json::parse(db.LoadText("dailyRecord"))["won"]
                                          : nlohmann::json::array();
    return s;
}

TEST(StarsKillTest, EveryKillLeavesStarsDaysCoinsAndLevelFromOneSave) {
    if (std::getenv(kChildEnv)) GTEST_SKIP();
    testing_support::TempDir save("meowsum-stars-kill");
    std::mt19937 random(4321);
    int progressed = 0;
    Save last;
    testing_support::KillWindow window(40);
    for (int kill = 0; kill < 120; ++kill) {
        ASSERT_TRUE(testing_support::RunAndKill("StarsChild.DISABLED_WinsAndReplaysForever", kChildEnv,
                                                save.Path().string(), random, window.MaxMs()))
            << "the child did not start, or ended by itself, at kill " << kill;
        Save now;
        ASSERT_NO_THROW(now = Read(save.Path() / "progress.db")) << "after kill " << kill;
        if (!now.started) {
            window.After(false);
            continue;
        }
        SCOPED_TRACE("after kill " + std::to_string(kill) + " at level " + std::to_string(now.level));
        // Each level won has its stars: two or three for an even one (hinted, perhaps replayed).
        int stars = 0, firstWins = 0;
        for (int level = 1; level <= static_cast<int>(now.stars.size()); ++level) {
            const int held = now.stars.value(std::to_string(level), 0);
            ASSERT_TRUE(held == 3 || (held == 2 && level % 2 == 0)) << "level " << level << ": " << held;
            stars += held;
            firstWins += level % 2 == 0 ? 2 : 3;
        }
        EXPECT_EQ(now.stars.size(), static_cast<std::size_t>(now.level - 1)) << "stars of every level won";
        for (std::size_t i = 0; i < now.daily.size(); ++i) {
            const int day = engine::DayNumber(kFirstDay) + static_cast<int>(i);
            EXPECT_EQ(now.daily[i], engine::FormatDate(engine::DateOfDay(day)))
                << "the days won, one after another";
        }
        EXPECT_EQ(now.gold, 100 + kWinGold * (now.level - 1) + game::kCoinsPerNewStar * (stars - firstWins) +
                                game::kDailyCoins * static_cast<int>(now.daily.size()));
        if (now.level > 1) {
            EXPECT_EQ(now.earned, (nlohmann::json{{"total", now.gold - 100}, {"exact", true}}));
        }
        EXPECT_GE(now.level, last.level);
        EXPECT_GE(now.daily.size(), last.daily.size());
        const bool moved = now.level > last.level || now.daily.size() > last.daily.size();
        if (moved) ++progressed;
        window.After(moved);
        last = now;
    }
    EXPECT_GT(progressed, 60) << "the child must get to save between most kills";
}

}  // namespace
