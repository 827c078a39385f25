/*
 * Keeps one font open and sets it to whatever pixel size is asked for. Get makes the shared
 * library and stores it only after a trial open; Font opens the file on its first call and later
 * just resizes the same handle.
 */
#include "engine/render/font_library.h"

#include <memory>
#include <optional>

#include "engine/io/file_stream.h"
#include "engine/render/font_locator.h"
#include "engine/render/render_error.h"

namespace engine {

namespace {
std::unique_ptr<FontLibrary> s_library;
}  // namespace

FontLibrary& FontLibrary::Get() {
    // If anything below throws, s_library stays empty and the next call starts the search again.
    if (!s_library) {
        FontFile found = LocateChineseFont();
        auto library = std::make_unique<FontLibrary>(std::move(found.path), found.index);
        library->Font(16);  // an unreadable file fails here, not at some later text
        s_library = std::move(library);
    }
    return *s_library;
}

FontLibrary::FontLibrary(std::string file, int index) : m_file(std::move(file)), m_index(index) {
    if (TTF_Init() != 0) throw RenderError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

// The font must close before SDL_ttf shuts down, and members are destroyed only after this body.
FontLibrary::~FontLibrary() {
    m_font.reset();
    TTF_Quit();
}

// Every caller shares one handle: asking for 32 after 24 also changes the pointer returned for 24.
TTF_Font* FontLibrary::Font(int pixelSize) {
    if (!m_font) {
        std::optional<RegularFile> file;
        try {
            file = OpenRegularFile(m_file);
        } catch (const FileReadError& e) {
            throw RenderError(std::string("cannot open the font ") + e.what());
        }
        if (!file) throw RenderError("cannot open the font " + m_file + ": no such file");
        SDL_RWops* stream = StreamOf(std::move(*file));
        // The 1 makes SDL_ttf close the stream, even when opening fails.
        m_font.reset(stream ? TTF_OpenFontIndexRW(stream, 1, pixelSize, m_index) : nullptr);
        if (!m_font) throw RenderError("cannot open the font " + m_file + ": " + TTF_GetError());
        m_size = pixelSize;
    } else if (pixelSize != m_size) {
        if (TTF_SetFontSize(m_font.get(), pixelSize) != 0)
            throw RenderError("cannot set the font " + m_file + " to " + std::to_string(pixelSize) +
                              " pixels: " + TTF_GetError());
        m_size = pixelSize;
    }
    return m_font.get();
}

}  // namespace engine
