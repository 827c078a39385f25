// The wallpaper for backgrounds without a scene of their own: a pale colour and a repeated
// motif from the sid, over a skirting and floor.

#include "bg_kit.h"

namespace artgen::bg {
namespace {

enum class Pattern { Paws, Dots, Tiles, Hearts };

template <class DrawOne>
void Repeat(float spacingX, float spacingY, float bottom, const DrawOne& draw) {
    // Odd rows shift right by half a spacing, so columns start at -1 to fill the left edge: with
    // spacing 200 an odd row begins at x -100. The last row may hang below `bottom`; at spacing
    // 170 its centre is y 1785, and the floor painted later hides it.
    for (int row = 0; static_cast<float>(row) * spacingY < bottom; ++row) {
        for (int col = -1; static_cast<float>(col) * spacingX < kW + spacingX; ++col) {
            const float shift = row % 2 == 0 ? 0.0f : spacingX / 2;
            draw(Vec2{spacingX * static_cast<float>(col) + shift,
                      spacingY * static_cast<float>(row) + spacingY / 2},
                 row, col);
        }
    }
}

}  // namespace

void Wallpaper(Canvas& c, int sid) {
    // Unsigned arithmetic keeps the remainder within 0 to 3 even for a negative sid, so a pattern
    // is always chosen: -1 gives 3, Hearts.
    const auto key = static_cast<std::uint32_t>(sid);
    const float hue = 360 * Unit(key, 7u);
    const auto pattern = static_cast<Pattern>(key % 4);
    const Color paper = Hsv(hue, 0.14f, 0.98f), motif = Hsv(hue, 0.26f, 0.92f),
                deep = Hsv(hue + 15, 0.35f, 0.78f);
    const float floorTop = 1720;
    c.Fill(Everywhere{kFrame}, paper);
    switch (pattern) {
        case Pattern::Paws:
            Repeat(200, 170, floorTop, [&](Vec2 at, int row, int col) {
                c.Fill(Turned{PawPrintShape(at, 30), at, (Unit(key, row, col) - 0.5f) * 0.8f}, motif);
            });
            break;
        case Pattern::Dots:
            Repeat(120, 104, floorTop, [&](Vec2 at, int, int) { c.Fill(Circle{at, 18}, motif); });
            break;
        case Pattern::Tiles:
            c.Fill(Union{Stripes{{1, 0}, 135, 6, kFrame}, Stripes{{0, 1}, 135, 6, kFrame}}, motif);
            // The added 67.5 moves each diamond from the middle of its row to a multiple of 135,
            // the pitch of the lines. Columns 270 apart with a shift of 135 on odd rows then form
            // a checkerboard.
            Repeat(270, 135, floorTop, [&](Vec2 at, int, int) {
                c.Fill(Grow<Polygon>{Polygon{RegularPoints(at + Vec2{0, 135 / 2.0f}, 20, 4, 0)}, 3},
                       WithAlpha(deep, 0.5f));
            });
            break;
        case Pattern::Hearts:
            Repeat(180, 150, floorTop, [&](Vec2 at, int row, int) {
                if (row % 2 == 0) {
                    c.Fill(Heart{at, 26, 0.2f}, motif);
                } else {
                    c.Fill(Grow<Polygon>{Polygon{StarPoints(at, 26, 12, 5, -kPi / 2)}, 4}, motif);
                }
            });
            break;
    }
    c.FillSoft(RoundRect{{kW / 2, floorTop + 20}, {kW / 2 + 20, 14}, 0}, WithAlpha(Darker(deep, 0.4f), 0.3f),
               12);
    c.Fill(RoundRect{{kW / 2, (floorTop + kH) / 2 + 10}, {kW / 2 + 20, (kH - floorTop) / 2 + 10}, 0},
           LinearPaint{{0, floorTop}, {0, kH}, Even({deep, Darker(deep, 0.15f)})});
    // Spans y 1706 to 1734 and goes on after the floor, so it covers the join between paper and
    // floor at 1720.
    c.Fill(RoundRect{{kW / 2, floorTop}, {kW / 2 + 20, 14}, 7}, Lighter(deep, 0.3f));
    Vignette(c, Darker(deep, 0.5f), 0.16f);
}

}  // namespace artgen::bg
