// The board in play on its own cells, with no scene: the drop rule and the evaluation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board.h"
#include "game/deduction.h"

namespace {

using game::Board;
using game::BoardCell;
using game::CatCount;
using game::CellKind;
using game::Outcome;

// Rows of 'C' (cat), 'S' (slot), 'H' (hole); the cats' needs in reading order.
void Lay(Board& board, const std::vector<std::string>& rows, const std::vector<int>& needs) {
    // The width comes from the first row, so the rows must be equally long.
    board.Reset(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    std::size_t next = 0;
    for (int y = 1; y <= board.Shu(); ++y)
        for (int x = 1; x <= board.Heng(); ++x) {
            BoardCell& cell = board.At(x, y);
            // At counts from 1 and the strings from 0, so cell (1, 1) is the first letter of the
            // first row.
            const char c = rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)];
            cell.SetKind(c == 'C' ? CellKind::Cat : c == 'H' ? CellKind::Hole : CellKind::Slot);
            // at() throws when there are fewer needs than cats, so a wrongly written board stops
            // the test.
            if (c == 'C') cell.TypeNum = needs.at(next++);
        }
}

TEST(BoardModel, APlainBallCountsItsKindPlusBonusTimesTheMultiplier) {
    Board board;
    Lay(board, {"SS"}, {});
    // Set by hand here, so the sum can be tested without a special ball to raise the slot.
    board.At(2, 1).addNum = 2;
    board.At(2, 1).DNum = 1;
    EXPECT_TRUE(board.Drop(board.At(1, 1), 3).raised.empty());
    EXPECT_EQ(board.At(1, 1).outNum, 3);
    EXPECT_TRUE(board.At(1, 1).ishadball);
    board.Drop(board.At(2, 1), 2);
    // Kind 2 plus a bonus of 2 is 4, and a DNum of 1 doubles it to 8. The slot beside it, left as
    // it was laid, shows its kind, 3.
    EXPECT_EQ(board.At(2, 1).outNum, (2 + 2) * 2);
}

// The special ball goes into (2, 1), whose neighbours, diagonals included, are slots at (1, 1),
// (2, 2) and (3, 2), a cat at (3, 1) and a hole at (1, 2). Only the three slots may be raised.
TEST(BoardModel, ASpecialBallRaisesOnlyTheSlotsAroundItAndCountsNothing) {
    Board board;
    Lay(board, {"SSC", "HSS"}, {9});
    board.Drop(board.At(1, 1), 1);
    const std::vector<BoardCell*> raised = board.Drop(board.At(2, 1), game::kSpecialKind).raised;
    std::vector<std::pair<int, int>> at;
    for (const BoardCell* cell : raised) at.push_back({cell->Onex, cell->Oney});
    // The order is compared too: raised cells come back in reading order, row by row.
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 2}}));
    EXPECT_EQ(board.At(1, 1).outNum, 2) << "a held ball shows its raised value at once";
    EXPECT_EQ(board.At(2, 2).addNum, 1);
    EXPECT_EQ(board.At(3, 1).addNum, 0) << "cats are not raised by a drop";
    EXPECT_EQ(board.At(1, 2).addNum, 0) << "nor holes";
    EXPECT_EQ(board.At(2, 1).outNum, 0);
    EXPECT_TRUE(board.At(2, 1).ishadball);
    board.Drop(board.At(2, 2), 2);
    // The bonus waits in an empty slot for the ball that comes later: 2 plus 1 is 3.
    EXPECT_EQ(board.At(2, 2).outNum, 3);
}

TEST(BoardModel, EachDropIsJudgedOverExactOrShortAndTheBoardWonLostOrGoingOn) {
    // A cat counts the balls in the slots around it, diagonals included. In the case where the
    // loss wins, (3, 2) makes the right cat exact at 1; then (2, 1) touches both, making the left
    // cat exact at 1 and the right one over at 2. The board is lost, yet newlyExact is true.
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<int> needs;
        std::vector<std::pair<int, int>> drops;  // kind 1 into (x, y)
        Outcome outcome;
        bool newlyExact;
        std::vector<CatCount> cats;
    } cases[] = {
        {"short", {"SCS"}, {2}, {{1, 1}}, Outcome::Going, false, {CatCount::Short}},
        {"exact", {"SCS"}, {2}, {{1, 1}, {3, 1}}, Outcome::Won, true, {CatCount::Exact}},
        {"over", {"SCS"}, {1}, {{1, 1}, {3, 1}}, Outcome::Lost, false, {CatCount::Over}},
        {"a loss wins over the last cat it satisfies",
         {"CSC", "SSS"},
         {1, 1},
         {{3, 2}, {2, 1}},
         Outcome::Lost,
         true,
         {CatCount::Exact, CatCount::Over}},
        {"one cat exact, one short",
         {"CSSC"},
         {1, 2},
         {{2, 1}},
         Outcome::Going,
         true,
         {CatCount::Exact, CatCount::Short}},
        {"no cat: the first drop wins", {"SH"}, {}, {{1, 1}}, Outcome::Won, false, {}},
        {"a drop that touches no cat", {"CSS"}, {1}, {{3, 1}}, Outcome::Going, false, {CatCount::Short}},
    };
    for (const Case& c : cases) {
        Board board;
        Lay(board, c.rows, c.needs);
        game::Evaluation e;
        for (auto [x, y] : c.drops) {
            board.Drop(board.At(x, y), 1);
            // Evaluated after each drop, but only the last result is kept, so outcome and
            // newlyExact speak of the final drop.
            e = board.Evaluate();
        }
        EXPECT_EQ(e.outcome, c.outcome) << c.what;
        EXPECT_EQ(e.newlyExact, c.newlyExact) << c.what;
        // Collected in reading order, the same order in which a case lists its needs and expected
        // counts.
        std::vector<CatCount> cats;
        for (int y = 1; y <= board.Shu(); ++y)
            for (int x = 1; x <= board.Heng(); ++x)
                if (board.At(x, y).Kind() == CellKind::Cat) cats.push_back(board.At(x, y).Count());
        EXPECT_EQ(cats, c.cats) << c.what;
    }
}

TEST(BoardModel, ACatExactBeforeTheDropIsNotNewlyExact) {
    Board board;
    Lay(board, {"SCS"}, {1});
    board.Drop(board.At(1, 1), 1);
    EXPECT_TRUE(board.Evaluate().newlyExact);
    // A special ball adds nothing to a cat's count, so the cat stays exact at 1: the board still
    // reads as won, but this drop did not bring that about.
    board.Drop(board.At(3, 1), game::kSpecialKind);
    const game::Evaluation again = board.Evaluate();
    EXPECT_EQ(again.outcome, Outcome::Won);
    EXPECT_FALSE(again.newlyExact);
}

TEST(BoardModel, AReasonerSeesTheBoardAsItStandsAndPlaysItByTheSameRules) {
    Board board;
    Lay(board, {"SCH"}, {3});
    board.At(1, 1).addNum = 1;
    // Taken before the drop below, so it describes the slot as empty and keeps doing so after the
    // board has moved on.
    const game::PuzzleBoard before = board.Puzzle({1, 2, game::kSpecialKind});
    EXPECT_EQ(before.type, (std::vector<CellKind>{CellKind::Slot, CellKind::Cat, CellKind::Hole}));
    // The lists are flat, one entry per cell in reading order, with 0 as the need of a cell that
    // is no cat.
    EXPECT_EQ(before.need, (std::vector<int>{0, 3, 0}));
    EXPECT_EQ(before.bonus, (std::vector<int>{1, 0, 0}));
    // The special kind is taken out of the list of kinds and reported as a flag of its own.
    EXPECT_EQ(before.plainKinds, (std::vector<int>{1, 2}));
    EXPECT_TRUE(before.special);
    // Cats and holes read as kNoBall just as an empty slot does, so the list alone does not tell
    // them apart.
    EXPECT_EQ(board.Held(), (std::vector<int>{game::kNoBall, game::kNoBall, game::kNoBall}));
    board.Drop(board.At(1, 1), 2);
    // Held gives the value a ball counts for, not its kind: kind 2 in a slot raised by 1 is 3.
    EXPECT_EQ(board.Held(), (std::vector<int>{3, game::kNoBall, game::kNoBall}));

    // The board a reasoner describes plays as the game plays it: kind 2 fills it exactly.
    Board replay(before);
    replay.Drop(replay.At(1, 1), 2);
    // The bonus of 1 has to survive the trip through the description: 2 plus 1 meets the cat's
    // need of 3, where 2 alone would fall short.
    EXPECT_EQ(replay.Evaluate().outcome, Outcome::Won);
    // The solver must reach the same verdict from the description alone, without a ball being
    // dropped.
    EXPECT_TRUE(game::FillWins(before));
}

}  // namespace

namespace {

// Every number of every cell, so a comparison sees any change a drop or a take-back makes.
std::vector<std::vector<int>> Numbers(const Board& board) {
    std::vector<std::vector<int>> out;
    for (int y = 1; y <= board.Shu(); ++y)
        for (int x = 1; x <= board.Heng(); ++x) {
            const BoardCell& c = board.At(x, y);
            // A field added to the cell must be added here as well, or the tests below will not
            // notice a refused drop or a take-back that gets it wrong.
            out.push_back({c.Type, c.TypeNum, c.hadNum, c.ishadball, c.addNum, c.DNum, c.outNum});
        }
    return out;
}

TEST(BoardModel, ADropTheRulesForbidIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        int x, y, kind;
        game::DropResult result;
    } cases[] = {
        {"into a cat", 2, 1, 1, game::DropResult::NotASlot},
        {"into a hole", 3, 1, 1, game::DropResult::NotASlot},
        {"into a full slot", 1, 1, 2, game::DropResult::Full},
        {"a kind the picker does not offer", 1, 2, 3, game::DropResult::NotOffered},
        {"a kind that is none", 1, 2, 7, game::DropResult::NotOffered},
        {"the special kind, not offered", 1, 2, game::kSpecialKind, game::DropResult::NotOffered},
    };
    for (const Case& c : cases) {
        Board board;
        Lay(board, {"SCH", "SSS"}, {4});
        // Limits the picker to kinds 1 and 2. The boards above skip this call and accept the other
        // kinds as well, so without it the three NotOffered cases would not be refused.
        board.Offer({1, 2});
        ASSERT_TRUE(board.Drop(board.At(1, 1), 1).Dropped());
        // Settles the cat's count at 1 of 4 before the snapshot, so a difference found later can
        // only come from the refused drop.
        board.Evaluate();
        const auto before = Numbers(board);
        const game::DropOutcome refused = board.Drop(board.At(c.x, c.y), c.kind);
        EXPECT_EQ(refused.result, c.result) << c.what;
        EXPECT_TRUE(refused.raised.empty()) << c.what;
        EXPECT_EQ(Numbers(board), before) << c.what;
        // A refused drop must leave nothing behind to take back, or this would undo the refusal in
        // place of the ball at (1, 1).
        EXPECT_EQ(board.TakeBack().size(), 1u) << c.what << ": only the one real drop is taken back";
    }
}

// A take-back after each kind of drop returns the board exactly as it was before it.
TEST(BoardModel, ATakeBackUndoesTheLastDropExactly) {
    // The cat at (2, 1) needs 3 and touches every slot. The special ball lifts the 1 held at (1,
    // 2) to 2 and gives the empty (2, 2) a bonus, so the count is 2 and play goes on. With a 2
    // already at (1, 1), another 1 makes 3 and wins, while another 2 makes 4 and loses.
    struct Case {
        const char* what;
        std::vector<std::pair<std::pair<int, int>, int>> before;  // drops that stay
        std::pair<int, int> at;
        int kind;
        Outcome outcomeOfDrop;
    } cases[] = {
        {"a plain ball", {}, {1, 1}, 1, Outcome::Going},
        {"a special ball, raising a held ball and an empty slot",
         {{{1, 2}, 1}},
         {1, 1},
         game::kSpecialKind,
         Outcome::Going},
        {"the drop that wins", {{{1, 1}, 2}}, {3, 2}, 1, Outcome::Won},
        {"the drop that loses", {{{1, 1}, 2}}, {1, 2}, 2, Outcome::Lost},
    };
    for (const Case& c : cases) {
        Board board;
        Lay(board, {"SCH", "SSS"}, {3});
        board.At(2, 2).DNum = 0;
        for (auto& [at, kind] : c.before) board.Drop(board.At(at.first, at.second), kind);
        // Counts are brought up to date before the snapshot, because the take-back is expected to
        // restore them as well as the balls.
        board.Evaluate();
        const auto before = Numbers(board);
        ASSERT_TRUE(board.Drop(board.At(c.at.first, c.at.second), c.kind).Dropped()) << c.what;
        EXPECT_EQ(board.Evaluate().outcome, c.outcomeOfDrop) << c.what;
        // Copied after the drop and its evaluation, so it carries both the finished numbers and
        // the drop that can still be taken back.
        const Board copy = board;
        EXPECT_FALSE(board.TakeBack().empty()) << c.what;
        EXPECT_EQ(Numbers(board), before) << c.what;
        // Even after a winning or losing drop the verdict must go back to undecided, so it cannot
        // stick to the board.
        EXPECT_EQ(board.Evaluate().outcome, Outcome::Going) << c.what << ": the board plays on";

        // A copy holds its own cells: taking back on it leaves the original alone, and it plays on.
        Board again = copy;
        EXPECT_FALSE(again.TakeBack().empty());
        EXPECT_EQ(Numbers(again), before) << c.what;
        EXPECT_TRUE(again.Drop(again.At(c.at.first, c.at.second), c.kind).Dropped()) << c.what;
        again.Evaluate();
        // Playing the same drop again must lead to the same numbers. It also shows that the copy
        // was left alone, since its cells still hold the drop that was taken back on the other
        // board.
        EXPECT_EQ(Numbers(copy), Numbers(again)) << c.what;
    }
    Board empty;
    Lay(empty, {"SC"}, {1});
    // With no drop made, the answer is an empty list and not a failure.
    EXPECT_TRUE(empty.TakeBack().empty()) << "nothing to take back";
}

}  // namespace
