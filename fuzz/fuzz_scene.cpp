// Any bytes as a scene file: a SceneError and an untouched scene, never a crash.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/scene_loader.h"
#include "engine/ui/layout.h"
#include "engine/ui/register.h"
#include "engine/ui/widgets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetStderr(false);
    engine::Engine eng;
    engine::RegisterEngineComponents(eng.Registry());
    try {
        engine::LoadScene(eng, engine::ParseSceneJson({data, size}, "fuzz.json"), "fuzz.json");
        eng.TickMicros(16667);
        eng.Tap(540, 960);
        eng.UpdateLayout();
    } catch (const engine::SceneError&) {
        if (eng.Root().ChildCount() != 0) __builtin_trap();  // a failed load adds nothing
    }
    return 0;
}
