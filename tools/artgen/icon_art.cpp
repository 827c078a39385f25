/*
 * Paints interface icons as stacks of filled shapes, where each fill covers what lies under it, so
 * the order of the calls is the layering: soft shadow, grown dark outline, body, then details.
 * Except for the app icon, each drawing first calls SetBallView and works in ball units, with y
 * growing downwards. The functions share nothing but the canvas they are given, so they can run in
 * any order on canvases of their own.
 */
#include "icon_art.h"

#include "ball_art.h"
#include "motif_art.h"

namespace artgen {

void DrawCoin(Canvas& canvas) {
    SetBallView(canvas);
    const Color gold = Hex(0xffc53d);
    DrawBallShell(canvas, Hex(0xb8620f),
                  RadialPaint{{-0.3f, -0.35f}, 1.6f, {{0, Hex(0xfff0a8)}, {0.5f, gold}, {1, Hex(0xe8891c)}}});
    canvas.Fill(Stroke{Circle{{0, 0}, 0.7f}, 0.07f}, Hex(0xe39a22));
    // Half as wide as the ring beneath and 0.025 lower, so it reads as light caught on the ring's
    // edge.
    canvas.Fill(Stroke{Circle{{0, 0.025f}, 0.7f}, 0.035f}, WithAlpha(Hex(0xfff4c2), 0.7f));
    const auto paw = PawPrintShape({0, -0.02f}, 0.62f);
    // The pale copy must come before the dark paw, which then hides all but a thin sliver at the
    // lower right and looks pressed into the metal.
    canvas.Fill(Moved<decltype(paw)>{paw, {0.025f, 0.035f}}, WithAlpha(Hex(0xfff4c2), 0.8f));
    canvas.Fill(paw, Hex(0xd9821b));
    DrawBallGloss(canvas);
}

void DrawGear(Canvas& canvas) {
    SetBallView(canvas);
    const Color steel = Hex(0x8aa0c8);
    UnionAll<RoundRect> teeth;
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * i / 8;
        // The same angle places and turns a tooth, 45° apart. Its inner end lies at about 0.78 -
        // 0.19 = 0.59, inside the 0.74 disc, so no gap opens between tooth and wheel.
        teeth.items.push_back(RoundRect{Polar(a, 0.78f), {0.19f, 0.17f}, 0.07f, a});
    }
    const auto gear = Subtract{Union{Circle{{0, 0}, 0.74f}, teeth}, Circle{{0, 0}, 0.27f}};
    canvas.FillSoft(Moved<decltype(gear)>{gear, {0, 0.07f}}, Color{0.2f, 0.1f, 0.15f, 0.28f}, 0.06f);
    // Growing a shape with a hole also narrows the hole: its radius falls from 0.27 to 0.195, so
    // the dark outline shows inside the hole as well as around the teeth.
    canvas.Fill(Grow<decltype(gear)>{gear, 0.075f}, Darker(steel, 0.5f));
    canvas.Fill(
        gear, LinearPaint{
                  {-0.6f, -0.8f}, {0.6f, 0.8f}, Even({Lighter(steel, 0.45f), steel, Darker(steel, 0.18f)})});
    canvas.Fill(Stroke{Circle{{0, 0}, 0.5f}, 0.06f}, WithAlpha(Lighter(steel, 0.6f), 0.7f));
    canvas.Fill(Stroke{Circle{{0, 0}, 0.27f}, 0.05f}, WithAlpha(Darker(steel, 0.3f), 0.6f));
}

void DrawTag(Canvas& canvas) {
    SetBallView(canvas);
    const Color paper = Hex(0xff8a5b);
    const float turn = -0.6f;
    const Vec2 o{0, 0};
    // The corners are sharp in the polygon; growing it by 0.1 rounds them. The hole is cut
    // afterwards, so its radius stays 0.13.
    const auto body = Subtract{
        Grow<Polygon>{
            Polygon{{{-0.78f, 0}, {-0.42f, -0.42f}, {0.78f, -0.42f}, {0.78f, 0.42f}, {-0.42f, 0.42f}}}, 0.1f},
        Circle{{-0.42f, 0}, 0.13f}};
    const Turned tag{body, o, turn};
    // Starts at the centre of the hole. The pivot is the origin, so a plain Rotate by the same
    // angle lands where Turned puts the hole; change the hole or the turn and this must follow.
    const Polyline string{CurvePoints(Rotate({-0.42f, 0}, turn), {-0.95f, -0.1f}, {-0.75f, -0.8f}), 0.035f};
    canvas.FillSoft(Moved<decltype(tag)>{tag, {0, 0.07f}}, Color{0.2f, 0.1f, 0.15f, 0.28f}, 0.06f);
    canvas.Fill(Grow<decltype(tag)>{tag, 0.075f}, Darker(paper, 0.5f));
    canvas.Fill(
        tag, LinearPaint{
                 {-0.6f, -0.8f}, {0.6f, 0.8f}, Even({Lighter(paper, 0.35f), paper, Darker(paper, 0.12f)})});
    // A line set in from the edge: the body's long sides lie at 0.42 + 0.1 = 0.52, this one's at
    // 0.3 + 0.06 = 0.36.
    canvas.Fill(
        Turned{
            Stroke{Grow<Polygon>{
                       Polygon{{{-0.6f, 0}, {-0.32f, -0.3f}, {0.66f, -0.3f}, {0.66f, 0.3f}, {-0.32f, 0.3f}}},
                       0.06f},
                   0.035f},
            o, turn},
        WithAlpha(Lighter(paper, 0.6f), 0.8f));
    const Circle coin{Rotate({0.2f, 0}, turn), 0.22f};
    canvas.Fill(Grow<Circle>{coin, 0.05f}, Hex(0xb8620f));
    canvas.Fill(coin, Hex(0xffc53d));
    // The offset is not turned with the tag, so the highlight stays at the upper left of the coin.
    canvas.Fill(Circle{coin.c + Vec2{-0.06f, -0.06f}, 0.07f}, Color{1, 1, 1, 0.6f});
    // The string goes last, outline first, so that it passes over the tag's edge on its way out of
    // the hole.
    canvas.Fill(Grow<Polyline>{string, 0.04f}, Darker(paper, 0.5f));
    canvas.Fill(string, kCream);
}

namespace {
// A dark disc with a white rim, so the white glyph on it reads on any tile or skin.
void DrawMarkDisc(Canvas& canvas, Color fill) {
    // Sets no view of its own: the caller must have called SetBallView. The second disc leaves a
    // rim 0.96 - 0.8 = 0.16 wide.
    canvas.Fill(Circle{{0, 0}, 0.96f}, Color{1, 1, 1, 1});
    canvas.Fill(Circle{{0, 0}, 0.8f}, fill);
}
}  // namespace

void DrawCheckMark(Canvas& canvas) {
    SetBallView(canvas);
    DrawMarkDisc(canvas, Hex(0x1d6b35));
    canvas.Fill(Polyline{{{-0.38f, 0.02f}, {-0.1f, 0.3f}, {0.4f, -0.28f}}, 0.12f}, Color{1, 1, 1, 1});
}

void DrawOverMark(Canvas& canvas) {
    SetBallView(canvas);
    DrawMarkDisc(canvas, Hex(0x9b1c1c));
    // With its round ends the bar stops at 0.1 + 0.12 = 0.22 and the dot begins at 0.38 - 0.12 =
    // 0.26, which leaves a gap of 0.04.
    canvas.Fill(Capsule{{0, -0.42f}, {0, 0.1f}, 0.12f}, Color{1, 1, 1, 1});
    canvas.Fill(Circle{{0, 0.38f}, 0.12f}, Color{1, 1, 1, 1});
}

namespace {
// Five points, slightly rounded; its middle a little low, as a drawn star sits.
Grow<Polygon> StarShape(float outer) {
    Polygon star;
    for (int i = 0; i < 10; ++i) {
        // Steps of 36° from straight up; even steps are tips, odd ones notches at 0.45 of the
        // radius. For 0.82 the notches lie at 0.369.
        const float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
        star.points.push_back(Polar(a, i % 2 == 0 ? outer : outer * 0.45f) + Vec2{0, 0.04f});
    }
    return Grow<Polygon>{star, 0.05f};
}
}  // namespace

void DrawStar(Canvas& canvas) {
    SetBallView(canvas);
    const Color gold = Hex(0xffc53d);
    const auto star = StarShape(0.82f);
    canvas.FillSoft(Moved<decltype(star)>{star, {0, 0.07f}}, Color{0.2f, 0.1f, 0.15f, 0.28f}, 0.06f);
    canvas.Fill(Grow<decltype(star)>{star, 0.07f}, Hex(0xb8620f));
    canvas.Fill(star, LinearPaint{{-0.5f, -0.8f}, {0.5f, 0.8f}, Even({Hex(0xfff0a8), gold, Hex(0xe8891c)})});
    const auto inner = StarShape(0.42f);
    canvas.Fill(Moved<decltype(inner)>{inner, {-0.04f, -0.06f}}, WithAlpha(Hex(0xfff4c2), 0.55f));
}

// The place of a star not earned: the same outline, hollow and quiet.
void DrawEmptyStar(Canvas& canvas) {
    SetBallView(canvas);
    const auto star = StarShape(0.82f);
    // Radius and growth match DrawStar, so both stars cover the same outline; change them
    // together.
    canvas.Fill(Grow<decltype(star)>{star, 0.07f}, Hex(0xd8c3a5));
    canvas.Fill(star, Hex(0xf3e6d2));
}

void DrawLock(Canvas& canvas) {
    SetBallView(canvas);
    const Color metal = Hex(0xa89580);
    const RoundRect body{{0, 0.22f}, {0.56f, 0.44f}, 0.14f};
    // From kPi to 2 * kPi is the upper half circle. Its ends sit at y = -0.22, just where the
    // body's top edge lies, and the body painted later covers their round caps.
    const Arc shackle{{0, -0.22f}, 0.34f, 0.14f, kPi, 2 * kPi};
    canvas.Fill(Grow<Arc>{shackle, 0.06f}, Darker(metal, 0.45f));
    canvas.Fill(shackle, Lighter(metal, 0.25f));
    canvas.Fill(Grow<RoundRect>{body, 0.07f}, Darker(metal, 0.45f));
    canvas.Fill(body, LinearPaint{{-0.5f, -0.2f}, {0.5f, 0.7f}, Even({Lighter(metal, 0.35f), metal})});
    canvas.Fill(Capsule{{0, 0.14f}, {0, 0.32f}, 0.08f}, Darker(metal, 0.55f));
}

// A gloved hand whose finger points up and to the left, its tip near the picture's corner.
void DrawPointingHand(Canvas& canvas) {
    SetBallView(canvas);
    const auto hand = Merge(
        Capsule{{-0.02f, -0.15f}, {-0.02f, -0.92f}, 0.16f}, RoundRect{{0.1f, 0.32f}, {0.38f, 0.36f}, 0.2f},
        Capsule{{0.2f, -0.02f}, {0.22f, 0.08f}, 0.13f}, Capsule{{0.44f, 0.06f}, {0.44f, 0.16f}, 0.12f},
        Capsule{{-0.24f, 0.3f}, {-0.46f, 0.02f}, 0.13f});
    const auto cuff = RoundRect{{0.1f, 0.8f}, {0.4f, 0.13f}, 0.08f};
    const Vec2 pivot{0, 0};
    const float turn = -0.7f;
    const Color glove = Hex(0xffffff), ink = Hex(0x3b2a1e);
    // The move is inside the turn, so the shadow's offset turns with the hand, unlike the tag's,
    // which is applied after turning.
    const Turned shadow{Moved<decltype(hand)>{hand, {0.05f, 0.07f}}, pivot, turn};
    canvas.FillSoft(shadow, Color{0.1f, 0.05f, 0.02f, 0.35f}, 0.06f);
    canvas.Fill(Turned{Grow<decltype(hand)>{hand, 0.08f}, pivot, turn}, ink);
    // Both outlines precede both fills. The cuff's ink reaches up to 0.59 and the palm down to
    // 0.68, so the glove's fill hides the ink that would otherwise cut across it.
    canvas.Fill(Turned{Grow<RoundRect>{cuff, 0.08f}, pivot, turn}, ink);
    canvas.Fill(Turned{hand, pivot, turn}, glove);
    canvas.Fill(Turned{cuff, pivot, turn}, Hex(0xffb978));
    // The lines between the folded fingers.
    for (const float x : {0.32f, 0.1f})
        canvas.Fill(Turned{Capsule{{x, 0.0f}, {x, 0.14f}, 0.025f}, pivot, turn}, WithAlpha(ink, 0.6f));
}

void DrawAppIcon(Canvas& canvas) {
    // Only the width is measured, so the canvas has to be square.
    const float size = static_cast<float>(canvas.Width());
    canvas.SetView({size / 2, size / 2}, size);  // the square is -0.5 .. 0.5
    // Half sides of 0.6 overshoot the 0.5 edge, so the ground fills the picture right into its
    // corners.
    canvas.Fill(RoundRect{{0, 0}, {0.6f, 0.6f}}, Hex(0xfff1dc));
    canvas.FillSoft(Circle{{0, 0.02f}, 0.37f}, Color{0.45f, 0.25f, 0.1f, 0.25f}, 0.03f);
    canvas.Fill(Circle{{0, 0}, 0.37f}, Hex(0xff9f43));
    canvas.Fill(Circle{{0, 0}, 0.33f}, Hex(0xfff8ee));
    // Replaces the view for what follows: a motif radius of about 0.6 becomes 0.6 * 0.62 = 0.372
    // of the width, close to the disc's 0.37, centred 2 % lower.
    canvas.SetView({size / 2, size / 2 + size * 0.02f}, size * 0.62f);  // the motif's own units
    DrawMotif(canvas, Motif::CatFace);
}

}  // namespace artgen
