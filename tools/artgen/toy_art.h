#pragma once
// A toy's ball picture: a ball in its kind's colour family (kind 1 warm orange and red, kind 2
// blue, kind 3 green), a cream badge whose outline also tells the kind (round, rounded square,
// scalloped) and the toy's motif. Colours and motif follow from the sid alone.

#include "canvas.h"

namespace artgen {

// The ball kind a toy decorates; a kind outside 1…3 is taken from the shop's sid ranges.
int ToyKind(int sid, int toyNum);

void DrawToyBall(Canvas& canvas, int sid, int toyNum);

}  // namespace artgen
