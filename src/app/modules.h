#pragma once
// Every component type of the program, registered by name for scene loading.

namespace engine {
class ComponentRegistry;
}

namespace app {
void RegisterAllComponents(engine::ComponentRegistry& registry);
}
