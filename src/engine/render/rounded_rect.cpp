/*
 * Cuts a rectangle into parts that don't overlap, so a translucent colour is blended once per
 * pixel. Build empties the last result, settles the whole-pixel radius and derives the body rects,
 * the corner squares and their places in the disc from it. Given a texture mapping, it then calls
 * Fan once per corner, which appends to the shared vertex and index lists.
 */
#include "engine/render/rounded_rect.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kHalfPi = 1.57079632679f;

// Steps per quarter circle, growing with the square root of the radius: 16 gives 8, 1 gives the
// minimum of 2.
int SegmentsFor(float radius) {
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(radius) * 2)), 2, 24);
}

SDL_Vertex Vertex(float x, float y, SDL_Color c, const SDL_FRect& rect, const UvMap& uv) {
    return SDL_Vertex{{x, y}, c, {uv.u0 + (x - rect.x) * uv.du, uv.v0 + (y - rect.y) * uv.dv}};
}

}  // namespace

// A 100 x 40 rect with a wanted radius of 30 gets 20. Its side strips then have no height and are
// dropped, leaving one 60 x 40 body.
void RoundedRect::Build(const SDL_FRect& rect, float wanted, SDL_Color color, const UvMap* uv) {
    fanVertices.clear();
    fanIndices.clear();
    rimVertices.clear();
    rimIndices.clear();
    bodyCount = 0;
    radius = std::clamp(static_cast<int>(std::lround(wanted)), 0,
                        static_cast<int>(std::floor(std::min(rect.w, rect.h) / 2)));
    const float r = static_cast<float>(radius);
    const auto addBody = [this](SDL_FRect b) {
        if (b.w > 0 && b.h > 0) body[bodyCount++] = b;
    };
    addBody({rect.x + r, rect.y, rect.w - 2 * r, rect.h});
    addBody({rect.x, rect.y + r, r, rect.h - 2 * r});
    addBody({rect.x + rect.w - r, rect.y + r, r, rect.h - 2 * r});
    const float right = rect.x + rect.w - r, bottom = rect.y + rect.h - r;
    corners[0] = {rect.x, rect.y, r, r};
    corners[1] = {right, rect.y, r, r};
    corners[2] = {right, bottom, r, r};
    corners[3] = {rect.x, bottom, r, r};
    cornerSources[0] = {0, 0, radius, radius};
    cornerSources[1] = {radius, 0, radius, radius};
    cornerSources[2] = {radius, radius, radius, radius};
    cornerSources[3] = {0, radius, radius, radius};
    if (!uv || radius == 0) return;
    // Clockwise from the top-left; screen y grows downwards.
    Fan(rect.x + r, rect.y + r, 2 * kHalfPi, color, rect, *uv);
    Fan(right, rect.y + r, 3 * kHalfPi, color, rect, *uv);
    Fan(right, bottom, 0, color, rect, *uv);
    Fan(rect.x + r, bottom, kHalfPi, color, rect, *uv);
}

void RoundedRect::Fan(float cx, float cy, float startAngle, SDL_Color color, const SDL_FRect& rect,
                      const UvMap& uv) {
    const float r = static_cast<float>(radius);
    const int segments = SegmentsFor(r);
    // The solid part stops one pixel short of the edge; the rim covers that last pixel.
    const float inner = std::max(0.0f, r - 1);
    SDL_Color clear = color;
    clear.a = 0;
    // Indices count from the start of the whole list, so each corner offsets its own by what
    // earlier corners added.
    const int centre = static_cast<int>(fanVertices.size());
    fanVertices.push_back(Vertex(cx, cy, color, rect, uv));
    const int rimStart = static_cast<int>(rimVertices.size());
    for (int i = 0; i <= segments; ++i) {
        const float a = startAngle + kHalfPi * static_cast<float>(i) / static_cast<float>(segments);
        const float dx = std::cos(a), dy = std::sin(a);
        fanVertices.push_back(Vertex(cx + dx * inner, cy + dy * inner, color, rect, uv));
        rimVertices.push_back(Vertex(cx + dx * inner, cy + dy * inner, color, rect, uv));
        rimVertices.push_back(Vertex(cx + dx * r, cy + dy * r, clear, rect, uv));
        // A triangle needs the previous step's points too, so the first step only adds vertices.
        if (i == 0) continue;
        fanIndices.insert(fanIndices.end(), {centre, centre + i, centre + i + 1});
        const int in0 = rimStart + 2 * (i - 1), out0 = in0 + 1, in1 = in0 + 2, out1 = in0 + 3;
        rimIndices.insert(rimIndices.end(), {in0, out0, out1, in0, out1, in1});
    }
}

}  // namespace engine
