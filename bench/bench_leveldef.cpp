// Loading a 100,000-level LevelDef: from bytes in memory (the parse alone) and through the
// resource folder (file read included). Reports records per second.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "config/binary_writer.h"
#include "config/level_def_manager.h"
#include "engine/core/paths.h"

namespace {

// One generated table of level records feeds both benchmarks: the first parses it straight from
// memory, the second writes it to a temporary resource folder and loads it from there.
// TableBytes() builds the bytes once, and both fetch them before their timed loops, so generating
// the records is never measured.
constexpr int kRecords = 100'000;

const std::vector<std::uint8_t>& TableBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        Config::BinaryWriter writer;
        for (int id = 1; id <= kRecords; ++id) {
            Config::LevelDef level;
            level.id = id;
            // Board sides cycle through 1 to 9: id 1 gives 2, id 8 gives 9 and id 9 gives 1.
            level.heng = level.shu = 1 + id % 9;
            // The four cell shares add up to 100 (40 + 25 + 30 + 5), as do the three ball shares
            // (50 + 30 + 20).
            level.ballProbability = 40;
            level.catProbability = 25;
            level.emptyProbability = 30;
            level.nullProbability = 5;
            level.ball1Probability = 50;
            level.ball2Probability = 30;
            level.ball3Probability = 20;
            level.getGold = id;
            level.isDouble = 1;
            // One writer takes all the records, so they lie one after another in id order.
            level.SavePublicData(writer);
        }
        return writer.Bytes();
    }();
    return bytes;
}

void BM_LevelDefLoadFromMemory(benchmark::State& state) {
    const auto& bytes = TableBytes();
    // Declared outside the loop, so from the second pass on the load meets a table that is already
    // filled.
    Config::LevelDefManager table;
    for (auto _ : state) {
        table.LoadFromBytes(bytes);
        benchmark::DoNotOptimize(table.Data().size());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_LevelDefLoadFromMemory)->Unit(benchmark::kMillisecond);

void BM_LevelDefLoadFile(benchmark::State& state) {
    const auto root =
        std::filesystem::temp_directory_path() / ("meowsum-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "resources");
    {
        const auto& bytes = TableBytes();
        // The inner block closes the stream, which flushes the file before the first load reads
        // it.
        std::ofstream out(root / "resources" / "LevelDef", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The data path is shared by the whole process, so it is kept here and put back after the
    // loop; otherwise later code would look in a folder that has been deleted.
    const auto previous = engine::Paths::DataPath();
    engine::Paths::SetDataPath(root);
    Config::LevelDefManager table;
    for (auto _ : state) {
        table.LoadFile(false);
        benchmark::DoNotOptimize(table.Data().size());
    }
    engine::Paths::SetDataPath(previous);
    std::filesystem::remove_all(root);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_LevelDefLoadFile)->Unit(benchmark::kMillisecond);

}  // namespace
