#pragma once
// Writes bundle files (format in bundle.h) and the payloads of the structured asset kinds.
// For the packer and for tests; the game only reads bundles. Writes whole files or nothing.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/io/bundle_assets.h"

namespace engine {

struct PackedAsset {
    std::string name;
    AssetType type;
    std::vector<std::uint8_t> bytes;  // as the format lays them out for the type
};

// BundleError on an empty, overlong or repeated asset name.
std::vector<std::uint8_t> EncodeBundle(const std::vector<PackedAsset>& assets);
// Replaces `file` atomically (written beside it, then renamed); BundleError naming it on failure.
void WriteBundleFile(const std::filesystem::path& file, const std::vector<PackedAsset>& assets);

std::vector<std::uint8_t> EncodeManifest(const BundleManifest::Entries& bundles);
std::vector<std::uint8_t> EncodeSpriteAtlas(int width, int height, const std::vector<AtlasSprite>& sprites,
                                            std::span<const std::uint8_t> png);

PackedAsset PackedText(std::string name, std::string_view text, AssetType type = AssetType::Text);

}  // namespace engine
