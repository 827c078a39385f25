/*
 * Points the process-wide log and paths at the benchmark's own settings, then builds an engine,
 * fills it from the scene file and runs one frame. Teardown undoes this with the save folder
 * removed last.
 */
#include "support/game_boot.h"

#include <unistd.h>

#include <string>

#include "app/modules.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/save_store.h"
#include "engine/io/scene_loader.h"

namespace bench_support {

std::filesystem::path TempFolder(const char* tag) {
    // The same tag in one process gives the same folder again, since an existing one is accepted.
    auto p = std::filesystem::temp_directory_path() /
             (std::string("meowsum-bench-") + tag + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
}

std::unique_ptr<engine::Engine> Boot(const std::filesystem::path& save, int screenW, int screenH) {
    engine::Log::SetStderr(false);
    engine::Paths::SetDataPath(std::filesystem::path(MEOWSUM_BUILD_DIR) / "data");
    engine::Paths::SetPersistentPath(save);
    auto eng = std::make_unique<engine::Engine>();
    app::RegisterAllComponents(eng->Registry());
    engine::LoadSceneFile(*eng, engine::Paths::ResourcesPath() / "scenes" / "game.json");
    eng->SetScreenSize(screenW, screenH);
    // The screen size is set first, so this zero-length first frame already sees it.
    eng->TickMicros(0);
    return eng;
}

void Shutdown(std::unique_ptr<engine::Engine>& eng, const std::filesystem::path& save) {
    eng.reset();
    engine::ResetPlayerStore();
    std::filesystem::remove_all(save);
}

}  // namespace bench_support
