// Start-up, saving and the puzzle's hot paths on the real game scene.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "config/binary_writer.h"
#include "config/level_def_manager.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/io/save_store.h"
#include "framework/single_instance.h"
#include "game/main.h"
#include "game/one_c.h"
#include "support/game_boot.h"

namespace {

// These benchmarks boot the real scene into a temporary save folder and reach it through
// game::main::themain, which is read only after Boot. The level table is a process-wide singleton,
// so the board benchmarks load their own one-level table into it after booting and before
// CreateLevel. Preparation and clean-up inside the loops run with the timer paused, leaving just
// the step under test on the clock.
void UseNineByNine() {
    Config::LevelDef d;
    d.id = 1;
    d.heng = d.shu = 9;
    // The three cell shares add up to 100 (35 + 40 + 25), and so do the ball shares below (40 + 30
    // + 30).
    d.ballProbability = 35;
    d.catProbability = 40;
    d.emptyProbability = 25;
    d.ball1Probability = 40;
    d.ball2Probability = 30;
    d.ball3Probability = 30;
    d.getGold = 50;
    Config::BinaryWriter w;
    d.SavePublicData(w);
    Utils::SingleInstance<Config::LevelDefManager>::instance()->LoadFromBytes(w.Bytes());
}

void BM_BootToFirstFrame(benchmark::State& state) {
    const auto save = bench_support::TempFolder("game");
    for (auto _ : state) {
        auto eng = bench_support::Boot(save);
        benchmark::DoNotOptimize(eng.get());
        state.PauseTiming();
        // The engine is destroyed before the player store is reset, both off the clock, so each
        // pass times a new Boot and no teardown.
        eng.reset();
        engine::ResetPlayerStore();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(save);
}
BENCHMARK(BM_BootToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_DataSave(benchmark::State& state) {
    const auto save = bench_support::TempFolder("game");
    auto eng = bench_support::Boot(save);
    game::main& m = *game::main::themain;
    for (auto _ : state) {
        // The gold changes each time, so successive saves do not carry the same value.
        ++m.playerGold;
        m.dataSave();
    }
    bench_support::Shutdown(eng, save);
}
// Wall-clock time also counts waiting on the file system, which CPU time would leave out.
BENCHMARK(BM_DataSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CreateLevel9x9(benchmark::State& state) {
    const auto save = bench_support::TempFolder("game");
    auto eng = bench_support::Boot(save);
    UseNineByNine();
    // A fixed seed makes the sequence of boards repeat from run to run, though boards within a run
    // may differ.
    engine::Random::Seed(3);
    game::main& m = *game::main::themain;
    for (auto _ : state) {
        m.CreateLevel(2);
        state.PauseTiming();
        // A tick of zero microseconds runs the engine's frame work without moving game time on.
        eng->TickMicros(0);  // frees the board it replaced
        state.ResumeTiming();
    }
    bench_support::Shutdown(eng, save);
}
BENCHMARK(BM_CreateLevel9x9)->Unit(benchmark::kMicrosecond);

void BM_AddBall9x9(benchmark::State& state) {
    const auto save = bench_support::TempFolder("game");
    auto eng = bench_support::Boot(save);
    UseNineByNine();
    engine::Random::Seed(5);
    game::main& m = *game::main::themain;
    // Slots of the current board still to be filled; next is the index of the first unused one.
    std::vector<game::OneC*> free;
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Both start at zero, so the first iteration builds a board. With 20 slots, iterations 1
        // to 20 use them up and the 21st builds another; the old pointers are cleared because
        // their board has been replaced.
        if (next == free.size()) {
            m.CreateLevel(2);
            eng->TickMicros(0);
            free.clear();
            next = 0;
            // Every drop recounts every cat, whether it decides the level or not.
            for (auto& c : m.hadOnes)
                if (c->Kind() == game::CellKind::Slot) free.push_back(c.Get());
            // Without this check, free[next++] below would read from an empty vector.
            if (free.empty()) {
                state.SkipWithError("no free slot on the board");
                break;
            }
        }
        // Each slot is taken once per board, so a drop does not return to a cell already used.
        game::OneC* cell = free[next++];
        state.ResumeTiming();
        m.addBall(cell->Onex, cell->Oney);
    }
    bench_support::Shutdown(eng, save);
}
BENCHMARK(BM_AddBall9x9)->Unit(benchmark::kMicrosecond);

void BM_Frame81Cats(benchmark::State& state) {
    const auto save = bench_support::TempFolder("game");
    auto eng = bench_support::Boot(save);
    Config::LevelDef d;
    d.id = 1;
    d.heng = d.shu = 9;
    d.catProbability = 100;  // every cell a cat; the cats need something only with balls around,
    d.ball1Probability = 1;  // so give each a need by hand below
    Config::BinaryWriter w;
    d.SavePublicData(w);
    Utils::SingleInstance<Config::LevelDefManager>::instance()->LoadFromBytes(w.Bytes());
    game::main& m = *game::main::themain;
    m.CreateLevel(2);
    for (auto& c : m.hadOnes) {
        c->SetKind(game::CellKind::Cat);
        c->TypeNum = 3;
        c->catsName = m.catsName.front();
        // Called last, once the kind, need and name are all set.
        c->updateSelf();
    }
    std::int64_t frame = 0;
    for (auto _ : state) {
        // Differences of rounded totals keep whole microseconds from drifting: the first three
        // frames are 16,666, 16,667 and 16,667, together exactly 50,000, and 60 frames make
        // 1,000,000.
        eng->TickMicros((frame + 1) * 1000000 / 60 - frame * 1000000 / 60);
        ++frame;
    }
    state.counters["cats"] = static_cast<double>(m.hadOnes.size());
    bench_support::Shutdown(eng, save);
}
BENCHMARK(BM_Frame81Cats)->Unit(benchmark::kMicrosecond);

}  // namespace
