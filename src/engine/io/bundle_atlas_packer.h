#pragma once
// Packs the PNG pictures of one folder into a sprite atlas payload (format in bundle.h): one
// sprite per file, named by the file name without ".png", on rows of a single PNG picture with
// a transparent gutter between sprites. For the packer; the game only reads atlases.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// BundleError naming the file when a picture cannot be read, or the folder holds none.
std::vector<std::uint8_t> PackSpriteAtlas(const std::filesystem::path& folder);

}  // namespace engine
