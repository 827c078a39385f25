/*
 * Shows an error box through SDL, except when the driver hint names, in upper or lower case, a
 * driver without a screen.
 */
#include "engine/render/refusal_box.h"

#include <SDL.h>

#include "engine/render/game_window.h"

namespace engine {

void ShowRefusal(const std::string& reason) {
    if (const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER))
        if (SDL_strcasecmp(driver, "dummy") == 0 || SDL_strcasecmp(driver, "offscreen") == 0) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, WindowOptions{}.title.c_str(), reason.c_str(), nullptr);
}

}  // namespace engine
