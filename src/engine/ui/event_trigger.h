#pragma once
// A component that keeps a list of (event type, callback) entries and calls, in list order, the
// entries of each pointer or selection event its object receives. Selection follows taps: a
// click on another trigger's object deselects the one selected before and selects this one.
// Needs a ray-cast target (an Image) on its object or below it to receive taps.
// Knows nothing of what the callbacks do; a callback may destroy the trigger's object.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Select,
    Deselect
};

struct EventTriggerData {
    EventTriggerType type;
    Object* object;                       // the object whose trigger fired
    std::optional<PointerEvent> pointer;  // present for pointer events
};

class EventTrigger final : public Component {
    ENGINE_COMPONENT(EventTrigger)
public:
    using Callback = std::function<void(const EventTriggerData&)>;
    struct Entry {
        EventTriggerType eventID;
        Callback callback;
    };

    std::vector<Entry> triggers;

    bool HandlesPointer() const override { return true; }
    void OnPointer(const PointerEvent& e) override;

    // The trigger selected by the last click on a trigger; absent once it is destroyed.
    static EventTrigger* Selected();

private:
    void Dispatch(EventTriggerType type, std::optional<PointerEvent> pointer);
};

}  // namespace engine
