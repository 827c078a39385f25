#include <SDL.h>

#include "engine/io/clipboard.h"

namespace engine::Clipboard {

// SDL's clipboard belongs to its video subsystem: a headless run has none.
bool Hand(const std::string& text) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace engine::Clipboard
