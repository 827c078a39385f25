#pragma once
// The built-in resource folder: bytes, text and pictures by path without extension.
// A missing resource is absent, never an error; callers decide.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A picture: a file of the resource folder, or a named rectangle of an atlas picture.
struct Picture {
    std::string path;            // resource path without extension, as asked for
    std::filesystem::path file;  // the image file on disk
    bool wholeImage = true;      // false: only `x, y, w, h` of the file
    int x = 0, y = 0, w = 0, h = 0;
};
using Sprite = std::shared_ptr<const Picture>;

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
