#pragma once
// Registers the game's component types.

namespace engine {
class ComponentRegistry;
}

namespace game {
void RegisterGameComponents(engine::ComponentRegistry& registry);
}
