// The starry rooftop at night.

#include "bg_kit.h"

namespace artgen::bg {

void StarryRoof(Canvas& c) {
    // The last two stops share a colour, so the sky stays flat below 86% of the height, about y
    // 1651, where the roofs stand.
    Sky(c, {{0, Hex(0x141a40)},
            {0.45f, Hex(0x2a2f6b)},
            {0.75f, Hex(0x4f4690)},
            {0.86f, Hex(0x7a62a8)},
            {1, Hex(0x7a62a8)}});
    c.FillSoft(Ellipse{{540, 820}, {1300, 170}, -0.5f}, Color{0.75f, 0.7f, 1.0f, 0.08f}, 120);
    // Stars on a jittered grid, fewer and dimmer towards the horizon.
    constexpr float cell = 72;
    // 22 rows of 72 reach y 1584, just past the point where the fade hits zero, and 15 columns of
    // 72 span exactly the 1080 width.
    for (int gy = 0; gy < 22; ++gy) {
        for (int gx = 0; gx < 15; ++gx) {
            // Each property of a star passes its own last number to Unit, so position, size, kind
            // and brightness vary independently. Reusing a number would tie two of them together.
            if (Unit(gx, gy, 1u) > 0.6f) continue;
            const Vec2 at{(static_cast<float>(gx) + Unit(gx, gy, 2u)) * cell,
                          (static_cast<float>(gy) + Unit(gx, gy, 3u)) * cell};
            const float fade = 1 - Smoothstep(1000, 1560, at.y);
            const float r = 2 + 3.5f * Unit(gx, gy, 4u);
            if (Unit(gx, gy, 5u) < 0.1f) {
                c.FillSoft(Circle{at, r * 2}, Color{1, 0.95f, 0.8f, 0.25f * fade}, r * 2);
                c.Fill(Grow<Polygon>{Polygon{StarPoints(at, r * 4, r * 0.9f, 4, -kPi / 2)}, 1},
                       Color{1, 0.97f, 0.85f, 0.95f * fade});
            } else {
                c.Fill(Circle{at, r}, Color{1, 0.97f, 0.88f, (0.45f + 0.5f * Unit(gx, gy, 6u)) * fade});
            }
        }
    }
    // A shooting star and the moon.
    c.Fill(Capsule{{180, 250}, {380, 150}, 3}, [](Vec2 p) {
        // Opacity climbs along the streak from 0 at x 180 to 0.8 at x 380, with 0.4 at x 280. The
        // clamp covers the round caps, which reach past both ends.
        return Color{1, 1, 1, Clamp01((p.x - 180) / 200) * 0.8f};
    });
    const Vec2 moon{820, 300};
    c.FillSoft(Circle{moon, 170}, Color{1, 0.95f, 0.75f, 0.16f}, 110);
    // The cut-out circle sits up and to the left, which leaves a crescent on the lower right. Both
    // craters below must stay on that part, since they are clipped to the disc but not to the
    // cut-out.
    c.Fill(Subtract{Circle{moon, 110}, Circle{moon + Vec2{-60, -40}, 100}}, Hex(0xfff0bd));
    c.Fill(Intersect{Circle{moon + Vec2{55, 35}, 16}, Circle{moon, 100}}, Hex(0xf2dc9a));
    c.Fill(Intersect{Circle{moon + Vec2{85, -20}, 10}, Circle{moon, 100}}, Hex(0xf2dc9a));
    // Rooftops: a far row, then the near roof with lit windows and a cat on the ridge.
    const Color far = Hex(0x3a3472), nearRoof = Hex(0x27224f), glow = Hex(0xffd27a);
    for (int i = 0; i < 6; ++i) {
        // Houses are 180 wide at a pitch of 200. Each gable starts 10 below the wall top, so the
        // union has no gap.
        const float x = 20 + 200.0f * i, top = 1560 + 70 * Unit(i, 91u);
        c.Fill(Union{RoundRect{{x + 90, top + 200}, {90, 200}, 0},
                     Polygon{{{x - 10, top + 10}, {x + 190, top + 10}, {x + 90, top - 80}}}},
               far);
        if (i % 2 == 0) c.Fill(RoundRect{{x + 90, top + 80}, {20, 26}, 4}, WithAlpha(glow, 0.7f));
    }
    // The ridge peaks at (380, 1580). The cat's body ends at y 1593, so it sinks slightly into the
    // roof instead of floating; move both together.
    const Polygon roof{{{-40, 1760}, {380, 1580}, {800, 1760}, {800, kH + 20}, {-40, kH + 20}}};
    c.Fill(Polygon{{{600, 1720}, {860, 1575}, {1120, 1720}, {1120, kH + 20}, {600, kH + 20}}}, Hex(0x2e2858));
    c.Fill(roof, nearRoof);
    // The chimney's foot at y 1680 lies below the roof slope across its whole width, and the
    // shared colour hides the join.
    c.Fill(RoundRect{{560, 1610}, {40, 70}, 4}, nearRoof);
    c.Fill(RoundRect{{560, 1540}, {52, 12}, 4}, Hex(0x302a5e));
    for (const Vec2 at : {Vec2{300, 1800}, Vec2{470, 1800}, Vec2{820, 1790}, Vec2{960, 1790}}) {
        c.FillSoft(RoundRect{at, {50, 55}, 8}, WithAlpha(glow, 0.3f), 30);
        c.Fill(RoundRect{at, {38, 46}, 8}, glow);
        c.Fill(RoundRect{at, {3, 46}, 1}, nearRoof);
        c.Fill(RoundRect{at, {38, 3}, 1}, nearRoof);
    }
    // The cat, seen from behind, looking at the moon.
    const Vec2 cat{380, 1545};
    const auto body = Blend<Ellipse, Circle>{Ellipse{cat, {40, 48}}, Circle{cat + Vec2{0, -58}, 30}, 14};
    const Polygon ears{{{cat.x - 28, cat.y - 70},
                        {cat.x - 22, cat.y - 104},
                        {cat.x - 6, cat.y - 82},
                        {cat.x + 6, cat.y - 82},
                        {cat.x + 22, cat.y - 104},
                        {cat.x + 28, cat.y - 70}}};
    const Polyline tail{CurvePoints(cat + Vec2{30, 36}, cat + Vec2{110, 40}, cat + Vec2{90, -30}), 9};
    c.Fill(Merge(body, ears, tail), Hex(0x17142f));
    Vignette(c, Hex(0x05040f), 0.3f);
}

}  // namespace artgen::bg
