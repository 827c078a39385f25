// Any bytes as a picture shrunk while decoded: refused or the pixels asked for, never a read or
// a write past the end or a crash, whatever the file claims.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "engine/io/picture_size.h"
#include "engine/render/shrunk_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto header = engine::ReadPictureSize(bytes);
    if (!header || header->width > 256 || header->height > 256 || header->width == 0 || header->height == 0)
        return 0;
    const int w = static_cast<int>(header->width), h = static_cast<int>(header->height);
    const SDL_Rect part{w / 4, h / 4, w - w / 4, h - h / 4};
    const int tw = part.w / 2 + 1, th = part.h / 3 + 1;
    std::vector<Uint32> out(static_cast<std::size_t>(tw) * static_cast<std::size_t>(th) + 1, 0xdeadbeef);
    engine::DecodeShrunk(bytes, part, tw, th, out.data(), tw * 4);
    if (out.back() != 0xdeadbeef) std::abort();  // written past the pixels it was given
    return 0;
}
