#pragma once
// Anti-aliased discs, white with the coverage in alpha, one texture per whole-pixel radius,
// made on first use and kept. A plain rounded rectangle takes its four corners from one disc, so
// every part of it blends through the same texture path. Internal to engine/render.

#include <map>

#include "engine/render/sdl_handles.h"

namespace engine {

class CornerMasks {
public:
    explicit CornerMasks(SDL_Renderer* renderer) : m_renderer(renderer) {}

    // A 2r x 2r texture; null when it cannot be made (logged).
    SDL_Texture* Disc(int radius);

private:
    SDL_Renderer* m_renderer;
    std::map<int, sdl::TexturePtr> m_discs;
};

}  // namespace engine
