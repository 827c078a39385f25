// The motifs of the shop's own toys, each matching its item's name.

#include "motif_parts.h"
#include "style.h"

namespace artgen::motifs {
namespace {

// A white-and-ink eye with a catch light.
void Eye(Canvas& c, Vec2 at, float r) {
    // The catch light scales with the eye: its far edge lies about 0.875 r from the centre, so it
    // stays inside the ink.
    c.Fill(Circle{at, r}, kInk);
    c.Fill(Circle{at + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.38f}, Color{1, 1, 1, 0.95f});
}

}  // namespace

// Sticker gets ball and tail as one union before either is painted, so it works on the joint
// silhouette. The other motifs follow the same order: Sticker first, then the parts from back to
// front.
void Yarn(Canvas& c) {
    const Color yarn = Hex(0xf26b93);
    const Circle ball{{-0.05f, -0.02f}, 0.38f};
    const Polyline tail{CurvePoints({0.22f, 0.26f}, {0.5f, 0.22f}, {0.44f, 0.48f}), 0.03f};
    Sticker(c, Union{ball, tail});
    c.Fill(tail, Darker(yarn, 0.1f));
    // Painted after the tail, whose first point lies right at the ball's edge (0.389 from its
    // centre against a radius of 0.38), so the ball covers the joint.
    Shaded(c, ball, yarn, 0.2f);
    const Color strand = Darker(yarn, 0.32f);
    // Strands are clipped to a radius of 0.35, which keeps them just short of the ball's edge.
    const Grow<Circle> inside{ball, -0.03f};
    // Rings around a point outside the ball, about 0.56 from its centre, so the clip leaves gently
    // bent arcs. Radii between about 0.21 and 0.91 cross the clipped area; others would draw
    // nothing.
    for (const float r : {0.26f, 0.4f, 0.54f})
        c.Fill(Intersect{Stroke{Circle{{0.36f, -0.4f}, r}, 0.035f}, inside}, strand);
    for (const float r : {0.3f, 0.46f})
        c.Fill(Intersect{Stroke{Circle{{-0.56f, 0.2f}, r}, 0.035f}, inside}, strand);
    Glint(c, {-0.2f, -0.2f}, {0.1f, 0.05f}, -0.7f, 0.55f);
}

void DriedFish(Canvas& c) {
    const float tilt = -0.32f;
    // Lets the fish be laid out level and then turned about the origin. It moves points only, so
    // ellipses and arcs must take the tilt as well. The negative tilt lifts the tail: (0.47, 0)
    // ends up at y of about -0.15.
    const auto at = [&](Vec2 p) { return Rotate(p, tilt); };
    const Color skin = Hex(0xe3a557), back = Hex(0xb8773a), belly = Hex(0xf7dca8);
    const Ellipse body{at({-0.05f, 0}), {0.34f, 0.17f}, tilt};
    const Grow<Polygon> tail{
        Polygon{{at({0.22f, 0}), at({0.47f, -0.19f}), at({0.42f, 0}), at({0.47f, 0.19f})}}, 0.03f};
    Sticker(c, Union{body, tail});
    c.Fill(tail, back);
    c.Fill(body, skin);
    // Belly and back are oversized ellipses cut by the body, so they share its outline. Along the
    // middle, the plain skin shows between y -0.08 and 0.03.
    c.Fill(Intersect{body, Ellipse{at({-0.05f, 0.16f}), {0.36f, 0.13f}, tilt}}, belly);
    c.Fill(Intersect{body, Ellipse{at({-0.02f, -0.2f}), {0.36f, 0.12f}, tilt}}, back);
    // The angles spread evenly about the tilt, so these scale marks bulge towards the tail.
    for (const float x : {0.0f, 0.1f})
        c.Fill(Intersect{Arc{at({x, 0}), 0.1f, 0.022f, tilt - 1.1f, tilt + 1.1f}, body},
               WithAlpha(back, 0.8f));
    c.Fill(Arc{at({-0.26f, 0}), 0.11f, 0.026f, tilt - 1.0f, tilt + 1.0f}, WithAlpha(kInk, 0.7f));
    Eye(c, at({-0.27f, -0.04f}), 0.042f);
    c.Fill(Capsule{at({-0.39f, 0.04f}), at({-0.33f, 0.05f}), 0.014f}, kInk);
}

void Bell(Canvas& c) {
    const Color gold = Hex(0xf8c537), deep = Hex(0xc9861a), ribbon = Hex(0xe8474f);
    // The dome and the wide rim are blended into one shape, so the shading below runs over both
    // without a seam.
    const Blend<Circle, RoundRect> body{Circle{{0, -0.04f}, 0.3f},
                                        RoundRect{{0, 0.2f}, {0.42f, 0.085f}, 0.08f}, 0.16f};
    const Circle clapper{{0, 0.34f}, 0.075f};
    const Polygon bowLeft{{{0, -0.33f}, {-0.24f, -0.46f}, {-0.22f, -0.22f}}};
    const Polygon bowRight{{{0, -0.33f}, {0.24f, -0.46f}, {0.22f, -0.22f}}};
    const Grow<Polygon> wingL{bowLeft, 0.035f}, wingR{bowRight, 0.035f};
    Sticker(c, Merge(body, clapper, wingL, wingR));
    // Painted before the body, which hides the clapper's top: it starts at y 0.265, while the rim
    // reaches down to 0.285.
    c.Fill(clapper, deep);
    Shaded(c, body, gold, 0.22f);
    // Drawn wider than the bell and cut by it, so the shine ends exactly on the outline even if
    // the body is reshaped.
    c.Fill(Intersect{body, Capsule{{-0.5f, 0.05f}, {0.5f, 0.05f}, 0.028f}}, Lighter(gold, 0.45f));
    c.Fill(Capsule{{-0.2f, 0.21f}, {0.2f, 0.21f}, 0.024f}, Darker(deep, 0.25f));
    c.Fill(Circle{{0, 0.19f}, 0.05f}, Darker(deep, 0.25f));
    c.Fill(wingL, ribbon);
    c.Fill(wingR, ribbon);
    // The knot comes last because it covers the point where both wings of the bow meet.
    c.Fill(Circle{{0, -0.33f}, 0.07f}, Darker(ribbon, 0.15f));
    Glint(c, {-0.13f, -0.12f}, {0.05f, 0.1f}, 0.5f, 0.6f);
}

void TeaserWand(Canvas& c) {
    const Vec2 tip{0.1f, -0.1f};
    const Capsule stick{{-0.4f, 0.44f}, tip, 0.04f};
    // Angles, colours and plumes are matched by index, and the painting loop counts to three, so
    // change them together. Negative angles point up, as y grows downwards.
    const float angles[] = {-2.2f, -1.45f, -0.7f};
    const Color colors[] = {Hex(0xa57be0), Hex(0x3cc3c8), Hex(0xf47ca8)};
    UnionAll<Ellipse> plumes;
    // A plume's centre lies 0.25 from the tip and its half length is 0.22, so it runs from 0.03 to
    // 0.47 along its angle. The rib drawn later stops at 0.42, inside the plume.
    for (const float a : angles) plumes.items.push_back(Ellipse{tip + Polar(a, 0.25f), {0.22f, 0.075f}, a});
    const Circle pompom{tip, 0.11f};
    Sticker(c, Merge(stick, plumes, pompom));
    Shaded(c, stick, Hex(0xd99a62), 0.2f);
    for (int i = 0; i < 3; ++i) {
        Shaded(c, plumes.items[i], colors[i], 0.2f);
        c.Fill(Capsule{tip, tip + Polar(angles[i], 0.42f), 0.012f}, Lighter(colors[i], 0.55f));
    }
    // Goes on after the plumes and the stick, to hide where they meet at the tip.
    Shaded(c, pompom, Hex(0xffd166), 0.2f);
    Glint(c, tip + Vec2{-0.04f, -0.04f}, {0.035f, 0.025f}, -0.7f, 0.8f);
}

void Mouse(Canvas& c) {
    const Color fur = Hex(0xaeb0c8), pink = Hex(0xf5a3b7);
    // The small circle blended into the ellipse becomes the snout, with no edge between the two.
    const Blend<Ellipse, Circle> body{Ellipse{{0.06f, 0.1f}, {0.32f, 0.24f}}, Circle{{-0.27f, 0.16f}, 0.1f},
                                      0.14f};
    const Circle earL{{-0.1f, -0.13f}, 0.14f}, earR{{0.15f, -0.15f}, 0.13f};
    const Polyline tail{CurvePoints({0.36f, 0.2f}, {0.58f, 0.12f}, {0.47f, -0.12f}), 0.026f};
    const Ellipse footL{{-0.06f, 0.34f}, {0.07f, 0.04f}}, footR{{0.2f, 0.33f}, {0.07f, 0.04f}};
    Sticker(c, Merge(body, earL, earR, tail, footL, footR));
    c.Fill(tail, Darker(pink, 0.12f));
    c.Fill(footL, Darker(pink, 0.1f));
    c.Fill(footR, Darker(pink, 0.1f));
    // The ears overlap slightly, so the right one is painted first and the left one lies in front.
    // Both precede the body, which covers their lower parts; their own ink ring separates them
    // from what is behind.
    for (const Circle& ear : {earR, earL}) {
        c.Fill(Grow<Circle>{ear, 0.03f}, kInk);
        c.Fill(ear, fur);
        c.Fill(Circle{ear.c + Vec2{0.01f, 0.01f}, ear.r * 0.58f}, pink);
    }
    Shaded(c, body, fur, 0.16f);
    c.Fill(Circle{{-0.08f, 0.17f}, 0.05f}, WithAlpha(pink, 0.7f));
    Eye(c, {-0.16f, 0.05f}, 0.042f);
    c.Fill(Circle{{-0.36f, 0.16f}, 0.045f}, Darker(pink, 0.15f));
    // The outer ends spread more than twice as far as the roots, so the whiskers fan out: 0.07
    // apart at the snout and about 0.15 at the tips.
    for (const float dy : {-0.03f, 0.04f})
        c.Fill(Capsule{{-0.3f, 0.18f + dy}, {-0.46f, 0.16f + dy * 2.2f}, 0.009f}, kInk);
}

void Feather(Canvas& c) {
    const float turn = 0.62f;
    const Vec2 o{0, 0};
    const Color vane = Hex(0xff7f9f), tipColor = Hex(0xffc7d4);
    const auto shape =
        Subtract{Subtract{Intersect{Circle{{0.2f, -0.04f}, 0.46f}, Circle{{-0.2f, -0.04f}, 0.46f}},
                          Polygon{{{0.3f, 0.0f}, {0.06f, 0.1f}, {0.3f, 0.12f}}}},
                 Polygon{{{-0.3f, -0.18f}, {-0.05f, -0.1f}, {-0.3f, -0.04f}}}};
    const Turned vaneShape{shape, o, turn};
    const Turned quill{Capsule{{0, 0.5f}, {0, -0.34f}, 0.022f}, o, turn};
    Sticker(c, Union{vaneShape, quill});
    // The paint is not turned with the shape, so its end points are rotated by hand. They match
    // the upright vane's foot and tip, which puts the pale colour at the tip.
    c.Fill(vaneShape, LinearPaint{Rotate({0, 0.4f}, turn), Rotate({0, -0.46f}, turn),
                                  Even({Darker(vane, 0.1f), vane, tipColor})});
    for (const float y : {-0.24f, -0.08f, 0.08f, 0.22f}) {
        for (const float side : {-1.0f, 1.0f}) {
            // Built upright and turned like the vane, then cut by the turned vane, so no barb
            // crosses the edge or bridges a notch.
            c.Fill(Intersect{Turned{Capsule{{0, y}, {side * 0.22f, y - 0.12f}, 0.011f}, o, turn}, vaneShape},
                   Lighter(vane, 0.5f));
        }
    }
    // Last, so that it covers the inner ends of the barbs.
    c.Fill(quill, kCream);
}

void Catnip(Canvas& c) {
    const Color leaf = Hex(0x5cb85c), vein = Hex(0x3d8b45), bloom = Hex(0xc39bf0);
    const Polyline stem{CurvePoints({0.02f, 0.48f}, {0.06f, 0.25f}, {0, 0.05f}), 0.028f};
    const auto top = Lens({0, -0.18f}, 0.26f, 0.13f, 0);
    const auto left = Lens({-0.22f, 0.08f}, 0.24f, 0.12f, -1.05f);
    const auto right = Lens({0.22f, 0.1f}, 0.24f, 0.12f, 1.05f);
    const Circle buds[] = {{{-0.09f, -0.46f}, 0.055f}, {{0.03f, -0.5f}, 0.06f}, {{0.12f, -0.42f}, 0.05f}};
    Sticker(c, Merge(stem, top, left, right, buds[0], buds[1], buds[2]));
    // The stem lies under the leaves, which hide its upper end.
    c.Fill(stem, vein);
    for (const auto& l : {top, left, right}) {
        Shaded(c, l, leaf, 0.2f);
        // A leaf at angle 0 stands upright, so turning (0, 1) by its angle gives the direction of
        // its vein. For the right leaf that is about (-0.87, 0.50), so the vein slopes down
        // towards the stem.
        const Vec2 axis = Rotate({0, 1}, l.angle);
        c.Fill(Capsule{l.pivot - axis * 0.2f, l.pivot + axis * 0.2f, 0.014f}, vein);
    }
    for (const Circle& b : buds) Shaded(c, b, bloom, 0.2f);
}

void Box(Canvas& c) {
    const Color card = Hex(0xd9a066), shade = Hex(0xb27a45), fur = Hex(0xf3a04f), pink = Hex(0xf7b5c4);
    const RoundRect front{{0, 0.22f}, {0.36f, 0.2f}, 0.04f};
    const Grow<Polygon> flapL{
        Polygon{{{-0.36f, 0.02f}, {-0.33f, -0.04f}, {-0.56f, -0.16f}, {-0.57f, -0.02f}}}, 0.015f};
    const Grow<Polygon> flapR{Polygon{{{0.36f, 0.02f}, {0.33f, -0.04f}, {0.56f, -0.16f}, {0.57f, -0.02f}}},
                              0.015f};
    // A ginger cat peeking out, paws on the rim.
    const Ellipse head{{0, -0.06f}, {0.25f, 0.2f}};
    const Grow<Polygon> earL{Polygon{{{-0.22f, -0.12f}, {-0.2f, -0.38f}, {-0.04f, -0.23f}}}, 0.03f};
    const Grow<Polygon> earR{Polygon{{{0.22f, -0.12f}, {0.2f, -0.38f}, {0.04f, -0.23f}}}, 0.03f};
    const Ellipse pawL{{-0.15f, 0.03f}, {0.075f, 0.05f}}, pawR{{0.15f, 0.03f}, {0.075f, 0.05f}};
    Sticker(c, Merge(front, flapL, flapR, head, earL, earR, pawL, pawR));
    c.Fill(flapL, shade);
    c.Fill(flapR, shade);
    for (const auto& ear : {earL, earR}) Shaded(c, ear, fur, 0.15f);
    c.Fill(Polygon{{{-0.18f, -0.15f}, {-0.18f, -0.3f}, {-0.08f, -0.22f}}}, pink);
    c.Fill(Polygon{{{0.18f, -0.15f}, {0.18f, -0.3f}, {0.08f, -0.22f}}}, pink);
    Shaded(c, head, fur, 0.14f);
    for (const float x : {-0.1f, 0.1f}) {
        c.Fill(Ellipse{{x, -0.07f}, {0.042f, 0.052f}}, kInk);
        // Both lights shift to the same side instead of being mirrored, as if lit by one source.
        c.Fill(Circle{{x - 0.013f, -0.088f}, 0.016f}, Color{1, 1, 1, 0.95f});
    }
    c.Fill(Grow<Polygon>{Polygon{{{-0.03f, -0.01f}, {0.03f, -0.01f}, {0, 0.02f}}}, 0.008f}, Hex(0xe2728a));
    // The Sticker call saw cat and box as one silhouette, so the line between them has to be inked
    // here, after the head and before the front.
    c.Fill(Grow<RoundRect>{front, kInkWidth * 0.7f}, kInk);
    Shaded(c, front, card, 0.14f);
    c.Fill(RoundRect{{0, 0.23f}, {0.07f, 0.19f}, 0.01f}, Lighter(card, 0.3f));
    // The paws come after the front, since they lie across its upper edge: they span y -0.02 to
    // 0.08. Their own ink keeps them apart from the card.
    for (const auto& paw : {pawL, pawR}) {
        c.Fill(Grow<Ellipse>{paw, kInkWidth * 0.7f}, kInk);
        c.Fill(paw, Lighter(fur, 0.25f));
    }
}

void FishCan(Canvas& c) {
    const Color label = Hex(0xf2665a);
    const RoundRect body{{0, 0.12f}, {0.36f, 0.25f}, 0.07f};
    const Ellipse lid{{0, -0.13f}, {0.36f, 0.1f}};
    Sticker(c, Union{body, lid});
    // A paint computed per point: x from -0.36 to 0.36 runs through the four greys, so the bright
    // band falls left of the middle and the can looks round. The clamp covers points just outside
    // the body. Keep both numbers equal to the body's half width.
    const auto metal = [](Vec2 p) {
        return Sample(Even({Hex(0x9aa8b8), Hex(0xe9eef4), Hex(0xc6d0db), Hex(0x8e9cac)}),
                      Clamp01((p.x + 0.36f) / 0.72f));
    };
    c.Fill(body, metal);
    // The label is wider than the can and cut by it. It spans y -0.01 to 0.27, and the two dark
    // lines that follow sit on those edges.
    c.Fill(Intersect{body, RoundRect{{0, 0.13f}, {0.5f, 0.14f}, 0}}, label);
    c.Fill(Intersect{body, Capsule{{-0.5f, 0.27f}, {0.5f, 0.27f}, 0.012f}}, Darker(label, 0.25f));
    c.Fill(Intersect{body, Capsule{{-0.5f, -0.01f}, {0.5f, -0.01f}, 0.012f}}, Darker(label, 0.25f));
    const Color white = kCream;
    c.Fill(Ellipse{{-0.03f, 0.13f}, {0.15f, 0.075f}}, white);
    c.Fill(Grow<Polygon>{Polygon{{{0.1f, 0.13f}, {0.22f, 0.06f}, {0.22f, 0.2f}}}, 0.012f}, white);
    c.Fill(Circle{{-0.11f, 0.115f}, 0.018f}, label);
    // The lid's centre lies on the body's top edge at y -0.13, so painting it last hides that
    // straight edge behind the curve.
    c.Fill(lid, Hex(0xd7dee6));
    c.Fill(Stroke{Ellipse{{0, -0.13f}, {0.3f, 0.075f}}, 0.018f}, Hex(0xa7b3c0));
    c.Fill(Stroke{Ellipse{{0.08f, -0.135f}, {0.09f, 0.04f}}, 0.024f}, Hex(0x8795a6));
    Glint(c, {-0.24f, 0.1f}, {0.025f, 0.1f}, 0, 0.45f);
}

void PingPong(Canvas& c) {
    const Color rubber = Hex(0xe84b4b), wood = Hex(0xd49a5e), ballColor = Hex(0xffa347);
    const Circle head{{-0.09f, -0.06f}, 0.3f};
    const RoundRect handle{{0.2f, 0.24f}, {0.075f, 0.16f}, 0.06f, -0.785f};
    const Circle ball{{0.29f, -0.33f}, 0.11f};
    Sticker(c, Merge(head, handle, ball));
    // Painted before the head, which covers the handle's upper end: that end is about 0.26 from
    // the head's centre, within its radius of 0.3.
    Shaded(c, handle, wood, 0.2f);
    // The groove is given in the handle's own upright units and turned by the same angle, so the
    // repeated centre and angle must follow the handle.
    c.Fill(Capsule{Vec2{0.2f, 0.24f} + Rotate({0, -0.06f}, -0.785f),
                   Vec2{0.2f, 0.24f} + Rotate({0, 0.12f}, -0.785f), 0.012f},
           Darker(wood, 0.25f));
    c.Fill(head, Darker(rubber, 0.2f));
    // Shrinking the rubber by 0.04 leaves a darker rim of that width.
    Shaded(c, Grow<Circle>{head, -0.04f}, rubber, 0.2f);
    Glint(c, {-0.19f, -0.16f}, {0.09f, 0.05f}, -0.7f, 0.45f);
    Shaded(c, ball, ballColor, 0.2f);
    Glint(c, {0.26f, -0.37f}, {0.035f, 0.025f}, -0.7f, 0.8f);
    // Speed lines behind the ball: their radii lie outside its 0.11, and angles 1.9 to 2.7 face
    // down and left, towards the bat.
    for (const float r : {0.17f, 0.23f}) c.Fill(Arc{ball.c, r, 0.018f, 1.9f, 2.7f}, WithAlpha(kInk, 0.6f));
}

void Caterpillar(Canvas& c) {
    const Color body = Hex(0x8fd14f), alt = Hex(0xb5e36f), blush = Hex(0xf59ab0);
    const Circle segments[] = {{{-0.38f, 0.2f}, 0.12f}, {{-0.19f, 0.23f}, 0.14f}, {{0.01f, 0.18f}, 0.15f}};
    const Circle head{{0.22f, -0.02f}, 0.2f};
    const Capsule antL{{0.14f, -0.18f}, {0.07f, -0.42f}, 0.018f},
        antR{{0.28f, -0.18f}, {0.38f, -0.4f}, 0.018f};
    const Circle knobL{{0.07f, -0.43f}, 0.045f}, knobR{{0.38f, -0.41f}, 0.045f};
    Sticker(c, Merge(segments[0], segments[1], segments[2], head, antL, antR, knobL, knobR));
    // The feelers start inside the head's circle, so the head painted later hides their roots.
    c.Fill(antL, kInk);
    c.Fill(antR, kInk);
    c.Fill(knobL, blush);
    c.Fill(knobR, blush);
    // Runs from the tail end forwards, so a segment and its ink ring lie over the one before. The
    // outer two get the body colour and the middle one the lighter green.
    for (int i = 0; i < 3; ++i) {
        c.Fill(Grow<Circle>{segments[i], 0.03f}, kInk);
        Shaded(c, segments[i], i % 2 == 0 ? body : alt, 0.18f);
        c.Fill(Circle{segments[i].c + Vec2{0, segments[i].r + 0.02f}, 0.03f}, kInk);
    }
    c.Fill(Grow<Circle>{head, 0.03f}, kInk);
    Shaded(c, head, body, 0.18f);
    Eye(c, {0.15f, -0.05f}, 0.04f);
    Eye(c, {0.3f, -0.05f}, 0.04f);
    c.Fill(Circle{{0.09f, 0.05f}, 0.04f}, WithAlpha(blush, 0.8f));
    c.Fill(Circle{{0.36f, 0.05f}, 0.04f}, WithAlpha(blush, 0.8f));
    // With y downwards, angles from 0.5 to 2.64 centre on straight down, which makes the arc a
    // smile.
    c.Fill(Arc{{0.225f, 0.02f}, 0.06f, 0.02f, 0.5f, 2.64f}, kInk);
}

void Goldfish(Canvas& c) {
    const Color orange = Hex(0xff8a3d), fin = Hex(0xffb36b), bubble = Hex(0x9fd8ff);
    const Ellipse body{{-0.08f, 0.03f}, {0.26f, 0.2f}};
    const Ellipse tailUp{{0.3f, -0.09f}, {0.2f, 0.1f}, -0.6f}, tailDown{{0.3f, 0.15f}, {0.2f, 0.1f}, 0.6f};
    const Ellipse dorsal{{0.0f, -0.17f}, {0.13f, 0.06f}, -0.35f};
    const Circle bubbles[] = {{{-0.38f, -0.28f}, 0.055f}, {{-0.26f, -0.42f}, 0.035f}};
    Sticker(c, Merge(body, tailUp, tailDown, dorsal, bubbles[0], bubbles[1]));
    // The fins come before the body, which overlaps their roots: the body ends at x 0.18, and the
    // tail fins begin near 0.13.
    for (const auto& t : {tailUp, tailDown, dorsal}) Shaded(c, t, fin, 0.15f);
    for (const auto& t : {tailUp, tailDown}) {
        // The ray's end is 0.18 along the fin's own axis, just short of its half length of 0.2,
        // and the clip removes what falls outside the fin.
        c.Fill(Intersect{Capsule{{0.14f, 0.03f}, t.c + Rotate({0.18f, 0}, t.angle), 0.012f}, t},
               Darker(fin, 0.2f));
    }
    Shaded(c, body, orange, 0.2f);
    // The arc's centre is near the mouth, so only its right side, bulging to x -0.1, shows as the
    // gill.
    c.Fill(Intersect{body, Arc{{-0.3f, 0.03f}, 0.2f, 0.022f, -1.0f, 1.0f}}, Darker(orange, 0.25f));
    c.Fill(Ellipse{{-0.04f, 0.15f}, {0.08f, 0.035f}, 0.5f}, fin);
    Eye(c, {-0.2f, -0.01f}, 0.05f);
    c.Fill(Circle{{-0.33f, 0.07f}, 0.018f}, kInk);
    for (const Circle& b : bubbles) {
        c.Fill(b, bubble);
        c.Fill(Circle{b.c + Vec2{-b.r * 0.35f, -b.r * 0.35f}, b.r * 0.3f}, Color{1, 1, 1, 0.9f});
    }
}

}  // namespace artgen::motifs
