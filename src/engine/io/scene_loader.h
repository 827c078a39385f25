#pragma once
// Scenes and prefabs share one JSON format: a tree of
//   {name, active, pos, scale, rect, components:[{type, ...fields}], children:[...]}
// References are scene paths: "/Canvas/UI_main" from the scene root, "A/B" from the root of
// the file being loaded. A scene file is {"fixedStep": s, "objects": [...]}.
// Any fault (bad JSON, unknown type or field, wrong value, missing reference, objects nested more
// than 100 deep) is a SceneError naming the file, the object path and the field; nothing is
// half-loaded into the scene. A scene file is parsed within bounds (ParseSceneJson), so an
// oversized or pathological one costs little memory before it is refused.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <span>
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

// Deeper object trees are refused: building, drawing and destroying one recurse once per level.
// The game's own scene has under 6,000 JSON values and keys and nests 16 deep; a scene file may
// have 40 times the one (which parses to some 25 MB at most, whatever the file holds) and as
// deep objects as a scene may nest (two JSON levels each, under a few for the file and a field).
inline constexpr int kMaxObjectDepth = 100;
inline constexpr std::size_t kMaxSceneElements = 250'000;
inline constexpr int kMaxSceneNesting = 2 * kMaxObjectDepth + 8;

// The JSON of a scene file; a SceneError naming `source` when it is not valid JSON or goes
// beyond either bound, found by a count before anything is built.
nlohmann::json ParseSceneJson(std::span<const std::uint8_t> bytes, std::string_view source);

// Replaces the scene's objects (those that survive scene changes stay), then wakes the new ones.
void LoadScene(Engine& engine, const nlohmann::json& doc, std::string_view source);
void LoadSceneFile(Engine& engine, const std::filesystem::path& file);
// Builds one object tree under `parent` (the scene root when null) and wakes it.
Object* LoadPrefab(Engine& engine, const nlohmann::json& object, Object* parent, std::string_view source);

// Declared fields as JSON: references as paths, pictures as resource paths, colours [r,g,b,a].
nlohmann::json DescribeFields(Component& component);

}  // namespace engine
