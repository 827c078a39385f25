/*
 * Looks the engine up on each call, so the result follows whichever engine is current then.
 */
#include "engine/sdk/host_activity.h"

#include "engine/core/engine.h"

namespace engine::sdk {

HostActivity HostActivity::Current() {
    Engine* engine = Engine::Current();
    return engine ? HostActivity(engine->Root()) : HostActivity();
}

}  // namespace engine::sdk
