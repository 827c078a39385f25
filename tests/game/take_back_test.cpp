// The lose card's take-back: the ball that lost goes back, once per board, for coins or for a
// video watched to its end; the board plays on and can still be won. A paid action the store
// refuses says so and changes nothing.

#include <gtest/gtest.h>

#include "engine/sdk/ad_network_host.h"
#include "game/board_fixture.h"
#include "game/store_refusal.h"
#include "services/ad_controller.h"

namespace {

using testing_support::BoardTest;
using testing_support::StoreWriteLock;

class TakeBackTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Advance(1.0);  // the start-up requests are answered
    }
    engine::sdk::AdNetworkHost& Network() { return engine::sdk::AdNetworkHost::Acquire(Eng()); }
    // A cat that needs 2 between two slots: a 1 in the left, then a 2 in the right over-fills it.
    void Lose() {
        Build({"SCS"}, {2}, {1, 2}, 25, 1);
        Drop(1, 1, 1);
        Advance(1.0);
        pictureBefore = Picker(2).pic->picture;
        Drop(2, 3, 1);
        Advance(2.1);
        ASSERT_TRUE(Main().UI_Lose->ActiveSelf());
    }
    game::BallPos& Picker(int kind) {
        for (auto& child : Main().shootPos->Children())
            if (auto* slot = child->GetComponent<game::BallPos>(); slot && slot->Posnum == kind) return *slot;
        throw std::runtime_error("no picker slot");
    }
    bool Offered() {
        return Main().lose_btn_takeBackVideo->ActiveSelf() && Main().lose_btn_takeBackCoins->ActiveSelf();
    }
    // The board as the player sees it back as before the losing drop.
    void ExpectBoardBeforeTheLosingDrop() {
        game::OneC& cat = Cell(2, 1);
        EXPECT_EQ(cat.hadNum, 1);
        EXPECT_EQ(cat.hadNumtext->text, "1");
        EXPECT_FALSE(cat.overMark->ActiveSelf());
        EXPECT_FALSE(cat.satisfiedMark->ActiveSelf());
        EXPECT_NE(Animation(cat), "shibai");
        EXPECT_FALSE(Cell(3, 1).ishadball);
        EXPECT_FALSE(Cell(3, 1).ballPic->GetObject()->ActiveSelf());
        EXPECT_TRUE(Cell(1, 1).ishadball) << "the earlier drop stays";
        EXPECT_EQ(Picker(2).pic->picture, pictureBefore) << "the picker as it was";
        EXPECT_FALSE(Main().UI_Lose->ActiveSelf());
        EXPECT_FALSE(Main().UI_mask->ActiveSelf());
        EXPECT_FALSE(Main().isLose);
    }
    engine::Sprite pictureBefore;
};

TEST_F(TakeBackTest, CoinsTakeBackTheLosingBallAndTheSameBoardIsWon) {
    const int gold = Main().playerGold;
    Lose();
    EXPECT_TRUE(Offered());
    Main().btn_takeBackCoins();
    ExpectBoardBeforeTheLosingDrop();
    EXPECT_EQ(Main().playerGold, gold - game::main::kTakeBackPrice);
    EXPECT_EQ(Store().Load<int>("playerGold"), gold - game::main::kTakeBackPrice) << "paid in the record";
    EXPECT_EQ(Main().text_goldnum->text, std::to_string(gold - game::main::kTakeBackPrice));

    Drop(1, 3, 1);
    Advance(1.9);
    EXPECT_TRUE(Main().UI_Win->ActiveSelf()) << "the same board is won";
    EXPECT_EQ(Store().Load<int>("playerGold"), gold - game::main::kTakeBackPrice + 25);

    // Once per board: a second loss on the board offers no take-back; a new board offers it again.
    Main().Btn_nextLevel();
    Lose();
    Main().btn_takeBackCoins();
    Drop(2, 3, 1);
    Advance(2.1);
    ASSERT_TRUE(Main().UI_Lose->ActiveSelf());
    EXPECT_FALSE(Main().lose_btn_takeBackCoins->ActiveSelf());
    const int left = Main().playerGold;
    Main().btn_takeBackCoins();
    EXPECT_EQ(Main().playerGold, left);
    EXPECT_TRUE(Main().UI_Lose->ActiveSelf());
    Lose();
    EXPECT_TRUE(Offered()) << "a new board";
}

TEST_F(TakeBackTest, AVideoWatchedToItsEndTakesBackForNoCoinsAndOneClosedEarlyKeepsTheOffer) {
    Network().videoSeconds = 1;
    const int gold = Main().playerGold;
    Lose();
    Main().btn_takeBackVideo();
    Advance(0.5);
    engine::Object* video = Eng().FindByName("RewardedVideo");
    ASSERT_NE(video, nullptr);
    Eng().UpdateLayout();
    const engine::Rect close = video->FindChild("Close")->ScreenRect();
    Eng().Tap(close.x + close.w / 2, close.y + close.h / 2);
    Advance(1.5);
    EXPECT_TRUE(Main().UI_Lose->ActiveSelf()) << "closed early: nothing is taken back";
    EXPECT_TRUE(Offered());

    Main().btn_takeBackVideo();
    Advance(2.5);  // a new video lands, plays to its end and closes
    ExpectBoardBeforeTheLosingDrop();
    EXPECT_EQ(Main().playerGold, gold) << "a video pays no coins";
    EXPECT_EQ(Main().win_textgetgold->text, "0") << "and no bonus";
}

// Each paid action the store refuses (another program holds its lock) gives one tip and leaves
// the coins, the store and the screen as they were.
TEST_F(TakeBackTest, APaidActionTheStoreRefusesSaysSoAndChangesNothing) {
    const std::string tip = "保存失败，未做更改，请稍后再试";
    Lose();
    const int gold = Main().playerGold;
    {
        StoreWriteLock busy(Store().File());
        Main().btn_takeBackCoins();
    }
    EXPECT_EQ(Tips().back(), tip);
    EXPECT_EQ(Main().playerGold, gold);
    EXPECT_EQ(Store().Load<int>("playerGold"), gold);
    EXPECT_TRUE(Main().UI_Lose->ActiveSelf());
    EXPECT_TRUE(Offered());
    EXPECT_TRUE(Cell(3, 1).ishadball) << "the board stays as lost";

    // Both of the left cat's slots take a 1, so hints always have a step to show.
    Build({"SCSCS"}, {2, 1}, {1});
    Main().btn_hint();
    Main().btn_hint();  // the free ones
    const std::size_t tips = Tips().size();
    {
        StoreWriteLock busy(Store().File());
        Main().btn_hint();
    }
    EXPECT_EQ(Tips().size(), tips + 1);
    EXPECT_EQ(Tips().back(), tip);
    EXPECT_EQ(Main().playerGold, gold);
    EXPECT_EQ(Main().text_goldnum->text, std::to_string(gold));
}

}  // namespace
