/*
 * Paints the bonus ball, in a gold or a rainbow finish, by stacking translucent and solid layers
 * from back to front on one canvas. Both finishes share the sequence of shell, shade, star, gloss
 * and sparkles, so later layers cover earlier ones. Coordinates are in ball units, which is why
 * the ball view is set before the first fill.
 */
#include "special_art.h"

#include "ball_art.h"

namespace artgen {
namespace {

// A four-pointed twinkle.
Grow<Polygon> Sparkle(Vec2 c, float r) {
    return {Polygon{StarPoints(c, r, r * 0.28f, 4, -kPi / 2)}, r * 0.06f};
}

// Each sparkle is filled twice, first grown by 0.04 in ink and then in white, which leaves the ink
// as a rim.
void DrawSparkles(Canvas& canvas, Color ink) {
    const struct {
        Vec2 c;
        float r;
    } sparkles[] = {{{0.74f, -0.7f}, 0.22f}, {{-0.7f, 0.62f}, 0.13f}, {{0.7f, 0.52f}, 0.1f}};
    for (const auto& s : sparkles) {
        canvas.Fill(Grow<Grow<Polygon>>{Sparkle(s.c, s.r), 0.04f}, ink);
        canvas.Fill(Sparkle(s.c, s.r), Color{1, 1, 1, 1});
    }
}

void DrawStar(Canvas& canvas, Color ink, Color fill, Color tip) {
    const Grow<Polygon> star{Polygon{StarPoints({0, 0.05f}, 0.6f, 0.29f, 5, -kPi / 2)}, 0.07f};
    canvas.FillSoft(Moved<Grow<Polygon>>{star, {0.0f, 0.06f}}, WithAlpha(ink, 0.35f), 0.05f);
    canvas.Fill(Grow<Grow<Polygon>>{star, 0.055f}, ink);
    canvas.Fill(star, LinearPaint{{0, -0.55f}, {0, 0.6f}, Even({tip, fill})});
    const Grow<Polygon> inner{Polygon{StarPoints({0, 0.05f}, 0.34f, 0.16f, 5, -kPi / 2)}, 0.04f};
    canvas.Fill(inner, WithAlpha(Lighter(tip, 0.7f), 0.55f));
}

void DrawGolden(Canvas& canvas) {
    const Color gold = Hex(0xffc53d);
    DrawBallShell(
        canvas, Hex(0xb8620f),
        RadialPaint{{-0.3f, -0.35f}, 1.6f, {{0, Hex(0xfff4b8)}, {0.45f, gold}, {1, Hex(0xe8891c)}}});
    // Sun rays behind the star.
    UnionAll<Polygon> rays;
    // Stepping by 2 gives six wedges of 30° with equal gaps. Their corners at 1.2 lie beyond the
    // ball, so the Intersect below trims the straight outer edges to the round face.
    for (int i = 0; i < 12; i += 2) {
        const float a0 = -kPi / 2 + 2 * kPi * i / 12, a1 = a0 + 2 * kPi / 12;
        rays.items.push_back(
            Polygon{{{0, 0.05f}, Polar(a0, 1.2f) + Vec2{0, 0.05f}, Polar(a1, 1.2f) + Vec2{0, 0.05f}}});
    }
    canvas.Fill(Intersect{rays, Circle{{0, 0}, 1.0f - kBallRim}}, Color{1, 0.97f, 0.8f, 0.35f});
    DrawBallShade(canvas, Color{0.85f, 0.45f, 0.05f, 0.35f});
    DrawStar(canvas, Hex(0xc7650f), Hex(0xfff0b3), Hex(0xffffff));
    DrawBallGloss(canvas);
    DrawSparkles(canvas, Hex(0xc7650f));
}

void DrawRainbow(Canvas& canvas) {
    const auto rainbow = [](Vec2 p) {
        const float hue = std::atan2(p.y, p.x) * 180 / kPi + 90;
        // Saturation runs from 0.25 at the centre to 0.7, reached at a distance of about 0.83, so
        // the middle stays pale.
        const float saturation = 0.25f + 0.45f * Clamp01(Length(p) * 1.2f);
        return Hsv(hue, saturation, 1.0f);
    };
    DrawBallShell(canvas, Hex(0x6b3fa0), rainbow);
    DrawBallShade(canvas, Color{0.35f, 0.15f, 0.5f, 0.28f});
    DrawStar(canvas, Hex(0xd9822b), Hex(0xffc93c), Hex(0xfff3b0));
    DrawBallGloss(canvas);
    DrawSparkles(canvas, Hex(0x6b3fa0));
}

}  // namespace

void DrawSpecialBall(Canvas& canvas, int variant) {
    SetBallView(canvas);
    // Any variant other than 1 gets the rainbow.
    if (variant == 1) {
        DrawGolden(canvas);
    } else {
        DrawRainbow(canvas);
    }
}

}  // namespace artgen
