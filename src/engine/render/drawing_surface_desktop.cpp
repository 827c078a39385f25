/*
 * The desktop side: no attribute is set before the window is made.
 */
#include "engine/render/drawing_surface.h"

namespace engine::DrawingSurface {

void AskForColourOnly() {}

}  // namespace engine::DrawingSurface
