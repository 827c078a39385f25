#pragma once
// Checked reading of the animation data files (figures, timeline clips). Every fault is an
// AnimDataError whose message names the file and the member path ("figures/cat.json:
// bones[2].parent: ..."). Knows the JSON shapes, not what the values mean.

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class AnimDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses JSON text; a syntax error is an AnimDataError naming `source`.
nlohmann::json ParseAnimJson(std::string_view text, std::string_view source);

// One JSON value together with where it sits, for messages.
class JsonNode {
public:
    // Numbers in the data files stay within this bound, so poses and meshes stay finite.
    static constexpr double kMaxMagnitude = 1e6;

    JsonNode(const nlohmann::json& value, const std::string& source, std::string path)
        : m_value(&value), m_source(&source), m_path(std::move(path)) {}

    const nlohmann::json& Value() const { return *m_value; }
    const std::string& Path() const { return m_path; }
    [[noreturn]] void Fail(std::string_view what) const;

    JsonNode& ExpectObject();
    JsonNode& ExpectArray();
    // Members other than these are faults (they are usually typos).
    void AllowOnly(std::initializer_list<std::string_view> names) const;

    bool Has(std::string_view key) const;
    JsonNode Member(std::string_view key) const;  // required
    JsonNode Element(std::size_t index) const;
    std::size_t Size() const { return m_value->size(); }

    double AsNumber() const;
    std::string AsString() const;
    bool AsBool() const;
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    Color AsColor() const;
    // [x, y] or [x, y, z]; z defaults to `z`.
    Vec3 AsVec(float z) const;

    float Number(std::string_view key, float fallback) const;
    float RequiredNumber(std::string_view key) const;
    std::string String(std::string_view key, std::string fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    Color ColorOr(std::string_view key, Color fallback) const;

private:
    const nlohmann::json* m_value;
    const std::string* m_source;
    std::string m_path;
};

}  // namespace engine
