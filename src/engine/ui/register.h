#pragma once
// Registers the engine's own component types.

namespace engine {
class ComponentRegistry;
void RegisterEngineComponents(ComponentRegistry& registry);
}  // namespace engine
