/*
 * Rasterises white discs on the CPU, uploads each as a texture and caches it by radius. A repeated
 * radius costs one map lookup; a new one is computed pixel by pixel.
 */
#include "engine/render/corner_masks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr std::size_t kMaxDiscs = 64;
}

SDL_Texture* CornerMasks::Disc(int radius) {
    if (auto it = m_discs.find(radius); it != m_discs.end()) return it->second.get();
    // Clearing destroys every texture handed out before, so a returned pointer holds only until a
    // later call with a new radius.
    if (m_discs.size() >= kMaxDiscs) m_discs.clear();  // radii that keep changing (a zoom) stay bounded
    const int size = 2 * radius;
    std::vector<Uint32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    const float r = static_cast<float>(radius);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances run from pixel centres, hence the half. For radius 1 the pixel (0, 0) lies
            // 0.707 from the centre: coverage 1 - 0.707 + 0.5 = 0.793, alpha 202.
            const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
            // Coverage of the pixel by the disc, to within a pixel's width of the edge.
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            const auto alpha = static_cast<Uint32>(std::lround(coverage * 255));
            pixels[static_cast<std::size_t>(y * size + x)] = (alpha << 24) | 0xffffffu;
        }
    }
    sdl::TexturePtr texture(
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size));
    if (!texture) {
        Log::Error("cannot make a corner mask of radius " + std::to_string(radius) + ": " + SDL_GetError());
        // Nothing is stored on failure, so the next call for this radius tries again.
        return nullptr;
    }
    SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), size * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return m_discs.emplace(radius, std::move(texture)).first->second.get();
}

}  // namespace engine
