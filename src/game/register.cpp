#include "game/register.h"

#include "engine/core/registry.h"
#include "game/main.h"

namespace game {
void RegisterGameComponents(engine::ComponentRegistry& registry) { registry.Register<main>(); }
}  // namespace game
