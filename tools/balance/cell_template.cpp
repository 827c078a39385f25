/*
 * Walks the scene's object tree by name, down to /Canvas/Templates/Ones, and returns the DNum of
 * its first OneC component, or 0 if that component has none.
 */
#include "cell_template.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace balance {
namespace {

const nlohmann::json* Child(const nlohmann::json& list, const char* name) {
    if (!list.is_array()) return nullptr;
    for (const auto& o : list)
        if (o.is_object() && o.value("name", "") == name) return &o;
    return nullptr;
}

}  // namespace

int TemplateMultiplier(const std::filesystem::path& scene) {
    std::ifstream in(scene);
    // With exceptions off, a missing or malformed file yields a discarded value, which is not an
    // object, so it ends in the throw at the bottom.
    const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* at = root.is_object() && root.contains("objects") ? &root["objects"] : nullptr;
    for (const char* name : {"Canvas", "Templates", "Ones"}) {
        at = at ? Child(*at, name) : nullptr;
        // The last step stays on the object itself, because its components are read next.
        if (at && std::string(name) != "Ones") at = at->contains("children") ? &(*at)["children"] : nullptr;
    }
    if (at && at->contains("components"))
        for (const auto& c : (*at)["components"])
            if (c.is_object() && c.value("type", "") == "OneC") return c.value("DNum", 0);
    throw std::runtime_error(scene.string() + ": no cell template /Canvas/Templates/Ones with a OneC");
}

}  // namespace balance
