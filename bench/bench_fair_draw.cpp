// A level's board draw with its fairness rule (every line of play explored), on the shipped 9 x 9
// levels: each build (one seed) timed on its own, so the figures are the median, the 99th
// percentile and the slowest of single builds, with the draws they took (the rule's cap is
// kMaxDraws); beside it the same builds as drawn (no rule), the floor the rule adds to.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "config/level_def_manager.h"
#include "config/level_fair.h"
#include "engine/core/random.h"
#include "game/fair_draw.h"

namespace {

constexpr int kSeeds = 400;

std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped 9 x 9 levels with their rules.
const std::vector<Config::LevelDef>& NineByNine() {
    static const std::vector<Config::LevelDef> levels = [] {
        const std::filesystem::path resources = std::filesystem::path(MEOWSUM_BUILD_DIR) / "data/resources";
        Config::LevelDefManager table;
        table.LoadFromBytes(Bytes(resources / "LevelDef"));
        Config::LevelFairManager fair;
        fair.LoadFromBytes(Bytes(resources / "LevelFair"));
        std::vector<Config::LevelDef> out;
        for (const auto& [id, level] : table.Data()) {
            if (level->heng != 9 || level->shu != 9) continue;
            out.push_back(*level);
            out.back().deduction = fair.DeductionOf(id);
        }
        return out;
    }();
    return levels;
}

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1))];
}

// Every 9 x 9 level on seeds 1..kSeeds per pass; one iteration is one pass.
void DrawAll(benchmark::State& state, game::BoardDraw draw) {
    game::SetBoardDraw(draw);
    std::vector<double> millis, draws;
    for (auto _ : state) {
        for (const Config::LevelDef& level : NineByNine()) {
            for (unsigned seed = 1; seed <= kSeeds; ++seed) {
                engine::Random::Seed(seed);
                const auto start = std::chrono::steady_clock::now();
                const game::FairDraw fair =
                    game::DrawFairBoard(level, static_cast<game::Reasoning>(level.deduction), 1, 0);
                const auto end = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(fair.board.cells.data());
                millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
                draws.push_back(fair.draws);
            }
        }
    }
    game::SetBoardDraw(game::BoardDraw::Fair);
    state.counters["build_p50_ms"] = Quantile(millis, 0.5);
    state.counters["build_p99_ms"] = Quantile(millis, 0.99);
    state.counters["build_max_ms"] = Quantile(millis, 1.0);
    state.counters["draws_p50"] = Quantile(draws, 0.5);
    state.counters["draws_p99"] = Quantile(draws, 0.99);
    state.counters["draws_max"] = Quantile(draws, 1.0);
}

void BM_FairDraw9x9(benchmark::State& state) {
    DrawAll(state, game::BoardDraw::Fair);
}
BENCHMARK(BM_FairDraw9x9)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AsDrawn9x9(benchmark::State& state) {
    DrawAll(state, game::BoardDraw::AsDrawn);
}
BENCHMARK(BM_AsDrawn9x9)->Unit(benchmark::kMillisecond)->Iterations(1);

// Draws per level, for the table of the closing note: one benchmark per 9 x 9 level id.
void BM_FairDrawLevel(benchmark::State& state) {
    const auto& levels = NineByNine();
    const auto level =
        std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.id == state.range(0); });
    std::vector<double> millis, draws;
    for (auto _ : state) {
        for (unsigned seed = 1; seed <= kSeeds; ++seed) {
            engine::Random::Seed(seed);
            const auto start = std::chrono::steady_clock::now();
            const game::FairDraw fair =
                game::DrawFairBoard(*level, static_cast<game::Reasoning>(level->deduction), 1, 0);
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            draws.push_back(fair.draws);
        }
    }
    state.counters["build_p50_ms"] = Quantile(millis, 0.5);
    state.counters["build_p99_ms"] = Quantile(millis, 0.99);
    state.counters["build_max_ms"] = Quantile(millis, 1.0);
    state.counters["draws_p50"] = Quantile(draws, 0.5);
    state.counters["draws_max"] = Quantile(draws, 1.0);
}
BENCHMARK(BM_FairDrawLevel)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (const Config::LevelDef& level : NineByNine()) b->Arg(level.id);
    })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
