#pragma once
// A picture file decoded row by row straight into a part of it shrunk to the size it is drawn
// at, so that its full-size pixels never exist at once: a full-screen background in a
// half-size window costs a quarter of its pixels, not the whole. On the desktop, non-interlaced
// PNG files; anything else, and everything in the browser (whose renderer draws pictures
// whole), is absent, and the caller decodes the file whole. Internal to engine/render.

#include <SDL.h>

#include <cstdint>
#include <span>

namespace engine {

// `part` of the picture in `file` at `width` x `height` (no larger than `part`) into the
// ARGB8888 pixels at `out`, `pitch` bytes a row, as RowShrinker makes it from the whole
// picture; false when this cannot decode the file so.
bool DecodeShrunk(std::span<const std::uint8_t> file, const SDL_Rect& part, int width, int height,
                  Uint32* out, int pitch);

}  // namespace engine
