// The deduction models of a player, the hint built on them and the fairness filter of the draw:
// hand-drawn boards that each model finishes and the one before it cannot, and the shipped
// table's boards, on which no model ever rules out the hidden balls, every hinted drop is one of
// them, and the filter keeps what the generator promises (the needs, one board per seed, the
// boards as first drawn cell for cell when asked).

#include "game/deduction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "balance/hand_board.h"
#include "balance/shipped_levels.h"
#include "engine/core/random.h"
#include "game/board_rules.h"
#include "game/fair_draw.h"
#include "game/fair_play.h"
#include "study.h"

namespace {

using balance_test::Make;
using balance_test::Shipped;
using game::Reasoning;

// Draws as the game does with the given switch, and puts the switch back.
game::FairDraw Draw(const Config::LevelDef& level, unsigned seed, game::BoardDraw how) {
    game::SetBoardDraw(how);
    game::FairDraw d = balance::DrawAsTheGame(level, seed, 0);
    game::SetBoardDraw(game::BoardDraw::Fair);
    return d;
}

// The option of the hidden solution at a cell: its plain ball, or staying empty.
unsigned HiddenOption(const game::DrawnCell& c) {
    return c.ballCell && c.hiddenKind != game::kSpecialKind ? 1u << c.hiddenKind : game::kStaysEmpty;
}

TEST(Deduction, EachModelIsFairWhereTheOneBeforeItCanLose) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<int> needs, kinds;
        Reasoning needed;
        bool oneCatFirstGuessLoses;
    } cases[] = {
        {"both slots take a 1", {"SCS"}, {2}, {1}, Reasoning::OneCat, false},
        {"either slot wins: a free choice, no guess", {"SCS"}, {1}, {1}, Reasoning::OneCat, false},
        // The left cat's two slots are inside the right one's three, so the third holds the
        // difference, 1; one cat at a time, a 2 there looks possible and loses.
        {"the subset rule", {"CSC", "HSS"}, {2, 3}, {1, 2}, Reasoning::Subset, true},
        {"no win at all", {"CSC", "HHH"}, {1, 2}, {1}, Reasoning::None, false},
        // Level 2, seed 8002088, as a filter that followed one known win kept it: dropping at
        // (1,3) keeps a win, after which one cat at a time still allows (2,2), which loses.
        {"a safe choice leads to one that can lose",
         {"CSSC", "SSCC", "SCSS"},
         {2, 1, 4, 3, 3},
         {1},
         Reasoning::Subset,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const game::PuzzleBoard board = Make(c.rows, c.needs, c.kinds);
        EXPECT_EQ(game::NeededReasoning(board), c.needed);
        EXPECT_EQ(game::PlayFair(board, Reasoning::OneCat).firstGuessLoses, c.oneCatFirstGuessLoses);
        // The models nest: what one is fair to, the stronger ones are too.
        for (Reasoning how : {Reasoning::OneCat, Reasoning::Subset, Reasoning::WhatIf})
            EXPECT_EQ(game::PlayFair(board, how).fair,
                      c.needed != Reasoning::None && static_cast<int>(how) >= static_cast<int>(c.needed));
    }
    // What the subset rule settles: the right cat's own slot holds a 1.
    const game::Deduction d = game::Deduce(Make({"CSC", "HSS"}, {2, 3}, {1, 2}), {}, Reasoning::Subset);
    EXPECT_EQ(d.options[5], 1u << 1);
    EXPECT_FALSE(d.Finished()) << "the left cat's 2 can still be 1 and 1, or 2 on either side";
    EXPECT_TRUE(game::Deduce(Make({"CSC", "HHH"}, {1, 2}, {1}), {}, Reasoning::OneCat).contradiction);
}

TEST(Deduction, FillingEverySlotWithOneKind) {
    struct Case {
        std::vector<std::string> rows;
        std::vector<int> needs, kinds;
        bool wins;
    } cases[] = {
        {{"SCS"}, {2}, {1}, true},      // kind 1 everywhere
        {{"SCS"}, {4}, {1, 2}, true},   // kind 2 everywhere
        {{"SCS"}, {3}, {1, 2}, false},  // needs one of each
        {{"SCSC"}, {2, 1}, {1}, true},  // the shared slot counts for both
        {{"C+S"}, {3}, {1, 2}, true},   // the bonus slot makes a 2 worth 3
        {{"C+S"}, {1}, {1, 2}, false},  // and a 1 worth 2
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::FillWins(Make(c.rows, c.needs, c.kinds)), c.wins)
            << c.rows[0] << " needs " << c.needs[0];
}

// Every level's boards as drawn (the hardest for the models), a few seeds each.
TEST(Deduction, NoModelRulesOutTheHiddenBalls) {
    int fair[3] = {};
    for (const Config::LevelDef& level : Shipped())
        for (unsigned seed = 1; seed <= 8; ++seed) {
            const game::DrawnBoard drawn = Draw(level, seed, game::BoardDraw::AsDrawn).board;
            const game::PuzzleBoard shown = balance::ShownBoard(drawn, game::OfferedKinds(level), 0);
            for (Reasoning how : {Reasoning::OneCat, Reasoning::Subset, Reasoning::WhatIf}) {
                const game::Deduction d = game::Deduce(shown, {}, how);
                ASSERT_FALSE(d.contradiction) << "level " << level.id << " seed " << seed;
                for (std::size_t cell = 0; cell < d.options.size(); ++cell) {
                    if (d.options[cell]) {
                        ASSERT_TRUE(d.options[cell] & HiddenOption(drawn.cells[cell]))
                            << "level " << level.id << " seed " << seed << " cell " << cell;
                    }
                }
                fair[static_cast<int>(how) - 1] += game::PlayFair(shown, how).fair;
            }
        }
    // Each model is fair to boards the one before it is not.
    EXPECT_LT(fair[0], fair[1]);
    EXPECT_LT(fair[1], fair[2]);
}

// A player who asks for a hint after every drop: each hinted drop is a ball of the hidden
// solution (so the board stays winnable), each slot hinted empty holds none of it.
TEST(Hint, EveryHintedDropKeepsTheBoardWinnable) {
    int boards = 0, drops = 0;
    for (const Config::LevelDef& level : Shipped())
        for (unsigned seed = 1; seed <= 36; ++seed) {
            const game::BoardDraw how = seed % 2 ? game::BoardDraw::AsDrawn : game::BoardDraw::Fair;
            const game::DrawnBoard drawn = Draw(level, seed, how).board;
            const game::PuzzleBoard shown = balance::ShownBoard(drawn, game::OfferedKinds(level), 0);
            std::vector<int> held(static_cast<std::size_t>(shown.Cells()), game::kNoBall);
            ++boards;
            while (const auto hint = game::ForcedStep(shown, held)) {
                const game::DrawnCell& hidden = drawn.cells[static_cast<std::size_t>(hint->cell)];
                const std::string where = "level " + std::to_string(level.id) + " seed " +
                                          std::to_string(seed) + " cell " + std::to_string(hint->cell);
                ASSERT_EQ(held[static_cast<std::size_t>(hint->cell)], game::kNoBall) << where;
                ASSERT_EQ(HiddenOption(hidden), hint->kind ? 1u << hint->kind : game::kStaysEmpty) << where;
                // A slot known to stay empty counts as one holding nothing.
                held[static_cast<std::size_t>(hint->cell)] =
                    hint->kind
                        ? game::BallValue(hint->kind, shown.bonus[static_cast<std::size_t>(hint->cell)], 0)
                        : 0;
                drops += hint->kind != 0;
            }
        }
    EXPECT_GE(boards, 2000);  // 60 levels x 36 seeds
    EXPECT_GT(drops, boards * 5);
}

// The generator's promises hold through the filter: the hidden balls set every need, a seed
// gives one board, a board the filter keeps meets the rule, and with the switch the
// boards as first drawn come out cell for cell.
TEST(FairDraw, KeepsTheGeneratorsPromises) {
    std::uint64_t fingerprint = 1469598103934665603ull;  // FNV-1a over every cell of the boards as drawn
    auto mix = [&](int v) {
        fingerprint ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(v));
        fingerprint *= 1099511628211ull;
    };
    int redrawn = 0;
    for (const Config::LevelDef& level : Shipped())
        for (unsigned seed = 1; seed <= 10; ++seed) {
            const std::string where = "level " + std::to_string(level.id) + " seed " + std::to_string(seed);
            const game::FairDraw asDrawn = Draw(level, seed, game::BoardDraw::AsDrawn);
            engine::Random::Seed(seed);
            for (std::size_t i = 0; i < game::OfferedKinds(level).size(); ++i) engine::Random::Range(0, 1);
            const game::DrawnBoard plain = game::DrawBoard(level, 1, 0);
            ASSERT_EQ(asDrawn.draws, 1);
            for (std::size_t c = 0; c < plain.cells.size(); ++c) {
                const game::DrawnCell &a = asDrawn.board.cells[c], &b = plain.cells[c];
                ASSERT_TRUE(a.type == b.type && a.need == b.need && a.addNum == b.addNum &&
                            a.hiddenKind == b.hiddenKind && a.skin == b.skin)
                    << where;
                for (int v : {static_cast<int>(a.type), a.need, a.addNum, a.hiddenKind, a.skin}) mix(v);
            }

            const game::FairDraw fair = Draw(level, seed, game::BoardDraw::Fair);
            if (seed <= 2) {
                const game::FairDraw again = Draw(level, seed, game::BoardDraw::Fair);
                EXPECT_EQ(fair.draws, again.draws) << where;
                for (std::size_t c = 0; c < fair.board.cells.size(); ++c)
                    ASSERT_EQ(fair.board.cells[c].need, again.board.cells[c].need) << where;
            }
            if (!fair.kept && level.deduction) {
                EXPECT_TRUE(game::MeetsRule(fair.board, level, 0, static_cast<Reasoning>(level.deduction)))
                    << where;
            }
            redrawn += fair.draws > 1;
            const game::DrawnBoard& b = fair.board;
            for (int i : b.catG) {
                const int need =
                    game::SumAround(b.heng, b.shu, i % b.heng + 1, i / b.heng + 1, [&](int x, int y) {
                        const game::DrawnCell& around = b.At(x, y);
                        return around.ballCell && game::IsPlainKind(around.hiddenKind)
                                   ? game::BallValue(around.hiddenKind, around.addNum, 0)
                                   : 0;
                    });
                ASSERT_EQ(b.cells[static_cast<std::size_t>(i)].need, need) << where;
            }
        }
    EXPECT_GT(redrawn, 0);
    // What the generator draws on these levels and seeds, taken by building its draw from the
    // sources before the filter explored every line (the generator's own code unchanged since).
    EXPECT_EQ(fingerprint, 7519051196230221849ull) << "fingerprint of the boards as drawn";
}

}  // namespace
