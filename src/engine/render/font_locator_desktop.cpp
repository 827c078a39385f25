#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "engine/render/font_locator.h"
#include "engine/render/render_error.h"

namespace engine {
namespace {
constexpr const char* kLanguage = "zh-cn";
// The face the game is drawn in (the site ships a cut of it), where the package the game
// depends on puts it. Taken from there, the start skips fontconfig's configuration: some
// milliseconds and a megabyte before the first frame.
constexpr const char* kOwnFace = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}  // namespace

// The game's own face when installed, else fontconfig's best face for Chinese text, refusing
// its fallback to a face without it. A configuration of fontconfig's named in the environment
// is the player's word on fonts: then fontconfig is asked.
FontFile LocateChineseFont() {
    if (!std::getenv("FONTCONFIG_FILE") && !std::getenv("FONTCONFIG_PATH") && access(kOwnFace, R_OK) == 0)
        return {kOwnFace, 0};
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

}  // namespace engine
