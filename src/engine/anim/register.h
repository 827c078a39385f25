#pragma once
// Registers the animation component types: skeletal figures, timelines and the tween runner.

namespace engine {
class ComponentRegistry;
void RegisterAnimComponents(ComponentRegistry& registry);
}  // namespace engine
