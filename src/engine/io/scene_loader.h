#pragma once
// Scenes and prefabs share one JSON format: a tree of
//   {name, active, pos, scale, rect, components:[{type, ...fields}], children:[...]}
// References are scene paths: "/Canvas/UI_main" from the scene root, "A/B" from the root of
// the file being loaded. A scene file is {"fixedStep": s, "objects": [...]}.
// Any fault (bad JSON, unknown type or field, wrong value, missing reference, objects nested more
// than 100 deep) is a SceneError naming the file, the object path and the field; nothing is
// half-loaded into the scene.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class Object;
class Component;

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the scene's objects (those that survive scene changes stay), then wakes the new ones.
void LoadScene(Engine& engine, const nlohmann::json& doc, std::string_view source);
void LoadSceneFile(Engine& engine, const std::filesystem::path& file);
// Builds one object tree under `parent` (the scene root when null) and wakes it.
Object* LoadPrefab(Engine& engine, const nlohmann::json& object, Object* parent, std::string_view source);

// Declared fields as JSON: references as paths, pictures as resource paths, colours [r,g,b,a].
nlohmann::json DescribeFields(Component& component);

}  // namespace engine
