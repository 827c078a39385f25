#pragma once
// Writes a canvas as an 8-bit PNG file, creating its folder. Opaque pictures are written
// without alpha; the same canvas always gives the same bytes. Never reads or draws anything.

#include <filesystem>

#include "canvas.h"

namespace artgen {

// Throws ArtError naming the file when it cannot be written. Safe on several threads once the
// PNG writer has been started (IMG_Init) on one: after that a save only sets the library's
// started flag again to the value it already holds.
void SavePng(const Canvas& canvas, const std::filesystem::path& file, bool opaque);

}  // namespace artgen
