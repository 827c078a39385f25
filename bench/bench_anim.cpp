// A full board of 81 animated cats: one frame of their animation (LateUpdate) plus building
// their meshes, alone and inside a whole engine frame. Target: under 1 ms for the whole frame.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/anim/figure_library.h"
#include "engine/anim/register.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace {

// Two benchmarks share one Board, which builds an engine, hangs the cats under a single canvas
// object and keeps one mesh slot for each cat. The first calls LateUpdate on the cats directly,
// the second lets the engine's tick run the frame, and both then refill the mesh slots through
// BuildMeshes. Each builds its Board ahead of the timed loop, so loading figures and creating
// objects stay out of the figures.
constexpr int kCats = 81;
constexpr std::int64_t kFrameUs = 16'667;

struct Board {
    std::unique_ptr<engine::Engine> engine;
    // Plain pointers to components created through the engine above; they are used only while the
    // Board holds that engine.
    std::vector<engine::SkeletonAnimation*> cats;
    std::vector<engine::FigureMesh> meshes;

    Board() {
        engine::Log::SetStderr(false);
        engine::Paths::SetDataPath(std::filesystem::path(MEOWSUM_BUILD_DIR) / "data");
        // Each benchmark builds its own Board in the same process, so cached figures are dropped
        // before the new engine is made.
        engine::Figures::ClearCache();
        engine = std::make_unique<engine::Engine>();
        engine::RegisterAnimComponents(engine->Registry());
        const char* skins[] = {"ginger", "tabby", "grey", "white", "black", "calico", "tuxedo", "siamese"};
        const char* animations[] = {"daiji", "daiji", "daiji", "fangzhi", "shengli", "shibai"};
        engine::Object* canvas = engine->CreateObject("Board");
        for (int i = 0; i < kCats; ++i) {
            auto* cat = engine->CreateObject("Cat", canvas)->AddComponent<engine::SkeletonAnimation>();
            cat->figure = "figures/cat";
            // Skins repeat every 8 cats and animations every 6, so cat 10 gets "grey" and
            // "shengli". "daiji" fills three of the six places, which gives it to 42 of the 81
            // cats.
            cat->initialSkinName = skins[i % 8];
            cat->Initialize(true);
            cat->State().SetAnimation(0, animations[i % 6], true);
            cat->State().AddCompleteListener(cat, [] {});
            cats.push_back(cat);
        }
        // Sized once; every frame writes into the same slots, and slot i belongs to cat i.
        meshes.resize(kCats);
    }
    void BuildMeshes() {
        for (int i = 0; i < kCats; ++i)
            cats[static_cast<std::size_t>(i)]->BuildMesh(meshes[static_cast<std::size_t>(i)]);
    }
    std::size_t Vertices() const {
        std::size_t n = 0;
        for (auto& m : meshes) n += m.vertices.size();
        return n;
    }
};

void BM_AnimateAndMesh81Cats(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        // LateUpdate takes seconds: 16,667 / 1e6 is 0.016667.
        for (auto* cat : board.cats) cat->LateUpdate(static_cast<float>(kFrameUs) / 1e6f);
        board.BuildMeshes();
        benchmark::DoNotOptimize(board.meshes.data());
    }
    state.counters["vertices"] = static_cast<double>(board.Vertices());
}
BENCHMARK(BM_AnimateAndMesh81Cats)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWith81Cats(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        board.engine->TickMicros(kFrameUs);
        board.BuildMeshes();
        benchmark::DoNotOptimize(board.meshes.data());
    }
}
BENCHMARK(BM_EngineFrameWith81Cats)->Unit(benchmark::kMicrosecond);

}  // namespace
