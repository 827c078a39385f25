/*
 * Hands the async operation manager and the UI manager, as component types, to the caller's
 * registry.
 */
#include "framework/register.h"

#include "engine/core/registry.h"
#include "framework/async_operation_manager.h"
#include "framework/ui/ui_manager.h"

namespace Utils {
void RegisterFrameworkComponents(engine::ComponentRegistry& registry) {
    registry.Register<AsyncOperationManager>();
    registry.Register<UI::UIManager>();
}
}  // namespace Utils
