/*
 * Passes a screenshot request to the engine's drawer when that drawer can capture, and otherwise
 * logs an error and returns false.
 */
#include "engine/render/screen_capture.h"

#include "engine/core/log.h"

namespace engine {

bool CaptureScreenshot(Engine& engine, std::string file) {
    auto* drawer = dynamic_cast<CapturingDrawer*>(engine.Drawer());
    if (!drawer) {
        Log::Error("cannot capture the screen into " + file + ": nothing draws the frames");
        return false;
    }
    drawer->RequestCapture(std::move(file));
    return true;
}

}  // namespace engine
