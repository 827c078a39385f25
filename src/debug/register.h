#pragma once
// Registers the debug tools' component types: the log window and the save-data test screen.

namespace engine {
class ComponentRegistry;
}

namespace Debug {
void RegisterDebugComponents(engine::ComponentRegistry& registry);
}
