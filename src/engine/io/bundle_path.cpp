/*
 * Tells marked bundle paths from ordinary ones by purely lexical checks, then maps a marked path
 * into the streaming folder.
 */
#include "engine/io/bundle_path.h"

#include <string>

#include "engine/core/paths.h"

namespace engine {
namespace {
// "data/" and "data" are the same folder.
std::filesystem::path Folder(const std::filesystem::path& p) {
    std::filesystem::path n = p.lexically_normal();
    // A normalized path ending in a slash has an empty filename, so its parent is the same folder
    // without the slash.
    return n.has_filename() ? n : n.parent_path();
}
}  // namespace

bool IsPlainBundleName(std::string_view name) {
    if (name.empty()) return false;
    const std::filesystem::path p{std::string(name)};
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Whole parts are compared, so "ui/a..b" passes while "ui/../b" does not.
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

std::optional<std::filesystem::path> ResolveBundlePath(std::string_view path) {
    if (path.empty()) return std::nullopt;
    constexpr std::string_view kMarker = "!assets/";
    const std::size_t at = path.find(kMarker);
    if (at == std::string_view::npos) return std::filesystem::path(std::string(path));
    const std::filesystem::path prefix{std::string(path.substr(0, at))};
    const std::string_view name = path.substr(at + kMarker.size());
    // The marker counts only after the data folder itself; with another prefix the whole string
    // stays an ordinary path.
    if (Folder(prefix) != Folder(Paths::DataPath())) return std::filesystem::path(std::string(path));
    if (!IsPlainBundleName(name)) return std::nullopt;
    return Paths::StreamingPath() / std::string(name);
}

}  // namespace engine
