#pragma once
// Board backgrounds: calm scenes drawn in a 1080 × 1920 design space, busy only near the top and
// bottom edges where the board does not cover them. The same scene fills the shop tile, cut to
// the tile's shape about its centre. The shop's backgrounds have their own scenes; any other sid
// gets a patterned wallpaper whose motif and colours follow from the sid.

#include "canvas.h"

namespace artgen {

constexpr int kBackgroundWidth = 1080, kBackgroundHeight = 1920;
constexpr int kTileWidth = 240, kTileHeight = 400;

// Covers the whole canvas, whatever its size.
void DrawBackground(Canvas& canvas, int sid);

}  // namespace artgen
