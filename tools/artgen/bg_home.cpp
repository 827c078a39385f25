// Indoor scenes: the warm little room and the snowy night by the fireplace.

#include "bg_kit.h"

namespace artgen::bg {
namespace {

// Pennants hanging from a sagging string across the top.
void Bunting(Canvas& c, float top, float sag) {
    // The string and the hooks come from the same three points, so the pennants hang on the
    // string; the finer division keeps the line smooth.
    const std::vector<Vec2> line = CurvePoints({-40, top}, {kW / 2, top + sag * 2}, {kW + 40, top}, 48);
    const std::vector<Vec2> hooks = CurvePoints({-40, top}, {kW / 2, top + sag * 2}, {kW + 40, top}, 12);
    const Color colors[] = {Hex(0xff9a8a), Hex(0xffd27f), Hex(0x8fd3f4), Hex(0xa8e6a3), Hex(0xd6a8f0)};
    // Starting at 1 and stopping at 11 skips the ends, which lie outside the frame.
    for (int i = 1; i < 12; ++i) {
        const Vec2 at = hooks[static_cast<std::size_t>(i)];
        const Grow<Polygon> flag{Polygon{{at + Vec2{-34, 0}, at + Vec2{34, 0}, at + Vec2{0, 74}}}, 6};
        c.FillSoft(Moved<Grow<Polygon>>{flag, {0, 8}}, Color{0.4f, 0.2f, 0.1f, 0.12f}, 6);
        c.Fill(flag, colors[i % 5]);
        // A pale band 16 below the hook, cut to the pennant so that it narrows with it.
        c.Fill(Intersect{flag, Capsule{at + Vec2{-40, 16}, at + Vec2{40, 16}, 5}}, WithAlpha(kCream, 0.7f));
    }
    // Drawn after the pennants, so the string covers their upper edges.
    c.Fill(Polyline{line, 3}, Hex(0xb07a58));
}

void WoodFloor(Canvas& c, float top, Color wood) {
    // The extra 20 in the centre and in the half height cancel at the upper edge, which stays
    // exactly at `top`, and push the lower edge 40 past the frame.
    c.Fill(RoundRect{{kW / 2, (top + kH) / 2 + 20}, {kW / 2 + 20, (kH - top) / 2 + 20}, 0},
           LinearPaint{{0, top}, {0, kH}, Even({Lighter(wood, 0.1f), wood, Darker(wood, 0.12f)})});
    for (int row = 0; row < 4; ++row) {
        const float y = top + 60.0f * static_cast<float>(row);
        c.Fill(Capsule{{-10, y}, {kW + 10, y}, 2.5f}, WithAlpha(Darker(wood, 0.3f), 0.5f));
        for (int k = 0; k < 5; ++k) {
            // Joints stand 250 apart, and every other row is shifted by 125, half a board, so they
            // never line up between neighbouring rows.
            const float x = 250.0f * static_cast<float>(k) + (row % 2 == 0 ? 60.0f : 185.0f);
            c.Fill(Capsule{{x, y}, {x, y + 60}, 2.5f}, WithAlpha(Darker(wood, 0.3f), 0.4f));
        }
    }
}

// A ginger cat asleep, curled up, about 220 wide.
void CurledCat(Canvas& c, Vec2 at) {
    const Color fur = Hex(0xf3a04f), ink = Hex(0x8a4a2a);
    const Ellipse body{at + Vec2{10, 0}, {105, 52}};
    const Circle head{at + Vec2{-70, -8}, 44};
    const Grow<Polygon> earL{Polygon{{at + Vec2{-104, -26}, at + Vec2{-100, -70}, at + Vec2{-72, -46}}}, 5};
    const Grow<Polygon> earR{Polygon{{at + Vec2{-66, -48}, at + Vec2{-44, -76}, at + Vec2{-34, -38}}}, 5};
    const Polyline tail{CurvePoints(at + Vec2{100, 10}, at + Vec2{90, 70}, at + Vec2{-40, 44}), 13};
    // Merging the parts first gives one silhouette. Filling it 5 larger in ink and then in fur
    // leaves an outline around the whole cat, with no lines where the parts overlap.
    const auto cat = Merge(body, head, earL, earR, tail);
    c.Fill(Grow<decltype(cat)>{cat, 5}, ink);
    c.Fill(cat, fur);
    // The stripes are cut to the body so that they do not spill over its outline.
    c.Fill(Intersect{body, Ellipse{at + Vec2{40, -30}, {50, 14}, -0.1f}}, Darker(fur, 0.15f));
    c.Fill(Intersect{body, Ellipse{at + Vec2{60, 0}, {40, 10}, 0.1f}}, Darker(fur, 0.15f));
    for (const float x : {-88.0f, -56.0f}) c.Fill(Arc{at + Vec2{x, -12}, 9, 4, 0.3f, kPi - 0.3f}, ink);
    c.Fill(Circle{at + Vec2{-72, 6}, 5}, Hex(0xe2728a));
}

}  // namespace

// Paints from back to front: wall, bunting, wainscot, floor, then the things on the floor. Later
// fills cover earlier ones, so the order of the blocks is part of the picture.
void CosyRoom(Canvas& c) {
    const Color paper = Hex(0xfbe4cb), stripe = Hex(0xf7d9ba), paw = Hex(0xefc49b);
    const float rail = 1500;
    c.Fill(Everywhere{kFrame}, paper);
    for (int i = 0; i < 10; ++i) {
        const float x = 60 + 120.0f * static_cast<float>(i);
        // Each stripe is 60 wide at a spacing of 120, leaving equal bands of paper. It ends at
        // 1510, hidden behind the rail, which covers 1484 to 1516.
        c.Fill(RoundRect{{x, rail / 2}, {30, rail / 2 + 10}, 0}, stripe);
    }
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 5; ++col) {
            const Vec2 at{120 + 220.0f * static_cast<float>(col) + (row % 2 == 0 ? 0.0f : 110.0f),
                          330 + 160.0f * static_cast<float>(row)};
            const auto print = PawPrintShape(at, 30);
            // The row and column choose the tilt; for a `Unit` value between 0 and 1 it stays
            // within 0.4 radians either way.
            c.Fill(Turned{print, at, (Unit(row, col, 11u) - 0.5f) * 0.8f}, WithAlpha(paw, 0.55f));
        }
    }
    Bunting(c, 110, 70);
    // Wainscot and rail.
    const Color panel = Hex(0xe8b98c);
    // Spans 1490 to 1730: the top is tucked behind the rail and the bottom meets the floor, so
    // moving the rail means moving the floor as well.
    c.Fill(RoundRect{{kW / 2, rail + 110}, {kW / 2 + 20, 120}, 0}, panel);
    for (int i = 0; i < 4; ++i) {
        const float x = 135 + 270.0f * static_cast<float>(i);
        c.Fill(RoundRect{{x, rail + 105}, {100, 65}, 14}, Lighter(panel, 0.18f));
        c.Fill(Stroke{RoundRect{{x, rail + 105}, {100, 65}, 14}, 5}, WithAlpha(Darker(panel, 0.2f), 0.5f));
    }
    c.FillSoft(RoundRect{{kW / 2, rail + 26}, {kW / 2 + 20, 12}, 0}, Color{0.35f, 0.18f, 0.1f, 0.2f}, 10);
    c.Fill(RoundRect{{kW / 2, rail}, {kW / 2 + 20, 16}, 8}, Hex(0xc98b58));
    c.Fill(RoundRect{{kW / 2, rail - 6}, {kW / 2 + 20, 4}, 2}, Hex(0xe0a877));
    WoodFloor(c, 1730, Hex(0xc48650));
    // A round rug and a cat cushion.
    const Ellipse rug{{kW / 2, 1850}, {430, 78}};
    c.Fill(rug, Hex(0xf29b8f));
    c.Fill(Stroke{Ellipse{{kW / 2, 1850}, {370, 58}}, 10}, WithAlpha(kCream, 0.75f));
    c.Fill(Stroke{Ellipse{{kW / 2, 1850}, {300, 40}}, 8}, WithAlpha(Hex(0xffd27f), 0.8f));
    c.FillSoft(Ellipse{{190, 1790}, {170, 40}}, Color{0.3f, 0.15f, 0.1f, 0.2f}, 14);
    c.Fill(Ellipse{{190, 1745}, {165, 62}}, Hex(0x6fb3d9));
    c.Fill(Ellipse{{190, 1735}, {128, 38}}, Hex(0x9fd0ec));
    CurledCat(c, {190, 1712});
    c.Fill(Circle{{900, 1772}, 52}, Hex(0xf26b93));
    // The threads are rings about a point up and right of the ball, cut to radius 48, which leaves
    // a plain rim of 4 inside the ball's 52.
    for (const float r : {30.0f, 48.0f})
        c.Fill(Intersect{Stroke{Circle{{935, 1740}, r}, 5}, Circle{{900, 1772}, 48}}, Hex(0xc7436c));
    // The loose thread starts about 49 from the ball's centre, just inside its edge, so it looks
    // attached.
    c.Fill(Polyline{CurvePoints({860, 1800}, {780, 1830}, {720, 1800}), 4}, Hex(0xc7436c));
    // Comes last so that it tints the finished scene.
    Vignette(c, Hex(0x8a4a2a), 0.22f);
}

void SnowyHearth(Canvas& c) {
    const Color wall = Hex(0x7f4a4e), lattice = Hex(0x915a5c);
    c.Fill(Everywhere{kFrame}, wall);
    // A diamond lattice: lines x ± y = 120 k cross at (60 m, 60 n) with m and n of one parity.
    const float r2 = std::sqrt(0.5f), period = 120 * r2;
    // Both directions go into one fill: as two translucent fills they would show darker squares at
    // the crossings.
    c.Fill(Union{Stripes{{r2, r2}, period, 5, kFrame, -period / 2},
                 Stripes{{r2, -r2}, period, 5, kFrame, -period / 2}},
           WithAlpha(lattice, 0.5f));
    for (int m = 0; m <= 18; ++m) {
        // Starting at `m % 2` and stepping by 2 gives both numbers the same parity: for m = 1, n
        // runs 1, 3, 5 up to 31.
        for (int n = m % 2; n <= 32; n += 2) {
            c.Fill(Grow<Polygon>{Polygon{RegularPoints({60.0f * m, 60.0f * n}, 10, 4, 0)}, 1},
                   WithAlpha(Hex(0xd89c8c), 0.35f));
        }
    }
    // The window onto the snowy night, with curtains.
    const RoundRect pane{{kW / 2, 420}, {230, 290}, 18};
    c.Fill(Grow<RoundRect>{pane, 34}, Hex(0x6b4330));
    c.Fill(Grow<RoundRect>{pane, 22}, Hex(0x9a6a4a));
    c.Fill(pane, LinearPaint{{0, 130}, {0, 710}, Even({Hex(0x1c2550), Hex(0x34407a), Hex(0x56609a)})});
    for (int i = 0; i < 70; ++i) {
        // Three different last arguments give each flake its own x, y and size, drawn from its
        // index.
        const Vec2 p{kW / 2 - 230 + 460 * Unit(i, 1u), 130 + 580 * Unit(i, 2u)};
        c.Fill(Intersect{Circle{p, 3 + 5 * Unit(i, 3u)}, pane}, Color{1, 1, 1, 0.85f});
    }
    // Two large circles make the hills: their tops are at 600 and 610, and the pane cuts off
    // everything below 710.
    c.Fill(Intersect{Union{Circle{{380, 820}, 220}, Circle{{720, 860}, 250}}, pane}, Hex(0xeef3ff));
    c.Fill(Intersect{Grow<Polygon>{Polygon{{{640, 470}, {590, 620}, {690, 620}}}, 6}, pane}, Hex(0x2a4a5a));
    c.Fill(Intersect{Circle{{640, 476}, 10}, pane}, Hex(0xffe07a));
    // The bars follow the night scene, so the snow, hills and tree appear to be outside.
    c.Fill(RoundRect{{kW / 2, 420}, {9, 290}, 4}, Hex(0x9a6a4a));
    c.Fill(RoundRect{{kW / 2, 400}, {230, 9}, 4}, Hex(0x9a6a4a));
    for (const float side : {-1.0f, 1.0f}) {
        const float x = kW / 2 + side * 300;
        // `side` mirrors the curtain, and the tie sits 20 further out than the curtain's centre,
        // so both curtains are drawn away from the window.
        const float tie = x + side * 20;
        // Two tapering shapes meet at the tie, 60 wide at y 560, and open to 190 at the hem; the
        // blend rounds the waist between them.
        const auto curtain = Blend<Polygon, Polygon>{
            Polygon{{{x - 90, 80}, {x + 90, 80}, {tie + 30, 560}, {tie - 30, 560}}},
            Polygon{
                {{tie - 30, 560}, {tie + 30, 560}, {tie + 95 + side * 10, 800}, {tie - 95 + side * 10, 800}}},
            30};
        c.Fill(Grow<decltype(curtain)>{curtain, 6}, Hex(0x8e3a35));
        c.Fill(curtain,
               LinearPaint{{x - 110, 0}, {x + 110, 0}, Even({Hex(0xd9574f), Hex(0xf07a64), Hex(0xc9463f)})});
        // The folds follow the taper: the outer ones lie 67.5 from the middle at the top, 18 at
        // the tie and 76.5 at the hem, inside the half widths of 90, 30 and 95.
        for (const float fold : {-0.45f, 0.0f, 0.45f}) {
            c.Fill(Intersect{Capsule{{x + fold * 150, 90}, {tie + fold * 40, 560}, 5}, curtain},
                   WithAlpha(Hex(0xb23d37), 0.6f));
            c.Fill(Intersect{Capsule{{tie + fold * 40, 560}, {tie + fold * 170, 800}, 5}, curtain},
                   WithAlpha(Hex(0xb23d37), 0.6f));
        }
        c.Fill(RoundRect{{tie, 560}, {44, 15}, 7}, Hex(0xf5c04a));
    }
    // The rod covers 74 to 98 and hides the curtains' upper edges at 80.
    c.Fill(RoundRect{{kW / 2, 86}, {430, 12}, 6}, Hex(0x6b4330));
    // The fireplace: its glow, stone, fire and stockings.
    c.FillSoft(Circle{{kW / 2, 1760}, 520}, Color{1, 0.6f, 0.25f, 0.22f}, 300);
    const RoundRect stone{{kW / 2, 1720}, {330, 260}, 20};
    c.Fill(Grow<RoundRect>{stone, 8}, Hex(0x5a3a2e));
    c.Fill(stone, Hex(0xd6c0a4));
    for (int row = 0; row < 7; ++row) {
        const float y = 1480 + 70.0f * static_cast<float>(row);
        c.Fill(Intersect{Capsule{{0, y}, {kW, y}, 2.5f}, stone}, Hex(0xb8a083));
        for (int k = 0; k < 6; ++k) {
            // Every other course is shifted by 65, half a stone, so the vertical joints alternate.
            const float x = 230 + 130.0f * static_cast<float>(k) + (row % 2 == 0 ? 0.0f : 65.0f);
            c.Fill(Intersect{Capsule{{x, y}, {x, y + 70}, 2.5f}, stone}, Hex(0xb8a083));
        }
    }
    const RoundRect mantel{{kW / 2, 1455}, {390, 30}, 12};
    c.FillSoft(Moved<RoundRect>{mantel, {0, 18}}, Color{0.2f, 0.1f, 0.1f, 0.35f}, 12);
    c.Fill(mantel, Hex(0x8e5a3c));
    c.Fill(RoundRect{{kW / 2, 1436}, {390, 8}, 4}, Hex(0xb07650));
    // The circle's radius equals the rectangle's half width and the two join at the circle's
    // centre line, y 1700, so the arch runs straight into the sides.
    const auto opening = Union{Circle{{kW / 2, 1700}, 190}, RoundRect{{kW / 2, 1820}, {190, 120}, 0}};
    c.Fill(Grow<decltype(opening)>{opening, 14}, Hex(0x9c846a));
    c.Fill(opening, LinearPaint{{0, 1520}, {0, 1920}, Even({Hex(0x2a1a1a), Hex(0x4a2a20)})});
    c.FillSoft(Ellipse{{kW / 2, 1800}, {170, 120}}, Color{1, 0.55f, 0.15f, 0.6f}, 60);
    // The order of the entries is the painting order: the wide orange flames first, the narrower
    // yellow ones over them.
    const struct {
        float x, h, w;
        Color color;
    } flames[] = {{440, 200, 60, Hex(0xff8a3d)}, {640, 190, 58, Hex(0xff8a3d)},
                  {540, 260, 80, Hex(0xff7030)}, {480, 150, 40, Hex(0xffc240)},
                  {600, 160, 42, Hex(0xffc240)}, {540, 180, 46, Hex(0xffe27a)}};
    for (const auto& f : flames) {
        // The circle always rests on y 1850, whatever its width. For the flame with h 260 and w 80
        // its centre is at 1770 and the tip of the polygon at 1510.
        const auto flame = Blend<Circle, Polygon>{
            Circle{{f.x, 1850 - f.w}, f.w},
            Polygon{
                {{f.x - f.w * 0.6f, 1840 - f.w}, {f.x + f.w * 0.6f, 1840 - f.w}, {f.x, 1850 - f.h - f.w}}},
            20};
        c.Fill(flame, f.color);
    }
    // The logs are painted after the flames and hide their feet.
    c.Fill(Capsule{{420, 1870}, {660, 1850}, 24}, Hex(0x7a4a2e));
    c.Fill(Capsule{{440, 1850}, {650, 1880}, 22}, Hex(0x8e5a3c));
    const Color socks[] = {Hex(0xe0524d), Hex(0x5fae6b)};
    for (int i = 0; i < 2; ++i) {
        const float x = 300 + 480.0f * static_cast<float>(i);
        // The foot is shifted 20 left on the first stocking and 20 right on the second, so both
        // point away from the fire.
        const auto sock = Union{RoundRect{{x, 1530}, {34, 60}, 18},
                                Ellipse{{x + (i == 0 ? -20.0f : 20.0f), 1585}, {52, 30}}};
        c.Fill(Grow<decltype(sock)>{sock, 6}, Hex(0x5a3a2e));
        c.Fill(sock, socks[i]);
        c.Fill(RoundRect{{x, 1478}, {40, 18}, 9}, kCream);
    }
    // Reaches from 1885 to 1925 and covers the lower ends of the stone and the opening.
    c.Fill(RoundRect{{kW / 2, 1905}, {kW / 2 + 20, 20}, 0}, Hex(0x5a3428));
    Vignette(c, Hex(0x2a1218), 0.35f);
}

}  // namespace artgen::bg
