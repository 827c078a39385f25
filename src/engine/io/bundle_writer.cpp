/*
 * Lays out bundle files and structured payloads as bytes in memory, and hands finished bundles to
 * the atomic file writer. A bundle is a fixed header, an index with one entry per asset, and then
 * the payloads back to back. Counts and lengths come before the data they describe, so a reader
 * can walk the result forward.
 */
#include "engine/io/bundle_writer.h"

#include <set>

#include "engine/io/atomic_file.h"
#include "engine/io/bundle.h"
#include "engine/io/bundle_bytes.h"

namespace engine {

std::vector<std::uint8_t> EncodeBundle(const std::vector<PackedAsset>& assets) {
    bundle_bytes::Writer index;
    std::set<std::string, std::less<>> names;
    std::uint64_t offset = 0;
    for (const PackedAsset& asset : assets) {
        if (!names.insert(asset.name).second)
            throw BundleError("asset '" + asset.name + "' stands twice in the bundle");
        index.Name(asset.name, "asset");
        index.U8(static_cast<std::uint8_t>(asset.type));
        // Offsets count from the first payload byte, not from the start of the file: payloads of
        // 10 and 5 bytes get offsets 0 and 10. The payload loop below must therefore keep the
        // order of this one.
        index.U64(offset);
        index.U64(asset.bytes.size());
        offset += asset.bytes.size();
    }
    bundle_bytes::Writer out;
    out.Bytes({reinterpret_cast<const std::uint8_t*>(kBundleMagic), sizeof kBundleMagic});
    out.U32(kBundleVersion);
    out.U32(static_cast<std::uint32_t>(assets.size()));
    // The size has to be read before Take, which moves the index buffer away.
    out.U64(index.Size());
    out.Bytes(index.Take());
    for (const PackedAsset& asset : assets) out.Bytes(asset.bytes);
    return out.Take();
}

void WriteBundleFile(const std::filesystem::path& file, const std::vector<PackedAsset>& assets) {
    try {
        // Encoding finishes before the write begins, so a bad asset name throws without touching
        // the file.
        AtomicFile::Write(file, EncodeBundle(assets));
    } catch (const FileWriteError& e) {
        throw BundleError(file.string() + ": cannot write the bundle: " + e.what());
    }
}

std::vector<std::uint8_t> EncodeManifest(const BundleManifest::Entries& bundles) {
    bundle_bytes::Writer out;
    out.U32(static_cast<std::uint32_t>(bundles.size()));
    for (const auto& [bundle, deps] : bundles) {
        out.Name(bundle, "manifest bundle");
        // A bundle without dependencies is still listed, with a count of 0.
        out.U32(static_cast<std::uint32_t>(deps.size()));
        for (const std::string& dep : deps) out.Name(dep, "manifest dependency of " + bundle);
    }
    return out.Take();
}

std::vector<std::uint8_t> EncodeSpriteAtlas(int width, int height, const std::vector<AtlasSprite>& sprites,
                                            std::span<const std::uint8_t> png) {
    bundle_bytes::Writer out;
    out.U32(static_cast<std::uint32_t>(width));
    out.U32(static_cast<std::uint32_t>(height));
    out.U32(static_cast<std::uint32_t>(sprites.size()));
    for (const AtlasSprite& s : sprites) {
        out.Name(s.name, "sprite");
        out.U32(static_cast<std::uint32_t>(s.x));
        out.U32(static_cast<std::uint32_t>(s.y));
        out.U32(static_cast<std::uint32_t>(s.w));
        out.U32(static_cast<std::uint32_t>(s.h));
    }
    out.U64(png.size());
    out.Bytes(png);
    return out.Take();
}

PackedAsset PackedText(std::string name, std::string_view text, AssetType type) {
    // The characters are copied without a terminator; the length is carried by the vector.
    return {std::move(name), type, std::vector<std::uint8_t>(text.begin(), text.end())};
}

}  // namespace engine
