// The hint button on boards built by hand: it marks what follows from the board (a kind, or a
// slot that stays empty), counts what it marked as known, says so when nothing follows and then
// charges nothing, says so too when the board can no longer be won, gives two per level free and
// then costs coins.

#include <gtest/gtest.h>

#include "game/board_fixture.h"
#include "game/tips.h"

namespace {

class HintTest : public testing_support::BoardTest {
protected:
    std::string Mark(int x, int y) {
        engine::Object* mark = Cell(x, y).GetObject()->FindPath("emptyPos/hintMark");
        if (!mark || !mark->ActiveSelf()) return "none";
        return mark->FindPath("Label")->GetComponent<engine::Text>()->text;
    }
    std::string LastTip() {
        const std::size_t n = Main().TipsPos->ChildCount();
        return n ? Main().TipsPos->Child(n - 1)->GetComponent<game::Obj_Tips>()->Word->text : "";
    }
    std::string Button() { return TextAt("/Canvas/UI_Game/TopBar/btn_hint/Label"); }
};

TEST_F(HintTest, MarksWhatFollowsThenSaysWhenNothingDoes) {
    // The left cat's slots lie inside the right cat's, so the right cat's own slot takes a 1;
    // the left cat's 2 is then 1 and 1, or a 2 on either side: nothing more follows.
    Build({"CSC", "HSS"}, {2, 3}, {1, 2});
    EXPECT_EQ(Button(), "提示 2");
    Main().btn_hint();
    EXPECT_EQ(Mark(3, 2), "1");
    EXPECT_EQ(LastTip(), "亮圈处一定放1号球");
    EXPECT_EQ(Button(), "提示 1");
    Drop(1, 3, 2);
    EXPECT_EQ(Mark(3, 2), "none") << "the mark goes when the ball lands";
    const int gold = Main().playerGold;
    Main().btn_hint();
    EXPECT_EQ(LastTip(), "现在没有哪一步能确定，只能试一试");
    EXPECT_EQ(Button(), "提示 1") << "a hint that shows nothing is not counted";
    EXPECT_EQ(Main().playerGold, gold);
}

TEST_F(HintTest, SaysWhenTheBoardCanNoLongerBeWonAndChargesNothing) {
    // Both of the left cat's slots must take a 1; a 1 at the far right fills the right cat
    // through the other slot, so the left cat can no longer reach its 2, though no cat is over.
    Build({"SCSCS"}, {2, 1}, {1});
    Drop(1, 5, 1);
    ASSERT_FALSE(Main().isLose);
    const int gold = Main().playerGold;
    Main().btn_hint();
    EXPECT_EQ(LastTip(), "这一盘已经赢不了了，重来这一盘或换一盘吧");
    EXPECT_EQ(Main().playerGold, gold);
    EXPECT_EQ(Mark(1, 1), "none");
    EXPECT_EQ(Mark(3, 1), "none");
    EXPECT_EQ(Button(), "提示 2") << "no free hint is used";
}

TEST_F(HintTest, TwoFreePerLevelThenCoins) {
    // Both of the left cat's slots take a 1, so the right cat's last slot stays empty.
    Build({"SCSCS"}, {2, 1}, {1});
    Main().playerGold = 30;
    Main().btn_hint();
    Main().btn_hint();
    EXPECT_EQ(Mark(1, 1), "1");
    EXPECT_EQ(Mark(3, 1), "1") << "the first mark counts as known, so the second hint moves on";
    EXPECT_EQ(Button(), "提示 20金币");
    Main().btn_hint();
    EXPECT_EQ(Mark(5, 1), "空");
    EXPECT_EQ(LastTip(), "亮圈处一定留空");
    EXPECT_EQ(Main().playerGold, 10);
    EXPECT_EQ(Store().Load<int>("playerGold"), 10);

    // Another board of the same level keeps the count: a retry never refills the free hints.
    Build({"SCSCS"}, {2, 1}, {1});
    EXPECT_EQ(Button(), "提示 20金币") << "a new board of the same level";
    EXPECT_EQ(Mark(1, 1), "none") << "the marks are the board's";
    Main().playerGold = 10;
    Main().btn_hint();
    EXPECT_EQ(LastTip(), "金币不足，提示需要20金币");
    EXPECT_EQ(Main().playerGold, 10);

    Main().CreateLevel(3);
    EXPECT_EQ(Button(), "提示 2") << "each level gives its own";
}

}  // namespace
