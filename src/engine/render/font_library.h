#pragma once
// The one font for every text: the Chinese face of font_locator.h, opened once per pixel size
// and kept for the process (bold is drawn from it by the text cache). Internal to
// engine/render; main thread.

#include <map>
#include <string>

#include "engine/render/sdl_handles.h"

namespace engine {

class FontLibrary {
public:
    // Finds the font at first use; throws RenderError with one clear message when none is
    // installed, and again at each later call.
    static FontLibrary& Get();
    FontLibrary(std::string file, int index);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Throws RenderError when the file cannot be opened at that size.
    TTF_Font* Font(int pixelSize);
    const std::string& File() const { return m_file; }

private:
    std::string m_file;
    int m_index;
    std::map<int, sdl::FontPtr> m_fonts;
};

}  // namespace engine
