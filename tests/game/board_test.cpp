/*
 * Plays small hand-made boards through the game's own objects and checks what a drop does to
 * nearby cells, cats, screens, coins and the stored save. Build lays out rows of S (slot), C (cat)
 * and H (hole) with the cats' needs, the ball kinds offered, the coins and the double flag. Drop
 * then puts a ball of a kind at (x, y), counted from 1 with y as the row. Advance moves time on,
 * so checks before it see the state at the tap and checks after it see what is shown later. A new
 * Build replaces the board but leaves the player's coins and level.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "game/board_fixture.h"
#include "game/progress_rules.h"
#include "game/win_moment.h"

namespace {

using testing_support::BoardTest;
using Coords = std::vector<std::pair<int, int>>;

TEST_F(BoardTest, NeighboursComeInReadingOrderInsideTheBoard) {
    // The first argument picks the kind of neighbour: 0 for slots, 1 for cats, -1 for holes. The
    // lists run row by row from the top left and leave out the cell asked about, which is why a
    // one-cell board gives an empty list.
    Build({"SSS", "SCS", "SHS"}, {1});
    EXPECT_EQ(Coordinates(Main().backNearByOneC(0, 1, 1)), (Coords{{2, 1}, {1, 2}}));  // (2,2) is a cat
    EXPECT_EQ(Coordinates(Main().backNearByOneC(1, 1, 1)), (Coords{{2, 2}}));
    EXPECT_EQ(
        Coordinates(Main().backNearByOneC(0, 2, 2)),
        (Coords{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {3, 3}}));  // the hole (2,3) never appears
    EXPECT_EQ(Coordinates(Main().backNearByOneC(-1, 2, 2)), (Coords{{2, 3}}));
    Build({"S"}, {});
    EXPECT_TRUE(Main().backNearByOneC(0, 1, 1).empty());
}

TEST_F(BoardTest, SpecialBallsRaiseTheSlotsAroundThem) {
    Build({"SSS", "HHH"}, {});
    // A ball of kind 20 adds 1 to the balls beside it whether it is dropped after them, as here,
    // or before them, as on the second board. Here 1 becomes 2 and 2 becomes 3, while the kind 20
    // ball gives out 0 and hides its number.
    Drop(1, 1, 1);
    Drop(2, 3, 1);
    Drop(20, 2, 1);
    EXPECT_EQ(Cell(1, 1).outNum, 2);
    EXPECT_EQ(Cell(3, 1).outNum, 3);
    EXPECT_EQ(Cell(2, 1).outNum, 0);
    EXPECT_FALSE(Cell(2, 1).outNumObj->ActiveSelf());
    EXPECT_EQ(Cell(1, 1).outNumText->text, "2");

    Build({"SSS", "HHH"}, {});
    Drop(20, 1, 1);
    Drop(20, 3, 1);
    // A kind 20 ball already lies on either side, so the bonuses add up: 2 + 1 + 1 = 4.
    Drop(2, 2, 1);
    EXPECT_EQ(Cell(2, 1).outNum, 4);
}

TEST_F(BoardTest, EmptySlotsShowTheBonusOfTheSpecialBallsAround) {
    Build({"SSS", "SSS"}, {});
    for (auto& cell : Main().hadOnes) EXPECT_FALSE(cell->addNumObj->ActiveSelf());
    Drop(1, 1, 1);
    Drop(20, 2, 1);
    // A hidden badge reads as "none" whatever its text holds, so an old text in a hidden object
    // cannot pass for a shown bonus.
    auto badge = [&](int x, int y) {
        return Cell(x, y).addNumObj->ActiveSelf() ? Cell(x, y).addNumText->text : std::string("none");
    };
    EXPECT_EQ(badge(1, 1), "none") << "a held ball shows its raised value";
    EXPECT_EQ(Cell(1, 1).outNumText->text, "2");
    EXPECT_EQ(badge(2, 1), "none") << "the special ball's own slot";
    for (auto [x, y] : Coords{{3, 1}, {1, 2}, {2, 2}, {3, 2}}) EXPECT_EQ(badge(x, y), "+1") << x << "," << y;

    // (3,1), (1,2) and (3,2) touch both special balls and go from +1 to +2. The 2 dropped at (3,1)
    // below therefore gives 2 + 2 = 4.
    Drop(20, 2, 2);
    for (auto [x, y] : Coords{{3, 1}, {1, 2}, {3, 2}}) EXPECT_EQ(badge(x, y), "+2") << x << "," << y;
    EXPECT_EQ(badge(2, 2), "none");
    Drop(2, 3, 1);
    EXPECT_EQ(badge(3, 1), "none") << "the badge goes when the slot takes a ball";
    EXPECT_EQ(Cell(3, 1).outNumText->text, "4");
}

TEST_F(BoardTest, KindThreeShowsInItsOwnPictureAndAFullSlotIgnoresTaps) {
    Build({"SS"}, {});
    Drop(3, 1, 1);
    Drop(1, 2, 1);
    EXPECT_TRUE(Cell(1, 1).ballPic3->GetObject()->ActiveSelf());
    EXPECT_FALSE(Cell(1, 1).ballPic->GetObject()->ActiveSelf());
    EXPECT_TRUE(Cell(2, 1).ballPic->GetObject()->ActiveSelf());
    // Kind 2 is chosen so that a full slot taking the tap would show: its number would no longer
    // be 3.
    Choose(2);
    Cell(1, 1).addBall();  // holds a ball already
    EXPECT_EQ(Cell(1, 1).outNum, 3);
    // The real tap reaches the slot through the input system.
    Build({"SS"}, {});
    Choose(2);
    // The new board is laid out before the rectangle is read, because the tap aims at the centre
    // of the slot's place on the screen.
    Eng().UpdateLayout();
    engine::Rect r = Cell(2, 1).emptyPos->ScreenRect();
    engine::Object* hit = Eng().Tap(r.x + r.w / 2, r.y + r.h / 2);
    EXPECT_EQ(hit, Cell(2, 1).emptyPos.Get())
        << (hit ? hit->Path() : "nothing") << " at " << r.x << "," << r.y;
    EXPECT_EQ(Cell(2, 1).outNum, 2);
}

TEST_F(BoardTest, ACatTurnsGreenWhenExactAndRedWhenOver) {
    Build({"SCS"}, {3});
    game::OneC& cat = Cell(2, 1);
    const engine::Color before = cat.hadNumtext->color;
    const engine::Color pill = cat.numbersBack->color;
    // The cat needs 3 and gets 2, then 1. After the first ball it is still short, so its colour
    // and mark must stay as they were.
    Drop(2, 1, 1);
    Advance(game::OneC::kLandsAfter);
    EXPECT_EQ(cat.hadNum, 2);
    EXPECT_EQ(cat.hadNumtext->color, before);
    EXPECT_FALSE(cat.satisfiedMark->ActiveSelf());
    Drop(1, 3, 1);
    // Counted at the tap, shown as the ball lands.
    EXPECT_EQ(cat.hadNum, 3);
    EXPECT_EQ(cat.hadNumtext->text, "2");
    EXPECT_EQ(cat.hadNumtext->color, before);
    EXPECT_FALSE(cat.satisfiedMark->ActiveSelf());
    Advance(game::OneC::kLandsAfter);
    EXPECT_EQ(cat.hadNumtext->text, "3");
    EXPECT_EQ(cat.hadNumtext->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(cat.fuhao->color, (engine::Color{0, 1, 0, 1}));
    // Told by shape too: a mark, a content face, and a pill the green reads on.
    EXPECT_TRUE(cat.satisfiedMark->ActiveSelf());
    EXPECT_FALSE(cat.overMark->ActiveSelf());
    EXPECT_EQ(cat.CatAnime->Overlay(), cat.contentFace);
    EXPECT_FALSE(cat.contentFace.empty());
    EXPECT_NE(cat.numbersBack->color, pill);

    Build({"SCS"}, {3});
    // 2 + 2 = 4 is over the need of 3. The loss is decided at the tap, while the cat's red number,
    // animation and mark are checked once the ball has landed.
    Drop(2, 1, 1);
    Drop(2, 3, 1);
    EXPECT_TRUE(Main().isLose);
    EXPECT_TRUE(Main().UI_mask->ActiveSelf()) << "the lose sequence starts at the tap";
    Advance(game::OneC::kLandsAfter);
    game::OneC& over = Cell(2, 1);
    EXPECT_EQ(over.needNumtext->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(Animation(over), "shibai");
    EXPECT_TRUE(Main().UI_mask->ActiveSelf());
    EXPECT_TRUE(Main().isLose);
    EXPECT_TRUE(over.overMark->ActiveSelf());
    EXPECT_FALSE(over.satisfiedMark->ActiveSelf());
    EXPECT_TRUE(over.CatAnime->Overlay().empty());
}

TEST_F(BoardTest, ALossWinsOverASatisfyingDropAndEveryOverfilledCatShowsIt) {
    // The drop at (2,1) completes the left cat and over-fills the right one.
    Build({"CSC", "SHS"}, {1, 1});
    // This ball touches the right cat alone and meets its need of 1 exactly. The next one brings
    // the left cat to 1 and the right one to 2, and one over-filled cat is enough to lose.
    Drop(1, 3, 2);
    Drop(1, 2, 1);
    EXPECT_TRUE(Main().isLose);
    // The lose screen opens 2 s after the losing tap, so it must still be closed at 1.9 s.
    Advance(1.9);
    EXPECT_FALSE(Main().UI_Lose->ActiveSelf());
    Advance(0.1);
    EXPECT_TRUE(Main().UI_Lose->ActiveSelf());
    EXPECT_FALSE(Main().UI_Win->ActiveSelf());
    EXPECT_EQ(Main().lose_textLEVEL->text, std::to_string(Main().LevelId));

    Build({"CSC"}, {1, 1});
    Drop(2, 2, 1);
    Advance(game::OneC::kLandsAfter);  // the ball lands, with its sound and what it did
    EXPECT_EQ(Animation(Cell(1, 1)), "shibai");
    EXPECT_EQ(Animation(Cell(3, 1)), "shibai");
    // Both cats went over with one ball, yet they share one running sequence rather than starting
    // one each.
    EXPECT_EQ(Eng().RunningSequences(), 1u);
}

TEST_F(BoardTest, WinTimingPaymentAndTheNextLevel) {
    // Both values are kept from before the win, since they have changed by the time the win screen
    // is open.
    const int level = Main().LevelId, gold = Main().playerGold;
    Build({"CSC", "SSS", "CSC"}, {1, 1, 1, 1}, {1}, 25, 1);
    // (2,2) touches all four cats.
    Drop(1, 2, 2);
    ASSERT_EQ(Animation(Cell(1, 1)), "shengli");
    EXPECT_NE(Animation(Cell(3, 1)), "shengli");
    // The first cat celebrates at the tap and the next one by 0.35 s: at 0.3 s it is too early,
    // after another 0.05 s it is not.
    Advance(0.3);
    EXPECT_NE(Animation(Cell(3, 1)), "shengli");
    Advance(0.05);
    EXPECT_EQ(Animation(Cell(3, 1)), "shengli");
    // 0.35 s have passed already, so this stops one frame of 1/60 s before the 1.8 s at which the
    // win screen opens. The checks on either side pin the opening to a single frame.
    Advance(1.8 - 0.35 - 1.0 / 60);
    EXPECT_FALSE(Main().UI_Win->ActiveSelf());
    Advance(1.0 / 60);
    EXPECT_TRUE(Main().UI_Win->ActiveSelf());
    EXPECT_FALSE(Main().UI_mask->ActiveSelf());
    EXPECT_EQ(Main().playerGold, gold + 25);
    EXPECT_EQ(Main().LevelId, level + 1);
    EXPECT_EQ(Store().Load<int>("LevelId"), level + 1);
    EXPECT_TRUE(Main().win_btn_ad->ActiveSelf());
    // LevelId has been raised by now, so the win screen has to show the level just won instead.
    EXPECT_EQ(Main().win_textLEVEL->text, std::to_string(level));
    Advance(game::WinMoment::kSeconds);
    EXPECT_EQ(Main().win_textgetgold->text, "25");

    Main().Btn_nextLevel();
    EXPECT_EQ(Main().text_levelid->text, std::to_string(level + 1));
    EXPECT_EQ(Main().theC->id, level + 1);
}

TEST_F(BoardTest, BoardsWithoutCatsAreWonByTheFirstDrop) {
    // No cat at all: the celebration is skipped and the win screen opens after 0.5 s.
    Build({"SSS"}, {}, {1}, 0, 0);
    const int gold = Main().playerGold;
    Drop(1, 1, 1);
    Advance(0.5 - 1.0 / 60);
    EXPECT_FALSE(Main().UI_Win->ActiveSelf());
    Advance(1.0 / 60);
    EXPECT_TRUE(Main().UI_Win->ActiveSelf());
    EXPECT_EQ(Main().win_textgetgold->text, "0");
    EXPECT_EQ(Main().playerGold, gold);
    EXPECT_FALSE(Main().win_btn_ad->ActiveSelf());

    // A cat that needs nothing shows as a slot, yet keeps its share of the celebration.
    Build({"SCS"}, {0}, {1});
    // With a need of 0 the C cell is played as a slot but is still listed in catG, so the win
    // takes the 1.8 s of a board with cats, not 0.5 s.
    EXPECT_EQ(Cell(2, 1).Kind(), game::CellKind::Slot);
    EXPECT_TRUE(Cell(2, 1).emptyPos->ActiveSelf());
    EXPECT_EQ(Main().catG.size(), 1u);
    Drop(1, 1, 1);
    Advance(1.8 - 1.0 / 60);
    EXPECT_FALSE(Main().UI_Win->ActiveSelf());
    Advance(1.0 / 60);
    EXPECT_TRUE(Main().UI_Win->ActiveSelf());
}

TEST_F(BoardTest, ADropIntoASlotTouchingNoCatGoesOn) {
    Build({"CSS", "SHS"}, {2});
    // (3,1) is two columns away from the cat at (1,1), so nothing is counted for it. The need of 2
    // stays unmet and play goes on: no mask, and no sequence left once the ball has landed.
    Drop(1, 3, 1);
    EXPECT_EQ(Cell(1, 1).hadNum, 0);
    EXPECT_FALSE(Main().UI_mask->ActiveSelf());
    Advance(game::OneC::kLandsAfter);
    EXPECT_EQ(Eng().RunningSequences(), 0u);
}

TEST_F(BoardTest, ATapWithNoChosenKindIsIgnoredWithAWarning) {
    Build({"SS"}, {}, {});
    // The capture has to begin before the call, or the warning would not be in it.
    engine::LogCapture log;
    Main().addBall(1, 1);
    EXPECT_FALSE(Cell(1, 1).ishadball);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no ball kind chosen"));
}

TEST_F(BoardTest, IdleCatsFidgetAfterTwoSecondsThenWaitThreeToSix) {
    Build({"CS"}, {2});
    game::OneC& cat = Cell(1, 1);
    EXPECT_EQ(Animation(cat), "daiji");
    Advance(2.0);
    EXPECT_EQ(Animation(cat), "daiji");  // strictly more than 2 s
    // Two more frames carry the wait past the 2 s limit, which by itself does not start the
    // fidget.
    Advance(2.0 / 60);
    EXPECT_EQ(Animation(cat), "fangzhi");
    EXPECT_FALSE(cat.isctime);
    // isctime is off while the fidget plays. Once it ends, the idle animation returns, isctime is
    // on again and a new wait from 3 to 6 s is set.
    Advance(cat.CatAnime->AnimationDuration("fangzhi") + 0.05);
    EXPECT_EQ(Animation(cat), "daiji");
    EXPECT_TRUE(cat.isctime);
    EXPECT_GE(cat.randomWaitTime, 3);
    EXPECT_LE(cat.randomWaitTime, 6);
}

TEST_F(BoardTest, ThePickerShowsKindsAndKeepsOneChosen) {
    Build({"S"}, {}, {3, 20});
    auto& slots = Main().shootPos->Children();
    auto* three = slots[0]->GetComponent<game::BallPos>();
    auto* special = slots[1]->GetComponent<game::BallPos>();
    EXPECT_EQ(three->num->text, "3");
    EXPECT_TRUE(three->pic3->GetObject()->ActiveSelf());
    EXPECT_FALSE(three->pic->GetObject()->ActiveSelf());
    // Both images hold the same picture, so which one is active decides what the player sees.
    EXPECT_EQ(three->pic->picture, three->pic3->picture);
    // The special slot says what its ball does, not its kind number.
    EXPECT_EQ(special->num->text, "+1");
    EXPECT_EQ(special->Posnum, 20);
    EXPECT_TRUE(special->pic->GetObject()->ActiveSelf());
    EXPECT_TRUE(special->pic->picture != nullptr);
    three->choiceed();
    // Choosing the same kind again must leave it chosen, not switch it off.
    three->choiceed();
    EXPECT_TRUE(three->choiceedObj->ActiveSelf());
    special->choiceed();
    EXPECT_FALSE(three->choiceedObj->ActiveSelf());
    EXPECT_TRUE(special->choiceedObj->ActiveSelf());
}

}  // namespace

namespace {
// Values the tables' rules give a play for: coins below zero pay nothing and show as they are, a
// double flag other than 1 hides the bonus; a sum past the int range is held at its end.
TEST_F(BoardTest, OddTableValuesPlayAsTheRulesSayAndCoinsNeverWrap) {
    const int gold = Main().playerGold;
    Build({"CS"}, {1}, {1}, -5, 2);
    Drop(1, 2, 1);
    Advance(1.9);
    ASSERT_TRUE(Main().UI_Win->ActiveSelf());
    EXPECT_EQ(Main().playerGold, gold);
    EXPECT_EQ(Main().win_textgetgold->text, "-5");
    EXPECT_FALSE(Main().win_btn_ad->ActiveSelf());

    // Held at the most the loader accepts, so the next start never repairs the win away.
    Main().playerGold = game::kProgressBound - 10;
    // Coins start 10 below the bound and the win pays 25, which would end 15 above it. The sum
    // stops at the bound, and a toast tells the player.
    Build({"CS"}, {1}, {1}, 25, 1);
    Drop(1, 2, 1);
    Advance(1.9);
    EXPECT_EQ(Main().playerGold, game::kProgressBound);
    EXPECT_EQ(Store().Load<int>("playerGold"), game::kProgressBound);
    EXPECT_EQ(Tips(), std::vector<std::string>{"金币已达上限"});
    Main().ADplayEnd();
    EXPECT_EQ(Store().Load<int>("playerGold"), game::kProgressBound) << "the video bonus too";
    const int level = Main().LevelId;
    // Starting again on the stored save shows that coins at the bound load unchanged and that the
    // level is kept with them.
    Boot();
    EXPECT_EQ(Main().playerGold, game::kProgressBound);
    EXPECT_EQ(Main().LevelId, level);
}
}  // namespace
