/*
 * Turns down every shrunk decode, leaving `out` untouched for the caller.
 */
#include "engine/render/shrunk_decode.h"

namespace engine {

bool DecodeShrunk(std::span<const std::uint8_t>, const SDL_Rect&, int, int, Uint32*, int) {
    return false;
}

}  // namespace engine
