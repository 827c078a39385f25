#pragma once
// ScreenTexture: at start, redirects `targetCamera` into a new target of the screen size and
// shows that target in the RawImage on its own object. Needs both; fails its start without.
// Makes its target once and never releases it.

#include "engine/core/component.h"
#include "engine/core/live.h"

namespace engine {
class Camera;
}

namespace Utils {

class ScreenTexture final : public engine::Component {
    ENGINE_COMPONENT(ScreenTexture)
public:
    engine::Ref<engine::Camera> targetCamera;

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Utils
