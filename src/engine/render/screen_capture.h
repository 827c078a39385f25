#pragma once
// Screen capture: a drawer that can write the frame it draws as a PNG, and the call that asks
// the engine's drawer for it. The file is written at the end of the current frame, after it is
// drawn, at the screen's own size. Asking never draws or writes anything itself.

#include <string>

#include "engine/core/engine.h"

namespace engine {

class CapturingDrawer : public FrameDrawer {
public:
    virtual void RequestCapture(std::string file) = 0;
};

// False, and logged, when nothing draws this engine's frames.
bool CaptureScreenshot(Engine& engine, std::string file);

}  // namespace engine
