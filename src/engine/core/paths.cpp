#include "engine/core/paths.h"

#include <cstdlib>

namespace engine::Paths {
namespace {
std::filesystem::path& Data() {
    static std::filesystem::path p = "data";
    return p;
}
// Set by the program before use; the default is found only when nothing was set, since finding
// it may need the working folder, which may be gone.
std::filesystem::path& Persistent() {
    static std::filesystem::path p;
    return p;
}
}  // namespace

void SetDataPath(const std::filesystem::path& data) {
    Data() = data;
}
void SetPersistentPath(const std::filesystem::path& persistent) {
    Persistent() = persistent;
}
const std::filesystem::path& DataPath() {
    return Data();
}
std::filesystem::path ResourcesPath() {
    return Data() / "resources";
}
std::filesystem::path StreamingPath() {
    return Data() / "streaming";
}
const std::filesystem::path& PersistentPath() {
    if (Persistent().empty()) Persistent() = DefaultPersistentPath();
    return Persistent();
}

std::filesystem::path DefaultPersistentPath() {
    // The XDG rules ignore a relative XDG_DATA_HOME: it would move with the working folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "meowsum";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "meowsum";
    return std::filesystem::current_path() / "meowsum-data";
}
}  // namespace engine::Paths
