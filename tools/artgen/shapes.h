#pragma once
// Signed-distance shapes in design units (negative inside), each with its bounds, plus the
// combinators that build motifs from them. The canvas turns distances into anti-aliased
// coverage; shapes never touch pixels.

#include <concepts>
#include <vector>

#include "geometry.h"

namespace artgen {

template <class S>
concept Shape = requires(const S& s, Vec2 p) {
    { s(p) } -> std::convertible_to<float>;
    { s.Bounds() } -> std::convertible_to<Box>;
};

struct Circle {
    Vec2 c;
    float r = 0;
    float operator()(Vec2 p) const { return Length(p - c) - r; }
    Box Bounds() const { return Box::Around(c, {r, r}); }
};

// Turned by `angle`; the distance is approximate away from the edge, exact enough for coverage.
struct Ellipse {
    Vec2 c;
    Vec2 r;
    float angle = 0;
    float operator()(Vec2 p) const;
    Box Bounds() const;
};

struct RoundRect {
    Vec2 c;
    Vec2 half;
    float radius = 0;
    float angle = 0;
    float operator()(Vec2 p) const;
    Box Bounds() const;
};

// A line from `a` to `b` with round ends, `r` wide on each side.
struct Capsule {
    Vec2 a, b;
    float r = 0;
    float operator()(Vec2 p) const;
    Box Bounds() const { return Box::Around(a, {r, r}).With(Box::Around(b, {r, r})); }
};

// Any simple polygon (either winding).
struct Polygon {
    std::vector<Vec2> points;
    float operator()(Vec2 p) const;
    Box Bounds() const;
};

// A band along the circle of `radius`, from angle `from` to `to` (radians, clockwise on screen),
// with round ends.
struct Arc {
    Vec2 c;
    float radius = 0, width = 0, from = 0, to = 0;
    float operator()(Vec2 p) const;
    Box Bounds() const { return Box::Around(c, {radius + width, radius + width}); }
};

// A chain of round-ended segments: curves, tails, threads.
struct Polyline {
    std::vector<Vec2> points;
    float r = 0;
    float operator()(Vec2 p) const;
    Box Bounds() const;
};

// A heart whose width is about 2 × `size`, point down.
struct Heart {
    Vec2 c;
    float size = 0;
    float angle = 0;
    float operator()(Vec2 p) const;
    Box Bounds() const { return Box::Around(c, {size * 1.5f, size * 1.5f}); }
};

// The whole of `limit`: full-picture fills and gradients.
struct Everywhere {
    Box limit;
    float operator()(Vec2) const { return -1e6f; }
    Box Bounds() const { return limit; }
};

// Parallel bands `width` wide every `period` across `limit`, running across the unit `normal`;
// a band lies where the position along `normal` is `offset` + period / 2 + k × period.
struct Stripes {
    Vec2 normal;
    float period = 1, width = 0;
    Box limit;
    float offset = 0;
    float operator()(Vec2 p) const {
        const float u = Dot(p, normal) - offset;
        return std::fabs(u - period * std::floor(u / period) - period / 2) - width / 2;
    }
    Box Bounds() const { return limit; }
};

template <Shape A, Shape B>
struct Union {
    A a;
    B b;
    float operator()(Vec2 p) const { return std::min(a(p), b(p)); }
    Box Bounds() const { return a.Bounds().With(b.Bounds()); }
};
// Spelt out for compilers without deduction for aggregates.
template <class A, class B>
Union(A, B) -> Union<A, B>;

template <Shape A, Shape B>
struct Intersect {
    A a;
    B b;
    float operator()(Vec2 p) const { return std::max(a(p), b(p)); }
    Box Bounds() const { return a.Bounds().Within(b.Bounds()); }
};
// Spelt out for compilers without deduction for aggregates.
template <class A, class B>
Intersect(A, B) -> Intersect<A, B>;

template <Shape A, Shape B>
struct Subtract {
    A a;
    B b;
    float operator()(Vec2 p) const { return std::max(a(p), -b(p)); }
    Box Bounds() const { return a.Bounds(); }
};
// Spelt out for compilers without deduction for aggregates.
template <class A, class B>
Subtract(A, B) -> Subtract<A, B>;

// Union with a rounded seam `k` wide: blobby bodies.
template <Shape A, Shape B>
struct Blend {
    A a;
    B b;
    float k = 0;
    float operator()(Vec2 p) const {
        const float da = a(p), db = b(p);
        const float h = Clamp01(0.5f + 0.5f * (db - da) / k);
        return Lerp(db, da, h) - k * h * (1 - h);
    }
    Box Bounds() const { return a.Bounds().With(b.Bounds()); }
};
template <class A, class B>
Blend(A, B, float) -> Blend<A, B>;

// The shape grown by `by` (shrunk when negative): outlines and rounded corners.
template <Shape S>
struct Grow {
    S s;
    float by = 0;
    float operator()(Vec2 p) const { return s(p) - by; }
    Box Bounds() const { return s.Bounds().Grown(std::max(by, 0.0f)); }
};
template <class S>
Grow(S, float) -> Grow<S>;

// The outline of a shape, `width` across, centred on its edge.
template <Shape S>
struct Stroke {
    S s;
    float width = 0;
    float operator()(Vec2 p) const { return std::fabs(s(p)) - width / 2; }
    Box Bounds() const { return s.Bounds().Grown(width / 2); }
};
template <class S>
Stroke(S, float) -> Stroke<S>;

// The shape moved by `offset`.
template <Shape S>
struct Moved {
    S s;
    Vec2 offset;
    float operator()(Vec2 p) const { return s(p - offset); }
    Box Bounds() const {
        const Box b = s.Bounds();
        return {b.x0 + offset.x, b.y0 + offset.y, b.x1 + offset.x, b.y1 + offset.y};
    }
};
template <class S>
Moved(S, Vec2) -> Moved<S>;

// The shape turned by `angle` about `pivot`.
template <Shape S>
struct Turned {
    S s;
    Vec2 pivot;
    float angle = 0;
    float operator()(Vec2 p) const { return s(pivot + Rotate(p - pivot, -angle)); }
    Box Bounds() const {
        const Box b = s.Bounds();
        Box out = Box::Around(pivot + Rotate(Vec2{b.x0, b.y0} - pivot, angle), {0, 0});
        for (const Vec2 corner : {Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
            out = out.With(pivot + Rotate(corner - pivot, angle));
        }
        return out;
    }
};
template <class S>
Turned(S, Vec2, float) -> Turned<S>;

// The union of many shapes of one type.
template <Shape S>
struct UnionAll {
    std::vector<S> items;
    float operator()(Vec2 p) const {
        float d = 1e9f;
        for (const auto& s : items) d = std::min(d, s(p));
        return d;
    }
    Box Bounds() const {
        if (items.empty()) return {};
        Box b = items.front().Bounds();
        for (const auto& s : items) b = b.With(s.Bounds());
        return b;
    }
};

// The union of any number of shapes of any types.
template <Shape A>
A Merge(A a) {
    return a;
}
template <Shape A, Shape B, Shape... Rest>
auto Merge(A a, B b, Rest... rest) {
    return Merge(Union<A, B>{a, b}, rest...);
}

// A pointed leaf (the overlap of two circles), long axis upright before turning by `angle`.
Turned<Intersect<Circle, Circle>> Lens(Vec2 c, float halfLength, float halfWidth, float angle);

// Point lists for polygons.
std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int tips, float angle);
std::vector<Vec2> RegularPoints(Vec2 c, float radius, int sides, float angle);
// A quadratic curve from `a` bent towards `control` and ending at `b`, as `segments` pieces.
std::vector<Vec2> CurvePoints(Vec2 a, Vec2 control, Vec2 b, int segments = 16);

}  // namespace artgen
