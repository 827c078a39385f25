#include "app/modules.h"

#include "config/csv/register.h"
#include "engine/anim/register.h"
#include "engine/sdk/register.h"
#include "engine/ui/register.h"
#include "framework/register.h"
#include "game/register.h"

namespace app {
void RegisterAllComponents(engine::ComponentRegistry& registry) {
    engine::RegisterEngineComponents(registry);
    engine::RegisterAnimComponents(registry);
    engine::sdk::RegisterSdkComponents(registry);
    Utils::RegisterFrameworkComponents(registry);
    Utils::RegisterCsvComponents(registry);
    game::RegisterGameComponents(registry);
}
}  // namespace app
