// Any bytes as a picture header: a size or absent, never a read past the end. A size comes only
// from a PNG or JPEG signature.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/io/picture_size.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto picture = engine::ReadPictureSize(std::span<const std::uint8_t>(data, size));
    if (picture &&
        !(size >= 2 && ((data[0] == 0x89 && data[1] == 'P') || (data[0] == 0xFF && data[1] == 0xD8))))
        std::abort();
    return 0;
}
