#pragma once
// Pieces shared by the background scenes: the design frame, the scene functions themselves and
// a few repeated shapes. Internal to the background art.

#include <utility>
#include <vector>

#include "style.h"

namespace artgen::bg {

constexpr float kW = 1080, kH = 1920;
inline constexpr Box kFrame{0, 0, kW, kH};

// A vertical gradient over the whole frame.
inline void Sky(Canvas& c, std::vector<Stop> stops) {
    c.Fill(Everywhere{kFrame}, LinearPaint{{0, 0}, {0, kH}, std::move(stops)});
}

// A fluffy cloud `w` wide resting on `base`.
inline auto CloudShape(Vec2 base, float w) {
    return Merge(RoundRect{base + Vec2{0, -w * 0.12f}, {w * 0.5f, w * 0.12f}, w * 0.12f},
                 Circle{base + Vec2{-w * 0.2f, -w * 0.22f}, w * 0.18f},
                 Circle{base + Vec2{w * 0.08f, -w * 0.3f}, w * 0.24f},
                 Circle{base + Vec2{w * 0.3f, -w * 0.2f}, w * 0.15f});
}

// A five-petal blossom of radius `r`.
inline UnionAll<Circle> BlossomShape(Vec2 c, float r, float turn) {
    UnionAll<Circle> petals;
    for (int i = 0; i < 5; ++i)
        petals.items.push_back(Circle{c + Polar(turn + 2 * kPi * i / 5, r * 0.55f), r * 0.48f});
    return petals;
}

// Darkens the corners a little, which frames the board.
void Vignette(Canvas& c, Color tint, float strength);

void CosyRoom(Canvas& c);
void Meadow(Canvas& c);
void BlossomYard(Canvas& c);
void StarryRoof(Canvas& c);
void Beach(Canvas& c);
void SnowyHearth(Canvas& c);
void Wallpaper(Canvas& c, int sid);

}  // namespace artgen::bg
