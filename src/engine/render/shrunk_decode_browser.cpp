#include "engine/render/shrunk_decode.h"

namespace engine {

sdl::SurfacePtr DecodeShrunk(std::span<const std::uint8_t>, const SDL_Rect&, int, int) {
    return nullptr;
}

}  // namespace engine
