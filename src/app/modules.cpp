/*
 * Passes the caller's registry to each subsystem's own registration function in turn and keeps no
 * state itself; the program calls it before loading the scene, because the scene's components are
 * looked up among the types registered here.
 */
#include "app/modules.h"

#include "camera/register.h"
#include "config/csv/register.h"
#include "debug/register.h"
#include "engine/anim/register.h"
#include "engine/render/register.h"
#include "engine/sdk/register.h"
#include "engine/ui/register.h"
#include "framework/register.h"
#include "game/register.h"

namespace app {
void RegisterAllComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::RegisterRenderComponents(registry);
    engine::sdk::RegisterSdkComponents(registry);
    Utils::RegisterFrameworkComponents(registry);
    Utils::RegisterCameraHelpers(registry);
    Utils::RegisterCsvComponents(registry);
    game::RegisterGameComponents(registry);
    Debug::RegisterDebugComponents(registry);
}
}  // namespace app
