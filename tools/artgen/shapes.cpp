/*
 * Computes the signed distances, bounds and point lists of the shapes. The turned shapes first
 * rotate the query point by `-angle` about their centre, so the rest of the formula can assume an
 * upright shape. Polygon, Polyline and their bounds read `points[0]` at once, so they need at
 * least one point.
 */
#include "shapes.h"

namespace artgen {

float Ellipse::operator()(Vec2 p) const {
    const Vec2 q = Rotate(p - c, -angle);
    const float k0 = Length({q.x / r.x, q.y / r.y});
    const float k1 = Length({q.x / (r.x * r.x), q.y / (r.y * r.y)});
    // At the centre both lengths vanish and the quotient would be 0 / 0; the nearest edge there is
    // the smaller radius away.
    if (k1 < 1e-6f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1) / k1;
}

Box Ellipse::Bounds() const {
    // A square on the larger radius holds the ellipse at any angle, at the price of being loose.
    const float reach = std::max(r.x, r.y);
    return Box::Around(c, {reach, reach});
}

float RoundRect::operator()(Vec2 p) const {
    const Vec2 q0 = Rotate(p - c, -angle);
    // Measures from a core box shrunk by `radius`, folded into one quadrant. With half {10, 6} and
    // radius 2, the point {13, 0} gives q = {5, -4}, and the distance is 5 + 0 - 2 = 3.
    const Vec2 q = {std::fabs(q0.x) - half.x + radius, std::fabs(q0.y) - half.y + radius};
    const Vec2 outside = {std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

Box RoundRect::Bounds() const {
    const float reach = Length(half);
    // Once turned, the corners may point anywhere, so the half diagonal is used on both axes.
    return angle == 0 ? Box::Around(c, half) : Box::Around(c, {reach, reach});
}

float Capsule::operator()(Vec2 p) const {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    // `h` is the place of the nearest point along the segment. When both ends coincide it stays 0
    // and the capsule becomes a circle.
    const float h = len2 > 0 ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
    return Length(pa - ba * h) - r;
}

float Polygon::operator()(Vec2 p) const {
    const std::size_t n = points.size();
    // Squared distances are compared throughout, leaving a single square root for the end.
    float d = Dot(p - points[0], p - points[0]);
    float sign = 1;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = points[j] - points[i];
        const Vec2 w = p - points[i];
        const Vec2 b = w - e * Clamp01(Dot(w, e) / Dot(e, e));
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= points[i].y, c2 = p.y<points[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge that crosses the point's level on one particular side flips the sign, so an
        // odd number of crossings means inside. Pairing `>=` with `<` keeps a vertex shared by two
        // edges from counting twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

Box Polygon::Bounds() const {
    Box b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec2 p : points) b = b.With(p);
    return b;
}

float Arc::operator()(Vec2 p) const {
    const Vec2 q = p - c;
    const float span = to - from;
    float t = std::fmod(std::atan2(q.y, q.x) - from, 2 * kPi);
    // `fmod` keeps the sign of its dividend, so one added turn brings `t` into range. With `from`
    // at 3π/2 and the point at angle 0, -3π/2 becomes π/2 past the start.
    if (t < 0) t += 2 * kPi;
    if (t <= span) return std::fabs(Length(q) - radius) - width / 2;
    const float toStart = Length(q - Polar(from, radius));
    const float toEnd = Length(q - Polar(to, radius));
    return std::min(toStart, toEnd) - width / 2;
}

float Polyline::operator()(Vec2 p) const {
    float d = Length(p - points[0]) - r;
    for (std::size_t i = 1; i < points.size(); ++i) d = std::min(d, Capsule{points[i - 1], points[i], r}(p));
    return d;
}

Box Polyline::Bounds() const {
    Box b{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const Vec2 p : points) b = b.With(p);
    return b.Grown(r);
}

float Heart::operator()(Vec2 p) const {
    // The classic distance heart spans 1.2 across with its point at the origin, lobes upwards.
    const float unit = size / 0.6f;
    Vec2 q = Rotate(p - c, -angle) / unit;
    // Mirrors the heart onto its right half and flips y, which puts the point 0.55 units from `c`
    // towards larger y.
    q = {std::fabs(q.x), 0.55f - q.y};
    const auto dot2 = [](Vec2 v) { return Dot(v, v); };
    float d;
    // Beyond this diagonal the lobe's circle is nearest; below it, either the notch at {0, 1} or
    // the straight side x = y is.
    if (q.y + q.x > 1) {
        d = std::sqrt(dot2(q - Vec2{0.25f, 0.75f})) - std::sqrt(2.0f) / 4;
    } else {
        const float m = 0.5f * std::max(q.x + q.y, 0.0f);
        d = std::sqrt(std::min(dot2(q - Vec2{0, 1}), dot2(q - Vec2{m, m}))) * (q.x - q.y < 0 ? -1.0f : 1.0f);
    }
    return d * unit;
}

Turned<Intersect<Circle, Circle>> Lens(Vec2 c, float halfLength, float halfWidth, float angle) {
    // Picks the circles that cross at the tips. With halfLength 4 and halfWidth 2, r = 20 / 4 = 5
    // and d = 3, so they meet 4 above and below `c` and overlap 2 to each side.
    const float r = (halfLength * halfLength + halfWidth * halfWidth) / (2 * halfWidth);
    const float d = r - halfWidth;
    return {Intersect<Circle, Circle>{Circle{{c.x - d, c.y}, r}, Circle{{c.x + d, c.y}, r}}, c, angle};
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int tips, float angle) {
    std::vector<Vec2> points;
    for (int i = 0; i < tips * 2; ++i) {
        // Outer and inner points alternate, starting with a tip at `angle`: 5 tips give 10 points,
        // 36 degrees apart.
        const float a = angle + kPi * static_cast<float>(i) / static_cast<float>(tips);
        points.push_back(c + Polar(a, i % 2 == 0 ? outer : inner));
    }
    return points;
}

std::vector<Vec2> RegularPoints(Vec2 c, float radius, int sides, float angle) {
    std::vector<Vec2> points;
    for (int i = 0; i < sides; ++i)
        points.push_back(c +
                         Polar(angle + 2 * kPi * static_cast<float>(i) / static_cast<float>(sides), radius));
    return points;
}

std::vector<Vec2> CurvePoints(Vec2 a, Vec2 control, Vec2 b, int segments) {
    std::vector<Vec2> points;
    // Both ends are included, so 16 segments give 17 points.
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        points.push_back(Lerp(Lerp(a, control, t), Lerp(control, b, t), t));
    }
    return points;
}

}  // namespace artgen
