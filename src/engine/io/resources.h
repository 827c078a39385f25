#pragma once
// The built-in resource folder: bytes, text and pictures by path without extension.
// A missing resource is absent, never an error; callers decide. Some of its files may come
// after the start (the web page's late package): while they are awaited, a picture not there
// yet is a handle without a file, which finds its file when they arrive.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/sprite.h"

namespace engine {

namespace Resources {
// Absent when missing; FileReadError when something other than a regular file stands there.
std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
std::optional<std::string> LoadText(std::string_view path);
// The same path gives the same shared handle; absent when no picture file exists, but while
// late files are awaited a handle whose `file` is empty until they arrive.
Sprite LoadSprite(std::string_view path);
// Finds the file for a path without extension (or with its own), if any.
std::optional<std::filesystem::path> Locate(std::string_view path,
                                            const std::vector<std::string>& extensions);
void ClearCache();

// Files of the folder are still to come: what is missing now may be there later.
void AwaitLateFiles();
bool LateFilesAwaited();
// They are in: each picture handed out without a file finds it (one still missing is logged and
// stays drawn as nothing), and Arrivals() counts one more, so that whatever kept a miss or a
// drawing made without them knows to look again.
void LateFilesArrived();
std::uint64_t Arrivals();
}  // namespace Resources

}  // namespace engine
