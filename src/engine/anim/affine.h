#pragma once
// 2D affine transforms for figure bones and shapes: [a c x; b d y]. Canvas units, y grows
// downwards, so a positive rotation turns clockwise on screen.

#include <cmath>

#include "engine/core/math.h"

namespace engine {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, x = 0, y = 0;

    // Translate, then rotate (degrees), then scale.
    static Affine FromParts(float tx, float ty, float degrees, float sx, float sy) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * sx, sn * sx, -sn * sy, cs * sy, tx, ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + x, b * p.x + d * p.y + y}; }
    // This transform applied after `inner`.
    Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,     a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.x + c * inner.y + x, b * inner.x + d * inner.y + y};
    }
};

}  // namespace engine
