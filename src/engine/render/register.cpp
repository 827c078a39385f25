/*
 * Adds Camera and RectMask to the registry; another component type needs its own call here.
 */
#include "engine/render/register.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/rect_mask.h"

namespace engine {
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<RectMask>();
}
}  // namespace engine
