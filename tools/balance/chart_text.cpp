/*
 * Renders a line of text with SDL_ttf and paints it on the canvas as a shape whose inside is
 * decided by the glyphs' alpha. Draw makes a temporary surface, wraps it in Glyphs and lets the
 * canvas fill that shape. The surface has to outlive the fill, as Glyphs only holds a pointer to
 * it.
 */
#include "chart_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <stdexcept>

#include "engine/render/font_locator.h"

namespace balance {

struct ChartText::Font {
    TTF_Font* font = nullptr;
};

namespace {

// A rendered line as a shape: inside where the glyphs cover more than half a pixel.
struct Glyphs {
    const SDL_Surface* surface;
    artgen::Vec2 origin;  // the canvas point of the surface's top-left pixel
    bool up;

    // Outside the surface alpha is 0, so sampling past the edge counts as empty. Reading byte 3 as
    // alpha relies on the ARGB8888 conversion in Draw and on a little-endian machine.
    float Alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        return static_cast<float>(row[x * 4 + 3]) / 255.0f;  // ARGB8888, alpha the high byte
    }
    float operator()(artgen::Vec2 p) const {
        // With origin (100, 200) and `up`, the point (103, 190) samples surface column 10, row 3.
        const float dx = p.x - origin.x, dy = p.y - origin.y;
        // Up the page: the line's x runs from the bottom, its y from the left.
        const float sx = up ? -dy : dx, sy = up ? dx : dy;
        // Negative means inside: alpha 0.8 gives -0.3, alpha 0.2 gives 0.3.
        return 0.5f - Alpha(static_cast<int>(sx), static_cast<int>(sy));
    }
    artgen::Box Bounds() const {
        const auto w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
        return up ? artgen::Box{origin.x, origin.y - w, origin.x + h, origin.y}
                  : artgen::Box{origin.x, origin.y, origin.x + w, origin.y + h};
    }
};

}  // namespace

ChartText::ChartText(int pixelSize) : m_font(std::make_unique<Font>()) {
    // Several ChartText objects can coexist, since SDL_ttf is started only if it is not running
    // yet.
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        throw std::runtime_error(std::string("cannot start the font renderer: ") + TTF_GetError());
    const engine::FontFile file = engine::LocateChineseFont();
    m_font->font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    if (!m_font->font) throw std::runtime_error("cannot open the font " + file.path + ": " + TTF_GetError());
}

ChartText::~ChartText() {
    TTF_CloseFont(m_font->font);
}

float ChartText::Width(const std::string& text) const {
    int w = 0, h = 0;
    TTF_SizeUTF8(m_font->font, text.c_str(), &w, &h);
    return static_cast<float>(w);
}

void ChartText::Draw(artgen::Canvas& canvas, const std::string& text, artgen::Vec2 at, artgen::Color color,
                     Anchor anchor, bool up) const {
    // The white does not reach the canvas: Glyphs reads alpha alone, and `color` comes in at the
    // fill.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(m_font->font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) throw std::runtime_error(std::string("cannot draw the text: ") + TTF_GetError());
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) throw std::runtime_error(std::string("cannot draw the text: ") + SDL_GetError());
    const auto w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
    // The shift runs along the text: centred upward text 100 long at y 300 starts at 350 and ends
    // at 250.
    const float shift = anchor == Anchor::Left ? 0 : anchor == Anchor::Centre ? w / 2 : w;
    const artgen::Vec2 origin =
        up ? artgen::Vec2{at.x - h / 2, at.y + shift} : artgen::Vec2{at.x - shift, at.y - h / 2};
    SDL_LockSurface(surface);
    canvas.Fill(Glyphs{surface, origin, up}, color);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

}  // namespace balance
