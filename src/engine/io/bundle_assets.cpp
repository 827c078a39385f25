/*
 * Turns the raw bytes of one bundle asset into a finished, immutable object. DecodeAsset picks a
 * decoder by type: text and sound bytes are taken over unchecked, while prefabs, atlases and
 * manifests are parsed in full before any object is built. Drawing from an atlas is a second, lazy
 * stage: decoding keeps the PNG in memory, and the first GetSprite puts it in the cache folder and
 * builds a handle for each sprite, under the atlas's mutex.
 */
#include "engine/io/bundle_assets.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/atomic_file.h"
#include "engine/io/bundle_bytes.h"
#include "engine/io/bundle_error.h"
#include "engine/io/picture_size.h"
#include "engine/io/prefab_asset.h"

namespace engine {

const char* AssetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Text:
            return "text";
        case AssetType::Prefab:
            return "prefab";
        case AssetType::SoundClip:
            return "sound";
        case AssetType::SpriteAtlas:
            return "spriteatlas";
        case AssetType::Manifest:
            return "manifest";
    }
    // Reached only by a value outside the enumerators. With no default case, compilers can warn
    // when a new type is not handled above.
    return "unknown";
}

// Accepts the closed range from Text to Manifest, so 1 to 5 pass while 0 and 6 give nullopt. This
// relies on the enumerators being contiguous; a type added after Manifest must become the upper
// bound here.
std::optional<AssetType> AssetTypeFromByte(std::uint8_t value) {
    if (value < static_cast<std::uint8_t>(AssetType::Text) ||
        value > static_cast<std::uint8_t>(AssetType::Manifest))
        return std::nullopt;
    return static_cast<AssetType>(value);
}

std::filesystem::path AtlasCacheFolder() {
    return Paths::PersistentPath() / "Cache" / "atlases";
}

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores its integers most significant byte first. The caller must ensure that `at` + 4 bytes
// exist, since nothing is checked here.
std::uint32_t BigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           std::uint32_t{b[at + 3]};
}

// The picture must be a PNG whose header states the atlas's own size.
void CheckPng(bundle_bytes::Reader& in, std::span<const std::uint8_t> png, std::uint32_t width,
              std::uint32_t height) {
    // A PNG opens with 8 signature bytes, then its first chunk: length at 8 (13 for IHDR), type at
    // 12, width at 16, height at 20. The size test stands first because the later reads go up to
    // byte 23.
    if (png.size() < 24 || !std::equal(std::begin(kPngSignature), std::end(kPngSignature), png.begin()) ||
        BigEndian32(png, 8) != 13 || !std::equal(png.begin() + 12, png.begin() + 16, "IHDR"))
        in.Fail("the atlas picture is not a PNG");
    if (BigEndian32(png, 16) != width || BigEndian32(png, 20) != height)
        in.Fail("the atlas picture's size differs from the atlas's");
}

AssetPtr DecodeAtlas(std::string name, std::span<const std::uint8_t> payload, const std::string& context) {
    bundle_bytes::Reader in(payload, context + ": " + name);
    const std::uint32_t width = in.U32("atlas width");
    const std::uint32_t height = in.U32("atlas height");
    // Checked before the sprites, whose rectangles are measured against these sides.
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        in.Fail("atlas size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range");
    const std::uint32_t count = in.U32("sprite count");
    std::vector<AtlasSprite> sprites;
    std::set<std::string, std::less<>> seen;
    // The count comes from the file, so no memory is reserved from it; the list grows only as
    // sprites are read.
    for (std::uint32_t i = 0; i < count; ++i) {
        AtlasSprite s;
        s.name = in.Name("sprite name");
        const std::uint32_t x = in.U32("sprite x"), y = in.U32("sprite y");
        const std::uint32_t w = in.U32("sprite width"), h = in.U32("sprite height");
        // Added in 64 bits because a 32-bit sum could wrap: x = 4294967295 with w = 2 would give 1
        // and seem to fit, but here gives 4294967297 and is refused. Touching the edge is allowed:
        // x = 90, w = 10 fits a width of 100.
        if (w == 0 || h == 0 || std::uint64_t{x} + w > width || std::uint64_t{y} + h > height)
            in.Fail("sprite '" + s.name + "' lies outside the atlas picture");
        if (!seen.insert(s.name).second) in.Fail("sprite '" + s.name + "' stands twice");
        // The bounds check above keeps all four within the picture's sides, so the casts to int
        // lose nothing.
        s.x = static_cast<int>(x), s.y = static_cast<int>(y), s.w = static_cast<int>(w),
        s.h = static_cast<int>(h);
        sprites.push_back(std::move(s));
    }
    const std::uint64_t pngSize = in.U64("picture size");
    auto png = in.Bytes(pngSize, "picture");
    if (in.Remaining() != 0) in.Fail("bytes after the atlas picture");
    CheckPng(in, png, width, height);
    // `png` is only a view into the payload, which ends with DecodeAsset, so the atlas takes its
    // own copy.
    return std::make_shared<SpriteAtlas>(std::move(name), static_cast<int>(width), static_cast<int>(height),
                                         std::move(sprites),
                                         std::vector<std::uint8_t>(png.begin(), png.end()));
}

AssetPtr DecodeManifest(std::string name, std::span<const std::uint8_t> payload, const std::string& context) {
    bundle_bytes::Reader in(payload, context + ": " + name);
    const std::uint32_t count = in.U32("bundle count");
    BundleManifest::Entries bundles;
    std::set<std::string, std::less<>> seen;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string bundle = in.Name("bundle name");
        if (!seen.insert(bundle).second) in.Fail("bundle '" + bundle + "' stands twice");
        const std::uint32_t deps = in.U32("dependency count");
        std::vector<std::string> names;
        // Kept in file order, which GetAllDependencies hands on unchanged. A dependency is not
        // required to be listed as a bundle itself.
        for (std::uint32_t d = 0; d < deps; ++d) names.push_back(in.Name("dependency name"));
        bundles.emplace_back(std::move(bundle), std::move(names));
    }
    if (in.Remaining() != 0) in.Fail("bytes after the last bundle");
    return std::make_shared<BundleManifest>(std::move(name), std::move(bundles));
}

AssetPtr DecodePrefab(std::string name, std::span<const std::uint8_t> payload, const std::string& context) {
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value and can
    // be reported as a BundleError with the bundle and asset named.
    nlohmann::json tree = nlohmann::json::parse(payload.begin(), payload.end(), nullptr, false);
    if (tree.is_discarded()) throw BundleError(context + ": " + name + ": the prefab is not valid JSON");
    if (!tree.is_object()) throw BundleError(context + ": " + name + ": a prefab must be one JSON object");
    return std::make_shared<PrefabAsset>(std::move(name), std::move(tree));
}

std::string HexDigest(const std::vector<std::uint8_t>& bytes) {
    // Each byte is XORed in before the multiplication, which wraps modulo 2^64. Changing the hash
    // changes the name of every cached picture.
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
    // 16 zero-padded hex digits and the terminating null, so the names all have the same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

// Written whole beside its final name and renamed, so a reader never sees half a picture.
std::optional<std::filesystem::path> ExtractPicture(const std::vector<std::uint8_t>& png) {
    const std::filesystem::path folder = AtlasCacheFolder();
    const std::filesystem::path file = folder / (HexDigest(png) + ".png");
    std::error_code ec;
    // A file with this digest as its name and the same byte count is taken as the same picture,
    // without reading it. If the size cannot be read, file_size returns the largest value, which
    // does not match, and the picture is written again.
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == png.size())
        return file;
    // The error code is not looked at: if the folder could not be made, the write below fails and
    // reports it.
    std::filesystem::create_directories(folder, ec);
    try {
        AtomicFile::Write(file, png);
    } catch (const FileWriteError& e) {
        Log::Error(std::string("SpriteAtlas: ") + e.what());
        return std::nullopt;
    }
    return file;
}

}  // namespace

SpriteAtlas::SpriteAtlas(std::string name, int width, int height, std::vector<AtlasSprite> sprites,
                         std::vector<std::uint8_t> png)
    : Asset(std::move(name), kType),
      m_width(width),
      m_height(height),
      m_sprites(std::move(sprites)),
      m_png(std::move(png)) {}

Sprite SpriteAtlas::GetSprite(std::string_view spriteName) const {
    // Held through the extraction too, so threads asking at the same time wait for one write and
    // then find the finished map.
    std::lock_guard lock(m_mutex);
    if (!m_extracted) {
        // Set before the attempt, so a failed write is tried and logged once per atlas object;
        // later calls find the map empty and return null.
        m_extracted = true;
        auto file = ExtractPicture(m_png);
        if (!file) {
            Log::Error("SpriteAtlas " + Name() + ": cannot write its picture to " +
                       AtlasCacheFolder().string());
            return nullptr;
        }
        // Handles for all sprites are made together, sharing one file and differing in name and
        // rectangle. Later calls only look them up, which is why a name keeps giving the same
        // handle.
        for (const AtlasSprite& s : m_sprites) {
            auto picture = std::make_shared<Picture>();
            picture->path = Name() + "/" + s.name;
            picture->file = *file;
            picture->wholeImage = false;
            picture->x = s.x, picture->y = s.y, picture->w = s.w, picture->h = s.h;
            m_pictures.emplace(s.name, std::move(picture));
        }
    }
    auto it = m_pictures.find(std::string(spriteName));
    return it == m_pictures.end() ? nullptr : it->second;
}

std::vector<std::string> BundleManifest::AllBundles() const {
    std::vector<std::string> names;
    for (const auto& [bundle, deps] : m_bundles) names.push_back(bundle);
    return names;
}

// A plain search with no walk through the graph: each stored list is expected to hold the indirect
// dependencies already. Names are unique after decoding, so the first match is the only one.
std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view bundle) const {
    for (const auto& [name, deps] : m_bundles)
        if (name == bundle) return deps;
    return {};
}

AssetPtr DecodeAsset(std::string name, AssetType type, std::vector<std::uint8_t> payload,
                     const std::string& context) {
    switch (type) {
        case AssetType::Text:
            return std::make_shared<TextAsset>(std::move(name), std::string(payload.begin(), payload.end()));
        case AssetType::Prefab:
            return DecodePrefab(std::move(name), payload, context);
        case AssetType::SoundClip:
            // Only the sound clip takes over the payload's buffer; the other types copy or parse
            // what they need from it.
            return std::make_shared<SoundClip>(std::move(name), std::move(payload));
        case AssetType::SpriteAtlas:
            return DecodeAtlas(std::move(name), payload, context);
        case AssetType::Manifest:
            return DecodeManifest(std::move(name), payload, context);
    }
    // Reached only when no case matched, so `name` has not been moved from and can still be used
    // in the message.
    throw BundleError(context + ": " + name + ": unknown asset type");
}

}  // namespace engine
