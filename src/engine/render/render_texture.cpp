/*
 * Makes and frees the colour texture behind a render target. ColorTexture creates it at the first
 * request and returns the same one while the caller's life token matches the stored one; another
 * token means another renderer, so the old texture is released and a new one made. The token is
 * held weakly, so it doesn't keep the renderer alive.
 */
#include "engine/render/render_texture.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, RenderTextureFormat format, int depthBits)
    : m_width(std::max(1, width)), m_height(std::max(1, height)), m_format(format), m_depthBits(depthBits) {}

RenderTexture::~RenderTexture() {
    Release();
}

void RenderTexture::Release() {
    // A texture of a destroyed renderer was freed with it.
    if (m_texture && !m_rendererLife.expired()) SDL_DestroyTexture(m_texture);
    m_texture = nullptr;
    m_rendererLife.reset();
}

SDL_Texture* RenderTexture::ColorTexture(SDL_Renderer* renderer, const std::shared_ptr<void>& rendererLife) {
    if (!HasColor()) return nullptr;
    if (m_texture && m_rendererLife.lock() == rendererLife) return m_texture;
    Release();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
    // Nothing is stored on failure, so the next call tries again.
    if (!texture) {
        Log::Error("render target " + std::to_string(m_width) + "x" + std::to_string(m_height) +
                   ": cannot make its texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, texture);
    // A new target's pixels are undefined until cleared. The renderer's draw colour stays at
    // transparent black afterwards, so whoever draws next must set its own.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderTarget(renderer, previous);
    m_texture = texture;
    m_rendererLife = rendererLife;
    return m_texture;
}

}  // namespace engine
