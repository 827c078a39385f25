#pragma once
// The size a picture file states in its header, read without decoding a pixel, so that a small
// file claiming a huge picture is refused before it costs gigabytes. PNG and JPEG only: the
// formats the resource folder and the bundles hold.

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// Pictures wider or taller than this are refused.
inline constexpr std::uint32_t kMaxPictureSide = 4096;

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// Absent for anything but a PNG or JPEG, or a header cut short.
std::optional<PictureSize> ReadPictureSize(std::span<const std::uint8_t> bytes);

}  // namespace engine
