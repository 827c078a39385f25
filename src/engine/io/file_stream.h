#pragma once
// A file opened by regular_file.h, handed as an SDL stream to a library that reads files itself
// (the mixer's sounds, the font library's faces, pictures): the library never opens a path, so
// it never meets a FIFO, a device or a link the reader would refuse.

#include <SDL_rwops.h>

#include "engine/io/regular_file.h"

namespace engine {

// Read-only; owns the file's descriptor from now on, closed with the stream.
SDL_RWops* StreamOf(RegularFile file);

}  // namespace engine
