#pragma once
// The kinds of asset a bundle holds, as loaded: text, prefab (a template in the scene and
// prefab JSON format, placed with LoadPrefab), sound clip (its encoded bytes), sprite atlas (one
// picture with named sprite rectangles) and the bundle manifest (which bundles each bundle needs).
// Loaded assets are immutable and shared; they outlive the bundle they came from.
// Decoding checks every field of a payload; a damaged one is a BundleError, never a partial asset.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/io/resources.h"

namespace engine {

enum class AssetType : std::uint8_t { Text = 1, Prefab = 2, SoundClip = 3, SpriteAtlas = 4, Manifest = 5 };

// "text", "prefab", "sound", "spriteatlas", "manifest".
const char* AssetTypeName(AssetType type);
std::optional<AssetType> AssetTypeFromByte(std::uint8_t value);

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Name() const { return m_name; }
    AssetType Type() const { return m_type; }

protected:
    Asset(std::string name, AssetType type) : m_name(std::move(name)), m_type(type) {}

private:
    std::string m_name;
    AssetType m_type;
};
using AssetPtr = std::shared_ptr<const Asset>;

class TextAsset final : public Asset {
public:
    static constexpr AssetType kType = AssetType::Text;
    TextAsset(std::string name, std::string text) : Asset(std::move(name), kType), m_text(std::move(text)) {}
    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

// Its own header, prefab_asset.h, so that only its users compile the JSON library.
class PrefabAsset;

class SoundClip final : public Asset {
public:
    static constexpr AssetType kType = AssetType::SoundClip;
    SoundClip(std::string name, std::vector<std::uint8_t> bytes)
        : Asset(std::move(name), kType), m_bytes(std::move(bytes)) {}
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

struct AtlasSprite {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

class SpriteAtlas final : public Asset {
public:
    static constexpr AssetType kType = AssetType::SpriteAtlas;
    SpriteAtlas(std::string name, int width, int height, std::vector<AtlasSprite> sprites,
                std::vector<std::uint8_t> png);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<AtlasSprite>& Sprites() const { return m_sprites; }
    const std::vector<std::uint8_t>& PictureBytes() const { return m_png; }

    // The sprite of that name: a rectangle of the atlas picture, which is written once to the
    // cache folder (content-addressed, so every run and every copy of the atlas shares it).
    // The same name gives the same handle. Absent when no sprite has that name, or when the
    // picture cannot be written (logged at error level).
    Sprite GetSprite(std::string_view spriteName) const;

private:
    int m_width;
    int m_height;
    std::vector<AtlasSprite> m_sprites;
    std::vector<std::uint8_t> m_png;
    mutable std::mutex m_mutex;
    mutable bool m_extracted = false;
    mutable std::unordered_map<std::string, Sprite> m_pictures;
};

class BundleManifest final : public Asset {
public:
    static constexpr AssetType kType = AssetType::Manifest;
    // Each bundle with all the bundles it needs, directly or not, dependencies first.
    using Entries = std::vector<std::pair<std::string, std::vector<std::string>>>;
    BundleManifest(std::string name, Entries bundles)
        : Asset(std::move(name), kType), m_bundles(std::move(bundles)) {}

    std::vector<std::string> AllBundles() const;
    // Empty for a bundle without dependencies and for one the manifest does not list.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;
    const Entries& Bundles() const { return m_bundles; }

private:
    Entries m_bundles;
};

// The folder where atlas pictures are extracted: <persistent data>/Cache/atlases.
std::filesystem::path AtlasCacheFolder();

// Decodes the payload of a non-text asset. `context` names the bundle file for errors.
AssetPtr DecodeAsset(std::string name, AssetType type, std::vector<std::uint8_t> payload,
                     const std::string& context);

}  // namespace engine
