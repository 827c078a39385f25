#pragma once
// Registers the component types of the CSV tables.

namespace engine {
class ComponentRegistry;
}

namespace Utils {
void RegisterCsvComponents(engine::ComponentRegistry& registry);
}
