/*
 * Sets the ball's coordinate system and paints the shade and gloss over its body; the view must be
 * set first.
 */
#include "ball_art.h"

namespace artgen {

void SetBallView(Canvas& canvas, float zoom) {
    const float size = static_cast<float>(canvas.Width());
    // At zoom 1 the radius is 44% of the width, which leaves a 6% margin on each side.
    canvas.SetView({size / 2, size / 2}, size * 0.44f * zoom);
}

void DrawBallShade(Canvas& canvas, Color shade) {
    const Circle body{{0, 0}, 1.0f - kBallRim};
    // The circle cut away is shifted up and left, so what remains of the body is the crescent
    // opposite.
    canvas.FillSoft(Subtract<Circle, Circle>{body, Circle{{-0.14f, -0.17f}, 0.98f}}, shade, 0.05f);
}

void DrawBallGloss(Canvas& canvas) {
    canvas.FillSoft(Ellipse{{-0.42f, -0.56f}, {0.3f, 0.13f}, -0.62f}, Color{1, 1, 1, 0.6f}, 0.025f);
    canvas.Fill(Circle{{-0.8f, -0.18f}, 0.05f}, Color{1, 1, 1, 0.55f});
}

}  // namespace artgen
