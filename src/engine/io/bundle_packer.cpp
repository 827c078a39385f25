/*
 * Reads a tree of source folders into BundleBuild values in memory, and writes them out as bundle
 * files in a separate step. ReadBundle turns each folder into a name, assets and direct
 * dependencies; ResolveDependencies fills allDependencies only once all folders are read, because
 * a bundle may name one that sorts after it. WriteBundles then writes a file per bundle and a
 * manifest built from allDependencies. It does not compute that list, so a caller that makes its
 * own BundleBuild values has to fill it first.
 */
#include "engine/io/bundle_packer.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "engine/io/bundle_atlas_packer.h"
#include "engine/io/bundle_error.h"
#include "engine/io/bundle_path.h"
#include "engine/io/regular_file.h"

namespace engine {
namespace {

using std::filesystem::path;

// Looked up by exact text, so case counts: ".TXT" is not found and ReadAsset rejects the file.
const std::map<std::string, AssetType> kFileTypes = {
    {".prefab", AssetType::Prefab}, {".bytes", AssetType::Text},    {".txt", AssetType::Text},
    {".xml", AssetType::Text},      {".json", AssetType::Text},     {".csv", AssetType::Text},
    {".mp3", AssetType::SoundClip}, {".wav", AssetType::SoundClip}, {".ogg", AssetType::SoundClip},
};

// Sorted because directory order is unspecified; bundles and assets keep this order from here on.
// Dot names are skipped for folders as well as files.
std::vector<path> SortedChildren(const path& folder) {
    std::vector<path> children;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (!entry.path().filename().string().starts_with('.')) children.push_back(entry.path());
    if (ec) throw BundleError(folder.string() + ": cannot list the folder: " + ec.message());
    std::sort(children.begin(), children.end());
    return children;
}

std::vector<std::string> ReadDepends(const path& file) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = ReadRegularFile(file);
    } catch (const FileReadError& e) {
        throw BundleError(e.what());
    }
    if (!bytes) throw BundleError(file.string() + ": cannot read");
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    std::vector<std::string> names;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // A comment may follow a name: "  ui  # shared" is cut to "  ui  " and then trimmed to
        // "ui". Lines left blank are skipped but still counted, so the number in an error matches
        // the file.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        const std::string name = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        if (std::find(names.begin(), names.end(), name) != names.end())
            throw BundleError(file.string() + ":" + std::to_string(number) + ": '" + name +
                              "' is named twice");
        names.push_back(name);
    }
    return names;
}

PackedAsset ReadAsset(const path& source) {
    const std::string name = source.filename().string();
    if (std::filesystem::is_directory(source)) {
        if (source.extension() != ".spriteatlas")
            throw BundleError(source.string() +
                              ": only <name>.spriteatlas folders may stand in a bundle folder");
        return {name, AssetType::SpriteAtlas, PackSpriteAtlas(source)};
    }
    const auto type = kFileTypes.find(source.extension().string());
    if (type == kFileTypes.end())
        throw BundleError(source.string() + ": no asset kind for this file extension");
    auto bytes = ReadRegularFile(source);
    if (!bytes) throw BundleError(source.string() + ": cannot read");
    // The result is discarded and the original bytes are packed, so this call matters only for the
    // errors it raises.
    if (type->second == AssetType::Prefab) DecodeAsset(name, AssetType::Prefab, *bytes, source.string());
    return {name, type->second, std::move(*bytes)};
}

BundleBuild ReadBundle(const path& folder) {
    BundleBuild bundle;
    bundle.name = folder.filename().string();
    // The manifest's name is reserved: WriteBundles puts the manifest in the same folder, where it
    // would replace a bundle so named.
    if (!IsPlainBundleName(bundle.name) || bundle.name == kManifestBundleName)
        throw BundleError(folder.string() + ": '" + bundle.name + "' cannot be a bundle name");
    for (const path& child : SortedChildren(folder)) {
        // Tested before ReadAsset, which would reject this file for having no known extension.
        if (child.filename() == kDependsFileName)
            bundle.dependencies = ReadDepends(child);
        else
            bundle.assets.push_back(ReadAsset(child));
    }
    return bundle;
}

// Depth first, so each bundle's own dependencies come before it; a cycle is a fault.
void ResolveDependencies(std::vector<BundleBuild>& bundles, const path& root) {
    // Points into `bundles`, so the vector must not grow or be reordered while this map is in use.
    std::map<std::string, BundleBuild*> byName;
    for (BundleBuild& b : bundles) byName[b.name] = &b;
    std::set<std::string> done;
    std::vector<std::string> trail;
    // A bundle is unvisited, on the trail (its dependencies are being worked out) or done. It
    // becomes done only when its allDependencies is full, so a caller can copy the list as soon as
    // visit returns.
    std::function<void(BundleBuild&)> visit = [&](BundleBuild& b) {
        if (done.count(b.name)) return;
        // Meeting a bundle that is still on the trail closes a loop. The message lists the whole
        // trail from where the walk began, so with x needing a, and a and b needing each other, it
        // reads "x -> a -> b -> a".
        if (std::find(trail.begin(), trail.end(), b.name) != trail.end()) {
            std::string cycle;
            for (const auto& n : trail) cycle += n + " -> ";
            throw BundleError((root / b.name / kDependsFileName).string() + ": dependency cycle " + cycle +
                              b.name);
        }
        trail.push_back(b.name);
        for (const std::string& depName : b.dependencies) {
            auto dep = byName.find(depName);
            if (dep == byName.end())
                throw BundleError((root / b.name / kDependsFileName).string() + ": no bundle named '" +
                                  depName + "'");
            visit(*dep->second);
            // What the dependency needs goes in before the dependency itself, and repeats are
            // skipped. If a needs b and c, and both need d, then b adds d and b, c adds only c,
            // and a ends with d, b, c.
            for (const std::string& needed : dep->second->allDependencies)
                if (std::find(b.allDependencies.begin(), b.allDependencies.end(), needed) ==
                    b.allDependencies.end())
                    b.allDependencies.push_back(needed);
            if (std::find(b.allDependencies.begin(), b.allDependencies.end(), depName) ==
                b.allDependencies.end())
                b.allDependencies.push_back(depName);
        }
        trail.pop_back();
        done.insert(b.name);
    };
    for (BundleBuild& b : bundles) visit(b);
}

}  // namespace

std::vector<BundleBuild> ReadBundleSources(const path& sourceRoot) {
    if (!std::filesystem::is_directory(sourceRoot))
        throw BundleError(sourceRoot.string() + ": no such folder");
    std::vector<BundleBuild> bundles;
    for (const path& child : SortedChildren(sourceRoot)) {
        if (!std::filesystem::is_directory(child))
            throw BundleError(child.string() + ": only bundle folders may stand in the source folder");
        bundles.push_back(ReadBundle(child));
    }
    ResolveDependencies(bundles, sourceRoot);
    return bundles;
}

PackedAsset MakeManifestAsset(const std::vector<BundleBuild>& bundles) {
    BundleManifest::Entries entries;
    // A bundle without dependencies still gets an entry, with an empty list.
    for (const BundleBuild& b : bundles) entries.emplace_back(b.name, b.allDependencies);
    return {kManifestAssetName, AssetType::Manifest, EncodeManifest(entries)};
}

void WriteBundles(const std::vector<BundleBuild>& bundles, const path& outDir) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) throw BundleError(outDir.string() + ": cannot create the folder: " + ec.message());
    for (const BundleBuild& b : bundles) WriteBundleFile(outDir / b.name, b.assets);
    // Written last, so a bundle that fails to write leaves the previous manifest in place, though
    // bundles before it are already replaced.
    WriteBundleFile(outDir / kManifestBundleName, {MakeManifestAsset(bundles)});
}

}  // namespace engine
