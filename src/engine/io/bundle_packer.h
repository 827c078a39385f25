#pragma once
// Builds bundles from source folders: every folder under the source root is one bundle named
// after it. Its files become assets named by their file names, typed by extension:
//   .prefab                            prefab (must be one JSON object)
//   .bytes .txt .xml .json .csv        text
//   .mp3 .wav .ogg                     sound clip
//   <name>.spriteatlas/ (a folder)     sprite atlas packed from the folder's PNG pictures
// A file named DEPENDS lists the bundles this one needs, one name a line ('#' starts a comment).
// Files whose names start with '.' are skipped. Beside the bundles, the manifest bundle
// "StreamingAssets" holds "AssetBundleManifest": every bundle with all it needs, directly or not.
// Reading checks everything first: any fault is a BundleError naming the file, and nothing is
// written. For the packer tool and tests; the game never packs.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/bundle_writer.h"

namespace engine {

inline constexpr const char* kManifestBundleName = "StreamingAssets";
inline constexpr const char* kManifestAssetName = "AssetBundleManifest";
inline constexpr const char* kDependsFileName = "DEPENDS";

struct BundleBuild {
    std::string name;
    std::vector<std::string> dependencies;     // as DEPENDS names them
    std::vector<std::string> allDependencies;  // every bundle needed, dependencies first
    std::vector<PackedAsset> assets;           // in name order
};

// Bundles in name order.
std::vector<BundleBuild> ReadBundleSources(const std::filesystem::path& sourceRoot);
PackedAsset MakeManifestAsset(const std::vector<BundleBuild>& bundles);
// Writes each bundle and the manifest bundle into `outDir`, creating it when missing.
void WriteBundles(const std::vector<BundleBuild>& bundles, const std::filesystem::path& outDir);

}  // namespace engine
