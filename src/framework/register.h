#pragma once
// Registers the framework's component types.

namespace engine {
class ComponentRegistry;
}

namespace Utils {
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);
}
