// Fair on every line of play, checked from outside the filter: a player of the level's own model
// who only ever makes drops that keep a win takes every such drop in turn, deducing with the
// hint's own entry (Deduce on the balls held) and asking the balance tool's solver whether a drop
// keeps a win. On the boards the game draws, no stall on any line may offer a drop that loses.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "balance/hand_board.h"
#include "balance/shipped_levels.h"
#include "game/board_rules.h"
#include "game/deduction.h"
#include "solver.h"
#include "study.h"

namespace {

using game::Reasoning;

// What each cell holds: the value its ball counts, 0 for a slot known to stay empty, or none.
using Held = std::vector<int>;

struct Loss {
    Held before;
    int cell = 0, kind = 0;
};

// Positions one board may reach; the filter's own budget is well below it.
constexpr int kMostVisits = 50'000;

class EveryLine {
public:
    EveryLine(const game::PuzzleBoard& board, Reasoning how) : m_board(board), m_how(how) {}

    std::optional<Loss> FirstLoss() {
        Visit(Held(static_cast<std::size_t>(m_board.Cells()), game::kNoBall));
        return m_loss;
    }
    bool OverBudget() const { return m_visits > kMostVisits; }

private:
    int Value(int cell, int kind) const { return game::BallValue(kind, m_board.bonus[cell], m_board.dnum); }

    // The board still to play: held slots turn to holes, their values taken off the cats' needs.
    game::PuzzleBoard Rest(const Held& held) const {
        game::PuzzleBoard rest = m_board;
        rest.special = false;  // the models plan with plain balls
        for (int c = 0; c < rest.Cells(); ++c) {
            if (held[c] == game::kNoBall) continue;
            rest.type[c] = balance::CellKind::Hole;
            game::ForEachNeighbour(rest.heng, rest.shu, c % rest.heng + 1, c / rest.heng + 1,
                                   [&](int x, int y) {
                                       const int o = (y - 1) * rest.heng + (x - 1);
                                       if (rest.type[o] == balance::CellKind::Cat) rest.need[o] -= held[c];
                                   });
        }
        return rest;
    }

    bool KeepsAWin(const Held& held, int cell, int kind) const {
        const game::PuzzleBoard rest = Rest(held);
        for (int c = 0; c < rest.Cells(); ++c)
            if (rest.type[c] == balance::CellKind::Cat && rest.need[c] < 0) return false;
        return balance::WinsWith(rest, cell, kind);
    }

    // The cats around a cell, by cell.
    std::vector<int> CatsAround(int cell) const {
        std::vector<int> cats;
        game::ForEachNeighbour(m_board.heng, m_board.shu, cell % m_board.heng + 1, cell / m_board.heng + 1,
                               [&](int x, int y) {
                                   const int o = (y - 1) * m_board.heng + (x - 1);
                                   if (m_board.type[o] == balance::CellKind::Cat) cats.push_back(o);
                               });
        return cats;
    }

    // Open cells that share a cat play together; parts that share none play apart, so each
    // part's own position (every slot around its cats, held or open) is explored once.
    std::vector<std::pair<Held, std::vector<int>>> Parts(const Held& held,
                                                         const std::vector<int>& openCells) const {
        std::map<int, int> partOfCat;
        std::vector<std::vector<int>> cellsOf;
        for (int cell : openCells) {
            std::set<int> joined;
            for (int cat : CatsAround(cell))
                if (partOfCat.contains(cat)) joined.insert(partOfCat[cat]);
            const int part = joined.empty() ? static_cast<int>(cellsOf.size()) : *joined.begin();
            if (joined.empty()) cellsOf.emplace_back();
            for (int other : joined)
                if (other != part) {
                    cellsOf[part].insert(cellsOf[part].end(), cellsOf[other].begin(), cellsOf[other].end());
                    cellsOf[other].clear();
                    for (auto& [cat, p] : partOfCat)
                        if (p == other) p = part;
                }
            cellsOf[part].push_back(cell);
            for (int cat : CatsAround(cell)) partOfCat[cat] = part;
        }
        std::vector<std::pair<Held, std::vector<int>>> parts;
        for (std::size_t p = 0; p < cellsOf.size(); ++p) {
            if (cellsOf[p].empty()) continue;
            Held key(held.size(), game::kNoBall - 1);  // a slot of no cat of the part
            for (const auto& [cat, part] : partOfCat) {
                if (part != static_cast<int>(p)) continue;
                game::ForEachNeighbour(m_board.heng, m_board.shu, cat % m_board.heng + 1,
                                       cat / m_board.heng + 1, [&](int x, int y) {
                                           const int o = (y - 1) * m_board.heng + (x - 1);
                                           key[o] = held[o];
                                       });
            }
            parts.push_back({std::move(key), cellsOf[p]});
        }
        return parts;
    }

    void Visit(Held held) {
        if (m_loss || ++m_visits > kMostVisits) return;
        // What the model settles goes on the board too, as the player would drop it.
        const game::Deduction d = game::Deduce(m_board, held, m_how);
        ASSERT_FALSE(d.contradiction) << "a line kept a win, yet the model finds none";
        std::vector<int> openCells;
        for (int c = 0; c < m_board.Cells(); ++c) {
            const unsigned o = d.options[c];
            if (o == 0) continue;
            if ((o & (o - 1)) == 0)
                held[c] = o == game::kStaysEmpty ? 0 : Value(c, std::countr_zero(o));
            else
                openCells.push_back(c);
        }
        std::vector<std::pair<int, int>> next;
        for (auto& [key, cells] : Parts(held, openCells)) {
            if (!m_seen.insert(std::move(key)).second) continue;
            for (int cell : cells)
                for (int kind = 1; kind < 4; ++kind) {
                    if (!(d.options[cell] >> kind & 1)) continue;
                    if (!KeepsAWin(held, cell, kind)) {
                        m_loss = Loss{held, cell, kind};
                        return;
                    }
                    next.push_back({cell, kind});
                }
        }
        for (const auto& [cell, kind] : next) {
            Held after = held;
            after[cell] = Value(cell, kind);
            Visit(std::move(after));
        }
    }

    const game::PuzzleBoard& m_board;
    Reasoning m_how;
    std::set<Held> m_seen;
    std::optional<Loss> m_loss;
    int m_visits = 0;
};

std::string Describe(const game::PuzzleBoard& board, const Loss& loss) {
    std::string out;
    for (int y = 0; y < board.shu; ++y) {
        for (int x = 0; x < board.heng; ++x) {
            const int c = y * board.heng + x;
            out += board.type[c] == balance::CellKind::Cat    ? std::to_string(board.need[c])
                   : board.type[c] == balance::CellKind::Hole ? std::string("#")
                   : loss.before[c] == game::kNoBall          ? std::string(".")
                                                              : "(" + std::to_string(loss.before[c]) + ")";
            out += ' ';
        }
        out += "/ ";
    }
    return out + "drop " + std::to_string(loss.kind) + " at (" + std::to_string(loss.cell % board.heng + 1) +
           "," + std::to_string(loss.cell / board.heng + 1) + ")";
}

// The levels the every-line measurement named, each on 200 boards drawn as the game draws them.
TEST(EveryLine, NoSafeLineOfTheLevelsOwnModelReachesALosingChoice) {
    // The explorer sees what one line of play misses: level 2, seed 8002088, as kept by a filter
    // that followed one known win. Dropping at (1,3) keeps a win; one cat at a time then still
    // allows (2,2), which loses; the subset rule rules it out.
    const game::PuzzleBoard kept = balance_test::Make({"CSSC", "SSCC", "SCSS"}, {2, 1, 4, 3, 3}, {1});
    ASSERT_TRUE(EveryLine(kept, Reasoning::OneCat).FirstLoss().has_value());
    ASSERT_FALSE(EveryLine(kept, Reasoning::Subset).FirstLoss().has_value());

    constexpr int kSeeds = 200;
    const std::set<int> named = {2, 3, 5, 9, 10, 11, 12, 13, 14, 15, 19, 60};
    struct Job {
        const Config::LevelDef* level;
        unsigned seed;
        std::string loss;
    };
    std::vector<Job> jobs;
    for (const Config::LevelDef& level : balance_test::Shipped())
        if (named.contains(level.id))
            for (unsigned seed = 1; seed <= kSeeds; ++seed) jobs.push_back({&level, seed, ""});
    ASSERT_EQ(jobs.size(), named.size() * kSeeds);

    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t j; (j = next.fetch_add(1)) < jobs.size();) {
            Job& job = jobs[j];
            const game::FairDraw drawn = balance::DrawAsTheGame(*job.level, job.seed, 0);
            const game::PuzzleBoard shown =
                balance::ShownBoard(drawn.board, game::OfferedKinds(*job.level), 0);
            const auto how = static_cast<Reasoning>(job.level->deduction);
            EveryLine lines(shown, how);
            if (const auto loss = lines.FirstLoss()) job.loss = Describe(shown, *loss);
            if (lines.OverBudget()) job.loss = "more than " + std::to_string(kMostVisits) + " positions";
        }
    };
    {
        std::vector<std::jthread> pool;
        for (unsigned t = 1; t < std::clamp(std::thread::hardware_concurrency(), 1u, 8u); ++t)
            pool.emplace_back(work);
        work();
    }
    std::map<int, int> lossesPerLevel;
    for (const Job& job : jobs) {
        EXPECT_EQ(job.loss, "") << "level " << job.level->id << " seed " << job.seed;
        lossesPerLevel[job.level->id] += !job.loss.empty();
    }
    for (const auto& [id, losses] : lossesPerLevel) EXPECT_EQ(losses, 0) << "level " << id;
}

}  // namespace
