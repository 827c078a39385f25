#pragma once
// The folders a running program reads and writes: the data folder (as built), its built-in
// resource and streaming subfolders, and the persistent data folder of the player.

#include <filesystem>

namespace engine::Paths {
void SetDataPath(const std::filesystem::path& data);
void SetPersistentPath(const std::filesystem::path& persistent);

const std::filesystem::path& DataPath();
std::filesystem::path ResourcesPath();
std::filesystem::path StreamingPath();
const std::filesystem::path& PersistentPath();

// $XDG_DATA_HOME/meowsum when it is an absolute path, else ~/.local/share/meowsum.
std::filesystem::path DefaultPersistentPath();
}  // namespace engine::Paths
