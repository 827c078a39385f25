#pragma once
// Plane maths for the picture generator: points, boxes, easing and a deterministic hash.
// Pure values only; knows nothing of pixels or files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace artgen {

constexpr float kPi = std::numbers::pi_v<float>;

struct Vec2 {
    float x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator-(Vec2 a) {
    return {-a.x, -a.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline Vec2 operator*(float s, Vec2 a) {
    return {a.x * s, a.y * s};
}
inline Vec2 operator/(Vec2 a, float s) {
    return {a.x / s, a.y / s};
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
inline float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}
inline Vec2 Polar(float angle, float radius = 1) {
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}
// Turns `v` by `angle` radians; with y pointing down a positive angle turns clockwise on screen.
inline Vec2 Rotate(Vec2 v, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
inline float Smoothstep(float edge0, float edge1, float v) {
    const float t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// Axis-aligned bounds in design units; drawing only visits pixels inside them.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Box Around(Vec2 c, Vec2 half) { return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}; }
    Box Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    Box With(Box o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    Box Within(Box o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    Box With(Vec2 p) const {
        return {std::min(x0, p.x), std::min(y0, p.y), std::max(x1, p.x), std::max(y1, p.y)};
    }
};

// Stateless integer hash: the only source of variation, so every run draws the same bytes.
inline std::uint32_t Hash(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}
inline std::uint32_t Hash(std::uint32_t a, std::uint32_t b) {
    return Hash(a * 0x9e3779b9U ^ Hash(b));
}
inline std::uint32_t Hash(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    return Hash(Hash(a, b), c);
}
// A number in [0, 1) picked by the hash of the arguments.
template <class... T>
float Unit(T... keys) {
    return static_cast<float>(Hash(static_cast<std::uint32_t>(keys)...) >> 8) / 16777216.0f;
}

}  // namespace artgen
