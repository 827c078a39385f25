#pragma once
// Paints for Canvas::Fill: colour as a function of the design point. Gradients run through
// evenly spaced or placed stops; nothing here draws.

#include <initializer_list>
#include <vector>

#include "color.h"

namespace artgen {

struct Stop {
    float at = 0;
    Color color;
};

// Colour at `t` in 0…1 along stops sorted by `at`.
Color Sample(const std::vector<Stop>& stops, float t);

struct LinearPaint {
    Vec2 from, to;
    std::vector<Stop> stops;
    Color operator()(Vec2 p) const {
        const Vec2 d = to - from;
        return Sample(stops, Clamp01(Dot(p - from, d) / Dot(d, d)));
    }
};

struct RadialPaint {
    Vec2 c;
    float r = 1;
    std::vector<Stop> stops;
    Color operator()(Vec2 p) const { return Sample(stops, Clamp01(Length(p - c) / r)); }
};

inline std::vector<Stop> Even(std::initializer_list<Color> colors) {
    std::vector<Stop> stops;
    const float n = static_cast<float>(colors.size() - 1);
    float i = 0;
    for (const Color& c : colors) stops.push_back({i++ / n, c});
    return stops;
}

}  // namespace artgen
