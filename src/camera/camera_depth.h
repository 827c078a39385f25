#pragma once
// CameraDepth: makes the camera on its own object render a depth texture, and offers
// CreateBuffer (a named handler for scene configuration) to redirect that camera into colour
// and depth targets of its own, made once and reused, never released. Needs a Camera on its
// object.

#include <memory>

#include "engine/core/component.h"
#include "engine/render/render_texture.h"

namespace engine {
class Camera;
}

namespace Utils {

class CameraDepth final : public engine::Component {
    ENGINE_COMPONENT(CameraDepth)
public:
    void Start() override;
    void Handlers(engine::HandlerTable& t) override;

private:
    // Targets of the screen size when first made, then the same ones, also after a resize.
    void CreateBuffer();
    engine::Camera& OwnCamera() const;

    std::shared_ptr<engine::RenderTexture> colorBuffer;
    std::shared_ptr<engine::RenderTexture> depthBuffer;
};

}  // namespace Utils
