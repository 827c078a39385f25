#pragma once
// Interface icons in the style of the balls: the coin, the settings gear and the price tag.

#include "canvas.h"

namespace artgen {

void DrawCoin(Canvas& canvas);
void DrawGear(Canvas& canvas);
void DrawTag(Canvas& canvas);

}  // namespace artgen
