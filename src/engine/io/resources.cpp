/*
 * Resolves extensionless paths to files under the resource folder by trying a list of endings,
 * then reads them as bytes or text, or wraps them as shared picture handles. Bytes and text are
 * read afresh on each call, while pictures go through one cache guarded by its mutex. Between
 * AwaitLateFiles and LateFilesArrived a picture miss yields a handle with no file, which the
 * arrival fills in place.
 */
#include "engine/io/resources.h"

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/services.h"
#include "engine/io/regular_file.h"

namespace engine {

namespace Resources {
namespace {
// Order decides: the first ending that matches wins. Data tries the bare name first, pictures try
// it last, so "a" prefers a.png over a file named just "a".
const std::vector<std::string> kDataExtensions = {"", ".bytes", ".txt", ".json", ".csv"};
const std::vector<std::string> kPictureExtensions = {".png", ".jpg", ""};

// Compares whole path components, so "a/../b" is refused but "a..b" passes. An empty path is
// refused too.
bool SafeRelative(std::string_view path) {
    if (path.empty()) return false;
    std::filesystem::path p{std::string(path)};
    if (p.is_absolute()) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

struct SpriteCache {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Picture>> sprites;
    // These share ownership with the map's entries, so setting a file here reaches whoever already
    // holds the handle.
    std::vector<std::shared_ptr<Picture>> awaited;  // handed out without a file
    bool lateFilesAwaited = false;
    // ClearCache leaves this count alone, so a value remembered earlier still compares correctly.
    std::uint64_t arrivals = 0;
};
SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}

const Services::Registration s_reset(ClearCache);
}  // namespace

std::optional<std::filesystem::path> Locate(std::string_view path,
                                            const std::vector<std::string>& extensions) {
    if (!SafeRelative(path)) return std::nullopt;
    const std::filesystem::path base = Paths::ResourcesPath() / std::string(path);
    for (const auto& ext : extensions) {
        std::filesystem::path candidate = base;
        // Appends plain text without a separator: "icons/a" becomes "icons/a.png", not
        // "icons/a/.png".
        candidate += ext;
        // Anything but a folder is found, so that reading it can refuse a FIFO or device by name.
        std::error_code ec;
        const auto type = std::filesystem::status(candidate, ec).type();
        if (!ec && type != std::filesystem::file_type::not_found &&
            type != std::filesystem::file_type::directory)
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path) {
    auto file = Locate(path, kDataExtensions);
    if (!file) return std::nullopt;
    return ReadRegularFile(InDataFolder(), *file);
}

std::optional<std::string> LoadText(std::string_view path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

Sprite LoadSprite(std::string_view path) {
    SpriteCache& cache = Cache();
    // Held through the file lookup as well, so two threads asking for one path cannot make two
    // handles.
    std::lock_guard lock(cache.mutex);
    std::string key(path);
    if (auto it = cache.sprites.find(key); it != cache.sprites.end()) return it->second;
    auto file = Locate(path, kPictureExtensions);
    // This miss is not cached, so the next call searches the folder again.
    if (!file && !cache.lateFilesAwaited) return nullptr;
    auto picture = std::make_shared<Picture>();
    picture->path = key;
    if (file)
        picture->file = *file;
    else
        cache.awaited.push_back(picture);
    cache.sprites.emplace(key, picture);
    return picture;
}

void ClearCache() {
    SpriteCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.sprites.clear();
    cache.awaited.clear();
    cache.lateFilesAwaited = false;
}

void AwaitLateFiles() {
    std::lock_guard lock(Cache().mutex);
    Cache().lateFilesAwaited = true;
}

bool LateFilesAwaited() {
    std::lock_guard lock(Cache().mutex);
    return Cache().lateFilesAwaited;
}

void LateFilesArrived() {
    SpriteCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.lateFilesAwaited = false;
    ++cache.arrivals;
    for (const auto& picture : cache.awaited) {
        if (auto file = Locate(picture->path, kPictureExtensions)) {
            picture->file = *file;
        } else {
            Log::Warning("no picture '" + picture->path + "' among the late files");
            // Forgetting the entry lets a later LoadSprite search again; handles already given out
            // keep their empty file.
            cache.sprites.erase(picture->path);
        }
    }
    cache.awaited.clear();
}

std::uint64_t Arrivals() {
    std::lock_guard lock(Cache().mutex);
    return Cache().arrivals;
}
}  // namespace Resources
}  // namespace engine
