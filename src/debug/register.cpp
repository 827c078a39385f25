/*
 * Adds both component types to the given registry; it creates no instance of either.
 */
#include "debug/register.h"

#include "debug/log_window.h"
#include "debug/save_data_test.h"
#include "engine/core/registry.h"

namespace Debug {
void RegisterDebugComponents(engine::ComponentRegistry& registry) {
    registry.Register<LogWindow>();
    registry.Register<SaveDataTest>();
}
}  // namespace Debug
