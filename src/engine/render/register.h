#pragma once
// Registers the rendering component types: cameras and rect masks.

namespace engine {
class ComponentRegistry;
void RegisterRenderComponents(ComponentRegistry& registry);
}  // namespace engine
