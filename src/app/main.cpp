// meowsum: boots the engine, loads a scene and runs it, in a window or headless under the driver.

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/modules.h"
#include "app/options.h"
#include "app/standard_streams.h"
#include "app/window_loop.h"
#include "debug/attach_log_window.h"
#include "engine/anim/scene_resources.h"
#include "engine/audio/audio.h"
#include "engine/automation/driver.h"
#include "engine/core/calendar.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/stop_signal.h"
#include "engine/io/atomic_file.h"
#include "engine/io/bundle_worker.h"
#include "engine/io/folder_lock.h"
#include "engine/io/key_store.h"
#include "engine/io/regular_file.h"
#include "engine/io/save_store.h"
#include "engine/io/scene_loader.h"
#include "engine/render/headless_surface.h"
#include "engine/render/refusal_box.h"
#include "engine/ui/widgets.h"
#include "game/fair_draw.h"
#include "game/language.h"
#include "savedata/save_data_helper.h"

#ifndef MEOWSUM_VERSION
#define MEOWSUM_VERSION "dev"
#endif

namespace {

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

// The end of the input, a stop signal or a reader of the answers gone quits the game as the
// quit command does, so what it owes is saved; a lost reader then fails the run.
int RunDriver(engine::Engine& eng, std::istream& in) {
    engine::HeadlessSurface surface(eng);
    engine::Driver driver(
        eng,
        [&surface](const std::string& file, std::string& error) { return surface.Screenshot(file, error); },
        [&surface](const engine::Text& text) -> std::optional<nlohmann::json> {
            const std::optional<engine::TextLayout> laid = surface.LaidOut(text);
            if (!laid) return std::nullopt;
            return nlohmann::json{{"askedSize", laid->askedSize}, {"drawnSize", laid->drawnSize},
                                  {"width", laid->width},         {"height", laid->height},
                                  {"boxWidth", laid->boxWidth},   {"boxHeight", laid->boxHeight}};
        });
    bool answersLost = false;
    std::string line;
    while (!driver.Finished() && !engine::StopSignal::Received() && std::getline(in, line)) {
        if (auto answer = driver.Execute(line)) {
            std::cout << engine::Driver::AnswerLine(*answer) << '\n';
            if (!std::cout.flush()) {
                answersLost = true;
                break;
            }
        }
    }
    if (!eng.QuitRequested()) eng.Quit();
    if (auto& failure = eng.QuitFailure()) throw std::runtime_error(*failure);
    if (answersLost) throw std::runtime_error("cannot write the answers to standard output");
    return 0;
}

// Every worker ends before Run returns, while the libraries they use still stand: a save in
// progress is written whole and a load dropped, then the bundle loads are dropped or awaited.
struct StopWorkers {
    ~StopWorkers() {
        Utils::SaveDataHelperInstance::instance()->Shutdown();
        engine::BundleWorker::Stop();
    }
};

// The whole script, read before anything starts; only a readable regular file is one.
std::istringstream ReadScript(const std::string& file) {
    try {
        const auto bytes = engine::ReadRegularFile(file);
        if (!bytes) throw std::invalid_argument("--script " + file + ": no such file");
        return std::istringstream(std::string(bytes->begin(), bytes->end()));
    } catch (const engine::FileReadError& e) {
        throw std::invalid_argument("--script " + std::string(e.what()));
    }
}

// The sound file is written when the run ends: a place it cannot be written in is refused now,
// by the writer that will write it, not after the whole run has played.
void CheckSoundFile(const std::string& file) {
    try {
        engine::AtomicFile::CheckWritable(file);
    } catch (const engine::FileWriteError& e) {
        throw std::invalid_argument(std::string("--sound-file: ") + e.what());
    }
}

// The engine and, unless headless, its window, kept together on the heap. Destroyed in reverse:
// the window closes, then the workers stop, then the engine goes.
struct Game {
    engine::Engine engine;
    StopWorkers stopWorkers;
    std::unique_ptr<app::WindowLoop> window;
};

// --data, else data/ beside the program (the build tree), else share/meowsum of the prefix the
// program is installed in (bin/meowsum -> share/meowsum).
std::filesystem::path DataFolder(const app::Options& o) {
    std::error_code ec;
    if (o.dataDir) {
        if (!std::filesystem::is_directory(*o.dataDir, ec))
            throw std::runtime_error("no data folder at " + *o.dataDir);
        return *o.dataDir;
    }
    const std::filesystem::path program = ProgramFolder();
    const std::filesystem::path beside = program / "data";
    const std::filesystem::path installed = program.parent_path() / "share" / "meowsum";
    for (const auto& folder : {beside, installed})
        if (std::filesystem::is_directory(folder, ec)) return folder;
    throw std::runtime_error("no data folder at " + beside.string() + " or " + installed.string());
}

// Where `file` leads through symbolic links, the last one dangling or not: the file SQLite opens,
// or the one it would create.
std::filesystem::path LinkTarget(std::filesystem::path file) {
    std::error_code ec;
    for (int hop = 0; hop < 40 && std::filesystem::is_symlink(file, ec); ++hop) {
        const std::filesystem::path to = std::filesystem::read_symlink(file, ec);
        if (ec) break;
        file = file.parent_path() / to;  // an absolute target replaces the whole path
    }
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, ec);
    return ec ? file : resolved;
}

[[noreturn]] void InUse(const std::filesystem::path& folder) {
    throw std::runtime_error("the save folder " + folder.string() + " is in use by another meowsum");
}

// The save folder, the folder a symbolic link as the progress store leads to (it may be another
// game's save folder, or hold a store not made yet) and the store file itself, whatever names
// lead to it: two games never share a store. Throws when another game holds one.
std::vector<std::unique_ptr<engine::FolderLock>> TakeSaveLocks() {
    const std::filesystem::path& save = engine::Paths::PersistentPath();
    std::vector<std::unique_ptr<engine::FolderLock>> locks;
    locks.push_back(engine::FolderLock::Take(save));
    if (!locks.back()) InUse(save);
    const std::filesystem::path storeFolder = LinkTarget(engine::PlayerStoreFile()).parent_path();
    std::error_code ec;
    if (!std::filesystem::equivalent(storeFolder, save, ec)) {
        locks.push_back(engine::FolderLock::Take(storeFolder));
        if (!locks.back()) InUse(storeFolder);
    }
    if (!engine::LockPlayerStoreFile()) InUse(save);
    return locks;
}

int Run(const app::Options& o) {
    std::optional<std::istringstream> script;
    if (o.script) script = ReadScript(*o.script);
    const std::filesystem::path data = DataFolder(o);
    engine::Paths::SetDataPath(data);
    engine::Paths::SetPersistentPath(o.saveDir ? std::filesystem::path(*o.saveDir)
                                               : engine::Paths::DefaultPersistentPath());
    if (o.soundFile) CheckSoundFile(*o.soundFile);
    // Held until the program ends: a second game on this folder would merge its saves with ours.
    const auto saveLocks = TakeSaveLocks();
    if (o.seed) engine::Random::Seed(*o.seed);
    if (o.date) engine::SetToday(*o.date);
    game::SetBoardDraw(o.boardsAsDrawn ? game::BoardDraw::AsDrawn : game::BoardDraw::Fair);
    Utils::SaveDataHelper::RemoveInterruptedSaves();
    engine::KeyStore::RemoveInterruptedWrites();

    // Before the window, whose title is in the player's language.
    game::UseStartLanguage(o.systemLanguage ? *o.systemLanguage : game::SystemLanguage());

    auto game = std::make_unique<Game>();
    engine::Engine& eng = game->engine;
    app::RegisterAllComponents(eng.Registry());
    std::unique_ptr<app::WindowLoop>& window = game->window;
    if (o.headless && o.soundFile) {
        engine::Audio().RenderToFile(*o.soundFile);
    } else if (o.headless) {
        engine::Audio().RunSilent("headless");
    } else {
        window = std::make_unique<app::WindowLoop>(eng, o.renderer);  // sound opens after the first frame
    }
    // Before the scene, so its start-up lines are in the window.
    Debug::AttachLogWindow(
        eng, o.debugTools || kDebugBuild ? Debug::DeveloperKeys::On : Debug::DeveloperKeys::Off);
    engine::LoadSceneFile(eng, engine::Paths::ResourcesPath() / "scenes" / (o.scene + ".json"));
    engine::CheckAnimationResources(eng.Root());
    eng.TickMicros(0);  // the scene starts
    if (auto failure = eng.TakeFailure()) throw std::runtime_error("the scene cannot start: " + *failure);

    if (window) {
        const int status = window->Run();
#ifdef __EMSCRIPTEN__
        // The page's animation frames go on running the game after main has returned.
        static std::unique_ptr<Game> page;
        page = std::move(game);
#else
        if (auto& failure = eng.QuitFailure()) throw std::runtime_error(*failure);
#endif
        return status;
    }
    const int status = script ? RunDriver(eng, *script) : RunDriver(eng, std::cin);
    engine::Audio().FinishSoundFile();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    app::HoldClosedStandardStreams();
    // A closed reader of the answers is a write error to report, not a signal that kills.
    std::signal(SIGPIPE, SIG_IGN);
    engine::StopSignal::Install();
    std::optional<app::Options> o;
    try {
        o = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (o->help) {
            std::fputs(app::UsageText(), stdout);
            return 0;
        }
        if (o->version) {
            std::printf("meowsum %s\n", MEOWSUM_VERSION);
            return 0;
        }
        return Run(*o);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "meowsum: %s\n%s", e.what(), app::UsageText());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "meowsum: %s\n", e.what());
#ifndef __EMSCRIPTEN__
        // A refused start in a window: the player may have no terminal to read the line.
        if (o && !o->headless) engine::ShowRefusal(e.what());
#endif
        return 1;
    }
}
