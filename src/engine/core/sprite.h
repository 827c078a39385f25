#pragma once
// A picture handle as components hold it. Only the description lives here; loading pictures by
// path is the resource folder's job (engine/io/resources.h), drawing them the renderer's.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A picture: a file of the resource folder, or a named rectangle of an atlas picture.
struct Picture {
    std::string path;            // resource path without extension, as asked for
    std::filesystem::path file;  // the image file on disk
    bool wholeImage = true;      // false: only `x, y, w, h` of the file
    int x = 0, y = 0, w = 0, h = 0;
};
using Sprite = std::shared_ptr<const Picture>;

}  // namespace engine
