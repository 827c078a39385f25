#include <SDL.h>

#include "engine/render/drawing_surface.h"

namespace engine::DrawingSurface {

// Stencil and multisampling are off by SDL's own defaults already.
void AskForColourOnly() {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

}  // namespace engine::DrawingSurface
