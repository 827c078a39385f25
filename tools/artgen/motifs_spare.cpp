// Spare motifs for toys the shop adds later: simple, bold, each in its own colour.

#include "motif_parts.h"
#include "style.h"

namespace artgen::motifs {

void PawPrint(Canvas& c) {
    // The same shape as on the coin, at another size, so a change to PawPrintShape shows in both.
    const auto paw = PawPrintShape({0, -0.02f}, 0.5f);
    Sticker(c, paw);
    Shaded(c, paw, Hex(0xe2728a), 0.2f);
    Glint(c, {-0.08f, 0.12f}, {0.06f, 0.03f}, -0.4f, 0.5f);
}

void Star(Canvas& c) {
    // Starting at -kPi / 2 puts the first point at the top. A five-pointed star reaches 0.36 up
    // but only about 0.29 down, so its centre sits 0.03 low to balance it. Growing the polygon
    // fattens the thin tips.
    const Grow<Polygon> star{Polygon{StarPoints({0, 0.03f}, 0.36f, 0.16f, 5, -kPi / 2)}, 0.045f};
    Sticker(c, star);
    Shaded(c, star, Hex(0xffc93c), 0.22f);
    c.Fill(Circle{{-0.07f, 0.04f}, 0.028f}, kInk);
    c.Fill(Circle{{0.07f, 0.04f}, 0.028f}, kInk);
    c.Fill(Arc{{0, 0.07f}, 0.045f, 0.018f, 0.4f, 2.74f}, kInk);
}

void Heart(Canvas& c) {
    // Qualified because inside this namespace the plain name means this function, not the shape.
    const artgen::Heart heart{{0, 0.02f}, 0.36f};
    Sticker(c, heart);
    Shaded(c, heart, Hex(0xf0566e), 0.22f);
    Glint(c, {-0.16f, -0.12f}, {0.08f, 0.045f}, -0.8f, 0.6f);
}

void Flower(Canvas& c) {
    // Petals stand 72 degrees apart, starting at the top. Neighbouring centres are about 0.26
    // apart, less than two radii (0.32), so the petals overlap and form a closed ring.
    UnionAll<Circle> petals;
    for (int i = 0; i < 5; ++i)
        petals.items.push_back(Circle{Polar(-kPi / 2 + 2 * kPi * i / 5, 0.22f), 0.16f});
    const Circle heart{{0, 0}, 0.12f};
    Sticker(c, petals);
    for (const Circle& p : petals.items) Shaded(c, p, Hex(0xf78fb3), 0.18f);
    // The disc fills the small hole the petals leave in the middle. It lies within their outline,
    // so Sticker was not given it.
    c.Fill(Grow<Circle>{heart, 0.03f}, kInk);
    Shaded(c, heart, Hex(0xffd45c), 0.2f);
}

void Fishbone(Canvas& c) {
    const Color bone = Hex(0xf3f1ec);
    const Circle head{{-0.3f, 0}, 0.13f};
    const Capsule spine{{-0.3f, 0}, {0.3f, 0}, 0.03f};
    const Grow<Polygon> tail{Polygon{{{0.26f, 0}, {0.44f, -0.14f}, {0.44f, 0.14f}}}, 0.02f};
    UnionAll<Capsule> ribs;
    for (const float x : {-0.1f, 0.03f, 0.16f}) {
        // Ribs come in mirrored pairs that start on the spine and lean 0.06 towards the tail.
        ribs.items.push_back(Capsule{{x, 0}, {x + 0.06f, -0.16f}, 0.024f});
        ribs.items.push_back(Capsule{{x, 0}, {x + 0.06f, 0.16f}, 0.024f});
    }
    Sticker(c, Merge(head, spine, tail, ribs));
    // Must list the same parts as the Sticker call above. Shading them as one shape avoids seams
    // where ribs and spine cross.
    const auto all = Merge(head, spine, tail, ribs);
    Shaded(c, all, bone, 0.12f);
    c.Fill(Circle{{-0.34f, -0.03f}, 0.035f}, kInk);
}

void Moon(Canvas& c) {
    // Cutting a smaller disc, shifted up and right, leaves a crescent that is thickest at the
    // lower left, about 0.28.
    const Subtract<Circle, Circle> moon{Circle{{-0.04f, 0.02f}, 0.36f}, Circle{{0.14f, -0.1f}, 0.3f}};
    const Grow<Polygon> twinkle{Polygon{StarPoints({0.26f, 0.2f}, 0.11f, 0.04f, 4, -kPi / 2)}, 0.015f};
    Sticker(c, Union{moon, twinkle});
    Shaded(c, moon, Hex(0xffd45c), 0.2f);
    c.Fill(twinkle, Hex(0xfff1a8));
    // Both craters fit inside the crescent, so they need no clipping; check that again if either
    // disc moves.
    c.Fill(Circle{{-0.22f, 0.06f}, 0.045f}, WithAlpha(Hex(0xe0a93a), 0.8f));
    c.Fill(Circle{{-0.12f, 0.24f}, 0.03f}, WithAlpha(Hex(0xe0a93a), 0.8f));
}

void Cloud(Canvas& c) {
    // The bar's lower edge at y 0.26 lies below the three circles, which gives the cloud a flat
    // base. Its corner radius equals its half height, so the ends are round.
    const auto cloud = Merge(Circle{{-0.2f, 0.08f}, 0.17f}, Circle{{0.02f, -0.06f}, 0.22f},
                             Circle{{0.24f, 0.06f}, 0.17f}, RoundRect{{0.02f, 0.14f}, {0.38f, 0.12f}, 0.12f});
    Sticker(c, cloud);
    c.Fill(cloud, LinearPaint{{0, -0.3f}, {0, 0.3f}, Even({Hex(0xffffff), Hex(0xdcebfa)})});
    // The face is centred on x 0.02, like the base, not on 0.
    c.Fill(Circle{{-0.07f, 0.06f}, 0.026f}, kInk);
    c.Fill(Circle{{0.11f, 0.06f}, 0.026f}, kInk);
    c.Fill(Arc{{0.02f, 0.09f}, 0.045f, 0.018f, 0.4f, 2.74f}, kInk);
    c.Fill(Circle{{-0.14f, 0.14f}, 0.035f}, WithAlpha(Hex(0xf59ab0), 0.7f));
    c.Fill(Circle{{0.18f, 0.14f}, 0.035f}, WithAlpha(Hex(0xf59ab0), 0.7f));
}

void Crown(Canvas& c) {
    const Color gold = Hex(0xf8c537);
    const Grow<Polygon> crown{Polygon{{{-0.34f, 0.22f},
                                       {-0.38f, -0.16f},
                                       {-0.18f, 0.0f},
                                       {0, -0.26f},
                                       {0.18f, 0.0f},
                                       {0.38f, -0.16f},
                                       {0.34f, 0.22f}}},
                              0.03f};
    const Circle tips[] = {{{-0.38f, -0.2f}, 0.05f}, {{0, -0.3f}, 0.055f}, {{0.38f, -0.2f}, 0.05f}};
    Sticker(c, Merge(crown, tips[0], tips[1], tips[2]));
    Shaded(c, crown, gold, 0.22f);
    // The band is wider than the crown and cut by it, so it follows the slanting sides.
    c.Fill(Intersect{crown, Capsule{{-0.5f, 0.16f}, {0.5f, 0.16f}, 0.05f}}, Darker(gold, 0.2f));
    // The balls sit on the three points and come after the crown to cover their tips.
    for (const Circle& t : tips) Shaded(c, t, Hex(0xfff1a8), 0.2f);
    c.Fill(Circle{{0, 0.05f}, 0.06f}, Hex(0xe8474f));
    c.Fill(Circle{{-0.19f, 0.1f}, 0.04f}, Hex(0x3cc3c8));
    c.Fill(Circle{{0.19f, 0.1f}, 0.04f}, Hex(0x3cc3c8));
}

// The app icon draws this motif too, so changes here alter it as well.
void CatFace(Canvas& c) {
    const Color fur = Hex(0xf5a152), light = Hex(0xfde2c0);
    const Ellipse head{{0, 0.06f}, {0.36f, 0.28f}};
    const Grow<Polygon> earL{Polygon{{{-0.32f, -0.04f}, {-0.3f, -0.36f}, {-0.08f, -0.18f}}}, 0.04f};
    const Grow<Polygon> earR{Polygon{{{0.32f, -0.04f}, {0.3f, -0.36f}, {0.08f, -0.18f}}}, 0.04f};
    Sticker(c, Merge(head, earL, earR));
    Shaded(c, earL, fur, 0.15f);
    Shaded(c, earR, fur, 0.15f);
    c.Fill(Polygon{{{-0.27f, -0.08f}, {-0.26f, -0.27f}, {-0.13f, -0.16f}}}, Hex(0xf7b5c4));
    c.Fill(Polygon{{{0.27f, -0.08f}, {0.26f, -0.27f}, {0.13f, -0.16f}}}, Hex(0xf7b5c4));
    // Painted after the ears and their pink insides, so the head covers their lower edges.
    Shaded(c, head, fur, 0.14f);
    // The muzzle's lowest point meets the head's at y 0.34; the clip keeps its sides from spilling
    // over.
    c.Fill(Intersect{head, Ellipse{{0, 0.2f}, {0.2f, 0.14f}}}, light);
    for (const float x : {-0.13f, 0.13f}) {
        c.Fill(Ellipse{{x, 0.02f}, {0.04f, 0.055f}}, kInk);
        c.Fill(Circle{{x - 0.012f, 0.0f}, 0.014f}, Color{1, 1, 1, 0.95f});
    }
    c.Fill(Grow<Polygon>{Polygon{{{-0.035f, 0.1f}, {0.035f, 0.1f}, {0, 0.14f}}}, 0.01f}, Hex(0xe2728a));
    // Multiplying x by the side mirrors the whiskers, so one set of numbers serves both cheeks.
    for (const float side : {-1.0f, 1.0f}) {
        c.Fill(Capsule{{side * 0.2f, 0.14f}, {side * 0.42f, 0.1f}, 0.009f}, kInk);
        c.Fill(Capsule{{side * 0.2f, 0.18f}, {side * 0.42f, 0.2f}, 0.009f}, kInk);
    }
    for (const float x : {-0.06f, 0.0f, 0.06f})
        c.Fill(Capsule{{x, -0.2f}, {x, -0.12f}, 0.018f}, Darker(fur, 0.2f));
}

}  // namespace artgen::motifs
