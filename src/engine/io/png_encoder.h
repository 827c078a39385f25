#pragma once
// A surface encoded as PNG bytes in memory, for writers that must put the whole file down at
// once (atlas pictures, screenshots written whole or not at all).

#include <cstdint>
#include <optional>
#include <vector>

struct SDL_Surface;

namespace engine {

// Absent when SDL_image cannot encode the surface; IMG_GetError() says why.
std::optional<std::vector<std::uint8_t>> EncodePng(SDL_Surface* surface);

}  // namespace engine
