#include <SDL.h>
#include <emscripten/html5.h>

#include "engine/core/log.h"
#include "engine/render/context_loss.h"

namespace engine::ContextLoss {
namespace {

// Taking the loss (true: the browser's default is prevented) is what lets the context come back.
EM_BOOL Lost(int, const void*, void*) {
    Log::Info("drawing context lost");
    return EM_TRUE;
}

EM_BOOL Restored(int, const void*, void*) {
    Log::Info("drawing context restored");
    SDL_Event event{};
    event.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&event);
    return EM_TRUE;
}

}  // namespace

void Watch() {
    emscripten_set_webglcontextlost_callback("#canvas", nullptr, EM_FALSE, Lost);
    emscripten_set_webglcontextrestored_callback("#canvas", nullptr, EM_FALSE, Restored);
}

bool RenewWindowToo() {
    return true;
}

}  // namespace engine::ContextLoss
