/*
 * Keeps a camera's colour and depth targets and marks the engine dirty when either setter is
 * called. Both setters end in Changed, which reaches the engine through the owning object. Fields
 * hands the settings and a JSON description of each target to a visitor.
 */
#include "engine/render/camera.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace engine {

namespace {
// The format name is picked by the enum's number, so kFormats must keep the enum's order and gain
// an entry with each new format.
nlohmann::json DescribeTarget(const std::shared_ptr<RenderTexture>& t) {
    if (!t) return nullptr;
    static const char* const kFormats[] = {"ARGB32", "ARGBHalf", "Depth"};
    return {{"width", t->Width()},
            {"height", t->Height()},
            {"format", kFormats[static_cast<int>(t->Format())]},
            {"depthBits", t->DepthBits()}};
}
}  // namespace

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    m_targetTexture = texture;
    m_colorTarget = texture;
    m_depthTarget = std::move(texture);
    Changed();
}

void Camera::SetTargetBuffers(std::shared_ptr<RenderTexture> colorBuffer,
                              std::shared_ptr<RenderTexture> depthBuffer) {
    // Cleared so that TargetTexture() does not go on returning a texture that the two buffers have
    // replaced.
    m_targetTexture.reset();
    m_colorTarget = std::move(colorBuffer);
    m_depthTarget = std::move(depthBuffer);
    Changed();
}

// With no object or no engine yet, the new targets are kept and no redraw is asked for.
void Camera::Changed() {
    if (Object* o = GetObject())
        if (Engine* e = o->GetEngine()) e->MarkDirty();
}

void Camera::Fields(FieldVisitor& v) {
    v.Field("backgroundColor", backgroundColor);
    v.Field("depth", depth);
    v.Show("depthTextureMode",
           [this] { return nlohmann::json(depthTextureMode == DepthTextureMode::Depth ? "depth" : "none"); });
    v.Show("colorTarget", [this] { return DescribeTarget(m_colorTarget); });
    v.Show("depthTarget", [this] { return DescribeTarget(m_depthTarget); });
}

}  // namespace engine
