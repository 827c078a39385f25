/*
 * Makes the render helper components CameraDepth, ScreenTexture and ScreenShot known to whichever
 * component registry the caller passes in.
 */
#include "render/register.h"

#include "engine/core/registry.h"
#include "render/camera_depth.h"
#include "render/screen_shot.h"
#include "render/screen_texture.h"

namespace Utils {
void RegisterRenderHelpers(engine::ComponentRegistry& registry) {
    registry.Register<CameraDepth>();
    registry.Register<ScreenTexture>();
    registry.Register<ScreenShot>();
}
}  // namespace Utils
