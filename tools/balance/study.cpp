#include "study.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "board.h"
#include "engine/core/random.h"
#include "solver.h"

namespace balance {
namespace {

struct BoardFacts {
    bool noCat = false, misleading = false;
    Facts played;
};

// Some plan exact for the board as shown drops a plain ball where a bonus it cannot see
// raises it, which over-fills a cat next to it.
bool Misleads(const Board& played, const Board& shown) {
    if (played == shown) return false;
    for (int cell = 0; cell < played.Cells(); ++cell) {
        if (played.type[cell] != kSlot || played.bonus[cell] == shown.bonus[cell]) continue;
        for (int kind : shown.plainKinds)
            if (WinsWith(shown, cell, kind)) return true;
    }
    return false;
}

BoardFacts StudyBoard(const game::DrawnBoard& drawn, const std::vector<int>& offered, int dnum) {
    const Board played = PlayedBoard(drawn, offered, dnum);
    BoardFacts facts;
    facts.noCat = played.Cats() == 0;
    facts.played = Solve(played);
    facts.misleading = Misleads(played, ShownBoard(drawn, offered, dnum));
    return facts;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

game::DrawnBoard DrawAsTheGame(const Config::LevelDef& level, unsigned seed, int dnum) {
    engine::Random::Seed(seed);
    for (std::size_t i = 0; i < game::OfferedKinds(level).size(); ++i) engine::Random::Range(0, 1);
    return game::DrawBoard(level, 1, dnum);
}

std::vector<LevelFigures> StudyLevels(const std::vector<Config::LevelDef>& levels, int seeds, int dnum,
                                      int threads) {
    // The generator is the engine's one stream, so boards are drawn here, then solved in parallel.
    struct Job {
        std::size_t level;
        game::DrawnBoard drawn;
        BoardFacts facts;
    };
    std::vector<Job> jobs;
    for (std::size_t l = 0; l < levels.size(); ++l)
        for (int seed = 1; seed <= seeds; ++seed)
            jobs.push_back({l, DrawAsTheGame(levels[l], static_cast<unsigned>(seed), dnum), {}});

    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t j; (j = next.fetch_add(1)) < jobs.size();)
            jobs[j].facts = StudyBoard(jobs[j].drawn, game::OfferedKinds(levels[jobs[j].level]), dnum);
    };
    std::vector<std::jthread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    pool.clear();

    std::vector<LevelFigures> out;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        LevelFigures f;
        f.level = levels[l];
        std::vector<double> drops, nodes;
        int winnable = 0, noCat = 0, misleading = 0, unique = 0;
        for (const Job& job : jobs) {
            if (job.level != l) continue;
            const BoardFacts& b = job.facts;
            ++f.boards;
            winnable += b.played.winnable;
            noCat += b.noCat;
            misleading += b.misleading;
            unique += b.played.unique;
            f.capped += b.played.capped;
            nodes.push_back(static_cast<double>(b.played.nodes));
            if (b.played.winnable) drops.push_back(b.played.fewestDrops);
        }
        const double n = std::max(1, f.boards);
        f.winnable = winnable / n;
        f.noCat = noCat / n;
        f.misleading = misleading / n;
        f.unique = unique / n;
        f.drops = Median(drops);
        f.nodes = Median(nodes);
        out.push_back(f);
    }
    return out;
}

}  // namespace balance
