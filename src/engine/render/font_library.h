#pragma once
// The one font for every text: the Chinese face of font_locator.h, opened once and kept for the
// process, set to each pixel size as it is asked for (a face of its own per size would cost a
// fifth of a megabyte each); bold is drawn from it by the text cache. Internal to
// engine/render; main thread.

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

    // The face at that size, until the next call asks for another. Throws RenderError when the
    // file cannot be opened or set to that size.
    TTF_Font* Font(int pixelSize);
    const std::string& File() const { return m_file; }

private:
    std::string m_file;
    int m_index;
    sdl::FontPtr m_font;
    int m_size = 0;
};

}  // namespace engine
