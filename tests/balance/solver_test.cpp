// The balance tool's solver on boards drawn by hand: plain kinds, bonuses, special balls (that
// win what plain kinds cannot, that give a plan company, and that are never counted when they
// raise nothing), parts solved apart, and a bonus the board does not show.

#include "solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/hand_board.h"
#include "board.h"
#include "game/board.h"

namespace {

using balance_test::Make;
using game::PuzzleBoard;

TEST(Solver, CountsPlansAndTheFewestDrops) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<int> needs, kinds;
        bool winnable, unique;
        int fewest;
    } cases[] = {
        {{"SCS"}, {2}, {1}, true, true, 2},                   // both slots take a 1
        {{"SCS"}, {2}, {1, 2}, true, false, 1},               // 2 left, 2 right, or 1 and 1
        {{"SCS"}, {3}, {1}, false, false, 0},                 // two slots of 1 reach 2 at most
        {{"C+"}, {3}, {1, 2}, true, true, 1},                 // the bonus makes a 2 worth 3
        {{"C+"}, {1}, {1, 2}, false, false, 0},               // anything there is worth 2 or more
        {{"CSC", "HSH"}, {1, 1}, {1}, true, false, 1},        // either slot between the cats serves both
        {{"CSC", "SHS"}, {1, 1}, {1}, true, false, 1},        // the shared slot, or one under each cat
        {{"CSC", "HHH"}, {1, 2}, {1}, false, false, 0},       // their one slot cannot be 1 and 2
        {{"CS", "HH", "CS"}, {1, 2}, {1, 2}, true, true, 2},  // two parts, each with one plan
    };
    for (const Case& c : cases) {
        const balance::Facts f = balance::Solve(Make(c.rows, c.needs, c.kinds));
        SCOPED_TRACE(c.rows[0] + " needs " + std::to_string(c.needs[0]));
        EXPECT_EQ(f.winnable, c.winnable);
        EXPECT_EQ(f.unique, c.unique);
        if (c.winnable) {
            EXPECT_EQ(f.fewestDrops, c.fewest);
        }
        EXPECT_FALSE(f.capped);
    }
}

TEST(Solver, SpecialBallsWinGiveCompanyAndNeverCountWhenTheyRaiseNothing) {
    // A 1 next to the cat and a special ball beyond it: 2, which kind 1 alone cannot make.
    const PuzzleBoard only = Make({"CSS"}, {2}, {1, 20});
    EXPECT_TRUE(balance::Solve(only).winnable);
    EXPECT_FALSE(balance::Solve(Make({"CSS"}, {2}, {1})).winnable);
    const auto plan = balance::WinningPlan(only);
    EXPECT_EQ(plan, (std::vector<std::pair<int, int>>{{1, 1}, {2, 20}}));

    // A 2 or a 1 raised by a special ball: two plans.
    EXPECT_FALSE(balance::Solve(Make({"CSS"}, {2}, {1, 2, 20})).unique);
    // A special ball next to an empty slot changes nothing and is no second plan.
    const balance::Facts one = balance::Solve(Make({"CSS"}, {1}, {1, 20}));
    EXPECT_TRUE(one.unique);
    EXPECT_EQ(one.fewestDrops, 1);
}

TEST(Solver, APlanForABoardAsShownCanPutABallOnAHiddenBonus) {
    // As played the slot beside the cat is worth one more than the board shows.
    PuzzleBoard played = Make({"C+S"}, {1}, {1});
    PuzzleBoard shown = played;
    shown.bonus.assign(shown.bonus.size(), 0);
    EXPECT_TRUE(balance::WinsWith(shown, 1, 1)) << "exact as shown";
    EXPECT_FALSE(balance::WinsWith(played, 1, 1)) << "over as played";
    EXPECT_FALSE(balance::WinsWith(shown, 1, 2)) << "no plan drops a 2 there";
    EXPECT_FALSE(balance::WinsWith(shown, 0, 1)) << "a cat takes no ball";
}

// The solver's plans played drop by drop on the game's own board: never over on the way, won at
// the end, so the tool and the game count by one rule.
TEST(Solver, ItsPlansWinTheGamesBoard) {
    const PuzzleBoard boards[] = {Make({"CSS"}, {2}, {1, 20}), Make({"C+S"}, {2}, {1}),
                                  Make({"SCS", "S+S", "CSC"}, {4, 2, 3}, {1, 2, 3, 20}),
                                  Make({"CSSC", "SHSS"}, {3, 4}, {1, 2, 20})};
    for (const PuzzleBoard& puzzle : boards) {
        const auto plan = balance::WinningPlan(puzzle);
        ASSERT_FALSE(plan.empty());
        game::Board board(puzzle);
        game::Evaluation e;
        for (auto [cell, kind] : plan) {
            board.Drop(board.At(cell % puzzle.heng + 1, cell / puzzle.heng + 1), kind);
            e = board.Evaluate();
            ASSERT_NE(e.outcome, game::Outcome::Lost);
        }
        EXPECT_EQ(e.outcome, game::Outcome::Won);
    }
}

}  // namespace
