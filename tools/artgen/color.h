#pragma once
// Colours of the picture generator: straight (not premultiplied) sRGB with alpha, 0…1, and the
// few mixes the art uses. No pixel storage here.

#include <cmath>
#include <cstdint>

#include "geometry.h"

namespace artgen {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

inline Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

// Hue in degrees, saturation and value 0…1.
inline Color Hsv(float hue, float saturation, float value, float alpha = 1) {
    hue = std::fmod(std::fmod(hue, 360.0f) + 360.0f, 360.0f) / 60.0f;
    const float c = value * saturation;
    const float x = c * (1 - std::fabs(std::fmod(hue, 2.0f) - 1));
    const float m = value - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    return {r + m, g + m, b + m, alpha};
}

inline Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Color WithAlpha(Color c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}
inline Color Lighter(Color c, float t) {
    return Mix(c, Color{1, 1, 1, c.a}, t);
}
// Darkens towards a deep plum rather than black, which keeps shadows and outlines soft.
inline Color Darker(Color c, float t) {
    return Mix(c, Color{0.16f, 0.08f, 0.16f, c.a}, t);
}

}  // namespace artgen
