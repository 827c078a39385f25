/*
 * Hands the widget, layout, scrolling and event component types to the given registry, one
 * Register call per type; a new type needs its header included above and its own call here.
 */
#include "engine/ui/register.h"

#include "engine/core/registry.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"

namespace engine {
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<Text>();
    registry.Register<Image>();
    registry.Register<RawImage>();
    registry.Register<InputField>();
    registry.Register<Button>();
    registry.Register<HorizontalLayout>();
    registry.Register<VerticalLayout>();
    registry.Register<GridLayout>();
    registry.Register<ScrollView>();
    registry.Register<EventTrigger>();
}
}  // namespace engine
