#pragma once
// The platform's host activity: the scene the ad network draws its overlays in. Here it is
// the running engine's scene root; empty when no engine runs or once that scene is gone.

#include "engine/core/live.h"
#include "engine/core/object.h"

namespace engine::sdk {

class HostActivity {
public:
    HostActivity() = default;
    explicit HostActivity(Object& sceneRoot) : m_root(&sceneRoot) {}

    static HostActivity Current();

    // Null when empty or gone.
    Object* SceneRoot() const { return m_root.Get(); }

private:
    Ref<Object> m_root;
};

}  // namespace engine::sdk
