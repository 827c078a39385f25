// Stars: one for a win, one for a winning board without a hint, one for no board of the level
// lost or given up after a drop since it was first started. A replay keeps the level, earns
// stars, pays only for the ones it adds and returns to the map; stars go to the store with the
// win's coins and level.

#include <gtest/gtest.h>

#include <functional>

#include "game/board_fixture.h"
#include "game/level_map.h"
#include "game/stars_moment.h"
#include "game/store_refusal.h"

namespace {

using testing_support::BoardTest;

constexpr int kGold = 25;

class StarsTest : public BoardTest {
protected:
    // A cat needing 1 beside one slot: a 1 wins it, a 2 loses i
    void Board() { Build({"CS"}, {1}, {1, 2}, kGold, 1); }
    // The win card open, and its figures and stars at their ends.
    void Win() {
        Drop(1, 2, 1);
        Advance(3.5);
        ASSERT_TRUE(Main().UI_Win->ActiveSelf());
    }
    void Lose() {
        Drop(2, 2, 1);
        Advance(2.1);
        ASSERT_TRUE(Main().UI_Lose->ActiveSelf());
    }
    // A board that a 1 leaves undecided.
    void DropAndLeave(const std::function<void()>& leave) {
        Build({"SCS"}, {2}, {1}, kGold, 1);
        Drop(1, 1, 1);
        Main().open_setting();
        leave();
    }
    int StarsShown() { return Main().win_stars->Shown(); }
    int StoredStars(int level) {
        const auto stored = nlohmann::json::parse(Store().LoadText("levelStars"));
        return stored.value(std::to_string(level), 0);
    }
};

TEST_F(StarsTest, EachStarHasItsRule) {
    struct Case {
        const char* name;
        std::function<void()> beforeTheWinningBoard;
        bool hint;
        int stars;
    };
    const Case cases[] = {
        {"a clean win", [] {}, false, 3},
        {"a hint on the winning board", [] {}, true, 2},
        {"a board of the level lost first",
         [this] {
             Board();
             Lose();
             Main().Btn_reStartLevel();
         },
         false, 2},
        {"the same board again after a loss",
         [this] {
             Board();
             Lose();
             Main().Btn_replayBoard();
         },
         false, 2},
        {"restarted after a drop", [this] { DropAndLeave([this] { Main().btn_UI_setting_restart(); }); },
         false, 2},
        {"left for home after a drop",
         [this] {
             DropAndLeave([this] { Main().btn_UI_setting_Back(); });
             Main().btn_main_start();
         },
         false, 2},
        {"restarted before any drop",
         [this] {
             Board();
             Main().open_setting();
             Main().btn_UI_setting_restart();
         },
         false, 3},
        {"a loss and a hint",
         [this] {
             Board();
             Lose();
             Main().Btn_reStartLevel();
         },
         true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Main().LevelId = 4;
        c.beforeTheWinningBoard();
        Board();
        if (c.hint) Main().btn_hint();
        Win();
        EXPECT_EQ(StarsShown(), c.stars);
        EXPECT_EQ(StoredStars(4), c.stars);
        EXPECT_EQ(Main().LevelId, 5);
        Store().SaveText("levelStars", "{}");  // the next case's level 4 is new
        Store().Save("levelLost", 0);
        Boot();
    }
}

// Taking back the losing ball wins the same board, yet that board was los
TEST_F(StarsTest, ATakeBackKeepsTheThirdStarLost) {
    Main().LevelId = 4;
    Board();
    Lose();
    Main().btn_takeBackCoins();
    ASSERT_FALSE(Main().UI_Lose->ActiveSelf());
    Win();
    EXPECT_EQ(StarsShown(), 2);
}

// The loss is stored as it happens: a program ended after it does not give the star back.
TEST_F(StarsTest, ALossOutlivesTheProgram) {
    Main().LevelId = 4;
    Main().dataSave();
    Board();
    Lose();
    Boot();
    Board();
    Win();
    EXPECT_EQ(StarsShown(), 2);
}

TEST_F(StarsTest, AReplayKeepsTheLevelAndPaysOnlyForTheStarsItAdds) {
    Main().LevelId = 4;
    Board();
    Main().btn_hint();
    Win();  // level 4: two stars
    Main().Btn_nextLevel();
    ASSERT_EQ(Main().LevelId, 5);
    const int gold = Main().playerGold;

    Main().playReplay(4);
    Board();
    EXPECT_EQ(Main().levelInPlay(), 4);
    Win();
    EXPECT_EQ(Main().LevelId, 5) << "a replay never moves the level";
    EXPECT_EQ(Main().playerGold, gold + game::kCoinsPerNewStar) << "one star added";
    EXPECT_EQ(Main().win_textgetgold->text, "10");
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_TRUE(Find("/Canvas/UI_Win/Card/Stars/NewBest")->ActiveSelf());
    EXPECT_FALSE(Main().win_btn_ad->ActiveSelf()) << "no video bonus on a level already paid";
    EXPECT_EQ(Main().win_nextLabel->text, "回到地图");
    Shutdown();
    {
        engine::SaveStore stored(SavePath() / "progress.db");
        EXPECT_EQ(stored.Load<int>("LevelId"), 5);
        EXPECT_EQ(stored.Load<int>("playerGold"), gold + game::kCoinsPerNewStar);
        EXPECT_EQ(nlohmann::json::parse(stored.LoadText("levelStars"))["4"], 3);
    }
    Boot();

    const int paid = Main().playerGold;
    Main().playReplay(4);
    Board();
    Win();
    EXPECT_EQ(Main().playerGold, paid) << "no star added, no coins";
    EXPECT_EQ(Main().win_textgetgold->text, "0");
    EXPECT_FALSE(Find("/Canvas/UI_Win/Card/Stars/NewBest")->ActiveSelf());
    Main().Btn_nextLevel();
    EXPECT_TRUE(Main().levelMap->GetObject()->ActiveSelf()) << "back to the map";
    EXPECT_TRUE(Main().UI_main->ActiveSelf());
    EXPECT_FALSE(Main().UI_Game->ActiveSelf());
    EXPECT_EQ(Main().playing().kind, game::Playing::Kind::Level);

    // The next board is the current level's again, paying as always.
    Main().btn_main_start();
    Board();
    Win();
    EXPECT_EQ(Main().LevelId, 6);
    EXPECT_EQ(Main().playerGold, paid + kGold);
    EXPECT_EQ(Main().win_nextLabel->text, "下一关");
}

// A win the store refuses is owed whole: its stars are not stored before its coins and level.
TEST_F(StarsTest, TheStarsOfAWinGoWithItsCoinsAndLevel) {
    Main().LevelId = 4;
    Main().dataSave();
    const int gold = Main().playerGold;
    Board();
    {
        testing_support::StoreRefusal refusal(SavePath() / "progress.db");
        Win();
        EXPECT_TRUE(Main().progressOwed());
        EXPECT_FALSE(Store().KeyExists("levelStars"));
        EXPECT_EQ(Store().Load<int>("LevelId"), 4);
    }
    Main().OnApplicationPause(true);
    EXPECT_FALSE(Main().progressOwed());
    EXPECT_EQ(Store().Load<int>("LevelId"), 5);
    EXPECT_EQ(Store().Load<int>("playerGold"), gold + kGold);
    EXPECT_EQ(StoredStars(4), 3);
    const auto earned = nlohmann::json::parse(Store().LoadText("coinsEarned"));
    EXPECT_EQ(earned["exact"], false) << "a save older than the total knows only a floor";
    EXPECT_GE(earned["total"].get<int>(), kGold);
}

// The video's bonus counts into the coins earned only as it is stored; a replay's win the store
// refuses is owed, its stars with its coins, like any win.
TEST_F(StarsTest, RefusedWritesKeepTheCoinsEarnedWithTheCoins) {
    Main().LevelId = 4;
    Board();
    Main().btn_hint();
    Win();
    const game::Progress won = Main().heldProgress();
    {
        testing_support::StoreRefusal refusal(SavePath() / "progress.db");
        Main().ADplayEnd();
        EXPECT_EQ(Tips().back(), "保存失败，未做更改，请稍后再试");
        EXPECT_EQ(Main().heldProgress(), won) << "neither the coins nor what they count as earned";
    }
    Main().ADplayEnd();
    EXPECT_EQ(Main().playerGold, won.gold + 4 * kGold);
    EXPECT_EQ(Main().heldProgress().earned->total, won.earned->total + 4 * kGold);

    Main().Btn_nextLevel();
    Main().playReplay(4);
    Board();
    {
        testing_support::StoreRefusal refusal(SavePath() / "progress.db");
        Win();
        EXPECT_TRUE(Main().progressOwed());
        EXPECT_EQ(StoredStars(4), 2);
    }
    Main().OnApplicationPause(true);
    EXPECT_EQ(StoredStars(4), 3);
    EXPECT_EQ(Store().Load<int>("playerGold"), Main().playerGold);
    EXPECT_EQ(nlohmann::json::parse(Store().LoadText("coinsEarned"))["total"],
              Main().heldProgress().earned->total);
}

}  // namespace
