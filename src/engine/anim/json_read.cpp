/*
 * Parses JSON text and reads typed values out of it, throwing AnimDataError at the first value
 * that doesn't fit. A caller walks down with Member and Element, which return new nodes with a
 * longer path, and converts at the leaf with one of the As methods; keyed readers such as Number
 * do both steps at once. A node points at the JSON value and the source name without owning them,
 * so both must outlive it.
 */
#include "engine/anim/json_read.h"

#include <cmath>

namespace engine {

using json = nlohmann::json;

json ParseAnimJson(std::string_view text, std::string_view source) {
    try {
        // A number too large for a double, such as 1e999, also throws a json::exception, so it is
        // reported the same way as broken syntax.
        return json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        throw AnimDataError(std::string(source) + ": not valid JSON: " + e.what());
    }
}

void JsonNode::Fail(std::string_view what) const {
    throw AnimDataError(*m_source + ": " + (m_path.empty() ? std::string("top level") : m_path) + ": " +
                        std::string(what));
}

JsonNode& JsonNode::ExpectObject() {
    if (!m_value->is_object()) Fail("must be a JSON object");
    return *this;
}

JsonNode& JsonNode::ExpectArray() {
    if (!m_value->is_array()) Fail("must be a list");
    return *this;
}

// Call ExpectObject first: on a list, items() yields the indices as keys, and the fault would read
// as an unknown member '0'.
void JsonNode::AllowOnly(std::initializer_list<std::string_view> names) const {
    for (auto& [key, value] : m_value->items()) {
        bool known = false;
        for (std::string_view n : names) known = known || key == n;
        if (!known) Fail("unknown member '" + key + "'");
    }
}

bool JsonNode::Has(std::string_view key) const {
    return m_value->is_object() && m_value->find(key) != m_value->end();
}

JsonNode JsonNode::Member(std::string_view key) const {
    auto it = m_value->find(key);
    std::string path = m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
    // A value that is not an object also lands here, because find returns end() for it. The path
    // in the message is that of the parent node; the missing key appears in the text.
    if (it == m_value->end()) Fail("needs a member '" + std::string(key) + "'");
    return JsonNode(*it, *m_source, std::move(path));
}

// The index must be below Size(), as indexing a const JSON list is unchecked. AsColor and AsVec
// test the size before they call this.
JsonNode JsonNode::Element(std::size_t index) const {
    return JsonNode((*m_value)[index], *m_source, m_path + "[" + std::to_string(index) + "]");
}

double JsonNode::AsNumber() const {
    if (!m_value->is_number()) Fail("must be a number");
    const double v = m_value->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > kMaxMagnitude)
        Fail("must be a number between -1000000 and 1000000");
    return v;
}

std::string JsonNode::AsString() const {
    if (!m_value->is_string()) Fail("must be a string");
    return m_value->get<std::string>();
}

bool JsonNode::AsBool() const {
    if (!m_value->is_boolean()) Fail("must be true or false");
    return m_value->get<bool>();
}

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

Color JsonNode::AsColor() const {
    const char* expected = "must be a colour [r, g, b, a] (0..1) or \"#rrggbb\" / \"#rrggbbaa\"";
    if (m_value->is_string()) {
        const std::string s = m_value->get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Fail(expected);
        float channels[4] = {1, 1, 1, 1};
        // Two digits make one channel: "#ff8000" runs i from 0 to 2 and gives 255, 128 and 0, each
        // divided by 255, while alpha keeps its 1. Nine characters add a fourth round for alpha.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
            if (hi < 0 || lo < 0) Fail(expected);
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    if (!m_value->is_array() || (m_value->size() != 3 && m_value->size() != 4)) Fail(expected);
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < m_value->size(); ++i) {
        // An element that is not a number is reported under its own path, ending in [1] for
        // instance, but a number such as 1.5 under the path of the whole colour.
        const double v = Element(i).AsNumber();
        if (v < 0 || v > 1) Fail(expected);
        channels[i] = static_cast<float>(v);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

Vec3 JsonNode::AsVec(float z) const {
    if (!m_value->is_array() || (m_value->size() != 2 && m_value->size() != 3))
        Fail("must be [x, y] or [x, y, z]");
    Vec3 v{static_cast<float>(Element(0).AsNumber()), static_cast<float>(Element(1).AsNumber()), z};
    if (m_value->size() == 3) v.z = static_cast<float>(Element(2).AsNumber());
    return v;
}

// The fallback covers an absent key alone. A key that is present with null or another wrong type
// still fails in AsNumber, and String, Bool and ColorOr work the same way.
float JsonNode::Number(std::string_view key, float fallback) const {
    return Has(key) ? static_cast<float>(Member(key).AsNumber()) : fallback;
}

float JsonNode::RequiredNumber(std::string_view key) const {
    return static_cast<float>(Member(key).AsNumber());
}

std::string JsonNode::String(std::string_view key, std::string fallback) const {
    return Has(key) ? Member(key).AsString() : std::move(fallback);
}

bool JsonNode::Bool(std::string_view key, bool fallback) const {
    return Has(key) ? Member(key).AsBool() : fallback;
}

Color JsonNode::ColorOr(std::string_view key, Color fallback) const {
    return Has(key) ? Member(key).AsColor() : fallback;
}

}  // namespace engine
