#pragma once
// Asset bundles: packed files of named, typed assets, read by name, at once or on the bundle
// worker. Generic: knows nothing of what a game keeps in its bundles. Never trusts a file: every
// field is bounds-checked, and a damaged bundle or asset is a BundleError, never a crash.
//
// File format, version 1. All integers are little-endian.
//
//   header (24 bytes)
//     0   8  magic "MEOWBNDL"
//     8   4  u32 format version, 1
//     12  4  u32 asset count N
//     16  8  u64 index size I, in bytes
//   index (I bytes: exactly N entries, nothing after them)
//     u16 name length L (1...65535), then L bytes of UTF-8 name, unique in the bundle
//     u8  asset type: 1 text, 2 prefab, 3 sound clip, 4 sprite atlas, 5 manifest
//     u64 offset of the asset's bytes, from the start of the data area
//     u64 size of the asset's bytes
//   data area (byte 24 + I to the end of the file)
//     every asset's bytes lie inside it: offset + size <= size of the data area
//
// An asset's bytes, by type:
//   text          the UTF-8 text as it stands
//   prefab        one JSON object of the scene and prefab format (scene_loader.h)
//   sound clip    the encoded sound file (mp3, wav, ogg) as it stands
//   sprite atlas  u32 width, u32 height (each 1...4096), u32 sprite count S;
//                 S times: u16 name length, name (unique), u32 x, u32 y, u32 w, u32 h (w, h >= 1,
//                 inside the picture); then u64 picture size P and P bytes of PNG, whose header
//                 states the same width and height; nothing after it
//   manifest      u32 bundle count B; B times: u16 name length, name (unique), u32 dependency
//                 count D, D times: u16 name length, name. Each bundle lists every bundle it needs,
//                 directly or not, dependencies before dependents; nothing after the last bundle
//
// Paths: see bundle_path.h ("<data path>!assets/<name>" is a file of the streaming folder).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/bundle_assets.h"
#include "engine/io/bundle_error.h"
#include "engine/io/bundle_request.h"

namespace engine {

inline constexpr char kBundleMagic[8] = {'M', 'E', 'O', 'W', 'B', 'N', 'D', 'L'};
inline constexpr std::uint32_t kBundleVersion = 1;
inline constexpr std::size_t kBundleHeaderSize = 24;

class Bundle : public std::enable_shared_from_this<Bundle> {
public:
    struct Entry {
        std::string name;
        AssetType type;
        std::uint64_t offset;  // from the start of the data area
        std::uint64_t size;
    };
    using OpenRequest = BundleRequest<std::shared_ptr<Bundle>>;
    using AssetRequest = BundleRequest<AssetPtr>;

    // Absent when there is no such file; BundleError when it is damaged or cannot be read.
    static std::shared_ptr<Bundle> Open(std::string_view path);
    // Absent when no request can be started (an empty or unusable path, no worker). A request
    // for a missing file ends absent; for a damaged one absent with the reason in Error().
    static std::shared_ptr<OpenRequest> OpenAsync(std::string_view path);

    ~Bundle();
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::filesystem::path& File() const { return m_file; }
    // In file order.
    const std::vector<Entry>& Entries() const { return m_entries; }
    const Entry* Find(std::string_view name) const;

    // Absent when the bundle holds no asset of that name; BundleError when its bytes are damaged.
    AssetPtr LoadAsset(std::string_view name) const;
    // With `kind`, an asset of another kind ends absent. Absent only when the worker cannot run.
    std::shared_ptr<AssetRequest> LoadAssetAsync(std::string_view name, std::optional<AssetType> kind) const;

private:
    struct Token {};

public:
    // Use Open or OpenAsync.
    Bundle(Token, std::filesystem::path file, int fd, std::uint64_t fileSize);

private:
    static std::shared_ptr<Bundle> OpenResolved(const std::filesystem::path& file, OpenRequest* request);
    void ReadIndex(OpenRequest* request);
    AssetPtr Load(const Entry& entry, AssetRequest* request) const;

    std::filesystem::path m_file;
    int m_fd;
    std::uint64_t m_fileSize;
    std::uint64_t m_dataStart = 0;
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t> m_byName;
};

}  // namespace engine
