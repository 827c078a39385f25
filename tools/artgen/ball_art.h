#pragma once
// The round ball every toy and special picture is drawn on: a soft drop shadow, an ink rim, the
// body, a lower shade and a gloss. In ball units: radius 1 about the centre of the picture.
// What sits on the ball (badges, motifs, stars) belongs to the callers.

#include "style.h"

namespace artgen {

// Points the view at a square ball picture: ball units about its centre, `zoom` times larger.
void SetBallView(Canvas& canvas, float zoom = 1);

constexpr float kBallRim = 0.075f;

// The ball up to its body; `body` is the paint of the body (a Color or a callable).
template <class Paint>
void DrawBallShell(Canvas& canvas, Color rim, const Paint& body) {
    canvas.FillSoft(Circle{{0, 0.07f}, 1.0f}, Color{0.2f, 0.1f, 0.15f, 0.28f}, 0.06f);
    canvas.Fill(Circle{{0, 0}, 1.0f}, rim);
    canvas.Fill(Circle{{0, 0}, 1.0f - kBallRim}, body);
}

// The darker crescent along the lower right of the body.
void DrawBallShade(Canvas& canvas, Color shade);
// The glossy highlight at the top left, drawn last.
void DrawBallGloss(Canvas& canvas);

}  // namespace artgen
