/*
 * Switches the camera on the component's own object to depth texture mode at start, and on the
 * CreateBuffer handler points it at a colour and a depth texture of the screen's size. Both steps
 * get the camera through OwnCamera, which throws when the object has none.
 */
#include "camera/camera_depth.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"

namespace Utils {

engine::Camera& CameraDepth::OwnCamera() const {
    auto* camera = GetObject()->GetComponent<engine::Camera>();
    if (!camera)
        throw std::runtime_error("CameraDepth on " + GetObject()->Path() + ": no Camera on its object");
    return *camera;
}

void CameraDepth::Start() {
    OwnCamera().depthTextureMode = engine::DepthTextureMode::Depth;
}

void CameraDepth::Handlers(engine::HandlerTable& t) {
    t.Bind("CreateBuffer", this, &CameraDepth::CreateBuffer);
}

void CameraDepth::CreateBuffer() {
    engine::Camera& camera = OwnCamera();
    engine::Engine& eng = *GetObject()->GetEngine();
    // An existing texture is kept, so a later call attaches it again at the size it was made with,
    // even if the screen has changed since.
    if (!colorBuffer)
        colorBuffer = std::make_shared<engine::RenderTexture>(eng.ScreenWidth(), eng.ScreenHeight(),
                                                              engine::RenderTextureFormat::ARGB32, 32);
    if (!depthBuffer)
        depthBuffer = std::make_shared<engine::RenderTexture>(eng.ScreenWidth(), eng.ScreenHeight(),
                                                              engine::RenderTextureFormat::Depth, 32);
    camera.SetTargetBuffers(colorBuffer, depthBuffer);
}

}  // namespace Utils
