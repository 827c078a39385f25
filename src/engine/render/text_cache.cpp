#include "engine/render/text_cache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/render/font_library.h"

namespace engine {

namespace {

constexpr int kSmallestPixelSize = 6;
constexpr std::uint64_t kEvictAfterFrames = 300;
constexpr std::uint64_t kEvictEveryFrames = 60;

struct Measure {
    int width = 0;  // of the widest line
    int lines = 0;
};

// Splits at newlines and keeps the widest line SDL_ttf can size. The end of the text closes a line
// too, so a text ending in a newline has an empty last line, which adds no width.
Measure MeasureLines(TTF_Font* font, const std::string& text) {
    Measure m;
    std::size_t from = 0;
    std::string line;
    while (from <= text.size()) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        line.assign(text, from, end - from);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) m.width = std::max(m.width, w);
        ++m.lines;
        from = end + 1;
    }
    return m;
}

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

// How far bold text is thickened: about what a bold face adds to a stroke.
int BoldStrength(int pixelSize) {
    return std::max(1, pixelSize / 24);
}

// Bold as the regular glyphs stamped over a small square: the font has no bold face, and
// thickening each outline instead blots the dense Chinese glyphs whose strokes overlap.
sdl::SurfacePtr Thickened(sdl::SurfacePtr regular, int strength) {
    if (!regular) return regular;
    sdl::SurfacePtr bold(SDL_CreateRGBSurfaceWithFormat(0, regular->w + strength, regular->h + strength, 32,
                                                        SDL_PIXELFORMAT_ARGB8888));
    if (!bold) return regular;
    SDL_SetSurfaceBlendMode(regular.get(), SDL_BLENDMODE_BLEND);
    for (int dy = 0; dy <= strength; ++dy)
        for (int dx = 0; dx <= strength; ++dx) {
            SDL_Rect at{dx, dy, regular->w, regular->h};
            SDL_BlitSurface(regular.get(), nullptr, bold.get(), &at);
        }
    return bold;
}

// White text; `wrapWidth` 0 breaks at newlines only. Null when SDL_ttf cannot render it.
sdl::SurfacePtr RenderWhite(TTF_Font* font, const std::string& text, TextAlign align, int wrapWidth,
                            int boldStrength) {
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    sdl::SurfacePtr regular(
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                       static_cast<Uint32>(std::max(0, wrapWidth - boldStrength))));
    if (boldStrength > 0) return Thickened(std::move(regular), boldStrength);
    return regular;
}

// Lays the text out in its box: as it is when it fits, wrapped when two lines fit in the height,
// else shrunk to the width; wrapped text taller than the box shrinks until it fits. `size` ends
// as the size it is laid out at.
sdl::SurfacePtr LayOut(const TextRequest& r, const std::string& text, int& size) {
    FontLibrary& fonts = FontLibrary::Get();
    size = std::max(1, r.pixelSize);
    const auto strength = [&r](int pixels) { return r.bold ? BoldStrength(pixels) : 0; };
    TTF_Font* font = fonts.Font(size);
    const Measure m = MeasureLines(font, text);
    if (m.width + strength(size) <= r.boxWidth) return RenderWhite(font, text, r.align, 0, strength(size));
    if (r.boxHeight >= 2 * TTF_FontLineSkip(font)) {
        for (;;) {
            sdl::SurfacePtr wrapped = RenderWhite(font, text, r.align, r.boxWidth, strength(size));
            if (!wrapped || wrapped->h <= r.boxHeight || size <= kSmallestPixelSize) return wrapped;
            size = std::max(kSmallestPixelSize, static_cast<int>(size * 0.85f));
            font = fonts.Font(size);
        }
    }
    const float fit = static_cast<float>(r.boxWidth) / static_cast<float>(m.width + strength(size));
    size = std::max(1, static_cast<int>(std::floor(static_cast<float>(size) * fit)));
    return RenderWhite(fonts.Font(size), text, r.align, 0, strength(size));
}

}  // namespace

TextCache::Entry TextCache::Render(const TextRequest& request) {
    const std::string text(request.text);
    Entry entry;
    sdl::SurfacePtr surface = LayOut(request, text, entry.pixelSize);
    if (surface) entry.texture.reset(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
    if (!entry.texture) {
        // Kept empty, so the text is reported once and drawn as nothing.
        Log::Warning("cannot draw the text '" + text + "': " + (surface ? SDL_GetError() : TTF_GetError()));
        return entry;
    }
    SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    entry.width = surface->w;
    entry.height = surface->h;
    return entry;
}

TextImage TextCache::Get(const TextRequest& request) {
    if (request.text.empty() || request.pixelSize <= 0) return {};
    auto it = m_entries.find(request);
    if (it == m_entries.end()) {
        Key key{std::string(request.text), request.pixelSize, request.boxWidth,
                request.boxHeight,         request.bold,      request.align};
        it = m_entries.emplace(std::move(key), Render(request)).first;
    }
    it->second.lastUsed = m_frame;
    return {it->second.texture.get(), it->second.width, it->second.height, it->second.pixelSize};
}

void TextCache::EndFrame() {
    ++m_frame;
    if (m_frame % kEvictEveryFrames != 0) return;
    // An entry last used in frame 10 survives the sweep at 300 and goes at 360, the first sweep
    // past 310.
    std::erase_if(m_entries,
                  [this](const auto& item) { return item.second.lastUsed + kEvictAfterFrames < m_frame; });
}

}  // namespace engine
