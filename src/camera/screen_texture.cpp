/*
 * Joins a camera to a UI image through one shared render texture, sized from the screen as it is
 * when the component starts. The camera comes from a configured field, the image from the
 * component's own object.
 */
#include "camera/screen_texture.h"

#include <memory>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/widgets.h"

namespace Utils {

void ScreenTexture::Start() {
    const std::string where = "ScreenTexture on " + GetObject()->Path();
    engine::Engine& eng = *GetObject()->GetEngine();
    auto target = std::make_shared<engine::RenderTexture>(eng.ScreenWidth(), eng.ScreenHeight(),
                                                          engine::RenderTextureFormat::ARGBHalf, 24);
    if (!targetCamera) throw std::runtime_error(where + ": targetCamera is not set");
    targetCamera->SetTargetTexture(std::move(target));
    auto* raw = GetObject()->GetComponent<engine::RawImage>();
    if (!raw) throw std::runtime_error(where + ": no RawImage on its object");
    // The local pointer was moved into the camera above, so the texture is read back from there;
    // image and camera then show the same target.
    raw->texture = targetCamera->TargetTexture();
}

void ScreenTexture::Fields(engine::FieldVisitor& v) {
    v.Field("targetCamera", targetCamera);
}

}  // namespace Utils
