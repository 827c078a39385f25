#include <filesystem>

#include "engine/core/paths.h"
#include "engine/render/font_locator.h"
#include "engine/render/render_error.h"

namespace engine {

// The site's build puts here the glyphs of the desktop's face that the game can draw.
FontFile LocateChineseFont() {
    const std::filesystem::path file = Paths::DataPath() / "fonts" / "wqy-microhei-subset.ttf";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw RenderError("no font for Chinese text: the site has no " + file.string());
    return {file.string(), 0};
}

}  // namespace engine
