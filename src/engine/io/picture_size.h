#pragma once
// The size a picture file states in its header, read without decoding a pixel, so that a small
// file claiming a huge picture is refused before it costs gigabytes, and whether it can be
// transparent at all. PNG and JPEG only: the formats the resource folder and the bundles hold.

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// Pictures wider or taller than this are refused.
inline constexpr std::uint32_t kMaxPictureSide = 4096;

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // The file can hold no transparent pixel: a JPEG, or a PNG without an alpha channel and
    // without a transparency chunk before its pixels.
    bool opaque = false;
};

// Absent for anything but a PNG or JPEG, or a header cut short.
std::optional<PictureSize> ReadPictureSize(std::span<const std::uint8_t> bytes);

}  // namespace engine
