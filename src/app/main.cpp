// meowsum: boots the engine, loads a scene and runs it, in a window or headless under the driver.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/modules.h"
#include "app/options.h"
#include "app/window_loop.h"
#include "debug/attach_log_window.h"
#include "engine/automation/driver.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "engine/core/scene_loader.h"
#include "engine/render/headless_surface.h"

#ifndef MEOWSUM_VERSION
#define MEOWSUM_VERSION "dev"
#endif

namespace {

std::filesystem::path ProgramFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

int RunDriver(engine::Engine& eng, std::istream& in) {
    engine::HeadlessSurface surface(eng);
    engine::Driver driver(eng, [&surface](const std::string& file, std::string& error) {
        return surface.Screenshot(file, error);
    });
    std::string line;
    while (!driver.Finished() && std::getline(in, line)) {
        if (auto answer = driver.Execute(line)) {
            // "ok" first, as readers expect it.
            nlohmann::ordered_json out;
            out["ok"] = (*answer)["ok"];
            for (auto& [key, value] : answer->items())
                if (key != "ok") out[key] = value;
            std::cout << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
            std::cout.flush();
        }
    }
    return 0;
}

int Run(const app::Options& o) {
    const std::filesystem::path data =
        o.dataDir ? std::filesystem::path(*o.dataDir) : ProgramFolder() / "data";
    std::error_code ec;
    if (!std::filesystem::is_directory(data, ec))
        throw std::runtime_error("no data folder at " + data.string());
    engine::Paths::SetDataPath(data);
    engine::Paths::SetPersistentPath(o.saveDir ? std::filesystem::path(*o.saveDir)
                                               : engine::Paths::DefaultPersistentPath());
    if (o.seed) engine::Random::Seed(*o.seed);

    engine::Engine eng;
    app::RegisterAllComponents(eng.Registry());
    std::unique_ptr<app::WindowLoop> window;
    if (!o.headless) window = std::make_unique<app::WindowLoop>(eng, o.renderer);
    Debug::AttachLogWindow(eng);  // before the scene, so its start-up lines are in the window
    engine::LoadSceneFile(eng, engine::Paths::ResourcesPath() / "scenes" / (o.scene + ".json"));
    eng.TickMicros(0);  // the scene starts
    if (auto failure = eng.TakeFailure()) throw std::runtime_error("the scene cannot start: " + *failure);

    if (window) return window->Run();
    if (o.script) {
        std::ifstream in(*o.script);
        if (!in) throw std::runtime_error("cannot read the script " + *o.script);
        return RunDriver(eng, in);
    }
    return RunDriver(eng, std::cin);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const app::Options o = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
        if (o.help) {
            std::fputs(app::UsageText(), stdout);
            return 0;
        }
        if (o.version) {
            std::printf("meowsum %s\n", MEOWSUM_VERSION);
            return 0;
        }
        return Run(o);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "meowsum: %s\n%s", e.what(), app::UsageText());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "meowsum: %s\n", e.what());
        return 1;
    }
}
