// Daylight scenes: the sunny meadow, the cherry-blossom yard and the beach.

#include "bg_kit.h"

namespace artgen::bg {
namespace {

// Rolling ground whose top edge waves about `top`.
auto Hills(float top, float wave, int bumps, std::uint32_t seed) {
    // Each circle's crest lies between `top - wave` and `top`. Radii are at least 0.9 of the
    // spacing, so neighbours overlap and the dips between them stay shallow. With top 1400, wave
    // 60 and 4 bumps, the spacing is 370 and the crests fall between y 1340 and 1400.
    UnionAll<Circle> tops;
    const float step = (kW + 400) / static_cast<float>(bumps);
    // The inclusive bound gives one circle more than `bumps`, placing the first centre at x -200
    // and the last at kW + 200, so the ground doesn't fall away at the frame's sides.
    for (int i = 0; i <= bumps; ++i) {
        const float r = step * (0.9f + 0.5f * Unit(seed, i));
        tops.items.push_back(
            Circle{{-200 + step * static_cast<float>(i), top + r - wave * Unit(seed, i, 7u)}, r});
    }
    // The box fills the ground under the circles. Its flat top must stay below the deepest dip or
    // it would show as a straight edge. For top 1400 and wave 60 it runs from y 1520 to 2320, well
    // past the frame.
    const float body = top + wave + 60;
    return Union{tops, RoundRect{{kW / 2, (body + kH) / 2 + 200}, {kW / 2 + 200, (kH - body) / 2 + 200}, 0}};
}

// Painted from back to front: halo, rays, disc. Rays start at 1.25 r and grow by 8, so a disc of
// radius 100 keeps a gap of about 17 before them.
void Sun(Canvas& c, Vec2 at, float r) {
    c.FillSoft(Circle{at, r * 1.6f}, Color{1, 1, 0.92f, 0.4f}, r * 0.9f);
    UnionAll<Polygon> rays;
    for (int i = 0; i < 12; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 12;
        rays.items.push_back(Polygon{
            {at + Polar(a - 0.09f, r * 1.25f), at + Polar(a + 0.09f, r * 1.25f), at + Polar(a, r * 1.75f)}});
    }
    c.Fill(Grow<UnionAll<Polygon>>{rays, 8}, Hex(0xffe9a0));
    c.Fill(Circle{at, r},
           RadialPaint{at - Vec2{r * 0.3f, r * 0.3f}, r * 1.3f, Even({Hex(0xfff3b0), Hex(0xffd45c)})});
}

void Cloud(Canvas& c, Vec2 base, float w, float opacity) {
    const auto cloud = CloudShape(base, w);
    // A bluish copy moved down by 4% of the width goes first and shows as shading along the
    // underside. Its alpha scales with `opacity`, so faint clouds get faint shading.
    c.Fill(Moved<decltype(cloud)>{cloud, {0, w * 0.04f}}, Color{0.6f, 0.75f, 0.9f, 0.35f * opacity});
    c.Fill(cloud, Color{1, 1, 1, opacity});
}

// `branch` must hold at least one point, because `size() - 1` is unsigned and would wrap on an
// empty list. Flowers gather around the stored points, up to 60 units sideways and 45 up or down,
// so a curve with more points spreads them more evenly.
void Blossoms(Canvas& c, std::vector<Vec2> branch, float thick, int count, std::uint32_t seed) {
    c.Fill(Polyline{branch, thick}, Hex(0x8c5a4a));
    for (int i = 0; i < count; ++i) {
        const Vec2 at =
            branch[static_cast<std::size_t>(Unit(seed, i) * static_cast<float>(branch.size() - 1))] +
            Vec2{(Unit(seed, i, 1u) - 0.5f) * 120, (Unit(seed, i, 2u) - 0.5f) * 90};
        const float r = 26 + 18 * Unit(seed, i, 3u);
        const Color petal = Mix(Hex(0xf7a1c0), Hex(0xfff0f5), Unit(seed, i, 4u) * 0.7f);
        const auto flower = BlossomShape(at, r, Unit(seed, i, 5u) * 2);
        // The grown copy beneath the petals leaves a 3-unit rim, which separates a flower from the
        // earlier ones it overlaps.
        c.Fill(Grow<UnionAll<Circle>>{flower, 3}, WithAlpha(Hex(0xd9708f), 0.6f));
        c.Fill(flower, petal);
        c.Fill(Circle{at, r * 0.22f}, Hex(0xe0607e));
    }
}

}  // namespace

void Meadow(Canvas& c) {
    Sky(c, {{0, Hex(0x79c8fb)}, {0.45f, Hex(0xbfe7ff)}, {0.72f, Hex(0xe9f8ff)}, {1, Hex(0xe9f8ff)}});
    Sun(c, {200, 240}, 100);
    Cloud(c, {760, 360}, 380, 0.95f);
    Cloud(c, {250, 640}, 260, 0.7f);
    Cloud(c, {880, 900}, 220, 0.55f);
    // The three ridges go from far to near, and each later one covers the foot of the one before.
    c.Fill(Hills(1400, 60, 4, 21), Hex(0xb2e096));
    c.Fill(Hills(1530, 70, 5, 22), Hex(0x8ed073));
    c.Fill(Hills(1680, 50, 7, 23), LinearPaint{{0, 1640}, {0, kH}, Even({Hex(0x77c35d), Hex(0x5fae4c)})});
    for (int i = 0; i < 60; ++i) {
        const float y = 1560 + 350 * Unit(i, 31u);
        const Vec2 at{kW * Unit(i, 32u), y};
        // Plants grow towards the viewer: radius 10 at y 1560, 15 at y 1735 and 20 at y 1910.
        const float r = 10 + 10 * (y - 1560) / 350;
        if (i % 3 == 0) {
            // Each blade's centre is moved by `r` along the blade's own angle, so the three fan
            // out from one root at `at`.
            for (const float a : {-0.5f, 0.0f, 0.5f})
                c.Fill(Lens(at + Rotate({0, -r}, a), r, r * 0.25f, a), Hex(0x4f9a3e));
            continue;
        }
        const Color petal = i % 3 == 1 ? Hex(0xffffff) : Hex(0xffb3c8);
        c.Fill(BlossomShape(at, r, Unit(i, 33u) * 2), petal);
        c.Fill(Circle{at, r * 0.3f}, Hex(0xffd45c));
    }
    // Two butterflies near the grass.
    for (const Vec2 at : {Vec2{160, 1360}, Vec2{930, 1250}}) {
        c.Fill(Ellipse{at + Vec2{-14, -6}, {16, 11}, -0.5f}, Hex(0xffb36b));
        c.Fill(Ellipse{at + Vec2{14, -6}, {16, 11}, 0.5f}, Hex(0xffb36b));
        c.Fill(Ellipse{at + Vec2{-10, 10}, {10, 7}, 0.5f}, Hex(0xffd27f));
        c.Fill(Ellipse{at + Vec2{10, 10}, {10, 7}, -0.5f}, Hex(0xffd27f));
        c.Fill(Capsule{at + Vec2{0, -12}, at + Vec2{0, 14}, 3}, kInk);
    }
    Vignette(c, Hex(0x2a5a3a), 0.14f);
}

void BlossomYard(Canvas& c) {
    Sky(c, {{0, Hex(0xffdfe9)}, {0.6f, Hex(0xfff4ee)}, {1, Hex(0xfdebdc)}});
    c.Fill(Hills(1450, 120, 3, 41), Hex(0xf2dbe6));
    c.Fill(Hills(1580, 50, 5, 42), Hex(0xcfe3b8));
    Blossoms(c, CurvePoints({-30, 180}, {260, 240}, {560, 80}, 24), 16, 34, 51);
    Blossoms(c, CurvePoints({120, 40}, {200, 150}, {150, 330}, 12), 9, 10, 52);
    Blossoms(c, CurvePoints({kW + 30, 420}, {820, 420}, {640, 300}, 24), 16, 30, 53);
    // Petals drifting down, sparse in the middle.
    for (int i = 0; i < 70; ++i) {
        const Vec2 at{kW * Unit(i, 61u), kH * Unit(i, 62u)};
        // Petals are scattered over the whole frame, and those between y 460 and 1460 are drawn
        // fainter, which keeps the middle calm.
        const float calm = std::fabs(at.y - kH / 2) < 500 ? 0.45f : 0.85f;
        c.Fill(Ellipse{at, {12, 7}, Unit(i, 63u) * 3}, WithAlpha(Hex(0xf7a1c0), calm));
    }
    // Stepping stones and the wooden veranda.
    for (int i = 0; i < 4; ++i) {
        // The lowest stone edge, 1680 + 8 + 26 = 1714, stays just above the veranda's front beam,
        // which starts at y 1716.
        const Vec2 at{200 + 230.0f * i, 1655 + 25 * Unit(i, 71u)};
        c.Fill(Ellipse{at + Vec2{0, 8}, {80, 26}}, Hex(0xa8b39a));
        c.Fill(Ellipse{at, {80, 26}}, Hex(0xd8d6cc));
    }
    const Color plank = Hex(0xc99a6e);
    c.Fill(RoundRect{{kW / 2, 1830}, {kW / 2 + 20, 110}, 0}, plank);
    c.Fill(RoundRect{{kW / 2, 1728}, {kW / 2 + 20, 12}, 6}, Hex(0x9c6e4a));
    for (int i = 0; i < 9; ++i)
        c.Fill(Capsule{{-20, 1760 + 40.0f * i}, {kW + 20, 1760 + 40.0f * i}, 2},
               WithAlpha(Hex(0x9c6e4a), 0.6f));
    Vignette(c, Hex(0x8a4a6a), 0.14f);
}

void Beach(Canvas& c) {
    constexpr float horizon = 520, shore = 1230;
    // The palest colour is reached at 0.27 of the height, about y 518, to meet the horizon at 520.
    // Moving `horizon` means moving this stop too.
    Sky(c, {{0, Hex(0x86d6fb)}, {0.27f, Hex(0xd6f3ff)}, {1, Hex(0xd6f3ff)}});
    c.Fill(RoundRect{{kW / 2, (horizon + shore) / 2}, {kW / 2 + 20, (shore - horizon) / 2}, 0},
           LinearPaint{{0, horizon}, {0, shore}, Even({Hex(0x3fb6e3), Hex(0x6fcfee), Hex(0x9fe3f2)})});
    c.Fill(RoundRect{{kW / 2, horizon + 3}, {kW / 2 + 20, 3}, 0}, Color{1, 1, 1, 0.5f});
    c.Fill(RoundRect{{kW / 2, (shore + kH) / 2 + 10}, {kW / 2 + 20, (kH - shore) / 2 + 10}, 0},
           LinearPaint{{0, shore}, {0, kH}, Even({Hex(0xe9cf98), Hex(0xf6e0ad), Hex(0xeecb8b)})});
    Sun(c, {860, 200}, 80);
    Cloud(c, {300, 330}, 300, 0.9f);
    for (const Vec2 at : {Vec2{620, 260}, Vec2{680, 310}}) {
        // Angles from pi to 2 pi give the upper half of a circle, as y points down. Two arches of
        // radius 14, centred 14 to each side, meet at `at` and form a bird.
        c.Fill(Arc{at + Vec2{-14, 0}, 14, 4, kPi + 0.4f, 2 * kPi - 0.2f}, kInk);
        c.Fill(Arc{at + Vec2{14, 0}, 14, 4, kPi + 0.2f, 2 * kPi - 0.4f}, kInk);
    }
    // Soft wave lines on the sea.
    for (int row = 0; row < 7; ++row) {
        // Rows run from y 570 to 1140 and grow more opaque towards the shore, from 0.22 to 0.46.
        // The phase step of 1.7 keeps their crests from lining up.
        const float y = horizon + 50 + 95.0f * row;
        std::vector<Vec2> wave;
        for (int k = 0; k <= 36; ++k) {
            const float x = -20 + 31.0f * k;
            wave.push_back({x, y + 9 * std::sin(x / 60 + row * 1.7f)});
        }
        c.Fill(Polyline{wave, 3.5f}, Color{1, 1, 1, 0.22f + 0.04f * row});
    }
    // Wet sand, then the foam of the last wave: a white band with wavy edges.
    std::vector<Vec2> wet, foam;
    for (int k = 0; k <= 40; ++k) {
        const float x = -20 + 28.0f * k;
        wet.push_back({x, shore + 70 + 14 * std::sin(x / 55 + 0.5f)});
        foam.push_back({x, shore - 34 + 10 * std::sin(x / 70)});
    }
    // The lower foam edge runs back from right to left so that the outline closes without crossing
    // itself. The upper edge stays within y 1186 to 1206 and the lower within 1236 to 1260, so the
    // band always covers the straight shoreline at 1230.
    for (int k = 40; k >= 0; --k) {
        const float x = -20 + 28.0f * k;
        foam.push_back({x, shore + 18 + 12 * std::sin(x / 48 + 1.3f)});
    }
    wet.push_back({kW + 20, shore});
    wet.push_back({-20, shore});
    c.Fill(Polygon{wet}, Hex(0xe2c288));
    c.Fill(Polygon{foam}, Color{1, 1, 1, 0.93f});
    // The first 41 points are the upper edge pushed by the loop over k = 0 to 40. Changing that
    // loop's count means changing this one.
    c.Fill(Polyline{std::vector<Vec2>(foam.begin(), foam.begin() + 41), 4}, WithAlpha(Hex(0xbfe9f5), 0.9f));
    // Paw prints across the sand, then a starfish and shells.
    for (int i = 0; i < 8; ++i) {
        // The side offset (-22, 48) is perpendicular to the stride (120, 55), since -2640 + 2640 =
        // 0, so prints alternate evenly about the path: the first at (88, 1448), the second at
        // (252, 1407). The turn of 2.0 is the path's angle, about 0.43, plus a quarter turn.
        const Vec2 step = Vec2{110, 1400} + Vec2{120, 55} * static_cast<float>(i) +
                          Vec2{-22, 48} * (i % 2 == 0 ? 1.0f : -1.0f);
        c.Fill(Turned{PawPrintShape(step, 24), step, 2.0f}, WithAlpha(Hex(0xd6ad6a), 0.55f));
    }
    const Grow<Polygon> star{Polygon{StarPoints({190, 1760}, 70, 30, 5, -1.3f)}, 14};
    c.Fill(Grow<Grow<Polygon>>{star, 6}, Hex(0xc7653a));
    c.Fill(star, Hex(0xff9e6b));
    // The dots start at the star's own angle of -1.3 and advance by half an arm, so even ones lie
    // along the arms and odd ones near the notches.
    for (int i = 0; i < 10; ++i)
        c.Fill(Circle{Vec2{190, 1760} + Polar(-1.3f + 2 * kPi * i / 10, i % 2 == 0 ? 40.0f : 16.0f), 4},
               Hex(0xffd2b8));
    for (const Vec2 at : {Vec2{860, 1800}, Vec2{760, 1690}}) {
        // The box is wider than the circle on three sides, so it trims only the bottom, 10 below
        // the centre. Ribs reach 42 plus their thickness of 3, which stays inside the radius of
        // 48.
        const auto shell =
            Intersect{Circle{at, 48}, Everywhere{{at.x - 60, at.y - 60, at.x + 60, at.y + 10}}};
        c.Fill(Grow<decltype(shell)>{shell, 5}, Hex(0xd9708f));
        c.Fill(shell, Hex(0xffc2d1));
        for (const float a : {-2.6f, -2.0f, -1.57f, -1.1f, -0.5f})
            c.Fill(Capsule{at, at + Polar(a, 42), 3}, Hex(0xe58aa5));
        c.Fill(RoundRect{at + Vec2{0, 12}, {18, 10}, 5}, Hex(0xd9708f));
    }
    Vignette(c, Hex(0x2a5a7a), 0.14f);
}

}  // namespace artgen::bg
