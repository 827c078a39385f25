#pragma once
// Where the window's drawing context can be lost and given back. A browser may take a page's
// WebGL context away (the GPU reset, too many contexts); on its return every texture and shader
// is gone, so the window is told as SDL tells of a reset device (SDL_RENDER_DEVICE_RESET) and
// makes its renderer anew. The desktop's SDL reports a reset device itself: nothing to watch.

namespace engine::ContextLoss {

// After each renderer made for the window. Main thread.
void Watch();

// Whether a new renderer needs a new window as well. In the browser it does: deleting the old
// context takes every event handler off the canvas, SDL's input among them, and only a new
// window puts SDL's back.
bool RenewWindowToo();

}  // namespace engine::ContextLoss
