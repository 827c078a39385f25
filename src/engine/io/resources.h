#pragma once
// The built-in resource folder: bytes, text and pictures by path without extension.
// A missing resource is absent, never an error; callers decide.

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
// The same path gives the same shared handle; absent when no picture file exists.
Sprite LoadSprite(std::string_view path);
// Finds the file for a path without extension (or with its own), if any.
std::optional<std::filesystem::path> Locate(std::string_view path,
                                            const std::vector<std::string>& extensions);
void ClearCache();
}  // namespace Resources

}  // namespace engine
