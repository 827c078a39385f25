/*
 * Encodes a surface by giving SDL_image a hand-made stream whose callbacks append to a vector
 * local to EncodePng. The stream's data1 field carries the vector's address, so the vector must
 * outlive the stream.
 */
#include "engine/io/png_encoder.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {
namespace {

// SDL_RWops that appends everything written to a byte vector.
size_t AppendWrite(SDL_RWops* ops, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(ops->hidden.unknown.data1);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    // SDL expects the number of objects written, not bytes.
    return count;
}
Sint64 AppendSize(SDL_RWops* ops) {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(ops->hidden.unknown.data1)->size());
}
// Seeking moves nothing: writes land at the end, so the size is also the position.
Sint64 AppendSeek(SDL_RWops* ops, Sint64, int) {
    return AppendSize(ops);
}
size_t NoRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int FreeOps(SDL_RWops* ops) {
    SDL_FreeRW(ops);
    return 0;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(SDL_Surface* surface) {
    std::vector<std::uint8_t> png;
    SDL_RWops* ops = SDL_AllocRW();
    if (!ops) {
        IMG_SetError("out of memory");
        return std::nullopt;
    }
    ops->hidden.unknown.data1 = &png;
    ops->size = AppendSize;
    ops->seek = AppendSeek;
    ops->read = NoRead;
    ops->write = AppendWrite;
    ops->close = FreeOps;
    // The last argument makes SDL_image close ops, which runs FreeOps; it must not be freed here
    // again.
    if (IMG_SavePNG_RW(surface, ops, 1) != 0) return std::nullopt;
    return png;
}

}  // namespace engine
