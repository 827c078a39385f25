#pragma once
// Interface icons in the style of the balls: the coin, the settings gear, the price tag, the
// marks of a cat's state (a check when satisfied, a bang when over-filled), told apart by shape,
// a level's stars (earned, and the empty place of one not earned) and a locked level's padlock;
// the hand that points the first move out; and the web app's icon, a whole square (a launcher
// may cut it to any shape inside its middle 80 %).

#include "canvas.h"

namespace artgen {

void DrawCoin(Canvas& canvas);
void DrawGear(Canvas& canvas);
void DrawTag(Canvas& canvas);
void DrawCheckMark(Canvas& canvas);
void DrawOverMark(Canvas& canvas);
void DrawStar(Canvas& canvas);
void DrawEmptyStar(Canvas& canvas);
void DrawLock(Canvas& canvas);
// The hand that leads a first move, pointing up and to the left.
void DrawPointingHand(Canvas& canvas);
void DrawAppIcon(Canvas& canvas);

}  // namespace artgen
