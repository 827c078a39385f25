/*
 * Builds the point lists of figure shapes and the index lists that join points into triangles.
 * Both outline builders walk counter-clockwise (y up) and do not repeat the first point at the
 * end. Their shapes are convex, so FanIndices can triangulate them from the point count alone,
 * while TriangulatePolygon needs the positions because its polygon may have inward corners.
 * Indices refer to the caller's point order and are 16 bits wide, so an outline may have at most
 * 65536 points.
 */
#include "engine/anim/tessellate.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;

// Twice the signed area of triangle oab: positive when the turn is counter-clockwise (y up), zero
// when the three are in line. For (0,0), (1,0), (0,1) it is 1. The work is done in double because
// callers compare the result with thresholds as small as 1e-9.
double Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
           (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Inside or on the edge of triangle abc, whose orientation has the sign `sign`.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, double sign) {
    return Cross(a, b, p) * sign >= 0 && Cross(b, c, p) * sign >= 0 && Cross(c, a, p) * sign >= 0;
}
}  // namespace

std::vector<Vec2> EllipseOutline(float width, float height) {
    // Edges about 14 units long: smooth at the largest size a figure is shown (about 2x).
    const float a = width / 2, b = height / 2;
    // Ramanujan's approximation of an ellipse's perimeter. For a circle, a = b = r, it reduces to
    // exactly 2 * pi * r.
    const float perimeter = kPi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
    // A 100 by 100 circle has a perimeter of about 314, so 314 / 14 rounds to 22 segments. The
    // limits keep small ellipses round and large ones cheap.
    const int segments = std::clamp(static_cast<int>(std::lround(perimeter / 14)), 10, 32);
    std::vector<Vec2> out;
    out.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({a * std::cos(t), b * std::sin(t)});
    }
    return out;
}

std::vector<Vec2> RoundedRectOutline(float width, float height, float radius) {
    const float w = width / 2, h = height / 2;
    // A radius beyond half the shorter side would make the corner arcs overlap. A 40 by 20
    // rectangle asked for radius 15 gets 10, which turns its short sides into half circles.
    const float r = std::clamp(radius, 0.0f, std::min(w, h));
    if (r <= 0) return {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    // The quarter arc is r * pi / 2 long and is cut into pieces of about 5 units: r = 10 gives
    // 15.7 / 5, so 3 steps and 4 points per corner.
    const int steps = std::clamp(static_cast<int>(std::lround(r * kPi / 2 / 5)), 2, 8);
    // Centres are listed in the order of the quadrants that the angle below passes through;
    // another order would make the outline cross itself.
    const Vec2 centres[4] = {{w - r, h - r}, {-w + r, h - r}, {-w + r, -h + r}, {w - r, -h + r}};
    std::vector<Vec2> out;
    out.reserve(static_cast<std::size_t>(4 * (steps + 1)));
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= steps; ++s) {
            // The bracket counts quarter turns, so corner 1 with s = 0 starts at 90 degrees. Both
            // ends of each arc are emitted, and the straight sides are the gaps between one arc's
            // end and the next one's start.
            const float t =
                (static_cast<float>(corner) + static_cast<float>(s) / static_cast<float>(steps)) * kPi / 2;
            out.push_back({centres[corner].x + r * std::cos(t), centres[corner].y + r * std::sin(t)});
        }
    return out;
}

std::vector<std::uint16_t> FanIndices(std::size_t pointCount) {
    std::vector<std::uint16_t> out;
    // Point 0 is shared by all triangles: 5 points give (0,1,2), (0,2,3), (0,3,4). Writing i + 1 <
    // pointCount instead of subtracting keeps a count of 0 from wrapping; fewer than 3 points give
    // an empty list.
    for (std::size_t i = 1; i + 1 < pointCount; ++i) {
        out.push_back(0);
        out.push_back(static_cast<std::uint16_t>(i));
        out.push_back(static_cast<std::uint16_t>(i + 1));
    }
    return out;
}

std::optional<std::vector<std::uint16_t>> TriangulatePolygon(const std::vector<Vec2>& points) {
    const std::size_t n = points.size();
    if (n < 3) return std::nullopt;
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = points[i], q = points[(i + 1) % n];
        // The shoelace sum gives twice the signed area. Its sign is the winding, and multiplying
        // later cross products by it makes an outward corner positive for both windings.
        area += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    if (std::fabs(area) < 1e-6) return std::nullopt;
    const double sign = area > 0 ? 1 : -1;

    // The corners not yet cut off, as indices into `points`, so the triangles still name original
    // points after the ring shrinks. A square 0 1 2 3 gives (3,0,1), then the remaining (1,2,3).
    std::vector<std::uint16_t> ring(n);
    for (std::size_t i = 0; i < n; ++i) ring[i] = static_cast<std::uint16_t>(i);
    std::vector<std::uint16_t> out;
    while (ring.size() > 3) {
        // Each pass removes exactly one corner or gives up, so the loop ends. After a cut the scan
        // starts over, because the neighbours' angles have changed.
        bool cut = false;
        for (std::size_t i = 0; i < ring.size() && !cut; ++i) {
            const std::size_t prev = (i + ring.size() - 1) % ring.size(), next = (i + 1) % ring.size();
            const Vec2 a = points[ring[prev]], b = points[ring[i]], c = points[ring[next]];
            const double turn = Cross(a, b, c) * sign;
            if (std::fabs(turn) < 1e-9) {
                // A point on the line through its neighbours adds no area: drop it.
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                cut = true;
                break;
            }
            if (turn < 0) continue;  // a reflex corner is no ear
            bool blocked = false;
            // Another corner inside or on the edge of this triangle means that cutting it could
            // cover ground outside the polygon.
            for (std::size_t j = 0; j < ring.size() && !blocked; ++j)
                if (j != prev && j != i && j != next) blocked = InTriangle(points[ring[j]], a, b, c, sign);
            if (blocked) continue;
            out.insert(out.end(), {ring[prev], ring[i], ring[next]});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) return std::nullopt;
    }
    if (std::fabs(Cross(points[ring[0]], points[ring[1]], points[ring[2]])) >= 1e-9)
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace engine
