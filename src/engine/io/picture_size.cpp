#include "engine/io/picture_size.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t BigEndian(std::span<const std::uint8_t> b, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = 0; i < width; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

bool ChunkIs(std::span<const std::uint8_t> b, std::size_t at, const char* type) {
    return std::equal(b.begin() + static_cast<std::ptrdiff_t>(at + 4),
                      b.begin() + static_cast<std::ptrdiff_t>(at + 8), type);
}

// Grey, truecolour or palette pixels, and no "tRNS" chunk among those before the first "IDAT".
// A file cut short before its pixels counts as one that may be transparent.
bool PngOpaque(std::span<const std::uint8_t> b) {
    const std::uint8_t colourType = b[25];
    if (colourType != 0 && colourType != 2 && colourType != 3) return false;
    for (std::size_t at = 8; at + 8 <= b.size();) {
        if (ChunkIs(b, at, "IDAT")) return true;
        if (ChunkIs(b, at, "tRNS")) return false;
        at += 12 + static_cast<std::size_t>(BigEndian(b, at, 4));  // length, type, data, checksum
    }
    return false;
}

// The first chunk of a PNG is its header: 13 bytes of "IHDR", width and height first, then
// bit depth and colour type.
std::optional<PictureSize> PngSize(std::span<const std::uint8_t> b) {
    if (b.size() < 26 || BigEndian(b, 8, 4) != 13 || !ChunkIs(b, 8, "IHDR")) return std::nullopt;
    return PictureSize{BigEndian(b, 16, 4), BigEndian(b, 20, 4), PngOpaque(b)};
}

bool IsStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the first start of frame, which states height, then width.
std::optional<PictureSize> JpegSize(std::span<const std::uint8_t> b) {
    std::size_t at = 2;
    while (at < b.size()) {
        if (b[at] != 0xFF) return std::nullopt;
        while (at < b.size() && b[at] == 0xFF) ++at;  // fill bytes
        if (at >= b.size()) return std::nullopt;
        const std::uint8_t marker = b[at++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return std::nullopt;  // no frame before the data
        if (at + 2 > b.size()) return std::nullopt;
        const std::uint32_t length = BigEndian(b, at, 2);
        if (length < 2) return std::nullopt;
        if (IsStartOfFrame(marker)) {
            if (length < 7 || at + 7 > b.size()) return std::nullopt;
            return PictureSize{BigEndian(b, at + 5, 2), BigEndian(b, at + 3, 2), true};
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> ReadPictureSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= sizeof kPngSignature &&
        std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin()))
        return PngSize(bytes);
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return JpegSize(bytes);
    return std::nullopt;
}

}  // namespace engine
