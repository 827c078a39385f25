#pragma once
// Where the face for Chinese text is: on the desktop the game's own (fonts-wqy-microhei's) where
// that package puts it, else fontconfig's for ":lang=zh-cn"; in the browser, where there is no
// fontconfig, it is the font file the site ships in the data folder.
// Internal to engine/render, and the font of the balance tool's picture.

#include <string>

namespace engine {

struct FontFile {
    std::string path;
    int index = 0;  // the face within a collection
};

// Throws RenderError with one clear message when there is none.
FontFile LocateChineseFont();

}  // namespace engine
