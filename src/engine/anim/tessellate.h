#pragma once
// Cuts figure shapes into triangles, once, when a figure loads. Outlines are point lists in
// the shape's own space; nothing here knows about bones or time.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Closed outlines, centred on the origin.
std::vector<Vec2> EllipseOutline(float width, float height);
std::vector<Vec2> RoundedRectOutline(float width, float height, float radius);

// Triangles of a convex outline.
std::vector<std::uint16_t> FanIndices(std::size_t pointCount);
// Triangles of a simple polygon (either winding) by ear clipping; absent when it has no area or
// no ear can be cut (a self-crossing outline).
std::optional<std::vector<std::uint16_t>> TriangulatePolygon(const std::vector<Vec2>& points);

}  // namespace engine
