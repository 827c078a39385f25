#include "engine/io/resources.h"

#include <fstream>
#include <mutex>
#include <unordered_map>

#include "engine/core/paths.h"

namespace engine {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

namespace Resources {
namespace {
const std::vector<std::string> kDataExtensions = {"", ".bytes", ".txt", ".json", ".csv"};
const std::vector<std::string> kPictureExtensions = {".png", ".jpg", ""};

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
    std::unordered_map<std::string, Sprite> sprites;
};
SpriteCache& Cache() {
    static SpriteCache cache;
    return cache;
}
}  // namespace

std::optional<std::filesystem::path> Locate(std::string_view path, const std::vector<std::string>& extensions) {
    if (!SafeRelative(path)) return std::nullopt;
    const std::filesystem::path base = Paths::ResourcesPath() / std::string(path);
    for (const auto& ext : extensions) {
        std::filesystem::path candidate = base;
        candidate += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path) {
    auto file = Locate(path, kDataExtensions);
    if (!file) return std::nullopt;
    return ReadFileBytes(*file);
}

std::optional<std::string> LoadText(std::string_view path) {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

Sprite LoadSprite(std::string_view path) {
    SpriteCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    std::string key(path);
    if (auto it = cache.sprites.find(key); it != cache.sprites.end()) return it->second;
    auto file = Locate(path, kPictureExtensions);
    if (!file) return nullptr;
    auto picture = std::make_shared<Picture>();
    picture->path = key;
    picture->file = *file;
    cache.sprites.emplace(key, picture);
    return picture;
}

void ClearCache() {
    std::lock_guard lock(Cache().mutex);
    Cache().sprites.clear();
}
}  // namespace Resources
}  // namespace engine
