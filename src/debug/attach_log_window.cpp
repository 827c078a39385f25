/*
 * Makes sure the engine has a log window and sets whether it answers the developer keys. An
 * existing window is reused; otherwise one is built from the prefab, and a missing or malformed
 * prefab throws LogWindowError.
 */
#include "debug/attach_log_window.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "debug/debug_error.h"
#include "debug/log_window.h"
#include "engine/core/engine.h"
#include "engine/io/resources.h"
#include "engine/io/scene_loader.h"

namespace Debug {
namespace {
constexpr const char* kPrefab = "prefabs/log_window";
constexpr const char* kPrefabFile = "prefabs/log_window.json";
}  // namespace

engine::Object* AttachLogWindow(engine::Engine& engine, DeveloperKeys keys) {
    // Repeated calls therefore add no second window but do apply the latest keys setting.
    if (LogWindow* existing = engine.FindObjectOfType<LogWindow>()) {
        existing->answersKeys = keys == DeveloperKeys::On;
        return existing->GetObject();
    }
    const std::optional<std::string> text = engine::Resources::LoadText(kPrefab);
    if (!text) throw LogWindowError(std::string(kPrefabFile) + ": not in the resource folder");
    // With exceptions turned off, the parser reports bad text as a discarded value, which the next
    // line turns into LogWindowError.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded()) throw LogWindowError(std::string(kPrefabFile) + ": not valid JSON");
    engine::Object* window = engine::LoadPrefab(engine, doc, nullptr, kPrefabFile);
    window->survivesSceneChange = true;
    window->GetComponent<LogWindow>()->answersKeys = keys == DeveloperKeys::On;
    return window;
}

}  // namespace Debug
