/*
 * Turns a level table into per-level figures by drawing and judging many seeded boards.
 * StudyLevels lays out one job per level and seed, and workers fill the jobs in parallel:
 * DrawAsTheGame builds the board, then StudyBoard solves it as played and explores it as shown.
 * Once the workers have joined, a single thread folds the jobs into shares and medians, in the
 * order of the input levels. LargestStep then runs over those finished figures and depends on that
 * order.
 */
#include "study.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "board.h"
#include "engine/core/random.h"
#include "game/deduction.h"
#include "game/fair_play.h"
#include "solver.h"

namespace balance {
namespace {

constexpr game::Reasoning kModels[] = {game::Reasoning::OneCat, game::Reasoning::Subset,
                                       game::Reasoning::WhatIf};
constexpr int kChanceLines = 8;  // random lines of play per board for the win per attempt

// What one job learns about its board. StudyBoard fills everything except draws and kept, which
// StudyLevels copies from the draw afterwards.
struct BoardFacts {
    bool noCat = false, misleading = false;
    Facts played;
    game::FairPlay play[3];
    double oneCatWins = 0;
    bool fillWins = false;
    int draws = 1;
    bool kept = false;
};

// Some plan exact for the board as shown drops a plain ball where a bonus it cannot see
// raises it, which over-fills a cat next to it.
bool Misleads(const PuzzleBoard& played, const PuzzleBoard& shown) {
    if (played == shown) return false;
    for (int cell = 0; cell < played.Cells(); ++cell) {
        // Only slots whose bonus differs between the two boards are tried, since each WinsWith
        // call is a search of its own.
        if (played.type[cell] != CellKind::Slot || played.bonus[cell] == shown.bonus[cell]) continue;
        for (int kind : shown.plainKinds)
            if (WinsWith(shown, cell, kind)) return true;
    }
    return false;
}

BoardFacts StudyBoard(const game::DrawnBoard& drawn, const std::vector<int>& offered, int dnum,
                      unsigned seed) {
    const PuzzleBoard played = PlayedBoard(drawn, offered, dnum);
    const PuzzleBoard shown = ShownBoard(drawn, offered, dnum);
    BoardFacts facts;
    facts.noCat = played.Cats() == 0;
    facts.played = Solve(played);
    facts.misleading = Misleads(played, shown);
    // play[m] belongs to kModels[m], and StudyLevels relies on that order when it reads play[1] as
    // the Subset player.
    for (int m = 0; m < 3; ++m) facts.play[m] = game::PlayFair(shown, kModels[m]);
    // A player fair on every line wins every attempt.
    facts.oneCatWins =
        facts.play[0].fair ? 1 : game::WinChance(shown, game::Reasoning::OneCat, seed, kChanceLines);
    facts.fillWins = game::FillWins(played);
    return facts;
}

// Takes its own copy because it sorts. An even count averages the middle two, so {4, 1, 3, 2}
// gives 2.5; an empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

game::FairDraw DrawAsTheGame(const Config::LevelDef& level, unsigned seed, int dnum) {
    engine::Random::Seed(seed);
    // The results are thrown away; the calls only advance the stream, so they must stay between
    // the seeding and the board's draw.
    for (std::size_t i = 0; i < game::OfferedKinds(level).size(); ++i) engine::Random::Range(0, 1);
    return game::DrawFairBoard(level, static_cast<game::Reasoning>(level.deduction), 1, dnum);
}

std::vector<LevelFigures> StudyLevels(const std::vector<Config::LevelDef>& levels, int seeds, int dnum,
                                      int threads) {
    // Each worker draws on its own thread's stream, seeded per board as the game seeds it.
    struct Job {
        std::size_t level;
        unsigned seed;
        game::FairDraw drawn;
        BoardFacts facts;
    };
    std::vector<Job> jobs;
    for (std::size_t l = 0; l < levels.size(); ++l)
        for (int seed = 1; seed <= seeds; ++seed) jobs.push_back({l, static_cast<unsigned>(seed), {}, {}});

    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // fetch_add hands each index to one worker, so no two write the same job, and jobs is not
        // resized while they run.
        for (std::size_t j; (j = next.fetch_add(1)) < jobs.size();) {
            Job& job = jobs[j];
            job.drawn = DrawAsTheGame(levels[job.level], job.seed, dnum);
            job.facts = StudyBoard(job.drawn.board, game::OfferedKinds(levels[job.level]), dnum, job.seed);
            job.facts.draws = job.drawn.draws;
            job.facts.kept = job.drawn.kept;
        }
    };
    std::vector<std::jthread> pool;
    // Counts from 1 because the calling thread works too: 4 threads means 3 in the pool, and 0 or
    // less still gets the work done.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // Destroying the jthreads joins them, so every job is complete before the figures below read
    // it.
    pool.clear();

    std::vector<LevelFigures> out;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        LevelFigures f;
        f.level = levels[l];
        std::vector<double> drops, nodes, draws;
        int winnable = 0, noCat = 0, misleading = 0, unique = 0, firstGuess = 0, fillWins = 0;
        int stops[3] = {}, canLose[3] = {};
        double oneCatWins = 0;
        for (const Job& job : jobs) {
            if (job.level != l) continue;
            const BoardFacts& b = job.facts;
            ++f.boards;
            winnable += b.played.winnable;
            noCat += b.noCat;
            misleading += b.misleading;
            unique += b.played.unique;
            f.capped += b.played.capped;
            // Boards without a cat count here with 0 nodes, which pulls the median down.
            nodes.push_back(static_cast<double>(b.played.nodes));
            draws.push_back(b.draws);
            f.kept += b.kept;
            firstGuess += b.play[1].firstGuessLoses;
            fillWins += b.fillWins;
            oneCatWins += b.oneCatWins;
            for (int m = 0; m < 3; ++m) {
                // Counted only for fair boards, so for each model a board adds to stops or
                // canLose, never both.
                stops[m] += b.play[m].fair && b.play[m].stops;
                canLose[m] += !b.play[m].fair;
                f.cutShort += b.play[m].overBudget;
            }
            if (b.played.winnable) drops.push_back(b.played.fewestDrops);
        }
        // A double, so 3 of 8 gives 0.375 rather than 0; the floor of 1 avoids dividing by zero
        // when no seeds were asked for.
        const double n = std::max(1, f.boards);
        f.winnable = winnable / n;
        f.noCat = noCat / n;
        f.misleading = misleading / n;
        f.unique = unique / n;
        f.drops = Median(drops);
        f.nodes = Median(nodes);
        f.draws = Median(draws);
        f.firstGuess = firstGuess / n;
        f.fillWins = fillWins / n;
        f.oneCatWins = oneCatWins / n;
        for (int m = 0; m < 3; ++m) {
            f.stops[m] = stops[m] / n;
            f.canLose[m] = canLose[m] / n;
        }
        out.push_back(f);
    }
    return out;
}

Step LargestStep(const std::vector<LevelFigures>& figures) {
    Step largest;
    for (std::size_t i = 1; i < figures.size(); ++i) {
        const double points = std::abs(figures[i].oneCatWins - figures[i - 1].oneCatWins) * 100;
        // Strictly greater, so the earliest of equal steps is kept; with fewer than two levels the
        // result stays all zero.
        if (points > largest.points) largest = {points, figures[i - 1].level.id, figures[i].level.id};
    }
    return largest;
}

}  // namespace balance
