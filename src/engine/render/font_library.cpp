#include "engine/render/font_library.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "engine/render/render_error.h"

namespace engine {

namespace {

constexpr const char* kLanguage = "zh-cn";

struct FontFile {
    std::string path;
    int index = 0;
};

// The best face for Chinese text, refusing fontconfig's fallback to a face without it.
FontFile FindChineseFont() {
    const auto fail = [] {
        return RenderError(std::string("no font for Chinese text: fontconfig finds none for ':lang=") +
                           kLanguage + "' (install fonts-wqy-microhei)");
    };
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                 &FcConfigDestroy);
    if (!config) throw fail();
    const std::string query = std::string(":lang=") + kLanguage;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(query.c_str())), &FcPatternDestroy);
    if (!pattern) throw fail();
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config.get(), pattern.get(), &result), &FcPatternDestroy);
    if (!match) throw fail();
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(match.get(), FC_LANG, 0, &languages) != FcResultMatch ||
        FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(kLanguage)) == FcLangDifferentLang)
        throw fail();
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) throw fail();
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return {reinterpret_cast<const char*>(file), index};
}

std::unique_ptr<FontLibrary> s_library;

}  // namespace

FontLibrary& FontLibrary::Get() {
    if (!s_library) {
        FontFile found = FindChineseFont();
        auto library = std::make_unique<FontLibrary>(std::move(found.path), found.index);
        library->Font(16, false);  // an unreadable file fails here, not at some later text
        s_library = std::move(library);
    }
    return *s_library;
}

FontLibrary::FontLibrary(std::string file, int index) : m_file(std::move(file)), m_index(index) {
    if (TTF_Init() != 0) throw RenderError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    m_fonts.clear();
    TTF_Quit();
}

TTF_Font* FontLibrary::Font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) return it->second.get();
    sdl::FontPtr font(TTF_OpenFontIndex(m_file.c_str(), pixelSize, m_index));
    if (!font) throw RenderError("cannot open the font " + m_file + ": " + TTF_GetError());
    if (bold) TTF_SetFontStyle(font.get(), TTF_STYLE_BOLD);
    TTF_Font* raw = font.get();
    m_fonts.emplace(key, std::move(font));
    return raw;
}

}  // namespace engine
