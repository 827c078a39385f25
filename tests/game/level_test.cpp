#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "config/binary_writer.h"
#include "config/level_def_manager.h"
#include "engine/core/random.h"
#include "framework/single_instance.h"
#include "game/board_fixture.h"
#include "game/fair_draw.h"
#include "support/level_records.h"

namespace {

using testing_support::TestGame;

Config::LevelDef Level(int id, int heng, int shu, std::array<int, 4> cells, std::array<int, 4> balls) {
    Config::LevelDef d = testing_support::LevelRecord(id, heng, shu, cells, balls);
    d.isDouble = 1;
    return d;
}

// Draws of the random generator: the test answers each with a scripted value (or 0) and
// records the range asked for.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::deque<int> answers) : m_answers(std::move(answers)) {
        engine::Random::SetSource([this](int a, int b) {
            ranges.push_back({a, b});
            if (m_answers.empty()) return a;
            int r = m_answers.front();
            m_answers.pop_front();
            return r;
        });
    }
    ~ScriptedDraws() { engine::Random::SetSource(nullptr); }
    std::vector<std::pair<int, int>> ranges;

private:
    std::deque<int> m_answers;
};

// Checks the drawing procedure itself, so every board is kept as drawn.
class LevelTest : public TestGame {
protected:
    void SetUp() override {
        TestGame::SetUp();
        game::SetBoardDraw(game::BoardDraw::AsDrawn);
    }
    void UseLevels(const std::vector<Config::LevelDef>& levels) {
        Config::BinaryWriter writer;
        for (auto& l : levels) l.SavePublicData(writer);
        Utils::SingleInstance<Config::LevelDefManager>::instance()->LoadFromBytes(writer.Bytes());
    }
    void TearDown() override {
        game::SetBoardDraw(game::BoardDraw::Fair);
        TestGame::TearDown();
    }
};

TEST_F(LevelTest, AdaptiveWeightsFollowTheirSingleFloatFormula) {
    UseLevels({Level(1, 2, 1, {40, 20, 30, 10}, {1, 0, 0, 0})});
    // First cell weights 16, 4, 9, 1 (r from 0 to 30): each boundary value gives its kind.
    struct Case {
        int r;
        int type;
        bool ball;
    } first[] = {{0, 0, true},   {16, 0, true},  {17, 1, false}, {20, 1, false},
                 {21, 0, false}, {29, 0, false}, {30, -1, false}};
    for (auto& c : first) {
        ScriptedDraws draws({0, c.r});
        Main().CreateLevel(5);
        ASSERT_GE(draws.ranges.size(), 2u);
        EXPECT_EQ(draws.ranges[1], (std::pair<int, int>{0, 31})) << "first cell";
        auto& cell = *Main().hadOnes[0];
        const bool isBall = !Main().ballG.empty() && Main().ballG[0].Get() == &cell;
        EXPECT_EQ(isBall, c.ball) << "r = " << c.r;
        if (c.type == 1) {
            ASSERT_FALSE(Main().catG.empty());
            EXPECT_EQ(Main().catG[0].Get(), &cell);
        } else {
            EXPECT_EQ(cell.Type, c.type) << "r = " << c.r;
        }
    }
    // After a ball cell, the second cell is drawn with 16, 8, 18, 2 (r from 0 to 44).
    struct Second {
        int r;
        int type;
    } second[] = {{16, 0}, {17, 1}, {24, 1}, {25, 0}, {42, 0}, {43, -1}, {44, -1}};
    for (auto& c : second) {
        ScriptedDraws draws({0, 0, c.r});
        Main().CreateLevel(5);
        ASSERT_GE(draws.ranges.size(), 3u);
        EXPECT_EQ(draws.ranges[2], (std::pair<int, int>{0, 45}));
        if (c.type == 1)
            EXPECT_EQ(Main().catG.size(), 1u) << "r = " << c.r;
        else
            EXPECT_EQ(Main().hadOnes[1]->Type == -1, c.type == -1) << "r = " << c.r;
    }
}

TEST_F(LevelTest, DrawOrderPicturesThenCellsWithSkinsThenHiddenBalls) {
    UseLevels({Level(1, 2, 1, {1, 1, 0, 0}, {1, 1, 0, 0})});
    // Shares 0.5 and 0.5: cell 1 draws with weights 0, 0, 0, 0 (a ball cell), cell 2 with
    // 0, 1, 0, 0 (r 1 makes it a cat, followed by its skin draw); then the hidden ball of
    // cell 1 with the level's kind weights 1, 1, 0, 0 (r 1 is kind 1).
    ScriptedDraws draws({0, 0, 0, 1, 0, 1});
    Main().CreateLevel(7);
    using R = std::pair<int, int>;
    const std::vector<R> expected = {R{0, static_cast<int>(Main().Ball_1.size())},
                                     R{0, static_cast<int>(Main().Ball_2.size())},
                                     R{0, 1},
                                     R{0, 2},
                                     R{0, static_cast<int>(Main().catsName.size())},
                                     R{0, 3}};
    EXPECT_EQ(draws.ranges, expected);
    ASSERT_EQ(Main().catG.size(), 1u);
    EXPECT_EQ(Main().catG[0]->TypeNum, 1);
    EXPECT_EQ(Main().catG[0]->needNumtext->text, "1");
    EXPECT_EQ(Main().hadOnes[0]->TypeNum, 0) << "hidden balls leave again";
    EXPECT_EQ(Main().hadOnes[0]->outNum, 0);
}

// A cat whose need came out 0 is a slot that keeps the bonus hidden special balls gave it; the
// board shows it, so a plan exact for the board as shown is exact as played.
TEST_F(LevelTest, HiddenBonusesShowOnTheirSlots) {
    UseLevels({Level(31, 5, 6, {45, 25, 25, 5}, {50, 25, 15, 10})});
    engine::Random::Seed(4);  // as `--seed 4` leaves the generator for the first build
    Main().CreateLevel(31);
    game::OneC& bonus = *(*Main().DicOnesM[3])[1]->GetComponent<game::OneC>();
    game::OneC& cat = *(*Main().DicOnesM[2])[1]->GetComponent<game::OneC>();
    ASSERT_EQ(bonus.Kind(), game::CellKind::Slot);
    ASSERT_EQ(cat.Kind(), game::CellKind::Cat);
    EXPECT_EQ(cat.TypeNum, 2);
    EXPECT_EQ(bonus.addNum, 1);
    EXPECT_TRUE(bonus.addNumObj->ActiveSelf());
    EXPECT_EQ(bonus.addNumText->text, "+1");
    for (auto& cell : Main().hadOnes)
        EXPECT_EQ(cell->addNumObj->ActiveSelf(), cell->Kind() == game::CellKind::Slot && cell->addNum > 0)
            << cell->Onex << "," << cell->Oney;

    // Kind 2 there is worth 3, as the badge says: the cat next to it is over.
    for (auto& child : Main().shootPos->Children())
        if (child->GetComponent<game::BallPos>()->Posnum == 2) Main().changeChoice(child.get());
    Main().addBall(1, 3);
    EXPECT_FALSE(bonus.addNumObj->ActiveSelf()) << "a held ball shows its value instead";
    EXPECT_EQ(bonus.outNumText->text, "3");
    EXPECT_TRUE(Main().isLose);
}

TEST_F(LevelTest, ZeroCellWeightsMakeEveryCellABallCell) {
    UseLevels({Level(1, 3, 3, {0, 0, 0, 0}, {1, 0, 0, 0})});
    Main().CreateLevel(1);
    EXPECT_EQ(Main().ballG.size(), 9u);
    EXPECT_TRUE(Main().catG.empty());
}

TEST_F(LevelTest, OnlyTheSpecialKindGivesOneChosenSlot) {
    UseLevels({Level(1, 2, 2, {1, 1, 1, 0}, {0, 0, 0, 5})});
    Main().CreateLevel(1);
    ASSERT_EQ(Main().shootPos->ChildCount(), 1u);
    auto* slot = Main().shootPos->Child(0)->GetComponent<game::BallPos>();
    EXPECT_EQ(slot->Posnum, 20);
    EXPECT_TRUE(Main().nowChoice);
    EXPECT_EQ(Main().nowChoiceObj.Get(), slot->GetObject());
}

TEST_F(LevelTest, TheGuideOpensOnLevelOneOnly) {
    Main().CreateLevel(1);
    EXPECT_TRUE(Main().UI_guide->ActiveSelf());
    EXPECT_FALSE(Main().UI_guide_btn->ActiveSelf());
    Main().btn_close_Guide();
    Main().guide_showBtn();
    Main().CreateLevel(1);
    EXPECT_FALSE(Main().UI_guide_btn->ActiveSelf()) << "each build hides the close button again";
    Main().btn_close_Guide();
    Main().CreateLevel(2);
    EXPECT_FALSE(Main().UI_guide->ActiveSelf());
}

TEST_F(LevelTest, BoardsScaleByTheirLargerSideAndShowOnlyTheirRows) {
    UseLevels({Level(1, 3, 5, {1, 1, 1, 0}, {1, 0, 0, 0})});
    Main().CreateLevel(1);
    EXPECT_FLOAT_EQ(Main().UI_gamePosScale->localScale.x, Main().gameScale[5]);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(Main().oneHeng[r]->ActiveSelf(), r <= 5) << r;
    EXPECT_EQ(Main().hadOnes.size(), 15u);
    EXPECT_EQ(Main().oneHeng[1]->ChildCount(), 3u);
    // A rebuild leaves no cells of the old board behind.
    Main().CreateLevel(1);
    Eng().Tick(0);
    EXPECT_EQ(Main().oneHeng[1]->ChildCount(), 3u);
}

TEST_F(LevelTest, LevelsPastTheLastRecordPlayOnWithIt) {
    UseLevels({Level(1, 2, 2, {1, 1, 1, 0}, {1, 0, 0, 0}), Level(2, 4, 3, {1, 1, 1, 0}, {1, 1, 0, 0})});
    Main().LevelId = 3;
    Main().btn_main_start();
    EXPECT_EQ(Main().theC->id, 2);
    EXPECT_EQ(Main().text_levelid->text, "3");
    EXPECT_EQ(Main().hadOnes.size(), 12u);
}

TEST_F(LevelTest, LevelNumbersOutsideTheTableTakeItsNearestEnd) {
    // Stored out of order, so neither end is simply the first or last record read.
    UseLevels({Level(5, 2, 1, {1, 0, 0, 0}, {1, 0, 0, 0}), Level(3, 2, 1, {1, 0, 0, 0}, {1, 0, 0, 0}),
               Level(9, 2, 1, {1, 0, 0, 0}, {1, 0, 0, 0})});
    struct Case {
        int levelid;
        int record;
    } cases[] = {{3, 3}, {5, 5}, {9, 9}, {10, 9}, {1000, 9}, {2, 3}, {0, 3}, {-4, 3}};
    for (const Case& c : cases) {
        const auto record = Main().levelRecord(c.levelid);
        ASSERT_NE(record, nullptr) << c.levelid;
        EXPECT_EQ(record->id, c.record) << "level " << c.levelid;
    }
}

}  // namespace

namespace {
// The value labels of the ball cells hold the hidden balls' values: around every cat they add up
// to its need, on boards with special balls too.
TEST_F(LevelTest, HiddenBallLabelsHoldTheValuesThatMakeTheNeeds) {
    UseLevels({Level(31, 5, 6, {45, 25, 25, 5}, {50, 25, 15, 10})});
    int cats = 0;
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        engine::Random::Seed(seed);
        Main().CreateLevel(31);
        for (auto& cat : Main().catG) {
            if (cat->Kind() != game::CellKind::Cat) continue;
            int labelled = 0;
            for (game::OneC* slot : Main().backNearByOneC(0, cat->Onex, cat->Oney))
                if (std::find(Main().ballG.begin(), Main().ballG.end(), slot) != Main().ballG.end())
                    labelled += std::stoi(slot->outNumText->text);
            EXPECT_EQ(labelled, cat->TypeNum) << "seed " << seed << " cat " << cat->Onex << "," << cat->Oney;
            ++cats;
        }
    }
    EXPECT_GT(cats, 0);
}
}  // namespace
