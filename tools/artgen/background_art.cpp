/*
 * Fits the design space to the canvas, then draws the scene listed for the sid, or a wallpaper
 * when none is.
 */
#include "background_art.h"

#include <map>

#include "bg_kit.h"

namespace artgen {

namespace bg {

void Vignette(Canvas& c, Color tint, float strength) {
    c.Fill(Everywhere{kFrame}, [&](Vec2 p) {
        // Distances are scaled to an ellipse: the frame's centre gives 0 and stays clear, while a
        // corner gives about 1.16 and gets nearly the full strength.
        const Vec2 d = {(p.x - kW / 2) / (kW * 0.62f), (p.y - kH / 2) / (kH * 0.6f)};
        return WithAlpha(tint, strength * Smoothstep(0.55f, 1.25f, Length(d)));
    });
}

}  // namespace bg

void DrawBackground(Canvas& canvas, int sid) {
    // Cover: the scale that fills both sides, centred.
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    // The larger ratio leaves no gap. For a 1080 × 1920 design on a 240 × 400 tile that is 0.222,
    // so the height becomes 427 and about 13 is cut at top and bottom.
    const float scale = std::max(w / bg::kW, h / bg::kH);
    canvas.SetView({(w - bg::kW * scale) / 2, (h - bg::kH * scale) / 2}, scale);
    using Scene = void (*)(Canvas&);
    static const std::map<int, Scene> scenes = {
        {1, bg::CosyRoom},   {2, bg::Meadow}, {3, bg::BlossomYard},
        {4, bg::StarryRoof}, {5, bg::Beach},  {6, bg::SnowyHearth},
    };
    if (const auto it = scenes.find(sid); it != scenes.end()) {
        it->second(canvas);
    } else {
        bg::Wallpaper(canvas, sid);
    }
}

}  // namespace artgen
