#pragma once
// Cameras: each camera with a colour target draws the scene's UI into it, in ascending `depth`,
// before the screen is drawn. The screen always shows the scene, as the main camera would; a
// camera without a target gives it its background colour. Holds settings only; the scene drawer
// does the drawing.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/render_texture.h"

namespace engine {

// Whether the camera also renders a depth texture of the scene. Kept as a setting: the SDL
// renderer has no depth buffer to fill.
enum class DepthTextureMode { None, Depth };

class Camera final : public Component {
    ENGINE_COMPONENT(Camera)
public:
    Color backgroundColor{0, 0, 0, 1};  // clears the camera's target before it draws
    float depth = 0;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    // Colour and depth into `texture` (null: back to the screen).
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
    // The texture given to SetTargetTexture; null while target buffers are set.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return m_targetTexture; }
    // Colour into `colorBuffer`'s colour buffer, depth into `depthBuffer`'s depth buffer.
    void SetTargetBuffers(std::shared_ptr<RenderTexture> colorBuffer,
                          std::shared_ptr<RenderTexture> depthBuffer);
    // Null: the screen.
    const std::shared_ptr<RenderTexture>& ColorTarget() const { return m_colorTarget; }
    const std::shared_ptr<RenderTexture>& DepthTarget() const { return m_depthTarget; }

    void Fields(FieldVisitor& v) override;

private:
    void Changed();

    std::shared_ptr<RenderTexture> m_targetTexture;
    std::shared_ptr<RenderTexture> m_colorTarget;
    std::shared_ptr<RenderTexture> m_depthTarget;
};

}  // namespace engine
