#pragma once
// The special ball (kind 20): variant 1 a golden ball, variant 2 a rainbow ball, each with a big
// star and sparkles so that it reads as a bonus next to the plain kinds.

#include "canvas.h"

namespace artgen {

void DrawSpecialBall(Canvas& canvas, int variant);

}  // namespace artgen
