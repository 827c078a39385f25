#include "toy_art.h"

#include <algorithm>
#include <array>

#include "ball_art.h"
#include "motif_art.h"

namespace artgen {
namespace {

constexpr int kShadesPerKind = 9;
constexpr float kMotifZoom = 1.14f;

// Nine shades per kind, the first for the kind's free starting toy. Hues stay inside their
// family (warm 0-30°, blue 195-225°, green 85-135°) so kinds never blur into each other.
constexpr std::array<std::array<std::uint32_t, kShadesPerKind>, 3> kKindShades = {{
    {0xff8a3d, 0xf25c54, 0xffa94d, 0xe84a5f, 0xf77f3a, 0xff7366, 0xe0682e, 0xd94c4c, 0xff9a62},
    {0x4aa3ff, 0x35b2e8, 0x5c84f0, 0x3a95de, 0x2f80d6, 0x4cbdf0, 0x6f92f5, 0x2c78c9, 0x61adf5},
    {0x6cc551, 0x4dbb5f, 0x96c93c, 0x3fae55, 0x84cf4a, 0x55b848, 0x78c25a, 0x3e9e4f, 0xa0d158},
}};

void DrawBadge(Canvas& canvas, int kind, Color ball) {
    const Color fill = Mix(kCream, ball, 0.1f);
    const Color edge = Darker(ball, 0.3f);
    const Vec2 c{0, 0.01f};
    if (kind == 1) {
        const Circle badge{c, 0.68f};
        canvas.Fill(Grow<Circle>{badge, 0.035f}, edge);
        canvas.Fill(badge, fill);
    } else if (kind == 2) {
        const RoundRect badge{c, {0.6f, 0.6f}, 0.22f};
        canvas.Fill(Grow<RoundRect>{badge, 0.035f}, edge);
        canvas.Fill(badge, fill);
    } else {
        UnionAll<Circle> scallops;
        for (int i = 0; i < 10; ++i)
            scallops.items.push_back(Circle{c + Polar(2 * kPi * i / 10, 0.55f), 0.155f});
        const auto badge = Union{Circle{c, 0.59f}, scallops};
        canvas.Fill(Grow<decltype(badge)>{badge, 0.035f}, edge);
        canvas.Fill(badge, fill);
    }
}

}  // namespace

int ToyKind(int sid, int toyNum) {
    if (toyNum >= 1 && toyNum <= 3) return toyNum;
    return (std::max(sid - 1, 0) / kShadesPerKind) % 3 + 1;
}

void DrawToyBall(Canvas& canvas, int sid, int toyNum) {
    const int kind = ToyKind(sid, toyNum);
    const Color base =
        Hex(kKindShades[kind - 1][static_cast<std::size_t>(std::max(sid - 1, 0)) % kShadesPerKind]);
    SetBallView(canvas);
    DrawBallShell(
        canvas, Darker(base, 0.45f),
        RadialPaint{
            {-0.35f, -0.4f}, 1.6f, {{0, Lighter(base, 0.3f)}, {0.45f, base}, {1, Darker(base, 0.15f)}}});
    DrawBallShade(canvas, WithAlpha(Darker(base, 0.25f), 0.45f));
    DrawBadge(canvas, kind, base);
    // Motifs are drawn for a badge of 0.6; a little larger they read better at small sizes.
    SetBallView(canvas, kMotifZoom);
    DrawMotif(canvas, ToyMotif(sid));
    SetBallView(canvas);
    DrawBallGloss(canvas);
}

}  // namespace artgen
