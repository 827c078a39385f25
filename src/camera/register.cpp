/*
 * Makes the three camera components known to the registry the caller passes in, keeping no state
 * of its own.
 */
#include "camera/register.h"

#include "camera/camera_depth.h"
#include "camera/screen_shot.h"
#include "camera/screen_texture.h"
#include "engine/core/registry.h"

namespace Utils {
void RegisterCameraHelpers(engine::ComponentRegistry& registry) {
    registry.Register<CameraDepth>();
    registry.Register<ScreenTexture>();
    registry.Register<ScreenShot>();
}
}  // namespace Utils
