#pragma once
// The shared look of every picture: the soft plum ink of outlines, the sticker outline around a
// motif's silhouette, and the gloss spots. Keeping these in one place keeps the set consistent.

#include "canvas.h"
#include "paints.h"

namespace artgen {

inline const Color kInk = Hex(0x4a2c3a);
inline const Color kCream = Hex(0xfff8ee);
constexpr float kInkWidth = 0.045f;  // in ball units (ball radius 1)

// The outline under a motif: its silhouette grown by `width`, in ink.
template <Shape S>
void Sticker(Canvas& canvas, const S& silhouette, float width = kInkWidth, Color ink = kInk) {
    canvas.Fill(Grow<S>{silhouette, width}, ink);
}

// A shape in `fill` with a lighter sheen towards the top left and a shade towards the bottom right.
template <Shape S>
void Shaded(Canvas& canvas, const S& shape, Color fill, float depth = 0.18f) {
    const Box b = shape.Bounds();
    canvas.Fill(
        shape,
        LinearPaint{{b.x0, b.y0}, {b.x1, b.y1}, Even({Lighter(fill, depth), fill, Darker(fill, depth)})});
}

// A paw print about 1.3 × `s` across, toes up, centred near `c`.
inline auto PawPrintShape(Vec2 c, float s) {
    UnionAll<Ellipse> toes;
    const Vec2 spots[] = {{-0.56f, -0.1f}, {-0.2f, -0.46f}, {0.2f, -0.46f}, {0.56f, -0.1f}};
    const float turns[] = {-0.45f, -0.15f, 0.15f, 0.45f};
    for (int i = 0; i < 4; ++i)
        toes.items.push_back(Ellipse{c + spots[i] * s, Vec2{0.17f, 0.22f} * s, turns[i]});
    return Union{Blend<Ellipse, Ellipse>{Ellipse{c + Vec2{0, 0.34f} * s, Vec2{0.42f, 0.3f} * s},
                                         Ellipse{c + Vec2{0, 0.12f} * s, Vec2{0.25f, 0.2f} * s}, 0.16f * s},
                 toes};
}

// A soft white highlight.
inline void Glint(Canvas& canvas, Vec2 c, Vec2 r, float angle, float opacity = 0.7f) {
    canvas.Fill(Ellipse{c, r, angle}, Color{1, 1, 1, opacity});
}

}  // namespace artgen
