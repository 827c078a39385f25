#pragma once
// Registers the camera helpers: CameraDepth, ScreenTexture, ScreenShot.

namespace engine {
class ComponentRegistry;
}

namespace Utils {
void RegisterCameraHelpers(engine::ComponentRegistry& registry);
}
